// The update run against a scripted platform: fake time, a boot loader that
// appears when the script says, and recorded transfers.
#include "core/firmware/FirmwareImages.h"
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/link/CommandReports.h"
#include "core/services/QV_Config.h"
#include "core/state/Clock.h"
#include "core/state/SharedState.h"
#include "tests/core/firmware/UpdaterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <functional>
#include <sstream>
#include <utility>

namespace {

using namespace fwtest;

struct Transfer
{
	std::vector<uint8_t> data;
	int timeoutMs;
};

// The platform and, while installed, the module's clock: a sleep is recorded
// and moves the clock on.
class ScriptedPlatform : public QV_Firmware_Platform, public Clock::Source
{
public:
	explicit ScriptedPlatform(fs::path firmware) : firmware_(std::move(firmware)) {}

	// A boot loader of another unit: on the bus from `appearsAtMs` on.
	struct OtherLoader
	{
		std::string key;
		uint16_t usage;
		int64_t appearsAtMs = 0;
	};

	// --- script
	std::map<UnitKey, std::pair<uint16_t, uint16_t>> units; // key -> usage, product id
	// What reached them: a unit leaves the bus on its program button.
	UnitsOnTheBus bus;
	uint16_t loaderUsage = 0;         // what the unit's boot loader names
	int64_t loaderAppearsAtMs = 3000; // -1: never
	std::vector<OtherLoader> otherLoaders;
	int failWritesFromBlock = -1;           // block transfers from this one on fail
	int64_t unitBackAfterMs = 0;            // after its new firmware starts; -1: never
	std::function<void()> onOpenBootLoader; // runs before each search
	std::function<void()> onWrite;          // runs before each transfer

	// --- record
	std::vector<Transfer> transfers;
	std::map<std::string, int> transfersTo; // by boot loader
	std::vector<int> sleeps;
	std::vector<int> percentAtWrite; // oxuf.percent seen at each transfer
	bool expectingReboot = false;
	uint16_t rebootedUsage = 0; // the unit due back once its new firmware starts
	std::string rebootedFrom;   // and the boot loader it leaves
	uint16_t awaitedUsage = 0;  // the model a recovery awaits
	int rebuilds = 0;           // unit-list rebuilds asked for
	std::string openLoader;     // empty: none open
	int64_t nowMs = 0;
	std::vector<std::string> loadersOpened; // every boot loader opened, in order

	bool openUnit(const std::string& key, uint16_t& usage, uint16_t& productId) override
	{
		auto it = units.find(key);
		if (it == units.end())
			return false;
		usage = it->second.first;
		productId = it->second.second;
		return true;
	}
	void setExpectingReboot(bool on) override
	{
		expectingReboot = on;
		rebootedUsage = 0;
	}
	void forgetAwaitedUsage() override { awaitedUsage = 0; }
	void awaitRebootedUnit(uint16_t usage, const std::string& loaderKey) override
	{
		rebootedUsage = usage;
		rebootedFrom = loaderKey;
		startedAtMs_ = nowMs;
	}
	// The link's rescans: one every 150 ms; the one that finds the unit back
	// ends the wait.
	bool rebootedUnitAwaited() override
	{
		if (expectingReboot && unitBackAfterMs >= 0 && nowMs >= startedAtMs_ + unitBackAfterMs)
			expectingReboot = false;
		return expectingReboot;
	}
	std::uint64_t busRescans() override { return std::uint64_t(nowMs / 150); }
	bool endRebootWait() override { return std::exchange(expectingReboot, false); }
	uint16_t bootLoaderUsage() override
	{
		if (openLoader == kOneLoaderKey)
			return loaderUsage;
		for (const OtherLoader& l : otherLoaders)
			if (l.key == openLoader)
				return l.usage;
		return 0;
	}
	void rebuildUnitList() override { ++rebuilds; }
	bool bootLoaderIsOpen() override { return !openLoader.empty(); }
	std::vector<std::string> bootLoaders() override
	{
		bus.deliver();
		std::vector<std::string> keys;
		if (loaderAppearsAtMs >= 0 && nowMs >= loaderAppearsAtMs)
			keys.push_back(kOneLoaderKey);
		for (const OtherLoader& l : otherLoaders)
			if (nowMs >= l.appearsAtMs)
				keys.push_back(l.key);
		std::sort(keys.begin(), keys.end()); // bus and device order
		return keys;
	}
	bool onBus(const std::string& key) override { return units.count(key) && !bus.left(key); }
	bool openBootLoader(const std::string& key) override
	{
		if (onOpenBootLoader)
			onOpenBootLoader();
		const std::vector<std::string> there = bootLoaders();
		if (std::find(there.begin(), there.end(), key) == there.end())
			return false;
		openLoader = key;
		loadersOpened.push_back(key);
		return true;
	}
	void closeBootLoader() override { openLoader.clear(); }
	int bootLoaderSetReport(const uint8_t* data, int length, int timeoutMs) override
	{
		if (openLoader.empty())
			return -19;
		if (onWrite)
			onWrite();
		percentAtWrite.push_back(oxuf.percent);
		transfers.push_back({std::vector<uint8_t>(data, data + length), timeoutMs});
		++transfersTo[openLoader];
		if (failWritesFromBlock >= 0 && int(transfers.size()) > failWritesFromBlock)
			return -110;
		return length;
	}
	std::vector<std::string> firmwareFolders() override
	{
		return {"/nonexistent/firmware", firmware_.string()};
	}
	// The link writes what was queued before the time moves on.
	void sleepMs(int ms) override
	{
		bus.deliver();
		sleeps.push_back(ms);
		nowMs += ms;
	}
	std::int64_t nowMicros() override { return nowMs * 1000; }

private:
	fs::path firmware_;
	int64_t startedAtMs_ = 0;
};

class Updater : public testing::Test
{
protected:
	// Also called by table tests to start each row afresh.
	void SetUp() override
	{
		updater().setListener(nullptr);
		tree = nullptr;
		tree = std::make_unique<TempTree>();
		listener = std::make_unique<RecordingListener>();
		platform_ = std::make_unique<ScriptedPlatform>(tree->firmware());
		updater().setPlatform(platform_.get());
		Clock::install(platform_.get());
		updater().setListener(listener.get());
		fwf.recoveryMode = 0;
		fwf.overrideUsage = 0;
		fwf.updateRunning = 0;
		fwf.oldModelNotice = 0;
		fwf.updateColour = -1;
		oxuf.curDevice = 0;
		oxuf.percent = 0;
		// The unit the run was started for, first in the list.
		updater().unitKey = kOneUnitKey;
		publishUnitKeys({kOneUnitKey});
		QV_HID_Packet drop;
		while (outq.pop(drop))
		{}
	}
	void TearDown() override
	{
		updater().join();
		updater().setListener(nullptr);
		updater().setPlatform(nullptr);
		Clock::install(nullptr);
	}

	static QV_HID_Firmware_Updater& updater() { return QV_HID_Firmware_Updater::Get(); }

	void run(int colour, int overrideUsage = 0)
	{
		fwf.updateColour = colour;
		fwf.overrideUsage = overrideUsage;
		updater().firmwareUpdateRoutine();
	}

	// What a listener set now (the editor of a view made meanwhile) is given.
	std::vector<std::string> replayed()
	{
		RecordingListener fresh;
		updater().setListener(&fresh);
		updater().replayReports();
		updater().setListener(listener.get());
		return fresh.events();
	}

	// Every report the run queued, written to the units by now.
	std::vector<QV_HID_Packet> queuedReports()
	{
		platform_->bus.deliver();
		return platform_->bus.written;
	}

	// The block transfers (the reboot transfer is the last one of a run).
	std::vector<Transfer> blocks() const
	{
		std::vector<Transfer> b = platform_->transfers;
		if (!b.empty())
			b.pop_back();
		return b;
	}

	std::unique_ptr<TempTree> tree;
	std::unique_ptr<RecordingListener> listener;
	std::unique_ptr<ScriptedPlatform> platform_;
};

// A 128-byte model: header 00 00 on block 0, blocks without data skipped, the
// last block at 0x7D80 cut to 128 bytes.
TEST_F(Updater, ProgramsA128ByteModelFromItsColourImage)
{
	std::map<uint32_t, uint8_t> bytes;
	for (uint32_t a = 0; a < 16; ++a)
		bytes[a] = uint8_t(0x10 + a);
	bytes[0x0205] = 0x42; // block 4 at 0x200
	for (uint32_t a = 0x400; a < 0x480; ++a)
		bytes[a] = 0xFF; // block 8 holds only 0xFF: not sent
	for (uint32_t a = 0x7D80; a < 0x7E00; ++a)
		bytes[a] = uint8_t(a); // the last block, to its very end
	writeImage(*tree, "OXQ", "BLUE", hexText(bytes));
	writeImage(*tree, "OXQ", "RED", ":00000001FF\n"); // must not be picked
	platform_->units[kOneUnitKey] = {0x202, 0x0471};

	run(-1);

	const std::vector<Transfer> sent = blocks();
	ASSERT_EQ(sent.size(), 3u);
	const uint32_t addresses[] = {0, 0x200, 0x7D80};
	for (size_t i = 0; i < sent.size(); ++i)
	{
		SCOPED_TRACE(i);
		const std::vector<uint8_t>& t = sent[i].data;
		ASSERT_EQ(t.size(), i == 2 ? 128u : 130u);
		EXPECT_EQ(t[0], addresses[i] & 0xFF);
		EXPECT_EQ(t[1], addresses[i] >> 8);
		for (size_t k = 2; k < t.size(); ++k)
		{
			auto it = bytes.find(addresses[i] + uint32_t(k - 2));
			EXPECT_EQ(t[k], it == bytes.end() ? 0xFF : it->second) << k;
		}
		EXPECT_EQ(sent[i].timeoutMs, i == 0 ? 8000 : 5000);
	}
	const Transfer& reboot = platform_->transfers.back();
	ASSERT_EQ(reboot.data.size(), 128u) << "as long as the last block transfer";
	EXPECT_EQ(reboot.data[0], 0xFF);
	EXPECT_EQ(reboot.data[1], 0xFF);
	EXPECT_EQ(reboot.data[2], 0xFF);
	EXPECT_EQ(reboot.data[3], 0);
	EXPECT_EQ(reboot.timeoutMs, 1000);

	EXPECT_EQ(listener->events(), (std::vector<std::string>{"S3", "S5", "S2", "P100", "S6"}));
	// Progress after each block: its start address over the code size; the
	// last block's gives way to state 6, which comes before the reboot
	// transfer.
	EXPECT_EQ(platform_->percentAtWrite, (std::vector<int>{0, 0, 2, 0}));
	EXPECT_FALSE(updater().failed);

	const std::vector<QV_HID_Packet> reports = queuedReports();
	ASSERT_EQ(reports.size(), 1u);
	EXPECT_EQ(reports[0].report[0], 224);
	EXPECT_EQ(reports[0].device & 0xFF, 0);
	EXPECT_EQ(platform_->sleeps, (std::vector<int>{3000, 2000}));

	// The run ended with its unit back on the bus; the notice of its return
	// clears updateRunning.
	EXPECT_EQ(fwf.updateRunning, 1);
	EXPECT_FALSE(platform_->expectingReboot);
	EXPECT_FALSE(platform_->bootLoaderIsOpen());
	EXPECT_EQ(platform_->rebuilds, 0) << "the rescan that finds the unit again tells the editor";
	EXPECT_EQ(platform_->rebootedUsage, 0x202) << "only a unit of the model programmed ends the wait";
	EXPECT_EQ(fwf.oldModelNotice, -1);
	EXPECT_FALSE(fs::exists(tree->crashMarker()));

	const std::string log = tree->log();
	expectLogInOrder(log,
	                 {"-------Starting Firmware Update---------", "Device Usage: 0x00000202", "OS: Linux",
	                  "Using standalone version...", "software 1.0.0", "installed 2.9.1.6", "latest for 202",
	                  "Reading firmware file: " + (tree->firmware() / "OXQ" / "BLUE.hex").string(),
	                  "Sending DSPC reboot command", "Programming teensy...", "Programming complete",
	                  "Rebooting new firmware", "Closing Halfkay after reboot.",
	                  "-------Firmware Update Complete---------"});
	EXPECT_EQ(log.find(firmwareKey()), std::string::npos) << "the key is never logged";
}

// A listener that comes later is given what the run showed last: its
// latest state, the percent reported after that state and its latest
// message, of this run only.
TEST_F(Updater, ReplaysWhatTheRunShowedLast)
{
	using Events = std::vector<std::string>;
	const std::map<uint32_t, uint8_t> bytes{{0, 1}, {0x200, 2}, {0x7D80, 3}};
	writeImage(*tree, "OXQ", "RED", hexText(bytes));
	platform_->units[kOneUnitKey] = {0x202, 0x0470};
	std::vector<Events> atEachWrite;
	platform_->onWrite = [&] { atEachWrite.push_back(replayed()); };
	run(-1);
	// Block 0 (its progress, 0 %, shows nothing), 0x200 (2 %), 0x7D80 (100 %,
	// then the new firmware is started).
	EXPECT_EQ(atEachWrite, (std::vector<Events>{{"S2"}, {"S2"}, {"S2", "P2"}, {"S6"}}));
	EXPECT_EQ(replayed(), (Events{"S6"}));

	SetUp();
	writeImage(*tree, "OXQ", "RED", hexText(bytes));
	platform_->units[kOneUnitKey] = {0x202, 0x0470};
	platform_->failWritesFromBlock = 1;
	run(-1);
	EXPECT_EQ(replayed(), (Events{"S1", "M1"}));

	SetUp();
	writeImage(*tree, "OXQ", "RED", hexText(bytes));
	platform_->units[kOneUnitKey] = {0x202, 0x0470};
	Events atSearch;
	platform_->onOpenBootLoader = [&] {
		if (atSearch.empty())
			atSearch = replayed();
	};
	run(-1);
	EXPECT_EQ(atSearch, (Events{"S5"})) << "nothing of the run before";
}

// 512- and 1,024-byte models: a 64-byte header with a three-byte address.
TEST_F(Updater, ProgramsModelsWithLongBlocks)
{
	struct Case
	{
		uint16_t unitUsage;
		int overrideUsage;
		const char* model;
		uint32_t blockSize;
		uint32_t dataAddress;
	} cases[] = {
	    {0x209, 0, "OXIOB4", 1024, 0x10003},
	    {0x201, 0x205, "OX2", 512, 0xC003}, // programs the override's model instead
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.model);
		SetUp();
		std::map<uint32_t, uint8_t> bytes{{0, 1}, {c.dataAddress, 0xAB}};
		writeImage(*tree, c.model, "RED", hexText(bytes));
		platform_->units[kOneUnitKey] = {c.unitUsage, 0x0473};

		run(-1, c.overrideUsage);

		const std::vector<Transfer> sent = blocks();
		ASSERT_EQ(sent.size(), 2u);
		for (const Transfer& t : sent)
			ASSERT_EQ(t.data.size(), c.blockSize + 64);
		const std::vector<uint8_t>& second = sent[1].data;
		const uint32_t blockStart = c.dataAddress / c.blockSize * c.blockSize;
		EXPECT_EQ(second[0], blockStart & 0xFF);
		EXPECT_EQ(second[1], (blockStart >> 8) & 0xFF);
		EXPECT_EQ(second[2], blockStart >> 16);
		for (int k = 3; k < 64; ++k)
			EXPECT_EQ(second[k], 0) << k;
		EXPECT_EQ(second[64 + (c.dataAddress - blockStart)], 0xAB);
		EXPECT_EQ(platform_->transfers.back().data.size(), c.blockSize + 64);
		EXPECT_EQ(fwf.overrideUsage, 0);
		EXPECT_EQ(updater().codeSize, c.blockSize == 1024 ? 262144u : 63488u);
		if (c.overrideUsage)
			expectLogInOrder(tree->log(), {"Device Usage: 0x00000201", "Overide Usage: 0x00000205"});
		TearDown();
	}
}

struct FailureRow
{
	const char* name;
	std::function<void(Updater*, TempTree&, ScriptedPlatform&)> setUp;
	int colour;
	int overrideUsage;
	int message;
	const char* logLine;
	bool rebootCommandSent;
};

class UpdaterFailures : public Updater
{
public:
	void runRow(const FailureRow& row)
	{
		row.setUp(this, *tree, *platform_);
		run(row.colour, row.overrideUsage);
	}
};

// Every failure ends with its message, then state 1 once; failures before
// the reboot leave the unit alone.
TEST_F(UpdaterFailures, EachFailureEndsWithItsMessageAndState1)
{
	const std::string good = hexText({{0, 1}});
	const FailureRow rows[] = {
	    {"colour undetermined", [](auto*, auto&, auto&) { updater().unitKey.clear(); }, -1, 0x202, 2,
	     "ERROR: Can't determine color of device", false},
	    {"colour without an image",
	     [good](auto*, auto& t, auto& p) {
		     p.units[kOneUnitKey] = {0x201, 0x0470};
		     writeImage(t, "OX", "RED", good);
	     },
	     7, 0, 3, "ERROR: Device not supported", false},
	    {"no unit", [](auto*, auto&, auto&) { updater().unitKey.clear(); }, 0, 0, 3,
	     "ERROR: Device not supported", false},
	    {"usage outside the models",
	     [](auto*, auto&, auto& p) {
		     p.units[kOneUnitKey] = {0x20E, 0x0470};
	     },
	     0, 0, 3, "ERROR: Device not supported", false},
	    {"image missing",
	     [](auto*, auto&, auto& p) {
		     p.units[kOneUnitKey] = {0x203, 0x0470};
	     },
	     -1, 0, 4, "ERROR: Firmware file is missing", false},
	    {"bad checksum",
	     [](auto*, auto& t, auto& p) {
		     p.units[kOneUnitKey] = {0x203, 0x0470};
		     writeImage(t, "OXIO", "RED", ":0400100001020304E3\n:00000001FF\n");
	     },
	     -1, 0, 5, "ERROR: Error reading hex file: ", false},
	    {"no end record",
	     [](auto*, auto& t, auto& p) {
		     p.units[kOneUnitKey] = {0x203, 0x0470};
		     writeImage(t, "OXIO", "RED", ":0400100001020304E2\n");
	     },
	     -1, 0, 5, "ERROR: Error reading hex file: ", false},
	    {"block write failed",
	     [](auto*, auto& t, auto& p) {
		     p.units[kOneUnitKey] = {0x203, 0x0470};
		     writeImage(t, "OXIO", "RED", hexText({{0, 1}, {0x8000, 2}}));
		     p.failWritesFromBlock = 1;
	     },
	     -1, 0, 1, "ERROR: error writing to Teensy - block: 1", true},
	};
	for (const FailureRow& row : rows)
	{
		SCOPED_TRACE(row.name);
		SetUp();
		runRow(row);
		EXPECT_TRUE(updater().failed);
		EXPECT_EQ(listener->messages(), std::vector<int>{row.message});
		const std::vector<int> states = listener->states();
		ASSERT_FALSE(states.empty());
		EXPECT_EQ(states.front(), 3);
		EXPECT_EQ(states.back(), 1);
		EXPECT_EQ(std::count(states.begin(), states.end(), 1), 1);
		expectLogInOrder(tree->log(), {row.logLine});
		EXPECT_EQ(queuedReports().size(), row.rebootCommandSent ? 1u : 0u);
		// Kept for the next start only when the unit was told to reboot.
		EXPECT_EQ(fs::exists(tree->crashMarker()), row.rebootCommandSent);
		EXPECT_EQ(fwf.oldModelNotice, -1);
		if (row.rebootCommandSent)
		{
			// The first block went through; the second failed after its whole
			// budget of shrinking time-outs: 5000 ms down to 10 ms.
			EXPECT_EQ(platform_->transfers.size(), 1u + 500u);
			EXPECT_EQ(platform_->transfers.back().timeoutMs, 10);
			// The unit will not come back by itself: nothing is awaited and
			// the editor is given the units the bus holds.
			EXPECT_EQ(fwf.updateRunning, 0);
			EXPECT_FALSE(platform_->expectingReboot);
			EXPECT_FALSE(platform_->bootLoaderIsOpen());
			EXPECT_EQ(platform_->rebuilds, 1);
		}
		else
		{
			EXPECT_TRUE(platform_->transfers.empty());
			EXPECT_EQ(fwf.updateRunning, 0);
			EXPECT_FALSE(platform_->expectingReboot);
			EXPECT_EQ(platform_->rebuilds, 0) << "the unit never left";
		}
		TearDown();
	}
}

// The run programs the unit it was started for, wherever the list has put
// it since and whichever unit is current: its model picks the image and the
// reboot command goes to its index now, read once each.
TEST_F(Updater, ProgramsTheUnitItWasStartedFor)
{
	const UnitKey oxq2 = "001/002";
	writeImage(*tree, "OXIO", "RED", hexText({{0, 0x10}}));
	writeImage(*tree, "OXQ2", "RED", hexText({{0, 0x20}}));
	platform_->units[oxq2] = {0x204, 0x0470};
	platform_->units[kOneUnitKey] = {0x203, 0x0470};
	publishUnitKeys({oxq2, kOneUnitKey}); // a unit before it was pulled: the OXQ2 took index 0
	oxuf.curDevice = 0;

	run(-1);

	EXPECT_FALSE(updater().failed);
	expectLogInOrder(tree->log(),
	                 {"Device Usage: 0x00000203",
	                  "Reading firmware file: " + (tree->firmware() / "OXIO" / "RED.hex").string()});
	ASSERT_FALSE(blocks().empty());
	EXPECT_EQ(blocks().front().data[64], 0x10) << "the OXIO image";
	const std::vector<QV_HID_Packet> reports = queuedReports();
	ASSERT_EQ(reports.size(), 1u);
	EXPECT_EQ(reports[0].report[0], 224);
	EXPECT_EQ(reports[0].device & 0xFF, 1) << "to the OXIO, not to the current index";
	EXPECT_EQ(platform_->rebootedUsage, 0x203);
}

// The unit the run was started for has left: before the run read it, or
// before the reboot command. Nothing is sent to any unit, no block is
// written, and the user is told to plug it in again.
TEST_F(Updater, RefusesWhenItsUnitHasLeft)
{
	const struct
	{
		const char* name;
		bool readBeforeItLeft; // the run still saw it when it started
	} rows[] = {{"before the run read it", false}, {"before the reboot command", true}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		SetUp();
		writeImage(*tree, "OXIO", "RED", hexText({{0, 1}}));
		if (row.readBeforeItLeft)
		{
			platform_->units[kOneUnitKey] = {0x203, 0x0470};
			publishUnitKeys({"001/002"}); // the list no longer holds it
		}
		else
			platform_->units["001/002"] = {0x204, 0x0470}; // another unit only

		run(-1);

		EXPECT_TRUE(updater().failed);
		EXPECT_EQ(listener->messages(), std::vector<int>{6});
		EXPECT_EQ(listener->states().back(), 1);
		expectLogInOrder(tree->log(), {"ERROR: The device to update has been disconnected"});
		EXPECT_TRUE(queuedReports().empty());
		EXPECT_TRUE(platform_->transfers.empty());
		EXPECT_EQ(fwf.updateRunning, 0);
		EXPECT_FALSE(platform_->expectingReboot);
		EXPECT_FALSE(fs::exists(tree->crashMarker())) << "nothing reached a unit: no crash";
		TearDown();
	}
}

// Only the run's unit's boot loader is programmed: one that appears after the
// unit was told to start it and left (in recovery, any), serving the unit's
// model, the image's (an override the user chose) or naming none. A loader
// that waited before, or that serves another model, gets no block (the first
// erases the flash); with no loader of the unit the run gives up as when none
// appears.
TEST_F(Updater, ProgramsOnlyTheBootLoaderOfItsUnit)
{
	using Other = ScriptedPlatform::OtherLoader;
	const std::string before = "001/004"; // sorts before the unit's loader: found first
	const struct
	{
		const char* name;
		uint16_t unitUsage;
		int overrideUsage;
		uint16_t loaderUsage; // the unit's own loader
		int64_t loaderAppearsAtMs;
		std::vector<Other> others;
		bool programmed; // the unit's loader, and only it
	} rows[] = {
	    {"the image's model", 0x203, 0, 0x203, 3000, {}, true},
	    {"no model", 0x203, 0, 0x21, 3000, {}, true},
	    {"another model", 0x203, 0, 0x204, 3000, {}, false},
	    {"another model's loader waiting beside it", 0x203, 0, 0x203, 3000, {{before, 0x204}}, true},
	    {"the same model's loader waiting beside it", 0x203, 0, 0x203, 3000, {{before, 0x203}}, true},
	    {"the same model's waiting, none of its own", 0x203, 0, 0x203, -1, {{before, 0x203}}, false},
	    {"another model's loader appearing first", 0x203, 0, 0x203, 6000, {{before, 0x204, 1000}}, true},
	    {"an override, the loader names the unit's model", 0x201, 0x205, 0x201, 3000, {}, true},
	    {"an override, the loader names the override's", 0x201, 0x205, 0x205, 3000, {}, true},
	    {"an override, the loader names a third", 0x201, 0x205, 0x204, 3000, {}, false},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		SetUp();
		writeImage(*tree, "OXIO", "RED", hexText({{0, 1}}));
		writeImage(*tree, "OX2", "RED", hexText({{0, 2}}));
		platform_->units[kOneUnitKey] = {row.unitUsage, 0x0470};
		platform_->loaderUsage = row.loaderUsage;
		platform_->loaderAppearsAtMs = row.loaderAppearsAtMs;
		platform_->otherLoaders = row.others;

		run(-1, row.overrideUsage);

		using Writes = std::map<std::string, int>;
		const Writes expected = row.programmed ? Writes{{kOneLoaderKey, 2}} : Writes{};
		EXPECT_EQ(platform_->transfersTo, expected);
		if (row.programmed)
		{
			EXPECT_FALSE(updater().failed);
			EXPECT_EQ(listener->messages(), std::vector<int>{});
			EXPECT_EQ(listener->states().back(), 6);
			EXPECT_EQ(platform_->rebootedFrom, kOneLoaderKey) << "the unit back leaves the loader programmed";
			if (!blocks().empty())
			{
				EXPECT_EQ(blocks().front().data[64], row.overrideUsage ? 2 : 1) << "the image programmed";
			}
		}
		else
		{
			// Unplug and replug: the unit's loader never showed.
			EXPECT_EQ(listener->messages(), std::vector<int>{6});
			EXPECT_EQ(listener->states().back(), 1);
			expectLogInOrder(tree->log(), {"ERROR: Gave up waiting for HalfKay"});
			// Let go, and the editor is given the units the bus holds.
			EXPECT_FALSE(platform_->bootLoaderIsOpen());
			EXPECT_EQ(fwf.updateRunning, 0);
			EXPECT_FALSE(platform_->expectingReboot);
			EXPECT_EQ(platform_->rebuilds, 1);
		}
		if (row.loaderUsage == 0x204)
			expectLogInOrder(tree->log(), {"WARNING: Boot loader of another model left alone: 0x00000204"});
		TearDown();
	}
}

// A plain OX's boot loader may name no model, so a loader naming none or
// the OX's own is the unit's only once the unit has left the bus: one that
// appears while it is still there (another board plugged in its loader, or
// sent into it) is never opened, also after the unit left, and the unit's
// own, appearing after, is programmed. In a recovery there is no unit to
// leave: the loader there is taken.
TEST_F(Updater, TakesNoBootLoaderWhileItsUnitIsOnTheBus)
{
	const std::string other = "001/004"; // sorts before the unit's loader: found first
	const struct
	{
		const char* name;
		uint16_t otherUsage;
		int64_t loaderAppearsAtMs; // the unit's own
		bool recovery;
		std::string programmed; // the loader given the image; empty: none
	} rows[] = {
	    {"another board's naming no model", 0, 5000, false, kOneLoaderKey},
	    {"another OX board's", 0x201, 5000, false, kOneLoaderKey},
	    {"another board's, none of its own", 0, -1, false, ""},
	    {"a recovery", 0, 5000, true, other},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		SetUp();
		writeImage(*tree, "OX", "RED", hexText({{0, 1}}));
		platform_->units[kOneUnitKey] = {0x201, 0x0470};
		platform_->bus.leavesAfterMs = 4000; // a second before its own loader appears
		platform_->loaderAppearsAtMs = row.loaderAppearsAtMs;
		platform_->otherLoaders = {{other, row.otherUsage, 1000}};
		fwf.recoveryMode = row.recovery ? 1 : 0;

		run(-1);

		using Writes = std::map<std::string, int>;
		const Writes expected = row.programmed.empty() ? Writes{} : Writes{{row.programmed, 2}};
		EXPECT_EQ(platform_->transfersTo, expected);
		EXPECT_EQ(queuedReports().size(), row.recovery ? 0u : 1u) << "the program button only";
		if (!row.recovery)
		{
			EXPECT_EQ(std::count(platform_->loadersOpened.begin(), platform_->loadersOpened.end(), other), 0);
			expectLogInOrder(tree->log(), {"WARNING: Boot loader of another device left alone: " + other});
		}
		if (!row.programmed.empty())
		{
			EXPECT_FALSE(updater().failed);
			EXPECT_EQ(listener->states().back(), 6);
			EXPECT_EQ(platform_->rebootedFrom, row.programmed);
		}
		else
		{
			EXPECT_EQ(listener->messages(), std::vector<int>{6});
			EXPECT_EQ(listener->states().back(), 1);
			expectLogInOrder(tree->log(), {"ERROR: Gave up waiting for HalfKay"});
		}
		TearDown();
	}
}

// The unit is awaited back with its new firmware. One that does not come
// (a board left in its boot loader) is given up as a boot loader that never
// appears, after as long and a whole rescan more: message 6, state 1, the
// units the bus holds given to the editor, the crash marker kept.
TEST_F(Updater, GivesUpWhenTheUnitDoesNotComeBack)
{
	for (const int64_t backAfterMs : {int64_t{20000}, int64_t{-1}})
	{
		SCOPED_TRACE(backAfterMs);
		SetUp();
		writeImage(*tree, "OXIO", "RED", hexText({{0, 1}}));
		platform_->units[kOneUnitKey] = {0x203, 0x0470};
		platform_->unitBackAfterMs = backAfterMs;
		int64_t startedAtMs = -1;
		platform_->onWrite = [&] { startedAtMs = platform_->nowMs; };

		run(-1);

		const bool back = backAfterMs >= 0;
		EXPECT_EQ(platform_->rebootedUsage, back ? 0x203 : 0) << "nothing is awaited after the run";
		EXPECT_FALSE(platform_->expectingReboot);
		EXPECT_EQ(listener->states().back(), back ? 6 : 1);
		EXPECT_EQ(listener->messages(), back ? std::vector<int>{} : std::vector<int>{6});
		EXPECT_EQ(fwf.updateRunning, back ? 1 : 0) << "the unit's notice clears it";
		EXPECT_EQ(platform_->rebuilds, back ? 0 : 1);
		EXPECT_EQ(fs::exists(tree->crashMarker()), !back);
		if (back)
			EXPECT_EQ(platform_->nowMs - startedAtMs, 20000);
		else
		{
			// As long as the search for a boot loader, then two rescans.
			EXPECT_GT(platform_->nowMs - startedAtMs, 101 * 250);
			EXPECT_LE(platform_->nowMs - startedAtMs, 101 * 250 + 3 * 250);
			expectLogInOrder(tree->log(), {"-------Firmware Update Complete---------",
			                               "ERROR: Gave up waiting for the device to restart"});
		}
		TearDown();
	}
}

// No boot loader: the three waiting states cycle every 250 ms until the run
// gives up with message 6 after 101 waits, and the flags are cleared.
TEST_F(Updater, GivesUpWhenTheBootLoaderNeverAppears)
{
	writeImage(*tree, "OXIO", "RED", hexText({{0, 1}}));
	platform_->units[kOneUnitKey] = {0x203, 0x0470};
	platform_->loaderAppearsAtMs = -1;

	run(-1);

	std::vector<int> expected{3, 5};
	for (int i = 0; i < 101; ++i)
		expected.push_back(17 + i % 3);
	expected.push_back(1);
	EXPECT_EQ(listener->states(), expected) << "state 1 once";
	EXPECT_EQ(listener->messages(), std::vector<int>{6});
	EXPECT_FALSE(updater().failed);
	EXPECT_EQ(std::count(platform_->sleeps.begin(), platform_->sleeps.end(), 250), 101);
	EXPECT_EQ(fwf.updateRunning, 0);
	EXPECT_FALSE(platform_->expectingReboot);
	EXPECT_EQ(platform_->rebuilds, 1);
	EXPECT_TRUE(platform_->transfers.empty());
	expectLogInOrder(tree->log(), {"ERROR: Gave up waiting for HalfKay"});
}

// A boot loader that shows up late may still be settling: the run counts
// down 14..8 and searches again; in recovery it programs at once. The model
// picked for a recovery is awaited by the recovery run alone: a run that is
// no recovery forgets one picked and left unused.
TEST_F(Updater, SlowBootLoaderGetsACountdownExceptInRecovery)
{
	for (const bool recovery : {false, true})
	{
		SCOPED_TRACE(recovery ? "recovery" : "normal");
		SetUp();
		writeImage(*tree, "OXQ", "RED", hexText({{0, 1}}));
		platform_->units[kOneUnitKey] = {0x202, 0x0470};
		platform_->loaderAppearsAtMs = recovery ? 5000 : 3000 + 5000;
		fwf.recoveryMode = recovery ? 1 : 0;
		platform_->awaitedUsage = 0x202; // picked on a recovery page

		run(recovery ? -1 : 0);

		EXPECT_EQ(platform_->awaitedUsage, recovery ? 0x202 : 0);

		const std::vector<int> states = listener->states();
		const std::vector<int> countdownStates{14, 13, 12, 11, 10, 9, 8};
		const bool countdown = std::search(states.begin(), states.end(), countdownStates.begin(),
		                                   countdownStates.end()) != states.end();
		const std::string log = tree->log();
		EXPECT_EQ(countdown, !recovery);
		EXPECT_EQ(log.find("WARNING: HalfKay is being detected very slowly.") != std::string::npos,
		          !recovery);
		EXPECT_EQ(states.back(), 6);
		EXPECT_EQ(listener->messages(), std::vector<int>{});
		EXPECT_EQ(fwf.recoveryMode, 0) << "cleared once the boot loader was found";
		if (recovery)
		{
			EXPECT_TRUE(queuedReports().empty()) << "no reboot command in recovery";
			EXPECT_EQ(std::count(states.begin(), states.end(), 5), 0);
			expectLogInOrder(log, {"Performing Firmware Recovery", "Programming complete"});
		}
		else
		{
			expectLogInOrder(log,
			                 {"WARNING: HalfKay is being detected very slowly.", "Programming teensy..."});
		}
		TearDown();
	}
}

// A run that is given the undetermined colour in recovery uses the RED image.
TEST_F(Updater, RecoveryAcceptsAnUndeterminedColour)
{
	writeImage(*tree, "OX", "RED", hexText({{0, 7}}));
	fwf.recoveryMode = 1;
	platform_->loaderAppearsAtMs = 0;

	run(-1, 0x201);

	EXPECT_FALSE(updater().failed);
	expectLogInOrder(tree->log(), {"ERROR: Can't determine color of device", "Performing Firmware Recovery",
	                               "Programming complete"});
	ASSERT_FALSE(platform_->transfers.empty());
	EXPECT_EQ(platform_->transfers[0].data[2], 7);
}

// Which image a unit gets: model folder by usage, colour file by housing
// colour for the two models that have them, RED for every other model.
TEST(FirmwareImages, PathByModelAndColour)
{
	TempTree tree;
	const std::string first = (tree.root / "module/firmware").string();
	const std::string second = tree.firmware().string();
	writeImage(tree, "OXQ", "BLUE", ":00000001FF\n");
	struct Case
	{
		int usage;
		int colour;
		const char* expected; // relative to the folder, nullptr: no image
		std::string folder;
	} cases[] = {
	    {0x202, 1, "OXQ/BLUE.hex", second}, // found in the second folder
	    {0x202, 2, "OXQ/GREEN.hex", first}, // missing: named in the first
	    {0x201, -1, "OX/RED.hex", first},
	    {0x201, 0, "OX/RED.hex", first},
	    {0x201, 6, "OX/RED.hex", first},
	    {0x201, 5, "OX/BLACK.hex", first},
	    {0x201, 7, nullptr, ""},
	    {0x200, 3, "OX/RED.hex", first},
	    {0x209, 3, "OXIOB4/RED.hex", first},
	    {0x20B, -1, "OXIOB4R2/RED.hex", first},
	    {0x20D, 0, "OXQBR2/RED.hex", first},
	    {0x20E, 0, nullptr, ""},
	    {0, 0, nullptr, ""},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << std::hex << c.usage << " colour " << std::dec << c.colour);
		std::string path;
		EXPECT_EQ(firmwareImagePath(c.usage, c.colour, {first, second}, path), c.expected != nullptr);
		if (c.expected)
		{
			EXPECT_EQ(path, c.folder + "/" + c.expected);
		}
	}

	const int products[][2] = {{0x0470, 0}, {0x0473, 3},  {0x0475, 5},
	                           {0x0486, 6}, {0x0476, -1}, {0x0478, -1}};
	for (const auto& p : products)
		EXPECT_EQ(colourOfProductId(p[0]), p[1]) << std::hex << p[0];
}

TEST(FirmwareNotice, TakesOnlyReport0x8F)
{
	packetBuf report{};
	report.data[0] = 0x8F;
	report.data[4] = 0xFE;
	publishUnitKeys({"001/002", "001/003", "001/004", ""});
	oxuf.curDevice = 0;
	oxuf.firmwarePageRequest = 0;
	EXPECT_TRUE(handleFirmwareIssue(2, &report));
	EXPECT_EQ(oxuf.firmwarePageRequest, 0) << "(0xFE + 2) modulo 256";
	EXPECT_EQ(currentUnitKey(), "001/004") << "the unit that sent it, by its key";

	report.data[4] = 0x1A;
	EXPECT_TRUE(handleFirmwareIssue(1, &report));
	EXPECT_EQ(oxuf.firmwarePageRequest, 0x1C);

	report.data[0] = 0x82;
	EXPECT_FALSE(handleFirmwareIssue(3, &report));
	EXPECT_EQ(oxuf.curDevice, 1);
	EXPECT_EQ(oxuf.firmwarePageRequest, 0x1C);

	// A sender index outside the unit list, or one the published list does
	// not hold (its unit left): taken, but no unit becomes current and no
	// page is asked for.
	report.data[0] = 0x8F;
	report.data[4] = 0x05;
	for (int device : {-1, 3, 4, 255})
	{
		EXPECT_TRUE(handleFirmwareIssue(device, &report)) << device;
		EXPECT_EQ(oxuf.curDevice, 1) << device;
		EXPECT_EQ(oxuf.firmwarePageRequest, 0x1C) << device;
	}
	EXPECT_FALSE(isTeensyRunning());
	publishUnitKeys({});
}

} // namespace
