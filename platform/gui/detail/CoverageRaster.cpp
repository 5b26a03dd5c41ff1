/*
 * Computes antialiased polygon coverage by accumulating signed areas. After begin clears the
 * cells, each edge is cut at the mask's sides, split by rows, and stored as differences between
 * neighbouring pixels; finish then sums each row from the left to get the winding. Edges may come
 * in any order, but a subpath has to be closed, or its winding would run on to the right end of
 * the rows.
 */
#include "platform/gui/detail/CoverageRaster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace VSTGUI::detail {

void CoverageRaster::begin (int w, int h, double x, double y)
{
	width = std::max (w, 0);
	height = std::max (h, 0);
	left = x;
	top = y;
	// The two spare cells take what an edge at x = width writes to row[width] and row[width + 1];
	// finish does not read them.
	cells.assign (static_cast<size_t> (width + 2) * static_cast<size_t> (height), 0.f);
}

void CoverageRaster::addEdge (double x0, double y0, double x1, double y1)
{
	x0 -= left;
	x1 -= left;
	y0 -= top;
	y1 -= top;
	if (y0 == y1 || !std::isfinite (x0 + x1 + y0 + y1))
		return;
	// What lies left of the mask covers each pixel of its rows as an edge at
	// its left side would; what lies right of it covers none. So the edge is
	// cut where it crosses either side and each piece held inside.
	const double w = width;
	// Holds the start, at most two crossings and the end. With width 10, an edge from x = -5 to 15
	// is cut at 0.25 and 0.75: the first piece is held at x = 0 and the last at x = 10.
	double cuts[4] = {0.};
	int n = 1;
	for (const double side : {0., w})
		if ((x0 < side) != (x1 < side))
			cuts[n++] = (side - x0) / (x1 - x0);
	// An edge running right to left meets the right side first, so its crossings come out in
	// reverse.
	if (n == 3 && cuts[1] > cuts[2])
		std::swap (cuts[1], cuts[2]);
	cuts[n++] = 1.;
	for (int i = 0; i + 1 < n; ++i)
	{
		const double ta = cuts[i], tb = cuts[i + 1];
		const double xa = std::clamp (x0 + (x1 - x0) * ta, 0., w);
		const double xb = std::clamp (x0 + (x1 - x0) * tb, 0., w);
		addRowSpans (xa, y0 + (y1 - y0) * ta, xb, i + 2 == n ? y1 : y0 + (y1 - y0) * tb);
	}
}

void CoverageRaster::addRowSpans (double x0, double y0, double x1, double y1)
{
	if (y0 == y1)
		return;
	// Downward edges add and upward edges subtract, so the two sides of a shape cancel past its
	// right edge.
	float dir = 1.f;
	if (y0 > y1)
	{
		std::swap (x0, x1);
		std::swap (y0, y1);
		dir = -1.f;
	}
	const int first = static_cast<int> (std::max (0., std::floor (y0)));
	const int end = static_cast<int> (std::min (static_cast<double> (height), std::ceil (y1)));
	const double dxdy = (x1 - x0) / (y1 - y0);
	const double w = width;
	const int rowCells = width + 2;
	for (int y = first; y < end; ++y)
	{
		const double ya = std::max (static_cast<double> (y), y0);
		const double yb = std::min (y + 1., y1);
		// Rounding could put x slightly past a side, and the cell index with it.
		const double xa = std::clamp (x0 + (ya - y0) * dxdy, 0., w);
		const double xb = std::clamp (x0 + (yb - y0) * dxdy, 0., w);
		const float d = static_cast<float> (yb - ya) * dir;
		const double lo = std::min (xa, xb), hi = std::max (xa, xb);
		const double loFloor = std::floor (lo);
		const int loCell = static_cast<int> (loFloor);
		const int hiCell = static_cast<int> (std::ceil (hi));
		float* row = cells.data () + static_cast<size_t> (y) * rowCells;
		// A downward edge at x = 2.25 through a full row adds 0.75 to cell 2 and 0.25 to cell 3,
		// so the sum is 0.75 at pixel 2 and 1 from pixel 3 on.
		if (hiCell <= loCell + 1)
		{
			// Within one column: this pixel gets its part right of the
			// edge's mean x, every pixel after it the whole.
			const float leftPart = static_cast<float> ((xa + xb) / 2. - loFloor);
			row[loCell] += d * (1.f - leftPart);
			row[loCell + 1] += d * leftPart;
			continue;
		}
		// Across columns: a triangle in the first and last pixel crossed,
		// an even step in each between.
		const double s = 1. / (hi - lo);
		// For x from 0.5 to 2.5 over a full row, s is 0.5 and both triangles are 0.0625. The cells
		// get 0.0625, 0.4375, 0.4375 and 0.0625, which sum along the row to 0.0625, 0.5, 0.9375
		// and 1.
		const double loFrac = lo - loFloor;
		const double firstArea = 0.5 * s * (1. - loFrac) * (1. - loFrac);
		const double hiFrac = hi - (hiCell - 1);
		const double lastArea = 0.5 * s * hiFrac * hiFrac;
		row[loCell] += d * static_cast<float> (firstArea);
		if (hiCell == loCell + 2)
			row[loCell + 1] += d * static_cast<float> (1. - firstArea - lastArea);
		else
		{
			// The running sum wanted at the second pixel; its cell gets the difference from the
			// first.
			const double second = s * (1.5 - loFrac);
			row[loCell + 1] += d * static_cast<float> (second - firstArea);
			const float step = d * static_cast<float> (s);
			for (int x = loCell + 2; x < hiCell - 1; ++x)
				row[x] += step;
			const double beforeLast = second + (hiCell - loCell - 3) * s;
			row[hiCell - 1] += d * static_cast<float> (1. - beforeLast - lastArea);
		}
		row[hiCell] += d * static_cast<float> (lastArea);
	}
}

void CoverageRaster::addFlatPath (const cairo_path_t& path)
{
	bool open = false;
	double startX = 0., startY = 0., lastX = 0., lastY = 0.;
	// The subpath stays open after a close, so a line that follows starts from its start point.
	// Closing again adds nothing, as the edge then has no height.
	const auto closeSubpath = [&] {
		if (open)
			addEdge (lastX, lastY, startX, startY);
		lastX = startX;
		lastY = startY;
	};
	for (int i = 0; i < path.num_data; i += std::max (path.data[i].header.length, 1))
	{
		const cairo_path_data_t& head = path.data[i];
		if (head.header.length < 2 && head.header.type != CAIRO_PATH_CLOSE_PATH)
			continue;
		switch (head.header.type)
		{
		case CAIRO_PATH_MOVE_TO:
			closeSubpath ();
			startX = lastX = path.data[i + 1].point.x;
			startY = lastY = path.data[i + 1].point.y;
			open = true;
			break;
		case CAIRO_PATH_LINE_TO:
			if (open)
				addEdge (lastX, lastY, path.data[i + 1].point.x, path.data[i + 1].point.y);
			else
			{
				startX = path.data[i + 1].point.x;
				startY = path.data[i + 1].point.y;
				open = true;
			}
			lastX = path.data[i + 1].point.x;
			lastY = path.data[i + 1].point.y;
			break;
		case CAIRO_PATH_CLOSE_PATH:
			closeSubpath ();
			break;
		default: // a flattened path has no curves
			break;
		}
	}
	closeSubpath ();
}

void CoverageRaster::finish (uint8_t* mask, int stride)
{
	const int rowCells = width + 2;
	for (int y = 0; y < height; ++y)
	{
		const float* row = cells.data () + static_cast<size_t> (y) * rowCells;
		uint8_t* out = mask + static_cast<ptrdiff_t> (y) * stride;
		float winding = 0.f;
		for (int x = 0; x < width; ++x)
		{
			winding += row[x];
			// The absolute value makes either drawing direction fill, and the limit keeps overlaps
			// at full coverage. A winding of 0.5 is written as 128.
			const float c = std::min (std::fabs (winding), 1.f);
			out[x] = static_cast<uint8_t> (c * 255.f + 0.5f);
		}
	}
}

} // namespace VSTGUI::detail
