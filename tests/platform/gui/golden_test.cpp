// Golden images of drawing, alpha and text (pinned font, small per-pixel
// tolerance). NB_GUI_UPDATE_GOLDEN=1 writes them anew.
#include "tests/platform/gui/GuiTestSupport.h"

namespace nbtest {
namespace {

// Renders scenes into a bitmap and compares each with the stored image of the given name. The
// first two tests draw straight into a context through renderScene; the other two build a frame
// and render its view tree, with this view letting a test put a paint function among the children.
// The paint function gets the view's rectangle and draws at that position, not from 0, 0. The
// alpha test also checks single pixels by value, so those checks hold even when the images are
// written anew.
class PaintView : public CView
{
public:
	PaintView(const CRect& r, std::function<void(CDrawContext*, const CRect&)> paint)
	    : CView(r), paint(std::move(paint))
	{}
	void draw(CDrawContext* context) override { paint(context, getViewSize()); }
	std::function<void(CDrawContext*, const CRect&)> paint;
};

TEST(Golden, Gradients)
{
	auto bitmap = renderScene(CPoint(320, 160), [](CDrawContext& ctx) {
		ctx.setFillColor(kWhiteCColor);
		ctx.drawRect(CRect(0, 0, 320, 160), kDrawFilled);
		ctx.setDrawMode(kAntiAliasing | kNonIntegralMode);
		CGradient::ColorStopMap stops{{0., kRedCColor}, {0.5, kYellowCColor}, {1., kBlueCColor}};
		auto three = owned(CGradient::create(stops));
		auto two = owned(CGradient::create(0, 1, kWhiteCColor, CColor(0, 60, 120)));

		// Linear, left to right, pad-extended beyond both ends.
		auto rect = owned(ctx.createRoundRectGraphicsPath(CRect(5, 5, 75, 75), 8));
		// The gradient runs from x = 20 to 60 under a path from 5 to 75, so 15 pixels on either
		// side show the plain end colours.
		ctx.fillLinearGradient(rect, *three, CPoint(20, 0), CPoint(60, 0));
		// Radial with one radius and an origin offset.
		auto circle = owned(ctx.createGraphicsPath());
		circle->addEllipse(CRect(85, 5, 155, 75));
		// The radius of 35 is half the ellipse's width of 70, so the last colour falls on the edge
		// of the circle.
		ctx.fillRadialGradient(circle, *two, CPoint(120, 40), 35, CPoint(-10, -10));
		// Radial with two radii: 60 across, 25 down.
		auto wide = owned(ctx.createGraphicsPath());
		wide->addRect(CRect(165, 5, 315, 75));
		// The rectangle reaches 75 across and 35 down from the centre, beyond both radii, so its
		// outer parts show the last colour.
		ctx.fillRadialGradient(wide, *two, CPoint(240, 40), CPoint(60, 25));
		// A transformed path: turned 30° about its centre, the gradient stays
		// horizontal in context space.
		auto bar = owned(ctx.createGraphicsPath());
		bar->addRect(CRect(-60, -15, 60, 15));
		CGraphicsTransform t;
		// The bar is centred on 0, 0, so turning it first and moving it next turns it about its
		// own centre. In the other order it would swing round the origin.
		t.rotate(30).translate(80, 118);
		// From 20 to 140 is the centre at 80 plus and minus half the bar's length of 120.
		ctx.fillLinearGradient(bar, *three, CPoint(20, 0), CPoint(140, 0), false, &t);
		// Even-odd ring through a translation.
		auto ring = owned(ctx.createGraphicsPath());
		ring->addEllipse(CRect(0, 0, 70, 70));
		ring->addEllipse(CRect(15, 15, 55, 55));
		CGraphicsTransform place;
		place.translate(205.5, 85.5);
		// The true selects the even-odd rule, which leaves the inner ellipse empty. The gradient's
		// points are given in context space, along the diagonal of the placed ring, and are not
		// moved by the transform.
		ctx.fillLinearGradient(ring, *three, CPoint(205, 85), CPoint(275, 155), true, &place);
	});
	EXPECT_TRUE(matchesGolden(bitmap, "gradients"));
}

TEST(Golden, EllipsesArcsAndStrokes)
{
	auto bitmap = renderScene(CPoint(240, 120), [](CDrawContext& ctx) {
		ctx.setFillColor(kWhiteCColor);
		ctx.drawRect(CRect(0, 0, 240, 120), kDrawFilled);
		ctx.setDrawMode(kAntiAliasing | kNonIntegralMode);
		ctx.setFillColor(CColor(40, 160, 60));
		ctx.setFrameColor(kBlackCColor);
		ctx.setLineWidth(2);
		ctx.drawEllipse(CRect(5, 5, 75, 45), kDrawFilledAndStroked);
		ctx.drawEllipse(CRect(85, 5, 115, 55), kDrawStroked);
		ctx.drawEllipse(CRect(125, 10, 135.5, 20.5), kDrawFilled); // sub-pixel
		// Pie wedge: clockwise arc from 300° to 60° joined to the centre.
		auto wedge = owned(ctx.createGraphicsPath());
		wedge->beginSubpath(CPoint(190, 30));
		// Going clockwise from 300° passes through 0°, so the wedge spans 120°. The subpath begins
		// at the centre of the arc's rectangle, (190, 30), so the arc is joined to it by one edge
		// and closing adds the other.
		wedge->addArc(CRect(160, 0, 220, 60), 300, 60, true);
		wedge->closeSubpath();
		ctx.setFillColor(CColor(220, 120, 0));
		ctx.drawGraphicsPath(wedge);
		// Open counter-clockwise arc with round caps and a dash.
		auto arc = owned(ctx.createGraphicsPath());
		arc->addArc(CRect(10, 60, 110, 115), 0, 180, false);
		ctx.setLineWidth(3);
		ctx.setLineStyle(CLineStyle(CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound, 0, {2, 2}));
		ctx.setFrameColor(CColor(0, 0, 200));
		ctx.drawGraphicsPath(arc, CDrawContext::kPathStroked);
		// Stroke in path units: width 0.5 scaled by 6.
		ctx.setLineStyle(kLineSolid);
		// Scaled by 6, the line comes out 3 pixels wide. The solid style set before it is needed
		// because the dash of the arc would otherwise still apply.
		ctx.setLineWidth(0.5);
		auto tri = owned(ctx.createGraphicsPath());
		tri->beginSubpath(CPoint(0, 0));
		tri->addLine(CPoint(10, 0));
		tri->addLine(CPoint(5, 8));
		tri->closeSubpath();
		CGraphicsTransform big;
		// Scaling comes first, so the offset stays in pixels: the corner (5, 8) becomes (30, 48)
		// and lands on (170, 110).
		big.scale(6, 6).translate(140, 62);
		ctx.setFrameColor(CColor(150, 0, 150));
		ctx.drawGraphicsPath(tri, CDrawContext::kPathStroked, &big);
		// Aliased lines.
		ctx.setDrawMode(kAliasing);
		ctx.setLineWidth(1);
		ctx.setFrameColor(kBlackCColor);
		ctx.drawLine(CPoint(210, 70), CPoint(235, 115));
		ctx.drawLines({{CPoint(210, 115), CPoint(235, 70)}});
	});
	EXPECT_TRUE(matchesGolden(bitmap, "ellipses"));
}

TEST(Golden, ChildAlphaAndNearZeroAlphaHides)
{
	auto frame = owned(new CFrame(CRect(0, 0, 180, 60)));
	frame->setBackgroundColor(CColor(30, 30, 30));
	auto square = [](CColor c) {
		// The colour is captured by value because the returned function runs later, when square
		// has already returned.
		return [c](CDrawContext* ctx, const CRect& r) {
			ctx->setFillColor(c);
			ctx->drawRect(r, kDrawFilled);
			auto g = owned(CGradient::create(0, 1, kWhiteCColor, c));
			auto p = owned(ctx->createGraphicsPath());
			// inset changes the rectangle it is called on, so a copy is used and r still gives the
			// gradient its corners. Of 40 by 40 pixels the ellipse takes the middle 20 by 20.
			p->addEllipse(CRect(r).inset(10, 10));
			ctx->fillLinearGradient(p, *g, r.getTopLeft(), r.getBottomRight());
		};
	};
	auto* full = new PaintView(CRect(10, 10, 50, 50), square(kGreenCColor));
	auto* half = new PaintView(CRect(70, 10, 110, 50), square(kGreenCColor));
	auto* gone = new PaintView(CRect(130, 10, 170, 50), square(kRedCColor));
	half->setAlphaValue(0.5f);
	// Not quite zero, so a test for exactly 0 would not catch it; the child must still leave no
	// trace.
	gone->setAlphaValue(0.00001f);
	frame->addView(full);
	frame->addView(half);
	frame->addView(gone);
	auto bitmap = renderViewToBitmap(frame);
	EXPECT_TRUE(matchesGolden(bitmap, "alpha"));
	for (int x = 130; x < 170; x += 3)
		for (int y = 10; y < 50; y += 3)
			ASSERT_EQ(pixelAt(bitmap, x, y), CColor(30, 30, 30)) << "dimmed child shows at " << x << "," << y;
	// Two pixels inside the corner of the half view, clear of its ellipse. Half of green 255 over
	// a background of 30 gives 142, with 2 levels of room for rounding.
	EXPECT_NEAR(pixelAt(bitmap, 72, 12).green, (255 + 30) / 2, 2);
}

TEST(Golden, TextAlignmentAndOutlines)
{
	auto frame = owned(new CFrame(CRect(0, 0, 240, 130)));
	frame->setBackgroundColor(kWhiteCColor);
	const CHoriTxtAlign aligns[] = {kLeftText, kCenterText, kRightText};
	for (int i = 0; i < 3; ++i)
	{
		// The labels are 20 high and start 22 apart, which leaves a gap of 2 between them. The
		// same caption in the same width makes the alignment the one difference.
		auto* label = new CTextLabel(CRect(10, 5 + 22 * i, 130, 25 + 22 * i), "Jack 2 - Gain");
		label->setHoriAlign(aligns[i]);
		label->setFontColor(kBlackCColor);
		label->setBackColor(CColor(230, 236, 245));
		label->setFrameColor(CColor(90, 90, 90));
		frame->addView(label);
	}
	auto* shadow = new CTextLabel(CRect(140, 5, 230, 47), "Ondix");
	shadow->setFont(makeOwned<CFontDesc>("Arial", 20, kBoldFace));
	shadow->setStyle(kShadowText);
	shadow->setShadowColor(CColor(0, 0, 0, 90));
	shadow->setShadowTextOffset(CPoint(2, 2));
	shadow->setFontColor(CColor(200, 40, 40));
	shadow->setBackColor(kWhiteCColor);
	shadow->setFrameColor(kWhiteCColor);
	frame->addView(shadow);
	frame->addView(new PaintView(CRect(0, 70, 240, 130), [](CDrawContext* ctx, const CRect& r) {
		ctx->setDrawMode(kAntiAliasing | kNonIntegralMode);
		auto font = makeOwned<CFontDesc>("Arial", 36, kItalicFace);
		auto outline = owned(ctx->createTextPath(font, "Tip?"));
		// A failed assertion returns from this paint function only; the test itself goes on to the
		// image comparison.
		ASSERT_TRUE(outline);
		// Centre the outline's box in the area, as the tooltip bubble does.
		const CRect box = outline->getBoundingBox();
		CGraphicsTransform place;
		// The outline's box need not start at 0, 0, so its centre is subtracted from that of the
		// area, (120, 100).
		place.translate(r.getCenter().x - box.getCenter().x, r.getCenter().y - box.getCenter().y);
		ctx->setFillColor(CColor(30, 90, 200));
		ctx->drawGraphicsPath(outline, CDrawContext::kPathFilled, &place);
		CRect placed(box);
		// The box goes through the same transform as the outline, so the red frame shows in the
		// image whether getBoundingBox fits the drawn glyphs.
		place.transform(placed);
		ctx->setLineWidth(1);
		ctx->setFrameColor(CColor(220, 0, 0));
		ctx->drawRect(placed, kDrawStroked);
		ctx->setFont(kNormalFontSmall);
		ctx->setFontColor(kBlackCColor);
		// The point gives the baseline of the text, 4 pixels above the bottom of the area, and not
		// its top.
		ctx->drawString("baseline", CPoint(4, r.bottom - 4));
	}));
	auto bitmap = renderViewToBitmap(frame);
	EXPECT_TRUE(matchesGolden(bitmap, "text"));
}

} // namespace
} // namespace nbtest
