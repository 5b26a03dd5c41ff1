// The update thread: one run at a time, joined rather than left running, and
// a listener that may go away while a run reports.
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/services/ThreadName.h"
#include "core/state/Clock.h"
#include "core/state/SharedState.h"
#include "tests/core/ThreadNames.h"
#include "tests/core/firmware/UpdaterTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace fwtest;

// A unit of usage 0x203 whose boot loader the test controls, and the module's
// clock, standing at 0, whose pauses the test gives. Only the update thread
// calls it, except for the test's own gate.
class GatedPlatform : public OneUnitPlatform, public Clock::Source
{
public:
	using OneUnitPlatform::OneUnitPlatform;

	// The first search waits here until open() or close() is called.
	void open() { setGate(Gate::open); }
	void close() { setGate(Gate::closed); }
	void waitUntilSearching()
	{
		std::unique_lock<std::mutex> lock(lock_);
		changed_.wait(lock, [this] { return searching_; });
	}
	int searches() const { return searches_.load(); }

	bool realSleeps = false;

	bool bootLoaderIsOpen() override { return loaderOpen_; }
	bool openBootLoader(const std::string&) override
	{
		++searches_;
		std::unique_lock<std::mutex> lock(lock_);
		searching_ = true;
		changed_.notify_all();
		changed_.wait(lock, [this] { return gate_ != Gate::waiting; });
		loaderOpen_ = gate_ == Gate::open;
		return loaderOpen_;
	}
	void closeBootLoader() override { loaderOpen_ = false; }
	int bootLoaderSetReport(const uint8_t*, int length, int) override { return loaderOpen_ ? length : -19; }
	std::int64_t nowMicros() override { return 0; }
	void sleepMs(int ms) override
	{
		if (realSleeps)
			std::this_thread::sleep_for(std::chrono::milliseconds(ms));
	}

private:
	enum class Gate
	{
		waiting,
		open,
		closed
	};
	void setGate(Gate g)
	{
		std::lock_guard<std::mutex> lock(lock_);
		gate_ = g;
		changed_.notify_all();
	}

	std::mutex lock_;
	std::condition_variable changed_;
	Gate gate_ = Gate::waiting;
	bool searching_ = false;
	bool loaderOpen_ = false;
	std::atomic<int> searches_{0};
};

class UpdaterThread : public testing::Test
{
protected:
	void SetUp() override
	{
		writeImage(tree_, "OXIO", "RED", hexText({{0, 1}}));
		platform_ = std::make_unique<GatedPlatform>(tree_.firmware());
		updater().setPlatform(platform_.get());
		Clock::install(platform_.get());
		fwf.recoveryMode = 1; // no reboot command and no 3 s wait
		oxuf.curDevice = 0;
	}
	void TearDown() override
	{
		platform_->close();
		updater().shutdown();
		updater().setListener(nullptr);
		updater().setPlatform(nullptr);
		Clock::install(nullptr);
		fwf.recoveryMode = 0;
	}
	static QV_HID_Firmware_Updater& updater() { return QV_HID_Firmware_Updater::Get(); }

	TempTree tree_;
	std::unique_ptr<GatedPlatform> platform_;
};

TEST_F(UpdaterThread, SecondStartWhileARunIsInProgressChangesNothing)
{
	RecordingListener listener;
	updater().setListener(&listener);
	ASSERT_EQ(startFirmwareUpdate(0, 0x203, kOneUnitKey), 0);
	platform_->waitUntilSearching();

	EXPECT_EQ(startFirmwareUpdate(5, 0x209, kOneUnitKey), EBUSY);
	EXPECT_EQ(fwf.lastColour, 0);
	EXPECT_EQ(fwf.lastOverrideUsage, 0x203);

	platform_->open();
	updater().join();
	EXPECT_FALSE(updater().failed);
	EXPECT_EQ(listener.states().back(), 6);
	const std::string log = tree_.log();
	EXPECT_EQ(log.find("Starting Firmware Update"), log.rfind("Starting Firmware Update")) << "one run";

	// Once it has ended, the next start runs.
	fwf.recoveryMode = 1;
	EXPECT_EQ(startFirmwareUpdate(-1, 0, kOneUnitKey), 0);
	updater().join();
}

// An automatic update's factory reset is armed with its run and ends with
// it when its unit never comes back: it is sent to no unit that later
// becomes current. A run started without it ends one left armed.
TEST_F(UpdaterThread, AFollowUpResetEndsWithARunWhoseUnitNeverCameBack)
{
	ASSERT_EQ(startFirmwareUpdate(0, 0x203, kOneUnitKey, true), 0);
	platform_->waitUntilSearching();
	EXPECT_EQ(fwf.autoUpdateFollowUp, kFollowUpArmed);
	platform_->close(); // no boot loader: the run gives up
	updater().join();
	EXPECT_EQ(fwf.autoUpdateFollowUp, kFollowUpNone);

	fwf.autoUpdateFollowUp = kFollowUpDue;
	ASSERT_EQ(startFirmwareUpdate(0, 0x203, kOneUnitKey), 0);
	EXPECT_EQ(fwf.autoUpdateFollowUp, kFollowUpNone) << "a run of the user's own";
	platform_->waitUntilSearching();
	platform_->close();
	updater().join();
}

// A host's thread list shows a run by its thread's name.
TEST_F(UpdaterThread, RunShowsByNameInTheThreadList)
{
	ASSERT_EQ(startFirmwareUpdate(0, 0x203, kOneUnitKey), 0);
	platform_->waitUntilSearching();
	EXPECT_TRUE(threadIsNamed(kFirmwareThreadName));
	platform_->open();
	updater().join();
}

// Module exit does not wait out a run that waits for a boot loader.
TEST_F(UpdaterThread, ShutdownEndsAWaitingRunAndJoinsIt)
{
	platform_->realSleeps = true; // 250 ms per search: 25 s if nothing stopped it
	ASSERT_EQ(startFirmwareUpdate(0, 0, kOneUnitKey), 0);
	platform_->waitUntilSearching();
	platform_->close();

	updater().shutdown();
	EXPECT_LT(platform_->searches(), 101);
	EXPECT_EQ(startFirmwareUpdate(0, 0, kOneUnitKey), 0) << "the ended run no longer blocks a new one";
}

// The editor clears the listener in its destructor; after that returns, the
// run must not call into the destroyed editor.
TEST_F(UpdaterThread, ListenerMayGoAwayWhileARunReports)
{
	platform_->close(); // every search fails: 101 waiting states, quickly
	for (int run = 0; run < 5; ++run)
	{
		fwf.recoveryMode = 1;
		ASSERT_EQ(startFirmwareUpdate(0, 0, kOneUnitKey), 0);
		for (int i = 0; i < 50; ++i)
		{
			auto* listener = new RecordingListener;
			updater().setListener(listener);
			std::this_thread::yield();
			updater().setListener(nullptr);
			delete listener;
		}
		updater().join();
	}
}

} // namespace
