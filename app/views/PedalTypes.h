#pragma once
// The kinds of pedal a jack can take, as the unit stores them (one byte). An
// output's mode and sub-mode (`OX_PedalMode`, `OX_SubMode`) are those of the
// memory image's mode byte.
#include "core/snapshot/SnapshotLayout.h"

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
