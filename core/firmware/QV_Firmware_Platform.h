#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the firmware updater needs from outside the firmware engine: the HID
// manager's view of the units, the HalfKay boot loader on USB and the image
// folders (time is the module's Clock). The system form (QV_Firmware_System) uses the HID
// transport and libusb; tests script their own.
class QV_Firmware_Platform
{
public:
	virtual ~QV_Firmware_Platform() = default;

	// The open entry of the HID manager's device list whose place on the bus
	// is `key`, when there is one: its HID usage and USB product id.
	virtual bool openUnit(const std::string& key, uint16_t& usage, uint16_t& productId) = 0;
	// The manager's expectingReboot flag; no unit is due back yet.
	virtual void setExpectingReboot(bool on) = 0;
	// The unit's new firmware is being started by the boot loader at
	// `loaderKey`: it comes back with `usage`, and only a unit of that usage
	// that appears once that loader has left, on its bus, ends the wait.
	virtual void awaitRebootedUnit(uint16_t usage, const std::string& loaderKey) = 0;
	// The manager's awaitedUsage (the model picked for a recovery) ends: a
	// run that is no recovery awaits no usage.
	virtual void forgetAwaitedUsage() = 0;
	// The unit due back has not been seen yet: the manager still awaits it.
	virtual bool rebootedUnitAwaited() = 0;
	// The rescans of the bus the manager has completed so far.
	virtual std::uint64_t busRescans() = 0;
	// Gives the wait for the rebooted unit up: true when this ended it, false
	// when the unit came back first (its notice has gone out).
	virtual bool endRebootWait() = 0;
	// Asks the manager to rebuild its unit list from the bus at its next
	// rescan and to notify the count even when it did not change: a run
	// ended without the unit it sent away.
	virtual void rebuildUnitList() = 0;

	// The HalfKay boot loader (0x16C0:0x0478, interface 0).
	virtual bool bootLoaderIsOpen() = 0;
	// The places on the bus ("001/007") of the boot loaders there now, in
	// bus and device order; none is opened.
	virtual std::vector<std::string> bootLoaders() = 0;
	// Whether a device sits at `key` on the bus as bootLoaders() last found
	// it, or as seen since: the unit there has not left yet. Not the HID
	// manager's list, which keeps a unit open while its reads are paused
	// (no view attached).
	virtual bool onBus(const std::string& key) = 0;
	// Opens, detaches a kernel driver from and claims interface 0 of the
	// boot loader at `key`; false when it is not there or does not allow it.
	virtual bool openBootLoader(const std::string& key) = 0;
	// Releases interface 0 and closes the handle.
	virtual void closeBootLoader() = 0;
	// The HID usage the open boot loader's report descriptor names (the
	// model it serves), 0 when it names none.
	virtual uint16_t bootLoaderUsage() = 0;
	// One HID SET_REPORT control transfer (0x21, 9, 0x0200, 0) to the boot
	// loader; the byte count or a negative error (also without a handle).
	virtual int bootLoaderSetReport(const uint8_t* data, int length, int timeoutMs) = 0;

	// Folders that may hold the "firmware" tree, in search order.
	virtual std::vector<std::string> firmwareFolders() = 0;
};
