// Whole updates through the HID transport on the fake libusb: a simulated
// unit takes command 224, reboots into its simulated HalfKay boot loader,
// which takes the block writes, and comes back with the new version. The
// updater's sleeps move the board's time, so no test waits out the real
// delays.
#include "core/firmware/QV_Firmware_System.h"
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/hid/HID_Platform.h"
#include "core/hid/HidNotify.h"
#include "core/state/SharedState.h"
#include "sim/HalfKayBoard.h"
#include "tests/core/firmware/RunClock.h"
#include "tests/core/firmware/UpdaterTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace fwtest;
using namespace std::chrono_literals;

std::atomic<int> notifications[16];

void recordNotify(QV_Device_Notify_Flag code)
{
	if (code >= 0 && code < 16)
		++notifications[code];
	hidNotify(code);
}

// The module's platform and, while installed, its clock: the board's time in
// place of the run's real sleeps.
class BoardTimePlatform : public QV_Firmware_System, public fwtest::RunClock
{
public:
	BoardTimePlatform(nbsim::SimHalfKayBoard& board, fs::path firmware)
	    : board_(board), firmware_(std::move(firmware))
	{}

	// The run's first sleep follows its reboot command: the board must have
	// received it before the board's time moves on.
	std::atomic<bool> rebootCommandFirst{true};

	void runSleepMs(int ms) override
	{
		if (rebootCommandFirst.exchange(false))
			board_.waitForRebootCommand(60s);
		nowMs_ += ms;
		board_.advance(ms);
	}
	std::int64_t runMicros() override { return nowMs_ * 1000; }
	std::vector<std::string> firmwareFolders() override { return {firmware_.string()}; }

private:
	nbsim::SimHalfKayBoard& board_;
	fs::path firmware_;
	std::atomic<int64_t> nowMs_{0};
};

// Polls until the condition holds; the deadline only ends a broken run, a
// loaded machine never reaches it.
template <typename Pred>
bool eventually(Pred pred)
{
	for (auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;)
	{
		if (pred())
			return true;
		std::this_thread::sleep_for(2ms);
	}
	return pred();
}

struct Model
{
	const char* name;
	int modelType; // of the simulated unit
	int colour;    // its housing colour (product id 0x0470 + colour)
	const char* folder;
	const char* colourFile;
	uint32_t codeSize;
	uint32_t blockSize;
};

void PrintTo(const Model& m, std::ostream* os) { *os << m.name; }

const Model kOXQ{"128-byte blocks", 1, 1, "OXQ", "BLUE", 32256, 128};
const Model kOX2{"512-byte blocks", 4, 0, "OX2", "RED", 63488, 512};
const Model kOXIOB4{"1024-byte blocks", 8, 0, "OXIOB4", "RED", 262144, 1024};

// Data at the start, a block of 0xFF bytes (not sent), a block above 64 KiB
// where the code size allows, and the last block to its very end.
std::map<uint32_t, uint8_t> imageBytes(const Model& m)
{
	std::map<uint32_t, uint8_t> bytes;
	for (uint32_t a = 0; a < 40; ++a)
		bytes[a] = uint8_t(a * 7 + 1);
	for (uint32_t a = 4 * m.blockSize; a < 5 * m.blockSize; ++a)
		bytes[a] = 0xFF;
	for (uint32_t a = 8 * m.blockSize + 3; a < 8 * m.blockSize + 9; ++a)
		bytes[a] = uint8_t(a);
	if (m.codeSize > 0x10000)
		for (uint32_t a = 0x10010; a < 0x10020; ++a)
			bytes[a] = 0xA0;
	for (uint32_t a = m.codeSize - m.blockSize; a < m.codeSize; ++a)
		bytes[a] = uint8_t(a ^ 0x55);
	return bytes;
}

class UpdateEndToEnd : public testing::Test
{
protected:
	void start(const Model& m, nbsim::SimHalfKayBoard::Config config = {})
	{
		model_ = m;
		bytes_ = imageBytes(m);
		writeImage(tree_, m.folder, m.colourFile, hexText(bytes_));
		config.unit.modelType = m.modelType;
		config.unit.colour = m.colour;
		config.newVersion = {2, 9, 7, 3};
		board_ = std::make_unique<nbsim::SimHalfKayBoard>(config);
		platform_ = std::make_unique<BoardTimePlatform>(*board_, tree_.firmware());
		updater().setPlatform(platform_.get());
		Clock::install(platform_.get());
		updater().setListener(&listener_);

		for (auto& n : notifications)
			n = 0;
		fwf.recoveryMode = 0;
		fwf.updateRunning = 0;
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
		oxuf.numOpened = 0;
		HID_Platform& hid = HID_Platform::Get();
		hid.expectingReboot = false;
		hid.configure(0xFFAB, PIDArray, 7, UIDArray, 14, recordNotify);
		hid.scanEnabled = true;
		hid.startWorker();
		const uint16_t usage = board_->bootLoader()->config().usage;
		// The run is started with the key of the published list: the count
		// is set before the keys are published, and until then the list may
		// still name the unit of the test before (a key of its own).
		ASSERT_TRUE(eventually([usage] {
			HID_Platform& hid = HID_Platform::Get();
			return hid.openUsageAt(0) == usage && oxuf.numOpened == 1 && !unitKeyAt(0).empty() &&
			       unitKeyAt(0) == hid.openUnitKeys()[0];
		})) << "the unit is opened";
	}

	void TearDown() override
	{
		updater().join();
		HID_Platform::Get().stopWorkerAndJoin();
		updater().setListener(nullptr);
		updater().setPlatform(nullptr);
		Clock::install(nullptr);
		board_.reset();
		nbsim::unplugAll();
		HID_Platform::Get().numDevices = 0;
		fwf.recoveryMode = 0;
		QV_HID_Packet drop;
		while (outq.pop(drop))
		{}
		while (HID_Platform::Get().inbound.pop(drop))
		{}
	}

	static QV_HID_Firmware_Updater& updater() { return QV_HID_Firmware_Updater::Get(); }

	void runUpdate(int colour, int overrideUsage = 0)
	{
		ASSERT_EQ(startFirmwareUpdate(colour, overrideUsage, unitKeyAt(0)), 0);
		updater().join();
	}

	// The unit is back with the new firmware and the host has heard it say so.
	void expectUnitBackWithNewVersion()
	{
		ASSERT_TRUE(eventually([] { return notifications[kNotifyRebootedUnitsAppeared] > 0; }));
		EXPECT_EQ(fwf.updateRunning, 0);
		EXPECT_FALSE(HID_Platform::Get().expectingReboot);
		const auto unit = board_->unit();
		ASSERT_TRUE(unit);
		EXPECT_EQ(unit->config().version, (std::array<std::int8_t, 4>{2, 9, 7, 3}));
		bool heard = false;
		eventually([&heard] {
			QV_HID_Packet p;
			while (HID_Platform::Get().inbound.pop(p))
			{
				const uint8_t* r = p.report;
				if ((r[0] == 0x94 && r[16] == 2 && r[17] == 9 && r[18] == 7 && r[19] == 3) ||
				    (r[0] == 0xFD && r[4] == 2 && r[5] == 9 && r[6] == 7 && r[7] == 3))
					heard = true;
			}
			return heard;
		});
		EXPECT_TRUE(heard) << "the host received the new version";
	}

	// A run that ended without its unit: nothing is awaited, the boot
	// loader is let go, and the units the host knows are those on the bus.
	void expectRunEndedWithoutTheUnit()
	{
		EXPECT_EQ(fwf.updateRunning, 0);
		EXPECT_FALSE(HID_Platform::Get().expectingReboot);
		EXPECT_EQ(HID_Platform::Get().halfKay.load(), nullptr);
		EXPECT_TRUE(eventually([] { return notifications[kNotifyUnitsLost] > 0; }))
		    << "the rebuilt list is told to the host";
		EXPECT_TRUE(eventually([] { return oxuf.numOpened == 0; })) << "the unit that left is not shown";
		EXPECT_EQ(HID_Platform::Get().numDevices, 0);
		EXPECT_EQ(notifications[kNotifyRebootedUnitsAppeared], 0);
		EXPECT_TRUE(fs::exists(tree_.crashMarker())) << "the unit was told to reboot";
	}

	void expectFlashIsTheImage()
	{
		const std::vector<uint8_t> flash = board_->bootLoader()->flash();
		const std::vector<uint8_t> expected = expectedFlash(bytes_, model_.codeSize, model_.blockSize);
		ASSERT_EQ(flash.size(), expected.size());
		size_t differ = 0, first = flash.size();
		for (size_t i = 0; i < flash.size(); ++i)
			if (flash[i] != expected[i])
			{
				++differ;
				first = std::min(first, i);
			}
		EXPECT_EQ(differ, 0u) << "first difference at 0x" << std::hex << first;
	}

	TempTree tree_;
	RecordingListener listener_;
	Model model_{};
	std::map<uint32_t, uint8_t> bytes_;
	std::unique_ptr<nbsim::SimHalfKayBoard> board_;
	std::unique_ptr<BoardTimePlatform> platform_;
};

class UpdateEachBlockSize : public UpdateEndToEnd, public testing::WithParamInterface<Model>
{};

TEST_P(UpdateEachBlockSize, FlashEqualsTheImageAndTheUnitComesBack)
{
	start(GetParam());
	runUpdate(-1);

	EXPECT_FALSE(updater().failed);
	// 224 sent; the loader appears one second after the 3 s wait: four
	// searches of 250 ms.
	EXPECT_EQ(listener_.states(), (std::vector<int>{3, 5, 17, 18, 19, 17, 2, 6}));
	EXPECT_EQ(listener_.messages(), std::vector<int>{});
	EXPECT_EQ(listener_.events().back(), "S6");
	expectFlashIsTheImage();
	// Block 0, the block at 8 blocks, (the one above 64 KiB,) the last one.
	EXPECT_EQ(board_->bootLoader()->blocksWritten(), GetParam().codeSize > 0x10000 ? 4 : 3);
	EXPECT_EQ(board_->reboots(), 1);
	expectUnitBackWithNewVersion();
	EXPECT_FALSE(fs::exists(tree_.crashMarker()));
	EXPECT_EQ(HID_Platform::Get().halfKay.load(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Models, UpdateEachBlockSize, testing::Values(kOXQ, kOX2, kOXIOB4),
                         [](const testing::TestParamInfo<Model>& info) {
	                         return std::string(info.param.folder);
                         });

TEST_F(UpdateEndToEnd, BootLoaderThatNeverAppears)
{
	nbsim::SimHalfKayBoard::Config config;
	config.bootLoaderDelayMs = -1;
	start(kOXIOB4, config);
	runUpdate(-1);

	std::vector<int> expected{3, 5};
	for (int i = 0; i < 101; ++i)
		expected.push_back(17 + i % 3);
	expected.push_back(1);
	EXPECT_EQ(listener_.states(), expected);
	EXPECT_EQ(listener_.messages(), std::vector<int>{6});
	expectRunEndedWithoutTheUnit();
	EXPECT_EQ(board_->bootLoader()->blocksWritten(), 0);
}

TEST_F(UpdateEndToEnd, BootLoaderThatRefusesBlocks)
{
	nbsim::SimHalfKayBoard::Config config;
	config.failWritesFromBlock = 1;
	start(kOXQ, config);
	runUpdate(-1);

	EXPECT_EQ(listener_.states(), (std::vector<int>{3, 5, 17, 18, 19, 17, 2, 1}));
	EXPECT_EQ(listener_.messages(), std::vector<int>{1});
	expectLogInOrder(tree_.log(),
	                 {"ERROR: error writing to Teensy - block: 1", "Closing Halfkay after reboot."});
	expectRunEndedWithoutTheUnit();
	EXPECT_TRUE(board_->bootLoaderPlugged()) << "the loader itself stays";
}

TEST_F(UpdateEndToEnd, ImageWithABadChecksumSendsNothing)
{
	start(kOXQ);
	writeImage(tree_, "OXQ", "BLUE", ":0400100001020304E3\n:00000001FF\n");
	runUpdate(-1);

	EXPECT_EQ(listener_.states(), (std::vector<int>{3, 1}));
	EXPECT_EQ(listener_.messages(), std::vector<int>{5});
	const auto unit = board_->unit();
	ASSERT_TRUE(unit) << "the unit never left";
	// A marker queued after the run arrives after anything the run queued.
	QV_HID_Packet marker{};
	marker.report[0] = 0xEE;
	marker.generation = unitListGeneration(); // addressed to the units open now
	ASSERT_TRUE(outq.push(marker));
	ASSERT_TRUE(unit->waitReceived([](const auto& r) { return !r.empty() && r.back()[0] == 0xEE; }, 60s));
	for (const nbsim::Report& r : unit->received())
		EXPECT_NE(r[0], 224);
	EXPECT_EQ(board_->bootLoader()->flash()[0], 0x5A) << "the old firmware is untouched";
}

// An image enciphered with another key is refused before the unit is told
// anything: the user reads "Error reading firmware file" and the next start
// finds no crash to report. A run that dies after the reboot command keeps
// the marker (BootLoaderThatNeverAppears, BootLoaderThatRefusesBlocks).
TEST_F(UpdateEndToEnd, ImageOfAnotherKeyIsRefusedAndIsNoCrash)
{
	start(kOXQ);
	const std::vector<uint8_t> image = encipherFirmwareText(hexText(bytes_), "another key!!");
	std::ofstream(tree_.firmware() / "OXQ" / "BLUE.hex", std::ios::binary)
	    .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
	runUpdate(-1);

	EXPECT_EQ(listener_.states(), (std::vector<int>{3, 1}));
	EXPECT_EQ(listener_.messages(), std::vector<int>{5});
	expectLogInOrder(tree_.log(), {"ERROR: Error reading hex file: "});
	EXPECT_FALSE(fs::exists(tree_.crashMarker())) << "nothing reached the unit: no crash";
	EXPECT_EQ(fwf.updateRunning, 0);
	EXPECT_EQ(board_->reboots(), 0);
	EXPECT_EQ(board_->bootLoader()->flash()[0], 0x5A) << "the old firmware is untouched";
}

TEST_F(UpdateEndToEnd, SlowBootLoaderIsGivenACountdown)
{
	nbsim::SimHalfKayBoard::Config config;
	config.bootLoaderDelayMs = 5000;
	start(kOX2, config);
	runUpdate(-1);

	const std::vector<int> states = listener_.states();
	const std::vector<int> countdown{14, 13, 12, 11, 10, 9, 8, 2, 6};
	ASSERT_GE(states.size(), countdown.size());
	EXPECT_TRUE(std::equal(countdown.begin(), countdown.end(), states.end() - countdown.size()));
	expectLogInOrder(tree_.log(), {"WARNING: HalfKay is being detected very slowly.",
	                               "Closing Halfkay after reboot.", "Programming teensy..."});
	expectFlashIsTheImage();
	expectUnitBackWithNewVersion();
}

// The cable comes out in the middle of programming: a clear failure; then
// the recovery path (program button, no reboot command) finishes the job.
TEST_F(UpdateEndToEnd, UnpluggedMidwayThenRecovered)
{
	nbsim::SimHalfKayBoard::Config config;
	config.pullCableAfterBlocks = 2;
	start(kOXIOB4, config);
	runUpdate(-1);

	EXPECT_TRUE(updater().failed);
	EXPECT_EQ(listener_.messages(), std::vector<int>{1});
	EXPECT_EQ(listener_.states().back(), 1);
	expectLogInOrder(tree_.log(), {"ERROR: error writing to Teensy - block: 2"});
	EXPECT_FALSE(board_->unit()) << "no working unit on the bus";
	expectRunEndedWithoutTheUnit();
	EXPECT_FALSE(board_->bootLoaderPlugged());

	// The user replugs the board holding its program button, and the firmware
	// page starts a recovery for the unit's model.
	RecordingListener recovery;
	updater().setListener(&recovery);
	board_->pressProgramButton();
	fwf.recoveryMode = 1;
	platform_->rebootCommandFirst = false;
	runUpdate(0, 0x209);

	EXPECT_FALSE(updater().failed);
	EXPECT_EQ(recovery.messages(), std::vector<int>{});
	EXPECT_EQ(recovery.states(), (std::vector<int>{3, 2, 6}));
	expectLogInOrder(tree_.log(), {"ERROR: error writing to Teensy - block: 2",
	                               "Closing Halfkay after reboot.", "Performing Firmware Recovery",
	                               "Programming complete", "Closing Halfkay after reboot."});
	expectFlashIsTheImage();
	expectUnitBackWithNewVersion();
	EXPECT_TRUE(eventually([] { return oxuf.numOpened == 1; })) << "the unit is taken in again";
}

} // namespace
