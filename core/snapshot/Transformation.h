#pragma once
// One MIDI transformation rule of the global block, on its own so that the
// pages can hold rules without the rest of the image layout.
#include <cstdint>

// Source type, source channel, source value, operation and option flags,
// target type, target channel, two values.
struct Transformation
{
	std::uint8_t bytes[8];
};
static_assert(sizeof(Transformation) == 8);

// The message types a rule catches (byte 0; 0xFF any) and sets (byte 4; 0
// keeps the caught type), in the order the transformer page offers them.
inline constexpr std::uint8_t kRuleSourceTypes[6] = {0xFF, 0xB0, 0x90, 0xC0, 0xA0, 0xD0};
inline constexpr std::uint8_t kRuleTargetTypes[7] = {0x00, 0xB0, 0x90, 0xC0, 0xA0, 0xD0, 0xE0};

// Writes the default rule FF FF FF 00 00 01 3C 7F.
void setDefaultTransformation(Transformation* rule);
