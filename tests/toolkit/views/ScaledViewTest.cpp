// The scale model of every toolkit view: a view follows the window by
// itself, from its design rectangle and the frame's width when it was
// attached.

#include "tests/toolkit/views/ViewsTestSupport.h"

#include "toolkit/views/QVView.h"

#include "platform/gui/CViewContainer.h"

#include <gtest/gtest.h>

using namespace views_test;

namespace {

// A probe view counts the hooks its base class calls while the tests attach it, resize the frame
// and draw. On attach the view notes the frame's size. From then on its scale is the current frame
// width divided by that first width, and its rectangle is the design rectangle times the scale. A
// new frame size is applied at once and opens a resize, which a later draw at an unchanged size
// closes. The remaining tests cover moving, visibility, the cache and copying.
class ProbeView : public QVView
{
public:
	ProbeView(const CRect& rect, float scaler) : QVView(rect, scaler) {}

	// One counter for each hook; the tests compare them before and after a call to see which hooks
	// it ran.
	int starts = 0, afters = 0, dones = 0, fonts = 0, attachHooks = 0, paints = 0, renders = 0, clears = 0;

	void startResize() override { ++starts; }
	void afterResize() override { ++afters; }
	void doneResizing() override { ++dones; }
	void setupFont() override { ++fonts; }
	void afterAttached() override { ++attachHooks; }
	// Passes on to the base class, because the cache test needs the cache to be really dropped and
	// not only counted.
	void clearCache() override
	{
		++clears;
		QVView::clearCache();
	}
	// Fills the cache through `drawView`, so a render also counts as a paint. Later draws from the
	// cache raise neither.
	void renderCache(CDrawContext* context, CRect rect) override
	{
		++renders;
		drawView(context, rect);
	}
	void drawView(CDrawContext* context, CRect rect) override
	{
		++paints;
		context->setFillColor(kRedCColor);
		context->drawRect(rect, kDrawFilled);
	}
};

class ScaledView : public ::testing::Test
{
protected:
	HeadlessFrame window{500, 300};

	// The frame owns the view; the returned pointer stays good as long as the view is in the
	// frame.
	ProbeView* add(const CRect& rect, float scaler = 1.f)
	{
		auto* view = new ProbeView(rect, scaler);
		window.frame->addView(view);
		return view;
	}
};

TEST_F(ScaledView, AttachRunsTheHooksOnce)
{
	ProbeView* view = add(CRect(10, 10, 50, 30));
	EXPECT_EQ(view->attachHooks, 1);
	EXPECT_EQ(view->fonts, 1);
	EXPECT_TRUE(view->sizesSet) << "the frame is measured on attach, the size the view was made for";
	EXPECT_EQ(view->firstFrameRect, CRect(0, 0, 500, 300));
}

// A new frame size reaches every view at once, not at its next draw: the
// ones a smaller window clips away, the hidden ones, those inside a hidden
// container, and those attached but never drawn. Each ends where a view
// made for the new size would lie.
TEST(ScaledViewFollowsTheFrame, EveryViewFollowsWithoutBeingDrawn)
{
	const struct
	{
		const char* what;
		bool drawnFirst;
		bool hidden;
		bool inHiddenContainer;
	} rows[] = {{"drawn, then clipped away by the smaller window", true, false, false},
	            {"hidden", true, true, false},
	            {"in a hidden container", true, false, true},
	            {"attached, never drawn", false, false, false}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.what);
		HeadlessFrame frame(1000, 600);
		// In a 500 wide frame this rectangle, starting at x 800, lies wholly outside. A view that
		// waited for its next draw to learn the new size would never be drawn, and so would stay
		// there.
		auto* view = new ProbeView(CRect(800, 400, 960, 560), 1.f);
		if (row.inHiddenContainer)
		{
			auto* box = new CViewContainer(CRect(0, 0, 1000, 600));
			// The probe joins the box before the box joins the frame, so it is attached together
			// with the box. The box is hidden only afterwards.
			box->addView(view);
			frame.frame->addView(box);
			box->setVisible(false);
		}
		else
			frame.frame->addView(view);
		view->setCanSee(!row.hidden);
		if (row.drawnFirst)
			frame.render();
		// Shrunk, then grown part way, with no draw in between.
		frame.frame->setSize(500, 300);
		// 500 / 1000 halves the design rectangle: 800, 400, 960, 560 becomes 400, 200, 480, 280.
		EXPECT_EQ(view->getViewSize(), CRect(400, 200, 480, 280));
		EXPECT_EQ(view->getMouseableArea(), CRect(400, 200, 480, 280));
		EXPECT_FLOAT_EQ(view->getScaler(), 0.5f);
		frame.frame->setSize(750, 450);
		// 750 / 1000 = 0.75 of the design rectangle: 800 becomes 600 and 960 becomes 720.
		EXPECT_EQ(view->getViewSize(), CRect(600, 300, 720, 420));
		// No draw has ended the first resize, so the second size belongs to the same one: one
		// start, but an `afterResize` for each size.
		EXPECT_EQ(view->starts, 1);
		EXPECT_EQ(view->afters, 2);
		frame.render();
		EXPECT_EQ(view->getViewSize(), CRect(600, 300, 720, 420)) << "a draw changes nothing more";
		EXPECT_DOUBLE_EQ(view->scale, 0.75);
	}
}

TEST_F(ScaledView, AWindowWidthChangeRescalesTheViewInPlace)
{
	ProbeView* view = add(CRect(50, 30, 150, 80));
	window.render();
	ASSERT_TRUE(view->sizesSet);
	EXPECT_EQ(view->firstFrameRect, CRect(0, 0, 500, 300));

	// The new size reaches the view at once, before any draw.
	window.frame->setSize(1000, 600);
	EXPECT_EQ(window.frame->getView(0), view) << "the same view, not a rebuilt one";
	// The frame went from 500 to 1000 wide, so the scale is 2 and 50, 30, 150, 80 becomes 100, 60,
	// 300, 160.
	EXPECT_EQ(view->getViewSize(), CRect(100, 60, 300, 160));
	EXPECT_EQ(view->getMouseableArea(), CRect(100, 60, 300, 160));
	EXPECT_DOUBLE_EQ(view->scale, 2.0);
	EXPECT_DOUBLE_EQ(view->scaler, 2.0);
	EXPECT_FLOAT_EQ(view->getScaler(), 2.f);
	EXPECT_EQ(view->designRect, CRect(50, 30, 150, 80)) << "the design rectangle stays at scale 1";
	// The view's own area at the current scale, moved to the origin: 300 - 100 by 160 - 60.
	EXPECT_EQ(view->localRect, CRect(0, 0, 200, 100));
	EXPECT_TRUE(view->resizing);
	EXPECT_EQ(view->starts, 1);
	EXPECT_EQ(view->afters, 1);
	// Once on attach and once for the new size: the font depends on the scale and has to be set up
	// again.
	EXPECT_EQ(view->fonts, 2);
	EXPECT_EQ(view->dones, 0);

	// Still resizing: each new size runs the resize hooks, startResize only once.
	window.frame->setSize(750, 450);
	// Computed from the design rectangle and not from the last size: 750 / 500 = 1.5, and 50 * 1.5
	// = 75. Rounding errors therefore cannot add up over many resizes.
	EXPECT_EQ(view->getViewSize(), CRect(75, 45, 225, 120));
	EXPECT_EQ(view->starts, 1);
	EXPECT_EQ(view->afters, 2);

	// The first draw at the new size is still a resize draw; the next one,
	// seeing the same size again, ends the resize.
	window.render();
	EXPECT_TRUE(view->resizing);
	EXPECT_EQ(view->dones, 0);
	window.render();
	EXPECT_FALSE(view->resizing);
	EXPECT_EQ(view->dones, 1);
	window.render();
	EXPECT_EQ(view->dones, 1);
	EXPECT_EQ(view->afters, 2);
}

// The scale comes from the width alone, 500 / 500 = 1, so the rectangle stays put. The hooks still
// run, because any change of the frame's size opens a resize.
TEST_F(ScaledView, AHeightChangeAloneCountsAsAResizeButKeepsTheScale)
{
	ProbeView* view = add(CRect(50, 30, 150, 80));
	window.render();
	window.frame->setSize(500, 400);
	EXPECT_EQ(view->starts, 1);
	EXPECT_EQ(view->afters, 1);
	EXPECT_TRUE(view->resizing);
	EXPECT_DOUBLE_EQ(view->scale, 1.0);
	EXPECT_EQ(view->getViewSize(), CRect(50, 30, 150, 80));
}

TEST_F(ScaledView, AFrameWithoutWidthLeavesTheViewAsItIs)
{
	ProbeView* view = add(CRect(50, 30, 150, 80));
	window.render();
	window.frame->setSize(0, 0);
	// A width of 0 would give scale 0 and shrink the view to nothing, so neither the size change
	// nor a draw may act on it. The draw is called directly, without relying on an empty frame to
	// reach the view.
	view->draw(COffscreenContext::create(CPoint(10, 10)));
	EXPECT_EQ(view->getViewSize(), CRect(50, 30, 150, 80));
	EXPECT_DOUBLE_EQ(view->scale, 1.0);
	EXPECT_EQ(view->starts, 0);
	window.resize(1000, 600);
	// The first width is still 500, so the scale is 1000 / 500 = 2. The empty frame in between
	// left no trace.
	EXPECT_EQ(view->getViewSize(), CRect(100, 60, 300, 160)) << "scaled from the first frame again";
}

TEST_F(ScaledView, AViewCreatedInAnEnlargedWindowStartsAtScaleOne)
{
	window.resize(1000, 600);
	// The rectangle is already given in enlarged pixels, and the factor 2 tells the view so.
	ProbeView* view = add(CRect(100, 60, 300, 160), 2.f);
	window.render();
	EXPECT_DOUBLE_EQ(view->scale, 1.0);
	// `getScaler` is the constructor's factor times the scale: 2 * 1 = 2 here, and 2 * 0.5 = 1
	// once the frame is back to 500 wide.
	EXPECT_FLOAT_EQ(view->getScaler(), 2.f) << "the constructor's factor carries the enlargement";
	EXPECT_EQ(view->firstFrameRect, CRect(0, 0, 1000, 600));

	window.resize(500, 300);
	EXPECT_EQ(view->getViewSize(), CRect(50, 30, 150, 80));
	EXPECT_FLOAT_EQ(view->getScaler(), 1.f);
}

TEST_F(ScaledView, ToolkitResizeKeepsTheDesignRectangleInStep)
{
	ProbeView* view = add(CRect(50, 30, 150, 80));
	window.render();
	window.resize(1000, 600);

	view->setViewSize(view->getViewSize(), true, true);
	EXPECT_EQ(view->designRect, CRect(50, 30, 150, 80)) << "the current rect changes nothing";

	const int clearsBefore = view->clears;
	// The view moves and its cache is dropped, but the design rectangle is not touched, so the
	// next frame resize would place the view from the old design.
	view->setViewSize(CRect(200, 100, 400, 200), true, false);
	EXPECT_EQ(view->getViewSize(), CRect(200, 100, 400, 200));
	EXPECT_EQ(view->designRect, CRect(50, 30, 150, 80)) << "without setDesign the design stays";
	EXPECT_EQ(view->clears, clearsBefore + 1);

	view->setViewSize(CRect(200, 100, 400, 300), true, true);
	// The new rectangle divided by the scale of 2: 200, 100, 400, 300 gives 100, 50, 200, 150.
	EXPECT_EQ(view->designRect, CRect(100, 50, 200, 150));
	EXPECT_EQ(view->getMouseableArea(), CRect(200, 100, 400, 300));
}

TEST_F(ScaledView, SetCenterMovesTheViewAndItsDesign)
{
	ProbeView* view = add(CRect(0, 0, 100, 50));
	window.render();
	window.resize(1000, 600);
	window.render();
	const int aftersBefore = view->afters;

	// At scale 2 the view covers 0, 0 to 200, 100, so this is already its centre.
	view->setCenter(CPoint(100, 50));
	EXPECT_EQ(view->afters, aftersBefore) << "the current centre changes nothing and calls no hook";

	view->setCenter(CPoint(300, 150));
	// The size of 200 by 100 is kept, so the edges lie 100 and 50 from the new centre. The design
	// rectangle is this one halved.
	EXPECT_EQ(view->getViewSize(), CRect(200, 100, 400, 200));
	EXPECT_EQ(view->designRect, CRect(100, 50, 200, 100));
	EXPECT_EQ(view->afters, aftersBefore + 1);

	// The distance is in current pixels: -20 and 10 on screen are -10 and 5 in the design
	// rectangle.
	view->move(CPoint(-20, 10));
	EXPECT_EQ(view->getViewSize(), CRect(180, 110, 380, 210));
	EXPECT_EQ(view->designRect, CRect(90, 55, 190, 105));
}

// `active` is true only while the view is enabled and not dimmed. The steps go through the
// combinations, and the cache is cleared only when `active` itself changes.
TEST_F(ScaledView, ShowDimAndEnableStates)
{
	ProbeView* view = add(CRect(10, 10, 50, 30));
	view->setCanSee(false);
	EXPECT_FALSE(view->isVisibleFlag());
	EXPECT_FALSE(view->getMouseEnabled());
	EXPECT_FALSE(view->getCanSee());

	// Drawn anyway, it runs its size check and paints nothing.
	auto context = COffscreenContext::create(CPoint(100, 100));
	context->beginDraw();
	view->draw(context);
	context->endDraw();
	EXPECT_TRUE(view->sizesSet);
	EXPECT_EQ(view->paints, 0);
	view->setCanSee(true);
	EXPECT_TRUE(view->getMouseEnabled());

	view->setEnabled(false);
	EXPECT_FALSE(view->active);
	const int clears = view->clears;
	view->setDimmed(true);
	EXPECT_TRUE(view->dimmed);
	EXPECT_EQ(view->clears, clears) << "active was already false: no cache clearing";
	view->setEnabled(true);
	EXPECT_FALSE(view->active) << "still dimmed";
	view->setDimmed(false);
	EXPECT_TRUE(view->active);
	EXPECT_EQ(view->clears, clears + 1);
}

TEST_F(ScaledView, SizeRelativeToTheAppOriginAddsEachAncestorOnce)
{
	auto* a = new CViewContainer(CRect(100, 50, 400, 250));
	auto* b = new CViewContainer(CRect(20, 10, 200, 150));
	window.frame->addView(a);
	a->addView(b);
	auto* inner = new ProbeView(CRect(5, 6, 25, 16), 1.f);
	b->addView(inner);
	// 5 + 20 + 100 = 125 across and 6 + 10 + 50 = 66 down; the size of 20 by 10 is kept.
	EXPECT_EQ(inner->getSizeRelativeToAppOrigin(), CRect(125, 66, 145, 76));

	ProbeView* top = add(CRect(5, 6, 25, 16));
	EXPECT_EQ(top->getSizeRelativeToAppOrigin(), CRect(5, 6, 25, 16));

	CRect r(10.3, 10.6, 20.4, 20.5);
	inner->makeIntegral(r);
	// Each edge is rounded on its own, with 20.5 going up to 21, so the height grows from 9.9 to
	// 10.
	EXPECT_EQ(r, CRect(10, 11, 20, 21)) << "corners snapped to whole frame pixels";
}

TEST_F(ScaledView, TheCacheIsRenderedOnceAndDroppedWhenStale)
{
	ProbeView* view = add(CRect(10, 10, 50, 30));
	// Set before the first draw, so that this draw fills the cache and the second one uses it.
	view->useCache = true;
	auto first = window.render();
	window.render();
	EXPECT_EQ(view->renders, 1);
	EXPECT_EQ(pixelAt(first, 20, 20), kRedCColor);
	view->clearCache();
	window.render();
	EXPECT_EQ(view->renders, 2);
}

TEST_F(ScaledView, TheCopyKeepsTheSettingsButNotTheCache)
{
	ProbeView* view = add(CRect(10, 10, 50, 30));
	view->useCache = true;
	view->helpPage = 12;
	window.render();
	ASSERT_NE(view->cache, nullptr);
	auto* copy = static_cast<QVView*>(view->newCopy());
	// `owner` must point to the copy itself; copied as it is, it would still name the original
	// view.
	EXPECT_EQ(copy->owner, copy);
	// The original has a cache at this point, but the copy starts without one and has to render
	// its own.
	EXPECT_EQ(copy->cache, nullptr);
	EXPECT_EQ(copy->helpPage, 12);
	EXPECT_EQ(copy->designRect, view->designRect);
	copy->forget();
}

} // namespace
