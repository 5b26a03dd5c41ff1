/*
 * Keeps a view in step with its frame's width and draws it, through a cached bitmap when useCache
 * is set. attached() takes the reference size; later followFrame() and draw() lead to checkSize(),
 * which compares the frame with the size seen last. A change sets resizing, and the first check
 * that finds the size unchanged ends it; in between the view is drawn directly. State changes such
 * as hover only mark the cache stale, and the next draw drops the bitmap.
 */
#include "toolkit/views/QVExt.h"

#include "toolkit/views/QV_Help_View.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CViewContainer.h"

#include <cmath>

using namespace VSTGUI;

QV_Help_View* helpViewOfFrame(CFrame* frame)
{
	return frame ? dynamic_cast<QV_Help_View*>(frame->getHelpOverlay()) : nullptr;
}

namespace {

CRect normalised(double width, double height)
{
	CRect r(0, 0, width, height);
	r.normalize();
	return r;
}

CRect divided(const CRect& r, double factor)
{
	return CRect(r.left / factor, r.top / factor, r.right / factor, r.bottom / factor);
}

} // namespace

QVExt::QVExt(CView* owner, CRect designRect, float baseScaler)
    : designRect(designRect), baseScaler(baseScaler), scaler(baseScaler), owner(owner)
{}

QVExt::QVExt(const QVExt& other, CView* owner) : QVExt(other)
{
	this->owner = owner;
	// The member-wise copy shares the source's bitmap; letting go of it makes this view render its
	// own.
	cache = nullptr;
	drawing = false;
}

QVExt::~QVExt() = default;

void QVExt::releaseCache() { cache = nullptr; }

void QVExt::updateActive()
{
	const bool was = active;
	// A dimmed view that is then disabled was inactive already, so its cache stays.
	active = enabled && !dimmed;
	if (active != was)
		clearCache();
}

CRect QVExt::measureFrame() const
{
	CFrame* frame = owner->getFrame();
	if (!frame)
		return CRect();
	CRect r = frame->getViewSize();
	const double zoom = frame->getZoom();
	// A frame 1200 wide at zoom 1.5 measures 800.
	r.setWidth(r.getWidth() / zoom);
	r.setHeight(r.getHeight() / zoom);
	return r;
}

CRect QVExt::getCompFrameSize() { return measureFrame(); }

bool QVExt::attached(CView* parent)
{
	if (parent && parent->getFrame())
		helpView = helpViewOfFrame(parent->getFrame());
	// The call names CView because the owner's virtual attached() leads back here. It comes before
	// takeReference(), which reaches the frame through the owner.
	owner->CView::attached(parent);
	takeReference();
	afterAttached();
	setupFont();
	return true;
}

void QVExt::takeReference()
{
	if (!sizesSet && measureFrame().getWidth() > 0)
		setSizes();
}

void QVExt::followFrame()
{
	if (!sizesSet)
		return;
	checkSize();
	// The next draw would find the size unchanged and end the resize at once; the flag makes it
	// skip that check and still draw without the cache.
	frameFollowed = resizing;
}

void QVExt::checkSizeAtDraw()
{
	if (!sizesSet)
		setSizes();
	else if (frameFollowed)
		frameFollowed = false;
	else
		checkSize();
}

void QVExt::setSizes()
{
	sizesSet = true;
	firstFrameRect = frameRect = measureFrame();
	scale = 1.0;
	localRect = normalised(owner->getWidth(), owner->getHeight());
}

void QVExt::checkSize()
{
	// A view first drawn outside a frame has no reference width to scale
	// from: it takes the first frame it sees as its reference instead.
	if (firstFrameRect.getWidth() <= 0)
	{
		if (measureFrame().getWidth() > 0)
			setSizes();
		return;
	}
	const CRect now = measureFrame();
	// A frame without width (a minimised window) gives no scale to follow:
	// the view keeps its size until the frame has one again.
	if (now.getWidth() <= 0)
		return;
	if (now.getWidth() == frameRect.getWidth() && now.getHeight() == frameRect.getHeight())
	{
		if (resizing)
		{
			doneResizing();
			resizing = false;
		}
		return;
	}
	if (!resizing)
		startResize();
	resizing = true;
	frameRect = now;
	scale = now.getWidth() / firstFrameRect.getWidth();

	// Scaled from the design rectangle, not from the current one, so errors don't add up over many
	// resizes. A frame grown from 800 to 1200 gives scale 1.5 and takes a left edge from 10 to 15.
	const CRect rect(designRect.left * scale, designRect.top * scale, designRect.right * scale,
	                 designRect.bottom * scale);
	owner->setViewSize(rect, true);
	owner->setMouseableArea(rect);

	// Set before the hooks, so that setupFont() and afterResize() already see the new scale.
	scaler = scale * baseScaler;
	setupFont();
	clearCache();
	afterResize();

	releaseCache();
	localRect = normalised(owner->getWidth(), owner->getHeight());
}

void QVExt::draw(CDrawContext* context)
{
	drawing = true;
	// Cleared first, so that a setDirty(true) made while drawing is kept for another draw.
	owner->setDirty(false);
	checkSizeAtDraw();
	// Looked at after the size check, because a resize marks the cache stale too.
	if (cacheStale)
	{
		releaseCache();
		cacheStale = false;
	}
	const CDrawMode mode(kAntiAliasing | kNonIntegralMode);
	context->setDrawMode(mode);
	if (canSee)
	{
		if (useCache && !resizing)
		{
			if (!cache)
			{
				if (auto offscreen = owned(COffscreenContext::create(owner->getFrame(), owner->getWidth(),
				                                                     owner->getHeight(), 1.)))
				{
					offscreen->beginDraw();
					offscreen->setDrawMode(mode);
					renderCache(offscreen, localRect);
					offscreen->endDraw();
					cache = offscreen->getBitmap();
				}
			}
			if (cache)
				context->drawBitmap(cache, owner->getViewSize(), CPoint(0, 0), 1.f);
		}
		// With the cache in use the default drawImage() adds nothing; an override can draw over
		// the bitmap.
		drawImage(context);
		if (picked && pickedId)
		{
			// Alpha 102 for the view whose id is the picked one, 51 for the others.
			const double a = (*pickedId == id) ? 0.4 : 0.2;
			context->setFillColor(CColor(0, 255, 0, static_cast<uint8_t>(a * 255)));
			context->drawRect(owner->getViewSize(), kDrawFilled);
		}
	}
	drawing = false;
}

void QVExt::drawImage(CDrawContext* context)
{
	if (useCache && !resizing)
		return;
	drawView(context, owner->getViewSize());
}

void QVExt::renderCache(CDrawContext* context, CRect rect) { drawView(context, rect); }

void QVExt::setViewSize(const CRect& rect, bool invalid, bool setDesign)
{
	if (rect == owner->getViewSize())
		return;
	if (setDesign)
	{
		owner->setMouseableArea(rect);
		// checkSize() multiplies this back: at scale 1.5 a left edge of 15 is stored as 10.
		// Without setDesign the next change of the frame puts the view back on its old design
		// rectangle.
		designRect = divided(rect, scale);
	}
	owner->CView::setViewSize(rect, invalid);
	clearCache();
}

void QVExt::setCenter(CPoint point)
{
	const CRect r = owner->getViewSize();
	const CPoint centre(r.left + r.getWidth() * 0.5, r.top + r.getHeight() * 0.5);
	if (point == centre)
		return;
	const CPoint distance(point.x - centre.x, point.y - centre.y);
	designRect.offset(distance.x / scale, distance.y / scale);
	CRect moved = r;
	moved.offset(distance.x, distance.y);
	setViewSize(moved, true, true);
	owner->setDirty(true);
	afterResize();
}

void QVExt::move(CPoint distance)
{
	// The resize below bypasses the toolkit's own setViewSize(), so the design rectangle is
	// shifted here: at scale 2 a distance of 10 moves it by 5.
	designRect.offset(distance.x / scale, distance.y / scale);
	CRect moved = owner->getViewSize();
	moved.offset(distance.x, distance.y);
	owner->setViewSize(moved, true);
	owner->setDirty(true);
}

void QVExt::makeIntegral(CRect& rect)
{
	CPoint origin;
	owner->localToFrame(origin);
	// Rounds in frame coordinates, then goes back to local ones: with the origin at 0.25, 10.5
	// becomes 10.75, which is 11 in the frame.
	auto snap = [&](double v, double o) { return std::floor(v + o + 0.5) - o; };
	rect = CRect(snap(rect.left, origin.x), snap(rect.top, origin.y), snap(rect.right, origin.x),
	             snap(rect.bottom, origin.y));
}

CRect QVExt::getSizeRelativeToAppOrigin()
{
	CRect r = owner->getViewSize();
	CView* frame = owner->getFrame();
	// Stops below the frame, whose own position is not added.
	for (CView* p = owner->getParentView(); p && p != frame; p = p->getParentView())
		r.offset(p->getViewSize().left, p->getViewSize().top);
	return r;
}

void QVExt::setHover(bool on)
{
	if (on == mouseOver)
		return;
	mouseOver = on;
	clearCache();
	owner->setDirty(true);
}

void QVExt::setCanSee(bool flag)
{
	owner->setVisible(flag);
	if (flag == canSee)
		return;
	canSee = flag;
	owner->setMouseEnabled(flag);
	owner->setDirty(true);
}

void QVExt::setDimmed(bool flag)
{
	if (flag == dimmed)
		return;
	dimmed = flag;
	owner->setDirty(true);
	updateActive();
}
