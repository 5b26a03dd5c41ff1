// The compound numeric editors: arrows step the field, the owner hears the
// field (not the arrow) once per step, the caption dims, visibility, the
// check-box editors' forwarding order, the metered editor without arrows,
// children rebuilt on a resize, and the number kept clear of the arrows.
#include "tests/toolkit/editing/EditingTestSupport.h"

#include "toolkit/controls/QVControlArrow.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCheckBoxNumericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/ranges/QVMeters.h"
#include "toolkit/views/QVPanels.h"
#include "toolkit/views/QVTextLabel.h"

using namespace editing_test;

namespace {

// Reduces the reports to their senders in order of arrival, so that a test can compare the whole
// sequence and notice an extra report as well as a missing one.
std::vector<CControl*> controls(const Recorder& r)
{
	std::vector<CControl*> out;
	for (const auto& report : r.reports)
		out.push_back(report.control);
	return out;
}

class Stacked : public ::testing::Test
{
protected:
	// The children are built when the editor is attached to the frame. Tag and sub-index are
	// therefore set before addView, the field's own settings after it, when the field exists. The
	// frame takes over the editor, so the fixture does not delete it.
	void SetUp() override
	{
		editor = new QVStackedNumericTextEdit(CRect(20, 20, 120, 80), 1.f, &owner);
		editor->tag = 42;
		editor->subIndex = 2;
		ui.frame->addView(editor);
		ASSERT_NE(editor->field, nullptr);
		// Allowing the maximum adds a step to the field: an arrow moves it by 1/16 here, against
		// 1/15 in the check-box editors below, where this is not set.
		editor->field->allowMax = true;
		editor->field->setValue(0.5f);
	}
	Recorder owner; // outlives the frame, which commits open entries when it closes
	Headless ui;
	QVStackedNumericTextEdit* editor;
};

// Calls the editor's listener method directly, as an arrow would. The editor steps the field and
// passes on the field as sender, with the editor's tag, so the owner need not know about the
// arrows.
TEST_F(Stacked, ArrowClicksStepTheFieldAndTheOwnerHearsTheField)
{
	auto* field = editor->field;
	EXPECT_EQ(field->getSubIndex(), 2);
	EXPECT_EQ(editor->downArrow->getSubIndex(), 2);
	EXPECT_EQ(editor->upArrow->getSubIndex(), 2);
	editor->valueChanged(editor->downArrow);
	EXPECT_FLOAT_EQ(field->getValue(), 0.5f - 1.f / 16.f);
	editor->valueChanged(editor->upArrow);
	editor->valueChanged(editor->upArrow);
	EXPECT_EQ(controls(owner), (std::vector<CControl*>{field, field, field}));
	EXPECT_EQ(owner.reports[0].control->getTag(), 42);

	// At the lower end a down step changes nothing, and then nothing is reported either.
	field->setValue(0.f);
	owner.reports.clear();
	editor->valueChanged(editor->downArrow);
	EXPECT_TRUE(owner.reports.empty());
}

// The same step by way of real mouse events. The centre of the arrow is given in the editor's
// coordinates and has to be converted to the frame's before it can be clicked.
TEST_F(Stacked, RealArrowClickThroughTheFrame)
{
	const CRect arrow = editor->upArrow->getViewSize();
	CPoint p = arrow.getCenter();
	editor->upArrow->localToFrame(p);
	ui.move(p, 0);
	ui.press(p);
	ui.release(p);
	EXPECT_FLOAT_EQ(editor->field->getValue(), 0.5f + 1.f / 16.f);
	EXPECT_EQ(controls(owner), (std::vector<CControl*>{editor->field}));
}

// The press goes to the field although it lands on the caption, and the owner gets one report with
// the value still at 0.5.
TEST_F(Stacked, PressOnTheCaptionReachesTheFieldUnchanged)
{
	CPoint p(70, 25); // the caption area, above the field
	ui.press(p);
	ui.release(p);
	ASSERT_EQ(owner.reports.size(), 1u);
	EXPECT_EQ(owner.reports[0].control, editor->field);
	EXPECT_FLOAT_EQ(owner.reports[0].value, 0.5f);
}

// A caption value below one half dims the children but not the editor's own flag, and the owner
// hears the caption itself.
TEST_F(Stacked, CaptionBelowHalfDimsAndIsForwarded)
{
	editor->title->setValue(0.f);
	editor->valueChanged(editor->title);
	EXPECT_TRUE(editor->field->dimmed);
	EXPECT_TRUE(editor->downArrow->dimmed);
	EXPECT_TRUE(editor->upArrow->dimmed);
	EXPECT_TRUE(editor->title->dimmed);
	EXPECT_FALSE(editor->dimmed);
	EXPECT_EQ(controls(owner), (std::vector<CControl*>{editor->title}));

	// With this set, the same caption change no longer dims. The dimming from the first part is
	// lifted beforehand so that the check starts from a clear state.
	editor->noTitleDimming = 1;
	editor->setDimmed(false);
	editor->valueChanged(editor->title);
	EXPECT_FALSE(editor->field->dimmed);
}

// Showing the editor again must not bring back arrows that are switched off. The caption is
// visible but takes no mouse input.
TEST_F(Stacked, ShowingWithoutArrows)
{
	editor->arrowsShown = false;
	editor->setCanSee(false);
	editor->setCanSee(true);
	EXPECT_TRUE(editor->field->canSee);
	EXPECT_TRUE(editor->title->canSee);
	EXPECT_TRUE(editor->panel->canSee);
	EXPECT_FALSE(editor->downArrow->canSee);
	EXPECT_FALSE(editor->upArrow->canSee);
	EXPECT_FALSE(editor->title->getMouseEnabled());
}

// A resize replaces the children, so pointers to the old ones must be fetched again. The new field
// starts at 0: the value 0.5 from SetUp is not carried over. The width grows from 100 to 120,
// hence the factor 1.2. The five views are the field, the caption, the panel and the two arrows.
TEST_F(Stacked, ResizeBuildsNewChildren)
{
	const double oldWidth = editor->field->getWidth();
	editor->setViewSize(CRect(20, 20, 140, 100), true, true);
	ASSERT_NE(editor->field, nullptr);
	EXPECT_DOUBLE_EQ(editor->field->getWidth(), oldWidth * 1.2); // built anew for the new size
	EXPECT_FLOAT_EQ(editor->field->getValue(), 0.f);
	EXPECT_EQ(editor->getNbViews(), 5u);
}

// The shown box of a drawn part (a view's text or picture).
CRect drawnPart(const ShownParts& view)
{
	EXPECT_FALSE(view.shownParts().empty());
	// A failed expectation does not leave the function, so this guard keeps an empty list from
	// being indexed. The caller then gets an empty rect.
	if (view.shownParts().empty() || !view.shownParts()[0].drawn)
		return {};
	return view.shownParts()[0].box;
}

// The field's drawn text stands clear of both arrows by the layout check's
// gap at the window's scale s (2 px at 500 wide, 4 at 1000); its height.
double expectClearOfArrows(const QVStackedNumericTextEdit& editor, double s)
{
	const CRect text = drawnPart(*editor.field);
	EXPECT_GE(text.left - drawnPart(*editor.downArrow).right, 2 * s - 0.01);
	EXPECT_GE(drawnPart(*editor.upArrow).left - text.right, 2 * s - 0.01);
	// The height stands for the font size, which lets callers compare sizes between values and
	// ranges.
	return text.getHeight();
}

// A narrow cell as the jack page's three output columns give it (35 x 21
// design units) or a wide one (50 x 30), at the window's scale, with the
// field set up for what it shows.
struct Cell
{
	const char* what;
	double width, height;
	float fontSize;
	float min, max;
	bool plusOne;
	int maxChars;
	bool notes;
};

constexpr Cell kCells[] = {
    {"channel 1..16", 35, 21, 10, 1, 16, false, -1, false},
    {"channel with ALL", 35, 21, 10, 1, 16, true, -1, false},
    {"0..127", 35, 21, 10, 0, 127, false, 3, false},
    {"14-bit", 35, 21, 7, 0, 16383, false, 5, false},
    {"14-bit, wide", 50, 30, 9, 0, 16383, false, 5, false},
    {"note names", 35, 21, 10, 0, 127, false, 3, true},
    {"0..127, wide", 50, 30, 12, 0, 127, false, 3, false},
};

// Runs each cell at three scales, and each with both ends of the range and two values between
// them. Two things have to hold together: the text keeps its distance from the arrows, and its
// size does not jump while the value changes.
TEST(StackedCell, EveryValueKeepsClearOfBothArrowsWithOneFontSize)
{
	NamingGuard guard;
	// These settings are shared through QV_Config::get() and decide how the note cell spells its
	// values, and so how wide its texts are.
	QV_Config::get().useNoteNumbers = false;
	QV_Config::get().noteNaming = 3; // note 1 is "C#-2"
	for (const double s : {1.0, 1.554, 2.0})
		for (const Cell& cell : kCells)
		{
			SCOPED_TRACE(std::string(cell.what) + " at scale " + std::to_string(s));
			Recorder owner;
			Headless ui(1000, 600);
			auto* editor = new QVStackedNumericTextEdit(
			    CRect(10, 10, 10 + cell.width * s, 10 + cell.height * s), static_cast<float>(s), &owner);
			// Set on the editor before it is attached, because the field is built and set up at
			// that point.
			editor->fontSize = cell.fontSize;
			editor->min = cell.min;
			editor->max = cell.max;
			editor->plusOne = cell.plusOne;
			editor->maxChars = cell.maxChars;
			editor->noteMode = cell.notes;
			ui.frame->addView(editor);
			QVBasicNumbericTextEdit* field = editor->field;
			ASSERT_NE(field, nullptr);
			// A negative height means that there is no earlier value to compare with.
			double height = -1;
			// 1/127 is the second value of a 0..127 range. For the note cell that is note 1, whose
			// name with sharp and minus sign is among the wider ones.
			for (const float v : {0.f, 1.f / 127, 0.5f, 1.f})
			{
				field->setValue(v);
				ui.draw();
				SCOPED_TRACE(field->getText().getString());
				// The size follows what the field can show, not the value shown.
				const double shown = expectClearOfArrows(*editor, s);
				if (height >= 0)
				{
					EXPECT_DOUBLE_EQ(shown, height);
				}
				height = shown;
			}
		}
}

// The counterpart to the narrow cells: one digit in a wide editor needs no reduction, so the size
// stays at 12 * 2 = 24 pixels.
TEST(StackedCell, NarrowTextsKeepTheirFontSize)
{
	Recorder owner;
	Headless ui;
	auto* editor = new QVStackedNumericTextEdit(CRect(10, 10, 110, 70), 2.f, &owner);
	editor->fontSize = 12;
	editor->min = 0;
	editor->max = 9;
	ui.frame->addView(editor);
	ui.draw();
	EXPECT_DOUBLE_EQ(drawnPart(*editor->field).getHeight(), 24.0);
}

// A range switched to five digits and back, as a mode change does it: the
// font follows the range each time.
TEST(StackedCell, RangeChangedBackAndForthRefitsTheFont)
{
	Recorder owner;
	Headless ui;
	// The narrow 35 x 21 cell at scale 2, which is 70 x 42 pixels.
	auto* editor = new QVStackedNumericTextEdit(CRect(10, 10, 80, 52), 2.f, &owner);
	editor->fontSize = 10;
	ui.frame->addView(editor);
	QVBasicNumbericTextEdit* field = editor->field;
	auto drawnWith = [&](float max, int chars) {
		// The qualified name picks the max of this base class from what the field inherits. It is
		// changed on the existing field, without a rebuild, so the font has to be fitted again
		// from the new range.
		field->QVNumericTextEditData::max = max;
		field->maxChars = chars;
		field->setValue(0.f);
		ui.draw();
		return expectClearOfArrows(*editor, 2);
	};
	const double small = drawnWith(127, 3);
	const double fiveDigits = drawnWith(16383, 5);
	EXPECT_LT(fiveDigits, small);
	// Back at the first range the size must be exactly the first one; a font that could only
	// shrink would fail here.
	EXPECT_DOUBLE_EQ(drawnWith(127, 3), small);
}

// The last constructor argument selects the shape. The triangle fills its view, while the minus
// reports just its bar, so distances to it are measured from what is really drawn.
TEST(ControlArrow, ItsShapeIsItsShownPicture)
{
	Recorder owner;
	Headless ui;
	auto* triangle = new QVControlArrow(CRect(10, 10, 30, 26), &owner, 1.f, kWhiteCColor, -1, 0);
	auto* minus = new QVControlArrow(CRect(40, 10, 60, 30), &owner, 1.f, kWhiteCColor, -1, 1);
	ui.frame->addView(triangle);
	ui.frame->addView(minus);
	ui.draw();
	EXPECT_EQ(drawnPart(*triangle), CRect(10, 10, 30, 26));
	const CRect bar = drawnPart(*minus);
	EXPECT_GT(bar.getWidth(), bar.getHeight()); // the minus sign's bar, inside the arrow
	CRect inside = bar;
	// bound() clips the rect in place, which is why it works on a copy. If clipping to the arrow's
	// view changes nothing, the bar lies inside it.
	EXPECT_EQ(inside.bound(CRect(40, 10, 60, 30)), bar);
}

// With boxClick the panel becomes part of the caption: it highlights under the mouse, and a click
// on it is reported as coming from the title. The arrows are switched off so that the point at the
// lower left cannot hit one.
TEST(Combination, BoxClickActsAsTheCaption)
{
	Recorder owner; // outlives the frame, which commits open entries when it closes
	Headless ui;
	auto* editor = new QVStackedNumericTextEdit(CRect(20, 20, 120, 80), 1.f, &owner);
	editor->boxClick = true;
	editor->arrowsShown = false;
	ui.frame->addView(editor);
	CPoint p(30, 70);
	ui.move(p, 0);
	EXPECT_TRUE(editor->panel->highlight);
	ui.press(p);
	ui.release(p);
	EXPECT_EQ(controls(owner), (std::vector<CControl*>{editor->title}));
}

// ---- check-box editors

template <class Editor>
class CheckBox : public ::testing::Test
{
protected:
	// The field is read after addView, since the editor builds its children when it is attached.
	void SetUp() override
	{
		editor = new Editor(CRect(10, 10, 210, 40), 1.f, &owner);
		ui.frame->addView(editor);
		ASSERT_NE(editor->field, nullptr);
	}
	Recorder owner; // outlives the frame, which commits open entries when it closes
	Headless ui;
	Editor* editor;
};

using Forms = ::testing::Types<QVCheckBoxNumericTextEdit, QVCheckBoxNumericTextEditWithOption>;
// Runs the tests below once for each of the two editors. Where their behaviour differs, the test
// branches on TypeParam at compile time.
TYPED_TEST_SUITE(CheckBox, Forms);

// In the state after building, the field is visible but takes no input, and the arrows are
// disabled too. The box alone accepts the mouse, so the user can switch the editor on.
TYPED_TEST(CheckBox, BuiltOffWithTheFieldDisabled)
{
	auto* e = this->editor;
	EXPECT_EQ(e->title->getValue(), 0.f);
	EXPECT_TRUE(e->field->canSee);
	EXPECT_FALSE(e->field->enabled);
	EXPECT_FALSE(e->field->getMouseEnabled());
	EXPECT_FALSE(e->altLabel->canSee);
	EXPECT_FALSE(e->downArrow->enabled);
	EXPECT_FALSE(e->upArrow->enabled);
	EXPECT_TRUE(e->title->getMouseEnabled());
}

// An arrow step on an unchecked editor first switches the box on and reports it with 1, then steps
// the field from 0 to 1/15 and reports that. The form with the option also passes on the arrow, as
// the last of three. The order matters to an owner that has to know the box is on before the value
// arrives.
TYPED_TEST(CheckBox, ArrowWhileOffReportsTheBoxFirst)
{
	auto* e = this->editor;
	e->valueChanged(e->upArrow);
	auto got = controls(this->owner);
	ASSERT_GE(got.size(), 2u);
	EXPECT_EQ(got[0], e->title);
	EXPECT_EQ(this->owner.reports[0].value, 1.f);
	EXPECT_EQ(got[1], e->field);
	EXPECT_FLOAT_EQ(e->field->getValue(), 1.f / 15.f);
	if constexpr (std::is_same_v<TypeParam, QVCheckBoxNumericTextEditWithOption>)
		EXPECT_EQ(got, (std::vector<CControl*>{e->title, e->field, e->upArrow}));
	else
		EXPECT_EQ(got.size(), 2u);
	// The owner decides what shows.
	EXPECT_FALSE(e->altLabel->canSee);
	e->setChecked(false);
	EXPECT_FALSE(e->field->canSee);
	EXPECT_TRUE(e->altLabel->canSee);
}

// The field is already at its minimum, so there is no field report. The form with the option still
// passes on the arrow, so its owner can hear an arrow without a change of value.
TYPED_TEST(CheckBox, DownArrowAtTheMinimumReportsNoField)
{
	auto* e = this->editor;
	e->setChecked(true);
	e->valueChanged(e->downArrow);
	if constexpr (std::is_same_v<TypeParam, QVCheckBoxNumericTextEditWithOption>)
		EXPECT_EQ(controls(this->owner), (std::vector<CControl*>{e->downArrow}));
	else
		EXPECT_TRUE(this->owner.reports.empty());
}

// Unlike setChecked, this goes the way of a user's click: the title gets its value and then
// notifies the editor, which dims or undims the parts and passes the title on.
TYPED_TEST(CheckBox, SwitchingTheBoxDims)
{
	auto* e = this->editor;
	e->setChecked(true);
	e->title->setValue(0.f);
	e->valueChanged(e->title);
	EXPECT_TRUE(e->editorDimmed);
	EXPECT_TRUE(e->field->dimmed);
	EXPECT_TRUE(e->upArrow->dimmed);
	EXPECT_TRUE(e->title->dimmed);
	EXPECT_EQ(controls(this->owner), (std::vector<CControl*>{e->title}));
	e->title->setValue(1.f);
	e->valueChanged(e->title);
	EXPECT_FALSE(e->field->dimmed);

	// Without this flag, unchecking leaves the field undimmed.
	e->dimWhenUnchecked = false;
	e->title->setValue(0.f);
	e->valueChanged(e->title);
	EXPECT_FALSE(e->field->dimmed);
}

// Unchecking by setChecked differs from the state after building: the alternative label replaces
// the field, but the arrows stay enabled, so a click on one can still switch the editor on.
TYPED_TEST(CheckBox, CheckedOffKeepsTheArrowsEnabled)
{
	auto* e = this->editor;
	e->setChecked(true);
	EXPECT_TRUE(e->field->enabled);
	EXPECT_TRUE(e->upArrow->enabled);
	e->setChecked(false);
	EXPECT_FALSE(e->field->canSee);
	EXPECT_TRUE(e->altLabel->canSee);
	EXPECT_TRUE(e->upArrow->enabled);
	EXPECT_TRUE(e->downArrow->enabled);
	if constexpr (std::is_same_v<TypeParam, QVCheckBoxNumericTextEditWithOption>)
	{
		EXPECT_FALSE(e->optionSwitch->enabled);
	}
	e->setCanSee(true); // the combination's: field visible whatever the state
	EXPECT_TRUE(e->field->canSee);
}

TYPED_TEST(CheckBox, WheelOverAnArrowIsNotHandled)
{
	auto* e = this->editor;
	e->setChecked(true);
	// The editor is checked first, so the refusal does not come from a disabled arrow.
	EXPECT_FALSE(e->upArrow->onWheel(CPoint(0, 0), kMouseWheelAxisY, 1.f, CButtonState()));
}

// Enabled and dimmed are separate states of the switch: setChecked governs the first, and the test
// lifts the second with setDimmed. A change of the switch reaches the owner with the switch as
// sender.
TEST(CheckBoxOption, OptionSwitchFollowsTheCheckState)
{
	Recorder owner; // outlives the frame, which commits open entries when it closes
	Headless ui;
	auto* e = new QVCheckBoxNumericTextEditWithOption(CRect(10, 10, 210, 40), 1.f, &owner);
	ui.frame->addView(e);
	ASSERT_NE(e->optionSwitch, nullptr);
	EXPECT_FALSE(e->optionSwitch->enabled);
	EXPECT_TRUE(e->optionSwitch->dimmed);
	EXPECT_EQ(e->optionSwitch->bits, 8);
	e->setChecked(true);
	EXPECT_TRUE(e->optionSwitch->enabled);
	e->setDimmed(false);
	EXPECT_FALSE(e->optionSwitch->dimmed);
	e->valueChanged(e->optionSwitch);
	EXPECT_EQ(controls(owner), (std::vector<CControl*>{e->optionSwitch}));
}

// ---- stacked editor with a meter instead of arrows

class NoArrows : public ::testing::Test
{
protected:
	// The same order as for the editor with arrows: the tag before attaching, the field's setting
	// after it. allowOff makes 0 mean off, which the tests on dimming depend on.
	void SetUp() override
	{
		editor = new QVStackedNumericTextEditNoArrows(CRect(20, 20, 120, 80), 1.f, &owner);
		editor->tag = 7;
		ui.frame->addView(editor);
		ASSERT_NE(editor->field, nullptr);
		editor->field->allowOff = true;
	}
	// Sees the meter as it stands when the owner hears the change.
	struct MeterWatch : IControlListener
	{
		void valueChanged(CControl* control) override
		{
			reports.push_back({control, control->getValue()});
			// Read during the call, because afterwards the meter would have the new value whether
			// it was updated before or after the owner was told.
			meterSeen.push_back(editor->meter->value);
		}
		// A test that causes a report has to set this first, since valueChanged reads the meter
		// through it.
		QVStackedNumericTextEditNoArrows* editor = nullptr;
		std::vector<Report> reports;
		std::vector<float> meterSeen;
	};
	MeterWatch owner; // outlives the frame, which commits open entries when it closes
	Headless ui;
	QVStackedNumericTextEditNoArrows* editor;
};

// Meter and owner both get 0.25, and the meter gets it first, so an owner that redraws or reads
// the editor in its handler sees both parts agree.
TEST_F(NoArrows, FieldChangeUpdatesTheMeterBeforeTheOwnerHearsIt)
{
	owner.editor = editor;
	editor->field->setValue(0.25f);
	editor->valueChanged(editor->field);
	ASSERT_EQ(owner.reports.size(), 1u);
	EXPECT_EQ(owner.reports[0].control, editor->field);
	EXPECT_EQ(owner.reports[0].control->getTag(), 7);
	EXPECT_FLOAT_EQ(owner.meterSeen[0], 0.25f);
	EXPECT_FALSE(editor->titleLabel->dimmed);
	EXPECT_FALSE(editor->meter->meterDimmed);
}

// Follows one editor through two sources of change. A change by the user comes in through
// valueChanged and is reported; a value from the owner comes in through setValue and is not, so
// the count stays at 1 to the end.
TEST_F(NoArrows, UserOffDimsWhileOwnerValuesEnable)
{
	owner.editor = editor;
	editor->field->setValue(0.f);
	editor->valueChanged(editor->field);
	EXPECT_TRUE(editor->titleLabel->dimmed);
	EXPECT_FALSE(editor->titleLabel->active);
	EXPECT_TRUE(editor->meter->meterDimmed);

	// The owner's value enables the caption and undims the meter, but the
	// user's dimming of the caption stays until the user lifts it.
	editor->setValue(0.5f);
	EXPECT_EQ(owner.reports.size(), 1u);
	EXPECT_FLOAT_EQ(editor->field->getValue(), 0.5f);
	EXPECT_FLOAT_EQ(editor->meter->value, 0.5f);
	// The caption has two flags: setValue switches enabled, while dimmed still holds what the
	// user's off left behind.
	EXPECT_TRUE(editor->titleLabel->enabled);
	EXPECT_TRUE(editor->titleLabel->dimmed);
	EXPECT_FALSE(editor->meter->meterDimmed);

	editor->setValue(0.f);
	EXPECT_FALSE(editor->titleLabel->enabled);
	EXPECT_TRUE(editor->meter->meterDimmed);
	EXPECT_EQ(owner.reports.size(), 1u);
}

// The counterpart with allowOff switched off: 0 is then a value like others, and neither way of
// setting it dims the caption or the meter. The one report comes from the user's change.
TEST_F(NoArrows, ZeroWithoutOffLeavesCaptionAndMeterActive)
{
	owner.editor = editor;
	editor->field->allowOff = false;
	editor->field->setValue(0.f);
	editor->valueChanged(editor->field);
	editor->setValue(0.f);
	EXPECT_FALSE(editor->titleLabel->dimmed);
	EXPECT_TRUE(editor->titleLabel->enabled);
	EXPECT_FALSE(editor->meter->meterDimmed);
	EXPECT_EQ(owner.reports.size(), 1u);
}

// Works because the field's mouse area covers the whole editor, as the next test checks after a
// rebuild.
TEST_F(NoArrows, PressOnTheCaptionReachesTheField)
{
	owner.editor = editor;
	editor->field->setValue(0.5f);
	CPoint p(70, 24); // the caption, above the field
	ui.press(p);
	ui.release(p);
	ASSERT_EQ(owner.reports.size(), 1u);
	EXPECT_EQ(owner.reports[0].control, editor->field);
	EXPECT_FLOAT_EQ(owner.reports[0].value, 0.5f);
}

TEST_F(NoArrows, HidingAndRebuilding)
{
	editor->setCanSee(false);
	EXPECT_FALSE(editor->field->canSee);
	EXPECT_FALSE(editor->titleLabel->canSee);
	EXPECT_FALSE(editor->meter->canSee);
	EXPECT_FALSE(editor->canSee);
	editor->setViewSize(CRect(20, 20, 140, 100), true, true);
	ASSERT_NE(editor->field, nullptr);
	// The field, the caption label and the meter; this editor has no arrows or panel.
	EXPECT_EQ(editor->getNbViews(), 3u);
	// The area is in the editor's own coordinates and follows the new size of 120 x 80.
	EXPECT_EQ(editor->field->getMouseableArea(), CRect(0, 0, 120, 80));
}

// Settings written straight to a child are lost when a resize replaces it. Those given through
// setSettings are kept by the editor and applied again to the new children.
TEST_F(NoArrows, SettingsReachTheChildrenNowAndAfterEveryRebuild)
{
	QVStackedNumericTextEditNoArrows::Settings set;
	set.zeroText = true;
	set.usePower = true;
	set.exponent = 3.f;
	set.dragByRange = false;
	set.precision = 8;
	set.meterColor = CColor(255, 0, 0, 255);
	set.meterBackColor = CColor(255, 0, 0, 102);
	set.meterStyle = 2;
	set.hintTitle = "Maximum Change Rate";
	set.hintUnit = "values / second";
	editor->setSettings(set);
	// The first pass checks the children that existed when the settings were given, the later ones
	// those built by the resize at the end of the previous pass.
	for (int build = 0; build < 3; ++build)
	{
		SCOPED_TRACE(build);
		// Fetched anew in each pass, because the resize below replaces the children.
		const auto* f = editor->field;
		const auto* m = editor->meter;
		ASSERT_NE(f, nullptr);
		ASSERT_NE(m, nullptr);
		EXPECT_TRUE(f->allowOff);
		EXPECT_TRUE(f->usePower);
		EXPECT_FLOAT_EQ(f->exponent, 3.f);
		EXPECT_FALSE(f->dragByRange);
		EXPECT_EQ(f->bits, 8);
		EXPECT_STREQ(f->title, "Maximum Change Rate");
		EXPECT_STREQ(f->unitText, "values / second");
		EXPECT_EQ(m->drawColor, CColor(255, 0, 0, 255));
		EXPECT_EQ(m->backColor, CColor(255, 0, 0, 102));
		EXPECT_EQ(m->style, 2);
		// The widths are 120, 140 and 160, so each call is a real change of size and builds new
		// children.
		editor->setViewSize(CRect(20, 20, 140 + 20 * build, 100), true, true);
	}
	// The zero text still shows at the bottom of the rebuilt field.
	editor->setValue(0.f);
	EXPECT_EQ(editor->field->getText().getString(), "off");
}

} // namespace
