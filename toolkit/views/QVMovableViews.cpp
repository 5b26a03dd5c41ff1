#include "toolkit/views/QVMovableViews.h"

#include "core/state/HostWindowHooks.h"
#include "core/state/SharedState.h"

using namespace VSTGUI;

template <class View, WindowDragRelease release>
CMouseEventResult WindowDragHandle<View, release>::onMouseDown(CPoint&, const CButtonState&)
{
	dragging = true;
	moveWindow(1);
	return kMouseEventHandled;
}

template <class View, WindowDragRelease release>
CMouseEventResult WindowDragHandle<View, release>::onMouseMoved(CPoint&, const CButtonState&)
{
	if (dragging)
		moveWindow(0);
	return kMouseEventHandled;
}

template <class View, WindowDragRelease release>
CMouseEventResult WindowDragHandle<View, release>::onMouseUp(CPoint&, const CButtonState&)
{
	if (dragging || release == WindowDragRelease::always)
		moveWindow(2);
	dragging = false;
	return kMouseEventHandled;
}

template class WindowDragHandle<QVTextLabel, WindowDragRelease::always>;
template class WindowDragHandle<QVRoundPanel, WindowDragRelease::afterPress>;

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

// The bar takes no press, so the press goes on to VSTGUI's further handling
// and no drag ever starts.
CMouseEventResult QVTileBar::onMouseDown(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
