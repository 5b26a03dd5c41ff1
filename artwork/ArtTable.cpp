/*
 * Turns a drawing's static records into gradients and paths inside a container. The overload with
 * a context only wraps it as a path factory; the other does the work, adding gradients, then
 * shapes in table order, and undoing everything if a path cannot be made.
 */
#include "artwork/ArtTable.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGradient.h"
#include "platform/gui/CGraphicsPath.h"

namespace art {

namespace {

const char* textAt(const Drawing& drawing, uint32_t offset)
{
	// Offset 0 is a real text, the first one; only kNoText gives null.
	return offset == kNoText ? nullptr : drawing.text + offset;
}

} // namespace

void build(QVPathContainer& container, VSTGUI::CDrawContext* context, const Drawing& drawing)
{
	// A null context yields null paths, so it ends in the same undo as a failed path.
	build(
	    container, [context]() { return context ? context->createGraphicsPath() : nullptr; }, drawing);
}

void build(QVPathContainer& container, const PathFactory& makePath, const Drawing& drawing)
{
	if (container.isBuilt())
		return;
	// Gradients first: a shape names its gradient only once it exists.
	for (const Gradient& g : drawing.gradients)
	{
		VSTGUI::CGradient* gradient = VSTGUI::CGradient::create(0, 1, VSTGUI::CColor::fromRGBA(g.stop0),
		                                                        VSTGUI::CColor::fromRGBA(g.stop1));
		const double* m = g.matrix;
		QVMatrix matrix{float(m[0]), float(m[1]), float(m[2]), float(m[3]), float(m[4]), float(m[5])};
		const double* n = g.geometry;
		const char* name = textAt(drawing, g.name);
		// Radial gradients use all five geometry numbers, linear ones the first four.
		if (g.radial)
			container.addGradient(gradient, name, n[0], n[1], n[2], n[3], n[4], matrix);
		else
			container.addGradient(gradient, name, n[0], n[1], n[2], n[3], matrix);
	}
	for (const Shape& s : drawing.shapes)
	{
		VSTGUI::CGraphicsPath* path = makePath();
		if (!path)
		{
			// A partial drawing would have the wrong count and frame.
			container.freePaths();
			// Gradients go too, or the next attempt would add them a second time.
			container.freeGradients();
			return;
		}
		const double* n = s.numbers;
		switch (s.kind)
		{
		case Shape::kPath:
			QVPathContainer::addSVGPath(path, textAt(drawing, s.data));
			break;
		case Shape::kRect:
			path->addRect(VSTGUI::CRect(n[0], n[1], n[2], n[3]));
			break;
		case Shape::kEllipse:
			QVPathContainer::addSVGEllipse(path, n[0], n[1], n[2], n[3]);
			break;
		}
		container.addPath(path, VSTGUI::CColor::fromRGBA(s.rgba), textAt(drawing, s.id),
		                  textAt(drawing, s.label), textAt(drawing, s.gradient));
	}
}

} // namespace art
