// The tooltip manager's fade and move sequence, driven by its 20 ms timer
// and the editor's tick, and the tooltip mixin of the controls.

#include "tests/toolkit/views/ViewsTestSupport.h"

#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVTipExt.h"
#include "toolkit/views/QVTipMan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

using namespace views_test;

namespace {

// The members are public because the table's lambdas reach them through a plain Tips&, which
// protected access would not allow from a derived test class.
class Tips : public ::testing::Test
{
public:
	HeadlessFrame window{500, 300};
	QVTipMan* tips = new QVTipMan(CRect(0, 0, 10, 10), 1.f);
	// These addresses point to no object. They work only as long as the manager stores and
	// compares a source and does not call into it.
	CView* sourceA = reinterpret_cast<CView*>(0x1000);
	CView* sourceB = reinterpret_cast<CView*>(0x2000);

	void SetUp() override { window.frame->addView(tips); }

	void display(const char* title, const char* text, CPoint anchor, CView* source, bool below = false)
	{
		tips->display(title, text, anchor, below, CRect(), 11, source);
	}
	// Three editor ticks: hide, move, show.
	bool moveSequence()
	{
		// This needs switchState at 1, which a draw or a display for another source sets. The
		// ticks then take it through 2 and -1 back to 0, and the third returns true.
		tips->update();
		tips->update();
		return tips->update();
	}
};

// One step of a sequence and the state expected after it. Levels run from 0 to 1, so -1 is free to
// mean that the level is not checked.
struct Row
{
	const char* step;
	std::function<void(Tips&)> action;
	int showState;
	int switchState;
	bool visible;
	float fadeLevel; // -1: not checked
};

// The rows build on each other, so their order matters. Fading in takes 15 ticks with level (n /
// 15) to the power 0.05, about 0.873 at the first tick. The bubble stays for 20 ticks, one more
// tick turns it round at full level, and 15 ticks fade it out with (n / 15) to the power 8, about
// 0.576 at n = 14.
TEST_F(Tips, TheBubbleFadesInStaysAndFadesOut)
{
	const Row rows[] = {
	    {"asked for", [](Tips& t) { t.display("Gain", "On", CPoint(200, 150), t.sourceA); }, 1, 0, true, 0},
	    {"first draw schedules the move", [](Tips& t) { t.window.render(); }, 1, 1, true, 0},
	    {"tick 1 hides", [](Tips& t) { t.tips->update(); }, 1, 2, false, -1},
	    {"tick 2 moves", [](Tips& t) { t.tips->update(); }, 1, -1, false, -1},
	    {"tick 3 shows", [](Tips& t) { EXPECT_TRUE(t.tips->update()); }, 1, 0, true, -1},
	    {"drawn in place", [](Tips& t) { t.window.render(); }, 1, 0, true, -1},
	    {"first fade tick", [](Tips& t) { t.window.loop.advance(20); }, 1, 0, true,
	     std::pow(1 / 15.f, 0.05f)},
	    {"fully shown after 15", [](Tips& t) { t.window.loop.advance(14 * 20); }, 0, 0, true, 1},
	    {"kept for 20 ticks", [](Tips& t) { t.window.loop.advance(20 * 20); }, 0, 0, true, 1},
	    {"then fades out", [](Tips& t) { t.window.loop.advance(20); }, -1, 0, true, 1},
	    {"fading", [](Tips& t) { t.window.loop.advance(20); }, -1, 0, true, std::pow(14 / 15.f, 8.f)},
	    {"gone", [](Tips& t) { t.window.loop.advance(14 * 20); }, 1, 0, true, 0},
	};
	for (const Row& r : rows)
	{
		r.action(*this);
		EXPECT_EQ(tips->showState, r.showState) << r.step;
		EXPECT_EQ(tips->switchState, r.switchState) << r.step;
		EXPECT_EQ(tips->isVisibleFlag(), r.visible) << r.step;
		if (r.fadeLevel >= 0)
		{
			EXPECT_NEAR(tips->fadeLevel, r.fadeLevel, 1e-5) << r.step;
		}
	}
	// After the fade showState reads 1 again, so the end shows in wanted and in the stopped timer.
	// The title is kept.
	EXPECT_FALSE(tips->wanted);
	EXPECT_FALSE(tips->fadeTimer->isRunning());
	EXPECT_STREQ(tips->title, "Gain");
}

TEST_F(Tips, TheBubbleIsPlacedAboveTheAnchorAndSizedByItsLines)
{
	display("Gain", "On", CPoint(200, 150), sourceA);
	window.render();
	// The draw only works out where the bubble should go; the view itself is moved later by the
	// update ticks.
	ASSERT_TRUE(tips->resizePending);
	const CRect twoLines = tips->pendingRect;
	// With s = 1 this is int(1.5 * 2) + 20 = 23, so the bubble reaches from 125 to 148.
	EXPECT_EQ(twoLines.getHeight(), int(1.5 * 2) + 2 * 10) << "int(1.5 p s) + 2 title sizes";
	EXPECT_DOUBLE_EQ(twoLines.bottom, 150 - 2) << "above: the bottom is the margin above the anchor";
	EXPECT_NEAR(twoLines.left + twoLines.getWidth() / 2, 200, 1);

	for (const char* dash : {"-", "---"})
	{
		// The first draw left switchState at 1, and a display in that state is ignored. Each round
		// therefore puts the state back by hand.
		tips->switchState = 0;
		tips->resizePending = false;
		tips->fadeLevel = 0;
		// dash[1] is the terminator for "-" and a character for "---", so the two rounds use
		// different sources. Either text drops the second line, which leaves 2 + 10 = 12 for the
		// height.
		display("Gain", dash, CPoint(200, 150), dash[1] ? sourceB : sourceA, true);
		window.render();
		EXPECT_EQ(tips->pendingRect.getHeight(), 2 + 10) << dash << ": int(p s) + title size";
		EXPECT_DOUBLE_EQ(tips->pendingRect.top, 150) << "below: the top is the anchor";
	}
}

TEST_F(Tips, TheBubbleStaysInsideTheFrame)
{
	// Centred on x = 0 and placed above y = 5, the bubble would cross both the left and the top
	// edge.
	display("A long tooltip title", "and its second line", CPoint(0, 5), sourceA);
	window.render();
	EXPECT_DOUBLE_EQ(tips->pendingRect.left, 0);
	EXPECT_DOUBLE_EQ(tips->pendingRect.top, 0) << "a negative top moves down to 0";

	tips->switchState = 0;
	tips->fadeLevel = 0;
	display("A long tooltip title", "and its second line", CPoint(500, 150), sourceB);
	window.render();
	EXPECT_DOUBLE_EQ(tips->pendingRect.right, 500);
}

TEST_F(Tips, ADisabledManagerDoesNothing)
{
	tips->setEnabled(false);
	display("Gain", "On", CPoint(200, 150), sourceA);
	EXPECT_EQ(tips->showState, -1);
	EXPECT_FALSE(tips->wanted);
	EXPECT_EQ(tips->title[0], 0);
	// A shown bubble is faked here, so that hide would have something to fade if it ignored the
	// disabled state.
	tips->showState = 0;
	tips->source = sourceA;
	tips->hide(sourceA);
	EXPECT_EQ(tips->showState, 0);
	tips->wanted = true;
	window.render();
	EXPECT_FALSE(tips->resizePending) << "no bubble drawn";
}

TEST_F(Tips, ADisplayDuringAMoveIsIgnored)
{
	display("Gain", "On", CPoint(200, 150), sourceA);
	window.render();
	ASSERT_EQ(tips->switchState, 1);
	display("Other", "Off", CPoint(20, 20), sourceB);
	EXPECT_STREQ(tips->title, "Gain");
	EXPECT_EQ(tips->source, sourceA);
}

TEST_F(Tips, TheSameControlOnlyRefreshesTextAndAnchor)
{
	display("Gain", "On", CPoint(200, 150), sourceA);
	window.render();
	moveSequence();
	window.render();
	// Five fade ticks give a level of about 0.947, which a refresh by the same source must leave
	// alone.
	window.loop.advance(20 * 5);
	const float level = tips->fadeLevel;
	ASSERT_GT(level, 0.f);
	display("Gain", "Off", CPoint(210, 150), sourceA);
	EXPECT_EQ(tips->showState, 1);
	EXPECT_FLOAT_EQ(tips->fadeLevel, level) << "the bubble keeps its fade";
	EXPECT_STREQ(tips->text, "Off");
	EXPECT_EQ(tips->anchor, CPoint(210, 150));
	EXPECT_EQ(tips->switchState, 0);

	// Another control while a bubble is up runs the move sequence.
	display("Other", "On", CPoint(20, 150), sourceB);
	// With a bubble already up, display starts the move itself; for the first bubble the next draw
	// did that.
	EXPECT_EQ(tips->switchState, 1);
	EXPECT_TRUE(tips->wanted);
	EXPECT_EQ(tips->stepCount, 15);
}

TEST_F(Tips, LongTextsAreCutTo255Characters)
{
	const std::string longTitle(300, 'x');
	display(longTitle.c_str(), longTitle.c_str(), CPoint(200, 150), sourceA);
	// The string is built up to the terminator, so this also checks that the cut text is still
	// terminated.
	EXPECT_EQ(std::string(tips->title), std::string(255, 'x'));
	EXPECT_EQ(std::string(tips->text), std::string(255, 'x'));
}

TEST_F(Tips, HideFadesOnlyTheCurrentSource)
{
	display("Gain", "On", CPoint(200, 150), sourceA);
	tips->hide(sourceB);
	EXPECT_EQ(tips->showState, 1);
	tips->hide(sourceA);
	EXPECT_EQ(tips->showState, -1);
	EXPECT_EQ(tips->stepCount, 0);
}

// A control with a tooltip, forwarding its hide timer as the toolkit's
// controls do.
class TipControl : public QVControl, public QVTipExt
{
public:
	TipControl(QVTipMan* tips) : QVControl(CRect(100, 100, 140, 120), nullptr, 0, 1.f), QVTipExt(this, tips)
	{}
	using QVExt::owner;
	CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
	{
		// Without this call the hide timer's message would not reach the mixin, and a pressed
		// control's bubble would not end after two seconds.
		tipNotify(sender, message);
		return kMessageNotified;
	}
};

class TipMixin : public Tips
{
protected:
	TipControl* control = new TipControl(tips);
	void SetUp() override
	{
		// The base adds the manager to the frame, so it comes before the control.
		Tips::SetUp();
		window.frame->addView(control);
		control->setTipTexts("Volume", "", "", "volts");
	}
};

TEST_F(TipMixin, APressShowsOnOrOffAndTheHideTimerEndsIt)
{
	control->processMouseDown(0.7f);
	EXPECT_STREQ(tips->title, "Volume");
	EXPECT_STREQ(tips->text, "On");
	EXPECT_EQ(tips->source, control);
	EXPECT_EQ(tips->anchor, CPoint(120, 100)) << "the middle of the top edge";
	EXPECT_TRUE(control->shown);
	tips->showState = 0; // as if faded in
	// The manager alone keeps a bubble for only 20 ticks, or 400 ms. Lasting 1999 ms and fading at
	// 2000 shows that the control's hide timer ends this one.
	window.loop.advance(1999);
	EXPECT_EQ(tips->showState, 0);
	window.loop.advance(1);
	EXPECT_EQ(tips->showState, -1) << "two seconds after the press the bubble fades";
	EXPECT_TRUE(control->tipHidden);

	// Off for a value at 0.5 or below; a "---" on text shows nothing on press.
	tips->switchState = 0;
	tips->fadeLevel = 0;
	control->processMouseDown(0.5f);
	EXPECT_STREQ(tips->text, "Off");
	std::snprintf(control->onText, sizeof(control->onText), "---");
	// The text is emptied first, so anything written by the next press would be seen.
	tips->text[0] = 0;
	control->shown = false;
	control->processMouseDown(1.f);
	EXPECT_EQ(tips->text[0], 0);
}

TEST_F(TipMixin, ValueModeShowsTheNumberWhileDraggedAndHoldsTheBubble)
{
	control->showValue = true;
	std::snprintf(control->onText, sizeof(control->onText), "Threshold");
	control->processMouseDown(0.25f);
	EXPECT_TRUE(tips->heldOpen);
	control->processMouseMoved(0.25f, 1, true);
	// In value mode the on text serves as the title, and the text is the value with two decimals
	// and the unit.
	EXPECT_STREQ(tips->title, "Threshold");
	EXPECT_STREQ(tips->text, "0.25 volts");

	// The bubble does not fade while pressed.
	tips->showState = 0;
	tips->startTimer();
	// 40 ticks are twice the usual stay, so only heldOpen can keep the bubble up.
	window.loop.advance(20 * 40);
	EXPECT_EQ(tips->showState, 0);

	control->processMouseUp(0.25f);
	EXPECT_FALSE(tips->heldOpen);
	EXPECT_TRUE(tips->hideRequested);
	EXPECT_EQ(tips->showState, -1);
	EXPECT_EQ(control->valueState, 2);
	control->processMouseMoved(0.75f, 2, true);
	EXPECT_STREQ(tips->text, "0.25 volts") << "after the release, moves show nothing until the next press";

	// With offAtZero a value of 0 shows the plain title and "Off" instead of a number. The press
	// before it makes moves count again after the release.
	control->offAtZero = true;
	control->processMouseDown(0.f);
	control->processMouseMoved(0.f, 0, true);
	EXPECT_STREQ(tips->title, "Volume");
	EXPECT_STREQ(tips->text, "Off");
}

TEST_F(TipMixin, TipTextsAreCutTo254Characters)
{
	const std::string longText(400, 'y');
	control->setTipTexts(longText.c_str(), longText.c_str(), nullptr, nullptr);
	// The control keeps one character less than the manager's 255, so the manager does not cut its
	// texts again.
	EXPECT_EQ(std::string(control->title), std::string(254, 'y'));
	EXPECT_EQ(std::string(control->onText), std::string(254, 'y'));
	EXPECT_STREQ(control->unitText, "volts") << "a null text leaves the field";
}

TEST_F(TipMixin, AnInactiveControlSaysNotAvailable)
{
	control->processMouseMoved(0.f, 0, false);
	EXPECT_STREQ(tips->title, "Not Available");
	EXPECT_STREQ(tips->text, "---");
	// The notice belongs to no source, not even to the control that caused it.
	EXPECT_EQ(tips->source, nullptr);
}

TEST_F(TipMixin, LeavingTheControlHidesItsBubble)
{
	control->processMouseDown(0.7f);
	tips->showState = 0;
	// The point decides, not the call: (120, 110) lies within the control's (100, 100)-(140, 120),
	// while (10, 10) does not.
	control->tipMouseExited(CPoint(120, 110));
	EXPECT_EQ(tips->showState, 0) << "a point still inside keeps the bubble";
	control->tipMouseExited(CPoint(10, 10));
	EXPECT_EQ(tips->showState, -1);
	EXPECT_TRUE(control->tipHidden);
	EXPECT_FALSE(control->shown);
}

TEST_F(TipMixin, NoManagerOrTipsOffMeansNothing)
{
	control->tipsOff = true;
	control->processMouseDown(0.7f);
	control->processMouseMoved(0.7f, 0, true);
	EXPECT_EQ(tips->title[0], 0);
	control->tipsOff = false;
	// Without a manager each of the four entry points has to return before using the pointer; a
	// crash would fail the test as surely as a title would.
	control->tipMan = nullptr;
	control->processMouseDown(0.7f);
	control->processMouseMoved(0.7f, 0, false);
	control->processMouseUp(0.7f);
	control->tipMouseExited(CPoint());
	EXPECT_EQ(tips->title[0], 0);
}

} // namespace
