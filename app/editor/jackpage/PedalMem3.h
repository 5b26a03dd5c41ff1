#pragma once
// One 48-byte memory page of a jack as the unit stores it and sends it in
// reports 0x80 and 0x9E; how its bytes read depends on the pedal type
// (PageDecoder.h).
#include <cstdint>

struct PedalMem3
{
	std::uint8_t bytes[48];
};
static_assert(sizeof(PedalMem3) == 48);
