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
#include "app/editor/FirmwareTexts.h"
#include "app/editor/OXCLayout.h"
#include "app/editor/PageFactory.h"
#include "app/editor/UnitDrawing.h"
#include "app/pages/ConfirmName.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_Options.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/views/CrashNotice.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/MIDIActivity.h"
#include "app/views/OX_SysEx_View.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "app/views/Ped.h"
#include "app/views/SettingsPanel.h"
#include "app/views/TestResultView.h"
#include "app/views/Transpose.h"
#include "core/hid/HidNotify.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitCommands.h"
#include "core/services/QV_Config.h"
#include "core/services/QV_Paths.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTextLabel.h"
#include "toolkit/views/QVTipMan.h"
#include "toolkit/views/QV_Help_View.h"

#include <algorithm>
#include <cstdio>

using namespace VSTGUI;

namespace {

const CColor kGrey(127, 127, 127, 255);

// The unit count seen at the last connection change, for the whole process:
// a second editor object goes on from what the first one saw.
int lastNumOpened = 0;

// A button still shows its press: its own flash or its flash timer's.
bool isFlashing(const QVButton* button)
{
	return button && (button->flashLevel > 0 || (button->flashTimer && button->flashTimer->level > 0));
}

// Shows the value again, so that a note name follows the naming settings.
void refreshNumber(QVCombinationTextEdit* edit)
{
	if (!edit || !edit->field)
		return;
	edit->field->setValue(edit->field->getValue());
	edit->field->invalid();
}

} // namespace

CMessageResult Editor::notify(CBaseObject* sender, IdStringPtr message)
{
	if (sender != getIdleTimer() || !isMessage(message, kMsgTimer) || !frame)
		return kMessageNotified;

	if (!crashChecked)
		checkForCrash();
	serveResize();
	handleHIDPackets();

	serveSysExEditorRemoval();
	serveSelfTestView();
	serveViewRemoval();
	removeClosedPopup();
	removeAnsweredConfirmation();
	serveTipsToFront();
	if (oxuf.pageRequest != -1)
		showPage(static_cast<OX_Pages>(oxuf.pageRequest.load()), -1);
	showRestoreButton();

	feedInputTrace();
	serveFirmwareTexts();
	serveCrashNoticeClose();
	refreshNoteNames();
	raiseHelpView();
	updateTips();
	serveDeviceType();
	if (settingsPanel)
		settingsPanel->doReize();
	serveCloseOverlays();
	serveRoutingRebuild();
	serveFirmwareNotice();
	serveRecoveryMode();
	servePluginModeLabel();
	serveConnectionChange();
	showFirmwarePercent();
	if (unitCountRequest >= 0)
		showUnitCount();

	serveModeRequests();
	serveOldModelNotice();
	if (currentPedalType >= 0)
		placePedal(currentPedalType);
	serveTransposeOverlay();
	serveNameDialog();
	resizeJacks();
	if (activityPlacementRequest >= 0)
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
	if (resizePending && plugFrame)
	{
		resizePending = false;
		plugFrame->resizeView(this, &correctedSize);
	}
}

void Editor::serveSysExEditorRemoval()
{
	if (oxuf.removeSysExEditor)
	{
		oxuf.removeSysExEditor = 0;
		removeFromFrame(sysExEditor);
		sysExEditor = nullptr;
	}
}

// The self-test view: opened (and the unit asked to test itself) or closed.
void Editor::serveSelfTestView()
{
	if (const int request = oxuf.testResultRequest; request != 0)
	{
		if (request > 0 && !testResultView)
		{
			testResultView =
			    new TestResultView(frame->getViewSize(), this, ControlTag::kSelfTestResult, scale);
			frame->addView(testResultView);
			sendToDSPC(UnitCommand::kSelfTest, 0.f, oxuf.curDevice, 0, false, 0);
		}
		else if (request < 0)
		{
			removeFromFrame(testResultView);
			testResultView = nullptr;
		}
		oxuf.testResultRequest = 0;
	}
}

void Editor::serveViewRemoval()
{
	if (CView* view = oxuf.removeViewRequest)
	{
		oxuf.removeViewRequest = nullptr;
		removeFromFrame(view);
	}
}

void Editor::removeClosedPopup()
{
	if (closedPopup)
	{
		// A tile pop-up cannot remove itself while it reports its choice.
		mainContainer->removeView(closedPopup, true);
		closedPopup = nullptr;
	}
}

// The answered question goes once its button no longer shows the press.
void Editor::removeAnsweredConfirmation()
{
	if (CView* box = oxuf.confirmationToClose)
	{
		const auto* question = dynamic_cast<const QVConfirmation*>(box);
		if (!question || (!isFlashing(question->okButton) && !isFlashing(question->cancelButton)))
		{
			oxuf.confirmationToClose = nullptr;
			removeFromFrame(box);
		}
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
	if (unplugLabel && restoreButton && restoreButton->getCanSee() && oxuf.numOpened == listed)
	{
		removeFromFrame(unplugLabel);
		unplugLabel = nullptr;
	}
	if (restoreButton && restoreButton->getCanSee() != (oxuf.numOpened < listed))
		restoreButton->setCanSee(oxuf.numOpened < listed);
}

void Editor::serveCrashNoticeClose()
{
	if (oxuf.crashNoticeCloseRequest)
	{
		oxuf.crashNoticeCloseRequest = 0;
		removeFromFrame(crashNotice);
		crashNotice = nullptr;
	}
}

// The numbers that may show note names, after a change of the naming settings.
void Editor::refreshNoteNames()
{
	if (QV_Config::get().changedMarks & 1u)
	{
		QV_Config::get().changedMarks &= ~1u;
		for (QVCombinationTextEdit* edit : std::initializer_list<QVCombinationTextEdit*>{
		         jackPage.ccEdit[0], jackPage.ccEdit[1], jackPage.ccEdit[2], jackPage.minEdit[1],
		         jackPage.maxEdit[1]})
			refreshNumber(edit);
	}
}

void Editor::raiseHelpView()
{
	if (helpView && helpView->raisePending)
	{
		helpView->raisePending = false;
		frame->changeViewZOrder(helpView, frame->getNbViews() - 1);
	}
}

// A tooltip that appeared or went: the tips on top and a redraw soon.
void Editor::updateTips()
{
	if (tipMan && tipMan->update())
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
		if (device)
			device->setType(device->header);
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
	if (routingRebuildRequest >= 0)
	{
		routingRebuildRequest = -1;
		if (routingPage)
			routingPage->rebuildChildren();
	}
}

// Recovery mode asked for: it becomes active and the firmware page opens.
void Editor::serveRecoveryMode()
{
	if (fwf.recoveryMode == 2)
	{
		oxuf.firmwarePageRequest = 1;
		fwf.recoveryMode = 1;
	}
}

void Editor::serveConnectionChange()
{
	if (oxuf.openedChanged >= 0)
	{
		const int units = oxuf.openedChanged;
		oxuf.openedChanged = -1;
		setConnected(units);
	}
}

void Editor::showFirmwarePercent()
{
	if (const int percent = oxuf.percent; percent != 0)
	{
		oxuf.percent = 0;
		char text[128];
		firmwarePercentText(text, sizeof text, percent);
		showFirmwareStatus(text);
	}
}

// Each output column re-laid for the mode the report handlers asked for.
void Editor::serveModeRequests()
{
	for (int o = 0; o < kOutputs; ++o)
		if (const int mode = oxuf.modeRequest[o]; mode != 0)
		{
			const auto m = static_cast<OX_PedalMode>(mode);
			if (o == 0)
				jackPage.setMode1(m);
			else if (o == 1)
				jackPage.setMode2(m);
			else
				jackPage.setMode3(m);
			oxuf.modeRequest[o] = 0;
		}
}

void Editor::serveOldModelNotice()
{
	if (fwf.oldModelNotice == 1)
	{
		oxuf.firmwarePageRequest = 1;
		fwf.oldModelNotice = 0;
	}
}

// The transpose overlay: opened (non-zero) or closed (0).
void Editor::serveTransposeOverlay()
{
	if (transposeRequest >= 0)
	{
		if (transposeRequest != 0 && !transposeOverlay)
		{
			transposeOverlay = new Transpose(fullWidthPageRect(), this, ControlTag::kTransposeOverlay, scale);
			transposeOverlay->artwork = artwork;
			frame->addView(transposeOverlay);
		}
		else if (transposeRequest == 0 && transposeOverlay)
		{
			removeFromFrame(transposeOverlay);
			transposeOverlay = nullptr;
		}
		transposeRequest = -1;
	}
}

// The unit picture's jacks laid out again for the jack count of a memory header.
void Editor::resizeJacks()
{
	if (jackCountRequest != 0)
	{
		const int jacks = std::clamp(jackCountRequest, 0, 4);
		for (int i = 0; device && i < jacks; ++i)
			if (device->jacks[i])
				device->jacks[i]->afterResize();
		jackCountRequest = 0;
	}
}

void Editor::placeJackPanel()
{
	if (mainContainerSettled)
	{
		// The jack panel: the lower 80 % of the settled main area.
		mainContainerSettled = false;
		const CRect R = getSmallerRect(layout->getViewSize(), 0.93, 0.83712, 8);
		oxuf.refreshCountdown = oxuf.refreshCountdown + 3;
		layout->mainRect = CRect(0, 0.2 * R.getHeight(), R.getWidth(), R.getHeight());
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
	crashChecked = true;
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
	crashNotice = new CrashNotice(notice, this, ControlTag::kCrashNotice, scale);
	frame->addView(crashNotice);
}

void Editor::feedInputTrace()
{
	if (openPopup || firmwarePage || !jackPage.curve || !pageBar || !pageBar->editorButton ||
	    pageBar->editorButton->getValue() <= 0.5f || !jackPage.curve->getCanSee() ||
	    !jackPage.curve->showTrace)
		return;
	// The trace stands still while the hi-hat rests.
	if (jackPage.hiHatPosition == 0)
	{
		bool moving = false;
		for (uint32_t k = 0; k < 10 && k < jackPage.curve->levelRing.count; ++k)
			moving = moving || jackPage.curve->levelRing.newest(k) > 0;
		if (!moving)
			return;
	}
	const uint8_t flags = jackPage.curve->flagRing.count ? jackPage.curve->flagRing.newest() : 0;
	jackPage.curve->appendSample(jackPage.curve->currentLevel, jackPage.hiHatPosition, 0, 0, flags);
	jackPage.curve->invalid();
}

void Editor::showFirmwareStatus(const char* text)
{
	if (firmwarePage && firmwarePage->updateButton)
	{
		firmwarePage->updateButton->setText(text, -1);
		firmwarePage->updateButton->invalid();
	}
}

void Editor::serveFirmwareTexts()
{
	// Non-negative: a code the firmware thread left for the page.
	if (const int state = oxuf.fwState; state >= 0)
	{
		oxuf.fwState = -1;
		if (const char* text = firmwareStateText(state))
			showFirmwareStatus(text);
	}
	if (const int code = oxuf.fwMessage; code >= 0)
	{
		oxuf.fwMessage = -1;
		const char* text = firmwareMessageText(code);
		if (text && firmwarePage && firmwarePage->statusLabel)
			firmwarePage->statusLabel->setText(text, true);
	}
}

// 2: a memory page arrived, 4: another unit was chosen; both keep the options
// and MIDI monitor pages. 1 (controls shown or hidden) and 3 (another jack)
// close them too.
void Editor::closeOverlays(int reason)
{
	if (keyboardView)
		closeKeyboard();
	jackPage.restorePedalReadout();

	mainContainer->setDimmed(true);
	setPageBarButton(pageBar->routingButton, false);
	mainContainer->setDimmed(true);
	removeFromFrame(routingPage);
	routingPage = nullptr;
	setPageBarButton(pageBar->transformerButton, false);
	removeFromFrame(transformerPage);
	transformerPage = nullptr;
	setPageBarButton(pageBar->snapshotButton, false);
	mainContainer->setDimmed(true);
	if (snapshotPage)
	{
		removeFromFrame(snapshotPage);
		snapshotPage = nullptr;
		removeFromFrame(nameDialog);
		nameDialog = nullptr;
	}
	showPedalSelector(false);

	if (reason != 2 && reason != 4)
	{
		setPageBarButton(pageBar->optionsButton, false);
		removeFromFrame(optionsPage);
		optionsPage = nullptr;
		setPageBarButton(midiActivity->monitorButton, false);
		if (monitorPage)
		{
			sendToDSPC(UnitCommand::kMonitoring, 0.f, oxuf.curDevice, 0, false, 0);
			removeFromFrame(monitorPage);
			monitorPage = nullptr;
		}
	}
	if (sysExEditor)
	{
		for (CControl* button : jackPage.sysExView)
			if (button)
				button->setValue(0);
		removeFromFrame(sysExEditor);
		sysExEditor = nullptr;
	}
}

void Editor::serveFirmwareNotice()
{
	const int v = oxuf.firmwarePageRequest;
	if (v == 0)
		return;
	oxuf.firmwarePageRequest = 0;
	if (v == 1)
		showFirmwareUpdate(true, -1);
	else if (v < 0)
		showFirmwareUpdate(false, -1);
	else
		// The page for recovery code v - 2: made when missing, else started
		// over (administrator mode only).
		showFirmwareUpdate(true, v - 2);
}

void Editor::servePluginModeLabel()
{
	if (pluginModeRequest < 0)
		return;
	const int v = pluginModeRequest;
	pluginModeRequest = -1;
	if (v != 0)
	{
		if (pluginModeLabel)
		{
			frame->changeViewZOrder(pluginModeLabel, frame->getNbViews() - 1);
			return;
		}
		pluginModeLabel = new MovableTextLabel(fullWidthPageRect(), "Controlled by plugin mode.", 24, scale,
		                                       true, kWhiteCColor);
		pluginModeLabel->setBackColor(alpha(kBlackCColor, 0.7));
		frame->addView(pluginModeLabel);
		tipsToFront();
		return;
	}
	if (!pluginModeLabel)
		return;
	removeFromFrame(pluginModeLabel);
	pluginModeLabel = nullptr;
	// The unit left plug-in mode: select the current jack again.
	if (pluginMode == 0)
		sendToDSPC(UnitCommand::kConnect, 1 / 127.f, oxuf.curDevice, oxuf.curJack + 3, false, 0);
}

void Editor::setConnected(int units)
{
	if (units < lastNumOpened)
	{
		removeFromFrame(unplugLabel);
		unplugLabel = nullptr;
		if (testResultView)
			oxuf.testResultRequest = -1;
	}
	if (!oxuf.editorOpen)
		return;
	const bool connected = units > 0;
	if (connected != connectedState)
	{
		connectedState = connected;
		setControlsVisible(connected);
		if (connected)
			layout->backColour = cb(kBlackCColor, kWhiteCColor, 0.9);
		else
		{
			if (testResultView)
				oxuf.testResultRequest = -1;
			layout->backColour = kGrey;
			removeFromFrame(nameDialog);
			nameDialog = nullptr;
			if (snapshotPage)
			{
				mainContainer->setTargetSize(getSmallerRect(layout->getViewSize(), 0.93, 0.83712, 8));
				mainContainer->startTimer();
				removeFromFrame(snapshotPage);
				snapshotPage = nullptr;
			}
			midiActivity->setCanSee(false);
			oxuf.closeOverlaysRequest = 1;
			hide(jackPage.pedalBar);
		}
		layout->setDirty(true);
	}
	lastNumOpened = units;
}

void Editor::showUnitCount()
{
	const int shown = unitCountRequest;
	unitCountRequest = -1;
	if (!deviceSelector)
		return;
	const int count = std::clamp(static_cast<int>(oxuf.numOpened.load()), 0, 4);
	if (count != deviceSelector->unitCount)
	{
		deviceSelector->unitCount = count;
		deviceSelector->relayout = true;
		// Icon i while more than max(i, 1) units are open: none for one unit.
		for (int i = 0; i < 4; ++i)
			showView(deviceSelector->icons[i], count > std::max(i, 1));
		deviceSelector->invalid();
	}
	deviceSelector->setCanSee(shown > 1);
}

void Editor::placePedal(int type)
{
	currentPedalType = -1;
	if (!jackPage.pedalBar || !jackPage.ped)
		return;
	const CRect J = layout->mainRect;
	CRect bar = getSmallerRect(J, 0.5, 0.87, 0);
	bar.offset(0, 0.005 * J.getHeight());
	if (type == kPedalExpression || type == kPedalHiHat || type == kPedalRibbon)
		bar.offset(bar.getWidth(), 0);
	else
		bar.right = bar.left + 2 * bar.getWidth();
	jackPage.pedalBar->setViewSize(bar, true, true);
	jackPage.ped->setViewSize(layout->getPedalSize(static_cast<OX_PedalType>(type)), true, true);
	// Hidden with the jack controls until a unit's pedal type is placed.
	showView(jackPage.ped, true);
	jackPage.ped->drawingEnabled = true;
	jackPage.ped->invalid();
}

void Editor::serveNameDialog()
{
	const int request = oxuf.nameDialogRequest;
	if (request > 0 && !nameDialog)
	{
		if (snapshotPage)
			snapshotPage->setMouseEnabled(false);
		const PageContext context{getSmallerRect(mainContainer->getViewSize(), 0.999, 0.12, 0),
		                          scale,
		                          this,
		                          tipMan,
		                          helpView,
		                          artwork};
		nameDialog = makeNameDialog(context);
		if (request == 2)
			nameDialog->mode = 2;
		frame->addView(nameDialog);
		oxuf.nameDialogRequest = -1;
	}
	else if (request == 0 && !nameDialog)
		oxuf.nameDialogRequest = -1;
	else if (request == 0 && nameDialog->isReadyToClose())
	{
		removeFromFrame(nameDialog);
		nameDialog = nullptr;
		oxuf.nameDialogRequest = -1;
		if (snapshotPage)
			snapshotPage->setMouseEnabled(true);
	}
}

void Editor::placeMIDIActivity()
{
	activityPlacementRequest = -1;
	if (!midiActivity || !device)
		return;
	// Where the unit's drawing lies in the picture.
	const UnitDrawingShape shape = unitDrawingShape(device->header);
	const CRect drawn =
	    getSmallerRect(getShapedRect(device->getViewSize(), shape.aspect, 3), shape.width, 0.95, 3);
	QVButton* monitor = midiActivity->monitorButton;
	const float kept = monitor ? monitor->getValue() : 0.f;
	const CRect top = getSmallerRect(layout->getViewSize(), 1, 0.16288, 0);
	CRect place = getSmallerRect(top, 0.05, 0.35, 1);
	place.offset(place.right - drawn.left, 0);
	midiActivity->setViewSize(place, true, true);
	if (midiActivity->monitorButton)
		midiActivity->monitorButton->setValue(kept);
}
