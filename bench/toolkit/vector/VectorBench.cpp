// Path-data reading throughput, and the drawing cost of a 600-shape artwork
// (the engine with its image cache off, and the cached copy apart), to set
// against filling the same paths with cairo directly (DirectCairoFill.cpp).

#include "toolkit/vector/ArtworkImageCache.h"
#include "toolkit/vector/SVGPathData.h"

#include "bench/toolkit/vector/BenchArtwork.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

class CountingSink : public QVPathSink
{
public:
	void beginSubpath(double x, double) override
	{
		sum += x;
		++count;
	}
	void addLine(double x, double) override
	{
		sum += x;
		++count;
	}
	void addBezierCurve(double, double, double, double, double x, double) override
	{
		sum += x;
		++count;
	}
	void closeSubpath() override { ++count; }
	double sum = 0;
	long count = 0;
};

void BM_ReadPathData(benchmark::State& state)
{
	std::string data;
	for (const std::string& s : makeShapes(600))
		data += s;
	CountingSink sink;
	for (auto _ : state)
	{
		qvsvg::addPathData(sink, data.data(), data.size());
		benchmark::DoNotOptimize(sink.sum);
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ReadPathData);

void BM_BuildIntoGraphicsPaths(benchmark::State& state)
{
	const auto shapes = makeShapes(600);
	size_t bytes = 0;
	for (const std::string& s : shapes)
		bytes += s.size();
	for (auto _ : state)
	{
		for (const std::string& s : shapes)
		{
			CGraphicsPath path;
			QVPathContainer::addSVGPath(&path, s.c_str());
			benchmark::DoNotOptimize(path.getElements().data());
		}
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_BuildIntoGraphicsPaths);

// The 600 shapes drawn by the engine, in their own colours (mode 0) or
// tinted toward a unit colour (mode 1), with the image cache on or off.
void drawArtwork600(benchmark::State& state, bool cached)
{
	ArtworkImageCache& cache = ArtworkImageCache::get();
	const bool wasEnabled = cache.isEnabled();
	cache.setEnabled(cached);
	const auto shapes = makeShapes(600);
	auto context = COffscreenContext::create(CPoint(kBenchCanvas, kBenchCanvas));
	BenchArtwork art(shapes);
	context->beginDraw();
	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	art.buildPaths(context);
	const CRect dest(0, 0, kBenchCanvas, kBenchCanvas);
	const CColor colour = state.range(0) == 0 ? CColor(255, 255, 255, 0) : CColor(0, 117, 255, 255);
	for (auto _ : state)
		art.draw(context, dest, 3, colour, false, static_cast<int>(state.range(0)));
	context->endDraw();
	state.counters["cached_images"] = static_cast<double>(cache.imageCount());
	cache.clear();
	cache.setEnabled(wasEnabled);
}

// The engine itself: every iteration fills the 600 paths.
void BM_DrawArtwork600(benchmark::State& state) { drawArtwork600(state, false); }
BENCHMARK(BM_DrawArtwork600)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the editor pays once the drawing is kept as an image: from the second
// iteration on, one image copy.
void BM_DrawArtwork600Cached(benchmark::State& state) { drawArtwork600(state, true); }
BENCHMARK(BM_DrawArtwork600Cached)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
