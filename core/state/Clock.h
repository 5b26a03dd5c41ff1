#pragma once
// The module's one clock: the time (monotonic microseconds since the module
// was loaded) and the waits of its threads. The periods the module measures
// (the quiet period, the capture time-out, the control map's interval, a
// notice's hold, a firmware run's slow boot loader) and the waits it makes
// (the release at a view's removal, a rebooted unit settling, the snapshot
// transfer's pause, a firmware run's pauses) all go through here, so a rig
// that installs its own source governs them all. Only waits on another
// program (ChildProcess) stay on real time, as that program runs on it.
#include <cstdint>

namespace Clock {

// What a rig installs in place of the real clock.
class Source
{
public:
	virtual std::int64_t nowMicros() = 0;
	virtual void sleepMs(int ms) = 0;

protected:
	~Source() = default;
};

// Microseconds since load (or whatever the installed source answers).
std::int64_t nowMicros();

// Waits `ms` milliseconds on the installed source.
void sleepMs(int ms);

// Installs a source; nullptr restores the real clock.
void install(Source* source);

} // namespace Clock
