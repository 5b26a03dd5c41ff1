// The sheet's layers are drawn alone with drawLayer, which fits the whole
// sheet's frame: a layer lands at its own place and size within that frame,
// never stretched onto the destination by its own box. The menu icons that
// show a layer's picture hold the same outlines at the same place.

#include "artwork/SVGPathView.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

using namespace VSTGUI;

namespace {

// The sheet's frame: the users fit this, whichever layer they draw.
const CRect kSheet(2.48, 1.61, 66.27, 40.97);
constexpr int kSquare = 256;
const CColor kOwn(255, 255, 255, 0);

struct Ink
{
	CRect box; // the drawn pixels, empty when nothing was drawn
	int pixels = 0;
	int reddest = 0; // premultiplied red of the most opaque pixel
};

Ink drawnInk(CBitmap* bitmap)
{
	Ink ink;
	int left = kSquare, top = kSquare, right = -1, bottom = -1, alpha = 0;
	for (int y = 0; y < kSquare; ++y)
		for (int x = 0; x < kSquare; ++x)
		{
			const uint32_t p = bitmap->getPixel(x, y);
			const int a = int(p >> 24);
			if (a < 16)
				continue;
			++ink.pixels;
			left = std::min(left, x);
			top = std::min(top, y);
			right = std::max(right, x + 1);
			bottom = std::max(bottom, y + 1);
			if (a > alpha)
			{
				alpha = a;
				ink.reddest = int((p >> 16) & 255);
			}
		}
	if (ink.pixels)
		ink.box = CRect(left, top, right, bottom);
	return ink;
}

// Where a box of the sheet lands when the sheet is fitted centred into the
// square.
CRect expectedPlace(const CRect& box)
{
	const double s = kSquare / kSheet.getWidth();
	const double top = (kSquare - kSheet.getHeight() * s) / 2;
	return CRect((box.left - kSheet.left) * s, top + (box.top - kSheet.top) * s,
	             (box.right - kSheet.left) * s, top + (box.bottom - kSheet.top) * s);
}

struct LayerCase
{
	const char* name;
	const char* id;
	CRect box; // the layer's place in the sheet; empty: draws nothing
	CColor colour;
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

const LayerCase kLayerCases[] = {
    // The narrow note and the sheet-wide discs keep their sizes relative to
    // each other: both are placed by the sheet's frame, not their own boxes.
    {"NarrowNote", "NT", CRect(16.72, 6.64, 26.62, 34.24), kOwn},
    {"WideDiscs", "DCC", CRect(2.48, 4.02, 66.27, 37.98), kOwn},
    // A layer of several shapes is drawn whole.
    {"FourBars", "PC", CRect(5.27, 10.00, 37.51, 32.00), kOwn},
    {"BarsWithArrows", "PCID", CRect(5.27, 7.06, 59.20, 34.94), kOwn},
    {"FingerWithRings", "AT", CRect(5.29, 1.61, 34.70, 40.97), kOwn},
    // The engine-made ellipse.
    {"Dot", "SENSE", CRect(11.21, 12.64, 28.65, 30.08), kOwn},
    // A caller colour paints every shape of the layer, the faintest bar too.
    {"FourBarsInRed", "PC", CRect(5.27, 10.00, 37.51, 32.00), CColor(255, 0, 0, 255)},
    // Ids are exact and case-sensitive: an unknown one draws nothing.
    {"UnknownId", "NOPE", CRect(), kOwn},
    {"WrongCase", "nt", CRect(), kOwn},
};

class ArtworkIconModesLayer : public testing::TestWithParam<LayerCase>
{};

TEST_P(ArtworkIconModesLayer, LandsAtItsPlaceInTheSheetsFit)
{
	const LayerCase& c = GetParam();
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	auto context = COffscreenContext::create(CPoint(kSquare, kSquare));
	ASSERT_TRUE(context);
	context->beginDraw();
	store.mSVG_MIDI_MODES.drawLayer(context, CRect(0, 0, kSquare, kSquare), c.id, 3, c.colour, 1.f);
	context->endDraw();
	const Ink ink = drawnInk(context->getBitmap());

	if (c.box.isEmpty())
	{
		EXPECT_EQ(ink.pixels, 0);
		EXPECT_EQ(store.mSVG_MIDI_MODES.getLayer(c.id, 0), nullptr);
		return;
	}
	// The layer's shapes together make up exactly its place.
	CRect place;
	int shapes = 0;
	while (const QVPathNode* node = store.mSVG_MIDI_MODES.getLayer(c.id, shapes))
	{
		place = shapes++ ? QVPathContainer::combineRects(place, node->path->getBoundingBox())
		                 : node->path->getBoundingBox();
	}
	EXPECT_NEAR(place.left, c.box.left, 0.01);
	EXPECT_NEAR(place.top, c.box.top, 0.01);
	EXPECT_NEAR(place.right, c.box.right, 0.01);
	EXPECT_NEAR(place.bottom, c.box.bottom, 0.01);
	ASSERT_GT(ink.pixels, 0);
	// Anti-aliased edges: a pixel and a half either way.
	const CRect want = expectedPlace(c.box);
	EXPECT_NEAR(ink.box.left, want.left, 1.5);
	EXPECT_NEAR(ink.box.top, want.top, 1.5);
	EXPECT_NEAR(ink.box.right, want.right, 1.5);
	EXPECT_NEAR(ink.box.bottom, want.bottom, 1.5);
	if (c.colour.alpha == 255)
	{
		// The last (faintest) bar is opaque red like the first.
		const uint32_t p = context->getBitmap()->getPixel(int(want.getCenter().x), int(want.bottom - 3));
		EXPECT_EQ(p >> 24, 255u);
		EXPECT_EQ((p >> 16) & 255, 255u);
		EXPECT_EQ(p & 0xFFFF, 0u);
	}
	else
	{
		EXPECT_LT(ink.reddest, 64) << "drawn in its own dark colours";
	}
}

INSTANTIATE_TEST_SUITE_P(Sheet, ArtworkIconModesLayer, testing::ValuesIn(kLayerCases),
                         [](const testing::TestParamInfo<LayerCase>& info) {
	                         return std::string(info.param.name);
                         });

QVPathContainer* member(SVGPathView& store, const char* className)
{
	for (const SVGPathView::Member& m : store.members())
		if (std::strcmp(m.className, className) == 0)
			return dynamic_cast<QVPathContainer*>(m.artwork);
	return nullptr;
}

// Icons that show a sheet layer's picture at the layer's place.
struct PairCase
{
	const char* icon;
	const char* id;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.icon << " and layer " << c.id; }

const PairCase kPairs[] = {
    {"SVG_AFTERTOUCH", "AT"}, {"SVG_PITCHBEND", "PB"},  {"SVG_TRANSPOSE", "TRAN"},
    {"SVG_STATE", "GCJ"},     {"SVG_SYSEX", "SYSEX"},   {"SVG_REALTIME", "REAL"},
    {"SVG_KEY_PRESS", "KEY"}, {"SVG_NOTE_MODE", "NTM"}, {"SVG_CONTROL_CHANGE", "CC"},
    {"SVG_CC_ICON", "CC"},
};

class ArtworkIconModesPair : public testing::TestWithParam<PairCase>
{};

TEST_P(ArtworkIconModesPair, HoldsTheLayersOutlinesAtTheLayersPlace)
{
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	auto context = COffscreenContext::create(CPoint(4, 4));
	ASSERT_TRUE(context);
	QVPathContainer* icon = member(store, GetParam().icon);
	ASSERT_NE(icon, nullptr);
	icon->getBounds(context);
	store.mSVG_MIDI_MODES.getBounds(context);

	const std::vector<QVPathNode>& shapes = icon->getPaths();
	ASSERT_FALSE(shapes.empty());
	for (size_t n = 0; n < shapes.size(); ++n)
	{
		SCOPED_TRACE("shape " + std::to_string(n));
		const QVPathNode* layer = store.mSVG_MIDI_MODES.getLayer(GetParam().id, int(n));
		ASSERT_NE(layer, nullptr);
		EXPECT_EQ(shapes[n].colour, layer->colour);
		const CRect a = shapes[n].path->getBoundingBox(), b = layer->path->getBoundingBox();
		EXPECT_NEAR(a.left, b.left, 1e-9);
		EXPECT_NEAR(a.top, b.top, 1e-9);
		EXPECT_NEAR(a.right, b.right, 1e-9);
		EXPECT_NEAR(a.bottom, b.bottom, 1e-9);
		EXPECT_EQ(shapes[n].path->getElements().size(), layer->path->getElements().size());
	}
	EXPECT_EQ(store.mSVG_MIDI_MODES.getLayer(GetParam().id, int(shapes.size())), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sheet, ArtworkIconModesPair, testing::ValuesIn(kPairs),
                         [](const testing::TestParamInfo<PairCase>& info) {
	                         return std::string(info.param.icon).substr(4);
                         });

} // namespace
