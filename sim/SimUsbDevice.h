#pragma once
// Simulated USB devices behind the fake libusb-0.1 (FakeUsb.cpp). A device
// describes its first configuration and answers control and interrupt
// transfers; the bus below decides which devices are plugged in. The HID
// transport runs unchanged on top: it only sees the usb_* C functions.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct usb_dev_handle;

namespace nbsim {

struct SimEndpoint
{
	std::uint8_t address = 0;    // bit 7 set: IN
	std::uint8_t attributes = 3; // interrupt
	std::uint16_t maxPacketSize = 64;
};

struct SimInterface
{
	std::uint8_t number = 0;
	std::uint8_t interfaceClass = 3;
	std::uint8_t subClass = 0;
	std::uint8_t protocol = 0;
	std::vector<SimEndpoint> endpoints;
	std::string kernelDriver; // empty: no kernel driver holds it
};

// libusb-0.1 results are negative errno values.
inline constexpr int kErrTimeout = -110; // -ETIMEDOUT
inline constexpr int kErrNoDevice = -19; // -ENODEV
inline constexpr int kErrPipe = -32;     // -EPIPE: request not supported
inline constexpr int kErrInvalid = -22;  // -EINVAL

class SimUsbDevice
{
public:
	virtual ~SimUsbDevice() = default;

	virtual std::uint16_t vendorId() const = 0;
	virtual std::uint16_t productId() const = 0;
	virtual std::vector<SimInterface> interfaces() const = 0;

	// Transfers return the byte count or a negative errno. They may block up
	// to timeoutMs and are called without any lock of the bus held.
	virtual int controlTransfer(int requestType, int request, int value, int index, unsigned char* data,
	                            int size, int timeoutMs) = 0;
	virtual int interruptRead(int endpoint, unsigned char* data, int size, int timeoutMs) = 0;
	virtual int interruptWrite(int endpoint, const unsigned char* data, int size, int timeoutMs) = 0;

	// Called by the bus when the device is plugged in or pulled out; a device
	// must wake its blocked readers on removal.
	virtual void attachedChanged(bool attached) { attached_.store(attached); }
	bool attached() const { return attached_.load(); }

	// Writes that reached the device's handle after it had left the bus
	// (they fail: no device); the bus counts them.
	std::uint64_t writesAfterRemoval() const { return writesAfterRemoval_.load(); }
	void countWriteAfterRemoval() { ++writesAfterRemoval_; }

private:
	std::atomic<bool> attached_{false};
	std::atomic<std::uint64_t> writesAfterRemoval_{0};
};

// ---------------------------------------------------------------------------
// The simulated bus (test API). Devices are listed in plug order; a change
// shows at the next usb_find_devices, as on a real bus.

void plug(std::shared_ptr<SimUsbDevice> device);
void unplug(const std::shared_ptr<SimUsbDevice>& device);
void unplugAll();
// The next device plugged gets the bus's first number again, as after a
// boot: for a harness that replays runs, with nothing plugged or open.
void restartNumbering();
// The simulated device behind an open handle (null for none).
std::shared_ptr<SimUsbDevice> deviceOf(const usb_dev_handle* handle);
std::vector<std::shared_ptr<SimUsbDevice>> pluggedDevices();

// usb_dev_handle objects currently open (each holds one file descriptor, as
// a real usbfs handle does, so leaks show in /proc/self/fd too).
int openHandleCount();

// Calls of usb_find_devices so far: one per enumeration (rescan).
long enumerationCount();

// Interfaces claimed through handles that are still open.
int claimedInterfaceCount();

// The usb_* calls a test can make fail.
enum class UsbCall
{
	open,
	getDriver,
	detachDriver,
	claim,
	controlMsg,
	interruptRead,
	interruptWrite
};

// Makes the call fail `times` times with `error` (usb_open returns null)
// after `skip` more calls of it have gone through. `first` runs, without
// the bus's lock, at the first refused call: a device pulled out right then
// is how a unit vanishes in the middle of an open.
struct Refusal
{
	UsbCall call = UsbCall::open;
	int error = kErrNoDevice;
	int skip = 0;
	int times = 1;
	std::function<void()> first;
};
void refuse(Refusal refusal);
// Forgets every refusal not used up.
void clearRefusals();

} // namespace nbsim
