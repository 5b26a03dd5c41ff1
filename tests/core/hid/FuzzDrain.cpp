// Sequences of unit reports through the editor tick's drain and its handlers
// (snapshot capture, pending load, firmware notice), with a capture armed or
// not, as the HID worker hands them over.
//
// Input: 9 bytes of set-up, then records of 65 bytes.
//   byte 0      bit 0 capture armed at the start, bits 1-2 units open - 1,
//               bits 3-4 current unit, bit 5 firmware update running
//   bytes 1..8  the current unit's header (`curDevMem`)
//   record      byte 0: bits 0-1 unit index, bits 4-5 clock step before it
//               (0, 1, 3 or 6 s), bit 6 arm a capture before it, bit 7 the
//               unit list changes before it; then the 64-byte report
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/hid/HID_Platform.h"
#include "core/hid/HidNotify.h"
#include "core/link/CommandReports.h"
#include "core/snapshot/SnapshotCapture.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/snapshot/SnapshotTransfer.h"
#include "tests/core/FuzzHome.h"
#include "tests/core/state/TestClock.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

std::int64_t clockNow = 0;
testclock::HandClock fuzzClock(clockNow);

int editorStandIn = 0;

constexpr std::size_t kSetUp = 9;
constexpr std::size_t kRecord = 65;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	// Completed captures write snapshot files and the log.
	fuzzsupport::useTemporaryHome("nb-fuzz-reports");
	installSnapshotHandlers();
	setFirmwareIssueHandler(&handleFirmwareIssue);
	Clock::install(&fuzzClock);
	editor = reinterpret_cast<Editor*>(&editorStandIn);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < kSetUp)
		return 0;
	HID_Platform& hid = HID_Platform::Get();
	QV_HID_Packet packet{};
	while (hid.inbound.pop(packet))
	{}
	captureSettings = 0;
	checkCaptureTimeout(); // forgets the last input's capture
	presetHandler = PresetHandler();
	std::snprintf(presetSaveFilename, sizeof presetSaveFilename, "fuzz");
	presetFilename[0] = '\0';

	const std::uint8_t flags = data[0];
	oxuf.editorOpen = 1;
	oxuf.numOpened = ((flags >> 1) & 3) + 1;
	oxuf.curDevice = (flags >> 3) & 3;
	fwf.updateRunning = (flags >> 5) & 1;
	fwf.oldModelNotice = -1;
	OndixDevMem header;
	std::memcpy(&header, data + 1, sizeof header);
	curDevMem.store(header);
	publishUnitKeys({"unit 0", "unit 1", "unit 2", "unit 3"});
	if (flags & 1)
		beginCapture(SnapshotUnit::current());

	for (std::size_t at = kSetUp; at + kRecord <= size; at += kRecord)
	{
		const std::uint8_t control = data[at];
		static constexpr std::int64_t kSteps[4] = {0, 1000000, 3000000, 6000000};
		clockNow += kSteps[(control >> 4) & 3];
		if (control & 0x40)
			beginCapture(SnapshotUnit::current());
		if (control & 0x80)
			publishUnitListGeneration(unitListGeneration() + 1);
		packet.device = control & 3;
		packet.generation = unitListGeneration();
		std::memcpy(packet.report, data + at + 1, sizeof packet.report);
		if (!hid.inbound.push(packet))
			break;
		handleHIDPackets();
	}
	handleHIDPackets();
	while (outq.pop(packet))
	{}
	return 0;
}
