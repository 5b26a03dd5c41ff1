#pragma once
// The simulated units' time. By default the steady clock, on which a read
// with nothing to send waits out its time-out. A harness that replays runs
// exactly sets the manual clock instead: its time moves only when the
// harness advances it, and a read with nothing to send times out at once.
#include <chrono>

namespace nbsim {

using SimTime = std::chrono::steady_clock::time_point;

// The manual clock (true), starting at the steady clock's epoch, or the
// steady clock (false). Either way reads do not wait (below) until asked.
void useManualClock(bool on);
bool manualClock();
// On the manual clock, a read that times out moves the clock on by its
// time-out, as the bus's wait would have taken: for a harness that measures
// how the host's reads share the time. Off, such a read takes no time.
void setReadsWaitOnManualClock(bool on);
bool readsWaitOnManualClock();
// Moves the manual clock on.
void advanceManualClock(std::chrono::milliseconds step);
// Now, on the clock in use.
SimTime simNow();

} // namespace nbsim
