// buildPaths time of each plain artwork class of the store (target: under
// 10 ms per class on one core).

#include "artwork/SVGPathView.h"
#include "platform/gui/CDrawContext.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace VSTGUI;

namespace {

std::unique_ptr<SVGPathView> store;

void buildOnce(benchmark::State& state, QVPathContainer* art)
{
	auto context = COffscreenContext::create(CPoint(16, 16));
	for (auto _ : state)
	{
		art->freePaths();
		art->freeGradients();
		art->buildPaths(context);
		benchmark::DoNotOptimize(art->getPaths().data());
	}
	state.counters["shapes"] = double(art->getPaths().size());
}

const int registered = [] {
	store = std::make_unique<SVGPathView>(CRect(0, 0, 1, 1), 1.f);
	for (const SVGPathView::Member& m : store->members())
		if (auto* art = dynamic_cast<QVPathContainer*>(m.artwork))
			benchmark::RegisterBenchmark((std::string("BuildPaths/") + m.memberName).c_str(), buildOnce, art)
			    ->Unit(benchmark::kMicrosecond);
	return 0;
}();

} // namespace
