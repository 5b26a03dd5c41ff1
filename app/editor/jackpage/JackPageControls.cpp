// The jack page's control changes, which come to the page as the listener of
// its controls: each turned into its commands to the current jack, the
// column's mode request for the tick and the page's own view changes, or
// the window's step the host takes for it.
#include "app/editor/ControlTags.h"
#include "app/editor/PositionFeedback.h"
#include "app/editor/UnitsTold.h"
#include "app/editor/jackpage/JackPage.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/GestureSwitches.h"
#include "app/views/InstanceSelector.h"
#include "app/views/Ped.h"
#include "app/views/VertInd.h"
#include "core/link/CommandReports.h"
#include "core/link/OutputCommands.h"
#include "core/state/SharedState.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_MutliValueSwitch.h"
#include "toolkit/svgcontrols/QVTileSelector.h"

#include <algorithm>

using namespace VSTGUI;

namespace {

// A command to the current jack of the current unit, in the step the user
// changed the control (the page shows that unit: valueChanged's gate).
void sendJack(unsigned char cmd, float value, unsigned char b2 = 0)
{
	sendToCurrentUnit(cmd, value, oxuf.curJack, b2);
}

int codeOf(const QVOpenTileSelector* picker) { return picker ? picker->selectedValue : 0; }

void requestMode(int output, int mode)
{
	if (output >= 0 && output < JackPage::kOutputs)
		oxuf.modeRequest[output] = static_cast<std::uint8_t>(mode);
}

bool isHiHatLike(int mode) { return mode == 10 || mode == 11 || mode == 48; }

} // namespace

void JackPage::valueChanged(CControl* control)
{
	// An edit of the page the user touched never reaches another unit (a
	// question's answer goes to its own act, with the unit it was asked for).
	if (!host.showsCurrentUnit())
	{
		putBackOpener(control);
		return;
	}
	host.jackPageEdited();
	const auto tag = static_cast<int32_t>(control->getTag());
	const float value = control->getValue();
	// The firmware caption brings out the window's settings panel.
	if (!outputControlChanged(control, tag) && !jackSettingChanged(control, tag, value) &&
	    tag == ControlTag::kVersion)
		host.showSettingsPanel(value > 0.5f);
}

void JackPage::putBackOpener(CControl* control)
{
	using namespace ControlTag;
	const auto tag = static_cast<int32_t>(control->getTag());
	const bool opener = dynamic_cast<QVOpenTileSelector*>(control) || tag == kKeystrokeIcon ||
	                    std::find(std::begin(kSysEx), std::end(kSysEx), tag) != std::end(kSysEx);
	if (!opener || control->getValue() == 0.f)
		return;
	control->setValue(0.f);
	control->invalid();
}

int JackPage::functionOf(int output) const { return codeOf(functionPicker[output]); }

bool JackPage::outputControlChanged(CControl* control, int32_t tag)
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
		const unsigned char command =
		    fixParam(static_cast<unsigned char>(tag), static_cast<unsigned char>(s));
		if (tag == kCalibrate)
		{
			calibrateClicked(command, value, static_cast<unsigned char>(s));
			return true;
		}
		sendJack(command, value, static_cast<unsigned char>(s));
		if (tag == kPedalKind)
			host.removePopups();
		else if (tag == kSensing)
			showPedalTypeFace(jackPedalType());
		else if (tag == kSwitchType)
			requestMode(s, functionOf(o));
		else if ((tag == kMin || tag == kMax) && s == 1 && isHiHatLike(outputMode[0]))
			sendJack(JackCommand::kHiHatEnd, tag == kMin ? 0.f : 1.f);
		return true;
	}
	switch (tag)
	{
	case kToggle:
		toggleChanged(o, value);
		return true;
	case kFunction:
		handleSelector(control);
		return true;
	case kBehaviour:
		if (s < kOutputs)
			handleSelector(control);
		else if (s == 3)
			linkChanged(value > 0.5f);
		return true;
	case kInstance:
		instanceChanged(s);
		return true;
	case kPolarity:
	{
		const int state = polaritySwitch ? polaritySwitch->getSelected() : 0;
		sendJack(JackCommand::kPolarity, state / 65535.f);
		requestMode(s, functionOf(o));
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
		handleKeyboard(s);
		return true;
	case kSysEx[0]:
	case kSysEx[1]:
	case kSysEx[2]:
		host.sysExButtonPressed(tag - kSysEx[0]);
		return true;
	case kCloseKeyboard:
		host.removeKeyboard();
		releaseKeyboardIcons();
		return true;
	default:
		return false;
	}
}

void JackPage::calibrateClicked(unsigned char command, float value, unsigned char s)
{
	const bool on = value > 0.5f;
	if (on)
	{
		sendJack(command, value, s);
		// Whatever ends the calibration ends it at this unit, by its key.
		if (ToldUnit* unit = host.unitsTold().at(oxuf.curDevice))
		{
			unit->calibrating = true;
			unit->endUnconfirmed = false;
			unit->calibratedJack = static_cast<std::uint8_t>(oxuf.curJack.load());
			unit->calibrationReport = outq.queuedCount();
		}
	}
	else if (!tellCalibrationEnded())
		sendJack(command, value, s);
	setCal(on);
}

bool JackPage::jackSettingChanged(CControl* control, int32_t tag, float value)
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
	             {kSmoothing, JackCommand::kSmoothing}};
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
		if (weightEdit)
			weightEdit->setValue(value), weightEdit->setDirty(true);
		sendJack(JackCommand::kThreshold, value);
		return true;
	case kWeight:
		if (thresholdSlider)
			reinterpret_cast<CControl*>(thresholdSlider)->setValue(value);
		sendJack(JackCommand::kThreshold, value);
		return true;
	case kHiHatMin:
		sendJack(JackCommand::kHiHatMin, value);
		if (levelBar)
			levelBar->setHihatThreshold(value);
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

void JackPage::rangeEndChanged(CControl* control, int32_t tag, float value)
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

void JackPage::toggleChanged(int s, float value)
{
	if (only127Button[s])
	{
		const bool show =
		    qualify(2, 8, 6, 3) && functionOf(s) == 1 && codeOf(behaviourPicker[s]) == 1 && value == 0.f;
		only127Button[s]->setVisible(show);
	}
	sendJack(fixParam(JackCommand::kToggle, static_cast<unsigned char>(s)), value,
	         static_cast<unsigned char>(s));
	if (value < 0.5f && ped)
	{
		ped->readOuts[3 + s][0] = 0;
		ped->setDirty(true);
	}
	if (s == 1 && gestureSwitches)
	{
		const bool shown = value != 0.f;
		if (gestureSwitches->shown != shown)
			gestureSwitches->setDirty(true);
		gestureSwitches->shown = shown;
		if (!shown)
			gestureSwitches->lamp1 = gestureSwitches->lamp2 = false;
	}
	if (value > 0.5f)
		outputFlags[s] |= 0x10;
	else
		outputFlags[s] &= ~0x10;
	requestMode(s, outputMode[s]);
}

void JackPage::linkChanged(bool on)
{
	outputSubMode[0] = on ? 3 : codeOf(behaviourPicker[0]);
	const int behaviour = outputSubMode[0];
	if (curDevMem.load().layoutVersion > 12)
		sendJack(JackCommand::kBehaviour, behaviour / 255.f, 0);
	else
		sendJack(JackCommand::kFunction, MPT::makeOldMode(outputMode[0], behaviour, 0) / 127.f, 3);
	requestMode(0, outputMode[0]);
	if (!on)
		requestMode(1, outputMode[1]);
}

void JackPage::instanceChanged(int s)
{
	int i = 0;
	for (int k = 0; k < kOutputs; ++k)
		if (instanceSelector[k] && instanceSelector[k]->getSubIndex() == s)
		{
			i = k;
			break;
		}
	const int instance = instanceSelector[i] ? instanceSelector[i]->state : 0;
	if (qualify(2, 9, 4, 7))
	{
		sendJack(fixParam(JackCommand::kInstance, static_cast<unsigned char>(s)), instance / 255.f,
		         static_cast<unsigned char>(s));
		return;
	}
	if (s >= kOutputs)
		return;
	outputModeVariant[s] = static_cast<unsigned char>(instanceSelector[s] ? instanceSelector[s]->state : 0);
	const auto sum = static_cast<unsigned char>(instance + functionOf(s));
	sendJack(fixParam(JackCommand::kFunction, static_cast<unsigned char>(s)), sum / 127.f, 0);
}

void JackPage::gestureChanged(float value)
{
	const int clicked = gestureSwitches ? gestureSwitches->clickedSwitch : 0;
	if (clicked == 0)
		sendJack(JackCommand::kGestures, value);
	else if (clicked == 1 || clicked == 2)
	{
		// A click on a lamp tests its switch: the field it sends lights up.
		position_feedback::flashField(clicked == 1 ? minEdit[1] : maxEdit[1], 1.f);
		sendJack(JackCommand::kGestureTest, clicked / 65535.f);
	}
}

void JackPage::curveChanged(float value)
{
	if (!curve)
		return;
	switch (static_cast<int>(value * 127 + 0.5f))
	{
	case 1:
		sendJack(JackCommand::kMin, curve->getStartLevel());
		break;
	case 2:
		sendJack(JackCommand::kMax, curve->getEndLevel());
		break;
	case 4:
		sendJack(JackCommand::kCurvePointBX, curve->getPointB().x);
		sendJack(JackCommand::kCurvePointBY, curve->getPointB().y);
		break;
	case 8:
		sendJack(JackCommand::kCurvePointAX, curve->getPointA().x);
		sendJack(JackCommand::kCurvePointAY, curve->getPointA().y);
		break;
	case 16:
		sendJack(JackCommand::kOnly127, curve->isCurveOn() ? 1.f : 0.f);
		break;
	default:
		break;
	}
}

void JackPage::pedalTypeChosen(CControl* control)
{
	auto* picker = dynamic_cast<QVOpenTileSelector*>(control);
	if (!picker)
		return;
	if (!picker->changed)
	{
		host.togglePedalSelector();
		return;
	}
	// A pick acts for the unit and jack the grid was opened for, or for
	// none: the picker then shows the jack's own pedal again.
	const BoundUnit unit = host.overlayUnit(picker->openGrid);
	if (unit.key().empty())
	{
		host.showPedalSelector(false);
		showPedalTypeFace(jackPedalType());
		picker->changed = 0;
		return;
	}
	if (picker->selectedValue != 11)
	{
		unit.sendToJack(JackCommand::kPedalKind, picker->selectedValue / 127.f);
		host.showPedalSelector(false);
		picker->changed = 0;
		return;
	}
	host.showPedalSelector(false);
	Question question;
	question.message = "This will reset all the settings for this input. Continue?";
	const float value = picker->getValue();
	question.onOK = [value](const BoundUnit& unit) {
		return unit.sendToJack(JackCommand::kResetInput, value);
	};
	question.notDone = kInputNotResetText;
	// Either answer gives the picker its face back, on the page as it is
	// then (its controls may have been laid out anew meanwhile).
	const auto faceBack = [this] {
		showPedalTypeFace(jackPedalType());
		if (pedalTypePicker)
			pedalTypePicker->changed = 0;
	};
	question.ended = faceBack;
	if (!host.ask(control, std::move(question)))
		faceBack();
}
