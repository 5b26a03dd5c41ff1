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
#include "app/views/Ped.h"
#include "app/views/SettingsPanel.h"
#include "app/views/VertInd.h"
#include "core/firmware/QV_HID_Firmware_Updater.h"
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
#include "core/state/HostWindowHooks.h"
#include "core/state/Versions.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVButton.h"
#include "toolkit/controls/QVConfirmation.h"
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

namespace {

// A command to the current jack of the current unit.
void sendJack(unsigned char cmd, float value, unsigned char b2 = 0)
{
	sendToDSPC(cmd, value, oxuf.curDevice, oxuf.curJack, false, b2);
}

// A command with byte 1 given, to the current unit.
void sendUnit(unsigned char cmd, float value, int b1 = 0)
{
	sendToDSPC(cmd, value, oxuf.curDevice, b1, false, 0);
}

int codeOf(const QVOpenTileSelector* picker) { return picker ? picker->selectedValue : 0; }

void requestMode(int output, int mode)
{
	if (output >= 0 && output < 3)
		oxuf.modeRequest[output] = static_cast<std::uint8_t>(mode);
}

bool isHiHatLike(int mode) { return mode == 10 || mode == 11 || mode == 48; }

} // namespace

void Editor::valueChanged(CControl* control)
{
	if (!control)
		return;
	const auto tag = static_cast<int32_t>(control->getTag());
	const float value = control->getValue();
	if (outputControlChanged(control, tag) || jackSettingChanged(control, tag, value) ||
	    selectionChanged(tag, value) || sysExControlChanged(tag) ||
	    routingControlChanged(control, tag, value) || programActionChanged(control, tag, value))
		return;
	snapshotControlChanged(tag);
}

bool Editor::outputControlChanged(CControl* control, int32_t tag)
{
	using namespace ControlTag;
	const int s = control->getSubIndex();
	const float value = control->getValue();
	const int o = s < kOutputs ? s : 0;
	// An output's settings with a common command: the tag's, numbered by the
	// output on old firmware (the toggle and the function picker have steps
	// of their own).
	if (JackCommand::numberedByOutput(tag) && tag != kToggle && tag != kFunction)
	{
		sendJack(jackPage.fixParam(static_cast<unsigned char>(tag), static_cast<unsigned char>(s)), value,
		         static_cast<unsigned char>(s));
		if (tag == kCalibrate)
			jackPage.setCal(value > 0.5f);
		else if (tag == kPedalKind)
			removePopups();
		else if (tag == kSensing)
			jackPage.showPedalTypeFace(jackPage.jackPedalType());
		else if (tag == kSwitchType)
			requestMode(s, codeOf(jackPage.functionPicker[o]));
		else if ((tag == kMin || tag == kMax) && s == 1 && isHiHatLike(jackPage.outputMode[0]))
			sendJack(JackCommand::kHiHatEnd, tag == kMin ? 0.f : 1.f);
		return true;
	}
	switch (tag)
	{
	case kToggle:
		toggleChanged(o, value);
		return true;
	case kFunction:
		jackPage.handleSelector(control);
		return true;
	case kBehaviour:
		if (s < kOutputs)
			jackPage.handleSelector(control);
		else if (s == 3)
			linkChanged(value > 0.5f);
		return true;
	case kInstance:
		instanceChanged(s);
		return true;
	case kPolarity:
	{
		const int state = jackPage.polaritySwitch ? jackPage.polaritySwitch->getSelected() : 0;
		sendJack(JackCommand::kPolarity, state / 65535.f);
		requestMode(s, codeOf(jackPage.functionPicker[o]));
		return true;
	}
	case kOnly127:
		sendJack(JackCommand::kOnly127, value, static_cast<unsigned char>(s));
		return true;
	case kRealtime[0]:
	case kRealtime[1]:
	case kRealtime[2]:
	{
		auto* sw = dynamic_cast<QVMultiValueSwitch*>(control);
		const int v = sw ? std::max(0, sw->getSelected()) : 0;
		sendJack(JackCommand::kChannel, v * 0.0625f, static_cast<unsigned char>(s));
		return true;
	}
	case kKeystrokeIcon:
		jackPage.handleKeyboard(s);
		return true;
	case kCloseKeyboard:
		closeKeyboard();
		return true;
	default:
		return false;
	}
}

bool Editor::jackSettingChanged(CControl* control, int32_t tag, float value)
{
	using namespace ControlTag;
	const struct
	{
		int32_t tag;
		unsigned char command;
	} plain[] = {{kReset, JackCommand::kResetInput},
	             {kSmoothingAmount, JackCommand::kSmoothingAmount},
	             {kChangeRate, JackCommand::kChangeRate},
	             {kScanTime, JackCommand::kScanTime},
	             {kDeadZone, JackCommand::kDeadZone},
	             {kSwitchStyle, JackCommand::kSwitchStyle},
	             {kSwap, JackCommand::kSwap},
	             {kSmoothing, JackCommand::kSmoothing},
	             {kLed, UnitCommand::kLed},
	             {kUsbInterface, UnitCommand::kUsbInterface}};
	for (const auto& setting : plain)
		if (tag == setting.tag)
		{
			sendJack(setting.command, value);
			return true;
		}
	switch (tag)
	{
	case kReleaseBehavior:
	case kPositionTracking:
	{
		auto* sw = dynamic_cast<QVMultiValueSwitch*>(control);
		sendJack(tag == kReleaseBehavior ? JackCommand::kReleaseBehavior : JackCommand::kPositionTracking,
		         (sw ? sw->getSelected() : 0) / 255.f);
		return true;
	}
	case kThreshold:
		if (jackPage.weightEdit)
			jackPage.weightEdit->setValue(value), jackPage.weightEdit->setDirty(true);
		sendJack(JackCommand::kThreshold, value);
		return true;
	case kWeight:
		if (jackPage.thresholdSlider)
			reinterpret_cast<CControl*>(jackPage.thresholdSlider)->setValue(value);
		sendJack(JackCommand::kThreshold, value);
		return true;
	case kHiHatMin:
		sendJack(JackCommand::kHiHatMin, value);
		if (jackPage.levelBar)
			jackPage.levelBar->setHihatThreshold(value);
		return true;
	case kHiHatRange:
	case kCalibrationRange:
		rangeEndChanged(control, tag, value);
		return true;
	case kGestures:
		gestureChanged(value);
		return true;
	case kCurve:
		curveChanged(value);
		return true;
	case kPedalType:
		pedalTypeChosen(control);
		return true;
	default:
		return false;
	}
}

void Editor::rangeEndChanged(CControl* control, int32_t tag, float value)
{
	auto* range = dynamic_cast<QVRangeEnds*>(control);
	if (!range)
		return;
	// The hi-hat range reports 1 for its top end, the calibration range
	// anything above one half.
	const bool top = tag == ControlTag::kHiHatRange ? value == 1.f : value > 0.5f;
	const bool hiHat = tag == ControlTag::kHiHatRange;
	if (top)
		sendJack(hiHat ? JackCommand::kThreshold : JackCommand::kCalibrationMax, range->getRangeMax());
	else
		sendJack(hiHat ? JackCommand::kHiHatMin : JackCommand::kCalibrationMin, range->getRangeMin());
}

bool Editor::selectionChanged(int32_t tag, float value)
{
	using namespace ControlTag;
	switch (tag)
	{
	case kUnitPicture:
		removePopups();
		jackPage.setJack(value);
		oxuf.closeOverlaysRequest = 3;
		return true;
	case kJack[0]:
	case kJack[1]:
	case kJack[2]:
	case kJack[3]:
		removePopups();
		jackPage.setJack(((tag & 0xff) - '0') / 127.f);
		oxuf.closeOverlaysRequest = 3;
		return true;
	case kUnitChooser:
		selectUnit(value);
		return true;
	default:
		return false;
	}
}

void Editor::removePopups()
{
	showPedalSelector(false);
	if (openPopup && mainContainer)
		mainContainer->removeView(openPopup, true);
	openPopup = nullptr;
}

void Editor::toggleChanged(int s, float value)
{
	if (jackPage.only127Button[s])
	{
		const bool show = qualify(2, 8, 6, 3) && codeOf(jackPage.functionPicker[s]) == 1 &&
		                  codeOf(jackPage.behaviourPicker[s]) == 1 && value == 0.f;
		jackPage.only127Button[s]->setVisible(show);
	}
	sendJack(jackPage.fixParam(JackCommand::kToggle, static_cast<unsigned char>(s)), value,
	         static_cast<unsigned char>(s));
	if (value < 0.5f && jackPage.ped)
	{
		jackPage.ped->readOuts[3 + s][0] = 0;
		jackPage.ped->setDirty(true);
	}
	if (s == 1 && jackPage.gestureSwitches)
	{
		const bool shown = value != 0.f;
		if (jackPage.gestureSwitches->shown != shown)
			jackPage.gestureSwitches->setDirty(true);
		jackPage.gestureSwitches->shown = shown;
		if (!shown)
			jackPage.gestureSwitches->lamp1 = jackPage.gestureSwitches->lamp2 = false;
	}
	if (value > 0.5f)
		jackPage.outputFlags[s] |= 0x10;
	else
		jackPage.outputFlags[s] &= ~0x10;
	requestMode(s, jackPage.outputMode[s]);
}

void Editor::linkChanged(bool on)
{
	jackPage.outputSubMode[0] = on ? 3 : codeOf(jackPage.behaviourPicker[0]);
	const int behaviour = jackPage.outputSubMode[0];
	if (curDevMem.load().layoutVersion > 12)
		sendJack(JackCommand::kBehaviour, behaviour / 255.f, 0);
	else
		sendJack(JackCommand::kFunction, MPT::makeOldMode(jackPage.outputMode[0], behaviour, 0) / 127.f, 3);
	requestMode(0, jackPage.outputMode[0]);
	if (!on)
		requestMode(1, jackPage.outputMode[1]);
}

void Editor::instanceChanged(int s)
{
	int i = 0;
	for (int k = 0; k < kOutputs; ++k)
		if (jackPage.instanceSelector[k] && jackPage.instanceSelector[k]->getSubIndex() == s)
		{
			i = k;
			break;
		}
	const int instance = jackPage.instanceSelector[i] ? jackPage.instanceSelector[i]->state : 0;
	if (qualify(2, 9, 4, 7))
	{
		sendJack(jackPage.fixParam(JackCommand::kInstance, static_cast<unsigned char>(s)), instance / 255.f,
		         static_cast<unsigned char>(s));
		return;
	}
	if (s >= kOutputs)
		return;
	jackPage.outputModeVariant[s] =
	    static_cast<unsigned char>(jackPage.instanceSelector[s] ? jackPage.instanceSelector[s]->state : 0);
	const auto sum = static_cast<unsigned char>(instance + codeOf(jackPage.functionPicker[s]));
	sendJack(jackPage.fixParam(JackCommand::kFunction, static_cast<unsigned char>(s)), sum / 127.f, 0);
}

void Editor::gestureChanged(float value)
{
	const int clicked = jackPage.gestureSwitches ? jackPage.gestureSwitches->clickedSwitch : 0;
	if (clicked == 0)
		sendJack(JackCommand::kGestures, value);
	else if (clicked == 1 || clicked == 2)
	{
		// A click on a lamp tests its switch: the field it sends lights up.
		position_feedback::flashField(clicked == 1 ? jackPage.minEdit[1] : jackPage.maxEdit[1], 1.f);
		sendJack(JackCommand::kGestureTest, clicked / 65535.f);
	}
}

void Editor::curveChanged(float value)
{
	if (!jackPage.curve)
		return;
	switch (static_cast<int>(value * 127 + 0.5f))
	{
	case 1:
		sendJack(JackCommand::kMin, jackPage.curve->getStartLevel());
		break;
	case 2:
		sendJack(JackCommand::kMax, jackPage.curve->getEndLevel());
		break;
	case 4:
		sendJack(JackCommand::kCurvePointBX, jackPage.curve->getPointB().x);
		sendJack(JackCommand::kCurvePointBY, jackPage.curve->getPointB().y);
		break;
	case 8:
		sendJack(JackCommand::kCurvePointAX, jackPage.curve->getPointA().x);
		sendJack(JackCommand::kCurvePointAY, jackPage.curve->getPointA().y);
		break;
	case 16:
		sendJack(JackCommand::kOnly127, jackPage.curve->isCurveOn() ? 1.f : 0.f);
		break;
	default:
		break;
	}
}

void Editor::pedalTypeChosen(CControl* control)
{
	auto* picker = dynamic_cast<QVOpenTileSelector*>(control);
	if (!picker)
		return;
	if (!picker->changed)
	{
		showPedalSelector(!pedalTypePopup);
		return;
	}
	if (picker->selectedValue != 11)
	{
		sendUnit(JackCommand::kPedalKind, picker->selectedValue / 127.f, oxuf.curJack);
		showPedalSelector(false);
		picker->changed = 0;
		return;
	}
	showPedalSelector(false);
	const bool answered = resetConfirmation != nullptr;
	if (confirmed(control, "This will reset all the settings for this input. Continue?"))
		sendJack(JackCommand::kResetInput, picker->getValue());
	if (answered)
	{
		jackPage.showPedalTypeFace(jackPage.jackPedalType());
		picker->changed = 0;
	}
}

void Editor::selectUnit(float value)
{
	removePopups();
	oxuf.closeOverlaysRequest = 4;
	if (monitorPage)
		sendToDSPC(UnitCommand::kMonitoring, 0.f, oxuf.curDevice, 0, false, 0);
	if (device)
		for (OndixJack* jack : device->jacks)
			if (jack && jack->selected)
			{
				jack->selected = false;
				jack->setDirty(true);
			}
	oxuf.curDevice = static_cast<int>(value * 127 + 0.5f);
	pluginMode = 0;
	sendToDSPC(UnitCommand::kConnect, 1.f / 127, oxuf.curDevice, 2, false, 0);
	autoWait.restart(autoWait.wait);
}

bool Editor::routingControlChanged(CControl* control, int32_t tag, float value)
{
	using namespace ControlTag;
	if (tag >= kSendToTransformer && tag < kSendToTransformer + kSendToTransformerPorts)
	{
		sendUnit(UnitCommand::kSendToTransformer, value, tag - kSendToTransformer);
		return true;
	}
	switch (tag)
	{
	case kOutputChannel:
		if (jackPage.ped && value > -1.f)
			for (int k = 0; k < 2; ++k)
				if (codeOf(jackPage.functionPicker[k]) == 16)
				{
					if (jackPage.ped->levels[k] != value)
						jackPage.ped->readOuts[k][0] = 0;
					jackPage.ped->levels[k] = value;
					jackPage.ped->positions[k] = k == 0 ? std::min(value, 1.f) : value;
					jackPage.ped->setDirty(true);
				}
		sendUnit(UnitCommand::kTransformerChannel, value);
		return true;
	case kTranspose:
		sendUnit(UnitCommand::kTranspose, value);
		return true;
	case kInputChannel:
		sendUnit(UnitCommand::kInputChannel, value);
		return true;
	case kOneChannel:
		if (routingPage)
			routingPage->setOneChannel(value != 0.f);
		sendUnit(UnitCommand::kOneChannel, value);
		return true;
	case kLoopUsb:
		sendUnit(UnitCommand::kLoopUsb, value);
		return true;
	case kResolution[0]:
	case kResolution[1]:
	case kResolution[2]:
	case kResolution[3]:
	{
		// The level the press chose; a control without one sends nothing.
		if (auto* selector = dynamic_cast<ResolutionSelector*>(control))
			sendUnit(UnitCommand::kResolution, selector->level / 255.f, (tag & 0xff) - 'S');
		return true;
	}
	default:
		return false;
	}
}

bool Editor::programActionChanged(CControl* control, int32_t tag, float value)
{
	using namespace ControlTag;
	if (pageButtonChanged(control, tag, value) || firmwareActionChanged(control, tag))
		return true;
	switch (tag)
	{
	case kAppSettings:
		showPage(value > 0.5f ? kPageOptions : kPageMain, -1);
		return true;
	case kFirmwareReturn:
		oxuf.pageRequest = kPageMain;
		return true;
	case kMidiMonitor:
		oxuf.pageRequest = value > 0.5f ? kPageMonitor : kPageMain;
		return true;
	case kVersion:
		settingsPanelChanged(value);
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
		if (!aboutBox && layout && frame)
		{
			aboutBox = new AboutBox(layout->getViewSize(), this, kAbout, scale);
			aboutBox->artwork = artwork;
			frame->addView(aboutBox);
		}
		return true;
	case kAbout:
		if (aboutBox)
		{
			oxuf.removeViewRequest = aboutBox;
			aboutBox = nullptr;
		}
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

void Editor::settingsPanelChanged(float value)
{
	if (!settingsPanel && layout && frame)
	{
		settingsPanel =
		    new SettingsPanel(getSmallerRect(layout->getViewSize(), 0.06, 0.94, 9), scale, this, tipMan);
		settingsPanel->artwork = artwork;
		frame->addView(settingsPanel);
		if (settingsPanel->ledButton)
			settingsPanel->ledButton->setValue(device && (device->header.flags & 0x04) ? 1.f : 0.f);
		oxuf.tipsToFrontRequest = 1;
	}
	else if (settingsPanel && value > 0.5f)
		settingsPanel->slideOut();
	else if (settingsPanel)
		settingsPanel->slideIn(false);
}

bool Editor::firmwareActionChanged(CControl* control, int32_t tag)
{
	using namespace ControlTag;
	switch (tag)
	{
	case kFirmware:
		if (firmwarePage)
			return true;
		if (pageBar && pageBar->firmwareButton && pageBar->firmwareButton->modifierClick)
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
		if (confirmed(control, "This will reset all the settings on your device. Continue?"))
		{
			sendUnit(UnitCommand::kFactoryReset, 1.f, oxuf.curJack);
			showFirmwareStatus("Please wait...");
		}
		return true;
	case kUpdate:
		if (!firmwarePage)
			return true;
		fwf.keyboardOff = firmwarePage->keyboardOff;
		if (firmwarePage->updateButton)
			firmwarePage->updateButton->setDirty(true);
		if (startFirmwareUpdate(firmwarePage->colour, firmwarePage->chosenType) == 0)
			firmwarePage->runStarted = true;
		return true;
	default:
		return false;
	}
}

void Editor::showUnplugMessage()
{
	if (!frame || unplugLabel)
		return;
	const double zoom = frame->getZoom() > 0 ? frame->getZoom() : 1.0;
	const CRect r = getSmallerRect(frame->getViewSize(), 1 / zoom, 1 / zoom, 0);
	auto* label = new QVTextLabel(r, "Unplug and reconnect your MIDI Ondix.", 16, 1.f, true, kWhiteCColor);
	label->setBackColor(CColor(0, 0, 255, 255));
	unplugLabel = label;
	frame->addView(label);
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
	if (manualButton)
	{
		// With Shift the button starts the data log on the desktop instead.
		if (manualButton->lastButtons.getModifierState() & kShift)
		{
			startDataLog();
			return;
		}
		manualButton->setValue(0);
		manualButton->setDirty(true);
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
		oxuf.nameDialogRequest = nameDialog ? 0 : 1;
		return;
	case ControlTag::kNameOk:
	case ControlTag::kNameField:
		if (!nameDialog)
			return;
		if (nameDialog->mode == 2)
			handleRenameSnapshot();
		else
		{
			{
				std::snprintf(presetSaveFilename, sizeof presetSaveFilename, "%s", nameDialog->getFilename());
				beginCapture();
			}
		}
		// Acted on: the field's coming loss of focus must not report the name again.
		if (nameDialog->nameField)
			nameDialog->nameField->skipNextFocusLoss = true;
		oxuf.nameDialogRequest = 0;
		return;
	case ControlTag::kNameCancel:
		oxuf.nameDialogRequest = 0;
		return;
	case ControlTag::kSnapshotList:
		if (const char* name = snapshotPage ? snapshotPage->selectedFileName() : nullptr)
		{
			std::snprintf(presetFilename, sizeof presetFilename, "%s", name);
			autoWait.restart(autoWait.wait);
		}
		return;
	default:
		return;
	}
}

bool Editor::confirmed(CControl* control, const char* message)
{
	if (!resetConfirmation)
	{
		if (!frame)
			return false;
		const double zoom = frame->getZoom() > 0 ? frame->getZoom() : 1.0;
		auto* box = new QVConfirmation(getSmallerRect(frame->getViewSize(), 1 / zoom, 1 / zoom, 0), scale);
		frame->addView(box);
		resetConfirmation = box;
		box->returnListener = this;
		box->returnControl = control;
		box->setMessage(message);
		return false;
	}
	const bool ok = resetConfirmation->result == QVConfirmation::kResultOK;
	oxuf.confirmationToClose = resetConfirmation;
	resetConfirmation = nullptr;
	return ok;
}
