/*
 * Passes pointer events on to another view, translating the mouse position for a container, and
 * swallows mouse events when enabled without a target.
 */
#include "toolkit/views/QVMouseEventRouter.h"

#include "toolkit/views/QVContainer.h"
#include "toolkit/views/QVControl.h"

using namespace VSTGUI;

QVMouseEventRouter::QVMouseEventRouter(const CRect& rect, float scaler) : QVMouseRelay(rect, scaler) {}

CMouseEventResult QVMouseEventRouter::relay(MouseHandler handler, CPoint& where, const CButtonState& buttons)
{
	if (!enabled)
		return kMouseEventNotHandled;
	if (targetContainer)
	{
		// The container lies beside this router's parent: its events come
		// in the space in which that parent lies.
		CPoint p = where;
		// A position of (10, 5) under a parent at (100, 40) becomes (110, 45); working on a copy
		// keeps the caller's point unchanged.
		if (CView* parent = getParentView())
			p.offset(parent->getViewSize().left, parent->getViewSize().top);
		return (static_cast<CView*>(targetContainer)->*handler)(p, buttons);
	}
	if (targetControl)
		return (static_cast<CView*>(targetControl)->*handler)(where, buttons);
	return kMouseEventHandled;
}

bool QVMouseEventRouter::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                 const CButtonState& buttons)
{
	if (!enabled)
		return false;
	// The qualified call skips virtual dispatch, so an onWheel override in the container's own
	// class would not run.
	if (targetContainer)
		return targetContainer->CViewContainer::onWheel(where, axis, distance, buttons);
	if (targetControl)
		return targetControl->onWheel(where, axis, distance, buttons);
	return false;
}
