// The units' reports that the core did not take: the gates, the start-up,
// the automatic selection of the unit whose pedal moves and the handling of
// each report code.
#include "app/editor/Editor.h"
#include "app/editor/PositionFeedback.h"
#include "app/editor/ReportDecoding.h"
#include "app/editor/jackpage/PedalMem3.h"
#include "app/pages/MIDIEvent.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/views/CurrentJack.h"
#include "app/views/LEDView.h"
#include "app/views/MIDIActivity.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "app/views/PedSelector.h"
#include "app/views/TestResultView.h"
#include "core/link/CommandReports.h"
#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"
#include "core/state/Versions.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVButton.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVNumericTextEdit.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_MutliValueSwitch.h"

#include <cmath>
#include <cstring>

using namespace VSTGUI;

namespace {

const CColor kLampGreen(0, 255, 0, 255);
const CColor kLampRed(255, 0, 0, 255);
const CColor kAmber(255, 183, 0, 255);

void flashButton(QVButton* button)
{
	if (button)
		button->startTimer(10, -1.f);
}

bool isCurrent(int unit) { return unit == oxuf.curDevice.load(); }

// The model of a unit's last header in the chooser, or -1 when none arrived.
int modelOfUnit(const OndixSelector* chooser, int unit)
{
	if (!chooser || unit < 0 || unit > 3 || !chooser->headerKnown[unit])
		return -1;
	return chooser->headers[unit].modelType();
}

void countDownStartup()
{
	if (oxuf.startupCount > 0)
		oxuf.startupCount = oxuf.startupCount - 1;
}

// The memory header of reports 0x82 and 0x94.
OndixDevMem headerOf(const ReportCode::ServedReport& report)
{
	OndixDevMem h;
	std::memcpy(&h, report + 4, sizeof h);
	return h;
}

// A firmware version from its four numbers: major, minor, patch, build.
versionInfo versionFrom(const uint8_t* n)
{
	return {{},
	        static_cast<int8_t>(n[0]),
	        static_cast<int8_t>(n[1]),
	        static_cast<int8_t>(n[2]),
	        static_cast<int8_t>(n[3])};
}

} // namespace

void Editor::processBuf(int unit, const ReportCode::ServedReport& report)
{
	// The index comes with the report from the queue; one outside the unit
	// list names no unit.
	if (!oxuf.viewsReady || !oxuf.editorOpen || fwf.updateRunning || unit < 0 || unit > 3)
		return;
	if (!processEarlyReport(report))
		return;

	clearReadingsOfAnotherJack();
	if (oxuf.startupCount == 0)
		completeStartup();

	const bool position = report.positionReport();
	const bool realMovement = position && isRealPedalMovement(report, unit);
	if (oxuf.follow)
		if (const int jack = AutoSelect::activityJack(report, realMovement); jack != AutoSelect::kNoActivity)
			autoSelect.takeActivity(unit, jack, position);

	const bool current = isCurrent(unit);
	if (processAnyUnitReport(unit, report, current) || !current)
		return;
	if (position)
		processPositionReport(unit, report);
	else
		processCurrentUnitReport(unit, report);
}

void Editor::clearReadingsOfAnotherJack()
{
	const UnitKey unit = unitKeyAt(oxuf.curDevice);
	const int jack = oxuf.curJack;
	if (unit == state.pedalReadingsUnit && jack == state.pedalReadingsJack)
		return;
	state.pedalReadingsUnit = unit;
	state.pedalReadingsJack = jack;
	jackPage().clearPedalReadings();
}

// The codes served before the start-up and the automatic unit selection;
// false when the report ends here.
bool Editor::processEarlyReport(const ReportCode::ServedReport& b)
{
	using enum ReportCode::Served;
	switch (b.code())
	{
	case kConsoleText: // console text: no console view is ever made
		break;
	case kSysExSlots:
		jackPage().showSysExSlots(b);
		break;
	case kSelfTestRow:
		if (ui.testResultView)
			ui.testResultView->addResult(b + 4, TestResult::kSize);
		break;
	case kJackSetting:
		if (b[4] == 0x6D)
			return false;
		break;
	case kDataLog:
		writeDataLog(b);
		return false;
	case kIgnored:
		return false;
	default:
		break;
	}
	return true;
}

// The codes of any unit: plug-in mode (the current unit's), monitor events,
// headers and version reports; true when the report was one of them.
bool Editor::processAnyUnitReport(int unit, const ReportCode::ServedReport& b, bool current)
{
	using enum ReportCode::Served;
	switch (b.code())
	{
	case kPluginMode:
		if (current)
			processPluginMode(b);
		return true;
	case kMonitorEvents:
		processMonitorEvents(unit, b);
		return true;
	case kMemoryHeader:
		countDownStartup();
		processDeviceMem(unit, headerOf(b));
		return true;
	case kUnitSummary:
	{
		countDownStartup();
		processDeviceMem(unit, headerOf(b));
		if (!isCurrent(unit))
			return true;
		processVersionInfo(unit, versionFrom(b + 16));
		const int n = std::min(static_cast<int>(static_cast<int8_t>(b[13])), 4);
		const uint8_t* kinds = b + 24;
		for (int i = 0; i < n; ++i)
			applyJackKind(i, kinds[i], (b[21] >> i) & 1);
		return true;
	}
	default:
		return false;
	}
}

// A position report of the current unit, in the form of its firmware; 0x0E
// carries the transpose value.
void Editor::processPositionReport(int unit, const ReportCode::ServedReport& report)
{
	if (report.code() == ReportCode::Served::kTranspose)
	{
		showRoutingTranspose(report[4]);
		state.transposeRequest = report[5];
	}
	else if (qualify(2, 8, -1, -1))
		processPosPacket(report, unit);
	else
		processPos(report, unit);
}

// The other codes, taken from the current unit only; the rest is dropped.
void Editor::processCurrentUnitReport(int unit, const ReportCode::ServedReport& b)
{
	using enum ReportCode::Served;
	switch (b.code())
	{
	case kMemoryPage:
		// Byte 3 is the page's index: only page 0 holds the jack's settings;
		// pages 1 to 3 read as them would show other bytes as its modes and
		// values.
		if (b[1] == oxuf.curJack.load() && b[3] == 0 && takesCurrentJackPage())
		{
			PedalMem3 page;
			static_assert(sizeof page == 48);
			std::memcpy(&page, b + 4, sizeof page);
			jackPage().processPreset(page, static_cast<OX_PedalType>(9));
		}
		break;
	case kJackSetting:
		jackPage().processJackSetting(b);
		break;
	case kActivity:
		processMIDIActivity(b);
		break;
	case kGlobalBlock:
	case kOutputChannel:
	case kLoopUsb:
		if (ui.routingPage)
			ui.routingPage->handleReport(b);
		break;
	case kRoutingSummary:
		if (ui.routingPage)
			ui.routingPage->handleReport(b);
		if (ui.transformerPage)
			ui.transformerPage->sendSwitchesArrived(b[4]);
		break;
	case kChannelTransformer:
		if (ui.routingPage)
			ui.routingPage->handleReport(b);
		// The unit's global channel, kept also without the routing page.
		if (ui.device)
		{
			ui.device->header.routing[0] = b[4];
			ui.device->header.routing[1] =
			    static_cast<uint8_t>((b[5] & 0x0F) + (qualify(2, 6, 0, 1) ? 1 : 0));
		}
		break;
	case kTransformerValue:
	{ // a pedal drives value 1 of a transformer slot, which it switches on
		const int slot = b[1];
		const uint8_t value = b[4] & 0x7F;
		showRoutingTranspose(value);
		if (ui.transformerPage && ui.transformerPage->rules.setLiveValue1(slot, value) &&
		    slot == ui.transformerPage->currentSlot)
		{
			ui.transformerPage->loadTransformation();
			ui.transformerPage->setPower(true);
		}
		state.transposeRequest = 0;
		break;
	}
	case kPerJack:
		if (frame)
			frame->invalid();
		break;
	case kRules:
		if (ui.transformerPage)
			ui.transformerPage->rulesArrived(b);
		break;
	case kJackPage:
		processJackPage(b);
		break;
	case kFirmwareVersion:
		processVersionInfo(unit, versionFrom(b + 4));
		break;
	default: // dropped
		break;
	}
}

void Editor::completeStartup()
{
	// Unless the link posted a count meanwhile, which is newer.
	oxuf.openedChanged.compareExchange(-1, oxuf.numOpened.load());
	markCurrentUnitInChooser();
	pageHost.markSelectedJack(oxuf.curJack);
	oxuf.startupCount = -1;
}

void Editor::showChooserUnit(int unit)
{
	if (!ui.deviceSelector)
		return;
	ui.deviceSelector->select(unit);
	ui.deviceSelector->invalid();
}

void Editor::markCurrentUnitInChooser()
{
	if (ui.deviceSelector && ui.deviceSelector->isAttached())
		showChooserUnit(oxuf.curDevice);
}

bool Editor::automaticSelectionRefused()
{
	// An edit held open stays on the unit it began on, and whatever the
	// user opened over the window (a question, a menu or picker, a dialog)
	// over the unit it was opened for.
	return editInProgress() || ui.firmwarePage || ui.routingPage || ui.optionsPage ||
	       overlayOwner.holdsWindow() || jackPage().calibrating();
}

bool Editor::jackFollowWaits()
{
	// An edit held open stays on the jack it began on, and whatever the user
	// opened over the window over the jack it was opened for; another unit
	// that Auto Select serves takes its turn before the current unit's jacks.
	return autoSelect.quietPeriodGoes() || editInProgress() || overlayOwner.holdsWindow() ||
	       jackPage().calibrating() || autoSelect.currentJackWaits();
}

bool Editor::showsUnit(const BoundUnit& unit) const
{
	// A unit in its boot loader stays listed while a firmware run holds the
	// list: it is shown no longer.
	return !unit.key().empty() && unit.key() == state.shownUnit.key() && unit.isCurrent() &&
	       unitOnBus(unit.key()) && (unit.jack() == BoundUnit::kNoJack || unit.jack() == oxuf.curJack);
}

bool Editor::selectUnitAutomatically(int unit, int jack)
{
	const UnitKey key = unitKeyAt(unit);
	if (!makeUnitCurrent(key))
		return false;
	endMonitorStreams();
	state.awaitingJackType = true;
	// No edit is held open (`automaticSelectionRefused`): the window follows
	// the new unit from here, and shows it once its picture is drawn for it.
	state.followedUnit = currentUnitKey();
	showChooserUnit(unit);
	clearReadingsOfAnotherJack();
	pluginMode = 0;

	// The jack goes to the unit before command 1, so that the header that
	// answers it names that jack. A jack the unit cannot have is not sent:
	// the window then takes the one the header names.
	if (isValidCurrentJack(jack, modelOfUnit(ui.deviceSelector, unit)))
	{
		oxuf.curJack = jack;
		tellSelectedJack(unit, jack);
	}
	sendToUnit(key, UnitCommand::kConnect, 1 / 127.0f, 2, 0);
	return true;
}

void Editor::tellSelectedJack(int unit, int jack)
{
	sendToUnit(unitKeyAt(unit), UnitCommand::kSelectJack, jack / 127.0f, jack, 0);
	if (ToldUnit* record = told.at(unit))
		record->selectedJack = jack;
}

void Editor::tellCurrentUnitJack(int jack)
{
	sendToCurrentUnit(UnitCommand::kSelectJack, jack / 127.0f, jack, 0);
	if (ToldUnit* record = told.at(oxuf.curDevice))
		record->selectedJack = jack;
}

void Editor::applyJackKind(int jack, int kind, bool mark)
{
	if (jack < 0 || jack > 3)
		return;
	pageHost.showPedalKind(jack, kind);
	pageHost.showPedalPresent(jack, mark);
	if (jack == oxuf.curJack.load())
	{
		if (kind <= kPedalDualSwitch)
			jackPage().setPedalType(static_cast<OX_PedalType>(kind));
		state.awaitingJackType = false;
	}
}

void Editor::processJackPage(const ReportCode::ServedReport& b)
{
	const int jack = b[1];
	if (jack <= 3)
		applyJackKind(jack, b[54], b[60] != 0);
	// The unit shows the jack it was told: its later headers name it too.
	if (ToldUnit* record = told.find(unitKeyAt(oxuf.curDevice)); record && record->selectedJack == jack)
		record->selectedJack = -1;
	if (jack != oxuf.curJack.load())
	{
		if (jack <= 3)
		{
			state.otherJackPageUnit = currentUnitKey();
			state.otherJackPage = b;
		}
		return;
	}
	state.otherJackPageUnit.clear();
	if (!takesCurrentJackPage())
		return;
	jackPage().showJackState(b[53], b[56], (b[58] & 4) != 0);
	PedalMem3 page;
	std::memcpy(&page, b + 4, sizeof page);
	jackPage().processPreset(page, static_cast<OX_PedalType>(b[54]));
}

void Editor::jackPageEdited()
{
	if (state.pageAskedAgain || state.pageGeneration != unitListGeneration())
		state.editedWhileAwaited = true;
}

bool Editor::takesCurrentJackPage()
{
	if (state.editedWhileAwaited)
	{
		// The unit answers command 2 with the page as it holds it now, the
		// edit taken in.
		state.editedWhileAwaited = false;
		state.pageAskedAgain = true;
		sendToCurrentUnit(UnitCommand::kJackChanged, oxuf.curJack / 127.f, oxuf.curJack, 0);
		return false;
	}
	state.pageGeneration = unitListGeneration();
	state.pageAskedAgain = false;
	return true;
}

void Editor::showRoutingTranspose(int value)
{
	QVNumericTextEdit* field = ui.routingPage ? ui.routingPage->transpose : nullptr;
	if (!field || field->getValue() == value / 127.0f)
		return;
	field->setValue(value / 127.0f);
	field->invalid();
}

void Editor::processPluginMode(const ReportCode::ServedReport& b)
{
	pluginMode = b[1];
	const int jack = oxuf.curJack;
	if (b[4] == 1)
		sendToCurrentUnit(UnitCommand::kConnect, 1 / 127.0f, jack + 3, 0);
	else if (ui.routingPage)
		state.pluginModeRequest = b[1] & 0x10;
	else if (jack >= 0 && jack <= 3)
		state.pluginModeRequest = b[1] & (1 << jack);
}

void Editor::processMIDIActivity(const ReportCode::ServedReport& b)
{
	LampColour lamps[4];
	activityLamps(b[4], b[5], lamps);
	const CColor grey = cb(kWhiteCColor, CColor(127, 127, 127, 255), 0.3);
	for (int i = 0; i < 4; ++i)
	{
		LEDView* lamp = ui.midiActivity ? ui.midiActivity->lamps[i] : nullptr;
		if (!lamp || lamps[i] == LampColour::None)
			continue;
		lamp->flash(lamps[i] == LampColour::Green ? kLampGreen
		            : lamps[i] == LampColour::Red ? kLampRed
		                                          : grey);
	}
	// Transformer slots at work: the page bar's button flashes amber, and on
	// the page the port the slot listens to, the slot's tab and the shown
	// slot's value fields in force, as for a position report.
	if (!((b[1] | b[2]) & 7))
		return;
	if (ui.pageBar && ui.pageBar->transformerButton)
	{
		ui.pageBar->transformerButton->setOnColor(kAmber);
		flashButton(ui.pageBar->transformerButton);
	}
	if (!ui.transformerPage)
		return;
	const int model = curDevMem.load().modelType();
	for (const bool byte2 : {true, false})
		for (int s = 0; s < 3; ++s)
			if ((byte2 ? b[2] : b[1]) & (1 << s))
				position_feedback::flashTransformerActivity(ui.transformerPage,
				                                            transformerActivityPort(model, byte2), s, kAmber);
}

void Editor::processMonitorEvents(int unit, const ReportCode::ServedReport& report)
{
	// A unit the page left may still send what it had read before its "off".
	if (!ui.monitorPage || !isCurrent(unit))
		return;
	const int n = monitorEventCount(report);
	const uint8_t* events = report + 4;
	for (int k = 0; k < n; ++k)
	{
		uint8_t event[8];
		std::memcpy(event, events + 8 * k, sizeof event);
		if (assembleSysExPart(event, ui.monitorPage->sysexByteCount))
			ui.monitorPage->takeEvent(MIDIEvent::read(event));
	}
}
