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

} // namespace controlpaint
