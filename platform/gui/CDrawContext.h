#pragma once

#include "platform/gui/CBaseObject.h"
#include "platform/gui/CColor.h"
#include "platform/gui/CFontDesc.h"
#include "platform/gui/CGraphicsTransform.h"
#include "platform/gui/CLineStyle.h"
#include "platform/gui/CRect.h"

#include <stack>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

class CBitmap;
class CGradient;
class CGraphicsPath;

// Drawing onto a cairo surface. Coordinates are doubles with y down; the
// current transform maps them to the surface. Drawing calls with non-finite
// coordinates, or with a width or height <= 0 where a size is needed, are
// skipped so that cairo never sees them.
class CDrawContext : public CBaseObject
{
public:
	enum PathDrawMode
	{
		kPathFilled,
		kPathFilledEvenOdd,
		kPathStroked,
	};
	using LinePair = std::pair<CPoint, CPoint>;
	using LineList = std::vector<LinePair>;
	using PointList = std::vector<CPoint>;

	// Draws onto the surface (a reference is kept). surfaceRect is the area
	// of the surface in context coordinates (usually (0, 0, w, h)).
	CDrawContext (cairo_surface_t* surface, const CRect& surfaceRect, double scaleFactor = 1.);
	~CDrawContext () override;

	// Brackets a series of drawing calls (offscreen contexts flush at the end).
	virtual void beginDraw ();
	virtual void endDraw ();

	// Lines and shapes
	void moveTo (const CPoint& point);
	void lineTo (const CPoint& point);
	void drawLine (const LinePair& line);
	void drawLine (const CPoint& start, const CPoint& end) { drawLine (LinePair (start, end)); }
	void drawLines (const LineList& lines);
	// Open polyline through the points.
	void drawPolyline (const PointList& points);
	void drawPolygon (const PointList& polygonPointList, const CDrawStyle drawStyle = kDrawStroked);
	void drawRect (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked);
	void drawArc (const CRect& rect, const float startAngle1, const float endAngle2,
	              const CDrawStyle drawStyle = kDrawStroked);
	void drawEllipse (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked);
	void drawPoint (const CPoint& point, const CColor& color);
	void clearRect (const CRect& rect);
	void drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint (0, 0),
	                 float alpha = 1.f);
	// The bitmap's pixels copied one to one with its top-left on the surface
	// pixel (x, y), whatever the current transform: no resampling, so an
	// image drawn at the surface's own resolution comes back unchanged.
	// Clipped and faded as every primitive.
	void drawBitmapAtPixel (CBitmap* bitmap, int x, int y);

	// State
	void setLineStyle (const CLineStyle& style);
	const CLineStyle& getLineStyle () const { return currentState.lineStyle; }
	void setLineWidth (CCoord width);
	CCoord getLineWidth () const { return currentState.frameWidth; }
	void setDrawMode (CDrawMode mode) { currentState.drawMode = mode; }
	CDrawMode getDrawMode () const { return currentState.drawMode; }
	// Clip in the current space; kept as the surface-space box.
	void setClipRect (const CRect& clip);
	CRect& getClipRect (CRect& clip) const;
	void resetClipRect ();
	void setFillColor (const CColor& color) { currentState.fillColor = color; }
	CColor getFillColor () const { return currentState.fillColor; }
	void setFrameColor (const CColor& color) { currentState.frameColor = color; }
	CColor getFrameColor () const { return currentState.frameColor; }
	void setFontColor (const CColor& color) { currentState.fontColor = color; }
	CColor getFontColor () const { return currentState.fontColor; }
	void setGlobalAlpha (float newAlpha);
	float getGlobalAlpha () const { return currentState.globalAlpha; }
	void saveGlobalState ();
	void restoreGlobalState ();

	// Text. A size or style different from the font's makes a private copy.
	void setFont (const CFontRef font, const CCoord& size = 0, const int32_t& style = -1);
	CFontRef getFont () const { return currentState.font; }
	CCoord getStringWidth (UTF8StringPtr string);
	// Baseline = rect.bottom - (height / 2 - capHeight / 2); no clipping.
	void drawString (UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign = kCenterText,
	                 bool antialias = true);
	// Text starting at the baseline point.
	void drawString (UTF8StringPtr string, const CPoint& point, bool antialias = true);

	// Paths and gradients
	CGraphicsPath* createGraphicsPath ();
	CGraphicsPath* createRoundRectGraphicsPath (const CRect& size, CCoord radius);
	// Glyph outline of the text, baseline-left at (0, ascent); null if no
	// outline can be made.
	CGraphicsPath* createTextPath (const CFontRef font, UTF8StringPtr text);
	void drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode = kPathFilled,
	                       CGraphicsTransform* transformation = nullptr);
	// The transformation applies to the path only; gradient points stay in
	// context space. Non-finite points or radii skip the fill.
	void fillLinearGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
	                         const CPoint& endPoint, bool evenOdd = false,
	                         CGraphicsTransform* transformation = nullptr);
	void fillRadialGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
	                         CCoord radius, const CPoint& originOffset = CPoint (0, 0), bool evenOdd = false,
	                         CGraphicsTransform* transformation = nullptr);
	// Elliptical radial fill: radius.x across, radius.y down.
	void fillRadialGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
	                         const CPoint& radius, const CPoint& originOffset = CPoint (0, 0),
	                         bool evenOdd = false, CGraphicsTransform* transformation = nullptr);

	// Transform stack: the pushed transform applies before the current one.
	void pushTransform (const CGraphicsTransform& transformation);
	void popTransform ();
	const CGraphicsTransform& getCurrentTransform () const { return transformStack.back (); }

	struct Transform
	{
		Transform (CDrawContext& context, const CGraphicsTransform& transformation)
		    : context (context), pushed (!transformation.isInvariant ())
		{
			if (pushed)
				context.pushTransform (transformation);
		}
		~Transform ()
		{
			if (pushed)
				context.popTransform ();
		}
		CDrawContext& context;
		bool pushed;
	};

	double getScaleFactor () const { return scaleFactor; }
	const CRect& getSurfaceRect () const { return surfaceRect; }
	cairo_t* getCairo () const { return cr; }
	cairo_surface_t* getSurface () const { return surface; }

protected:
	struct State
	{
		SharedPointer<CFontDesc> font;
		CColor frameColor{kBlackCColor};
		CColor fillColor{kWhiteCColor};
		CColor fontColor{kWhiteCColor};
		CCoord frameWidth{1.};
		CPoint penLoc{};
		CRect clipRect{}; // surface space
		CLineStyle lineStyle{kLineSolid};
		CDrawMode drawMode{kAliasing};
		float globalAlpha{1.f};
	};

	// Prepares cairo for one primitive: clip, matrix, antialias. Returns
	// false when nothing may be drawn (empty clip, cairo in error).
	bool beginPrimitive (const CGraphicsTransform* extra = nullptr);
	void endPrimitive ();
	void applySource (const CColor& color);
	void applyStroke ();
	// The frame colour and the line style, for a stroke.
	void applyFrame ();
	// Fills and/or strokes the current path as the style asks, keeping it.
	void fillAndStroke (CDrawStyle style);
	// Starts a primitive with the open path through the points; false
	// (nothing begun) for fewer than two points or a non-finite one.
	bool beginPolyline (const PointList& points);
	void appendPath (const CGraphicsPath& path);
	void fillGradient (CGraphicsPath* path, bool evenOdd, CGraphicsTransform* transformation, void* pattern);

	cairo_surface_t* surface{nullptr};
	cairo_t* cr{nullptr};
	CRect surfaceRect;
	double scaleFactor{1.};
	State currentState;
	std::stack<State> globalStatesStack;
	std::vector<CGraphicsTransform> transformStack;
};

// An offscreen context on an ARGB32 image surface cleared to transparent.
class COffscreenContext : public CDrawContext
{
public:
	// Null when the size is below 1 in either direction or not finite.
	static SharedPointer<COffscreenContext> create (const CPoint& size, double scaleFactor = 1.);
	// Older form; the caller owns the returned reference.
	static COffscreenContext* create (class CFrame* frame, CCoord width, CCoord height,
	                                  double scaleFactor = 1.);

	void endDraw () override;
	// The bitmap shares the surface; owned by the context.
	CBitmap* getBitmap () const { return bitmap; }
	CCoord getWidth () const;
	CCoord getHeight () const;

	~COffscreenContext () override;

private:
	explicit COffscreenContext (CBitmap* bitmap);
	CBitmap* bitmap;
};

} // namespace VSTGUI
