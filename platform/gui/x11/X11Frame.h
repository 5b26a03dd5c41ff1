#pragma once
// The X11 side of a CFrame: a child window in the host's window, its
// events (pointer, wheel, keys through xkb, expose, focus), cursors, and
// painting through an image back buffer whose changed rects are copied to
// the window (read by the server from shared memory where it can).
#include "platform/gui/IPlatformFrame.h"
#include "platform/gui/RunLoop.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI::X11 {

// Configuration for CFrame::open with a real parent window: the run loop
// the window's descriptor and timers live on (kept while the frame is open).
class FrameConfig : public IPlatformFrameConfig
{
public:
	std::shared_ptr<IRunLoop> runLoop;
};

// Registers the X11 window as the way CFrame::open makes native windows.
void installFrameFactory ();

class Frame : public IPlatformFrame, private IEventHandler, private ITimerHandler
{
public:
	// Null (with a line on stderr saying why) without a run loop, without
	// a display, or when the window cannot be made.
	static IPlatformFrame* create (IPlatformFrameCallback* callback, const CRect& size, void* parent,
	                               PlatformType type, IPlatformFrameConfig* config);
	~Frame () override;

	void invalidRect (const CRect& area) override;
	bool setSize (const CRect& newSize) override;
	bool getSize (CRect& size) const override;
	void setMouseCursor (CCursorType type) override;
	bool getCurrentMousePosition (CPoint& where) const override;
	bool getCurrentMouseButtons (CButtonState& buttons) const override;
	void paintNow () override;
	CBitmap* takeScreenshot () override;
	void* getPlatformRepresentation () const override;
	void close () override;

	// Redraw coalescing delay after the first invalidation.
	static constexpr uint64_t kRedrawDelayMs = 16;

	// One paint of the back buffer: every rect drawn through one draw
	// context, then each rect, and nothing else, handed to copy (the window
	// sends those pixels to the X server).
	static void paintBackBuffer (cairo_surface_t* backBuffer, const std::vector<CRect>& rects,
	                             IPlatformFrameCallback& callback,
	                             const std::function<void (const CRect&)>& copy);

private:
	struct Impl;
	explicit Frame (std::unique_ptr<Impl> impl);
	void onEvent () override;
	void onTimer () override;
	void dispatch (void* event);

	std::unique_ptr<Impl> impl;
};

} // namespace VSTGUI::X11
