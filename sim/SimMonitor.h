#pragma once
// What a simulated unit reports while the host monitors its MIDI traffic
// (command 110 with 1.0 until command 110 with 0.0): a script of messages
// played in a loop, packed as reports 0x99 of at most 7 events, a long
// System Exclusive message reported in parts (first, middle, last). The
// built-in script covers every kind of event; a test may set its own
// (`parseMonitorScript`, through the control channel's `midi` request).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nbsim {

// One event of a report 0x99, as the unit sends it.
struct SimMidiEvent
{
	std::uint8_t status, channel, route, flags;
	std::uint16_t value1, value2;
};

class SimMonitorScript
{
public:
	// At most 7 fit; five make the SysEx's parts straddle two reports.
	static constexpr std::size_t kEventsPerReport = 5;
	// How often a monitoring unit sends the next report.
	static constexpr int kPeriodMs = 100;

	SimMonitorScript(); // the built-in script
	explicit SimMonitorScript(std::vector<SimMidiEvent> events);

	// The next report 0x99 of the loop.
	std::array<std::uint8_t, 64> next();

private:
	std::vector<SimMidiEvent> events_;
	std::size_t position_ = 0;
};

// A script in the text form of sim/README.md ("on 1 60 100; clock; sysex 25;
// off 1 60"); false for text that is not one, with the reason in `problem`.
bool parseMonitorScript(const std::string& text, SimMonitorScript& script, std::string& problem);

} // namespace nbsim
