// The control handler of the main window: every control tag turned into its
// commands to the current unit, requests for the tick, view changes or
// program actions. An unlisted tag does nothing.
#include "app/editor/Editor.h"

#include "app/editor/ControlTags.h"
#include "app/editor/OXCLayout.h"
#include "app/editor/PositionFeedback.h"
#include "app/pages/ConfirmName.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_Options.h"
#include "app/pages/PresetList.h"
#include "app/pages/PresetManager.h"
#include "app/pages/RoutingSwitches.h"
#include "app/views/AboutBox.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/FirmwareIcon.h"
#include "app/views/GestureSwitches.h"
#include "app/views/InstanceSelector.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/PageBar.h"
#include "app/views/VertInd.h"
#include "core/link/CommandReports.h"
#include "core/link/OutputCommands.h"
#include "core/link/UnitCommands.h"
#include "core/services/MidiPorts.h"
#include "core/services/QVOS.h"
#include "core/services/QV_Log.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/SnapshotCapture.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/snapshot/SnapshotTransfer.h"
#include "core/state/HostWindowHooks.h"
#include "core/state/Versions.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVButton.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/editing/QVTextEdit.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_MutliValueSwitch.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVTextLabel.h"

#include <cstdio>
#include <string>

using namespace VSTGUI;

void Editor::valueChanged(CControl* control)
{
	if (!control)
		return;
	releaseSnapshotNotices();
	const auto tag = static_cast<int32_t>(control->getTag());
	const float value = control->getValue();
	if (selectionChanged(tag, value) || sysExControlChanged(tag) ||
	    routingControlChanged(control, tag, value) || programActionChanged(control, tag, value))
		return;
	snapshotControlChanged(tag);
}

bool Editor::selectionChanged(int32_t tag, float value)
{
	using namespace ControlTag;
	switch (tag)
	{
	case kUnitPicture:
	case kJack[0]:
	case kJack[1]:
	case kJack[2]:
	case kJack[3]:
		// A jack opens the jack page, which would hide a firmware run's page
		// and with it the run's end: the jacks wait, as the page buttons do.
		if (firmware.holdsRun())
			return true;
		// A jack of a unit that left, clicked before the tick shows the unit
		// the new list made current, reaches no unit.
		if (!showsCurrentUnit())
			return true;
		// The user's own choice: what Auto Select held goes.
		autoSelect.userChose();
		removePopups();
		jackPage().setJack(tag == kUnitPicture ? value : ((tag & 0xff) - '0') / 127.f);
		oxuf.pageRequest = kPageMain;
		oxuf.closeOverlaysRequest = 3;
		return true;
	case kUnitChooser:
		// Its icons wait during a run too; one reported all the same leaves
		// the run's unit current and underlined.
		if (firmware.holdsRun())
			markCurrentUnitInChooser();
		else
			selectUnit(value);
		return true;
	default:
		return false;
	}
}

void Editor::removePopups()
{
	showPedalSelector(false);
	dropView(ui.openPopup);
}

void Editor::selectUnit(float value)
{
	// The icons are of the list the tick took last: while a new one waits
	// for the tick, an icon's index may name another unit or none.
	if (oxuf.openedChanged != -1)
		return;
	// The icon's unit, made current under the lock the link publishes a
	// new list with (its keys come before the count the test above reads).
	if (!makeUnitCurrent(unitKeyAt(static_cast<int>(value * 127 + 0.5f))))
		return;
	removePopups();
	oxuf.closeOverlaysRequest = 4;
	endMonitorStreams();
	if (ui.device)
		for (OndixJack* jack : ui.device->jacks)
			if (jack && jack->selected)
			{
				jack->selected = false;
				jack->setDirty(true);
			}
	// The user's own choice: the window follows this unit (and shows it
	// once its picture is drawn for it), and what Auto Select held goes.
	state.followedUnit = currentUnitKey();
	autoSelect.userChose();
	clearReadingsOfAnotherJack();
	pluginMode = 0;
	sendToCurrentUnit(UnitCommand::kConnect, 1.f / 127, 2, 0);
	autoSelect.restartQuietPeriod();
}

bool Editor::routingControlChanged(CControl* control, int32_t tag, float value)
{
	using namespace ControlTag;
	// These controls are the routing or the transformer page's: they reach
	// the unit that page shows, wherever the list has put it, or none.
	const UnitKey pageUnit = ui.routingPage       ? ui.routingPage->unit.key()
	                         : ui.transformerPage ? ui.transformerPage->rules.rulesUnit.key()
	                                              : currentUnitKey();
	const auto sendToPage = [&](unsigned char cmd, float v, int b1 = 0) {
		sendToUnit(pageUnit, cmd, v, b1, 0);
	};
	if (tag >= kSendToTransformer && tag < kSendToTransformer + kSendToTransformerPorts)
	{
		sendToPage(UnitCommand::kSendToTransformer, value, tag - kSendToTransformer);
		return true;
	}
	switch (tag)
	{
	case kOutputChannel:
		jackPage().showTransformerChannel(value);
		sendToPage(UnitCommand::kTransformerChannel, value);
		return true;
	case kTranspose:
		sendToPage(UnitCommand::kTranspose, value);
		return true;
	case kInputChannel:
		sendToPage(UnitCommand::kInputChannel, value);
		return true;
	case kOneChannel:
		if (ui.routingPage)
			ui.routingPage->setOneChannel(value != 0.f);
		sendToPage(UnitCommand::kOneChannel, value);
		return true;
	case kLoopUsb:
		sendToPage(UnitCommand::kLoopUsb, value);
		return true;
	case kResolution[0]:
	case kResolution[1]:
	case kResolution[2]:
	case kResolution[3]:
	{
		// The level the press chose; a control without one sends nothing.
		if (auto* selector = dynamic_cast<ResolutionSelector*>(control))
			sendToPage(UnitCommand::kResolution, selector->level / 255.f, (tag & 0xff) - 'S');
		return true;
	}
	default:
		return false;
	}
}

bool Editor::programActionChanged(CControl* control, int32_t tag, float value)
{
	using namespace ControlTag;
	if (pageButtonChanged(control, tag, value) || firmwareActionChanged(control, tag) ||
	    firmware.controlChanged(tag))
		return true;
	switch (tag)
	{
	case kAppSettings:
		showPage(value > 0.5f ? kPageOptions : kPageMain, -1);
		return true;
	case kMidiMonitor:
		oxuf.pageRequest = value > 0.5f ? kPageMonitor : kPageMain;
		return true;
	case kLed:
	case kUsbInterface:
		// Settings the unit takes as they are, with the current jack, for the
		// unit the window shows.
		if (!shownJack().sendToJack(tag == kLed ? UnitCommand::kLed : UnitCommand::kUsbInterface, value))
			windowNotice.say(kSettingNotSentText, false);
		return true;
	case kAutoSelect:
		oxuf.follow = value > 0.5f;
		return true;
	case kOnTop:
		setTopMost(value > 0.5f, false);
		return true;
	case kManual:
		openManual();
		return true;
	case kLogo:
		if (!ui.aboutBox && ui.layout && frame)
		{
			auto* box = new AboutBox(ui.layout->getViewSize(), this, kAbout, scale);
			box->artwork = ui.artwork;
			Overlay about;
			about.closed = [this, box] {
				if (ui.aboutBox == box)
					ui.aboutBox = nullptr;
			};
			if (overlayOwner.open(frame, box, std::move(about)))
				ui.aboutBox = box;
		}
		return true;
	case kAbout:
		// Its own click closes it: it leaves once its report is over.
		overlayOwner.retire(ui.aboutBox);
		ui.aboutBox = nullptr;
		return true;
	default:
		return false;
	}
}

bool Editor::pageButtonChanged(CControl* control, int32_t tag, float value)
{
	const struct
	{
		int32_t tag;
		OX_Pages page;
	} pageButtons[] = {{ControlTag::kPageEditor, kPageMain},
	                   {ControlTag::kPageRouting, kPageRouting},
	                   {ControlTag::kPageTransformer, kPageTransformer},
	                   {ControlTag::kPageSnapshots, kPageSnapshots}};
	for (const auto& b : pageButtons)
		if (tag == b.tag)
		{
			if (value > 0.5f)
				oxuf.pageRequest = b.page;
			// A page button cannot be switched off by clicking it.
			control->setValue(1.f);
			return true;
		}
	return false;
}

bool Editor::firmwareActionChanged(CControl* control, int32_t tag)
{
	using namespace ControlTag;
	switch (tag)
	{
	case kFirmware:
		if (ui.firmwarePage)
			return true;
		if (ui.pageBar && ui.pageBar->firmwareButton && ui.pageBar->firmwareButton->modifierClick)
			fwf.recoveryMode = 2;
		else
			oxuf.pageRequest = kPageFirmware;
		return true;
	case kRestoreInterfaces:
		restoreHIDDevices();
		showUnplugMessage();
		return true;
	case kRestoreFirmwarePage:
		showUnplugMessage();
		oxuf.firmwarePageRequest = -1;
		return true;
	case kFactoryReset:
	{
		// Waits during a run, as the page's other controls do.
		if (firmware.holdsRun())
			return true;
		Question question;
		question.message = "This will reset all the settings on your device. Continue?";
		// For the unit the page clicked was laid out for: the firmware
		// page's, or the options page's, which a version report of a unit
		// made current lays out for it before the header draws its picture.
		if (ui.firmwarePage)
			question.unit = BoundUnit(ui.firmwarePage->shownUnitKey(), oxuf.curJack);
		else if (ui.optionsPage && ui.optionsPage->isChild(control, true))
			question.unit = BoundUnit(ui.optionsPage->unit.key(), oxuf.curJack);
		else
			question.unit = shownJack();
		question.onOK = [this](const BoundUnit& unit) {
			if (!unit.sendToJack(UnitCommand::kFactoryReset, 1.f))
				return false;
			firmware.showStatus("Please wait...");
			return true;
		};
		question.notDone = kFactoryResetNotSentText;
		question.pageClosed = kFactoryResetPageClosedText;
		ask(control, std::move(question));
		return true;
	}
	default:
		return false;
	}
}

void Editor::showUnplugMessage()
{
	if (!frame || ui.unplugLabel)
		return;
	const double zoom = frame->getZoom() > 0 ? frame->getZoom() : 1.0;
	const CRect r = getSmallerRect(frame->getViewSize(), 1 / zoom, 1 / zoom, 0);
	auto* label = new QVTextLabel(r, "Unplug and reconnect your MIDI Ondix.", 16, 1.f, true, kWhiteCColor);
	label->setBackColor(CColor(0, 0, 255, 255));
	if (overlayOwner.open(frame, label, Overlay::notice([this] { ui.unplugLabel = nullptr; })))
		ui.unplugLabel = label;
}

namespace {

// The data log on the desktop. An open one keeps its file: a second start
// truncates nothing.
void startDataLog()
{
	QV_Log& log = QV_Log::Get();
	if (log.dataLogOpen())
		return;
	char path[QV_Log::kDataPathSize];
	if (!QV_Paths::composePath(path, sizeof path, QV_Paths::Get().desktopPath(), "DATA_Log.hex"))
	{
		log.i_writeToLog("data log: the path to the desktop folder is too long or unknown");
		return;
	}
	log.openDataLog(path);
}

} // namespace

void Editor::openManual()
{
	if (ui.manualButton)
	{
		// With Shift the button starts the data log on the desktop instead.
		if (ui.manualButton->lastButtons.getModifierState() & kShift)
		{
			startDataLog();
			return;
		}
		ui.manualButton->setValue(0);
		ui.manualButton->setDirty(true);
	}
	const std::string path = std::string(QV_Paths::Get().manualPath()) + "/MIDIOndix.pdf";
	if (path.size() <= 255)
		QVOS::openWithDesktop(path.c_str());
}

void Editor::snapshotControlChanged(int32_t tag)
{
	switch (tag)
	{
	case ControlTag::kSaveSnapshot:
		oxuf.nameDialogRequest = ui.nameDialog ? 0 : 1;
		if (ui.snapshotPage)
			ui.snapshotPage->askedUnit = shownSnapshotUnit();
		return;
	case ControlTag::kNameOk:
	case ControlTag::kNameField:
		if (!ui.nameDialog)
			return;
		if (ui.nameDialog->mode == 2)
			handleRenameSnapshot();
		else
		{
			// The unit whose page asked for the dialog (without a page, the
			// one the window shows).
			std::snprintf(presetSaveFilename, sizeof presetSaveFilename, "%s", ui.nameDialog->getFilename());
			beginCapture(ui.snapshotPage ? ui.snapshotPage->askedUnit : shownSnapshotUnit());
		}
		// Acted on: the field's coming loss of focus must not report the name again.
		if (ui.nameDialog->nameField)
			ui.nameDialog->nameField->skipNextFocusLoss = true;
		oxuf.nameDialogRequest = 0;
		return;
	case ControlTag::kNameCancel:
		oxuf.nameDialogRequest = 0;
		return;
	case ControlTag::kSnapshotList:
		// The file the page listed, for the unit it showed: never the same
		// name in the folder of whatever unit the list names by the tick.
		if (const char* name = ui.snapshotPage ? ui.snapshotPage->selectedFileName() : nullptr)
		{
			requestSnapshotLoad(shownSnapshotUnit(), ui.snapshotPage->list->folder, name);
			autoSelect.restartQuietPeriod();
		}
		return;
	default:
		return;
	}
}

SnapshotUnit Editor::shownSnapshotUnit() const
{
	SnapshotUnit unit{state.shownUnit, curDevMem.load()};
	unit.versionKnown = !unit.key().empty() && state.versionUnit == unit.key();
	if (unit.versionKnown)
		unit.version = state.unitVersion;
	return unit;
}

void Editor::releaseSnapshotNotices()
{
	windowNotice.release();
	// A failed run's end, which every view says from its first frame on,
	// has been seen: the user acted.
	runEnd.userActed();
}

// The page of the window that holds `control`: the view below the frame.
bool Editor::ask(CControl* control, Question question)
{
	CView* page = control;
	while (page && page->getParentView() && page->getParentView() != frame)
		page = page->getParentView();
	return frame && page && overlayOwner.ask(frame, page, scale, std::move(question));
}
