#include "sim/SimMonitor.h"

namespace nbsim {

namespace {

struct Event
{
	std::uint8_t status, channel, route, flags;
	std::uint16_t value1, value2;
};

// Notes in from jack 1 and out to USB, controllers through the transformer,
// clock and sensing from USB, a program change to DIN, a pitch bend, and a
// 45-byte SysEx in from DIN in three parts (2 first, 3 middle, 1 last).
constexpr Event kScript[] = {
    {0x90, 1, 0x40, 0, 60, 100},   {0xB0, 1, 0x41, 0x08, 7, 90},   {0x80, 1, 0x40, 0, 60, 0},
    {0xF8, 0, 0x3F, 0, 0, 0},      {0x90, 2, 0x41, 0, 64, 0},      {0xC0, 16, 0x20, 0, 5, 0},
    {0xFE, 0, 0x0F, 0x80, 0, 0},   {0xE0, 3, 0x60, 0x20, 0, 8192}, {0xF0, 0, 0x0B, 0, 20, 2},
    {0xF0, 0, 0x0B, 0, 20, 3},     {0xF0, 0, 0x0B, 0, 5, 1},       {0xB0, 17, 0x4C, 0, 74, 0x8000 | 9000},
    {0xFD, 4, 0x0D, 0, 0x1234, 3}, {0xD0, 1, 0x2E, 0x40, 50, 0},
};
constexpr std::size_t kScriptLength = sizeof kScript / sizeof kScript[0];

} // namespace

std::array<std::uint8_t, 64> SimMonitorScript::next()
{
	std::array<std::uint8_t, 64> r{};
	r[0] = 0x99;
	r[2] = static_cast<std::uint8_t>(kEventsPerReport);
	for (std::size_t i = 0; i < kEventsPerReport; ++i)
	{
		const Event& e = kScript[position_];
		position_ = (position_ + 1) % kScriptLength;
		std::uint8_t* p = r.data() + 4 + 8 * i;
		p[0] = e.status;
		p[1] = e.channel;
		p[2] = e.route;
		p[3] = e.flags;
		p[4] = static_cast<std::uint8_t>(e.value1);
		p[5] = static_cast<std::uint8_t>(e.value1 >> 8);
		p[6] = static_cast<std::uint8_t>(e.value2);
		p[7] = static_cast<std::uint8_t>(e.value2 >> 8);
	}
	return r;
}

} // namespace nbsim
