// Drawing a 1000 x 600 frame of 200 mixed views (paths, gradients, text):
// a full frame, and the redraw of one dirty view after idle().
// Targets: full frame well inside 16 ms on one core, one dirty view < 1 ms.
// Text alone: one label drawn again (its layouts cached; no allocation) and
// a new text each time (laid out anew, one cached layout evicted per text).
#include "bench/support/CountedNew.h"
#include "platform/gui/VSTGUI.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace VSTGUI;

// Draws into an offscreen context, with no window on the screen, to time the GUI layer's own work.
// Scene builds a frame of path, gradient and label views; the frame cases paint it through
// platformDrawRect, either whole or just the rects that idle() reports for a view marked dirty.
// The text cases leave the scene out and draw single strings through drawTexts, which also counts
// allocations.
class PathView : public CView
{
public:
	using CView::CView;
	void draw(CDrawContext* ctx) override
	{
		ctx->setDrawMode(kAntiAliasing | kNonIntegralMode);
		// inset changes the rect it is called on, hence the copy of the view size. A 50 x 60 view
		// leaves 42 x 52 here.
		const CRect r = CRect(getViewSize()).inset(4, 4);
		auto path = owned(ctx->createRoundRectGraphicsPath(r, 6));
		ctx->setFillColor(CColor(60, 90, 140));
		ctx->drawGraphicsPath(path);
		auto tri = owned(ctx->createGraphicsPath());
		tri->beginSubpath(CPoint(r.left + 8, r.top + 10));
		tri->addBezierCurve(CPoint(r.right, r.top), CPoint(r.right, r.bottom),
		                    CPoint(r.left + 8, r.bottom - 10));
		tri->closeSubpath();
		ctx->setFrameColor(kWhiteCColor);
		ctx->setLineWidth(1.5);
		ctx->drawGraphicsPath(tri, CDrawContext::kPathStroked);
	}
};

// Fills a linear gradient and a radial one on top from the same colour stops. The gradient is made
// with the view, so a draw pays for the paths and fills but not for creating it.
class GradientView : public CView
{
public:
	GradientView(const CRect& r)
	    : CView(r), gradient(owned(CGradient::create(0, 1, kWhiteCColor, CColor(200, 60, 20))))
	{}
	void draw(CDrawContext* ctx) override
	{
		ctx->setDrawMode(kAntiAliasing | kNonIntegralMode);
		const CRect r = CRect(getViewSize()).inset(3, 3);
		auto path = owned(ctx->createGraphicsPath());
		path->addRoundRect(r, 5);
		ctx->fillLinearGradient(path, *gradient, r.getTopLeft(), r.getBottomRight());
		auto dot = owned(ctx->createGraphicsPath());
		dot->addEllipse(CRect(r).inset(10, 14));
		ctx->fillRadialGradient(dot, *gradient, r.getCenter(), CPoint(r.getWidth() / 3, r.getHeight() / 4));
	}
	SharedPointer<CGradient> gradient;
};

// The frame owns the container and the container its views, so the pointers in views are borrowed
// and hold only until the destructor closes the frame.
struct Scene
{
	Scene()
	{
		frame = new CFrame(CRect(0, 0, 1000, 600));
		frame->open(nullptr);
		auto* box = new CViewContainer(CRect(0, 0, 1000, 600));
		box->setBackgroundColor(CColor(24, 24, 28));
		frame->addView(box);
		for (int i = 0; i < 200; ++i)
		{
			// 20 columns of 50 by 10 rows of 60 fill the 1000 x 600 frame exactly. View 37 sits in
			// column 17, row 1, at (850, 60). As 20 is a multiple of 4, each column holds one kind
			// of view.
			const CRect r(CPoint((i % 20) * 50., (i / 20) * 60.), CPoint(50, 60));
			CView* v = nullptr;
			switch (i % 4)
			{
			case 0:
				v = new PathView(r);
				break;
			case 1:
				v = new GradientView(r);
				break;
			case 2:
			{
				auto label = new CTextLabel(r, "Jack 3");
				label->setFontColor(kWhiteCColor);
				label->setBackColor(CColor(40, 40, 48));
				label->setFrameColor(CColor(90, 90, 90));
				v = label;
				break;
			}
			default:
			{
				auto label = new CTextLabel(r, "CC 64");
				label->setFont(kNormalFontSmall);
				label->setStyle(kShadowText | kRoundRectStyle);
				label->setFontColor(kYellowCColor);
				label->setBackColor(CColor(20, 70, 40));
				v = label;
				break;
			}
			}
			box->addView(v);
			views.push_back(v);
		}
		context = COffscreenContext::create(CPoint(1000, 600));
	}
	~Scene() { frame->close(); }

	CFrame* frame;
	std::vector<CView*> views;
	SharedPointer<COffscreenContext> context;
};

void BM_FullFrame(benchmark::State& state)
{
	Scene scene;
	for (auto _ : state)
	{
		scene.frame->platformDrawRect(scene.context, scene.frame->getViewSize());
		scene.context->endDraw();
	}
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

void BM_SingleDirtyView(benchmark::State& state)
{
	Scene scene;
	scene.frame->platformDrawRect(scene.context, scene.frame->getViewSize());
	// Drops the rects left from building the scene, so that the first iteration redraws one view
	// and not everything.
	scene.frame->takeInvalidRects();
	size_t i = 0;
	for (auto _ : state)
	{
		// 37 shares no factor with 200, so all 200 views get their turn before one repeats: 0, 37,
		// 74, 111. These are of kinds 0, 1, 2, 3, so the time is an even mix of the four.
		scene.views[(i++ * 37) % scene.views.size()]->setDirty(true);
		// idle() must come between the two: it turns the dirty mark into the invalid rects taken
		// next.
		scene.frame->idle();
		for (const auto& r : scene.frame->takeInvalidRects())
			scene.frame->platformDrawRect(scene.context, r);
		scene.context->endDraw();
	}
}
BENCHMARK(BM_SingleDirtyView)->Unit(benchmark::kMicrosecond);

// Draws text(i) for each iteration i as a right-aligned label does (width,
// metrics, glyphs); counts the operator new calls per draw.
template <typename Text>
void drawTexts(benchmark::State& state, Text text)
{
	auto context = COffscreenContext::create(CPoint(200, 20));
	// One beginDraw spans the whole run, so the loop times the strings alone.
	context->beginDraw();
	context->setFont(owned(new CFontDesc("Arial", 11)));
	context->setFontColor(kBlackCColor);
	const CRect box(0, 0, 200, 20);
	char line[32];
	long i = 0;
	// Text 0 is drawn before the count starts, so first-use costs stay out. The loop begins at
	// text 1, which is new to the cache when the texts differ.
	context->drawString(text(line, sizeof line, i), box, kRightText);
	const long before = countedAllocations.load();
	for (auto _ : state)
		context->drawString(text(line, sizeof line, ++i), box, kRightText);
	// Divided by the iterations, so the figure is allocations per draw.
	state.counters["allocations"] = benchmark::Counter(
	    static_cast<double>(countedAllocations.load() - before), benchmark::Counter::kAvgIterations);
	context->endDraw();
}

void BM_DrawCachedText(benchmark::State& state)
{
	// Ignores the buffer and the number: the same string every time, so its layout is found in the
	// cache.
	drawTexts(state, [](char*, size_t, long) { return "Note On  C#3  vel 100"; });
}
BENCHMARK(BM_DrawCachedText)->Unit(benchmark::kMicrosecond);

void BM_DrawNewText(benchmark::State& state)
{
	drawTexts(state, [](char* line, size_t size, long i) {
		// The number makes each text differ from the last. Nine characters, at most 20 for a long
		// and the terminator fit the 32-byte line.
		std::snprintf(line, size, "Note On  %ld", i);
		return static_cast<const char*>(line);
	});
}
BENCHMARK(BM_DrawNewText)->Unit(benchmark::kMicrosecond);

} // namespace
