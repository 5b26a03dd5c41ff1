#pragma once
// The housing colours of the units, by the colour index in the high nibble of
// header byte 2. Shared by the unit picture and the colour picker.

#include "platform/gui/CColor.h"

class OXColors
{
public:
	// Red, blue, green, yellow, white, black.
	static constexpr int kHousingColours = 6;

	// The housing colour of a colour index; grey for 6 to 15 and anything else.
	static VSTGUI::CColor housingColour(int index);
};
