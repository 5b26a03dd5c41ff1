// The jack-setting report 0x81: single changes of a jack's state (the pedal
// kind, sensing, calibration, switches, raw values, polarity, the global
// channel, transformer values) and the live levels for the meters. Only the
// screen changes; a switch or a sensed pedal may also select its jack.
#include "app/editor/jackpage/JackPage.h"

#include "app/editor/ReportedValues.h"
#include "app/editor/ViewVisibility.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/CurrentJack.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/PageBar.h"
#include "app/views/Ped.h"
#include "app/views/PedSelector.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitCommands.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCheckBoxNumericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/ranges/QVMeters.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/ranges/QVVertRangeControl.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/svgcontrols/QVSVG_MutliValueSwitch.h"
#include "toolkit/views/QVMovableViews.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace VSTGUI;

namespace {

// Values of the report's byte 4, which `processJackSetting` switches on. A code not listed here
// changes nothing.
enum SubCode
{
	kPedalKind = 0,
	kCalibrationMin = 2,
	kCalibrationMax = 3,
	kPedalSensed = 4,
	kDataLogValue = 9,
	kCalibrationPos = 10,
	kSensing = 11,
	kPolarity = 12,
	kGlobalChannel = 13,
	kSwitch1 = 16,
	kSwitch2 = 17,
	kRawValues = 18,
	kTransformerPower = 19,
	kTransformerValue2 = 20,
	kTransformerChannel = 21,
	kTransformerValue1 = 24,
};

// A live level: a non-finite or zero float changes nothing.
bool liveLevel(const std::uint8_t* bytes, float& out)
{
	float f;
	// Copied byte by byte because a place inside the packet need not be aligned for a float.
	std::memcpy(&f, bytes, sizeof f);
	if (!std::isfinite(f) || f == 0)
		return false;
	// A negative level still counts, as 0, and one over full scale as 1: -0.2 gives 0 and 1.3
	// gives 1.
	out = std::clamp(f, 0.f, 1.f);
	return true;
}

// The text highlight of a number field: a fade from full strength that
// draws `level`; only while the field is shown.
void highlight(QVCombinationTextEdit* edit, float level)
{
	if (!edit || !edit->isVisible() || !edit->field)
		return;
	edit->field->meterValue = level;
	edit->field->triggerFade();
}

// A transformer value field whose box is ticked shows a change from the
// unit: its text in the colour, and its highlight from `level`.
void lightValueField(QVCheckBoxEditorBase* edit, CColor colour, float level)
{
	if (!edit || !edit->title || edit->title->getValue() <= 0.5f || !edit->field)
		return;
	edit->field->setNormalColor(colour);
	highlight(edit, level);
}

void flashGreen(QVButton* button)
{
	if (!button)
		return;
	button->flashColor = kGreenCColor;
	button->flashLevel = 0.001f;
	button->startTimer(10, -1.f);
}

// A jack's reported pedal kind on the unit picture, and on the jack page when
// the report's byte 1 is the current jack; the wait for the current jack's
// type ends when the jack byte is the current jack.
void takePedalKind(JackPage& page, EditorState& state, OndixJack* jackView, bool reportOfCurrent,
                   bool jackIsCurrent, std::uint8_t kind)
{
	if (jackView && jackView->pedalType != kind)
	{
		jackView->pedalType = kind;
		jackView->setDirty(true);
	}
	if (reportOfCurrent)
		page.setPedalType(static_cast<OX_PedalType>(kind));
	if (jackIsCurrent)
		state.awaitingJackType = false;
}

// The sensing button's meter pulses; the jack keeps its two raw values for
// its diagnostic tooltip.
void showRawValues(QVTextButton* sensingButton, OndixJack* jackView, int first, int second)
{
	if (sensingButton && sensingButton->isVisible())
	{
		sensingButton->meterValue = 1.0;
		sensingButton->triggerFade();
	}
	if (jackView)
	{
		jackView->diagValues[0] = first;
		jackView->diagValues[1] = second;
		// The two numbers are kept above in any case; the text is written only while the jack has
		// a diagnostic tip.
		if (jackView->diagTip)
			std::snprintf(jackView->title, sizeof(jackView->title), "%d %d", jackView->diagValues[0],
			              jackView->diagValues[1]);
	}
}

} // namespace

void JackPage::processJackSetting(packetBuf report)
{
	const std::uint8_t* b = report.data;
	const int curJack = oxuf.curJack;
	// A 7 in byte 2 marks the live levels, whose floats start at byte 4. They must be split off
	// here, before bytes 4 and 5 are read as a code and a jack.
	if (b[2] == 7)
	{
		if (b[1] == curJack)
			showLiveLevels(b);
		return;
	}

	const int code = b[4];
	const int j = b[5];
	// Low byte first: 0x34 in byte 8 and 0x02 in byte 9 make 0x0234, which is 564.
	const int v = b[8] | b[9] << 8;
	const std::uint8_t vb = b[8];
	// Null for a jack number above 3 or while the unit picture is absent; the helpers that take it
	// test for that.
	OndixJack* jackView = j <= 3 && editor.views().device ? editor.views().device->jacks[j] : nullptr;
	// Full scale of the calibration values, 10 bits up to model type 9 and 14 bits above, so 512
	// shows as about 0.5 on the first and 0.03 on the second.
	const float R = curDevMem.load().modelType() <= 9 ? 1023.f : 16383.f;

	switch (code)
	{
	case kPedalKind:
		if (j <= 3)
			takePedalKind(*this, editor.windowState(), jackView, b[1] == curJack, j == curJack, vb);
		break;
	case kCalibrationMin:
		if (editor.views().calibrationRange)
			editor.views().calibrationRange->setRangeMin(v / R);
		break;
	case kCalibrationMax:
		if (editor.views().calibrationRange)
			editor.views().calibrationRange->setRangeMax(v / R);
		break;
	case kPedalSensed:
		pedalSensed(b, j, v);
		break;
	case kDataLogValue:
		editor.logData(v);
		break;
	case kCalibrationPos:
		if (editor.views().calibrationRange)
			editor.views().calibrationRange->setPos(v / (R - b[7]));
		break;
	case kSensing:
		showValue(sensingButton, v);
		break;
	case kPolarity:
		if (j == curJack)
			showPolarity(v);
		break;
	case kGlobalChannel:
		showGlobalChannel(v);
		break;
	case kSwitch1:
	case kSwitch2:
		switchPressed(code == kSwitch1 ? 0 : 1, j, v);
		break;
	case kRawValues:
		// The second raw value sits in bytes 6 and 7, which other codes use for the transformer
		// slot and the scale correction.
		showRawValues(sensingButton, jackView, v, b[6] | b[7] << 8);
		break;
	case kTransformerPower:
	case kTransformerValue2:
	case kTransformerChannel:
	case kTransformerValue1:
		transformerSetting(code, b[6], j, v);
		break;
	default:
		break;
	}
}

void JackPage::showLiveLevels(const std::uint8_t* b)
{
	float f;
	if (liveLevel(b + 4, f) && hiHatRange && hiHatRange->meter)
		hiHatRange->meter->setValue(f);
	// Each use of `f` stands behind its own `liveLevel` call, so a level that was refused never
	// shows the one read before it.
	if (liveLevel(b + 8, f))
	{
		highlight(minEdit[1], f);
		if (curve)
			curve->setNewestSplash(f);
	}
	if (liveLevel(b + 12, f))
		highlight(maxEdit[1], f);
}

// Makes `j` the current jack because of something done at the unit. True only when the current
// jack really changed, which `switchPressed` needs to know before it restarts the wait.
bool JackPage::followJack(int j, bool sendAlways)
{
	// `switchPressed` restarts this wait after a follow; while it is active and its test holds, no
	// other jack is followed.
	if (autoWait.active && autoWait.test())
		return false;
	if (calibrating())
		return false;
	// A jack the unit cannot have is not followed: nothing marked, nothing sent.
	if (!isValidCurrentJack(j, curDevMem.load().modelType()))
		return false;
	// Done before the comparison, so the mark is set again even when the jack is already the
	// current one.
	markSelectedJack(j);
	if (j == oxuf.curJack)
		return false;
	oxuf.curJack = j;
	if (editor.views().device)
		editor.views().device->setDirty(true);
	// A pressed switch passes true and is always sent on; a sensed pedal is sent on only in plugin
	// mode 0.
	if (sendAlways || pluginMode == 0)
	{
		sendToDSPC(UnitCommand::kSelectJack, j / 127.f, oxuf.curDevice, j, false, 0);
		sendToDSPC(UnitCommand::kJackChanged, j / 127.f, oxuf.curDevice, j, false, 0);
	}
	return true;
}

void JackPage::pedalSensed(const std::uint8_t* b, int j, int v)
{
	// Following comes first: if it succeeds, `j` is the current jack by the test further down, and
	// the panel is updated for it in the same report.
	if (b[3] == 0 && j != oxuf.curJack && oxuf.follow)
		followJack(j, false);

	if (j <= 3 && editor.views().device && editor.views().device->jacks[j] &&
	    editor.views().device->jacks[j]->pedalPresent != (v != 0))
	{
		editor.views().device->jacks[j]->pedalPresent = v != 0;
		editor.views().device->jacks[j]->setDirty(true);
	}
	if (j != oxuf.curJack)
		return;
	// Any sensing report for the current jack, pedal in or out, switches a pressed calibrate
	// button off and drops the request that goes with it.
	if (calibrateButton && calibrateButton->getValue() > 0.5f)
	{
		calibrateButton->setValue(0);
		calibrateButton->invalid();
		calibrationRequest = -1;
	}
	if (v == 0)
		hiHatPosition = 0;
	showView(calibrateButton, v != 0);
	// A refresh is asked for only when the bar's dimming changes, so repeated reports of the same
	// state cost nothing.
	if (editor.views().jackPanelBar && editor.views().jackPanelBar->getDim() != (v == 0))
	{
		editor.views().jackPanelBar->setDim(v == 0);
		oxuf.refreshCountdown = 1;
	}
}

void JackPage::switchPressed(int which, int j, int v)
{
	// Only the first switch selects its jack, and only once the start-up count has reached -1.
	// `followJack` stands last because it acts as well as tests.
	if (which == 0 && oxuf.startupCount == -1 && oxuf.follow && j != oxuf.curJack && followJack(j, true))
		autoWait.restart(autoWait.wait);

	const float x = v != 0 ? 1.f : 0.f;
	if (ped && ped->isVisible())
		ped->setPos(which == 0 ? x : -1.f, which == 1 ? x : -1.f);
	if (j <= 3 && editor.views().device && editor.views().device->jacks[j] &&
	    editor.views().device->jacks[j]->positions[which] != x)
	{
		editor.views().device->jacks[j]->positions[which] = x;
		editor.views().device->jacks[j]->setDirty(true);
	}
}

void JackPage::showPolarity(int v)
{
	if (!polaritySwitch)
		return;
	// The selector holds the kind as a fraction of 127, so 4/127 rounds back to 4. Without a
	// selector the kind is -1, and the switch keeps its state.
	const int kind = pedSelector ? static_cast<int>(std::lround(pedSelector->getValue() * 127)) : -1;
	if (kind == 0 || kind == 2 || kind == 4)
	{
		// 3 is not a state to select: the switch flashes and its selection stays.
		if (v == 3)
		{
			polaritySwitch->flashLevel = 0.001f;
			polaritySwitch->startTimer(10, -1.f);
		}
		else if (polaritySwitch->stateCount > 0)
		{
			// Held to the states the switch has: with two of them, a reported 2 selects state 1.
			const int state = std::clamp(v, 0, polaritySwitch->stateCount - 1);
			if (polaritySwitch->getSelected() != state)
			{
				polaritySwitch->setSelected(state);
				polaritySwitch->invalid();
			}
		}
	}
	// Set last and for every pedal kind, so the drawing's size follows whichever state is selected
	// by now.
	polaritySwitch->setScaleSVG(polaritySwitch->getSelected() != 0 ? 0.95f : 0.75f);
}

void JackPage::showGlobalChannel(int v)
{
	if (editor.views().routingPage)
		editor.views().routingPage->setChannels(-1, v);
	// The unit picture keeps it for the pedal picture of the channel modes.
	if (editor.views().device)
		editor.views().device->header.routing[1] = static_cast<uint8_t>(v & 0xFF);
	if (!ped)
		return;
	for (int o = 0; o < 2; ++o)
	{
		if (!isGlobalChannel(o))
			continue;
		if (qualify(2, 8, -1, -1))
		{
			ped->setReadOut(o == 0 ? v : -1, o == 1 ? v : -1, false);
			continue;
		}
		// Channels 1 to 16 spread over 0 to 1: channel 1 gives 0, channel 16 gives 1 and channel 4
		// gives 0.2.
		const float level = (v - 1) / 15.f;
		if (level > -1 && ped->levels[o] != level)
		{
			ped->levels[o] = level;
			ped->readOuts[o][0] = 0;
			ped->setDirty(true);
		}
	}
}

// Writes a reported transformer change into the slot's record, whichever slot is on screen. The
// page's fields and power follow only when that slot is the selected one; the tab and the port
// button flash for any slot.
void JackPage::transformerSetting(int code, int slot, int port, int v)
{
	if (editor.views().pageBar)
		flashGreen(editor.views().pageBar->transformerButton);
	if (!editor.views().transformerPage || slot > 2)
		return;
	OXC_Transformer& page = *editor.views().transformerPage;
	std::uint8_t* record = page.transformations[slot].bytes;
	const bool selected = slot == page.currentSlot;
	const std::uint8_t vb = v & 0xFF;
	// The value field that a value names, and what it shows.
	QVCheckBoxEditorBase* named = nullptr;
	float shown = 0;
	switch (code)
	{
	case kTransformerPower:
		// Bit 7 of byte 3 is the slot's power and the other bits are kept: 0x85 with a value of 0
		// becomes 0x05.
		record[3] = static_cast<std::uint8_t>(v != 0 ? record[3] | 0x80 : record[3] & 0x7F);
		if (selected)
			page.setPower(v != 0);
		break;
	case kTransformerValue2:
	{
		// A 0 is taken as 1 here, so both the record and the field show at least 1.
		const std::uint8_t w = vb == 0 ? 1 : vb;
		record[7] = w | 0x80;
		named = page.value2Edit;
		shown = w / 127.f;
		break;
	}
	case kTransformerChannel:
		record[5] = vb | 0x80;
		named = page.targetChannelEdit;
		shown = (vb - 1) / 15.f;
		break;
	case kTransformerValue1:
		record[6] = vb | 0x80;
		named = page.value1Edit;
		shown = vb / 127.f;
		break;
	}
	if (code != kTransformerPower)
	{
		// A value report also means the slot is on, so it sets the power bit and, on the selected
		// slot, the page's power.
		record[3] |= 0x80;
		if (selected && named)
		{
			showField(named, shown);
			named->setChecked(true);
		}
		if (selected)
			page.setPower(true);
	}

	QVTextButton* tab = page.slotTabs[slot];
	if (tab)
	{
		// Half strength only for a report that turns the slot off; every other report brings the
		// tab back to full white.
		const CColor white = code == kTransformerPower && v == 0 ? alpha(kWhiteCColor, 0.5) : kWhiteCColor;
		if (tab->textColor != white || tab->textOffColor != white)
		{
			tab->textColor = tab->textOffColor = white;
			tab->invalid();
		}
	}
	flashGreen(port < OXC_Transformer::kPorts ? page.portButtons[port] : nullptr);
	flashGreen(tab);

	if (!selected)
		return;
	if (code == kTransformerPower)
	{
		// A power change concerns the whole slot, so each ticked field lights up. A value change
		// lights only the field it names, which was ticked above because `lightValueField` passes
		// over an unticked one.
		for (QVCheckBoxEditorBase* edit : {static_cast<QVCheckBoxEditorBase*>(page.targetChannelEdit),
		                                   static_cast<QVCheckBoxEditorBase*>(page.value1Edit),
		                                   static_cast<QVCheckBoxEditorBase*>(page.value2Edit)})
			lightValueField(edit, CColor(255, 255, 0, 255), 0.2f);
	}
	else
		lightValueField(named, kGreenCColor, 0.1f);
}
