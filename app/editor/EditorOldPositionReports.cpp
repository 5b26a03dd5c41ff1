// Position reports of firmware below 2.8: up to eight entries of jack,
// output, value and flags, whose meaning comes from the function chosen on
// the jack page for the output (`JackPage::takeOldEntry` reads and shows
// them). Only two outputs per jack exist here.
#include "app/editor/Editor.h"

#include "app/views/CurrentJack.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitCommands.h"

namespace {

// Jack j becomes the current jack when its entry may select it, unless the
// user is busy with the current one or the automatic selection waits.
void followEntryJack(Editor& e, int j, int curJack, std::uint8_t flags)
{
	if (!(flags & kEventSelects) || (flags & kEventQuiet) || !oxuf.follow || oxuf.startupCount != -1)
		return;
	if (e.jackFollowWaits() || j == curJack)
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
	e.tellCurrentUnitJack(j);
	e.autoSelection().restartQuietPeriod();
	sendToCurrentUnit(UnitCommand::kJackChanged, j / 127.f, oxuf.curJack, 0);
}

} // namespace

int Editor::processPos(const ReportCode::ServedReport& report, int)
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

		const float w = jackPage().takeOldEntry(entry, j, curJack);
		OndixJack* jackView = ui.device && j <= 3 ? ui.device->jacks[j] : nullptr;
		if (jackView && w != -1.f)
		{
			jackView->positions[o] = w;
			jackView->flashRequest = !(flags & kEventQuiet);
			jackView->setDirty(true);
		}

		followEntryJack(*this, j, curJack, flags);
	}
	return 1;
}
