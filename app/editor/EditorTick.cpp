// The editor tick: every 50 ms on the GUI thread it drains the units'
// reports and then serves, in one fixed order, the requests that the control
// handling, the report handlers, the pages, the HID worker and the firmware
// thread leave in `oxuf` and in the editor. Each request is served once and
// set back to its idle value; one whose view is absent is reset without
// effect, one that cannot be served yet waits for a later tick.
#include "app/editor/ControlTags.h"
#include "app/editor/Editor.h"
#include "app/editor/ViewVisibility.h"

#include "app/editor/ControlMap.h"
#include "app/editor/EditorLog.h"
#include "app/editor/EditorMainContainer.h"
#include "app/editor/OXCLayout.h"
#include "app/editor/PageFactory.h"
#include "app/editor/UnitDrawing.h"
#include "app/pages/ConfirmName.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_Options.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/views/CrashNotice.h"
#include "app/views/MIDIActivity.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "app/views/SettingsPanel.h"
#include "app/views/Transpose.h"
#include "core/hid/HidNotify.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitCommands.h"
#include "core/services/QV_Paths.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CTextEdit.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTextLabel.h"
#include "toolkit/views/QVTipMan.h"
#include "toolkit/views/QV_Help_View.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace VSTGUI;

namespace {

// The text field whose entry is open, as the user types into it; null when
// none.
CTextEdit* fieldTypedInto(const CFrame& frame)
{
	auto* field = dynamic_cast<CTextEdit*>(frame.getFocusView());
	return field && field->getPlatformTextEdit() ? field : nullptr;
}

} // namespace

CMessageResult Editor::notify(CBaseObject* sender, IdStringPtr message)
{
	if (sender != getIdleTimer() || !isMessage(message, kMsgTimer) || !frame)
		return kMessageNotified;

	if (!state.crashChecked)
		checkForCrash();
	serveResize();
	// A jack or unit chosen since the last tick shows no readings until its
	// own pedal sends.
	clearReadingsOfAnotherJack();
	handleHIDPackets();
	followShownUnit();
	// What is over the window for a unit, page or view that went ends
	// before anything may act on it or wait for it.
	overlayOwner.serve();
	autoSelect.serve();

	serveSysExEditorRemoval();
	firmware.serveSelfTest();
	serveTipsToFront();
	if (oxuf.pageRequest != -1)
		showPage(static_cast<OX_Pages>(oxuf.pageRequest.load()), -1);
	showRestoreButton();

	jackPage().feedInputTrace();
	firmware.serveTexts();
	runEnd.serveUntoldUpdatedUnit();
	serveCrashNoticeClose();
	jackPage().refreshNoteNames();
	raiseHelpView();
	updateTips();
	serveDeviceType();
	if (ui.settingsPanel)
		ui.settingsPanel->doReize();
	serveCloseOverlays();
	serveRoutingRebuild();
	firmware.serveRequest();
	servePluginModeLabel();
	serveConnectionChange();
	firmware.showPercent();
	firmware.lockPages();
	if (state.unitCountRequest >= 0)
		showUnitCount();

	jackPage().serveModeRequests();
	jackPage().serveCalibrationRequest();
	firmware.serveOldModelNotice();
	if (const int type = state.currentPedalType; type >= 0)
	{
		state.currentPedalType = -1;
		jackPage().placePedal(type);
	}
	serveTransposeOverlay();
	serveNameDialog();
	windowNotice.serveSnapshotWords();
	resizeJacks();
	if (state.activityPlacementRequest >= 0)
		placeMIDIActivity();
	placeJackPanel();

	redrawWhenDue();
	frame->idle();
	endResizeWhenSettled();
	updateControlMap(frame);
	return kMessageNotified;
}

void Editor::framePainted() { updateControlMap(frame, true); }

// The size corrected to 5:3, asked of the host once the frame exists.
void Editor::serveResize()
{
	if (state.resizePending && plugFrame)
	{
		state.resizePending = false;
		plugFrame->resizeView(this, &state.correctedSize);
	}
}

void Editor::serveSysExEditorRemoval()
{
	if (oxuf.removeSysExEditor)
	{
		oxuf.removeSysExEditor = 0;
		dropView(ui.sysExEditor);
	}
}

void Editor::serveTipsToFront()
{
	if (oxuf.tipsToFrontRequest)
	{
		oxuf.tipsToFrontRequest = 0;
		tipsToFront();
	}
}

// The restore button while a listed unit is not open through HID; the
// unplug message goes once every listed unit is open again.
void Editor::showRestoreButton()
{
	const int listed = numOXMIDIDevicesAvailable;
	if (ui.unplugLabel && ui.restoreButton && ui.restoreButton->getCanSee() && oxuf.numOpened == listed)
	{
		dropView(ui.unplugLabel);
	}
	if (ui.restoreButton && ui.restoreButton->getCanSee() != (oxuf.numOpened < listed))
		ui.restoreButton->setCanSee(oxuf.numOpened < listed);
}

void Editor::serveCrashNoticeClose()
{
	if (oxuf.crashNoticeCloseRequest)
	{
		oxuf.crashNoticeCloseRequest = 0;
		dropView(ui.crashNotice);
	}
}

void Editor::raiseHelpView()
{
	if (ui.helpView && ui.helpView->raisePending)
	{
		ui.helpView->raisePending = false;
		frame->changeViewZOrder(ui.helpView, frame->getNbViews() - 1);
	}
}

// A tooltip that appeared or went: the tips on top and a redraw soon.
void Editor::updateTips()
{
	if (ui.tipMan && ui.tipMan->update())
	{
		tipsToFront();
		if (oxuf.refreshCountdown <= 0)
			oxuf.refreshCountdown = 1;
	}
}

void Editor::serveDeviceType()
{
	if (oxuf.deviceTypeChanged != 0)
	{
		oxuf.deviceTypeChanged = 0;
		if (ui.device)
			ui.device->setType(ui.device->header);
	}
}

void Editor::serveCloseOverlays()
{
	if (const int reason = oxuf.closeOverlaysRequest; reason != 0)
	{
		oxuf.closeOverlaysRequest = 0;
		closeOverlays(reason);
	}
}

void Editor::serveRoutingRebuild()
{
	if (state.routingRebuildRequest >= 0)
	{
		state.routingRebuildRequest = -1;
		if (ui.routingPage)
			ui.routingPage->rebuildChildren();
	}
}

void Editor::serveConnectionChange()
{
	// Taken in one step: a count the link posts meanwhile is served next.
	if (const int units = oxuf.openedChanged.exchange(-1); units >= 0)
		setConnected(units);
}

bool Editor::editInProgress() const { return frame && (frame->getMouseDownView() || fieldTypedInto(*frame)); }

bool Editor::showsCurrentUnit() const { return state.shownUnit.isCurrent(); }

// The current unit changed from outside (a pull moved it): a drag or typing
// begun on the old unit's page ends here without a further command, as if
// the user had let go or pressed Escape. The window shows the new unit once
// its picture is drawn for it (its header, `takeJackCount`); until then
// nothing the user does on the old unit's picture or page reaches a unit.
void Editor::followShownUnit()
{
	const UnitKey current = currentUnitKey();
	if (current == state.followedUnit)
		return;
	state.followedUnit = current;
	// The monitor page goes on with the unit now current.
	followMonitorStream();
	frame->onMouseCancel();
	const bool saveLost = typingSaveOfALeftUnit();
	if (CTextEdit* field = fieldTypedInto(*frame))
	{
		VstKeyCode escape{};
		escape.virt = VKEY_ESCAPE;
		field->onKeyDown(escape);
		if (frame->getFocusView() == field)
			frame->setFocusView(nullptr);
	}
	// After the escape, which the editor hears as the user's act.
	if (saveLost)
		sayLostSave();
}

// The transpose overlay: opened (non-zero) or closed (0).
void Editor::serveTransposeOverlay()
{
	if (state.transposeRequest >= 0)
	{
		if (state.transposeRequest != 0 && !ui.transposeOverlay)
		{
			auto* overlay = new Transpose(fullWidthPageRect(), this, ControlTag::kTransposeOverlay, scale);
			overlay->artwork = ui.artwork;
			if (overlayOwner.open(frame, overlay, Overlay::notice([this] { ui.transposeOverlay = nullptr; })))
				ui.transposeOverlay = overlay;
		}
		else if (state.transposeRequest == 0 && ui.transposeOverlay)
		{
			dropView(ui.transposeOverlay);
		}
		state.transposeRequest = -1;
	}
}

// The unit picture's jacks laid out again for the jack count of a memory header.
void Editor::resizeJacks()
{
	if (state.jackCountRequest != 0)
	{
		const int jacks = std::clamp(state.jackCountRequest, 0, 4);
		for (int i = 0; ui.device && i < jacks; ++i)
			if (ui.device->jacks[i])
				ui.device->jacks[i]->afterResize();
		state.jackCountRequest = 0;
	}
}

void Editor::placeJackPanel()
{
	if (state.mainContainerSettled)
	{
		// The jack panel: the lower 80 % of the settled main area.
		state.mainContainerSettled = false;
		const CRect R = getSmallerRect(ui.layout->getViewSize(), 0.93, 0.83712, 8);
		oxuf.refreshCountdown = oxuf.refreshCountdown + 3;
		ui.layout->mainRect = CRect(0, 0.2 * R.getHeight(), R.getWidth(), R.getHeight());
	}
}

// The whole window redrawn when the refresh countdown runs out.
void Editor::redrawWhenDue()
{
	if (oxuf.refreshCountdown > 0)
		oxuf.refreshCountdown = oxuf.refreshCountdown - 1;
	else if (oxuf.refreshCountdown == 0)
	{
		frame->invalid();
		frame->setDirty(false);
		oxuf.refreshCountdown = -1;
	}
}

// The frame leaves its resize once the settle countdown runs out, and redraws.
void Editor::endResizeWhenSettled()
{
	if (oxuf.resizeSettleCountdown > 0)
		oxuf.resizeSettleCountdown = oxuf.resizeSettleCountdown - 1;
	else if (oxuf.resizeSettleCountdown == 0)
	{
		frame->setInResize(false);
		oxuf.resizeSettleCountdown = -1;
		oxuf.refreshCountdown = 0;
	}
}

void Editor::checkForCrash()
{
	state.crashChecked = true;
	char path[QV_Paths::kPathSize];
	if (!QV_Paths::Get().crashMarkerPath(path, sizeof path))
		return;
	// A marker that cannot be opened counts as absent.
	std::FILE* marker = std::fopen(path, "rb");
	if (!marker)
		return;
	std::fclose(marker);
	if (!QV_Paths::Get().i_copyLogToDesktop())
		editorLog("the log could not be copied to the desktop");
	if (std::remove(path) != 0)
		editorLog("the crash marker could not be deleted:", path);

	CRect notice = getSmallerRect(frame->getViewSize(), 1 / frame->getZoom(), -1, 0);
	notice.top += 0.15 * notice.getHeight();
	auto* view = new CrashNotice(notice, this, ControlTag::kCrashNotice, scale);
	if (overlayOwner.open(frame, view, Overlay::notice([this] { ui.crashNotice = nullptr; })))
		ui.crashNotice = view;
}

// 2: a memory page arrived, 4: another unit was chosen; both keep the options
// and MIDI monitor pages. 1 (controls shown or hidden) and 3 (another jack)
// close them too.
void Editor::closeOverlays(int reason)
{
	if (ui.keyboardView)
		closeKeyboard();
	jackPage().restorePedalReadout();

	ui.mainContainer->setDimmed(true);
	setPageBarButton(ui.pageBar->routingButton, false);
	ui.mainContainer->setDimmed(true);
	dropView(ui.routingPage);
	setPageBarButton(ui.pageBar->transformerButton, false);
	dropView(ui.transformerPage);
	setPageBarButton(ui.pageBar->snapshotButton, false);
	ui.mainContainer->setDimmed(true);
	if (ui.snapshotPage)
	{
		if (typingSave())
			sayLostSave();
		dropView(ui.snapshotPage);
		dropView(ui.nameDialog);
	}
	showPedalSelector(false);

	if (reason != 2 && reason != 4)
	{
		setPageBarButton(ui.pageBar->optionsButton, false);
		dropView(ui.optionsPage);
		setPageBarButton(ui.midiActivity->monitorButton, false);
		if (ui.monitorPage)
		{
			endMonitorStreams();
			dropView(ui.monitorPage);
		}
	}
	if (ui.sysExEditor)
	{
		jackPage().releaseSysExButtons();
		dropView(ui.sysExEditor);
	}
}

// A name being typed, the dialog not answered yet: when the dialog closes
// now (its entry ended, or with the page), the save it was for will not
// happen. A save asked says its own end.
bool Editor::typingSave() const
{
	return ui.snapshotPage && ui.nameDialog && ui.nameDialog->mode == ConfirmName::kSaveMode &&
	       oxuf.nameDialogRequest != 0;
}

bool Editor::typingSaveOfALeftUnit() const
{
	return typingSave() && unitIndexOf(ui.snapshotPage->askedUnit.key()) < 0;
}

// The page says so, and hands it to the window as it closes.
void Editor::sayLostSave()
{
	if (ui.snapshotPage)
		ui.snapshotPage->snapshotTransferFailed(unitIndexOf(ui.snapshotPage->askedUnit.key()) < 0
		                                            ? kSnapshotUnitLeftText
		                                            : kSnapshotSaveFailedText);
}

void Editor::servePluginModeLabel()
{
	if (state.pluginModeRequest < 0)
		return;
	const int v = state.pluginModeRequest;
	state.pluginModeRequest = -1;
	if (v != 0)
	{
		if (ui.pluginModeLabel)
		{
			frame->changeViewZOrder(ui.pluginModeLabel, frame->getNbViews() - 1);
			return;
		}
		auto* label = new MovableTextLabel(fullWidthPageRect(), "Controlled by plugin mode.", 24, scale, true,
		                                   kWhiteCColor);
		label->setBackColor(alpha(kBlackCColor, 0.7));
		if (overlayOwner.open(frame, label, Overlay::notice([this] { ui.pluginModeLabel = nullptr; })))
			ui.pluginModeLabel = label;
		tipsToFront();
		return;
	}
	if (!ui.pluginModeLabel)
		return;
	dropView(ui.pluginModeLabel);
	// The unit left plug-in mode: select the current jack again.
	if (pluginMode == 0)
		sendToCurrentUnit(UnitCommand::kConnect, 1 / 127.f, oxuf.curJack + 3, 0);
}

void Editor::setConnected(int units)
{
	if (units < oxuf.lastNumOpened)
	{
		// Units that leave send no header, and those that stay may not
		// either (all of a burst gone): the chooser takes the count itself.
		state.unitCountRequest = units;
		dropView(ui.unplugLabel);
		if (ui.testResultView)
			oxuf.testResultRequest = -1;
	}
	// The connection update moved the current unit to its new place, or
	// to the first unit when it left.
	markCurrentUnitInChooser();
	jackPage().unitListChanged();
	if (!oxuf.editorOpen)
		return;
	const bool connected = units > 0;
	if (connected != state.connectedState)
	{
		state.connectedState = connected;
		setControlsVisible(connected);
		if (connected)
			ui.layout->backColour = cb(kBlackCColor, kWhiteCColor, 0.9);
		else
		{
			if (ui.testResultView)
				oxuf.testResultRequest = -1;
			ui.layout->backColour = kGreyCColor;
			dropView(ui.nameDialog);
			if (ui.snapshotPage)
			{
				ui.mainContainer->setTargetSize(getSmallerRect(ui.layout->getViewSize(), 0.93, 0.83712, 8));
				ui.mainContainer->startTimer();
				dropView(ui.snapshotPage);
			}
			ui.midiActivity->setCanSee(false);
			oxuf.closeOverlaysRequest = 1;
			jackPage().hidePedalBar();
		}
		ui.layout->setDirty(true);
	}
	// No unit open: the no-device screen, also in a view opened on units that
	// the link lost before this tick, which hid the screen for them.
	else if (!connected)
		showNoConnect(true);
	oxuf.lastNumOpened = units;
}

void Editor::showUnitCount()
{
	const int shown = state.unitCountRequest;
	state.unitCountRequest = -1;
	if (!ui.deviceSelector)
		return;
	const int count = std::clamp(static_cast<int>(oxuf.numOpened.load()), 0, 4);
	if (count != ui.deviceSelector->unitCount)
	{
		ui.deviceSelector->unitCount = count;
		ui.deviceSelector->relayout = true;
		// Icon i while more than max(i, 1) units are open: none for one unit.
		for (int i = 0; i < 4; ++i)
			showView(ui.deviceSelector->icons[i], count > std::max(i, 1));
		ui.deviceSelector->invalid();
	}
	ui.deviceSelector->setCanSee(shown > 1);
}

void Editor::serveNameDialog()
{
	const int request = oxuf.nameDialogRequest;
	if (request > 0 && !ui.nameDialog)
	{
		if (ui.snapshotPage)
			ui.snapshotPage->setMouseEnabled(false);
		const PageContext context{getSmallerRect(ui.mainContainer->getViewSize(), 0.999, 0.12, 0),
		                          scale,
		                          this,
		                          ui.tipMan,
		                          ui.helpView,
		                          ui.artwork};
		ConfirmName* dialog = makeNameDialog(context);
		if (request == 2)
		{
			dialog->mode = 2;
			if (ui.snapshotPage)
				dialog->renaming = ui.snapshotPage->asked;
		}
		// The snapshot page's: it goes with that page, which says a save
		// it loses.
		Overlay forPage;
		forPage.page = ui.snapshotPage;
		forPage.closed = [this] { ui.nameDialog = nullptr; };
		if (overlayOwner.open(frame, dialog, std::move(forPage)))
			ui.nameDialog = dialog;
		oxuf.nameDialogRequest = -1;
	}
	else if (request == 0 && !ui.nameDialog)
		oxuf.nameDialogRequest = -1;
	else if (request == 0 && ui.nameDialog->isReadyToClose())
	{
		dropView(ui.nameDialog);
		oxuf.nameDialogRequest = -1;
		if (ui.snapshotPage)
			ui.snapshotPage->setMouseEnabled(true);
	}
}

void Editor::placeMIDIActivity()
{
	state.activityPlacementRequest = -1;
	if (!ui.midiActivity || !ui.device)
		return;
	// Where the unit's drawing lies in the picture.
	const UnitDrawingShape shape = unitDrawingShape(ui.device->header);
	const CRect drawn =
	    getSmallerRect(getShapedRect(ui.device->getViewSize(), shape.aspect, 3), shape.width, 0.95, 3);
	QVButton* monitor = ui.midiActivity->monitorButton;
	const float kept = monitor ? monitor->getValue() : 0.f;
	const CRect top = getSmallerRect(ui.layout->getViewSize(), 1, 0.16288, 0);
	CRect place = getSmallerRect(top, 0.05, 0.35, 1);
	place.offset(place.right - drawn.left, 0);
	ui.midiActivity->setViewSize(place, true, true);
	if (ui.midiActivity->monitorButton)
		ui.midiActivity->monitorButton->setValue(kept);
}
