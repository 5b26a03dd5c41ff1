#pragma once

#include "platform/gui/CBaseObject.h"
#include "platform/gui/CColor.h"
#include "platform/gui/CGraphicsTransform.h"
#include "platform/gui/CRect.h"

#include <vector>

namespace VSTGUI {

class CGradient;

// A vector path recorded as elements in double precision and replayed into
// the drawing back end at use, so one path can be drawn many times and be
// measured exactly.
class CGraphicsPath : public CBaseObject
{
public:
	struct Element
	{
		enum Type
		{
			kBeginSubpath,
			kLine,
			kBezierCurve,
			kArc,
			kEllipse,
			kRect,
			kCloseSubpath,
		};
		Type type;
		CPoint point;          // kBeginSubpath, kLine: the point; kBezierCurve: the end point
		CPoint control1;       // kBezierCurve
		CPoint control2;       // kBezierCurve
		CRect rect;            // kArc, kEllipse, kRect
		double startAngle{0.}; // kArc, degrees, 0 = 3 o'clock
		double endAngle{0.};
		bool clockwise{true}; // kArc: increasing angle on screen
	};
	using ElementList = std::vector<Element>;

	CGraphicsPath () = default;

	// A new two-stop gradient, reference count 1.
	CGradient* createGradient (double color1Start, double color2Start, const CColor& color1,
	                           const CColor& color2);

	void beginSubpath (const CPoint& start);
	void addLine (const CPoint& to);
	void addBezierCurve (const CPoint& control1, const CPoint& control2, const CPoint& end);
	// Joins the current subpath with a line, or starts one if there is none.
	void addArc (const CRect& rect, double startAngle, double endAngle, bool clockwise);
	void addEllipse (const CRect& rect);
	void addRect (const CRect& rect);
	// Starts at (right - radius, top); a radius <= 0 gives a plain rect.
	void addRoundRect (const CRect& rect, CCoord radius);
	void addPath (const CGraphicsPath& path, CGraphicsTransform* transformation = nullptr);
	void closeSubpath ();

	// Tight box of the geometry including curve and arc extrema; (0,0,0,0)
	// for an empty path.
	CRect getBoundingBox () const;
	CPoint getCurrentPosition () const;
	bool hitTest (const CPoint& p, bool evenOddFilled = false,
	              CGraphicsTransform* transformation = nullptr) const;

	const ElementList& getElements () const { return elements; }
	bool isEmpty () const { return elements.empty (); }
	void clear () { elements.clear (); }

private:
	// Appends an element of one point or one (normalised) rectangle; a
	// non-finite one is dropped.
	void addPointElement (Element::Type type, const CPoint& point);
	void addBoxElement (Element::Type type, const CRect& rect);

	ElementList elements;
};

} // namespace VSTGUI
