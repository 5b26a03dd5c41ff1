// Position reports of firmware 2.8 on: each report is a list of pedal events
// that move the unit picture's jacks, flash a port's traffic on the pages and
// follow the moved jack; an event of the current jack is also the jack
// page's (`JackPage::showPosEvent`). Every field of an event comes from the
// unit, so no jack, output or slot index is used before it is known to fit.
#include "app/editor/Editor.h"
#include "app/editor/PositionFeedback.h"

#include "app/editor/jackpage/OutputModes.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/views/CurrentJack.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/PageBar.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitCommands.h"
#include "toolkit/controls/QVTextButton.h"

using namespace position_feedback;

namespace {

const VSTGUI::CColor kActivityOrange(255, 183, 0, 255);

// The mode of output o of jack j as the unit's status holds it.
int storedMode(int j, int o)
{
	return o == 2 ? curDeviceStatus.output3Modes[j] : curDeviceStatus.outputModes[j][o];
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

// Jack j becomes the current jack when its pedal moved or sent, unless the
// user is busy with the current one or the automatic selection waits.
void followMovedJack(Editor& e, int j, int curJack, std::uint8_t flags)
{
	const bool selects = (flags & kEventSelects) || ((flags & kEventSent) && !(flags & kEventNoMovement));
	if (!selects || (flags & kEventQuiet) || !oxuf.follow || oxuf.startupCount != -1)
		return;
	if (e.jackFollowWaits() || j == curJack)
		return;
	// A jack the unit does not have is never selected.
	if (!isValidCurrentJack(j, e.views().device->typeKnown ? e.views().device->header.modelType() : -1))
		return;
	e.tellCurrentUnitJack(j);
	oxuf.curJack = j;
	e.autoSelection().restartQuietPeriod();
	sendToCurrentUnit(UnitCommand::kJackChanged, j / 127.f, oxuf.curJack, 0);
}

} // namespace

void Editor::processPosPacket(const ReportCode::ServedReport& report, int unit)
{
	for (int k = 0; k < HIDEvent::kPerReport; ++k)
	{
		const HIDEvent event = HIDEvent::at(report, k);
		if (event.flags == 0)
			return;
		processPosEvent(event, unit);
	}
}

bool Editor::isRealPedalMovement(const ReportCode::ServedReport& report, int)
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
	const int curJack = oxuf.curJack;
	const bool current = unit == oxuf.curDevice.load();
	const int m = j == curJack ? jackPage().outputModeOf(o) : storedMode(j, o);
	const std::uint8_t flags = event.flags;

	if (flags == kEventLampsOnly)
	{
		jackPage().showGestureLamps(m, event);
		return;
	}

	if (!(flags & kEventQuiet))
		flashPortActivity(*this, j, flags);

	int n = o;
	float v;
	if (OutputModes::isSwitchOutput(t, o))
	{
		v = event.level3;
		n = event.level2;
	}
	else
		v = OutputModes::kHiHatPosition.has(m) ? event.readoutLow / 127.f : event.level1 / 255.f;

	if (current)
		moveJackView(*jackView, t, n, v, flags);

	if (ui.monitorPage || ui.transformerPage || ui.snapshotPage || ui.routingPage)
		return;

	if (current && j == curJack)
		jackPage().showPosEvent(event, {j, t, o, m, n, v});

	followMovedJack(*this, j, curJack, flags);
}
