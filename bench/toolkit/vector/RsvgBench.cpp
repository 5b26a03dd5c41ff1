// The same 600-shape artwork as an SVG document drawn by librsvg, for
// comparison with the engine (toolkit_vector_bench). Built only where
// librsvg is installed; the program never uses it.

#include "bench/toolkit/vector/BenchShapes.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <string>

namespace {

constexpr int kCanvas = 512;

std::string makeDocument()
{
	// Start points lie between 20 and 980 on both axes, so a 1000-unit box holds each one.
	std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000 1000\">";
	const auto shapes = makeShapes(600);
	for (size_t i = 0; i < shapes.size(); ++i)
	{
		const uint32_t c = benchColour(i);
		char fill[64];
		// The leading quote ends the d attribute opened below. The shift drops the alpha byte and
		// leaves RRGGBB; an alpha of 0x80 is written as 0.5020.
		std::snprintf(fill, sizeof fill, "\" fill=\"#%06x\" fill-opacity=\"%.4f\"/>", c >> 8,
		              (c & 0xFF) / 255.0);
		svg += "<path d=\"" + shapes[i] + fill;
	}
	return svg + "</svg>";
}

void BM_RsvgParse600(benchmark::State& state)
{
	const std::string svg = makeDocument();
	for (auto _ : state)
	{
		RsvgHandle* handle =
		    rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr);
		benchmark::DoNotOptimize(handle);
		// Freed inside the loop, so the timing covers parsing and release, and documents do not
		// pile up over the iterations.
		g_object_unref(handle);
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * svg.size()));
}
BENCHMARK(BM_RsvgParse600);

void BM_RsvgDraw600(benchmark::State& state)
{
	const std::string svg = makeDocument();
	// Parsed once ahead of the loop, so that only rendering is timed.
	RsvgHandle* handle =
	    rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr);
	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCanvas, kCanvas);
	cairo_t* cr = cairo_create(surface);
	// Scales the 1000-unit box by 0.512: a point at 500 lands on pixel 256.
	const RsvgRectangle viewport{0, 0, kCanvas, kCanvas};
	// The surface is not cleared between iterations; each frame blends over the last.
	for (auto _ : state)
		rsvg_handle_render_document(handle, cr, &viewport, nullptr);
	cairo_destroy(cr);
	cairo_surface_destroy(surface);
	g_object_unref(handle);
}
BENCHMARK(BM_RsvgDraw600)->Unit(benchmark::kMicrosecond);

} // namespace
