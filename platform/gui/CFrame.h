#pragma once

#include "platform/gui/CViewContainer.h"
#include "platform/gui/IPlatformFrame.h"

#include <vector>

namespace VSTGUI {

class VSTGUIEditorInterface;

// The root of a view tree. Usable without a window (headless): events are
// injected through the IPlatformFrameCallback methods, invalidations and
// cursor changes are recorded, and idle() can be called at will.
class CFrame : public CViewContainer, public IPlatformFrameCallback
{
public:
	CFrame (const CRect& size, VSTGUIEditorInterface* editor = nullptr);

	// A null parent gives a headless frame (true). Otherwise the registered
	// platform factory makes the window; without one, or when it fails, false.
	bool open (void* parent, const PlatformType& platformType = PlatformType::kX11EmbedWindowID,
	           IPlatformFrameConfig* config = nullptr);
	// Removes every view, closes the window and releases the frame.
	void close ();
	bool isOpen () const { return opened; }
	IPlatformFrame* getPlatformFrame () const { return platformFrame; }
	VSTGUIEditorInterface* getEditor () const { return editor; }

	bool setSize (CCoord width, CCoord height);
	void setViewSize (const CRect& rect, bool invalid = true) override;
	double getZoom () const { return 1.; }

	// Redraw
	void idle ();
	void invalid () override;
	void invalidRect (const CRect& rect) override;
	// Invalid rects since the last take (frame coordinates, coalesced by
	// overlap); the painting side and tests read them.
	std::vector<CRect> takeInvalidRects ();
	const std::vector<CRect>& getInvalidRects () const { return invalidRects; }
	// Paints the area into the context (used by the window and by tests).
	void drawRect (CDrawContext* context, const CRect& updateRect) override;

	// Focus
	CView* getFocusView () const { return focusView; }
	void setFocusView (CView* view);
	void setFocusColor (const CColor& color) { focusColor = color; }
	CColor getFocusColor () const { return focusColor; }
	void setFocusWidth (CCoord width) { focusWidth = width; }
	CCoord getFocusWidth () const { return focusWidth; }

	// Cursor
	void setCursor (CCursorType type);
	CCursorType getCursor () const { return cursor; }

	// Per-frame state the widgets reach from their frame: the resizing mark
	// (set while the window is being resized) and the help-overlay slot.
	void setInResize (bool state) { inResize = state; }
	bool isInResize () const { return inResize; }
	void setHelpOverlay (CView* view) { helpOverlay = view; }
	CView* getHelpOverlay () const { return helpOverlay; }

	bool getCurrentMouseLocation (CPoint& where) const;
	CView* getHoverView () const { return hoverChain.empty () ? nullptr : hoverChain.back (); }

	// Edit gestures stay inside the frame (no host parameter behind them).
	void beginEdit (int32_t index) {}
	void endEdit (int32_t index) {}

	// IPlatformFrameCallback (also the injection points for headless use)
	void platformDrawRect (CDrawContext* context, const CRect& rect) override;
	CMouseEventResult platformOnMouseDown (CPoint& where, const CButtonState& buttons,
	                                       uint64_t eventTimeMs) override;
	CMouseEventResult platformOnMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult platformOnMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult platformOnMouseExited (CPoint& where, const CButtonState& buttons) override;
	bool platformOnMouseWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	                           const CButtonState& buttons) override;
	bool platformOnKeyDown (VstKeyCode& keyCode) override;
	bool platformOnKeyUp (VstKeyCode& keyCode) override;
	void platformOnActivate (bool state) override;
	void platformOnWindowSizeChanged (const CRect& newSize) override;
	void platformOnPaintStarted () override;
	void platformOnPaintEnded () override;

	// Double click: a second press within this time and distance of the
	// first, with a release in between.
	static constexpr uint64_t kDoubleClickTimeMs = 250;
	static constexpr CCoord kDoubleClickDistance = 5.;

protected:
	~CFrame () override;
	void clearReferencesTo (CView* view) override;

private:
	// Offers a key to the focus view, then up its parents that take the
	// mouse, until one answers.
	bool routeKey (VstKeyCode& keyCode, bool down);
	void updateHover (const CPoint& where, const CButtonState& buttons);
	void exitHoverChain (size_t keep, const CPoint& where, const CButtonState& buttons);

	VSTGUIEditorInterface* editor;
	IPlatformFrame* platformFrame{nullptr};
	bool opened{false};
	CView* focusView{nullptr};
	CColor focusColor{0, 120, 215, 255};
	CCoord focusWidth{2.};
	CCursorType cursor{kCursorDefault};
	bool inResize{false};
	CView* helpOverlay{nullptr};
	std::vector<CRect> invalidRects;
	std::vector<CView*> hoverChain;
	CPoint lastMousePosition;
	// Double-click tracking
	bool lastPressValid{false};
	bool releasedSinceLastPress{true};
	uint64_t lastPressTime{0};
	CPoint lastPressPoint;
	int32_t lastPressButtons{0};
};

} // namespace VSTGUI
