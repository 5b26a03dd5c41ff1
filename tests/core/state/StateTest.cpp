// Shared records after load, the quiet-period clock and the window hooks.
#include "core/state/HostWindowHooks.h"
#include "core/state/SharedState.h"
#include "tests/core/state/TestClock.h"

#include <gtest/gtest.h>

namespace {

// This test has to see the records before another test writes them, because they are global to the
// test program. GoogleTest runs tests in the order of definition by default, so it stands first.
TEST(SharedState, DefaultsAfterLoad)
{
	// Constant-initialised: these hold before any code of the module ran.
	EXPECT_EQ(oxuf.startupCount, -1);
	EXPECT_EQ(oxuf.numOpened, 0);
	EXPECT_EQ(oxuf.curDevice, 0);
	EXPECT_EQ(oxuf.pageRequest, -1);
	EXPECT_EQ(oxuf.fwState, -1);
	EXPECT_EQ(oxuf.fwMessage, -1);
	EXPECT_EQ(oxuf.monitorFilterMask, 7);
	EXPECT_EQ(oxuf.follow, 1);
	EXPECT_EQ(oxuf.showToolTips, 1);
	EXPECT_EQ(oxuf.filterMIDI, 1);
	EXPECT_EQ(oxuf.autoSave, 1);
	EXPECT_EQ(oxuf.monitorOption1, 1);
	EXPECT_EQ(oxuf.monitorOption2, 1);
	EXPECT_EQ(oxuf.topMost, 0);
	EXPECT_EQ(oxuf.lastx, 0);
	EXPECT_EQ(oxuf.lasty, 0);
	EXPECT_EQ(oxuf.resizeSettleCountdown, -1);
	for (auto& m : oxuf.modeRequest)
		EXPECT_EQ(m, 0);

	EXPECT_EQ(fwf.colourAfterUpdate, -1);
	EXPECT_EQ(fwf.lastOverrideUsage, -1);
	EXPECT_EQ(fwf.lastColour, -1);
	EXPECT_EQ(fwf.oldModelNotice, 0);
	EXPECT_EQ(fwf.updateRunning, 0);

	const versionInfo v = ver.load();
	EXPECT_EQ(v.major, 0);
	EXPECT_EQ(v.build, 0);
	EXPECT_EQ(curDevMem.load().typeColour, 0);
	EXPECT_EQ(editor, nullptr);
	EXPECT_EQ(autoWait.wait, 100000);
	EXPECT_EQ(autoWait.active, 1);
	EXPECT_EQ(UIDArray[13], 0x20D);
	EXPECT_EQ(PIDArray[0], 0x0486);
}

TEST(SharedState, ResetVersionKeepsTheFirstFourBytes)
{
	ver.store(versionInfo{{9, 8, 7, 6}, 2, 9, 5, 17});
	resetCurrentVersion();
	const versionInfo v = ver.load();
	EXPECT_EQ(v.reserved[0], 9);
	EXPECT_EQ(v.reserved[3], 6);
	EXPECT_EQ(v.major, 1);
	EXPECT_EQ(v.minor, 0);
	EXPECT_EQ(v.patch, 0);
	EXPECT_EQ(v.build, 0);
}

TEST(SharedState, DeviceMemoryHeaderFields)
{
	OndixDevMem m{};
	// The low four bits hold the model type and the high four the colour: 0x5C gives 0xC = 12 and
	// 5.
	m.typeColour = 0x5C;
	EXPECT_EQ(m.modelType(), 12);
	EXPECT_EQ(m.colour(), 5);
}

// The clock below refers to this variable instead of copying it, so assigning to it moves the time
// that the module reads.
std::int64_t fakeNow = 0;
testclock::HandClock fakeClock(fakeNow);

TEST(AutoWait, EndsAtTheFirstTestAfterTheWait)
{
	Clock::install(&fakeClock);
	fakeNow = 1000;
	// The wait is given in microseconds and also kept in milliseconds: 500000 / 1000 = 500.
	autoWait.restart(500000);
	EXPECT_FLOAT_EQ(autoWait.waitMs, 500.0f);
	// Exactly 500000 microseconds have passed here, which still counts as waiting. One more
	// microsecond ends the wait.
	fakeNow = 1000 + 500000; // not more than the wait yet
	EXPECT_TRUE(autoWait.test());
	fakeNow += 1;
	EXPECT_FALSE(autoWait.test());
	EXPECT_EQ(autoWait.now, fakeNow);
	// The elapsed time is back to 0, so a result worked out from the clock alone would be true
	// again.
	fakeNow = 1000; // the clock never restarts a finished wait
	EXPECT_FALSE(autoWait.test());
	// The installed clock is global, so it is taken out for the tests that follow. Only EXPECT
	// checks come before this line, so a failed check does not skip it.
	Clock::install(nullptr);
}

TEST(AutoWait, RealClockCountsFromLoad)
{
	const std::int64_t a = Clock::nowMicros();
	const std::int64_t b = Clock::nowMicros();
	EXPECT_GE(a, 0);
	EXPECT_GE(b, a);
}

int framesMarked = 0;
void markFrame() { ++framesMarked; }

TEST(HostWindowHooks, MaximizeTogglesAndEndsTheResizeOnTheNextTick)
{
	framesMarked = 0;
	setFrameResizeMarker(markFrame);
	oxuf.resizeSettleCountdown = 5;
	oxuf.maximizedMark = 1;
	EXPECT_TRUE(maximizeApp());
	EXPECT_EQ(oxuf.resizeSettleCountdown, 0);
	EXPECT_EQ(oxuf.maximizedMark, 0);
	EXPECT_FALSE(maximizeApp());
	EXPECT_EQ(framesMarked, 2);
	setFrameResizeMarker(nullptr);
	EXPECT_TRUE(maximizeApp()); // no editor frame: nothing to mark, no crash
	EXPECT_EQ(framesMarked, 2);
}

TEST(HostWindowHooks, MoveWindowRedrawsOnlyOnRelease)
{
	// Starting from -1 shows that the calls with 1 and 0 leave the countdown alone and that only
	// the call with 2 sets it.
	oxuf.refreshCountdown = -1;
	moveWindow(1);
	moveWindow(0);
	EXPECT_EQ(oxuf.refreshCountdown, -1);
	moveWindow(2);
	EXPECT_EQ(oxuf.refreshCountdown, 1);
}

TEST(HostWindowHooks, TopMost)
{
	oxuf.topMost = 0;
	EXPECT_FALSE(setTopMost(true, false));
	EXPECT_TRUE(getTopMost());
	EXPECT_TRUE(setTopMost(true, false)); // unchanged
	EXPECT_TRUE(getTopMost());
	EXPECT_TRUE(setTopMost(false, true));
	EXPECT_FALSE(getTopMost());
}

} // namespace
