/*
 * Runs the root of a view tree, turning window events into calls on views and collecting the areas
 * that need repainting. Presses, moves and releases are passed down the tree, with the chain of
 * hovered views updated around them, while keys start at the focus view and climb through its
 * parents. Handlers may remove views or close the frame in the middle of a call, so views and the
 * frame are held by reference during dispatch, and clearReferencesTo drops stored pointers into a
 * removed subtree. Without a platform window the same paths work, and rects and cursor are just
 * recorded.
 */
#include "platform/gui/CFrame.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/VSTGUIEditorInterface.h"
#include "platform/gui/detail/ArcGeometry.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

// The slot is a function-local static, so it is ready even when another static object's
// constructor registers a factory.
PlatformFrameFactory& factorySlot ()
{
	static PlatformFrameFactory factory = nullptr;
	return factory;
}

// Keeps a view alive for a scope, since a handler called in it may drop the last other reference.
struct Hold
{
	explicit Hold (CView* v) : v (v) { v->remember (); }
	~Hold () { v->forget (); }
	CView* v;
};

// A view counts as within itself; a null view is within nothing.
bool within (const CView* ancestor, const CView* view)
{
	for (const CView* v = view; v; v = v->getParentView ())
		if (v == ancestor)
			return true;
	return false;
}

// Point in frame coordinates -> the space of the view's rect (its parent's).
CPoint toViewSpace (const CView* view, CPoint p) { return view->frameToLocal (p); }

} // namespace

void setPlatformFrameFactory (PlatformFrameFactory factory) { factorySlot () = factory; }

PlatformFrameFactory getPlatformFrameFactory () { return factorySlot (); }

CFrame::CFrame (const CRect& inSize, VSTGUIEditorInterface* editor) : CViewContainer (inSize), editor (editor)
{
	size.moveTo (0., 0.);
	parentFrame = this;
	attachedFlag = true;
}

CFrame::~CFrame ()
{
	// After close () platformFrame is already null, so the window is closed here only if the frame
	// goes away without it.
	removeAll (true);
	if (platformFrame)
	{
		platformFrame->close ();
		delete platformFrame;
	}
}

bool CFrame::open (void* parent, const PlatformType& platformType, IPlatformFrameConfig* config)
{
	if (opened)
		return false;
	if (!parent)
	{
		opened = true;
		return true;
	}
	auto factory = getPlatformFrameFactory ();
	if (!factory)
		return false;
	// opened stays false when the factory fails, so open () can be tried again.
	platformFrame = factory (this, size, parent, platformType, config);
	if (!platformFrame)
		return false;
	opened = true;
	invalid ();
	return true;
}

void CFrame::close ()
{
	// The focus goes first, while the views are still in the tree, so the old focus view and its
	// parents are told. The hover chain is simply dropped, without exit calls.
	setFocusView (nullptr);
	hoverChain.clear ();
	removeAll (true);
	if (platformFrame)
	{
		platformFrame->close ();
		delete platformFrame;
		platformFrame = nullptr;
	}
	opened = false;
	// This may delete the frame, so no member may be touched after it.
	forget ();
}

bool CFrame::setSize (CCoord width, CCoord height)
{
	if (!std::isfinite (width) || !std::isfinite (height) || width < 0. || height < 0.)
		return false;
	const CRect newSize (0., 0., width, height);
	if (newSize == size)
		return true;
	// The base method is named explicitly because CFrame::setViewSize calls setSize and would
	// recurse.
	CView::setViewSize (newSize, false);
	if (platformFrame)
		platformFrame->setSize (newSize);
	// Every view follows now, also those the smaller window clips away or
	// that are hidden: none waits for a draw that may never come.
	frameSizeChanged ();
	invalid ();
	return true;
}

// Only the width and height are used; the frame's own rect stays at the origin.
void CFrame::setViewSize (const CRect& rect, bool) { setSize (rect.getWidth (), rect.getHeight ()); }

// --- redraw ----------------------------------------------------------------

void CFrame::idle () { invalidateDirtyChildren (); }

void CFrame::invalid ()
{
	setDirty (false);
	invalidRect (size);
}

void CFrame::invalidRect (const CRect& rect)
{
	CRect r (rect);
	r.normalize ();
	if (!detail::isFinite (r))
		return;
	r.bound (size);
	if (r.isEmpty ())
		return;
	// Coalesce with every overlapping rect.
	bool merged = true;
	// The search restarts after each merge because the grown rect may now reach one it had missed.
	// With (0, 0, 10, 10) and (5, 20, 30, 30) stored, (20, 5, 25, 25) meets only the second; their
	// union (5, 5, 30, 30) then meets the first, leaving one rect (0, 0, 30, 30).
	while (merged)
	{
		merged = false;
		for (auto it = invalidRects.begin (); it != invalidRects.end (); ++it)
		{
			if (it->rectOverlap (r))
			{
				r.unite (*it);
				invalidRects.erase (it);
				merged = true;
				break;
			}
		}
	}
	invalidRects.push_back (r);
	if (platformFrame)
		platformFrame->invalidRect (r);
}

std::vector<CRect> CFrame::takeInvalidRects () { return std::exchange (invalidRects, {}); }

void CFrame::drawRect (CDrawContext* context, const CRect& updateRect)
{
	CRect r (updateRect);
	r.normalize ();
	if (!detail::isFinite (r))
		return;
	context->saveGlobalState ();
	CRect clip;
	context->getClipRect (clip);
	// The update rect is cut to the clip already set, so painting can't spread beyond what the
	// caller allowed.
	r.bound (clip);
	context->setClipRect (r);
	CViewContainer::drawRect (context, r);
	context->restoreGlobalState ();
}

void CFrame::platformDrawRect (CDrawContext* context, const CRect& rect)
{
	if (context)
		drawRect (context, rect);
}

// --- focus and cursor --------------------------------------------------------

void CFrame::setFocusView (CView* view)
{
	// A view that left the frame (its pop-up closed by its own press) is
	// not held: the focus would outlive it.
	if (view == focusView || (view && (!view->isAttached () || view->getFrame () != this)))
		return;
	// focusView changes before any view is told, so handlers that ask for the focus view already
	// see the new one.
	CView* old = focusView;
	focusView = view;
	if (view && view->wantsFocus ())
	{
		view->invalid ();
		for (CView* p = view->getParentView (); p && p != this; p = p->getParentView ())
			p->notify (view, kMsgNewFocusView);
	}
	if (old)
	{
		Hold hold (old);
		if (old->wantsFocus ())
		{
			old->invalid ();
			for (CView* p = old->getParentView (); p && p != this; p = p->getParentView ())
				p->notify (old, kMsgOldFocusView);
		}
		old->looseFocus ();
	}
	// The calls above may have moved the focus again or removed the view, so it is told only if it
	// still has the focus.
	if (view && focusView == view && view->wantsFocus ())
		view->takeFocus ();
}

void CFrame::setCursor (CCursorType type)
{
	cursor = type;
	if (platformFrame)
		platformFrame->setMouseCursor (type);
}

// Falls back to the position of the last press, move or release, so the result is true either way.
bool CFrame::getCurrentMouseLocation (CPoint& where) const
{
	if (platformFrame && platformFrame->getCurrentMousePosition (where))
		return true;
	where = lastMousePosition;
	return true;
}

void CFrame::clearReferencesTo (CView* view)
{
	CViewContainer::clearReferencesTo (view);
	if (focusView && within (view, focusView))
		focusView = nullptr;
	if (helpOverlay && within (view, helpOverlay))
		helpOverlay = nullptr;
	// The chain runs from outer to inner views, so everything after the first match lies within
	// the removed view too. Removing B from A, B, C leaves A.
	auto it =
	    std::find_if (hoverChain.begin (), hoverChain.end (), [view] (CView* v) { return within (view, v); });
	hoverChain.erase (it, hoverChain.end ());
}

// --- mouse -------------------------------------------------------------------

void CFrame::exitHoverChain (size_t keep, const CPoint& where, const CButtonState& buttons)
{
	// Views leave innermost first. Each is popped before its handler runs, and the size is read
	// anew each time, as the handler may shorten the chain.
	while (hoverChain.size () > keep)
	{
		CView* v = hoverChain.back ();
		hoverChain.pop_back ();
		Hold hold (v);
		CPoint p = toViewSpace (v, where);
		v->onMouseExited (p, buttons);
	}
}

void CFrame::updateHover (const CPoint& where, const CButtonState& buttons)
{
	const auto chain = getViewChainAt (where);
	// Views shared by both chains get no calls. Going from A, B, C to A, D gives common = 1: C
	// exits, then B, then D enters.
	size_t common = 0;
	while (common < chain.size () && common < hoverChain.size () && chain[common] == hoverChain[common])
		++common;
	exitHoverChain (common, where, buttons);
	for (size_t i = common; i < chain.size (); ++i)
	{
		CView* v = chain[i];
		// An earlier handler may have taken the view out of the tree.
		if (v->getFrame () != this)
			break;
		hoverChain.push_back (v);
		Hold hold (v);
		CPoint p = toViewSpace (v, where);
		v->onMouseEntered (p, buttons);
	}
}

CMouseEventResult CFrame::platformOnMouseDown (CPoint& where, const CButtonState& inButtons,
                                               uint64_t eventTimeMs)
{
	lastMousePosition = where;
	// The frame detects double clicks itself, so a flag set by the sender is removed.
	CButtonState buttons (inButtons () & ~kDoubleClick);
	// After a press at 1000 ms and a release, the same buttons at 1200 ms and 3 pixels away make a
	// double click; at 1251 ms they don't.
	const bool isDouble = lastPressValid && releasedSinceLastPress && eventTimeMs >= lastPressTime &&
	                      eventTimeMs - lastPressTime <= kDoubleClickTimeMs &&
	                      std::fabs (where.x - lastPressPoint.x) <= kDoubleClickDistance &&
	                      std::fabs (where.y - lastPressPoint.y) <= kDoubleClickDistance &&
	                      buttons.getButtonState () == lastPressButtons;
	if (isDouble)
	{
		buttons |= kDoubleClick;
		lastPressValid = false; // a third press starts over
	}
	else
	{
		// The press after a double click also lands here and can pair with a fourth.
		lastPressValid = true;
		lastPressTime = eventTimeMs;
		lastPressPoint = where;
		lastPressButtons = buttons.getButtonState ();
	}
	releasedSinceLastPress = false;

	if (focusView && focusView->dropsFocusOnPress (where))
		setFocusView (nullptr);

	Hold hold (this);
	CPoint p (where);
	return CViewContainer::onMouseDown (p, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved (CPoint& where, const CButtonState& buttons)
{
	lastMousePosition = where;
	Hold hold (this);
	// During a press the hover chain is left alone; platformOnMouseUp brings it up to date.
	if (mouseDownView)
	{
		CPoint p (where);
		return CViewContainer::onMouseMoved (p, buttons);
	}
	updateHover (where, buttons);
	CView* target = getHoverView ();
	if (!target)
		return kMouseEventNotHandled;
	Hold holdTarget (target);
	CPoint p = toViewSpace (target, where);
	return target->onMouseMoved (p, buttons);
}

CMouseEventResult CFrame::platformOnMouseUp (CPoint& where, const CButtonState& buttons)
{
	lastMousePosition = where;
	releasedSinceLastPress = true;
	Hold hold (this);
	CPoint p (where);
	CMouseEventResult result = CViewContainer::onMouseUp (p, buttons);
	// The button bits are stripped, leaving the modifiers, because the buttons are up by now.
	updateHover (where, CButtonState (buttons.getModifierState ()));
	return result;
}

CMouseEventResult CFrame::platformOnMouseExited (CPoint& where, const CButtonState& buttons)
{
	Hold hold (this);
	exitHoverChain (0, where, buttons);
	return kMouseEventHandled;
}

bool CFrame::platformOnMouseWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                   const CButtonState& buttons)
{
	if (!std::isfinite (distance) || !detail::isFinite (where))
		return false;
	Hold hold (this);
	return CViewContainer::onWheel (where, axis, distance, buttons);
}

// --- keys --------------------------------------------------------------------

bool CFrame::platformOnKeyDown (VstKeyCode& keyCode) { return routeKey (keyCode, true); }

bool CFrame::platformOnKeyUp (VstKeyCode& keyCode) { return routeKey (keyCode, false); }

bool CFrame::routeKey (VstKeyCode& keyCode, bool down)
{
	CView* view = focusView;
	if (!view)
		return false;
	Hold hold (this);
	Hold holdView (view);
	const auto handler = down ? &CView::onKeyDown : &CView::onKeyUp;
	int32_t result = (view->*handler) (keyCode);
	// A result of -1 means not handled and lets the key travel on. The second offer is made only
	// for key down, and only if the first didn't move the focus.
	if (down && result == -1 && focusView == view)
		result = view->onKeyDownAfterView (keyCode);
	for (CView* p = view->getParentView (); result == -1 && p && p != this; p = p->getParentView ())
		if (p->getMouseEnabled ())
			result = (p->*handler) (keyCode);
	// Any result other than -1 ends the search, but only 1 is reported as handled.
	return result == 1;
}

void CFrame::platformOnActivate (bool) {}

// The list is emptied before painting, so rects invalidated while painting stay for the next
// round.
void CFrame::platformOnPaintStarted () { takeInvalidRects (); }

void CFrame::platformOnPaintEnded ()
{
	if (editor)
		editor->framePainted ();
}

void CFrame::platformOnWindowSizeChanged (const CRect& newSize)
{
	if (!detail::isFinite (newSize) || newSize.getWidth () < 0. || newSize.getHeight () < 0.)
		return;
	// The size comes from the window here, so unlike setSize it isn't sent back to platformFrame.
	CView::setViewSize (CRect (0., 0., newSize.getWidth (), newSize.getHeight ()), false);
	invalid ();
}

} // namespace VSTGUI
