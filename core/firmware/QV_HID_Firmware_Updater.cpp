#include "core/firmware/QV_HID_Firmware_Updater.h"

#include "core/firmware/FirmwareImages.h"
#include "core/firmware/FirmwareKey.h"
#include "core/firmware/QV_Firmware_System.h"
#include "core/link/CommandReports.h"
#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"
#include "core/link/UnitIndexSends.h"
#include "core/services/QV_Log.h"
#include "core/services/QV_Paths.h"
#include "core/services/ThreadName.h"
#include "core/state/Clock.h"
#include "core/state/ModelTable.h"
#include "core/state/SharedState.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

namespace {

// Set while a run is in progress; tested and set in one step.
std::atomic<bool> inUpdateRoutine{false};

// The boot loader is searched for this many times, kSearchPauseMs apart;
// the unit back with its new firmware is awaited as long.
constexpr int kBootLoaderSearches = 101;
constexpr int kSearchPauseMs = 250;

// Whole seconds on the module's clock: the boot loader's slow detection is
// told by a difference of these.
int64_t clockSeconds() { return Clock::nowMicros() / 1000000; }

std::string usageText(int usage)
{
	char text[16];
	std::snprintf(text, sizeof text, "0x%08x", unsigned(usage));
	return text;
}

std::string crashMarkerPath()
{
	char path[QV_Paths::kPathSize];
	if (!QV_Paths::Get().crashMarkerPath(path, sizeof path))
		return {};
	return path;
}

void createCrashMarker()
{
	const std::string marker = crashMarkerPath();
	if (!marker.empty())
		if (FILE* f = std::fopen(marker.c_str(), "wb"))
			std::fclose(f);
}

void removeCrashMarker()
{
	const std::string marker = crashMarkerPath();
	if (!marker.empty())
		std::remove(marker.c_str());
}

} // namespace

QV_HID_Firmware_Updater& QV_HID_Firmware_Updater::Get()
{
	static QV_HID_Firmware_Updater instance;
	return instance;
}

QV_HID_Firmware_Updater::~QV_HID_Firmware_Updater() { shutdown(); }

void QV_HID_Firmware_Updater::setListener(HID_Listener* listener)
{
	std::lock_guard<std::mutex> lock(listenerLock_);
	listener_ = listener;
}

void QV_HID_Firmware_Updater::setPlatform(QV_Firmware_Platform* platform) { platform_ = platform; }

std::vector<std::string> QV_HID_Firmware_Updater::imageFolders() { return platform().firmwareFolders(); }

void QV_HID_Firmware_Updater::replayReports()
{
	std::lock_guard<std::mutex> lock(listenerLock_);
	if (!listener_)
		return;
	if (shown_.state >= 0)
		listener_->setFwState(shown_.state);
	if (shown_.percent > 0)
		listener_->setPercent(shown_.percent);
	if (shown_.message >= 0)
		listener_->setFwMessage(shown_.message);
}

QV_Firmware_Platform& QV_HID_Firmware_Updater::platform()
{
	return platform_ ? *platform_ : QV_Firmware_System::get();
}

int QV_HID_Firmware_Updater::start(int colour, int overrideUsage, UnitKey unit, std::string key,
                                   bool resetAfter)
{
	std::lock_guard<std::mutex> lock(threadLock_);
	if (threadActive_.load() || inUpdateRoutine.load())
		return EBUSY;
	// The previous run has ended; its thread is joined before a new one starts.
	if (thread_.joinable())
		thread_.join();

	fwf.updateColour = colour;
	fwf.lastColour = colour;
	fwf.overrideUsage = overrideUsage;
	fwf.lastOverrideUsage = overrideUsage;
	key_ = std::move(key);
	unitKey = std::move(unit);
	fwf.autoUpdateFollowUp = resetAfter ? kFollowUpArmed : kFollowUpNone;
	cancel_ = false;
	threadActive_ = true;
	try
	{
		thread_ = std::thread([this] {
			nameThisThread(kFirmwareThreadName);
			firmwareUpdateRoutine();
			threadActive_ = false;
		});
	}
	catch (const std::system_error& e)
	{
		threadActive_ = false;
		return e.code().value() ? e.code().value() : EAGAIN;
	}
	return 0;
}

void QV_HID_Firmware_Updater::join()
{
	std::lock_guard<std::mutex> lock(threadLock_);
	if (thread_.joinable())
		thread_.join();
}

void QV_HID_Firmware_Updater::shutdown()
{
	std::lock_guard<std::mutex> lock(threadLock_);
	cancel_ = true;
	if (thread_.joinable())
		thread_.join();
	cancel_ = false;
}

void QV_HID_Firmware_Updater::setState(signed char code)
{
	std::lock_guard<std::mutex> lock(listenerLock_);
	shown_.state = code;
	shown_.percent = 0;
	// A percent the editor has not shown yet is older than this state: shown
	// after it in the same tick, it would cover an error with progress.
	oxuf.percent = 0;
	if (listener_)
		listener_->setFwState(code);
}

void QV_HID_Firmware_Updater::setMessage(signed char code)
{
	std::lock_guard<std::mutex> lock(listenerLock_);
	shown_.message = code;
	if (listener_)
		listener_->setFwMessage(code);
}

void QV_HID_Firmware_Updater::setPercent(int percent, bool toListener)
{
	std::lock_guard<std::mutex> lock(listenerLock_);
	shown_.percent = percent;
	if (!toListener)
		oxuf.percent = static_cast<uint8_t>(percent);
	else if (listener_)
		listener_->setPercent(percent);
}

void QV_HID_Firmware_Updater::log(const std::string& message) { QV_Log::Get().i_writeToLog(message.c_str()); }

void QV_HID_Firmware_Updater::firmwareUpdateRoutine()
{
	bool expected = false;
	if (!inUpdateRoutine.compare_exchange_strong(expected, true))
		return;
	failed = false;
	const int requestedColour = fwf.updateColour;
	{
		std::lock_guard<std::mutex> lock(listenerLock_);
		shown_ = Shown{};
	}

	// The marker outlives a run that dies, or fails once the unit was told to
	// reboot; the editor finds it at its next start and offers the log.
	createCrashMarker();

	setState(3);
	QV_Log::Get().i_writeToLog(nullptr);
	log("-------Starting Firmware Update---------");

	UnitSeen unit = unitToProgram();
	bool ended = false; // the unit came back with its new firmware
	logVersions(unit.usage);
	if (unit.gone)
		refuseUnitGone();
	else
		readImage(unit, requestedColour);

	// Refused before anything reached the unit: not a crash.
	if (failed)
		removeCrashMarker();
	else if (!rebootAndProgram(unit))
		abandonReboot();
	else
		ended = true;
	// Its unit never came back: the follow-up goes to nobody. A unit back
	// made it due already (the notice comes before the wait ends).
	if (!ended)
		fwf.autoUpdateFollowUp = kFollowUpNone;

	fwf.oldModelNotice = -1;
	inUpdateRoutine = false;
	if (failed)
		setState(1);
}

// The run's unit as the manager sees it, read once, and the HID usage the
// run programs: the unit's, or the override the run was started with.
QV_HID_Firmware_Updater::UnitSeen QV_HID_Firmware_Updater::unitToProgram()
{
	UnitSeen unit;
	uint16_t unitUsage = 0;
	unit.open = platform().openUnit(unitKey, unitUsage, unit.productId);
	// In recovery the unit may have left for its boot loader already.
	unit.gone = !unit.open && !unitKey.empty() && fwf.recoveryMode == 0;
	unit.usage = unit.open ? unitUsage : 0;
	unit.ownUsage = unit.usage;
	log("Device Usage: " + usageText(unit.usage));
	if (const int overrideUsage = fwf.overrideUsage; overrideUsage != 0)
	{
		unit.usage = overrideUsage;
		fwf.overrideUsage = 0;
		log("Overide Usage: " + usageText(unit.usage));
	}
	return unit;
}

// The system and the versions of the software, the unit and the image.
void QV_HID_Firmware_Updater::logVersions(int usage)
{
	log("OS: Linux");
	log("Using standalone version...");
	std::lock_guard<std::mutex> lock(listenerLock_);
	if (!listener_)
		return;
	char text[256] = {};
	listener_->getSoftwareVersionString(text, sizeof text);
	text[sizeof text - 1] = 0;
	log(text);
	text[0] = 0;
	listener_->getFirmwareVersionString(text, false, sizeof text);
	text[sizeof text - 1] = 0;
	log(text);
	text[0] = 0;
	listener_->getLastestFirmwareVersionString(text, static_cast<unsigned short>(usage), sizeof text);
	text[sizeof text - 1] = 0;
	log(text);
}

// Finds the image for the unit's model and colour and reads it; sets failed,
// with its message, when there is none or it cannot be read.
void QV_HID_Firmware_Updater::readImage(const UnitSeen& unit, int colour)
{
	if (const OX_ModelInfo* model = modelOfUsage(unit.usage))
	{
		codeSize = model->flash.codeSize;
		blockSize = model->flash.blockSize;
	}

	std::string path;
	if (colour == -1)
	{
		colour = unit.open ? colourOfProductId(unit.productId) : -1;
		if (colour == -1)
		{
			log("ERROR: Can't determine color of device");
			if (fwf.recoveryMode == 0)
			{
				failed = true;
				setMessage(2);
			}
		}
	}
	if (!failed && !firmwareImagePath(unit.usage, colour, platform().firmwareFolders(), path))
	{
		failed = true;
		log("ERROR: Device not supported");
		setMessage(3);
	}
	if (!failed)
	{
		if (FILE* f = std::fopen(path.c_str(), "rb"))
		{
			std::fclose(f);
		}
		else
		{
			failed = true;
			log("ERROR: Firmware file is missing");
			setMessage(4);
		}
	}
	if (!failed)
	{
		log("Reading firmware file: " + path);
		if (key_.empty())
			key_ = firmwareKey();
		if (read_intel_hex_enc(path.c_str(), key_) < 0)
		{
			setMessage(5);
			log("ERROR: Error reading hex file: " + path);
			failed = true;
		}
	}
}

// Sends the unit into its boot loader (not in recovery, where it already is
// there), programs the image for the run's usage and starts the new
// firmware. True when the new firmware was started and the unit came back,
// or the run was stopped while it was awaited.
bool QV_HID_Firmware_Updater::rebootAndProgram(const UnitSeen& unit)
{
	QV_Firmware_Platform& sys = platform();
	fwf.updateRunning = 1;
	sys.setExpectingReboot(true);
	loadersRefused_.clear();
	loadersBefore_.clear();
	if (fwf.recoveryMode == 0)
	{
		// A model picked for a recovery that never ran is not this run's:
		// its unit back would be taken for a recovered one.
		sys.forgetAwaitedUsage();
		setState(5);
		log("Sending DSPC reboot command");
		// A boot loader already waiting is another unit's: the unit's own
		// appears after the command.
		loadersBefore_ = sys.bootLoaders();
		if (!sendReboot())
		{
			// Nothing reached the unit: not a crash.
			refuseUnitGone();
			removeCrashMarker();
			return false;
		}
		Clock::sleepMs(3000);
	}
	else
	{
		log("Performing Firmware Recovery");
	}
	int lastLength = 0;
	if (!waitForBootLoader(unit) || !program(lastLength))
		return false;
	setPercent(100, true);
	log("Programming complete");
	// The new firmware starts; the unit comes back on the bus once its
	// loader has left, and only it ends the wait.
	sys.awaitRebootedUnit(static_cast<uint16_t>(unit.usage), loaderOpened_);
	rebootBootLoader(lastLength);
	// The marker stays for a unit that does not come back.
	if (!waitForRebootedUnit())
		return false;
	removeCrashMarker();
	return true;
}

// The run's unit has left: nothing more is sent, and the user is told to
// plug it in again.
void QV_HID_Firmware_Updater::refuseUnitGone()
{
	failed = true;
	log("ERROR: The device to update has been disconnected");
	setMessage(6);
}

// The reboot command to the run's unit where the list has it now; false when
// it has left.
bool QV_HID_Firmware_Updater::sendReboot()
{
	// Opened before the index is read: the command reaches that unit, or
	// nobody once the list has changed.
	OutboundRun toTheUnit;
	const int device = unitIndexOf(unitKey);
	if (device < 0)
		return false;
	sendToDSPC(UnitCommand::kProgramButton, 0.0f, device, 0, false, 0);
	return true;
}

// A run whose unit will not come back by itself: nothing is awaited any
// more, the boot loader is let go, and the editor gets the units the bus
// holds now, so that it neither shows the unit that left nor drops the
// reports of the ones there. The crash marker stays.
void QV_HID_Firmware_Updater::abandonReboot()
{
	QV_Firmware_Platform& sys = platform();
	fwf.updateRunning = 0;
	sys.setExpectingReboot(false);
	closeBootLoader();
	sys.rebuildUnitList();
}

void QV_HID_Firmware_Updater::giveUp(const char* logLine)
{
	log(logLine);
	setMessage(6);
	setState(1);
}

// Waits for the unit's boot loader to appear; false when the run ends here.
bool QV_HID_Firmware_Updater::waitForBootLoader(const UnitSeen& unit)
{
	for (;;)
	{
		int tries = 0;
		const int64_t t0 = clockSeconds();
		while (!openOwnBootLoader(unit))
		{
			if (tries == kBootLoaderSearches || cancelled())
			{
				giveUp("ERROR: Gave up waiting for HalfKay");
				return false;
			}
			setState(static_cast<signed char>(17 + tries % 3));
			++tries;
			Clock::sleepMs(kSearchPauseMs);
		}
		if (clockSeconds() - t0 > 3 && fwf.recoveryMode == 0)
		{
			// A boot loader that took this long may still be settling: wait
			// and open it afresh.
			log("WARNING: HalfKay is being detected very slowly.");
			for (signed char code = 14; code >= 8; --code)
			{
				setState(code);
				Clock::sleepMs(1000);
			}
			continue;
		}
		break;
	}
	fwf.recoveryMode = 0;
	Clock::sleepMs(2000);
	setState(2);
	log("Programming teensy...");
	return true;
}

// Opens the first boot loader that can be the unit's: not one that waited
// before the unit was told to start its own or appeared while the unit was
// still on the bus, and one that serves the unit's model or the image's, or
// names none. One of another model is let go before any block (the first
// erases the flash), and not opened again.
bool QV_HID_Firmware_Updater::openOwnBootLoader(const UnitSeen& unit)
{
	QV_Firmware_Platform& sys = platform();
	closeBootLoader();
	const auto listed = [](const std::vector<std::string>& keys, const std::string& key) {
		return std::find(keys.begin(), keys.end(), key) != keys.end();
	};
	const std::vector<std::string> loaders = sys.bootLoaders();
	// The unit's own loader appears only once the unit has left the bus for
	// it: one there while the unit still is serves another board, also after
	// the unit left. A recovery has no unit to leave.
	if (fwf.recoveryMode == 0 && sys.onBus(unitKey))
	{
		for (const std::string& key : loaders)
			if (!listed(loadersBefore_, key))
			{
				log("WARNING: Boot loader of another device left alone: " + key);
				loadersBefore_.push_back(key);
			}
		return false;
	}
	for (const std::string& key : loaders)
	{
		if (listed(loadersBefore_, key) || listed(loadersRefused_, key) || !sys.openBootLoader(key))
			continue;
		const uint16_t loaderUsage = sys.bootLoaderUsage();
		const OX_ModelInfo* served = modelOfUsage(loaderUsage);
		if (!served || served == modelOfUsage(unit.usage) || served == modelOfUsage(unit.ownUsage))
		{
			loaderOpened_ = key;
			return true;
		}
		log("WARNING: Boot loader of another model left alone: " + usageText(loaderUsage));
		loadersRefused_.push_back(key);
		closeBootLoader();
	}
	return false;
}

// Waits for the unit to come back with its new firmware, as the manager's
// rescans find it. One that does not (a board left in its boot loader) is
// given up as a boot loader that never appears: after as long, once a
// whole rescan begun since has not found it either (the rescans wait while
// no view is attached).
bool QV_HID_Firmware_Updater::waitForRebootedUnit()
{
	QV_Firmware_Platform& sys = platform();
	const int64_t due = Clock::nowMicros() + int64_t{kBootLoaderSearches} * kSearchPauseMs * 1000;
	std::optional<std::uint64_t> rescansAtDue;
	while (sys.rebootedUnitAwaited() && !cancelled())
	{
		if (Clock::nowMicros() >= due)
		{
			const std::uint64_t rescans = sys.busRescans();
			if (!rescansAtDue)
				rescansAtDue = rescans;
			// One rescan may have been under way at the due time.
			else if (rescans >= *rescansAtDue + 2)
			{
				if (!sys.endRebootWait())
					return true; // found by that last rescan
				giveUp("ERROR: Gave up waiting for the device to restart");
				return false;
			}
		}
		Clock::sleepMs(kSearchPauseMs);
	}
	return true;
}

bool QV_HID_Firmware_Updater::blockHasData(uint32_t address) const
{
	for (uint32_t i = address; i < address + blockSize; ++i)
		if (present[i] && image[i] != 0xFF)
			return true;
	return false;
}

// One block transfer with its time-out budget: the byte count, or -1 when
// the budget is spent or there is no boot loader.
int QV_HID_Firmware_Updater::sendBlock(uint32_t address, const uint8_t* data, int length, bool first)
{
	QV_Firmware_Platform& sys = platform();
	if (!sys.bootLoaderIsOpen())
		return -1;
	// The time-out shrinks by 10 ms per failed attempt: about 800 attempts
	// for the first block, which also erases the flash, 500 for the others.
	for (int timeoutMs = first ? 8000 : 5000; timeoutMs > 0 && !cancelled(); timeoutMs -= 10)
	{
		const int r = sys.bootLoaderSetReport(data, length, timeoutMs);
		if (r >= 0)
			return r;
		Clock::sleepMs(10);
	}
	return -1;
}

// Writes every block that holds data, and the block at 0; false when a block
// could not be written. length: the size of the last transfer.
bool QV_HID_Firmware_Updater::program(int& length)
{
	const uint32_t B = blockSize, C = codeSize;
	const bool shortHeader = B == 128;
	std::vector<uint8_t> transfer(B + 64);
	int blocks = 0;
	bool first = true;
	for (uint32_t address = 0; address < C;)
	{
		std::fill(transfer.begin(), transfer.end(), 0);
		const uint32_t header = shortHeader ? 2 : 64;
		transfer[0] = uint8_t(address);
		transfer[1] = uint8_t(address >> 8);
		if (!shortHeader)
			transfer[2] = uint8_t(address >> 16);
		for (uint32_t i = 0; i < B; ++i)
			transfer[header + i] = present[address + i] ? image[address + i] : 0xFF;
		length = int(B + header);
		if (shortHeader && uint32_t(length) > C - address)
			length = int(C - address);

		if (sendBlock(address, transfer.data(), length, first) < 0)
		{
			failed = true;
			setMessage(1);
			log("ERROR: error writing to Teensy - block: " + std::to_string(blocks));
			return false;
		}
		++blocks;
		setPercent(int(float(address) / float(C) * 100.0f + 0.5f), false);

		first = false;
		address += B;
		while (address < C && !blockHasData(address))
			address += B;
	}
	return true;
}

void QV_HID_Firmware_Updater::rebootBootLoader(int length)
{
	QV_Firmware_Platform& sys = platform();
	log("Rebooting new firmware");
	setState(6);
	if (sys.bootLoaderIsOpen())
	{
		std::vector<uint8_t> transfer(size_t(length), 0);
		for (int i = 0; i < 3 && i < length; ++i)
			transfer[i] = 0xFF;
		// The boot loader may leave the bus before it answers: the result
		// does not matter.
		int timeoutMs = 1000;
		for (int attempt = 0; attempt < 100 && timeoutMs > 0; ++attempt, timeoutMs -= 10)
		{
			if (sys.bootLoaderSetReport(transfer.data(), length, timeoutMs) >= 0)
				break;
			Clock::sleepMs(10);
		}
	}
	closeBootLoader();
	log("-------Firmware Update Complete---------");
}

void QV_HID_Firmware_Updater::closeBootLoader()
{
	QV_Firmware_Platform& sys = platform();
	if (!sys.bootLoaderIsOpen())
		return;
	sys.closeBootLoader();
	log("Closing Halfkay after reboot.");
}

int startFirmwareUpdate(int colour, int overrideUsage, const UnitKey& unit, bool resetAfter)
{
	return QV_HID_Firmware_Updater::Get().start(colour, overrideUsage, unit, firmwareKey(), resetAfter);
}

bool handleFirmwareIssue(int device, packetBuf* report)
{
	if (!report || report->data[0] != ReportCode::kFirmwareNotice)
		return false;
	// The index comes with the report from the queue: one outside the unit
	// list names no unit, so the notice is taken and changes nothing.
	if (device < 0 || device > 3)
		return true;
	// The unit that sent it, by its key: an index the published list does
	// not hold names no unit.
	if (makeUnitCurrent(unitKeyAt(device)))
		oxuf.firmwarePageRequest = (report->data[4] + 2) & 0xFF;
	return true;
}

bool isTeensyRunning() { return false; }
