#include "core/hid/HID_Platform.h"

#include "core/hid/RawHid.h"
#include "core/services/QV_Log.h"
#include "core/services/ThreadName.h"
#include "core/state/Workers.h"

#include <usb.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

HID_Platform& HID_Platform::Get()
{
	static HID_Platform platform;
	return platform;
}

HID_Platform::~HID_Platform() { stopWorkerAndJoin(); }

namespace {

// The interfaces of the list's open entries, by where they are on the bus.
std::set<std::pair<std::string, int>> openInterfaces(const std::vector<std::unique_ptr<hid_struct>>& devices)
{
	std::set<std::pair<std::string, int>> open;
	for (const auto& entry : devices)
		if (entry->open)
			open.emplace(entry->location, entry->iface);
	return open;
}

// The bus of a key ("001" of "001/004").
std::string busOf(const std::string& key) { return key.substr(0, key.find('/')); }

} // namespace

void HID_Platform::updateConnectedDevices()
{
	const int* pids = pidList;
	const int* usages = usageList;
	// More than four matching units still open four: comparing the capped
	// count keeps a fifth unit from reopening all of them at every rescan.
	int found, held;
	std::size_t openBefore;
	{
		// libusb-0.1 keeps one bus list per process, which the firmware
		// updater's boot-loader search rebuilds too, under this same lock.
		auto counting = lockDevices();
		found = std::min(rawhid_count(pids, numPids, usagePage, usages, numUsages, this, &held), kMaxUnits);
		openBefore = openInterfaces(devices).size();
	}
	const int before = numDevices;
	// An open unit that left the bus while another took its place (a unit
	// rebooting faster than the read phase notices) leaves the count as it
	// was: the units held open that are still there tell it apart.
	if (!rebuildRequested.exchange(false) && found == before && static_cast<std::size_t>(held) == openBefore)
		return;
	int opened, appeared = 0;
	std::vector<std::string> rebootedUnits;
	std::string awaitedUnit;
	{
		auto rebuilding = lockDevices();
		// Read again under this lock: the read phase may have closed an
		// entry since the count.
		const auto wereOpen = openInterfaces(devices);
		opened = rawhid_open(this, pids, numPids, usagePage, usages, numUsages);
		const std::uint16_t due = rebootedUsage;
		const std::uint16_t awaited = awaitedUsage;
		// The unit due back runs on its loader's board: it is not on the bus
		// while that loader is (listed as this open found the bus), and it
		// comes back on the loader's bus. A unit opened now that was there
		// beside the loader only waited for a place.
		const std::string& loader = rebootLoaderKeyLocked();
		const bool mayBeBack = due != 0 && (loader.empty() || !listedOnBus(loader));
		for (const auto& entry : devices)
			if (entry->open && !wereOpen.count({entry->location, entry->iface}))
			{
				++appeared;
				if (mayBeBack && entry->usage == due &&
				    (loader.empty() || busOf(entry->location) == busOf(loader)) &&
				    !besideLoaderLocked(entry->location))
					rebootedUnits.push_back(entry->location);
				if (awaited != 0 && entry->usage == awaited && awaitedUnit.empty())
					awaitedUnit = entry->location;
			}
	}
	numDevices = opened;
	noteOpenUnitKeys(openUnitKeys());
	// The bus may change between the count and the open: a unit that was
	// not open before is an arrival even when the number stayed, or a
	// rebooted unit would be opened without its notice and never announced.
	notifyCountChange(appeared > 0 ? opened - appeared : before, opened, rebootedUnits, awaitedUnit);
}

void HID_Platform::hid_close(hid_struct* entry)
{
	if (!entry)
		return;
	usb_dev_handle* handle = entry->handle;
	if (entry->open && handle)
		usb_release_interface(handle, entry->iface);
	entry->open = 0;
	entry->handle = nullptr;
	// Entries of one device share its handle: it is closed with the last.
	if (!handle)
		return;
	for (const auto& other : devices)
		if (other.get() != entry && other->handle == handle)
			return;
	usb_close(handle);
}

void HID_Platform::rawhid_close(int index)
{
	{
		auto g = lockDevices();
		retireListGeneration();
		hid_close(deviceAt(index));
	}
	// The list is published by the notice that follows, or held while a
	// unit reboots: the link knows the unit left either way.
	noteOpenUnitKeys(openUnitKeys());
	if (expectingReboot)
		QV_Log::Get().i_writeToLog("Closing OX Device");
}

int HID_Platform::rawhid_recv(int index, void* buffer, int length, int timeoutMs)
{
	usb_dev_handle* handle = nullptr;
	int endpoint = 0;
	{
		// Only the worker closes entries, and only the worker reads, so the
		// handle stays valid after the lock is given back; the read may block
		// for its time-out and must not hold up writers from other threads.
		auto g = lockDevices();
		const hid_struct* entry = deviceAt(index);
		if (!entry || !entry->open || !entry->handle)
			return -1;
		handle = entry->handle;
		endpoint = entry->epIn;
	}
	const int r = usb_interrupt_read(handle, endpoint, static_cast<char*>(buffer), length, timeoutMs);
	if (r == -110)
		return 0;
	return r < 0 ? -1 : r;
}

int HID_Platform::rawhid_send(int index, const void* buffer, int length, int timeoutMs)
{
	auto g = lockDevices();
	const hid_struct* entry = deviceAt(index);
	if (!entry || !entry->open || !entry->handle)
		return -1;
	char* bytes = const_cast<char*>(static_cast<const char*>(buffer));
	if (entry->epOut > 0)
		return usb_interrupt_write(entry->handle, entry->epOut, bytes, length, timeoutMs);
	// No OUT endpoint: HID SET_REPORT on the control pipe.
	return usb_control_msg(entry->handle, 0x21, 9, 0, entry->iface, bytes, length, timeoutMs);
}

void HID_Platform::startWorker()
{
	paused = false;
	std::lock_guard<std::mutex> g(workerLock_);
	if (running_)
		return;
	exitRequested_ = false;
	stop = false;
	worker_ = Workers::start([this] {
		nameThisThread(kUsbWorkerThreadName);
		ondixTimerAsThread(this);
	});
	running_ = true;
}

bool HID_Platform::workerRunning()
{
	std::lock_guard<std::mutex> g(workerLock_);
	return running_;
}

void HID_Platform::stopWorkerAndJoin()
{
	std::lock_guard<std::mutex> g(workerLock_);
	if (worker_.joinable())
	{
		exitRequested_ = true;
		stop = true;
		worker_.join();
	}
	running_ = false;
	closeAllUnits();
	restartTurns();
}

void HID_Platform::resetToLoad()
{
	stopWorkerAndJoin();
	resetWords();
}

void HID_Platform::closeAllUnits()
{
	{
		auto g = lockDevices();
		retireListGeneration();
		for (auto& entry : devices)
			hid_close(entry.get());
		devices.clear();
		numDevices = 0;
	}
	noteOpenUnitKeys({});
}

void* HID_Platform::ondixTimerAsThread(void* platform)
{
	HID_Platform& p = platform ? *static_cast<HID_Platform*>(platform) : Get();
	for (;;)
	{
		p.runLoop();
		if (p.exitRequested_)
			return nullptr;
		p.stop = false;
	}
}

void hidShutdown() { HID_Platform::Get().stopWorkerAndJoin(); }
