#include "core/snapshot/SnapshotTransfer.h"

#include "core/hid/HID_Platform.h"
#include "core/hid/HidNotify.h"
#include "core/hid/UnitIdentity.h"
#include "core/link/CommandReports.h"
#include "core/link/JackCommands.h"
#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"
#include "core/link/UnitIndexSends.h"
#include "core/services/QV_Log.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/SnapshotCapture.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/state/Clock.h"
#include "core/state/Versions.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The transfer being watched, the file it came from (for the log) and the
// header of the unit it goes to (to name it).
std::unique_ptr<OutboundRun> transferRun;
char transferName[kSnapshotPathSize] = {};
OndixDevMem transferUnit{};
int lastTransferResult = -1;

// The unit and the folder of the load `presetFilename` names, when the page
// asked for it (requestSnapshotLoad).
bool loadBound = false;
SnapshotUnit loadUnit;
char loadFolder[kSnapshotPathSize] = {};

void queueRaw(unsigned char device, const std::uint8_t (&report)[64])
{
	sendDataToDevice(device, report, 64, 0);
}

// Refuses the pending file: nothing is sent, the name is dropped, the log
// keeps the reason with the name and the snapshot page shows the reason.
void dropPending(const char* format, ...) __attribute__((format(printf, 1, 2)));
void dropPending(const char* format, ...)
{
	char message[160];
	va_list args;
	va_start(args, format);
	std::vsnprintf(message, sizeof message, format, args);
	va_end(args);
	char line[sizeof message + 2];
	std::snprintf(line, sizeof line, "%s: ", message);
	QV_Log::Get().i_writeToLog(line, presetFilename);
	presetFilename[0] = '\0';
	loadBound = false;
	tellSnapshotTrouble(&SnapshotPageListener::snapshotNotLoaded, message);
}

constexpr const char* kNotLoaded = "Snapshot not loaded: ";

// The page's words for a refused load.
void refuseFile(int result, const char* detail)
{
	switch (result)
	{
	case kLoadTooShort:
		dropPending("%sthe file is too short (%s)", kNotLoaded, detail);
		break;
	case kLoadUnreadable:
		dropPending("%sthe file cannot be read", kNotLoaded);
		break;
	case kLoadOutOfRange:
		dropPending("%ssettings out of range (%s)", kNotLoaded, detail);
		break;
	default:
		dropPending("%sthe file is not a snapshot", kNotLoaded);
		break;
	}
}

// Refuses the pending load when its unit has left (no index); true when
// refused.
bool refuseWhenLeft(int device)
{
	if (device >= 0)
		return false;
	dropPending("%sthe unit has been disconnected", kNotLoaded);
	return true;
}

} // namespace

void requestSnapshotLoad(const SnapshotUnit& unit, const char* folder, const char* name)
{
	loadBound = true;
	loadUnit = unit;
	std::snprintf(loadFolder, sizeof loadFolder, "%s", folder);
	std::snprintf(presetFilename, sizeof presetFilename, "%s", name);
}

void refuseLoadOfALeftUnit()
{
	if (loadBound && presetFilename[0] != '\0')
		refuseWhenLeft(unitIndexOf(loadUnit.key()));
}

void forgetSnapshotTransfer()
{
	loadBound = false;
	loadUnit = SnapshotUnit{};
	loadFolder[0] = '\0';
	transferRun.reset();
	transferName[0] = '\0';
	transferUnit = {};
	lastTransferResult = -1;
}

void sendPresetToDevice(PresetHandler* holder, const OndixDevMem* unitHeader, unsigned char device,
                        bool newFirmware)
{
	const int family = familyOfType(unitHeader->modelType());
	std::uint8_t* image = holder->imageOf(family);
	if (!image)
		return;
	const std::uint8_t* header = image;
	sendToDSPC(UnitCommand::kLoopUsb, static_cast<float>(header[3] & 0x08), device, 0, false, 0);
	sendToDSPC(UnitCommand::kOneChannel, static_cast<float>(header[3] & 0x40), device, 0, false, 0);
	sendToDSPC(UnitCommand::kTranspose, header[4] / 127.0f, device, 0, false, 0);

	std::uint8_t report[64] = {};
	report[0] = ReportCode::kChannelTransformer;
	report[4] = header[6];
	report[5] = header[7];
	queueRaw(device, report);
	Clock::sleepMs(10); // between the header reports and the memory reports

	if (unitHeader->layoutVersion >= 11 && (unitHeader->typeColour & 0x0E) != 0)
	{
		std::memset(report, 0, sizeof report);
		report[0] = ReportCode::kGlobalBlock;
		std::memcpy(report + 4, image + globalBlockOffset(family), kGlobalBlockSize);
		queueRaw(device, report);
	}

	const bool translate = header[0] < unitHeader->layoutVersion && header[0] <= 12;
	for (int j = 0; j < jackCount(family); ++j)
	{
		for (int p = 0; p < kPagesPerJack; ++p)
		{
			std::uint8_t* page = image + pageOffset(family, j, p);
			if (translate)
				translateOldPage(page, p);
			std::memset(report, 0, sizeof report);
			report[0] = ReportCode::kMemoryPage;
			report[1] = static_cast<std::uint8_t>(j);
			report[2] = static_cast<std::uint8_t>(p);
			std::memcpy(report + 4, page, kPageSize);
			queueRaw(device, report);
		}
		const std::uint8_t* perJack = image + jackBlockOffset(family, j);
		if (newFirmware)
		{
			std::memset(report, 0, sizeof report);
			report[0] = ReportCode::kPerJack;
			report[1] = static_cast<std::uint8_t>(j);
			std::memcpy(report + 4, perJack, kPerJackSize);
			queueRaw(device, report);
		}
		else
		{
			sendToDSPC(JackCommand::kPedalKind, perJack[2] / 127.0f, device, j, false, 0);
			sendToDSPC(JackCommand::kSensing, static_cast<float>(perJack[1]), device, j, false, 0);
		}
	}
}

void loadPendingPresetFile()
{
	char folder[kSnapshotPathSize];
	char path[kSnapshotPathSize];
	const bool folderKnown = loadBound ? std::snprintf(folder, sizeof folder, "%s", loadFolder) > 0
	                                   : getSnapshotPath(folder, -1, sizeof folder);
	if (!isPlainSnapshotName(presetFilename) || !folderKnown ||
	    !QV_Paths::composePath(path, sizeof path, folder, presetFilename))
	{
		dropPending("%sthe file name cannot be used", kNotLoaded);
		return;
	}
	// Opened before the index is read: the whole transfer goes to this unit,
	// wherever the list puts it, or, once it left, no further.
	const std::uint32_t generation = unitListGeneration();
	auto run = std::make_unique<OutboundRun>(generation);
	SnapshotUnit unit = loadBound ? loadUnit : SnapshotUnit::current();
	const int device = loadBound ? unitIndexOf(unit.key()) : oxuf.curDevice.load();
	if (refuseWhenLeft(device))
		return;
	// The per-jack bytes take another form below 2.7: until the unit has
	// told its version (a changed unit list or a view attached forgets the
	// current unit's) the load waits, so that it is sent whole in the
	// unit's own form.
	if (!unit.versionKnown && device == oxuf.curDevice && currentVersionKnown())
	{
		unit.version = ver.load();
		unit.versionKnown = true;
	}
	if (!unit.versionKnown)
		return;
	const int usage = HID_Platform::Get().openUsageAt(device);
	const OX_ModelInfo* model = modelInfo(unit.header.modelType());
	if (!model || model->usage != usage)
	{
		dropPending("%sthe unit's model is not known", kNotLoaded);
		return;
	}
	const int type = presetHandler.loadPresetFromFile(path, &unit.header);
	if (type == kLoadCannotOpen)
		return; // tried again at the next tick
	if (type < 0)
	{
		refuseFile(type, presetHandler.refusalDetail);
		return;
	}
	if (type > kMaxModelType)
	{
		dropPending("%sthe file is not a snapshot (it names no model)", kNotLoaded);
		return;
	}
	if (familyOfType(type) != model->family)
	{
		dropPending("%smade for another model family (%s)", kNotLoaded, familyFolderName(familyOfType(type)));
		return;
	}
	sendPresetToDevice(&presetHandler, &unit.header, static_cast<unsigned char>(device),
	                   versionAtLeast(unit.version, 2, 7, -1, -1));
	run->close();
	transferRun = std::move(run);
	// Not part of the load (its memory is whole without it): the current
	// unit reports its jack's settings again, another one answers as to its
	// greeting.
	{
		OutboundRun sameList(generation);
		const int jackAsked = device == oxuf.curDevice ? oxuf.curJack + 3 : 1;
		sendToDSPC(UnitCommand::kConnect, 1.0f / 127.0f, device, jackAsked, false, 0);
	}
	lastTransferResult = -1;
	std::memcpy(transferName, presetFilename, sizeof transferName);
	transferUnit = unit.header;
	presetFilename[0] = '\0';
	loadBound = false;
	if (snapshotPageListener())
		oxuf.pageRequest = 0;
}

int checkSnapshotTransfer()
{
	if (!transferRun)
		return lastTransferResult;
	const OutboundRun::State state = transferRun->state();
	if (state == OutboundRun::State::running)
		return -1;
	transferRun.reset();
	lastTransferResult = state == OutboundRun::State::complete ? 1 : 0;
	if (lastTransferResult == 0)
	{
		QV_Log::Get().i_writeToLog("Snapshot transfer cut short (the unit left or reports were dropped): ",
		                           transferName);
		char message[96];
		std::snprintf(message, sizeof message, "Load failed: the %s's memory may be half loaded",
		              snapshotUnitName(transferUnit));
		tellSnapshotTrouble(&SnapshotPageListener::snapshotTransferFailed, message);
	}
	return lastTransferResult;
}

void handleLoadingPreset()
{
	if (presetFilename[0] != '\0')
		loadPendingPresetFile();
}

void installSnapshotHandlers()
{
	setCapturePresetHandler(&handleCapturePreset);
	setPresetLoadingHandler(&handleLoadingPreset);
	setDrainTickHandler([] {
		checkCaptureTimeout();
		refuseLoadOfALeftUnit();
		checkSnapshotTransfer();
	});
}
