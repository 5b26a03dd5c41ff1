#pragma once
// The clock and the worker starter tests install in place of the module's.
#include "core/state/Clock.h"
#include "core/state/Workers.h"

#include <atomic>
#include <cstdint>

namespace testclock {

// The time is `micros`, moved by the test; a wait moves it on by its length
// and returns at once. Read and moved atomically: the link's worker reads
// the clock in its turns while the test's thread waits or moves it
// (`advance`).
class HandClock : public Clock::Source
{
public:
	explicit HandClock(std::int64_t& micros) : micros_(micros) {}
	std::int64_t nowMicros() override { return micros_.load(std::memory_order_relaxed); }
	void sleepMs(int ms) override { advance(std::int64_t{ms} * 1000); }
	void advance(std::int64_t micros) { micros_.fetch_add(micros, std::memory_order_relaxed); }

private:
	std::atomic_ref<std::int64_t> micros_;
};

// Installs a source as the module's clock while it lives; the real clock
// after.
class ClockInUse
{
public:
	explicit ClockInUse(Clock::Source& source) { Clock::install(&source); }
	~ClockInUse() { Clock::install(nullptr); }
	ClockInUse(const ClockInUse&) = delete;
	ClockInUse& operator=(const ClockInUse&) = delete;
};

// No thread: the caller takes the worker's turns (runTurn), and a turn does
// not pause.
class CallerTurns : public Workers::Starter
{
public:
	std::thread start(std::function<void()>) override { return {}; }
	void pause(int) override {}
};

} // namespace testclock
