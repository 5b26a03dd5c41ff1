// The artwork contact sheet: every family's section (see SheetSection.h) and
// then every plain store member at two sizes with its frame outlined,
// written as one PNG without an X server.
//
//   artsheet [OUT.png]   (default: artwork-sheet.png)

#include "tools/artsheet/SheetSection.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/ViewSnapshot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using namespace VSTGUI;
using namespace sheet;

int main(int argc, char** argv)
{
	const std::string out = argc > 1 ? argv[1] : "artwork-sheet.png";
	constexpr int kWidth = 1340, kTitle = 28;
	constexpr int kSmall = 48, kLarge = 120, kTile = kSmall + kLarge + 24, kTilesPerRow = 6;

	std::vector<SheetSection> sections = sheetSections();
	std::sort(sections.begin(), sections.end(),
	          [](const SheetSection& a, const SheetSection& b) { return std::strcmp(a.title, b.title) < 0; });

	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	std::vector<std::pair<std::string, QVPathContainer*>> drawn;
	for (const SVGPathView::Member& m : store.members())
		if (auto* art = dynamic_cast<QVPathContainer*>(m.artwork))
			drawn.emplace_back(m.memberName, art);
	int height = 20;
	for (const SheetSection& s : sections)
		height += kTitle + s.height + 10;
	const int tileRows = int(drawn.size() + kTilesPerRow - 1) / kTilesPerRow;
	height += kTitle + tileRows * (kLarge + 24 + 14);

	auto context = COffscreenContext::create(CPoint(kWidth, height));
	if (!context)
	{
		std::fprintf(stderr, "artsheet: cannot make a %d x %d image\n", kWidth, height);
		return 1;
	}
	CDrawContext* c = context;
	c->beginDraw();
	c->setFillColor(CColor(250, 250, 247, 255));
	c->drawRect(CRect(0, 0, kWidth, height), kDrawFilled);

	int y = 10;
	auto title = [&](const char* text) {
		c->setFontColor(CColor(20, 20, 20, 255));
		c->drawString(text, CRect(10, y, kWidth - 10, y + kTitle), kLeftText);
		y += kTitle;
	};
	for (const SheetSection& s : sections)
	{
		title(s.title);
		s.draw(c, store, CRect(10, y, kWidth - 10, y + s.height));
		y += s.height + 10;
	}

	title("Every drawing at two sizes, frames outlined");
	for (size_t i = 0; i < drawn.size(); ++i)
	{
		QVPathContainer& art = *drawn[i].second;
		const int x = 10 + int(i % kTilesPerRow) * (kTile + 30), top = y + int(i / kTilesPerRow) * (kLarge + 38);
		CRect placed;
		art.draw(c, CRect(x, top + kLarge - kSmall, x + kSmall, top + kLarge), 3, kOwnColours, false, 0, CRect(), 0,
		         CPoint(), 0, &placed);
		outline(c, placed, CColor(120, 160, 220, 255));
		art.draw(c, CRect(x + kSmall + 8, top, x + kSmall + 8 + kLarge, top + kLarge), 3, kOwnColours, false, 0,
		         CRect(), 0, CPoint(), 0, &placed);
		outline(c, placed, CColor(120, 160, 220, 255));
		caption(c, drawn[i].first.c_str(), CRect(x, top + kLarge + 2, x + kTile + 20, top + kLarge + 16));
	}
	c->endDraw();

	if (!writeBitmapToPng(context->getBitmap(), out))
	{
		std::fprintf(stderr, "artsheet: cannot write %s\n", out.c_str());
		return 1;
	}
	std::printf("artsheet: %zu sections and %zu drawings in %s\n", sections.size(), drawn.size(),
	            out.c_str());
	return 0;
}
