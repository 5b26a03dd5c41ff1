/*
 * Turns pedal positions and switch states into the bytes of a position report. The event builders
 * scale a value into a PedalEvent, and the two report functions pack a list through one shared
 * template, each with its own layout for the bytes after an item's first. Byte 0 of the report is
 * kept for the report code.
 */
#include "sim/PositionReports.h"

#include "core/link/ReportCodes.h"

#include <algorithm>
#include <cmath>

namespace nbsim {

namespace {

// Clamps first, so that a position out of range still fits the byte, then rounds: 0.5 gives 64 of
// 127 and 128 of 255.
std::uint8_t scaled(float x, int top)
{
	return static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.f, 1.f) * top));
}

// Up to eight items with non-zero flags, item k written at bytes 8k..8k+7 by
// `write`, then the report code over byte 0 of the first.
template <class Item, class Write>
Report listReport(const std::vector<Item>& items, std::uint8_t code, Write write)
{
	// Zeroed, so after fewer than eight items the next flags byte is 0 and ends the list.
	Report r{};
	int k = 0;
	for (const Item& item : items)
		if (item.flags != 0 && k < 8)
			write(item, r.data() + 8 * k++);
	r[0] = ReportCode::inPositionRange(code) && code != ReportCode::kTranspose ? code : 0x01;
	return r;
}

} // namespace

PedalEvent continuousEvent(int jack, int output, float x, std::uint8_t flags)
{
	const std::uint8_t level = scaled(x, 255);
	return {jack, output, scaled(x, 127), flags, level, level, level};
}

PedalEvent switchEvent(int jack, int output, int number, int state, std::uint8_t flags)
{
	return {jack,
	        output,
	        static_cast<std::int16_t>(state ? 127 : 0),
	        flags,
	        static_cast<std::uint8_t>(state ? 255 : 0),
	        static_cast<std::uint8_t>(number),
	        static_cast<std::uint8_t>(state)};
}

PedalEvent hiHatEvent(int jack, float x, std::uint8_t splash, bool closed, std::uint8_t flags)
{
	return {
	    jack, 0, scaled(x, 127), flags, scaled(x, 255), splash, static_cast<std::uint8_t>(closed ? 0x08 : 0)};
}

Report positionReport(const std::vector<PedalEvent>& events, std::uint8_t code)
{
	return listReport(events, code, [](const PedalEvent& e, std::uint8_t* b) {
		// Outputs 1 and 2 travel in the high nibble, output 0 in bit 0 = 0.
		const int jackBits = (e.jack & 7) << 1;
		// Jack 2 gives 0x14 on output 1 and 0x04 on output 0.
		b[1] = static_cast<std::uint8_t>(e.output > 0 ? (e.output << 4) | jackBits : jackBits);
		// Low byte first, in two's complement: -2 goes out as FE FF.
		b[2] = static_cast<std::uint8_t>(e.readout & 0xFF);
		b[3] = static_cast<std::uint8_t>((e.readout >> 8) & 0xFF);
		b[4] = e.flags;
		b[5] = e.level1;
		b[6] = e.level2;
		b[7] = e.level3;
	});
}

Report oldPositionReport(const std::vector<OldPositionEntry>& entries, std::uint8_t code)
{
	return listReport(entries, code, [](const OldPositionEntry& e, std::uint8_t* b) {
		// Jack 2 on output 1 gives 0x05.
		b[1] = static_cast<std::uint8_t>(((e.jack & 0x7F) << 1) | (e.output & 1));
		b[2] = static_cast<std::uint8_t>(e.value & 0xFF);
		b[3] = static_cast<std::uint8_t>(e.value >> 8);
		b[4] = e.flags;
	});
}

} // namespace nbsim
