// The keystroke keyboard: one icon drawn during a glow with every layer it
// can draw (picture, key, eight modifiers, "back"; target under 1 ms), and
// the on-screen keyboard's rebuild of its 105 children after a resize
// (target under 5 ms).

#include "app/views/KeyboardIcon.h"
#include "app/views/KeyboardView.h"
#include "artwork/SVGPathView.h"

#include "bench/support/BenchWindow.h"

#include <benchmark/benchmark.h>

using namespace VSTGUI;

namespace {

// The store is declared first so that it outlives the window's views.
struct KeyboardWindow
{
	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	BenchWindow window{1000, 600};

	KeyboardWindow()
	{
		auto build = COffscreenContext::create(CPoint(4, 4));
		store.mSVG_Keyboard.buildPaths(build);
	}
};

void BM_KeyboardIconGlowDraw(benchmark::State& state)
{
	KeyboardWindow w;
	const CRect place(20, 80, 160, 124); // the jack page's icon at scale 2
	auto* icon = new KeyboardIcon(place, nullptr, 2.f, &w.store);
	icon->keyMap.bytes[1] = 0xFF;
	icon->keyMap.bytes[2] = 4;
	icon->setValue(1.f);
	w.window.frame->addView(icon);
	w.window.draw();
	for (auto _ : state)
	{
		icon->flashLevel = 0.6f;
		w.window.draw(place);
	}
}
BENCHMARK(BM_KeyboardIconGlowDraw)->Unit(benchmark::kMicrosecond);

void BM_KeyboardViewRebuildAfterResize(benchmark::State& state)
{
	KeyboardWindow w;
	const CRect sizes[2] = {CRect(2, 249, 997, 600), CRect(1, 125, 498, 300)};
	auto* view = new KeyboardView(sizes[0], 2.f, nullptr);
	view->artworkStore = &w.store;
	view->setKeyMap(SingleKeyMap{{0, 0x05, 4, 0}}, 0);
	w.window.frame->addView(view);
	int n = 0;
	for (auto _ : state)
	{
		view->setViewSize(sizes[++n % 2], true, true);
		benchmark::DoNotOptimize(view->keys[104]);
	}
}
BENCHMARK(BM_KeyboardViewRebuildAfterResize)->Unit(benchmark::kMicrosecond);

} // namespace
