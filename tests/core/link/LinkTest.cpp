// Command reports byte by byte, addressing, and the ring's full/empty/order rules.
#include "core/link/BoundUnit.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitIndexSends.h"
#include "tests/core/TempHome.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<QV_HID_Packet> drain()
{
	std::vector<QV_HID_Packet> out;
	QV_HID_Packet p;
	while (outq.pop(p))
		out.push_back(p);
	return out;
}

class Outq : public ::testing::Test
{
protected:
	void SetUp() override
	{
		drain();
		oxuf.numOpened = 0;
	}
	void TearDown() override { drain(); }
	TempHome home; // a dropped report writes a log line
};

std::vector<std::uint8_t> head8(const QV_HID_Packet& p) { return {p.report, p.report + 8}; }

bool tailZero(const QV_HID_Packet& p, int from)
{
	for (int i = from; i < 64; ++i)
		if (p.report[i] != 0)
			return false;
	return true;
}

struct CommandCase
{
	const char* name;
	unsigned char cmd;
	float value;
	int device;
	int b1;
	unsigned char b2;
	std::vector<std::uint8_t> bytes; // bytes 0..7
	int queuedDevice;
};

TEST_F(Outq, CommandReportBytes)
{
	const CommandCase cases[] = {
	    {"release leaves the value zero", 0, 1.0f, 2, 0, 0, {0x00, 0x00, 0x00, 0x01, 0, 0, 0, 0}, 2},
	    {"jack select", 76, 2.0f / 127, 1, 2, 0, {0x4C, 0x02, 0x00, 0x01, 0x04, 0x02, 0x81, 0x3C}, 1},
	    {"connect", 1, 1.0f / 127, 0, 3, 0, {0x01, 0x03, 0x00, 0x01, 0x04, 0x02, 0x01, 0x3C}, 0},
	    {"second parameter", 32, 1.0f, 3, 1, 2, {0x20, 0x01, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F}, 3},
	    {"b1 low byte only", 10, 0.0f, 0, 0x12C, 0, {0x0A, 0x2C, 0x00, 0x01, 0, 0, 0, 0}, 0},
	    {"index above 255 keeps its low byte",
	     5,
	     0.5f,
	     260,
	     0,
	     0,
	     {0x05, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x3F},
	     4},
	};
	for (const CommandCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		sendToDSPC(c.cmd, c.value, c.device, c.b1, true, c.b2);
		const auto queued = drain();
		ASSERT_EQ(queued.size(), 1u);
		EXPECT_EQ(head8(queued[0]), c.bytes);
		EXPECT_TRUE(tailZero(queued[0], 8));
		EXPECT_EQ(queued[0].device, c.queuedDevice);
	}
}

TEST_F(Outq, RawWordReachesTheUnitBitForBit)
{
	// A signalling-NaN pattern would not survive a float conversion.
	sendToDSPCRaw(35, 0x7F800001u, 1, 2, 4);
	sendToDSPCRaw(0, 0xFFFFFFFFu, 1, 2, 4);
	const auto queued = drain();
	ASSERT_EQ(queued.size(), 2u);
	EXPECT_EQ(head8(queued[0]), (std::vector<std::uint8_t>{35, 2, 4, 1, 0x01, 0x00, 0x80, 0x7F}));
	EXPECT_EQ(head8(queued[1]), (std::vector<std::uint8_t>{0, 2, 4, 1, 0, 0, 0, 0}));
}

TEST_F(Outq, BroadcastGoesToEveryOpenedUnitInOrder)
{
	oxuf.numOpened = 3;
	sendToDSPC(79, 0.0f, kAllUnits, 0, false, 0);
	auto queued = drain();
	ASSERT_EQ(queued.size(), 3u);
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(queued[i].device, i);
		EXPECT_EQ(queued[i].report[0], 79);
	}

	oxuf.numOpened = 0;
	sendToDSPC(79, 0.0f, kAllUnits, 0, false, 0);
	EXPECT_TRUE(drain().empty());
}

TEST_F(Outq, NegativeIndexQueuesNothing)
{
	oxuf.numOpened = 2;
	sendToDSPC(1, 1.0f, -1, 0, false, 0);
	sendToDSPC(1, 1.0f, -200, 0, false, 0);
	sendToDSPCRaw(35, 1, -1, 0, 0);
	EXPECT_TRUE(drain().empty());
}

TEST_F(Outq, BroadcastIntoANearlyFullQueueLosesOnlyTheLateCopies)
{
	QV_HID_Packet filler{};
	for (int i = 0; i < 253; ++i)
		ASSERT_TRUE(outq.push(filler));
	oxuf.numOpened = 3;
	sendToDSPC(76, 0.0f, kAllUnits, 0, false, 0);
	const auto queued = drain();
	ASSERT_EQ(queued.size(), 255u);
	EXPECT_EQ(queued[253].device, 0);
	EXPECT_EQ(queued[254].device, 1);
}

// The worker's part for every report queued: written unless `lost` says the
// report did not reach its unit.
void settleAll(const std::function<bool(const QV_HID_Packet&)>& lost)
{
	QV_HID_Packet p;
	while (outq.pop(p))
		outq.settle(!lost(p));
}

// A run of three reports for unit 1, with reports for unit 0 queued before
// it, by another thread while it is open and after it: the run fails only
// when one of its own reports did not reach the unit, whatever became of
// the others (unit 0 pulled meanwhile).
struct RunCase
{
	const char* name;
	std::function<bool(const QV_HID_Packet&)> lost;
	OutboundRun::State state;
};

TEST_F(Outq, ARunFailsOnlyWhenOneOfItsOwnReportsWasLost)
{
	const auto unit = [](int device) {
		return [device](const QV_HID_Packet& p) { return p.device == device; };
	};
	const RunCase cases[] = {
	    {"all written", [](const QV_HID_Packet&) { return false; }, OutboundRun::State::complete},
	    {"the other unit's all lost", unit(0), OutboundRun::State::complete},
	    {"its own all lost", unit(1), OutboundRun::State::failed},
	    {"its second lost", [](const QV_HID_Packet& p) { return p.device == 1 && p.report[0] == 11; },
	     OutboundRun::State::failed},
	    {"its last lost", [](const QV_HID_Packet& p) { return p.device == 1 && p.report[0] == 12; },
	     OutboundRun::State::failed},
	};
	for (const RunCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		settleAll(c.lost);
		sendToDSPC(9, 0.0f, 0, 0, false, 0);
		OutboundRun run;
		sendToDSPC(10, 0.0f, 1, 0, false, 0);
		std::thread([] { sendToDSPC(9, 0.0f, 0, 0, false, 0); }).join();
		sendToDSPC(11, 0.0f, 1, 0, false, 0);
		sendToDSPC(12, 0.0f, 1, 0, false, 0);
		run.close();
		sendToDSPC(9, 0.0f, 0, 0, false, 0);
		EXPECT_EQ(run.state(), OutboundRun::State::running);
		settleAll(c.lost);
		EXPECT_EQ(run.state(), c.state);
	}
}

// A list's keys are published (moving the current unit's index) before its
// generation: an index read meanwhile may be of the new list, so a report
// stamped with the old generation then is marked to be written in that list
// only, never found by the key its index had there. A run opened before the
// new keys carries that mark on the reports it queues after them.
struct StampCase
{
	const char* name;
	bool runOpenedBefore; // a run opened before the new keys queues the report
	bool generationAfter; // the new list's generation is published before it is queued
	bool keysChanged;     // the new keys differ (a republish of the same list does not)
	bool placeUnchecked;
};

TEST_F(Outq, AReportWhoseIndexMayBeOfTheNextListIsMarked)
{
	const StampCase cases[] = {
	    {"keys ahead of their generation", false, false, true, true},
	    {"a run opened before the keys", true, true, true, true},
	    {"the list published whole", false, true, true, false},
	    {"the same keys again", false, false, false, false},
	};
	for (const StampCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::uint32_t before = unitListGeneration();
		publishUnitKeys({"001/001", "001/002"});
		publishUnitListGeneration(before + 1);
		auto run = c.runOpenedBefore ? std::make_unique<OutboundRun>() : nullptr;
		publishUnitKeys(c.keysChanged ? std::array<UnitKey, 4>{"001/002"}
		                              : std::array<UnitKey, 4>{"001/001", "001/002"});
		if (c.generationAfter)
			publishUnitListGeneration(before + 2);
		sendToDSPC(9, 0.0f, 0, 0, false, 0);
		run.reset();
		const auto out = drain();
		ASSERT_EQ(out.size(), 1u);
		EXPECT_EQ((out[0].generation & kPlaceUnchecked) != 0, c.placeUnchecked);
		EXPECT_EQ(out[0].generation & ~kPlaceUnchecked,
		          c.runOpenedBefore || !c.generationAfter ? before + 1 : before + 2);
	}
	publishUnitKeys({});
}

// A run whose first report was queued on a settled list keeps its unit's
// place for the reports it queues after another list was published (a long
// transfer while another unit is pulled): they stay found by their unit.
TEST_F(Outq, ARunKeepsThePlaceItsFirstReportFound)
{
	const std::uint32_t before = unitListGeneration();
	publishUnitKeys({"001/001", "001/002"});
	publishUnitListGeneration(before + 1);
	{
		OutboundRun run;
		sendToDSPC(9, 0.0f, 1, 0, false, 0);
		publishUnitKeys({"001/002"});
		publishUnitListGeneration(before + 2);
		sendToDSPC(10, 0.0f, 1, 0, false, 0);
	}
	const auto out = drain();
	ASSERT_EQ(out.size(), 2u);
	for (const QV_HID_Packet& packet : out)
		EXPECT_EQ(packet.generation, before + 1) << "unmarked, of the run's list";
	publishUnitKeys({});
}

// Once the queue has settled more reports since a run than it keeps the
// outcomes of, the run cannot be known whole: it counts as failed.
TEST_F(Outq, ARunWhoseOutcomesAreNoLongerKeptFails)
{
	settleAll([](const QV_HID_Packet&) { return false; });
	OutboundRun run;
	sendToDSPC(10, 0.0f, 1, 0, false, 0);
	run.close();
	settleAll([](const QV_HID_Packet&) { return false; });
	ASSERT_EQ(run.state(), OutboundRun::State::complete);
	for (std::uint64_t n = 0; n < PacketOutQueue::kOutcomesKept; ++n)
	{
		sendToDSPC(9, 0.0f, 0, 0, false, 0);
		settleAll([](const QV_HID_Packet&) { return false; });
	}
	EXPECT_EQ(run.state(), OutboundRun::State::failed);
}

// A burst larger than the queue: every report is queued or counted, and the
// first drop of each burst is logged once.
TEST_F(Outq, ABurstBeyondTheQueueIsCountedAndLoggedOncePerBurst)
{
	const std::uint64_t before = outq.droppedCount();
	oxuf.numOpened = 2;
	for (int i = 0; i < 300; ++i)
		sendToDSPC(9, 0.5f, i % 2, i & 3, false, 0);
	EXPECT_EQ(drain().size(), 255u);
	EXPECT_EQ(outq.droppedCount() - before, 45u);
	for (int i = 0; i < 255; ++i)
		sendToDSPC(9, 0.5f, kAllUnits, 0, false, 0); // a second burst, by broadcast
	EXPECT_EQ(drain().size(), 255u);
	EXPECT_EQ(outq.droppedCount() - before, 45u + 255u);
	const std::string log = TempHome::read(home.base() + "/OXC_log.txt");
	std::size_t lines = 0;
	for (std::size_t at = log.find("outbound queue is full"); at != std::string::npos;
	     at = log.find("outbound queue is full", at + 1))
		++lines;
	EXPECT_EQ(lines, 2u);
	EXPECT_NE(log.find("outbound queue is full: unit 1, command 9\n"), std::string::npos);
}

TEST_F(Outq, CallerBuiltReports)
{
	unsigned char rules[64];
	for (int i = 0; i < 64; ++i)
		rules[i] = static_cast<unsigned char>(0xA0 + i);

	sendDataToDevice(2, rules, 28, 0);
	sendDataToDevice(1, rules, 64, 0);
	sendDataToDevice(0, rules, 0, 0);
	const auto queued = drain();
	ASSERT_EQ(queued.size(), 3u);
	EXPECT_EQ(queued[0].device, 2);
	EXPECT_EQ(std::memcmp(queued[0].report, rules, 28), 0);
	EXPECT_TRUE(tailZero(queued[0], 28));
	EXPECT_EQ(std::memcmp(queued[1].report, rules, 64), 0);
	EXPECT_TRUE(tailZero(queued[2], 0));
}

TEST_F(Outq, CallerBuiltReportOfABadLengthIsDroppedAndLogged)
{
	unsigned char big[80] = {};
	sendDataToDevice(0, big, 65, 0);
	sendDataToDevice(0, big, -1, 0);
	sendDataToDevice(0, nullptr, 4, 0);
	EXPECT_TRUE(drain().empty());
	const std::string log = TempHome::read(home.base() + "/OXC_log.txt");
	EXPECT_NE(log.find("bad length: 65\n"), std::string::npos);
	EXPECT_NE(log.find("bad length: -1\n"), std::string::npos);
}

QV_HID_Packet numbered(int n)
{
	QV_HID_Packet p{};
	std::memcpy(p.report, &n, sizeof n);
	p.device = n & 3;
	return p;
}

int numberOf(const QV_HID_Packet& p)
{
	int n;
	std::memcpy(&n, p.report, sizeof n);
	return n;
}

TEST(Ring, HoldsTwoHundredFiftyFiveAndKeepsOrder)
{
	PacketFifo ring;
	QV_HID_Packet p;
	EXPECT_TRUE(ring.empty());
	EXPECT_FALSE(ring.pop(p));
	for (int i = 0; i < 255; ++i)
	{
		ASSERT_FALSE(ring.full()) << i;
		ASSERT_TRUE(ring.push(numbered(i))) << i;
	}
	EXPECT_TRUE(ring.full());
	EXPECT_FALSE(ring.push(numbered(999))); // full: dropped
	ASSERT_TRUE(ring.pop(p));
	EXPECT_EQ(numberOf(p), 0);
	EXPECT_FALSE(ring.full());
	EXPECT_TRUE(ring.push(numbered(255))); // one slot free again
	EXPECT_TRUE(ring.full());
	for (int i = 1; i <= 255; ++i)
	{
		ASSERT_TRUE(ring.pop(p));
		EXPECT_EQ(numberOf(p), i);
	}
	EXPECT_FALSE(ring.pop(p));
	EXPECT_TRUE(ring.empty());
}

TEST(Ring, WrapsAroundManyTimes)
{
	PacketFifo ring;
	QV_HID_Packet p;
	int next = 0;
	for (int i = 0; i < 2000; ++i)
	{
		ASSERT_TRUE(ring.push(numbered(2 * i)));
		ASSERT_TRUE(ring.push(numbered(2 * i + 1)));
		ASSERT_TRUE(ring.pop(p));
		EXPECT_EQ(numberOf(p), next++);
		if (i % 3 == 0)
		{
			ASSERT_TRUE(ring.pop(p));
			EXPECT_EQ(numberOf(p), next++);
		}
		while (i % 200 == 199 && ring.pop(p))
			EXPECT_EQ(numberOf(p), next++);
	}
}

// The current unit is a unit: each list published moves its index to the
// unit's new place, its jack kept; only a unit that left makes the first one
// current, on jack 0.
struct FollowCase
{
	const char* name;
	std::array<UnitKey, 4> before;
	int current;
	std::array<UnitKey, 4> after;
	int index; // then
	int jack;
};

class CurrentUnit : public ::testing::TestWithParam<FollowCase>
{
protected:
	void TearDown() override
	{
		publishUnitKeys({});
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
	}
};

TEST_P(CurrentUnit, FollowsItsUnitThroughAPublishedList)
{
	const FollowCase& c = GetParam();
	oxuf.curDevice = -1;
	publishUnitKeys(c.before);
	oxuf.curDevice = c.current;
	oxuf.curJack = 2;
	publishUnitKeys(c.after);
	EXPECT_EQ(oxuf.curDevice, c.index);
	EXPECT_EQ(oxuf.curJack, c.jack);
	EXPECT_EQ(currentUnitKey(), c.index >= 0 ? c.after[static_cast<std::size_t>(c.index)] : UnitKey{});
}

const UnitKey A = "001/001", B = "001/002", C = "001/003";

INSTANTIATE_TEST_SUITE_P(
    Lists, CurrentUnit,
    ::testing::Values(FollowCase{"an_earlier_unit_pulled", {A, B, C}, 1, {B, C}, 0, 2},
                      FollowCase{"the_last_unit_chosen_and_the_first_pulled", {A, B, C}, 2, {B, C}, 1, 2},
                      FollowCase{"a_later_unit_pulled", {A, B, C}, 1, {A, B}, 1, 2},
                      FollowCase{"the_current_unit_pulled", {A, B, C}, 1, {A, C}, 0, 0},
                      FollowCase{"the_last_unit_pulled_while_current", {A, B, C}, 2, {A, B}, 0, 0},
                      FollowCase{"every_unit_pulled", {A, B, C}, 1, {}, 0, 0},
                      FollowCase{"a_unit_plugged_before_it", {B, C}, 0, {A, B, C}, 1, 2},
                      FollowCase{"a_failed_read_leaves_a_gap_before_it", {A, B, C}, 2, {A, "", C}, 2, 2},
                      FollowCase{"an_index_that_named_no_unit_stays", {}, 2, {A, B, C}, 2, 2},
                      FollowCase{"no_current_unit_stays_none", {A, B}, -1, {B}, -1, 2}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST_F(CurrentUnit, AChoiceNamesAUnitOfThePublishedList)
{
	publishUnitKeys({A, B, C});
	oxuf.curDevice = 0;
	EXPECT_TRUE(makeUnitCurrent(C));
	EXPECT_EQ(oxuf.curDevice, 2);
	EXPECT_FALSE(makeUnitCurrent("001/009")) << "a unit that left";
	EXPECT_FALSE(makeUnitCurrent({}));
	EXPECT_EQ(oxuf.curDevice, 2);
}

// A unit is on the bus while the published list holds it and the worker
// holds it open. One that left while the list is held (a firmware run keeps
// it for its unit in the boot loader) is still listed, but off the bus; one
// the worker opened is on it once a list holding it is published.
TEST_F(CurrentUnit, AUnitIsOnTheBusWhileListedAndStillOpen)
{
	publishUnitKeys({A, B, C});
	EXPECT_TRUE(unitOnBus(B));
	EXPECT_FALSE(unitOnBus({}));
	noteOpenUnitKeys({A, "", C, "001/004"});
	EXPECT_EQ(unitIndexOf(B), 1) << "still listed";
	EXPECT_FALSE(unitOnBus(B)) << "it left";
	EXPECT_TRUE(unitOnBus(C));
	EXPECT_FALSE(unitOnBus("001/004")) << "opened, not yet listed";
	publishUnitKeys({A, C, "001/004"});
	EXPECT_TRUE(unitOnBus("001/004"));
	EXPECT_FALSE(unitOnBus(B));
}

// What a page sends reaches its unit wherever the list has put it, and no
// unit once it left.
TEST_F(CurrentUnit, ABoundUnitIsReachedAtItsPlaceOrNotAtAll)
{
	drain();
	publishUnitKeys({A, B, C});
	oxuf.curDevice = 1;
	BoundUnit page;
	page.bindCurrent();
	EXPECT_EQ(page.key(), B);
	publishUnitKeys({B, C});
	EXPECT_TRUE(page.isCurrent());
	EXPECT_TRUE(page.send(124, 1.f, 1));
	publishUnitKeys({C});
	EXPECT_FALSE(page.isCurrent());
	EXPECT_FALSE(page.send(124, 1.f, 1));
	const unsigned char bytes[4] = {0x91, 0, 0, 0};
	EXPECT_FALSE(page.sendData(bytes, 4));
	EXPECT_FALSE(page.sendRaw(35, 7, 0, 0));
	const auto sent = drain();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].device, 0);
	EXPECT_EQ(sent[0].report[0], 124);
}

// An act asked on a jack keeps that jack and its unit: Auto Select moving the
// current jack and unit, and a list renumbered, change neither.
TEST_F(CurrentUnit, ABoundJackIsKeptWhateverBecomesCurrent)
{
	drain();
	publishUnitKeys({A, B, C});
	oxuf.curDevice = 1;
	oxuf.curJack = 2;
	const BoundUnit asked = BoundUnit::current();
	oxuf.curJack = 0;
	EXPECT_TRUE(makeUnitCurrent(C));
	publishUnitKeys({B, C});
	EXPECT_TRUE(asked.sendToJack(3, 1.f));
	EXPECT_FALSE(BoundUnit(B).sendToJack(3, 1.f)) << "an act without a jack";
	publishUnitKeys({C});
	EXPECT_FALSE(asked.sendToJack(3, 1.f)) << "its unit left";
	const auto sent = drain();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].device, 0);
	EXPECT_EQ(sent[0].report[0], 3);
	EXPECT_EQ(sent[0].report[1], 2);
}

// A send meant for the current unit is stamped with the list its index was
// read in, also inside a run of an older list (a transfer's).
TEST_F(CurrentUnit, ASendToTheCurrentUnitCarriesTheListItsIndexWasReadIn)
{
	drain();
	publishUnitKeys({A, B});
	publishUnitListGeneration(6);
	{
		OutboundRun older(5);
		oxuf.curDevice = 1;
		sendToCurrentUnit(2, 0.f, 3, 0);
	}
	const auto sent = drain();
	publishUnitListGeneration(0);
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].device, 1);
	EXPECT_EQ(sent[0].generation, 6u);
	EXPECT_EQ(sent[0].report[1], 3);
}

// Inside an act bound to its unit, a send to "the current unit" is refused
// whatever is current, and so is a send to another unit by its key; the
// act's own unit, by its key, still gets its send.
TEST_F(CurrentUnit, AnActBoundToItsUnitReachesOnlyItsUnit)
{
	drain();
	publishUnitKeys({A, B});
	oxuf.curDevice = 0;
	{
		const BoundActScope act(B);
		sendToCurrentUnit(80, 1.f, 0, 0);
		EXPECT_FALSE(BoundUnit(A, 0).sendToJack(80, 1.f)) << "another unit by its key";
		EXPECT_TRUE(BoundUnit(B, 0).sendToJack(80, 1.f));
	}
	sendToCurrentUnit(2, 0.f, 1, 0);
	const auto sent = drain();
	ASSERT_EQ(sent.size(), 2u);
	EXPECT_EQ(sent[0].device, 1) << "the bound unit's send";
	EXPECT_EQ(sent[0].report[0], 80);
	EXPECT_EQ(sent[1].device, 0) << "outside the act, the current unit";
	EXPECT_EQ(sent[1].report[0], 2);
}

} // namespace
