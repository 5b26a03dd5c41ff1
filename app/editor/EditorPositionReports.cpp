// Position reports of firmware 2.8 on: each report is a list of pedal events
// that move the unit picture's jacks, the pedal picture, the level bar and
// the gesture lamps, flash what was just sent and follow the moved jack.
// Every field of an event comes from the unit, so no jack, output, slot or
// icon index is used before it is known to fit.
#include "app/editor/Editor.h"
#include "app/editor/PositionFeedback.h"

#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/CurrentJack.h"
#include "app/views/GestureSwitches.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/PageBar.h"
#include "app/views/Ped.h"
#include "app/views/VertInd.h"
#include "core/link/CommandReports.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/ranges/QVMeters.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace position_feedback;

namespace {

// The modes this handler treats apart.
enum : int
{
	kModeControlChange = 1,
	kModeHiHat = 10,
	kModeNote = 11,
	kModeKeystroke = 14,
	kModeChannelJump = 20,
	kModeTransformerPower = 22,
	kModeGestures = 45,
};

const VSTGUI::CColor kActivityOrange(255, 183, 0, 255);

bool oneOf(int value, std::initializer_list<int> set)
{
	return std::find(set.begin(), set.end(), value) != set.end();
}

bool isHiHatMode(int m) { return m == kModeHiHat || m == kModeNote; }

bool isSwitchType(int t)
{
	return t == kPedalSustain || t == kPedalFootswitch || t == kPedalTripleSwitch || t == kPedalDualSwitch;
}

// The event's outputs that are switches: every output of the switch types,
// the encoder's push button, the piano pedals' two outer pedals.
bool isSwitchEvent(int t, int output)
{
	return isSwitchType(t) || (t == kPedalEncoder && output == 1) || (t == kPedalPiano && output >= 1);
}

// Outputs that a pedal type lets switch between a short and a long press.
bool canBeShortLong(int t, int output)
{
	if (isSwitchType(t))
		return true;
	if (t == kPedalPiano)
		return output == 1 || output == 2;
	return t == kPedalEncoder && output == 1;
}

// The linked pair of a two-switch pedal, by the firmware's mode form; the
// packed numbers of firmware before 2.9.4.7 include modes that the memory
// pages translate away, kept here as the unit sends them.
bool isLinked(int t, int mode0, int subMode0)
{
	if (t != kPedalFootswitch && t != kPedalDualSwitch)
		return false;
	if (qualify(2, 9, 4, 7))
		return subMode0 == 3 && oneOf(mode0, {1, 2, 25, 31, 40, 43, 51, 54, 57});
	return oneOf(mode0, {12, 13, 17, 28, 29, 30, 44, 53});
}

// The mode of output o of jack j as the unit's status holds it.
int storedMode(int j, int o)
{
	return o == 2 ? curDeviceStatus.output3Modes[j] : curDeviceStatus.outputModes[j][o];
}

// The numeric field that holds the value a switch just sent.
QVCombinationTextEdit* sentValueField(Editor& e, int s, int m, bool globalBlock, bool secondValue, int r)
{
	if (s < 0 || s > 2)
		return nullptr;
	const bool toggleOn = e.toggleButton[s] && e.toggleButton[s]->getValue() != 0.f;
	if (globalBlock && toggleOn && ((s <= 1 && m == kModeControlChange) || s == 2))
		return secondValue ? e.maxEdit[s] : e.minEdit[s];
	return nearerToMin(r / 127.f, e.minEdit[s], e.maxEdit[s]) ? e.minEdit[s] : e.maxEdit[s];
}

// A hi-hat splash: its level on the weight meter, the level bar and the
// curve; the closing after it flashes Max once.
void hiHatSplash(Editor& e, const HIDEvent& event)
{
	if (event.level2 != 0)
	{
		const float h = std::min(1.f, event.level2 / 255.f);
		if (e.weightEdit && e.weightEdit->meter)
			e.weightEdit->meter->setMeter(h);
		e.splashLevel = h;
		if (e.levelBar)
			e.levelBar->setHihatMeter(h);
		if (e.hiHatMinEdit && e.hiHatMinEdit->field && e.hiHatMinEdit->field->getValue() < h)
		{
			flashField(e.minEdit[1], 1.f);
			if (e.curve)
				e.curve->setNewestSplash(h);
		}
	}
	if ((event.level3 & 0x08) && e.splashLevel != 0.f)
	{
		flashField(e.maxEdit[1], 1.f);
		e.splashLevel = 0.f;
	}
}

} // namespace

void Editor::processPosPacket(packetBuf report, int unit)
{
	for (int k = 0; k < HIDEvent::kPerReport; ++k)
	{
		const HIDEvent event = HIDEvent::at(report, k);
		if (event.flags == 0)
			return;
		processPosEvent(event, unit);
	}
}

bool Editor::isRealPedalMovement(packetBuf report, int)
{
	for (int k = 0; k < HIDEvent::kPerReport; ++k)
	{
		const std::uint8_t flags = HIDEvent::at(report, k).flags;
		if (flags == 0)
			break;
		if (flags & (kEventQuiet | kEventNoMovement))
			return false;
	}
	return true;
}

int Editor::getPedalReadoutValue(HIDEvent event, int, OX_PedalMode mode, OX_PedalType, int)
{
	if (oneOf(mode, {4, 21, 49, 54, 55, 57}))
		return static_cast<std::int16_t>(event.readoutLow | (event.readoutHigh << 8));
	if (oneOf(mode, {16, 17, kModeChannelJump}))
		return -1;
	return event.readoutLow;
}

void Editor::processPosEvent(HIDEvent event, int unit)
{
	if (awaitingJackType)
		return;
	// Jacks 4 to 7 have no view to look up: such events are dropped.
	if (event.address & 0x08)
		return;
	const int j = (event.address & 0x0F) >> 1;
	int o = event.address > 0x0F ? event.address >> 4 : event.address & 1;
	if (o > 2)
		o = 0;
	OndixJack* jackView = device ? device->jacks[j] : nullptr;
	if (!jackView)
		return;
	const int t = jackView->pedalType;
	const int s = t == kPedalPiano && o >= 1 ? o - 1 : o;
	const int curJack = oxuf.curJack;
	const bool current = unit == oxuf.curDevice.load();
	const int m = j == curJack ? outputMode[o] : storedMode(j, o);
	const std::uint8_t flags = event.flags;

	if (flags == kEventLampsOnly)
	{
		if (m == kModeGestures && gestureSwitches && gestureSwitches->canSee)
			setLamps(gestureSwitches, event.readoutLow & 1, event.readoutLow & 2);
		return;
	}

	int r = isGlobalChannel(o) ? 0 : getPedalReadoutValue(event, o, OX_PedalMode(m), OX_PedalType(t), 0);
	const float toggle = toggleButton[o] ? toggleButton[o]->getValue() : 0.f;

	if (!(flags & kEventQuiet))
	{
		for (int i = 0; i < 3; ++i)
			if (flags & (kEventTransformer << i))
			{
				blink(pageBar ? pageBar->transformerButton : nullptr, kActivityOrange);
				flashTransformerActivity(transformerPage, j, i, kActivityOrange);
			}
		flashRoutingActivity(routingPage, j, flags & 0x70);
	}

	const bool switchEvent = isSwitchEvent(t, o);
	int n = o;
	float v;
	if (switchEvent)
	{
		v = event.level3;
		n = event.level2;
	}
	else
		v = isHiHatMode(m) ? event.readoutLow / 127.f : event.level1 / 255.f;

	if (oxuf.numOpened > 1 && (flags & kEventSent))
		flashDevice(unit);

	if (current)
	{
		const int slot = t == kPedalPiano ? (n == 0 ? 2 : n - 1) : n;
		if (slot >= 0 && slot <= 2 && jackView->positions[slot] != v)
		{
			jackView->positions[slot] = v;
			jackView->setDirty(true);
		}
		jackView->flashRequest = (flags & (kEventNoMovement | kEventSent)) != 0;
		if (jackView->flashRequest)
			jackView->setDirty(true);
	}

	if (monitorPage || transformerPage || snapshotPage || routingPage)
		return;

	if (current && j == curJack)
	{
		const OndixDevMem header = curDevMem.load();
		const bool globalBlock = header.hasGlobalBlock();
		auto shortLong = [&](int i) {
			return i >= 0 && i <= 2 && canBeShortLong(t, i) && outputSubMode[i] == 1 &&
			       oneOf(outputMode[i], {1, 2, 14, 22, 25, 31, 40, 43, 51, 54, 57});
		};
		const bool linked = isLinked(t, outputMode[0], outputSubMode[0]);
		const int shownMode = linked ? curDeviceStatus.outputModes[j][0] : m;
		const bool switchClass =
		    isSwitchType(t) || (t == kPedalPiano && n != 0) || (t == kPedalEncoder && n == 1);
		const bool pedVisible = ped && ped->canSee;
		auto position = [&](int k, float p) {
			if (pedVisible && k >= 0 && k <= 2)
				ped->setPosition(static_cast<unsigned char>(k), p);
		};
		// Read-out k of an output (0 to 2), or its second read-out (k + 3).
		auto readOut = [&](int k, int value, bool onOff = false, bool second = false) {
			if (ped && !ped->drawing && k >= 0 && k <= 2)
				ped->setReadOutSlot(second ? k + 3 : k, value, onOff);
		};

		if (switchClass)
		{
			const int k = t == kPedalPiano ? n - 1 : n;
			if (linked)
				position(n - 1, v);
			else if (shownMode == kModeChannelJump)
			{
				if (ped && n == 0)
					ped->setReadOut(-1, static_cast<int>(valueOf(channelEdit[1]) * 127), false);
				else if (ped)
					ped->setReadOut(static_cast<int>(valueOf(channelEdit[0]) * 127), -1, false);
				position(n, v);
			}
			else if (shownMode == kModeControlChange && shortLong(n))
			{
				if (globalBlock && toggle > 0.5f)
				{
					readOut(k, r & 1 ? 127 : 0);
					readOut(k, r & 2 ? 127 : 0, false, true);
				}
				else
					readOut(k, r);
				position(k, v);
			}
			else if (shownMode == kModeTransformerPower)
			{
				position(k, v);
				if (shortLong(k))
					r = nearerToMin(r / 127.f, minEdit[k], maxEdit[k]) ? 0 : 127;
				readOut(k, r, true);
			}
			else
			{
				position(k, v);
				readOut(k, r);
			}

			if (flags & kEventSent)
				flashField(sentValueField(*this, s, m, globalBlock, event.readoutLow & 0x04, r), 1.f);
			if (m == kModeKeystroke)
			{
				const int d = shortLong(n) ? std::clamp(static_cast<int>(r / 127.f), 0, 1) : 0;
				flashKeystrokeIcon(keyboardIcon, 2 * s + d);
			}
		}
		else
		{
			if (t == kPedalPiano)
			{
				readOut(2, r);
				position(2, r / 127.f);
			}
			else
			{
				readOut(n, r);
				position(n, v);
			}
			if (isHiHatMode(m) && !(flags & kEventQuiet))
				hiHatPosition = v;

			if (m == kModeGestures && event.readoutHigh != 127 && gestureSwitches)
			{
				const int lamp = gestureSwitches->setVelocity((event.readoutHigh - 127) / 127.f);
				if (lamp == 1)
					flashField(minEdit[1], 1.f);
				else if (lamp == 2)
					flashField(maxEdit[1], 1.f);
			}
			if (isHiHatMode(m))
			{
				if (!(flags & kEventQuiet))
					hiHatSplash(*this, event);
			}
			else if (levelBar)
				levelBar->setLevels(event.level1 / 255.f, event.level2 / 255.f, event.level3 / 255.f);
			if (levelBar)
				levelBar->setLevel(v);
		}
	}

	const bool selects = (flags & kEventSelects) || ((flags & kEventSent) && !(flags & kEventNoMovement));
	if (!selects || (flags & kEventQuiet) || !oxuf.follow || oxuf.startupCount != -1)
		return;
	if (autoWait.active && autoWait.test())
		return;
	if ((calibrateButton && calibrateButton->getValue() >= 0.5f) || j == curJack || openPopup)
		return;
	// A jack the unit does not have is never selected.
	if (!isValidCurrentJack(j, device->typeKnown ? device->header.modelType() : -1))
		return;
	sendToDSPC(76, j / 127.f, oxuf.curDevice, j, false, 0);
	oxuf.curJack = j;
	autoWait.restart(autoWait.wait);
	sendToDSPC(2, j / 127.f, oxuf.curDevice, oxuf.curJack, false, 0);
}
