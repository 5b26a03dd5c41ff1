// The curve and the pedal view redraw at the tick rate while a pedal moves:
// one redraw of the curve over full trace rings at scale 2, one of the
// pedal view showing a composed pedal set with its read-outs, and the pedal
// view's repaints while a hinged pedal sweeps. Every
// operator new in the timed loop is counted and reported as "allocations"
// per draw (expected 0: the rings are inline and the path is kept).

#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/Ped.h"
#include "artwork/SVGPathView.h"
#include "core/state/SharedState.h"

#include "bench/support/BenchWindow.h"
#include "bench/support/CountedNew.h"

#include <benchmark/benchmark.h>

using namespace VSTGUI;

namespace {

void timedDraws(benchmark::State& state, BenchWindow& window, CView* view)
{
	window.draw();
	window.draw();
	const long before = countedAllocations.load();
	for (auto _ : state)
	{
		view->setDirty(true);
		window.draw();
	}
	state.counters["allocations"] = benchmark::Counter(
	    static_cast<double>(countedAllocations.load() - before), benchmark::Counter::kAvgIterations);
}

// A pedal view of kind in a bench window (filling it unless placed), drawn
// from the built store, while a unit is open.
struct PedalWindow
{
	PedalWindow(CCoord width, CCoord height, int kind)
	    : PedalWindow(width, height, kind, CRect(0, 0, width, height))
	{}
	PedalWindow(CCoord width, CCoord height, int kind, const CRect& place) : window(width, height)
	{
		oxuf.numOpened = 1;
		auto build = COffscreenContext::create(CPoint(4, 4));
		for (const SVGPathView::Member& m : store.members())
			m.artwork->buildPaths(build);
		ped = new Ped(place, 1.f);
		ped->artwork = &store;
		ped->drawingEnabled = true;
		ped->pedalType = static_cast<uint8_t>(kind);
		window.frame->addView(ped);
	}
	~PedalWindow() { oxuf.numOpened = 0; }
	PedalWindow(const PedalWindow&) = delete;
	PedalWindow& operator=(const PedalWindow&) = delete;

	BenchWindow window;
	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	Ped* ped = nullptr;
};

void BM_CurveWithFullRingsAtScale2(benchmark::State& state)
{
	BenchWindow window(400, 320);
	auto* curve = new CubicCurveWithWaveform(CRect(0, 0, 400, 320), nullptr, 1, 2.f);
	curve->setCurveOn(true);
	curve->levelShading = false;
	for (int i = 0; i < 1000; ++i)
	{
		curve->appendSample((i / 40) % 2 ? 0.7f : 0.1f, 0.5f, 1, 0, 0x40);
		if (i % 50 == 0)
			curve->setNewestSplash(0.6f);
	}
	window.frame->addView(curve);
	timedDraws(state, window, curve);
}
BENCHMARK(BM_CurveWithFullRingsAtScale2);

void BM_PedalViewWithASet(benchmark::State& state)
{
	PedalWindow w(400, 280, DrawPedals::kThreeButton);
	w.ped->showOutput[2] = true;
	w.ped->setReadOutSlot(0, 127, false);
	w.ped->setReadOutSlot(1, 1, true);
	w.ped->setReadOutSlot(2, 0, true);
	timedDraws(state, w.window, w.ped);
}
BENCHMARK(BM_PedalViewWithASet);

// One tick of a pedal sweeping (0 to 1 and back in 40 ticks each way, as a
// sweep of 2 s at the 50 ms tick) on the jack page's picture at its place in
// the 1000 x 600 window (which falls between pixels): the level's read-out
// follows, and only the frame's invalid rects are drawn, as the window does.
// Argument: the pedal kind (0 expression, 1 sustain, 2 hi-hat).
void BM_PedalViewStreaming(benchmark::State& state)
{
	PedalWindow w(1000, 600, static_cast<int>(state.range(0)),
	              CRect(CPoint(476.625, 194.817), CPoint(441.75, 227.228)));
	BenchWindow& window = w.window;
	Ped* ped = w.ped;
	ped->backColour = CColor(33, 20, 11, 255);
	window.draw();
	window.draw();
	int tick = 0;
	for (auto _ : state)
	{
		const int phase = tick++ % 80;
		const float p = (phase < 40 ? phase : 80 - phase) / 40.f;
		ped->setPosition(0, p);
		ped->levels[0] = p;
		window.frame->idle();
		for (const CRect& r : window.frame->takeInvalidRects())
			window.draw(r);
	}
}
BENCHMARK(BM_PedalViewStreaming)->ArgName("kind")->DenseRange(0, 2);

} // namespace
