/*
 * Supplies the default behaviour of a view: it passes invalidations up to the parent and converts
 * between its parent's space and the frame's. Changes of size, visibility, alpha or tree position
 * also raise a change counter shared by all views. Attaching sets the parent and frame pointers
 * that this relies on, and removing clears them.
 */
#include "platform/gui/CView.h"

#include "platform/gui/CFrame.h"
#include "platform/gui/CViewContainer.h"

namespace VSTGUI {

CView::CView (const CRect& size) : size (size) {}

// The copy starts outside the tree and not dirty: parent, frame, attached flag and dirty flag keep
// their defaults.
CView::CView (const CView& v)
    : CBaseObject (), size (v.size), mouseableArea (v.mouseableArea), hasMouseableArea (v.hasMouseableArea),
      mouseEnabled (v.mouseEnabled), visible (v.visible), transparent (v.transparent),
      wantsFocusFlag (v.wantsFocusFlag), alphaValue (v.alphaValue)
{}

CView::~CView () = default;

void CView::invalid ()
{
	setDirty (false);
	invalidRect (size);
}

void CView::invalidRect (const CRect& rect)
{
	noteChange ();
	if (attachedFlag && parentView)
		parentView->invalidRect (rect);
}

void CView::setViewSize (const CRect& rect, bool doInvalid)
{
	if (rect == size)
		return;
	noteChange ();
	// The old rect is invalidated before the change and the new one after it, so the area left
	// behind is redrawn too.
	if (doInvalid)
		invalid ();
	size = rect;
	if (doInvalid)
		invalid ();
	if (parentView)
		parentView->notify (this, kMsgViewSizeChanged);
}

void CView::setMouseableArea (const CRect& rect)
{
	hasMouseableArea = rect != size;
	mouseableArea = rect;
}

bool CView::hitTest (const CPoint& where, const CButtonState&)
{
	return getMouseableArea ().pointInside (where);
}

CPoint& CView::localToFrame (CPoint& point) const
{
	// The walk ends before the view without a parent, whose own offset is not added. With a parent
	// at (10, 20) inside a container at (5, 5) in the frame, (1, 1) becomes (16, 26).
	for (const CView* p = parentView; p && p->parentView; p = p->parentView)
		point.offset (p->size.left, p->size.top);
	return point;
}

CPoint& CView::frameToLocal (CPoint& point) const
{
	for (const CView* p = parentView; p && p->parentView; p = p->parentView)
		point.offset (-p->size.left, -p->size.top);
	return point;
}

CRect& CView::translateToGlobal (CRect& rect) const
{
	CPoint origin;
	localToFrame (origin);
	return rect.offset (origin);
}

CRect& CView::translateToLocal (CRect& rect) const
{
	CPoint origin;
	frameToLocal (origin);
	return rect.offset (origin);
}

void CView::setVisible (bool state)
{
	if (visible == state)
		return;
	noteChange ();
	if (state)
	{
		// Both branches invalidate while the flag is true, so an override that looks at it finds
		// it set.
		visible = true;
		invalid ();
	}
	else
	{
		invalid ();
		visible = false;
	}
}

void CView::setAlphaValue (float alpha)
{
	if (alpha == alphaValue)
		return;
	noteChange ();
	alphaValue = alpha;
	invalid ();
}

bool CView::attached (CView* parent)
{
	if (attachedFlag || !parent)
		return false;
	noteChange ();
	parentView = parent;
	// Taken from the parent, so a parent must be attached before its children for them to learn
	// their frame.
	parentFrame = parent->getFrame ();
	attachedFlag = true;
	return true;
}

bool CView::removed (CView* parent)
{
	if (!attachedFlag)
		return false;
	noteChange ();
	parentView = nullptr;
	parentFrame = nullptr;
	attachedFlag = false;
	return true;
}

CMouseEventResult CView::onMouseDown (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseUp (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseMoved (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseEntered (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseExited (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }

bool CView::onWheel (const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
	return false;
}

} // namespace VSTGUI
