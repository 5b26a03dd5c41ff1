#pragma once
// The kinds of pedal a jack can take and the mode numbers of an output, as
// the unit stores them (one byte each).

enum OX_PedalType : unsigned char
{
	kPedalExpression = 0,
	kPedalSustain = 1,
	kPedalHiHat = 2,
	kPedalFootswitch = 3,
	kPedalRibbon = 4,
	kPedalEncoder = 5,
	kPedalTripleSwitch = 6,
	kPedalPiano = 7,
	kPedalDualSwitch = 8,
	// 9 to 255: no kind.
};

// An output's mode number (the low six bits of its memory page's mode byte);
// the jack page names the values it offers.
enum OX_PedalMode : unsigned char
{
};
