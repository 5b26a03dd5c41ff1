/*
 * Keeps an ordered list of child views and routes drawing, invalidation, tree changes and mouse
 * input between them and the parent. Calls going down shift coordinates by the container's
 * top-left into the children's space; invalidations going up are shifted back and clipped to the
 * container. Drawing runs from the first child to the last, hit testing from the last to the
 * first. A child that handles a press becomes the mouse-down view and receives the moves and the
 * release that follow. As handlers may change the list, walks that call them use a snapshot or
 * look the child up again.
 */
#include "platform/gui/CViewContainer.h"

#include "platform/gui/CControl.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/detail/ArcGeometry.h"

#include <algorithm>

namespace VSTGUI {

namespace {

// Keeps a view alive while its handler runs (a listener may remove it).
struct Hold
{
	explicit Hold (CView* v) : v (v) { v->remember (); }
	~Hold () { v->forget (); }
	CView* v;
};

// The children at one moment, each kept alive until the walk is over, so
// that handlers may add or remove views while the container walks its list.
class ChildSnapshot
{
public:
	explicit ChildSnapshot (const CViewContainer& c, bool topFirst = false)
	    : container (c), views (c.getChildren ()), changesSeen (c.getMembershipChanges ())
	{
		if (topFirst)
			std::reverse (views.begin (), views.end ());
		for (auto v : views)
			v->remember ();
	}
	~ChildSnapshot ()
	{
		for (auto v : views)
			v->forget ();
	}
	ChildSnapshot (const ChildSnapshot&) = delete;
	ChildSnapshot& operator= (const ChildSnapshot&) = delete;
	auto begin () const { return views.begin (); }
	auto end () const { return views.end (); }
	// Whether a view of the copy is still a child: at once while nothing
	// was added or removed since the copy, by a search otherwise.
	bool stillChild (CView* view) const
	{
		// A reorder does not raise the counter, which is fine here because the set of children
		// stays the same.
		return container.getMembershipChanges () == changesSeen || container.isChild (view);
	}

private:
	const CViewContainer& container;
	std::vector<CView*> views;
	uint64_t changesSeen;
};

// Works on a copy, so the view's own rect keeps its edges as they were set.
CRect normalized (CRect r) { return r.normalize (); }

} // namespace

CViewContainer::CViewContainer (const CRect& size) : CView (size) {}

// Gives up the reference held on each child. Virtual calls made from here reach this class's
// versions, as the derived part is already gone.
CViewContainer::~CViewContainer () { removeAll (true); }

// Takes over the caller's reference instead of adding one. A null or duplicate view is refused and
// the caller keeps its reference; a before that is not a child puts the view at the end.
bool CViewContainer::addView (CView* view, CView* before)
{
	if (!view || std::find (children.begin (), children.end (), view) != children.end ())
		return false;
	auto it = before ? std::find (children.begin (), children.end (), before) : children.end ();
	children.insert (it, view);
	++membershipChanges;
	noteChange ();
	if (isAttached ())
	{
		// Attached first, because a view without a parent link has nowhere to send its
		// invalidation.
		view->attached (this);
		view->invalid ();
	}
	return true;
}

void CViewContainer::clearReferencesTo (CView* view)
{
	if (mouseDownView == view)
		mouseDownView = nullptr;
}

// With withForget false the container's reference passes to the caller instead of being released.
bool CViewContainer::removeView (CView* view, bool withForget)
{
	auto it = std::find (children.begin (), children.end (), view);
	if (it == children.end ())
		return false;
	clearReferencesTo (view);
	if (auto frame = getFrame (); frame && frame != this)
		static_cast<CViewContainer*> (frame)->clearReferencesTo (view);
	// Must come before the view is detached, since its invalidation travels through the parent
	// link that removed clears.
	if (isAttached ())
		view->invalid ();
	children.erase (std::find (children.begin (), children.end (), view));
	++membershipChanges;
	noteChange ();
	if (view->isAttached ())
		view->removed (this);
	if (withForget)
		view->forget ();
	return true;
}

bool CViewContainer::removeAll (bool withForget)
{
	// The list is read afresh each round, so changes made by a view's removal are picked up.
	while (!children.empty ())
		removeView (children.back (), withForget);
	return true;
}

bool CViewContainer::changeViewZOrder (CView* view, uint32_t newIndex)
{
	auto it = std::find (children.begin (), children.end (), view);
	if (it == children.end ())
		return false;
	children.erase (it);
	// The index counts places after the erase and is capped at the end: with three children, index
	// 5 becomes 2 and the view goes last.
	children.insert (children.begin () + std::min<size_t> (newIndex, children.size ()), view);
	noteChange ();
	if (isAttached ())
		view->invalid ();
	return true;
}

bool CViewContainer::isChild (CView* view, bool deep) const
{
	for (auto child : children)
	{
		if (child == view)
			return true;
		if (deep)
			if (auto c = child->asViewContainer (); c && c->isChild (view, true))
				return true;
	}
	return false;
}

std::vector<CView*> CViewContainer::getViewChainAt (const CPoint& where, bool mouseEnabledOnly) const
{
	std::vector<CView*> chain;
	CPoint p (where);
	toChildSpace (p);
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		CView* v = *it;
		if (!v->isVisible () || (mouseEnabledOnly && !v->getMouseEnabled ()) ||
		    !v->getMouseableArea ().pointInside (p))
			continue;
		chain.push_back (v);
		if (auto c = v->asViewContainer ())
		{
			// The point is already in this container's children's space, which is the child's
			// parent space, so the nested call subtracts only the child's own offset. For a
			// container at (10, 10) and a child container at (5, 5), (17, 18) becomes (7, 8) here
			// and (2, 3) inside the child.
			auto sub = c->getViewChainAt (p, mouseEnabledOnly);
			chain.insert (chain.end (), sub.begin (), sub.end ());
		}
		// The top-most hit ends the search, so siblings beneath it are left out even when it is
		// transparent.
		break;
	}
	return chain;
}

CView* CViewContainer::getViewAt (const CPoint& where, bool deep, bool mouseEnabledOnly) const
{
	auto chain = getViewChainAt (where, mouseEnabledOnly);
	if (chain.empty ())
		return nullptr;
	return deep ? chain.back () : chain.front ();
}

void CViewContainer::setBackgroundColor (const CColor& color)
{
	if (color == backgroundColor)
		return;
	backgroundColor = color;
	setDirty (true);
}

void CViewContainer::drawBackgroundRect (CDrawContext* context, const CRect& updateRect)
{
	if (backgroundColor.alpha == 0)
		return;
	const CDrawMode oldMode = context->getDrawMode ();
	const CColor oldFill = context->getFillColor ();
	context->setDrawMode (kAliasing);
	context->setFillColor (backgroundColor);
	context->drawRect (updateRect, kDrawFilled);
	context->setFillColor (oldFill);
	context->setDrawMode (oldMode);
}

void CViewContainer::drawRect (CDrawContext* context, const CRect& updateRect)
{
	CRect oldClip;
	context->getClipRect (oldClip);
	{
		CDrawContext::Transform transform (*context, CGraphicsTransform ().translate (size.left, size.top));
		// Brings the update rect into the children's space and cuts it to the container. With the
		// container at (80, 40) and 60 by 60 in size, (100, 50, 200, 150) becomes (20, 10, 120,
		// 110) and then (20, 10, 60, 60).
		CRect clip (updateRect);
		clip.offset (-size.left, -size.top);
		clip.bound (CRect (0., 0., size.getWidth (), size.getHeight ()));
		CRect current;
		// Read while the transform is in place, so that it can be intersected with a rect in the
		// children's space.
		context->getClipRect (current);
		clip.bound (current);
		if (!clip.isEmpty ())
		{
			context->setClipRect (clip);
			drawBackgroundRect (context, clip);
			const ChildSnapshot snapshot (*this);
			for (CView* child : snapshot)
			{
				// Drawing one child may remove a later one, so membership is checked again for
				// each.
				if (!snapshot.stillChild (child) || !child->isVisible () || !child->checkUpdate (clip))
					continue;
				const CRect childRect = normalized (child->getViewSize ());
				if (!detail::isFinite (childRect) || !childRect.rectOverlap (clip))
					continue;
				CRect childClip (childRect);
				childClip.bound (clip);
				if (childClip.isEmpty ())
					continue;
				context->setClipRect (childClip);
				context->saveGlobalState ();
				// Alpha multiplies down the tree: a view at 0.5 inside a container at 0.5 draws at
				// 0.25. Saving and restoring the state keeps one child's alpha from reaching the
				// next.
				context->setGlobalAlpha (context->getGlobalAlpha () * child->getAlphaValue ());
				child->drawRect (context, childClip);
				context->restoreGlobalState ();
			}
		}
	}
	// Set back after the transform's scope has ended, because it was read before that scope began.
	context->setClipRect (oldClip);
	setDirty (false);
}

void CViewContainer::setViewSize (const CRect& rect, bool doInvalid) { CView::setViewSize (rect, doInvalid); }

void CViewContainer::frameSizeChanged ()
{
	const ChildSnapshot snapshot (*this);
	for (CView* child : snapshot)
		if (snapshot.stillChild (child))
			child->frameSizeChanged ();
}

void CViewContainer::invalid ()
{
	noteChange ();
	setDirty (false);
	// Goes straight to the parent because size is in the parent's space; the container's own
	// invalidRect expects the children's space and would shift it again.
	if (isAttached () && parentView)
		parentView->invalidRect (size);
}

void CViewContainer::invalidRect (const CRect& rect)
{
	if (!isAttached () || !parentView || !isVisible ())
		return;
	// For a container at (100, 50, 200, 150), the child rect (80, 80, 120, 120) becomes (180, 130,
	// 220, 170) and is cut to (180, 130, 200, 150). A rect wholly outside goes no further.
	CRect r = normalized (rect);
	r.offset (size.left, size.top);
	r.bound (normalized (size));
	if (!r.isEmpty ())
		parentView->invalidRect (r);
}

void CViewContainer::invalidateDirtyChildren ()
{
	const ChildSnapshot snapshot (*this);
	for (CView* child : snapshot)
	{
		if (!snapshot.stillChild (child) || !child->isVisible ())
			continue;
		// A dirty child invalidates its whole rect, which covers its own children, so the walk
		// goes deeper only below children that are not dirty.
		if (child->isDirty ())
			child->invalid ();
		else if (auto c = child->asViewContainer ())
			c->invalidateDirtyChildren ();
	}
}

bool CViewContainer::attached (CView* parent)
{
	// The container attaches itself first, so that its children can take the frame from it.
	if (!CView::attached (parent))
		return false;
	const ChildSnapshot snapshot (*this);
	// A child added by a handler during this walk was already attached by addView, and the
	// attached test skips any such view.
	for (CView* child : snapshot)
		if (!child->isAttached () && snapshot.stillChild (child))
			child->attached (this);
	return true;
}

bool CViewContainer::removed (CView* parent)
{
	if (!isAttached ())
		return false;
	// Children leave while this container still has its parent and frame, the reverse of the order
	// in attached.
	const ChildSnapshot snapshot (*this);
	for (CView* child : snapshot)
		if (child->isAttached () && snapshot.stillChild (child))
			child->removed (this);
	mouseDownView = nullptr;
	return CView::removed (parent);
}

CMouseEventResult CViewContainer::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	CPoint p (where);
	toChildSpace (p);
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		CView* child = *it;
		if (!child->isVisible () || !child->getMouseEnabled () || !child->hitTest (p, buttons))
			continue;
		Hold hold (child);
		CFrame* frame = getFrame ();
		CView* focusBefore = frame ? frame->getFocusView () : nullptr;
		CPoint childPoint (p);
		CMouseEventResult result = child->onMouseDown (childPoint, buttons);
		const bool consumed = result == kMouseEventHandled ||
		                      result == kMouseDownEventHandledButDontNeedMovedOrUpEvents ||
		                      result == kMouseMoveEventHandledButDontNeedMoreEvents;
		if (consumed)
		{
			// The handler may have removed the child, which must then become neither the
			// mouse-down view nor the focus view.
			const bool stillChild = std::find (children.begin (), children.end (), child) != children.end ();
			if (result == kMouseEventHandled && stillChild)
				mouseDownView = child;
			// Focus moves only if the handler left it where it was, so a handler's own choice
			// stands. A child container is passed over, since it has made this decision for its
			// own children.
			if (frame && stillChild && !child->asViewContainer () && child->wantsFocus () &&
			    dynamic_cast<CControl*> (child) && frame->getFocusView () == focusBefore)
				frame->setFocusView (child);
			// A plain view answering "no more moves" to a press is taken as
			// "no moves and no release".
			return result == kMouseEventHandled ? kMouseEventHandled
			                                    : kMouseDownEventHandledButDontNeedMovedOrUpEvents;
		}
		// An opaque child that does not consume the press still blocks the views beneath it.
		if (!child->getTransparency ())
			return kMouseEventNotHandled;
		// Transparent: the search goes on beneath. The list may have changed.
		if (std::find (children.begin (), children.end (), child) == children.end ())
			return kMouseEventNotHandled;
		// Points at the child again in the current list, so the loop's increment goes on to the
		// view beneath it.
		it = std::find (children.rbegin (), children.rend (), child);
	}
	return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	CView* view = mouseDownView;
	if (!view)
		return kMouseEventNotHandled;
	// Cleared before the call, so a handler that starts another press does not have its new
	// mouse-down view wiped afterwards.
	mouseDownView = nullptr;
	Hold hold (view);
	CPoint p (where);
	toChildSpace (p);
	return view->onMouseUp (p, buttons);
}

CMouseEventResult CViewContainer::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	CView* view = mouseDownView;
	if (!view)
		return kMouseEventNotHandled;
	Hold hold (view);
	CPoint p (where);
	toChildSpace (p);
	CMouseEventResult result = view->onMouseMoved (p, buttons);
	// Lets go only if the handler has not put another view in its place. The result is passed up
	// unchanged, so an enclosing container can let go as well.
	if (result == kMouseMoveEventHandledButDontNeedMoreEvents && mouseDownView == view)
		mouseDownView = nullptr;
	return result;
}

CMouseEventResult CViewContainer::onMouseCancel ()
{
	CView* view = mouseDownView;
	if (!view)
		return kMouseEventNotHandled;
	mouseDownView = nullptr;
	Hold hold (view);
	return view->onMouseCancel ();
}

bool CViewContainer::onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                              const CButtonState& buttons)
{
	CPoint p (where);
	toChildSpace (p);
	// Top-most child first, as for a press, but tested against the mouseable area instead of
	// hitTest. An opaque child that declines the wheel ends the search.
	const ChildSnapshot snapshot (*this, true);
	for (CView* child : snapshot)
	{
		if (!snapshot.stillChild (child) || !child->isVisible () || !child->getMouseEnabled () ||
		    !child->getMouseableArea ().pointInside (p))
			continue;
		if (child->onWheel (p, axis, distance, buttons))
			return true;
		if (!child->getTransparency ())
			return false;
	}
	return false;
}

} // namespace VSTGUI
