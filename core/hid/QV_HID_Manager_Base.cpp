#include "core/hid/QV_HID_Manager_Base.h"

#include "core/services/QV_Log.h"
#include "core/state/Clock.h"
#include "core/state/Workers.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

// The worker's turn: a rescan now and then, a read from each open unit and
// more from those that have reports, one queued report out, a pause.
// A rescan comes after more than kScanTurnsPerUnit turns per open unit plus
// kScanTurnsExtra: rarely while units talk, about every 150 ms while none is
// open, so that a plugged unit shows soon.
constexpr int kScanTurnsPerUnit = 50;
constexpr int kScanTurnsExtra = 2;
// The read time-out of one turn, shared by the open units, so that a turn
// takes about as long with one unit as with four.
constexpr int kReadWindowMs = 12;
// The units that returned a report are read again in the same turn, in
// turn, while they have more: a unit streaming among idle ones is not held
// to one report a turn (a turn their time-outs make long). Up to this many
// reads a unit, and no more once the reads have taken the read window, so
// that units streaming make no turn (and the pace of the reports out)
// slower than an idle bus's.
constexpr int kReadsPerUnitPerTurn = 32;
// The time-out of a read again: the least libusb-0.1 takes (0 waits for
// ever). It ends the unit's reads once its reports are taken.
constexpr int kReadAgainMs = 1;
// The pause after the reads and at the end of a turn with units open: short,
// so that reports to the units wait little.
constexpr int kBusyPauseMs = 1;
static_assert(kReadAgainMs >= kBusyPauseMs, "a read again that found nothing stands for a pause");
// A turn with units open pauses twice: after the reads and at its end.
constexpr int kBusyPauses = 2;
// The pause of a turn with no unit open: the worker idles. Also the longest
// a stop waits.
constexpr int kIdlePauseMs = 50;

void QV_HID_Manager_Base::configure(std::uint16_t page, const int* pids, int pidCount, const int* usages,
                                    int usageCount, QV_NotifyCallback callback)
{
	usagePage = page;
	pidList = pids;
	numPids = pidCount;
	usageList = usages;
	numUsages = usageCount;
	notify = callback;
}

hid_struct* QV_HID_Manager_Base::deviceAt(int index) const
{
	if (index < 0 || static_cast<std::size_t>(index) >= devices.size())
		return nullptr;
	return devices[index].get();
}

bool QV_HID_Manager_Base::openAt(int index)
{
	std::lock_guard<std::mutex> g(devicesLock_);
	const hid_struct* entry = deviceAt(index);
	return entry && entry->open;
}

std::uint16_t QV_HID_Manager_Base::openUsageAt(int index)
{
	std::lock_guard<std::mutex> g(devicesLock_);
	const hid_struct* entry = deviceAt(index);
	return entry && entry->open ? entry->usage : 0;
}

std::vector<int> QV_HID_Manager_Base::openIndexes(std::uint32_t& generation)
{
	std::lock_guard<std::mutex> g(devicesLock_);
	generation = listGeneration;
	std::vector<int> open;
	for (std::size_t i = 0; i < devices.size(); ++i)
		if (devices[i]->open)
			open.push_back(static_cast<int>(i));
	return open;
}

void QV_HID_Manager_Base::retireListGeneration()
{
	const std::uint32_t generation = listGeneration;
	ListKeys& kept = listsBefore_[generation % kListsKept];
	kept.generation = generation;
	kept.kept = true;
	for (std::size_t i = 0; i < kept.keys.size(); ++i)
	{
		const hid_struct* entry = deviceAt(static_cast<int>(i));
		kept.keys[i] = entry && entry->open ? entry->location : std::string{};
	}
	listGeneration = generation + 1;
}

std::string QV_HID_Manager_Base::keyInLocked(std::uint32_t generation, int index) const
{
	if (index < 0 || index >= kMaxUnits)
		return {};
	if (generation == listGeneration)
	{
		const hid_struct* entry = deviceAt(index);
		return entry && entry->open ? entry->location : std::string{};
	}
	const ListKeys& kept = listsBefore_[generation % kListsKept];
	return kept.kept && kept.generation == generation ? kept.keys[static_cast<std::size_t>(index)]
	                                                  : std::string{};
}

std::string QV_HID_Manager_Base::keyIn(std::uint32_t generation, int index)
{
	std::lock_guard<std::mutex> g(devicesLock_);
	return keyInLocked(generation, index);
}

int QV_HID_Manager_Base::placeNow(std::uint32_t stamp, int index)
{
	std::lock_guard<std::mutex> g(devicesLock_);
	if ((stamp & kPlaceUnchecked) != 0)
		return (stamp & ~kPlaceUnchecked) == listGeneration ? index : -1;
	if (stamp == listGeneration)
		return index;
	return openIndexLocked(keyInLocked(stamp, index));
}

int QV_HID_Manager_Base::openIndexLocked(const std::string& key) const
{
	for (std::size_t i = 0; !key.empty() && i < devices.size(); ++i)
		if (devices[i]->open && devices[i]->location == key)
			return static_cast<int>(i);
	return -1;
}

void QV_HID_Manager_Base::forgetHeldUnit()
{
	rebootedUnitHeld = false;
	std::lock_guard<std::mutex> g(devicesLock_);
	heldUnitKey_.clear();
}

std::array<std::string, kMaxUnits> QV_HID_Manager_Base::openUnitKeys()
{
	std::lock_guard<std::mutex> g(devicesLock_);
	std::array<std::string, kMaxUnits> keys;
	for (std::size_t i = 0; i < devices.size() && i < keys.size(); ++i)
		if (devices[i]->open)
			keys[i] = devices[i]->location;
	return keys;
}

void QV_HID_Manager_Base::publishUnitList()
{
	publishUnitKeys(openUnitKeys());
	publishUnitListGeneration(listGeneration);
}

std::string QV_HID_Manager_Base::rebootedUnitKey()
{
	std::lock_guard<std::mutex> g(devicesLock_);
	return rebootedUnitKey_;
}

std::uint16_t QV_HID_Manager_Base::rebootedUnitsAlike()
{
	std::lock_guard<std::mutex> g(devicesLock_);
	return rebootedAlike_;
}

void QV_HID_Manager_Base::awaitRebootedUnit(std::uint16_t usage, const std::string& loaderKey,
                                            std::vector<std::string> besideLoader)
{
	{
		std::lock_guard<std::mutex> g(devicesLock_);
		rebootLoaderKey_ = loaderKey;
		besideLoader_ = std::move(besideLoader);
	}
	rebootedUsage = usage;
}

bool QV_HID_Manager_Base::besideLoaderLocked(const std::string& key) const
{
	return std::find(besideLoader_.begin(), besideLoader_.end(), key) != besideLoader_.end();
}

std::string QV_HID_Manager_Base::awaitedUnitKey()
{
	std::lock_guard<std::mutex> g(devicesLock_);
	return awaitedUnitKey_;
}

void QV_HID_Manager_Base::sendNotify(QV_Device_Notify_Flag code)
{
	if (QV_NotifyCallback callback = notify.load())
	{
		callback(code);
		// The codes whose callback greets the units open.
		connectionNotified_ = connectionNotified_ || code == kNotifyConnect || code == kNotifyUnitsLost ||
		                      code == kNotifyUnitsAdded || code == kNotifyRebootedUnitsAppeared;
		return;
	}
	publishUnitList(); // nobody keeps a view of the list
	// A view was removed while this turn ran: the run it started waits for
	// the notice of its unit, which the next attach gives.
	if (code == kNotifyRebootedUnitsAppeared || code == kNotifyAwaitedUsageAppeared)
		heldNotice_ = code;
}

bool QV_HID_Manager_Base::deliver(const QV_HID_Packet& packet)
{
	const int device = placeNow(packet.generation, packet.device & 0xFF);
	if (device < 0)
	{
		outboundStale.fetch_add(1, std::memory_order_relaxed);
		if (!staleBurst_)
		{
			staleBurst_ = true;
			char detail[64];
			std::snprintf(detail, sizeof detail, "unit %d, command %u", packet.device & 0xFF,
			              packet.report[0]);
			QV_Log::Get().i_writeToLog("Reports dropped: their unit left before they were sent: ", detail);
		}
		return false;
	}
	staleBurst_ = false;
	if (rawhid_send(device, packet.report, 64, 25) > 0)
		return true;
	outboundFailed.fetch_add(1, std::memory_order_relaxed);
	return false;
}

void QV_HID_Manager_Base::notifyCountChange(int oldCount, int newCount,
                                            const std::vector<std::string>& rebootedUnits,
                                            const std::string& awaitedUnit)
{
	const bool grew = newCount > oldCount;
	// Two units that both fit are told apart by nothing the link knows:
	// neither is named.
	const std::string rebootedUnit = rebootedUnits.size() == 1 ? rebootedUnits.front() : std::string{};
	// A rebooted unit held back below is still open: this rescan, which
	// reopens it, finds no unit appearing. It is known by its key: units
	// before it on the bus come first in the rebuilt list.
	std::string held;
	if (rebootedUnitHeld.exchange(false))
	{
		std::lock_guard<std::mutex> g(devicesLock_);
		held = std::exchange(heldUnitKey_, {});
		const int at = grew ? openIndexLocked(held) : -1;
		if (at < 0 || deviceAt(at)->usage != rebootedUsage)
			held.clear();
	}
	const bool heldBack = !held.empty();
	if (grew && expectingReboot && awaitedUsage != 0)
	{
		// The unit that appeared with the usage, not a unit of the same
		// model that was there before it.
		if (!awaitedUnit.empty())
		{
			{
				std::lock_guard<std::mutex> g(devicesLock_);
				awaitedUnitKey_ = awaitedUnit;
				heldUnitKey_ = rebootedUnit;
			}
			numDevices = 0;
			rebootedUnitHeld = !rebootedUnit.empty();
			sendNotify(kNotifyAwaitedUsageAppeared);
		}
		awaitedUsage = 0;
		return;
	}
	// The rebooted unit ends the wait even when another unit left in the
	// same rescan; a unit plugged meanwhile is greeted as any plug, while
	// the run's unit and count stay as they were. The run that gives the
	// wait up takes the flag in one step too: one of the two ends it.
	if ((!rebootedUnits.empty() || heldBack) && expectingReboot.exchange(false))
	{
		{
			std::lock_guard<std::mutex> g(devicesLock_);
			rebootedUnitKey_ = heldBack ? held : rebootedUnit;
			rebootedAlike_ = rebootedUnitKey_.empty() ? rebootedUsage.load() : 0;
			rebootLoaderKey_.clear();
			besideLoader_.clear();
		}
		rebootedUsage = 0;
		sendNotify(kNotifyRebootedUnitsAppeared);
	}
	else if (grew)
		sendNotify(kNotifyUnitsAdded);
	else if (!expectingReboot)
		sendNotify(kNotifyUnitsLost);
}

void QV_HID_Manager_Base::runLoop()
{
	loopEnded = false;
	sendNotify(kNotifyLoopStarted);
	while (!stop)
		runTurn();
	loopEnded = true;
	sendNotify(kNotifyLoopEnded);
}

void QV_HID_Manager_Base::runTurn()
{
	// An attached view's update: the bus first, so that it goes to the
	// units there now.
	const bool connectionUpdateDue = connectionUpdateRequested && !paused;
	connectionNotified_ = false;
	if (++scanCounter_ > numDevices * kScanTurnsPerUnit + kScanTurnsExtra || rebuildRequested ||
	    connectionUpdateDue)
	{
		if (scanEnabled && usagePage != 0 && pidList.load() && usageList.load() && !paused)
		{
			updateConnectedDevices();
			++rescans;
		}
		scanCounter_ = 0;
	}
	// A rescan that notified has greeted the units; one that changed the
	// list while a unit reboots has told nobody, and the units still
	// plugged are greeted now. The rebooting unit connects with its own
	// notice, kept for this view when the last one was removed. With no
	// unit open the view is told so too: a unit lost while no view listened
	// (a pull as the last view was removed) left it the count of before,
	// which it has just shown.
	if (connectionUpdateDue && connectionUpdateRequested.exchange(false))
	{
		if (const int held = std::exchange(heldNotice_, 0))
			sendNotify(static_cast<QV_Device_Notify_Flag>(held));
		else if (!connectionNotified_ && (numDevices > 0 || !expectingReboot))
			sendNotify(kNotifyConnect);
	}
	// Reads again that found nothing: each waited as long as a pause and
	// stands for one of the turn's, so a turn keeps at least their length
	// and reading again wakes the worker no more often.
	int waits = 0;
	if (numDevices > 0 && !stop && !paused)
	{
		std::array<bool, kMaxUnits> hasMore{};
		const std::int64_t windowEnd = Clock::nowMicros() + std::int64_t{kReadWindowMs} * 1000;
		const int share = kReadWindowMs / numDevices;
		// Every entry open is read, also one behind a unit lost earlier in
		// this phase (the count is down by then): a unit gone with it is
		// found gone before the report out of this turn could be written to
		// it. A unit lost earlier is not read, nor lost, again.
		for (int i = 0; i < kMaxUnits; ++i)
			hasMore[i] = readUnit(i, share) > 0;
		// While the ring is full, reports wait in their unit rather than be
		// read again and dropped. The first unit read again moves on each
		// turn, so that the two waits fall on each unit in its turn.
		const int first = static_cast<int>(readAgainFirst_++ % kMaxUnits);
		bool more = true;
		for (int round = 1;
		     more && waits < kBusyPauses && round < kReadsPerUnitPerTurn && Clock::nowMicros() < windowEnd;
		     ++round)
		{
			more = false;
			for (int k = 0; k < kMaxUnits && waits < kBusyPauses; ++k)
				if (const int i = (first + k) % kMaxUnits; hasMore[i] && !inbound.full())
				{
					const int n = readUnit(i, kReadAgainMs);
					hasMore[i] = n > 0;
					more = more || hasMore[i];
					waits += n == 0 ? 1 : 0;
				}
		}
		if (waits == 0)
			Workers::pause(kBusyPauseMs);
	}
	QV_HID_Packet out;
	if (outq.pop(out))
		outq.settle(deliver(out));
	if (numDevices == 0)
		Workers::pause(kIdlePauseMs);
	else if (waits < kBusyPauses)
		Workers::pause(kBusyPauseMs);
}

int QV_HID_Manager_Base::readUnit(int index, int timeoutMs)
{
	if (!openAt(index))
		return -1;
	unsigned char buffer[64] = {}; // a short report leaves no stale bytes
	const int n = rawhid_recv(index, buffer, 64, timeoutMs);
	if (n > 0)
	{
		QV_HID_Packet packet;
		std::memcpy(packet.report, buffer, sizeof packet.report);
		packet.device = index & 0xFF;
		packet.generation = listGeneration.load();
		if (!inbound.push(packet))
			inboundDropped.fetch_add(1, std::memory_order_relaxed);
	}
	else if (n < 0)
	{
		--numDevices;
		rawhid_close(index);
		// Units after it move up at once, so that indexes and the count
		// name the units open and a later rescan does not take them for
		// arrivals.
		if (index < numDevices)
			rebuildRequested = true;
		sendNotify(expectingReboot ? kNotifyLostWhileRebooting : kNotifyUnitsLost);
	}
	return n;
}

#define NB_HID_SET_HELD(member, value) member = value;
#define NB_HID_HELD_ELSEWHERE(member, how)

void QV_HID_Manager_Base::restartTurns()
{
	NB_HID_MANAGER_HELD(NB_HID_HELD_ELSEWHERE, NB_HID_SET_HELD, NB_HID_HELD_ELSEWHERE)
}

void QV_HID_Manager_Base::resetWords()
{
	// The manager as its two lists have it, in the order it declares them:
	// a member declared in neither moves a listed member or the end.
	struct Listed
	{
		virtual ~Listed() = default;
#define NB_HID_LISTED(member, how) decltype(QV_HID_Manager_Base::member) member;
#define NB_HID_LISTED_WORD(Type, member, atLoad) Type member;
#define NB_HID_LISTED_RING(Type, member) Type member;
		NB_HID_MANAGER_HELD(NB_HID_LISTED, NB_HID_LISTED, NB_HID_LISTED)
		NB_HID_MANAGER_WORDS(NB_HID_LISTED_WORD, NB_HID_LISTED_RING)
#undef NB_HID_LISTED_WORD
#undef NB_HID_LISTED_RING
#undef NB_HID_LISTED
	};
#define NB_HID_OUTSIDE_THE_LISTS                                                                             \
	"QV_HID_Manager_Base has a member outside its lists before this one: "                                   \
	"a word the reset sets back goes in NB_HID_MANAGER_WORDS with its value at load "                        \
	"(resetWords and the module's records test take it from there), "                                        \
	"any other member in NB_HID_MANAGER_HELD with what sets it back, as code (the records test reads it "    \
	"back), in the order the class declares it"
	// offsetof of a class with virtual functions is one both compilers give.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#define NB_HID_AT_ITS_PLACE(member)                                                                          \
	static_assert(offsetof(QV_HID_Manager_Base, member) == offsetof(Listed, member),                         \
	              #member ": " NB_HID_OUTSIDE_THE_LISTS);
#define NB_HID_HELD_AT_ITS_PLACE(member, how) NB_HID_AT_ITS_PLACE(member)
#define NB_HID_WORD_AT_ITS_PLACE(Type, member, atLoad) NB_HID_AT_ITS_PLACE(member)
#define NB_HID_RING_AT_ITS_PLACE(Type, member) NB_HID_AT_ITS_PLACE(member)
	NB_HID_MANAGER_HELD(NB_HID_HELD_AT_ITS_PLACE, NB_HID_HELD_AT_ITS_PLACE, NB_HID_HELD_AT_ITS_PLACE)
	NB_HID_MANAGER_WORDS(NB_HID_WORD_AT_ITS_PLACE, NB_HID_RING_AT_ITS_PLACE)
#undef NB_HID_HELD_AT_ITS_PLACE
#undef NB_HID_WORD_AT_ITS_PLACE
#undef NB_HID_RING_AT_ITS_PLACE
#undef NB_HID_AT_ITS_PLACE
#pragma GCC diagnostic pop
	static_assert(sizeof(QV_HID_Manager_Base) == sizeof(Listed), "the end: " NB_HID_OUTSIDE_THE_LISTS);
#undef NB_HID_OUTSIDE_THE_LISTS

	{
		auto g = lockDevices();
#define NB_HID_RESET_WORD(Type, member, atLoad) member = atLoad;
#define NB_HID_EMPTY_RING(Type, member)                                                                      \
	for (QV_HID_Packet packet; member.pop(packet);)                                                          \
	{}
		NB_HID_MANAGER_WORDS(NB_HID_RESET_WORD, NB_HID_EMPTY_RING)
#undef NB_HID_RESET_WORD
#undef NB_HID_EMPTY_RING
		NB_HID_MANAGER_HELD(NB_HID_SET_HELD, NB_HID_HELD_ELSEWHERE, NB_HID_HELD_ELSEWHERE)
	}
	restartTurns();
}

#undef NB_HID_SET_HELD
#undef NB_HID_HELD_ELSEWHERE
