#pragma once
// Finding the units on the USB buses (libusb-0.1): a unit is an interface of
// a device 0x16C0 whose product id is in the product-id list, of class HID
// 3/0/0 with an IN endpoint, whose report descriptor names the wanted usage
// page and a usage in the usage list. Both lists match from their second
// entry on: the first entry of each is never matched. Progress is printed to
// standard output.
#include <cstdint>
#include <mutex>
#include <string>

class QV_HID_Manager_Base;
struct usb_bus;
struct usb_dev_handle;
struct usb_device;

inline constexpr std::uint16_t kUnitVendorId = 0x16C0;

// True when value equals one of list[1] .. list[count - 1].
bool matchesListAfterFirst(const int* list, int count, int value);

// Walks a HID report descriptor for the first usage page and usage. True
// when both were found non-zero; items that reach past the end are not used.
bool walkReportDescriptor(const std::uint8_t* descriptor, int length, std::uint32_t& usagePage,
                          std::uint32_t& usage);

// Reads the report descriptor of interface `iface` of an open device and
// walks it (walkReportDescriptor); false when it could not be read or names
// no usage.
bool readReportUsage(usb_dev_handle* handle, int iface, std::uint32_t& usagePage, std::uint32_t& usage);

// Matching interfaces on all buses, not capped; nothing is left open.
// Interfaces that `manager` holds open count without being claimed again
// (`held`, when given, receives their number); the caller then holds the
// manager's device-list lock.
int rawhid_count(const int* pidList, int numPids, int usagePage, const int* usageList, int numUsages,
                 const QV_HID_Manager_Base* manager = nullptr, int* held = nullptr);

// Closes every entry of the manager's list and opens up to four units into
// it, in bus and device order; returns the number opened. The caller holds
// the manager's device-list lock.
int rawhid_open(QV_HID_Manager_Base* manager, const int* pidList, int numPids, int usagePage,
                const int* usageList, int numUsages);

// Where a device is on the bus, "001/004": the bus and device file names,
// the key of a unit (and of a boot loader) while it stays plugged.
std::string usbLocation(const struct usb_bus* bus, const struct usb_device* dev);

// Whether the bus list of the last enumeration holds a device at `key`
// (usbLocation), without enumerating again: what the last rescan saw, when
// the caller holds the manager's device-list lock, under which the boot
// loader's search enumerates too.
bool listedOnBus(const std::string& key);

// libusb-0.1 keeps one bus list for the process and is not thread-safe:
// whoever enumerates (usb_find_busses, usb_find_devices, walking the list)
// holds this lock, the rescans here as well as the firmware updater's search
// for the boot loader. Taken after the manager's device-list lock, never
// before it.
std::mutex& usbEnumerationLock();

// The progress lines on standard output (on by default; benchmarks and
// soak runs switch them off).
void setHidTraceEnabled(bool enabled);
