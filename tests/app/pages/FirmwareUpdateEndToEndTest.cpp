// A whole update from the firmware page: a simulated OXIO board at 2.9.5.16
// with the 2.9.5.17 image enciphered beside it; the page offers the update,
// its main button starts the engine the way the editor does, the board goes
// through its boot loader and comes back with the new version and its flash
// equal to the image; the page opened again says it is up to date. The
// module's clock is the board's: the engine's sleeps move the board's time.
#include "tests/app/pages/FirmwarePageTestSupport.h"

#include "app/views/ColorChooser.h"
#include "app/views/DeviceType.h"
#include "core/firmware/QV_Firmware_System.h"
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "sim/HalfKayBoard.h"
#include "tests/core/firmware/RunClock.h"
#include "tests/core/hid/HidTestSupport.h"
#include "tests/core/state/TestClock.h"

#include <atomic>
#include <chrono>

using namespace firmware_test;
using namespace std::chrono_literals;

namespace {

// The module's platform and, while installed, its clock: the board's time on
// the run's thread.
class BoardTimePlatform : public QV_Firmware_System, public fwtest::RunClock
{
public:
	BoardTimePlatform(nbsim::SimHalfKayBoard& board, std::string firmware)
	    : board_(board), firmware_(firmware)
	{}

	void runSleepMs(int ms) override
	{
		// The run's first sleep follows its reboot command; in recovery the
		// user presses the program button while the run waits.
		if (first_.exchange(false))
		{
			if (fwf.recoveryMode != 0)
				board_.pressProgramButton();
			else
				board_.waitForRebootCommand(60s);
		}
		nowMs_ += ms;
		board_.advance(ms);
	}
	std::int64_t runMicros() override { return nowMs_ * 1000; }
	std::vector<std::string> firmwareFolders() override { return {firmware_}; }

private:
	nbsim::SimHalfKayBoard& board_;
	std::string firmware_;
	std::atomic<bool> first_{true};
	std::atomic<int64_t> nowMs_{0};
};

// The editor's part: 'updt' from the page starts the engine with the page's
// colour and model type.
class StartingEditor : public toolkit_test::RecordingListener
{
public:
	FirmwareUpdater** page = nullptr;
	int started = -1;
	void valueChanged(CControl* control) override
	{
		RecordingListener::valueChanged(control);
		if (control->getTag() == fourCC("updt") && page && *page)
			started = startFirmwareUpdate((*page)->colour, (*page)->chosenType, (*page)->shownUnitKey());
	}
};

class FirmwareUpdateEndToEnd : public FirmwarePageTest
{
protected:
	void TearDown() override
	{
		updater().join();
		closePage();
		updater().setListener(nullptr);
		updater().setPlatform(nullptr);
		board.reset();
		nbsim::unplugAll();
		HID_Platform& hid = HID_Platform::Get();
		hid.updateConnectedDevices();
		hid.numDevices = 0;
		hid.awaitedUsage = 0;
		fwf.updateRunning = 0;
		QV_HID_Packet drop;
		while (outq.pop(drop))
		{}
		while (hid.inbound.pop(drop))
		{}
		FirmwarePageTest::TearDown();
	}
	static QV_HID_Firmware_Updater& updater() { return QV_HID_Firmware_Updater::Get(); }

	FirmwareUpdater* openWith(StartingEditor& e)
	{
		closePage();
		page = new FirmwareUpdater(CRect(0, 0, kWidth, kHeight), 1.f, &e, nullptr, nullptr, nullptr, 0, -1);
		page->imageFolders = {tree.firmware().string()};
		host.frame->addView(page);
		return page;
	}

	std::unique_ptr<nbsim::SimHalfKayBoard> board;
};

TEST_F(FirmwareUpdateEndToEnd, UpdateThenUpToDate)
{
	std::map<uint32_t, uint8_t> bytes;
	for (uint32_t a = 0; a < 64; ++a)
		bytes[a] = uint8_t(a * 3 + 1);
	for (uint32_t a = 0x20000; a < 0x20010; ++a)
		bytes[a] = 0xA5;
	fwtest::writeImage(tree, "OXIO", "RED", fwtest::hexText(bytes));

	nbsim::SimHalfKayBoard::Config config;
	config.unit.modelType = 2;
	config.unit.version = {2, 9, 5, 16};
	config.newVersion = {2, 9, 5, 17};
	board = std::make_unique<nbsim::SimHalfKayBoard>(config);
	BoardTimePlatform platform(*board, tree.firmware().string());
	testclock::ClockInUse boardTime(platform);
	fwtest::RecordingListener engine;
	updater().setPlatform(&platform);
	updater().setListener(&engine);

	HID_Platform& hid = HID_Platform::Get();
	hid.expectingReboot = false;
	hid.configure(0xFFAB, PIDArray, 7, UIDArray, 14, nullptr);
	hid.updateConnectedDevices();
	oxuf.numOpened = hid.numDevices.load();
	ASSERT_EQ(hid.openUsageAt(0), 515);
	setUnitState({2, 9, 5, 16}, 0x02);

	StartingEditor e;
	e.page = &page;
	openWith(e);
	EXPECT_EQ(text(page->statusLabel), "A firmware update for this device is available.");
	ASSERT_TRUE(visible(page->updateButton));
	click(page->updateButton);
	ASSERT_EQ(e.started, 0);

	// The worker's rescans bring the unit back after its reboot.
	hid.scanEnabled = true;
	hid.startWorker();
	updater().join();
	EXPECT_FALSE(updater().failed);
	const std::vector<int> states = engine.states();
	ASSERT_FALSE(states.empty());
	EXPECT_EQ(states.front(), 3);
	EXPECT_NE(std::find(states.begin(), states.end(), 2), states.end()) << "programming";
	EXPECT_EQ(states.back(), 6);
	const auto events = engine.events();
	EXPECT_NE(std::find(events.begin(), events.end(), "P100"), events.end());

	const std::vector<uint8_t> flash = board->bootLoader()->flash();
	const std::vector<uint8_t> expected = fwtest::expectedFlash(bytes, 262144, 1024);
	EXPECT_TRUE(flash == expected) << "the flash holds the image";
	ASSERT_TRUE(hidtest::waitFor([&] { return hid.openUsageAt(0) == 515 && board->unit(); }));
	EXPECT_EQ(board->unit()->config().version, (std::array<std::int8_t, 4>{2, 9, 5, 17}));

	// The new version as the unit's report gives it; the page opened again.
	setUnitState({2, 9, 5, 17}, 0x02);
	openWith(e);
	EXPECT_EQ(text(page->statusLabel), "The firmware for this device is up to date.");
	EXPECT_FALSE(visible(page->updateButton));
	hid.stopWorkerAndJoin();
}

// A board without usable firmware: the model and colour picked on the page,
// UPDATE asks for the program button, the button brings the boot loader,
// which is programmed with the picked image.
TEST_F(FirmwareUpdateEndToEnd, RecoveryOfABoardWithoutFirmware)
{
	std::map<uint32_t, uint8_t> bytes;
	for (uint32_t a = 0; a < 300; ++a)
		bytes[a] = uint8_t(a ^ 0x3C);
	fwtest::writeImage(tree, "OXQ", "YELLOW", fwtest::hexText(bytes));

	nbsim::SimHalfKayBoard::Config config;
	config.unit.modelType = 1;
	config.withoutFirmware = true;
	config.newVersion = {2, 9, 1, 6};
	board = std::make_unique<nbsim::SimHalfKayBoard>(config);
	BoardTimePlatform platform(*board, tree.firmware().string());
	testclock::ClockInUse boardTime(platform);
	fwtest::RecordingListener engine;
	updater().setPlatform(&platform);
	updater().setListener(&engine);
	HID_Platform& hid = HID_Platform::Get();
	hid.expectingReboot = false;
	hid.configure(0xFFAB, PIDArray, 7, UIDArray, 14, nullptr);
	hid.updateConnectedDevices();
	oxuf.numOpened = hid.numDevices.load();
	ASSERT_EQ(oxuf.numOpened.load(), 0);
	setUnitState({0, 0, 0, 0}, 0);

	fwf.recoveryMode = 1;
	StartingEditor e;
	e.page = &page;
	openWith(e);
	EXPECT_EQ(text(page->statusLabel), "Select device type on the left.");
	page->modelPicker->typeCode = 514;
	page->valueChanged(page->modelPicker);
	page->colourChooser->selectedColour = 3;
	page->valueChanged(page->colourChooser);
	takeCommands();
	click(page->updateButton);
	EXPECT_EQ(text(page->statusLabel), "Press the PROGRAM BUTTON on the device");
	EXPECT_TRUE(takeCommands().empty()) << "no unit to send 224 to";
	ASSERT_EQ(e.started, 0);

	hid.scanEnabled = true;
	hid.startWorker();
	updater().join();
	EXPECT_FALSE(updater().failed);
	EXPECT_EQ(engine.states().back(), 6);
	EXPECT_TRUE(board->bootLoader()->flash() == fwtest::expectedFlash(bytes, 32256, 128));
	EXPECT_TRUE(hidtest::waitFor([&] { return hid.openUsageAt(0) == 514; }))
	    << "the unit runs its new firmware";
	EXPECT_EQ(fwf.lastOverrideUsage.load(), 514);
	hid.stopWorkerAndJoin();
}

} // namespace
