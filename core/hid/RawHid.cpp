#include "core/hid/RawHid.h"

#include "core/hid/QV_HID_Manager_Base.h"
#include "core/services/QV_Log.h"

#include <usb.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

std::atomic<bool> traceEnabled{true};

void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void trace(const char* format, ...)
{
	if (!traceEnabled.load(std::memory_order_relaxed))
		return;
	va_list args;
	va_start(args, format);
	std::vprintf(format, args);
	va_end(args);
}

// One claimed interface whose descriptor matched.
struct Match
{
	usb_dev_handle* handle;
	int iface;
	int epIn;
	int epOut;
	std::uint16_t pid;
	std::uint16_t usage;
	std::string location;
};

// Whether the manager holds this interface open already. Only one handle can
// claim an interface, so a unit in use would fail the claim and not be
// counted: every rescan would then find fewer units than are open.
bool heldOpen(const QV_HID_Manager_Base* manager, const std::string& location, int iface)
{
	if (!manager)
		return false;
	for (const auto& entry : manager->devices)
		if (entry->open && entry->iface == iface && entry->location == location)
			return true;
	return false;
}

enum class Verdict
{
	release,
	keep,
	keepAndStop
};

// A device of the maker with a wanted product id and interfaces to look at.
bool isCandidate(const struct usb_device* dev, const int* pidList, int numPids)
{
	if (dev->descriptor.idVendor != kUnitVendorId ||
	    !matchesListAfterFirst(pidList, numPids, dev->descriptor.idProduct))
		return false;
	const struct usb_config_descriptor* config = dev->config;
	return dev->descriptor.bNumConfigurations >= 1 && config && config->bNumInterfaces >= 1 &&
	       config->interface;
}

// The first alternate setting of interface i when it is a generic HID
// interface with endpoints.
const struct usb_interface_descriptor* genericHid(const struct usb_config_descriptor* config, int i)
{
	const struct usb_interface* iface = &config->interface[i];
	if (iface->num_altsetting < 1 || !iface->altsetting)
		return nullptr;
	const struct usb_interface_descriptor* alt = &iface->altsetting[0];
	trace("  type %d, %d, %d\n", alt->bInterfaceClass, alt->bInterfaceSubClass, alt->bInterfaceProtocol);
	if (alt->bInterfaceClass != 3 || alt->bInterfaceSubClass != 0 || alt->bInterfaceProtocol != 0 ||
	    alt->bNumEndpoints < 1 || !alt->endpoint)
		return nullptr;
	return alt;
}

// The first IN and the first OUT endpoint; 0 where there is none.
void findEndpoints(const struct usb_interface_descriptor* alt, int& epIn, int& epOut)
{
	epIn = epOut = 0;
	for (int e = 0; e < alt->bNumEndpoints; ++e)
	{
		const int address = alt->endpoint[e].bEndpointAddress;
		if ((address & 0x80) && !epIn)
		{
			epIn = address & 0x7F;
			trace("    IN endpoint %d\n", epIn);
		}
		else if (!(address & 0x80) && !epOut)
		{
			epOut = address;
			trace("    OUT endpoint %d\n", epOut);
		}
	}
}

// Detaches a kernel driver from interface i, when one holds it, and claims it.
bool claimInterface(usb_dev_handle* handle, int i)
{
	char driver[256] = {};
	if (usb_get_driver_np(handle, i, driver, sizeof driver - 1) >= 0)
	{
		trace("  in use by driver \"%s\"\n", driver);
		if (usb_detach_kernel_driver_np(handle, i) < 0)
		{
			trace("  unable to detach from kernel\n");
			return false;
		}
	}
	if (usb_claim_interface(handle, i) < 0)
	{
		trace("  unable claim interface %d\n", i);
		return false;
	}
	return true;
}

// The usage of interface i's report descriptor, when the descriptor names
// one of the wanted page (any page when wantedPage is 0) and usages.
bool readWantedUsage(usb_dev_handle* handle, int i, int wantedPage, const int* usageList, int numUsages,
                     std::uint32_t& usage)
{
	std::uint32_t page = 0;
	return readReportUsage(handle, i, page, usage) &&
	       (wantedPage <= 0 || page == static_cast<std::uint32_t>(wantedPage)) &&
	       matchesListAfterFirst(usageList, numUsages, static_cast<int>(usage));
}

// Examines every interface of one candidate device (see examineUnits); true
// when `decide` asked to stop.
template <typename Decide>
bool examineDevice(const struct usb_bus* bus, struct usb_device* dev, const QV_HID_Manager_Base* held,
                   int wantedPage, const int* usageList, int numUsages, Decide& decide)
{
	const struct usb_config_descriptor* config = dev->config;
	trace("device: vid=%04X, pic=%04X, with %d iface\n", dev->descriptor.idVendor, dev->descriptor.idProduct,
	      config->bNumInterfaces);
	usb_dev_handle* handle = nullptr;
	bool kept = false;
	bool stopAll = false;
	for (int i = 0; i < config->bNumInterfaces; ++i)
	{
		const struct usb_interface_descriptor* alt = genericHid(config, i);
		if (!alt)
			continue;
		int epIn = 0, epOut = 0;
		findEndpoints(alt, epIn, epOut);
		if (!epIn)
			continue;
		const std::string location = usbLocation(bus, dev);
		if (heldOpen(held, location, i))
		{
			decide(Match{nullptr, i, epIn, epOut, dev->descriptor.idProduct, 0, location});
			continue;
		}
		if (!handle)
		{
			handle = usb_open(dev);
			if (!handle)
			{
				trace("  unable to open device\n");
				break;
			}
		}
		trace("  hid interface (generic)\n");
		if (!claimInterface(handle, i))
			continue;
		std::uint32_t usage = 0;
		if (!readWantedUsage(handle, i, wantedPage, usageList, numUsages, usage))
		{
			usb_release_interface(handle, i);
			continue;
		}
		const Verdict verdict = decide(Match{handle, i, epIn, epOut, dev->descriptor.idProduct,
		                                     static_cast<std::uint16_t>(usage), location});
		if (verdict == Verdict::release)
		{
			usb_release_interface(handle, i);
			continue;
		}
		kept = true;
		if (verdict == Verdict::keepAndStop)
		{
			stopAll = true;
			break;
		}
	}
	if (handle && !kept)
		usb_close(handle);
	return stopAll;
}

// Examines every interface of every candidate device and hands each match,
// claimed, to `decide`. A released match gives its interface back; a device
// none of whose interfaces is kept is closed again.
// Interfaces that `held` holds open are handed to `decide` as they are,
// without a handle: they matched when they were opened.
template <typename Decide>
void examineUnits(const QV_HID_Manager_Base* held, const int* pidList, int numPids, int wantedPage,
                  const int* usageList, int numUsages, Decide decide)
{
	std::lock_guard<std::mutex> enumerating(usbEnumerationLock());
	usb_init();
	usb_find_busses();
	usb_find_devices();
	struct usb_bus* busses = usb_get_busses();
	if (!busses)
		return;
	for (struct usb_bus* bus = busses; bus; bus = bus->next)
		for (struct usb_device* dev = bus->devices; dev; dev = dev->next)
			if (isCandidate(dev, pidList, numPids) &&
			    examineDevice(bus, dev, held, wantedPage, usageList, numUsages, decide))
				return;
}

} // namespace

std::string usbLocation(const struct usb_bus* bus, const struct usb_device* dev)
{
	return std::string(bus->dirname) + "/" + dev->filename;
}

bool listedOnBus(const std::string& key)
{
	std::lock_guard<std::mutex> enumerating(usbEnumerationLock());
	for (struct usb_bus* bus = usb_get_busses(); bus; bus = bus->next)
		for (struct usb_device* dev = bus->devices; dev; dev = dev->next)
			if (usbLocation(bus, dev) == key)
				return true;
	return false;
}

std::mutex& usbEnumerationLock()
{
	static std::mutex lock;
	return lock;
}

void setHidTraceEnabled(bool enabled) { traceEnabled.store(enabled, std::memory_order_relaxed); }

bool matchesListAfterFirst(const int* list, int count, int value)
{
	if (!list)
		return false;
	for (int k = 1; k < count; ++k)
		if (list[k] == value)
			return true;
	return false;
}

bool readReportUsage(usb_dev_handle* handle, int iface, std::uint32_t& usagePage, std::uint32_t& usage)
{
	std::uint8_t descriptor[1024];
	int length = usb_control_msg(handle, 0x81, 6, 0x2200, iface, reinterpret_cast<char*>(descriptor),
	                             sizeof descriptor, 250);
	trace("  descriptor, len=%d\n", length);
	length = std::min<int>(length, sizeof descriptor);
	usagePage = 0;
	usage = 0;
	return length >= 2 && walkReportDescriptor(descriptor, length, usagePage, usage);
}

bool walkReportDescriptor(const std::uint8_t* d, int length, std::uint32_t& usagePage, std::uint32_t& usage)
{
	static constexpr int kDataSize[4] = {0, 1, 2, 4};
	usagePage = 0;
	usage = 0;
	int i = 0;
	while (i < length)
	{
		std::uint32_t tag = 0, value = 0;
		if (d[i] == 0xFE)
		{ // long item: its data is never a usage
			if (i + 5 >= length || i + d[i + 1] >= length)
				break;
			tag = d[i + 2];
			trace("  tag: %X, val %X\n", tag, value);
			if (tag == 0x04)
				usagePage = 0;
			else if (tag == 0x08)
				usage = 0;
			i += d[i + 1] + 6;
		}
		else
		{
			const int size = kDataSize[d[i] & 3];
			tag = d[i] & 0xFC;
			if (i + 1 + size >= length)
				break;
			if (size == 1)
				value = d[i + 1];
			else if (size == 2)
				value = d[i + 1] | (d[i + 2] << 8);
			else if (size == 4)
				value = d[i + 1] | (d[i + 2] << 8) | (d[i + 3] << 16) |
				        (static_cast<std::uint32_t>(d[i + 4]) << 24);
			trace("  tag: %X, val %X\n", tag, value);
			if (tag == 0x04)
				usagePage = value;
			else if (tag == 0x08)
				usage = value;
			i += 1 + size;
		}
		if (usagePage != 0 && usage != 0)
			return true;
	}
	return false;
}

int rawhid_count(const int* pidList, int numPids, int usagePage, const int* usageList, int numUsages,
                 const QV_HID_Manager_Base* manager, int* held)
{
	int count = 0, heldOpen = 0;
	examineUnits(manager, pidList, numPids, usagePage, usageList, numUsages, [&](const Match& m) {
		++count;
		if (!m.handle)
			++heldOpen;
		return Verdict::release;
	});
	if (held)
		*held = heldOpen;
	return count;
}

int rawhid_open(QV_HID_Manager_Base* manager, const int* pidList, int numPids, int usagePage,
                const int* usageList, int numUsages)
{
	if (manager->expectingReboot)
		QV_Log::Get().i_writeToLog("free_all_hid...");
	// Indexes of the old list name their units by key from now on.
	manager->retireListGeneration();
	for (auto& entry : manager->devices)
		manager->hid_close(entry.get());
	manager->devices.clear();
	trace("rawhid_open, max=%d\n", kMaxUnits);
	int count = 0;
	// The list was emptied above, so every interface is claimed afresh.
	examineUnits(nullptr, pidList, numPids, usagePage, usageList, numUsages, [&](const Match& m) {
		auto entry = std::make_unique<hid_struct>();
		entry->handle = m.handle;
		entry->open = 1;
		entry->iface = m.iface;
		entry->epIn = m.epIn;
		entry->epOut = m.epOut;
		entry->pid = m.pid;
		entry->usage = m.usage;
		entry->location = m.location;
		manager->devices.push_back(std::move(entry));
		return ++count >= kMaxUnits ? Verdict::keepAndStop : Verdict::keep;
	});
	return count;
}
