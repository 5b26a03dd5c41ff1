/*
 * Opens a connection to the X server, makes one top-level window and follows its size and close
 * requests. A failed constructor leaves the window id at zero and a text in errorText; show(),
 * resize() and saveScreenshot() then do nothing. The size in w and h has two writers: resize()
 * sets it at once, and processEvents() takes it from the server's notices, which
 * takeOutsideResize() then hands on. Once closed is set it stays set.
 */
#include "platform/gui/x11/X11TopLevelWindow.h"

#include "platform/gui/x11/X11Atoms.h"

#include <cairo.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace VSTGUI::X11 {

TopLevelWindow::TopLevelWindow (int width, int height, const std::string& title) : w (width), h (height)
{
	int screenNumber = 0;
	connection = xcb_connect (nullptr, &screenNumber);
	if (!connection || xcb_connection_has_error (connection))
	{
		errorText = "cannot connect to the X display (DISPLAY not set or not reachable)";
		return;
	}
	auto iter = xcb_setup_roots_iterator (xcb_get_setup (connection));
	for (int i = 0; i < screenNumber && iter.rem; ++i)
		xcb_screen_next (&iter);
	xcb_screen_t* screen = iter.data;
	if (!screen)
	{
		errorText = "the X display has no screen";
		return;
	}
	window = xcb_generate_id (connection);
	// The values must follow the order of the mask bits, back pixel before event mask. Structure
	// events bring the configure notices that processEvents() reads.
	uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
	// The protocol refuses a window of zero width or height, so 1 stands in for it.
	xcb_create_window (connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0,
	                   static_cast<uint16_t> (width > 0 ? width : 1),
	                   static_cast<uint16_t> (height > 0 ? height : 1), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
	                   screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
	                     static_cast<uint32_t> (title.size ()), title.data ());
	const auto askedProtocols = askAtom (connection, "WM_PROTOCOLS");
	const auto askedDelete = askAtom (connection, "WM_DELETE_WINDOW");
	const uint32_t protocols = atomOf (connection, askedProtocols);
	deleteAtom = atomOf (connection, askedDelete);
	// With this property set, a window manager asks by a client message, caught in
	// processEvents(), instead of cutting the connection.
	if (protocols && deleteAtom)
		xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1,
		                     &deleteAtom);
	xcb_flush (connection);
}

TopLevelWindow::~TopLevelWindow ()
{
	// xcb_connect returns an object even when it fails, and that too must be given to
	// xcb_disconnect.
	if (connection)
	{
		if (window)
			xcb_destroy_window (connection, window);
		xcb_flush (connection);
		xcb_disconnect (connection);
	}
}

// Waiting for a reply, as resize() does, can move events into xcb's own queue: a quiet descriptor
// does not prove that none are pending.
int TopLevelWindow::descriptor () const { return connection ? xcb_get_file_descriptor (connection) : -1; }

void TopLevelWindow::show ()
{
	if (!window)
		return;
	// Not waited for: a view's window embedded meanwhile shows with it, and
	// paints once it is exposed.
	xcb_map_window (connection, window);
	xcb_flush (connection);
	mapped = true;
}

void TopLevelWindow::resize (int width, int height)
{
	if (!window || width <= 0 || height <= 0)
		return;
	// Stored before the server answers, so the notice of this very size finds nothing changed and
	// does not count as a resize from outside.
	w = width;
	h = height;
	uint32_t size[] = {static_cast<uint32_t> (width), static_cast<uint32_t> (height)};
	resizeSequence = static_cast<uint16_t> (
	    xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size)
	        .sequence);
	resizeSent = true;
	// Done before the view hears of the new size, where it shows; the size
	// of a window still to be shown goes with its showing.
	if (mapped)
		std::free (xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr));
	else
		xcb_flush (connection);
}

bool TopLevelWindow::processEvents ()
{
	if (!connection || xcb_connection_has_error (connection))
	{
		closed = true;
		return false;
	}
	while (auto* event = xcb_poll_for_event (connection))
	{
		// The top bit marks events sent by another client: a client message (33) from a window
		// manager arrives as 161, and 161 & 0x7F is 33 again.
		if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE)
		{
			auto* message = reinterpret_cast<xcb_client_message_event_t*> (event);
			if (message->data.data32[0] == deleteAtom)
				closed = true;
		}
		else if ((event->response_type & 0x7F) == XCB_CONFIGURE_NOTIFY)
		{
			auto* configure = reinterpret_cast<xcb_configure_notify_event_t*> (event);
			// Sequence numbers wrap at 65536, so the sign of the 16-bit difference tells the
			// order: with the resize at 5, a notice at 65534 gives -7 and is stale, one at 5 gives
			// 0 and counts.
			const bool stale =
			    resizeSent &&
			    static_cast<int16_t> (static_cast<uint16_t> (configure->sequence - resizeSequence)) < 0;
			if (configure->window == window && !stale && configure->width > 0 && configure->height > 0 &&
			    (configure->width != w || configure->height != h))
			{
				w = configure->width;
				h = configure->height;
				resizedFromOutside = true;
			}
		}
		std::free (event);
	}
	if (xcb_connection_has_error (connection))
		closed = true;
	return !closed;
}

bool TopLevelWindow::takeOutsideResize (int& width, int& height)
{
	if (!resizedFromOutside)
		return false;
	resizedFromOutside = false;
	width = w;
	height = h;
	return true;
}

bool TopLevelWindow::saveScreenshot (const std::string& pngPath)
{
	if (!window)
		return false;
	auto cookie = xcb_get_image (connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
	                             static_cast<uint16_t> (w), static_cast<uint16_t> (h), ~0u);
	auto* reply = xcb_get_image_reply (connection, cookie, nullptr);
	if (!reply)
		return false;
	bool ok = false;
	// Depth 24 in 32-bit pixels is cairo's RGB24 layout.
	int stride = cairo_format_stride_for_width (CAIRO_FORMAT_RGB24, w);
	auto length = xcb_get_image_data_length (reply);
	// Cairo reads h full rows, so a shorter reply must not reach it: 5 by 3 pixels need 20 * 3 =
	// 60 bytes.
	if (reply->depth == 24 && length >= stride * h)
	{
		auto* surface = cairo_image_surface_create_for_data (xcb_get_image_data (reply), CAIRO_FORMAT_RGB24,
		                                                     w, h, stride);
		ok = cairo_surface_write_to_png (surface, pngPath.c_str ()) == CAIRO_STATUS_SUCCESS;
		cairo_surface_destroy (surface);
	}
	// The surface drew on the reply's own memory without a copy, so the reply goes only after it.
	std::free (reply);
	return ok;
}

} // namespace VSTGUI::X11
