// Targets: open of the whole tree under 50 ms, one idle tick under 1 ms, the
// redraw of one dirty view under 0.1 ms with the whole editor open, growing
// at most linearly with the number of views (the 1,600-view case), and a
// full redraw of the window showing the jack page of a three-button
// footswitch under 2 ms at 500 x 300 and 6 ms at 1000 x 600.
#include "tests/app/editor/HeadlessEditor.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "toolkit/views/QVContainer.h"

#include <benchmark/benchmark.h>

using namespace VSTGUI;
using editor_test::HeadlessEditor;

namespace {

// A small filled square, as most controls are.
class Tile : public CView
{
public:
	using CView::CView;
	void draw(CDrawContext* context) override
	{
		context->setFillColor(CColor(90, 90, 90, 255));
		context->drawRect(getViewSize(), kDrawFilled);
		setDirty(false);
	}
};

// Opens the editor's window; a window that does not open ends the run.
bool opened(HeadlessEditor& h, benchmark::State& state)
{
	if (h.attach())
		return true;
	state.SkipWithError("the editor did not open");
	return false;
}

void BM_OpenWholeTree(benchmark::State& state)
{
	HeadlessEditor h;
	for (auto _ : state)
	{
		if (!opened(h, state))
			break;
		state.PauseTiming();
		h.remove();
		HeadlessEditor::takeCommands();
		state.ResumeTiming();
	}
}
BENCHMARK(BM_OpenWholeTree)->Unit(benchmark::kMillisecond);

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

// One view among n in the main container is marked dirty; the tick's idle
// pass invalidates it and the window paints the invalid area.
void BM_RedrawOneDirtyView(benchmark::State& state)
{
	HeadlessEditor h;
	if (!opened(h, state))
		return;
	CFrame* frame = h.editor->getFrame();
	QVContainer* main = h.editor->mainContainer;
	const auto n = static_cast<int>(state.range(0));
	const int columns = 40;
	std::vector<Tile*> tiles;
	for (int i = 0; i < n; ++i)
	{
		const double x = (i % columns) * 11.0;
		const double y = (i / columns) % 20 * 11.0;
		tiles.push_back(new Tile(CRect(x, y, x + 10, y + 10)));
		main->addView(tiles.back());
	}
	auto context = COffscreenContext::create(CPoint(500, 300));
	context->beginDraw();
	frame->platformDrawRect(context, frame->getViewSize());
	frame->takeInvalidRects();
	Tile* dirty = tiles[n / 2];
	for (auto _ : state)
	{
		dirty->setDirty(true);
		frame->idle();
		for (const CRect& r : frame->takeInvalidRects())
			frame->platformDrawRect(context, r);
	}
	context->endDraw();
	state.counters["views"] = n;
}
BENCHMARK(BM_RedrawOneDirtyView)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

// The whole window painted again, as on an expose, with the jack page of a
// three-button footswitch shown (every output in Control Change).
void BM_RedrawJackPageType6(benchmark::State& state)
{
	const auto width = static_cast<int>(state.range(0));
	const auto height = static_cast<int>(state.range(1));
	HeadlessEditor h(width, height);
	if (!opened(h, state))
		return;
	h.showJackPage(kPedalTripleSwitch, 2, 9, 4, 7);
	const int modes[3] = {1, 1, 1};
	const int subModes[3] = {0, 0, 0};
	h.setModes(modes, subModes);
	h.enableDrawing();
	auto context = COffscreenContext::create(CPoint(width, height));
	// The artwork store builds its drawings over the first passes.
	h.drawWindow(context, 80);
	CFrame* frame = h.editor->getFrame();
	for (auto _ : state)
	{
		context->beginDraw();
		frame->platformDrawRect(context, frame->getViewSize());
		context->endDraw();
	}
}
BENCHMARK(BM_RedrawJackPageType6)->Args({500, 300})->Args({1000, 600})->Unit(benchmark::kMillisecond);

} // namespace
