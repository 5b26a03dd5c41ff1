// The jack page's output columns laid out for the mode of their outputs:
// setMode1, setMode2 and setMode3 re-lay columns 0, 1 and 2 from the
// settings cache, through the step they share (setModeCommon) and the
// switch set-up (JackPageSwitchSetup.cpp). They change views only.
#include "app/editor/OXCLayout.h"
#include "app/editor/UnitFeatures.h"
#include "app/editor/ViewVisibility.h"
#include "app/editor/jackpage/ColumnFields.h"
#include "app/editor/jackpage/JackPage.h"
#include "app/editor/jackpage/OutputModes.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/GestureSwitches.h"
#include "app/views/InputType.h"
#include "app/views/InstanceSelector.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/OX_SysEx_View.h"
#include "app/views/OndixDevice.h"
#include "app/views/Ped.h"
#include "app/views/VertInd.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/ranges/QVVertSlider.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTextLabel.h"

using namespace VSTGUI;
using namespace OutputModes;

namespace {

// The unit runs 2.9.4.7 or later: the new behaviour sets and no forced
// inc/dec for mode 25.
bool newModeFirmware() { return qualify(2, 9, 4, 7); }

bool hasGlobalBlock() { return curDevMem.load().hasGlobalBlock(); }

} // namespace

// The setters use the curve, the level bar, the link button and the other pickers without a test,
// so a true result here has to mean that those exist too.
bool JackPage::jackPageBuilt() const { return ped && functionPicker[2] && host.layout(); }

// Gathers what a column's layout depends on. The mode comes from the settings cache, not from the
// setters' argument, which they ignore; the cache must therefore be up to date before a setter is
// called.
OX_New_PedalMode JackPage::describeColumn(int column) const
{
	const int t = jackPedalType();
	// A column can show an output other than its own, named by the picker's sub-index. An index of
	// kOutputs or more falls back on the column's own number.
	int o = functionPicker[column]->getSubIndex();
	if (o >= kOutputs)
		o = column;
	const int m = outputMode[o];
	const int s = outputSubMode[o];
	const bool F = newModeFirmware();
	OX_New_PedalMode d{static_cast<uint8_t>(t),
	                   static_cast<uint8_t>(m),
	                   static_cast<uint8_t>(column),
	                   static_cast<uint8_t>(o),
	                   outputModeVariant[o],
	                   0,
	                   0,
	                   0};
	// For an output that is not a switch the three behaviour flags stay 0, whatever sub-mode the
	// cache still holds.
	if (isSwitchOutput(t, o))
	{
		// A sub-mode counts only if the mode supports it: 1 gives short/long and 2 gives inc/dec.
		// A 1 kept from an earlier mode without short/long leaves the flag at 0.
		d.shortLong = isShortLongMode(m, F) && s == 1;
		d.incDec = isIncDecMode(m, F) && s == 2;
		// The linked state always lives on output 0.
		d.linked = isIncDecMode(m, F) && isTwoSwitch(t) && outputSubMode[0] == 3;
	}
	return d;
}

// Moves the centre along the shared selector row. x is a share of the width: 0.0625 is the middle
// of the first eighth, and 1/24 the middle of the first twelfth on three-column pedals.
void JackPage::placeOnRow(QVExt* view, double x) const
{
	if (view)
		view->setCenter(panelPoint(x, host.layout()->selectorRowY));
}

// First step of all three setters: selects the mode in the picker, brings the sub-mode into line
// with it and drops a read-out that no longer applies.
void JackPage::setModeCommon(OX_New_PedalMode& d)
{
	const int c = d.column;
	const int o = d.output;
	const int m = d.mode;
	const bool F = newModeFirmware();
	const bool sw = isSwitchOutput(d.pedalType, o);
	functionPicker[c]->selectChoice(m);

	// A reference, so the corrections below change the settings cache itself and not just what the
	// picker shows.
	OX_SubMode& s = outputSubMode[o];
	if ((!sw || !isIncDecMode(m, F)) && s == 2)
		s = 0;
	if ((!sw || !isShortLongMode(m, F)) && s == 1)
		s = 0;
	// Has to follow the two resets: on an output that is not a switch, the first of them would
	// turn this 2 back into 0.
	if (!F && m == 25)
		s = 2;
	behaviourPicker[c]->selectChoice(s);

	// Read-outs 3, 4 and 5 belong to columns 0, 1 and 2, and a zero first character means empty.
	// The pedal is redrawn only if there was text to remove.
	if (!d.shortLong && ped->readOuts[c + 3][0])
	{
		ped->readOuts[c + 3][0] = 0;
		ped->invalid();
	}
}

// Lays out column 0 and, on pedals where it borrows them, column 1's fields. The shared step and
// the switch set-up run first; the positions, bars and captions set afterwards have the last word.
void JackPage::setMode1(OX_PedalMode)
{
	if (!jackPageBuilt())
		return;
	OX_New_PedalMode d = describeColumn(0);
	const int m = d.mode;
	const auto t = static_cast<OX_PedalType>(d.pedalType);
	const bool F = newModeFirmware();
	// Whether linking can be offered at all, which decides if the button is visible; d.linked says
	// whether it is in force and decides the button's value.
	const bool linkPossible = isSwitchOutput(t, d.output) && isIncDecMode(m, F) && isTwoSwitch(t);
	setModeCommon(d);
	setUpSwitchStuff(d);

	// Column 1's editors double as column 0's second and third fields.
	setFieldRange(minEdit[1], 0, 127);
	setFieldRange(maxEdit[1], 0, 127);
	showView(gestureSwitches, m == 45 && t == kPedalExpression);
	if (linkButton->getValue() != (d.linked ? 1.f : 0.f))
	{
		linkButton->setValue(d.linked ? 1.f : 0.f);
		linkButton->invalid();
	}
	showView(linkButton, linkPossible);

	if (isTwoSwitch(t))
	{
		showView(behaviourPicker[0], !d.linked);
		if (d.linked)
		{
			// Runs after setUpSwitchStuff, so anything that step showed among these column 1
			// settings is hidden again while the switches are linked.
			forEachInColumn<JackPart::kOwnSwitchSetting>(1, [](QVExt* view) { hide(view); });
			setEditCaption(minEdit[0], "Min");
			setEditCaption(maxEdit[0], "Max");
		}
	}

	showView(deadZoneEdit, hasGlobalBlock() && qualify(2, 8, 5, 20) && t == kPedalExpression && m == 4);

	// The curve's scale follows the value sent: 14 bits reach 16383, channels run from 1 to 16,
	// other values reach 127. The rate range grows by the same factor as the scale: 127 * 129 =
	// 16383, and 1 to 800 becomes 129 to 103200. Channel modes leave the rate range as it was.
	if (kFourteenBit.has(m))
	{
		curve->setMax(16383);
		curve->setMin(0);
		setFieldRange(rateEdit, 129, 103200);
	}
	else if (kChannel.has(m))
	{
		curve->setMax(16);
		curve->setMin(1);
	}
	else
	{
		curve->setMax(127);
		curve->setMin(0);
		setFieldRange(rateEdit, 1, 800);
	}

	setFirstColumnPositions(d);
	setPedalInputControls(m, t);

	// showOutput is the opposite of kNoReadOut, so the two being equal means the flag is out of
	// date. Testing first avoids a redraw when nothing changed.
	if (ped->linkedSwitches != static_cast<bool>(d.linked) || ped->showOutput[0] == kNoReadOut.has(m))
	{
		ped->linkedSwitches = d.linked;
		ped->showOutput[0] = !kNoReadOut.has(m);
		ped->invalid();
	}

	placeFirstColumnBars(d);
	setSecondColumnForFirst(m, t);
	if (m == 16 || m == 17)
		showChannelOnPedal(0, 0);

	// lastMode1 still holds the previous mode here. If that mode had disturbed column 1, setMode2
	// lays it out again from the cache, so the new mode must not be stored until after this test.
	if (kRelayColumn2.has(lastMode1) && !d.linked)
		setMode2(m);
	lastMode1 = m;
}

void JackPage::setFirstColumnPositions(const OX_New_PedalMode& d)
{
	const int m = d.mode;
	const int t = d.pedalType;
	// Centres of the four field slots. By default they fill the left half in eighths; continuous
	// pedals use the right half, the sustain pedal the middle, and three-column pedals the left
	// third in twelfths.
	double p[4] = {0.0625, 0.1875, 0.3125, 0.4375};
	if (isContinuous(t))
		p[0] = 0.5625, p[1] = 0.6875, p[2] = 0.8125, p[3] = 0.9375;
	else if (t == kPedalSustain)
		p[0] = 0.3125, p[1] = 0.4375, p[2] = 0.5625, p[3] = 0.6875;
	else if (isThreeColumn(t))
		p[0] = 1 / 24.0, p[1] = 3 / 24.0, p[2] = 5 / 24.0, p[3] = 7 / 24.0;

	// Linked switches share one set of fields, centred on the full width: 0.4375 and 0.5625 lie
	// equally far from 0.5. Linked modes not named here keep their fields where they are.
	if (d.linked)
	{
		if (m == 16 || m == 25)
		{
			placeOnRow(minEdit[0], 0.4375);
			placeOnRow(maxEdit[0], 0.5625);
		}
		else if (m == 1 || m == 2)
		{
			placeOnRow(channelEdit[0], 0.3125);
			placeOnRow(ccEdit[0], 0.4375);
			placeOnRow(minEdit[0], 0.5625);
			placeOnRow(maxEdit[0], 0.6875);
		}
		return;
	}
	switch (m)
	{
	case 1:
	case 2:
	case 54:
		placeOnRow(channelEdit[0], p[0]);
		placeOnRow(ccEdit[0], p[1]);
		placeOnRow(minEdit[0], p[2]);
		placeOnRow(maxEdit[0], p[3]);
		break;
	case 3:
		placeOnRow(ccEdit[0], p[2]);
		placeOnRow(maxEdit[0], p[3]);
		break;
	case 10:
	case 11:
	case 45:
		// These modes borrow column 1 for their second and third number; a
		// pedal whose column 1 is an output of its own (the mode kept from an
		// earlier kind) keeps the number in column 0, off output 2's fields.
		if (hasOwnSecondColumn(t))
		{
			placeOnRow(ccEdit[0], p[1]);
			break;
		}
		placeOnRow(ccEdit[0], 0.6875);
		placeOnRow(minEdit[1], 0.8125);
		placeOnRow(maxEdit[1], 0.9375);
		break;
	case 16:
	case 25:
		placeOnRow(minEdit[0], p[1]);
		placeOnRow(maxEdit[0], p[2]);
		break;
	case 21:
		placeOnRow(minEdit[1], 0.6875);
		placeOnRow(maxEdit[1], 0.8125);
		break;
	case 56:
		// Halfway between the two middle slots is the centre of the column: (0.1875 + 0.3125) / 2
		// = 0.25, the middle of the left half.
		placeOnRow(realtimeSwitch[0], (p[1] + p[2]) / 2);
		break;
	case 57:
		// The SysEx view takes the room of the first two slots, leaving the last two for the range
		// fields.
		placeOnRow(sysExView[0], (p[0] + p[1]) / 2);
		placeOnRow(minEdit[0], p[2]);
		placeOnRow(maxEdit[0], p[3]);
		break;
	default:
		if (isThreeColumn(t))
		{
			placeOnRow(ccEdit[0], 0.125);
			placeOnRow(minEdit[0], 5 / 24.0);
			placeOnRow(maxEdit[0], 7 / 24.0);
		}
		else
		{
			placeOnRow(ccEdit[0], isContinuous(t) ? 0.6875 : 0.1875);
			placeOnRow(minEdit[0], 0.3125);
			placeOnRow(maxEdit[0], 0.4375);
		}
	}
}

// On a continuous pedal the smoothing and rate controls give way to the hi-hat ones and back, so
// the two groups never show together. On other pedals both are hidden.
void JackPage::setPedalInputControls(int m, OX_PedalType t)
{
	const bool C = isContinuous(t);
	const bool H = isHiHatMode(m);
	showView(smoothingEdit, C && !H);
	showView(rateEdit, C && !H);
	showView(switchStyleEdit, C && !H && hasGlobalBlock() && qualify(2, 8, 6, -1));
	showView(hiHatMinEdit, C && H);
	showView(weightEdit, C && H);
	if (qualify(2, 8, -1, -1))
		showView(scanTimeEdit, C && H);
	// On older firmware showPageInputs keeps the slider hidden, so it must not be touched here.
	if (qualify(2, 8, 1, -1))
		showView(thresholdSlider, C && H);
	curve->setShowTrace(C && H);
	levelBar->setHihatMode(C && H ? 1 : 0);
	if (qualify(2, 8, 5, -1))
		curve->setShowCurve(C && !(m == 11 && !qualify(2, 8, 6, 12)));
	else if (!(qualify(2, 8, 2, 17) && hasGlobalBlock()))
		curve->setShowCurve(C && H);
	showView(keyboardWarning, fwf.keyboardOff.load() != 0 && m == 14);
}

void JackPage::placeFirstColumnBars(const OX_New_PedalMode& d)
{
	const int t = d.pedalType;
	CRect P = host.layout()->getPedalPanel();
	// Continuous pedals have their bar one panel width to the right; for the others the area is
	// widened to two panels, and the bar then takes all, a third or just under half of it.
	if (isContinuous(t))
		P.offset(P.getWidth(), 0);
	else
		P.right = P.left + 2 * P.getWidth();
	CRect bar;
	if (t == kPedalSustain || d.linked)
		bar = getSmallerRect(P, 1, 0.25, 0);
	else if (isThreeColumn(t))
		bar = getSmallerRect(P, 1.0 / 3, 0.25, 0);
	else
		bar = getSmallerRect(P, 0.499, 0.25, 0);
	bar.right -= host.windowScale();
	bar.offset(0, 0.01 * bar.getHeight());
	outputBar[0]->setViewSize(bar, true, true);

	if (!isTwoSwitch(t))
		return;
	const CRect B = host.layout()->getModeBar();
	if (!d.linked)
	{
		CRect left = getSmallerRect(B, 0.5, 1, 4);
		// The footswitch's picker is narrower still: 0.86 of one half is 0.43 of the mode bar.
		if (t == kPedalFootswitch)
			left = getSmallerRect(left, 0.86, 1, 11);
		functionPicker[0]->setViewSize(left, true, true);
		// Undoes the hiding done below for linked switches; without it the second picker would
		// stay hidden after unlinking.
		showView(functionPicker[1], true);
		return;
	}
	functionPicker[0]->setViewSize(getSmallerRect(B, 0.93, 1, 11), true, true);
	for (QVExt* view : {static_cast<QVExt*>(functionPicker[1]), static_cast<QVExt*>(inputType[1]),
	                    static_cast<QVExt*>(channelEdit[1]), static_cast<QVExt*>(ccEdit[1]),
	                    static_cast<QVExt*>(keyboardIcon[2]), static_cast<QVExt*>(keyboardIcon[3]),
	                    static_cast<QVExt*>(instanceSelector[1])})
		hide(view);
}

void JackPage::setSecondColumnForFirst(int m, OX_PedalType t)
{
	const bool ownColumn = hasOwnSecondColumn(t);
	// Hiding comes before the switch, which shows the fields again for the modes that borrow them.
	if (!ownColumn && !isHiHatMode(m))
	{
		hide(minEdit[1]);
		hide(maxEdit[1]);
	}
	// Column 1's ONLY 127 belongs to column 0 on these pedals: only mode 45
	// shows it, so none stays from an earlier mode 45.
	if (!ownColumn && m != 45)
		hide(only127Button[1]);
	switch (m)
	{
	case 10:
	case 48:
		showView(minEdit[1], true);
		showView(maxEdit[1], true);
		if (m == 10)
		{
			setEditCaption(minEdit[1], "PEDAL");
			setEditCaption(maxEdit[1], "SPLASH");
		}
		break;
	case 11:
		showView(minEdit[1], true);
		setEditCaption(minEdit[1], "NOTE");
		// Mode 11 uses a single number; an earlier mode 10 may have left the second field showing.
		hide(maxEdit[1]);
		break;
	case 21:
		showView(minEdit[1], true);
		showView(maxEdit[1], true);
		setEditCaption(minEdit[1], "NOTE");
		setEditCaption(maxEdit[1], "VELOCITY");
		break;
	case 45:
		// The two switches' controller numbers.
		showView(minEdit[1], true);
		showView(maxEdit[1], true);
		setEditCaption(minEdit[1], "SW1 CC");
		setEditCaption(maxEdit[1], "SW2 CC");
		setFieldTextLength(minEdit[1], 3);
		setFieldTextLength(maxEdit[1], 3);
		showView(only127Button[1], toggleButton[1]->getValue() < 0.5f);
		break;
	default:
		break;
	}
	// Note names for the hi-hat modes and the ribbon's note; plain numbers
	// otherwise, so that "SW1 CC" never shows a note left by a hi-hat mode.
	setFieldNoteNames(minEdit[1], isHiHatMode(m) || m == 21);
	// Mode 21 is left out here: its second field is a velocity and must stay a plain number.
	setFieldNoteNames(maxEdit[1], isHiHatMode(m));
}

void JackPage::showChannelOnPedal(int k, int readOut)
{
	if (!host.device())
		return;
	// Header byte 7: the channel the unit last reported.
	const int channel = host.device()->header.routing[1];
	// Spreads channels 1 to 16 over 0 to 1: channel 1 gives 0, channel 9 gives 8 / 15, about 0.53,
	// and channel 16 gives 1.
	const float v = static_cast<float>(channel - 1) / 15.f;
	if (!(v > -1.f))
		return;
	const float before = ped->positions[k];
	if (k == 0)
		ped->setPos(v, -1.f);
	else
		ped->setPos(-1.f, v);
	// The old text is dropped only if the position really moved, which is why the earlier position
	// is read before setPos.
	if (ped->positions[k] != before && ped->readOuts[readOut][0])
	{
		ped->readOuts[readOut][0] = 0;
		ped->invalid();
	}
}

void JackPage::setMode2(OX_PedalMode)
{
	if (!jackPageBuilt())
		return;
	OX_New_PedalMode d = describeColumn(1);
	// Done even when the column is not laid out, so the picker and the cached sub-mode stay in
	// step with the mode. The return below then leaves alone the fields that column 0 has borrowed
	// or hidden.
	setModeCommon(d);
	const int t = d.pedalType;
	const int m = d.mode;
	const bool ownColumn = hasOwnSecondColumn(t);
	if (!ownColumn || d.linked)
		return;

	double slot[4] = {0.5625, 0.6875, 0.8125, 0.9375};
	if (isThreeColumn(t))
		slot[0] = 9 / 24.0, slot[1] = 11 / 24.0, slot[2] = 13 / 24.0, slot[3] = 15 / 24.0;
	showView(warningLabel4, fwf.keyboardOff.load() != 0 && m == 14);
	if (!ped->showOutput[1])
	{
		ped->showOutput[1] = true;
		ped->invalid();
	}
	// Column 1's fields may still show note names from a hi-hat or ribbon mode that had borrowed
	// them.
	for (QVCombinationTextEdit* edit : {ccEdit[1], minEdit[1], maxEdit[1]})
		setFieldNoteNames(edit, false);
	if (isThreeColumn(t))
	{
		placeOnRow(channelEdit[1], slot[0]);
		placeOnRow(ccEdit[1], slot[1]);
		placeOnRow(minEdit[1], slot[2]);
		placeOnRow(maxEdit[1], slot[3]);
	}
	else
	{
		placeOnRow(ccEdit[1], 0.6875);
		placeOnRow(minEdit[1], 0.8125);
		placeOnRow(maxEdit[1], 0.9375);
	}
	const OndixDevMem unit = curDevMem.load();
	showView(instanceSelector[1], kInstanceColumn2.has(m) && unit.hasGlobalBlock() && unit.modelType() != 4 &&
	                                  unit.modelType() != 7);
	// Overrides the position given just above, so it has to come after it: on a two-column pedal
	// the number moves from 0.6875 to 0.8125.
	if (m == 3)
		placeOnRow(ccEdit[1], slot[2]);
	if (m != 14)
	{
		hide(keyboardIcon[2]);
		hide(keyboardIcon[3]);
	}
	showView(only127Button[1],
	         qualify(2, 8, 6, 3) && m == 1 && d.shortLong && toggleButton[1]->getValue() < 0.5f);
	placeOnRow(realtimeSwitch[1], (slot[1] + slot[2]) / 2);
	placeOnRow(sysExView[1], (slot[0] + slot[1]) / 2);
	// Channel modes use the range fields alone and move them to the first two slots, again
	// replacing the positions set above.
	if (kChannelPosition.has(m))
	{
		placeOnRow(minEdit[1], slot[0]);
		placeOnRow(maxEdit[1], slot[1]);
	}
	setUpSwitchStuff(d);
}

void JackPage::setMode3(OX_PedalMode)
{
	if (!jackPageBuilt())
		return;
	OX_New_PedalMode d = describeColumn(2);
	setModeCommon(d);
	if (!isThreeColumn(d.pedalType))
		return;
	setUpSwitchStuff(d);
	// The middle of the last third's first two slots, as in the other columns: (17/24 + 19/24) / 2
	// = 0.75.
	placeOnRow(sysExView[2], 0.75);
}
