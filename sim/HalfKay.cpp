/*
 * Answers USB control transfers as a boot loader would and keeps the written image in memory.
 * controlTransfer() is the way in for data: it serves the report descriptor, stores blocks at the
 * address in their header and passes the reboot marker to the owner's handler. One mutex guards
 * the flash, the counters and the handler, and is released before calls that leave the object. The
 * block count runs on over an erase, so the simulated faults go by blocks taken, not by address.
 */
#include "sim/HalfKay.h"

#include "core/state/ModelTable.h"

#include <algorithm>

namespace nbsim {

SimHalfKay::SimHalfKay(const Config& config) : config_(config)
{
	// A loader of no known model takes the smallest image.
	const OX_ModelInfo* model = modelOfUsage(config.usage);
	const OX_BootFlash flash = model ? model->flash : kSmallFlash;
	codeSize_ = flash.codeSize;
	blockSize_ = flash.blockSize;
	flash_.assign(codeSize_, 0xFF);
	pullAt_ = config.pullCableAfterBlocks;
}

std::vector<std::uint8_t> SimHalfKay::flash() const
{
	std::lock_guard<std::mutex> g(lock_);
	return flash_;
}

std::vector<std::uint8_t> SimHalfKay::writtenFlash() const
{
	std::lock_guard<std::mutex> g(lock_);
	return std::vector<std::uint8_t>(flash_.begin(), flash_.begin() + writtenEnd_);
}

void SimHalfKay::fillFlash(std::uint8_t value)
{
	std::lock_guard<std::mutex> g(lock_);
	std::fill(flash_.begin(), flash_.end(), value);
	// The pattern does not count as written, so writtenFlash() is empty until a block arrives.
	writtenEnd_ = 0;
}

int SimHalfKay::blocksWritten() const
{
	std::lock_guard<std::mutex> g(lock_);
	return blocks_;
}

void SimHalfKay::pullCableAfter(int blocks)
{
	std::lock_guard<std::mutex> g(lock_);
	// The target is a running total: with 10 blocks taken, a request for 5 sets 15.
	pullAt_ = blocks_ + blocks;
}

void SimHalfKay::onReboot(std::function<void()> handler)
{
	std::lock_guard<std::mutex> g(lock_);
	onReboot_ = std::move(handler);
}

std::vector<SimInterface> SimHalfKay::interfaces() const
{
	SimInterface hid;
	hid.number = 0;
	hid.endpoints = {SimEndpoint{0x81, 3, 64}};
	hid.kernelDriver = config_.kernelDriver;
	return {hid};
}

int SimHalfKay::controlTransfer(int requestType, int request, int value, int index, unsigned char* data,
                                int size, int timeoutMs)
{
	if (requestType == 0x81 && request == 6 && value == 0x2200 && index == 0 && data)
	{ // GET_DESCRIPTOR: the report descriptor names the model it serves
		const std::uint8_t descriptor[] = {0x06,
		                                   0xAB,
		                                   0xFF,
		                                   0x0A,
		                                   static_cast<std::uint8_t>(config_.usage & 0xFF),
		                                   static_cast<std::uint8_t>(config_.usage >> 8),
		                                   0xA1,
		                                   0x01,
		                                   0xC0};
		const int n = std::min<int>(size, sizeof descriptor);
		std::copy(descriptor, descriptor + n, data);
		return n;
	}
	if (requestType != 0x21 || request != 9 || value != 0x0200 || index != 0 || !data)
		return kErrPipe;
	const bool shortHeader = blockSize_ == 128;
	const int header = shortHeader ? 2 : 64;
	// The reboot marker takes three bytes, even where the block header has two.
	if (size < 3)
		return kErrPipe;
	if (data[0] == 0xFF && data[1] == 0xFF && data[2] == 0xFF)
	{
		// The handler runs on a copy with the lock released, so it may call back into this loader.
		std::function<void()> reboot;
		{
			std::lock_guard<std::mutex> g(lock_);
			reboot = onReboot_;
		}
		if (reboot)
			reboot();
		return size;
	}
	if (size < header)
		return kErrPipe;

	std::unique_lock<std::mutex> g(lock_);
	// With a limit of 3, three blocks are stored and later ones time out; refused writes do not
	// count.
	if (config_.failWritesFromBlock >= 0 && blocks_ >= config_.failWritesFromBlock)
		return kErrTimeout;
	// Low byte first: with a short header, 80 01 is 0x0180, or 384, the start of the fourth
	// 128-byte block.
	std::uint32_t address = data[0] | std::uint32_t(data[1]) << 8;
	if (!shortHeader)
		address |= std::uint32_t(data[2]) << 16;
	if (address % blockSize_ != 0 || address >= codeSize_)
		return kErrPipe;
	// The first block erases the whole flash, as the real loader does.
	if (address == 0)
	{
		std::fill(flash_.begin(), flash_.end(), 0xFF);
		writtenEnd_ = 0;
	}
	const std::uint32_t count = std::min<std::uint32_t>(std::uint32_t(size - header), codeSize_ - address);
	std::copy(data + header, data + header + count, flash_.begin() + address);
	// A block sent again at a lower address must not shorten the image.
	writtenEnd_ = std::max(writtenEnd_, address + count);
	++blocks_;
	const bool pulled = pullAt_ >= 0 && blocks_ == pullAt_;
	if (pulled)
		pullAt_ = -1;
	// The block that triggers the pull is already stored and still returns its size.
	g.unlock();
	if (pulled)
		unplug(shared_from_this());
	return size;
}

int SimHalfKay::interruptRead(int, unsigned char*, int, int) { return kErrTimeout; }

int SimHalfKay::interruptWrite(int, const unsigned char*, int, int) { return kErrPipe; }

} // namespace nbsim
