#pragma once
// The outbound report queue `outq` (host to units) and the two ways all other
// code queues a report for a unit.
//
// Command report, as built by sendToDSPC:
//   byte 0  command code
//   byte 1  first parameter (low 8 bits of b1; most often the jack)
//   byte 2  second parameter (output index, flag or sub-code)
//   byte 3  always 1
//   4..7    the value: a little-endian IEEE-754 float, or a raw 32-bit word
//           (key maps); all zero for command 0
//   8..63   zero
#include "core/link/CircularFifo.h"
#include "core/state/SharedState.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

using PacketFifo = CircularFifo<QV_HID_Packet, 255>;

// Unit indexes name places in the transport's unit list, which the HID worker
// rebuilds whenever units come or go; each rebuild (and each unit closed)
// starts a new generation of the list. The notify callback publishes the
// generation that `oxuf.numOpened` and `curDevice` describe. Every queued
// report carries the published generation of its queuing, and its index
// names the unit listed there: the worker writes it to that unit wherever
// its list has put it since, in the order queued, and drops it once the unit
// left. A report queued while a list's keys are published ahead of its
// generation is stamped `kPlaceUnchecked` as well: its index may already be
// of the new list, and it is written only while the list of its stamp is
// the worker's. Nothing reaches a unit other than the one it was queued for.
// Received reports carry the generation they were read in; the drain hands
// on those of a unit still listed, at its place in the published list.
inline constexpr std::uint32_t kPlaceUnchecked = 0x80000000u;
std::uint32_t unitListGeneration();
// Called by the notify callback after it updated `oxuf`, and by the manager
// when nobody listens.
void publishUnitListGeneration(std::uint32_t generation);

// A unit's key: its place on the bus ("001/004"). The list renumbers the
// units whenever one comes or goes; the key stays with the unit, so what the
// editor started at a unit (a calibration, a stream, a transfer) is ended at
// that unit, wherever the list has put it since. Empty: no unit.
using UnitKey = std::string;
// The keys of the units open, index = unit index, published with their
// generation by the same callers, before it.
//
// The current unit is a unit, not a place in the list: `oxuf.curDevice` is
// the index of the unit chosen (by the user, by activity at it) in the
// published list. Publishing a list moves that index to the place the unit
// has in the new one, keeping `oxuf.curJack`; only a unit that left gives
// way to the first unit, on jack 0. An index that named no unit (the
// configuration's, before the first list; -1, none) stays.
void publishUnitKeys(const std::array<UnitKey, 4>& keys);
// The key of the unit at `unit` in the published list; empty when none.
UnitKey unitKeyAt(int unit);
// The index of the unit with `key` in the published list; -1 when it left
// (or the key is empty).
int unitIndexOf(const UnitKey& key);
// The keys the worker holds open now, told by it whenever it closes a unit
// or rebuilds its list. While a unit reboots the list is not published (its
// count and the current unit stay for the run), so a unit that left then,
// the one sitting in its boot loader too, is still listed; these say it left.
// A list published replaces them with its own keys.
void noteOpenUnitKeys(const std::array<UnitKey, 4>& keys);
// Whether the unit with `key` is listed in the published list and still open
// in the worker's: false once it left, while the list is held too, and for
// an empty key. What waits for the user's answer about a unit asks this.
bool unitOnBus(const UnitKey& key);
// The current unit's key, read with the list its index belongs to; empty
// when the index names no unit.
UnitKey currentUnitKey();
// Makes the unit with `key` current at its place in the published list;
// false, nothing changed, when it is not listed (it left, or the key is
// empty). The user's choice and Auto Select go through here, so that a
// list published meanwhile never leaves the index naming another unit.
bool makeUnitCurrent(const UnitKey& key);

// The link as the module loads it: `outq` emptied, no unit keys, generation
// 0. Only while no worker runs.
void resetLinkRecords();

// `outq` has several producers (GUI thread, the worker's notify callback, the
// firmware thread), so pushes are serialised by a lock held only for one push.
// The HID worker is its only consumer and pops without the lock. A full queue
// drops the report: counted, and the first drop of a burst (drops with no
// report queued between them) is logged.
class PacketOutQueue
{
public:
	bool push(const QV_HID_Packet& packet) { return pushNumbered(packet) != 0; }
	// The same, answering the report's number (as queuedCount counts it), or
	// 0 when it was dropped.
	std::uint64_t pushNumbered(const QV_HID_Packet& packet)
	{
		{
			std::lock_guard<std::mutex> lock(pushLock_);
			if (fifo_.push(packet))
			{
				dropping_ = false;
				return queued_.fetch_add(1, std::memory_order_relaxed) + 1;
			}
			dropped_.fetch_add(1, std::memory_order_relaxed);
			if (dropping_)
				return 0;
			dropping_ = true;
		}
		logFirstDrop(packet); // outside the lock: the log writes a file
		return 0;
	}
	bool pop(QV_HID_Packet& packet)
	{
		if (!fifo_.pop(packet))
			return false;
		popped_.fetch_add(1, std::memory_order_relaxed);
		return true;
	}
	bool empty() const { return fifo_.empty(); }

	// The worker, after it wrote (or dropped) the report it popped last.
	void settle(bool written)
	{
		const std::uint64_t n = popped_.load(std::memory_order_relaxed);
		std::atomic<std::uint64_t>& word = failedBits_[(n / 64) % kFailedWords];
		const std::uint64_t bit = std::uint64_t{1} << (n % 64);
		if (written)
			word.fetch_and(~bit, std::memory_order_relaxed);
		else
		{
			word.fetch_or(bit, std::memory_order_relaxed);
			lastFailed_.store(n, std::memory_order_relaxed);
		}
		settled_.store(n, std::memory_order_release);
	}

	// Reports queued so far; the number of the last one queued.
	std::uint64_t queuedCount() const { return queued_.load(std::memory_order_relaxed); }
	// Reports the worker has settled so far, and the number of the last one
	// that did not reach its unit.
	std::uint64_t settledCount() const { return settled_.load(std::memory_order_acquire); }
	std::uint64_t lastFailed() const { return lastFailed_.load(std::memory_order_relaxed); }
	// Whether the settled report `n` did not reach its unit. Known while
	// fewer than kOutcomesKept reports were settled after it
	// (settledCount() < n + kOutcomesKept); read that after the answer.
	bool failed(std::uint64_t n) const
	{
		const std::uint64_t word = failedBits_[(n / 64) % kFailedWords].load(std::memory_order_relaxed);
		return (word >> (n % 64)) & 1;
	}
	static constexpr std::uint64_t kOutcomesKept = 4096;
	// Reports dropped because the queue was full.
	std::uint64_t droppedCount() const { return dropped_.load(std::memory_order_relaxed); }

private:
	static void logFirstDrop(const QV_HID_Packet& packet);

	std::mutex pushLock_;
	bool dropping_ = false; // lock held
	PacketFifo fifo_;
	std::atomic<std::uint64_t> dropped_{0};
	std::atomic<std::uint64_t> queued_{0};
	std::atomic<std::uint64_t> popped_{0};
	std::atomic<std::uint64_t> settled_{0};
	std::atomic<std::uint64_t> lastFailed_{0};
	// One bit per report number, the last kOutcomesKept of them: set when
	// the report did not reach its unit.
	static constexpr std::size_t kFailedWords = kOutcomesKept / 64;
	std::atomic<std::uint64_t> failedBits_[kFailedWords] = {};
};

extern PacketOutQueue outq;

// A run of reports for one unit that must arrive whole, such as a snapshot
// transfer. While it is open, every report this thread queues carries the
// generation read when it opened (open it before reading the unit index), so
// the run goes to the unit that index named then, wherever the list puts it,
// or, once that unit left, no further. Whether its index names its unit is
// judged at its first report (no list published since it opened); the
// reports it queues after another list was published keep that judgement. After close() its state tells whether
// every report of the run was written: reports of others that fail (another
// unit pulled meanwhile) are not the run's. Once the queue has settled too
// many reports since the run's own for their outcomes to be kept, the run
// counts as failed: it may report a failure too many, never a success too
// many.
class OutboundRun
{
public:
	enum class State
	{
		open,
		running,
		complete,
		failed
	};

	OutboundRun();
	// A run for the units of another generation of the list than the
	// published one (while the notices of a rebooting unit tell nobody).
	explicit OutboundRun(std::uint32_t generation);
	~OutboundRun();
	OutboundRun(const OutboundRun&) = delete;
	OutboundRun& operator=(const OutboundRun&) = delete;

	void close();
	State state() const;

private:
	friend struct OutboundRunAccess;
	OutboundRun* outer_;
	std::uint32_t generation_;
	std::vector<std::uint64_t> numbers_; // of the run's reports, in order
	bool closed_ = false;
	bool pushFailed_ = false;
	int placeKnown_ = -1; // judged at the first report: 1 its index names its unit
};

// Unit index that addresses every opened unit (0 .. oxuf.numOpened - 1).
inline constexpr int kAllUnits = 255;

// Builds the 64-byte command report for a float value.
packetBuf makeCommandReport(std::uint8_t cmd, float value, int b1, std::uint8_t b2);
// The same with a raw 32-bit word copied unchanged into bytes 4..7.
packetBuf makeCommandReportRaw(std::uint8_t cmd, std::uint32_t word, int b1, std::uint8_t b2);

// A command, a key-map command (35 to 38, whose 32-bit word reaches the
// unit bit for bit and so never passes through a float) and a report the
// caller built, for the unit with `key`, wherever the list has put it:
// false, nothing queued, once it left. The index is read inside a run of
// its own, so a list changed meanwhile never lets the report reach the unit
// that took that place.
bool sendToUnit(const UnitKey& key, unsigned char cmd, float value, int b1, unsigned char b2);
bool sendToUnitRaw(const UnitKey& key, unsigned char cmd, std::uint32_t word, int b1, unsigned char b2);
bool sendDataToUnit(const UnitKey& key, const unsigned char* bytes, int len);

// A command to the current unit, for an act carried out in the very step the
// user (or the unit) asked it, where "the unit current now" is meant. The run
// is opened before the index is read, as for a unit by key: the report
// reaches the unit that index names in that list, or nobody. An act asked
// first and carried out later keeps its unit instead (BoundUnit).
void sendToCurrentUnit(unsigned char cmd, float value, int b1, unsigned char b2);

// While an act bound to its unit runs (a question's OK, handed its
// BoundUnit), "the unit current now" is never what it was asked for, nor is
// any other unit: sendToCurrentUnit sends nothing then, and neither does a
// send to a unit by another key than the act's, each logged, so that such an
// act reaches only the unit it was bound to (an act about no unit, a file's
// question, keeps its units by key itself). One per act, on the act's
// thread.
class BoundActScope
{
public:
	explicit BoundActScope(const UnitKey& unit);
	~BoundActScope();
	BoundActScope(const BoundActScope&) = delete;
	BoundActScope& operator=(const BoundActScope&) = delete;

private:
	const UnitKey* outer_;
};
