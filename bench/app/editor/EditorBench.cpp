// The whole editor on a headless frame, with four units of four families
// (OXQ current, OXIO, OXIOB4, OX) and the jack page of a three-button
// footswitch shown. Targets: open to the first paint under 50 ms, one idle
// tick under 1 ms, one dirty unit icon redrawn through the frame's
// invalidation under 30 us, a full frame under 1 ms at 500 x 300 and 3 ms at
// 1000 x 600.
#include "tests/app/editor/HeadlessEditor.h"

#include "app/views/DeviceIcon.h"
#include "app/views/OndixSelector.h"
#include "app/views/Ped.h"
#include "artwork/SVGPathView.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "toolkit/vector/ArtworkImageCache.h"

#include <benchmark/benchmark.h>

using namespace VSTGUI;
using editor_test::HeadlessEditor;
using editor_test::pageView;

namespace {

// How many unit icons the unit chooser shows.
int shownIcons(HeadlessEditor& h)
{
	int n = 0;
	for (DeviceIcon* icon : h.editor->views().deviceSelector->icons)
		n += icon && icon->getCanSee();
	return n;
}

void addCacheCounters(benchmark::State& state)
{
	state.counters["cache_images"] = static_cast<double>(ArtworkImageCache::get().imageCount());
	state.counters["cache_MiB"] = static_cast<double>(ArtworkImageCache::get().bytesInUse()) / (1 << 20);
}

// Opens the editor's window; a window that does not open ends the run.
bool opened(HeadlessEditor& h, benchmark::State& state)
{
	if (h.attach())
		return true;
	state.SkipWithError("the editor did not open");
	return false;
}

// The host attaches the view and the window paints for the first time.
void BM_OpenToFirstPaint(benchmark::State& state)
{
	HeadlessEditor h;
	auto context = COffscreenContext::create(CPoint(500, 300));
	for (auto _ : state)
	{
		if (!opened(h, state))
			break;
		h.drawWindow(context);
		state.PauseTiming();
		h.remove();
		HeadlessEditor::takeCommands();
		state.ResumeTiming();
	}
}
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_IdleTick(benchmark::State& state)
{
	HeadlessEditor h;
	if (!opened(h, state))
		return;
	h.ticks(10);
	for (auto _ : state)
		benchmark::DoNotOptimize(h.tick());
}
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);

// The editor as with four units open, the jack page of the current one
// showing a three-button footswitch (every output in Control Change), after
// enough passes for the artwork store to build its drawings.
bool fourUnitsOnTheJackPage(HeadlessEditor& h, benchmark::State& state, COffscreenContext* context)
{
	if (!opened(h, state))
		return false;
	h.openUnits({1, 2, 8, 0}); // OXQ, OXIO, OXIOB4, OX
	h.showJackPage(kPedalTripleSwitch, 2, 9, 4, 7);
	const int modes[3] = {1, 1, 1};
	const int subModes[3] = {0, 0, 0};
	h.setModes(modes, subModes);
	h.enableDrawing();
	h.drawWindow(context, 80);
	return true;
}

// The whole window painted again, as on an expose. Argument 3 is the
// surface's scale factor (2: a HiDPI surface of twice the pixels).
void BM_FullFrameFourUnits(benchmark::State& state)
{
	const auto width = static_cast<int>(state.range(0));
	const auto height = static_cast<int>(state.range(1));
	const auto scale = static_cast<double>(state.range(2));
	HeadlessEditor h(width, height);
	auto context = COffscreenContext::create(CPoint(width, height), scale);
	if (!fourUnitsOnTheJackPage(h, state, context))
		return;
	CFrame* frame = h.editor->getFrame();
	for (auto _ : state)
	{
		context->beginDraw();
		frame->platformDrawRect(context, frame->getViewSize());
		context->endDraw();
	}
	state.counters["unit_icons_shown"] = shownIcons(h);
	addCacheCounters(state);
}
BENCHMARK(BM_FullFrameFourUnits)
    ->Args({500, 300, 1})
    ->Args({1000, 600, 1})
    ->Args({1000, 600, 2})
    ->Unit(benchmark::kMillisecond);

// One real view marked dirty in that editor (argument 0: the icon of the
// second unit in the unit chooser; 1: the pedal picture with a button
// pressed or released; 2: the artwork
// store, the 1 x 1 view at the window's corner that is dirtied on every tick
// while it builds its drawings); the tick's idle pass invalidates it and the
// window paints the invalid area.
void BM_RedrawDirtyView(benchmark::State& state)
{
	const auto width = static_cast<int>(state.range(1));
	const auto height = static_cast<int>(state.range(2));
	HeadlessEditor h(width, height);
	auto context = COffscreenContext::create(CPoint(width, height));
	if (!fourUnitsOnTheJackPage(h, state, context))
		return;
	CFrame* frame = h.editor->getFrame();
	const int which = static_cast<int>(state.range(0));
	Ped* ped = which == 1 ? pageView<Ped>(*h.editor) : nullptr;
	CView* view = which == 0   ? static_cast<CView*>(h.editor->views().deviceSelector->icons[1])
	              : which == 1 ? static_cast<CView*>(ped)
	                           : static_cast<CView*>(h.editor->views().artwork);
	const bool shown = which == 0   ? h.editor->views().deviceSelector->icons[1]->getCanSee()
	                   : which == 1 ? ped->getCanSee()
	                                : true;
	if (!view->isAttached() || !shown)
	{
		state.SkipWithError("the view is not shown");
		return;
	}
	context->beginDraw();
	for (auto _ : state)
	{
		// The pedal picture repaints what changed: its first button goes
		// down and up.
		if (ped)
			ped->positions[0] = ped->positions[0] == 0.f ? 1.f : 0.f;
		view->setDirty(true);
		frame->idle();
		for (const CRect& r : frame->takeInvalidRects())
			frame->platformDrawRect(context, r);
	}
	context->endDraw();
	const CRect r = view->getViewSize();
	state.counters["view_w"] = r.getWidth();
	state.counters["view_h"] = r.getHeight();
}
BENCHMARK(BM_RedrawDirtyView)
    ->Args({0, 500, 300})
    ->Args({0, 1000, 600})
    ->Args({1, 500, 300})
    ->Args({1, 1000, 600})
    ->Args({2, 500, 300})
    ->Args({2, 1000, 600})
    ->Unit(benchmark::kMicrosecond);

} // namespace
