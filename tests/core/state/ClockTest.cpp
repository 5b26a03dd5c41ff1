// The module's one clock and its one worker starter, installed once as a rig
// installs them: every wait of the module is a wait on that clock, every
// time it measures is read from it, and the link's worker is started and
// paced by that starter. One of these places that kept a clock of its own
// (a sleep of its own, a read of the system's clock) fails here; any other
// place fails vst3_module_clock (tests/module/check-clock.py), which reads
// the built module's objects.
#include "core/state/Clock.h"
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/hid/HID_Platform.h"
#include "core/hid/HidNotify.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/PresetHandler.h"
#include "core/snapshot/SnapshotCapture.h"
#include "core/snapshot/SnapshotTransfer.h"
#include "core/state/SharedState.h"
#include "core/state/Workers.h"
#include "tests/core/firmware/UpdaterTestSupport.h"
#include "tests/core/hid/HidTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Every wait, in order, from any thread; a wait moves the time on by its
// length.
class RecordingClock : public Clock::Source
{
public:
	std::int64_t nowMicros() override
	{
		std::lock_guard<std::mutex> g(lock_);
		return now_;
	}
	void sleepMs(int ms) override
	{
		std::lock_guard<std::mutex> g(lock_);
		waits_.push_back(ms);
		now_ += std::int64_t{ms} * 1000;
	}
	void set(std::int64_t micros)
	{
		std::lock_guard<std::mutex> g(lock_);
		now_ = micros;
	}
	std::vector<int> takeWaits()
	{
		std::lock_guard<std::mutex> g(lock_);
		return std::exchange(waits_, {});
	}

private:
	std::mutex lock_;
	std::int64_t now_ = 1000000;
	std::vector<int> waits_;
};

// No thread: the caller takes the turns; every start and pause recorded.
class RecordingStarter : public Workers::Starter
{
public:
	std::thread start(std::function<void()>) override
	{
		++starts;
		return {};
	}
	void pause(int ms) override { pauses.push_back(ms); }

	int starts = 0;
	std::vector<int> pauses;
};

// A unit whose boot loader never appears: a run searches, waits between
// searches and gives up.
class LoaderNeverFound : public fwtest::OneUnitPlatform
{
public:
	using OneUnitPlatform::OneUnitPlatform;
	bool bootLoaderIsOpen() override { return false; }
	bool openBootLoader(const std::string&) override { return false; }
	void closeBootLoader() override {}
	int bootLoaderSetReport(const uint8_t*, int, int) override { return -19; }
};

class OneClock : public ::testing::Test
{
protected:
	void SetUp() override
	{
		hidtest::resetSharedState();
		Clock::install(&clock);
		Workers::install(&starter);
	}
	void TearDown() override
	{
		HID_Platform::Get().stopWorkerAndJoin();
		Workers::install(nullptr);
		Clock::install(nullptr);
		hidtest::drainOutq();
		hidtest::resetSharedState();
	}

	RecordingClock clock;
	RecordingStarter starter;
};

struct WaitCase
{
	const char* name;
	std::function<void()> act;
	std::vector<int> waits; // in ms, in order
};

// Installs the marker of automatic updates, so that a rebooted unit is given
// its colour once it has settled.
void markAutomaticUpdates()
{
	const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / ".QuartzVale";
	std::filesystem::create_directories(folder);
	std::ofstream(folder / "autoUpdate.oxc") << "x";
	QV_Paths::Get().forget();
}

void sendSnapshot()
{
	PresetHandler holder;
	OndixDevMem unit{};
	unit.layoutVersion = 13;
	unit.typeColour = 1;
	sendPresetToDevice(&holder, &unit, 0, true);
}

void runFirmwareWithoutBootLoader()
{
	const std::string home = std::getenv("HOME");
	{
		fwtest::TempTree tree; // a home of its own while it lives
		fwtest::writeImage(tree, "OXIO", "RED", fwtest::hexText({{0, 1}}));
		LoaderNeverFound platform(tree.firmware());
		QV_HID_Firmware_Updater& updater = QV_HID_Firmware_Updater::Get();
		updater.setPlatform(&platform);
		fwf.recoveryMode = 1; // straight to the search
		EXPECT_EQ(startFirmwareUpdate(0, 0, fwtest::kOneUnitKey), 0);
		updater.join();
		updater.setPlatform(nullptr);
		fwf.recoveryMode = 0;
	}
	setenv("HOME", home.c_str(), 1);
	QV_Paths::Get().forget();
}

TEST_F(OneClock, EveryWaitIsOnTheInstalledClock)
{
	const std::vector<WaitCase> cases = {
	    {"a rebooted unit settling before its colour",
	     [] {
		     markAutomaticUpdates();
		     HID_Platform::Get().numDevices = 1;
		     fwf.updateRunning = 1;
		     fwf.colourAfterUpdate = 4;
		     hidNotify(kNotifyRebootedUnitsAppeared);
	     },
	     {2000}},
	    {"the snapshot transfer's pause before the memory reports", sendSnapshot, {10}},
	    {"a firmware run's pauses between boot loader searches", runFirmwareWithoutBootLoader,
	     std::vector<int>(101, 250)},
	};
	for (const WaitCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		clock.takeWaits();
		c.act();
		EXPECT_EQ(clock.takeWaits(), c.waits);
	}
}

struct PeriodCase
{
	const char* name;
	std::int64_t overAfter; // microseconds from the start to the first moment it is over
	std::function<void()> begin;
	std::function<bool()> over; // asked once the clock has been set
};

// Each period is measured on the installed clock: not over a microsecond
// before its end, over at it, however little real time passed.
TEST_F(OneClock, EveryPeriodIsMeasuredOnTheInstalledClock)
{
	const std::vector<PeriodCase> cases = {
	    {"the quiet period after a selection", 500001, [] { autoWait.restart(500000); },
	     [] { return !autoWait.test(); }},
	    {"a capture that stored nothing", kCaptureTimeoutMicros,
	     [] {
		     publishUnitKeys({"unit 0"});
		     beginCapture(SnapshotUnit::current());
	     },
	     [] { return checkCaptureTimeout(); }},
	};
	for (const PeriodCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::int64_t start = 7000000;
		clock.set(start);
		c.begin();
		clock.set(start + c.overAfter - 1);
		EXPECT_FALSE(c.over());
		clock.set(start + c.overAfter);
		EXPECT_TRUE(c.over());
	}
	captureSettings = 0;
	takeSnapshotWindowNotice();
	publishUnitKeys({});
}

// The link's worker is started by the installed starter and pauses only
// through it: a starter that takes the turns on the caller gets every pause.
TEST_F(OneClock, TheLinksWorkerIsStartedAndPacedByTheInstalledStarter)
{
	HID_Platform& hid = HID_Platform::Get();
	hid.startWorker();
	EXPECT_EQ(starter.starts, 1);
	EXPECT_TRUE(hid.workerRunning());
	hid.runTurn();
	EXPECT_EQ(starter.pauses, std::vector<int>{50}) << "a turn without units idles";
	EXPECT_TRUE(clock.takeWaits().empty()) << "the worker's pace is the starter's, not a wait";
}

} // namespace
