#pragma once
// Table-driven building of an artwork class: the generated sources under
// artwork/generated/ hold each drawing as static shape and gradient records,
// and every class's buildPaths hands them to art::build.

#include "toolkit/vector/QVPathContainer.h"

#include <cstdint>
#include <functional>
#include <span>

namespace art {

// One shape in drawing order: path data for addSVGPath, or a rectangle
// (left, top, right, bottom) for CGraphicsPath::addRect, or an ellipse
// (cx, cy, rx, ry) for addSVGEllipse. Null names are stored empty.
struct Shape
{
	enum Kind
	{
		kPath,
		kRect,
		kEllipse
	};
	Kind kind;
	const char* data;
	double numbers[4];
	uint32_t rgba;
	const char* id;
	const char* label;
	const char* gradient;
};

// A two-stop gradient (stops at 0 and 1). Linear geometry: x1, x2, y1, y2;
// radial geometry: cx, cy, r, dx, dy. The matrix is a, b, c, d, e, f.
struct Gradient
{
	const char* name;
	bool radial;
	uint32_t stop0;
	uint32_t stop1;
	double geometry[5];
	double matrix[6];
};

using PathFactory = std::function<VSTGUI::CGraphicsPath*()>;

// Adds the gradients, then the shapes, unless the container already holds
// shapes. When the context is null or cannot make a path, everything added
// so far is freed and the artwork stays empty, so a later pass builds it
// whole (never with a shape missing).
void build(QVPathContainer& container, VSTGUI::CDrawContext* context, std::span<const Shape> shapes,
           std::span<const Gradient> gradients);
// The same with the paths taken from makePath.
void build(QVPathContainer& container, const PathFactory& makePath, std::span<const Shape> shapes,
           std::span<const Gradient> gradients);

} // namespace art
