#include "core/state/MonotonicClock.h"

#include <atomic>
#include <ctime>

namespace MonotonicClock {
namespace {

std::int64_t rawMicros()
{
	timespec ts{};
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

std::int64_t sinceLoad()
{
	static const std::int64_t base = rawMicros();
	return rawMicros() - base;
}

// Taken at load so that "0" is the moment the module was loaded.
[[maybe_unused]] const std::int64_t loadMark = sinceLoad();

std::atomic<Source> installed{nullptr};

} // namespace

std::int64_t nowMicros()
{
	const Source s = installed.load(std::memory_order_acquire);
	return s ? s() : sinceLoad();
}

void setSource(Source source) { installed.store(source, std::memory_order_release); }

} // namespace MonotonicClock
