#pragma once
// Stateless drawing and rectangle-geometry helpers inherited by the views,
// the controls and the editor.
//
// Alignment codes place one rectangle in or on another: 0 top-left, 1 top
// centre, 2 and 4 left edge centred vertically, 3 centred, 5 right edge
// centred vertically, 8 bottom-right, 9 bottom-left, 10 bottom centre,
// 11 top-right, 12 top centre, anything else top-left. The operations read
// some codes differently; each says how. The whole layout of the interface
// is written in these calls, so the readings must not be "tidied up".

#include "platform/gui/CColor.h"
#include "platform/gui/CPoint.h"
#include "platform/gui/CRect.h"

#include <cstddef>
#include <cstdint>

namespace VSTGUI {
class CDrawContext;
class CGradient;
class CGraphicsPath;
} // namespace VSTGUI

class QVDrawTools
{
public:
	using CRect = VSTGUI::CRect;
	using CPoint = VSTGUI::CPoint;
	using CColor = VSTGUI::CColor;
	using CDrawContext = VSTGUI::CDrawContext;
	using CGraphicsPath = VSTGUI::CGraphicsPath;
	using CGradient = VSTGUI::CGradient;

	// --- Cutting rectangles ---

	// fracW x W by fracH x H (fracH -1 copies fracW), placed inside rect by
	// align (6 and 7 top-left), then moved down by offY and right by offX
	// times its own new height and width. The flag has no effect.
	static CRect getSmallerRect(const CRect& rect, double fracW, double fracH, int align, bool flag = false,
	                            double offY = 0, double offX = 0);
	// rect made dx narrower and dy lower (dy -1 copies dx), centred.
	static CRect getSmallerRect(CRect rect, int dx, int dy);
	// Guards the two forms above against a call with three doubles.
	static CRect getSmallerRect(CRect rect, double, double) = delete;
	// rect made dx narrower and dy lower (dy -1 copies dx), placed by align
	// (1, 2 and 9 read as top-left here), then moved by offX, offY pixels.
	static CRect getSmallerPx(const CRect& rect, double dx, double dy, int align, double offX = 0,
	                          double offY = 0);
	static CRect getSmallerRectConst(const CRect& rect, double fracW, double fracH);
	static CRect getBiggerRect(CRect rect, int dx, int dy);
	// The largest rect of the aspect (width / height) inside rect.
	static CRect getShapedRect(const CRect& rect, double aspect, int align);
	// All four coordinates times factor (about the origin).
	static CRect getScaledRect(const CRect& rect, double factor);
	static CRect combineRects(const CRect& a, const CRect& b);
	// The single-precision scale that fits src into dest with kept aspect.
	static float getFitScale(const CRect& src, const CRect& dest);

	// --- Moving rectangles ---

	// a, size kept, moved onto b by align in this operation's reading.
	static CRect centerRectOnRect(CRect a, const CRect& b, int align);
	// A w x h rect (h -1 copies w) starting at rect's top-left, then placed
	// with centerRectOnRect's reading.
	static CRect makeRectOnSize(const CRect& rect, double w, double h, int align);
	static CRect setCenterOnPoint(CRect rect, const CPoint& point);
	static CRect setCenterOnPoint(const CRect& rect, double fx, double fy, const CRect& ref);
	// Moves rect, size kept, into bounds: left, then right, top, bottom.
	static void constrainRectInRect(CRect& rect, const CRect& bounds);

	// --- Points and tests ---

	static CPoint getPointOnRect(const CRect& rect, double fx, double fy);
	static CPoint getPoint(const CRect& rect, double fx, double fy) { return getPointOnRect(rect, fx, fy); }
	// Corner points for one-pixel lines.
	static CPoint gtl(const CRect& r) { return CPoint(r.left, r.top + 1); }
	static CPoint gtr(const CRect& r) { return CPoint(r.right - 1, r.top + 1); }
	static CPoint gbl(const CRect& r) { return CPoint(r.left, r.bottom); }
	static CPoint gbr(const CRect& r) { return CPoint(r.right - 1, r.bottom); }
	static double getRealWidth(const CRect& r) { return gtr(r).x - gtl(r).x; }
	static double getRealHeight(const CRect& r) { return gbr(r).y - gtl(r).y; }
	// Every edge counts as inside.
	static bool isInside(const CPoint& p, const CRect& r);
	// The point at angle on the ellipse inscribed in rect; 0 is to the
	// right, positive angles turn clockwise on screen.
	static CPoint getPointOnCircle(const CRect& rect, double angle, bool inDegrees, bool invert);
	// 1 or less means inside the ellipse inscribed in rect.
	static float isPointInsideEllipse(const CRect& rect, const CPoint& p);
	static float getSlope(const CPoint& a, const CPoint& b);
	static float normalize(double value);

	// --- Colours ---

	// alpha times max(0, factor), truncated; a factor above 1 keeps colour.
	static CColor alpha(CColor colour, double factor);
	// Per channel a + trunc((b - a) x t); t <= 0 gives a, t >= 1 gives b.
	static CColor cb(const CColor& a, const CColor& b, double t);
	static CColor getRGBA(uint32_t rgba) { return CColor::fromRGBA(rgba); }
	// The colour with G's hue, the product of the saturations and a
	// lightness shifted toward G's; greys stay grey. Alpha is N's when G is
	// opaque, else G's.
	static CColor tint(const CColor& n, const CColor& g);
	static bool isNoColour(const CColor& c) { return c == VSTGUI::kTransparentCColor; }

	// --- Text ---

	// "<prefix> a.b.c.d", or "<prefix> a.b.c build d"; cut to size.
	static void makeVersionString(const char* prefix, char* out, std::size_t size, int a, int b, int c, int d,
	                              bool build);
	// The four numbers from the bytes of value, highest first.
	static void makeVersionString(const char* prefix, char* out, std::size_t size, uint32_t value,
	                              bool build);

	// --- Painted faces ---

	// The bevelled panel: frame, back colour and bevel ring. A clip inside
	// the flat face is filled plainly, with the same pixels.
	static void drawBasicPanel(CDrawContext* ctx, CRect rect, double frameWidth, double radius, double scale,
	                           const CColor& frameColour, const CColor& backColour, bool noFrame, bool dim);
	// The level meters' picture: a horizontal ramp from x = 0 to width, dark
	// brown, amber, brown, dark brown, filled into path.
	static void fillMeterRamp(CDrawContext* ctx, CGraphicsPath* path, double width);
	static void drawGlass(CDrawContext* ctx, const CRect& rect, double radius, double whiteAlpha,
	                      double blackAlpha, bool ignoredFlag, bool invert);
	static void drawGlass(CDrawContext* ctx, CGraphicsPath* path, const CRect& rect, double alphaValue,
	                      bool ignoredFlag, bool invert);
	// Keeps the path and gradient in the caller's variables; the caller
	// releases both.
	static void drawGlassCached(CDrawContext* ctx, const CRect& rect, CGraphicsPath*& path,
	                            CGradient*& gradient, double radius, double whiteAlpha, double blackAlpha,
	                            bool ignoredFlag, bool invert);
	static void drawRoundedRect(CDrawContext* ctx, const CRect& rect, const CColor& fillColour,
	                            const CColor& frameColour, double lineWidth, double radiusFactor);
	static void drawBorders(CDrawContext* ctx, const CRect& rect, double width, const CColor& colour,
	                        int ignored = 0);
	// Recessed face; returns the content rect. radius -1 means lineWidth.
	static CRect makeFlushButton(CDrawContext* ctx, const CRect& rect, double lineWidth, double radius,
	                             const CColor& faceColour, bool pressed);
	// Raised face; colour receives its alpha times strength. Returns the
	// content rect. radius -1 means lineWidth.
	static CRect makeHoverButton(CDrawContext* ctx, const CRect& rect, double lineWidth, double radius,
	                             CColor& colour, double strength, float glass, bool outline, bool pressed);
	static void drawPanel(CDrawContext* ctx, const CRect& rect, const CColor& colour, double radius,
	                      double inset, bool flat);
	// Open half outlines of a rounded rect; the caller owns the new path.
	static CGraphicsPath* createShadingPathTop(CDrawContext* ctx, const CRect& rect, double radius,
	                                           double lineWidth);
	static CGraphicsPath* createShadingPathBottom(CDrawContext* ctx, const CRect& rect, double radius,
	                                              double lineWidth);
	static void drawShading_two(CDrawContext* ctx, CRect rect, const CColor& colour1, const CColor& colour2,
	                            float radius, float thickness);
	// A downward equilateral triangle of side W with rounded corners.
	static void makeTrianglePath(const CRect& rect, CGraphicsPath* path, double roundness);
	// Direction 2 points up, any other down.
	static void addTriangle(CRect rect, CGraphicsPath* path, double inset, int direction);

protected:
	// The ring between a rounded rect and the same rect inset by width,
	// filled with a light-to-dark diagonal gradient (kept as an image).
	static void drawBevelRing(CDrawContext* ctx, const CRect& outer, float radius, float width,
	                          const CColor& startColour, const CColor& endColour);

private:
	static void fillBevelRing(CDrawContext* ctx, const CRect& outer, float radius, float width,
	                          const CColor& startColour, const CColor& endColour);
};
