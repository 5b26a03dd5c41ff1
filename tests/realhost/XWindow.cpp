// realhost_xwindow: what a check needs from the X server about another
// program's windows (window ids as xdotool prints them).
//   realhost_xwindow shot FILE.png [WINDOW]
//     saves what the screen shows, all of it or the part WINDOW covers, as
//     a PNG (scripts/check-screenshot.py judges it). Status 2 when there is
//     no picture (no display, no such window, no file).
//   realhost_xwindow plug WINDOW
//     prints "ID X Y WIDTH HEIGHT" (screen coordinates) of the first window
//     inside WINDOW that carries _XEMBED_INFO: a plug-in editor's own
//     window in its host's. Status 1 when there is none.
#include <xcb/xcb.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

struct Area
{
	int x = 0, y = 0, width = 0, height = 0;
};

struct Display
{
	xcb_connection_t* c = nullptr;
	const xcb_screen_t* screen = nullptr;

	bool open()
	{
		int screenNumber = 0;
		c = xcb_connect(nullptr, &screenNumber);
		if (xcb_connection_has_error(c))
			return false;
		xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
		for (int i = 0; i < screenNumber && screens.rem; ++i)
			xcb_screen_next(&screens);
		screen = screens.data;
		return screen != nullptr;
	}
	~Display()
	{
		if (c)
			xcb_disconnect(c);
	}

	// The window's area in screen coordinates.
	bool area(xcb_window_t window, Area& out) const
	{
		Reply<xcb_get_geometry_reply_t> geometry(
		    xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
		if (!geometry)
			return false;
		Reply<xcb_translate_coordinates_reply_t> origin(
		    xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, screen->root, 0, 0),
		                                    nullptr),
		    &std::free);
		if (!origin)
			return false;
		out = {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
		return true;
	}
};

bool parseWindow(const char* text, xcb_window_t& window)
{
	char* end = nullptr;
	const unsigned long id = std::strtoul(text, &end, 0);
	window = static_cast<xcb_window_t>(id);
	return *text && !*end && id != 0;
}

int shot(const Display& d, const char* path, const char* windowText)
{
	Area area{0, 0, d.screen->width_in_pixels, d.screen->height_in_pixels};
	if (windowText)
	{
		xcb_window_t window;
		Area w;
		if (!parseWindow(windowText, window) || !d.area(window, w))
		{
			std::fprintf(stderr, "realhost_xwindow: no window %s\n", windowText);
			return 2;
		}
		// Cut to the screen: the root window holds what is shown, children
		// and whatever overlaps included.
		const int right = std::min<int>(d.screen->width_in_pixels, w.x + w.width);
		const int bottom = std::min<int>(d.screen->height_in_pixels, w.y + w.height);
		area = {std::max(0, w.x), std::max(0, w.y), 0, 0};
		area.width = right - area.x;
		area.height = bottom - area.y;
		if (area.width <= 0 || area.height <= 0)
		{
			std::fprintf(stderr, "realhost_xwindow: window %s is off the screen\n", windowText);
			return 2;
		}
	}
	Reply<xcb_get_image_reply_t> image(
	    xcb_get_image_reply(d.c,
	                        xcb_get_image(d.c, XCB_IMAGE_FORMAT_Z_PIXMAP, d.screen->root,
	                                      static_cast<int16_t>(area.x), static_cast<int16_t>(area.y),
	                                      static_cast<uint16_t>(area.width),
	                                      static_cast<uint16_t>(area.height), ~0u),
	                        nullptr),
	    &std::free);
	// Depth 24 in 32-bit pixels is cairo's RGB24 layout.
	const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, area.width);
	if (!image || image->depth != 24 || xcb_get_image_data_length(image.get()) < stride * area.height)
	{
		std::fprintf(stderr, "realhost_xwindow: the X server gave no 24-bit picture\n");
		return 2;
	}
	cairo_surface_t* surface = cairo_image_surface_create_for_data(
	    xcb_get_image_data(image.get()), CAIRO_FORMAT_RGB24, area.width, area.height, stride);
	const bool saved = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy(surface);
	if (!saved)
	{
		std::fprintf(stderr, "realhost_xwindow: cannot write %s\n", path);
		return 2;
	}
	std::printf("%s: %d x %d at %d,%d\n", path, area.width, area.height, area.x, area.y);
	return 0;
}

int plug(const Display& d, const char* windowText)
{
	xcb_window_t top;
	if (!parseWindow(windowText, top))
	{
		std::fprintf(stderr, "realhost_xwindow: no window %s\n", windowText);
		return 2;
	}
	Reply<xcb_intern_atom_reply_t> atom(
	    xcb_intern_atom_reply(d.c, xcb_intern_atom(d.c, 1, 12, "_XEMBED_INFO"), nullptr), &std::free);
	if (!atom || atom->atom == XCB_ATOM_NONE)
		return 1; // no client has ever set the property
	// Breadth first, so the outermost plug wins over windows inside it.
	std::deque<xcb_window_t> queue{top};
	while (!queue.empty())
	{
		const xcb_window_t window = queue.front();
		queue.pop_front();
		Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(d.c, xcb_query_tree(d.c, window), nullptr),
		                                   &std::free);
		if (!tree)
			continue;
		const xcb_window_t* children = xcb_query_tree_children(tree.get());
		for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
		{
			Reply<xcb_get_property_reply_t> info(
			    xcb_get_property_reply(
			        d.c, xcb_get_property(d.c, 0, children[i], atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 2),
			        nullptr),
			    &std::free);
			Area area;
			if (info && info->type != XCB_ATOM_NONE && d.area(children[i], area))
			{
				std::printf("0x%x %d %d %d %d\n", children[i], area.x, area.y, area.width, area.height);
				return 0;
			}
			queue.push_back(children[i]);
		}
	}
	return 1;
}

} // namespace

int main(int argc, char** argv)
{
	const bool isShot = argc >= 3 && argc <= 4 && std::strcmp(argv[1], "shot") == 0;
	const bool isPlug = argc == 3 && std::strcmp(argv[1], "plug") == 0;
	if (!isShot && !isPlug)
	{
		std::fprintf(stderr, "usage: realhost_xwindow shot FILE.png [WINDOW]\n"
		                     "       realhost_xwindow plug WINDOW\n");
		return 2;
	}
	Display d;
	if (!d.open())
	{
		std::fprintf(stderr, "realhost_xwindow: cannot open the display\n");
		return 2;
	}
	return isShot ? shot(d, argv[2], argc == 4 ? argv[3] : nullptr) : plug(d, argv[2]);
}
