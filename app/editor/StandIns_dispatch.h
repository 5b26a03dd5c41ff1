#pragma once
// Stand-in for the memory page record until the memory pages land: the
// 48 bytes of one page as the unit sends it.
#include <cstdint>

struct PedalMem3
{
	std::uint8_t bytes[48];
};
