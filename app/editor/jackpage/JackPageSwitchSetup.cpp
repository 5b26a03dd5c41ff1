// The switch set-up of one output column: which of the column's controls
// show for its output's mode and behaviour, their ranges, text lengths,
// fonts and captions, the keystroke icons and the latch warning, with the
// pedal picture's value range kept in step.
#include "app/editor/OXCLayout.h"
#include "app/editor/UnitFeatures.h"
#include "app/editor/ViewVisibility.h"
#include "app/editor/jackpage/ColumnFields.h"
#include "app/editor/jackpage/JackPage.h"
#include "app/editor/jackpage/OutputModes.h"
#include "app/views/InputType.h"
#include "app/views/InstanceSelector.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/OX_SysEx_View.h"
#include "app/views/Ped.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/views/QVTextLabel.h"

using namespace VSTGUI;
using namespace OutputModes;

namespace {

bool isOn(const CControl* control) { return control->getValue() >= 0.5f; }

} // namespace

void JackPage::setUpSwitchStuff(OX_New_PedalMode& d)
{
	const float inputValue = inputType[d.column]->getValue();
	showSwitchControls(d);
	setSwitchRanges(d);
	setSwitchCaptions(d, inputValue);
}

// Which of the column's controls show for the output's mode and behaviour.
void JackPage::showSwitchControls(const OX_New_PedalMode& d)
{
	const int c = d.column;
	const int o = d.output;
	const int m = d.mode;
	const int t = d.pedalType;
	const bool sw = isSwitchOutput(t, o);
	const bool anyBehaviour = d.linked || d.incDec || d.shortLong;
	const int subMode = outputSubMode[o];
	const OndixDevMem unit = curDevMem.load();

	showView(behaviourPicker[c], sw && !kNoBehaviourPicker.has(m));
	showView(realtimeSwitch[c], m == 56);
	showView(sysExView[c], m == 57);
	showView(inputType[c], t == kPedalSustain || t == kPedalFootswitch);

	bool number = !kNoNumber.has(m);
	if (m == 1)
		number = !d.shortLong;
	else if (m == 2)
		number = false;
	showView(ccEdit[c], number);
	showView(channelEdit[c], !kNoChannel.has(m));
	const bool minShown = anyBehaviour ? m != 22 : kMinMaxWithoutBehaviour.has(m);
	showView(minEdit[c], minShown);
	showView(maxEdit[c], anyBehaviour ? m != 22 : minShown || m == 3);

	// TOGGLE: a sustain pedal or footswitch only while its switch is
	// momentary; only with press/release (a short/long CC has no state to
	// toggle), never for a linked pair.
	const bool momentary = (outputFlags[o] & 0x40) != 0;
	showView(toggleButton[c], sw && (!(t == kPedalSustain || t == kPedalFootswitch) || momentary) &&
	                              outputSubMode[0] != 3 && subMode == 0 && (m == 1 || (m != 56 && m != 14)));

	bool invert;
	if (d.incDec || (isTwoSwitch(t) && d.linked))
		invert = false;
	else if (d.shortLong)
		invert = m != 1;
	else if (t == kPedalEncoder || m > 57)
		invert = true;
	else if (kInvertContinuousOnly.has(m))
		invert = isContinuous(t);
	else
		invert = m != 56 && m != 57;
	showView(invertButton[c], invert);

	showView(instanceSelector[c], kInstance.has(m) && unit.hasGlobalBlock() &&
	                                  unit.modelType() <= kMaxModelType && isMultiJackUnit(unit));
	setFieldNoteNames(ccEdit[c], m == 3);
	showView(only127Button[c], qualify(2, 8, 6, 3) && m == 1 && d.shortLong && !isOn(toggleButton[c]));
	showView(keyboardIcon[2 * c], m == 14);
	showView(keyboardIcon[2 * c + 1], m == 14 && d.shortLong);
}

// The column's text lengths, instance, value ranges (the pedal picture's
// too) and fonts for the output's mode.
void JackPage::setSwitchRanges(const OX_New_PedalMode& d)
{
	const int c = d.column;
	const int m = d.mode;
	const int t = d.pedalType;

	const int chars = kFourteenBit.has(m) ? 5 : kChannel.has(m) ? 2 : 3;
	setFieldTextLength(minEdit[c], chars);
	setFieldTextLength(maxEdit[c], chars);

	if (instanceSelector[c]->state != d.instance)
	{
		instanceSelector[c]->setState(d.instance);
		instanceSelector[c]->invalid();
	}

	float low = 0, high = 127;
	if (kChannel.has(m))
		low = 1, high = 16;
	else if (kFourteenBit.has(m))
		high = 16383;
	setFieldRange(minEdit[c], low, high);
	setFieldRange(maxEdit[c], low, high);
	if (ped->minValues[c] != low || ped->maxValues[c] != high)
	{
		ped->minValues[c] = low;
		ped->maxValues[c] = high;
		ped->invalid();
	}

	const bool fromZero = kChannelFromZero.has(m);
	setFieldPlusOne(channelEdit[c], !fromZero);
	setFieldRange(channelEdit[c], 1, fromZero ? 15 : 16);
	const bool small = isThreeColumn(t);
	const float font = kFourteenBit.has(m) ? (small ? 7 : 9) : (small ? 10 : 12);
	setFieldFontSize(minEdit[c], font);
	setFieldFontSize(maxEdit[c], font);
}

// The captions of the number and the Min and Max fields by behaviour, the
// latch warning, the keystroke icons and the pedal picture's read-out;
// `inputValue` is the input type's value as the set-up found it.
void JackPage::setSwitchCaptions(const OX_New_PedalMode& d, float inputValue)
{
	const int c = d.column;
	const int m = d.mode;
	const int t = d.pedalType;
	const bool sw = isSwitchOutput(t, d.output);

	setEditCaption(ccEdit[c], m == 3 ? "Note" : m == 49 ? "Param" : "CC");
	// The latch warning of column 0, and of column 1 (column 2 of a
	// three-column pedal shares column 1's): only while short/long is set,
	// so that no warning stays from an earlier behaviour.
	QVTextLabel* latch = c == 0 ? latchWarning : warningLabel2;
	QVTextLabel* ownLatch = c < 2 ? latch : nullptr;
	if (d.incDec || !sw)
	{
		setEditCaption(minEdit[c], "Min");
		setEditCaption(maxEdit[c], "Max");
		hide(ownLatch);
		return;
	}
	const auto hideReadOut = [&] {
		if (ped->showOutput[c])
		{
			ped->showOutput[c] = false;
			ped->invalid();
		}
	};
	if (d.shortLong)
	{
		setEditCaption(minEdit[c], "Short");
		setEditCaption(maxEdit[c], "Long");
		showView(latch, inputValue < 0.5f);
		if (m == 1)
		{
			setEditCaption(minEdit[c], "Short CC");
			setEditCaption(maxEdit[c], "Long CC");
		}
		else if (m == 14)
		{
			// Both keystrokes side by side in the column's cell.
			const CRect cell = host.layout()->getKeyboardIcon(c, static_cast<OX_PedalType>(t), 14, 0);
			for (int k = 0; k < 2; ++k)
			{
				CRect r = cell;
				r.offset((k == 0 ? -0.52 : 0.52) * cell.getWidth(), 0);
				keyboardIcon[2 * c + k]->makeIntegral(r);
				keyboardIcon[2 * c + k]->setViewSize(r, true, true);
			}
			hideReadOut();
		}
		return;
	}
	setEditCaption(minEdit[c], "Release");
	setEditCaption(maxEdit[c], "Pressed");
	hide(ownLatch);
	if (m == 1)
		setFieldNoteNames(ccEdit[c], false);
	else if (m == 3)
	{
		setEditCaption(maxEdit[c], "Velocity");
		setFieldNoteNames(ccEdit[c], true);
	}
	else if (m == 14)
	{
		keyboardIcon[2 * c]->setViewSize(
		    host.layout()->getKeyboardIcon(c, static_cast<OX_PedalType>(t), 14, 0), true, true);
		hideReadOut();
	}
	else if (kChannelPosition.has(m))
		showChannelOnPedal(1, 1);
	else if (m == 19 || m == 56)
		hideReadOut();
}
