#pragma once
// The product word mark in the window's top bar, drawn from the mark's path
// figures fitted into the view: "MIDI" in the accent colour, the rule and
// the rest in white. A click reports to the listener (the editor opens the
// about box); a press that moves drags the window instead.

#include "toolkit/vector/SVGSupport.h"
#include "toolkit/views/QVControl.h"

#include "platform/gui/CButtonState.h"

class OX_Logo : public QVControl, public SVGSupport
{
public:
	OX_Logo(const CRect& rect, IControlListener* listener, long tag, float scale);

	// The current press has turned into a window drag.
	bool dragging = false;
	CPoint pressPoint;
	bool pressed = false;

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	// The word mark, drawn once into the view's cached bitmap (it never
	// changes) and again only while the window is being resized.
	void drawView(CDrawContext* context, CRect rect) override;

	CBaseObject* newCopy() const override { return new OX_Logo(*this); }

	// Where the drag phases go (1 press, 0 move, 2 release): the host
	// window hook; tests install their own (nullptr restores the hook).
	using WindowMover = void (*)(int phase);
	static void setWindowMover(WindowMover mover);
};
