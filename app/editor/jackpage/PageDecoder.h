#pragma once
// Reading a jack's memory page into the settings cache: which of the three
// layouts a pedal type uses, and the old mode numbers that earlier firmware
// packed the sub-mode and the transformer instance into. Pure functions.
#include "app/editor/jackpage/JackSettingsCache.h"
#include "app/editor/jackpage/PedalMem3.h"
#include "app/views/PedalTypes.h"

#include <cstdint>

enum class PageLayout
{
	SwitchPair, // sustain and piano pedals
	Footswitch, // one, two or three buttons
	Continuous, // every other type (and 9, the type of report 0x80)
};

PageLayout pageLayoutOf(OX_PedalType type);

// An old mode number that carried an instance.
bool isInstanceMode(std::uint8_t storedMode);

// The mode and sub-mode of a stored mode byte (mode in bits 0-5, sub-mode in
// bits 6-7); an old mode number is translated and its sub-mode replaces the
// stored bits.
struct ModeAndSub
{
	std::uint8_t mode;
	std::uint8_t sub;
};
ModeAndSub readModeByte(std::uint8_t stored);

// Fills the cache from the page; what the layout of `type` does not carry is
// left as it was. Nothing is validated: the unit's bytes are cached as they
// come.
void decodePage(const PedalMem3& page, OX_PedalType type, JackSettingsCache& cache);
