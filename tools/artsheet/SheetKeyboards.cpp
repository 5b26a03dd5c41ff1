// The keyboards as their views show them: the computer keyboard with a key
// and two held modifiers lit by drawLayer (large and at button sizes), and
// the transpose overlay's music keyboard over the darkened window, in a wide
// and in a tall overlay.

#include "tools/artsheet/SheetSection.h"

using namespace VSTGUI;
using namespace sheet;

namespace {

constexpr int kCentred = 3;
const CColor kKeyLit(255, 140, 0, 255);
const CColor kModifierLit(0, 150, 255, 255);

// Ctrl + Shift + A: the key and the left Control and Shift modifiers.
void drawLitKeyboard(CDrawContext* c, SVGPathView& s, const CRect& r)
{
	s.mSVG_Keyboard.draw(c, r, kCentred, kOwnColours, false, 0);
	s.mSVG_Keyboard.drawLayer(c, r, "k4", kCentred, kKeyLit, 1.f);
	for (const char* modifier : {"m1", "m2"})
		s.mSVG_Keyboard.drawLayer(c, r, modifier, kCentred, kModifierLit, 1.f);
	outline(c, r, CColor(170, 170, 170, 255));
}

void drawTranspose(CDrawContext* c, SVGPathView& s, const CRect& r)
{
	c->setFillColor(CColor(0, 0, 0, 204));
	c->drawRect(r, kDrawFilled);
	s.mSVG_KEYBOARD_TRANSPOSE.draw(c, r, kCentred, kOwnColours, false, 0);
}

void drawKeyboards(CDrawContext* c, SVGPathView& store, const CRect& area)
{
	const CRect big(area.left, area.top, area.left + 900, area.top + 272);
	drawLitKeyboard(c, store, big);
	caption(c, "k4 lit with m1 and m2", CRect(big.left, big.bottom, big.right, big.bottom + 18));
	double y = area.top;
	for (double w : {240.0, 120.0, 60.0})
	{
		const CRect icon(big.right + 30, y, big.right + 30 + w, y + w * 0.3);
		drawLitKeyboard(c, store, icon);
		y = icon.bottom + 20;
	}

	const double top = big.bottom + 30;
	drawTranspose(c, store, CRect(area.left, top, area.left + 760, top + 240));
	drawTranspose(c, store, CRect(area.left + 790, top, area.left + 1030, top + 240));
	caption(c, "transpose overlay, wide and tall", CRect(area.left, top + 240, area.left + 1030, top + 258));
}

const SheetSectionRegistrar kKeyboardSection({"Keyboards: a key and two modifiers lit; the transpose overlay",
                                              570, drawKeyboards});

} // namespace
