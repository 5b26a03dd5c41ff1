#pragma once
// The editor's settings cache of the current jack that its memory pages
// fill. The control handlers and the position-event handler consult it;
// fields a page's layout does not carry keep their older values.
#include <cstdint>

struct JackSettingsCache
{
	std::uint8_t outputMode[3] = {};
	// 0 press/release, 1 short/long, 2 increment/decrement, 3 linked.
	std::uint8_t outputSubMode[3] = {};
	// The transformer instance of each output.
	std::uint8_t outputModeVariant[3] = {};
	std::uint8_t outputChannel[3] = {};
	std::uint8_t outputNumber[3] = {};
	std::uint16_t outputMin[3] = {};
	std::uint16_t outputMax[3] = {};
	// For every output 0x01 invert, 0x04 only 127 (output 0: also the curve
	// on), 0x08 smoothing, 0x10 toggle, 0x40 momentary (clear: latch).
	std::uint8_t outputFlags[3] = {};
	std::uint16_t curvePoint[4] = {};
	// Word 1 the low range, word 3 the high range (0..1023).
	std::uint16_t rangeWords[4] = {};
	// Two 4-byte key maps per output, output 0 first.
	std::uint8_t outputKeyMaps[24] = {};
	// Page bytes 32..47 of a continuous pedal.
	std::uint8_t inputSettings[16] = {};
};
