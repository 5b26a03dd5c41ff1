// Snapshots against simulated units through the HID worker and the fake
// libusb: a capture writes the unit's memory; a loaded file reaches the
// unit, and capturing it again gives the file back but for the bytes a
// transfer does not send. The test thread plays the editor tick.
#include "core/hid/HidNotify.h"
#include "core/hid/RawHid.h"
#include "core/link/UnitIndexSends.h"
#include "tests/core/snapshot/SnapshotTestSupport.h"

#include <algorithm>
#include <cstring>
#include <random>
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
		Clock::install(nullptr); // the real clock: the time-out must never fire here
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
		beginCapture(SnapshotUnit::current());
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

// The unit's memory holds every byte of the file a transfer carries
// (firstByteNotCarried).
void expectCarried(const std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& memory, int type,
                   bool newFirmware)
{
	ASSERT_EQ(memory.size(), file.size());
	const int i = firstByteNotCarried(file, memory, type, newFirmware);
	if (i >= 0)
		ADD_FAILURE() << "byte " << i << ": " << int{memory[i]} << " where the file has " << int{file[i]};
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
	file = loadable(file);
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

	expectCarried(file, capture("again"), c.type, newFirmwareOf(c.version));
	EXPECT_TRUE(page.refusals.empty());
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
	file = loadable(file);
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
	EXPECT_EQ(page.cutShort, (std::vector<std::string>{"Load failed: the OXQ's memory may be half loaded"}));
	EXPECT_NE(logText().find("Snapshot transfer cut short"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Pulls, TransferPull,
                         ::testing::Values(PullCase{"SameFamilyFirstReport", 1, 1},
                                           PullCase{"SameFamilyAfterSix", 1, 6},
                                           PullCase{"SameFamilyNearTheEnd", 1, 20},
                                           PullCase{"OtherFamilyAfterSix", 8, 6},
                                           PullCase{"OtherFamilyAfterTwelve", 2, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

class TwoOXQ2s : public EndToEnd
{
protected:
	// Two OXQ2s, the second current.
	std::pair<std::shared_ptr<SimUnit>, std::shared_ptr<SimUnit>> theSecondOfTwoChosen()
	{
		auto units = startTwo(3, 3);
		EXPECT_TRUE(makeUnitCurrent(unitKeyAt(1)));
		return units;
	}
};

class AnotherUnitPulled : public TwoOXQ2s, public ::testing::WithParamInterface<int>
{};

// A load on the second of two OXQ2s, the first pulled part-way through it:
// the second, which stayed, holds the whole file and the load is said to
// have arrived.
TEST_P(AnotherUnitPulled, ALoadOnTheUnitThatStaysArrivesWhole)
{
	const int pullAfter = GetParam(); // transfer reports the second has received
	auto [a, b] = theSecondOfTwoChosen();
	std::vector<std::uint8_t> file(imageSize(familyOfType(3)));
	for (std::size_t i = 0; i < file.size(); ++i)
		file[i] = static_cast<std::uint8_t>(i * 31 + 5);
	file[0] = 13;
	file[2] = 3 | 0x50;
	file[3] = 0x48 | 0x81;
	file[4] = 99;
	file = loadable(file);
	char folder[260];
	ASSERT_TRUE(getSnapshotPath(folder, -1, sizeof folder));
	writeFile(fs::path(folder) / "stays.oxp", file);
	b->clearReceived();

	std::thread puller([&, a = a, b = b] {
		b->waitReceived(
		    [&](const auto& r) { return std::count_if(r.begin(), r.end(), isTransferReport) >= pullAfter; },
		    std::chrono::seconds(20));
		nbsim::unplug(a);
	});
	std::snprintf(presetFilename, sizeof presetFilename, "stays.oxp");
	handleHIDPackets(); // queues the whole transfer for the second unit at once
	EXPECT_EQ(presetFilename[0], '\0');
	puller.join();
	ASSERT_TRUE(onlyLeft(b));
	ASSERT_TRUE(waitUntil([&] { return checkSnapshotTransfer() != -1; }));
	EXPECT_EQ(checkSnapshotTransfer(), 1) << "said to have arrived";
	EXPECT_TRUE(page.cutShort.empty());
	ASSERT_TRUE(waitUntil([&, &b = b] { return b->pendingReports() == 0; }));
	expectCarried(file, b->image(), 3, true);
}

// A save of the second of two OXQ2s, the first pulled while the second's
// memory waits to be taken in: the file is written, and holds the second
// unit's memory.
TEST_F(TwoOXQ2s, ASaveOfTheUnitThatStaysWritesItsFile)
{
	auto [a, b] = theSecondOfTwoChosen();
	const UnitKey second = unitKeyAt(1);
	std::snprintf(presetSaveFilename, sizeof presetSaveFilename, "stays");
	ASSERT_TRUE(beginCapture(SnapshotUnit::current()));
	// No tick until the list without the first unit is published: the
	// second unit's memory waits in the ring, read in the list before.
	ASSERT_TRUE(b->waitReceived([](const auto& r) { return !r.empty() && r.back()[0] == 96; },
	                            std::chrono::seconds(20)));
	ASSERT_TRUE(waitFor([&, &b = b] { return b->pendingReports() == 0; }));
	nbsim::unplug(a);
	ASSERT_TRUE(waitFor([&] { return oxuf.numOpened == 1 && unitIndexOf(second) == 0; }));
	ASSERT_TRUE(waitUntil([&] { return captureSettings == 0; }));
	EXPECT_EQ(page.results, std::vector<bool>{true});
	EXPECT_TRUE(page.cutShort.empty());
	ASSERT_TRUE(onlyLeft(b));
	char folder[260];
	ASSERT_TRUE(getSnapshotPath(folder, -1, sizeof folder));
	const std::vector<std::uint8_t> saved = readFile(fs::path(folder) / "stays.oxp");
	EXPECT_EQ(saved, capture("again"));
}

INSTANTIATE_TEST_SUITE_P(PulledAfter, AnotherUnitPulled, ::testing::Values(1, 6, 12));

TEST_F(EndToEnd, ATransferThatArrivesIsReportedComplete)
{
	auto unit = start(SimUnitConfig{});
	std::vector<std::uint8_t> file(imageSize(kFamilyOXQ), 5);
	file[0] = 13;
	file[2] = 0x01;
	file = loadable(file);
	char folder[260];
	ASSERT_TRUE(getSnapshotPath(folder, -1, sizeof folder));
	writeFile(fs::path(folder) / "whole.oxp", file);
	std::snprintf(presetFilename, sizeof presetFilename, "whole.oxp");
	ASSERT_TRUE(waitUntil([&] { return checkSnapshotTransfer() != -1; }));
	EXPECT_EQ(checkSnapshotTransfer(), 1);
	EXPECT_TRUE(page.cutShort.empty());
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
	EXPECT_EQ(page.cutShort, std::vector<std::string>{"Save failed: the OXQ's settings did not all arrive"});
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
	ASSERT_TRUE(waitUntil([&, &a = a] { return a->pendingReports() == 0 && presetHandler.headerSeen; }));
	b->clearReceived();
	nbsim::unplug(a);
	ASSERT_TRUE(onlyLeft(b));
	// B's handshake answer, its header first, reaches the editor: it becomes
	// the current unit's header.
	ASSERT_TRUE(
	    waitUntil([&, &b = b] { return curDevMem.load().modelType() == 2 && b->pendingReports() == 0; }));
	EXPECT_EQ(captureSettings, 0);
	EXPECT_EQ(page.cutShort, std::vector<std::string>{"Save failed: the OXQ's settings did not all arrive"});
	EXPECT_EQ(filesBelow(snapshotRoot()), 0u);
}

// --- Snapshots the editor saves load again

// Settings a user makes on the jack pages and the routing and transformer
// pages, as the commands reach a unit of that firmware: below 2.9.3 a
// per-output command carries its output in its number, below 2.9.4.7 a mode
// is one old packed number. The pedal kind changes after the modes were
// set, so pages written for one kind are read under another.
void makeUserSettings(const nbsim::SimUnit& unit)
{
	const auto& v = unit.config().version;
	const auto atLeast = [&](int a, int b, int c, int d) {
		const int want[4] = {a, b, c, d};
		for (int k = 0; k < 4; ++k)
			if (v[k] != want[k])
				return v[k] > want[k];
		return true;
	};
	const bool perOutputTags = !atLeast(2, 9, 3, 0);
	const bool oldModes = !atLeast(2, 9, 4, 7);
	const auto out = [&](int tag, int output, float value, int jack) {
		sendToDSPC(static_cast<unsigned char>(perOutputTags ? tag + output : tag), value, 0, jack, false,
		           static_cast<unsigned char>(output));
	};
	const auto mode = [&](int output, int m, int sub, int instance, int jack) {
		if (oldModes)
			out(32, output, MPT::makeOldMode(m, sub, static_cast<unsigned char>(instance)) / 127.f, jack);
		else
		{
			out(32, output, m / 127.f, jack);
			out(70, output, sub / 255.f, jack);
			out(71, output, instance / 255.f, jack);
		}
	};
	const int jacks = jackCount(familyOfType(unit.config().modelType));
	for (int j = 0; j < jacks; ++j)
	{
		sendToDSPC(76, j / 127.f, 0, j, false, 0);
		mode(0, 57, 0, 0, j); // SysEx
		mode(1, 25, 3, 2, j); // transformer channel, linked, instance 3
		out(14, 0, 1.f, j);   // channel 16
		out(14, 1, 0.f, j);   // channel 1
		out(15, 0, 1.f, j);   // number 127
		out(24, 0, 0.25f, j); // minimum
		out(25, 1, 0.75f, j); // maximum
		out(7, 0, 1.f, j);    // toggle on and off again
		out(7, 0, 0.f, j);
		out(22, 0, 1.f, j); // invert
		out(12, 1, 0.f, j); // latch
		for (int t = 28; t <= 31; ++t)
			sendToDSPC(static_cast<unsigned char>(t), (t - 27) / 5.f, 0, j, false, 0);
		for (int t : {39, 40, 41, 62, 63})
			sendToDSPC(static_cast<unsigned char>(t), 0.3f, 0, j, false, 0);
		sendToDSPC(42, 3 / 65535.f, 0, j, false, 0);               // polarity
		sendToDSPC(69, 1.f, 0, j, false, 0);                       // swap
		sendToDSPC(10, ((j * 3 + 3) % 9) / 127.f, 0, j, false, 0); // another pedal kind
		sendToDSPCRaw(35, 0x00041E02u, 0, j, 0);                   // a key with L-Alt, on a switch
		mode(0, 3, 2, 0, j); // notes, increment/decrement, under the new kind
	}
	sendToDSPC(90, 1.f, 0, 0, false, 0); // transpose +67
	sendToDSPC(82, 1.f, 0, 0, false, 0); // loop
	sendToDSPC(94, 1.f, 0, 0, false, 0); // one channel
	sendToDSPC(85, 3 / 127.f, 0, 1, false, 0);
	sendToDSPC(83, 1.f, 0, 0, false, 0);
	sendToDSPC(122, 1.f, 0, 2, false, 9);
	sendToDSPC(124, 1.f, 1, 0, false, 0); // LED style
	const std::uint8_t rules[28] = {0x91, 0,    0,    0,    0xB0, 0x8F, 0xC5, 0x92, 0xE0, 0x90,
	                                0xBC, 0xFF, 0x90, 0x10, 0x40, 0x1E, 0x00, 0x05, 0x7F, 0x80,
	                                0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x01, 0x3C, 0x7F};
	sendDataToDevice(0, rules, sizeof rules, 0);
}

struct SettingsCase
{
	const char* name;
	int type;
	std::array<std::int8_t, 4> version;
	int layout;
};
void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

// A unit of the case's model, firmware and layout with the user's settings.
class WithUserSettings : public EndToEnd, public ::testing::WithParamInterface<SettingsCase>
{
protected:
	std::shared_ptr<SimUnit> startSetUp()
	{
		const SettingsCase& c = GetParam();
		SimUnitConfig config;
		config.modelType = c.type;
		config.version = c.version;
		config.layoutVersion = static_cast<std::uint8_t>(c.layout);
		auto unit = start(config);
		makeUserSettings(*unit);
		EXPECT_TRUE(waitUntil([&] { return outq.empty() && unit->pendingReports() == 0; }));
		return unit;
	}
};

class SavedSnapshot : public WithUserSettings
{};

// Set up, saved, reset to factory settings, loaded: the file passes the
// load's check and the unit holds it again.
TEST_P(SavedSnapshot, LoadsBackIntoItsUnit)
{
	const SettingsCase& c = GetParam();
	auto unit = startSetUp();
	const std::vector<std::uint8_t> file = capture("settings");
	ASSERT_NE(file, SimUnit(unit->config()).image()) << "not the factory settings";

	sendToDSPC(80, 1.f, 0, 0, false, 0);
	ASSERT_TRUE(unit->waitReceived([](const auto& r) { return !r.empty() && r.back()[0] == 80; },
	                               std::chrono::seconds(20)));
	ASSERT_TRUE(waitUntil([&] { return unit->pendingReports() == 0; }));
	unit->clearReceived();
	std::snprintf(presetFilename, sizeof presetFilename, "settings.oxp");
	ASSERT_TRUE(waitUntil([&] { return presetFilename[0] == '\0' && outq.empty(); }));
	EXPECT_TRUE(page.refusals.empty()) << page.refusals.front();
	ASSERT_TRUE(unit->waitReceived([](const auto& r) { return !r.empty() && r.back()[0] == 1; },
	                               std::chrono::seconds(20)));
	expectCarried(file, unit->image(), c.type, newFirmwareOf(c.version));
}

constexpr std::array<std::int8_t, 4> kLatest{2, 9, 5, 17};

INSTANTIATE_TEST_SUITE_P(
    Models, SavedSnapshot,
    ::testing::Values(SettingsCase{"OX", 0, kLatest, 13}, SettingsCase{"OXQ", 1, kLatest, 13},
                      SettingsCase{"OXIO", 2, kLatest, 13}, SettingsCase{"OXQ2", 3, kLatest, 13},
                      SettingsCase{"OX2", 4, kLatest, 13}, SettingsCase{"OXIOB", 5, kLatest, 13},
                      SettingsCase{"OXQB", 6, kLatest, 13}, SettingsCase{"OXB", 7, kLatest, 13},
                      SettingsCase{"OXIOB4", 8, kLatest, 13}, SettingsCase{"OXB2", 9, kLatest, 13},
                      SettingsCase{"OXIOB4R2", 10, kLatest, 13}, SettingsCase{"OXB2R2", 11, kLatest, 13},
                      SettingsCase{"OXQBR2", 12, kLatest, 13},
                      SettingsCase{"OXQ2_old_modes_layout12", 3, {2, 9, 4, 0}, 12},
                      SettingsCase{"OXIOB4_layout10", 8, {2, 8, 6, 3}, 10},
                      SettingsCase{"OXQB_per_output_tags_layout11", 6, {2, 9, 2, 0}, 11},
                      SettingsCase{"OX2_before_2_7_layout9", 4, {2, 6, 0, 1}, 9},
                      SettingsCase{"OXQ_layout8", 1, {2, 5, 0, 0}, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// A unit whose memory has pages it never wrote (all 0xFF) and erased
// rules: its snapshot loads as saved.
TEST_F(EndToEnd, ASnapshotWithErasedPagesLoads)
{
	SimUnitConfig config;
	config.modelType = 10;
	std::vector<std::uint8_t> memory = SimUnit(config).image();
	for (int j = 0; j < 4; ++j)
		std::fill_n(memory.begin() + pageOffset(kFamilyOXIOB4, j, 1), 3 * kPageSize, 0xFF);
	std::fill_n(memory.begin() + globalBlockOffset(kFamilyOXIOB4) + kRulesOffset, 24, 0xFF);
	config.image = memory;
	auto unit = start(config);
	const std::vector<std::uint8_t> file = capture("erased");
	EXPECT_EQ(file, memory);
	unit->clearReceived();
	std::snprintf(presetFilename, sizeof presetFilename, "erased.oxp");
	ASSERT_TRUE(waitUntil([&] { return presetFilename[0] == '\0' && outq.empty(); }));
	EXPECT_TRUE(page.refusals.empty());
	ASSERT_TRUE(unit->waitReceived([](const auto& r) { return !r.empty() && r.back()[0] == 1; },
	                               std::chrono::seconds(20)));
	EXPECT_EQ(unit->image(), memory);
}

// --- Damaged files never reach a unit

using Image = std::vector<std::uint8_t>;

// One damaged file made from a loadable one, by kind: random bytes of the
// image's size that name the unit's model, random bytes of any size, one
// checked field set outside its table, a run of random bytes over a jack
// block or more, cut short, another family or no model, too long, marked
// unusable.
class Damage
{
public:
	Damage(const Image& base, std::uint32_t seed) : base_(base), rng_(seed) {}

	static constexpr int kKinds = 8;

	Image make(int kind)
	{
		Image f = base_;
		const int type = base_[2] & 0x0F;
		switch (kind)
		{
		case 0:
			for (auto& b : f)
				b = byte();
			f[0] = base_[0];
			f[2] = base_[2];
			break;
		case 1:
			f.resize(below(1100));
			for (auto& b : f)
				b = byte();
			break;
		case 2:
			spoilOneField(f);
			break;
		case 3:
		{
			const std::size_t length = 200 + below(200);
			const std::size_t start =
			    kHeaderSize + below(f.size() - kHeaderSize - std::min(length, f.size() - kHeaderSize) + 1);
			for (std::size_t i = start; i < std::min(f.size(), start + length); ++i)
				f[i] = byte();
			break;
		}
		case 4:
			f.resize(below(static_cast<std::size_t>(bytesCopiedByLoad(type, f[0]))));
			break;
		case 5:
		{
			int other;
			do
				other = static_cast<int>(below(16));
			while (familyOfType(other) == familyOfType(type));
			f[2] = static_cast<std::uint8_t>((f[2] & 0xF0) | other);
			break;
		}
		case 6:
			f.resize(f.size() + 1 + below(300), byte());
			break;
		default:
			f[0] = 0xFF;
			break;
		}
		return f;
	}

private:
	std::uint8_t byte() { return static_cast<std::uint8_t>(rng_() & 0xFF); }
	std::size_t below(std::size_t n) { return n == 0 ? 0 : rng_() % n; }
	std::uint8_t from(int low, int high) { return static_cast<std::uint8_t>(low + below(high - low + 1)); }

	void spoilOneField(Image& f)
	{
		const int family = familyOfType(f[2] & 0x0F);
		const int jack = static_cast<int>(below(jackCount(family)));
		std::uint8_t* p = f.data() + pageOffset(family, jack, static_cast<int>(below(kPagesPerJack)));
		std::uint8_t* rule = f.data() + globalBlockOffset(family) + kRulesOffset + 8 * below(3);
		// Per-jack bytes from layout 9 on, rules from 11 on models that have them.
		std::vector<int> fields = {1, 2, 3, 4};
		if (f[0] >= 9)
			fields.push_back(0);
		if ((f[2] & 0x0E) != 0 && f[0] >= 11)
			for (int field : {5, 6, 7, 8, 9})
				fields.push_back(field);
		switch (fields[below(fields.size())])
		{
		case 0:
			f[jackBlockOffset(family, jack) + 2] = from(9, 255);
			break;
		case 1:
			p[1 + below(2)] = from(18, 255);
			break;
		case 2:
			p[3 + below(2)] = from(128, 255);
			break;
		case 3:
			p[6 + below(2)] = static_cast<std::uint8_t>(from(0, 3) << 6 | from(58, 63));
			break;
		case 4:
			f[4] = from(128, 255);
			break;
		case 5:
		{
			std::uint8_t t;
			do
				t = byte();
			while (std::count(std::begin(kRuleSourceTypes), std::end(kRuleSourceTypes), t));
			rule[0] = t;
			break;
		}
		case 6:
			rule[1] = from(17, 127);
			break;
		case 7:
			rule[3] |= 3;
			break;
		case 8:
		{
			std::uint8_t t;
			do
				t = byte();
			while (t == 0xFF || std::count(std::begin(kRuleTargetTypes), std::end(kRuleTargetTypes), t));
			rule[4] = t;
			break;
		}
		default:
			rule[5] = static_cast<std::uint8_t>(from(17, 127) | (rng_() & 0x80));
			break;
		}
	}

	const Image& base_;
	std::mt19937 rng_;
};

class DamagedFiles : public WithUserSettings
{};

// Thousands of damaged files, each loaded as the editor's tick loads a
// chosen snapshot: every one is refused with a reason for the page and the
// unit receives nothing; its own snapshot still loads afterwards.
TEST_P(DamagedFiles, NoneReachesTheUnit)
{
	const SettingsCase& c = GetParam();
	auto unit = startSetUp();
	const Image base = capture("base");
	char folder[260];
	ASSERT_TRUE(getSnapshotPath(folder, -1, sizeof folder));
	const fs::path file = fs::path(folder) / "damaged.oxp";

	unit->clearReceived();
	const PresetHandler holder = presetHandler;
	Damage damage(base, 5300u + static_cast<std::uint32_t>(c.type));
	constexpr int kFiles = 2400;
	int outOfRange = 0;
	for (int n = 0; n < kFiles; ++n)
	{
		const int kind = n % Damage::kKinds;
		writeFile(file, damage.make(kind));
		std::snprintf(presetFilename, sizeof presetFilename, "damaged.oxp");
		handleHIDPackets();
		ASSERT_EQ(presetFilename[0], '\0') << "file " << n;
		ASSERT_TRUE(outq.empty()) << "file " << n << " of kind " << kind << " was sent";
		ASSERT_EQ(page.refusals.size(), static_cast<std::size_t>(n + 1)) << "file " << n;
		const bool rangeRefusal = page.refusals.back().find("settings out of range") != std::string::npos;
		outOfRange += rangeRefusal;
		if (kind == 0 || kind == 2)
		{
			ASSERT_TRUE(rangeRefusal) << page.refusals.back();
		}
	}
	EXPECT_GE(outOfRange, kFiles / 4);
	const int family = familyOfType(c.type);
	EXPECT_EQ(std::memcmp(holder.imageOf(family), presetHandler.imageOf(family), imageSize(family)), 0);

	// The link was open all along: the unit's own snapshot goes through.
	std::snprintf(presetFilename, sizeof presetFilename, "base.oxp");
	ASSERT_TRUE(waitUntil([&] { return presetFilename[0] == '\0' && outq.empty(); }));
	ASSERT_TRUE(unit->waitReceived([](const auto& r) { return !r.empty() && r.back()[0] == 1; },
	                               std::chrono::seconds(20)));
	const auto got = unit->received();
	const auto firstTransfer = std::find_if(got.begin(), got.end(), isTransferReport);
	ASSERT_NE(firstTransfer, got.end());
	EXPECT_EQ((*firstTransfer)[0], 82) << "nothing before the good snapshot's own transfer";
	const int perJackReports = newFirmwareOf(c.version) ? 1 : 2;
	EXPECT_EQ(std::count_if(got.begin(), got.end(), isTransferReport),
	          static_cast<long>(4 + ((c.type & 0x0E) && c.layout >= 11) +
	                            (4 + perJackReports) * jackCount(family)));
}

INSTANTIATE_TEST_SUITE_P(Families, DamagedFiles,
                         ::testing::Values(SettingsCase{"OX2", 4, kLatest, 13},
                                           SettingsCase{"OXQ2", 3, kLatest, 13},
                                           SettingsCase{"OXIOB", 5, kLatest, 13},
                                           SettingsCase{"OXIOB4R2", 10, kLatest, 13},
                                           SettingsCase{"OXQ_layout8", 1, {2, 5, 0, 0}, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
