// The editor as the firmware updater's listener, destroyed while a run
// reports through it: the updater's thread must never call into an editor
// that is gone, nor race the editor's words (run under the thread sanitizer).
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/core/firmware/UpdaterTestSupport.h"
#include "tests/core/state/TestClock.h"

#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/state/SharedState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace fwtest;

// A unit of usage 0x203 whose boot loader never appears: every search fails
// at once, so a run reports one waiting state after another, then an error.
// Also the module's clock, standing at 0.
class LoaderNeverFound : public OneUnitPlatform, public Clock::Source
{
public:
	using OneUnitPlatform::OneUnitPlatform;

	bool bootLoaderIsOpen() override { return false; }
	bool openBootLoader(const std::string&) override
	{
		++searches;
		return false;
	}
	void closeBootLoader() override {}
	int bootLoaderSetReport(const uint8_t*, int, int) override { return -19; }
	std::int64_t nowMicros() override { return 0; }
	// Short real pauses, so that a run outlasts the editors made during it.
	void sleepMs(int) override { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

	std::atomic<int> searches{0};
};

TEST(EditorAsFirmwareListener, DestroyedWhileARunReports)
{
	TempTree tree;
	writeImage(tree, "OXIO", "RED", hexText({{0, 1}}));
	LoaderNeverFound platform(tree.firmware());
	testclock::ClockInUse pauses(platform);
	QV_HID_Firmware_Updater& updater = QV_HID_Firmware_Updater::Get();
	updater.setPlatform(&platform);
	oxuf.curDevice = 0;
	for (int run = 0; run < 5; ++run)
	{
		fwf.recoveryMode = 1; // no reboot command and no 3 s wait
		ASSERT_EQ(startFirmwareUpdate(0, 0, fwtest::kOneUnitKey), 0);
		for (int i = 0; i < 10; ++i)
		{
			// Each editor goes right after the run has reported through it.
			const int before = platform.searches;
			editor_test::HeadlessEditor h;
			const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
			while (platform.searches == before && std::chrono::steady_clock::now() < deadline)
				std::this_thread::yield();
		}
		updater.join();
	}
	updater.shutdown();
	updater.setListener(nullptr);
	updater.setPlatform(nullptr);
	fwf.recoveryMode = 0;
	oxuf.percent = 0;
	oxuf.fwState = -1;
	oxuf.fwMessage = -1;
}

} // namespace
