// The function pickers' menus: the output modes a pedal type, an output and
// the current unit's firmware and memory offer.
#include "app/editor/jackpage/JackPage.h"

#include "app/editor/UnitFeatures.h"

#include "artwork/SVGPathView.h"
#include "core/state/Versions.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"

using namespace VSTGUI;

namespace {

// The store's member M as the tiles hold it.
template <auto M>
QV_SVG_BaseObject* icon(SVGPathView& store)
{
	// Each M makes its own function with the same signature, so a tile can hold its icon as a
	// plain pointer while the tables are built, before any store exists. The picture is looked up
	// when add() calls it.
	return &(store.*M);
}

// One tile of a function menu.
struct ModeTile
{
	const char* name;
	// The number the picker is later asked to select: setModeCommon hands outputMode to
	// selectChoice. Several tiles share a code and differ in text or column, so a menu must take
	// one of them; CC and CCv, both code 1, never meet in the same menu.
	int code;
	// Counts from 0 to 2, matching the three columns buildMenu gives the picker.
	int column;
	const char* description;
	QV_SVG_BaseObject* (*icon)(SVGPathView&);
	float scale = 1.0f;
};

// The tiles, named as the menus use them; the texts are the unit's own.
const ModeTile CC{"Control Change", 1, 0, "Control a parameter", &icon<&SVGPathView::mSVG_CONTROL_CHANGE>};
const ModeTile CCv{"Control Change", 1, 0, "Control a variable parameter",
                   &icon<&SVGPathView::mSVG_CONTROL_CHANGE>};
const ModeTile PC{"Program Change", 2, 0, "Send a program change", &icon<&SVGPathView::mSVG_PROGRAM_CHANGE>};
const ModeTile PCp{"Program Change", 2, 0, "Control a parameter", &icon<&SVGPathView::mSVG_PROGRAM_CHANGE>};
const ModeTile NOTE{"Note", 3, 0, "Send note with fixed velocity", &icon<&SVGPathView::mSVG_NOTE>};
const ModeTile PB{"PitchBend", 4, 0, "Alter the pitch of MIDI notes", &icon<&SVGPathView::mSVG_PITCHBEND>};
const ModeTile AT0{"Aftertouch", 6, 0, "Channel Pressure", &icon<&SVGPathView::mSVG_AFTERTOUCH>};
const ModeTile AT1{"Aftertouch", 6, 1, "Channel Pressure", &icon<&SVGPathView::mSVG_AFTERTOUCH>};
const ModeTile HH{"Hihat Mode", 10, 1, "Function as a hihat controller",
                  &icon<&SVGPathView::mSVG_HIHAT_MODE>};
const ModeTile NM{"Note Mode", 11, 0, "Trigger Velocity Sensitve Notes", &icon<&SVGPathView::mSVG_NOTE_MODE>};
const ModeTile KEY{"Keypress", 14, 0, "Send keystoke with modifiers", &icon<&SVGPathView::mSVG_KEY_PRESS>};
const ModeTile TC16{"Transformer Channel", 16, 2, "Set Transformer output channel",
                    &icon<&SVGPathView::mSVG_GLOBAL_CHAN>};
const ModeTile TT19{"Transformer Transpose", 19, 2, "Learn transpose via ext. MIDI",
                    &icon<&SVGPathView::mSVG_TRANSPOSE>};
const ModeTile TJ{"Transformer Channel Jump",           20,   2, "Transforer jump to channel",
                  &icon<&SVGPathView::mSVG_POWER_ICON>, 0.95f};
const ModeTile RNB{"Ribbon Note Bend", 21, 1, "Control a parameter", &icon<&SVGPathView::mSVG_PITCHBEND>};
const ModeTile TOO{
    "Transformer On / Off", 22, 2, "Set instance on / off", &icon<&SVGPathView::mSVG_POWER_ICON>, 0.95f};
const ModeTile TC{"Transformer Channel", 25, 2, "Set output channel of transformer",
                  &icon<&SVGPathView::mSVG_GLOBAL_CHAN>};
const ModeTile TCs{"Transformer Channel", 25, 2, "Set Transformer output channel",
                   &icon<&SVGPathView::mSVG_GLOBAL_CHAN>};
const ModeTile TT{"Transformer Transpose", 31, 2, "Set output (value 1) of transformer",
                  &icon<&SVGPathView::mSVG_TRANSPOSE>};
const ModeTile TLT{"Transformer Learn Transpose", 37, 2, "Learn transpose via ext. MIDI",
                   &icon<&SVGPathView::mSVG_TRANSPOSE>};
const ModeTile TV{"Transformer Velocity", 40, 2, "Set output (value 2) of transformer",
                  &icon<&SVGPathView::mSVG_GLOBAL_CHAN>};
const ModeTile TV2{"Transformer Set Value 2", 40, 2, "Set output (value 2) of transformer",
                   &icon<&SVGPathView::mSVG_GLOBAL_CHAN>};
const ModeTile EWS{"Expression with switches", 45, 1, "Control a parameter and Switches",
                   &icon<&SVGPathView::mSVG_CONTROL_CHANGE>};
const ModeTile RN{"Ribbon Notes", 47, 1, "Control a parameter", &icon<&SVGPathView::mSVG_NOTE_MODE>};
const ModeTile NRPN{"NRPN", 49, 1, "Non Registered Paramater", &icon<&SVGPathView::mSVG_CONTROL_CHANGE>};
const ModeTile NRPNn{"NRPN", 49, 1, "Non Registered Paramater Number",
                     &icon<&SVGPathView::mSVG_CONTROL_CHANGE>};
const ModeTile NRPNe{"NRPN", 49, 1, "Non Registered Parameter", &icon<&SVGPathView::mSVG_CONTROL_CHANGE>};
const ModeTile C14{"14bit CC", 54, 1, "14 bit Control Change message",
                   &icon<&SVGPathView::mSVG_CONTROL_CHANGE>};
const ModeTile RT{"System Realtime", 56, 1, "Send start, pause, or stop", &icon<&SVGPathView::mSVG_REALTIME>};
const ModeTile SX1{"Send SysEx", 57, 1, "Send a SysEx message", &icon<&SVGPathView::mSVG_SYSEX>, 0.77f};
const ModeTile SXa{"Send SysEx", 57, 1, "Send a a SysEx message", &icon<&SVGPathView::mSVG_SYSEX>, 0.77f};
const ModeTile SX2{"Send SysEx", 57, 2, "Send a SysEx message", &icon<&SVGPathView::mSVG_SYSEX>, 0.77f};

// The store is dereferenced when the icon is fetched, so the artwork must be there before a menu
// is built.
void add(QVOpenTileSelector* picker, SVGPathView* store, const ModeTile& tile)
{
	picker->addTile(tile.name, tile.description, tile.icon(*store), tile.code, CColor(255, 255, 255, 0),
	                tile.scale, -1, tile.column);
}

} // namespace

// The tiles that expression, hi-hat and ribbon pedals share. They go to functionPicker[0], which
// buildMenu has cleared when it is called for output 0; buildMenu then appends the tiles special
// to the type.
void JackPage::addVariableCommon()
{
	QVOpenTileSelector* picker = functionPicker[0];
	const OndixDevMem unit = curDevMem.load();
	const bool global = unit.hasGlobalBlock();
	for (const ModeTile* tile : {&CC, &PB})
		add(picker, host.artwork(), *tile);
	// A -1 leaves that part of the version out of the test: this holds from 2.8 on, while
	// qualify(2, 9, 3, 4) below needs at least 2.9.3.4.
	if (qualify(2, 8, -1, -1))
		add(picker, host.artwork(), AT0);
	if (global)
		for (const ModeTile* tile : {&TC, &TT, &TV})
			add(picker, host.artwork(), *tile);
	if (qualify(2, 8, 7, -1) && global)
		add(picker, host.artwork(), NRPNe);
	if (qualify(2, 9, 3, 4))
		add(picker, host.artwork(), C14);
	if (qualify(2, 9, 4, -1) && canSendSysEx(unit))
		add(picker, host.artwork(), SX2);
}

// Rebuilds one output's picker from nothing. The special pedal types are dealt with first and each
// returns; what falls through to the end gets the switch menu. A new type with its own tiles
// therefore needs its branch above that point.
void JackPage::buildMenu(OX_PedalType t, int output)
{
	if (output < 0 || output >= kOutputs)
		return;
	QVOpenTileSelector* picker = functionPicker[output];
	// Clearing comes before the branches, so a rebuild after a change of unit or pedal cannot
	// double the tiles, and a type that returns without adding anything is left with an empty
	// menu.
	picker->clearChoices();
	picker->setColumns(3);
	// One copy of the unit's memory serves the whole build, so the global-block and SysEx tests
	// agree with each other even if the current unit changes meanwhile.
	const OndixDevMem unit = curDevMem.load();
	const bool global = unit.hasGlobalBlock();
	auto addAll = [&](std::initializer_list<const ModeTile*> tiles) {
		for (const ModeTile* tile : tiles)
			add(picker, host.artwork(), *tile);
	};

	// Tested ahead of the cut-off below, so the encoder's first output gets its menu wherever its
	// type stands in the enumeration. Its other outputs go on to the later tests.
	if (t == kPedalEncoder && output == 0)
	{
		addAll({&CCv, &PB, &AT1, &PCp, &TC, &TT, &TV2, &NRPN});
		if (qualify(2, 9, 3, 4))
			addAll({&C14});
		if (qualify(2, 9, 4, -1) && canSendSysEx(unit))
			addAll({&SX1});
		return;
	}
	// This relies on the order of the OX_PedalType values: moving or inserting one changes which
	// types are offered a menu.
	if (t > kPedalDualSwitch)
		return;
	if (t == kPedalExpression || t == kPedalHiHat)
	{
		addVariableCommon();
		if (qualify(2, 2, 0, 0))
			addAll({&NM, &HH});
		if (qualify(2, 8, 5, -1) && global)
			addAll({&EWS});
		return;
	}
	if (t == kPedalRibbon)
	{
		addVariableCommon();
		if (qualify(2, 8, 4, 0))
			addAll({&RNB, &RN});
		return;
	}
	// Only this output of the piano pedal gets the continuous-control list; outputs 0 and 1 go on
	// to the switch menu.
	if (t == kPedalPiano && output == 2)
	{
		addAll({&CC, &PB, &AT0, &NRPNn, &TC, &TT, &TV});
		return;
	}
	addAll({&CC, &PC, &NOTE});
	// With a global block the unit is offered code 22, without it code 20, never both.
	if (qualify(2, 6, -1, -1))
		addAll({global ? &TOO : &TJ});
	if (global)
		addAll({&KEY});
	// The same choice for the channel tile: code 25 with a global block, code 16 without.
	if (qualify(2, 5, -1, -1))
		addAll({global ? &TCs : &TC16});
	if (qualify(2, 6, -1, -1))
	{
		if (global)
			addAll({&TT, &TLT});
		else
			addAll({&TT19});
	}
	if (qualify(2, 8, 7, -1) && global)
		addAll({&NRPN});
	if (qualify(2, 9, 3, 4))
		addAll({&C14});
	if (qualify(2, 9, 4, -1))
	{
		// Realtime needs the firmware alone; SysEx must also pass the unit's own check.
		addAll({&RT});
		if (canSendSysEx(unit))
			addAll({&SXa});
	}
}
