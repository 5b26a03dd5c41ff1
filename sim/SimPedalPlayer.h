#pragma once
// A pedal plugged into a jack of a simulated unit, played from a script: a
// curve of values, each held or ramped to for a time. Once the host has
// connected (its first command 1) the player sends a position report in the
// unit's firmware form whenever the pedal's value changes, and repeats the
// standing value quietly (flags bit 1) twice a second so that an editor
// opened later shows it too.
#include "sim/PositionReports.h"
#include "sim/SimClock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace nbsim {

enum class PedalKind
{
	Expression, // a continuous position 0..1
	Switch,     // switch 0 pressed (value above 0.5) or released
	HiHat,      // a position; a value of 2 is a splash of the closed hi-hat
	Encoder,    // a position that the encoder's turns step through
};

struct PedalSegment
{
	float value; // reached at the end of the segment
	int ms;      // length; 0 jumps
	bool ramp;   // glide from the previous value, else jump and hold
};

struct PedalScript
{
	PedalKind kind = PedalKind::Expression;
	std::vector<PedalSegment> segments;
	bool loop = false;

	// The value at `ms` after the start (the last value after the end of a
	// script that does not loop).
	float valueAt(long long ms) const;
	long long length() const;
};

// Named scripts: "sweep" (expression 0 to 1 and back, 2 s each way,
// looping), "presses" (switch pressed 0.3 s every second), "splash" (hi-hat
// closing, a splash, opening), "encoder" (turns up and down in steps), or
// held values "0;0.5;1@2000" (each held for 2000 ms, then the last stays).
// False for text that names none, with a line in `problem`.
bool parsePedalScript(const std::string& text, PedalScript& script, std::string& problem);

// The one report a pedal of that kind sends for value x, in the unit's
// firmware form.
Report pedalReport(const SimUnit& unit, int jack, PedalKind kind, float x, std::uint8_t flags);

// How a player keeps its time: a thread of its own on the steady clock, or
// the caller, who plays it up to the units' clock (SimClock.h) with
// playUntilNow, as a harness on the manual clock does.
enum class PedalPacing
{
	ownThread,
	byCaller,
};

class SimPedalPlayer
{
public:
	SimPedalPlayer(std::shared_ptr<SimUnit> unit, int jack, PedalScript script,
	               std::chrono::milliseconds period = std::chrono::milliseconds(20),
	               PedalPacing pacing = PedalPacing::ownThread);
	~SimPedalPlayer();
	SimPedalPlayer(const SimPedalPlayer&) = delete;
	SimPedalPlayer& operator=(const SimPedalPlayer&) = delete;

	void stop();
	std::uint64_t reportsSent() const { return sent_; }
	// Paced by the caller: sends what the pedal sent, one look per period,
	// from the host's first connect up to the units' clock now.
	void playUntilNow();

private:
	void run();
	bool waitFor(std::chrono::milliseconds ms);
	// One look at the pedal, `ms` after its start.
	void look(std::chrono::milliseconds ms);

	std::shared_ptr<SimUnit> unit_;
	const int jack_;
	const PedalScript script_;
	const std::chrono::milliseconds period_;
	std::mutex lock_;
	std::condition_variable wake_;
	bool stopping_ = false;
	std::atomic<std::uint64_t> sent_{0};
	float last_ = -1.f;                     // the value sent last; none yet
	std::chrono::milliseconds lastSent_{0}; // when, after the start
	std::optional<SimTime> start_;          // paced by the caller: the start on the units' clock
	std::chrono::milliseconds next_{0};     // and the next look, after it
	std::thread thread_;
};

} // namespace nbsim
