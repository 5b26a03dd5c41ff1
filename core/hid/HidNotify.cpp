#include "core/hid/HidNotify.h"

#include "core/hid/HID_Platform.h"
#include "core/link/CommandReports.h"
#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"
#include "core/link/UnitIndexSends.h"
#include "core/services/QV_Paths.h"
#include "core/state/Clock.h"
#include "core/state/ModelTable.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct InboundHandlers
{
	HidLoadingHandler loading = nullptr;
	HidTickHandler tick = nullptr;
	HidCaptureHandler capture = nullptr;
	HidFirmwareIssueHandler firmwareIssue = nullptr;
	HidDispatchHandler dispatch = nullptr;
};

InboundHandlers& handlers()
{
	static InboundHandlers h;
	return h;
}

void connectionUpdate()
{
	HID_Platform& hid = HID_Platform::Get();
	const int opened = hid.numDevices;
	oxuf.numOpened = opened;
	if (oxuf.fwNoAutoStart && opened == 0)
		oxuf.firmwarePageRequest = -1;
	// A count-down still running is kept, but never above the units open:
	// each of them is greeted below and answers with one header, while the
	// units that left (a burst of pulls) never answer.
	if (oxuf.startupCount == -1 || oxuf.startupCount > opened)
		oxuf.startupCount = opened;
	// The current unit goes where the new list puts it, with its jack; only
	// one that left gives way to the first unit, on jack 0. Before the
	// count: the tick that takes it marks that unit, with the keys of its
	// list.
	publishUnitKeys(hid.openUnitKeys());
	// An index that names no unit (the configuration's) within the count.
	if (oxuf.curDevice >= opened && unitKeyAt(oxuf.curDevice).empty())
	{
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
	}
	oxuf.openedChanged = opened;
	resetCurrentVersion();
	// After `oxuf`: whoever reads this generation sees the count and the
	// current unit that go with it (the same keys again).
	hid.publishUnitList();
	sendConnect();
}

// The index in the published list of the unit a received report came from;
// -1 once it left. Read in another list than the published one, the report
// is of its unit wherever that list has put it.
int placeInPublishedList(HID_Platform& hid, const QV_HID_Packet& packet)
{
	const int read = packet.device & 0xFF;
	if (packet.generation == unitListGeneration())
		return read;
	return unitIndexOf(hid.keyIn(packet.generation, read));
}

} // namespace

void hidNotify(QV_Device_Notify_Flag code)
{
	switch (code)
	{
	case kNotifyConnect:
	case kNotifyUnitsLost:
	case kNotifyUnitsAdded:
		connectionUpdate();
		// A view attached or a unit plugged during a firmware run: the drain
		// drops the units' answers until the run ends, and the notice that
		// ends it (the rebooted unit's, or the rebuild after a failed run)
		// counts them.
		if (fwf.updateRunning)
			oxuf.startupCount = -1;
		break;
	case kNotifyRebootedUnitsAppeared:
	{
		HID_Platform& hid = HID_Platform::Get();
		hid.publishUnitList();
		// The window ends on the unit just updated, wherever the list has
		// put it; the colour goes to that unit or, once it left, nobody.
		const UnitKey updated = hid.rebootedUnitKey();
		if (const std::uint16_t alike = hid.rebootedUnitsAlike(); alike != 0)
		{
			// Units of its model came back together: none is taken for it,
			// none is sent what was meant for it, and the window says so.
			fwf.autoUpdateFollowUp = kFollowUpNone;
			fwf.updatedUnitUntold = alike;
		}
		else
		{
			makeUnitCurrent(updated);
			if (fwf.updateRunning && fwf.colourAfterUpdate != -1 && QV_Paths::Get().i_autoUpdateFirmware())
			{
				Clock::sleepMs(2000);
				sendToUnit(updated, UnitCommand::kColour,
				           static_cast<float>(fwf.colourAfterUpdate) / 65535.0f, oxuf.curJack, 0);
			}
			// An automatic update's factory reset waits for this unit's header.
			if (fwf.autoUpdateFollowUp == kFollowUpArmed)
				fwf.autoUpdateFollowUp = kFollowUpDue;
		}
		fwf.updateRunning = 0;
		oxuf.firmwarePageRequest = -1;
		connectionUpdate();
		break;
	}
	case kNotifyAwaitedUsageAppeared:
	{
		// To the unit that appeared with the usage awaited, wherever the
		// list has put it: another unit would drop into its boot loader.
		HID_Platform& hid = HID_Platform::Get();
		hid.publishUnitList();
		sendToUnit(hid.awaitedUnitKey(), UnitCommand::kProgramButton, 0.0f, 0, 0);
		break;
	}
	default:
		break;
	}
}

void sendConnect()
{
	const int current = oxuf.curDevice;
	const int jack = oxuf.curJack;
	if (current >= 0)
		sendToDSPC(UnitCommand::kSelectJack, static_cast<float>(jack) / 127.0f, current, jack, false, 0);
	for (int i = 0; i < oxuf.numOpened; ++i)
		sendToDSPC(UnitCommand::kConnect, 1.0f / 127.0f, i, i == current ? jack + 3 : 1, false, 0);
}

void disconnectDevices()
{
	HID_Platform& hid = HID_Platform::Get();
	if (!hid.expectingReboot)
	{
		for (int i = oxuf.numOpened - 1; i >= 0; --i)
			sendToDSPC(UnitCommand::kRelease, 0.0f, i, 0, false, 0);
		return;
	}
	// While a unit reboots the count and the list the editor knows are the
	// run's (the rebooting unit left without a word): the units open now are
	// released, in the list they are open in.
	std::uint32_t generation = 0;
	const std::vector<int> open = hid.openIndexes(generation);
	OutboundRun forThatList(generation);
	for (auto i = open.rbegin(); i != open.rend(); ++i)
		sendToDSPC(UnitCommand::kRelease, 0.0f, *i, 0, false, 0);
}

bool handleDebugginPackets(int, packetBuf*) { return false; }

bool shouldIgnore(unsigned char code)
{
	return code == ReportCode::kActivity || code == ReportCode::kIgnored || code == ReportCode::kConsoleText;
}

bool logShouldIgnore(unsigned char code) { return shouldIgnore(code); }

void setPresetLoadingHandler(HidLoadingHandler handler) { handlers().loading = handler; }
void setDrainTickHandler(HidTickHandler handler) { handlers().tick = handler; }
void setCapturePresetHandler(HidCaptureHandler handler) { handlers().capture = handler; }
void setFirmwareIssueHandler(HidFirmwareIssueHandler handler) { handlers().firmwareIssue = handler; }
void setEditorDispatch(HidDispatchHandler handler) { handlers().dispatch = handler; }

void handleHIDPackets()
{
	if (!oxuf.editorOpen)
		return;
	const InboundHandlers& h = handlers();
	if (h.tick)
		h.tick();
	if (oxuf.numOpened == 0)
		return;
	HID_Platform& hid = HID_Platform::Get();
	do
	{
		if (h.loading)
			h.loading();
		for (int i = 0; i < oxuf.numOpened; ++i)
			if (hid.openUsageAt(i) == kFirstModelUsage && fwf.oldModelNotice == -1)
				fwf.oldModelNotice = 1;
		QV_HID_Packet packet;
		if (!hid.inbound.pop(packet))
			return;
		hid.inboundTaken.fetch_add(1, std::memory_order_relaxed);
		const int device = placeInPublishedList(hid, packet);
		if (device < 0)
		{
			hid.inboundStale.fetch_add(1, std::memory_order_relaxed);
			continue;
		}
		packetBuf report;
		std::memcpy(report.data, packet.report, sizeof report.data);
		bool taken = handleDebugginPackets(device, &report);
		if (fwf.updateRunning)
			return; // the report is dropped; the rest wait for the next tick
		const ReportCode::ServedReport served(report);
		if (!taken && h.capture)
			taken = h.capture(device, served);
		if (h.firmwareIssue && h.firmwareIssue(device, &report))
			taken = true;
		if (!taken && editor && oxuf.editorOpen && h.dispatch)
			h.dispatch(device, served);
	} while (oxuf.numOpened != 0);
}
