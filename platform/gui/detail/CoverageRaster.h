// Exact-area coverage of a polygon under the nonzero rule, as an 8-bit mask.
#pragma once

#include <cstdint>
#include <vector>

typedef struct cairo_path cairo_path_t;

namespace VSTGUI::detail {

// Each pixel's coverage is the area of the pixel inside the outline: every
// edge adds its signed area to the cells of the rows it crosses, and a run
// along each row sums them. Where subpaths of one direction overlap, the
// winding is held at one. A pixel crossed by edges of both directions
// within it is an approximation (the mean winding, not the area of nonzero
// winding); nowhere else does it differ from the exact area.
class CoverageRaster
{
public:
	// Starts a clear mask of width x height pixels whose top-left pixel is
	// the device pixel (left, top).
	void begin (int width, int height, double left, double top);
	// An edge in device space; parts outside the mask count as they would
	// inside a larger one.
	void addEdge (double x0, double y0, double x1, double y1);
	// Adds the edges of a flattened path (moves, lines, closes), each open
	// subpath closed as a fill closes it.
	void addFlatPath (const cairo_path_t& path);
	// Writes the coverage, 0 to 255, row by row.
	void finish (uint8_t* mask, int stride);

private:
	void addRowSpans (double x0, double y0, double x1, double y1);

	std::vector<float> cells; // (width + 2) per row
	int width = 0;
	int height = 0;
	double left = 0.;
	double top = 0.;
};

} // namespace VSTGUI::detail
