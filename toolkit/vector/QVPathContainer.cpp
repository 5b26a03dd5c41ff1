/*
 * Holds shapes and gradients and paints them scaled into a rectangle. Drawing an artwork without
 * shapes just marks it as requested; handleRender later runs buildPaths, which fills the lists.
 * After that, draw computes the mapping and tries drawCached, which copies a stored image or makes
 * one by running drawShapes offscreen; otherwise drawShapes paints straight to the context. Code
 * that changes the shape list must also reset boundsValid and drop the cached images, as addPath
 * and freePaths do.
 */
#include "toolkit/vector/QVPathContainer.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGradient.h"
#include "platform/gui/CGraphicsPath.h"
#include "toolkit/draw/QVDrawTools.h"
#include "toolkit/vector/ArtworkImageCache.h"
#include "toolkit/vector/QVGraphicsPathSink.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace VSTGUI;

namespace {

// strncpy leaves a cut text unended, hence the explicit zero. A 40-character id in a 32-byte field
// keeps 31 characters, and looking it up by its full name then finds nothing.
template <std::size_t N>
void copyName(char (&field)[N], const char* text)
{
	field[0] = 0;
	if (text)
	{
		std::strncpy(field, text, N - 1);
		field[N - 1] = 0;
	}
}

// Where the scaled src lies in dest: centred, except code 4 against dest's
// left edge and code 10 against its bottom edge.
CPoint placedOrigin(const CRect& src, const CRect& dest, float s, float offsetX, float offsetY, int align)
{
	// A src 20 wide at scale 2 in a dest from 0 to 100 starts at 30 when centred and at 0 with
	// code 4. Each code affects one axis; the other stays centred.
	const double x =
	    align == 4 ? dest.left + offsetX : dest.left + (dest.getWidth() - src.getWidth() * s) / 2 + offsetX;
	const double y = align == 10 ? dest.top + dest.getHeight() - src.getHeight() * s + offsetY
	                             : dest.top + (dest.getHeight() - src.getHeight() * s) / 2 + offsetY;
	return CPoint(x, y);
}

bool usable(float s) { return std::isfinite(s) && s != 0; }

} // namespace

QVPathContainer::~QVPathContainer()
{
	// The cache knows an owner by address alone, so images left behind could be found by a later
	// artwork at the same address.
	ArtworkImageCache::get().forget(this);
	freePaths();
	freeGradients();
}

void QVPathContainer::addPath(CGraphicsPath* path, CColor colour, const char* id, const char* label,
                              const char* gradient)
{
	if (!path)
		return;
	QVPathNode node;
	node.path = owned(path);
	node.colour = colour;
	copyName(node.id, id);
	copyName(node.label, label);
	copyName(node.gradient, gradient);
	paths.push_back(std::move(node));
	// The measured frame and the cached images both describe the list without this shape.
	boundsValid = false;
	ArtworkImageCache::get().forget(this);
}

QVGradientNode* QVPathContainer::newGradient(CGradient* gradient, const char* name, int kind)
{
	if (!gradient)
		return nullptr;
	// The returned pointer is into the vector and holds only until the next gradient is added, so
	// callers fill the node at once.
	QVGradientNode& node = gradients.emplace_back();
	node.gradient = owned(gradient);
	node.kind = kind;
	copyName(node.name, name);
	return &node;
}

void QVPathContainer::addGradient(CGradient* gradient, const char* name, double x1, double x2, double y1,
                                  double y2, QVMatrix)
{
	QVGradientNode* node = newGradient(gradient, name, QVGradientNode::kLinear);
	if (!node)
		return;
	node->x1 = static_cast<float>(x1);
	node->x2 = static_cast<float>(x2);
	node->y1 = static_cast<float>(y1);
	node->y2 = static_cast<float>(y2);
}

void QVPathContainer::addGradient(CGradient* gradient, const char* name, double cx, double cy, double r,
                                  double dx, double dy, QVMatrix matrix)
{
	QVGradientNode* node = newGradient(gradient, name, QVGradientNode::kRadial);
	if (!node)
		return;
	node->matrix = matrix;
	node->cx = static_cast<float>(cx);
	node->cy = static_cast<float>(cy);
	node->r = static_cast<float>(r);
	node->dx = static_cast<float>(dx);
	node->dy = static_cast<float>(dy);
}

void QVPathContainer::addSVGPath(CGraphicsPath* path, const char* data)
{
	if (!path || !data)
		return;
	QVGraphicsPathSink sink(*path);
	qvsvg::addPathData(sink, data);
}

void QVPathContainer::addSVGEllipse(CGraphicsPath* path, double cx, double cy, double rx, double ry)
{
	if (path)
		path->addEllipse(CRect(cx - rx, cy - ry, cx + rx, cy + ry));
}

void QVPathContainer::drawArc(CGraphicsPath* path, const double* numbers, CPoint current, bool absolute)
{
	if (!path || !numbers)
		return;
	QVGraphicsPathSink sink(*path);
	qvsvg::addArc(sink, numbers, current.x, current.y, absolute);
}

double QVPathContainer::CalculateVectorAngle(double ux, double uy, double vx, double vy)
{
	return qvsvg::vectorAngle(ux, uy, vx, vy);
}

QVPathNode* QVPathContainer::getLayer(const char* name, int n)
{
	if (!name)
		return nullptr;
	// n counts down only on a name match, because the name is compared first: n = 1 skips one
	// match and returns the second. A negative n finds nothing.
	for (QVPathNode& node : paths)
		if (std::strcmp(node.id, name) == 0 && n-- == 0)
			return &node;
	return nullptr;
}

QVGradientNode* QVPathContainer::getQVGradient(const char* name)
{
	if (!name)
		return nullptr;
	for (QVGradientNode& node : gradients)
		if (std::strcmp(node.name, name) == 0)
			return &node;
	return nullptr;
}

CRect QVPathContainer::combineRects(const CRect& a, const CRect& b)
{
	return QVDrawTools::combineRects(a, b);
}

void QVPathContainer::buildGuarded(CDrawContext* context)
{
	// While the flag is set, handleRender starts no second build, and getBounds called before the
	// first addPath returns an empty rectangle instead of recursing.
	building = true;
	buildPaths(context);
	building = false;
}

CRect QVPathContainer::getBounds(CDrawContext* context)
{
	if (paths.empty())
	{
		// Without a context there is nothing to build paths with.
		if (building || !context)
			return CRect();
		buildGuarded(context);
		if (paths.empty())
			return CRect();
	}
	if (!boundsValid)
	{
		// The first box is taken as it is. Joined to the default rectangle, a box from 10 to 20
		// would grow to 0 to 20.
		bool first = true;
		CRect bounds;
		for (const QVPathNode& node : paths)
		{
			// A shape without elements has no place; it must not pull the
			// frame toward the origin.
			if (node.path->isEmpty())
				continue;
			const CRect box = node.path->getBoundingBox();
			bounds = first ? box : combineRects(bounds, box);
			first = false;
		}
		cachedBounds = bounds;
		boundsValid = true;
	}
	return cachedBounds;
}

CColor QVPathContainer::a(CColor colour, float factor)
{
	return QVDrawTools::alpha(colour, std::clamp(factor, 0.f, 1.f));
}

// Works as a plain measurement too: with a null transform it just returns the scale.
float QVPathContainer::createTransform(CGraphicsTransform* transform, CRect src, CRect dest, float offsetX,
                                       float offsetY, int align, float rotation, CPoint centre)
{
	const float s = QVDrawTools::getFitScale(src, dest);
	const CPoint origin = placedOrigin(src, dest, s, offsetX, offsetY, align);
	const double angle = rotation * 3.141592653589793 / 180;
	const double c = std::cos(angle);
	const double sn = std::sin(angle);
	// Scale and place, then turn the translation about centre.
	const double tx = origin.x - src.left * s - centre.x;
	// tx and ty are relative to centre, so without rotation centre cancels out. With src.left 5,
	// scale 2 and origin.x 30, the shift is 20, and x = 5 lands on 30.
	const double ty = origin.y - src.top * s - centre.y;
	if (transform)
		*transform = CGraphicsTransform(s * c, -s * sn, s * sn, s * c, centre.x + c * tx - sn * ty,
		                                centre.y + sn * tx + c * ty);
	return s;
}

bool QVPathContainer::draw(CDrawContext* context, CRect dest, int align, CColor colour, bool stroke,
                           int colourMode, CRect src, float rotation, CPoint centre, float dim, CRect* drawn)
{
	// Nothing is built during drawing; the mark lets handleRender pick this artwork up later.
	// False means there were no shapes yet, whereas later exits return true even when nothing is
	// visible.
	if (paths.empty())
	{
		requested = true;
		return false;
	}
	// A src of zero width stands for the artwork's whole frame.
	if (src.getWidth() == 0)
		src = getBounds(context);
	// (0, 0) means no centre was given, so a turn about the actual origin cannot be asked for.
	if (centre == CPoint(0, 0))
		centre = dest.getCenter();
	CGraphicsTransform transform;
	const float s = createTransform(&transform, src, dest, 0, 0, align, rotation, centre);
	// placed ignores the rotation: it is the upright rectangle, and this is what drawn reports. It
	// is written before the context is tested, so a call with a null context can measure a built
	// artwork.
	const CPoint origin = placedOrigin(src, dest, s, 0, 0, align);
	const CRect placed(origin.x, origin.y, origin.x + src.getWidth() * s, origin.y + src.getHeight() * s);
	if (drawn)
		*drawn = placed;
	// A zero or non-finite scale (empty frame or dest) has nothing to show.
	if (!context || !usable(s))
		return true;

	CColor lastFill;
	// Stroke and rotation are not part of the cache key, so such drawings must bypass the cache or
	// they would share an image with the plain one.
	if (!stroke && rotation == 0 && drawCached(context, transform, s, src, placed, colour, colourMode, dim))
		return true;
	drawShapes(context, transform, s, src, placed, colour, stroke, colourMode, dim, &lastFill);
	return true;
}

bool QVPathContainer::drawShapes(CDrawContext* context, const CGraphicsTransform& transform, float s,
                                 const CRect& src, const CRect& placed, CColor colour, bool stroke,
                                 int colourMode, float dim, CColor* lastFill)
{
	CGraphicsTransform t = transform;
	// Dim 0 keeps the full alpha and dim 1 keeps half of it.
	const float keep = 1 - dim / 2;
	const bool ownFirst = QVDrawTools::isNoColour(colour);
	bool first = true;
	bool setsFill = false;
	for (const QVPathNode& node : paths)
	{
		// Mode 1 tints each shape's own colour, mode 2 replaces it, and other modes give the
		// passed colour to the first shape alone, unless it is the no-colour value.
		CColor fill;
		if (colourMode == 1)
			fill = a(QVDrawTools::tint(node.colour, colour), keep);
		else if (colourMode == 2)
			fill = a(colour, keep);
		else
			fill = first && !ownFirst ? colour : a(node.colour, keep);
		first = false;

		// A shape that names a gradient gets no flat fill and no outline; if the name is not
		// found, it is not painted at all.
		if (node.gradient[0])
		{
			if (const QVGradientNode* grad = getQVGradient(node.gradient))
				fillWithGradient(context, node, *grad, colourMode, colour, src, placed, s, &t);
			continue;
		}
		context->setFillColor(fill);
		*lastFill = fill;
		setsFill = true;
		context->drawGraphicsPath(node.path, CDrawContext::kPathFilled, &t);
		if (stroke)
		{
			context->setFrameColor(colourMode == 1 || colourMode == 2 ? colour : node.colour);
			context->drawGraphicsPath(node.path, CDrawContext::kPathStroked, &t);
		}
	}
	return setsFill;
}

bool QVPathContainer::drawCached(CDrawContext* context, const CGraphicsTransform& transform, float s,
                                 const CRect& src, const CRect& placed, CColor colour, int colourMode,
                                 float dim)
{
	ArtworkImageCache& cache = ArtworkImageCache::get();
	const CGraphicsTransform& current = context->getCurrentTransform();
	// Only a plain scale and shift of the surface keeps pixels one to one;
	// a faded context would fade each shape, not the picture.
	if (!cache.isEnabled() || context->getGlobalAlpha() != 1.f || current.m12 != 0 || current.m21 != 0 ||
	    current.m11 <= 0 || current.m22 <= 0)
		return false;
	// The artwork's mapping applies first, then the context's, giving drawing units to device
	// pixels.
	const CGraphicsTransform device = current * transform;
	// Splitting off whole pixels lets placements a whole number of pixels apart share one image. A
	// shift of 12.25 gives 12 and phase 0.25; -0.25 gives -1 and phase 0.75, so the phase stays in
	// 0 to 1.
	const double wholeX = std::floor(device.dx);
	const double wholeY = std::floor(device.dy);
	ArtworkImageKey key;
	key.scaleX = device.m11;
	key.scaleY = device.m22;
	key.phaseX = device.dx - wholeX;
	key.phaseY = device.dy - wholeY;
	key.colour = colour;
	key.colourMode = colourMode;
	key.dim = dim;
	// Keeps the conversions to int below within range and rejects NaN and infinity.
	if (!std::isfinite(wholeX) || !std::isfinite(wholeY) || std::abs(wholeX) > 1e6 || std::abs(wholeY) > 1e6)
		return false;

	const ArtworkImageCache::Image* image = cache.find(this, key);
	if (!image)
	{
		if (!cache.admit(this, key))
			return false;
		// The shapes' own box, not src: shapes may reach outside the frame
		// they are placed by. One pixel more on each side for the edges.
		CRect box = getBounds(context);
		device.transform(box);
		box.normalize();
		// A box from 10.3 to 20.6 gives left 9 and right 22, so a width of 13.
		const double left = std::floor(box.left) - 1;
		const double top = std::floor(box.top) - 1;
		const double width = std::ceil(box.right) + 1 - left;
		const double height = std::ceil(box.bottom) + 1 - top;
		// Written as a negated comparison so that a NaN size is refused as well.
		if (!(width * height <= ArtworkImageCache::kMaxPixels))
			return false;
		auto offscreen = VSTGUI::COffscreenContext::create(CPoint(width, height));
		if (!offscreen)
			return false;
		offscreen->beginDraw();
		// Shape edges must be rendered the same way as on the surface, or the copy would look
		// different from a direct drawing.
		offscreen->setDrawMode(context->getDrawMode());
		// The context's own mapping, moved so that the image's top-left
		// pixel is the surface pixel (left, top).
		offscreen->pushTransform(
		    CGraphicsTransform(current.m11, 0, 0, current.m22, current.dx - left, current.dy - top));
		ArtworkImageCache::Image made;
		made.bitmap = offscreen->getBitmap();
		// Stored relative to the whole pixel so the image can be reused elsewhere: left 9 with
		// wholeX 12 gives -3, and a later placement at 40 copies to 37.
		made.dx = static_cast<int>(left - wholeX);
		made.dy = static_cast<int>(top - wholeY);
		// Takes the same transform as a direct drawing, since the mapping pushed above already
		// accounts for the image's position.
		made.setsFill = drawShapes(offscreen.get(), transform, s, src, placed, colour, false, colourMode, dim,
		                           &made.lastFill);
		offscreen->endDraw();
		// The cache takes its own reference, which keeps the bitmap alive after the offscreen
		// context goes at the end of this block. If the image is refused, the caller draws
		// directly.
		image = cache.insert(this, key, made);
		if (!image)
			return false;
	}
	context->drawBitmapAtPixel(image->bitmap, static_cast<int>(wholeX) + image->dx,
	                           static_cast<int>(wholeY) + image->dy);
	// Drawing the paths leaves the last shape's fill colour set; so does the copy.
	if (image->setsFill)
		context->setFillColor(image->lastFill);
	return true;
}

void QVPathContainer::fillWithGradient(CDrawContext* context, const QVPathNode& node,
                                       const QVGradientNode& grad, int colourMode, const CColor& colour,
                                       const CRect& src, const CRect& placed, float s,
                                       CGraphicsTransform* transform)
{
	const bool own = colourMode != 1 && colourMode != 2;
	SharedPointer<CGradient> tinted;
	if (!own)
	{
		// Two stops tinted toward the colour; white stands in for a missing stop.
		CColor stop[2] = {kWhiteCColor, kWhiteCColor};
		int i = 0;
		// VSTGUI keeps the stops ordered by position, so the first two are used and a third is
		// dropped. They are then spread to 0 and 1 whatever their positions were.
		for (const auto& entry : grad.gradient->getColorStops())
		{
			if (i == 2)
				break;
			stop[i++] = entry.second;
		}
		tinted = owned(
		    CGradient::create(0, 1, QVDrawTools::tint(stop[0], colour), QVDrawTools::tint(stop[1], colour)));
	}
	// tinted owns the temporary gradient until the method returns, so this reference stays valid
	// for the fills.
	const CGradient& g = own ? *grad.gradient : *tinted;
	if (grad.kind == QVGradientNode::kLinear)
	{
		// The end points are passed already scaled and placed, while the path still goes through
		// transform. With x1 10, src.left 5, scale 2 and placed.left 30, start.x is 40.
		const CPoint start((grad.x1 - src.left) * s + placed.left, (grad.y1 - src.top) * s + placed.top);
		const CPoint end((grad.x2 - src.left) * s + placed.left, (grad.y2 - src.top) * s + placed.top);
		context->fillLinearGradient(node.path, g, start, end, false, transform);
	}
	else
	{
		const CPoint srcCentre = src.getCenter();
		const CPoint placedCentre = placed.getCenter();
		const CPoint centre(placedCentre.x + (grad.cx + grad.dx - srcCentre.x) * s,
		                    placedCentre.y + (grad.cy + grad.dy - srcCentre.y) * s);
		// With its own colours the gradient may be an ellipse: r 10, a 2, d 1 and scale 3 give
		// radii of 60 and 30.
		if (own)
			context->fillRadialGradient(node.path, g, centre,
			                            CPoint(grad.r * grad.matrix.a * s, grad.r * grad.matrix.d * s),
			                            CPoint(0, 0), false, transform);
		else
			context->fillRadialGradient(node.path, g, centre, static_cast<CCoord>(grad.r * s), CPoint(0, 0),
			                            false, transform);
	}
}

void QVPathContainer::drawLayer(CDrawContext* context, CRect dest, const char* name, int align, CColor colour,
                                float alphaFactor)
{
	if (!context)
		return;
	if (paths.empty())
		buildPaths(context);
	// The whole artwork's frame, not the layer's, so the layer lands where it sits in the full
	// drawing.
	const CRect frame = getBounds(context);
	CGraphicsTransform transform;
	const float s = createTransform(&transform, frame, dest, 0, 0, align, 0, CPoint(0, 0));
	if (!usable(s))
		return;
	// Several shapes may share an id; they are painted in list order until getLayer finds no
	// further one. A null name paints nothing.
	for (int n = 0;; ++n)
	{
		const QVPathNode* node = getLayer(name, n);
		if (!node || !node->path)
			break;
		CColor fill = QVDrawTools::isNoColour(colour) ? node->colour : colour;
		// Rounds to nearest: alpha 255 at factor 0.5 gives 128. The clamp comes before the cast
		// because converting an out-of-range double to uint8_t is undefined.
		const double scaled = fill.alpha * static_cast<double>(alphaFactor) + 0.5;
		fill.alpha = static_cast<uint8_t>(std::clamp(scaled, 0.0, 255.0));
		context->setFillColor(fill);
		context->drawGraphicsPath(node->path, CDrawContext::kPathFilled, &transform);
	}
}

// True means a build ran in this call or, when not limited to requested artwork, is already under
// way. It does not promise that shapes were added.
bool QVPathContainer::handleRender(CDrawContext* context, bool onlyRequested)
{
	if (isBuilt())
		return false;
	if (onlyRequested)
	{
		if (!requested || building)
			return false;
	}
	else if (building)
		return true;
	buildGuarded(context);
	return true;
}

// The requested mark stays set, so an artwork once asked for is rebuilt by a later handleRender
// pass. Gradients are kept.
void QVPathContainer::freePaths()
{
	ArtworkImageCache::get().forget(this);
	paths.clear();
	boundsValid = false;
}

// Shapes refer to gradients by name, so any that name one are not painted until it is added again.
void QVPathContainer::freeGradients() { gradients.clear(); }
