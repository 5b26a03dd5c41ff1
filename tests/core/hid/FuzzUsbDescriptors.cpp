// What a USB device presents on the bus, as any device could: its ids, its
// interface list (class codes, endpoints, a kernel driver) and each
// interface's HID report descriptor, through the unit search (counting and
// opening, over the fake libusb) and the report descriptor walk alone.
//
// Input: records of devices, up to four, each
//   bytes 0-1   vendor id (0xFFFF: the units' vendor), bytes 2-3 product id
//   byte 4      bits 0-2 interfaces (up to 4)
//   per interface: byte 0 class, byte 1 subclass, byte 2 protocol,
//               byte 3 bits 0-2 endpoints (up to 4), bit 3 a kernel driver,
//               bit 4 the descriptor request fails; one address byte per
//               endpoint; a length byte and that many descriptor bytes
#include "core/hid/HID_Platform.h"
#include "core/hid/RawHid.h"
#include "core/state/SharedState.h"
#include "sim/SimUsbDevice.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class Reader
{
public:
	Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
	bool more() const { return at_ < size_; }
	std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
	std::uint16_t word()
	{
		const std::uint16_t low = byte();
		return static_cast<std::uint16_t>(low | byte() << 8);
	}
	std::vector<std::uint8_t> bytes(std::size_t n)
	{
		n = std::min(n, size_ - at_);
		std::vector<std::uint8_t> out(data_ + at_, data_ + at_ + n);
		at_ += n;
		return out;
	}

private:
	const std::uint8_t* data_;
	std::size_t size_;
	std::size_t at_ = 0;
};

class FuzzDevice : public nbsim::SimUsbDevice
{
public:
	std::uint16_t vendor = 0;
	std::uint16_t product = 0;
	std::vector<nbsim::SimInterface> list;
	std::vector<std::vector<std::uint8_t>> descriptors; // per interface
	std::vector<bool> refuses;

	std::uint16_t vendorId() const override { return vendor; }
	std::uint16_t productId() const override { return product; }
	std::vector<nbsim::SimInterface> interfaces() const override { return list; }
	int controlTransfer(int requestType, int request, int value, int index, unsigned char* data, int size,
	                    int) override
	{
		if (requestType != 0x81 || request != 6 || value != 0x2200 || index < 0 ||
		    static_cast<std::size_t>(index) >= descriptors.size() || refuses[index])
			return nbsim::kErrPipe;
		const auto& d = descriptors[static_cast<std::size_t>(index)];
		const int n = std::min<int>(size, static_cast<int>(d.size()));
		if (n > 0)
			std::memcpy(data, d.data(), static_cast<std::size_t>(n));
		return n;
	}
	int interruptRead(int, unsigned char*, int, int) override { return nbsim::kErrTimeout; }
	int interruptWrite(int, const unsigned char*, int size, int) override { return size; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	setHidTraceEnabled(false);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	Reader in(data, size);
	nbsim::unplugAll();
	for (int d = 0; d < 4 && in.more(); ++d)
	{
		auto device = std::make_shared<FuzzDevice>();
		const std::uint16_t vendor = in.word();
		device->vendor = vendor == 0xFFFF ? kUnitVendorId : vendor;
		device->product = in.word();
		const int interfaces = in.byte() & 7;
		for (int i = 0; i < interfaces && i < 4; ++i)
		{
			nbsim::SimInterface iface;
			iface.number = static_cast<std::uint8_t>(i);
			iface.interfaceClass = in.byte();
			iface.subClass = in.byte();
			iface.protocol = in.byte();
			const std::uint8_t shape = in.byte();
			for (int e = 0; e < (shape & 7) && e < 4; ++e)
				iface.endpoints.push_back(nbsim::SimEndpoint{in.byte(), 3, 64});
			if (shape & 8)
				iface.kernelDriver = "usbhid";
			device->list.push_back(iface);
			device->refuses.push_back((shape & 0x10) != 0);
			const std::vector<std::uint8_t> descriptor = in.bytes(in.byte());
			std::uint32_t page = 0, usage = 0;
			walkReportDescriptor(descriptor.data(), static_cast<int>(descriptor.size()), page, usage);
			device->descriptors.push_back(descriptor);
		}
		nbsim::plug(device);
	}
	rawhid_count(PIDArray, 7, 0xFFAB, UIDArray, 14);
	{
		HID_Platform platform;
		auto lock = platform.lockDevices();
		rawhid_open(&platform, PIDArray, 7, 0xFFAB, UIDArray, 14);
	}
	nbsim::unplugAll();
	return 0;
}
