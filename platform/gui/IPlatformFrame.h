// The seam between CFrame and a window system. The X11 side implements
// IPlatformFrame and registers a factory; CFrame implements the callback.
#pragma once

#include "platform/gui/CButtonState.h"
#include "platform/gui/CRect.h"
#include "platform/gui/VstKeyCode.h"

#include <cstdint>

namespace VSTGUI {

class CBitmap;
class CDrawContext;

// Events from the window system, in frame coordinates. eventTimeMs is a
// millisecond time stamp of the event (only differences matter); the frame
// uses it for double-click detection.
class IPlatformFrameCallback
{
public:
	virtual ~IPlatformFrameCallback () = default;

	// Paints the area (frame coordinates) into the context.
	virtual void platformDrawRect (CDrawContext* context, const CRect& rect) = 0;
	virtual CMouseEventResult platformOnMouseDown (CPoint& where, const CButtonState& buttons,
	                                               uint64_t eventTimeMs) = 0;
	virtual CMouseEventResult platformOnMouseMoved (CPoint& where, const CButtonState& buttons) = 0;
	virtual CMouseEventResult platformOnMouseUp (CPoint& where, const CButtonState& buttons) = 0;
	// The pointer left the window.
	virtual CMouseEventResult platformOnMouseExited (CPoint& where, const CButtonState& buttons) = 0;
	virtual bool platformOnMouseWheel (const CPoint& where, const CMouseWheelAxis& axis,
	                                   const float& distance, const CButtonState& buttons) = 0;
	// True when handled.
	virtual bool platformOnKeyDown (VstKeyCode& keyCode) = 0;
	virtual bool platformOnKeyUp (VstKeyCode& keyCode) = 0;
	virtual void platformOnActivate (bool state) = 0;
	// The native window changed size by itself (the frame then takes the size).
	virtual void platformOnWindowSizeChanged (const CRect& newSize) = 0;
	// The window is about to paint every area it was asked to: the frame drops
	// the invalid areas it keeps for headless use.
	virtual void platformOnPaintStarted () = 0;
	// The window has painted those areas and shows them (not called when
	// there was nothing to paint).
	virtual void platformOnPaintEnded () = 0;
};

// Platform specific settings for CFrame::open (the X11 side derives its
// configuration, e.g. with the run loop, from this).
class IPlatformFrameConfig
{
public:
	virtual ~IPlatformFrameConfig () = default;
};

// A native window owned by one CFrame.
class IPlatformFrame
{
public:
	virtual ~IPlatformFrame () = default;

	// area in frame coordinates; painted later through platformDrawRect.
	virtual void invalidRect (const CRect& area) = 0;
	virtual bool setSize (const CRect& newSize) = 0;
	virtual bool getSize (CRect& size) const = 0;
	virtual void setMouseCursor (CCursorType type) = 0;
	virtual bool getCurrentMousePosition (CPoint& where) const = 0;
	virtual bool getCurrentMouseButtons (CButtonState& buttons) const = 0;
	// Paints every pending invalid area now.
	virtual void paintNow () = 0;
	// A copy of what the window shows (reference count 1), or null.
	virtual CBitmap* takeScreenshot () = 0;
	// The native handle (the X window id), or null.
	virtual void* getPlatformRepresentation () const = 0;
	// Releases the native window, its event source and its timers; the frame
	// deletes the object afterwards.
	virtual void close () = 0;
};

using PlatformFrameFactory = IPlatformFrame* (*)(IPlatformFrameCallback* frame, const CRect& size,
                                                 void* parent, PlatformType platformType,
                                                 IPlatformFrameConfig* config);

// The factory CFrame::open uses for a non-null parent; null unregisters.
void setPlatformFrameFactory (PlatformFrameFactory factory);
PlatformFrameFactory getPlatformFrameFactory ();

} // namespace VSTGUI
