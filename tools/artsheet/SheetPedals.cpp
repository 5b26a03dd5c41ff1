// The pedals composed as the pedal views compose them, at p = 0, 0.5 and 1.

#include "tools/artsheet/SheetSection.h"

using namespace VSTGUI;
using namespace sheet;

namespace {

// A fixed piece and a piece turned by degrees about (L + fx W, B - fy H).
void drawHinged(CDrawContext* c, QVPathContainer& fixed, QVPathContainer& moving, bool movingFirst, double fx,
                double fy, double degrees, const CRect& cell)
{
	const CRect frame = QVPathContainer::combineRects(fixed.getBounds(c), moving.getBounds(c));
	const CRect d = fitBottom(frame, cell);
	const CPoint pivot(d.left + fx * d.getWidth(), d.bottom - fy * d.getHeight());
	if (!movingFirst)
		fixed.draw(c, d, kAlignBottom, kOwnColours, false, 0, frame);
	moving.draw(c, d, kAlignBottom, kOwnColours, false, 0, frame, float(degrees), pivot);
	if (movingFirst)
		fixed.draw(c, d, kAlignBottom, kOwnColours, false, 0, frame);
	outline(c, d, CColor(170, 170, 170, 255));
	mark(c, pivot);
}

void drawPedal(CDrawContext* c, SVGPathView& s, int type, double p, const CRect& cell)
{
	switch (type)
	{
		case 0: drawHinged(c, s.mSVG_EXP_BODY, s.mSVG_EXP_ARM, false, 0.52, 0.15, -18.99 * p, cell); break;
		case 1: drawHinged(c, s.mSVG_SUS_BODY, s.mSVG_SUS_ARM, true, 0.2, 0.2, 5.0 * p, cell); break;
		case 2:
		{
			drawHinged(c, s.mSVG_HH_BODY, s.mSVG_HH_ARM, false, 0.85, 0.045, -4.7 * p, cell);
			const CRect frame =
			    QVPathContainer::combineRects(s.mSVG_HH_BODY.getBounds(c), s.mSVG_HH_ARM.getBounds(c));
			s.mSVG_HH_BODY.drawLayer(c, fitBottom(frame, cell), "COVER1", kAlignBottom, kOwnColours, 1.f);
			break;
		}
		case 3:
		{
			// The first switch follows p, the second the opposite way.
			CRect frame = QVPathContainer::combineRects(s.mSVG_Footswitch.getBounds(c),
			                                            s.mSVG_Footswitch_a.getBounds(c));
			frame = QVPathContainer::combineRects(frame, s.mSVG_Footswitch_b.getBounds(c));
			const CRect d = fitBottom(frame, cell);
			s.mSVG_Footswitch.draw(c, d, kAlignBottom, kOwnColours, false, 0, frame);
			if (p < 0.5)
				s.mSVG_Footswitch_a.draw(c, d, kAlignBottom, kOwnColours, false, 0, frame);
			if (1 - p < 0.5)
				s.mSVG_Footswitch_b.draw(c, d, kAlignBottom, kOwnColours, false, 0, frame);
			outline(c, d, CColor(170, 170, 170, 255));
			break;
		}
		case 4:
		{
			const CRect frame = s.mSVG_SOFT_POT.getBounds(c);
			s.mSVG_SOFT_POT_HL.getBounds(c);
			const CRect d = fitBottom(frame, cell);
			s.mSVG_SOFT_POT.draw(c, d, kAlignBottom, kOwnColours, false, 0, frame);
			CRect moved = d;
			moved.offset(0.78 * p * d.getWidth(), 0);
			s.mSVG_SOFT_POT_HL.draw(c, moved, kAlignBottom, kOwnColours, false, 0, frame);
			outline(c, d, CColor(170, 170, 170, 255));
			break;
		}
	}
}

constexpr int kPedals = 5;

void drawPedals(CDrawContext* c, SVGPathView& store, const CRect& area)
{
	const double values[] = {0, 0.5, 1};
	for (int type = 0; type < kPedals; ++type)
		for (int col = 0; col < 3; ++col)
			drawPedal(c, store, type, values[col], cell(area, 3, kPedals, col, type, 20));
}

const SheetSectionRegistrar kPedalSection({"Pedals at p = 0, 0.5 and 1", kPedals * 190, drawPedals});

} // namespace
