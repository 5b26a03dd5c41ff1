// The pedals composed as the pedal views compose them, at p = 0, 0.5 and 1.

#include "tools/artsheet/SheetSection.h"

#include "app/views/DrawPedals.h"

using namespace VSTGUI;
using namespace sheet;

namespace {

// Composed by the views' own DrawPedals, into the frame's place in the cell;
// the footswitch's second switch moves against the first.
void drawPedal(CDrawContext* c, SVGPathView& s, int type, float p, const CRect& cell)
{
	const PedalArt art = PedalArt::of(s);
	const CRect frame = DrawPedals::commonFrame(c, art, type);
	const CRect d = fitBottom(frame, cell);
	const float positions[3] = {p, 1 - p, 0};
	DrawPedals drawer;
	drawer.drawPedal(c, art, d, type, positions);
	outline(c, d, CColor(170, 170, 170, 255));
	if (const DrawPedals::Hinge* h = DrawPedals::hingeOf(type))
		mark(c, DrawPedals::hingePoint(frame, d, h->fx, h->fy));
}

constexpr int kPedals = 5;

void drawPedals(CDrawContext* c, SVGPathView& store, const CRect& area)
{
	const float values[] = {0, 0.5f, 1};
	for (int type = 0; type < kPedals; ++type)
		for (int col = 0; col < 3; ++col)
			drawPedal(c, store, type, values[col], cell(area, 3, kPedals, col, type, 20));
}

const SheetSectionRegistrar kPedalSection({"Pedals at p = 0, 0.5 and 1", kPedals * 190, drawPedals});

} // namespace
