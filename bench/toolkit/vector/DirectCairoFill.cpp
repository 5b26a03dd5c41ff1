// BM_DirectCairoFill600: the 600 test shapes filled by cairo itself, no
// engine in between. It measures the machine's cairo and nothing of ours, so
// the programs whose figures depend on the machine (the vector engine, the
// editor in a real X window, the copy to the X server) register it too: a
// figure given with the fill measured in the same run can be compared with
// another machine's by their ratio.

#include "bench/toolkit/vector/BenchArtwork.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <utility>
#include <vector>

using namespace VSTGUI;

namespace {

// The same outlines as cairo paths made once, then filled under the
// transform the engine uses, with no engine in between.
void BM_DirectCairoFill600(benchmark::State& state)
{
	const auto shapes = makeShapes(600);
	auto context = COffscreenContext::create(CPoint(kBenchCanvas, kBenchCanvas));
	BenchArtwork art(shapes);
	context->beginDraw();
	art.buildPaths(context);
	const CRect frame = art.getBounds(context);
	CGraphicsTransform t;
	QVPathContainer::createTransform(&t, frame, CRect(0, 0, kBenchCanvas, kBenchCanvas), 0, 0, 3, 0,
	                                 CPoint(kBenchCanvas / 2., kBenchCanvas / 2.));
	context->endDraw();

	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kBenchCanvas, kBenchCanvas);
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
