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
		auto functionOf = [&](int output) {
			return functionPicker[output] ? functionPicker[output]->selectedValue : 0;
		};
		const int F = functionOf(o);
		const int v = entry.readoutLow;

		// Position p, read-out r (-1: none).
		float p;
		float r = -1.f;
		if (F != kFnPitchBend && F != kFnChannelJump && F != kFnRibbonBend)
			lastPosByte = v;
		if (F == kFnChannelJump)
		{
			const float x = v / 127.f;
			const float lo = valueOf(minEdit[o]);
			const float hi = valueOf(maxEdit[o]);
			const bool atMax = o == 0 ? (x - hi) * (x - hi) < (x - lo) * (x - lo) : x == hi;
			const int g = device ? device->header.routing[1] : 1;
			r = atMax ? valueOf(channelEdit[o]) : (g - 1) / 15.f;
			p = atMax ? 1.f : 0.f;
			if (functionOf(1 - o) == kFnChannelJump && !routingPage)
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
		const float w = F == kFnChannelJump && r != 0.f ? r : p;

		// The value just sent flashes, except on the first entry after a page.
		// The jack view below is redrawn in any case, so a flash shows on it.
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

		OndixJack* jackView = device && j <= 3 ? device->jacks[j] : nullptr;
		if (jackView && w != -1.f)
		{
			jackView->positions[o] = w;
			jackView->flashRequest = !(flags & kEventQuiet);
			jackView->setDirty(true);
		}

		if (j == curJack)
		{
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
						if (!routingPage)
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
						if (inUnit(r) && !routingPage)
							setPedLevel(ped, 0, r);
					}
				}
				else if (!routingPage)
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

		if (!(flags & kEventSelects) || (flags & kEventQuiet) || !oxuf.follow || oxuf.startupCount != -1)
			continue;
		if (autoWait.active && autoWait.test())
			continue;
		if ((calibrateButton && calibrateButton->getValue() >= 0.5f) || j == curJack)
			continue;
		// A jack above 3 or beyond the unit's jacks is never selected.
		if (!device || !isValidCurrentJack(j, device->typeKnown ? device->header.modelType() : -1))
			continue;
		for (int i = 0; i < 4; ++i)
			if (device->jacks[i] && device->jacks[i]->selected != (i == j))
			{
				device->jacks[i]->selected = i == j;
				device->jacks[i]->setDirty(true);
			}
		oxuf.curJack = j;
		device->setDirty(true);
		sendToDSPC(76, j / 127.f, oxuf.curDevice, j, false, 0);
		autoWait.restart(autoWait.wait);
		sendToDSPC(2, j / 127.f, oxuf.curDevice, oxuf.curJack, false, 0);
	}
	return 1;
}
