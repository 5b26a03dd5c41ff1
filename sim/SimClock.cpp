/*
 * Keeps the time source of the simulated units in three atomics, so threads can read it without a
 * lock while a harness switches or advances it.
 */
#include "sim/SimClock.h"

#include <atomic>

namespace nbsim {

namespace {

std::atomic<bool> manual{false};
std::atomic<std::chrono::steady_clock::rep> manualTicks{0};
std::atomic<bool> readsWait{false};

} // namespace

void useManualClock(bool on)
{
	// Zeroed before the switch, so that a reader new to the manual clock does not see an earlier
	// run's ticks.
	manualTicks = 0;
	readsWait = false;
	manual = on;
}

bool manualClock() { return manual.load(); }

void setReadsWaitOnManualClock(bool on) { readsWait = on; }

bool readsWaitOnManualClock() { return readsWait.load(); }

void advanceManualClock(std::chrono::milliseconds step)
{
	manualTicks += std::chrono::duration_cast<std::chrono::steady_clock::duration>(step).count();
}

SimTime simNow()
{
	if (manual.load())
		return SimTime(std::chrono::steady_clock::duration(manualTicks.load()));
	return std::chrono::steady_clock::now();
}

} // namespace nbsim
