/*
 * Serves time and waits from the installed source if there is one, otherwise from the system's
 * monotonic clock and a real sleep.
 */
#include "core/state/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace Clock {
namespace {

std::int64_t rawMicros()
{
	timespec ts{};
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

std::int64_t sinceLoad()
{
	// Set once, by whichever call comes first; later calls subtract it.
	static const std::int64_t base = rawMicros();
	return rawMicros() - base;
}

// Taken at load so that "0" is the moment the module was loaded.
[[maybe_unused]] const std::int64_t loadMark = sinceLoad();

std::atomic<Source*> installed{nullptr};

} // namespace

std::int64_t nowMicros()
{
	// Read once into a local, so an install(nullptr) on another thread cannot null it between test
	// and call.
	Source* s = installed.load(std::memory_order_acquire);
	return s ? s->nowMicros() : sinceLoad();
}

void sleepMs(int ms)
{
	if (Source* s = installed.load(std::memory_order_acquire))
		s->sleepMs(ms);
	else
		std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void install(Source* source) { installed.store(source, std::memory_order_release); }

} // namespace Clock
