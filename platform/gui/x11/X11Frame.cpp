#include "platform/gui/x11/X11Frame.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/IPlatformFrame.h"
#include "platform/gui/x11/X11Atoms.h"
#include "platform/gui/x11/X11Keyboard.h"
#include "platform/gui/x11/X11SharedImage.h"

#include <cairo-xcb.h>
#include <cairo.h>
#include <xcb/xcb.h>
#include <xcb/xcb_cursor.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace VSTGUI::X11 {

namespace {

void logError (const char* text) { std::fprintf (stderr, "GUI: %s\n", text); }

xcb_visualtype_t* findVisual (xcb_screen_t* screen, xcb_visualid_t id)
{
	for (auto d = xcb_screen_allowed_depths_iterator (screen); d.rem; xcb_depth_next (&d))
		for (auto v = xcb_depth_visuals_iterator (d.data); v.rem; xcb_visualtype_next (&v))
			if (v.data->visual_id == id)
				return v.data;
	return nullptr;
}

const char* cursorName (CCursorType type)
{
	switch (type)
	{
	case kCursorWait:
		return "watch";
	case kCursorHSize:
		return "sb_h_double_arrow";
	case kCursorVSize:
		return "sb_v_double_arrow";
	case kCursorSizeAll:
		return "fleur";
	case kCursorNESWSize:
		return "bottom_left_corner";
	case kCursorNWSESize:
		return "bottom_right_corner";
	case kCursorCopy:
		return "copy";
	case kCursorNotAllowed:
		return "crossed_circle";
	case kCursorHand:
		return "hand2";
	case kCursorIBeam:
		return "xterm";
	case kCursorDefault:
	default:
		return "left_ptr";
	}
}

// Mouse buttons held, from an X core state mask.
int32_t buttonsFromState (uint16_t state)
{
	int32_t b = 0;
	if (state & XCB_BUTTON_MASK_1)
		b |= kLButton;
	if (state & XCB_BUTTON_MASK_2)
		b |= kMButton;
	if (state & XCB_BUTTON_MASK_3)
		b |= kRButton;
	return b;
}

int32_t buttonFromDetail (uint8_t detail)
{
	switch (detail)
	{
	case 1:
		return kLButton;
	case 2:
		return kMButton;
	case 3:
		return kRButton;
	case 8:
		return kButton4;
	case 9:
		return kButton5;
	default:
		return 0;
	}
}

CRect integral (const CRect& r)
{
	return CRect (std::floor (r.left), std::floor (r.top), std::ceil (r.right), std::ceil (r.bottom));
}

} // namespace

struct Frame::Impl
{
	IPlatformFrameCallback* callback{nullptr};
	std::shared_ptr<IRunLoop> runLoop;
	xcb_connection_t* connection{nullptr};
	xcb_screen_t* screen{nullptr};
	xcb_visualtype_t* visual{nullptr};
	xcb_window_t window{0};
	// Made at the first cursor set and the first key: their round trips
	// to the server would hold up the first frame.
	xcb_cursor_context_t* cursorContext{nullptr};
	bool cursorContextTried{false};
	std::map<CCursorType, xcb_cursor_t> cursors;
	std::unique_ptr<Keyboard> keyboard;
	cairo_surface_t* backBuffer{nullptr};
	cairo_surface_t* windowSurface{nullptr};
	int width{0};
	int height{0};
	std::vector<CRect> dirty;
	// Pixels go to the window with this context (none: through cairo's
	// surface of the window), from the shared segment the back buffer lies
	// in when there is one, else through the socket in bands.
	xcb_gcontext_t putImageGC{0};
	std::unique_ptr<SharedImage> sharedImage;
	std::vector<uint8_t> band;
	bool redrawTimerRunning{false};
	bool eventHandlerRegistered{false};
	bool grabbed{false};
	bool closed{false};

	void makeSurfaces ()
	{
		if (backBuffer)
			cairo_surface_destroy (backBuffer);
		backBuffer = nullptr;
		const int w = std::max (width, 1), h = std::max (height, 1);
		if (sharedImage)
		{
			const int stride = cairo_format_stride_for_width (CAIRO_FORMAT_RGB24, w);
			const size_t bytes = static_cast<size_t> (stride) * h;
			bool blank = false;
			if (uint8_t* pixels = sharedImage->pixels (bytes, blank))
			{
				// Blank, as a new image surface starts: a new segment is
				// (its pages are the system's zeros, touched first by the
				// paint that covers them).
				if (!blank)
					std::memset (pixels, 0, bytes);
				backBuffer = cairo_image_surface_create_for_data (pixels, CAIRO_FORMAT_RGB24, w, h, stride);
			}
			else
				sharedImage.reset ();
		}
		if (!backBuffer)
			backBuffer = cairo_image_surface_create (CAIRO_FORMAT_RGB24, w, h);
		// Only a server that takes none of our images gets them through
		// cairo, whose connection to it asks it several questions first.
		if (putImageGC)
			return;
		if (windowSurface)
			cairo_xcb_surface_set_size (windowSurface, w, h);
		else
			windowSurface = cairo_xcb_surface_create (connection, window, visual, w, h);
	}

	void addDirty (const CRect& area)
	{
		CRect r = integral (area);
		r.bound (CRect (0, 0, width, height));
		if (r.isEmpty ())
			return;
		// Coalesce with any overlapping rect until none overlaps.
		for (bool merged = true; merged;)
		{
			merged = false;
			for (auto it = dirty.begin (); it != dirty.end (); ++it)
			{
				if (it->rectOverlap (r) || *it == r)
				{
					r.unite (*it);
					dirty.erase (it);
					merged = true;
					break;
				}
			}
		}
		dirty.push_back (r);
	}

	void paint ()
	{
		if (!backBuffer || closed)
			return;
		// The frame keeps its own list of invalid rects for headless use;
		// every one of them has reached invalidRect here, so drop them.
		callback->platformOnPaintStarted ();
		if (dirty.empty ())
			return;
		const auto rects = std::move (dirty);
		dirty.clear ();
		// Drawing starts once the server has read the last paint's rects.
		if (sharedImage)
			sharedImage->waitUntilWritable ();
		paintBackBuffer (backBuffer, rects, *callback, [this] (const CRect& r) { copyToWindow (r); });
		if (sharedImage)
			sharedImage->askWhenRead ();
		xcb_flush (connection);
		callback->platformOnPaintEnded ();
	}

	// The back buffer's pixels can go to the window as they are: the
	// server's 24-bit images are 32 bits a pixel in the machine's byte order.
	bool canPutImage () const
	{
		const auto* setup = xcb_get_setup (connection);
		const bool littleEndian = [] {
			const uint16_t probe = 1;
			return *reinterpret_cast<const uint8_t*> (&probe) == 1;
		}();
		if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian ||
		    screen->root_depth != 24)
			return false;
		for (auto f = xcb_setup_pixmap_formats_iterator (setup); f.rem; xcb_format_next (&f))
			if (f.data->depth == 24)
				return f.data->bits_per_pixel == 32;
		return false;
	}

	// Sends the rect's pixels of the back buffer, and only those, to the
	// window: bands of whole rows, each within the server's request limit.
	void copyToWindow (const CRect& rect)
	{
		// A rect from before the window shrank reaches past the buffer.
		CRect r (rect);
		r.bound (CRect (0, 0, cairo_image_surface_get_width (backBuffer),
		                cairo_image_surface_get_height (backBuffer)));
		const int x = static_cast<int> (r.left), y = static_cast<int> (r.top);
		const int w = static_cast<int> (r.getWidth ()), h = static_cast<int> (r.getHeight ());
		if (w <= 0 || h <= 0)
			return;
		if (sharedImage)
		{
			sharedImage->put (window, putImageGC, cairo_image_surface_get_stride (backBuffer),
			                  cairo_image_surface_get_height (backBuffer), x, y, w, h);
			return;
		}
		if (!putImageGC)
		{
			cairo_t* cr = cairo_create (windowSurface);
			cairo_set_source_surface (cr, backBuffer, 0, 0);
			cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
			cairo_rectangle (cr, x, y, w, h);
			cairo_fill (cr);
			cairo_destroy (cr);
			cairo_surface_flush (windowSurface);
			return;
		}
		const uint8_t* data = cairo_image_surface_get_data (backBuffer);
		const int stride = cairo_image_surface_get_stride (backBuffer);
		const size_t rowBytes = static_cast<size_t> (w) * 4;
		const size_t maxBytes = static_cast<size_t> (xcb_get_maximum_request_length (connection)) * 4 - 64;
		const int bandRows = std::max (1, static_cast<int> (maxBytes / rowBytes));
		for (int top = y; top < y + h; top += bandRows)
		{
			const int rows = std::min (bandRows, y + h - top);
			const size_t bytes = rowBytes * rows;
			// Grown only: every byte sent is copied first, so a band of a
			// smaller rect needs no new zeroed bytes when a larger one follows.
			if (band.size () < bytes)
				band.resize (bytes);
			for (int row = 0; row < rows; ++row)
				std::memcpy (band.data () + rowBytes * row,
				             data + static_cast<size_t> (top + row) * stride + x * 4, rowBytes);
			xcb_put_image (connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, putImageGC,
			               static_cast<uint16_t> (w), static_cast<uint16_t> (rows), static_cast<int16_t> (x),
			               static_cast<int16_t> (top), 0, 24, static_cast<uint32_t> (bytes), band.data ());
		}
	}

	CButtonState modifiers (uint16_t state) const { return modifiersFromCoreState (state); }

	void grab (xcb_timestamp_t time)
	{
		auto cookie = xcb_grab_pointer (connection, 0, window,
		                                XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
		                                    XCB_EVENT_MASK_POINTER_MOTION,
		                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, time);
		std::free (xcb_grab_pointer_reply (connection, cookie, nullptr));
		grabbed = true;
	}

	void ungrab (xcb_timestamp_t time)
	{
		if (!grabbed)
			return;
		xcb_ungrab_pointer (connection, time);
		xcb_flush (connection);
		grabbed = false;
	}

	// The steps of Frame::create; each answers why it failed, or null.
	// Connects to the display and finds the screen and its visual; leaves
	// no connection behind when it fails.
	const char* connect ()
	{
		int screenNumber = 0;
		connection = xcb_connect (nullptr, &screenNumber);
		if (!connection || xcb_connection_has_error (connection))
		{
			if (connection)
				xcb_disconnect (connection);
			return "no connection to the X display";
		}
		auto iter = xcb_setup_roots_iterator (xcb_get_setup (connection));
		for (int i = 0; i < screenNumber && iter.rem; ++i)
			xcb_screen_next (&iter);
		screen = iter.data;
		visual = screen ? findVisual (screen, screen->root_visual) : nullptr;
		if (!visual)
		{
			xcb_disconnect (connection);
			return "no usable visual";
		}
		// Answered while the window is made.
		xcb_prefetch_extension_data (connection, &xcb_shm_id);
		return nullptr;
	}

	// Makes the window and finds the atom of the embedding protocol, in
	// one round trip to the server.
	const char* createWindow (xcb_window_t parentWindow, uint32_t& xembedInfo)
	{
		window = xcb_generate_id (connection);
		uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP;
		uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0,
		                     XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
		                         XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
		                         XCB_EVENT_MASK_LEAVE_WINDOW | XCB_EVENT_MASK_KEY_PRESS |
		                         XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_EXPOSURE |
		                         XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE,
		                     screen->default_colormap};
		auto cookie =
		    xcb_create_window_checked (connection, screen->root_depth, window, parentWindow, 0, 0,
		                               static_cast<uint16_t> (width), static_cast<uint16_t> (height), 0,
		                               XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, mask, values);
		const auto atom = askAtom (connection, "_XEMBED_INFO");
		xcb_generic_error_t* error = xcb_request_check (connection, cookie);
		xembedInfo = atomOf (connection, atom);
		if (error)
		{
			std::free (error);
			return "the parent window is not usable";
		}
		return nullptr;
	}

	// Announces the window to the embedder, makes its surfaces, and maps it.
	void prepareWindow (uint32_t xembedInfo)
	{
		// XEmbed clients announce version 0, mapped.
		if (xembedInfo)
		{
			uint32_t info[] = {0, 1};
			xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, xembedInfo, xembedInfo, 32, 2,
			                     info);
		}
		if (canPutImage ())
		{
			putImageGC = xcb_generate_id (connection);
			xcb_create_gc (connection, putImageGC, window, 0, nullptr);
			sharedImage = SharedImage::create (connection, screen->root);
		}
		makeSurfaces ();
		xcb_map_window (connection, window);
		xcb_flush (connection);
	}

	void buttonPressed (const xcb_button_press_event_t& e)
	{
		CPoint where (e.event_x, e.event_y);
		CButtonState mods = modifiers (e.state);
		if (e.detail >= 4 && e.detail <= 7)
		{
			// Wheel: 4/5 up and down (+1/-1 on Y), 6/7 left and right (-1/+1 on X).
			CMouseWheelAxis axis = e.detail <= 5 ? kMouseWheelAxisY : kMouseWheelAxisX;
			float distance = (e.detail == 4 || e.detail == 7) ? 1.f : -1.f;
			callback->platformOnMouseWheel (where, axis, distance, mods);
			return;
		}
		int32_t button = buttonFromDetail (e.detail);
		if (!button)
			return;
		// Keys follow the click (the current time: a focus change the
		// server made since, e.g. a closed window, must not veto it).
		xcb_set_input_focus (connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
		xcb_flush (connection);
		CButtonState buttons (button | mods);
		auto result = callback->platformOnMouseDown (where, buttons, e.time);
		if (!closed && result == kMouseEventHandled)
			grab (e.time);
	}

	void buttonReleased (const xcb_button_release_event_t& e)
	{
		if (e.detail >= 4 && e.detail <= 7)
			return;
		int32_t button = buttonFromDetail (e.detail);
		if (!button)
			return;
		CPoint where (e.event_x, e.event_y);
		CButtonState buttons (button | modifiers (e.state));
		callback->platformOnMouseUp (where, buttons);
		if (closed)
			return;
		// The last button up ends the grab.
		if ((buttonsFromState (e.state) & ~button) == 0)
		{
			ungrab (e.time);
			if (where.x < 0 || where.y < 0 || where.x >= width || where.y >= height)
				callback->platformOnMouseExited (where, CButtonState (modifiers (e.state)));
		}
	}

	// A motion, or the pointer entering: both a move to where it is now.
	template <class PointerEvent>
	void pointerMoved (const PointerEvent& e)
	{
		CPoint where (e.event_x, e.event_y);
		CButtonState buttons (buttonsFromState (e.state) | modifiers (e.state));
		callback->platformOnMouseMoved (where, buttons);
	}

	void pointerLeft (const xcb_leave_notify_event_t& e)
	{
		// While a button is held the pressed view keeps the pointer;
		// the release outside the window ends the hover then.
		if (buttonsFromState (e.state) || e.mode != XCB_NOTIFY_MODE_NORMAL)
			return;
		CPoint where (e.event_x, e.event_y);
		callback->platformOnMouseExited (where, CButtonState (modifiers (e.state)));
	}

	void keyChanged (const xcb_key_press_event_t& e, bool pressed)
	{
		if (!keyboard)
			keyboard = std::make_unique<Keyboard> (connection);
		if (!keyboard->valid ())
			return;
		VstKeyCode key = keyboard->translate (e.detail, e.state);
		if (key.character == 0 && key.virt == 0)
			return;
		if (pressed)
			callback->platformOnKeyDown (key);
		else
			callback->platformOnKeyUp (key);
	}

	// The host destroyed our window with its own: nothing shows the segment
	// any more, so it is freed and the back buffer starts again in memory of
	// its own.
	void destroyed (const xcb_destroy_notify_event_t& e)
	{
		if (e.window != window || !sharedImage)
			return;
		cairo_surface_destroy (backBuffer);
		backBuffer = nullptr;
		sharedImage.reset ();
		makeSurfaces ();
		addDirty (CRect (0, 0, width, height));
	}

	void configured (const xcb_configure_notify_event_t& e)
	{
		if (e.window != window || (e.width == width && e.height == height))
			return;
		// Someone else resized the window: the frame takes the new size.
		width = e.width;
		height = e.height;
		makeSurfaces ();
		addDirty (CRect (0, 0, width, height));
		callback->platformOnWindowSizeChanged (CRect (0, 0, width, height));
	}
};

void installFrameFactory () { setPlatformFrameFactory (&Frame::create); }

void Frame::paintBackBuffer (cairo_surface_t* backBuffer, const std::vector<CRect>& rects,
                             IPlatformFrameCallback& callback, const std::function<void (const CRect&)>& copy)
{
	const CRect whole (0, 0, cairo_image_surface_get_width (backBuffer),
	                   cairo_image_surface_get_height (backBuffer));
	auto* context = new CDrawContext (backBuffer, whole);
	context->beginDraw ();
	for (const CRect& r : rects)
		callback.platformDrawRect (context, r);
	context->endDraw ();
	context->forget ();
	for (const CRect& r : rects)
		copy (r);
}

IPlatformFrame* Frame::create (IPlatformFrameCallback* callback, const CRect& size, void* parent,
                               PlatformType type, IPlatformFrameConfig* config)
{
	auto* x11Config = dynamic_cast<FrameConfig*> (config);
	if (type != PlatformType::kX11EmbedWindowID)
	{
		logError ("the window could not be opened: unsupported platform type");
		return nullptr;
	}
	if (!x11Config || !x11Config->runLoop)
	{
		logError ("the window could not be opened: the host offers no run loop (Linux::IRunLoop)");
		return nullptr;
	}
	auto impl = std::make_unique<Impl> ();
	impl->callback = callback;
	impl->runLoop = x11Config->runLoop;
	impl->width = std::max (1, static_cast<int> (size.getWidth ()));
	impl->height = std::max (1, static_cast<int> (size.getHeight ()));
	const char* why = impl->connect ();
	uint32_t xembedInfo = 0;
	if (!why)
	{
		why =
		    impl->createWindow (static_cast<xcb_window_t> (reinterpret_cast<uintptr_t> (parent)), xembedInfo);
		if (why)
			xcb_disconnect (impl->connection);
	}
	if (why)
	{
		logError ((std::string ("the window could not be opened: ") + why).c_str ());
		return nullptr;
	}
	impl->prepareWindow (xembedInfo);

	auto* frame = new Frame (std::move (impl));
	auto& i = *frame->impl;
	RunLoop::set (i.runLoop.get ());
	i.eventHandlerRegistered =
	    i.runLoop->registerEventHandler (xcb_get_file_descriptor (i.connection), frame);
	if (!i.eventHandlerRegistered)
	{
		// A window that never sees an event is no window.
		logError ("the window could not be opened: the run loop refused the X connection's descriptor");
		delete frame;
		return nullptr;
	}
	i.addDirty (CRect (0, 0, i.width, i.height));
	return frame;
}

Frame::Frame (std::unique_ptr<Impl> impl) : impl (std::move (impl)) {}

Frame::~Frame () { close (); }

void Frame::close ()
{
	auto& i = *impl;
	if (i.closed)
		return;
	i.closed = true;
	if (i.redrawTimerRunning)
		i.runLoop->unregisterTimer (this);
	if (i.eventHandlerRegistered)
		i.runLoop->unregisterEventHandler (this);
	i.redrawTimerRunning = i.eventHandlerRegistered = false;
	RunLoop::release (i.runLoop.get ());
	if (i.windowSurface)
	{
		// cairo keeps per-connection state keyed by the connection's address;
		// finish it before disconnecting, or a later connection at the same
		// address inherits stale server resources.
		cairo_device_t* device = cairo_device_reference (cairo_surface_get_device (i.windowSurface));
		cairo_surface_destroy (i.windowSurface);
		if (device)
		{
			cairo_device_finish (device);
			cairo_device_destroy (device);
		}
	}
	if (i.backBuffer)
		cairo_surface_destroy (i.backBuffer);
	i.windowSurface = i.backBuffer = nullptr;
	i.sharedImage.reset ();
	i.keyboard.reset ();
	for (auto& entry : i.cursors)
		xcb_free_cursor (i.connection, entry.second);
	i.cursors.clear ();
	if (i.putImageGC)
		xcb_free_gc (i.connection, i.putImageGC);
	i.putImageGC = 0;
	if (i.cursorContext)
		xcb_cursor_context_free (i.cursorContext);
	i.cursorContext = nullptr;
	xcb_destroy_window (i.connection, i.window);
	xcb_flush (i.connection);
	xcb_disconnect (i.connection);
	i.connection = nullptr;
	i.runLoop.reset ();
}

void Frame::invalidRect (const CRect& area)
{
	auto& i = *impl;
	if (i.closed)
		return;
	i.addDirty (area);
	if (!i.dirty.empty () && !i.redrawTimerRunning)
		i.redrawTimerRunning = i.runLoop->registerTimer (kRedrawDelayMs, this);
}

bool Frame::setSize (const CRect& newSize)
{
	auto& i = *impl;
	if (i.closed)
		return false;
	int w = std::max (1, static_cast<int> (newSize.getWidth ()));
	int h = std::max (1, static_cast<int> (newSize.getHeight ()));
	if (w == i.width && h == i.height)
		return true;
	i.width = w;
	i.height = h;
	uint32_t values[] = {static_cast<uint32_t> (w), static_cast<uint32_t> (h)};
	xcb_configure_window (i.connection, i.window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
	i.makeSurfaces ();
	i.dirty.clear ();
	invalidRect (CRect (0, 0, w, h));
	xcb_flush (i.connection);
	return true;
}

bool Frame::getSize (CRect& size) const
{
	size = CRect (0, 0, impl->width, impl->height);
	return true;
}

void Frame::setMouseCursor (CCursorType type)
{
	auto& i = *impl;
	if (!i.closed && !i.cursorContextTried)
	{
		i.cursorContextTried = true;
		if (xcb_cursor_context_new (i.connection, i.screen, &i.cursorContext) < 0)
			i.cursorContext = nullptr;
	}
	if (i.closed || !i.cursorContext)
		return;
	auto it = i.cursors.find (type);
	if (it == i.cursors.end ())
		it = i.cursors.emplace (type, xcb_cursor_load_cursor (i.cursorContext, cursorName (type))).first;
	uint32_t cursor = it->second;
	xcb_change_window_attributes (i.connection, i.window, XCB_CW_CURSOR, &cursor);
	xcb_flush (i.connection);
}

bool Frame::getCurrentMousePosition (CPoint& where) const
{
	auto& i = *impl;
	if (i.closed)
		return false;
	auto* reply = xcb_query_pointer_reply (i.connection, xcb_query_pointer (i.connection, i.window), nullptr);
	if (!reply)
		return false;
	where = CPoint (reply->win_x, reply->win_y);
	std::free (reply);
	return true;
}

bool Frame::getCurrentMouseButtons (CButtonState& buttons) const
{
	auto& i = *impl;
	if (i.closed)
		return false;
	auto* reply = xcb_query_pointer_reply (i.connection, xcb_query_pointer (i.connection, i.window), nullptr);
	if (!reply)
		return false;
	buttons = CButtonState (buttonsFromState (reply->mask) | i.modifiers (reply->mask));
	std::free (reply);
	return true;
}

void Frame::paintNow () { impl->paint (); }

CBitmap* Frame::takeScreenshot ()
{
	auto& i = *impl;
	if (i.closed || !i.backBuffer)
		return nullptr;
	paintNow ();
	auto* bitmap = new CBitmap (CPoint (i.width, i.height));
	if (!bitmap->getSurface ())
	{
		bitmap->forget ();
		return nullptr;
	}
	cairo_t* cr = cairo_create (bitmap->getSurface ());
	cairo_set_source_surface (cr, i.backBuffer, 0, 0);
	cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
	cairo_paint (cr);
	cairo_destroy (cr);
	cairo_surface_flush (bitmap->getSurface ());
	return bitmap;
}

void* Frame::getPlatformRepresentation () const
{
	return reinterpret_cast<void*> (static_cast<uintptr_t> (impl->window));
}

void Frame::onTimer ()
{
	auto& i = *impl;
	if (i.redrawTimerRunning)
	{
		i.runLoop->unregisterTimer (this);
		i.redrawTimerRunning = false;
	}
	if (!i.closed)
		onEvent (); // paints, and serves events read while waiting for replies
}

void Frame::onEvent ()
{
	auto& i = *impl;
	for (;;)
	{
		while (!i.closed)
		{
			auto* event = xcb_poll_for_event (i.connection);
			if (!event)
				break;
			dispatch (event);
			std::free (event);
		}
		if (i.closed)
			return;
		if (xcb_connection_has_error (i.connection))
		{
			logError ("the connection to the X display broke; the window stops");
			if (i.eventHandlerRegistered)
				i.runLoop->unregisterEventHandler (this);
			i.eventHandlerRegistered = false;
			return;
		}
		// Expose and input handled in this pass are painted at once.
		i.paint ();
		if (i.dirty.empty () && i.redrawTimerRunning)
		{
			i.runLoop->unregisterTimer (this);
			i.redrawTimerRunning = false;
		}
		// Painting may wait for replies; events read meanwhile sit in xcb's
		// queue without making the descriptor readable.
		auto* queued = xcb_poll_for_queued_event (i.connection);
		if (!queued)
			break;
		dispatch (queued);
		std::free (queued);
	}
}

void Frame::dispatch (void* rawEvent)
{
	auto& i = *impl;
	auto* event = static_cast<xcb_generic_event_t*> (rawEvent);
	// Synthetic events (sent with SendEvent) are handled like real ones.
	const uint8_t type = event->response_type & 0x7F;
	switch (type)
	{
	case XCB_EXPOSE:
	{
		auto* e = reinterpret_cast<xcb_expose_event_t*> (event);
		i.addDirty (CRect (e->x, e->y, e->x + e->width, e->y + e->height));
		break;
	}
	case XCB_BUTTON_PRESS:
		i.buttonPressed (*reinterpret_cast<xcb_button_press_event_t*> (event));
		break;
	case XCB_BUTTON_RELEASE:
		i.buttonReleased (*reinterpret_cast<xcb_button_release_event_t*> (event));
		break;
	case XCB_MOTION_NOTIFY:
		i.pointerMoved (*reinterpret_cast<xcb_motion_notify_event_t*> (event));
		break;
	case XCB_ENTER_NOTIFY:
		i.pointerMoved (*reinterpret_cast<xcb_enter_notify_event_t*> (event));
		break;
	case XCB_LEAVE_NOTIFY:
		i.pointerLeft (*reinterpret_cast<xcb_leave_notify_event_t*> (event));
		break;
	case XCB_KEY_PRESS:
	case XCB_KEY_RELEASE:
		i.keyChanged (*reinterpret_cast<xcb_key_press_event_t*> (event), type == XCB_KEY_PRESS);
		break;
	case XCB_FOCUS_IN:
	case XCB_FOCUS_OUT:
		if (reinterpret_cast<xcb_focus_in_event_t*> (event)->detail != XCB_NOTIFY_DETAIL_POINTER)
			i.callback->platformOnActivate (type == XCB_FOCUS_IN);
		break;
	case XCB_CONFIGURE_NOTIFY:
		i.configured (*reinterpret_cast<xcb_configure_notify_event_t*> (event));
		break;
	case XCB_DESTROY_NOTIFY:
		i.destroyed (*reinterpret_cast<xcb_destroy_notify_event_t*> (event));
		break;
	default:
		break;
	}
}

} // namespace VSTGUI::X11
