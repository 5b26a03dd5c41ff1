#include "core/firmware/QV_Firmware_System.h"

#include "core/firmware/FirmwareImages.h"
#include "core/hid/HID_Platform.h"
#include "core/hid/RawHid.h"

#include <usb.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kHalfKayVendor = 0x16C0;
constexpr int kHalfKayProduct = 0x0478;

// Opens, frees from a kernel driver and claims interface 0; null on failure.
usb_dev_handle* claimBootLoader(struct usb_device* device)
{
	usb_dev_handle* handle = usb_open(device);
	if (!handle)
		return nullptr;
	char driver[64];
	if (usb_get_driver_np(handle, 0, driver, sizeof driver) == 0 &&
	    usb_detach_kernel_driver_np(handle, 0) < 0)
	{
		usb_close(handle);
		return nullptr;
	}
	if (usb_claim_interface(handle, 0) < 0)
	{
		usb_close(handle);
		return nullptr;
	}
	return handle;
}

// Calls visit(bus, device) for each device on the buses, in bus and device
// order, until it returns true. libusb-0.1 keeps one bus list for the
// process; the walk rebuilds it, so it runs under the locks the worker's
// rescan holds, in the same order.
template <class Visit>
void forEachDevice(Visit visit)
{
	auto lock = HID_Platform::Get().lockDevices();
	std::lock_guard<std::mutex> enumerating(usbEnumerationLock());
	usb_init();
	usb_find_busses();
	usb_find_devices();
	for (struct usb_bus* bus = usb_get_busses(); bus; bus = bus->next)
		for (struct usb_device* device = bus->devices; device; device = device->next)
			if (visit(bus, device))
				return;
}

// As forEachDevice, for each boot loader.
template <class Visit>
void forEachBootLoader(Visit visit)
{
	forEachDevice([&](struct usb_bus* bus, struct usb_device* device) {
		return device->descriptor.idVendor == kHalfKayVendor &&
		       device->descriptor.idProduct == kHalfKayProduct && visit(bus, device);
	});
}

} // namespace

QV_Firmware_System& QV_Firmware_System::get()
{
	static QV_Firmware_System instance;
	return instance;
}

bool QV_Firmware_System::openUnit(const std::string& key, uint16_t& usage, uint16_t& productId)
{
	if (key.empty())
		return false;
	HID_Platform& manager = HID_Platform::Get();
	auto lock = manager.lockDevices();
	for (const auto& entry : manager.devices)
		if (entry->open && entry->location == key)
		{
			usage = entry->usage;
			productId = entry->pid;
			return true;
		}
	return false;
}

void QV_Firmware_System::setExpectingReboot(bool on)
{
	HID_Platform& manager = HID_Platform::Get();
	manager.awaitRebootedUnit(0, {});
	manager.forgetHeldUnit();
	manager.expectingReboot = on;
}

void QV_Firmware_System::awaitRebootedUnit(uint16_t usage, const std::string& loaderKey)
{
	// The unit is in its loader now: every other device on the bus is
	// another, also one that waits there for a place in a full list.
	std::vector<std::string> others;
	forEachDevice([&](struct usb_bus* bus, struct usb_device* device) {
		if (std::string key = usbLocation(bus, device); key != loaderKey)
			others.push_back(std::move(key));
		return false;
	});
	HID_Platform::Get().awaitRebootedUnit(usage, loaderKey, std::move(others));
}

void QV_Firmware_System::forgetAwaitedUsage() { HID_Platform::Get().awaitedUsage = 0; }

bool QV_Firmware_System::rebootedUnitAwaited() { return HID_Platform::Get().expectingReboot.load(); }

std::uint64_t QV_Firmware_System::busRescans() { return HID_Platform::Get().rescans.load(); }

bool QV_Firmware_System::endRebootWait()
{
	HID_Platform& manager = HID_Platform::Get();
	// The rescan that finds the unit takes the flag in one step too: one of
	// the two ends the wait.
	if (!manager.expectingReboot.exchange(false))
		return false;
	manager.awaitRebootedUnit(0, {});
	manager.forgetHeldUnit();
	return true;
}

void QV_Firmware_System::rebuildUnitList() { HID_Platform::Get().rebuildRequested = true; }

bool QV_Firmware_System::bootLoaderIsOpen() { return HID_Platform::Get().halfKay.load() != nullptr; }

std::vector<std::string> QV_Firmware_System::bootLoaders()
{
	std::vector<std::string> keys;
	forEachBootLoader([&](struct usb_bus* bus, struct usb_device* device) {
		keys.push_back(usbLocation(bus, device));
		return false;
	});
	return keys;
}

// The bus list the search for boot loaders has just rebuilt (or a rescan
// since): no enumeration of its own.
bool QV_Firmware_System::onBus(const std::string& key) { return listedOnBus(key); }

bool QV_Firmware_System::openBootLoader(const std::string& key)
{
	HID_Platform& manager = HID_Platform::Get();
	bool opened = false;
	forEachBootLoader([&](struct usb_bus* bus, struct usb_device* device) {
		if (usbLocation(bus, device) != key)
			return false;
		if (usb_dev_handle* handle = claimBootLoader(device))
		{
			manager.halfKay = handle;
			opened = true;
		}
		return true;
	});
	return opened;
}

void QV_Firmware_System::closeBootLoader()
{
	if (usb_dev_handle* handle = HID_Platform::Get().halfKay.exchange(nullptr))
	{
		usb_release_interface(handle, 0);
		usb_close(handle);
	}
}

uint16_t QV_Firmware_System::bootLoaderUsage()
{
	usb_dev_handle* handle = HID_Platform::Get().halfKay.load();
	uint32_t page = 0, usage = 0;
	if (!handle || !readReportUsage(handle, 0, page, usage) || usage > 0xFFFF)
		return 0;
	return static_cast<uint16_t>(usage);
}

int QV_Firmware_System::bootLoaderSetReport(const uint8_t* data, int length, int timeoutMs)
{
	usb_dev_handle* handle = HID_Platform::Get().halfKay.load();
	if (!handle)
		return -1;
	// HID SET_REPORT: class request to the interface, output report 0.
	return usb_control_msg(handle, 0x21, 9, 0x0200, 0, reinterpret_cast<char*>(const_cast<uint8_t*>(data)),
	                       length, timeoutMs);
}

std::vector<std::string> QV_Firmware_System::firmwareFolders() { return firmwareSearchFolders(); }
