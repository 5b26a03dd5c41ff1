#pragma once
// Table-driven building of an artwork class: the generated sources under
// artwork/generated/ hold each drawing as static shape and gradient records,
// and every class's buildPaths hands them to art::build.

#include "toolkit/vector/QVPathContainer.h"

#include <cstdint>
#include <functional>
#include <span>

namespace art {

// The texts of a drawing's records (path data, ids, labels, gradient names)
// are offsets into the one text of the drawing, kNoText where there is
// none: the records hold no pointer, so that the module's loader has
// nothing to relocate in them and leaves their pages as the file has them,
// untouched until a drawing is built.
inline constexpr uint32_t kNoText = 0xFFFFFFFFu;

// One shape in drawing order: path data for addSVGPath, or a rectangle
// (left, top, right, bottom) for CGraphicsPath::addRect, or an ellipse
// (cx, cy, rx, ry) for addSVGEllipse. Names without a text are stored empty.
struct Shape
{
	enum Kind
	{
		kPath,
		kRect,
		kEllipse
	};
	Kind kind;
	uint32_t data;
	double numbers[4];
	uint32_t rgba;
	uint32_t id;
	uint32_t label;
	uint32_t gradient;
};

// A two-stop gradient (stops at 0 and 1). Linear geometry: x1, x2, y1, y2;
// radial geometry: cx, cy, r, dx, dy. The matrix is a, b, c, d, e, f.
struct Gradient
{
	uint32_t name;
	bool radial;
	uint32_t stop0;
	uint32_t stop1;
	double geometry[5];
	double matrix[6];
};

// One drawing's records and the text they point into, gathered where the
// drawing is built (a record of pointers made at load would be relocated).
struct Drawing
{
	const char* text;
	std::span<const Shape> shapes;
	std::span<const Gradient> gradients;
};

using PathFactory = std::function<VSTGUI::CGraphicsPath*()>;

// Adds the gradients, then the shapes, unless the container already holds
// shapes. When the context is null or cannot make a path, everything added
// so far is freed and the artwork stays empty, so a later pass builds it
// whole (never with a shape missing).
void build(QVPathContainer& container, VSTGUI::CDrawContext* context, const Drawing& drawing);
// The same with the paths taken from makePath.
void build(QVPathContainer& container, const PathFactory& makePath, const Drawing& drawing);

} // namespace art
