/*
 * Turns five mouse callbacks into calls of relay, each with the matching CView member pointer.
 * Because the handlers are virtual, calling through that pointer runs the receiving view's own
 * override, and whatever relay returns becomes this view's answer.
 */
#include "toolkit/views/QVMouseRelay.h"

using namespace VSTGUI;

CMouseEventResult QVMouseRelay::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	return relay(&CView::onMouseDown, where, buttons);
}

CMouseEventResult QVMouseRelay::onMouseUp(CPoint& where, const CButtonState& buttons)
{
	return relay(&CView::onMouseUp, where, buttons);
}

CMouseEventResult QVMouseRelay::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
	return relay(&CView::onMouseMoved, where, buttons);
}

CMouseEventResult QVMouseRelay::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
	return relay(&CView::onMouseEntered, where, buttons);
}

CMouseEventResult QVMouseRelay::onMouseExited(CPoint& where, const CButtonState& buttons)
{
	return relay(&CView::onMouseExited, where, buttons);
}
