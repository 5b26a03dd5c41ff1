#pragma once
// The module's one clock: the time (monotonic microseconds since the module
// was loaded) and the waits of its threads. Every time the module reads and
// every wait it makes (the quiet period, the capture time-out, the link's
// waits, the snapshot transfer's pause, the firmware run) go through here,
// so a rig that installs its own source governs them all.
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
