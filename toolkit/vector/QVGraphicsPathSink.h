/*
 * Forwards each path command straight to a graphics path, so parsed path data is appended to what
 * the path already holds.
 */
#pragma once
// Replays read path data into a graphics path.

#include "platform/gui/CGraphicsPath.h"
#include "toolkit/vector/SVGPathData.h"

class QVGraphicsPathSink final : public QVPathSink
{
public:
	explicit QVGraphicsPathSink(VSTGUI::CGraphicsPath& p) : path(p) {}

	void beginSubpath(double x, double y) override { path.beginSubpath(VSTGUI::CPoint(x, y)); }
	void addLine(double x, double y) override { path.addLine(VSTGUI::CPoint(x, y)); }
	void addBezierCurve(double c1x, double c1y, double c2x, double c2y, double x, double y) override
	{
		path.addBezierCurve(VSTGUI::CPoint(c1x, c1y), VSTGUI::CPoint(c2x, c2y), VSTGUI::CPoint(x, y));
	}
	void closeSubpath() override { path.closeSubpath(); }

private:
	// Not owned: the path must outlive the sink.
	VSTGUI::CGraphicsPath& path;
};
