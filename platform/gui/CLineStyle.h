/*
 * A plain value type for how a line is stroked. The setters store what they are given without
 * checking it, and two styles are equal when all their fields are.
 */
#pragma once

#include "platform/gui/GuiTypes.h"

#include <vector>

namespace VSTGUI {

// Caps, joins and an optional dash pattern; dash lengths are multiples of the
// line width.
class CLineStyle
{
public:
	enum LineCap
	{
		kLineCapButt = 0,
		kLineCapRound,
		kLineCapSquare
	};
	enum LineJoin
	{
		kLineJoinMiter = 0,
		kLineJoinRound,
		kLineJoinBevel
	};
	using CoordVector = std::vector<CCoord>;

	CLineStyle (LineCap cap = kLineCapButt, LineJoin join = kLineJoinMiter, CCoord dashPhase = 0.,
	            const CoordVector& dashLengths = {})
	    : cap (cap), join (join), dashPhase (dashPhase), dashLengths (dashLengths)
	{}

	LineCap getLineCap () const { return cap; }
	LineJoin getLineJoin () const { return join; }
	CCoord getDashPhase () const { return dashPhase; }
	const CoordVector& getDashLengths () const { return dashLengths; }
	void setLineCap (LineCap c) { cap = c; }
	void setLineJoin (LineJoin j) { join = j; }
	void setDashPhase (CCoord p) { dashPhase = p; }
	void setDashLengths (const CoordVector& d) { dashLengths = d; }

	bool operator== (const CLineStyle& o) const
	{
		// Coordinates compare exactly and dash lengths in order, so {2, 1} and {1, 2} are
		// different styles.
		return cap == o.cap && join == o.join && dashPhase == o.dashPhase && dashLengths == o.dashLengths;
	}
	bool operator!= (const CLineStyle& o) const { return !(*this == o); }

private:
	LineCap cap;
	LineJoin join;
	CCoord dashPhase;
	CoordVector dashLengths;
};

// extern makes these declarations of shared objects; a plain const at namespace scope would be a
// separate object in each including source file.
extern const CLineStyle kLineSolid;
extern const CLineStyle kLineOnOffDash;

} // namespace VSTGUI
