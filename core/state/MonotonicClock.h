#pragma once
// The one clock behind the quiet period after a unit or jack was selected and
// the snapshot capture time-out: monotonic microseconds since the module was
// loaded. Tests replace the source to drive time by hand.
#include <cstdint>

namespace MonotonicClock {

using Source = std::int64_t (*)();

// Microseconds since load (or whatever the installed source answers).
std::int64_t nowMicros();

// Installs a source; nullptr restores the real clock.
void setSource(Source source);

} // namespace MonotonicClock
