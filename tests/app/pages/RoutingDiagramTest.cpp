// The routing diagram: the picture's tint by product id, the anchor table's
// first-slot rule, the wiring by family, the bent line's two legs, and the
// wire pieces each lists as drawn.
#include "tests/app/pages/RoutingTestSupport.h"
#include "tests/support/ProgramPath.h"

#include "app/views/RoutingGlyphs.h"
#include "platform/gui/CDrawContext.h"

using namespace routing_test;
using toolkit_test::pixelAt;

namespace {

TEST(RoutingDiagram, TintByProductId)
{
	struct Case
	{
		int pid;
		CColor colour;
	};
	const Case cases[] = {{0x0470, {196, 0, 0, 255}},
	                      {0x0471, {0, 117, 255, 255}},
	                      {0x0472, {0, 255, 0, 255}},
	                      {0x0473, {255, 255, 0, 255}},
	                      {0x0474, {255, 255, 255, 255}},
	                      {0x0475, {0, 0, 0, 255}},
	                      {0x0486, {127, 127, 127, 255}},
	                      {0x0476, {0, 0, 0, 255}},
	                      {0x0480, {0, 0, 0, 255}},
	                      {0x0485, {0, 0, 0, 255}},
	                      {0, {0, 0, 0, 255}}};
	for (const Case& c : cases)
		EXPECT_EQ(OX_DeviceRoutingView::unitTint(c.pid), c.colour) << std::hex << c.pid;
	// No unit open: no product id, so black.
	EXPECT_EQ(OX_DeviceRoutingView::openProductId(0), 0);
	EXPECT_EQ(OX_DeviceRoutingView::openProductId(3), 0);
	EXPECT_EQ(OX_DeviceRoutingView::openProductId(-1), 0);
}

TEST(RoutingDiagram, AnchorLookupTakesTheFirstSlotOfTheKey)
{
	auto view = owned(new OX_DeviceRoutingView(CRect(0, 0, 100, 40), 1.f, nullptr));
	// Families and model numbers share the key space: 0, 1, 2 and 8 are
	// family records, 10 the one model record.
	const std::pair<int, int> cases[] = {{10, 0}, {8, 1},   {2, 2},   {1, 3},   {0, 4},   {3, -1},
	                                     {5, -1}, {12, -1}, {13, -1}, {-1, -1}, {255, -1}};
	for (const auto& [key, slot] : cases)
		EXPECT_EQ(view->findAnchors(key), slot) << key;
	const OX_DeviceAnchors& m10 = view->anchors[0];
	EXPECT_EQ(m10.jackCount + m10.dinCount + m10.extraCount, 5);
	EXPECT_DOUBLE_EQ(m10.portPos[2].x, 1.5524);
	EXPECT_DOUBLE_EQ(view->anchors[1].portPos[1].x, 1.2442);
	EXPECT_EQ(view->anchors[4].picWidth, 49);
	EXPECT_EQ(view->anchors[3].picWidth, 139);
	EXPECT_EQ(view->anchors[5].key, -1);
	EXPECT_EQ(view->family, -1);
	EXPECT_EQ(view->modelSlot, -1);
}

TEST(RoutingDiagram, WiringByFamily)
{
	// Jack columns plus the fixed segments of each family.
	const std::pair<int, size_t> cases[] = {{0, 2 + 6},  {4, 2 + 6},  {1, 8 + 6},   {3, 8 + 6}, {2, 6 + 12},
	                                        {5, 6 + 12}, {8, 8 + 12}, {10, 8 + 12}, {13, 0},    {15, 0}};
	for (const auto& [model, n] : cases)
		EXPECT_EQ(wiringSegments(model).size(), n) << model;
	EXPECT_DOUBLE_EQ(wiringSegments(10)[2].x1, 0.2332 + 0.0682);
	EXPECT_DOUBLE_EQ(wiringSegments(8)[2].x1, 0.222 + 0.0716);
	EXPECT_DOUBLE_EQ(wiringSegments(0)[0].y1, 0.441);
}

// A bent line drawn on white; the red of the line where the legs lie.
SharedPointer<CBitmap> drawLine(toolkit_test::HeadlessFrame& host, CRect rect)
{
	auto* line = new BentLine(rect, 1.f);
	host.frame->addView(line);
	auto image = host.render();
	host.frame->removeView(line, true);
	return image;
}

bool isRed(CBitmap* b, int x, int y)
{
	const CColor c = pixelAt(b, x, y);
	return c.red > 200 && c.green < 80 && c.blue < 80;
}

TEST(RoutingDiagram, BentLineLegs)
{
	toolkit_test::HeadlessFrame host(40, 40);
	// Leftward: down at x 30, then across to x 10.
	auto left = drawLine(host, CRect(30.5, 5, 10, 30.5));
	EXPECT_TRUE(isRed(left, 30, 15));
	EXPECT_TRUE(isRed(left, 15, 30));
	EXPECT_FALSE(isRed(left, 35, 30));
	EXPECT_FALSE(isRed(left, 15, 15));
	EXPECT_TRUE(toolkit_test::matchesGolden(left, test_support::programPath(NB_APP_PAGES_GOLDEN_DIR),
	                                        "bentline-leftward"));
	// Zero width: only the vertical leg.
	auto straight = drawLine(host, CRect(20.5, 5, 20.5, 30));
	EXPECT_TRUE(isRed(straight, 20, 15));
	EXPECT_FALSE(isRed(straight, 25, 29));
	EXPECT_FALSE(isRed(straight, 15, 29));
	EXPECT_TRUE(toolkit_test::matchesGolden(straight, test_support::programPath(NB_APP_PAGES_GOLDEN_DIR),
	                                        "bentline-zero-width"));
}

// The boxes of the wire pieces a view listed as drawn.
std::vector<CRect> drawnPieces(const ShownParts& view)
{
	std::vector<CRect> out;
	for (const ShownParts::Part& p : view.shownParts())
		if (p.drawn)
		{
			EXPECT_TRUE(p.text.empty());
			out.push_back(p.box);
		}
	return out;
}

// Each straight piece a wire drew is a picture a layout check can see: its
// stroke's box, one line width across. A unit of another family after a
// DIN unit lists only its own pieces; a model without wiring none.
TEST(RoutingDiagram, WiresListThePiecesTheyDrew)
{
	const OndixDevMem saved = curDevMem.load();
	auto wiring = owned(new OXWriring(CRect(0, 0, 200, 100), 2.f));
	auto context = COffscreenContext::create(CPoint(200, 100));
	context->beginDraw();
	for (int model : {8, 1, 13})
	{
		setUnit(model, 13, {2, 9, 5, 17});
		wiring->drawImage(context);
		const std::vector<WiringSegment> segments = wiringSegments(model);
		const std::vector<CRect> pieces = drawnPieces(*wiring);
		ASSERT_EQ(pieces.size(), segments.size()) << model;
		for (size_t i = 0; i < pieces.size(); ++i)
		{
			const WiringSegment& g = segments[i];
			const CRect want = CRect(200 * std::min(g.x1, g.x2), 100 * std::min(g.y1, g.y2),
			                         200 * std::max(g.x1, g.x2), 100 * std::max(g.y1, g.y2))
			                       .extend(1, 1);
			EXPECT_NEAR(pieces[i].left, want.left, 1e-9) << model << " piece " << i;
			EXPECT_NEAR(pieces[i].top, want.top, 1e-9) << model << " piece " << i;
			EXPECT_NEAR(pieces[i].right, want.right, 1e-9) << model << " piece " << i;
			EXPECT_NEAR(pieces[i].bottom, want.bottom, 1e-9) << model << " piece " << i;
		}
	}
	context->endDraw();
	curDevMem.store(saved);
}

TEST(RoutingDiagram, BentLineListsItsLegs)
{
	auto context = COffscreenContext::create(CPoint(40, 40));
	context->beginDraw();
	// Leftward: down at x 30 from y 5 to 30, then across to x 10.
	auto bent = owned(new BentLine(CRect(30, 5, 10, 30), 1.f));
	bent->drawImage(context);
	EXPECT_EQ(drawnPieces(*bent),
	          (std::vector<CRect>{CRect(29.5, 4.5, 30.5, 30.5), CRect(9.5, 29.5, 30.5, 30.5)}));
	// Of no width: the vertical leg alone, after a redraw too.
	auto straight = owned(new BentLine(CRect(20, 5, 20, 30), 1.f));
	straight->drawImage(context);
	straight->drawImage(context);
	EXPECT_EQ(drawnPieces(*straight), std::vector<CRect>{CRect(19.5, 4.5, 20.5, 30.5)});
	context->endDraw();
}

TEST(RoutingDiagram, ViewsTakeNoMouse)
{
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	auto picture = owned(new OX_DeviceRoutingView(CRect(0, 0, 10, 10), 1.f, &store));
	auto wiring = owned(new OXWriring(CRect(0, 0, 10, 10), 1.f));
	auto line = owned(new BentLine(CRect(0, 0, 10, 10), 1.f));
	auto glyph = owned(new MIDI_ICON(CRect(0, 0, 10, 10), 1.f, &store));
	for (CView* v : {static_cast<CView*>(picture), static_cast<CView*>(wiring), static_cast<CView*>(line),
	                 static_cast<CView*>(glyph)})
		EXPECT_FALSE(v->getMouseEnabled());
}

// A picture drawn before the store has built its drawings stays dirty, so
// that it is drawn again once they are; drawn whole, it is done.
TEST(RoutingDiagram, APictureDrawnBeforeItsArtworkComesAgain)
{
	const OndixDevMem saved = curDevMem.load();
	setUnit(8, 13, {2, 9, 5, 17});
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	auto picture = owned(new OX_DeviceRoutingView(CRect(0, 0, 200, 80), 1.f, &store));
	auto context = COffscreenContext::create(CPoint(200, 80));
	context->beginDraw();
	picture->draw(context);
	EXPECT_TRUE(picture->isDirty());
	for (const SVGPathView::Member& m : store.members())
		m.artwork->buildPaths(context);
	picture->draw(context);
	EXPECT_FALSE(picture->isDirty());
	context->endDraw();
	curDevMem.store(saved);
}

} // namespace
