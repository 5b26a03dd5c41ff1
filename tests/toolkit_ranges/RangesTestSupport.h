#pragma once
// A headless frame on a fake run loop, a recording listener, pixel reads
// and a small test artwork (an ellipse, a layer and a gradient).

#include "toolkit/vector/QVPathContainer.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CButtonState.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/FakeRunLoop.h"

#include <gtest/gtest.h>

#include <vector>

namespace ranges_test {

using namespace VSTGUI;

class HeadlessFrame
{
public:
	HeadlessFrame(double width, double height);
	~HeadlessFrame();
	HeadlessFrame(const HeadlessFrame&) = delete;
	HeadlessFrame& operator=(const HeadlessFrame&) = delete;

	SharedPointer<CBitmap> render();

	FakeRunLoop loop;
	CFrame* frame;
};

struct Report
{
	CControl* control;
	float value;
};

class RecordingListener : public IControlListener
{
public:
	void valueChanged(CControl* control) override { reports.push_back({control, control->getValue()}); }
	void controlBeginEdit(CControl*) override { ++begins; }
	void controlEndEdit(CControl*) override { ++ends; }

	std::vector<Report> reports;
	int begins = 0;
	int ends = 0;
};

CColor pixelAt(CBitmap* bitmap, int x, int y);

// A blue disc over the whole frame (0, 0)-(100, 100), a red square layer
// "DOT" in its middle, and a gradient-filled bar along the bottom.
class TestArtwork : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
	int builds = 0;
};

// A fresh offscreen context for direct drawing calls.
SharedPointer<COffscreenContext> scratchContext(double width = 64, double height = 64);

inline CButtonState buttons(int32_t state = kLButton)
{
	return CButtonState(state);
}

} // namespace ranges_test
