#pragma once
// A simulated HalfKay boot loader (0x16C0:0x0478): takes the block writes of
// a firmware update as HID SET_REPORT control transfers into a flash array
// and, on the reboot transfer (FF FF FF), tells its owner to start the new
// firmware. Which header form it takes follows from the model it serves,
// which its report descriptor names (the units' usage page and the model's
// usage).
#include "sim/SimUsbDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nbsim {

struct SimHalfKayConfig
{
	std::uint16_t usage = 0x202; // the model: decides code and block size
	std::string kernelDriver = "usbhid";
	int failWritesFromBlock = -1;  // writes from this block on time out (-1 never)
	int pullCableAfterBlocks = -1; // leaves the bus after this many blocks (-1 never)
};

class SimHalfKay : public SimUsbDevice, public std::enable_shared_from_this<SimHalfKay>
{
public:
	using Config = SimHalfKayConfig;
	explicit SimHalfKay(const Config& config);

	// --- test API
	std::vector<std::uint8_t> flash() const;
	// Fills the flash with a pattern, as the old firmware left it.
	void fillFlash(std::uint8_t value);
	int blocksWritten() const;
	// The cable is pulled right after `blocks` more block writes: the loader
	// leaves the bus and every later write fails. Once: on the bus again, it
	// takes writes as before.
	void pullCableAfter(int blocks);
	// The flash up to the end of the last block written since the erase.
	std::vector<std::uint8_t> writtenFlash() const;
	const Config& config() const { return config_; }
	std::uint32_t codeSize() const { return codeSize_; }
	std::uint32_t blockSize() const { return blockSize_; }
	// Called (outside the loader's lock) when the reboot transfer arrives.
	void onReboot(std::function<void()> handler);

	// --- SimUsbDevice
	std::uint16_t vendorId() const override { return 0x16C0; }
	std::uint16_t productId() const override { return 0x0478; }
	std::vector<SimInterface> interfaces() const override;
	int controlTransfer(int requestType, int request, int value, int index, unsigned char* data, int size,
	                    int timeoutMs) override;
	int interruptRead(int endpoint, unsigned char* data, int size, int timeoutMs) override;
	int interruptWrite(int endpoint, const unsigned char* data, int size, int timeoutMs) override;

private:
	const Config config_;
	std::uint32_t codeSize_ = 0;
	std::uint32_t blockSize_ = 0;
	mutable std::mutex lock_;
	std::vector<std::uint8_t> flash_;
	int blocks_ = 0;
	int pullAt_ = -1; // blocks_ at which the cable is pulled (-1 never)
	std::uint32_t writtenEnd_ = 0;
	std::function<void()> onReboot_;
};

} // namespace nbsim
