#include "core/link/CommandReports.h"
#include "core/link/UnitIndexSends.h"

#include "core/services/QV_Log.h"

#include <cstdio>
#include <cstring>

constinit PacketOutQueue outq;

namespace {

std::atomic<std::uint32_t> publishedGeneration{0};

std::mutex publishedKeysLock;
std::array<UnitKey, 4> publishedKeys; // lock held
// Lock held: the keys published with the generation, and whether the keys
// published since are still those. While they are not (a list's keys are
// published before its generation), an index read under the published
// generation may already be of the next list.
std::array<UnitKey, 4> keysOfPublishedGeneration;
bool publishedListSettled = true;
// Lock held: the keys the worker holds open, as it or a published list last
// told them.
std::array<UnitKey, 4> workerOpenKeys;

// The innermost open run of this thread, or null.
thread_local OutboundRun* openRun = nullptr;

UnitKey keyOf(const std::array<UnitKey, 4>& keys, int unit)
{
	return unit >= 0 && unit < static_cast<int>(keys.size()) ? keys[static_cast<std::size_t>(unit)]
	                                                         : UnitKey{};
}

// Lock held.
UnitKey keyAt(int unit) { return keyOf(publishedKeys, unit); }

int indexIn(const std::array<UnitKey, 4>& keys, const UnitKey& key)
{
	if (key.empty())
		return -1;
	for (std::size_t i = 0; i < keys.size(); ++i)
		if (keys[i] == key)
			return static_cast<int>(i);
	return -1;
}

} // namespace

struct OutboundRunAccess
{
	// The generation a report queued now on this thread is stamped with.
	static std::uint32_t generation() { return openRun ? openRun->generation_ : unitListGeneration(); }
	// The open run's judgement of its index, made at its first report:
	// 1 it names its unit, 0 it may be of the next list; -1 outside a run.
	static int runPlaceKnown(bool placeKnownNow)
	{
		if (!openRun)
			return -1;
		if (openRun->placeKnown_ < 0)
			openRun->placeKnown_ = placeKnownNow ? 1 : 0;
		return openRun->placeKnown_;
	}
	// A report belongs to every run open around it: an act that sends
	// through a send of its own (by key) is known written or dropped too.
	static void pushed(std::uint64_t number)
	{
		for (OutboundRun* run = openRun; run; run = run->outer_)
		{
			if (number == 0)
				run->pushFailed_ = true;
			else
				run->numbers_.push_back(number);
		}
	}
};

namespace {

// The index of a report stamped with the published generation names the
// unit listed there, which the worker finds by its key wherever the list has
// put it since. Stamped otherwise, the index may be of the next list, and
// only the list of its stamp takes it.
std::uint32_t stampOf(std::uint32_t generation)
{
	std::lock_guard<std::mutex> lock(publishedKeysLock);
	const bool placeKnown = publishedListSettled && generation == unitListGeneration();
	return placeKnown ? generation : generation | kPlaceUnchecked;
}

bool queuePacket(QV_HID_Packet& packet, std::uint32_t generation)
{
	// A run keeps the judgement of its first report, however late it queues
	// the rest: a list published meanwhile does not make its index unknown.
	const std::uint32_t stamp = stampOf(generation);
	const int runPlaceKnown = OutboundRunAccess::runPlaceKnown((stamp & kPlaceUnchecked) == 0);
	packet.generation = runPlaceKnown < 0 ? stamp : runPlaceKnown ? generation : generation | kPlaceUnchecked;
	const std::uint64_t number = outq.pushNumbered(packet);
	OutboundRunAccess::pushed(number);
	return number != 0;
}

packetBuf makeReport(std::uint8_t cmd, const void* value4, int b1, std::uint8_t b2)
{
	packetBuf r{};
	r.data[0] = cmd;
	r.data[1] = static_cast<std::uint8_t>(b1 & 0xFF);
	r.data[2] = b2;
	r.data[3] = 1;
	if (cmd != 0)
		std::memcpy(&r.data[4], value4, 4); // x86-64: already little-endian
	return r;
}

void queueReport(const packetBuf& report, int device)
{
	if (device < 0)
		return;
	// The generation first: the count read after it belongs to it or to a
	// later list; a copy whose index names no unit of its list is dropped.
	const std::uint32_t generation = OutboundRunAccess::generation();
	QV_HID_Packet packet;
	std::memcpy(packet.report, report.data, sizeof packet.report);
	if (device == kAllUnits)
	{
		// Every unit opened now: copies for units that leave meanwhile are
		// dropped by the worker, never sent to the units that take their
		// place.
		const int opened = oxuf.numOpened.load();
		for (int i = 0; i < opened; ++i)
		{
			packet.device = i & 0xFF;
			queuePacket(packet, generation);
		}
		return;
	}
	packet.device = device & 0xFF;
	queuePacket(packet, generation);
}

} // namespace

packetBuf makeCommandReport(std::uint8_t cmd, float value, int b1, std::uint8_t b2)
{
	static_assert(sizeof(float) == 4);
	return makeReport(cmd, &value, b1, b2);
}

packetBuf makeCommandReportRaw(std::uint8_t cmd, std::uint32_t word, int b1, std::uint8_t b2)
{
	return makeReport(cmd, &word, b1, b2);
}

void sendToDSPC(unsigned char cmd, float value, int device, int b1, bool, unsigned char b2)
{
	queueReport(makeCommandReport(cmd, value, b1, b2), device);
}

void sendToDSPCRaw(unsigned char cmd, std::uint32_t word, int device, int b1, unsigned char b2)
{
	queueReport(makeCommandReportRaw(cmd, word, b1, b2), device);
}

void sendDataToDevice(int device, const unsigned char* bytes, int len, int)
{
	if (len < 0 || len > 64 || (len > 0 && bytes == nullptr))
	{
		char detail[64];
		std::snprintf(detail, sizeof detail, "%d", len);
		QV_Log::Get().i_writeToLog("Report dropped, bad length: ", detail);
		return;
	}
	const std::uint32_t generation = OutboundRunAccess::generation();
	QV_HID_Packet packet{};
	packet.device = device & 0xFF;
	if (len > 0)
		std::memcpy(packet.report, bytes, static_cast<std::size_t>(len));
	queuePacket(packet, generation);
}

void PacketOutQueue::logFirstDrop(const QV_HID_Packet& packet)
{
	char detail[64];
	std::snprintf(detail, sizeof detail, "unit %d, command %u", packet.device & 0xFF, packet.report[0]);
	QV_Log::Get().i_writeToLog("Reports dropped, the outbound queue is full: ", detail);
}

std::uint32_t unitListGeneration() { return publishedGeneration.load(std::memory_order_acquire); }

void publishUnitListGeneration(std::uint32_t generation)
{
	std::lock_guard<std::mutex> lock(publishedKeysLock);
	keysOfPublishedGeneration = publishedKeys;
	publishedListSettled = true;
	publishedGeneration.store(generation, std::memory_order_release);
}

void publishUnitKeys(const std::array<UnitKey, 4>& keys)
{
	std::lock_guard<std::mutex> lock(publishedKeysLock);
	// An index that named no unit (the configuration's, before the first
	// list) is left to the connection update's count.
	if (const UnitKey chosen = keyAt(oxuf.curDevice); !chosen.empty())
	{
		if (const int now = indexIn(keys, chosen); now >= 0)
			oxuf.curDevice = now;
		else
		{
			oxuf.curDevice = 0;
			oxuf.curJack = 0;
		}
	}
	publishedKeys = keys;
	workerOpenKeys = keys;
	publishedListSettled = keys == keysOfPublishedGeneration;
}

void noteOpenUnitKeys(const std::array<UnitKey, 4>& keys)
{
	std::lock_guard<std::mutex> lock(publishedKeysLock);
	workerOpenKeys = keys;
}

bool unitOnBus(const UnitKey& key)
{
	std::lock_guard<std::mutex> lock(publishedKeysLock);
	return indexIn(publishedKeys, key) >= 0 && indexIn(workerOpenKeys, key) >= 0;
}

UnitKey unitKeyAt(int unit)
{
	std::lock_guard<std::mutex> lock(publishedKeysLock);
	return keyAt(unit);
}

UnitKey currentUnitKey()
{
	std::lock_guard<std::mutex> lock(publishedKeysLock);
	return keyAt(oxuf.curDevice);
}

bool makeUnitCurrent(const UnitKey& key)
{
	std::lock_guard<std::mutex> lock(publishedKeysLock);
	const int unit = indexIn(publishedKeys, key);
	if (unit < 0)
		return false;
	oxuf.curDevice = unit;
	return true;
}

void resetLinkRecords()
{
	QV_HID_Packet packet;
	while (outq.pop(packet))
	{}
	publishUnitKeys({});
	publishUnitListGeneration(0);
}

int unitIndexOf(const UnitKey& key)
{
	std::lock_guard<std::mutex> lock(publishedKeysLock);
	return indexIn(publishedKeys, key);
}

namespace {

// The unit of the act bound to it that runs on this thread, if one does.
thread_local const UnitKey* boundActUnit = nullptr;

// Calls send(index) for the unit with `key`; false, nothing sent, once it
// left, or when an act bound to another unit runs. The run is opened before
// the index is read: the reports carry the generation of the list that
// index belongs to, or an older one.
template <class Send>
bool sendAtUnit(const UnitKey& key, Send send)
{
	if (boundActUnit && !boundActUnit->empty() && key != *boundActUnit)
	{
		QV_Log::Get().i_writeToLog("Not sent: an act bound to its unit sent to another unit: ", key.c_str());
		return false;
	}
	OutboundRun forThisList;
	const int unit = unitIndexOf(key);
	if (unit < 0)
		return false;
	send(unit);
	return true;
}

} // namespace

bool sendToUnit(const UnitKey& key, unsigned char cmd, float value, int b1, unsigned char b2)
{
	return sendAtUnit(key, [&](int unit) { sendToDSPC(cmd, value, unit, b1, false, b2); });
}

bool sendToUnitRaw(const UnitKey& key, unsigned char cmd, std::uint32_t word, int b1, unsigned char b2)
{
	return sendAtUnit(key, [&](int unit) { sendToDSPCRaw(cmd, word, unit, b1, b2); });
}

bool sendDataToUnit(const UnitKey& key, const unsigned char* bytes, int len)
{
	return sendAtUnit(key, [&](int unit) { sendDataToDevice(unit, bytes, len, 0); });
}

BoundActScope::BoundActScope(const UnitKey& unit) : outer_(boundActUnit) { boundActUnit = &unit; }

BoundActScope::~BoundActScope() { boundActUnit = outer_; }

void sendToCurrentUnit(unsigned char cmd, float value, int b1, unsigned char b2)
{
	if (boundActUnit)
	{
		char detail[32];
		std::snprintf(detail, sizeof detail, "command %u", cmd);
		QV_Log::Get().i_writeToLog("Not sent: an act bound to its unit sent to the current unit: ", detail);
		return;
	}
	OutboundRun forThisList;
	sendToDSPC(cmd, value, oxuf.curDevice, b1, false, b2);
}

OutboundRun::OutboundRun() : OutboundRun(unitListGeneration()) {}

OutboundRun::OutboundRun(std::uint32_t generation) : outer_(openRun), generation_(generation)
{
	openRun = this;
}

OutboundRun::~OutboundRun() { close(); }

void OutboundRun::close()
{
	if (closed_)
		return;
	closed_ = true;
	openRun = outer_;
}

OutboundRun::State OutboundRun::state() const
{
	if (!closed_)
		return State::open;
	if (pushFailed_)
		return State::failed;
	if (numbers_.empty())
		return State::complete;
	const std::uint64_t settled = outq.settledCount();
	bool lost = false;
	for (const std::uint64_t n : numbers_)
		lost = lost || (n <= settled && outq.failed(n));
	// Read again after the outcomes: had later reports overwritten the
	// run's meanwhile, what was read says nothing.
	if (outq.settledCount() >= numbers_.front() + PacketOutQueue::kOutcomesKept)
		return State::failed;
	if (lost)
		return State::failed;
	return settled < numbers_.back() ? State::running : State::complete;
}
