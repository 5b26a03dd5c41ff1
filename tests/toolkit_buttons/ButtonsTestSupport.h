#pragma once
// A headless frame on a fake run loop, a recording listener, and pictures
// of views compared with reviewed images (NB_TOOLKIT_UPDATE_GOLDEN=1 writes
// them anew).

#include "platform/gui/CBitmap.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/FakeRunLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace buttons_test {

using namespace VSTGUI;

class HeadlessFrame
{
public:
	HeadlessFrame(double width, double height);
	~HeadlessFrame();
	HeadlessFrame(const HeadlessFrame&) = delete;
	HeadlessFrame& operator=(const HeadlessFrame&) = delete;

	// Draws the whole frame.
	SharedPointer<CBitmap> render();

	// Mouse events at frame coordinates, as the window delivers them.
	CMouseEventResult press(CPoint where, int32_t buttons = kLButton);
	CMouseEventResult move(CPoint where, int32_t buttons = kLButton);
	CMouseEventResult release(CPoint where, int32_t buttons = kLButton);

	FakeRunLoop loop;
	CFrame* frame;
	uint64_t clock = 1000;
};

// Every report a control gives, with the value at that moment.
class RecordingListener : public IControlListener
{
public:
	struct Report
	{
		CControl* control;
		int32_t tag;
		float value;
	};

	void valueChanged(CControl* control) override
	{
		reports.push_back({control, control->getTag(), control->getValue()});
		if (onReport)
			onReport(control);
	}
	void controlBeginEdit(CControl*) override { ++begins; }
	void controlEndEdit(CControl*) override { ++ends; }

	std::vector<Report> reports;
	int begins = 0;
	int ends = 0;
	std::function<void(CControl*)> onReport;
};

// Unpremultiplied colour of one pixel.
CColor pixelAt(CBitmap* bitmap, int x, int y);

::testing::AssertionResult matchesGolden(CBitmap* bitmap, const std::string& name, int tolerance = 8);

} // namespace buttons_test
