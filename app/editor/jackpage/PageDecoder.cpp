/*
 * Turns a jack's 48-byte page into cache entries. Outputs 0 and 1 are read from the same offsets
 * for every pedal type; the type's layout then decides how bytes 16 to 47 are read. Mode bytes
 * pass through the old-number table, while instances are judged from the raw stored numbers.
 */
#include "app/editor/jackpage/PageDecoder.h"

#include <cstring>

namespace {

std::uint16_t word(const PedalMem3& page, int offset)
{
	// Low byte first: 0x34 followed by 0x12 reads as 0x1234.
	return static_cast<std::uint16_t>(page.bytes[offset] | page.bytes[offset + 1] << 8);
}

// Old stored mode -> mode and sub-mode; 0 ends the table.
struct OldMode
{
	std::uint8_t stored, mode, sub;
};
constexpr OldMode kOldModes[] = {
    {7, 1, 2},   {8, 2, 2},   {9, 1, 1},   {12, 1, 3},  {13, 2, 3},  {15, 14, 1}, {23, 22, 0},
    {24, 22, 0}, {26, 25, 0}, {27, 25, 0}, {28, 25, 3}, {29, 25, 3}, {30, 25, 3}, {32, 31, 0},
    {33, 31, 0}, {34, 31, 3}, {35, 31, 3}, {36, 31, 3}, {38, 37, 0}, {39, 37, 0}, {41, 40, 0},
    {42, 40, 0}, {44, 43, 3}, {52, 51, 2}, {53, 51, 3},
};

std::uint8_t storedModeOf(std::uint8_t byte) { return byte & 0x3F; }

} // namespace

PageLayout pageLayoutOf(OX_PedalType type)
{
	switch (type)
	{
	case kPedalSustain:
	case kPedalPiano:
		return PageLayout::SwitchPair;
	case kPedalFootswitch:
	case kPedalTripleSwitch:
	case kPedalDualSwitch:
		return PageLayout::Footswitch;
	default:
		return PageLayout::Continuous;
	}
}

bool isInstanceMode(std::uint8_t storedMode)
{
	switch (storedMode)
	{
	case 23:
	case 24:
	case 26:
	case 27:
	case 29:
	case 30:
	case 32:
	case 33:
	case 35:
	case 36:
	case 38:
	case 39:
	case 41:
	case 42:
		return true;
	default:
		return false;
	}
}

ModeAndSub readModeByte(std::uint8_t stored)
{
	const std::uint8_t mode = storedModeOf(stored);
	// Stored 0x4D masks to 13 and becomes mode 2, sub-mode 3, its own top bits ignored. Stored
	// 0x42 has no table entry and stays mode 2 with sub-mode 1.
	for (const OldMode& old : kOldModes)
		if (old.stored == mode)
			return {old.mode, old.sub};
	return {mode, static_cast<std::uint8_t>(stored >> 6)};
}

void decodePage(const PedalMem3& page, OX_PedalType type, JackSettingsCache& cache)
{
	const std::uint8_t* b = page.bytes;
	const auto readOutput = [&](int o, std::uint8_t modeByte, int channel, int number, int min, int max) {
		const ModeAndSub m = readModeByte(modeByte);
		cache.outputMode[o] = m.mode;
		cache.outputSubMode[o] = m.sub;
		cache.outputChannel[o] = b[channel];
		cache.outputNumber[o] = b[number];
		cache.outputMin[o] = word(page, min);
		cache.outputMax[o] = word(page, max);
	};

	// Tested on the raw numbers, because translation turns 23 into 22 and the instance could no
	// longer be told.
	const bool instance0 = isInstanceMode(storedModeOf(b[6]));
	const bool instance1 = isInstanceMode(storedModeOf(b[7]));
	readOutput(0, b[6], 1, 3, 8, 12);
	readOutput(1, b[7], 2, 4, 10, 14);
	if (!instance0 && !instance1)
	{
		// Two bits per output: 0x24 gives instances 0, 1 and 2 for outputs 0, 1 and 2.
		for (int o = 0; o < 3; ++o)
			cache.outputModeVariant[o] = (b[0] >> (2 * o)) & 3;
	}
	else
	{
		// An old page names the instance in the mode number; output 1 takes
		// output 0's flag unless its own mode carries one.
		cache.outputModeVariant[0] = instance0;
		cache.outputModeVariant[1] = instance1 ? 1 : instance0;
	}

	// Output 1's bits sit one above output 0's; cached at output 0's places.
	cache.outputFlags[0] = b[5] & 0x5D;
	// Bits 3, 5 and 7 move down to 0x04, 0x10 and 0x40, so 0xA8 becomes 0x54.
	cache.outputFlags[1] = (b[5] >> 1) & 0x54;

	switch (pageLayoutOf(type))
	{
	case PageLayout::SwitchPair:
	case PageLayout::Footswitch:
		readOutput(2, b[18], 16, 17, 20, 22);
		cache.outputFlags[2] = b[19];
		std::memcpy(cache.outputKeyMaps, b + 32, 16);
		// Bytes 24 to 31 are output 2's key maps for footswitches, but ranges and curve points for
		// a switch pair, whose cached output 2 maps stay untouched.
		if (pageLayoutOf(type) == PageLayout::Footswitch)
		{
			std::memcpy(cache.outputKeyMaps + 16, b + 24, 8);
			break;
		}
		cache.rangeWords[0] = word(page, 24);
		cache.rangeWords[2] = word(page, 28);
		// Curve points are single bytes here, words in the continuous layout.
		cache.curvePoint[0] = b[26];
		cache.curvePoint[1] = b[27];
		cache.curvePoint[2] = b[30];
		cache.curvePoint[3] = b[31];
		break;
	case PageLayout::Continuous:
		for (int k = 0; k < 4; ++k)
		{
			cache.curvePoint[k] = word(page, 16 + 2 * k);
			cache.rangeWords[k] = word(page, 24 + 2 * k);
		}
		std::memcpy(cache.inputSettings, b + 32, 16);
		break;
	}
}
