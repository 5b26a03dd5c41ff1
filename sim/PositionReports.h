#pragma once
// Position reports as a unit's firmware sends them: from 2.8 on a list of
// up to eight pedal events, before that up to eight old entries (jack,
// output, value, flags). The builders keep to what the host relies on: the
// report code is never 0x0E (transpose) nor 0x80 or above, an event or entry
// with flags 0 would end the list and is left out, and a list longer than
// eight is cut. Jacks 4 to 7 are written only when a caller names them.
#include "sim/SimUnit.h"

#include <cstdint>
#include <vector>

namespace nbsim {

// Flag bits of a pedal event.
inline constexpr std::uint8_t kPosSelects = 0x01;    // may select its jack
inline constexpr std::uint8_t kPosQuiet = 0x02;      // no activity, selection or hi-hat meters
inline constexpr std::uint8_t kPosNoMovement = 0x04; // not a real movement
inline constexpr std::uint8_t kPosSent = 0x08;       // a message was sent for this output
inline constexpr std::uint8_t kPosLampsOnly = 0xFF;

struct PedalEvent
{
	int jack = 0;             // 0..7
	int output = 0;           // 0..2
	std::int16_t readout = 0; // read-out (signed 16-bit for the wide modes)
	std::uint8_t flags = kPosSelects | kPosSent;
	std::uint8_t level1 = 0; // position x 255
	std::uint8_t level2 = 0; // switch number, level 2 or splash level
	std::uint8_t level3 = 0; // switch state, level 3 or hi-hat closed (0x08)
};

struct OldPositionEntry
{
	int jack = 0;            // 0..127
	int output = 0;          // 0 or 1
	std::uint16_t value = 0; // 0..127, or a 14-bit word for the bend functions
	std::uint8_t flags = kPosSelects;
};

// A continuous input at x (0..1): read-out x * 127, all three levels x * 255.
PedalEvent continuousEvent(int jack, int output, float x, std::uint8_t flags = kPosSelects | kPosSent);
// Switch `number` of a switch pedal in `state` (0 released, 1 pressed):
// read-out 127 or 0.
PedalEvent switchEvent(int jack, int output, int number, int state,
                       std::uint8_t flags = kPosSelects | kPosSent);
// A hi-hat at x (0..1, read-out position x * 127) with a splash level and
// the closed bit.
PedalEvent hiHatEvent(int jack, float x, std::uint8_t splash, bool closed,
                      std::uint8_t flags = kPosSelects | kPosSent);

// The new form; `code` 0x0E or 0x80 and above becomes 0x01.
Report positionReport(const std::vector<PedalEvent>& events, std::uint8_t code = 0x01);
// The old form, likewise.
Report oldPositionReport(const std::vector<OldPositionEntry>& entries, std::uint8_t code = 0x01);

} // namespace nbsim
