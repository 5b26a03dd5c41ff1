#include "platform/gui/detail/ArcGeometry.h"

#include <cmath>

namespace VSTGUI::detail {

namespace {
constexpr double kPi = 3.141592653589793;

// Parametric angle of the ellipse point at the polar angle, kept in the same
// turn as the polar angle so that sweeps of a full turn survive.
double parametric (double polar, double rx, double ry)
{
	if (rx == ry)
		return polar;
	double t = std::atan2 (std::sin (polar) * rx, std::cos (polar) * ry);
	return t + 2. * kPi * std::round ((polar - t) / (2. * kPi));
}
} // namespace

CPoint ArcGeometry::pointAt (double t) const
{
	return {center.x + rx * std::cos (t), center.y + ry * std::sin (t)};
}

ArcGeometry makeArcGeometry (const CRect& rect, double startDeg, double endDeg, bool clockwise)
{
	CRect r (rect);
	r.normalize ();
	ArcGeometry a;
	a.center = r.getCenter ();
	a.rx = r.getWidth () / 2.;
	a.ry = r.getHeight () / 2.;
	a.clockwise = clockwise;
	a.t0 = parametric (startDeg * kPi / 180., a.rx, a.ry);
	a.t1 = parametric (endDeg * kPi / 180., a.rx, a.ry);
	if (!std::isfinite (a.t0) || !std::isfinite (a.t1) || !isFinite (rect))
	{
		a = ArcGeometry ();
		return a;
	}
	// Same sweep rule as cairo_arc / cairo_arc_negative.
	if (clockwise && a.t1 < a.t0)
		a.t1 += 2. * kPi * std::ceil ((a.t0 - a.t1) / (2. * kPi));
	else if (!clockwise && a.t1 > a.t0)
		a.t1 -= 2. * kPi * std::ceil ((a.t1 - a.t0) / (2. * kPi));
	return a;
}

bool isFinite (const CPoint& p) { return std::isfinite (p.x) && std::isfinite (p.y); }

bool isFinite (const CRect& r)
{
	return std::isfinite (r.left) && std::isfinite (r.top) && std::isfinite (r.right) &&
	       std::isfinite (r.bottom);
}

} // namespace VSTGUI::detail
