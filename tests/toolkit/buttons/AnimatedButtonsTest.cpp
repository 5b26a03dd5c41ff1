// The flashing and pulsing text buttons: their clicks in every state, the
// flashing button's 500 ms phases and the timers it passes on, and the
// pulse's swing.

#include "tests/toolkit/ToolkitTestSupport.h"

#include "toolkit/buttons/QVNewFlashingTextButton.h"
#include "toolkit/buttons/QVPulsingTextButton.h"
#include "toolkit/views/QV_Help_View.h"

#include <functional>
#include <memory>

using namespace toolkit_test;

namespace {

const CColor kBack(30, 30, 30, 255);
const CColor kWhite(255, 255, 255, 255);
const CColor kFace(40, 80, 160, 255);
const CColor kBlinkColour(250, 200, 0, 255);
const CRect kRect(10, 10, 90, 30);
// The centre of kRect.
CPoint kInside(50, 20);

QVNewFlashingTextButton* flashing(IControlListener* listener)
{
	return new QVNewFlashingTextButton(kRect, listener, 3, "Flash", 1.f, kWhite, kFace, kBlinkColour, 10,
	                                   nullptr);
}

QVPulsingTextButton* pulsing(IControlListener* listener)
{
	return new QVPulsingTextButton(kRect, listener, 4, "Pulse", 1.f, kWhite, CColor(60, 60, 60, 255), kFace,
	                               10, 0);
}

} // namespace

// A click that toggles gives one begin, one report and one end, so a single column serves for all
// three counts. A disabled or hidden button still answers a left click as handled, but its value
// stays; a right click is left unhandled.
TEST(AnimatedToggle, ClicksInEveryState)
{
	struct Case
	{
		const char* name;
		bool pulse;
		bool enabled;
		bool visible;
		int32_t buttons;
		CMouseEventResult result;
		float value;
		size_t reports;
	};
	const auto done = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	const Case cases[] = {
	    {"flashing_left", false, true, true, kLButton, done, 1.f, 1},
	    {"flashing_disabled", false, false, true, kLButton, done, 0.f, 0},
	    {"flashing_hidden", false, true, false, kLButton, done, 0.f, 0},
	    {"flashing_right", false, true, true, kRButton, kMouseEventNotHandled, 0.f, 0},
	    {"pulsing_left", true, true, true, kLButton, done, 1.f, 1},
	    {"pulsing_disabled", true, false, true, kLButton, done, 0.f, 0},
	    {"pulsing_hidden", true, true, false, kLButton, done, 0.f, 0},
	    {"pulsing_right", true, true, true, kRButton, kMouseEventNotHandled, 0.f, 0},
	};
	for (const Case& c : cases)
	{
		HeadlessFrame host(100, 40, kBack);
		RecordingListener listener;
		QVButton* button = c.pulse ? static_cast<QVButton*>(pulsing(&listener)) : flashing(&listener);
		host.frame->addView(button);
		button->setEnabled(c.enabled);
		button->setCanSee(c.visible);
		// The handler is called directly and not through the frame, so it is the button's own
		// checks that are tested, not the frame's choice of the view under the mouse.
		EXPECT_EQ(button->onMouseDown(kInside, CButtonState(c.buttons)), c.result) << c.name;
		EXPECT_EQ(button->getValue(), c.value) << c.name;
		EXPECT_EQ(listener.reports.size(), c.reports) << c.name;
		EXPECT_EQ(listener.begins, static_cast<int>(c.reports)) << c.name;
		EXPECT_EQ(listener.ends, static_cast<int>(c.reports)) << c.name;
	}
}

TEST(AnimatedToggle, ARightClickOnTheFlashingButtonTogglesHelpAndNotTheValue)
{
	HeadlessFrame host(200, 60, kBack);
	auto* help = new QV_Help_View(CRect(0, 0, 100, 40), nullptr, 0, 1.f);
	host.frame->addView(help);
	registerHelpViewOfFrame(host.frame, help);
	RecordingListener listener;
	auto* button = flashing(&listener);
	auto* withoutHelp = flashing(&listener);
	button->helpPage = 7;
	host.frame->addView(button);
	host.frame->addView(withoutHelp);
	// The button without a helpPage goes first, while helpItem is still null, to show that it
	// leaves the help view alone. The one with page 7 then becomes the help item, yet its click
	// counts as unhandled too.
	EXPECT_EQ(withoutHelp->onMouseDown(kInside, CButtonState(kRButton)), kMouseEventNotHandled);
	EXPECT_EQ(help->helpItem, nullptr);
	EXPECT_EQ(button->onMouseDown(kInside, CButtonState(kRButton)), kMouseEventNotHandled);
	EXPECT_EQ(help->helpItem, static_cast<QVExt*>(button));
	EXPECT_EQ(button->getValue(), 0.f);
	EXPECT_TRUE(listener.reports.empty());
	// The registration is taken back before the frame goes with host at the end of the test.
	registerHelpViewOfFrame(host.frame, nullptr);
}

TEST(FlashingButton, BlinksIn500msPhasesWhileOn)
{
	HeadlessFrame host(100, 40, kBack);
	auto* button = flashing(nullptr);
	host.frame->addView(button);
	host.render();
	// Pixel 12, 12 is just inside the button's top left corner, so the face is read and not the
	// caption.
	EXPECT_EQ(pixelAt(host.render(), 12, 12), kFace);

	button->onMouseDown(kInside, CButtonState(kLButton));
	// On: the blink colour at once.
	EXPECT_TRUE(button->blinkPhase);
	EXPECT_EQ(pixelAt(host.render(), 12, 12), kBlinkColour);
	struct Step
	{
		uint64_t advance;
		bool phase;
	};
	// The advances add up to 499, 500, 999, 1000 and 1500 ms. The first two changes are thus
	// pinned to the millisecond: nothing at 499, the change at 500.
	const Step steps[] = {{499, true}, {1, false}, {499, false}, {1, true}, {500, false}};
	for (const Step& s : steps)
	{
		host.loop.advance(s.advance);
		EXPECT_EQ(button->blinkPhase, s.phase) << "after +" << s.advance;
	}
	EXPECT_EQ(pixelAt(host.render(), 12, 12), kFace);

	button->onMouseDown(kInside, CButtonState(kLButton));
	EXPECT_FALSE(button->blinkPhase);
	// The timer is checked as well as the phase: 2000 ms are four whole phases, after which a
	// running blink would be back where it began.
	EXPECT_FALSE(button->blinkRunning());
	host.loop.advance(2000);
	EXPECT_FALSE(button->blinkPhase);
}

TEST(FlashingButton, PassesTheBaseButtonsTimersOn)
{
	HeadlessFrame host(100, 40, kBack);
	auto* button = flashing(nullptr);
	host.frame->addView(button);
	button->onMouseDown(kInside, CButtonState(kLButton));
	// The base button's click flash runs beside the blink.
	button->startTimer(30, 0.25f);
	host.loop.advance(30);
	EXPECT_FLOAT_EQ(button->flashLevel, 0.25f);
	// Now 530 ms after the click: the blink has changed once, at 500 ms, although the other timer
	// ran in between.
	host.loop.advance(500);
	EXPECT_FALSE(button->blinkPhase);
}

TEST(FlashingButton, ACopyHasTheSettingsAndNoTimer)
{
	HeadlessFrame host(100, 40, kBack);
	auto* button = flashing(nullptr);
	host.frame->addView(button);
	button->onMouseDown(kInside, CButtonState(kLButton));
	// Copied while the blink runs: the copy takes over the value 1 but not the timer. It is not
	// added to a frame, so the test gives it up itself with forget().
	auto* copy = static_cast<QVNewFlashingTextButton*>(button->newCopy());
	EXPECT_STREQ(copy->caption, "Flash");
	EXPECT_EQ(copy->getValue(), 1.f);
	EXPECT_EQ(copy->flashColor, kBlinkColour);
	EXPECT_EQ(copy->onColor, kFace);
	EXPECT_FALSE(copy->blinkRunning());
	copy->forget();
}

TEST(PulsingButton, SwingsBetweenAboutSixtyPercentAndFullFromItsAttachment)
{
	HeadlessFrame host(100, 40, kBack);
	auto* button = pulsing(nullptr);
	EXPECT_FALSE(button->pulseRunning());
	host.frame->addView(button);
	EXPECT_TRUE(button->pulseRunning());

	// step = (1 - level) x 0.2 + 0.01
	const float rising[] = {0.61f, 0.698f, 0.7684f};
	// One step from 0.5 gives 0.61. Then 0.39 x 0.2 + 0.01 = 0.088 leads to 0.698, and 0.302 x 0.2
	// + 0.01 = 0.0704 to 0.7684.
	for (float expected : rising)
	{
		host.loop.advance(100);
		EXPECT_NEAR(button->pulseLevel, expected, 1e-4);
	}
	float low = 1, high = 0;
	int turns = 0;
	int direction = button->pulseDirection;
	// 400 ticks of 100 ms are 40 s, enough for several swings.
	for (int i = 0; i < 400; ++i)
	{
		host.loop.advance(100);
		low = std::min(low, button->pulseLevel);
		high = std::max(high, button->pulseLevel);
		if (button->pulseDirection != direction)
			++turns;
		direction = button->pulseDirection;
	}
	EXPECT_GT(turns, 4);
	// The level may pass its turning points by part of a step. From just below 1 the step is about
	// 0.01, so the top stays near 1.01; without the constant 0.01 the rise would slow down and not
	// reach 1. Down from just above 0.6 the same step is about 0.09, which ends near 0.51.
	EXPECT_GE(high, 1.f);
	EXPECT_LT(high, 1.02f);
	EXPECT_LE(low, 0.6f);
	EXPECT_GT(low, 0.5f);
}

TEST(PulsingButton, SwitchingOffStopsThePulseUntilSwitchedOn)
{
	HeadlessFrame host(100, 40, kBack);
	auto* button = pulsing(nullptr);
	host.frame->addView(button);
	button->onMouseDown(kInside, CButtonState(kLButton));
	// The pulse runs from the attachment on, while the button is still off, so the first click
	// finds it running. It is the change from on to off that stops it, and the level then stays
	// where it was.
	EXPECT_TRUE(button->pulseRunning());
	button->onMouseDown(kInside, CButtonState(kLButton));
	EXPECT_FALSE(button->pulseRunning());
	const float level = button->pulseLevel;
	host.loop.advance(1000);
	EXPECT_EQ(button->pulseLevel, level);
	button->onMouseDown(kInside, CButtonState(kLButton));
	EXPECT_TRUE(button->pulseRunning());
}

TEST(PulsingButton, OffAndNotHoveredShowsItsOffColourAndGlowsUnderTheMouse)
{
	HeadlessFrame host(100, 40, kBack);
	auto* button =
	    new QVPulsingTextButton(kRect, nullptr, 4, "", 1.f, kWhite, CColor(60, 60, 60, 255), kFace, 10, 0);
	host.frame->addView(button);
	// The loop is not advanced in this test, so the pulse level stands still and the pictures
	// differ by the hover alone. The empty caption leaves the centre pixel to the face.
	const CColor rest = pixelAt(host.render(), 50, 20);
	button->mouseOver = true;
	button->setDirty(true);
	const CColor hovered = pixelAt(host.render(), 50, 20);
	EXPECT_NE(rest, hovered);
	button->mouseOver = false;
	EXPECT_EQ(pixelAt(host.render(), 50, 20), rest);
}
