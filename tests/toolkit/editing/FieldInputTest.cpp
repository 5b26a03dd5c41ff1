// Mouse, wheel and keys on the numeric fields in a headless frame: drag
// speed and Shift, precision-gated reports, wheel steps, the note-form
// switch, typing with Return and Escape, and the older field with arrows.
#include "tests/toolkit/editing/EditingTestSupport.h"

#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVNumericTextEdit.h"

using namespace editing_test;

namespace {

class NumericField : public ::testing::Test
{
protected:
	QVBasicNumbericTextEdit* make(float min, float max, int decimals = 0)
	{
		field =
		    new QVBasicNumbericTextEdit(CRect(100, 100, 160, 120), &recorder, 9, min, max, decimals, nullptr,
		                                1.f, 12, 30, kBlackCColor, kWhiteCColor, nullptr, nullptr);
		// Lets a press start a drag on a field that does not hold the focus;
		// WithoutTheFocusAPressDoesNotDrag turns the condition back on.
		field->needFocus = false;
		ui.frame->addView(field);
		return field;
	}
	// A left drag from the field's middle by dy pixels in steps of one.
	void drag(double dy, int32_t modifiers = 0)
	{
		const CPoint start(130, 110);
		ui.press(start, kLButton | modifiers);
		// drag(-20) moves through y = 109 up to 90 and releases there, so each pixel is a separate
		// move that can bring its own report.
		for (int i = 1; i <= std::abs(dy); ++i)
			ui.move(CPoint(130, 110 + (dy < 0 ? -i : i)), kLButton | modifiers);
		ui.release(CPoint(130, 110 + dy), kLButton | modifiers);
	}
	Recorder recorder; // outlives the frame, which commits open entries when it closes
	Headless ui;
	QVBasicNumbericTextEdit* field = nullptr;
	NamingGuard guard;
};

TEST_F(NumericField, DragUpRaisesByRangeAndReportsEveryChange)
{
	make(0, 127);
	drag(-20);
	// A pixel is worth 1/588 here, so 20 of them give about 0.034. The 20 reports match the 20
	// moves: press and release add none.
	EXPECT_NEAR(field->getValue(), 20.f / 588.f, 2e-4);
	EXPECT_EQ(recorder.reports.size(), 20u);
	for (const auto& r : recorder.reports)
		EXPECT_EQ(r.control, field);
}

TEST_F(NumericField, ShiftFromTheStartIsFourTimesSlower)
{
	make(0, 127);
	const float coarse = 20.f / 588.f;
	ui.press(CPoint(130, 110), kLButton | kShift);
	ui.move(CPoint(130, 110), kLButton | kShift); // re-anchors: fine mode on
	for (int i = 1; i <= 20; ++i)
		ui.move(CPoint(130, 110 - i), kLButton | kShift);
	// The release carries no Shift, yet the value must still be the fine one: 20 / 588 / 4, about
	// 0.0085.
	ui.release(CPoint(130, 90));
	EXPECT_NEAR(field->getValue(), coarse / 4.f, 2e-4);
}

TEST_F(NumericField, ShiftInTheMiddleDoesNotJump)
{
	make(0, 127);
	ui.press(CPoint(130, 110));
	for (int i = 1; i <= 10; ++i)
		ui.move(CPoint(130, 110 - i));
	const float reached = field->getValue();
	// Same point as the last move with only Shift added, so any change here would be a jump.
	ui.move(CPoint(130, 100), kLButton | kShift);
	EXPECT_FLOAT_EQ(field->getValue(), reached);
	ui.move(CPoint(130, 96), kLButton | kShift);
	// Four fine pixels add about 0.0017; at full speed they would add 0.0068, well outside the
	// tolerance.
	EXPECT_NEAR(field->getValue(), reached + 4 * (1.f / 588.f) / 4.f, 1e-4);
	ui.release(CPoint(130, 96));
}

TEST_F(NumericField, PrecisionGatesReportsButNotTheValue)
{
	make(0, 127);
	field->bits = 7;
	drag(-20);
	ASSERT_FALSE(recorder.reports.empty());
	EXPECT_LT(recorder.reports.size(), 20u);
	float previous = 0.f;
	for (const auto& r : recorder.reports)
	{
		// Rounds to the nearest 1/128. The drag ends at 20 / 588 * 128, about 4.35 steps, so only
		// a few of the 20 moves reach a new step, and each report must stand on a different step
		// from the one before.
		EXPECT_NE(std::trunc(r.value * 128 + 0.5f), std::trunc(previous * 128 + 0.5f));
		previous = r.value;
	}
	EXPECT_NE(std::fmod(field->getValue() * 128.f, 1.f), 0.f); // not rounded to 1/128
}

TEST_F(NumericField, WheelStepsAndStopsAtTheTop)
{
	// With allowMax set, one wheel step is 1/16 here, not the 1/15 that lies between two
	// neighbours of the 16 numbers.
	make(1, 16)->allowMax = true;
	EXPECT_TRUE(ui.frame->platformOnMouseWheel(CPoint(130, 110), kMouseWheelAxisY, 1.f, CButtonState()));
	EXPECT_FLOAT_EQ(field->getValue(), 1.f / 16.f);
	ASSERT_EQ(recorder.reports.size(), 1u);
	field->setValue(1.f);
	recorder.reports.clear();
	// At the top the wheel still counts as handled, so the call returns true although value and
	// listener see no change.
	EXPECT_TRUE(field->onWheel(CPoint(130, 110), kMouseWheelAxisY, 1.f, CButtonState()));
	EXPECT_FLOAT_EQ(field->getValue(), 1.f);
	EXPECT_TRUE(recorder.reports.empty());
	field->onWheel(CPoint(130, 110), kMouseWheelAxisY, -1.f, CButtonState());
	EXPECT_FLOAT_EQ(field->getValue(), 15.f / 16.f);
}

TEST_F(NumericField, WheelOnADisabledOrHiddenFieldIsNotHandled)
{
	make(1, 16);
	field->setEnabled(false);
	EXPECT_FALSE(field->onWheel(CPoint(130, 110), kMouseWheelAxisY, 1.f, CButtonState()));
	// Enabled again before hiding, so the second refusal comes from visibility alone.
	field->setEnabled(true);
	field->setCanSee(false);
	EXPECT_FALSE(field->onWheel(CPoint(130, 110), kMouseWheelAxisY, 1.f, CButtonState()));
	EXPECT_FLOAT_EQ(field->getValue(), 0.f);
}

TEST_F(NumericField, RightPressOnANoteFieldSwitchesEveryNoteField)
{
	QV_Config::get().useNoteNumbers = false;
	// NamingGuard does not restore the marks, so they are cleared here before bit 0 is checked.
	QV_Config::get().changedMarks = 0;
	make(0, 127)->noteMode = true;
	ui.press(CPoint(130, 110), kRButton);
	ui.release(CPoint(130, 110), kRButton);
	EXPECT_TRUE(QV_Config::get().useNoteNumbers);
	EXPECT_EQ(QV_Config::get().changedMarks & 1u, 1u);
	// Only noteMode differs from the first press, so the flag staying true shows that the switch
	// depends on it.
	field->noteMode = false;
	ui.press(CPoint(130, 110), kRButton);
	EXPECT_TRUE(QV_Config::get().useNoteNumbers); // a number field leaves it
}

TEST_F(NumericField, DoubleClickTypesReturnReadsEscapeKeeps)
{
	make(1, 16);
	ui.doubleClick(CPoint(130, 110));
	ASSERT_TRUE(field->entryOpen());
	ui.type("1");
	ui.key(VKEY_ESCAPE);
	EXPECT_FALSE(field->entryOpen());
	EXPECT_FLOAT_EQ(field->getValue(), 0.f);

	ui.doubleClick(CPoint(130, 110));
	ASSERT_TRUE(field->entryOpen());
	// Drops anything reported so far, so the two reports counted below belong to this entry.
	recorder.reports.clear();
	ui.type("12");
	ui.key(VKEY_RETURN);
	EXPECT_FALSE(field->entryOpen());
	// 12 in 1..16 is (12 - 1) / (16 - 1).
	EXPECT_FLOAT_EQ(field->getValue(), 11.f / 15.f);
	EXPECT_EQ(field->getText().getString(), "12");
	EXPECT_EQ(recorder.reports.size(), 2u);
	EXPECT_EQ(recorder.reports.back().value, 11.f / 15.f); // the field's report carries the read value
}

TEST_F(NumericField, ThirdDigitEndsTheEntryAndClampsIt)
{
	make(1, 16);
	ui.doubleClick(CPoint(130, 110));
	ui.type("999");
	// No Return is sent: the third character commits by itself. 999 lies above the range, so the
	// value becomes 1 and the text the maximum.
	EXPECT_FALSE(field->entryOpen());
	EXPECT_FLOAT_EQ(field->getValue(), 1.f);
	EXPECT_EQ(field->getText().getString(), "16");
}

TEST_F(NumericField, PressAboveTheFieldReportsItUnchanged)
{
	make(1, 16);
	// The mouse area starts 20 pixels above the view, so y = 85 reaches the field although its
	// rectangle covers only 100 to 120.
	field->setMouseableArea(CRect(100, 80, 160, 120));
	field->setValue(0.25f);
	ui.press(CPoint(130, 85));
	ui.release(CPoint(130, 85));
	ASSERT_EQ(recorder.reports.size(), 1u);
	EXPECT_FLOAT_EQ(recorder.reports[0].value, 0.25f);
}

TEST_F(NumericField, WithoutTheFocusAPressDoesNotDrag)
{
	// Overrides the false set by make(). If dragging were allowed, ten pixels would raise the
	// value by about 0.017.
	make(0, 127)->needFocus = true;
	drag(-10);
	EXPECT_FLOAT_EQ(field->getValue(), 0.f);
	EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(NumericField, FirstDragStepEndsTheCalibrationLook)
{
	make(0, 127);
	field->setCalibrate(true);
	field->applyColourRule();
	EXPECT_EQ(field->getFontColor(), CColor(0, 255, 0, 255));
	drag(-5);
	EXPECT_FALSE(field->calibrate);
}

// Goes through the states in turn. mouseOver is still set when the field is dimmed, so the last
// check shows that dimming wins over hovering.
TEST_F(NumericField, ColourRule)
{
	make(0, 100)->allowOff = true;
	field->setValue(0.f);
	field->applyColourRule();
	EXPECT_EQ(field->getFontColor(), field->alpha(field->normalColor, 0.7));
	field->setValue(0.5f);
	field->mouseOver = true;
	field->applyColourRule();
	EXPECT_EQ(field->getFontColor(), field->overColor);
	field->setDimmed(true);
	field->applyColourRule();
	EXPECT_EQ(field->getFontColor(), field->inactiveColor);
}

TEST_F(NumericField, GlowStartsAtTheNextDrawAndFadesInFiveTicks)
{
	make(0, 127);
	field->meterValue = 0.2;
	field->level = 1.0;
	field->multiply = false;
	field->startRequested = true;
	field->setDirty(true);
	ui.draw();
	// The timer must exist once the draw is done; the assertion ends the test before a null timer
	// is used below.
	ASSERT_NE(field->timer, nullptr);
	EXPECT_EQ(field->timer->getFireTime(), 200u);
	// Ticks are sent by hand, without moving the run loop's time. Five may leave a rest of up to
	// 0.05; the sixth must bring the level to exactly zero.
	for (int i = 0; i < 5; ++i)
		field->notify(field->timer, CVSTGUITimer::kMsgTimer);
	EXPECT_LE(field->level, 0.05);
	field->notify(field->timer, CVSTGUITimer::kMsgTimer);
	EXPECT_EQ(field->level, 0.0);
}

// Box mode 5 (the box at the field's right end) ends s/2 below the field
// where the other modes stop s/2 inside it: its box is as tall as the
// centred one but one scale step lower, and the number and the typing entry
// sit there. The fields laid out with mode 5 were placed around that box,
// so it stays.
TEST_F(NumericField, BoxModeFiveSitsOneStepLowerThanTheCentredBox)
{
	make(0, 127); // (100, 100)-(160, 120) at scale 1, box 30 wide
	field->boxMode = 5;
	// Box 125..155 across and 101.5..120.5 down; the entry takes 80 % of its
	// width, moved down by 5 % of its height (0.95).
	const CRect right = field->platformGetSize();
	// 80 % of 30 is 24, so 3 pixels go at each side: 125 + 3 and 155 - 3.
	EXPECT_DOUBLE_EQ(right.left, 128);
	EXPECT_DOUBLE_EQ(right.right, 152);
	EXPECT_DOUBLE_EQ(right.top, 101.5 + 0.95);
	EXPECT_DOUBLE_EQ(right.bottom, 120.5 + 0.95);
	field->boxMode = 1;
	const CRect centred = field->platformGetSize();
	EXPECT_DOUBLE_EQ(right.getHeight(), centred.getHeight());
	// One step is 1 at scale 1: the tops are 102.45 and 101.45.
	EXPECT_DOUBLE_EQ(right.top - centred.top, 1);
}

// ---- the older field with drawn arrows

class ArrowField : public ::testing::Test
{
protected:
	QVNumericTextEdit* make(float min, float max)
	{
		field = new QVNumericTextEdit(CRect(50, 100, 250, 120), &recorder, 3, min, max, 0,
		                              const_cast<char*>("Out"), 1.f, 12, 30, 5, kWhiteCColor, kBlackCColor,
		                              kWhiteCColor);
		ui.frame->addView(field);
		ui.draw(); // lays out the arrows
		return field;
	}
	Recorder recorder; // outlives the frame, which commits open entries when it closes
	Headless ui;
	QVNumericTextEdit* field = nullptr;
};

TEST_F(ArrowField, ShownNumbers)
{
	make(1, 16);
	EXPECT_EQ(field->getText().getString(), "1");
	field->setValue(1.f);
	EXPECT_EQ(field->getText().getString(), "16");
	// setTextVal takes the 0 to 1 value, not the number to show: 1.5 is past the top and shows 16,
	// where a shown number of 1.5 would be near the bottom.
	field->setTextVal(1.5f);
	EXPECT_EQ(field->getText().getString(), "16");
	field->setTextVal(-0.5f);
	EXPECT_EQ(field->getText().getString(), "1");
	field->setTextVal(40);
	EXPECT_EQ(field->getText().getString(), "16");

	auto* transpose = new QVNumericTextEdit(CRect(0, 0, 200, 20), nullptr, 4, -60, 67, 0, nullptr, 1.f, 12,
	                                        30, 5, kWhiteCColor, kBlackCColor, kWhiteCColor);
	// The range is 127 wide, so this value is -60 + 60 = 0.
	transpose->setValue(60.f / 127.f);
	EXPECT_EQ(transpose->getText().getString(), "0");
	// Never added to the frame, so the test must release it itself.
	transpose->forget();
}

TEST_F(ArrowField, UpArrowAtTheTopStillTells)
{
	make(1, 16);
	field->setValue(1.f);
	const CPoint up = field->upArrowRect.getCenter();
	ui.move(up, 0);
	ui.press(up);
	ui.release(up);
	EXPECT_FLOAT_EQ(field->getValue(), 1.f);
	// Unlike a wheel step at the top of the other field, an arrow press that cannot change the
	// value still reports once.
	EXPECT_EQ(recorder.reports.size(), 1u);
	const CPoint down = field->downArrowRect.getCenter();
	ui.move(down, 0);
	ui.press(down);
	ui.release(down);
	// One number down from 16 is 15, and (15 - 1) / 15 is the value.
	EXPECT_FLOAT_EQ(field->getValue(), 14.f / 15.f);
}

TEST_F(ArrowField, TypedText)
{
	make(1, 16);
	field->setText("20");
	EXPECT_FLOAT_EQ(field->getValue(), 1.f);
	// Text without a number counts as the bottom of the range: value 0, shown as 1.
	field->setText("abc");
	EXPECT_FLOAT_EQ(field->getValue(), 0.f);
	EXPECT_EQ(field->getText().getString(), "1");
}

TEST_F(ArrowField, DragStepsAndShiftReanchors)
{
	make(1, 16);
	const CPoint box(field->computeLayout().box.getCenter());
	ui.press(box);
	for (int i = 1; i <= 9; ++i)
		ui.move(CPoint(box.x, box.y - i));
	// A pixel is worth 0.25 / 0.35 / 100, about 0.00714, so nine give 0.0643 against 0.0667 for
	// 1/15. The tolerance tells them apart: a drag does not snap the value to whole numbers.
	EXPECT_NEAR(field->getValue(), 9 * 0.25 / 0.35 / 100.0, 1e-4); // about one step of 1/15
	const float reached = field->getValue();
	ui.move(CPoint(box.x, box.y - 9), kLButton | kShift);
	EXPECT_FLOAT_EQ(field->getValue(), reached);
	ui.release(CPoint(box.x, box.y - 9));
	EXPECT_FALSE(field->pressed);
}

TEST_F(ArrowField, DisabledIgnoresEverything)
{
	make(1, 16);
	field->inputEnabled = false;
	const CPoint up = field->upArrowRect.getCenter();
	ui.move(up, 0);
	EXPECT_FALSE(field->hovered);
	ui.press(up);
	// The 30-pixel move with the button down checks that dragging is refused as well as the arrow
	// press.
	ui.move(CPoint(up.x, up.y - 30));
	ui.release(up);
	EXPECT_FLOAT_EQ(field->getValue(), 0.f);
	EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(ArrowField, ReturnCommitsTypedNumber)
{
	make(1, 16);
	const CPoint box(field->computeLayout().box.getCenter());
	ui.doubleClick(box);
	ASSERT_TRUE(field->entryOpen());
	ui.type("7");
	ui.key(VKEY_RETURN);
	EXPECT_FALSE(field->entryOpen());
	// 7 in 1..16 is (7 - 1) / 15.
	EXPECT_FLOAT_EQ(field->getValue(), 6.f / 15.f);
	EXPECT_EQ(field->getFontColor(), field->colors[1]);
}

} // namespace
