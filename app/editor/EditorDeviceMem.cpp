// The two records a unit describes itself with: the memory header (reports
// 0x82 and 0x94) and the firmware version (0xFD and 0x94).
#include "app/editor/Editor.h"
#include "app/editor/ReportDecoding.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_Options.h"
#include "app/pages/PresetManager.h"
#include "app/views/CurrentJack.h"
#include "app/views/MIDIActivity.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "app/views/SettingsPanel.h"
#include "core/hid/HID_Platform.h"
#include "core/hid/UnitIdentity.h"
#include "core/link/CommandReports.h"
#include "core/services/QV_Paths.h"
#include "core/state/ModelTable.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVIconButtons.h"
#include "toolkit/controls/QVTextButton.h"

#include <cstdio>
#include <utility>

namespace {

void showChanged(QVExt* view, bool on)
{
	if (view && view->getCanSee() != on)
	{
		view->setCanSee(on);
		view->owner->invalid();
	}
}

} // namespace

void Editor::processDeviceMem(int unit, OndixDevMem raw)
{
	autoSelect.unitAnswered(unit);
	const OndixDevMem h = normaliseHeader(raw);
	const int v = h.layoutVersion;
	const bool current = unit == oxuf.curDevice.load();
	// A header shows the jack the unit holds, unless it left before the
	// unit took the last jack it was told.
	ToldUnit* record = told.find(unitKeyAt(unit));
	const int toldJack = record ? std::exchange(record->selectedJack, -1) : -1;
	if (current)
		takeCurrentHeader(h, toldJack);
	firmware.sendResetAfterUpdate(unit, current);

	if (ui.deviceSelector)
		ui.deviceSelector->setHeader(unit, h);

	if (!oxuf.follow && oxuf.curDevice == -1 && makeUnitCurrent(unitKeyAt(unit)))
	{
		if (ui.deviceSelector)
			ui.deviceSelector->invalid();
		if (ui.device)
			ui.device->setType(h);
		state.shownUnit.bindCurrent();
		fwf.keyboardOff = h.flags >> 7;
	}

	state.unitCountRequest = oxuf.numOpened;
	firmware.askPage(current && v <= 2);
}

// The current unit's header: kept, the current jack and the pages checked
// against it, the views of its model's features shown.
void Editor::takeCurrentHeader(const OndixDevMem& h, int toldJack)
{
	const int model = h.modelType();
	curDevMem.store(h);
	if (ui.optionsPage)
		ui.optionsPage->refresh();
	fwf.keyboardOff = h.flags >> 7;
	// A jack the unit cannot have leaves the current one. A jack the header
	// makes current whose page came just before it is shown with that page.
	const bool jackMoved = storeCurrentJack(toldJack >= 0 ? toldJack : h.selectedJack, model);
	const UnitKey otherPageUnit = std::exchange(state.otherJackPageUnit, UnitKey());
	if (jackMoved && !otherPageUnit.empty() && otherPageUnit == currentUnitKey() &&
	    state.otherJackPage[1] == oxuf.curJack.load())
		processJackPage(state.otherJackPage);

	showHeaderPolarity(h);
	takeJackCount(h);
	showModelFeatures(h);
	autoSelect.restartQuietPeriod();

	if (ui.settingsPanel && ui.settingsPanel->ledButton)
		ui.settingsPanel->ledButton->setValue((h.flags >> 2) & 1);

	if (ui.routingPage)
		state.routingRebuildRequest = 1;
	if (ui.snapshotPage)
		ui.snapshotPage->updateList();

	jackPage().showRoutingLevel(h.routing[1] / 127.0f);
}

// The polarity switch by layout version; older models leave the monitor and
// transformer pages, and the monitor page asks for events again.
void Editor::showHeaderPolarity(const OndixDevMem& h)
{
	const int v = h.layoutVersion;
	bool polarity = v <= 4 ? (h.routing[0] & 1) : v <= 8 ? (h.flags & 0x10) != 0 : true;
	if (!h.newerModel())
	{
		polarity = (h.flags & 0x10) != 0;
		if (ui.monitorPage || ui.transformerPage)
			oxuf.pageRequest = kPageMain;
	}
	jackPage().showPolaritySwitch(polarity);

	// After a list change the version comes after the header: the page
	// waits for it rather than close on the reset one.
	if (ui.monitorPage)
	{
		if (qualify(2, 7, -1, -1))
			startMonitorStream();
		else if (currentVersionKnown())
			oxuf.pageRequest = kPageMain;
	}
}

// The model's jack count: the current jack kept within it, the unit
// picture given the header and its jacks laid out on the tick.
void Editor::takeJackCount(const OndixDevMem& h)
{
	const int model = h.modelType();
	const int jacks = state.currentJackCount = jackCountOfModel(model, state.currentJackCount);
	state.jackCountRequest = jacks;
	if (oxuf.curJack >= jacks)
		oxuf.curJack = 0;
	if (model == 0)
		oxuf.curJack = 0;

	if (ui.device)
	{
		OndixDevMem shown = h;
		shown.selectedJack = static_cast<uint8_t>(oxuf.curJack.load());
		ui.device->header = shown;
		oxuf.deviceTypeChanged = 1;
	}
	// The picture is the current unit's from here, and so is what the user
	// does on it and on its page.
	state.shownUnit.bindCurrent();
}

// The transformer button (layout version above 10) and the MIDI activity
// lamps of the newer models.
void Editor::showModelFeatures(const OndixDevMem& h)
{
	const int v = h.layoutVersion;
	const int model = h.modelType();
	const bool transformer = v > 10 && h.newerModel();
	if (ui.pageBar)
		showChanged(ui.pageBar->transformerButton, transformer);
	if (transformer && ui.transformerPage)
		ui.transformerPage->rebuildChildren();

	if (ui.midiActivity)
	{
		if (h.newerModel())
			state.activityPlacementRequest = model;
		ui.midiActivity->setCanSee(h.newerModel());
	}
}

void Editor::processVersionInfo(int unit, versionInfo version)
{
	ver.store(version);
	state.versionUnit = unitKeyAt(unit);
	state.unitVersion = version;
	// The LED style's switch opens by the firmware: after a pull or a
	// plug the version comes after the header.
	if (ui.optionsPage)
		ui.optionsPage->refresh();

	// Usage 0 stands for a missing or closed entry.
	if (HID_Platform::Get().openUsageAt(oxuf.curDevice) != kFirstModelUsage)
		firmware.askPage(!qualify(2, 6, 0, 0));

	char text[QVButtonAndText::kTextSize];
	std::snprintf(text, sizeof text, "Firmware %d.%d.%d.%d", version.major, version.minor, version.patch,
	              version.build);
	if (jackPage().setFirmwareCaption(text, sizeof text))
		state.versionTextSet = true;

	const bool upToDate = firmwareIsUpToDate(unit);
	if (QV_Paths::Get().i_autoUpdateFirmware() && !upToDate)
	{
		fwf.colourAfterUpdate = -1;
		oxuf.firmwarePageRequest = 1;
	}

	const bool snapshots = qualify(2, 7, -1, -1);
	if (!snapshots && (ui.snapshotPage || ui.monitorPage))
		oxuf.pageRequest = kPageMain;
	// The version after a header that found it reset: the page's unit
	// streams now.
	if (snapshots)
		followMonitorStream();

	if (ui.pageBar)
	{
		showChanged(ui.pageBar->routingButton, qualify(2, 4, -1, -1));
		showChanged(ui.pageBar->snapshotButton, snapshots);
		if (FirmwareIcon* fw = ui.pageBar->firmwareButton; fw && fw->updateBadge != !upToDate)
		{
			fw->updateBadge = !upToDate;
			fw->setTipTexts(upToDate ? "Update Firmware" : "Firmware Update Available");
			fw->invalid();
		}
	}

	if (ui.snapshotPage)
		ui.snapshotPage->setSaveEnabled(snapshots);

	const OndixDevMem h = curDevMem.load();
	jackPage().showPedalTypePicker(qualify(2, 8, 2, -1) && h.layoutVersion > 10 && h.newerModel());
}
