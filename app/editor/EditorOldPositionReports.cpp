// Position reports of firmware below 2.8: up to eight entries of jack,
// output, value and flags, whose meaning comes from the function chosen on
// the jack page for the output. Only two outputs per jack exist here.
#include "app/editor/Editor.h"
#include "app/editor/PositionFeedback.h"

#include "app/pages/OXC_Routing.h"
#include "app/views/CurrentJack.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/Ped.h"
#include "app/views/VertInd.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitCommands.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"

using namespace position_feedback;

namespace {

// The functions of the old form that this handler treats apart.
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

// An entry's position p and read-out r (-1: none), by its output's function.
struct OldPosition
{
	float p;
	float r = -1.f;
};

// The entry's position and read-out; keeps its value byte for the Min/Max
// equality, the hi-hat's position and the other output's channel jump.
OldPosition readEntry(Editor& e, const HIDEvent& entry, int o, int F)
{
	const int v = entry.readoutLow;
	OldPosition pos;
	float& p = pos.p;
	float& r = pos.r;
	if (F != kFnPitchBend && F != kFnChannelJump && F != kFnRibbonBend)
		e.jackPage().lastPosByte = v;
	if (F == kFnChannelJump)
	{
		const float x = v / 127.f;
		const float lo = valueOf(e.jackPage().minEdit[o]);
		const float hi = valueOf(e.jackPage().maxEdit[o]);
		const bool atMax = o == 0 ? (x - hi) * (x - hi) < (x - lo) * (x - lo) : x == hi;
		const int g = e.views().device ? e.views().device->header.routing[1] : 1;
		r = atMax ? valueOf(e.jackPage().channelEdit[o]) : (g - 1) / 15.f;
		p = atMax ? 1.f : 0.f;
		if (e.jackPage().functionOf(1 - o) == kFnChannelJump && !e.views().routingPage)
			setPedLevel(e.jackPage().ped, 1 - o, r);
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
			e.jackPage().hiHatPosition = p;
	}
	if (p > 1.f)
		p = 0.f;
	return pos;
}

// The value just sent flashes, except on the first entry after a page.
void flashSentValue(Editor& e, int o, int j, int curJack, int F, std::uint8_t flags)
{
	if (qualify(2, 6, 0, 7))
		e.jackPage().quietAfterPage[0] = (flags & kEventQuiet) != 0;
	for (int out = 0; out < 2; ++out)
	{
		if (e.jackPage().quietAfterPage[out])
		{
			e.jackPage().quietAfterPage[out] = false;
			continue;
		}
		if (o != out || j != curJack)
			continue;
		const bool atMin =
		    e.jackPage().lastPosByte == static_cast<int>(valueOf(e.jackPage().minEdit[out]) * 127 + 0.5f);
		if (F == kFnToggle)
			flashField(atMin ? e.jackPage().minEdit[out] : e.jackPage().maxEdit[out], 0.5f);
		else if (F == kFnKeystroke)
			flashKeystrokeIcon(e.jackPage().keyboardIcon, out == 0 ? 0 : 3);
		else if (F == kFnTwoKeystrokes)
			flashKeystrokeIcon(e.jackPage().keyboardIcon, out == 0 ? (atMin ? 0 : 1) : (atMin ? 2 : 3));
	}
}

// The pedal picture of the current jack: output 0's position and level and
// the level bar, or output 1's; firmware from 2.6.1.3 leaves a switch's
// picture where it is.
void showOnPedal(Editor& e, int o, OldPosition pos)
{
	const float p = pos.p;
	const float r = pos.r;
	Ped* ped = e.jackPage().ped;
	const OX_PedalType type = e.jackPage().jackPedalType();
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
				if (!e.views().routingPage)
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
				if (inUnit(r) && !e.views().routingPage)
					setPedLevel(ped, 0, r);
			}
		}
		else if (!e.views().routingPage)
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
		if (e.jackPage().levelBar && e.jackPage().levelBar->canSee)
			e.jackPage().levelBar->setLevel(p);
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

// Jack j becomes the current jack when its entry may select it, unless the
// user is busy with the current one or the automatic selection waits.
void followEntryJack(Editor& e, int j, int curJack, std::uint8_t flags)
{
	if (!(flags & kEventSelects) || (flags & kEventQuiet) || !oxuf.follow || oxuf.startupCount != -1)
		return;
	if (autoWait.active && autoWait.test())
		return;
	if ((e.jackPage().calibrateButton && e.jackPage().calibrateButton->getValue() >= 0.5f) || j == curJack)
		return;
	// A jack above 3 or beyond the unit's jacks is never selected.
	OndixDevice* device = e.views().device;
	if (!device || !isValidCurrentJack(j, device->typeKnown ? device->header.modelType() : -1))
		return;
	for (int i = 0; i < 4; ++i)
		if (device->jacks[i] && device->jacks[i]->selected != (i == j))
		{
			device->jacks[i]->selected = i == j;
			device->jacks[i]->setDirty(true);
		}
	oxuf.curJack = j;
	device->setDirty(true);
	sendToDSPC(UnitCommand::kSelectJack, j / 127.f, oxuf.curDevice, j, false, 0);
	autoWait.restart(autoWait.wait);
	sendToDSPC(UnitCommand::kJackChanged, j / 127.f, oxuf.curDevice, oxuf.curJack, false, 0);
}

} // namespace

int Editor::processPos(packetBuf report, int)
{
	for (int k = 0; k < HIDEvent::kPerReport; ++k)
	{
		const HIDEvent entry = HIDEvent::at(report, k);
		const std::uint8_t flags = entry.flags;
		if (flags == 0)
			break;
		const int o = entry.address & 1;
		const int j = entry.address >> 1;
		const int curJack = oxuf.curJack;
		const int F = jackPage().functionOf(o);

		const OldPosition pos = readEntry(*this, entry, o, F);
		const float w = F == kFnChannelJump && pos.r != 0.f ? pos.r : pos.p;

		// The jack view below is redrawn in any case, so a flash shows on it.
		flashSentValue(*this, o, j, curJack, F, flags);

		OndixJack* jackView = ui.device && j <= 3 ? ui.device->jacks[j] : nullptr;
		if (jackView && w != -1.f)
		{
			jackView->positions[o] = w;
			jackView->flashRequest = !(flags & kEventQuiet);
			jackView->setDirty(true);
		}

		if (j == curJack)
			showOnPedal(*this, o, pos);

		followEntryJack(*this, j, curJack, flags);
	}
	return 1;
}
