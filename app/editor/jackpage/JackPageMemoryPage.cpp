// The memory-page report: the current jack's page decoded into the settings
// cache and every control of the jack page set from it. The output modes are
// only requested here; the next tick re-lays the outputs, so the controls
// must already hold the page's values by then.
#include "app/editor/jackpage/JackPage.h"

#include "app/editor/ViewVisibility.h"
#include "app/editor/jackpage/PageDecoder.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/GestureSwitches.h"
#include "app/views/InputType.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/Ped.h"
#include "app/views/VertInd.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVButton.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/editing/ShownValues.h"
#include "toolkit/ranges/QVMeters.h"
#include "toolkit/ranges/QVVertRangeControl.h"
#include "toolkit/ranges/QVVertSlider.h"
#include "toolkit/views/QVTextLabel.h"

#include <algorithm>
#include <cstring>

using namespace VSTGUI;

namespace {

constexpr float kWord = 65535.f;
constexpr float kRange = 1023.f;

void selectState(QVMultiValueSwitch* sw, int state)
{
	if (!sw || state < 0 || state >= sw->stateCount || sw->getSelected() == state)
		return;
	sw->setSelected(state);
	sw->invalid();
}

void clearReadOut(Ped* ped, int k)
{
	if (!ped || ped->readOuts[k][0] == 0)
		return;
	ped->readOuts[k][0] = 0;
	ped->setDirty(true);
}

// The caption both kept for rebuilds and shown now.
void setTitle(QVStackedNumericTextEditNoArrows* edit, const char* text)
{
	if (std::strcmp(edit->titleText, text) == 0)
		return;
	edit->setTitleText(text);
	if (edit->titleLabel)
		edit->titleLabel->setText(text, true);
}

void setMeterColour(QVStackedNumericTextEditNoArrows* edit, CColor colour)
{
	auto s = edit->settings;
	s.meterColor = colour;
	edit->setSettings(s);
}

// An input editor set and made usable: its caption is active unless the
// value is 0, its meter dims at 0.
void enableInputEdit(QVStackedNumericTextEditNoArrows* edit, float v)
{
	if (!edit)
		return;
	edit->setValue(v);
	if (edit->field)
		edit->field->setEnabled(true);
	if (edit->titleLabel)
		edit->titleLabel->setEnabled(v != 0);
	if (edit->meter)
		edit->meter->setDimmed(v == 0);
}

void disableInputEdit(QVStackedNumericTextEditNoArrows* edit)
{
	if (!edit)
		return;
	edit->setValue(0);
	if (edit->field)
		edit->field->setEnabled(false);
}

} // namespace

void JackPage::processPreset(PedalMem3& page, OX_PedalType type)
{
	decodePage(page, type, *this);
	applyPage(type);
}

void JackPage::applyPage(OX_PedalType type)
{
	const int jack = oxuf.curJack;

	quietAfterPage[0] = quietAfterPage[1] = true;
	host.requestOverlaysClosed();

	host.markSelectedJack(jack);
	showPageCurve();
	showPageOutputs(type);
	showPageHiHatRange();
	if (curve)
		curve->setCurveOn(outputFlags[0] & 0x04);
	showPageGestures();
	showPageInputs();

	showValue(linkButton, outputSubMode[0] == 3 ? 1.f : 0.f);

	if (jack >= 0 && jack < 4)
	{
		curDeviceStatus.outputModes[jack][0] = outputMode[0];
		curDeviceStatus.outputModes[jack][1] = outputMode[1];
		curDeviceStatus.output3Modes[jack] = outputMode[2];
		host.requestPluginModeNotice(pluginMode & (1 << jack));
	}

	if (!(outputMode[0] == 9 && outputFlags[0] & 0x10))
		clearReadOut(ped, 3);
	if (!(outputMode[1] == 9 && outputFlags[1] & 0x10))
		clearReadOut(ped, 4);
	showValue(resetButton, 0);
}

// The curve's cache dropped; its start and end levels and its two points,
// each set on a change.
void JackPage::showPageCurve()
{
	if (curve)
	{
		curve->clearCache();
		const auto setIfChanged = [](float now, float v, auto set) {
			if (now != v)
				set(v);
		};
		setIfChanged(curve->getStartLevel(), outputMin[0] / kWord, [&](float v) { curve->setStartLevel(v); });
		setIfChanged(curve->getEndLevel(), outputMax[0] / kWord, [&](float v) { curve->setEndLevel(v); });
		const CubicCurve::Point a{curvePoint[0] / kWord, curvePoint[1] / kWord};
		const CubicCurve::Point b{curvePoint[2] / kWord, curvePoint[3] / kWord};
		if (curve->getPointA().x != a.x || curve->getPointA().y != a.y)
			curve->setPointA(a.x, a.y);
		if (curve->getPointB().x != b.x || curve->getPointB().y != b.y)
			curve->setPointB(b.x, b.y);
	}
}

// Each output column's channel, number, range and flags, its keystroke
// icons' key maps, and its mode requested for the tick; piano pedals map
// columns 0, 1, 2 to outputs 1, 2, 0.
void JackPage::requestHeldModes(OX_PedalType type)
{
	for (int i = 0; i < kOutputs; ++i)
		oxuf.modeRequest[i] = outputMode[type == kPedalPiano ? (i + 1) % 3 : i];
}

void JackPage::showPageOutputs(OX_PedalType type)
{
	requestHeldModes(type);
	const bool fw25 = qualify(2, 5, -1, -1);
	for (int i = 0; i < kOutputs; ++i)
	{
		const int p = type == kPedalPiano ? (i + 1) % 3 : i;
		showField(channelEdit[i], (outputChannel[p] - 1) / (fw25 ? 16.f : 15.f));
		showField(ccEdit[i], outputNumber[p] / 127.f);
		selectState(realtimeSwitch[i], outputChannel[p] - 1);
		showField(minEdit[i], outputMin[p] / kWord);
		showField(maxEdit[i], outputMax[p] / kWord);

		const std::uint8_t flags = outputFlags[p];
		showValue(inputType[i], flags & 0x40 ? 1.f : 0.f);
		showValue(toggleButton[i], flags & 0x10 ? 1.f : 0.f);
		if (!(flags & 0x10))
			clearReadOut(ped, i + 3);
		showValue(invertButton[i], flags & 0x01 ? 1.f : 0.f);
		showValue(only127Button[i], flags & 0x04 ? 1.f : 0.f);
		for (int k = 2 * i; k < 2 * i + 2; ++k)
			if (KeyboardIcon* icon = keyboardIcon[k])
			{
				std::memcpy(icon->keyMap.bytes, outputKeyMaps + 4 * k, sizeof icon->keyMap.bytes);
				icon->setValue(0);
				icon->invalid();
			}
	}
}

// The hi-hat range and its threshold on the weight and hi-hat editors, the
// threshold slider and the level bar.
void JackPage::showPageHiHatRange()
{
	const float low = rangeWords[1] / kRange;
	const float high = rangeWords[3] / kRange;
	if (hiHatRange && hiHatRange->range)
	{
		hiHatRange->range->setRangeMin(low);
		hiHatRange->range->setRangeMax(high);
	}
	if (weightEdit)
		weightEdit->setValue(high);
	showValue(thresholdSlider, high);
	if (hiHatMinEdit)
		hiHatMinEdit->setValue(low);
	if (levelBar)
		levelBar->setHihatThreshold(low);
}

// The gesture lamps, shown or hidden (and put out) by output 1's toggle flag.
void JackPage::showPageGestures()
{
	if (gestureSwitches)
	{
		const bool shown = outputFlags[1] & 0x10;
		if (gestureSwitches->shown != shown)
		{
			gestureSwitches->shown = shown;
			gestureSwitches->setDirty(true);
		}
		if (!shown)
			gestureSwitches->lamp1 = gestureSwitches->lamp2 = false;
	}
}

// The input editors by firmware: their captions and meters from 2.8 (2.8.1
// renames them), their values or the old smoothing button before it; the
// threshold slider only from 2.8.1.
void JackPage::showPageInputs()
{
	const bool fw28 = qualify(2, 8, -1, -1);
	const bool fw281 = qualify(2, 8, 1, -1);
	if (scanTimeEdit && weightEdit && hiHatMinEdit && fw28)
	{
		setTitle(scanTimeEdit, fw281 ? "GAIN" : "TIME");
		setTitle(weightEdit, fw281 ? "TRAVEL" : "WEIGHT");
		setTitle(hiHatMinEdit, fw281 ? "MIN" : "THRESH");
		if (fw281)
		{
			setMeterColour(scanTimeEdit, CColor(255, 0, 0, 255));
			setMeterColour(weightEdit, CColor(127, 127, 127, 255));
		}
	}

	const auto inputWord = [&](int offset) {
		return static_cast<float>(inputSettings[offset] | inputSettings[offset + 1] << 8) / kWord;
	};
	if (fw28)
	{
		hide(smoothingButton);
		enableInputEdit(smoothingEdit, inputWord(0));
		enableInputEdit(rateEdit, inputWord(2));
		if (scanTimeEdit)
			scanTimeEdit->setValue(inputWord(4));
		// Both switches have two states: each bit selects one.
		selectState(releaseBehavior, inputSettings[6] & 1);
		selectState(positionTracking, inputSettings[6] >> 1 & 1);
		if (gestureSwitches)
			gestureSwitches->setValue(inputWord(4));
		if (deadZoneEdit)
			deadZoneEdit->setValue(inputSettings[8] / 255.f);
		if (switchStyleEdit)
			switchStyleEdit->setValue(1 - inputSettings[9] / 255.f);
	}
	else
	{
		showValue(smoothingButton, outputFlags[0] & 0x08 ? 1.f : 0.f);
		disableInputEdit(smoothingEdit);
		disableInputEdit(rateEdit);
		if (scanTimeEdit)
		{
			scanTimeEdit->setValue(0);
			hide(scanTimeEdit);
		}
		if (weightEdit)
			setTitle(weightEdit, "PEAK");
	}
	// Below 2.8.1 the unit has no threshold: a slider left from a newer
	// unit's page would send it command 21.
	if (!fw281)
		hide(thresholdSlider);
}
