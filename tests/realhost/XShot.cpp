// realhost_xshot FILE.png [WINDOW]
// Saves what the X server shows, the whole screen or the part one window
// covers (its id as xdotool prints it), as a PNG, for checks that drive
// another program's windows. Exit status 0: saved and not blank; 1: saved
// but of one colour (nothing drawn); 2: no picture (no display, no such
// window, a write error).
#include <xcb/xcb.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Area
{
	int x = 0, y = 0, width = 0, height = 0;
};

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The window's area in root coordinates, cut to the screen.
bool windowArea(xcb_connection_t* c, const xcb_screen_t& screen, xcb_window_t window, Area& area)
{
	Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr),
	                                         &std::free);
	if (!geometry)
		return false;
	Reply<xcb_translate_coordinates_reply_t> origin(
	    xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, screen.root, 0, 0), nullptr),
	    &std::free);
	if (!origin)
		return false;
	const int left = std::max(0, static_cast<int>(origin->dst_x));
	const int top = std::max(0, static_cast<int>(origin->dst_y));
	const int right = std::min<int>(screen.width_in_pixels, origin->dst_x + geometry->width);
	const int bottom = std::min<int>(screen.height_in_pixels, origin->dst_y + geometry->height);
	area = {left, top, right - left, bottom - top};
	return area.width > 0 && area.height > 0;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 2 || argc > 3)
	{
		std::fprintf(stderr, "usage: realhost_xshot FILE.png [WINDOW]\n");
		return 2;
	}
	int screenNumber = 0;
	xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
	if (xcb_connection_has_error(c))
	{
		std::fprintf(stderr, "realhost_xshot: cannot open the display\n");
		return 2;
	}
	xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
	for (int i = 0; i < screenNumber && screens.rem; ++i)
		xcb_screen_next(&screens);
	const xcb_screen_t& screen = *screens.data;

	// The root window holds what is on screen, children included; a
	// window's own image would lack what overlaps it.
	Area area{0, 0, screen.width_in_pixels, screen.height_in_pixels};
	if (argc == 3)
	{
		char* end = nullptr;
		const unsigned long id = std::strtoul(argv[2], &end, 0);
		if (!*argv[2] || *end || !windowArea(c, screen, static_cast<xcb_window_t>(id), area))
		{
			std::fprintf(stderr, "realhost_xshot: no window %s on screen\n", argv[2]);
			xcb_disconnect(c);
			return 2;
		}
	}
	Reply<xcb_get_image_reply_t> image(
	    xcb_get_image_reply(c,
	                        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root,
	                                      static_cast<int16_t>(area.x), static_cast<int16_t>(area.y),
	                                      static_cast<uint16_t>(area.width),
	                                      static_cast<uint16_t>(area.height), ~0u),
	                        nullptr),
	    &std::free);
	xcb_disconnect(c);
	// Depth 24 in 32-bit pixels is cairo's RGB24 layout.
	const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, area.width);
	if (!image || image->depth != 24 || xcb_get_image_data_length(image.get()) < stride * area.height)
	{
		std::fprintf(stderr, "realhost_xshot: the X server gave no 24-bit picture\n");
		return 2;
	}
	uint8_t* pixels = xcb_get_image_data(image.get());
	cairo_surface_t* surface =
	    cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, area.width, area.height, stride);
	const bool saved = cairo_surface_write_to_png(surface, argv[1]) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy(surface);
	if (!saved)
	{
		std::fprintf(stderr, "realhost_xshot: cannot write %s\n", argv[1]);
		return 2;
	}

	const auto rgb = [&](int x, int y) {
		const auto* p = reinterpret_cast<const uint32_t*>(pixels + y * stride) + x;
		return *p & 0xFFFFFFu;
	};
	const uint32_t first = rgb(0, 0);
	for (int y = 0; y < area.height; ++y)
		for (int x = 0; x < area.width; ++x)
			if (rgb(x, y) != first)
			{
				std::printf("%s: %d x %d at %d,%d\n", argv[1], area.width, area.height, area.x, area.y);
				return 0;
			}
	std::printf("%s: %d x %d at %d,%d, all of colour #%06x\n", argv[1], area.width, area.height, area.x,
	            area.y, first);
	return 1;
}
