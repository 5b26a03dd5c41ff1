/*
 * Turns a horizontal drag into new frame sizes. The press stores the frame's rect, its proportions
 * and the pointer; each move is then measured from that press, not from the move before, so
 * rounding to whole steps does not build up. The release only ends the drag.
 */
#include "toolkit/window/QVResizer.h"

#include "toolkit/controls/ControlPaint.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"

#include <algorithm>
#include <cmath>

using namespace VSTGUI;

QVResizer::QVResizer(const CRect& size, IControlListener* listener, long tag, float gripSize, float scale)
    : QVControl(size, listener, tag, scale), gripSize(gripSize)
{
	placeMouseArea();
}

QVResizer::~QVResizer() = default;

CBaseObject* QVResizer::newCopy() const
{
	// Only the constructor's values are passed on: the copy starts with no drag and notes its own
	// first frame size.
	return new QVResizer(designRect, getListener(), getTag(), gripSize, static_cast<float>(baseScaler));
}

void QVResizer::placeMouseArea() { setMouseableArea(getSmallerRect(getViewSize(), 0.05, 0.05, 8)); }

void QVResizer::noteFirstFrameSize()
{
	// Once both sides are known they stay, as a later call may find a resized frame and would
	// shift the minimum.
	if (firstFrameSize.x > 0 && firstFrameSize.y > 0)
		return;
	if (CFrame* frame = getFrame())
		firstFrameSize = CPoint(frame->getViewSize().getWidth(), frame->getViewSize().getHeight());
}

void QVResizer::afterAttached() { noteFirstFrameSize(); }

CRect QVResizer::gripRect() const
{
	const CRect view = getViewSize();
	const double side = gripSize * scaler;
	return CRect(view.right - side, view.bottom - side, view.right, view.bottom);
}

// With press and first size both 800 x 400 the aspect is 0.5; dx = -700 asks for width 100, which
// is raised to 200, and the height becomes 400 - 600 x 0.5 = 100.
CPoint QVResizer::sizeForDrag(int dx) const
{
	const double w0 = frameRectAtPress.getWidth();
	const double h0 = frameRectAtPress.getHeight();
	double width = w0 + dx;
	// The least width that keeps both sides at a quarter of the first size.
	if (firstFrameSize.x > 0 && aspect > 0)
		width = std::max({width, firstFrameSize.x / 4, firstFrameSize.y / 4 / aspect});
	return CPoint(width, h0 + (width - w0) * aspect);
}

CMouseEventResult QVResizer::onMouseDown(CPoint& where, const CButtonState&)
{
	CFrame* frame = getFrame();
	if (!frame)
		return kMouseEventHandled;
	noteFirstFrameSize();
	frameRectAtPress = frame->getViewSize();
	dragging = true;
	pressPoint = where;
	const double width = frameRectAtPress.getWidth();
	aspect = width > 0 ? static_cast<float>(frameRectAtPress.getHeight() / width) : 1.0f;
	return kMouseEventHandled;
}

CMouseEventResult QVResizer::onMouseMoved(CPoint& where, const CButtonState&)
{
	// Stored even when no drag is on, because drawImage picks the grip's opacity from it.
	lastMousePoint = where;
	if (!dragging)
		return kMouseEventHandled;
	CFrame* frame = getFrame();
	if (!frame)
		return kMouseEventHandled;
	// However far the pointer goes, the step stays a number an int holds.
	const double dx = where.x - pressPoint.x;
	// Clamping would let a NaN through, and converting that to int is undefined.
	if (!std::isfinite(dx))
		return kMouseEventHandled;
	const CPoint size = sizeForDrag(static_cast<int>(std::clamp(dx, -1e6, 1e6)));
	frame->setSize(size.x, size.y);
	valueChanged();
	return kMouseEventHandled;
}

CMouseEventResult QVResizer::onMouseUp(CPoint&, const CButtonState&)
{
	dragging = false;
	return kMouseEventHandled;
}

CMouseEventResult QVResizer::onMouseEntered(CPoint&, const CButtonState&)
{
	setHover(true);
	return kMouseEventHandled;
}

CMouseEventResult QVResizer::onMouseExited(CPoint&, const CButtonState&)
{
	setHover(false);
	return kMouseEventHandled;
}

void QVResizer::afterResize()
{
	if (getListener())
		getListener()->valueChanged(this);
	// The mouse area is computed from the view's rect, so it has to be placed again after a
	// resize.
	placeMouseArea();
}

void QVResizer::drawImage(CDrawContext* context)
{
	const CRect grip = gripRect();
	const double opacity = isInside(lastMousePoint, grip) ? 1.0 : 0.7;
	controlpaint::strokeIcon(context, alpha(CColor::fromRGBA(0x000000FF), opacity), scaler,
	                         [&](CGraphicsPath* path) {
		                         controlpaint::addLine(path, grip, 0, 1, 1, 0);
		                         for (double f : {0.33, 0.66})
			                         controlpaint::addLine(path, grip, f, 1, 1, f);
	                         });
}
