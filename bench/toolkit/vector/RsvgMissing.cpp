// Built in place of the librsvg comparison when librsvg-2.0 was not found at
// configure time: the run says that it was skipped and why.
#include <benchmark/benchmark.h>

namespace {

void BM_RsvgDraw600(benchmark::State& state)
{
	state.SkipWithError("skipped: librsvg-2.0 was not found when the build was configured "
	                    "(install librsvg2-dev, see scripts/install-deps.sh, and configure again)");
	for (auto _ : state)
	{}
}
BENCHMARK(BM_RsvgDraw600);

} // namespace
