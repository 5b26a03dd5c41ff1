#pragma once
// The output modes as the jack page's column set-up groups them: every set
// of mode numbers is one table here, to be read against the unit's mode
// list, and the descriptor the set-up builds for one column.
#include "app/views/PedalTypes.h"

#include <cstdint>
#include <initializer_list>

// The set-up of one output column, one byte per field.
struct OX_New_PedalMode
{
	std::uint8_t pedalType;
	std::uint8_t mode;
	std::uint8_t column;   // 0 setMode1, 1 setMode2, 2 setMode3
	std::uint8_t output;   // the column's output (its function picker's sub-index)
	std::uint8_t instance; // the output's transformer instance
	std::uint8_t linked;   // the two switches of a dual footswitch act as one
	std::uint8_t incDec;
	std::uint8_t shortLong;
};
static_assert(sizeof(OX_New_PedalMode) == 8);

// A set of mode numbers 0..63; any other number is in no set.
class ModeSet
{
public:
	constexpr ModeSet(std::initializer_list<int> modes)
	{
		for (int m : modes)
			bits |= std::uint64_t{1} << m;
	}
	constexpr bool has(int mode) const { return mode >= 0 && mode < 64 && ((bits >> mode) & 1) != 0; }

private:
	std::uint64_t bits = 0;
};

namespace OutputModes {

// Behaviours a switch offers, with firmware 2.9.4.7 (new) and before (old).
inline constexpr ModeSet kShortLongNew{1, 2, 14, 22, 25, 31, 40, 43, 51, 54, 57};
inline constexpr ModeSet kShortLongOld{1, 7, 14, 15};
inline constexpr ModeSet kIncDecNew{1, 2, 25, 31, 40, 43, 51, 54, 57};
inline constexpr ModeSet kIncDecOld{1, 2, 7, 8, 25, 51, 52};

inline constexpr ModeSet kHiHat{10, 11, 48};
// Modes whose position events carry the hi-hat's position (and splash).
inline constexpr ModeSet kHiHatPosition{10, 11};
// Values of 0..16383 (two bytes on the wire).
inline constexpr ModeSet kFourteenBit{4, 21, 49, 54, 55, 57};
// Values that are MIDI channels 1..16.
inline constexpr ModeSet kChannel{16, 17, 25, 26, 27, 28, 29, 30};
// Modes whose channel field counts 0..15 without the plus-one step.
inline constexpr ModeSet kChannelFromZero{16, 17, 20, 25};
// Channel modes whose pedal picture shows the unit's channel as a position.
inline constexpr ModeSet kChannelPosition{16, 25, 26, 27};

// Column fields hidden or shown by mode.
inline constexpr ModeSet kNoNumber{4,  6,  8,  9,  11, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25,
                                   26, 27, 28, 29, 30, 31, 32, 33, 37, 40, 41, 42, 43, 51, 56, 57};
inline constexpr ModeSet kNoChannel{14, 15, 16, 17, 19, 22, 25, 31, 37, 40, 51, 56, 57};
inline constexpr ModeSet kMinMaxWithoutBehaviour{1, 2, 6, 16, 25, 31, 43, 49, 51, 54, 57};
inline constexpr ModeSet kNoBehaviourPicker{3, 37, 56};
// Modes whose INVERT shows for continuous pedals only.
inline constexpr ModeSet kInvertContinuousOnly{7,  8,  9,  12, 13, 14, 15, 17, 25, 26, 27,
                                               28, 29, 30, 31, 32, 33, 43, 44, 52, 53};
// Transformer modes: the instance button of a column, and of column 2.
inline constexpr ModeSet kInstance{22, 25, 31, 37, 40};
inline constexpr ModeSet kInstanceColumn2{16, 22, 23, 24, 25, 26, 27, 31, 32, 33};
// The pedal picture shows no value for the output.
inline constexpr ModeSet kNoReadOut{14, 15, 19, 37, 56};
// Modes after which column 1 is laid out again on the next change of column 0.
inline constexpr ModeSet kRelayColumn2{12, 13, 17, 28, 29, 30};

// Expression, hi-hat, ribbon: pedals that send a position, not a switch.
constexpr bool isContinuous(int t) { return t == kPedalExpression || t == kPedalHiHat || t == kPedalRibbon; }
// Dual footswitches whose two switches can act as one.
constexpr bool isTwoSwitch(int t) { return t == kPedalFootswitch || t == kPedalDualSwitch; }
// Three-column pedals.
constexpr bool isThreeColumn(int t) { return t == kPedalTripleSwitch || t == kPedalPiano; }
// Pedals whose second column shows an output of their own.
constexpr bool hasOwnSecondColumn(int t) { return isTwoSwitch(t) || t == kPedalEncoder || isThreeColumn(t); }

// The output is driven by a switch: every output of a sustain pedal or a
// footswitch, the encoder's push button, the piano's soft and sostenuto.
bool isSwitchOutput(int pedalType, int output);
// `newFirmware`: the unit runs 2.9.4.7 or later.
bool isShortLongMode(int mode, bool newFirmware);
bool isIncDecMode(int mode, bool newFirmware);
constexpr bool isHiHatMode(int mode) { return kHiHat.has(mode); }

} // namespace OutputModes
