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

// Owns a path made by a context for one drawing step.
class ScopedPath
{
public:
	explicit ScopedPath(VSTGUI::CDrawContext* context) : path(context->createGraphicsPath()) {}
	~ScopedPath()
	{
		if (path)
			path->forget();
	}
	ScopedPath(const ScopedPath&) = delete;
	ScopedPath& operator=(const ScopedPath&) = delete;

	VSTGUI::CGraphicsPath* operator->() const { return path; }
	VSTGUI::CGraphicsPath* get() const { return path; }
	explicit operator bool() const { return path != nullptr; }

private:
	VSTGUI::CGraphicsPath* path;
};

} // namespace controlpaint
