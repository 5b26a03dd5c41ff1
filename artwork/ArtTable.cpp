#include "artwork/ArtTable.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGradient.h"
#include "platform/gui/CGraphicsPath.h"

namespace art {

void build(QVPathContainer& container, VSTGUI::CDrawContext* context, std::span<const Shape> shapes,
           std::span<const Gradient> gradients)
{
	build(
	    container, [context]() { return context ? context->createGraphicsPath() : nullptr; }, shapes,
	    gradients);
}

void build(QVPathContainer& container, const PathFactory& makePath, std::span<const Shape> shapes,
           std::span<const Gradient> gradients)
{
	if (container.isBuilt())
		return;
	// Gradients first: a shape names its gradient only once it exists.
	for (const Gradient& g : gradients)
	{
		VSTGUI::CGradient* gradient = VSTGUI::CGradient::create(0, 1, VSTGUI::CColor::fromRGBA(g.stop0),
		                                                        VSTGUI::CColor::fromRGBA(g.stop1));
		const double* m = g.matrix;
		QVMatrix matrix{float(m[0]), float(m[1]), float(m[2]), float(m[3]), float(m[4]), float(m[5])};
		const double* n = g.geometry;
		if (g.radial)
			container.addGradient(gradient, g.name, n[0], n[1], n[2], n[3], n[4], matrix);
		else
			container.addGradient(gradient, g.name, n[0], n[1], n[2], n[3], matrix);
	}
	for (const Shape& s : shapes)
	{
		VSTGUI::CGraphicsPath* path = makePath();
		if (!path)
		{
			// A partial drawing would have the wrong count and frame.
			container.freePaths();
			container.freeGradients();
			return;
		}
		const double* n = s.numbers;
		switch (s.kind)
		{
		case Shape::kPath:
			QVPathContainer::addSVGPath(path, s.data);
			break;
		case Shape::kRect:
			path->addRect(VSTGUI::CRect(n[0], n[1], n[2], n[3]));
			break;
		case Shape::kEllipse:
			QVPathContainer::addSVGEllipse(path, n[0], n[1], n[2], n[3]);
			break;
		}
		container.addPath(path, VSTGUI::CColor::fromRGBA(s.rgba), s.id, s.label, s.gradient);
	}
}

} // namespace art
