// The jack page's controls as open builds them: one table walked over the
// main container in creation order (tag, output index, caption, range,
// hidden after open).
#include "tests/app/editor/HeadlessEditor.h"

#include "app/editor/ControlTags.h"
#include "app/editor/OXCLayout.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/GestureSwitches.h"
#include "app/views/InputType.h"
#include "app/views/InstanceSelector.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/OX_SysEx_View.h"
#include "app/views/Ped.h"
#include "app/views/PedSelector.h"
#include "app/views/QVOpttionButtons.h"
#include "app/views/QVSmoothingBackPanel.h"
#include "app/views/VertInd.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVControlArrow.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/ranges/QVMeters.h"
#include "toolkit/ranges/QVVertRangeControl.h"
#include "toolkit/ranges/QVVertSlider.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_MutliValueSwitch.h"
#include "toolkit/views/QVContainer.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTextLabel.h"
#include "toolkit/views/QVTipMan.h"
#include "toolkit/views/QV_Help_View.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace VSTGUI;
using editor_test::HeadlessEditor;
using editor_test::listedControl;
using editor_test::pageControl;
using editor_test::pageControls;
using editor_test::pageView;

namespace {

// One expected control. Which fields are compared depends on the class the control turns out to
// have: the range counts for the two kinds of number editor only, the caption for editors, labels
// and text buttons, and the sub-index is not looked at for labels, range meters and views without
// a tag.
struct Row
{
	const char* name;       // in JackControls.h
	int index;              // in its array; -1: a single control
	long tag;               // -1: not a control
	int output;             // the sub-index
	std::string caption;    // empty: none checked
	float min = 0, max = 0; // both 0: no range checked
};

// The controls in creation order.
std::vector<Row> expectedRows()
{
	// The order is part of what is tested: row i has to be view i + 1 of the main container,
	// because view 0 is the jack panel bar. A control created between two others therefore needs
	// its row at the same place, or each row after it fails.
	std::vector<Row> rows{{"optionButtons", -1, -1, 0, ""}};
	for (int o = 0; o < 3; ++o)
		rows.push_back({"inputType", o, ControlTag::kSwitchType, o, ""});
	rows.push_back({"polaritySwitch", -1, ControlTag::kPolarity, 0, ""});
	for (int o = 0; o < 3; ++o)
		rows.push_back({"functionPicker", o, ControlTag::kFunction, o, ""});
	for (int o = 0; o < 3; ++o)
		rows.push_back({"behaviourPicker", o, ControlTag::kBehaviour, o, ""});
	rows.push_back({"pedalBar", -1, -1, 0, ""});
	rows.push_back({"ped", -1, -1, 0, ""});
	for (int o = 0; o < 3; ++o)
		rows.push_back({"outputBar", o, -1, 0, ""});
	for (int o = 0; o < 3; ++o)
		rows.push_back({"channelEdit", o, ControlTag::kChannel, o, "Channel", 1, 16});
	// These switches have a tag for each output, as the SysEx views below do. The other per-output
	// controls with a tag share one tag across the three outputs and are told apart by the
	// sub-index alone.
	for (int o = 0; o < 3; ++o)
		rows.push_back({"realtimeSwitch", o, ControlTag::kRealtime[o], o, ""});
	for (int o = 0; o < 3; ++o)
		rows.push_back({"ccEdit", o, ControlTag::kNumber, o, "CC", 0, 127});
	// Min and max are created in pairs, output by output, unlike the channel and CC editors, which
	// come three in a row. Counting from 0, minEdit[0] is row 25, maxEdit[0] row 26 and minEdit[1]
	// row 27, so two separate loops would give the wrong order.
	for (int o = 0; o < 3; ++o)
	{
		rows.push_back({"minEdit", o, ControlTag::kMin, o, "Min", 0, 127});
		rows.push_back({"maxEdit", o, ControlTag::kMax, o, "Max", 0, 127});
	}
	for (int o = 0; o < 3; ++o)
		rows.push_back({"invertButton", o, ControlTag::kInvert, o, "INVERT"});
	for (int o = 0; o < 3; ++o)
		rows.push_back({"only127Button", o, ControlTag::kOnly127, o, "ONLY 127"});
	for (int o = 0; o < 3; ++o)
		rows.push_back({"toggleButton", o, ControlTag::kToggle, o, "TOGGLE"});
	rows.push_back({"pedSelector", -1, ControlTag::kPedalKind, 0, ""});
	rows.push_back({"sensingButton", -1, ControlTag::kSensing, 0, "SENSE"});
	for (int o = 0; o < 3; ++o)
		rows.push_back({"instanceSelector", o, ControlTag::kInstance, o, ""});
	rows.push_back({"curveBar", -1, -1, 0, ""});
	rows.push_back({"smoothingPanel", -1, -1, 0, ""});
	rows.push_back({"curve", -1, fourCC("curv"), 0, ""});
	rows.push_back({"thresholdSlider", -1, fourCC("TRIP"), 0, ""});
	rows.push_back({"levelBar", -1, -1, 0, ""});
	// From here to hiHatMinEdit come the seven metered number editors. They take the second editor
	// branch of the test, where tag, sub-index and range are read from the field inside.
	rows.push_back({"smoothingEdit", -1, fourCC("smth"), 0, "SMOOTH", 0, 100});
	rows.push_back({"rateEdit", -1, fourCC("SRC"), 0, "RATE", 1, 800});
	rows.push_back({"deadZoneEdit", -1, fourCC("dead"), 0, "Dead Size", 0, 100});
	rows.push_back({"switchStyleEdit", -1, fourCC("ssty"), 0, "Sensitivity", 1, 100});
	rows.push_back({"scanTimeEdit", -1, fourCC("SCAN"), 0, "TIME", 14, 65});
	rows.push_back({"weightEdit", -1, fourCC("SQZ"), 0, "WEIGHT", 0, 100});
	rows.push_back({"hiHatMinEdit", -1, fourCC("HHT"), 0, "MIN", 0, 100});
	rows.push_back({"gestureSwitches", -1, fourCC("GSTR"), 0, ""});
	rows.push_back({"calibrateButton", -1, ControlTag::kCalibrate, 0, "CALIBRATE"});
	rows.push_back({"resetButton", -1, fourCC("rst"), 0, "RESET"});
	rows.push_back({"pedalTypePicker", -1, fourCC("MORE"), 0, ""});
	rows.push_back({"smoothingButton", -1, fourCC("ftr"), 0, "SMOOTHING"});
	// The two latch warnings have the same text, and so do the two keyboard warnings. Only the
	// member name and the place in the order tell the two of a pair apart.
	rows.push_back({"latchWarning", -1, -1, 0, "Not properly supported using a latching pedal."});
	rows.push_back({"warningLabel2", -1, -1, 0, "Not properly supported using a latching pedal."});
	rows.push_back({"keyboardWarning", -1, -1, 0, "Warning: Keyboard interface is disabled."});
	rows.push_back({"warningLabel4", -1, -1, 0, "Warning: Keyboard interface is disabled."});
	rows.push_back({"hiHatRange", -1, fourCC("hht"), 0, ""});
	for (int o = 0; o < 3; ++o)
		rows.push_back({"sysExView", o, ControlTag::kSysEx[o], o, ""});
	// The sub-index of an icon counts the six icons from 0 to 5; it is not an output number here.
	for (int i = 0; i < 6; ++i)
		rows.push_back({"keyboardIcon", i, fourCC("kbi"), i, ""});
	rows.push_back({"releaseBehavior", -1, fourCC("rbnr"), 0, ""});
	rows.push_back({"positionTracking", -1, fourCC("rbpn"), 0, ""});
	// The link button has the tag of the three behaviour pickers. Sub-index 3, one past the last
	// output, is what keeps a lookup by tag and sub-index from mixing it up with a picker.
	rows.push_back({"linkButton", -1, ControlTag::kBehaviour, 3, ""});
	rows.push_back({"swapButton", -1, fourCC("swap"), 0, ""});
	return rows;
}

CView* viewOf(Editor& e, const Row& row)
{
	// The cast gives null both for a null control and for one that is no CView, so the caller's
	// single null check covers the two cases.
	return dynamic_cast<CView*>(listedControl(e, row.name, row.index));
}

std::string nameOf(const Row& row)
{
	// The inner parentheses are needed: they build a std::string from the index first, and the
	// member name is then joined to it. Without them the line would add two char pointers, which
	// does not compile. Row minEdit with index 1 gives minEdit[1], a single control its bare name.
	return row.index < 0 ? row.name : row.name + ("[" + std::to_string(row.index) + "]");
}

} // namespace

TEST(EditorJackPage, ControlsInCreationOrderWithTagsOutputsCaptionsAndRangesHiddenAfterOpen)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	const std::vector<Row> rows = expectedRows();
	// The panel bar at place 0 is why the loop looks for row i at i + 1. The container may hold
	// more views than the table has rows, so the count is only a lower bound, and it makes sure
	// that each place asked for exists.
	ASSERT_EQ(e.views().mainContainer->getView(0), e.views().jackPanelBar);
	ASSERT_GE(e.views().mainContainer->getNbViews(), rows.size() + 1);
	for (size_t i = 0; i < rows.size(); ++i)
	{
		const Row& row = rows[i];
		SCOPED_TRACE("row " + std::to_string(i) + " " + nameOf(row));
		CView* const view = viewOf(e, row);
		ASSERT_NE(view, nullptr);
		EXPECT_EQ(e.views().mainContainer->getView(static_cast<uint32_t>(i + 1)), view);
		EXPECT_EQ(view->getParentView(), e.views().mainContainer);
		auto* ext = dynamic_cast<QVExt*>(view);
		ASSERT_NE(ext, nullptr);
		EXPECT_FALSE(ext->getCanSee());
		// The branches below go by class, from the special to the general. A control that keeps
		// its tag, range or text in members of its own or in an inner part is checked there and
		// leaves with continue, so the plain CControl checks at the end meet only what is left.
		if (auto* edit = dynamic_cast<QVCombinationTextEdit*>(view))
		{
			// The compound editor, its field, title and arrows carry the output.
			EXPECT_EQ(edit->tag, row.tag);
			EXPECT_EQ(edit->subIndex, row.output);
			EXPECT_STREQ(edit->titleText, row.caption.c_str());
			ASSERT_NE(edit->field, nullptr);
			EXPECT_EQ(edit->field->getTag(), row.tag);
			EXPECT_EQ(edit->field->QVNumericTextEditData::min, row.min);
			EXPECT_EQ(edit->field->QVNumericTextEditData::max, row.max);
			for (CControl* part :
			     {static_cast<CControl*>(edit->field), static_cast<CControl*>(edit->title),
			      static_cast<CControl*>(edit->downArrow), static_cast<CControl*>(edit->upArrow)})
				EXPECT_EQ(part->getSubIndex(), row.output);
			// The channel counts sixteen steps, one per channel.
			EXPECT_EQ(edit->field->allowMax, row.tag == ControlTag::kChannel);
			continue;
		}
		// The sub-index is compared on the field alone here, while the tag has to agree on the
		// editor and on its field.
		if (auto* edit = dynamic_cast<QVStackedNumericTextEditNoArrows*>(view))
		{
			// The metered editor forwards its field, which carries tag and range.
			EXPECT_EQ(edit->tag, row.tag);
			EXPECT_STREQ(edit->titleText, row.caption.c_str());
			ASSERT_NE(edit->field, nullptr);
			EXPECT_EQ(edit->field->getTag(), row.tag);
			EXPECT_EQ(edit->field->getSubIndex(), row.output);
			EXPECT_EQ(edit->field->QVNumericTextEditData::min, row.min);
			EXPECT_EQ(edit->field->QVNumericTextEditData::max, row.max);
			EXPECT_EQ(edit->tipMan, e.views().tipMan);
			continue;
		}
		if (auto* range = dynamic_cast<QVVerticleRangeWithMeter*>(view))
		{
			// The range control inside carries the tag.
			EXPECT_EQ(range->tag, row.tag);
			ASSERT_NE(range->range, nullptr);
			EXPECT_EQ(range->range->getTag(), row.tag);
			continue;
		}
		// The labels are the four warnings. They have to leave before the tag test below, which
		// demands that a row with tag -1 is no CControl, something the table does not claim for a
		// label.
		if (auto* label = dynamic_cast<QVTextLabel*>(view))
		{
			EXPECT_EQ(label->getText().getString(), row.caption);
			continue;
		}
		auto* control = dynamic_cast<CControl*>(view);
		// Tag -1 says more than that no tag is checked: the view must not be a CControl at all.
		// This holds for the bars, the pedal picture, the smoothing panel and the like.
		if (row.tag < 0)
		{
			EXPECT_EQ(control, nullptr);
			continue;
		}
		ASSERT_NE(control, nullptr);
		EXPECT_EQ(control->getTag(), row.tag);
		EXPECT_EQ(control->getSubIndex(), row.output);
		// The captions that get this far belong to text buttons: INVERT, ONLY 127, TOGGLE, SENSE,
		// CALIBRATE, RESET and SMOOTHING. A new captioned row has to be a QVTextButton or get a
		// branch of its own above.
		if (!row.caption.empty())
		{
			EXPECT_STREQ(dynamic_cast<QVTextButton*>(view)->text, row.caption.c_str());
		}
	}
	// The firmware caption lies in the frame, hidden, for the version in use.
	const QVTextButton* version = pageControl<QVTextButton>(e, ControlTag::kVersion);
	ASSERT_NE(version, nullptr);
	EXPECT_EQ(version->getParentView(), e.getFrame());
	EXPECT_FALSE(version->getCanSee());
	char firmware[64];
	// The expected text is asked of the firmware run itself, so the check does not depend on which
	// version it holds when the editor opens.
	e.firmwareRun().getFirmwareVersionString(firmware, false, sizeof(firmware));
	EXPECT_STREQ(version->text, firmware);
	// The pedal picture draws from the editor's artwork store.
	EXPECT_EQ(pageView<Ped>(e)->artwork, e.views().artwork);
	// The tooltip view follows the jack page in the frame.
	EXPECT_EQ(e.views().tipMan->getParentView(), e.getFrame());
}

namespace {

// Every control the jack page's lists name, with its member name.
std::vector<std::pair<std::string, QVExt*>> listedJackControls(Editor& e)
{
	// An array member is named with its index in brackets, a single control without. The
	// calibration test relies on that bracket to pick out the controls that belong to outputs. The
	// pointer may be null, as it must be after close, so a caller that works on a closed editor
	// has to expect it.
	std::vector<std::pair<std::string, QVExt*>> controls;
	e.jackPage().forEachControl([&](const char* name, int i, QVExt* control) {
		controls.emplace_back(i < 0 ? name : name + ("[" + std::to_string(i) + "]"), control);
	});
	return controls;
}

// Each array the lists name, its controls in index order.
std::map<std::string, std::vector<QVExt*>> listedArrays(Editor& e)
{
	// The index is not stored, only used to leave out the single controls, which come with a
	// negative one. A position in the vector equals the array index because the controls are
	// appended in the order the page visits them, and the column tests count on that.
	std::map<std::string, std::vector<QVExt*>> arrays;
	e.jackPage().forEachControl([&](const char* name, int i, QVExt* control) {
		if (i >= 0)
			arrays[name].push_back(control);
	});
	return arrays;
}

// The controls of output column o in one of JackControls.h's sets.
std::vector<std::pair<std::string, CView*>> columnPart(Editor& e, int o, unsigned part)
{
	std::vector<std::pair<std::string, CView*>> controls;
// The list macro expands this once for each control array. An array is taken when its parts share
// at least one bit with the asked part, and its control at index o is then looked up by the
// member's name, so an array added to the list is covered here without a change. The count and the
// output index are not used.
#define LIST_COLUMN_PART(Type, member, count, outputIndex, parts)                                            \
	if ((parts)&part)                                                                                        \
		controls.emplace_back(#member, dynamic_cast<CView*>(listedControl(e, #member, o)));
	NB_JACK_CONTROL_ARRAYS(LIST_COLUMN_PART)
#undef LIST_COLUMN_PART
	return controls;
}

} // namespace

// Open creates every listed control and close leaves none behind, round
// after round: a control the lists name cannot outlive its frame.
TEST(EditorJackPage, OpenCreatesAndCloseDropsEveryListedControl)
{
	HeadlessEditor h;
	// The second round opens the same editor again after a close, so a pointer left from the first
	// round or a control not created anew would show.
	for (int round = 0; round < 2; ++round)
	{
		SCOPED_TRACE(round);
		ASSERT_TRUE(h.attach());
		for (const auto& [name, control] : listedJackControls(*h.editor))
			EXPECT_NE(control, nullptr) << name;
		h.remove();
		// The lists still name each control after the close, but the pointers behind them have to
		// be null.
		for (const auto& [name, control] : listedJackControls(*h.editor))
			EXPECT_EQ(control, nullptr) << name;
		HeadlessEditor::takeCommands();
	}
}

// The input editors keep their number settings when a resize rebuilds them.
TEST(EditorJackPage, InputEditorsKeepTheirSettingsThroughARebuild)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	for (auto* edit : {pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kChangeRate),
	                   pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kSwitchStyle),
	                   pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kHiHatMin)})
	{
		// Making the editor 10 wider is enough of a change to set off the rebuild. The three
		// editors cover different settings: number scaling and texts, the field's bits, and the
		// meter's colours.
		CRect r = edit->getViewSize();
		r.right += 10;
		edit->setViewSize(r, true, true);
	}
	// The field and the meter are fetched after the resize, not before it, so the checks read the
	// parts the rebuilt editor uses now.
	const auto* rate = pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kChangeRate)->field;
	EXPECT_TRUE(rate->usePower);
	EXPECT_FLOAT_EQ(rate->exponent, 3.f);
	EXPECT_TRUE(rate->allowOff);
	EXPECT_FALSE(rate->dragByRange);
	EXPECT_STREQ(rate->title, "Maximum Change Rate");
	EXPECT_STREQ(rate->unitText, "values / second");
	EXPECT_EQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kSwitchStyle)->field->bits, 8);
	// The change rate and the switch style want opposite values of dragByRange and allowOff. A
	// rebuild that put both fields back to one common default would therefore fail for one of the
	// two, whatever the default was.
	EXPECT_TRUE(
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kSwitchStyle)->field->dragByRange);
	EXPECT_FALSE(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kSwitchStyle)->field->allowOff);
	const auto* meter = pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kHiHatMin)->meter;
	// Equal colours alone would also hold for two unset ones, so the green and the alpha are
	// checked as well.
	EXPECT_EQ(meter->drawColor, meter->backColor); // faint green for both
	EXPECT_EQ(meter->drawColor.green, 255);
	EXPECT_LT(meter->drawColor.alpha, 100);
}

TEST(EditorJackPage, PickersStartWithTheirFirstChoices)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	for (int o = 0; o < 3; ++o)
	{
		const QVOpenTileSelector& function = *pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, o);
		// Until a pedal type is shown each function picker holds just one tile, value 1. The full
		// menus are built when the type is laid out, which the menu tests further down cover.
		ASSERT_EQ(function.choiceCount, 1);
		EXPECT_STREQ(function.firstChoice->name, "Control Change");
		EXPECT_EQ(function.firstChoice->value, 1);
		EXPECT_EQ(function.selectedValue, 1);

		const QVOpenTileSelector& behaviour = *pageControl<QVOpenTileSelector>(e, ControlTag::kBehaviour, o);
		std::vector<std::string> names;
		std::vector<std::string> codes;
		// The choices form a linked list that ends in null. Names and codes are gathered in list
		// order, so the comparison below fixes the order of the tiles as well as their texts.
		for (const QVTileChoice* c = behaviour.firstChoice; c; c = c->next)
		{
			names.push_back(c->name);
			codes.push_back(c->layerCode);
		}
		EXPECT_EQ(names, (std::vector<std::string>{"Press / Release", "Short / Long", "Inc / Dec"}));
		EXPECT_EQ(codes, (std::vector<std::string>{"", "", "PCID"}));
		EXPECT_EQ(behaviour.selectedValue, 0);
		// The caption is worked out from the selector's state by a static function, so this checks
		// the starting state through the text that belongs to it.
		EXPECT_STREQ(
		    InstanceSelector::caption(pageControl<InstanceSelector>(e, ControlTag::kInstance, o)->state),
		    "1st Instance");
		EXPECT_STREQ(behaviour.helpVideo, "swBehaviour");
	}
	// Videos for output 1's function and the gesture switches.
	EXPECT_STREQ(pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 0)->helpVideo, "outFunction");
	EXPECT_STREQ(pageControl<GestureSwitches>(e, ControlTag::kGestures)->helpVideo, "gestureSwch");
}

// A right click through the window on the curve and on each number field
// of the pedal area opens the help strip at the manual's page, and a second
// one closes it. Each field is shown alone, as the pedal's modes show them.
TEST(EditorJackPage, RightClickOpensTheManualPageOfTheCurveAndTheNumberFields)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	h.showJackPage(kPedalExpression);
	CFrame* frame = e.getFrame();
	uint64_t time = 0;
	// The point is given as fractions of the view: 0.5 and 0.6 in a view of 50 x 30 is 25 from its
	// left and 18 from its top. The rectangle is first turned into frame coordinates, because the
	// events enter at the frame and have to find the view from there, as a real click would.
	auto rightClick = [&](CView* view, double fx, double fy) {
		CRect r = view->getViewSize();
		view->translateToGlobal(r);
		CPoint at(r.left + fx * r.getWidth(), r.top + fy * r.getHeight());
		frame->platformOnMouseMoved(at, CButtonState());
		time += 1000; // apart, not a double click
		frame->platformOnMouseDown(at, CButtonState(kRButton), time);
		frame->platformOnMouseUp(at, CButtonState(kRButton));
	};
	// The same seven editors as in fields below, without the pages. It is the list that gets
	// hidden, so an editor added to fields has to be added here too, or it stays visible while the
	// others are tried.
	QVStackedNumericTextEditNoArrows* const all[] = {
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kSmoothingAmount),
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kChangeRate),
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kDeadZone),
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kSwitchStyle),
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kScanTime),
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kWeight),
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kHiHatMin)};
	const std::pair<QVStackedNumericTextEditNoArrows*, int> fields[] = {
	    {pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kSmoothingAmount), 9},
	    {pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kChangeRate), 9},
	    {pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kSwitchStyle), 10},
	    {pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kDeadZone), 11},
	    {pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kScanTime), 12},
	    {pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kWeight), 12},
	    {pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kHiHatMin), 12}};
	for (const auto& [edit, page] : fields)
	{
		SCOPED_TRACE(edit->titleText);
		for (QVStackedNumericTextEditNoArrows* other : all)
			other->setCanSee(other == edit);
		ASSERT_NE(edit->field, nullptr);
		rightClick(edit, 0.5, 0.6);
		// The strip is opened for the field inside the compound editor, not for the editor, so
		// both the shown view and the page number are read from the field.
		EXPECT_TRUE(e.views().helpView->isShowing(edit->field));
		EXPECT_EQ(edit->field->helpPage, page);
		// The second click lands on the same point. The strip must not come up again for the same
		// field but close, which also leaves it closed for the next field in the loop.
		rightClick(edit, 0.5, 0.6);
		EXPECT_FALSE(e.views().helpView->getCanSee());
	}
	// The last field tried is still visible at this point. With all seven hidden, the click on the
	// curve can't end up on one of them.
	for (QVStackedNumericTextEditNoArrows* edit : all)
		edit->setCanSee(false);
	rightClick(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve), 0.2, 0.3);
	EXPECT_TRUE(e.views().helpView->isShowing(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve)));
	EXPECT_EQ(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve)->helpPage, 10);
}

TEST(EditorJackPage, PolarityStepsAutoRolandYamahaAndBack)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	QVSVG_MutliValueSwitch& polarity = *pageControl<QVSVG_MutliValueSwitch>(*h.editor, ControlTag::kPolarity);
	ASSERT_EQ(polarity.stateCount, 3);
	EXPECT_STREQ(polarity.names[0], "Auto Detect");
	EXPECT_STREQ(polarity.names[1], "Roland Style");
	EXPECT_STREQ(polarity.names[2], "Yamaha Style");
	EXPECT_EQ(polarity.getSelected(), 0);
	// The switch is hidden after open, so it is shown before it is clicked.
	polarity.setCanSee(true);
	std::vector<int> seen;
	for (int i = 0; i < 3; ++i)
	{
		// The click goes straight to the switch and not through the frame. Each one moves on by
		// one state and the third wraps round, so the states seen are 1, 2, 0 from a start at 0.
		CPoint where = polarity.getViewSize().getCenter();
		polarity.onMouseDown(where, CButtonState(kLButton));
		seen.push_back(polarity.getSelected());
	}
	EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
}

TEST(EditorJackPage, OptionButtonsLieInTheirOutputsAreas)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	const CRect bar = pageView<QVOpttionButtons>(e)->getViewSize();
	// Output 1 has the left 40 % of the bar and the other outputs the right 40 %, with 1 of slack
	// on each side. A bar from 0 to 400 gives a cut at 161 and a start at 239. Outputs 2 and 3 are
	// held to the same right area, as both use it.
	const double cut = bar.left + 0.4 * bar.getWidth() + 1;
	const double start2 = bar.right - 0.4 * bar.getWidth() - 1;
	for (int o = 0; o < 3; ++o)
		for (const auto& [name, button] : columnPart(e, o, JackPart::kOptionBar))
		{
			if (o == 0)
				EXPECT_LE(button->getViewSize().right, cut) << name;
			else
				EXPECT_GE(button->getViewSize().left, start2) << name;
		}
	for (int o = 0; o < 3; ++o)
	{
		// INVERT and ONLY 127 share the left half, TOGGLE takes the right.
		EXPECT_EQ(pageControl<QVTextButton>(e, ControlTag::kInvert, o)->getViewSize(),
		          pageControl<QVTextButton>(e, ControlTag::kOnly127, o)->getViewSize());
		// The comparison is strict, so the two halves must not even touch. It is made for each
		// output, since the left area and the right one are laid out apart.
		EXPECT_LT(pageControl<QVTextButton>(e, ControlTag::kInvert, o)->getViewSize().right,
		          pageControl<QVTextButton>(e, ControlTag::kToggle, o)->getViewSize().left);
		EXPECT_EQ(pageControl<QVTextButton>(e, ControlTag::kInvert, o)->style, 1);
		EXPECT_EQ(pageControl<QVTextButton>(e, ControlTag::kToggle, o)->style, 1);
		EXPECT_EQ(pageControl<QVTextButton>(e, ControlTag::kOnly127, o)->style, 0);
	}
}

// Calibration's range covers the option bar: every output's control lying
// on the bar is hidden while it runs, whichever the output's mode showed.
TEST(EditorJackPage, CalibrationHidesEveryControlOnTheOptionBar)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	h.showJackPage(kPedalExpression);
	const CRect bar = pageView<QVOpttionButtons>(e)->getViewSize();
	std::vector<std::pair<std::string, CView*>> onBar;
	for (const auto& [name, control] : listedJackControls(e))
	{
		auto* view = dynamic_cast<CView*>(control);
		const CRect r = view->getViewSize();
		// The bracket in the name limits this to controls that come one per output, leaving out
		// single controls that may lie on the bar. Only a control wholly inside the bar's
		// rectangle counts; one that merely overlaps an edge is not collected.
		if (name.find('[') != std::string::npos && r.left >= bar.left && r.right <= bar.right &&
		    r.top >= bar.top && r.bottom <= bar.bottom)
		{
			// Each control is made visible first. One that the mode had already hidden would
			// otherwise pass the check at the end without calibration having done anything.
			view->setVisible(true);
			onBar.emplace_back(name, view);
		}
	}
	ASSERT_GE(onBar.size(), 9u) << "INVERT, ONLY 127 and TOGGLE of three outputs";
	// Setting the value only stores it; valueChanged is what tells the listener, so both calls are
	// needed to act like a press of the button.
	pageControl<QVTextButton>(e, ControlTag::kCalibrate)->setValue(1.f);
	pageControl<QVTextButton>(e, ControlTag::kCalibrate)->valueChanged();
	// The range view exists only if calibration has really begun, which gives the visibility
	// checks below their meaning.
	ASSERT_NE(e.views().calibrationRange, nullptr);
	for (const auto& [name, view] : onBar)
		EXPECT_FALSE(view->isVisible()) << name;
}

// A pedal of two outputs after one of three: nothing of the third output's
// column stays on the page (its keystroke icons follow the column's mode).
TEST(EditorJackPage, TwoOutputsHideTheThirdOutputsColumn)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	for (const OX_PedalType t : {kPedalFootswitch, kPedalEncoder, kPedalDualSwitch})
	{
		// The three-output layout comes first, and then each listed control is forced visible.
		// Whatever is hidden afterwards was hidden by laying out type t, and not left hidden from
		// before.
		h.showJackPage(kPedalTripleSwitch);
		for (const auto& [name, control] : listedJackControls(e))
			control->setCanSee(true);
		h.showJackPage(t);
		// The first index checked is two thirds of the array: an array of three gives 2 * 3 / 3 =
		// 2, so only its last control is tested. The keystroke icons come six to an array and are
		// left out by name.
		for (const auto& [name, controls] : listedArrays(e))
			if (name != "keyboardIcon")
				for (size_t i = 2 * controls.size() / 3; i < controls.size(); ++i)
				{
					EXPECT_FALSE(controls[i]->getCanSee())
					    << name << "[" << i << "] type " << static_cast<int>(t);
				}
	}
}

// A pedal of one output after one of three: nothing of the second and third
// outputs' columns stays on the page but the second bar, which lies under
// the pedal picture now, and the second ONLY 127 of a pedal that is not
// continuous, which follows the column's mode.
TEST(EditorJackPage, OneOutputHidesTheSecondAndThirdOutputsColumns)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	// The type is a plain int because the table also holds 9 and 12, which are written as numbers
	// and cast when the page is shown.
	const struct
	{
		int type;
		bool only127Kept;
	} types[] = {{kPedalExpression, false},
	             {kPedalSustain, true},
	             {kPedalHiHat, false},
	             {kPedalRibbon, false},
	             {9, true},
	             {12, true}};
	for (const auto& c : types)
	{
		SCOPED_TRACE("type " + std::to_string(c.type));
		h.showJackPage(kPedalTripleSwitch);
		for (const auto& [name, control] : listedJackControls(e))
			control->setCanSee(true);
		h.showJackPage(static_cast<OX_PedalType>(c.type));
		// The loop starts a third into the array. An array of three is checked at 1 and 2; the six
		// keystroke icons, which are not left out here, are checked from 2 to 5, since the first
		// two belong to output 1.
		for (const auto& [name, controls] : listedArrays(e))
			for (size_t i = controls.size() / 3; i < controls.size(); ++i)
			{
				// Only index 1 can be kept, and the comparison works both ways: the second bar
				// must still be visible for each type here, just as the other controls must be
				// hidden.
				const bool kept =
				    i == 1 && (name == "outputBar" || (name == "only127Button" && c.only127Kept));
				EXPECT_EQ(controls[i]->getCanSee(), kept) << name << "[" << i << "]";
			}
	}
}

namespace {

// What the jack page shows and where for one pedal type.
struct TypeCase
{
	// A slot is a column on the page, an output is what the pedal reports. The two differ for type
	// 7 alone, where slots 0, 1 and 2 stand for outputs 1, 2 and 0. The bit masks and the instance
	// positions go by slot.
	int type;
	int functions;  // bit k: function picker of slot k shown
	int behaviours; // bit k: behaviour picker of slot k shown
	int inputTypes; // bit k: switch-type button of slot k shown
	bool polarity;
	bool only127;   // the ONLY 127 buttons keep their state (not forced hidden)
	int outputs[3]; // output index of slots 0, 1, 2
	float instanceX[3];
	bool small; // MIDI editors at 35 x 21
};

// Bit k set: the control `name` of column k shown.
int shownMask(Editor& e, const char* name)
{
	// Slots 0 and 1 shown give 1 | 2 = 3, which the table writes as 0b011. The control is found by
	// its column in the array and not by its sub-index, because the sub-index changes with the
	// pedal type.
	int mask = 0;
	for (int k = 0; k < 3; ++k)
		mask |= listedControl(e, name, k)->getCanSee() ? 1 << k : 0;
	return mask;
}

// The MIDI value editors of column k, in the order they line the row.
std::vector<QVStackedNumericTextEdit*> columnEdits(Editor& e, int k)
{
	// The channel editor has to stay first, since callers take element 0 as the one that counts
	// with allowMax. The whole order also has to be the one on the page from left to right, which
	// the test of the twelve editors counts on.
	std::vector<QVStackedNumericTextEdit*> edits;
	for (const char* name : {"channelEdit", "ccEdit", "minEdit", "maxEdit"})
		edits.push_back(listedControl<QVStackedNumericTextEdit>(e, name, k));
	return edits;
}

// Centres of the instance selectors as fractions of the main area's width. With three outputs they
// are 1/24, 9/24 and 17/24, the places of the channel editors when twelve editors share the row.
// With two outputs the second starts at half the width, and the unused third value is above 1,
// past the right edge. With one output all three sit at 13/24.
constexpr float kThree[3] = {0.041666668f, 4 / 12.f + 0.041666668f, 8 / 12.f + 0.041666668f};
constexpr float kTwo[3] = {0.041666668f, 0.5f + 0.041666668f, 1.f + 0.041666668f};
constexpr float kOne[3] = {13 / 24.f, 13 / 24.f, 13 / 24.f};

// The rows for types 0, 2 and 4 are the ones that show the polarity switch and force ONLY 127
// hidden. Types 6 and 7 use all three slots and therefore the small editors.
const TypeCase kTypes[] = {
    {0, 0b001, 0b000, 0b000, true, false, {0, 1, 2}, {kOne[0], kOne[1], kOne[2]}, false},
    {1, 0b001, 0b001, 0b001, false, true, {0, 1, 2}, {0.375f, 0.375f, 0.375f}, false},
    {2, 0b001, 0b000, 0b000, true, false, {0, 1, 2}, {kOne[0], kOne[1], kOne[2]}, false},
    {3, 0b011, 0b011, 0b011, false, true, {0, 1, 2}, {kTwo[0], kTwo[1], kTwo[2]}, false},
    {4, 0b001, 0b000, 0b000, true, false, {0, 1, 2}, {kOne[0], kOne[1], kOne[2]}, false},
    {5, 0b011, 0b010, 0b000, false, true, {0, 1, 2}, {kTwo[0], kTwo[1], kTwo[2]}, false},
    {6, 0b111, 0b111, 0b000, false, true, {0, 1, 2}, {kThree[0], kThree[1], kThree[2]}, true},
    {7, 0b111, 0b110, 0b000, false, true, {1, 2, 0}, {kThree[0], kThree[1], kThree[2]}, true},
    {8, 0b011, 0b011, 0b000, false, true, {0, 1, 2}, {kTwo[0], kTwo[1], kTwo[2]}, false},
    {9, 0b001, 0b000, 0b000, false, true, {0, 1, 2}, {kOne[0], kOne[1], kOne[2]}, false},
    {12, 0b001, 0b000, 0b000, false, true, {0, 1, 2}, {kOne[0], kOne[1], kOne[2]}, false},
};

} // namespace

TEST(EditorPedalType, EachTypeShowsMapsAndPlacesItsOutputs)
{
	// Laid out from every other type first: the result must not depend on it.
	for (const int previous : {0, 7})
		for (const TypeCase& c : kTypes)
		{
			SCOPED_TRACE("type " + std::to_string(c.type) + " after " + std::to_string(previous));
			HeadlessEditor h;
			ASSERT_TRUE(h.attach());
			Editor& e = *h.editor;
			h.showJackPage(static_cast<OX_PedalType>(previous));
			// Showing the previous type may have touched the countdown, so it is set to -1 just
			// before the change. The 0 expected below can then only come from setPedalType.
			oxuf.refreshCountdown = -1;
			e.jackPage().setPedalType(static_cast<OX_PedalType>(c.type));

			EXPECT_EQ(e.windowState().currentPedalType, c.type);
			EXPECT_EQ(shownMask(e, "functionPicker"), c.functions);
			EXPECT_EQ(shownMask(e, "behaviourPicker"), c.behaviours);
			EXPECT_EQ(shownMask(e, "inputType"), c.inputTypes);
			EXPECT_EQ(pageControl<QVSVG_MutliValueSwitch>(e, ControlTag::kPolarity)->getCanSee(), c.polarity);
			// A true entry means that nothing is checked, since these buttons then follow the
			// output's mode; it does not mean that they are shown.
			if (!c.only127)
			{
				for (auto* button : pageControls<QVTextButton>(e, ControlTag::kOnly127, 3))
					EXPECT_FALSE(button->getCanSee());
			}
			// Types 3 and 8 are left out because their second selector depends on more than the
			// type. For the rest it has to be hidden, even for types with a second column such as
			// 5, 6 and 7.
			if (c.type != 3 && c.type != 8)
			{
				EXPECT_FALSE(listedControl(e, "instanceSelector", 1)->getCanSee());
			}
			EXPECT_EQ(oxuf.refreshCountdown, 0);

			const CRect J = e.views().layout->mainRect;
			for (int k = 0; k < 3; ++k)
			{
				SCOPED_TRACE("slot " + std::to_string(k));
				// For type 7 slot 0 must carry output 1 on its pickers, its button, its selector
				// and its four editors alike. If one of them kept the old sub-index, its edits
				// would go to another output than those of its neighbours.
				const int output = c.outputs[k];
				for (const char* name :
				     {"functionPicker", "behaviourPicker", "invertButton", "instanceSelector"})
					EXPECT_EQ(listedControl<CControl>(e, name, k)->getSubIndex(), output) << name;
				for (QVCombinationTextEdit* edit : columnEdits(e, k))
				{
					EXPECT_EQ(edit->subIndex, output);
					ASSERT_NE(edit->field, nullptr);
					EXPECT_EQ(edit->field->getSubIndex(), output);
					EXPECT_EQ(edit->title->getSubIndex(), output);
					// The small size is 0.7 of the normal one both ways, 35 x 21 against 50 x 30,
					// before the window scale. The tolerance of 0.01 allows for rounding in the
					// layout.
					EXPECT_NEAR(edit->getWidth(), (c.small ? 35 : 50) * e.windowScale(), 0.01);
					EXPECT_NEAR(edit->getHeight(), (c.small ? 21 : 30) * e.windowScale(), 0.01);
					EXPECT_EQ(edit->field->allowMax, edit == columnEdits(e, k)[0]);
				}
				const CRect sel = listedControl<InstanceSelector>(e, "instanceSelector", k)->getViewSize();
				EXPECT_NEAR(sel.getWidth(), 30 * e.windowScale(), 0.01);
				// The fraction is taken of the main area and shifted by its left edge: in an area
				// 480 wide starting at 0, 13/24 puts the centre at 260. Unused slots are placed
				// too, so they are checked as well.
				EXPECT_NEAR(sel.getCenter().x, J.left + c.instanceX[k] * J.getWidth(), 0.01);
				EXPECT_NEAR(sel.getCenter().y, J.top + e.views().layout->selectorRowY * J.getHeight(), 0.01);
				EXPECT_EQ(listedControl<QVOpenTileSelector>(e, "behaviourPicker", k)->getViewSize(),
				          e.views().layout->getIncDecRect(static_cast<OX_PedalType>(c.type), k));
			}
		}
}

// A type change after the outputs' modes were laid out: what the old
// type's modes showed in a column the new type lacks goes with it.
TEST(EditorPedalType, ATypeChangeHidesWhatTheOldModesShowedInColumnsItLacks)
{
	const struct
	{
		const char* what;
		int from;
		int modes[3];
		bool keyboardOff;
		int to;
		// A function and not a pointer, because the control exists only once the row's own editor
		// is attached. The lambdas that return a more special type spell out QVExt* as their
		// result, since a lambda converts only to a function pointer with the same return type.
		QVExt* (*view)(Editor&);
	} rows[] = {
	    {"3-button footswitch, output 3 on Send SysEx, then expression",
	     6,
	     {1, 1, 57},
	     false,
	     0,
	     [](Editor& e) -> QVExt* { return pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[2], 2); }},
	    {"3-button footswitch, output 3 on Send SysEx, then footswitch",
	     6,
	     {1, 1, 57},
	     false,
	     3,
	     [](Editor& e) -> QVExt* { return pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[2], 2); }},
	    {"footswitch, output 2 on Send SysEx, then sustain",
	     3,
	     {1, 57, 1},
	     false,
	     1,
	     [](Editor& e) -> QVExt* { return pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[1], 1); }},
	    {"footswitch, keystrokes with the keyboard interface off, then expression",
	     3,
	     {14, 14, 1},
	     true,
	     0,
	     [](Editor& e) { return listedControl(e, "warningLabel4"); }},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.what);
		HeadlessEditor h;
		ASSERT_TRUE(h.attach());
		Editor& e = *h.editor;
		curDevMem.store(OndixDevMem{11, 0, 3, 0, 0, 0, {0, 0}});
		// Set before the page is shown and the modes are laid out, as the keystroke row needs the
		// interface to be off by then for its warning to come up.
		fwf.keyboardOff = row.keyboardOff ? 1 : 0;
		h.showJackPage(static_cast<OX_PedalType>(row.from), 2, 9, 4, 7);
		const int subs[3] = {0, 0, 0};
		h.setModes(row.modes, subs);
		// The view has to be visible under the old type first. Without this the check after the
		// change would pass for a control that had never been shown.
		ASSERT_TRUE(row.view(e)->getCanSee());
		h.tick();
		// Only the type changes here. No new modes are laid out afterwards, so the hiding has to
		// come from the type change itself.
		e.jackPage().setPedalType(static_cast<OX_PedalType>(row.to));
		EXPECT_FALSE(row.view(e)->getCanSee());
		// This flag and the device memory stored after the loop are globals that outlive the
		// editor, so they are put back for the tests that follow.
		fwf.keyboardOff = 0;
	}
	curDevMem.store(OndixDevMem{});
}

TEST(EditorPedalType, ThreeOutputsLineTheTwelveEditorsAlongTheRow)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	for (const OX_PedalType t : {kPedalTripleSwitch, kPedalPiano})
	{
		h.showJackPage(t);
		const CRect J = e.views().layout->mainRect;
		int j = 0;
		for (int k = 0; k < 3; ++k)
			for (QVCombinationTextEdit* edit : columnEdits(e, k))
			{
				EXPECT_TRUE(edit->getCanSee());
				// Twelve equal cells fill the row and each editor sits in the middle of its own.
				// Editor 0 is at 1/24, editor 1 at 3/24 and editor 11 at 23/24 of the width. The
				// counter j runs on across the columns and is raised once per editor, inside the
				// expression.
				EXPECT_NEAR(edit->getViewSize().getCenter().x,
				            J.left + (1 / 24.f + j++ / 12.f) * J.getWidth(), 0.01);
			}
		for (int k = 0; k < 3; ++k)
			EXPECT_TRUE(listedControl(e, "outputBar", k)->getCanSee()) << k;
	}
}

TEST(EditorPedalType, OneOutputHidesTheSecondColumn)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	// The three-output type is laid out first so that the second and third columns have been shown
	// before the one-output type has to hide them.
	h.showJackPage(kPedalTripleSwitch);
	h.showJackPage(kPedalExpression);
	// The casts bring the different control classes to one pointer type, which the braced list
	// needs for its element type to be deduced.
	for (QVExt* view :
	     {static_cast<QVExt*>(pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 1)),
	      static_cast<QVExt*>(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kChannel, 1)),
	      static_cast<QVExt*>(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, 2)),
	      listedControl(e, "outputBar", 2),
	      static_cast<QVExt*>(pageControl<QVTextButton>(e, ControlTag::kInvert, 1)),
	      static_cast<QVExt*>(pageControl<QVTextButton>(e, ControlTag::kToggle, 2)),
	      static_cast<QVExt*>(pageControl<QVMultiValueSwitch>(e, ControlTag::kRealtime[1], 1)),
	      static_cast<QVExt*>(pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 2))})
		EXPECT_FALSE(view->getCanSee());
	// Output 1's picker takes the mode bar's right 93 %.
	EXPECT_EQ(pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 0)->getViewSize(),
	          QVDrawTools::getSmallerRect(e.views().layout->getModeBar(), 0.93, 1, 11));
}

// The three-button footswitch makes the MIDI value editors small, once
// however often it is laid out; a two-output pedal after it makes them big
// again around the centres they had (the third column's, which it does not
// place, around the row's).
TEST(EditorMIDIControls, ThreeColumnsMakeTheEditorsSmallerOnceOthersBiggerAroundTheirCentres)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	// Gives twelve points, column by column and in the order of columnEdits. The index i in the
	// loop below walks the editors in the same order, so the two have to be changed together.
	const auto centres = [&] {
		std::vector<CPoint> all;
		for (int k = 0; k < 3; ++k)
			for (QVCombinationTextEdit* edit : columnEdits(e, k))
				all.push_back(edit->getViewSize().getCenter());
		return all;
	};
	h.showJackPage(kPedalFootswitch);
	const std::vector<CPoint> twoOutputs = centres();
	h.showJackPage(kPedalTripleSwitch);
	const std::vector<CPoint> threeOutputs = centres();
	const struct
	{
		OX_PedalType type;
		double w, h;
		float caption, value, picker;
	} steps[] = {{kPedalTripleSwitch, 35, 21, 7, 10, 8}, {kPedalFootswitch, 50, 30, 9, 12, 10}};
	// The three-button type is already laid out when the first step shows it again. Shrinking by
	// 0.7 a second time would give 24.5 instead of 35, which this step would catch. The second
	// step then goes back to the big size.
	for (const auto& step : steps)
	{
		SCOPED_TRACE(static_cast<int>(step.type));
		h.showJackPage(step.type);
		size_t i = 0;
		for (int k = 0; k < 3; ++k)
			for (QVCombinationTextEdit* edit : columnEdits(e, k))
			{
				const CRect r = edit->getViewSize();
				EXPECT_NEAR(r.getWidth(), step.w * e.windowScale(), 0.01);
				EXPECT_NEAR(r.getHeight(), step.h * e.windowScale(), 0.01);
				// The two-output pedal places its own two columns, so they return to the centres
				// measured at the start. The third column is only made bigger, so it keeps the
				// centres from the three-output row. The condition takes in both the type and the
				// column.
				const CPoint& was = step.type == kPedalFootswitch && k < 2 ? twoOutputs[i] : threeOutputs[i];
				EXPECT_NEAR(r.getCenter().x, was.x, 0.01);
				EXPECT_NEAR(r.getCenter().y, was.y, 0.01);
				++i;
				EXPECT_EQ(edit->titleFontSize, step.caption);
				EXPECT_EQ(edit->fontSize, step.value);
				// The rebuilt parts keep the output and the channel's count.
				EXPECT_EQ(edit->field->getSubIndex(), k);
				EXPECT_EQ(edit->field->allowMax, edit == columnEdits(e, k)[0]);
			}
		for (auto* picker : pageControls<QVOpenTileSelector>(e, ControlTag::kFunction, 3))
			EXPECT_EQ(picker->fontSize, step.picker);
	}
}

TEST(EditorJackPage, ConnectingShowsThePageFrameAndLosingTheUnitsHidesEverything)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	// The state is set by hand along with the call, both here and at the disconnect below, so that
	// the flag and the visibility asked for agree.
	e.windowState().connectedState = true;
	e.setControlsVisible(true);
	std::vector<QVExt*> frame{pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 0),
	                          pageControl<QVTextButton>(e, ControlTag::kSensing),
	                          pageView<QVOpttionButtons>(e)};
	for (int k = 0; k < 3; ++k)
		frame.push_back(listedControl(e, "outputBar", k));
	for (QVExt* view : frame)
		EXPECT_TRUE(view->getCanSee());
	// The rest waits for the jack's pedal type.
	EXPECT_FALSE(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kChannel, 0)->getCanSee());
	EXPECT_FALSE(pageControl<QVOpenTileSelector>(e, ControlTag::kBehaviour, 0)->getCanSee());

	// A full page is laid out first, so the disconnect has controls of all three columns to hide
	// and not only the page frame checked above.
	h.showJackPage(kPedalTripleSwitch);
	e.windowState().connectedState = false;
	e.setControlsVisible(false);
	// The table of the creation test serves as a plain list here; neither its order nor its tags
	// matter, only that each named control is hidden.
	for (const Row& row : expectedRows())
		EXPECT_FALSE(listedControl(e, row.name, row.index)->getCanSee()) << nameOf(row);
}

namespace {

// The column is the slot on the page, so for type 7 column 2 stands for output 0. The codes are
// compared in order, and an empty list means that the picker must have no tiles.
struct MenuCase
{
	const char* what;
	int type;
	int column;
	int8_t firmware[4];
	uint8_t layoutVersion;
	uint8_t model;
	// Several cases differ in one thing only and so mark where a tile comes in. The ribbon has 1,
	// 4, 6 on 2.8.3 and gains 21 and 47 on 2.8.4. The expression menu on 2.9.4 has 57 for model 3
	// but not for the single jack of model 4. A changed rule should keep such a pair.
	std::vector<int64_t> codes;
};

// Model 4 (OX2): one jack, model number 2 or more. Model 3 (OXQ2): four
// jacks, model number 2 or more. Model 1 (OXQ): four jacks, model number 1.
const MenuCase kMenus[] = {
    {"expression on 2.1, no global block", 0, 0, {2, 1, 0, 0}, 10, 4, {1, 4}},
    {"expression on 2.9.3.4, OXQ2", 0, 0, {2, 9, 3, 4}, 11, 3, {1, 4, 6, 25, 31, 40, 49, 54, 11, 10, 45}},
    {"hi-hat on 2.9.3, OXQ2", 2, 0, {2, 9, 3, 0}, 11, 3, {1, 4, 6, 25, 31, 40, 49, 11, 10, 45}},
    {"expression on 2.9.4, OXQ2", 0, 0, {2, 9, 4, 0}, 11, 3, {1, 4, 6, 25, 31, 40, 49, 54, 57, 11, 10, 45}},
    {"expression on 2.9.4, single jack",
     0,
     0,
     {2, 9, 4, 0},
     11,
     4,
     {1, 4, 6, 25, 31, 40, 49, 54, 11, 10, 45}},
    {"expression on 2.8.5, OXQ (model 1)", 0, 0, {2, 8, 5, 0}, 11, 1, {1, 4, 6, 11, 10}},
    {"ribbon on 2.8.4, no global block", 4, 0, {2, 8, 4, 0}, 10, 4, {1, 4, 6, 21, 47}},
    {"ribbon on 2.8.3", 4, 0, {2, 8, 3, 0}, 10, 4, {1, 4, 6}},
    {"footswitch on 2.9.4, single jack",
     3,
     0,
     {2, 9, 4, 0},
     11,
     4,
     {1, 2, 3, 22, 14, 25, 31, 37, 49, 54, 56}},
    {"footswitch on 2.9.4, OXQ2", 3, 1, {2, 9, 4, 0}, 11, 3, {1, 2, 3, 22, 14, 25, 31, 37, 49, 54, 56, 57}},
    {"footswitch on 2.6, no global block", 3, 0, {2, 6, 0, 0}, 10, 4, {1, 2, 3, 20, 16, 19}},
    {"footswitch on 2.5, no global block", 1, 0, {2, 5, 0, 0}, 10, 4, {1, 2, 3, 16}},
    {"footswitch on 2.4", 8, 1, {2, 4, 0, 0}, 11, 4, {1, 2, 3, 14}},
    {"encoder rotation on 2.9.4, OXQ2", 5, 0, {2, 9, 4, 0}, 11, 3, {1, 4, 6, 2, 25, 31, 40, 49, 54, 57}},
    {"encoder rotation on 2.9.3, single jack", 5, 0, {2, 9, 3, 0}, 11, 4, {1, 4, 6, 2, 25, 31, 40, 49}},
    {"encoder button on 2.8.7", 5, 1, {2, 8, 7, 0}, 11, 4, {1, 2, 3, 22, 14, 25, 31, 37, 49}},
    {"piano sustain column on 2.9.4", 7, 2, {2, 9, 4, 0}, 11, 3, {1, 4, 6, 49, 25, 31, 40}},
    {"piano soft column on 2.8.6", 7, 0, {2, 8, 6, 0}, 11, 3, {1, 2, 3, 22, 14, 25, 31, 37}},
    {"three-button footswitch on 2.9.4",
     6,
     2,
     {2, 9, 4, 0},
     11,
     3,
     {1, 2, 3, 22, 14, 25, 31, 37, 49, 54, 56, 57}},
    {"no kind (9)", 9, 0, {2, 9, 4, 0}, 11, 3, {}},
    {"no kind (255)", 255, 0, {2, 9, 4, 0}, 11, 3, {}},
};

} // namespace

TEST(EditorMenus, FunctionMenusByTypeOutputFirmwareAndUnit)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	for (const MenuCase& c : kMenus)
	{
		SCOPED_TRACE(c.what);
		// The layout version and the model are stored before the page is shown, because the menu
		// is built while the page is laid out and depends on both.
		curDevMem.store(OndixDevMem{c.layoutVersion, 0, c.model, 0, 0, 0, {0, 0}});
		// Laid out twice: a rebuild replaces the list.
		for (int round = 0; round < 2; ++round)
			h.showJackPage(static_cast<OX_PedalType>(c.type), c.firmware[0], c.firmware[1], c.firmware[2],
			               c.firmware[3]);
		const QVOpenTileSelector& picker = *listedControl<QVOpenTileSelector>(e, "functionPicker", c.column);
		std::vector<int64_t> codes;
		for (const QVTileChoice* tile = picker.firstChoice; tile; tile = tile->next)
		{
			codes.push_back(tile->value);
			EXPECT_NE(tile->artwork, nullptr);
		}
		EXPECT_EQ(codes, c.codes);
		// The count kept by the picker must agree with the length of the list. After two layouts,
		// a rebuild that added to the old tiles would show here as well as in the codes.
		EXPECT_EQ(picker.choiceCount, static_cast<int>(c.codes.size()));
		EXPECT_EQ(picker.columns, 3);
	}
}

TEST(EditorMenus, TextsAndColumnsAsTheUnitNamesThem)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	curDevMem.store(OndixDevMem{11, 0, 3, 0, 0, 0, {0, 0}});
	h.showJackPage(kPedalEncoder, 2, 9, 4);
	EXPECT_STREQ(pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 0)->firstChoice->description,
	             "Control a variable parameter");
	h.showJackPage(kPedalFootswitch, 2, 9, 4);
	std::vector<std::tuple<std::string, std::string, int>> tiles;
	for (const QVTileChoice* t = pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 0)->firstChoice; t;
	     t = t->next)
		tiles.emplace_back(t->name, t->description, t->column);
	// Texts are compared letter for letter, so their spelling here has to follow the tiles
	// exactly. The column is a property of the tile and not its place in the list: index 4 counted
	// across three columns would be 1, yet this tile has 0.
	EXPECT_EQ(tiles[4],
	          std::make_tuple(std::string("Keypress"), std::string("Send keystoke with modifiers"), 0));
	EXPECT_EQ(tiles.back(),
	          std::make_tuple(std::string("Send SysEx"), std::string("Send a a SysEx message"), 1));
	// Layout version 10 in place of 11 gives the other footswitch menu, the one without the global
	// block. The text checked below is that of its fourth tile, three steps after the first.
	curDevMem.store(OndixDevMem{10, 0, 3, 0, 0, 0, {0, 0}});
	h.showJackPage(kPedalFootswitch, 2, 6);
	EXPECT_STREQ(pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 0)
	                 ->firstChoice->next->next->next->description,
	             "Transforer jump to channel");
}

TEST(EditorMenus, PedalTypeBuildsTheMenuOfEveryShownOutput)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	curDevMem.store(OndixDevMem{11, 0, 3, 0, 0, 0, {0, 0}});
	h.showJackPage(kPedalPiano, 2, 9, 4);
	// Columns 0 and 2 of a piano pedal: outputs 1 and 0.
	EXPECT_EQ(listedControl<QVOpenTileSelector>(e, "functionPicker", 2)->choiceCount, 7);
	// Seven is the length of the sustain column's menu. The first slot, which works as a switch,
	// has a longer one, so a menu built by slot instead of by output would fail one of the two
	// checks.
	EXPECT_GT(listedControl<QVOpenTileSelector>(e, "functionPicker", 0)->choiceCount, 7);
	// A kind the editor does not know: one output, an empty menu.
	h.showJackPage(static_cast<OX_PedalType>(200), 2, 9, 4);
	// The same picker held a full menu a moment ago, so a count of 0 shows that an unknown type
	// clears the old tiles and does not leave them standing.
	EXPECT_EQ(pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 0)->choiceCount, 0);
	EXPECT_TRUE(pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 0)->getCanSee());
	EXPECT_FALSE(pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 1)->getCanSee());
}

TEST(EditorPedalType, FirmwareAndTypeGateThePedalAreaControls)
{
	struct Case
	{
		// Neighbouring rows sit on both sides of a firmware limit. The swap button is hidden on
		// 2.9.0 and shown on 2.9.1, and position tracking is missing for type 4 on 2.8.5 and there
		// on 2.8.6. The flags stand in the order of the names below, so a new one has to be added
		// to each row.
		int type;
		int8_t firmware[3];
		bool swap, release, tracking, calibrate, curve, smoothing, level;
	} cases[] = {
	    {3, {2, 9, 0}, false, false, false, false, false, false, false},
	    {3, {2, 9, 1}, true, false, false, false, false, false, false},
	    {8, {2, 9, 3}, true, false, false, false, false, false, false},
	    {4, {2, 8, 5}, false, true, false, true, true, false, true},
	    {4, {2, 8, 6}, false, true, true, true, true, false, true},
	    {2, {2, 7, 0}, false, false, false, true, true, true, true},
	    {0, {2, 9, 3}, false, false, false, true, true, false, true},
	    {1, {2, 9, 3}, false, false, false, false, false, false, false},
	    {6, {2, 9, 3}, false, false, false, false, false, false, false},
	    {7, {2, 9, 3}, false, false, false, true, false, false, false},
	    {12, {2, 9, 3}, false, false, false, true, false, false, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE("type " + std::to_string(c.type) + " firmware 2." + std::to_string(c.firmware[1]) + "." +
		             std::to_string(c.firmware[2]));
		HeadlessEditor h;
		ASSERT_TRUE(h.attach());
		Editor& e = *h.editor;
		h.showJackPage(static_cast<OX_PedalType>(c.type), c.firmware[0], c.firmware[1], c.firmware[2]);
		EXPECT_EQ(pageControl<QVNewTextButton>(e, ControlTag::kSwap)->getCanSee(), c.swap);
		EXPECT_EQ(pageControl<QVMultiValueSwitch>(e, ControlTag::kReleaseBehavior)->getCanSee(), c.release);
		EXPECT_EQ(pageControl<QVMultiValueSwitch>(e, ControlTag::kPositionTracking)->getCanSee(), c.tracking);
		EXPECT_EQ(pageControl<QVTextButton>(e, ControlTag::kCalibrate)->getCanSee(), c.calibrate);
		EXPECT_EQ(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve)->getCanSee(), c.curve);
		// The bar behind the curve has no flag of its own; it has to appear and vanish together
		// with the curve.
		EXPECT_EQ(listedControl(e, "curveBar")->getCanSee(), c.curve);
		EXPECT_EQ(pageControl<QVTextButton>(e, ControlTag::kSmoothing)->getCanSee(), c.smoothing);
		EXPECT_EQ(pageView<VertInd>(e)->getCanSee(), c.level);
		EXPECT_EQ(pageView<Ped>(e)->pedalType, c.type);
		// The selector holds the type as a fraction of 127, so type 12 is about 0.0945. The
		// comparison allows for float rounding, while the pedal picture above keeps the type as a
		// whole number.
		EXPECT_FLOAT_EQ(pageControl<PedSelector>(e, ControlTag::kPedalKind)->getValue(), c.type / 127.f);
	}
}
