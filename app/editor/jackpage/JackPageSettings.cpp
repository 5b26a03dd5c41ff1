// The jack-setting report 0x81: single changes of a jack's state (the pedal
// kind, sensing, calibration, switches, raw values, polarity, the global
// channel, transformer values) and the live levels for the meters. Only the
// screen changes; a switch or a sensed pedal may also select its jack, and a
// pedal sensed on the current jack ends a calibration at its unit.
#include "app/editor/jackpage/JackPage.h"

#include "app/editor/UnitsTold.h"
#include "app/editor/ViewVisibility.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/CurrentJack.h"
#include "app/views/Ped.h"
#include "app/views/PedSelector.h"
#include "core/link/CommandReports.h"
#include "core/link/JackCommands.h"
#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/ShownValues.h"
#include "toolkit/ranges/QVMeters.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/ranges/QVVertRangeControl.h"
#include "toolkit/svgcontrols/QVSVG_MutliValueSwitch.h"
#include "toolkit/views/QVMovableViews.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace VSTGUI;

namespace {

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
};

// A live level: a non-finite or zero float changes nothing.
bool liveLevel(const std::uint8_t* bytes, float& out)
{
	float f;
	std::memcpy(&f, bytes, sizeof f);
	if (!std::isfinite(f) || f == 0)
		return false;
	out = std::clamp(f, 0.f, 1.f);
	return true;
}

// A jack's reported pedal kind on the unit picture, and on the jack page when
// the report's byte 1 is the current jack; the wait for the current jack's
// type ends when the jack byte is the current jack.
void takePedalKind(JackPage& page, JackPageHost& host, int jack, bool reportOfCurrent, bool jackIsCurrent,
                   std::uint8_t kind)
{
	host.showPedalKind(jack, kind);
	if (reportOfCurrent)
		page.setPedalType(static_cast<OX_PedalType>(kind));
	if (jackIsCurrent)
		host.endJackTypeWait();
}

// The sensing button's meter pulses; the jack keeps its two raw values for
// its diagnostic tooltip.
void showRawValues(QVTextButton* sensingButton, JackPageHost& host, int jack, int first, int second)
{
	if (sensingButton && sensingButton->isVisible())
	{
		sensingButton->meterValue = 1.0;
		sensingButton->triggerFade();
	}
	host.showRawValues(jack, first, second);
}

} // namespace

void JackPage::processJackSetting(const ReportCode::ServedReport& b)
{
	const int curJack = oxuf.curJack;
	if (b[2] == ReportCode::kLiveLevels)
	{
		if (b[1] == curJack)
			showLiveLevels(b);
		return;
	}

	const int code = b[4];
	const int j = b[5];
	const int v = b[8] | b[9] << 8;
	const std::uint8_t vb = b[8];
	const float R = curDevMem.load().modelType() <= 9 ? 1023.f : 16383.f;

	switch (code)
	{
	case kPedalKind:
		if (j <= 3)
			takePedalKind(*this, host, j, b[1] == curJack, j == curJack, vb);
		break;
	case kCalibrationMin:
		if (QVRangeControl* range = host.calibrationRange())
			range->setRangeMin(v / R);
		break;
	case kCalibrationMax:
		if (QVRangeControl* range = host.calibrationRange())
			range->setRangeMax(v / R);
		break;
	case kPedalSensed:
		pedalSensed(b, j, v);
		break;
	case kDataLogValue:
		host.logData(v);
		break;
	case kCalibrationPos:
		if (QVRangeControl* range = host.calibrationRange())
			range->setPos(v / (R - b[7]));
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
		showRawValues(sensingButton, host, j, v, b[6] | b[7] << 8);
		break;
	case TransformerRules::kTransformerPower:
	case TransformerRules::kTransformerValue2:
	case TransformerRules::kTransformerChannel:
	case TransformerRules::kTransformerValue1:
		host.transformerSetting(static_cast<TransformerRules::TransformerCode>(code), b[6], j, v);
		break;
	default:
		break;
	}
}

void JackPage::showLiveLevels(const ReportCode::ServedReport& b)
{
	float f;
	if (liveLevel(b + 4, f) && hiHatRange && hiHatRange->meter)
		hiHatRange->meter->setValue(f);
	if (liveLevel(b + 8, f))
	{
		highlight(minEdit[1], f);
		if (curve)
			curve->setNewestSplash(f);
	}
	if (liveLevel(b + 12, f))
		highlight(maxEdit[1], f);
}

bool JackPage::followJack(int j, bool sendAlways)
{
	if (host.jackFollowWaits())
		return false;
	// A jack the unit cannot have is not followed: nothing marked, nothing sent.
	if (!isValidCurrentJack(j, curDevMem.load().modelType()))
		return false;
	host.markSelectedJack(j);
	if (j == oxuf.curJack)
		return false;
	oxuf.curJack = j;
	host.redrawUnitPicture();
	if (sendAlways || pluginMode == 0)
	{
		host.tellSelectedJack(j);
		sendToCurrentUnit(UnitCommand::kJackChanged, j / 127.f, j, 0);
	}
	return true;
}

void JackPage::endCalibration()
{
	// As a click on CALIBRATE does: the unit is told, and the tick takes
	// the range away and unlocks what it locked.
	tellCalibrationEnded();
	if (!calibrating())
		return;
	calibrateButton->setValue(0);
	calibrateButton->invalid();
	calibrationRequest = 0;
}

namespace {

// Command 5 as the record says (the "on" or the end) to its unit, its number
// noted; false when the unit left.
bool tellCalibration(ToldUnit& unit)
{
	if (!UnitsTold::send(unit, JackCommand::kCalibrate, unit.calibrating ? 1.f : 0.f, unit.calibratedJack, 0))
		return false;
	unit.calibrationReport = outq.queuedCount();
	return true;
}

} // namespace

bool JackPage::tellCalibrationEnded()
{
	bool told = false;
	host.unitsTold().forEachOpen([&told](ToldUnit& unit, int) {
		if (!unit.calibrating)
			return;
		told = true;
		unit.calibrating = false;
		unit.endUnconfirmed = tellCalibration(unit);
	});
	return told;
}

void JackPage::unitListChanged()
{
	// A list with a gap is still being rebuilt: which unit is current, and
	// where an end goes, is read from the rebuilt list, as a report queued
	// for this one would be dropped when that list comes.
	if (UnitsTold::listHasGap(oxuf.numOpened))
		return;
	const UnitKey current = unitKeyAt(oxuf.curDevice);
	bool elsewhere = false;
	host.unitsTold().forEachOpen([&](ToldUnit& unit, int) {
		// An end not yet written may have been dropped with the list that
		// changed (or be dropped when the worker reaches it): the unit is
		// told again wherever the list has put it. An end told twice ends
		// nothing more.
		if (unit.endUnconfirmed)
		{
			const bool written =
			    outq.settledCount() >= unit.calibrationReport && outq.lastFailed() < unit.calibrationReport;
			unit.endUnconfirmed = !written && tellCalibration(unit);
			return;
		}
		if (!unit.calibrating)
			return;
		elsewhere = elsewhere || unit.key != current;
		// Its command 5 was queued just before the list changed and may have
		// been dropped with that list: the unit is told again.
		if (unit.key == current && outq.lastFailed() >= unit.calibrationReport)
			tellCalibration(unit);
	});
	if (elsewhere)
		endCalibration();
}

void JackPage::pedalSensed(const ReportCode::ServedReport& b, int j, int v)
{
	if (b[3] == 0 && j != oxuf.curJack && oxuf.follow)
		followJack(j, false);

	host.showPedalPresent(j, v != 0);
	if (j != oxuf.curJack)
		return;
	// A pedal plugged or pulled ends a calibration.
	endCalibration();
	if (v == 0)
		hiHatPosition = 0;
	showView(calibrateButton, v != 0);
	host.dimJackPanel(v == 0);
}

void JackPage::switchPressed(int which, int j, int v)
{
	if (which == 0 && oxuf.startupCount == -1 && oxuf.follow && j != oxuf.curJack && followJack(j, true))
		autoWait.restart(autoWait.wait);

	const float x = v != 0 ? 1.f : 0.f;
	if (ped && ped->isVisible())
		ped->setPos(which == 0 ? x : -1.f, which == 1 ? x : -1.f);
	host.showSwitchPosition(j, which, x);
}

void JackPage::showPolarity(int v)
{
	if (!polaritySwitch)
		return;
	const int kind = pedSelector ? static_cast<int>(std::lround(pedSelector->getValue() * 127)) : -1;
	if (kind == 0 || kind == 2 || kind == 4)
	{
		if (v == 3)
		{
			polaritySwitch->flashLevel = 0.001f;
			polaritySwitch->startTimer(10, -1.f);
		}
		else if (polaritySwitch->stateCount > 0)
		{
			const int state = std::clamp(v, 0, polaritySwitch->stateCount - 1);
			if (polaritySwitch->getSelected() != state)
			{
				polaritySwitch->setSelected(state);
				polaritySwitch->invalid();
			}
		}
	}
	polaritySwitch->setScaleSVG(polaritySwitch->getSelected() != 0 ? 0.95f : 0.75f);
}

void JackPage::showGlobalChannel(int v)
{
	host.showGlobalChannel(v);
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
		const float level = (v - 1) / 15.f;
		if (level > -1 && ped->levels[o] != level)
		{
			ped->levels[o] = level;
			ped->readOuts[o][0] = 0;
			ped->setDirty(true);
		}
	}
}
