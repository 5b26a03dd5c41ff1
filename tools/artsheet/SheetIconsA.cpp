// The first share of the icons at the sizes the views use (20, 40 and 60
// pixels) in their own colours on grey, light and dark grounds, then with a
// caller colour in colour mode 0 (first shape only) and mode 2 (every shape).

#include "tools/artsheet/SheetSection.h"

#include <cstring>
#include <iterator>

using namespace VSTGUI;
using namespace sheet;

namespace {

constexpr int kCentred = 3;

const char* const kIcons[] = {
    "SVG_MORE",        "SVG_ABOUT",       "SVG_JACK",         "SVG_AT_ICON",        "SVG_NUMBERS",
    "SVG_TOP_MOST",    "SVG_TIPS",        "SVG_INFO",         "SVG_DUPLICATE_ICON", "SVG_ADVANCED",
    "SVG_FILTER_DOWN", "SVG_FILTER_UP",   "SVG_FILTER",       "SVG_SHORT_LONG",     "SVG_PRESS_RELEASE",
    "SVG_REFRESH",     "SVG_YOUTUBE",     "SVG_PRESETS_ICON", "SVG_WATCH_VIDEO",    "SVG_DELETE",
    "SVG_SAVE_ICON",   "SVG_RENAME_ICON",
};

constexpr int kColumns = 2;
constexpr int kRowHeight = 76;
// Rounds up so that a part-filled last row still gets its height: 22 icons in 2 columns make (22 +
// 1) / 2 = 11 rows, 836 pixels in all.
constexpr int kRows = int((std::size(kIcons) + kColumns - 1) / kColumns);

const CColor kGrey(120, 120, 120, 255), kLight(250, 250, 247, 255), kDark(36, 40, 48, 255);
const CColor kCaller(0, 0, 255, 255);

void icon(CDrawContext* c, QVPathContainer& art, double x, double bottom, int size, CColor ground,
          CColor colour, int mode)
{
	const CRect box(x, bottom - size, x + size, bottom);
	CRect pad = box;
	// A negative inset grows the rect, so 3 pixels of ground show around the icon's box.
	pad.inset(-3, -3);
	c->setFillColor(ground);
	c->drawRect(pad, kDrawFilled);
	art.draw(c, box, kCentred, colour, false, mode);
}

// Matches className, not memberName, and the first match decides. Null means either that no member
// has the name or that its artwork is not a QVPathContainer.
QVPathContainer* find(SVGPathView& store, const char* className)
{
	for (const SVGPathView::Member& m : store.members())
		if (std::strcmp(m.className, className) == 0)
			return dynamic_cast<QVPathContainer*>(m.artwork);
	return nullptr;
}

void drawIcons(CDrawContext* c, SVGPathView& store, const CRect& area)
{
	const double columnWidth = area.getWidth() / kColumns;
	for (size_t i = 0; i < std::size(kIcons); ++i)
	{
		QVPathContainer* art = find(store, kIcons[i]);
		// The place comes from i, so a skipped icon leaves its slot empty and the others stay put.
		if (!art)
			continue;
		// The result is dropped; the query is made so that the drawing is built before it is
		// drawn.
		art->getBounds(c);
		const double left = area.left + double(i % kColumns) * columnWidth;
		const double top = area.top + double(i / kColumns) * kRowHeight;
		// A 60 pixel icon with its pad spans top + 1 to top + 67, inside the 76 pixel row.
		const double bottom = top + 64;
		caption(c, kIcons[i], CRect(left, top + 24, left + 130, top + 40));
		double x = left + 134;
		for (int size : {20, 40, 60})
		{
			icon(c, *art, x, bottom, size, kGrey, kOwnColours, 0);
			// Of the 9 pixels, 6 go to the two neighbouring pads and 3 stay clear. From left + 134
			// the boxes start at 134, 163 and 212, and the loop leaves x at left + 281.
			x += size + 9;
		}
		icon(c, *art, x, bottom, 60, kLight, kOwnColours, 0);
		icon(c, *art, x += 69, bottom, 60, kDark, kOwnColours, 0);
		icon(c, *art, x += 69, bottom, 60, kGrey, kCaller, 0);
		icon(c, *art, x += 69, bottom, 60, kGrey, kCaller, 2);
	}
}

const SheetSectionRegistrar
    kIconsASection({"Icons A: 20, 40, 60 px on grey, 60 px on light and dark, blue in mode 0 and in mode 2",
                    kRows* kRowHeight, drawIcons});

} // namespace
