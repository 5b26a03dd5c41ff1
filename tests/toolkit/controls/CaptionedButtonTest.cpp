// Captions, text buttons, the flashing text button, the new-style buttons,
// and the check box and radio button with caption.

#include "tests/toolkit/controls/ButtonsTestSupport.h"

#include "toolkit/controls/QVButtonAndText.h"
#include "toolkit/controls/QVCheckBoxAndText.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/views/QVTipMan.h"

#include "platform/gui/CDrawContext.h"

#include <string>

using namespace buttons_test;

namespace {

// Checks captioned controls in two ways: some tests build a control on its own and read its
// fields, others add it to a HeadlessFrame, call its mouse handlers directly and move time on with
// host.loop.advance. A RecordingListener collects the value reports and counts the begins and ends
// of edits, so a test sees both the control's state and what it told its listener. Controls
// outside a frame live on the stack or are released with forget(), while those given to addView
// are left to the frame.
const CColor kWhite(255, 255, 255, 255);
const CColor kGreen(0, 255, 0, 255);

// The button comes back with one reference that belongs to the caller, who must hand it to a frame
// with addView or release it with forget().
QVTextButton* makeTextButton(IControlListener* listener, const char* text, int style = 0)
{
	return new QVTextButton(CRect(10, 10, 90, 30), listener, 5, text, 1.f, kWhite, CColor(0, 255, 0, 76),
	                        kGreen, 10, nullptr, nullptr, nullptr, nullptr, style);
}

// Runs the face hook on a scratch context and answers the caption shift.
float faceShift(QVButtonAndText& button)
{
	// drawFace is called straight from the test, so the beginDraw and endDraw that normally
	// surround a control's drawing must be supplied here. The picture itself is thrown away; only
	// the returned shift counts.
	auto context = COffscreenContext::create(CPoint(200, 60));
	context->beginDraw();
	const float shift = button.drawFace(context);
	context->endDraw();
	return shift;
}

} // namespace

TEST(Caption, AcceptsAtMost49CharactersAndIgnoresTheSameText)
{
	QVTextButton button(CRect(0, 0, 80, 20), nullptr, 1, "Old", 1.f, kWhite, kWhite, kWhite, 10, nullptr,
	                    nullptr, nullptr, nullptr, 0);
	const std::string fortyNine(49, 'x');
	button.setText(fortyNine.c_str(), -1);
	EXPECT_EQ(std::string(button.text), fortyNine);
	// One character too many is refused as a whole, not cut to 49, so the x's stay. A null text
	// also leaves the caption alone.
	button.setText(std::string(50, 'y').c_str(), -1);
	EXPECT_EQ(std::string(button.text), fortyNine);
	button.setText(nullptr, -1);
	EXPECT_EQ(std::string(button.text), fortyNine);

	// The accepted caption above may have left the button dirty; clearing the flag makes the next
	// check see the repeated caption alone.
	button.setDirty(false);
	button.setText(fortyNine.c_str(), -1);
	EXPECT_FALSE(button.isDirty()) << "the same caption again does not redraw";
	button.setText("New", -1);
	EXPECT_TRUE(button.isDirty());
	EXPECT_STREQ(button.text, "New");
}

TEST(TextButton, BodyLooksAreFixedAtConstruction)
{
	auto* button = makeTextButton(nullptr, "OK");
	// Changing the on colour later reaches onColor and flashColor but not onLook, which keeps the
	// green given to the constructor. The flash colour is a lighter form of the new red: green and
	// blue rise from 0 to 25 while red stays at 255.
	button->setOnColor(CColor(255, 0, 0, 255));
	EXPECT_EQ(button->onLook, kGreen);
	EXPECT_EQ(button->onColor, CColor(255, 0, 0, 255));
	EXPECT_EQ(button->flashColor, CColor(255, 25, 25, 255));
	EXPECT_EQ(button->flashTimer->tickPeriod, 20);
	button->forget();
}

TEST(TextButton, UnderlineStyleDoesNotShiftItsCaption)
{
	auto* boxed = new QVTextButton(CRect(0, 0, 80, 20), nullptr, 1, "A", 2.f, kWhite, kWhite, kWhite, 10,
	                               nullptr, nullptr, nullptr, nullptr, 0);
	// The shift is the offset times the scale: 3 x 2 = 6.
	boxed->secondOffset = 3;
	EXPECT_FLOAT_EQ(faceShift(*boxed), 6.f);
	// secondOffset stays at 3 here, so the zero shift comes from the style alone.
	boxed->setStyle(4);
	EXPECT_FLOAT_EQ(faceShift(*boxed), 0.f);
	boxed->forget();
}

TEST(TextButton, MeterFlashStartsAt200msThenTicksEvery120ms)
{
	HeadlessFrame host(200, 100);
	auto* button = makeTextButton(nullptr, "Sense", 4);
	host.frame->addView(button);
	button->meterValue = 1;
	button->triggerFade();
	host.render();
	// An ASSERT, because the lines below dereference the timer and a plain EXPECT would go on to a
	// null pointer.
	ASSERT_NE(button->timer, nullptr);
	EXPECT_EQ(button->timer->getFireTime(), 200u);
	// The first tick comes after 200 ms, takes the level to 0.8 and sets the shorter period for
	// the ticks that follow.
	host.loop.advance(200);
	EXPECT_NEAR(button->level, 0.8, 1e-9);
	EXPECT_EQ(button->timer->getFireTime(), 120u);
	// Ten more periods leave ample time to fade out. The level is compared with exactly 0.0, so a
	// rounding remainder left by repeated steps would fail the test.
	host.loop.advance(120 * 10);
	EXPECT_EQ(button->level, 0.0);
	EXPECT_FALSE(button->timer->isRunning());
}

TEST(FlashingTextButton, BlinksWhileOnAndStopsAtOnceWhenOff)
{
	HeadlessFrame host(200, 100);
	RecordingListener listener;
	auto* button = new QVFlashingTextButton(CRect(10, 10, 90, 30), &listener, 3, "Rec", 1.f, kWhite,
	                                        CColor(255, 0, 0, 76), CColor(255, 0, 0, 255), 10, nullptr);
	host.frame->addView(button);
	CPoint where(20, 20);
	// The press alone switches the button on and sends one report between one begin and one end.
	// The result tells the frame that no move or release is wanted, so the test sends none.
	EXPECT_EQ(button->onMouseDown(where, CButtonState(kLButton)),
	          kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_FLOAT_EQ(button->getValue(), 1);
	EXPECT_EQ(listener.reports.size(), 1u);
	EXPECT_EQ(listener.begins, 1);
	EXPECT_EQ(listener.ends, 1);
	ASSERT_NE(button->blinkTimer, nullptr);
	EXPECT_EQ(button->blinkTimer->getFireTime(), 500u);
	// The blink phase flips every 500 ms: on at 500, off at 1000, on at 1500. Stopping after the
	// third flip leaves blinkOn true, so the click that follows really has a lit phase to clear.
	host.loop.advance(500);
	EXPECT_TRUE(button->blinkOn);
	host.loop.advance(500);
	EXPECT_FALSE(button->blinkOn);
	host.loop.advance(500);
	EXPECT_TRUE(button->blinkOn);

	button->onMouseDown(where, CButtonState(kLButton));
	EXPECT_FLOAT_EQ(button->getValue(), 0);
	EXPECT_FALSE(button->blinkOn);
	EXPECT_FALSE(button->blinkTimer->isRunning());

	// A right press is left for others to handle, while a disabled button still consumes a left
	// press. Neither reports, so the count stays at the two from the earlier clicks.
	EXPECT_EQ(button->onMouseDown(where, CButtonState(kRButton)), kMouseEventNotHandled);
	button->setEnabled(false);
	EXPECT_EQ(button->onMouseDown(where, CButtonState(kLButton)),
	          kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_EQ(listener.reports.size(), 2u);
}

TEST(NewTextButton, CaptionIsAlsoTheTooltipTitleAndIsCut)
{
	const std::string longCaption(200, 'c');
	// An overlong caption is cut here, 200 characters to 127, whereas QVTextButton::setText
	// refuses one and keeps the old text.
	QVNewTextButton button(CRect(0, 0, 80, 20), nullptr, 1, longCaption.c_str(), 1.f);
	EXPECT_EQ(std::string(button.caption), std::string(127, 'c'));
	EXPECT_EQ(button.offColor, kTransparentCColor);
	EXPECT_EQ(button.flashTimer->tickPeriod, 15);
	QVNewTextButton shortOne(CRect(0, 0, 80, 20), nullptr, 1, "Save", 1.f);
	EXPECT_STREQ(shortOne.title, "Save");
}

TEST(BeautyButton, ShadowDepthFollowsTheScale)
{
	QVBeautyButton one(CRect(0, 0, 80, 20), nullptr, 1, "A", 1.f);
	QVBeautyButton three(CRect(0, 0, 80, 20), nullptr, 1, "A", 3.f);
	// The depth grows more slowly than the scale: three times the scale gives only twice the
	// shadow.
	EXPECT_EQ(one.shadowPixels(), 1);
	EXPECT_EQ(three.shadowPixels(), 2);
	EXPECT_TRUE(one.drawFrame);
	EXPECT_FLOAT_EQ(one.cornerRadius, 1.f);
}

// --- Check box and radio button ---

TEST(CheckBox, TogglesOnEachClickWithoutPressFlash)
{
	HeadlessFrame host(200, 100);
	RecordingListener listener;
	auto* box =
	    new QVCheckBoxAndText(CRect(0, 0, 100, 20), &listener, 4, "Thru", 1.f, kWhite,
	                          CColor(30, 30, 30, 255), 11, 10, 3, 4, nullptr, "Thru", nullptr, nullptr, 0);
	host.frame->addView(box);
	CPoint where(5, 10);
	// The value is read after each full click, so the test does not settle whether press or
	// release toggles the box.
	for (float expected : {1.f, 0.f, 1.f})
	{
		box->onMouseDown(where, CButtonState(kLButton));
		box->onMouseUp(where, CButtonState(kLButton));
		EXPECT_FLOAT_EQ(box->getValue(), expected);
	}
	EXPECT_EQ(listener.reports.size(), 3u);
	EXPECT_FALSE(box->flashTimer->armed);
}

TEST(CheckBox, CaptionStartsBesideTheBox)
{
	QVCheckBoxAndText box(CRect(0, 0, 100, 20), nullptr, 4, "Thru", 1.5f, kWhite, CColor(30, 30, 30, 255), 11,
	                      10, 3, 4, nullptr, nullptr, nullptr, nullptr, 0);
	// Side int(11 x 1.5) = 16, 3 x 1.5 from the left, centred vertically.
	EXPECT_EQ(box.boxRect(), CRect(4.5, 2, 20.5, 18));
	// The caption is shifted to the right edge of the box: 4.5 + 16 = 20.5. The two offsets below
	// keep the constructor's unscaled 3 and 4.
	EXPECT_FLOAT_EQ(faceShift(box), 20.5f);
	EXPECT_EQ(box.secondOffset, 3);
	EXPECT_EQ(box.textOffset, 4);
}

TEST(RadioButton, SelectsOnClickAndNeverDeselectsItself)
{
	HeadlessFrame host(200, 100);
	RecordingListener listener;
	auto* radio = new QVRadialButtonAndText(CRect(0, 0, 100, 20), &listener, 6, "Blue", 1.f, nullptr, kWhite,
	                                        10, 10, 4, 0);
	host.frame->addView(radio);
	CPoint where(5, 10);
	EXPECT_EQ(radio->onMouseDown(where, CButtonState(kLButton)),
	          kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_FLOAT_EQ(radio->getValue(), 1);
	EXPECT_EQ(listener.reports.size(), 1u);
	EXPECT_EQ(radio->onMouseDown(where, CButtonState(kLButton)),
	          kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_FLOAT_EQ(radio->getValue(), 1);
	EXPECT_EQ(listener.reports.size(), 1u) << "a selected radio button ignores clicks";

	// Deselecting first gives the disabled press something it could wrongly select; on a selected
	// button the check would pass anyway.
	radio->setValue(0);
	radio->setEnabled(false);
	radio->onMouseDown(where, CButtonState(kLButton));
	EXPECT_FLOAT_EQ(radio->getValue(), 0);
	EXPECT_EQ(listener.reports.size(), 1u);
	EXPECT_EQ(radio->onMouseDown(where, CButtonState(kRButton)), kMouseEventHandled);
}

TEST(RadioButton, CircleSitsLeftAndTheCaptionBesideIt)
{
	QVRadialButtonAndText radio(CRect(0, 0, 100, 20), nullptr, 6, "Blue", 1.f, nullptr, kWhite, 10, 10, 4, 0);
	// The 10 pixel circle is centred in the height of 20, which puts its top at (20 - 10) / 2 = 5.
	EXPECT_EQ(radio.circleRect(), CRect(0, 5, 10, 15));
	EXPECT_FLOAT_EQ(faceShift(radio), 0.f);
	// Room for the circle is kept in textOffset and drawFace returns no shift, the reverse of the
	// check box, where the shift carries it.
	EXPECT_EQ(radio.textOffset, 16);
}

TEST(FlashingTextButton, TooltipHideTimerKeepsWorking)
{
	HeadlessFrame host(200, 100);
	auto* tips = new QVTipMan(CRect(0, 60, 100, 90), 1.f);
	host.frame->addView(tips);
	auto* button = new QVFlashingTextButton(CRect(10, 10, 90, 30), nullptr, 3, "Rec", 1.f, kWhite,
	                                        CColor(255, 0, 0, 76), CColor(255, 0, 0, 255), 10, tips);
	button->setTipTexts("Record");
	host.frame->addView(button);
	CPoint where(20, 20);
	// A move with no button held is enough to start the hide timer. This control also has a blink
	// timer, so its timer handling must still pass the hide timer's tick on.
	button->onMouseMoved(where, CButtonState());
	ASSERT_NE(button->hideTimer, nullptr);
	EXPECT_TRUE(button->hideTimer->isRunning());
	host.loop.advance(2000);
	EXPECT_TRUE(button->tipHidden) << "the blink handling does not swallow the tooltip's hide timer";
	EXPECT_FALSE(button->hideTimer->isRunning());
}
