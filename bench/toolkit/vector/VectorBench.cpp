// Path-data reading throughput, and the drawing cost of a 600-shape artwork
// against filling the same paths prepared for cairo directly.

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"
#include "toolkit/vector/ArtworkImageCache.h"
#include "toolkit/vector/QVPathContainer.h"
#include "toolkit/vector/SVGPathData.h"

#include "bench/toolkit/vector/BenchShapes.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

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

class BenchArtwork : public QVPathContainer
{
public:
	explicit BenchArtwork(const std::vector<std::string>& s) : shapes(s) {}
	void buildPaths(CDrawContext* context) override
	{
		if (isBuilt())
			return;
		for (size_t i = 0; i < shapes.size(); ++i)
		{
			CGraphicsPath* path = context->createGraphicsPath();
			addSVGPath(path, shapes[i].c_str());
			addPath(path, CColor::fromRGBA(benchColour(i)));
		}
	}

private:
	const std::vector<std::string>& shapes;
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

constexpr int kCanvas = 512;

// Draws the artwork every iteration in its own colours (argument 0) or
// tinted toward a unit colour (1), through the image cache or without it.
void drawArtwork600(benchmark::State& state, bool cached)
{
	const auto shapes = makeShapes(600);
	auto context = COffscreenContext::create(CPoint(kCanvas, kCanvas));
	BenchArtwork art(shapes);
	context->beginDraw();
	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	art.buildPaths(context);
	const CRect dest(0, 0, kCanvas, kCanvas);
	const CColor colour = state.range(0) == 0 ? CColor(255, 255, 255, 0) : CColor(0, 117, 255, 255);
	ArtworkImageCache& cache = ArtworkImageCache::get();
	const bool wasEnabled = cache.isEnabled();
	cache.setEnabled(cached);
	for (auto _ : state)
		art.draw(context, dest, 3, colour, false, static_cast<int>(state.range(0)));
	cache.setEnabled(wasEnabled);
	context->endDraw();
}

void BM_DrawArtwork600(benchmark::State& state) { drawArtwork600(state, true); }
BENCHMARK(BM_DrawArtwork600)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The engine itself: every iteration fills the 600 paths.
void BM_DrawArtwork600Engine(benchmark::State& state) { drawArtwork600(state, false); }
BENCHMARK(BM_DrawArtwork600Engine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The baseline: the same outlines as cairo paths made once, then filled
// under the same transform with no engine in between.
void BM_DirectCairoFill600(benchmark::State& state)
{
	const auto shapes = makeShapes(600);
	auto context = COffscreenContext::create(CPoint(kCanvas, kCanvas));
	BenchArtwork art(shapes);
	context->beginDraw();
	art.buildPaths(context);
	const CRect frame = art.getBounds(context);
	CGraphicsTransform t;
	QVPathContainer::createTransform(&t, frame, CRect(0, 0, kCanvas, kCanvas), 0, 0, 3, 0,
	                                 CPoint(kCanvas / 2., kCanvas / 2.));
	context->endDraw();

	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCanvas, kCanvas);
	cairo_t* cr = cairo_create(surface);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY); // as the drawing layer does
	std::vector<std::pair<cairo_path_t*, CColor>> prepared;
	for (const QVPathNode& node : art.getPaths())
	{
		cairo_new_path(cr);
		for (const auto& e : node.path->getElements())
		{
			switch (e.type)
			{
			case CGraphicsPath::Element::kBeginSubpath:
				cairo_move_to(cr, e.point.x, e.point.y);
				break;
			case CGraphicsPath::Element::kLine:
				cairo_line_to(cr, e.point.x, e.point.y);
				break;
			case CGraphicsPath::Element::kBezierCurve:
				cairo_curve_to(cr, e.control1.x, e.control1.y, e.control2.x, e.control2.y, e.point.x,
				               e.point.y);
				break;
			case CGraphicsPath::Element::kCloseSubpath:
				cairo_close_path(cr);
				break;
			default:
				break;
			}
		}
		prepared.emplace_back(cairo_copy_path(cr), node.colour);
	}
	cairo_matrix_t m;
	cairo_matrix_init(&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
	for (auto _ : state)
	{
		for (const auto& [path, colour] : prepared)
		{
			cairo_save(cr);
			cairo_transform(cr, &m);
			cairo_new_path(cr);
			cairo_append_path(cr, path);
			cairo_restore(cr);
			cairo_set_source_rgba(cr, colour.red / 255., colour.green / 255., colour.blue / 255.,
			                      colour.alpha / 255.);
			cairo_fill(cr);
		}
	}
	for (auto& p : prepared)
		cairo_path_destroy(p.first);
	cairo_destroy(cr);
	cairo_surface_destroy(surface);
}
BENCHMARK(BM_DirectCairoFill600)->Unit(benchmark::kMicrosecond);

} // namespace
