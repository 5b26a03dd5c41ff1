#include "core/hid/HidNotify.h"

#include "core/hid/HID_Platform.h"
#include "core/link/CommandReports.h"
#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"
#include "core/services/QV_Paths.h"
#include "core/state/ModelTable.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

struct InboundHandlers
{
	HidLoadingHandler loading = nullptr;
	HidTickHandler tick = nullptr;
	HidReportHandler capture = nullptr;
	HidReportHandler firmwareIssue = nullptr;
	HidDispatchHandler dispatch = nullptr;
};

InboundHandlers& handlers()
{
	static InboundHandlers h;
	return h;
}

std::atomic<SleepHandler> sleepHandler{nullptr};

void connectionUpdate()
{
	HID_Platform& hid = HID_Platform::Get();
	const std::uint32_t generation = hid.listGeneration;
	const int opened = hid.numDevices;
	oxuf.numOpened = opened;
	oxuf.openedChanged = opened;
	if (oxuf.fwNoAutoStart && opened == 0)
		oxuf.firmwarePageRequest = -1;
	if (oxuf.startupCount == -1)
		oxuf.startupCount = opened;
	if (oxuf.curDevice >= opened)
	{
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
	}
	resetCurrentVersion();
	// After `oxuf`: whoever reads this generation sees the count and the
	// current unit that go with it.
	publishUnitListGeneration(generation);
	sendConnect();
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
		break;
	case kNotifyRebootedUnitsAppeared:
		// The colour below goes to the current unit of the new list.
		publishUnitListGeneration(HID_Platform::Get().listGeneration);
		if (fwf.updateRunning && fwf.colourAfterUpdate != -1 && QV_Paths::Get().i_autoUpdateFirmware())
		{
			sleepMS(2000);
			sendToDSPC(UnitCommand::kColour, static_cast<float>(fwf.colourAfterUpdate) / 65535.0f,
			           oxuf.curDevice, oxuf.curJack, false, 0);
		}
		fwf.updateRunning = 0;
		oxuf.firmwarePageRequest = -1;
		connectionUpdate();
		break;
	case kNotifyAwaitedUsageAppeared:
		publishUnitListGeneration(HID_Platform::Get().listGeneration);
		sendToDSPC(UnitCommand::kProgramButton, 0.0f, oxuf.curDevice, 0, false, 0);
		break;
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
	for (int i = oxuf.numOpened - 1; i >= 0; --i)
		sendToDSPC(UnitCommand::kRelease, 0.0f, i, 0, false, 0);
}

bool handleDebugginPackets(int, packetBuf*) { return false; }

bool shouldIgnore(unsigned char code)
{
	return code == ReportCode::kActivity || code == ReportCode::kIgnored || code == ReportCode::kConsoleText;
}

bool logShouldIgnore(unsigned char code) { return shouldIgnore(code); }

void sleepMS(int ms)
{
	if (SleepHandler handler = sleepHandler.load())
		handler(ms);
	else
		std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void setSleepHandler(SleepHandler handler) { sleepHandler = handler; }

void setPresetLoadingHandler(HidLoadingHandler handler) { handlers().loading = handler; }
void setDrainTickHandler(HidTickHandler handler) { handlers().tick = handler; }
void setCapturePresetHandler(HidReportHandler handler) { handlers().capture = handler; }
void setFirmwareIssueHandler(HidReportHandler handler) { handlers().firmwareIssue = handler; }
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
		if (packet.generation != unitListGeneration())
		{
			// Read before the list changed: its index may name another unit now.
			hid.inboundStale.fetch_add(1, std::memory_order_relaxed);
			continue;
		}
		const int device = packet.device & 0xFF;
		packetBuf report;
		std::memcpy(report.data, packet.report, sizeof report.data);
		bool taken = handleDebugginPackets(device, &report);
		if (fwf.updateRunning)
			return; // the report is dropped; the rest wait for the next tick
		if (!taken && h.capture)
			taken = h.capture(device, &report);
		if (h.firmwareIssue && h.firmwareIssue(device, &report))
			taken = true;
		if (!taken && editor && oxuf.editorOpen && h.dispatch)
			h.dispatch(device, report);
	} while (oxuf.numOpened != 0);
}
