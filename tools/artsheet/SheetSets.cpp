// The three composed pedal sets as the jack views draw them: at rest, with
// each button or pedal down, all down, all half-way, and as the chooser
// shows a disabled entry (tinted and dimmed: the switches keep their colours).

#include "tools/artsheet/SheetSection.h"

#include <string>

using namespace VSTGUI;
using namespace sheet;

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 3;

void drawSetRow(CDrawContext* c, QVPathContainerSet& set, float* states, int switches, const CRect& area,
                int row)
{
	set.buildPaths(c);
	for (int col = 0; col < kColumns; ++col)
	{
		CRect r = cell(area, kColumns, kRows, col, row, 16);
		const CRect label(r.left, r.bottom - 14, r.right, r.bottom + 2);
		r.bottom -= 16;
		std::string text = "at rest";
		CColor colour = kOwnColours;
		int mode = 0;
		float dim = 0;
		if (col >= 1 && col <= 3)
		{
			if (col > switches)
				continue;
			states[col - 1] = 1;
			text = "switch " + std::to_string(col) + " down";
		}
		else if (col == 4 || col == 5)
		{
			for (int i = 0; i < switches; ++i)
				states[i] = col == 4 ? 1.f : 0.5f;
			text = col == 4 ? "all down" : "all at 0.5";
		}
		else if (col == 6)
		{
			colour = CColor(0, 117, 255, 255);
			mode = 1;
			dim = 0.8f;
			text = "tinted, dim 0.8";
		}
		set.draw(c, r, 3, colour, false, mode, CRect(), 0, CPoint(0, 0), dim);
		for (int i = 0; i < switches; ++i)
			states[i] = 0;
		outline(c, r, CColor(200, 200, 200, 255));
		caption(c, text.c_str(), label);
	}
}

void drawSets(CDrawContext* c, SVGPathView& s, const CRect& area)
{
	drawSetRow(c, s.mTRIPLE_BUTTON_SWITCH_COMPLETE, s.mTRIPLE_BUTTON_SWITCH_COMPLETE.switchState, 3, area, 0);
	drawSetRow(c, s.mMARSHALL_COMPLETE, s.mMARSHALL_COMPLETE.switchState, 2, area, 1);
	drawSetRow(c, s.mSVG_NORD_TRIPLE_COMPLETE, s.mSVG_NORD_TRIPLE_COMPLETE.switchState, 3, area, 2);
}

const SheetSectionRegistrar kSetSection({"Pedal sets: three-button, dual-button, piano", kRows * 200,
                                         drawSets});

} // namespace
