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
#include "core/link/UnitCommands.h"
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
	const bool toggleOn = e.jackPage().toggleButton[s] && e.jackPage().toggleButton[s]->getValue() != 0.f;
	if (globalBlock && toggleOn && ((s <= 1 && m == kModeControlChange) || s == 2))
		return secondValue ? e.jackPage().maxEdit[s] : e.jackPage().minEdit[s];
	return nearerToMin(r / 127.f, e.jackPage().minEdit[s], e.jackPage().maxEdit[s]) ? e.jackPage().minEdit[s]
	                                                                                : e.jackPage().maxEdit[s];
}

// A hi-hat splash: its level on the weight meter, the level bar and the
// curve; the closing after it flashes Max once.
void hiHatSplash(Editor& e, const HIDEvent& event)
{
	if (event.level2 != 0)
	{
		const float h = std::min(1.f, event.level2 / 255.f);
		if (e.jackPage().weightEdit && e.jackPage().weightEdit->meter)
			e.jackPage().weightEdit->meter->setMeter(h);
		e.jackPage().splashLevel = h;
		if (e.jackPage().levelBar)
			e.jackPage().levelBar->setHihatMeter(h);
		if (e.jackPage().hiHatMinEdit && e.jackPage().hiHatMinEdit->field &&
		    e.jackPage().hiHatMinEdit->field->getValue() < h)
		{
			flashField(e.jackPage().minEdit[1], 1.f);
			if (e.jackPage().curve)
				e.jackPage().curve->setNewestSplash(h);
		}
	}
	if ((event.level3 & 0x08) && e.jackPage().splashLevel != 0.f)
	{
		flashField(e.jackPage().maxEdit[1], 1.f);
		e.jackPage().splashLevel = 0.f;
	}
}

// The page bar's transformer button and the pages' ports, for a port's traffic.
void flashPortActivity(Editor& e, int j, std::uint8_t flags)
{
	for (int i = 0; i < 3; ++i)
		if (flags & (kEventTransformer << i))
		{
			blink(e.views().pageBar ? e.views().pageBar->transformerButton : nullptr, kActivityOrange);
			flashTransformerActivity(e.views().transformerPage, j, i, kActivityOrange);
		}
	flashRoutingActivity(e.views().routingPage, j, flags & 0x70);
}

// The unit picture's jack at the event's position, flashing for a sent value.
void moveJackView(OndixJack& jackView, int t, int n, float v, std::uint8_t flags)
{
	const int slot = t == kPedalPiano ? (n == 0 ? 2 : n - 1) : n;
	if (slot >= 0 && slot <= 2 && jackView.positions[slot] != v)
	{
		jackView.positions[slot] = v;
		jackView.setDirty(true);
	}
	jackView.flashRequest = (flags & (kEventNoMovement | kEventSent)) != 0;
	if (jackView.flashRequest)
		jackView.setDirty(true);
}

// An event of the current jack, as the jack page shows it.
struct ShownEvent
{
	Editor& e;
	const HIDEvent& event;
	int j;        // the jack
	int t;        // its pedal type
	int s;        // the column of the event's output
	int m;        // the output's mode
	int n;        // the switch of a switch event, else the output
	float v;      // the position
	int r;        // the read-out value
	float toggle; // the output's toggle button
	bool pedVisible;

	void position(int k, float p) const
	{
		if (pedVisible && k >= 0 && k <= 2)
			e.jackPage().ped->setPosition(static_cast<unsigned char>(k), p);
	}
	// Read-out k of an output (0 to 2), or its second read-out (k + 3).
	void readOut(int k, int value, bool onOff = false, bool second = false) const
	{
		if (e.jackPage().ped && !e.jackPage().ped->drawing && k >= 0 && k <= 2)
			e.jackPage().ped->setReadOutSlot(second ? k + 3 : k, value, onOff);
	}
};

// A switch: its position and read-out by the mode shown, the field of the
// value it sent and its keystroke icon flashed.
void showSwitchEvent(ShownEvent& x)
{
	Editor& e = x.e;
	const int t = x.t;
	const int n = x.n;
	const OndixDevMem header = curDevMem.load();
	const bool globalBlock = header.hasGlobalBlock();
	auto shortLong = [&](int i) {
		return i >= 0 && i <= 2 && canBeShortLong(t, i) && e.jackPage().outputSubMode[i] == 1 &&
		       oneOf(e.jackPage().outputMode[i], {1, 2, 14, 22, 25, 31, 40, 43, 51, 54, 57});
	};
	const bool linked = isLinked(t, e.jackPage().outputMode[0], e.jackPage().outputSubMode[0]);
	const int shownMode = linked ? curDeviceStatus.outputModes[x.j][0] : x.m;
	const int k = t == kPedalPiano ? n - 1 : n;
	if (linked)
		x.position(n - 1, x.v);
	else if (shownMode == kModeChannelJump)
	{
		if (e.jackPage().ped && n == 0)
			e.jackPage().ped->setReadOut(-1, static_cast<int>(valueOf(e.jackPage().channelEdit[1]) * 127),
			                             false);
		else if (e.jackPage().ped)
			e.jackPage().ped->setReadOut(static_cast<int>(valueOf(e.jackPage().channelEdit[0]) * 127), -1,
			                             false);
		x.position(n, x.v);
	}
	else if (shownMode == kModeControlChange && shortLong(n))
	{
		if (globalBlock && x.toggle > 0.5f)
		{
			x.readOut(k, x.r & 1 ? 127 : 0);
			x.readOut(k, x.r & 2 ? 127 : 0, false, true);
		}
		else
			x.readOut(k, x.r);
		x.position(k, x.v);
	}
	else if (shownMode == kModeTransformerPower)
	{
		x.position(k, x.v);
		if (shortLong(k))
			x.r = nearerToMin(x.r / 127.f, e.jackPage().minEdit[k], e.jackPage().maxEdit[k]) ? 0 : 127;
		x.readOut(k, x.r, true);
	}
	else
	{
		x.position(k, x.v);
		x.readOut(k, x.r);
	}

	if (x.event.flags & kEventSent)
		flashField(sentValueField(e, x.s, x.m, globalBlock, x.event.readoutLow & 0x04, x.r), 1.f);
	if (x.m == kModeKeystroke)
	{
		const int d = shortLong(n) ? std::clamp(static_cast<int>(x.r / 127.f), 0, 1) : 0;
		flashKeystrokeIcon(e.jackPage().keyboardIcon, 2 * x.s + d);
	}
}

// A continuous output: its position and read-out, the hi-hat's position and
// splash, the gesture lamps and the level bar.
void showContinuousEvent(const ShownEvent& x)
{
	Editor& e = x.e;
	const std::uint8_t flags = x.event.flags;
	if (x.t == kPedalPiano)
	{
		x.readOut(2, x.r);
		x.position(2, x.r / 127.f);
	}
	else
	{
		x.readOut(x.n, x.r);
		x.position(x.n, x.v);
	}
	if (isHiHatMode(x.m) && !(flags & kEventQuiet))
		e.jackPage().hiHatPosition = x.v;

	if (x.m == kModeGestures && x.event.readoutHigh != 127 && e.jackPage().gestureSwitches)
	{
		const int lamp = e.jackPage().gestureSwitches->setVelocity((x.event.readoutHigh - 127) / 127.f);
		if (lamp == 1)
			flashField(e.jackPage().minEdit[1], 1.f);
		else if (lamp == 2)
			flashField(e.jackPage().maxEdit[1], 1.f);
	}
	if (isHiHatMode(x.m))
	{
		if (!(flags & kEventQuiet))
			hiHatSplash(e, x.event);
	}
	else if (e.jackPage().levelBar)
		e.jackPage().levelBar->setLevels(x.event.level1 / 255.f, x.event.level2 / 255.f,
		                                 x.event.level3 / 255.f);
	if (e.jackPage().levelBar)
		e.jackPage().levelBar->setLevel(x.v);
}

// Jack j becomes the current jack when its pedal moved or sent, unless the
// user is busy with the current one or the automatic selection waits.
void followMovedJack(Editor& e, int j, int curJack, std::uint8_t flags)
{
	const bool selects = (flags & kEventSelects) || ((flags & kEventSent) && !(flags & kEventNoMovement));
	if (!selects || (flags & kEventQuiet) || !oxuf.follow || oxuf.startupCount != -1)
		return;
	if (autoWait.active && autoWait.test())
		return;
	if ((e.jackPage().calibrateButton && e.jackPage().calibrateButton->getValue() >= 0.5f) || j == curJack ||
	    e.views().openPopup)
		return;
	// A jack the unit does not have is never selected.
	if (!isValidCurrentJack(j, e.views().device->typeKnown ? e.views().device->header.modelType() : -1))
		return;
	sendToDSPC(UnitCommand::kSelectJack, j / 127.f, oxuf.curDevice, j, false, 0);
	oxuf.curJack = j;
	autoWait.restart(autoWait.wait);
	sendToDSPC(UnitCommand::kJackChanged, j / 127.f, oxuf.curDevice, oxuf.curJack, false, 0);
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
	if (state.awaitingJackType)
		return;
	// Jacks 4 to 7 have no view to look up: such events are dropped.
	if (event.address & 0x08)
		return;
	const int j = (event.address & 0x0F) >> 1;
	int o = event.address > 0x0F ? event.address >> 4 : event.address & 1;
	if (o > 2)
		o = 0;
	OndixJack* jackView = ui.device ? ui.device->jacks[j] : nullptr;
	if (!jackView)
		return;
	const int t = jackView->pedalType;
	const int s = t == kPedalPiano && o >= 1 ? o - 1 : o;
	const int curJack = oxuf.curJack;
	const bool current = unit == oxuf.curDevice.load();
	const int m = j == curJack ? jackPage().outputMode[o] : storedMode(j, o);
	const std::uint8_t flags = event.flags;

	if (flags == kEventLampsOnly)
	{
		if (m == kModeGestures && jackPage().gestureSwitches && jackPage().gestureSwitches->canSee)
			setLamps(jackPage().gestureSwitches, event.readoutLow & 1, event.readoutLow & 2);
		return;
	}

	const int r =
	    isGlobalChannel(o) ? 0 : getPedalReadoutValue(event, o, OX_PedalMode(m), OX_PedalType(t), 0);
	const float toggle = jackPage().toggleButton[o] ? jackPage().toggleButton[o]->getValue() : 0.f;

	if (!(flags & kEventQuiet))
		flashPortActivity(*this, j, flags);

	int n = o;
	float v;
	if (isSwitchEvent(t, o))
	{
		v = event.level3;
		n = event.level2;
	}
	else
		v = isHiHatMode(m) ? event.readoutLow / 127.f : event.level1 / 255.f;

	if (oxuf.numOpened > 1 && (flags & kEventSent))
		flashDevice(unit);

	if (current)
		moveJackView(*jackView, t, n, v, flags);

	if (ui.monitorPage || ui.transformerPage || ui.snapshotPage || ui.routingPage)
		return;

	if (current && j == curJack)
	{
		ShownEvent shown{*this, event, j, t, s, m, n, v, r, toggle, jackPage().ped && jackPage().ped->canSee};
		if (isSwitchType(t) || (t == kPedalPiano && n != 0) || (t == kPedalEncoder && n == 1))
			showSwitchEvent(shown);
		else
			showContinuousEvent(shown);
	}

	followMovedJack(*this, j, curJack, flags);
}
