// The one-colour icons and the load-snapshot icon, each on a grey tile (white
// and black icons both show): own colours at 24 and 56 pixels, then at 40
// pixels with a blue caller colour in mode 0 (the first shape takes it) and
// an orange one in mode 2 (every shape takes it).

#include "tools/artsheet/SheetSection.h"

#include <cstring>

using namespace VSTGUI;
using namespace sheet;

namespace {

// Store members, as the store names them (the manual is held twice).
const char* const kIcons[] = {
    "mSVG_LOAD_PRESET", "mSVG_POL_STRAIGHT", "mSVG_POL_REVERSED", "mSVG_SAVE",           "mSVG_ANALYSE",
    "mSVG_LOOP",        "mSVG_GLOBAL",       "mSVG_COG",          "mSVG_AUTO_ICON",      "mSVG_WAND",
    "mSVG_USB_B_PORT",  "mSVG_PDF_MANUAL",   "mSVG_PDF_MANUAL2",  "mSVG_COG2",           "mSVG_ROUTING",
    "mSVG_USB_PORT",    "mSVG_USB_SYM",      "mSVG_MIDI_PORT",    "mSVG_NEWPRESET_ICON", "mSVG_FIRMWARE_ICON",
    "mSVG_RESET",       "mSVG_CLOSE_ICON",
};

constexpr int kCount = int(sizeof kIcons / sizeof kIcons[0]);
constexpr int kPerRow = 7, kRows = (kCount + kPerRow - 1) / kPerRow, kRowHeight = 84;
constexpr double kBlock = 188;

void tile(CDrawContext* c, QVPathContainer& icon, double x, double bottom, double size, CColor colour,
          int mode)
{
	const CRect r(x, bottom - size, x + size, bottom);
	c->setFillColor(CColor(128, 128, 128, 255));
	c->drawRect(r, kDrawFilled);
	icon.draw(c, r, 3, colour, false, mode);
}

void drawIcons(CDrawContext* c, SVGPathView& store, const CRect& area)
{
	const CColor blue(0, 0, 255, 255), orange(255, 140, 0, 255);
	int i = 0;
	for (const char* name : kIcons)
	{
		QVPathContainer* icon = nullptr;
		for (const SVGPathView::Member& m : store.members())
			if (std::strcmp(m.memberName, name) == 0)
				icon = dynamic_cast<QVPathContainer*>(m.artwork);
		if (!icon)
			continue;
		const double x = area.left + (i % kPerRow) * kBlock,
		             bottom = area.top + (i / kPerRow) * kRowHeight + 58;
		tile(c, *icon, x, bottom, 24, kOwnColours, 0);
		tile(c, *icon, x + 30, bottom, 56, kOwnColours, 0);
		tile(c, *icon, x + 92, bottom, 40, blue, 0);
		tile(c, *icon, x + 138, bottom, 40, orange, 2);
		caption(c, name + 5, CRect(x, bottom + 2, x + kBlock - 8, bottom + 16));
		++i;
	}
}

const SheetSectionRegistrar
    kIconsBSection({"Icons, one-colour and load snapshot: own colours at 24 and 56 px, "
                    "blue in mode 0, orange in mode 2",
                    kRows* kRowHeight, drawIcons});

} // namespace
