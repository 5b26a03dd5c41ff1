#pragma once

#include "platform/gui/CColor.h"
#include "platform/gui/CView.h"

#include <vector>

namespace VSTGUI {

// A view holding children, each by one reference. Children's rects are in
// the container's own space, whose origin is the container's top-left.
// The last added child is drawn last and hit first.
class CViewContainer : public CView
{
public:
	explicit CViewContainer (const CRect& size);
	~CViewContainer () override;

	virtual bool addView (CView* view, CView* before = nullptr);
	virtual bool removeView (CView* view, bool withForget = true);
	virtual bool removeAll (bool withForget = true);
	virtual bool changeViewZOrder (CView* view, uint32_t newIndex);
	uint32_t getNbViews () const { return static_cast<uint32_t> (children.size ()); }
	CView* getView (uint32_t index) const { return index < children.size () ? children[index] : nullptr; }
	bool isChild (CView* view, bool deep = false) const;
	bool hasChildren () const { return !children.empty (); }
	// A copy, so that the list may change while the caller walks it.
	std::vector<CView*> getChildren () const { return children; }
	// Rises with every view added or removed.
	uint64_t getMembershipChanges () const { return membershipChanges; }

	// The deepest (or direct) visible child under the point, top-most first;
	// where is in this container's parent space.
	CView* getViewAt (const CPoint& where, bool deep = false, bool mouseEnabledOnly = true) const;
	// The chain from this container's child down to the deepest view under the point.
	std::vector<CView*> getViewChainAt (const CPoint& where, bool mouseEnabledOnly = true) const;

	virtual void setBackgroundColor (const CColor& color);
	CColor getBackgroundColor () const { return backgroundColor; }
	// Fills the update rect in the background colour, aliased.
	virtual void drawBackgroundRect (CDrawContext* context, const CRect& updateRect);

	void draw (CDrawContext* context) override { drawRect (context, size); }
	void drawRect (CDrawContext* context, const CRect& updateRect) override;
	void setViewSize (const CRect& rect, bool invalid = true) override;
	// Invalidates the own rect in the parent.
	void invalid () override;
	// rect in the children's space.
	void invalidRect (const CRect& rect) override;
	bool attached (CView* parent) override;
	bool removed (CView* parent) override;
	// Passes the frame's new size on to every child.
	void frameSizeChanged () override;
	CViewContainer* asViewContainer () override { return this; }
	const CViewContainer* asViewContainer () const override { return this; }

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;

	CView* getMouseDownView () const { return mouseDownView; }
	void setMouseDownView (CView* view) { mouseDownView = view; }

	// Point in this container's parent space -> its children's space.
	CPoint& toChildSpace (CPoint& p) const { return p.offset (-size.left, -size.top); }

protected:
	// Removes a view that is being taken out of the tree from the
	// mouse-down, hover and focus references.
	virtual void clearReferencesTo (CView* view);
	void invalidateDirtyChildren ();

	std::vector<CView*> children;
	// Counts every view added or removed, so that a walk over a copy of the
	// children knows in constant time that its copy still holds.
	uint64_t membershipChanges{0};
	CColor backgroundColor{kBlackCColor};
	CView* mouseDownView{nullptr};

	friend class CFrame;
};

} // namespace VSTGUI
