#pragma once
// One keystroke assignment of an output, four bytes as the unit keeps them:
// byte 1 the modifier bits, byte 2 the USB HID keyboard usage (0 = no key);
// bytes 0 and 3 are carried through unchanged.
#include <cstdint>

struct SingleKeyMap
{
	std::uint8_t bytes[4] = {};

	std::uint8_t modifiers() const { return bytes[1]; }
	std::uint8_t usage() const { return bytes[2]; }
	bool operator==(const SingleKeyMap&) const = default;
};
static_assert(sizeof(SingleKeyMap) == 4);
