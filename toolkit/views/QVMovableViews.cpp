#include "toolkit/views/QVMovableViews.h"

#include "core/state/HostWindowHooks.h"
#include "core/state/SharedState.h"

using namespace VSTGUI;

CMouseEventResult MovableTextLabel::onMouseDown(CPoint&, const CButtonState&)
{
	dragging = true;
	moveWindow(1);
	return kMouseEventHandled;
}

CMouseEventResult MovableTextLabel::onMouseMoved(CPoint&, const CButtonState&)
{
	if (dragging)
		moveWindow(0);
	return kMouseEventHandled;
}

CMouseEventResult MovableTextLabel::onMouseUp(CPoint&, const CButtonState&)
{
	dragging = false;
	moveWindow(2);
	return kMouseEventHandled;
}

CMouseEventResult TrickyMovableTextLabel::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	MovableTextLabel::onMouseDown(where, buttons);
	// The eleventh press since the last request asks for recovery mode;
	// the editor's tick turns the request into the firmware page.
	if (++presses > 10)
	{
		presses = 0;
		fwf.recoveryMode = 2;
	}
	return kMouseEventHandled;
}

CMouseEventResult QVMovablePanel::onMouseDown(CPoint&, const CButtonState&)
{
	dragging = true;
	moveWindow(1);
	return kMouseEventHandled;
}

CMouseEventResult QVMovablePanel::onMouseMoved(CPoint&, const CButtonState&)
{
	if (dragging)
		moveWindow(0);
	return kMouseEventHandled;
}

CMouseEventResult QVMovablePanel::onMouseUp(CPoint&, const CButtonState&)
{
	if (dragging)
	{
		moveWindow(2);
		dragging = false;
	}
	return kMouseEventHandled;
}

// The bar takes no press, so the press goes on to VSTGUI's further handling
// and no drag ever starts.
CMouseEventResult QVTileBar::onMouseDown(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }

CMouseEventResult QVTileBar::onMouseMoved(CPoint&, const CButtonState&)
{
	if (dragging)
		moveWindow(0);
	return kMouseEventHandled;
}

CMouseEventResult QVTileBar::onMouseUp(CPoint&, const CButtonState&)
{
	if (dragging)
	{
		moveWindow(2);
		dragging = false;
	}
	return kMouseEventHandled;
}
