#pragma once
// The editor's settings cache of the current jack: the outputs' modes and
// values and the input's settings as the unit's memory pages give them. The
// memory-page handler fills it; the mode set-up and the control handlers
// read it. Index = output 0..2.
#include "core/snapshot/SnapshotLayout.h"

#include <cstdint>

struct JackSettingsCache
{
	// Mode byte bits 0-5: the output's function.
	std::uint8_t outputMode[3] = {};
	// Mode byte bits 6-7: 0 press/release, 1 short/long, 2 inc/dec, 3 linked.
	OX_SubMode outputSubMode[3] = {};
	// The transformer instance (0 to 2) of the transformer modes.
	std::uint8_t outputModeVariant[3] = {};
	std::uint8_t outputChannel[3] = {};
	std::uint8_t outputNumber[3] = {};
	std::uint16_t outputMin[3] = {};
	std::uint16_t outputMax[3] = {};
	// Bits for every output: 0x01 invert, 0x04 only 127, 0x08 smoothing,
	// 0x10 toggle, 0x40 switch type momentary (clear = latch).
	std::uint8_t outputFlags[3] = {};
	std::uint16_t curvePoint[4] = {};
	// Word 1 the low range, word 3 the high range (0..1023).
	std::uint16_t rangeWords[4] = {};
	// Two 4-byte keystroke maps per output.
	std::uint8_t outputKeyMaps[24] = {};
	std::uint8_t inputSettings[16] = {};
};
