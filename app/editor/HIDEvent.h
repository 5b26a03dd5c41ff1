#pragma once
// One pedal event of a position report (firmware 2.8 on): a report holds up
// to eight, event k at bytes 8k..8k+7, whose first byte is not read (event
// 0's is the report's code); flags 0 end the list.
#include "core/link/ReportCodes.h"

#include <cstdint>
#include <cstring>

struct HIDEvent
{
	std::uint8_t address;     // jack in bits 1..3; output in bits 4..7 (above 0x0F) or bit 0
	std::uint8_t readoutLow;  // read-out; modes 10, 11: position; lamps; toggle value sent
	std::uint8_t readoutHigh; // high byte of a wide read-out; mode 45: velocity (127 none)
	std::uint8_t flags;       // see the kEvent* bits
	std::uint8_t level1;      // position / 255
	std::uint8_t level2;      // switch number; level 2; hi-hat splash
	std::uint8_t level3;      // switch state; level 3; hi-hat closed (0x08)

	static constexpr int kPerReport = ReportCode::ServedReport::kEvents;

	static HIDEvent at(const ReportCode::ServedReport& report, int k)
	{
		HIDEvent e;
		std::memcpy(&e, report.eventBytes(k), sizeof e);
		return e;
	}
};
static_assert(sizeof(HIDEvent) == 7);

inline constexpr std::uint8_t kEventSelects = 0x01;     // may select its jack
inline constexpr std::uint8_t kEventQuiet = 0x02;       // no activity, selection or hi-hat meters
inline constexpr std::uint8_t kEventNoMovement = 0x04;  // (with bit 1) not a real movement
inline constexpr std::uint8_t kEventSent = 0x08;        // a message was sent: flash its value
inline constexpr std::uint8_t kEventLampsOnly = 0xFF;   // gesture lamps only
inline constexpr std::uint8_t kEventTransformer = 0x10; // << output: passed the transformer
