#pragma once
// What a simulated unit reports while the host monitors its MIDI traffic
// (command 110 with 1.0 until command 110 with 0.0): a fixed script of
// messages played in a loop, packed as reports 0x99 of at most 7 events, a
// long System Exclusive message reported in parts (first, middle, last).
#include <array>
#include <cstddef>
#include <cstdint>

namespace nbsim {

class SimMonitorScript
{
public:
	// At most 7 fit; five make the SysEx's parts straddle two reports.
	static constexpr std::size_t kEventsPerReport = 5;
	// How often a monitoring unit sends the next report.
	static constexpr int kPeriodMs = 100;

	// The next report 0x99 of the loop.
	std::array<std::uint8_t, 64> next();

private:
	std::size_t position_ = 0;
};

} // namespace nbsim
