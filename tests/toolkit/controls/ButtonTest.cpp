// The button's press, release, move and key handling, its press flash and
// touch heuristics, and the help-overlay toggle; the icon buttons' modes.

#include "tests/toolkit/controls/ButtonsTestSupport.h"

#include "toolkit/controls/QVButton.h"
#include "toolkit/controls/QVIconButtons.h"
#include "toolkit/views/QV_Help_View.h"

#include "platform/gui/VstKeyCode.h"

#include <functional>
#include <vector>

using namespace buttons_test;

namespace {

const CRect kRect(10, 10, 50, 30);
const CPoint kInside(20, 20);
const CPoint kOutside(200, 200);

// One row is a press and a release at the same point inside the button. The report counts are
// totals since the start, so 1 and 1 means that the release added none.
struct PressCase
{
	const char* name;
	std::function<void(QVButton&)> setup;
	float start;
	int32_t buttons;
	CMouseEventResult down;
	float afterDown;
	size_t reportsAfterDown;
	CMouseEventResult up;
	float afterUp;
	size_t reportsAfterUp;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PressCase; failures then show the row's name instead of its raw bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

const auto none = [](QVButton&) {};

// A value between the limits, such as 0.3, goes to 1 and not to 0. The rows that end the event
// early carry their special result on whichever handler sends the report. Disabled and hidden
// buttons swallow the press, whereas right and middle clicks are passed on as not handled.
const PressCase kPressCases[] = {
    {"toggle_on", none, 0, kLButton, kMouseEventHandled, 1, 1, kMouseEventHandled, 1, 1},
    {"toggle_off", none, 1, kLButton, kMouseEventHandled, 0, 1, kMouseEventHandled, 0, 1},
    {"between_goes_to_max", none, 0.3f, kLButton, kMouseEventHandled, 1, 1, kMouseEventHandled, 1, 1},
    {"push_keeps_value", [](QVButton& b) { b.setPushButton(true); }, 0, kLButton, kMouseEventHandled, 0, 1,
     kMouseEventHandled, 0, 1},
    {"push_latch_on",
     [](QVButton& b) {
	     // Latch overrides the push behaviour: the value flips and stays, 0 to 1 here and 1 to 0
	     // in the next row, where push alone leaves it at 0.
	     b.setPushButton(true);
	     b.setLatchButton(true);
     },
     0, kLButton, kMouseEventHandled, 1, 1, kMouseEventHandled, 1, 1},
    {"push_latch_off",
     [](QVButton& b) {
	     b.setPushButton(true);
	     b.setLatchButton(true);
     },
     1, kLButton, kMouseEventHandled, 0, 1, kMouseEventHandled, 0, 1},
    {"radio_on_ignores", [](QVButton& b) { b.setRadio(true); }, 1, kLButton, kMouseEventHandled, 1, 0,
     kMouseEventHandled, 1, 0},
    {"radio_off_selects", [](QVButton& b) { b.setRadio(true); }, 0, kLButton, kMouseEventHandled, 1, 1,
     kMouseEventHandled, 1, 1},
    {"report_on_release", [](QVButton& b) { b.reportOnMouseUp = true; }, 0, kLButton, kMouseEventHandled, 1,
     0, kMouseEventHandled, 1, 1},
    {"end_after_press_report", [](QVButton& b) { b.endEventAfterReport = true; }, 0, kLButton,
     kMouseMoveEventHandledButDontNeedMoreEvents, 1, 1, kMouseEventHandled, 1, 1},
    {"end_after_release_report",
     [](QVButton& b) {
	     // Because the report waits for the release, the result that ends the event moves there
	     // too, and the press returns the plain one.
	     b.reportOnMouseUp = true;
	     b.endEventAfterReport = true;
     },
     0, kLButton, kMouseEventHandled, 1, 0, kMouseMoveEventHandledButDontNeedMoreEvents, 1, 1},
    {"stop_after_report", [](QVButton& b) { b.stopAfterReport = true; }, 0, kLButton,
     kMouseMoveEventHandledButDontNeedMoreEvents, 1, 1, kMouseEventHandled, 1, 1},
    {"disabled", [](QVButton& b) { b.setEnabled(false); }, 0, kLButton, kMouseEventHandled, 0, 0,
     kMouseDownEventHandledButDontNeedMovedOrUpEvents, 0, 0},
    {"hidden", [](QVButton& b) { b.setCanSee(false); }, 0, kLButton, kMouseEventHandled, 0, 0,
     kMouseDownEventHandledButDontNeedMovedOrUpEvents, 0, 0},
    {"right_without_help", none, 0, kRButton, kMouseEventNotHandled, 0, 0, kMouseEventHandled, 0, 0},
    {"middle", none, 0, kMButton, kMouseEventNotHandled, 0, 0, kMouseEventHandled, 0, 0},
};

// Gives each test its own frame, listener and attached button. The frame owns the button; the
// member is a plain pointer that dangles once the frame removes the view.
class ButtonFixture : public ::testing::Test
{
protected:
	ButtonFixture() : host(300, 200)
	{
		button = new QVButton(kRect, &listener, 42, nullptr, "Title", 1.f, nullptr, "On", "Off");
		host.frame->addView(button);
	}

	HeadlessFrame host;
	RecordingListener listener;
	QVButton* button;
};

class ButtonPress : public ButtonFixture, public ::testing::WithParamInterface<PressCase>
{};

} // namespace

TEST_P(ButtonPress, ResultValueAndReports)
{
	const PressCase& c = GetParam();
	// The mode is set first, then the value. Setting the value must not notify: radio_on_ignores
	// starts at 1 and expects no report.
	c.setup(*button);
	button->setValue(c.start);
	CPoint where = kInside;
	EXPECT_EQ(button->onMouseDown(where, CButtonState(c.buttons)), c.down);
	EXPECT_FLOAT_EQ(button->getValue(), c.afterDown);
	EXPECT_EQ(listener.reports.size(), c.reportsAfterDown);
	EXPECT_EQ(button->onMouseUp(where, CButtonState(c.buttons)), c.up);
	EXPECT_FLOAT_EQ(button->getValue(), c.afterUp);
	ASSERT_EQ(listener.reports.size(), c.reportsAfterUp);
	// A row without reports, such as disabled, skips this loop. In the others the value last
	// reported is also the final one, as no row changes it after its report.
	for (const auto& r : listener.reports)
	{
		EXPECT_EQ(r.tag, 42);
		EXPECT_FLOAT_EQ(r.value, c.afterUp);
	}
	// A disabled or hidden button's release returns before the press state.
	if (c.up != kMouseDownEventHandledButDontNeedMovedOrUpEvents)
	{
		EXPECT_FALSE(button->pressed);
	}
}

// GoogleTest allows only letters, digits and underscores in these names and needs them to be
// unique, so new rows must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Modes, ButtonPress, ::testing::ValuesIn(kPressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonFixture, ListenerMayDeleteTheButtonWhenStopAfterReportIsSet)
{
	button->stopAfterReport = true;
	// With true the frame also gives up its reference, which destroys the button inside its own
	// onMouseDown. From then on the fixture's pointer must not be used.
	listener.onReport = [this](CControl* c) { host.frame->removeView(c, true); };
	CPoint where = kInside;
	// The button is gone when valueChanged returns; the sanitizer build
	// catches any touch of it afterwards.
	EXPECT_EQ(button->onMouseDown(where, CButtonState(kLButton)),
	          kMouseMoveEventHandledButDontNeedMoreEvents);
	EXPECT_EQ(listener.reports.size(), 1u);
	EXPECT_EQ(host.frame->getNbViews(), 0u);
}

TEST_F(ButtonFixture, PressDraggedOffAndReleasedReportsZero)
{
	button->reportOnMouseUp = true;
	CPoint in = kInside, out = kOutside;
	button->onMouseDown(in, CButtonState(kLButton));
	EXPECT_FLOAT_EQ(button->getValue(), 1);
	// Leaving with the mouse button held takes the value from 1 back to 0. The press is cancelled
	// but not silent: one report still goes out, carrying 0.
	EXPECT_EQ(button->onMouseMoved(out, CButtonState(kLButton)), kMouseEventNotHandled);
	EXPECT_FLOAT_EQ(button->getValue(), 0);
	EXPECT_FALSE(button->mouseOver);
	button->onMouseUp(out, CButtonState(kLButton));
	ASSERT_EQ(listener.reports.size(), 1u);
	EXPECT_FLOAT_EQ(listener.reports[0].value, 0);
}

TEST_F(ButtonFixture, ReleaseOutsideWithoutMoveCancelsToo)
{
	button->reportOnMouseUp = true;
	CPoint in = kInside, out = kOutside;
	button->onMouseDown(in, CButtonState(kLButton));
	// No move told the button that the pointer had left, so the release has to check its own
	// position.
	button->onMouseUp(out, CButtonState(kLButton));
	ASSERT_EQ(listener.reports.size(), 1u);
	EXPECT_FLOAT_EQ(listener.reports[0].value, 0);
}

TEST_F(ButtonFixture, ReturnTogglesAndReportsOnceInsideAnEditBracket)
{
	VstKeyCode key;
	key.virt = VKEY_RETURN;
	EXPECT_EQ(button->onKeyDown(key), 1);
	EXPECT_FLOAT_EQ(button->getValue(), 1);
	EXPECT_EQ(listener.reports.size(), 1u);
	EXPECT_EQ(listener.begins, 1);
	EXPECT_EQ(listener.ends, 1);

	// The key is still Return, now with Shift, so a modifier is enough to turn it down; -1 marks a
	// key that was not used.
	key.modifier = MODIFIER_SHIFT;
	EXPECT_EQ(button->onKeyDown(key), -1);
	VstKeyCode space;
	space.virt = VKEY_SPACE;
	EXPECT_EQ(button->onKeyDown(space), -1);
	EXPECT_EQ(listener.reports.size(), 1u);
}

TEST_F(ButtonFixture, PushFlashRisesHoldsAndFalls)
{
	button->setPushButton(true);
	CPoint where = kInside;
	button->onMouseDown(where, CButtonState(kLButton));
	ASSERT_NE(button->clickTimer, nullptr);
	std::vector<float> levels;
	for (int tick = 0; tick < 16; ++tick)
	{
		host.loop.advance(30);
		levels.push_back(button->flashLevel);
	}
	// Each 30 ms tick moves the level by 0.25: it reaches 1 on tick 4, holds through tick 11 and
	// is back at 0 on tick 15, with the timer stopped by tick 16. Multiples of 0.25 are exact in
	// binary, so the vectors can be compared without a tolerance.
	const std::vector<float> expected = {0.25f, 0.5f, 0.75f, 1,     1,    1,     1, 1,
	                                     1,     1,    1,     0.75f, 0.5f, 0.25f, 0, 0};
	EXPECT_EQ(levels, expected);
	EXPECT_FALSE(button->clickTimer->isRunning());
	// A tap (no moves before the press) loses its hover when the flash ends.
	EXPECT_TRUE(button->isTouch);
	EXPECT_FALSE(button->mouseOver);
}

TEST_F(ButtonFixture, MouseMovesBeforeThePressMakeItAMouseClick)
{
	button->setPushButton(true);
	CPoint where = kInside;
	// A button starts out assuming touch, and four moves without a pressed mouse button are too
	// few to change that.
	for (int i = 0; i < 4; ++i)
		button->onMouseMoved(where, CButtonState());
	EXPECT_TRUE(button->isTouch);
	button->onMouseMoved(where, CButtonState());
	EXPECT_FALSE(button->isTouch) << "the fifth move switches to mouse";
	button->onMouseDown(where, CButtonState(kLButton));
	EXPECT_FALSE(button->isTouch);
	host.loop.advance(30 * 16);
	EXPECT_TRUE(button->mouseOver) << "a mouse click keeps its hover after the flash";
	// The press restarted the count: the next press with no moves is a tap.
	button->onMouseDown(where, CButtonState(kLButton));
	EXPECT_TRUE(button->isTouch);
}

TEST_F(ButtonFixture, DefaultFlashStepAndRestartDuringAFlash)
{
	// A negative step selects the default of 0.1.
	button->startTimer(20, -1);
	EXPECT_FLOAT_EQ(button->flashStep, 0.1f);
	host.loop.advance(20 * 3);
	// Three ticks give 0.3, and the restarted timer adds its new step to that: 0.3 + 0.25 = 0.55.
	// 0.1 has no exact float, hence the tolerance.
	EXPECT_NEAR(button->flashLevel, 0.3f, 1e-6);
	button->startTimer(30, 0.25f);
	EXPECT_NEAR(button->flashLevel, 0.3f, 1e-6) << "a restart keeps the level";
	host.loop.advance(30);
	EXPECT_NEAR(button->flashLevel, 0.55f, 1e-6);
}

TEST_F(ButtonFixture, PressArmsTheFlashUnlessOnOrSwitchedOff)
{
	CPoint where = kInside;
	button->onMouseDown(where, CButtonState(kLButton));
	EXPECT_TRUE(button->flashTimer->armed);
	// The flag is cleared by hand so that the next press shows whether it arms again. The presses
	// take the value from 0 to 1, 1 to 0 and 0 to 1; the third would arm the flash if flashOnPress
	// were not off.
	button->flashTimer->armed = false;
	button->onMouseDown(where, CButtonState(kLButton)); // value was 1: no flash
	EXPECT_FALSE(button->flashTimer->armed);
	button->flashOnPress = false;
	button->onMouseDown(where, CButtonState(kLButton));
	EXPECT_FALSE(button->flashTimer->armed);
}

TEST_F(ButtonFixture, HoverFollowsEnterAndExit)
{
	CPoint in = kInside, out = kOutside;
	button->onMouseEntered(in, CButtonState());
	EXPECT_TRUE(button->mouseOver);
	button->onMouseExited(out, CButtonState());
	EXPECT_FALSE(button->mouseOver);
	button->setEnabled(false);
	button->onMouseEntered(in, CButtonState());
	EXPECT_FALSE(button->mouseOver) << "a disabled button shows no hover";
}

TEST_F(ButtonFixture, OnColourGivesTheFlashColour)
{
	button->setOnColor(CColor(0, 100, 200, 255));
	// Each channel moves a tenth of the way to 255 with the fraction dropped: 0 + 25.5 gives 25,
	// 100 + 15.5 gives 115 and 200 + 5.5 gives 205.
	EXPECT_EQ(button->flashColor, CColor(25, 115, 205, 255));
}

TEST(ButtonHelp, RightClickTogglesTheHelpOfAButtonThatCarriesIt)
{
	HeadlessFrame host(300, 200);
	auto* help = new QV_Help_View(CRect(0, 0, 100, 40), nullptr, 0, 1.f);
	host.frame->addView(help);
	// The button finds the frame's help view through this registration, which is cleared again at
	// the end, before the frame and the view go away.
	registerHelpViewOfFrame(host.frame, help);
	RecordingListener listener;
	auto* withHelp = new QVButton(kRect, &listener, 1, nullptr, "A", 1.f, nullptr, nullptr, nullptr);
	withHelp->helpPage = 7;
	withHelp->setEnabled(false); // help works on a disabled button too
	auto* without =
	    new QVButton(CRect(60, 10, 100, 30), &listener, 2, nullptr, "B", 1.f, nullptr, nullptr, nullptr);
	host.frame->addView(withHelp);
	host.frame->addView(without);

	CPoint where = kInside;
	EXPECT_EQ(withHelp->onMouseDown(where, CButtonState(kRButton)), kMouseEventHandled);
	EXPECT_EQ(help->helpItem, static_cast<QVExt*>(withHelp));
	EXPECT_EQ(help->helpPoint, kInside);
	withHelp->onMouseDown(where, CButtonState(kRButton));
	EXPECT_EQ(help->helpItem, nullptr);

	CPoint other(70, 20);
	EXPECT_EQ(without->onMouseDown(other, CButtonState(kRButton)), kMouseEventNotHandled);
	EXPECT_EQ(help->helpItem, nullptr);
	EXPECT_TRUE(listener.reports.empty());
	registerHelpViewOfFrame(host.frame, nullptr);
}

TEST_F(ButtonFixture, PickedButtonOnlyReports)
{
	button->picked = true;
	CPoint where = kInside;
	// A picked button tells the listener about the press but leaves its value at 0 and asks for no
	// further events.
	EXPECT_EQ(button->onMouseDown(where, CButtonState(kLButton)),
	          kMouseMoveEventHandledButDontNeedMoreEvents);
	EXPECT_EQ(listener.reports.size(), 1u);
	EXPECT_FLOAT_EQ(button->getValue(), 0);
}

// --- Icon buttons ---

TEST(IconButtons, AutoAndOnTopAlternateAndReportEveryPress)
{
	HeadlessFrame host(300, 200);
	RecordingListener listener;
	auto* autoButton = new QVAutoButton(CRect(0, 0, 30, 30), &listener, 1, 1.f, nullptr);
	auto* onTop = new QVTopMost(CRect(40, 0, 70, 30), &listener, 2, 1.f, nullptr);
	host.frame->addView(autoButton);
	host.frame->addView(onTop);
	for (QVButton* b : {static_cast<QVButton*>(autoButton), static_cast<QVButton*>(onTop)})
	{
		EXPECT_FALSE(b->drawLatchedOverlay);
		CPoint c = b->getViewSize().getCenter();
		std::vector<float> values;
		for (int i = 0; i < 3; ++i)
		{
			b->onMouseDown(c, CButtonState(kLButton));
			b->onMouseUp(c, CButtonState(kLButton));
			values.push_back(b->getValue());
		}
		// Three presses end on 1 and not on the starting value, so a toggle can be told from a
		// push button. The releases add no reports: 3 for each button make the 6 checked below.
		EXPECT_EQ(values, (std::vector<float>{1, 0, 1}));
	}
	EXPECT_EQ(listener.reports.size(), 6u);
}

TEST(IconButtons, TooltipTextsAndModes)
{
	// These buttons stay on the stack and out of any frame; the texts and mode flags are set by
	// the constructors alone.
	QVFWButton fw(CRect(0, 0, 20, 20), nullptr, 1, 1.f, nullptr);
	QVManualButton manual(CRect(0, 0, 20, 20), nullptr, 1, 1.f, nullptr);
	QVLEDButton led(CRect(0, 0, 20, 20), nullptr, 1, 1.f, nullptr);
	EXPECT_STREQ(fw.title, "Update Firmware");
	EXPECT_STREQ(fw.onText, "---");
	EXPECT_TRUE(fw.pushButton);
	EXPECT_STREQ(manual.title, "Open Manual");
	EXPECT_TRUE(manual.pushButton);
	EXPECT_STREQ(led.title, "LED");
	EXPECT_FALSE(led.pushButton);
	EXPECT_FALSE(led.latchButton);
}

TEST(IconButtons, CloseButtonReactsOnlyInItsCorner)
{
	HeadlessFrame host(300, 200);
	RecordingListener listener;
	auto* close = new QVCloseButton(CRect(0, 0, 60, 30), &listener, 9, 1.f, nullptr);
	host.frame->addView(close);
	EXPECT_EQ(close->closeRect, CRect(24, 0, 60, 30));
	EXPECT_EQ(close->getMouseableArea(), CRect(24, 0, 60, 30));

	// Both points are inside the 60 by 30 view, but x 5 is left of the corner that starts at 24,
	// so only the second press reports.
	host.press(CPoint(5, 15));
	host.release(CPoint(5, 15));
	EXPECT_TRUE(listener.reports.empty());
	host.press(CPoint(50, 15));
	host.release(CPoint(50, 15));
	EXPECT_EQ(listener.reports.size(), 1u);

	// Leaving the corner drops the highlight although the view is still under the pointer.
	CPoint corner(50, 15), body(10, 15);
	close->onMouseEntered(corner, CButtonState());
	EXPECT_TRUE(close->mouseOver);
	EXPECT_EQ(close->onMouseExited(body, CButtonState()), kMouseEventHandled);
	EXPECT_FALSE(close->mouseOver);
}
