// The artwork contact sheet: the pedals composed as the pedal views compose
// them, at p = 0, 0.5 and 1, and every drawn store member at two sizes with
// its frame outlined, written as one PNG without an X server.
//
//   artsheet [OUT.png]   (default: artwork-sheet.png)

#include "artwork/SVGPathView.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/ViewSnapshot.h"

#include <cstdio>
#include <string>

using namespace VSTGUI;

namespace {

const CColor kOwnColours(255, 255, 255, 0);
constexpr int kAlignBottom = 10;

// The largest rect of the frame's proportions in the cell, bottom edges
// aligned and centred across, as the pedal views place their pictures.
CRect fitBottom(const CRect& frame, const CRect& cell)
{
	const double s = std::min(cell.getWidth() / frame.getWidth(), cell.getHeight() / frame.getHeight());
	const double w = frame.getWidth() * s, h = frame.getHeight() * s;
	const double l = cell.left + (cell.getWidth() - w) / 2;
	return CRect(l, cell.bottom - h, l + w, cell.bottom);
}

void outline(CDrawContext* c, const CRect& r, CColor colour)
{
	c->setFrameColor(colour);
	c->setLineWidth(1);
	c->drawRect(r, kDrawStroked);
}

void mark(CDrawContext* c, CPoint p)
{
	c->setFrameColor(CColor(230, 0, 0, 255));
	c->setLineWidth(1);
	c->drawLine(CPoint(p.x - 4, p.y), CPoint(p.x + 4, p.y));
	c->drawLine(CPoint(p.x, p.y - 4), CPoint(p.x, p.y + 4));
}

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

bool isStandIn(QVPathContainer& art, CDrawContext* c)
{
	const CRect frame = art.getBounds(c);
	return art.getPaths().size() == 1 && frame == CRect(0, 0, 1, 1);
}

} // namespace

int main(int argc, char** argv)
{
	const std::string out = argc > 1 ? argv[1] : "artwork-sheet.png";
	constexpr int kCellW = 420, kCellH = 190, kPedals = 5;
	constexpr int kSmall = 48, kLarge = 120, kTile = kSmall + kLarge + 24, kTilesPerRow = 7;

	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	std::vector<std::pair<std::string, QVPathContainer*>> drawn;
	{
		auto probe = COffscreenContext::create(CPoint(4, 4));
		for (const SVGPathView::Member& m : store.members())
			if (auto* art = dynamic_cast<QVPathContainer*>(m.artwork))
				if (!isStandIn(*art, probe))
					drawn.emplace_back(m.memberName, art);
	}
	const int tileRows = int(drawn.size() + kTilesPerRow - 1) / kTilesPerRow;
	const int width = std::max(3 * kCellW, kTilesPerRow * kTile) + 20;
	const int height = kPedals * kCellH + tileRows * (kLarge + 24) + 40;

	auto context = COffscreenContext::create(CPoint(width, height));
	if (!context)
	{
		std::fprintf(stderr, "artsheet: cannot make a %d x %d image\n", width, height);
		return 1;
	}
	CDrawContext* c = context;
	c->beginDraw();
	c->setFillColor(CColor(250, 250, 247, 255));
	c->drawRect(CRect(0, 0, width, height), kDrawFilled);

	const double values[] = {0, 0.5, 1};
	for (int type = 0; type < kPedals; ++type)
		for (int col = 0; col < 3; ++col)
		{
			const CRect cell(10 + col * kCellW + 10, 10 + type * kCellH + 10, 10 + (col + 1) * kCellW - 10,
			                 10 + (type + 1) * kCellH - 10);
			drawPedal(c, store, type, values[col], cell);
		}

	const int top = 20 + kPedals * kCellH;
	for (size_t i = 0; i < drawn.size(); ++i)
	{
		QVPathContainer& art = *drawn[i].second;
		const int x = 10 + int(i % kTilesPerRow) * kTile, y = top + int(i / kTilesPerRow) * (kLarge + 24);
		CRect placed;
		art.draw(c, CRect(x, y + kLarge - kSmall, x + kSmall, y + kLarge), 3, kOwnColours, false, 0, CRect(), 0,
		         CPoint(), 0, &placed);
		outline(c, placed, CColor(120, 160, 220, 255));
		art.draw(c, CRect(x + kSmall + 8, y, x + kSmall + 8 + kLarge, y + kLarge), 3, kOwnColours, false, 0,
		         CRect(), 0, CPoint(), 0, &placed);
		outline(c, placed, CColor(120, 160, 220, 255));
	}
	c->endDraw();

	if (!writeBitmapToPng(context->getBitmap(), out))
	{
		std::fprintf(stderr, "artsheet: cannot write %s\n", out.c_str());
		return 1;
	}
	std::printf("artsheet: %zu drawn artworks and 5 pedals at p = 0, 0.5, 1 in %s\n", drawn.size(), out.c_str());
	return 0;
}
