#pragma once
// Where the activity lamps sit on the drawing of a unit. Views that lay lamps
// over a unit drawing derive from it and keep the unit's layout class and
// model current before they ask.

#include "platform/gui/CRect.h"

class OX_Device_Measurements
{
public:
	int layoutClass = -1; // 0, 1, 2 or 8; -1 for a model above 12
	int model = 0;        // model index 0 to 12
	bool newerUnit = false;

	// The rectangle of lamp index on the unit drawn in rect; empty for an
	// index or layout class without a lamp there.
	VSTGUI::CRect getLED(const VSTGUI::CRect& rect, int index) const;
};
