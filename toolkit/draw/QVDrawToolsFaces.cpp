// The painted faces of QVDrawTools: every face is translucent white and
// black over one base colour, so a single colour per widget gives it a lit
// look at any scale.

#include "toolkit/draw/QVDrawTools.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGradient.h"
#include "platform/gui/CGraphicsPath.h"
#include "platform/gui/KeptDrawings.h"

#include <cmath>

using namespace VSTGUI;

namespace {

const CColor kBlack(0, 0, 0, 255);
const CColor kWhite(255, 255, 255, 255);

// Bevel rings and the shaded frame are filled half a pixel up and left.
CGraphicsTransform halfPixelShift() { return CGraphicsTransform(1, 0, 0, 1, -0.5, -0.5); }

CColor white(double a) { return QVDrawTools::alpha(kWhite, a); }
CColor black(double a) { return QVDrawTools::alpha(kBlack, a); }

bool finite(const CPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void fillPath(CDrawContext* ctx, CGraphicsPath* path, const CColor& colour,
              CDrawContext::PathDrawMode mode = CDrawContext::kPathFilled)
{
	// The fill colour stays set on the context afterwards.
	ctx->setFillColor(colour);
	ctx->drawGraphicsPath(path, mode);
}

void fillRoundRect(CDrawContext* ctx, const CRect& rect, double radius, const CColor& colour)
{
	if (auto path = owned(ctx->createRoundRectGraphicsPath(rect, radius)))
		fillPath(ctx, path, colour);
}

// Inverting swaps the ends, but each colour keeps its own alpha. The caller owns the new gradient.
CGradient* glassGradient(double whiteAlpha, double blackAlpha, bool invert)
{
	const CColor top = invert ? black(blackAlpha) : white(whiteAlpha);
	const CColor bottom = invert ? white(whiteAlpha) : black(blackAlpha);
	return CGradient::create(0, 1, top, bottom);
}

CGraphicsPath* glassPath(CDrawContext* ctx, const CRect& rect, double radius)
{
	// Radius 0 takes a plain rect path. The result belongs to the caller and can be null.
	if (radius != 0)
		return ctx->createRoundRectGraphicsPath(rect, radius);
	CGraphicsPath* path = ctx->createGraphicsPath();
	if (path)
		path->addRect(rect);
	return path;
}

void fillGlass(CDrawContext* ctx, CGraphicsPath* path, const CGradient& gradient, const CRect& rect)
{
	// Both points share one x, so the shade runs straight down. It spans rect whatever the path's
	// own bounds are.
	ctx->fillLinearGradient(path, gradient, CPoint(rect.left, rect.top), CPoint(rect.left, rect.bottom));
}

} // namespace

void QVDrawTools::drawBevelRing(CDrawContext* ctx, const CRect& outer, float radius, float width,
                                const CColor& startColour, const CColor& endColour)
{
	// Panels and buttons show the same ring frame after frame, and its
	// gradient is costly to work out: it is kept as an image.
	static const char kRing = 0;
	// The address of kRing identifies this kind of drawing. The key holds the inputs that shape
	// the ring but not its position, so equal rings in different places have equal keys. A new
	// input that changes the look has to join the key.
	const KeptDrawingKey key{&kRing,
	                         {outer.getWidth(), outer.getHeight(), radius, width,
	                          static_cast<double>(startColour.toRGBA()),
	                          static_cast<double>(endColour.toRGBA())}};
	// The ring is filled half a pixel up and left of outer.
	CRect box = outer;
	box.offset(-0.5, -0.5);
	// The painter captures by reference and is valid only during this call.
	drawKept(ctx, key, box, [&](CDrawContext* target) {
		fillBevelRing(target, outer, radius, width, startColour, endColour);
	});
}

void QVDrawTools::fillBevelRing(CDrawContext* ctx, const CRect& outer, float radius, float width,
                                const CColor& startColour, const CColor& endColour)
{
	// The -1 copies the first amount, so the inner rect lies width inside outer on each side.
	const CRect inner = getSmallerPx(outer, 2.0 * width, -1, 3);
	const float k =
	    static_cast<float>((inner.getHeight() - radius / 4.0) / (inner.getWidth() - radius / 4.0));
	const CPoint start(inner.left, inner.bottom - radius);
	// The gradient crosses the bottom-left corner at right angles to the rising diagonal. For a
	// square k is 1 and d equals radius, so it runs from radius above the corner on the left edge
	// to radius along the bottom edge. The left and top sides thus take startColour, the bottom
	// and right sides endColour, and the change falls in the other two corners.
	const double d =
	    ((k * radius + radius) / std::sqrt(k * k + 1.0)) / std::sqrt((1.0 / k) * (1.0 / k) + 1.0);
	const CPoint end(start.x + d, start.y + d / k);
	// Degenerate rects during resizes give no diagonal: skip the ring.
	if (!finite(start) || !finite(end))
		return;
	auto path = owned(ctx->createGraphicsPath());
	if (!path)
		return;
	path->addRoundRect(outer, radius);
	// The smaller radius keeps the band equally thick round the corners. With the even-odd fill
	// below, the area inside this second shape stays empty.
	path->addRoundRect(inner, radius - width);
	auto gradient = owned(CGradient::create(0, 1, startColour, endColour));
	CGraphicsTransform shift = halfPixelShift();
	ctx->fillLinearGradient(path, *gradient, start, end, true, &shift);
}

void QVDrawTools::drawBasicPanel(CDrawContext* ctx, CRect rect, double frameWidth, double radius,
                                 double scale, const CColor& frameColour, const CColor& backColour,
                                 bool noFrame, bool dim)
{
	const double darken = dim ? 0.1 : 0;
	const double r = radius * scale;
	// noFrame overrides both colour and width. A positive width counts as framed even when the
	// frame colour is transparent.
	const bool framed = !noFrame && (!isNoColour(frameColour) || frameWidth > 0);
	// A repaint inside the flat face, clear of the rounded corners, the
	// frame and the bevel, fills its clip plainly: the same colours over the
	// same pixels without the round paths and the gradient. The fill reaches
	// a pixel past the clip, so that the clip's partial pixels are covered
	// whole.
	CRect clip;
	ctx->getClipRect(clip).extend(1, 1);
	CRect face = rect;
	// The frame, the bevel ring inside it and the ring's half-pixel shift.
	const double edge = frameWidth != 0 && !noFrame ? std::fabs(frameWidth) * (scale + 2) + 1 : 0;
	// With frameWidth 1 at scale 2 this keeps 1 x 4 + 1 = 5 pixels clear on each side.
	face.inset(edge, edge);
	auto within = [](double lo, double hi, double from, double to) { return lo >= from && hi <= to; };
	// Inside the face and clear of its corners: between the straight
	// parts of the left and right edges or of the top and bottom ones.
	if (within(clip.left, clip.right, face.left, face.right) &&
	    within(clip.top, clip.bottom, face.top, face.bottom) &&
	    (within(clip.left, clip.right, face.left + r, face.right - r) ||
	     within(clip.top, clip.bottom, face.top + r, face.bottom - r)))
	{
		if (auto path = owned(ctx->createGraphicsPath()))
		{
			path->addRect(clip);
			// The frame colour goes under the back colour here too, because the full painting
			// below fills the whole shape with it. Without this a translucent back colour would
			// look different in partial repaints.
			if (framed)
				fillPath(ctx, path, cb(frameColour, kBlack, darken));
			fillPath(ctx, path, cb(backColour, kBlack, darken));
		}
		return;
	}
	if (framed)
	{
		// The frame is a filled shape, not a stroke: the body painted over it leaves a rim of half
		// frameWidth times scale, 1 pixel for width 1 at scale 2.
		if (auto path = owned(ctx->createRoundRectGraphicsPath(rect, r)))
		{
			fillPath(ctx, path, cb(frameColour, kBlack, darken));
			const double in = frameWidth * scale / 2;
			rect.inset(in, in);
		}
	}
	fillRoundRect(ctx, rect, r, cb(backColour, kBlack, darken));
	// rect has been inset by the rim if there was a frame, so the ring lies on the body's edge,
	// light at the top left and dark at the bottom right.
	if (frameWidth != 0 && !noFrame)
		drawBevelRing(ctx, rect, static_cast<float>(r), static_cast<float>(frameWidth), white(0.2),
		              black(0.2));
}

void QVDrawTools::drawGlass(CDrawContext* ctx, const CRect& rect, double radius, double whiteAlpha,
                            double blackAlpha, bool, bool invert)
{
	// -1 asks for the same strength at both ends.
	if (blackAlpha == -1)
		blackAlpha = whiteAlpha;
	auto path = owned(glassPath(ctx, rect, radius));
	if (!path)
		return;
	// The temporary owner releases the gradient at the end of this statement, after the fill has
	// used it.
	fillGlass(ctx, path, *owned(glassGradient(whiteAlpha, blackAlpha, invert)), rect);
}

void QVDrawTools::drawGlass(CDrawContext* ctx, CGraphicsPath* path, const CRect& rect, double alphaValue,
                            bool, bool invert)
{
	if (!path)
		return;
	// One alpha serves both ends. The path remains the caller's and is not released here.
	fillGlass(ctx, path, *owned(glassGradient(alphaValue, alphaValue, invert)), rect);
}

void QVDrawTools::drawGlassCached(CDrawContext* ctx, const CRect& rect, CGraphicsPath*& path,
                                  CGradient*& gradient, double radius, double whiteAlpha, double blackAlpha,
                                  bool, bool invert)
{
	// The path is built once and then reused, so a caller whose rect or radius changes has to
	// release it and set it to null first.
	if (!path)
	{
		path = glassPath(ctx, rect, radius);
		if (!path)
			return;
		// A new path also drops the old gradient, so the alphas and invert are read again. While
		// both are kept, changes to those arguments have no effect; only the gradient's start and
		// end follow rect.
		if (gradient)
		{
			gradient->forget();
			gradient = nullptr;
		}
	}
	if (!gradient)
		gradient = glassGradient(whiteAlpha, blackAlpha, invert);
	fillGlass(ctx, path, *gradient, rect);
}

void QVDrawTools::drawRoundedRect(CDrawContext* ctx, const CRect& rect, const CColor& fillColour,
                                  const CColor& frameColour, double lineWidth, double radiusFactor)
{
	ctx->setFillColor(fillColour);
	ctx->setFrameColor(frameColour);
	ctx->setLineWidth(lineWidth);
	// The corner radius scales with the line: width 2 and factor 3 give 6.
	if (auto path = owned(ctx->createRoundRectGraphicsPath(rect, lineWidth * radiusFactor)))
	{
		ctx->drawGraphicsPath(path, CDrawContext::kPathFilled);
		// Stroked after the fill so that the line stays on top; it is centred on the edge, half of
		// it outside rect.
		ctx->drawGraphicsPath(path, CDrawContext::kPathStroked);
	}
}

void QVDrawTools::drawBorders(CDrawContext* ctx, const CRect& rect, double width, const CColor& colour, int)
{
	ctx->setFillColor(colour);
	// Only the left and right edges get a strip; the top and bottom stay open.
	ctx->drawRect(CRect(rect.left, rect.top, rect.left + width, rect.bottom), kDrawFilled);
	ctx->drawRect(CRect(rect.right - width, rect.top, rect.right, rect.bottom), kDrawFilled);
}

CRect QVDrawTools::makeFlushButton(CDrawContext* ctx, const CRect& rect, double lineWidth, double radius,
                                   const CColor& faceColour, bool pressed)
{
	const double w = lineWidth;
	if (radius == -1)
		radius = w;
	ctx->setLineWidth(w);
	// Dark first and light second, the reverse of a raised edge, makes the rim look sunk. Pressed
	// leaves out both rings but keeps the groove and the face.
	if (!pressed)
		drawBevelRing(ctx, rect, static_cast<float>(radius), static_cast<float>(w), black(0.2), white(0.15));
	CRect r1 = rect;
	// Each step goes one line width further in: the outer ring, the dark groove between r1 and r2,
	// then the inner ring.
	r1.inset(w, w);
	CRect r2 = r1;
	r2.inset(w, w);
	if (auto ring = owned(ctx->createGraphicsPath()))
	{
		ring->addRoundRect(r1, radius - w);
		ring->addRoundRect(r2, radius - 2 * w);
		// Even-odd filling leaves the inside of r2 untouched, so with no face colour whatever was
		// painted before shows through.
		fillPath(ctx, ring, black(0.8), CDrawContext::kPathFilledEvenOdd);
		if (!isNoColour(faceColour))
		{
			fillRoundRect(ctx, r2, radius - 2 * w, faceColour);
			drawGlass(ctx, r2, radius, 0.05, -1, false, false);
		}
	}
	// Light first and dark second, so the face inside the groove looks raised.
	if (!pressed)
		drawBevelRing(ctx, r2, static_cast<float>(radius - w), static_cast<float>(w), white(0.2),
		              black(0.25));
	// The content lies three line widths inside rect: 100 by 40 with width 2 leaves 88 by 28.
	return r2.inset(w, w);
}

CRect QVDrawTools::makeHoverButton(CDrawContext* ctx, const CRect& rect, double lineWidth, double radius,
                                   CColor& colour, double strength, float glass, bool outline, bool pressed)
{
	const double w = lineWidth;
	if (radius == -1)
		radius = w;
	// This writes to the caller's variable. Passing the same one again with strength 0.5 would
	// leave a quarter of the alpha, so start from a fresh colour on each draw.
	colour = alpha(colour, strength);
	ctx->setLineWidth(w);
	// The right side gives up a whole line width and the others half: 100 by 40 at the origin with
	// width 2 gives 1, 1 to 98, 39. The fill below stops at 38, while glass and bevel use the full
	// face.
	CRect face(rect.left + w / 2, rect.top + w / 2, rect.right - w, rect.bottom - w / 2);
	if (auto path = owned(ctx->createRoundRectGraphicsPath(
	        CRect(face.left, face.top, face.right, face.bottom - w / 2), radius)))
	{
		fillPath(ctx, path, colour);
		if (outline)
		{
			CRect line = face;
			// Half a line inward keeps the whole stroke within the face.
			line.inset(w / 2, w / 2);
			if (auto frame = owned(ctx->createRoundRectGraphicsPath(line, radius)))
			{
				ctx->setFrameColor(black(0.7));
				ctx->drawGraphicsPath(frame, CDrawContext::kPathStroked);
			}
		}
	}
	// glass scales only the dark lower end, so 1 gives black at 0.1; the white end stays at 0.1. A
	// pressed button loses both glass and bevel and looks flat.
	if (glass != 0 && !pressed)
		drawGlass(ctx, face, radius, 0.1, glass * 0.1, false, false);
	// The bevel fades with strength, so a faint button does not keep a hard edge.
	if (!pressed)
		drawBevelRing(ctx, face, static_cast<float>(radius), static_cast<float>(w), white(0.2 * strength),
		              black(0.25 * strength));
	return face.inset(w, w);
}

void QVDrawTools::drawPanel(CDrawContext* ctx, const CRect& rect, const CColor& colour, double radius,
                            double inset, bool flat)
{
	// The non-integral mode lets the half-pixel insets below draw where they fall. It stays set on
	// the context after the call.
	ctx->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	CRect body = rect;
	body.inset(inset / 2, inset / 2);
	fillRoundRect(ctx, body, radius, colour);
	if (flat)
		return;
	// The outline follows rect itself, not the inset body, and its radius is the product of inset
	// and radius.
	auto shade = owned(createShadingPathTop(ctx, rect, inset * radius, 1));
	if (!shade)
		return;
	ctx->setFrameColor(CColor(0, 0, 0, 48));
	ctx->drawGraphicsPath(shade, CDrawContext::kPathStroked);
	CGraphicsTransform turn;
	// Turned by 180 degrees about the centre, the top-left outline lands on the bottom and right
	// sides, so one path gives the dark edge and the light one.
	turn.rotate(180, rect.getCenter());
	ctx->setFrameColor(CColor(255, 255, 255, 32));
	ctx->drawGraphicsPath(shade, CDrawContext::kPathStroked, &turn);
}

namespace {

// One arc of a shading path: the corner circle it runs on (0 top left, 1 top
// right, 2 bottom right, 3 bottom left) and its angles.
struct CornerArc
{
	int corner;
	// In degrees, clockwise on screen with 0 to the right.
	double from, to;
};

// Three corner arcs of a rounded rect, inset by half the line width.
CGraphicsPath* cornerArcsPath(CDrawContext* ctx, const CRect& o, double r, double lineWidth,
                              const CornerArc (&arcs)[3])
{
	CGraphicsPath* path = ctx->createGraphicsPath();
	if (!path)
		return nullptr;
	const double h = lineWidth / 2;
	for (const CornerArc& a : arcs)
	{
		const bool right = a.corner == 1 || a.corner == 2, bottom = a.corner >= 2;
		const double x = right ? o.right - 2 * r - h : o.left + h;
		const double y = bottom ? o.bottom - 2 * r - h : o.top + h;
		// The path joins each arc to the one before with a straight line, which forms the sides.
		// It is not closed, so a stroke covers just this part of the outline. For 100 by 40,
		// radius 5 and line width 2, corner 2 runs on a circle whose box starts at 89, 29.
		path->addArc(CRect(x, y, x + 2 * r, y + 2 * r), a.from, a.to, true);
	}
	return path;
}

} // namespace

CGraphicsPath* QVDrawTools::createShadingPathTop(CDrawContext* ctx, const CRect& rect, double radius,
                                                 double lineWidth)
{
	// Starts halfway round the bottom-left corner, goes up and across, and ends halfway round the
	// top-right one. createShadingPathBottom covers the other half between the same two points.
	return cornerArcsPath(ctx, rect, radius, lineWidth, {{3, 135, 180}, {0, 180, 270}, {1, 270, 315}});
}

CGraphicsPath* QVDrawTools::createShadingPathBottom(CDrawContext* ctx, const CRect& rect, double radius,
                                                    double lineWidth)
{
	return cornerArcsPath(ctx, rect, radius, lineWidth, {{1, 315, 360}, {2, 0, 90}, {3, 90, 135}});
}

void QVDrawTools::drawShading_two(CDrawContext* ctx, CRect rect, const CColor& colour1, const CColor& colour2,
                                  float radius, float thickness)
{
	// The arcs and strips below assume left is not beyond right, nor top below bottom.
	rect.normalize();
	const double L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
	// g is the inner corner radius: radius 10 and thickness 2 give 8, so both arcs share a centre
	// and the band stays even.
	const double f = radius, t = thickness, g = f - t;
	auto gradient = owned(CGradient::create(0, 1, colour1, colour2));
	CGraphicsTransform shift = halfPixelShift();

	if (auto top = owned(ctx->createGraphicsPath()))
	{
		if (f > 0)
		{
			top->addArc(CRect(L, T, L + 2 * f, T + 2 * f), 180, 270, true);
			top->addArc(CRect(R - 2 * f, T, R, T + 2 * f), 270, 360, true);
			// Steps from the outer edge to the inner one. The inner arcs then run backwards to the
			// left side, which makes the band one closed shape that holds both top corners.
			top->addLine(CPoint(R - t, T + f));
			top->addArc(CRect(R - t - 2 * g, T + t, R - t, T + t + 2 * g), 360, 270, false);
			top->addArc(CRect(L + t, T + t, L + t + 2 * g, T + t + 2 * g), 270, 180, false);
			top->closeSubpath();
		}
		else
			top->addRect(CRect(L, T, R, T + f));
		// The change of colour lies in the top-right corner, so the top edge is colour1 and meets
		// the right strip in colour2.
		ctx->fillLinearGradient(top, *gradient, CPoint(R - f - 0.5, T + t - 0.5),
		                        CPoint(R - t - 0.5, T + f - 0.5), false, &shift);
	}
	if (auto bottom = owned(ctx->createGraphicsPath()))
	{
		if (f > 0)
		{
			bottom->addArc(CRect(R - 2 * f, B - 2 * f, R, B), 0, 90, true);
			bottom->addArc(CRect(L, B - 2 * f, L + 2 * f, B), 90, 180, true);
			bottom->addLine(CPoint(L + t, B - f));
			bottom->addArc(CRect(L + t, B - t - 2 * g, L + t + 2 * g, B - t), 180, 90, false);
			bottom->addArc(CRect(R - t - 2 * g, B - t - 2 * g, R - t, B - t), 90, 0, false);
			bottom->closeSubpath();
		}
		else
			bottom->addRect(CRect(L, B - f, R, B));
		// Here the change lies in the bottom-left corner: the left strip's colour1 turns into
		// colour2 along the bottom.
		ctx->fillLinearGradient(bottom, *gradient, CPoint(L + t, B - f), CPoint(L + f, B - t), false, &shift);
	}

	ctx->setFillColor(colour1);
	// The strips fill only the straight parts between the corners, as the two bands already
	// include the corners.
	ctx->drawRect(CRect(L, T + f, L + t, B - f), kDrawFilled);
	ctx->setFillColor(colour2);
	ctx->drawRect(CRect(R - t, T + f, R, B - f), kDrawFilled);
}

void QVDrawTools::makeTrianglePath(const CRect& rect, CGraphicsPath* path, double roundness)
{
	if (!path)
		return;
	const double L = rect.left, T = rect.top, R = rect.right;
	const double W = rect.getWidth();
	const double h = W * 0.8660254;
	// The height is 0.866 of the side, and e centres the triangle in a square of side W: for 100
	// it is 86.6 high and starts 6.7 down. The height of rect is not used.
	const double e = (W - h) / 2;
	const double c = W * roundness;
	// c is cut from each side at a corner. On a slanted side the same length is c / 2 across and s
	// down. Roundness 0 gives sharp corners, and at 0.5 neighbouring cuts meet in the middle of a
	// side, so it should not go higher.
	const double s = c * 0.8660254;
	const CPoint right(R, T + e), bottom(L + W / 2, T + e + h), left(L, T + e);
	path->beginSubpath(CPoint(L + c, T + e));
	path->addLine(CPoint(R - c, T + e));
	// Both control points sit on the sharp corner, which pulls the curve toward it.
	path->addBezierCurve(right, right, CPoint(R - c / 2, T + e + s));
	path->addLine(CPoint(L + W / 2 + c / 2, T + e + h - s));
	path->addBezierCurve(bottom, bottom, CPoint(L + W / 2 - c / 2, T + e + h - s));
	path->addLine(CPoint(L + c / 2, T + e + s));
	path->addBezierCurve(left, left, CPoint(L + c, T + e));
	path->closeSubpath();
}

void QVDrawTools::addTriangle(CRect rect, CGraphicsPath* path, double inset, int direction)
{
	if (!path)
		return;
	// inset is the total for both sides, half on each.
	if (inset != 0)
		rect.inset(inset / 2, inset / 2);
	const double mid = rect.left + rect.getWidth() / 2;
	if (direction == 2)
	{
		// Starts a subpath of its own, so the triangle can join shapes already in the path.
		// Filling is left to the caller.
		path->beginSubpath(CPoint(rect.left, rect.bottom));
		path->addLine(CPoint(rect.right, rect.bottom));
		path->addLine(CPoint(mid, rect.top));
	}
	else
	{
		path->beginSubpath(CPoint(rect.left, rect.top));
		path->addLine(CPoint(rect.right, rect.top));
		path->addLine(CPoint(mid, rect.bottom));
	}
	path->closeSubpath();
}

void QVDrawTools::fillMeterRamp(CDrawContext* ctx, CGraphicsPath* path, double width)
{
	// Three overlapping fills: each band fades in over the one before.
	const struct
	{
		// Fractions of width: at 200 wide, 0.13 lies at x 26 and 0.85 at x 170.
		double from, to;
		uint32_t a, b;
	} bands[] = {{0, 0.13, 0x1F1400FF, 0xE89809FF},
	             {0.13, 0.85, 0xE8980900, 0x845605FF},
	             {0.85, 1, 0x84560500, 0x3E2802FF}};
	// The order matters. The second and third bands begin with the previous band's end colour at
	// alpha 0, so they leave what lies to their left as it is and blend in without a visible seam.
	for (const auto& band : bands)
	{
		auto g = owned(CGradient::create(band.from, band.to, getRGBA(band.a), getRGBA(band.b)));
		ctx->fillLinearGradient(path, *g, CPoint(0, 0), CPoint(width, 0), false);
	}
}
