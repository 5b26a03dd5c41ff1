// A firmware update started from the firmware page of the controller's editor
// in our host's window, on a simulated OXIO board at 2.9.5.16, alone or with
// an OXQ2 plugged after it. While the run reboots the unit, while it
// programs it, after it failed or after it ended, the view is removed from
// its window and attached again (a docked or hidden plug-in window) or
// closed with its window and made anew. Every view shows the run on its
// firmware page as the view that started it did, the units still plugged
// are greeted again, the run's end shows in the view attached then, and
// each unit takes a release at every removal and a connect after it.
#include "host/EditorHost.h"
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/app/editor/PrivateHome.h"
#include "tests/core/firmware/RunClock.h"
#include "tests/core/firmware/UpdaterTestSupport.h"

#include "app/editor/ControlTags.h"
#include "app/editor/Editor.h"
#include "app/editor/jackpage/JackPage.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OX_Options.h"
#include "app/pages/QVNotification.h"
#include "app/views/MIDIActivity.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "core/firmware/QV_Firmware_System.h"
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/hid/HID_Platform.h"
#include "core/link/CommandReports.h"
#include "core/link/JackCommands.h"
#include "core/link/UnitCommands.h"
#include "core/services/QV_Config.h"
#include "core/services/QV_Paths.h"
#include "core/state/SharedState.h"
#include "module/AGainController.h"
#include "platform/gui/CFrame.h"
#include "sim/HalfKayBoard.h"
#include "sim/SimUsbDevice.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"
#include "toolkit/views/QVTextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using NotaboardHost::EditorWindow;
using namespace std::chrono_literals;

namespace {

constexpr uint16_t kOxq2Usage = 0x204;

// A little code every 16 KiB of the OXIO's 256 KiB: sixteen blocks, the
// seventh at 0x18000, so that six written show 31 %.
std::map<uint32_t, uint8_t> sixteenBlocks()
{
	std::map<uint32_t, uint8_t> bytes;
	for (uint32_t a = 0; a < 0x40000; a += 0x4000)
		for (uint32_t i = 0; i < 16; ++i)
			bytes[a + i] = static_cast<uint8_t>((a >> 14) * 16 + i);
	return bytes;
}

// Where the run waits until the test lets it go on; TearDown lets it go.
class Hold
{
public:
	// The run's thread.
	void reach()
	{
		std::unique_lock<std::mutex> lock(lock_);
		reached_ = true;
		changed_.notify_all();
		changed_.wait(lock, [this] { return released_; });
	}
	bool waitReached()
	{
		std::unique_lock<std::mutex> lock(lock_);
		return changed_.wait_for(lock, 60s, [this] { return reached_; });
	}
	void release()
	{
		std::lock_guard<std::mutex> lock(lock_);
		released_ = true;
		changed_.notify_all();
	}

private:
	std::mutex lock_;
	std::condition_variable changed_;
	bool reached_ = false;
	bool released_ = false;
};

enum class HoldAt
{
	rebootCommand, // the unit has taken the reboot command and is still on the bus
	reboot,        // the unit has left the bus for its boot loader, which is not there yet
	block,         // six blocks are written, the seventh is next
	none           // the run goes on to its end
};

// The module's platform and, while installed, its clock: the boards' time in
// place of the run's real sleeps, which holds the run at one place. The first
// board is the one the run is for: its reboot command starts the boards' time.
class HeldBoardRun : public QV_Firmware_System, public fwtest::RunClock
{
public:
	HeldBoardRun(std::vector<nbsim::SimHalfKayBoard*> boards, std::string firmware, HoldAt at)
	    : boards_(std::move(boards)), firmware_(std::move(firmware)), at_(at)
	{}

	void runSleepMs(int ms) override
	{
		// The run's first sleep follows its reboot command.
		if (first_.exchange(false))
		{
			boards_.front()->waitForRebootCommand(60s);
			if (at_ == HoldAt::rebootCommand)
				hold.reach();
			advance(0); // the unit leaves the bus
			if (at_ == HoldAt::reboot)
				hold.reach();
		}
		nowMs_ += ms;
		advance(ms);
	}
	int bootLoaderSetReport(const uint8_t* data, int length, int timeoutMs) override
	{
		const bool startsFirmware = length >= 3 && data[0] == 0xFF && data[1] == 0xFF && data[2] == 0xFF;
		if (!startsFirmware && at_ == HoldAt::block && attempts_++ == 6)
			hold.reach();
		int result = 0;
		const auto transfer = [&] {
			result = QV_Firmware_System::bootLoaderSetReport(data, length, timeoutMs);
		};
		if (startsFirmware && aroundNewFirmware)
			aroundNewFirmware(transfer);
		else
			transfer();
		return result;
	}
	std::int64_t runMicros() override { return nowMs_ * 1000; }
	std::vector<std::string> firmwareFolders() override { return {firmware_}; }

	Hold hold;
	// On the run's thread, around the transfer that starts the new firmware
	// (the loader leaves the bus and the board's unit appears): calls it.
	std::function<void(const std::function<void()>&)> aroundNewFirmware;

private:
	void advance(int ms)
	{
		for (nbsim::SimHalfKayBoard* board : boards_)
			board->advance(ms);
	}

	std::vector<nbsim::SimHalfKayBoard*> boards_;
	std::string firmware_;
	HoldAt at_;
	std::atomic<bool> first_{true};
	std::atomic<int> attempts_{0};
	std::atomic<int64_t> nowMs_{0};
};

// What the firmware page shows.
struct PageTexts
{
	std::string model, current, latest, minimum, status, caption;
	bool updateShown = false;
	bool operator==(const PageTexts&) const = default;
};

void PrintTo(const PageTexts& t, std::ostream* out)
{
	*out << "{" << t.model << " | " << t.current << " | " << t.latest << " | " << t.minimum << " | "
	     << t.status << " | " << t.caption << (t.updateShown ? " (shown)" : " (hidden)") << "}";
}

std::string shownText(QVTextLabel* label)
{
	if (!label)
		return "(none)";
	return label->pendingText[0] ? label->pendingText : label->getText().data();
}

std::optional<PageTexts> pageTexts(Editor& e)
{
	const FirmwareUpdater* page = e.views().firmwarePage;
	if (!page || !page->updateButton)
		return std::nullopt;
	return PageTexts{page->modelLabel ? page->modelLabel->text : "(none)",
	                 shownText(page->currentLabel),
	                 shownText(page->latestLabel),
	                 shownText(page->minimumLabel),
	                 shownText(page->statusLabel),
	                 page->updateButton->text,
	                 page->updateButton->getCanSee()};
}

// What the page shows once its run failed at a block write.
PageTexts failedAtABlock(PageTexts started)
{
	started.caption = "Error";
	started.status = QV_Config::get().firmwareErrorText;
	return started;
}

// The unit's connects and releases in the order it took them: "1" and "0".
std::string connectsAndReleases(const std::shared_ptr<nbsim::SimUnit>& unit)
{
	std::string sequence;
	for (const nbsim::Report& r : unit->received())
		if (r[0] == 0 || r[0] == 1)
			sequence += r[0] ? '1' : '0';
	return sequence;
}

enum class Phase
{
	rebooting,   // the view changes while the unit is away for its boot loader
	programming, // while the loader is programmed
	failed,      // when the loader left midway and the run ended in an error
	ended        // removed while programming, attached once the run has ended
};

// The OXQ2's connects and releases: greeted at the start, released at every
// removal and greeted by the attach after it, and greeted with the other
// units at the run's end (the board's unit back, or the units rebuilt after
// the failure), which for a view attached once the run has ended is that
// attach's greeting.
std::string secondUnitSequence(Phase phase)
{
	switch (phase)
	{
	case Phase::failed:
		return "1"
		       "01"  // the view changed while programming
		       "1"   // the failure
		       "01"; // the view changed after it
	case Phase::ended:
		return "1"
		       "01"; // removed while programming, attached after the end
	default:
		return "1"
		       "01" // the view changed
		       "1"; // the board's unit back
	}
}

struct Row
{
	const char* name;
	Phase phase;
	bool newView;    // a new view in a new window, or the same view attached again
	bool secondUnit; // an OXQ2 plugged after the board
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The controller's window with HalfKay boards, and what a case reads of it.
class FirmwareRunWindow : public ::testing::Test
{
protected:
	// A first run in a home of its own (no unit or jack saved by another
	// case's view), with the OXIO image and, when given, the OXQ2's.
	void makeHome(bool oxq2Image)
	{
		home = editortest::makePrivateHome("nb-editor-fwrun");
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
		fwtest::writeImage(home + "/firmware", "OXIO", "RED", fwtest::hexText(sixteenBlocks()));
		if (oxq2Image)
			fwtest::writeImage(home + "/firmware", "OXQ2", "RED", fwtest::hexText({{0, 0x42}}));
	}
	// A board running a unit of `modelType` at 2.9.5.16.
	static std::unique_ptr<nbsim::SimHalfKayBoard> makeBoard(int modelType, int pullCableAfterBlocks = -1)
	{
		nbsim::SimHalfKayBoard::Config config;
		config.unit.modelType = modelType;
		config.unit.version = {2, 9, 5, 16};
		config.newVersion = {2, 9, 5, 17};
		config.pullCableAfterBlocks = pullCableAfterBlocks;
		return std::make_unique<nbsim::SimHalfKayBoard>(config);
	}
	// A plain unit: an OXQ2 (model 3) or an OXQ (model 1).
	static std::shared_ptr<nbsim::SimUnit> plugUnit(int modelType)
	{
		nbsim::SimUnitConfig config;
		config.modelType = modelType;
		config.colour = 1;
		auto unit = nbsim::SimUnit::create(config);
		nbsim::plug(unit);
		return unit;
	}
	// The run's platform on the boards' time (the board to update first),
	// and the controller.
	void startController(std::vector<nbsim::SimHalfKayBoard*> boards, HoldAt at)
	{
		platform = std::make_unique<HeldBoardRun>(std::move(boards), home + "/firmware", at);
		QV_HID_Firmware_Updater::Get().setPlatform(platform.get());
		Clock::install(platform.get());
		controller = static_cast<Vst::IEditController*>(Notaboard::AGainController::createInstance(nullptr));
		ASSERT_EQ(controller->initialize(nullptr), kResultOk);
	}
	void TearDown() override
	{
		if (platform)
			platform->hold.release();
		QV_HID_Firmware_Updater::Get().join();
		if (window && window->isAttached())
			window->remove();
		window.reset();
		if (view)
			view->release();
		if (controller)
		{
			controller->terminate();
			controller->release();
		}
		HID_Platform::Get().stopWorkerAndJoin();
		QV_HID_Firmware_Updater::Get().setPlatform(nullptr);
		Clock::install(nullptr);
		board.reset();
		otherBoard.reset();
		nbsim::unplugAll();
		// A case that failed midway leaves no run for the next one.
		FirmwareUpdater::releaseRun();
		HID_Platform::Get().expectingReboot = false;
		HID_Platform::Get().rebootedUsage = 0;
		fwf.updateRunning = 0;
		std::error_code ec;
		std::filesystem::remove_all(home, ec);
	}

	// Opens a window with a new view; false (the test is skipped) without a
	// display.
	bool openWindow()
	{
		view = controller->createView("editor");
		window = std::make_unique<EditorWindow>(view, true);
		return window->valid();
	}
	void attach() { ASSERT_EQ(window->attach(), kResultOk); }
	// Serves the run loop until `done` holds or the generous deadline passes.
	bool serveUntil(const std::function<bool()>& done)
	{
		const auto end = std::chrono::steady_clock::now() + 60s;
		while (!done())
		{
			if (std::chrono::steady_clock::now() > end)
				return false;
			window->runOnce(20);
		}
		return true;
	}
	// Waits for `done` without serving the window: the editor does not tick.
	static bool waitUntil(const std::function<bool()>& done)
	{
		const auto end = std::chrono::steady_clock::now() + 60s;
		while (!done())
		{
			if (std::chrono::steady_clock::now() > end)
				return false;
			std::this_thread::sleep_for(1ms);
		}
		return true;
	}
	Editor& theEditor() const { return *editor; }
	testing::AssertionResult pageShows(const PageTexts& texts)
	{
		if (serveUntil([&] { return pageTexts(theEditor()) == texts; }))
			return testing::AssertionSuccess();
		const auto seen = pageTexts(theEditor());
		return testing::AssertionFailure()
		       << "the page shows " << (seen ? testing::PrintToString(*seen) : "nothing") << ", not "
		       << testing::PrintToString(texts);
	}
	// The units that are plugged have sent nothing the editor has not read.
	bool settled() const
	{
		for (const auto& unit : {board ? board->unit() : nullptr, otherBoard ? otherBoard->unit() : nullptr,
		                         secondUnit, sameModel})
			if (unit && unit->pendingReports() != 0)
				return false;
		return true;
	}
	// The view has greeted `units` units and taken in all they answered.
	bool unitsGreeted(int units) const
	{
		Editor& e = theEditor();
		return oxuf.startupCount == -1 && e.windowState().connectedState && oxuf.numOpened == units &&
		       e.views().deviceSelector->headerKnown[units - 1] && settled();
	}
	// The view greets `units` units, the last with the board's version.
	void waitForUnits(int units)
	{
		ASSERT_TRUE(serveUntil([&] { return unitsGreeted(units); }));
	}
	// Opens the firmware page of the current unit and waits until it offers
	// the update.
	void openFirmwarePage()
	{
		oxuf.pageRequest = kPageFirmware;
		ASSERT_TRUE(serveUntil([&] {
			const auto texts = pageTexts(theEditor());
			return texts && texts->status == "A firmware update for this device is available." &&
			       texts->updateShown;
		}));
	}
	// UPDATE on the page, as a click reports it.
	void clickUpdate()
	{
		FirmwareUpdater& page = *theEditor().views().firmwarePage;
		page.valueChanged(page.updateButton);
	}

	std::string home;
	std::unique_ptr<nbsim::SimHalfKayBoard> board;      // the board updated
	std::unique_ptr<nbsim::SimHalfKayBoard> otherBoard; // a board beside it
	std::shared_ptr<nbsim::SimUnit> firstUnit;          // the board's unit before the update
	std::shared_ptr<nbsim::SimUnit> secondUnit;         // a plain unit beside the board
	std::shared_ptr<nbsim::SimUnit> sameModel;          // a unit of the board's model plugged during the run
	std::unique_ptr<HeldBoardRun> platform;
	Vst::IEditController* controller = nullptr;
	IPlugView* view = nullptr;
	std::unique_ptr<EditorWindow> window;
};

class FirmwareRunAcrossViews : public FirmwareRunWindow, public ::testing::WithParamInterface<Row>
{
protected:
	void SetUp() override
	{
		makeHome(false);
		board = makeBoard(2, GetParam().phase == Phase::failed ? 6 : -1); // OXIO
		firstUnit = board->unit();
		if (GetParam().secondUnit)
			secondUnit = plugUnit(3); // an OXQ2 after the board
		ASSERT_NO_FATAL_FAILURE(startController(
		    {board.get()}, GetParam().phase == Phase::rebooting ? HoldAt::reboot : HoldAt::block));
	}

	void remove()
	{
		ASSERT_EQ(window->remove(), kResultOk);
		if (GetParam().newView)
		{
			window.reset();
			view->release();
			view = nullptr;
			ASSERT_TRUE(openWindow());
		}
	}
	void replaceView()
	{
		remove();
		attach();
	}
	// The OXQ2, released at the removal, is greeted by the attach (before
	// the run goes on, whose end would greet it in the same list).
	void expectSecondUnitGreetedAgain()
	{
		if (secondUnit)
		{
			EXPECT_TRUE(serveUntil([&] { return connectsAndReleases(secondUnit) == "101"; }))
			    << connectsAndReleases(secondUnit);
		}
	}

	// The view greets the board (and the OXQ2), opens the firmware page and
	// starts the update, as the page's UPDATE does.
	void startUpdate()
	{
		const int units = GetParam().secondUnit ? 2 : 1;
		ASSERT_NO_FATAL_FAILURE(waitForUnits(units));
		ASSERT_TRUE(serveUntil([&] {
			const versionInfo v = ver.load();
			return v.minor == 9 && v.build == 16;
		}));
		ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
		clickUpdate();
		ASSERT_TRUE(platform->hold.waitReached());
	}
	// The link has noticed that the board's unit left: the OXQ2 (when
	// plugged) is the only unit open.
	bool boardAway() const
	{
		HID_Platform& hid = HID_Platform::Get();
		return GetParam().secondUnit ? hid.numDevices == 1 && hid.openUsageAt(0) == kOxq2Usage
		                             : hid.numDevices == 0;
	}
	// The run has ended well and the view attached now shows its end: no
	// firmware page, the board's unit at 2.9.5.17 and, with the OXQ2, both
	// units in the chooser.
	void expectTheUpdatedUnit()
	{
		ASSERT_TRUE(serveUntil([&] { return board->reboots() == 1 && board->unit(); }));
		const int units = GetParam().secondUnit ? 2 : 1;
		EXPECT_TRUE(serveUntil([&] {
			Editor& e = theEditor();
			const versionInfo v = ver.load();
			return !e.views().firmwarePage && oxuf.startupCount == -1 && e.windowState().connectedState &&
			       oxuf.numOpened == units && e.views().deviceSelector->headerKnown[units - 1] && settled() &&
			       v.minor == 9 && v.build == 17 && e.views().deviceSelector->getCanSee() == (units > 1);
		})) << "opened "
		    << oxuf.numOpened << ", start-up " << oxuf.startupCount;
		if (GetParam().secondUnit)
		{
			const OndixSelector& chooser = *theEditor().views().deviceSelector;
			EXPECT_TRUE(chooser.icons[0]->getCanSee());
			EXPECT_TRUE(chooser.icons[1]->getCanSee());
			EXPECT_EQ(chooser.headers[0].modelType(), 3) << "the OXQ2, at the board's old place";
			EXPECT_EQ(chooser.headers[1].modelType(), 2) << "the updated OXIO, back last on the bus";
		}
		EXPECT_EQ(fwf.updateRunning, 0);
	}
};

TEST_P(FirmwareRunAcrossViews, EveryViewShowsTheRun)
{
	const Row& row = GetParam();
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_NO_FATAL_FAILURE(attach());
	ASSERT_NO_FATAL_FAILURE(startUpdate());
	ASSERT_TRUE(serveUntil([&] { return boardAway(); }));

	// What the view that started the run shows while it is held.
	const char* held = row.phase == Phase::rebooting ? "Rebooting..." : "Programming 31%";
	ASSERT_TRUE(serveUntil([&] {
		const auto texts = pageTexts(theEditor());
		return texts && texts->caption == held;
	}));
	const PageTexts started = *pageTexts(theEditor());
	EXPECT_EQ(started.status, "A firmware update for this device is available.");
	EXPECT_EQ(started.current, "Current Firmware:  2.9.5.16");

	switch (row.phase)
	{
	case Phase::rebooting:
	case Phase::programming:
		ASSERT_NO_FATAL_FAILURE(replaceView());
		EXPECT_EQ(pageTexts(theEditor()), started) << "from the first frame on";
		EXPECT_TRUE(pageShows(started)) << "the run as the view that started it showed it";
		EXPECT_TRUE(serveUntil([&] {
			Editor& e = theEditor();
			return e.windowState().connectedState && !e.views().noDeviceLabel;
		})) << "and the units it showed around it, not the no-device screen";
		expectSecondUnitGreetedAgain();
		platform->hold.release();
		ASSERT_NO_FATAL_FAILURE(expectTheUpdatedUnit());
		break;
	case Phase::failed:
	{
		ASSERT_NO_FATAL_FAILURE(replaceView());
		EXPECT_TRUE(pageShows(started));
		expectSecondUnitGreetedAgain();
		// The loader is gone: the next block fails and the run ends in this view.
		platform->hold.release();
		const PageTexts failed = failedAtABlock(started);
		EXPECT_TRUE(pageShows(failed)) << "the run's end in the view attached then";
		QV_HID_Firmware_Updater::Get().join();
		// The units the bus holds, rebuilt after the failure, are greeted:
		// none, or the OXQ2 again.
		ASSERT_TRUE(serveUntil([&] {
			return settled() &&
			       (row.secondUnit ? connectsAndReleases(secondUnit) == "1011" : oxuf.numOpened == 0);
		}));
		// And in a view attached after it.
		ASSERT_NO_FATAL_FAILURE(replaceView());
		EXPECT_EQ(pageTexts(theEditor()), failed) << "from the first frame on";
		EXPECT_TRUE(pageShows(failed)) << "the error stays until the page is closed";
		theEditor().valueChanged(theEditor().views().firmwarePage->closeButton);
		EXPECT_TRUE(serveUntil([&] {
			Editor& e = theEditor();
			if (e.views().firmwarePage)
				return false;
			if (!row.secondUnit)
				return e.views().noDeviceLabel && !e.windowState().connectedState;
			// The OXQ2 greeted by this view too: its connect may still be
			// on its way when the window shows its header.
			return e.windowState().connectedState && e.views().device->header.modelType() == 3 &&
			       !e.views().deviceSelector->getCanSee() && settled() &&
			       connectsAndReleases(secondUnit) == secondUnitSequence(row.phase);
		})) << "then the editor shows what the bus holds";
		break;
	}
	case Phase::ended:
		// The run ends with its unit seen back, by the rescans of the view
		// attached then.
		ASSERT_NO_FATAL_FAILURE(remove());
		platform->hold.release();
		ASSERT_TRUE(serveUntil([&] { return board->reboots() == 1 && board->unit(); }));
		ASSERT_NO_FATAL_FAILURE(attach());
		ASSERT_NO_FATAL_FAILURE(expectTheUpdatedUnit());
		QV_HID_Firmware_Updater::Get().join();
		break;
	}

	// The board's unit was away at every removal; the one back after the
	// update was greeted once.
	EXPECT_EQ(connectsAndReleases(firstUnit), "1");
	if (board->unit())
	{
		EXPECT_EQ(connectsAndReleases(board->unit()), "1");
	}
	if (secondUnit)
	{
		EXPECT_EQ(connectsAndReleases(secondUnit), secondUnitSequence(row.phase));
	}
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FirmwareRunAcrossViews,
    testing::Values(Row{"RebootingAttachedAgain", Phase::rebooting, false, false},
                    Row{"RebootingNewView", Phase::rebooting, true, false},
                    Row{"RebootingBesideAnOXQ2AttachedAgain", Phase::rebooting, false, true},
                    Row{"RebootingBesideAnOXQ2NewView", Phase::rebooting, true, true},
                    Row{"ProgrammingAttachedAgain", Phase::programming, false, false},
                    Row{"ProgrammingNewView", Phase::programming, true, false},
                    Row{"ProgrammingBesideAnOXQ2AttachedAgain", Phase::programming, false, true},
                    Row{"ProgrammingBesideAnOXQ2NewView", Phase::programming, true, true},
                    Row{"FailedAttachedAgain", Phase::failed, false, false},
                    Row{"FailedNewView", Phase::failed, true, false},
                    Row{"FailedBesideAnOXQ2AttachedAgain", Phase::failed, false, true},
                    Row{"FailedBesideAnOXQ2NewView", Phase::failed, true, true},
                    Row{"EndedAttachedAgain", Phase::ended, false, false},
                    Row{"EndedNewView", Phase::ended, true, false},
                    Row{"EndedBesideAnOXQ2AttachedAgain", Phase::ended, false, true},
                    Row{"EndedBesideAnOXQ2NewView", Phase::ended, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs beside other units that are plugged or pulled meanwhile.
class FirmwareRunBesideOtherUnits : public FirmwareRunWindow
{
protected:
	// The view attached beside an automatic update of the board at index 0
	// of `units` open: the board's version, once taken in, opens its page,
	// which starts the run; a view that greeted them all before it is asked
	// for the page.
	void attachForTheAutomaticRun(int units = 2)
	{
		ASSERT_NO_FATAL_FAILURE(attach());
		ASSERT_TRUE(serveUntil([&] { return theEditor().views().firmwarePage || unitsGreeted(units); }));
		if (!theEditor().views().firmwarePage)
		{
			ASSERT_EQ(oxuf.curDevice, 0);
			oxuf.pageRequest = kPageFirmware;
		}
	}
	// The view greets the units and the board's unit becomes current.
	void showTheBoard(int units, int boardIndex)
	{
		ASSERT_NO_FATAL_FAILURE(waitForUnits(units));
		OndixSelector& chooser = *theEditor().views().deviceSelector;
		if (units > 1)
			chooser.valueChanged(chooser.icons[boardIndex]); // as a click on its icon
		ASSERT_TRUE(serveUntil([&] {
			const versionInfo v = ver.load();
			return oxuf.curDevice == boardIndex && theEditor().views().device->header.modelType() == 2 &&
			       v.minor == 9 && v.build == 16 && settled();
		}));
		ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
		EXPECT_EQ(pageTexts(theEditor())->model, "OXIO");
	}
	// An OXQ2 (index 0) and an OXIO board (index 1) whose loader leaves
	// after that many blocks (-1 never), the OXIO chosen and UPDATE clicked:
	// the run is held while the page shows "Rebooting...", which `started`
	// takes. Without a display the case is skipped.
	void updateBesideAnOXQ2(int pullCableAfterBlocks, PageTexts& started)
	{
		makeHome(false);
		secondUnit = plugUnit(3);
		board = makeBoard(2, pullCableAfterBlocks);
		firstUnit = board->unit();
		ASSERT_NO_FATAL_FAILURE(startController({board.get()}, HoldAt::reboot));
		if (!openWindow())
			GTEST_SKIP() << window->error();
		ASSERT_NO_FATAL_FAILURE(attach());
		ASSERT_NO_FATAL_FAILURE(showTheBoard(2, 1));
		clickUpdate();
		ASSERT_TRUE(platform->hold.waitReached());
		ASSERT_TRUE(serveUntil([&] {
			const auto texts = pageTexts(theEditor());
			return texts && texts->caption == "Rebooting...";
		}));
		started = *pageTexts(theEditor());
	}
};

bool receivedCommand(const std::shared_ptr<nbsim::SimUnit>& unit, int code)
{
	for (const nbsim::Report& r : unit->received())
		if (r[0] == code)
			return true;
	return false;
}

// A unit picked by the user is told so: command 1 with byte 1 = 2, which
// no greeting carries.
bool toldItIsPicked(const std::shared_ptr<nbsim::SimUnit>& unit)
{
	for (const nbsim::Report& r : unit->received())
		if (r[0] == 1 && r[1] == 2)
			return true;
	return false;
}

// A click through the frame at the middle of the view, and a few ticks.
void clickThroughTheFrame(Editor& e, EditorWindow& window, VSTGUI::CView* view)
{
	VSTGUI::CRect r = view->getViewSize();
	view->translateToGlobal(r);
	VSTGUI::CPoint at = r.getCenter();
	VSTGUI::CFrame* frame = e.getFrame();
	frame->platformOnMouseMoved(at, VSTGUI::CButtonState());
	frame->platformOnMouseDown(at, VSTGUI::CButtonState(VSTGUI::kLButton), 0);
	frame->platformOnMouseUp(at, VSTGUI::CButtonState(VSTGUI::kLButton));
	for (int tick = 0; tick < 5; ++tick)
		window.runOnce(20);
}

// An OXQ plugged while the board's loader is programmed is greeted as any
// plug, not taken for the rebooted unit: the run's page stays, and when the
// loader's cable comes out one block later the error shows there.
TEST_F(FirmwareRunBesideOtherUnits, AUnitPluggedDuringTheRunLeavesItsPageToItsEnd)
{
	makeHome(false);
	board = makeBoard(2, 7); // the cable comes out after the seventh block
	firstUnit = board->unit();
	ASSERT_NO_FATAL_FAILURE(startController({board.get()}, HoldAt::block));
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_NO_FATAL_FAILURE(attach());
	ASSERT_NO_FATAL_FAILURE(showTheBoard(1, 0));
	clickUpdate();
	ASSERT_TRUE(platform->hold.waitReached());
	ASSERT_TRUE(serveUntil([&] {
		const auto texts = pageTexts(theEditor());
		return texts && texts->caption == "Programming 31%";
	}));
	const PageTexts started = *pageTexts(theEditor());

	secondUnit = plugUnit(1); // an OXQ
	// Greeted, and the editor has ticked on the notice that greeted it.
	ASSERT_TRUE(serveUntil([&] {
		return receivedCommand(secondUnit, 1) && oxuf.openedChanged == -1 && oxuf.firmwarePageRequest == 0;
	}));
	EXPECT_EQ(pageTexts(theEditor()), started) << "the run's page stays";
	EXPECT_EQ(fwf.updateRunning, 1);

	platform->hold.release();
	const PageTexts failed = failedAtABlock(started);
	EXPECT_TRUE(pageShows(failed)) << "the run's end shows on its page";
	QV_HID_Firmware_Updater::Get().join();
	EXPECT_EQ(board->bootLoader()->blocksWritten(), 7);
	// The units the bus holds after the failure are greeted again; the
	// error stays until the page is closed.
	ASSERT_TRUE(serveUntil([&] { return connectsAndReleases(secondUnit) == "11" && settled(); }));
	EXPECT_EQ(pageTexts(theEditor()), failed);
	EXPECT_EQ(fwf.updateRunning, 0);
}

// An OXQ2 and an OXIO board, the OXIO chosen, UPDATE; while the page shows
// "Rebooting...", "Open MIDI Monitor", every page button and the unit
// picture's jacks are clicked through the frame, and an OXQ is plugged;
// then each unit's icon in the chooser, UPDATE and FACTORY RESET are
// clicked. The buttons, jacks, icons, UPDATE and FACTORY RESET wait (no
// question opens): the run's page stays, no unit is asked to
// stream, none is picked and nothing else starts. At its end the window
// shows the updated OXIO, back last on the bus, not the OXQ now at its old
// place.
TEST_F(FirmwareRunBesideOtherUnits, ItsEndShowsWhateverIsClickedDuringIt)
{
	PageTexts started;
	updateBesideAnOXQ2(-1, started);
	if (IsSkipped() || HasFatalFailure())
		return;

	Editor& e = theEditor();
	const PageBar& bar = *e.views().pageBar;
	std::vector<VSTGUI::CView*> buttons{e.views().midiActivity->monitorButton,
	                                    bar.editorButton,
	                                    bar.routingButton,
	                                    bar.transformerButton,
	                                    bar.snapshotButton,
	                                    bar.optionsButton};
	for (OndixJack* jack : e.views().device->jacks)
		if (jack && jack->isVisible())
			buttons.push_back(jack);
	ASSERT_GT(buttons.size(), 6u) << "the unit picture's jacks";
	for (VSTGUI::CView* button : buttons)
	{
		clickThroughTheFrame(e, *window, button);
		EXPECT_EQ(pageTexts(theEditor()), started) << "the run's page stays";
	}
	EXPECT_FALSE(e.views().monitorPage);
	EXPECT_FALSE(receivedCommand(secondUnit, UnitCommand::kMonitoring)) << "no stream asked";

	auto oxq = plugUnit(1);
	ASSERT_TRUE(serveUntil([&] {
		return receivedCommand(oxq, 1) && oxuf.openedChanged == -1 && e.views().deviceSelector->getCanSee() &&
		       e.views().deviceSelector->icons[1]->isVisible();
	}));
	const UnitKey currentBefore = currentUnitKey();
	for (int icon : {1, 0})
	{
		clickThroughTheFrame(e, *window, e.views().deviceSelector->icons[icon]);
		EXPECT_EQ(currentUnitKey(), currentBefore) << "icon " << icon << " makes no unit current";
		EXPECT_EQ(e.views().deviceSelector->current, oxuf.curDevice) << "icon " << icon;
		EXPECT_EQ(pageTexts(theEditor()), started) << "the run's page stays";
	}
	EXPECT_FALSE(e.views().firmwarePage->updateButton->getMouseEnabled()) << "UPDATE waits";
	clickThroughTheFrame(e, *window, e.views().firmwarePage->updateButton);
	EXPECT_EQ(pageTexts(theEditor()), started);
	ASSERT_NE(e.views().firmwarePage->factoryResetButton, nullptr);
	clickThroughTheFrame(e, *window, e.views().firmwarePage->factoryResetButton);
	EXPECT_FALSE(e.overlays().questionOpen()) << "FACTORY RESET waits";
	EXPECT_FALSE(toldItIsPicked(secondUnit));
	EXPECT_FALSE(toldItIsPicked(oxq));
	platform->hold.release();
	ASSERT_TRUE(serveUntil([&] { return board->reboots() == 1 && board->unit(); }));
	EXPECT_TRUE(serveUntil([&] {
		const versionInfo v = ver.load();
		return !theEditor().views().firmwarePage && oxuf.numOpened == 3 && oxuf.startupCount == -1 &&
		       v.build == 17 && settled();
	})) << "opened "
	    << oxuf.numOpened << ", start-up " << oxuf.startupCount;
	EXPECT_EQ(unitKeyAt(oxuf.curDevice), HID_Platform::Get().openUnitKeys()[2]) << "the OXIO, back last";
	EXPECT_EQ(theEditor().views().device->header.modelType(), 2);
	EXPECT_TRUE(e.views().midiActivity->monitorButton->getMouseEnabled()) << "the buttons take clicks again";
	EXPECT_TRUE(bar.snapshotButton->getMouseEnabled());
	for (int icon = 0; icon < 3; ++icon)
		EXPECT_TRUE(e.views().deviceSelector->icons[icon]->getMouseEnabled()) << "icon " << icon;
}

struct QuestionRow
{
	const char* name;
	bool factoryReset; // on the options page; else the jack page's input reset
};

void PrintTo(const QuestionRow& row, std::ostream* out) { *out << row.name; }

class AQuestionAboutTheRunsUnit : public FirmwareRunBesideOtherUnits,
                                  public ::testing::WithParamInterface<QuestionRow>
{
protected:
	// The question asked as the user asks it, on the page shown; whether
	// it opened.
	bool ask()
	{
		Editor& e = theEditor();
		if (GetParam().factoryReset)
		{
			e.valueChanged(e.views().optionsPage->factoryResetButton);
			return e.overlays().questionOpen();
		}
		// The picker's reset tile, as its grid reports a click on it.
		return editor_test::choosePedalType(e, 11) && e.overlays().questionOpen();
	}
	bool noticeSays(const char* text) const
	{
		auto* notice = theEditor().notice().view();
		return notice && shownText(notice) == text;
	}
};

// An OXIO board chosen and UPDATE clicked; the run waits once the unit has
// taken the reboot command, before it leaves. The user closes the run's page
// by its X and asks for the board's input reset, or its Factory Reset on the
// options page: the question opens. The unit leaves for its boot loader, and
// the list stays as it was for the run: the question closes at the next
// tick, refused and said, and asked again it opens nothing. The run ends
// well, and neither the unit nor the one back after it got the reset.
TEST_P(AQuestionAboutTheRunsUnit, ClosesWhenTheRunTakesItsUnitAway)
{
	const QuestionRow& row = GetParam();
	makeHome(false);
	board = makeBoard(2);
	firstUnit = board->unit();
	ASSERT_NO_FATAL_FAILURE(startController({board.get()}, HoldAt::rebootCommand));
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_NO_FATAL_FAILURE(attach());
	ASSERT_NO_FATAL_FAILURE(showTheBoard(1, 0));
	const UnitKey boardKey = currentUnitKey();
	clickUpdate();
	ASSERT_TRUE(platform->hold.waitReached());

	Editor& e = theEditor();
	e.valueChanged(e.views().firmwarePage->closeButton);
	ASSERT_TRUE(serveUntil([&] { return !e.views().firmwarePage; }));
	if (row.factoryReset)
	{
		oxuf.pageRequest = kPageOptions;
		ASSERT_TRUE(
		    serveUntil([&] { return e.views().optionsPage && e.views().optionsPage->factoryResetButton; }));
	}
	ASSERT_TRUE(ask()) << "asked while its unit is on the bus";

	// The unit leaves for its boot loader, as the run's next step has it do.
	board->advance(0);
	const char* said = row.factoryReset ? Editor::kFactoryResetNotSentText : JackPage::kInputNotResetText;
	EXPECT_TRUE(serveUntil([&] { return !e.overlays().questionOpen() && noticeSays(said); }))
	    << "the question closed, said";
	EXPECT_EQ(unitIndexOf(boardKey), 0) << "the list held for the run";
	EXPECT_FALSE(ask()) << "nothing is asked for a unit in its boot loader";

	platform->hold.release();
	ASSERT_TRUE(serveUntil([&] { return board->reboots() == 1 && board->unit(); }));
	ASSERT_TRUE(serveUntil([&] { return !QV_HID_Firmware_Updater::Get().running() && unitsGreeted(1); }));
	const int code = row.factoryReset ? UnitCommand::kFactoryReset : JackCommand::kResetInput;
	EXPECT_FALSE(receivedCommand(firstUnit, code));
	EXPECT_FALSE(receivedCommand(board->unit(), code));
}

INSTANTIATE_TEST_SUITE_P(Questions, AQuestionAboutTheRunsUnit,
                         testing::Values(QuestionRow{"InputReset", false}, QuestionRow{"FactoryReset", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The automatic update (its marker on) of an OXIO board, an OXQ2 plugged
// after it: the firmware page opened for the board starts the run by itself, armed
// with the factory reset that follows it, and the loader fails after two
// blocks. The reset ends with the run: the OXQ2, current once the units are
// rebuilt, is never reset.
TEST_F(FirmwareRunBesideOtherUnits, AFailedAutomaticUpdateResetsNoUnit)
{
	makeHome(false);
	std::filesystem::create_directories(home + "/.QuartzVale");
	std::ofstream(home + "/.QuartzVale/autoUpdate.oxc") << "x";
	QV_Paths::Get().forget();
	board = makeBoard(2, 2); // the OXIO, index 0 and current
	firstUnit = board->unit();
	secondUnit = plugUnit(3); // an OXQ2, index 1
	ASSERT_NO_FATAL_FAILURE(startController({board.get()}, HoldAt::none));
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_NO_FATAL_FAILURE(attachForTheAutomaticRun());
	ASSERT_TRUE(serveUntil([&] {
		const auto texts = pageTexts(theEditor());
		return texts && texts->caption == "Error";
	})) << "the run started by itself and failed";
	QV_HID_Firmware_Updater::Get().join();
	EXPECT_EQ(board->bootLoader()->blocksWritten(), 2);
	EXPECT_EQ(fwf.autoUpdateFollowUp, kFollowUpNone);
	// The OXQ2, alone now, is greeted again and its header read.
	ASSERT_TRUE(serveUntil([&] {
		return oxuf.numOpened == 1 && connectsAndReleases(secondUnit) == "11" && settled() &&
		       theEditor().views().device->header.modelType() == 3;
	}));
	// A command queued now reaches the OXQ2 after anything its header asked.
	const auto pagesShown = [&] {
		const auto got = secondUnit->received();
		return std::count_if(got.begin(), got.end(),
		                     [](const nbsim::Report& r) { return r[0] == UnitCommand::kPageShown; });
	};
	const auto before = pagesShown();
	ASSERT_TRUE(sendToUnit(unitKeyAt(0), UnitCommand::kPageShown, 0.f, 0, 0));
	ASSERT_TRUE(serveUntil([&] { return pagesShown() > before; }));
	EXPECT_FALSE(receivedCommand(secondUnit, UnitCommand::kFactoryReset));
	QV_Paths::Get().forget();
}

// When a second OXIO is plugged, against the moment the updated board
// leaves its boot loader for its new firmware.
enum class SecondOxio
{
	beforeTheLoaderLeaves, // and found by the link beside the loader
	asTheLoaderLeaves,     // found in the same rescan as the board's unit
	afterTheBoardIsBack,   // once the link has found the board's unit
	// before the run, into a full list: it waits on the bus for a place,
	// which a pull gives it once the loader has left, before a second pull
	// gives the board's unit one
	waitingForAPlace,
};

struct SecondOxioRow
{
	const char* name;
	SecondOxio when;
};

void PrintTo(const SecondOxioRow& row, std::ostream* out) { *out << row.name; }

class ASecondUnitOfItsModel : public FirmwareRunBesideOtherUnits,
                              public ::testing::WithParamInterface<SecondOxioRow>
{};

// The connect (command 1) a unit took last says whether it was current:
// byte 1 is its jack + 3 then, 1 otherwise.
bool greetedAsCurrent(const std::shared_ptr<nbsim::SimUnit>& unit)
{
	const auto got = unit->received();
	for (auto r = got.rbegin(); r != got.rend(); ++r)
		if ((*r)[0] == 1)
			return (*r)[1] >= 3;
	return false;
}

// The automatic update (its marker on, a colour chosen for it) of an OXIO
// board beside an OXQ2; a second OXIO of the same colour, at the firmware
// the board gets, is plugged around the moment the board leaves its boot
// loader. The board's unit is never on the bus beside its loader: an OXIO
// found there, or once the board is back, or there all along and opened
// only once a place is free, is a plug, and the window ends on the updated
// board, which alone takes the colour and the factory reset.
// Two OXIOs found together as the loader left fit alike: neither is made
// current nor sent either, and the window says so.
TEST_P(ASecondUnitOfItsModel, LeavesTheUpdatedBoardItsFollowUpOrNeitherGetsIt)
{
	const SecondOxio when = GetParam().when;
	makeHome(false);
	std::filesystem::create_directories(home + "/.QuartzVale");
	std::ofstream(home + "/.QuartzVale/autoUpdate.oxc") << "x";
	QV_Paths::Get().forget();
	board = makeBoard(2); // the OXIO, index 0 and current
	firstUnit = board->unit();
	secondUnit = plugUnit(3); // an OXQ2, index 1
	// Waiting for a place: OXQs at indexes 2 and 3, a third that takes the
	// board's place as it leaves, and the second OXIO after them.
	std::vector<std::shared_ptr<nbsim::SimUnit>> oxqs;
	if (when == SecondOxio::waitingForAPlace)
		for (int i = 0; i < 3; ++i)
			oxqs.push_back(plugUnit(1));
	const int unitsAtTheEnd = when == SecondOxio::waitingForAPlace ? 4 : 3;
	ASSERT_NO_FATAL_FAILURE(startController({board.get()}, HoldAt::none));
	nbsim::SimUnitConfig oxio;
	oxio.modelType = 2;
	oxio.version = {2, 9, 5, 17};
	sameModel = nbsim::SimUnit::create(oxio);
	if (when == SecondOxio::waitingForAPlace)
		nbsim::plug(sameModel);
	// Taken by value: a case that fails early leaves the run to TearDown.
	const auto plugged = std::make_shared<std::atomic<bool>>(false);
	const auto plugSecondOxio = [unit = sameModel, plugged] {
		nbsim::plug(unit);
		*plugged = true;
	};
	platform->aroundNewFirmware = [when, plugSecondOxio, oxqs, unit = sameModel,
	                               plugged](const std::function<void()>& startNewFirmware) {
		HID_Platform& hid = HID_Platform::Get();
		fwf.colourAfterUpdate = 3; // as the chooser sets it for an automatic update
		// The run's time is the boards': the link may not have read yet
		// that the board's unit left. The OXQ2 alone is open, or with the
		// OXQs when they fill the list.
		EXPECT_TRUE(waitUntil([&] { return hid.numDevices == (oxqs.empty() ? 1 : 4); }));
		switch (when)
		{
		case SecondOxio::beforeTheLoaderLeaves:
			plugSecondOxio();
			// The OXQ2 and the second OXIO are open.
			EXPECT_TRUE(waitUntil([&] { return hid.numDevices == 2; }));
			startNewFirmware();
			break;
		case SecondOxio::asTheLoaderLeaves:
		{
			// No rescan between the two: they wait for the unit list.
			auto noRescan = hid.lockDevices();
			plugSecondOxio();
			startNewFirmware();
			break;
		}
		case SecondOxio::afterTheBoardIsBack:
			startNewFirmware();
			EXPECT_TRUE(waitUntil([&] { return !hid.expectingReboot; }));
			plugSecondOxio();
			break;
		case SecondOxio::waitingForAPlace:
			// The board's unit is back on the bus, after the second OXIO,
			// which the first place freed goes to.
			startNewFirmware();
			nbsim::unplug(oxqs[0]);
			EXPECT_TRUE(waitUntil([&] { return receivedCommand(unit, 1); }));
			EXPECT_TRUE(hid.expectingReboot) << "the second OXIO, opened only now, is no unit back";
			nbsim::unplug(oxqs[1]);
			*plugged = true;
			break;
		}
	};
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_NO_FATAL_FAILURE(attachForTheAutomaticRun(oxqs.empty() ? 2 : 4));
	ASSERT_TRUE(serveUntil([&] { return board->reboots() == 1 && board->unit() && *plugged; }));
	const std::shared_ptr<nbsim::SimUnit> updated = board->unit();
	ASSERT_TRUE(serveUntil([&] {
		return !theEditor().views().firmwarePage && !QV_HID_Firmware_Updater::Get().running() &&
		       unitsGreeted(unitsAtTheEnd) && receivedCommand(sameModel, 1) && receivedCommand(updated, 1);
	})) << "opened "
	    << oxuf.numOpened << ", start-up " << oxuf.startupCount;
	EXPECT_FALSE(QV_HID_Firmware_Updater::Get().failed);

	if (when == SecondOxio::asTheLoaderLeaves)
	{
		const std::string said =
		    "OXIO updated, but not told apart from another OXIO: colour and reset not sent";
		ASSERT_TRUE(serveUntil([&] {
			auto* notice = theEditor().notice().view();
			return notice && shownText(notice) == said;
		})) << "the window says so";
		EXPECT_TRUE(theEditor().notice().view()->isHeld());
		EXPECT_EQ(fwf.autoUpdateFollowUp, kFollowUpNone);
		EXPECT_FALSE(greetedAsCurrent(updated));
		EXPECT_FALSE(greetedAsCurrent(sameModel));
		EXPECT_TRUE(greetedAsCurrent(secondUnit)) << "the OXQ2, first in the list";
		for (const auto& oxio : {updated, sameModel})
		{
			EXPECT_FALSE(receivedCommand(oxio, UnitCommand::kColour));
			EXPECT_FALSE(receivedCommand(oxio, UnitCommand::kFactoryReset));
		}
		return;
	}
	ASSERT_TRUE(serveUntil([&] {
		return receivedCommand(updated, UnitCommand::kColour) &&
		       receivedCommand(updated, UnitCommand::kFactoryReset);
	})) << "the updated board's colour and factory reset";
	EXPECT_TRUE(greetedAsCurrent(updated)) << "the window ends on the updated board";
	EXPECT_FALSE(greetedAsCurrent(sameModel));
	EXPECT_FALSE(receivedCommand(sameModel, UnitCommand::kColour));
	EXPECT_FALSE(receivedCommand(sameModel, UnitCommand::kFactoryReset));
	EXPECT_FALSE(receivedCommand(secondUnit, UnitCommand::kFactoryReset));
	EXPECT_EQ(fwf.autoUpdateFollowUp, kFollowUpNone) << "sent";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ASecondUnitOfItsModel,
    testing::Values(SecondOxioRow{"PluggedBeforeTheLoaderLeaves", SecondOxio::beforeTheLoaderLeaves},
                    SecondOxioRow{"PluggedAsTheLoaderLeaves", SecondOxio::asTheLoaderLeaves},
                    SecondOxioRow{"PluggedAfterTheBoardIsBack", SecondOxio::afterTheBoardIsBack},
                    SecondOxioRow{"WaitingForAPlace", SecondOxio::waitingForAPlace}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnseenEndRow
{
	const char* name;
	int pullCableAfterBlocks;   // the loader leaves after that many blocks; -1 never
	const char* notice;         // what the window says at the run's end; null: the OXIO's failure
	bool held;                  // until the user acts
	bool viewMadeAnew = false;  // the host closes the window after the X and opens a new view
	int viewsAfter = 0;         // views that follow the one that said the end, before the user acts
	bool attachedAgain = false; // those views are the same one attached again, not made anew
};

void PrintTo(const UnseenEndRow& row, std::ostream* out) { *out << row.name; }

class RunEndWithItsPageClosed : public FirmwareRunBesideOtherUnits,
                                public ::testing::WithParamInterface<UnseenEndRow>
{
protected:
	// The view removed and attached again, or the window closed and a new
	// view opened in a new one.
	void changeView(bool madeAnew)
	{
		ASSERT_EQ(window->remove(), kResultOk);
		if (madeAnew)
		{
			window.reset();
			view->release();
			view = nullptr;
			ASSERT_TRUE(openWindow());
		}
		attach();
	}
	// The notice over the window of the view attached now, or null.
	QVNotification* notice() const { return theEditor().notice().view(); }
	bool noticeHolds(const std::string& text) const
	{
		return notice() && notice()->isHeld() && shownText(notice()) == text;
	}
};

// An OXQ2 and an OXIO board, the OXIO chosen, UPDATE. While the page shows
// "Rebooting...", a page asked for by code (as an older model's header asks
// for the main page) leaves the run's page; then the user closes it with its
// X. The run's end, a failure that names the OXIO or the updated unit back,
// is said over the window; a failure stays until the user acts, in that view
// and in every view the host makes or attaches meanwhile, from its first
// frame on, and in none after the act. The run's texts show on no firmware
// page opened since, which is about the unit current then. A view the host
// makes anew after the X says the end as the first one would; a success is
// said once.
TEST_P(RunEndWithItsPageClosed, IsSaidOverTheWindow)
{
	const UnseenEndRow& row = GetParam();
	PageTexts started;
	updateBesideAnOXQ2(row.pullCableAfterBlocks, started);
	if (IsSkipped() || HasFatalFailure())
		return;

	oxuf.pageRequest = kPageMain;
	ASSERT_TRUE(serveUntil([&] { return oxuf.pageRequest == -1; }));
	EXPECT_EQ(pageTexts(theEditor()), started) << "a page asked for by code leaves the run's page";

	theEditor().valueChanged(theEditor().views().firmwarePage->closeButton);
	ASSERT_TRUE(serveUntil([&] { return !theEditor().views().firmwarePage; }));
	if (row.viewMadeAnew)
	{
		ASSERT_NO_FATAL_FAILURE(changeView(true));
	}
	platform->hold.release();
	if (row.pullCableAfterBlocks < 0)
	{
		ASSERT_TRUE(serveUntil([&] { return board->reboots() == 1 && board->unit(); }));
	}
	QV_HID_Firmware_Updater::Get().join();
	const std::string said =
	    row.notice ? row.notice : "OXIO update failed: " + QV_Config::get().firmwareErrorText;
	ASSERT_TRUE(serveUntil([&] { return notice() && shownText(notice()) == said; }))
	    << "the run's end over the window: " << (notice() ? shownText(notice()) : "(none)");
	EXPECT_EQ(notice()->isHeld(), row.held);
	EXPECT_FALSE(theEditor().views().firmwarePage);

	// The OXQ2, and the OXIO once it is back.
	const int units = row.held ? 1 : 2;
	for (int v = 0; v < row.viewsAfter; ++v)
	{
		ASSERT_NO_FATAL_FAILURE(changeView(!row.attachedAgain));
		EXPECT_EQ(noticeHolds(said), row.held) << "view " << v << " from its first frame on";
		ASSERT_NO_FATAL_FAILURE(waitForUnits(units));
		EXPECT_EQ(noticeHolds(said), row.held) << "view " << v << " once it greeted the units";
		if (!row.held)
		{
			EXPECT_TRUE(!notice() || shownText(notice()) != said) << "a success is said once";
		}
	}
	if (!row.held)
		return;

	// The error stays over whatever the user opens, until a control acts.
	// The page is opened once the link has rebuilt its list after the run
	// (two rescans on) and the view has greeted the units: a greeting after
	// it would close it, as it closes any firmware page that holds no run.
	Editor& e = theEditor();
	const std::uint64_t rescansAtTheEnd = HID_Platform::Get().rescans;
	ASSERT_TRUE(serveUntil(
	    [&] { return HID_Platform::Get().rescans >= rescansAtTheEnd + 2 && unitsGreeted(units); }));
	oxuf.pageRequest = kPageFirmware;
	ASSERT_TRUE(serveUntil([&] { return e.views().firmwarePage && e.views().firmwarePage->updateButton; }));
	for (int tick = 0; tick < 20; ++tick)
		window->runOnce(20);
	EXPECT_TRUE(noticeHolds(said));
	ASSERT_TRUE(e.views().firmwarePage) << "the page the user opened stays";
	EXPECT_NE(pageTexts(e)->caption, "Error") << "the page is the current unit's, not the run's";
	e.valueChanged(e.views().firmwarePage->closeButton);
	EXPECT_FALSE(notice()->isHeld()) << "the user acted";

	// A view the host makes after the act says nothing of the run.
	ASSERT_NO_FATAL_FAILURE(changeView(true));
	ASSERT_NO_FATAL_FAILURE(waitForUnits(units));
	EXPECT_TRUE(!notice() || shownText(notice()) != said) << "the act ended it";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunEndWithItsPageClosed,
    testing::Values(UnseenEndRow{"Failed", 2, nullptr, true},
                    UnseenEndRow{"Updated", -1, "Firmware Update Complete", false},
                    UnseenEndRow{"FailedInANewView", 2, nullptr, true, true},
                    UnseenEndRow{"UpdatedInANewView", -1, "Firmware Update Complete", false, true},
                    UnseenEndRow{"FailedThenThreeViewsMadeAnew", 2, nullptr, true, false, 3},
                    UnseenEndRow{"FailedInANewViewThenAttachedAgainTwice", 2, nullptr, true, true, 2, true},
                    UnseenEndRow{"UpdatedThenAViewMadeAnew", -1, "Firmware Update Complete", false, false,
                                 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct PullRow
{
	const char* name;
	bool itsUnit; // the unit the page shows is pulled, else the unit before it
};

void PrintTo(const PullRow& row, std::ostream* out) { *out << row.name; }

class UpdateAfterAPull : public FirmwareRunBesideOtherUnits, public ::testing::WithParamInterface<PullRow>
{};

// An OXQ2, an OXIO board and an OXQ2 board, the OXIO's page shown; a unit is
// pulled and UPDATE is clicked before the editor's next tick, while the index
// the page read now names the OXQ2 board. UPDATE updates the OXIO the page
// shows, or refuses when it has gone; the OXQ2 board is never told anything.
TEST_P(UpdateAfterAPull, UpdatesTheUnitItsPageShowsOrRefuses)
{
	const PullRow& row = GetParam();
	makeHome(true);
	secondUnit = plugUnit(3);
	board = makeBoard(2);      // the OXIO, index 1
	otherBoard = makeBoard(3); // an OXQ2 board, index 2
	ASSERT_NO_FATAL_FAILURE(startController({board.get(), otherBoard.get()}, HoldAt::none));
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_NO_FATAL_FAILURE(attach());
	ASSERT_NO_FATAL_FAILURE(showTheBoard(3, 1));
	const UnitKey oxio = theEditor().views().firmwarePage->shownUnitKey();
	ASSERT_EQ(unitIndexOf(oxio), 1);
	const PageTexts shown = *pageTexts(theEditor());

	nbsim::unplug(row.itsUnit ? board->unit() : secondUnit);
	// The link has rebuilt its list and told the editor, which has not
	// ticked since: index 1 is the OXQ2 board's.
	ASSERT_TRUE(waitUntil([&] {
		HID_Platform& hid = HID_Platform::Get();
		return hid.numDevices == 2 && hid.openUsageAt(1) == kOxq2Usage &&
		       unitListGeneration() == hid.listGeneration && unitIndexOf(oxio) == (row.itsUnit ? -1 : 0);
	}));
	clickUpdate();

	if (row.itsUnit)
	{
		PageTexts refused = shown;
		refused.caption = "Error";
		refused.status = "Error: Unplug / replug your MIDI Ondix.";
		EXPECT_TRUE(pageShows(refused));
		QV_HID_Firmware_Updater::Get().join();
		EXPECT_EQ(board->bootLoader()->blocksWritten(), 0);
	}
	else
	{
		EXPECT_TRUE(serveUntil([&] { return board->reboots() == 1 && board->unit(); })) << "the OXIO updated";
		EXPECT_EQ(board->bootLoader()->flash()[64 * 1024], 0x40) << "with the OXIO image";
	}
	EXPECT_FALSE(receivedCommand(otherBoard->unit(), 224));
	EXPECT_FALSE(receivedCommand(secondUnit, 224));
	EXPECT_EQ(otherBoard->reboots(), 0);
	EXPECT_EQ(otherBoard->bootLoader()->blocksWritten(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pulls, UpdateAfterAPull,
                         testing::Values(PullRow{"AnotherUnitPulled", false}, PullRow{"ItsUnitPulled", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
