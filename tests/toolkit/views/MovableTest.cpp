// Window-drag labels and panels hand press, moves and release to the host
// window hook; on this platform only the release is visible (it asks for a
// redraw). The tile bar takes no press.

#include "tests/toolkit/views/ViewsTestSupport.h"

#include "toolkit/views/QVMovableViews.h"

#include "core/state/SharedState.h"

#include <gtest/gtest.h>

using namespace views_test;

namespace {

// Mouse handlers are called directly on views placed in a headless frame, and their effect is read
// back from two shared globals, `oxuf` and `fwf`. SetUp clears the fields used here, so a value
// left by an earlier test cannot count as a result. Each test then presses, moves and releases,
// and `redrawAsked` tells whether the release got as far as asking for a redraw. Only the tile bar
// is also pressed through the frame's own dispatch.
class Movable : public ::testing::Test
{
protected:
	HeadlessFrame window{500, 300};
	CPoint where{10, 10};
	const CButtonState left{kLButton};

	void SetUp() override
	{
		oxuf.refreshCountdown = 0;
		fwf.recoveryMode = 0;
	}
	// Reading consumes the request: the countdown goes back to 0, so the next call reports only
	// what happened since this one.
	bool redrawAsked()
	{
		const bool asked = oxuf.refreshCountdown == 1;
		oxuf.refreshCountdown = 0;
		return asked;
	}
};

TEST_F(Movable, ALabelDragRunsFromPressToRelease)
{
	auto* label = new MovableTextLabel(CRect(0, 0, 100, 20), "TRANSFORMER", 12, 1.f, false, kBlackCColor);
	window.frame->addView(label);
	EXPECT_EQ(label->onMouseDown(where, CButtonState(kRButton)), kMouseEventHandled) << "any button drags";
	EXPECT_TRUE(label->dragging);
	EXPECT_FALSE(redrawAsked());
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(label->onMouseMoved(where, left), kMouseEventHandled);
		EXPECT_FALSE(redrawAsked());
	}
	EXPECT_EQ(label->onMouseUp(where, left), kMouseEventHandled);
	EXPECT_FALSE(label->dragging);
	EXPECT_TRUE(redrawAsked());

	EXPECT_EQ(label->onMouseMoved(where, left), kMouseEventHandled) << "moves without a drag are handled";
	EXPECT_EQ(label->onMouseUp(where, left), kMouseEventHandled);
	EXPECT_TRUE(redrawAsked()) << "a label's release always reaches the hook";
	EXPECT_EQ(fwf.recoveryMode, 0);

	auto* copy = static_cast<MovableTextLabel*>(label->newCopy());
	EXPECT_FALSE(copy->dragging);
	EXPECT_STREQ(copy->getText().data(), "TRANSFORMER");
	copy->forget();
}

// Unlike a label, a panel checks `dragging` on release: the first release is handled but asks for
// nothing, and only the one that follows a press does.
TEST_F(Movable, APanelReleaseWithoutPressCallsNothing)
{
	auto* panel = new QVMovablePanel(CRect(0, 0, 100, 50), kBlackCColor, kWhiteCColor, 1, 4, 1.f);
	window.frame->addView(panel);
	EXPECT_EQ(panel->onMouseUp(where, left), kMouseEventHandled);
	EXPECT_FALSE(redrawAsked());
	EXPECT_EQ(panel->onMouseDown(where, left), kMouseEventHandled);
	EXPECT_EQ(panel->onMouseMoved(where, left), kMouseEventHandled);
	EXPECT_EQ(panel->onMouseUp(where, left), kMouseEventHandled);
	EXPECT_TRUE(redrawAsked());
	EXPECT_FALSE(panel->dragging);
}

TEST_F(Movable, TheTileBarLetsThePressThrough)
{
	auto* bar = new QVTileBar(CRect(0, 0, 100, 50), kBlackCColor, kWhiteCColor, 1, 4, 1.f);
	window.frame->addView(bar);
	EXPECT_EQ(bar->onMouseDown(where, left), kMouseEventNotImplemented);
	CPoint inFrame(20, 20);
	// Goes through the frame's hit testing, which (20, 20) passes because the bar covers 0 to 100
	// by 0 to 50. The direct call above shows only the bar's own answer.
	const CMouseEventResult r = window.frame->platformOnMouseDown(inFrame, left, 0);
	EXPECT_NE(r, kMouseEventHandled) << "the press is not consumed";
	window.frame->platformOnMouseUp(inFrame, left);
	EXPECT_FALSE(bar->dragging);
	EXPECT_FALSE(redrawAsked());
}

TEST_F(Movable, TheEleventhPressOnTheNoDeviceTitleAsksForRecovery)
{
	auto* title = new TrickyMovableTextLabel(CRect(0, 0, 300, 30), "      Plug in your MIDI Ondix", 24, 1.f,
	                                         true, kWhiteCColor);
	window.frame->addView(title);
	int requests = 0;
	// The count restarts when it asks, so 22 presses give two requests, at 11 and 22.
	for (int press = 1; press <= 22; ++press)
	{
		title->onMouseDown(where, left);
		title->onMouseUp(where, left);
		if (fwf.recoveryMode == 2)
		{
			++requests;
			EXPECT_TRUE(press == 11 || press == 22) << "press " << press;
			EXPECT_EQ(title->presses, 0);
			// Without this the mode would stay 2, and press 12 would already be counted as another
			// request.
			fwf.recoveryMode = 1; // what the editor's tick does with the request
		}
	}
	EXPECT_EQ(requests, 2);
}

} // namespace
