// One draw of the logo in the top bar, which parses the word mark's fourteen
// figures every time, and one draw of the self-test sheet holding its 40
// rows, both in a 1000 x 600 window.

#include "app/views/OX_Logo.h"
#include "app/views/TestResultView.h"
#include "toolkit/controls/QVButton.h"

#include "bench/support/BenchWindow.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace VSTGUI;

namespace {

// Draws only the view's part of the window, as an update of the view does.
struct Window : BenchWindow
{
	CView* view;

	explicit Window(CView* view) : BenchWindow(1000, 600), view(view)
	{
		frame->addView(view);
		draw();
	}
	void draw() { BenchWindow::draw(view->getViewSize()); }
};

void BM_LogoDraw(benchmark::State& state)
{
	Window window(new OX_Logo(CRect(40, 16, 288, 106), nullptr, fourCC("logo"), 2.f));
	for (auto _ : state)
		window.draw();
}
BENCHMARK(BM_LogoDraw);

void BM_FullTestSheetDraw(benchmark::State& state)
{
	auto* sheet = new TestResultView(CRect(0, 0, 1000, 600), nullptr, fourCC("strv"), 2.f);
	for (int i = 0; i < TestResultView::kMaxResults; ++i)
	{
		uint8_t row[TestResult::kSize] = {};
		std::snprintf(reinterpret_cast<char*>(row), 32, "Input %d", i);
		row[32] = static_cast<uint8_t>(i);
		row[45] = static_cast<uint8_t>(0x04 | (i % 4));
		row[48] = static_cast<uint8_t>(i % 3);
		row[54] = static_cast<uint8_t>(i % 2);
		sheet->addResult(row, sizeof row);
	}
	Window window(sheet);
	for (auto _ : state)
		window.draw();
	state.SetItemsProcessed(state.iterations() * TestResultView::kMaxResults);
}
BENCHMARK(BM_FullTestSheetDraw);

} // namespace
