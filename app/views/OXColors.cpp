#include "app/views/OXColors.h"

using VSTGUI::CColor;

CColor OXColors::housingColour(int index)
{
	// Blue is the base (0, 117, 255, 255) moved 10 % toward (0, 0, 0, 255).
	static const CColor kColours[kHousingColours] = {
	    CColor(204, 0, 0, 255),   CColor(0, 106, 230, 255),   CColor(0, 255, 0, 255),
	    CColor(255, 255, 0, 255), CColor(230, 230, 230, 255), CColor(25, 25, 25, 255),
	};
	if (index < 0 || index >= kHousingColours)
		return CColor(127, 127, 127, 255);
	return kColours[index];
}
