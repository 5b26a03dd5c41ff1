#pragma once
// Path drawing shared by the controls' faces.

#include "platform/gui/CColor.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"
#include "platform/gui/CRect.h"

#include <initializer_list>

namespace controlpaint {

// Fills a rounded rectangle; the plain rectangle when the context makes no path.
void fillRoundRect(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, double radius,
                   const VSTGUI::CColor& colour);

// One open polyline of the points.
void addPolyline(VSTGUI::CGraphicsPath* path, std::initializer_list<VSTGUI::CPoint> points);

// A line between two points given as fractions of the rect.
void addLine(VSTGUI::CGraphicsPath* path, const VSTGUI::CRect& rect, double x1, double y1, double x2,
             double y2);

// Strokes the path once in each colour, in the context's line width. A
// null path (a context that makes none) draws nothing.
void strokeInEach(VSTGUI::CDrawContext* context, VSTGUI::CGraphicsPath* path,
                  std::initializer_list<VSTGUI::CColor> colours);

// Strokes the path in the colour with the line width.
void strokePath(VSTGUI::CDrawContext* context, VSTGUI::CGraphicsPath* path, const VSTGUI::CColor& colour,
                double width);

// A line icon: a new path that build fills, stroked in the colour with the
// line width. A context that makes no path draws nothing.
template <class Build>
void strokeIcon(VSTGUI::CDrawContext* context, const VSTGUI::CColor& colour, double width, Build build)
{
	auto path = VSTGUI::owned(context->createGraphicsPath());
	if (!path)
		return;
	build(path.get());
	strokePath(context, path.get(), colour, width);
}

// The centred square (or rectangle of the ratio) of frac of the rect: the
// place of a line icon.
VSTGUI::CRect iconSquare(const VSTGUI::CRect& rect, double frac, double ratio = 1);

// The recessed box of the check boxes in the context's line width: a dark
// upper and a light lower edge, the face in the box colour and, when a mark
// colour is given, the tick. The tick's line width is markWidth.
void drawCheckBox(VSTGUI::CDrawContext* context, const VSTGUI::CRect& box, const VSTGUI::CColor& boxColour,
                  const VSTGUI::CColor* markColour, double markWidth);

} // namespace controlpaint
