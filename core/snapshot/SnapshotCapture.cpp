#include "core/snapshot/SnapshotCapture.h"

#include "core/link/CommandReports.h"
#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"
#include "core/link/UnitIndexSends.h"
#include "core/services/QV_Log.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/state/Clock.h"
#include "core/state/ModelTable.h"
#include "core/state/Versions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

namespace {

SnapshotPageListener* pageListener = nullptr;
// What was said while no page existed, for the window, and whether it
// stays until the user acts.
std::string windowNotice;
bool windowNoticeHeld = false;

// The time-out clock: running from the first look at an armed capture (the
// page may arm one by setting `captureSettings` itself) until it ends.
bool clockRunning = false;
std::int64_t lastProgress = 0;
// The unit the capture was armed at: its key, and its index in the list of
// that generation. The capture takes that unit's reports only, wherever the
// list puts it and whichever unit the user chooses meanwhile, and ends when
// it leaves.
UnitKey captureKey;
std::uint32_t captureGeneration = 0;
int captureDevice = -1;
OndixDevMem captureHeader{};
// The unit's model as the user knew it when the capture was armed.
const char* captureUnitName = "unit";

void noteProgress() { lastProgress = Clock::nowMicros(); }

void noticeForWindow(const char* text, bool held)
{
	windowNotice = text;
	windowNoticeHeld = held;
}

// The capture's unit's index in the published list; -1 once it left. A unit
// without a key (no list published) is known by its index in its list only.
int captureUnitIndex()
{
	if (!captureKey.empty())
		return unitIndexOf(captureKey);
	return captureGeneration == unitListGeneration() ? captureDevice : -1;
}

// Starts watching a capture of the unit at `device` in the list of
// `generation`, whose header is `header`. Reports that come before the
// header go to the family of the unit's known header, never to that of an
// earlier capture.
void watchCapture(std::uint32_t generation, int device, const OndixDevMem& header)
{
	clockRunning = true;
	noteProgress();
	captureKey = unitKeyAt(device);
	captureGeneration = generation;
	captureDevice = device;
	captureHeader = header;
	captureUnitName = snapshotUnitName(captureHeader);
	presetHandler.clearCaptureMarks();
	const int f = familyOfType(captureHeader.modelType());
	if (f != kFamilyNone)
		presetHandler.family = f;
}

// A capture armed since the last look without beginCapture (the page may
// set `captureSettings` itself) is of the current unit.
void watchArmedCapture()
{
	if (!clockRunning)
		watchCapture(unitListGeneration(), oxuf.curDevice, curDevMem.load());
}

void endCapture()
{
	presetHandler.clearCaptureMarks();
	captureSettings = 0;
	clockRunning = false;
}

// How a save ended, on the page (which closes the name dialog) or the
// window; a save that wrote nothing stays said until the user acts.
void tellSaveResult(SnapshotSave result)
{
	if (pageListener)
	{
		pageListener->snapshotWritten(result);
		oxuf.nameDialogRequest = 0;
	}
	else
		noticeForWindow(snapshotSaveText(result), result != SnapshotSave::Saved);
}

// Tells the user that the capture ended without a file, naming its unit.
void tellCaptureCut()
{
	char message[96];
	std::snprintf(message, sizeof message, "Save failed: the %s's settings did not all arrive",
	              captureUnitName);
	tellSnapshotTrouble(&SnapshotPageListener::snapshotTransferFailed, message);
}

// Ends a watched capture whose unit list changed: its unit is gone or its
// reports were lost with the old list. True when it ended one.
bool endCaptureOfALeftUnit()
{
	if (!clockRunning || captureUnitIndex() >= 0)
		return false;
	QV_Log::Get().i_writeToLog("Snapshot not saved: the unit left during the capture");
	endCapture();
	tellCaptureCut();
	if (pageListener)
		oxuf.nameDialogRequest = 0;
	return true;
}

// What the page says of a file that could not be written: the causes a
// user can act on by name, the rest in general words (the log has the
// system's own).
SnapshotSave saveFailureOf(int error)
{
	switch (error)
	{
	case EACCES:
	case EPERM:
	case EROFS:
	case ENOENT:
	case ENOTDIR:
		return SnapshotSave::FolderNotWritable;
	case ENOSPC:
		return SnapshotSave::DiskFull;
	case EDQUOT:
		return SnapshotSave::QuotaExceeded;
	case EIO:
		return SnapshotSave::DiskError;
	default:
		return SnapshotSave::NotWritten;
	}
}

bool allPages(const PresetHandler& h, int jacks)
{
	for (int j = 0; j < jacks; ++j)
		if (h.pageMask[j] != 0x0F)
			return false;
	return true;
}

// Whether the image is complete for the unit's model and layout.
bool captureComplete(const PresetHandler& h, const OndixDevMem& unit)
{
	const int v = unit.layoutVersion;
	switch (unit.modelType())
	{
	case 0:
		return h.jackMask != 0 && h.pageMask[0] == 0x0F;
	case 1:
		return h.jackMask == 0x0F && allPages(h, 4);
	case 2:
	case 5:
		return h.jackMask == 0x07 && allPages(h, 3) && h.globalSeen;
	case 3:
	case 6:
	case 12:
		return h.jackMask == 0x0F && allPages(h, 4) && (v < 11 || h.globalSeen);
	case 4:
	case 7:
	case 9:
	case 11:
		return h.jackMask != 0 && h.pageMask[0] == 0x0F && (v < 11 || h.globalSeen);
	case 8:
	case 10:
		return h.jackMask == 0x0F && allPages(h, 4) && h.globalSeen;
	default:
		return true;
	}
}

// Stores one memory report into the holder; false for any other report and
// for indexes outside the family's image.
bool storeMemoryReport(PresetHandler& h, const ReportCode::ServedReport& r)
{
	using enum ReportCode::Served;
	switch (r.code())
	{
	case kMemoryHeader:
	case kUnitSummary:
	{
		const int f = familyOfType(r[6] & 0x0F);
		if (f != kFamilyNone && f != h.family)
		{
			h.clearCaptureMarks(); // what came before belongs to another family
			h.family = f;
		}
		std::uint8_t* image = h.imageOf(h.family);
		if (!image)
			return false;
		std::memcpy(image, r + 4, kHeaderSize);
		h.headerSeen = 1;
		return true;
	}
	case kMemoryPage:
	{
		const int jack = r[1], page = r[3];
		std::uint8_t* image = h.imageOf(h.family);
		if (!image || jack >= jackCount(h.family) || page >= kPagesPerJack)
			return false;
		std::memcpy(image + pageOffset(h.family, jack, page), r + 4, kPageSize);
		h.pageMask[jack] |= static_cast<std::uint8_t>(1 << page);
		return true;
	}
	case kPerJack:
	{
		const int jack = r[1];
		std::uint8_t* image = h.imageOf(h.family);
		if (!image || jack >= jackCount(h.family))
			return false;
		std::memcpy(image + jackBlockOffset(h.family, jack), r + 4, kPerJackSize);
		h.jackMask |= static_cast<std::uint8_t>(1 << jack);
		return true;
	}
	case kGlobalBlock:
	{
		std::uint8_t* image = h.imageOf(h.family);
		if (!image)
			return false;
		std::memcpy(image + globalBlockOffset(h.family), r + 4, kGlobalBlockSize);
		h.globalSeen = 1;
		return true;
	}
	default:
		return false;
	}
}

} // namespace

void setSnapshotPageListener(SnapshotPageListener* listener) { pageListener = listener; }
SnapshotPageListener* snapshotPageListener() { return pageListener; }

std::string takeSnapshotWindowNotice(bool* held)
{
	if (held)
		*held = windowNoticeHeld;
	windowNoticeHeld = false;
	return std::exchange(windowNotice, std::string());
}

void tellSnapshotTrouble(void (SnapshotPageListener::*onPage)(const char*), const char* message)
{
	if (pageListener)
		(pageListener->*onPage)(message);
	else
		noticeForWindow(message, onPage == &SnapshotPageListener::snapshotTransferFailed);
}

const char* snapshotUnitName(const OndixDevMem& header)
{
	const OX_ModelInfo* model = modelInfo(header.modelType());
	return model ? model->code : "unit";
}

int snapshotFolderOf(const OndixDevMem& header)
{
	const int family = familyOfType(header.modelType());
	return family == kFamilyNone ? kSnapshotRootFolder : family;
}

SnapshotUnit SnapshotUnit::current()
{
	SnapshotUnit unit{BoundUnit::current(), curDevMem.load()};
	unit.versionKnown = currentVersionKnown();
	if (unit.versionKnown)
		unit.version = ver.load();
	return unit;
}

bool beginCapture(const SnapshotUnit& unit)
{
	// The generation before the index: command 96 reaches the unit wherever
	// the list puts it, or nobody once it left, which ends the capture at
	// its first look.
	const std::uint32_t generation = unitListGeneration();
	OutboundRun toThatList(generation);
	const int device = unitIndexOf(unit.key());
	if (device < 0)
	{
		QV_Log::Get().i_writeToLog("Snapshot not saved: the unit left before the capture");
		tellSaveResult(SnapshotSave::UnitLeft);
		return false;
	}
	captureSettings = 1;
	watchCapture(generation, device, unit.header);
	sendToDSPC(UnitCommand::kMemoryRequest, 0.0f, device, 0, false, 0);
	return true;
}

bool checkCaptureTimeout()
{
	if (!captureSettings)
	{
		clockRunning = false;
		return false;
	}
	watchArmedCapture();
	if (endCaptureOfALeftUnit())
		return true;
	if (Clock::nowMicros() - lastProgress < kCaptureTimeoutMicros)
		return false;
	QV_Log::Get().i_writeToLog("Snapshot capture timed out: no memory report for 5 s");
	endCapture();
	tellCaptureCut();
	return true;
}

void forgetCapture()
{
	windowNotice.clear();
	windowNoticeHeld = false;
	clockRunning = false;
	lastProgress = 0;
	captureKey.clear();
	captureGeneration = 0;
	captureDevice = -1;
	captureHeader = {};
	captureUnitName = "unit";
}

bool handleCapturePreset(int device, const ReportCode::ServedReport& report)
{
	checkCaptureTimeout(); // a capture whose unit left takes nothing more
	if (!captureSettings || device != captureUnitIndex())
		return false;
	if (storeMemoryReport(presetHandler, report))
	{
		noteProgress();
		using enum ReportCode::Served;
		if (report.code() == kMemoryHeader || report.code() == kUnitSummary)
			std::memcpy(&captureHeader, report + 4, sizeof captureHeader);
	}
	if (!presetHandler.headerSeen || !captureComplete(presetHandler, captureHeader))
		return true;
	tellSaveResult(writeCapturedPreset(&presetHandler));
	return true;
}

const char* snapshotSaveText(SnapshotSave result)
{
	switch (result)
	{
	case SnapshotSave::Saved:
		return kSnapshotSavedText;
	case SnapshotSave::FolderNotWritable:
		return kSnapshotFolderNotWritableText;
	case SnapshotSave::DiskFull:
		return kSnapshotDiskFullText;
	case SnapshotSave::QuotaExceeded:
		return kSnapshotQuotaExceededText;
	case SnapshotSave::DiskError:
		return kSnapshotDiskErrorText;
	case SnapshotSave::NotWritten:
		return kSnapshotNotWrittenText;
	case SnapshotSave::UnitLeft:
		return kSnapshotUnitLeftText;
	case SnapshotSave::Failed:
		break;
	}
	return kSnapshotSaveFailedText;
}

SnapshotSave writeCapturedPreset(PresetHandler* holder)
{
	const std::uint8_t* image = holder->imageOf(holder->family);
	const int size = imageSize(holder->family);
	holder->clearCaptureMarks();

	char name[kSnapshotPathSize];
	if (presetSaveFilename[0] != '\0')
	{
		std::snprintf(name, sizeof name, "%.*s", kSnapshotPathSize - 1, presetSaveFilename);
	}
	else
	{
		const std::time_t now = std::time(nullptr);
		std::tm local{};
		localtime_r(&now, &local);
		std::strftime(name, sizeof name, "%Y%m%d_%H%M%S", &local);
	}
	char folder[kSnapshotPathSize];
	char path[kSnapshotPathSize];
	SnapshotSave result = SnapshotSave::Failed;
	if (!image)
		QV_Log::Get().i_writeToLog("Snapshot not saved: no image for the unit's model");
	else if (!getSnapshotPath(folder, snapshotFolderOf(captureHeader), sizeof folder) ||
	         !composeSnapshotFilePath(path, sizeof path, folder, name))
		QV_Log::Get().i_writeToLog("Snapshot not saved: unusable name or path too long: ", name);
	else if (writeSnapshotFile(path, image, static_cast<std::size_t>(size)))
		result = SnapshotSave::Saved;
	else
	{
		// A folder that could not be made is the cause, not the file missing
		// from it.
		const int error = QV_Paths::Get().causeOf(errno);
		result = saveFailureOf(error);
		QV_Log::Get().i_writeToLog("Snapshot not saved: cannot write ",
		                           (std::string(path) + " (" + std::strerror(error) + ")").c_str());
	}

	captureSettings = 0;
	clockRunning = false;
	return result;
}
