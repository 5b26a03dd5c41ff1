// Elliptical arc of a CGraphicsPath element in parametric form, shared by
// the cairo replay and the bounding box.
#pragma once

#include "platform/gui/CRect.h"

namespace VSTGUI::detail {

struct ArcGeometry
{
	CPoint center;
	double rx{0.};
	double ry{0.};
	double t0{0.}; // parametric start angle (radians)
	double t1{0.}; // parametric end angle; t1 >= t0 when clockwise, t1 <= t0 otherwise
	bool clockwise{true};

	CPoint pointAt (double t) const;
	CPoint start () const { return pointAt (t0); }
	CPoint end () const { return pointAt (t1); }
	bool degenerate () const { return !(rx > 0.) || !(ry > 0.); }
};

// Angles in degrees (0 = 3 o'clock, growing clockwise on screen); the polar
// angles are mapped onto the ellipse's parametric angles.
ArcGeometry makeArcGeometry (const CRect& rect, double startDeg, double endDeg, bool clockwise);

bool isFinite (const CPoint& p);
bool isFinite (const CRect& r);

} // namespace VSTGUI::detail
