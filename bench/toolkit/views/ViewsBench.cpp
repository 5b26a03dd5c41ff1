// Drawing a frame of scaled views in the steady state (one size check per
// view and draw), the same frame during a window resize (every view resized
// from its design rectangle), and a container rebuilding its children on a
// toolkit size change.

#include "toolkit/views/QVContainer.h"
#include "toolkit/views/QVPanels.h"

#include "bench/support/BenchWindow.h"

#include <benchmark/benchmark.h>

using namespace VSTGUI;

namespace {

// A 1000 x 600 window of panels, with room in the context to grow to 1500 x 900.
struct Window : BenchWindow
{
	explicit Window(int views) : BenchWindow(1000, 600, 1500, 900)
	{
		for (int i = 0; i < views; ++i)
		{
			const double x = (i % 20) * 50, y = (i / 20) * 30;
			frame->addView(new QVPanel(CRect(x, y, x + 45, y + 25), CColor(40, 120, 200), 1.f));
		}
		draw();
	}
};

void BM_SteadyFrameOfScaledViews(benchmark::State& state)
{
	Window window(static_cast<int>(state.range(0)));
	for (auto _ : state)
		window.draw();
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SteadyFrameOfScaledViews)->Arg(200);

void BM_FrameDuringAWindowResize(benchmark::State& state)
{
	Window window(static_cast<int>(state.range(0)));
	int step = 0;
	for (auto _ : state)
	{
		const double width = 1000 + (++step % 50) * 10;
		window.frame->setSize(width, width * 0.6);
		window.draw();
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameDuringAWindowResize)->Arg(200);

class Grid : public QVContainer
{
public:
	Grid(int children) : QVContainer(CRect(0, 0, 400, 300), 1.f, nullptr, nullptr), children(children) {}
	void addChildren() override
	{
		for (int i = 0; i < children; ++i)
		{
			const double x = (i % 10) * getWidth() / 10, y = (i / 10) * getHeight() / 10;
			addView(new QVRoundPanel(CRect(x, y, x + getWidth() / 12, y + getHeight() / 12), kBlackCColor,
			                         kWhiteCColor, 1, 4, getScaler()));
		}
	}
	int children;
};

void BM_ContainerRebuild(benchmark::State& state)
{
	Window window(0);
	auto* grid = new Grid(static_cast<int>(state.range(0)));
	window.frame->addView(grid);
	bool wide = false;
	for (auto _ : state)
	{
		wide = !wide;
		grid->setViewSize(CRect(0, 0, wide ? 500 : 400, 300), true, true);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ContainerRebuild)->Arg(10)->Arg(100);

} // namespace
