// Snapshots against simulated units through the HID worker and the fake
// libusb: a capture writes the unit's memory; a loaded file reaches the
// unit, and capturing it again gives the file back but for the bytes a
// transfer does not send. The test thread plays the editor tick.
#include "core/hid/HidNotify.h"
#include "core/hid/RawHid.h"
#include "tests/core/snapshot/SnapshotTestSupport.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace {

using namespace snaptest;
using hidtest::waitFor;
using nbsim::SimUnit;
using nbsim::SimUnitConfig;

class EndToEnd : public ::testing::Test
{
protected:
	void SetUp() override
	{
		setHidTraceEnabled(false);
		nbsim::unplugAll();
		hidtest::resetSharedState();
		resetSnapshotState();
		removeAllSnapshots();
		MonotonicClock::setSource(nullptr); // the real clock: the time-out must never fire here
		connectSimulatedLink(&editorStandIn);
		setSnapshotPageListener(&page);
	}
	void TearDown() override
	{
		disconnectSimulatedLink();
		resetSnapshotState();
		hidtest::resetSharedState();
		curDevMem.store(OndixDevMem{});
	}

	bool waitUntil(const std::function<bool()>& done)
	{
		return waitFor(done, std::chrono::seconds(30), [] { handleHIDPackets(); });
	}
	std::shared_ptr<SimUnit> start(const SimUnitConfig& config)
	{
		auto unit = SimUnit::create(config);
		nbsim::plug(unit);
		hid.startWorker();
		EXPECT_TRUE(waitUntil([&] {
			return oxuf.startupCount == -1 && oxuf.numOpened == 1 && curDevMem.load().layoutVersion != 0 &&
			       unit->pendingReports() == 0;
		}));
		handleHIDPackets();
		return unit;
	}
	// Two units on the bus, A first (index 0, current), both past their handshake.
	std::pair<std::shared_ptr<SimUnit>, std::shared_ptr<SimUnit>> startTwo(int typeA, int typeB)
	{
		SimUnitConfig a, b;
		a.modelType = typeA;
		b.modelType = typeB;
		b.colour = 3;
		auto unitA = SimUnit::create(a);
		auto unitB = SimUnit::create(b);
		nbsim::plug(unitA);
		nbsim::plug(unitB);
		hid.startWorker();
		EXPECT_TRUE(waitUntil([&] {
			return oxuf.startupCount == -1 && oxuf.numOpened == 2 && curDevMem.load().layoutVersion != 0 &&
			       unitA->pendingReports() == 0 && unitB->pendingReports() == 0 && outq.empty();
		}));
		handleHIDPackets();
		return {unitA, unitB};
	}
	// Waits until B alone is open, as unit 0, and has had its handshake.
	bool onlyLeft(const std::shared_ptr<SimUnit>& unit)
	{
		return waitUntil([&] {
			const auto c = hidtest::codes(unit->received());
			return oxuf.numOpened == 1 && hid.numDevices == 1 && outq.empty() &&
			       std::find(c.begin(), c.end(), 1) != c.end();
		});
	}
	// Captures the current unit into `name`; the file's bytes.
	std::vector<std::uint8_t> capture(const char* name)
	{
		std::snprintf(presetSaveFilename, sizeof presetSaveFilename, "%s", name);
		const std::size_t before = page.results.size();
		beginCapture();
		EXPECT_TRUE(waitUntil([&] { return captureSettings == 0; }));
		EXPECT_EQ(page.results.size(), before + 1);
		EXPECT_TRUE(page.results.back());
		char folder[260];
		getSnapshotPath(folder, -1, sizeof folder);
		return readFile(fs::path(folder) / (std::string(name) + ".oxp"));
	}

	HID_Platform& hid = HID_Platform::Get();
	int editorStandIn = 0;
	RecordingPage page;
};

struct UnitCase
{
	const char* name;
	int type;
	std::array<std::int8_t, 4> version;
};

class EndToEndModel : public EndToEnd, public ::testing::WithParamInterface<UnitCase>
{};

TEST_P(EndToEndModel, CaptureEqualsTheUnitsMemory)
{
	const UnitCase& c = GetParam();
	SimUnitConfig config;
	config.modelType = c.type;
	config.version = c.version;
	auto unit = start(config);
	const std::vector<std::uint8_t> file = capture("unit");
	std::vector<std::uint8_t> memory = unit->image();
	const int family = familyOfType(c.type);
	if (c.type == 0 || c.type == 1) // their snapshots keep the holder's global block
		std::copy_n(PresetHandler().imageOf(family) + globalBlockOffset(family), 52,
		            memory.begin() + globalBlockOffset(family));
	EXPECT_EQ(file, memory);
}

// A file with every byte set is loaded, sent, and captured again.
TEST_P(EndToEndModel, LoadThenCaptureGivesTheFileBack)
{
	const UnitCase& c = GetParam();
	SimUnitConfig config;
	config.modelType = c.type;
	config.version = c.version;
	auto unit = start(config);
	const int family = familyOfType(c.type);
	std::vector<std::uint8_t> file(imageSize(family));
	for (std::size_t i = 0; i < file.size(); ++i)
		file[i] = static_cast<std::uint8_t>(i * 31 + 5);
	file[0] = 13; // the unit's own layout: nothing to translate
	file[2] = static_cast<std::uint8_t>(c.type | 0x50);
	file[3] = 0x48 | 0x81;
	file[4] = 99; // transpose 0..127
	char folder[260];
	ASSERT_TRUE(getSnapshotPath(folder, -1, sizeof folder));
	writeFile(fs::path(folder) / "set.oxp", file);

	unit->clearReceived();
	std::snprintf(presetFilename, sizeof presetFilename, "set.oxp");
	ASSERT_TRUE(
	    waitUntil([&] { return presetFilename[0] == '\0' && hid.inboundDropped == 0 && outq.empty(); }));
	ASSERT_TRUE(unit->waitReceived([](const auto& r) { return !r.empty() && r.back()[0] == 1; },
	                               std::chrono::seconds(20)));
	ASSERT_TRUE(waitUntil([&] { return unit->pendingReports() == 0; }));

	const std::vector<std::uint8_t> again = capture("again");
	ASSERT_EQ(again.size(), file.size());
	const bool newFirmware = c.version[0] > 2 || (c.version[0] == 2 && c.version[1] >= 7);
	const bool globalSent = c.type != 0 && c.type != 1;
	for (std::size_t i = 0; i < file.size(); ++i)
	{
		const int inGlobal = static_cast<int>(i) - globalBlockOffset(family);
		const bool perJack = [&] {
			for (int j = 0; j < jackCount(family); ++j)
			{
				const int o = static_cast<int>(i) - jackBlockOffset(family, j);
				if (o >= 0 && o < 8)
					return true;
			}
			return false;
		}();
		const int perJackByte = perJack ? static_cast<int>(i - jackBlockOffset(family, 0)) % 200 : -1;
		if (i == 0 || i == 1 || i == 2 || i == 5)
			continue; // the unit's own header bytes
		if (i == 3)
		{
			EXPECT_EQ(again[3] & 0x48, file[3] & 0x48);
			continue;
		}
		if (inGlobal >= 0 && inGlobal < 52 && !globalSent)
			continue; // not sent, and not part of these models' snapshots
		if (perJack && !newFirmware && perJackByte != 1 && perJackByte != 2)
			continue; // older firmware gets only the pedal kind and sensing
		ASSERT_EQ(again[i], file[i]) << "byte " << i;
	}
}

INSTANTIATE_TEST_SUITE_P(
    Models, EndToEndModel,
    ::testing::Values(UnitCase{"OX", 0, {2, 9, 5, 17}}, UnitCase{"OXQ", 1, {2, 9, 5, 17}},
                      UnitCase{"OXIO", 2, {2, 9, 5, 17}}, UnitCase{"OXQ2", 3, {2, 9, 5, 17}},
                      UnitCase{"OXIOB4", 8, {2, 9, 5, 17}}, UnitCase{"OXB2_old_firmware", 9, {2, 6, 0, 1}},
                      UnitCase{"OXIOB_old_firmware", 5, {2, 6, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The reports a snapshot transfer sends (commands and raw memory reports).
bool isTransferReport(const nbsim::Report& r)
{
	switch (r[0])
	{
	case 82:
	case 94:
	case 90:
	case 10:
	case 11:
	case 0x80:
	case 0x86:
	case 0x89:
	case 0x8E:
		return true;
	default:
		return false;
	}
}

struct PullCase
{
	const char* name;
	int typeB;     // the unit that stays: same family as A (OXQ) or another
	int pullAfter; // transfer reports A has received when it is pulled
};

class TransferPull : public EndToEnd, public ::testing::WithParamInterface<PullCase>
{};

// A is pulled part-way through a transfer meant for it: what was queued for
// it reaches nobody, and the unit that moves into its place keeps its memory.
TEST_P(TransferPull, TheOtherUnitReceivesNoneOfIt)
{
	const PullCase& c = GetParam();
	auto [a, b] = startTwo(1, c.typeB);
	std::vector<std::uint8_t> file(imageSize(kFamilyOXQ));
	for (std::size_t i = 0; i < file.size(); ++i)
		file[i] = static_cast<std::uint8_t>(i * 7 + 3);
	file[0] = 13;
	file[2] = 0x01;
	char folder[260];
	ASSERT_TRUE(getSnapshotPath(folder, -1, sizeof folder));
	writeFile(fs::path(folder) / "pulled.oxp", file);
	const std::vector<std::uint8_t> memoryOfB = b->image();
	a->clearReceived();
	b->clearReceived();

	const int pullAfter = c.pullAfter;
	std::thread puller([&, a = a] {
		a->waitReceived(
		    [&](const auto& r) { return std::count_if(r.begin(), r.end(), isTransferReport) >= pullAfter; },
		    std::chrono::seconds(20));
		nbsim::unplug(a);
	});
	std::snprintf(presetFilename, sizeof presetFilename, "pulled.oxp");
	handleHIDPackets(); // queues the whole transfer for unit 0 at once
	EXPECT_EQ(presetFilename[0], '\0');
	puller.join();
	ASSERT_TRUE(onlyLeft(b));
	ASSERT_TRUE(waitUntil([&] { return checkSnapshotTransfer() != -1; }));

	const auto got = b->received();
	EXPECT_EQ(std::count_if(got.begin(), got.end(), isTransferReport), 0);
	EXPECT_EQ(b->image(), memoryOfB);
	EXPECT_EQ(checkSnapshotTransfer(), 0) << "cut short, never reported as complete";
	EXPECT_EQ(page.transfersFailed, 1);
	EXPECT_NE(logText().find("Snapshot transfer cut short"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Pulls, TransferPull,
                         ::testing::Values(PullCase{"SameFamilyFirstReport", 1, 1},
                                           PullCase{"SameFamilyAfterSix", 1, 6},
                                           PullCase{"SameFamilyNearTheEnd", 1, 20},
                                           PullCase{"OtherFamilyAfterSix", 8, 6},
                                           PullCase{"OtherFamilyAfterTwelve", 2, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndToEnd, ATransferThatArrivesIsReportedComplete)
{
	auto unit = start(SimUnitConfig{});
	std::vector<std::uint8_t> file(imageSize(kFamilyOXQ), 5);
	file[0] = 13;
	file[2] = 0x01;
	char folder[260];
	ASSERT_TRUE(getSnapshotPath(folder, -1, sizeof folder));
	writeFile(fs::path(folder) / "whole.oxp", file);
	std::snprintf(presetFilename, sizeof presetFilename, "whole.oxp");
	ASSERT_TRUE(waitUntil([&] { return checkSnapshotTransfer() != -1; }));
	EXPECT_EQ(checkSnapshotTransfer(), 1);
	EXPECT_EQ(page.transfersFailed, 0);
}

// Pulling the unit of a running capture ends it as failed at once, whether
// a unit remains or not; no file or temporary file is left.
TEST_F(EndToEnd, CaptureOfTheOnlyUnitEndsWhenItIsPulled)
{
	auto unit = start(SimUnitConfig{});
	std::snprintf(presetSaveFilename, sizeof presetSaveFilename, "lost");
	captureSettings = 1; // armed as the page arms it; the unit is not asked
	handleHIDPackets();
	unit->inject(hidtest::command(0x82)); // a header, then silence
	ASSERT_TRUE(waitUntil([&] { return unit->pendingReports() == 0 && presetHandler.headerSeen; }));
	nbsim::unplug(unit);
	ASSERT_TRUE(waitUntil([&] { return captureSettings == 0; }));
	EXPECT_EQ(oxuf.numOpened, 0);
	EXPECT_EQ(page.results, std::vector<bool>{false});
	EXPECT_EQ(filesBelow(snapshotRoot()), 0u);
	EXPECT_NE(logText().find("the unit left during the capture"), std::string::npos);
}

TEST_F(EndToEnd, CaptureOfAPulledUnitLetsTheNextUnitsHeaderThrough)
{
	auto [a, b] = startTwo(1, 2);
	std::snprintf(presetSaveFilename, sizeof presetSaveFilename, "lost");
	captureSettings = 1;
	handleHIDPackets();
	a->inject(hidtest::command(0x82));
	ASSERT_TRUE(waitUntil([&] { return a->pendingReports() == 0 && presetHandler.headerSeen; }));
	b->clearReceived();
	nbsim::unplug(a);
	ASSERT_TRUE(onlyLeft(b));
	// B's handshake answer, its header first, reaches the editor: it becomes
	// the current unit's header.
	ASSERT_TRUE(waitUntil([&] { return curDevMem.load().modelType() == 2 && b->pendingReports() == 0; }));
	EXPECT_EQ(captureSettings, 0);
	EXPECT_EQ(page.results, std::vector<bool>{false});
	EXPECT_EQ(filesBelow(snapshotRoot()), 0u);
}

} // namespace
