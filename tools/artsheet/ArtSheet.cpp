// The artwork contact sheet: every family's section (see SheetSection.h) and
// then every plain store member at two sizes with its frame outlined,
// written as one PNG without an X server.
//
//   artsheet [--scale 2] [--check] [OUT.png]   (default: artwork-sheet.png)
//
// Each drawing sits on a grey backing, where both the one-colour icons (white
// in their own colours) and the dark drawings show. --check fails (exit 1)
// when a tile leaves its backing untouched at both sizes, naming the
// drawing: a drawing that is never built draws nothing. (The hairlines of
// the wiring overlays may vanish at the small size alone.)

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/ViewSnapshot.h"
#include "tools/artsheet/SheetSection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace VSTGUI;
using namespace sheet;

namespace {

const CColor kBacking(140, 140, 140, 255);
constexpr uint32_t kBackingPixel = 0xFF8C8C8C; // kBacking, premultiplied ARGB

// Whether the pixels inside r differ anywhere from the backing.
bool hasDrawnPixels(const CBitmap& bitmap, const CRect& r, double scale)
{
	const int left = int(std::ceil(r.left * scale)), right = int(std::floor(r.right * scale));
	const int top = int(std::ceil(r.top * scale)), bottom = int(std::floor(r.bottom * scale));
	for (int y = top; y < bottom; ++y)
		for (int x = left; x < right; ++x)
			if (bitmap.getPixel(x, y) != kBackingPixel)
				return true;
	return false;
}

} // namespace

int main(int argc, char** argv)
{
	std::string out = "artwork-sheet.png";
	double scale = 1;
	bool check = false;
	for (int i = 1; i < argc; ++i)
	{
		const std::string arg = argv[i];
		if (arg == "--check")
			check = true;
		else if (arg == "--scale" && i + 1 < argc)
			scale = std::clamp(std::atof(argv[++i]), 1.0, 4.0);
		else
			out = arg;
	}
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

	auto context = COffscreenContext::create(CPoint(kWidth, height), scale);
	if (!context)
	{
		std::fprintf(stderr, "artsheet: cannot make a %d x %d image\n", kWidth, height);
		return 1;
	}
	CDrawContext* c = context;
	c->beginDraw();
	// A drawing is built from its path data at its first bounds query with a
	// context; drawing an unbuilt one shows nothing.
	for (const SVGPathView::Member& m : store.members())
		if (m.artwork)
			m.artwork->getBounds(c);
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

	title("Every drawing at two sizes on grey, frames outlined");
	std::vector<std::string> blank;
	for (size_t i = 0; i < drawn.size(); ++i)
	{
		QVPathContainer& art = *drawn[i].second;
		const int x = 10 + int(i % kTilesPerRow) * (kTile + 30),
		          top = y + int(i / kTilesPerRow) * (kLarge + 38);
		bool inked = false;
		for (const CRect& cell : {CRect(x, top + kLarge - kSmall, x + kSmall, top + kLarge),
		                          CRect(x + kSmall + 8, top, x + kSmall + 8 + kLarge, top + kLarge)})
		{
			c->setFillColor(kBacking);
			c->drawRect(cell, kDrawFilled);
			CRect placed;
			art.draw(c, cell, 3, kOwnColours, false, 0, CRect(), 0, CPoint(), 0, &placed);
			inked = inked || hasDrawnPixels(*context->getBitmap(), placed, scale);
			outline(c, placed, CColor(120, 160, 220, 255));
		}
		if (!inked)
			blank.push_back(drawn[i].first);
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
	for (const std::string& name : blank)
		std::printf("artsheet: %s draws nothing\n", name.c_str());
	return check && !blank.empty() ? 1 : 0;
}
