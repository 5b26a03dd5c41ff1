/*
 * Runs the amidi tool to find the units' ports and send them the restore message, and packs data
 * for SysEx. checkForOXMIDIDevices and restoreHIDDevices only queue jobs on one worker thread,
 * which lists ports, parses the text and then updates the counts or sends to each port. The
 * port-id list is shared between threads under portIdsLock, while the queue has its own lock. The
 * packing functions touch no shared state.
 */
#include "core/services/MidiPorts.h"

#include "core/services/ChildProcess.h"
#include "core/services/ThreadName.h"
#include "core/state/SharedState.h"

#include <sys/resource.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace {

constexpr const char* kProductName = "MIDI Ondix";
constexpr std::size_t kCountedChars = 1023;
constexpr std::size_t kLineChars = 127;
constexpr std::size_t kMaxListing = 64 * 1024;
constexpr int kToolTimeoutMs = 5000;
constexpr int kJobNiceness = 10;

std::mutex portIdsLock;
std::vector<std::string> ox_port_ids;

ChildProcess::Result listPorts() { return ChildProcess::run({"amidi", "-l"}, kMaxListing, kToolTimeoutMs); }

// One background thread runs the amidi jobs in order; it starts with the
// first job and is joined when the module unloads.
class MidiJobRunner
{
public:
	// Jobs still queued are run before the join returns, since loop leaves only when the queue is
	// empty.
	~MidiJobRunner()
	{
		{
			std::lock_guard<std::mutex> guard(lock_);
			stopping_ = true;
		}
		wake_.notify_all();
		if (thread_.joinable())
			thread_.join();
	}

	void post(std::function<void()> job)
	{
		std::lock_guard<std::mutex> guard(lock_);
		jobs_.push_back(std::move(job));
		// The thread starts while lock_ is held, so its loop cannot look at the queue until this
		// call has finished.
		if (!thread_.joinable())
			thread_ = std::thread([this] {
				nameThisThread(kMidiPortsThreadName);
				// The GUI thread never waits for these jobs; the editor's
				// opening, whose first frame does wait on the cores, goes
				// first. On Linux the niceness is this thread's alone, and
				// amidi inherits it.
				setpriority(PRIO_PROCESS, 0, kJobNiceness);
				loop();
			});
		wake_.notify_all();
	}

	// Must not be called from a job: busy_ stays set until that job returns, so the wait would
	// never end.
	void waitIdle()
	{
		std::unique_lock<std::mutex> guard(lock_);
		idle_.wait(guard, [this] { return jobs_.empty() && !busy_; });
	}

private:
	void loop()
	{
		std::unique_lock<std::mutex> guard(lock_);
		for (;;)
		{
			wake_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
			if (jobs_.empty())
				return;
			std::function<void()> job = std::move(jobs_.front());
			jobs_.pop_front();
			// Set before unlocking, so that waitIdle does not take an emptied queue for finished
			// work. The job runs unlocked, letting post add more meanwhile.
			busy_ = true;
			guard.unlock();
			job();
			guard.lock();
			busy_ = false;
			if (jobs_.empty())
				idle_.notify_all();
		}
	}

	std::mutex lock_;
	std::condition_variable wake_, idle_;
	std::deque<std::function<void()>> jobs_;
	bool busy_ = false;
	bool stopping_ = false;
	std::thread thread_;
};

MidiJobRunner& runner()
{
	static MidiJobRunner instance;
	return instance;
}

} // namespace

// A name cut by the 1023-character limit is not counted.
int countOndixPorts(const std::string& listing)
{
	const std::string kept = listing.substr(0, kCountedChars);
	int count = 0;
	const std::size_t len = std::strlen(kProductName);
	for (std::size_t at = kept.find(kProductName); at != std::string::npos;
	     at = kept.find(kProductName, at + len))
		++count;
	return count;
}

std::vector<std::string> ondixPortIds(const std::string& listing)
{
	std::vector<std::string> ids;
	std::size_t pos = 0;
	while (pos < listing.size())
	{
		// A line longer than 127 characters is taken in pieces of 127.
		std::size_t end = listing.find('\n', pos);
		if (end == std::string::npos)
			end = listing.size();
		// Each piece is searched on its own: a 200-character line gives 127 and 73, and the name
		// and "hw:" must fall in the same piece.
		const std::string line = listing.substr(pos, std::min(end - pos, kLineChars));
		pos += line.size();
		// Also moves past an empty line, where pos would otherwise stay put and the loop never
		// end.
		if (pos == end)
			++pos; // past the line break
		if (line.find(kProductName) == std::string::npos)
			continue;
		const std::size_t hw = line.find("hw:");
		if (hw == std::string::npos)
			continue;
		const std::size_t stop = line.find_first_of(" \t\r", hw);
		ids.push_back(line.substr(hw, stop == std::string::npos ? std::string::npos : stop - hw));
	}
	return ids;
}

void get_OX_port_ids()
{
	// Listing happens before the lock is taken, so readers of the list do not wait for the tool.
	// If it cannot start, the list becomes empty.
	const ChildProcess::Result listing = listPorts();
	std::vector<std::string> ids =
	    listing.started ? ondixPortIds(listing.output) : std::vector<std::string>{};
	std::lock_guard<std::mutex> guard(portIdsLock);
	ox_port_ids = std::move(ids);
}

std::vector<std::string> oxPortIds()
{
	std::lock_guard<std::mutex> guard(portIdsLock);
	return ox_port_ids;
}

void checkForOXMIDIDevices()
{
	runner().post([] {
		const ChildProcess::Result listing = listPorts();
		if (!listing.started || listing.output.empty())
			return;
		const int count = countOndixPorts(listing.output);
		numOXMIDIDevicesAvailable = count;
		numOXMIDIDevicesConnected = count;
	});
}

void restoreHIDDevices()
{
	runner().post([] {
		get_OX_port_ids();
		// Iterates over a copy, so portIdsLock is not held during the sends.
		for (const std::string& port : oxPortIds())
			ChildProcess::run({"amidi", "-p", port, "-S", kRestoreHIDSysEx}, 0, kToolTimeoutMs);
	});
}

void waitForMidiPortJobs() { runner().waitIdle(); }

// For n = 9, two groups are cleared (16 bytes) and 11 is returned: 8 for the full group, then a
// header and 2 bytes. A first byte of 0x85 sets header bit 0 and is stored as 0x05. The buffers
// must not overlap, because dst is cleared before src is read.
int dataToSysEx(const unsigned char* src, unsigned char* dst, int n)
{
	if (n <= 0)
		return 0;
	const int groups = (n + 6) / 7;
	std::memset(dst, 0, static_cast<std::size_t>(groups) * 8);
	for (int i = 0; i < n; ++i)
	{
		unsigned char* group = dst + (i / 7) * 8;
		const int k = i % 7;
		if (src[i] & 0x80)
			group[0] |= static_cast<unsigned char>(1 << k);
		group[1 + k] = src[i] & 0x7F;
	}
	return n / 7 * 8 + (n % 7 ? n % 7 + 1 : 0);
}

// Reverses dataToSysEx: 11 bytes split into groups of 8 and 3, giving 7 + 2 = 9. A header with
// nothing after it yields no data.
int sysExToData(unsigned char* dst, const unsigned char* src, int m)
{
	int out = 0;
	for (int g = 0; g < m; g += 8)
	{
		const int k = std::min(8, m - g); // bytes of this group, header included
		const unsigned char header = src[g];
		for (int i = 0; i + 1 < k; ++i)
			dst[out++] = static_cast<unsigned char>((src[g + 1 + i] & 0x7F) | ((header >> i) & 1 ? 0x80 : 0));
	}
	return out;
}
