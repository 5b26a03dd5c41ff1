// The jack page's columns laid out by their outputs' modes: one table over
// pedal type, column, modes and sub-modes, firmware, unit, the switch-type
// flag and the input's latch state, to what each column shows, its
// captions, ranges, text lengths, fonts and places; and the sequences that
// depend on the mode shown before.
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include "app/editor/ControlTags.h"
#include "app/editor/OXCLayout.h"
#include "app/editor/jackpage/OutputModes.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/GestureSwitches.h"
#include "app/views/InputType.h"
#include "app/views/InstanceSelector.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/OX_SysEx_View.h"
#include "app/views/Ped.h"
#include "app/views/VertInd.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVControlArrow.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/ranges/QVVertSlider.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/views/QVTextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace VSTGUI;
using editor_test::chooseInPicker;
using editor_test::HeadlessEditor;
using editor_test::listedControl;
using editor_test::pageControl;
using editor_test::pageView;

namespace {

// A control of the jack page: a per-column one with its column, or one of
// the page's own.
enum Kind
{
	kFunction,
	kBehaviour,
	kChannel,
	kCC,
	kMin,
	kMax,
	kToggle,
	kInvert,
	kOnly127,
	kInstance,
	kRealtime,
	kSysEx,
	kInputType,
	kKey,        // index 0..5
	kLatch,      // 0 column 0's warning, 1 the other columns'
	kKeyWarning, // 0 column 0's warning, 1 column 1's
	kDeadZone,
	kLink,
	kGestures,
	kSmoothing,
	kHiHatMin,
};

struct Ref
{
	Kind kind;
	int index = 0;
};

// The control by its member in JackControls.h: the table names columns,
// and a piano pedal's columns are not its outputs' sub-indexes.
QVExt* viewOf(Editor& e, Ref r)
{
	// The members in the order of Kind (the warnings by column below).
	static const char* const members[] = {
	    "functionPicker", "behaviourPicker", "channelEdit",  "ccEdit",          "minEdit",
	    "maxEdit",        "toggleButton",    "invertButton", "only127Button",   "instanceSelector",
	    "realtimeSwitch", "sysExView",       "inputType",    "keyboardIcon",    nullptr,
	    nullptr,          "deadZoneEdit",    "linkButton",   "gestureSwitches", "smoothingEdit",
	    "hiHatMinEdit"};
	static_assert(std::size(members) == kHiHatMin + 1);
	if (r.kind == kLatch)
		return listedControl(e, r.index == 0 ? "latchWarning" : "warningLabel2");
	if (r.kind == kKeyWarning)
		return listedControl(e, r.index == 0 ? "keyboardWarning" : "warningLabel4");
	return listedControl(e, members[r.kind], r.kind < kLatch ? r.index : -1);
}

QVCombinationTextEdit* editOf(Editor& e, Ref r) { return dynamic_cast<QVCombinationTextEdit*>(viewOf(e, r)); }

struct Firmware
{
	int8_t major, minor, patch, build;
};
constexpr Firmware kNew{2, 9, 4, 7};
constexpr Firmware kOld{2, 9, 4, 6};

// Units by their memory header: OXQ2 (four jacks, global block), OX2 (one
// jack, global block) and an OX2 of layout 10 (no global block).
enum Unit
{
	kOXQ2,
	kOX2,
	kNoGlobalBlock,
};

struct ModeCase
{
	const char* what;
	int type;
	int modes[3];     // outputMode of outputs 0, 1, 2
	int subs[3] = {}; // outputSubMode
	Firmware firmware = kNew;
	Unit unit = kOXQ2;
	uint8_t flags = 0x40; // outputFlags of every output
	bool latch = false;   // the switch-type buttons set to "Latch"
	bool keyboardOff = false;
	std::vector<std::pair<Ref, bool>> shown{};
	std::vector<std::pair<Ref, std::string>> captions{};
	// Editor, shown range; text length; value font. An empty list checks none.
	std::vector<std::tuple<Ref, float, float, int, float>> fields{};
	// Centre on the selector row at x of the jack panel.
	std::vector<std::pair<Ref, double>> places{};
	// The sub-modes after the set-up, and the behaviour picker shown for each column.
	std::vector<int> subsAfter{};
	// The function picker's tile of each column (first tile when the mode has none).
	std::vector<int> tiles{};
};

const ModeCase kCases[] = {
    {.what = "expression, Control Change",
     .type = 0,
     .modes = {1, 1, 1},
     .flags = 0,
     .shown = {{{kChannel}, true},
               {{kCC}, true},
               {{kMin}, true},
               {{kMax}, true},
               {{kInvert}, true},
               {{kToggle}, false},
               {{kBehaviour}, false},
               {{kSmoothing}, true},
               {{kHiHatMin}, false},
               {{kGestures}, false},
               {{kDeadZone}, false},
               {{kLink}, false},
               {{kMin, 1}, false}},
     .captions = {{{kCC}, "CC"}, {{kMin}, "Min"}, {{kMax}, "Max"}},
     .fields = {{{kMin}, 0, 127, 3, 12}, {{kMax}, 0, 127, 3, 12}},
     .places = {{{kChannel}, 0.5625}, {{kCC}, 0.6875}, {{kMin}, 0.8125}, {{kMax}, 0.9375}},
     .subsAfter = {0, 0, 0},
     .tiles = {1}},
    {.what = "expression, PitchBend on 2.8.5.20 with the global block: the dead zone",
     .type = 0,
     .modes = {4, 1, 1},
     .firmware = {2, 8, 5, 20},
     .flags = 0,
     .shown = {{{kDeadZone}, true}, {{kCC}, false}, {{kMin}, false}, {{kChannel}, true}},
     .fields = {{{kMin}, 0, 16383, 5, 9}},
     .tiles = {4}},
    {.what = "expression, PitchBend on 2.8.5.19: no dead zone",
     .type = 0,
     .modes = {4, 1, 1},
     .firmware = {2, 8, 5, 19},
     .flags = 0,
     .shown = {{{kDeadZone}, false}}},
    {.what = "expression, PitchBend without the global block: no dead zone",
     .type = 0,
     .modes = {4, 1, 1},
     .unit = kNoGlobalBlock,
     .flags = 0,
     .shown = {{{kDeadZone}, false}}},
    {.what = "expression with switches",
     .type = 0,
     .modes = {45, 1, 1},
     .flags = 0,
     .shown =
         {{{kGestures}, true}, {{kMin, 1}, true}, {{kMax, 1}, true}, {{kOnly127, 1}, true}, {{kCC}, true}},
     .captions = {{{kMin, 1}, "SW1 CC"}, {{kMax, 1}, "SW2 CC"}},
     .fields = {{{kMin, 1}, 0, 127, 3, 0}, {{kMax, 1}, 0, 127, 3, 0}},
     .places = {{{kCC}, 0.6875}, {{kMin, 1}, 0.8125}, {{kMax, 1}, 0.9375}}},
    {.what = "hi-hat, Hihat Mode",
     .type = 2,
     .modes = {10, 1, 1},
     .flags = 0,
     .shown =
         {{{kHiHatMin}, true}, {{kSmoothing}, false}, {{kMin, 1}, true}, {{kMax, 1}, true}, {{kMin}, false}},
     .captions = {{{kMin, 1}, "PEDAL"}, {{kMax, 1}, "SPLASH"}},
     .places = {{{kCC}, 0.6875}, {{kMin, 1}, 0.8125}, {{kMax, 1}, 0.9375}}},
    {.what = "hi-hat, Note Mode",
     .type = 2,
     .modes = {11, 1, 1},
     .flags = 0,
     .shown = {{{kMin, 1}, true}, {{kMax, 1}, false}},
     .captions = {{{kMin, 1}, "NOTE"}}},
    {.what = "ribbon, Ribbon Note Bend",
     .type = 4,
     .modes = {21, 1, 1},
     .flags = 0,
     .shown = {{{kMin, 1}, true}, {{kMax, 1}, true}, {{kSmoothing}, true}},
     .captions = {{{kMin, 1}, "NOTE"}, {{kMax, 1}, "VELOCITY"}},
     .places = {{{kMin, 1}, 0.6875}, {{kMax, 1}, 0.8125}}},
    {.what = "expression, NRPN",
     .type = 0,
     .modes = {49, 1, 1},
     .flags = 0,
     .shown = {{{kCC}, true}, {{kMin}, true}, {{kMax}, true}},
     .captions = {{{kCC}, "Param"}, {{kMin}, "Min"}, {{kMax}, "Max"}},
     .fields = {{{kMin}, 0, 16383, 5, 9}, {{kMax}, 0, 16383, 5, 9}}},
    {.what = "sustain in Control Change: TOGGLE while momentary",
     .type = 1,
     .modes = {1, 1, 1},
     .shown = {{{kToggle}, true}, {{kInputType}, true}, {{kBehaviour}, true}, {{kInvert}, true}},
     .captions = {{{kMin}, "Release"}, {{kMax}, "Pressed"}},
     .places = {{{kChannel}, 0.3125}, {{kCC}, 0.4375}, {{kMin}, 0.5625}, {{kMax}, 0.6875}}},
    {.what = "sustain in Control Change: no TOGGLE while latching",
     .type = 1,
     .modes = {1, 1, 1},
     .flags = 0,
     .shown = {{{kToggle}, false}}},
    {.what = "sustain in short/long: no TOGGLE even while momentary",
     .type = 1,
     .modes = {1, 1, 1},
     .subs = {1, 0, 0},
     .shown = {{{kToggle}, false}, {{kCC}, false}, {{kOnly127}, true}, {{kInvert}, false}},
     .captions = {{{kMin}, "Short CC"}, {{kMax}, "Long CC"}}},
    {.what = "footswitch short/long on a latching input: the latch warning",
     .type = 3,
     .modes = {1, 1, 1},
     .subs = {1, 0, 0},
     .latch = true,
     .shown = {{{kLatch, 0}, true}},
     .captions = {{{kMin}, "Short CC"}, {{kMax}, "Long CC"}}},
    {.what = "footswitch short/long on a momentary input: no warning",
     .type = 3,
     .modes = {1, 1, 1},
     .subs = {1, 0, 0},
     .shown = {{{kLatch, 0}, false}}},
    {.what = "footswitch Note with short/long: the sub-mode drops to press/release",
     .type = 3,
     .modes = {3, 1, 1},
     .subs = {1, 0, 0},
     .shown = {{{kBehaviour}, true}, {{kCC}, true}, {{kMax}, true}, {{kMin}, false}},
     .captions = {{{kCC}, "Note"}, {{kMax}, "Velocity"}},
     .places = {{{kCC}, 0.3125}, {{kMax}, 0.4375}},
     .subsAfter = {0, 0, 0}},
    {.what = "footswitch Transformer Channel below 2.9.4.7: inc/dec forced",
     .type = 3,
     .modes = {25, 1, 1},
     .firmware = kOld,
     .subsAfter = {2, 0, 0}},
    {.what = "footswitch Transformer Channel, press/release",
     .type = 3,
     .modes = {25, 1, 1},
     .shown = {{{kMin}, true}, {{kMax}, true}, {{kChannel}, false}, {{kCC}, false}, {{kInstance}, true}},
     .captions = {{{kMin}, "Release"}, {{kMax}, "Pressed"}},
     .fields = {{{kMin}, 1, 16, 2, 12}, {{kMax}, 1, 16, 2, 12}},
     .places = {{{kMin}, 0.1875}, {{kMax}, 0.3125}},
     .subsAfter = {0, 0, 0}},
    {.what = "footswitch Transformer Channel on a single-jack unit: no instance",
     .type = 3,
     .modes = {25, 1, 1},
     .unit = kOX2,
     .shown = {{{kInstance}, false}}},
    {.what = "dual footswitch linked",
     .type = 3,
     .modes = {1, 1, 1},
     .subs = {3, 0, 0},
     .shown = {{{kLink}, true},
               {{kBehaviour}, false},
               {{kFunction, 1}, false},
               {{kBehaviour, 1}, false},
               {{kInputType, 1}, false},
               {{kChannel, 1}, false},
               {{kCC, 1}, false},
               {{kMin, 1}, false},
               {{kMax, 1}, false},
               {{kToggle, 1}, false},
               {{kInvert, 1}, false},
               {{kOnly127, 1}, false},
               {{kToggle}, false},
               {{kInvert}, false}},
     .captions = {{{kMin}, "Min"}, {{kMax}, "Max"}},
     .places = {{{kChannel}, 0.3125}, {{kCC}, 0.4375}, {{kMin}, 0.5625}, {{kMax}, 0.6875}}},
    {.what = "dual footswitch, output 0 linked but in Note: not linked",
     .type = 8,
     .modes = {3, 1, 1},
     .subs = {3, 0, 0},
     .shown = {{{kLink}, false}, {{kFunction, 1}, true}, {{kCC, 1}, true}}},
    {.what = "footswitch Keypress short/long: two icons",
     .type = 3,
     .modes = {14, 14, 1},
     .subs = {1, 0, 0},
     .shown =
         {{{kKey, 0}, true}, {{kKey, 1}, true}, {{kKey, 2}, true}, {{kKey, 3}, false}, {{kChannel}, false}}},
    {.what = "footswitch Keypress with the keyboard interface off",
     .type = 3,
     .modes = {14, 14, 1},
     .keyboardOff = true,
     .shown = {{{kKeyWarning, 0}, true}, {{kKeyWarning, 1}, true}, {{kKey, 0}, true}, {{kKey, 1}, false}}},
    {.what = "footswitch System Realtime and Send SysEx",
     .type = 3,
     .modes = {56, 57, 1},
     .shown = {{{kRealtime, 0}, true},
               {{kSysEx, 0}, false},
               {{kSysEx, 1}, true},
               {{kRealtime, 1}, false},
               {{kChannel, 0}, false}},
     .fields = {{{kMin, 1}, 0, 16383, 5, 9}},
     .places = {{{kRealtime}, 0.25}, {{kSysEx, 1}, 0.625}}},
    {.what = "piano pedals: the first column reads output 1",
     .type = 7,
     .modes = {1, 14, 2},
     .shown = {{{kKey, 0}, true},
               {{kChannel, 0}, false},
               {{kCC, 1}, false},
               {{kCC, 2}, true},
               {{kBehaviour, 0}, true}},
     .fields = {{{kMin, 2}, 0, 127, 3, 10}},
     .places = {{{kChannel, 1}, 9 / 24.0}, {{kMax, 1}, 15 / 24.0}},
     .subsAfter = {0, 0, 0},
     .tiles = {14, 2, 1}},
    {.what = "three-button footswitch, 14-bit CC in small fields",
     .type = 6,
     .modes = {54, 1, 1},
     .shown = {{{kMin}, true}},
     .fields = {{{kMin}, 0, 16383, 5, 7}},
     .places = {{{kChannel}, 1 / 24.0}, {{kCC}, 3 / 24.0}, {{kMin}, 5 / 24.0}, {{kMax}, 7 / 24.0}}},
    {.what = "modes from the unit no menu offers",
     .type = 3,
     .modes = {63, 44, 1},
     .subs = {2, 1, 0},
     .shown = {{{kInvert, 0}, true}, {{kCC, 0}, true}, {{kMin, 0}, false}},
     .subsAfter = {0, 0, 0},
     .tiles = {1, 1}},
};

// The case as the unit and a user bring it: the unit's memory page with the
// switch-type flags, the switch-type buttons clicked to "Latch" when asked,
// then each output's mode and behaviour picked.
void applyCase(HeadlessEditor& h, const ModeCase& c)
{
	Editor& e = *h.editor;
	const OndixDevMem headers[] = {
	    {11, 0, 3, 0, 0, 0, {0, 0}}, {11, 0, 4, 0, 0, 0, {0, 0}}, {10, 0, 4, 0, 0, 0, {0, 0}}};
	curDevMem.store(headers[c.unit]);
	fwf.keyboardOff = c.keyboardOff ? 1 : 0;
	h.showJackPage(static_cast<OX_PedalType>(c.type), c.firmware.major, c.firmware.minor, c.firmware.patch,
	               c.firmware.build);
	h.applyPage({{0, 0, c.flags}, {0, 0, c.flags}, {0, 0, c.flags}});
	if (c.latch)
		for (int o = 0; o < 3; ++o)
			if (InputType* input = pageControl<InputType>(e, ControlTag::kSwitchType, o))
			{
				input->setValue(0.f);
				input->valueChanged();
			}
	h.setModes(c.modes, c.subs);
}

} // namespace

TEST(EditorModes, EachColumnFollowsItsOutputsMode)
{
	for (const ModeCase& c : kCases)
	{
		SCOPED_TRACE(c.what);
		HeadlessEditor h;
		ASSERT_TRUE(h.attach());
		Editor& e = *h.editor;
		applyCase(h, c);
		for (const auto& [ref, shown] : c.shown)
		{
			SCOPED_TRACE("control " + std::to_string(ref.kind) + "/" + std::to_string(ref.index));
			EXPECT_EQ(viewOf(e, ref)->getCanSee(), shown);
		}
		for (const auto& [ref, caption] : c.captions)
			EXPECT_STREQ(editOf(e, ref)->titleText, caption.c_str());
		for (const auto& [ref, min, max, chars, font] : c.fields)
		{
			SCOPED_TRACE("field " + std::to_string(ref.kind) + "/" + std::to_string(ref.index));
			QVCombinationTextEdit* edit = editOf(e, ref);
			EXPECT_EQ(edit->field->QVNumericTextEditData::min, min);
			EXPECT_EQ(edit->field->QVNumericTextEditData::max, max);
			EXPECT_EQ(edit->field->maxChars, chars);
			if (font != 0)
			{
				EXPECT_EQ(edit->field->fontSize, font);
			}
		}
		const CRect J = e.views().layout->mainRect;
		for (const auto& [ref, x] : c.places)
		{
			SCOPED_TRACE("place " + std::to_string(ref.kind) + "/" + std::to_string(ref.index));
			const CPoint centre = viewOf(e, ref)->owner->getViewSize().getCenter();
			EXPECT_NEAR(centre.x, J.left + x * J.getWidth(), 0.01);
			EXPECT_NEAR(centre.y, J.top + e.views().layout->selectorRowY * J.getHeight(), 0.01);
		}
		for (size_t o = 0; o < c.subsAfter.size(); ++o)
			EXPECT_EQ(pageControl<QVOpenTileSelector>(e, ControlTag::kBehaviour, static_cast<int>(o))
			              ->selectedValue,
			          c.subsAfter[o])
			    << "output " << o;
		for (size_t k = 0; k < c.tiles.size(); ++k)
			EXPECT_EQ(
			    listedControl<QVOpenTileSelector>(e, "functionPicker", static_cast<int>(k))->selectedValue,
			    c.tiles[k])
			    << "column " << k;
	}
}

// Keystrokes: in short/long both icons share the column's cell side by
// side; in press/release the first fills it.
TEST(EditorModes, KeystrokeIconsFillOrShareTheColumnsCell)
{
	for (const int sub : {1, 0})
	{
		SCOPED_TRACE(sub == 1 ? "short/long" : "press/release");
		HeadlessEditor h;
		ASSERT_TRUE(h.attach());
		Editor& e = *h.editor;
		applyCase(h, {"keys", 3, {1, 14, 1}, {0, sub, 0}});
		const CRect cell = e.views().layout->getKeyboardIcon(1, kPedalFootswitch, 14, 0);
		const CRect first = pageControl<KeyboardIcon>(e, ControlTag::kKeystrokeIcon, 2)->getViewSize();
		EXPECT_TRUE(pageControl<KeyboardIcon>(e, ControlTag::kKeystrokeIcon, 2)->getCanSee());
		EXPECT_EQ(pageControl<KeyboardIcon>(e, ControlTag::kKeystrokeIcon, 3)->getCanSee(), sub == 1);
		if (sub == 0)
		{
			EXPECT_EQ(first, cell);
			EXPECT_FALSE(pageView<Ped>(e)->showOutput[1]);
			continue;
		}
		const CRect second = pageControl<KeyboardIcon>(e, ControlTag::kKeystrokeIcon, 3)->getViewSize();
		EXPECT_NEAR(first.getCenter().x, cell.getCenter().x - 0.52 * cell.getWidth(), 1.0);
		EXPECT_NEAR(second.getCenter().x, cell.getCenter().x + 0.52 * cell.getWidth(), 1.0);
		EXPECT_LE(first.right, second.left);
		EXPECT_NEAR(first.left, std::round(first.left), 1e-4);
		EXPECT_NEAR(second.right, std::round(second.right), 1e-4);
	}
}

// Mode 4 widens the curve and the rate field to 14 bits; mode 1 brings the
// 7-bit ranges back.
TEST(EditorModes, PitchBendRangesAndBack)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	applyCase(h, {"pitch bend", 0, {4, 1, 1}, {0, 0, 0}});
	EXPECT_EQ(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve)->getLabelMax(), 16383.f);
	EXPECT_EQ(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve)->getLabelMin(), 0.f);
	EXPECT_EQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kChangeRate)
	              ->field->QVNumericTextEditData::min,
	          129.f);
	EXPECT_EQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kChangeRate)
	              ->field->QVNumericTextEditData::max,
	          103200.f);
	h.applyPage({{1}, {1}, {}});
	e.jackPage().serveModeRequests();
	EXPECT_EQ(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve)->getLabelMax(), 127.f);
	EXPECT_EQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kChangeRate)
	              ->field->QVNumericTextEditData::min,
	          1.f);
	EXPECT_EQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kChangeRate)
	              ->field->QVNumericTextEditData::max,
	          800.f);
	// A channel mode limits the curve to the channels and leaves the rate.
	h.applyPage({{16}, {1}, {}});
	e.jackPage().serveModeRequests();
	EXPECT_EQ(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve)->getLabelMax(), 16.f);
	EXPECT_EQ(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve)->getLabelMin(), 1.f);
	EXPECT_EQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kChangeRate)
	              ->field->QVNumericTextEditData::max,
	          800.f);
}

// After one of the modes that borrow column 1, the next change of column 0
// lays column 1 out again; after any other mode it does not.
TEST(EditorModes, ColumnOneLaidOutAgainAfterTheModesThatBorrowIt)
{
	for (const int before : {12, 13, 17, 28, 29, 30, 1})
	{
		SCOPED_TRACE("mode " + std::to_string(before));
		HeadlessEditor h;
		ASSERT_TRUE(h.attach());
		Editor& e = *h.editor;
		applyCase(h, {"before", 3, {before, 3, 1}, {0, 0, 0}});
		// Column 1 moved by hand; only a new layout puts it back.
		pageControl<QVStackedNumericTextEdit>(e, ControlTag::kNumber, 1)->setCenter(CPoint(1, 1));
		ASSERT_TRUE(chooseInPicker(e, *pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 0), 2));
		e.jackPage().serveModeRequests();
		const bool again = before != 1;
		EXPECT_EQ(
		    pageControl<QVStackedNumericTextEdit>(e, ControlTag::kNumber, 1)->getViewSize().getCenter() !=
		        CPoint(1, 1),
		    again);
		// Mode 2 borrows nothing: column 0 laid out again leaves column 1.
		pageControl<QVStackedNumericTextEdit>(e, ControlTag::kNumber, 1)->setCenter(CPoint(1, 1));
		ASSERT_TRUE(chooseInPicker(e, *pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 0), 2));
		e.jackPage().serveModeRequests();
		EXPECT_EQ(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kNumber, 1)->getViewSize().getCenter(),
		          CPoint(1, 1));
	}
}

// Leaving expression with switches takes its column-1 controls away.
TEST(EditorModes, LeavingExpressionWithSwitchesHidesItsSecondFields)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	applyCase(h, {"switches", 0, {10, 1, 1}, {0, 0, 0}});
	h.applyPage({{45}, {1}, {}});
	e.jackPage().serveModeRequests();
	EXPECT_TRUE(pageControl<QVTextButton>(e, ControlTag::kOnly127, 1)->getCanSee());
	EXPECT_TRUE(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, 1)->getCanSee());
	// Plain numbers after the hi-hat's note names.
	EXPECT_FALSE(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, 1)->field->noteMode);
	h.applyPage({{1}, {1}, {}});
	e.jackPage().serveModeRequests();
	for (QVExt* view : {static_cast<QVExt*>(pageControl<QVTextButton>(e, ControlTag::kOnly127, 1)),
	                    static_cast<QVExt*>(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, 1)),
	                    static_cast<QVExt*>(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMax, 1)),
	                    static_cast<QVExt*>(pageControl<GestureSwitches>(e, ControlTag::kGestures))})
		EXPECT_FALSE(view->getCanSee());
}

// The latch warning goes with the short/long behaviour: back in
// press/release it is hidden again.
TEST(EditorModes, LatchWarningOnlyWhileShortLong)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	applyCase(h, {.what = "latched", .type = 3, .modes = {1, 1, 1}, .subs = {1, 1, 0}, .latch = true});
	EXPECT_TRUE(listedControl(e, "latchWarning")->getCanSee());
	EXPECT_TRUE(listedControl(e, "warningLabel2")->getCanSee());
	h.applyPage({{1, 0}, {1, 2}, {1, 0}}); // latched switches: no 0x40 flag
	e.jackPage().serveModeRequests();
	EXPECT_FALSE(listedControl(e, "latchWarning")->getCanSee());
	EXPECT_FALSE(listedControl(e, "warningLabel2")->getCanSee());
}

// A mode request before the window is open, or after it closed, changes
// nothing.
TEST(EditorModes, NothingToLayOutWithoutTheWindow)
{
	HeadlessEditor h;
	const auto requestEveryColumn = [] {
		for (auto& request : oxuf.modeRequest)
			request = 14;
	};
	h.applyPage({{14}, {14}, {14}});
	requestEveryColumn();
	h.editor->jackPage().serveModeRequests();
	ASSERT_TRUE(h.attach());
	h.remove();
	requestEveryColumn();
	h.editor->jackPage().serveModeRequests();
	EXPECT_EQ(pageControl<QVOpenTileSelector>(*h.editor, ControlTag::kFunction, 0), nullptr);
	for (int o = 0; o < 3; ++o)
		EXPECT_EQ(pageControl<OX_SysEx_View>(*h.editor, ControlTag::kSysEx[o], o), nullptr);
	for (int i = 0; i < 6; ++i)
		EXPECT_EQ(listedControl(*h.editor, "keyboardIcon", i), nullptr);
}

// The values stay inside the three columns whatever the cache holds.
TEST(EditorModes, OutOfRangeCacheValuesStayInTheColumns)
{
	for (const int type : {0, 3, 6, 7, 9, 200})
	{
		HeadlessEditor h;
		ASSERT_TRUE(h.attach());
		Editor& e = *h.editor;
		applyCase(h, {"bad", type, {255, 64, 200}, {7, -1, 3}});
		for (int k = 0; k < 3; ++k)
			EXPECT_LT(listedControl<QVOpenTileSelector>(e, "functionPicker", k)->getSubIndex(), 3);
	}
}

// A mode that borrows column 1 (the hi-hat's, the ribbon's, expression with
// switches) kept on output 1 after the pedal kind changes to one whose
// column 1 is an output of its own, as the unit keeps it: no number field
// of one column lies on another's.
TEST(EditorModes, ModeKeptFromAnEarlierKindLeavesEveryColumnsFieldsApart)
{
	for (const int from : {10, 11, 21, 45})
		for (const int to : {3, 5, 6, 7, 8})
		{
			SCOPED_TRACE("mode " + std::to_string(from) + ", then kind " + std::to_string(to));
			HeadlessEditor h;
			ASSERT_TRUE(h.attach());
			Editor& e = *h.editor;
			const int modes[3] = {from, 1, 1};
			const int subs[3] = {0, 0, 0};
			h.showJackPage(from == 21 ? kPedalRibbon : kPedalHiHat);
			h.setModes(modes, subs);
			e.jackPage().setPedalType(static_cast<OX_PedalType>(to));
			h.setModes(modes, subs);

			const auto overlap = [](const CRect& a, const CRect& b) {
				return std::max(a.left, b.left) < std::min(a.right, b.right) &&
				       std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
			};
			std::vector<QVCombinationTextEdit*> shown;
			for (int k = 0; k < 3; ++k)
				for (QVCombinationTextEdit* edit :
				     {pageControl<QVStackedNumericTextEdit>(e, ControlTag::kChannel, k),
				      pageControl<QVStackedNumericTextEdit>(e, ControlTag::kNumber, k),
				      pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, k),
				      pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMax, k)})
					if (edit->getCanSee())
						shown.push_back(edit);
			for (size_t i = 0; i < shown.size(); ++i)
				for (size_t j = i + 1; j < shown.size(); ++j)
					EXPECT_FALSE(overlap(shown[i]->getViewSize(), shown[j]->getViewSize()))
					    << shown[i]->titleText << " " << static_cast<int>(shown[i]->subIndex) << " / "
					    << shown[j]->titleText << " " << static_cast<int>(shown[j]->subIndex);
		}
}

// The hi-hat threshold slider lies under the level bar: its thumb must show
// on both sides of the bar, the slider may hide nothing of the bar, and
// beside the bar it shows nothing but its thumb (its back is clear). Each
// case reaches the hi-hat mode through another mode first, as a user
// switching modes does.
TEST(EditorModes, HiHatThresholdThumbShowsOverTheLevelBarWithoutHidingIt)
{
	const struct
	{
		int width, height;
		OX_PedalType kind;
		int mode;
	} cases[] = {{1000, 600, kPedalHiHat, 10},
	             {1000, 600, kPedalHiHat, 11},
	             {500, 300, kPedalHiHat, 10},
	             {777, 466, kPedalRibbon, 10}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(::testing::Message()
		             << c.width << "x" << c.height << " kind " << c.kind << " mode " << c.mode);
		HeadlessEditor h(c.width, c.height);
		ASSERT_TRUE(h.attach());
		Editor& e = *h.editor;
		h.showJackPage(c.kind);
		const int subs[3] = {0, 0, 0};
		for (const int mode : {1, c.mode})
		{
			const int modes[3] = {mode, 1, 1};
			h.setModes(modes, subs);
		}
		ASSERT_TRUE(pageControl<QVVertSlider>(e, ControlTag::kThreshold)->getCanSee());
		ASSERT_TRUE(pageView<VertInd>(e)->getCanSee());
		ASSERT_EQ(pageView<VertInd>(e)->hihatMode, 1);
		// The level and the threshold zone inside the slider's span, the
		// thumb above both.
		pageView<VertInd>(e)->level = 0.55f;
		pageView<VertInd>(e)->hihatThreshold = 0.45f;
		pageControl<QVVertSlider>(e, ControlTag::kThreshold)->setValue(0.8f);

		const auto render = [&] {
			auto context = COffscreenContext::create(CPoint(c.width, c.height));
			h.drawWindow(context);
			return shared(context->getBitmap());
		};
		auto both = render();
		pageControl<QVVertSlider>(e, ControlTag::kThreshold)->setVisible(false);
		auto barAlone = render();
		pageControl<QVVertSlider>(e, ControlTag::kThreshold)->setVisible(true);

		CRect bar = pageView<VertInd>(e)->getViewSize();
		pageView<VertInd>(e)->translateToGlobal(bar);
		CRect slider = pageControl<QVVertSlider>(e, ControlTag::kThreshold)->getViewSize();
		pageControl<QVVertSlider>(e, ControlTag::kThreshold)->translateToGlobal(slider);
		ASSERT_GT(slider.getWidth(), bar.getWidth());
		const double thumbTop =
		    slider.top +
		    (slider.getHeight() - pageControl<QVVertSlider>(e, ControlTag::kThreshold)->handleHeight) * 0.2;
		const double thumbBottom =
		    thumbTop + pageControl<QVVertSlider>(e, ControlTag::kThreshold)->handleHeight;
		const auto differ = [](const CColor& a, const CColor& b) {
			return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) > 12;
		};
		// Pixels of the whole columns from `left` to `right` that differ
		// without the slider; the thumb's rows skipped when asked.
		const auto changed = [&](double left, double right, bool skipThumb) {
			int n = 0;
			for (int y = static_cast<int>(std::ceil(slider.top)); y < std::floor(slider.bottom); ++y)
			{
				if (skipThumb && y + 2 >= thumbTop && y - 2 < thumbBottom)
					continue;
				for (int x = static_cast<int>(std::ceil(left)); x < std::floor(right); ++x)
					n += differ(toolkit_test::pixelAt(both, x, y), toolkit_test::pixelAt(barAlone, x, y));
			}
			return n;
		};

		EXPECT_EQ(changed(bar.left, bar.right, false), 0) << "the slider hides part of the bar";
		EXPECT_EQ(changed(slider.left, bar.left, true), 0) << "the slider's back shows left of the bar";
		EXPECT_EQ(changed(bar.right, slider.right, true), 0) << "the slider's back shows right of the bar";

		// The thumb shows on both sides of the bar.
		const int thumbRow = static_cast<int>(
		    thumbTop + pageControl<QVVertSlider>(e, ControlTag::kThreshold)->handleHeight / 2);
		for (const double x : {(slider.left + 0.125 * slider.getWidth() + bar.left) / 2,
		                       (bar.right + slider.right - 0.125 * slider.getWidth()) / 2})
			EXPECT_TRUE(differ(toolkit_test::pixelAt(both, static_cast<int>(x), thumbRow),
			                   toolkit_test::pixelAt(barAlone, static_cast<int>(x), thumbRow)))
			    << "at x " << x;
	}
}

// Three narrow columns, their modes changed as a user does it (a 14-bit
// mode, then notes, then back): every shown value, at the widest its field
// takes, stays clear of its own step arrows.
TEST(EditorModes, NarrowColumnValuesKeepClearOfTheirArrows)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	h.showJackPage(kPedalTripleSwitch, 2, 9, 5, 17);
	const int subModes[3] = {0, 0, 0};
	auto context = COffscreenContext::create(e.getFrame()->getViewSize().getSize());
	ASSERT_TRUE(context);
	const int steps[][3] = {{1, 1, 1}, {1, 57, 1}, {3, 1, 16}, {1, 1, 1}};
	for (const auto& modes : steps)
	{
		SCOPED_TRACE("modes " + std::to_string(modes[0]) + " " + std::to_string(modes[1]) + " " +
		             std::to_string(modes[2]));
		h.setModes(modes, subModes);
		int checked = 0;
		for (int c = 0; c < 3; ++c)
			for (QVCombinationTextEdit* edit :
			     {pageControl<QVStackedNumericTextEdit>(e, ControlTag::kChannel, c),
			      pageControl<QVStackedNumericTextEdit>(e, ControlTag::kNumber, c),
			      pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, c),
			      pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMax, c)})
			{
				edit->field->setValue(1.f);
				edit->field->setDirty(true);
			}
		h.drawWindow(context, 1);
		for (int c = 0; c < 3; ++c)
			for (QVCombinationTextEdit* edit :
			     {pageControl<QVStackedNumericTextEdit>(e, ControlTag::kChannel, c),
			      pageControl<QVStackedNumericTextEdit>(e, ControlTag::kNumber, c),
			      pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, c),
			      pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMax, c)})
			{
				if (!edit->getCanSee() || !edit->field->getCanSee())
					continue;
				SCOPED_TRACE(std::string(edit->titleText) + " \"" + edit->field->getText().getString() +
				             "\"");
				const auto& text = edit->field->shownParts();
				const auto& down = edit->downArrow->shownParts();
				const auto& up = edit->upArrow->shownParts();
				ASSERT_TRUE(!text.empty() && text[0].drawn && !down.empty() && !up.empty());
				EXPECT_GE(text[0].box.left - down[0].box.right, 2 * e.windowScale() - 0.01);
				EXPECT_GE(up[0].box.left - text[0].box.right, 2 * e.windowScale() - 0.01);
				++checked;
			}
		EXPECT_GE(checked, 4);
	}
}
