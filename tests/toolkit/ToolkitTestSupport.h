#pragma once
// A headless frame on a fake run loop, a recording control listener, pixel
// reads and golden-image comparison for the toolkit tests.

#include "platform/gui/CBitmap.h"
#include "platform/gui/CColor.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/FakeRunLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace toolkit_test {

using namespace VSTGUI;

// The whole frame drawn into an offscreen bitmap (every view's draw pipeline
// runs); null when no context can be made.
SharedPointer<CBitmap> renderFrame(CFrame* frame);

// A frame without a window whose timers run on a fake loop: the test moves
// time forward with loop.advance(ms).
class HeadlessFrame
{
public:
	HeadlessFrame(double width, double height, const CColor& background = kWhiteCColor);
	~HeadlessFrame();
	HeadlessFrame(const HeadlessFrame&) = delete;
	HeadlessFrame& operator=(const HeadlessFrame&) = delete;

	// Draws the whole frame (every view's draw pipeline runs).
	SharedPointer<CBitmap> render();
	// The window's own picture as the window keeps it: painted whole on the
	// first call; later calls mark the dirty views (the editor tick's idle)
	// and paint only the frame's invalid rects over the kept picture, so a
	// view that asks for no redraw keeps what it last showed.
	CBitmap* paint();
	// A window resize as the editor does it: the frame's size, then a draw.
	void resize(double width, double height);

	// Mouse events at frame coordinates, as the window delivers them.
	CMouseEventResult press(CPoint where, int32_t buttons = kLButton);
	CMouseEventResult move(CPoint where, int32_t buttons = kLButton);
	CMouseEventResult release(CPoint where, int32_t buttons = kLButton);

	FakeRunLoop loop;
	CFrame* frame;
	uint64_t clock = 1000;

private:
	SharedPointer<COffscreenContext> window;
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

// Compares with <goldenDir>/<name>.png: at most a few pixels may differ by
// more than the tolerance in a channel. NB_TOOLKIT_UPDATE_GOLDEN=1 writes the
// golden instead.
::testing::AssertionResult matchesGolden(CBitmap* bitmap, const std::string& goldenDir,
                                         const std::string& name, int tolerance = 8);

// Stops the run when "Arial" does not resolve to its metric twin: text
// pictures are only comparable with the font they were made with.
class FontEnvironment : public ::testing::Environment
{
public:
	void SetUp() override;
};

} // namespace toolkit_test
