// The jack page's part of the position reports: what a pedal event of the
// current jack shows on the pedal picture, the level bar, the curve and the
// gesture lamps, and which of the page's fields and keystroke icons flash for
// a value just sent. The editor reads the event's jack and output, moves the
// unit picture and follows the jack; it hands the page only events that may
// concern it. Every field of an event comes from the unit, so no output, slot
// or icon index is used before it is known to fit.
#include "app/editor/jackpage/JackPage.h"

#include "app/editor/PositionFeedback.h"
#include "app/editor/jackpage/OutputModes.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/GestureSwitches.h"
#include "app/views/OndixDevice.h"
#include "app/views/Ped.h"
#include "app/views/VertInd.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/ranges/QVMeters.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"

#include <algorithm>
#include <initializer_list>

using namespace position_feedback;

namespace {

// The modes the new form treats apart.
enum : int
{
	kModeControlChange = 1,
	kModeKeystroke = 14,
	kModeChannelJump = 20,
	kModeTransformerPower = 22,
	kModeGestures = 45,
};

// The functions of the old form that it treats apart.
enum : int
{
	kFnPitchBend = 4,
	kFnToggle = 9,
	kFnHiHat = 10,
	kFnHiHatNote = 11,
	kFnKeystroke = 14,
	kFnTwoKeystrokes = 15,
	kFnChannel = 16,
	kFnChannelTransformer = 17,
	kFnChannelJump = 20,
	kFnRibbonBend = 21,
};

bool oneOf(int value, std::initializer_list<int> set)
{
	return std::find(set.begin(), set.end(), value) != set.end();
}

bool isSwitchType(int t)
{
	return t == kPedalSustain || t == kPedalFootswitch || t == kPedalTripleSwitch || t == kPedalDualSwitch;
}

// The linked pair of a two-switch pedal, by the firmware's mode form; the
// packed numbers of firmware before 2.9.4.7 include modes that the memory
// pages translate away, kept here as the unit sends them.
bool isLinked(int t, int mode0, int subMode0)
{
	if (!OutputModes::isTwoSwitch(t))
		return false;
	if (qualify(2, 9, 4, 7))
		return subMode0 == 3 && OutputModes::kIncDecNew.has(mode0);
	return oneOf(mode0, {12, 13, 17, 28, 29, 30, 44, 53});
}

// The read-out of an event: two bytes for the 14-bit modes, none for the
// channel modes.
int readoutValue(const HIDEvent& event, int mode)
{
	if (OutputModes::kFourteenBit.has(mode))
		return static_cast<std::int16_t>(event.readoutLow | (event.readoutHigh << 8));
	if (oneOf(mode, {16, 17, kModeChannelJump}))
		return -1;
	return event.readoutLow;
}

// The pedal picture's level k (0 or 1) from x, which then shows scaled to
// the output's range: only above -1 and on a change.
void setPedLevel(Ped* ped, int k, float x)
{
	if (!ped || !(x > -1.f) || x == ped->levels[k])
		return;
	ped->levels[k] = x;
	ped->readOuts[k][0] = 0;
	ped->setDirty(true);
}

bool inUnit(float x) { return x >= 0.f && x <= 1.f; }

} // namespace

// An event of the current jack, as the page shows it.
struct JackPage::ShownEvent
{
	JackPage& page;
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
			page.ped->setPosition(static_cast<unsigned char>(k), p);
	}
	// Read-out k of an output (0 to 2), or its second read-out (k + 3).
	void readOut(int k, int value, bool onOff = false, bool second = false) const
	{
		if (page.ped && !page.ped->drawing && k >= 0 && k <= 2)
			page.ped->setReadOutSlot(second ? k + 3 : k, value, onOff);
	}
};

bool JackPage::calibrating() const { return calibrateButton && calibrateButton->getValue() >= 0.5f; }

bool JackPage::isGlobalChannel(int output) const
{
	const QVOpenTileSelector* picker = functionPicker[output == 0 ? 0 : 1];
	if (!picker)
		return false;
	const int f = picker->selectedValue;
	return f == 16 || f == 17 || f == 20;
}

void JackPage::showGestureLamps(int m, const HIDEvent& event)
{
	if (m == kModeGestures && gestureSwitches && gestureSwitches->canSee)
		setLamps(gestureSwitches, event.readoutLow & 1, event.readoutLow & 2);
}

void JackPage::showPosEvent(const HIDEvent& event, const PosEvent& at)
{
	const int t = at.t;
	const int o = at.o;
	const int r = isGlobalChannel(o) ? 0 : readoutValue(event, at.m);
	const float toggle = toggleButton[o] ? toggleButton[o]->getValue() : 0.f;
	const int s = t == kPedalPiano && o >= 1 ? o - 1 : o;
	ShownEvent shown{*this, event, at.j, t, s, at.m, at.n, at.v, r, toggle, ped && ped->canSee};
	if (isSwitchType(t) || (t == kPedalPiano && at.n != 0) || (t == kPedalEncoder && at.n == 1))
		showSwitchEvent(shown);
	else
		showContinuousEvent(shown);
}

// The numeric field that holds the value a switch just sent.
QVCombinationTextEdit* JackPage::sentValueField(int s, int m, bool globalBlock, bool secondValue, int r) const
{
	if (s < 0 || s > 2)
		return nullptr;
	const bool toggleOn = toggleButton[s] && toggleButton[s]->getValue() != 0.f;
	if (globalBlock && toggleOn && ((s <= 1 && m == kModeControlChange) || s == 2))
		return secondValue ? maxEdit[s] : minEdit[s];
	return nearerToMin(r / 127.f, minEdit[s], maxEdit[s]) ? minEdit[s] : maxEdit[s];
}

// A switch: its position and read-out by the mode shown, the field of the
// value it sent and its keystroke icon flashed.
void JackPage::showSwitchEvent(ShownEvent& x)
{
	const int t = x.t;
	const int n = x.n;
	const OndixDevMem header = curDevMem.load();
	const bool globalBlock = header.hasGlobalBlock();
	auto shortLong = [&](int i) {
		return i >= 0 && i <= 2 && OutputModes::isSwitchOutput(t, i) && outputSubMode[i] == 1 &&
		       OutputModes::kShortLongNew.has(outputMode[i]);
	};
	const bool linked = isLinked(t, outputMode[0], outputSubMode[0]);
	const int shownMode = linked ? curDeviceStatus.outputModes[x.j][0] : x.m;
	const int k = t == kPedalPiano ? n - 1 : n;
	if (linked)
		x.position(n - 1, x.v);
	else if (shownMode == kModeChannelJump)
	{
		if (ped && n == 0)
			ped->setReadOut(-1, static_cast<int>(valueOf(channelEdit[1]) * 127), false);
		else if (ped)
			ped->setReadOut(static_cast<int>(valueOf(channelEdit[0]) * 127), -1, false);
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
			x.r = nearerToMin(x.r / 127.f, minEdit[k], maxEdit[k]) ? 0 : 127;
		x.readOut(k, x.r, true);
	}
	else
	{
		x.position(k, x.v);
		x.readOut(k, x.r);
	}

	if (x.event.flags & kEventSent)
		flashField(sentValueField(x.s, x.m, globalBlock, x.event.readoutLow & 0x04, x.r), 1.f);
	if (x.m == kModeKeystroke)
	{
		const int d = shortLong(n) ? std::clamp(static_cast<int>(x.r / 127.f), 0, 1) : 0;
		flashKeystrokeIcon(keyboardIcon, 2 * x.s + d);
	}
}

// A hi-hat splash: its level on the weight meter, the level bar and the
// curve; the closing after it flashes Max once.
void JackPage::showHiHatSplash(const HIDEvent& event)
{
	if (event.level2 != 0)
	{
		const float h = std::min(1.f, event.level2 / 255.f);
		if (weightEdit && weightEdit->meter)
			weightEdit->meter->setMeter(h);
		splashLevel = h;
		if (levelBar)
			levelBar->setHihatMeter(h);
		if (hiHatMinEdit && hiHatMinEdit->field && hiHatMinEdit->field->getValue() < h)
		{
			flashField(minEdit[1], 1.f);
			if (curve)
				curve->setNewestSplash(h);
		}
	}
	if ((event.level3 & 0x08) && splashLevel != 0.f)
	{
		flashField(maxEdit[1], 1.f);
		splashLevel = 0.f;
	}
}

// A continuous output: its position and read-out, the hi-hat's position and
// splash, the gesture lamps and the level bar.
void JackPage::showContinuousEvent(const ShownEvent& x)
{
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
	const bool hiHat = OutputModes::kHiHatPosition.has(x.m);
	if (hiHat && !(flags & kEventQuiet))
		hiHatPosition = x.v;

	if (x.m == kModeGestures && x.event.readoutHigh != 127 && gestureSwitches)
	{
		const int lamp = gestureSwitches->setVelocity((x.event.readoutHigh - 127) / 127.f);
		if (lamp == 1)
			flashField(minEdit[1], 1.f);
		else if (lamp == 2)
			flashField(maxEdit[1], 1.f);
	}
	if (hiHat)
	{
		if (!(flags & kEventQuiet))
			showHiHatSplash(x.event);
	}
	else if (levelBar)
		levelBar->setLevels(x.event.level1 / 255.f, x.event.level2 / 255.f, x.event.level3 / 255.f);
	if (levelBar)
		levelBar->setLevel(x.v);
}

float JackPage::takeOldEntry(const HIDEvent& entry, int j, int curJack)
{
	const int o = entry.address & 1;
	const int F = functionOf(o);
	const OldPosition pos = readOldEntry(entry, o, F);
	flashOldSentValue(o, j, curJack, F, entry.flags);
	if (j == curJack)
		showOldOnPedal(o, pos);
	return F == kFnChannelJump && pos.r != 0.f ? pos.r : pos.p;
}

// The entry's position and read-out; keeps its value byte for the Min/Max
// equality, the hi-hat's position and the other output's channel jump.
JackPage::OldPosition JackPage::readOldEntry(const HIDEvent& entry, int o, int F)
{
	const int v = entry.readoutLow;
	OldPosition pos;
	float& p = pos.p;
	float& r = pos.r;
	if (F != kFnPitchBend && F != kFnChannelJump && F != kFnRibbonBend)
		lastPosByte = v;
	if (F == kFnChannelJump)
	{
		const float x = v / 127.f;
		const float lo = valueOf(minEdit[o]);
		const float hi = valueOf(maxEdit[o]);
		const bool atMax = o == 0 ? (x - hi) * (x - hi) < (x - lo) * (x - lo) : x == hi;
		const int g = host.device() ? host.device()->header.routing[1] : 1;
		r = atMax ? valueOf(channelEdit[o]) : (g - 1) / 15.f;
		p = atMax ? 1.f : 0.f;
		if (functionOf(1 - o) == kFnChannelJump && !host.routingShown())
			setPedLevel(ped, 1 - o, r);
	}
	else if (F == kFnToggle || F == kFnTwoKeystrokes)
	{
		p = 0.f;
		r = v / 127.f;
	}
	else if (o == 0 && (F == kFnPitchBend || F == kFnRibbonBend))
		p = (entry.readoutLow | (entry.readoutHigh << 8)) / 16383.f;
	else if (o == 0 && (F == kFnChannel || F == kFnChannelTransformer))
	{
		p = 0.f;
		r = (v - 1) / 15.f;
	}
	else if (o == 1 && F == kFnChannel)
		p = (v - 1) / 15.f;
	else
	{
		p = v / 127.f;
		if (o == 0)
			r = p;
		if (o == 0 && (F == kFnHiHat || F == kFnHiHatNote))
			hiHatPosition = p;
	}
	if (p > 1.f)
		p = 0.f;
	return pos;
}

// The value just sent flashes, except on the first entry after a page.
void JackPage::flashOldSentValue(int o, int j, int curJack, int F, std::uint8_t flags)
{
	if (qualify(2, 6, 0, 7))
		quietAfterPage[0] = (flags & kEventQuiet) != 0;
	for (int out = 0; out < 2; ++out)
	{
		if (quietAfterPage[out])
		{
			quietAfterPage[out] = false;
			continue;
		}
		if (o != out || j != curJack)
			continue;
		const bool atMin = lastPosByte == static_cast<int>(valueOf(minEdit[out]) * 127 + 0.5f);
		if (F == kFnToggle)
			flashField(atMin ? minEdit[out] : maxEdit[out], 0.5f);
		else if (F == kFnKeystroke)
			flashKeystrokeIcon(keyboardIcon, out == 0 ? 0 : 3);
		else if (F == kFnTwoKeystrokes)
			flashKeystrokeIcon(keyboardIcon, out == 0 ? (atMin ? 0 : 1) : (atMin ? 2 : 3));
	}
}

// The pedal picture of the current jack: output 0's position and level and
// the level bar, or output 1's; firmware from 2.6.1.3 leaves a switch's
// picture where it is.
void JackPage::showOldOnPedal(int o, OldPosition pos)
{
	const float p = pos.p;
	const float r = pos.r;
	const bool routing = host.routingShown();
	const OX_PedalType type = jackPedalType();
	const bool switchPicture = ped && (type == kPedalSustain || type == kPedalFootswitch);
	auto position0 = [&](float x) {
		if (ped)
			ped->setPos(x, -1.f);
	};
	if (o == 0)
	{
		if (qualify(2, 6, 1, 3))
		{
			if (r == -1.f)
			{
				if (!routing)
				{
					setPedLevel(ped, 0, p);
					if (!switchPicture)
						position0(p);
				}
			}
			else
			{
				if (!switchPicture)
					position0(p);
				if (inUnit(r) && !routing)
					setPedLevel(ped, 0, r);
			}
		}
		else if (!routing)
		{
			if (r == -1.f)
			{
				setPedLevel(ped, 0, p);
				position0(p);
			}
			else
			{
				position0(p);
				setPedLevel(ped, 0, r);
			}
		}
		if (levelBar && levelBar->canSee)
			levelBar->setLevel(p);
	}
	else if (inUnit(p))
	{
		const bool positionToo = r != -1.f || !qualify(2, 6, -1, -1);
		if (r == -1.f)
			setPedLevel(ped, 1, p);
		if (positionToo && ped)
			ped->setPos(-1.f, p);
		if (inUnit(r))
			setPedLevel(ped, 1, r);
	}
	else if (inUnit(r))
		setPedLevel(ped, 1, r);
}

void JackPage::showTransformerChannel(float value)
{
	if (!ped || value <= -1.f)
		return;
	for (int k = 0; k < 2; ++k)
		if (functionOf(k) == 16)
		{
			if (ped->levels[k] != value)
				ped->readOuts[k][0] = 0;
			ped->levels[k] = value;
			ped->positions[k] = k == 0 ? std::min(value, 1.f) : value;
			ped->setDirty(true);
		}
}

void JackPage::showRoutingLevel(float value)
{
	const int function = functionPicker[0] ? functionPicker[0]->selectedValue : -1;
	if (ped && (function == 16 || function == 17))
		ped->setPos(value, function == 16 ? value : -1.f);
}
