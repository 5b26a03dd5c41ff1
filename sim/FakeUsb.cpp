// A libusb-0.1 stand-in: the C functions of <usb.h> over the simulated bus of
// SimUsbDevice.h. Linked into tests instead of -lusb, or preloaded into the
// host (libnb_fakeusb.so) so that the unchanged module sees simulated units.
#include "sim/SimUsbDevice.h"

#include <usb.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

namespace nbsim {
void plugDevicesFromEnvironment(); // SimEnvironment.cpp
}

namespace {

using nbsim::SimUsbDevice;

// One device as libusb-0.1 shows it: the C structures live as long as the
// node, which outlives its place in the bus list while a handle holds it.
struct DeviceNode
{
	// Shared with the test, which can go on steering the device while the C side uses the node.
	std::shared_ptr<SimUsbDevice> sim;
	struct usb_device dev
	{};
	struct usb_config_descriptor config
	{};
	// The C structures above point into these three vectors, so they must not grow or move once
	// makeNode has returned.
	std::vector<struct usb_interface> interfaces;
	std::vector<struct usb_interface_descriptor> alternates;
	std::vector<std::vector<struct usb_endpoint_descriptor>> endpoints;
	std::vector<std::string> drivers;               // kernel driver per interface; detaching clears it
	std::map<int, const usb_dev_handle*> claimedBy; // like usbfs: one open handle per claimed interface
};

// Device numbers run from 2 to 127, as on a Linux bus.
constexpr std::uint8_t kFirstDevnum = 2;
constexpr std::uint8_t kLastDevnum = 127;

// All state of the simulated bus. A device enters plugged at once and listed at the next
// usb_find_devices. After an unplug it leaves plugged at once, moves from listed to retired at the
// next find, and is dropped at the find after that, unless an open handle still holds it.
struct Bus
{
	// Guards the members below as well as the drivers and claims of the nodes and handles. It is
	// not recursive: nodeOf and takeDeviceNumber expect it to be held, while refused takes it
	// itself and must be called without it.
	std::mutex lock;
	std::vector<std::shared_ptr<DeviceNode>> plugged; // present on the bus
	std::vector<std::shared_ptr<DeviceNode>> listed;  // linked into the C list
	std::vector<std::shared_ptr<DeviceNode>> retired; // left the list at the last find
	struct usb_bus bus
	{};
	bool bussesFound = false;
	std::uint8_t nextDevnum = kFirstDevnum;
	int openHandles = 0;
	int claims = 0; // interfaces claimed through open handles
	long enumerations = 0;
	std::vector<nbsim::Refusal> refusals;
	bool environmentRead = false;
};

Bus& theBus()
{
	static Bus* bus = new Bus; // never destroyed: handles may outlive static teardown
	return *bus;
}

// One buffer per thread, so a failure in one thread does not overwrite the text another is about
// to read. Success does not reset it.
thread_local char errorText[128] = "no error";

// Takes a negative errno value and returns it unchanged, so that a caller can record the text and
// return the code in one statement.
int fail(int code, const char* what)
{
	std::snprintf(errorText, sizeof errorText, "%s: %s", what, std::strerror(-code));
	return code;
}

// Builds the descriptor tree of one device: a single configuration in which each interface has one
// alternate setting. The caller puts the node on the bus.
std::shared_ptr<DeviceNode> makeNode(std::shared_ptr<SimUsbDevice> sim, std::uint8_t devnum)
{
	auto node = std::make_shared<DeviceNode>();
	node->sim = std::move(sim);
	const std::vector<nbsim::SimInterface> ifaces = node->sim->interfaces();
	// Sized before the loop, because the loop stores addresses of elements; growing these vectors
	// later would leave those pointers dangling.
	node->alternates.resize(ifaces.size());
	node->interfaces.resize(ifaces.size());
	node->endpoints.resize(ifaces.size());
	for (std::size_t i = 0; i < ifaces.size(); ++i)
	{
		for (const nbsim::SimEndpoint& e : ifaces[i].endpoints)
		{
			struct usb_endpoint_descriptor d
			{};
			d.bLength = USB_DT_ENDPOINT_SIZE;
			d.bDescriptorType = USB_DT_ENDPOINT;
			d.bEndpointAddress = e.address;
			d.bmAttributes = e.attributes;
			d.wMaxPacketSize = e.maxPacketSize;
			d.bInterval = 1;
			node->endpoints[i].push_back(d);
		}
		struct usb_interface_descriptor& a = node->alternates[i];
		a.bLength = USB_DT_INTERFACE_SIZE;
		a.bDescriptorType = USB_DT_INTERFACE;
		a.bInterfaceNumber = ifaces[i].number;
		a.bNumEndpoints = static_cast<std::uint8_t>(node->endpoints[i].size());
		a.bInterfaceClass = ifaces[i].interfaceClass;
		a.bInterfaceSubClass = ifaces[i].subClass;
		a.bInterfaceProtocol = ifaces[i].protocol;
		// Taken only after the last push_back of this interface, when its endpoint array no longer
		// moves.
		a.endpoint = node->endpoints[i].empty() ? nullptr : node->endpoints[i].data();
		node->interfaces[i].altsetting = &a;
		node->interfaces[i].num_altsetting = 1;
		node->drivers.push_back(ifaces[i].kernelDriver);
	}
	node->config.bLength = USB_DT_CONFIG_SIZE;
	node->config.bDescriptorType = USB_DT_CONFIG;
	node->config.bNumInterfaces = static_cast<std::uint8_t>(ifaces.size());
	node->config.bConfigurationValue = 1;
	node->config.interface = node->interfaces.empty() ? nullptr : node->interfaces.data();

	struct usb_device& d = node->dev;
	// The file name is the device number in three digits: "002" for 2.
	std::snprintf(d.filename, sizeof d.filename, "%03u", devnum);
	d.devnum = devnum;
	d.descriptor.bLength = USB_DT_DEVICE_SIZE;
	d.descriptor.bDescriptorType = USB_DT_DEVICE;
	d.descriptor.bcdUSB = 0x0200;
	d.descriptor.bMaxPacketSize0 = 64;
	d.descriptor.idVendor = node->sim->vendorId();
	d.descriptor.idProduct = node->sim->productId();
	d.descriptor.bNumConfigurations = 1;
	d.config = &node->config;
	return node;
}

// A number a device on the bus or in the last list still has is skipped, as
// the kernel does.
std::uint8_t takeDeviceNumber(Bus& b)
{
	// The retired list counts too, since a caller may still be walking those nodes and would see
	// one number twice.
	const auto inUse = [&b](std::uint8_t number) {
		for (const auto* list : {&b.plugged, &b.listed, &b.retired})
			for (const auto& n : *list)
				if (n->dev.devnum == number)
					return true;
		return false;
	};
	std::uint8_t number = b.nextDevnum;
	// One try for each number from 2 to 127.
	for (int tries = kFirstDevnum; tries <= kLastDevnum; ++tries)
	{
		number = b.nextDevnum;
		// Moves on even past a number that was free, so a device unplugged and plugged again gets
		// a new one: first 2, then 3. After 127 it wraps to 2.
		b.nextDevnum = number == kLastDevnum ? kFirstDevnum : static_cast<std::uint8_t>(number + 1);
		if (!inUse(number))
			break;
	}
	return number;
}

// Compares addresses without following dev, so null or a pointer to a node that has left the lists
// gives null. The returned reference keeps the node alive for the caller.
std::shared_ptr<DeviceNode> nodeOf(const struct usb_device* dev)
{
	Bus& b = theBus();
	for (const auto* list : {&b.listed, &b.retired, &b.plugged})
		for (const auto& n : *list)
			if (&n->dev == dev)
				return n;
	return nullptr;
}

// Whether the test refused this call now: takes the refusal's turn under
// the bus's lock and runs its first action without it. Returns the error to
// fail with, or 0.
int refused(nbsim::UsbCall call)
{
	Bus& b = theBus();
	std::function<void()> first;
	int error = 0;
	{
		std::lock_guard<std::mutex> g(b.lock);
		// Only the first entry for this call counts; later ones for the same call wait until it is
		// used up. With skip 1 and times 2, the first call passes, the next two fail and the
		// fourth passes.
		for (auto it = b.refusals.begin(); it != b.refusals.end(); ++it)
		{
			if (it->call != call)
				continue;
			if (it->skip > 0)
			{
				--it->skip;
				return 0;
			}
			error = it->error;
			// Moved out and cleared, so the action runs at the first refused call and not at the
			// following ones.
			first = std::move(it->first);
			it->first = nullptr;
			if (--it->times <= 0)
				b.refusals.erase(it);
			break;
		}
	}
	// Run without the lock, because the action may itself plug or unplug a device, and those
	// functions take it.
	if (first)
		first();
	return error;
}

} // namespace

// An open device: keeps its node alive and holds one real descriptor.
struct usb_dev_handle
{
	std::shared_ptr<DeviceNode> node;
	int fd = -1;
	// Mirrors this handle's entries in the node's claimedBy; the two and the bus's claims count
	// change together.
	std::set<int> claimed;
};

// Declared by <usb.h> outside its extern "C" block.
struct usb_bus* usb_busses = nullptr;

extern "C" {

void usb_init(void)
{
	Bus& b = theBus();
	bool readEnvironment = false;
	{
		// The flag is set under the lock, so only one caller goes on to read the environment. The
		// call itself comes after the lock is released, since plug takes it again.
		std::lock_guard<std::mutex> g(b.lock);
		readEnvironment = !b.environmentRead;
		b.environmentRead = true;
	}
	if (readEnvironment)
		nbsim::plugDevicesFromEnvironment();
}

void usb_set_debug(int) {}

char* usb_strerror(void) { return errorText; }

// Returns the number of changes, as libusb does: 1 the first time, 0 afterwards. Until then
// usb_get_busses gives null.
int usb_find_busses(void)
{
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	if (b.bussesFound)
		return 0;
	b.bussesFound = true;
	std::snprintf(b.bus.dirname, sizeof b.bus.dirname, "001");
	b.bus.location = 1;
	usb_busses = &b.bus;
	return 1;
}

// Brings the C list up to date with the bus; plug and unplug alone do not touch it. The result
// counts departures and arrivals together, so one device replaced by another gives 2.
int usb_find_devices(void)
{
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	++b.enumerations;
	int changes = 0;
	for (const auto& n : b.listed)
		if (std::find(b.plugged.begin(), b.plugged.end(), n) == b.plugged.end())
			++changes;
	for (const auto& n : b.plugged)
		if (std::find(b.listed.begin(), b.listed.end(), n) == b.listed.end())
			++changes;
	// Nodes that leave the list stay alive for one more find, so that a list
	// walked by another thread a moment ago does not point at freed memory.
	b.retired.clear();
	// Must run before listed is overwritten, as it needs the old list to see what has left.
	for (const auto& n : b.listed)
		if (std::find(b.plugged.begin(), b.plugged.end(), n) == b.plugged.end())
			b.retired.push_back(n);
	b.listed = b.plugged;
	struct usb_device* prev = nullptr;
	// Links all nodes anew, since a neighbour may have gone or come even where the node itself
	// stayed.
	for (const auto& n : b.listed)
	{
		n->dev.prev = prev;
		n->dev.next = nullptr;
		n->dev.bus = &b.bus;
		if (prev)
			prev->next = &n->dev;
		prev = &n->dev;
	}
	b.bus.devices = b.listed.empty() ? nullptr : &b.listed.front()->dev;
	return changes;
}

struct usb_bus* usb_get_busses(void)
{
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	return b.bussesFound ? &b.bus : nullptr;
}

usb_dev_handle* usb_open(struct usb_device* dev)
{
	if (const int error = refused(nbsim::UsbCall::open))
	{
		fail(error, "usb_open");
		return nullptr;
	}
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	std::shared_ptr<DeviceNode> node = nodeOf(dev);
	// A device unplugged since the last find is still in the list, so being found is not enough.
	if (!node || !node->sim->attached())
	{
		fail(nbsim::kErrNoDevice, "usb_open");
		return nullptr;
	}
	// A real descriptor stands behind each handle, so a handle that is never closed also shows up
	// as an open descriptor of the process.
	const int fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
	if (fd < 0)
	{
		fail(-errno, "usb_open");
		return nullptr;
	}
	auto* h = new usb_dev_handle;
	h->node = std::move(node);
	h->fd = fd;
	++b.openHandles;
	return h;
}

int usb_close(usb_dev_handle* dev)
{
	if (!dev)
		return nbsim::kErrInvalid;
	Bus& b = theBus();
	{
		std::lock_guard<std::mutex> g(b.lock);
		// The descriptor goes with the count, so that a test that sees no
		// handle open finds no descriptor left either.
		::close(dev->fd);
		--b.openHandles;
		// Closing a handle gives its claimed interfaces back.
		for (const int interface : dev->claimed)
			dev->node->claimedBy.erase(interface);
		b.claims -= static_cast<int>(dev->claimed.size());
	}
	// Can drop the last reference to the node, after which the pointer usb_device gave for this
	// handle is no longer valid.
	delete dev;
	return 0;
}

struct usb_device* usb_device(usb_dev_handle* dev) { return dev ? &dev->node->dev : nullptr; }

// Success means that a kernel driver is bound. An interface without one, or one out of range,
// gives -ENODATA; a name too long for the buffer is cut.
int usb_get_driver_np(usb_dev_handle* dev, int interface, char* name, unsigned int namelen)
{
	if (!dev)
		return nbsim::kErrInvalid;
	if (const int error = refused(nbsim::UsbCall::getDriver))
		return fail(error, "usb_get_driver_np");
	std::lock_guard<std::mutex> g(theBus().lock);
	if (!dev->node->sim->attached())
		return fail(nbsim::kErrNoDevice, "usb_get_driver_np");
	if (interface < 0 || static_cast<std::size_t>(interface) >= dev->node->drivers.size() ||
	    dev->node->drivers[interface].empty())
		return fail(-ENODATA, "usb_get_driver_np");
	if (name && namelen > 0)
		std::snprintf(name, namelen, "%s", dev->node->drivers[interface].c_str());
	return 0;
}

int usb_detach_kernel_driver_np(usb_dev_handle* dev, int interface)
{
	if (!dev)
		return nbsim::kErrInvalid;
	if (const int error = refused(nbsim::UsbCall::detachDriver))
		return fail(error, "usb_detach_kernel_driver_np");
	std::lock_guard<std::mutex> g(theBus().lock);
	if (!dev->node->sim->attached())
		return fail(nbsim::kErrNoDevice, "usb_detach_kernel_driver_np");
	if (interface < 0 || static_cast<std::size_t>(interface) >= dev->node->drivers.size() ||
	    dev->node->drivers[interface].empty())
		return fail(-ENODATA, "usb_detach_kernel_driver_np");
	// Nothing binds the driver again on release or close. Only a new plug, which builds a new
	// node, brings the name back; a second detach gives -ENODATA.
	dev->node->drivers[interface].clear();
	return 0;
}

int usb_set_configuration(usb_dev_handle* dev, int configuration)
{
	if (!dev)
		return nbsim::kErrInvalid;
	// 1 is the bConfigurationValue that makeNode gives the only configuration.
	return configuration == 1 ? 0 : fail(nbsim::kErrInvalid, "usb_set_configuration");
}

int usb_claim_interface(usb_dev_handle* dev, int interface)
{
	if (!dev)
		return nbsim::kErrInvalid;
	if (const int error = refused(nbsim::UsbCall::claim))
		return fail(error, "usb_claim_interface");
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	if (!dev->node->sim->attached())
		return fail(nbsim::kErrNoDevice, "usb_claim_interface");
	if (interface < 0 || static_cast<std::size_t>(interface) >= dev->node->drivers.size())
		return fail(-ENOENT, "usb_claim_interface");
	// A bound kernel driver blocks the claim, so usb_detach_kernel_driver_np has to come first.
	if (!dev->node->drivers[interface].empty())
		return fail(-EBUSY, "usb_claim_interface");
	const auto owner = dev->node->claimedBy.find(interface);
	if (owner != dev->node->claimedBy.end() && owner->second != dev)
		return fail(-EBUSY, "usb_claim_interface");
	dev->node->claimedBy[interface] = dev;
	// Claiming again through the same handle succeeds but is counted once.
	if (dev->claimed.insert(interface).second)
		++b.claims;
	return 0;
}

// Works after an unplug too, since it asks only whether this handle holds the claim.
int usb_release_interface(usb_dev_handle* dev, int interface)
{
	if (!dev)
		return nbsim::kErrInvalid;
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	if (!dev->claimed.erase(interface))
		return fail(nbsim::kErrInvalid, "usb_release_interface");
	--b.claims;
	dev->node->claimedBy.erase(interface);
	return 0;
}

int usb_set_altinterface(usb_dev_handle* dev, int alternate)
{
	// makeNode gives each interface a single setting, number 0.
	return dev && alternate == 0 ? 0 : nbsim::kErrInvalid;
}

// These three accept any open handle and change nothing.
int usb_resetep(usb_dev_handle* dev, unsigned int) { return dev ? 0 : nbsim::kErrInvalid; }
int usb_clear_halt(usb_dev_handle* dev, unsigned int) { return dev ? 0 : nbsim::kErrInvalid; }
int usb_reset(usb_dev_handle* dev) { return dev ? 0 : nbsim::kErrInvalid; }

int usb_control_msg(usb_dev_handle* dev, int requesttype, int request, int value, int index, char* bytes,
                    int size, int timeout)
{
	if (!dev || size < 0)
		return nbsim::kErrInvalid;
	if (const int error = refused(nbsim::UsbCall::controlMsg))
		return fail(error, "usb_control_msg");
	// From here on the bus lock is not held, so a transfer that waits does not block other threads
	// from plugging, unplugging or using another handle.
	const std::shared_ptr<SimUsbDevice> sim = dev->node->sim;
	if (!sim->attached())
	{
		// A clear direction bit means host to device. Only such writes are counted; a read from a
		// removed device just fails.
		if (!(requesttype & USB_ENDPOINT_IN))
			sim->countWriteAfterRemoval();
		return fail(nbsim::kErrNoDevice, "usb_control_msg");
	}
	const int r = sim->controlTransfer(requesttype, request, value, index,
	                                   reinterpret_cast<unsigned char*>(bytes), size, timeout);
	// A negative result is an error code and goes through fail; a positive one is capped at the
	// size the caller asked for.
	return r < 0 ? fail(r, "usb_control_msg") : std::min(r, size);
}

int usb_interrupt_read(usb_dev_handle* dev, int ep, char* bytes, int size, int timeout)
{
	if (!dev || size < 0)
		return nbsim::kErrInvalid;
	// A refusal is looked up before the device is asked, so a refused read consumes nothing from
	// it. Bulk reads arrive here as well and share the interruptRead refusals.
	if (const int error = refused(nbsim::UsbCall::interruptRead))
		return fail(error, "usb_interrupt_read");
	const std::shared_ptr<SimUsbDevice> sim = dev->node->sim;
	if (!sim->attached())
		return fail(nbsim::kErrNoDevice, "usb_interrupt_read");
	const int r = sim->interruptRead(ep, reinterpret_cast<unsigned char*>(bytes), size, timeout);
	return r < 0 ? fail(r, "usb_interrupt_read") : std::min(r, size);
}

int usb_interrupt_write(usb_dev_handle* dev, int ep, const char* bytes, int size, int timeout)
{
	if (!dev || size < 0)
		return nbsim::kErrInvalid;
	if (const int error = refused(nbsim::UsbCall::interruptWrite))
		return fail(error, "usb_interrupt_write");
	const std::shared_ptr<SimUsbDevice> sim = dev->node->sim;
	if (!sim->attached())
	{
		// Every transfer here is a write, so no direction test is needed before counting.
		sim->countWriteAfterRemoval();
		return fail(nbsim::kErrNoDevice, "usb_interrupt_write");
	}
	const int r = sim->interruptWrite(ep, reinterpret_cast<const unsigned char*>(bytes), size, timeout);
	return r < 0 ? fail(r, "usb_interrupt_write") : r;
}

// Bulk transfers go the same way as interrupt transfers on a simulated device.
int usb_bulk_write(usb_dev_handle* dev, int ep, const char* bytes, int size, int timeout)
{
	return usb_interrupt_write(dev, ep, bytes, size, timeout);
}

int usb_bulk_read(usb_dev_handle* dev, int ep, char* bytes, int size, int timeout)
{
	return usb_interrupt_read(dev, ep, bytes, size, timeout);
}

int usb_get_descriptor(usb_dev_handle* udev, unsigned char type, unsigned char index, void* buf, int size)
{
	// The descriptor type goes in the high byte of the value and the index in the low byte: type 3
	// with index 2 gives 0x0302. Going through usb_control_msg makes it subject to controlMsg
	// refusals.
	return usb_control_msg(udev, USB_ENDPOINT_IN, USB_REQ_GET_DESCRIPTOR, (type << 8) + index, 0,
	                       static_cast<char*>(buf), size, 1000);
}

int usb_get_descriptor_by_endpoint(usb_dev_handle* udev, int ep, unsigned char type, unsigned char index,
                                   void* buf, int size)
{
	return usb_control_msg(udev, USB_ENDPOINT_IN | (ep & 0xFF), USB_REQ_GET_DESCRIPTOR, (type << 8) + index,
	                       0, static_cast<char*>(buf), size, 1000);
}

int usb_get_string(usb_dev_handle* dev, int index, int langid, char* buf, size_t buflen)
{
	return usb_control_msg(dev, USB_ENDPOINT_IN, USB_REQ_GET_DESCRIPTOR, (USB_DT_STRING << 8) + index, langid,
	                       buf, static_cast<int>(buflen), 1000);
}

// Fails for every index without asking the device. The buffer is emptied first, so a caller that
// ignores the result reads an empty string.
int usb_get_string_simple(usb_dev_handle* dev, int, char* buf, size_t buflen)
{
	if (!dev || !buf || buflen == 0)
		return nbsim::kErrInvalid;
	buf[0] = '\0';
	return fail(nbsim::kErrPipe, "usb_get_string_simple");
}

} // extern "C"

namespace nbsim {

// Puts a device on the bus; null or one that is already there is ignored. The C list shows it
// after the next usb_find_devices.
void plug(std::shared_ptr<SimUsbDevice> device)
{
	if (!device)
		return;
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	for (const auto& n : b.plugged)
		if (n->sim == device)
			return;
	// Called with the bus locked, so the device must not call back into a function here that takes
	// the lock. It comes before the numbering, so a device that declines uses up no number.
	device->attachedChanged(true);
	if (!device->attached())
		return; // it declined, as a unit set to MIDI only does
	b.plugged.push_back(makeNode(std::move(device), takeDeviceNumber(b)));
}

void unplug(const std::shared_ptr<SimUsbDevice>& device)
{
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	for (auto it = b.plugged.begin(); it != b.plugged.end(); ++it)
	{
		if ((*it)->sim == device)
		{
			// The node may live on in the C list and in open handles; their calls then fail once
			// the device reports itself as not attached.
			device->attachedChanged(false);
			b.plugged.erase(it);
			return;
		}
	}
}

void restartNumbering()
{
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	// Numbers still in use are skipped all the same, so the next device gets 2 only if that is
	// free.
	b.nextDevnum = kFirstDevnum;
}

// Takes no lock, so the handle must stay open during the call.
std::shared_ptr<SimUsbDevice> deviceOf(const usb_dev_handle* handle)
{
	return handle ? handle->node->sim : nullptr;
}

void unplugAll()
{
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	for (const auto& n : b.plugged)
		n->sim->attachedChanged(false);
	b.plugged.clear();
}

// Returns a copy in the order of plugging, which the caller can walk without the lock while the
// bus changes.
std::vector<std::shared_ptr<SimUsbDevice>> pluggedDevices()
{
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	std::vector<std::shared_ptr<SimUsbDevice>> out;
	for (const auto& n : b.plugged)
		out.push_back(n->sim);
	return out;
}

// Counts each usb_find_devices call, including those that found no change.
long enumerationCount()
{
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	return b.enumerations;
}

int openHandleCount()
{
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	return b.openHandles;
}

// Closing a handle lowers this by the claims it still held, so it returns to 0 even without
// explicit releases.
int claimedInterfaceCount()
{
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	return b.claims;
}

void refuse(Refusal refusal)
{
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	// Appended at the end, so refusals of the same call take effect in the order in which they
	// were added.
	b.refusals.push_back(std::move(refusal));
}

void clearRefusals()
{
	Bus& b = theBus();
	std::lock_guard<std::mutex> g(b.lock);
	// Drops what is left of each refusal; an action that has not run yet is discarded with it.
	b.refusals.clear();
}

} // namespace nbsim
