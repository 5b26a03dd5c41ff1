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

// Writes the default rule FF FF FF 00 00 01 3C 7F.
void setDefaultTransformation(Transformation* rule);
