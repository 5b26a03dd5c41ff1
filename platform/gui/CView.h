#pragma once

#include "platform/gui/CBaseObject.h"
#include "platform/gui/CButtonState.h"
#include "platform/gui/CRect.h"
#include "platform/gui/VstKeyCode.h"

#include <atomic>
#include <cstdint>

namespace VSTGUI {

class CDrawContext;
class CFrame;
class CViewContainer;

// Base of every view. Rects of a view are in its parent's coordinate space.
class CView : public CBaseObject
{
public:
	explicit CView (const CRect& size);
	CView (const CView& view);
	~CView () override;

	// Drawing
	virtual void draw (CDrawContext* context) {}
	// Defaults to draw().
	virtual void drawRect (CDrawContext* context, const CRect& updateRect) { draw (context); }
	// Asked by the container before drawing the child.
	virtual bool checkUpdate (const CRect& updateRect) const { return updateRect.rectOverlap (size); }

	// Dirty flag only; CFrame::idle() turns dirty visible views into redraws.
	virtual bool isDirty () const { return dirty; }
	virtual void setDirty (bool state = true)
	{
		if (state || dirty)
			noteChange ();
		dirty = state;
	}
	// Clears the dirty flag and invalidates the own rect at once.
	virtual void invalid ();
	// r in the parent's space (the space of getViewSize()).
	virtual void invalidRect (const CRect& rect);

	// Geometry
	const CRect& getViewSize () const { return size; }
	virtual void setViewSize (const CRect& rect, bool invalid = true);
	CCoord getWidth () const { return size.getWidth (); }
	CCoord getHeight () const { return size.getHeight (); }
	// An area equal to the view size clears the explicit area.
	virtual void setMouseableArea (const CRect& rect);
	CRect getMouseableArea () const { return hasMouseableArea ? mouseableArea : size; }
	CRect& getMouseableArea (CRect& rect) const { return rect = getMouseableArea (); }
	virtual bool hitTest (const CPoint& where, const CButtonState& buttons = -1);

	// Frame coordinates
	CPoint& localToFrame (CPoint& point) const;
	CPoint& frameToLocal (CPoint& point) const;
	CRect& translateToGlobal (CRect& rect) const;
	CPoint& translateToGlobal (CPoint& point) const { return localToFrame (point); }
	CRect& translateToLocal (CRect& rect) const;

	// State
	virtual void setMouseEnabled (bool enable = true) { mouseEnabled = enable; }
	bool getMouseEnabled () const { return mouseEnabled; }
	virtual void setVisible (bool state);
	bool isVisible () const { return visible && alphaValue > 0.f; }
	bool isVisibleFlag () const { return visible; }
	virtual void setAlphaValue (float alpha);
	float getAlphaValue () const { return alphaValue; }
	virtual void setTransparency (bool val) { transparent = val; }
	bool getTransparency () const { return transparent; }

	// Counts, over all views, the changes that can alter what a view shows
	// or where: a dirty mark or invalidation (which every change of a look
	// or caption makes), a new size, visibility or alpha, the tree, a
	// control's value or tag. A reader that describes the view tree skips
	// the work while it stays the same.
	static uint64_t changeCount () { return changes.load (std::memory_order_relaxed); }

	// Run on every view of the frame's tree, shown or hidden, drawn or not,
	// after the frame took a new size (a container passes it on to its
	// children after itself).
	virtual void frameSizeChanged () {}

	// Tree
	virtual bool attached (CView* parent);
	virtual bool removed (CView* parent);
	bool isAttached () const { return attachedFlag; }
	CView* getParentView () const { return parentView; }
	CFrame* getFrame () const { return parentFrame; }
	virtual CViewContainer* asViewContainer () { return nullptr; }
	virtual const CViewContainer* asViewContainer () const { return nullptr; }

	// Mouse; where is in the parent's space.
	virtual CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseCancel () { return kMouseEventNotImplemented; }
	virtual CMouseEventResult onMouseEntered (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseExited (CPoint& where, const CButtonState& buttons);
	// True when consumed.
	virtual bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	                      const CButtonState& buttons);

	// Keys: 1 handled, -1 not handled.
	virtual int32_t onKeyDown (VstKeyCode& keyCode) { return -1; }
	virtual int32_t onKeyUp (VstKeyCode& keyCode) { return -1; }
	// Offered by the frame to the focus view after its onKeyDown answered -1,
	// before the key goes up to the parents (a text entry that follows its
	// field's own key handling).
	virtual int32_t onKeyDownAfterView (VstKeyCode& keyCode) { return -1; }

	// Focus
	virtual void takeFocus () {}
	virtual void looseFocus () {}
	virtual bool wantsFocus () const { return wantsFocusFlag; }
	virtual void setWantsFocus (bool state) { wantsFocusFlag = state; }
	// A press at the frame point clears the frame's focus while this view
	// holds it (a text field commits this way unless the press is in its
	// open entry).
	virtual bool dropsFocusOnPress (const CPoint& framePoint) const { return false; }

protected:
	static void noteChange () { changes.fetch_add (1, std::memory_order_relaxed); }
	// Sets a field the view draws from and marks the view dirty, when that
	// changes the field; answers whether it did.
	template <class T, class V>
	bool setDrawn (T& field, const V& v)
	{
		if (!(v != field))
			return false;
		field = v;
		setDirty (true);
		return true;
	}

	CRect size;
	CRect mouseableArea;
	bool hasMouseableArea{false};
	CView* parentView{nullptr};
	CFrame* parentFrame{nullptr};

private:
	friend class CViewContainer;
	friend class CFrame;
	bool dirty{false};
	bool mouseEnabled{true};
	bool visible{true};
	bool transparent{false};
	bool wantsFocusFlag{false};
	bool attachedFlag{false};
	float alphaValue{1.f};
	static inline std::atomic<uint64_t> changes{0};
};

} // namespace VSTGUI
