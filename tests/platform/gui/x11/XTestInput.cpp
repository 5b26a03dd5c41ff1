/*
 * Sends pointer and key events to an X server through XTEST and reads back focus, geometry and
 * pixels. Events pass through queue, which leaves them in xcb's buffer; fake flushes after one
 * event, while doubleClick flushes after four. Queries block for a reply that xcb allocates with
 * malloc, so it is freed here. The request methods use the connection unchecked, so valid() has to
 * hold first. InputLock works apart from the connection, through a lock file.
 */
#include "tests/platform/gui/x11/XTestInput.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace TestSupport {

namespace {
// typeKeysym looks this up like other keysyms, to learn which keycode carries Shift in the
// server's current map.
constexpr uint32_t kShiftL = 0xFFE1;
}

// Blocks until the current holder lets go. The lock belongs to this open of the file, so a second
// InputLock in the same process waits for the first as well.
InputLock::InputLock()
{
	// One lock per display, shared by every test program that injects input.
	const char* display = std::getenv("DISPLAY");
	// With DISPLAY ":0.1" the name ends in "_0_1"; an unset DISPLAY leaves the bare prefix.
	std::string path = "/tmp/.notaboard-x11-input-";
	for (const char* c = display ? display : ""; *c; ++c)
		path += (*c == ':' || *c == '/' || *c == '.') ? '_' : *c;
	fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
	if (fd >= 0)
		::flock(fd, LOCK_EX);
}

InputLock::~InputLock()
{
	// The file stays on disk: removing it would let a newcomer lock a fresh file while another
	// process still held the old one.
	if (fd >= 0)
		::close(fd); // releases the lock
}

XTestInput::XTestInput()
{
	// A server started without -noreset refuses connections while it
	// resets after its last client left, which another test program's exit
	// may have just caused: try again until the generous deadline.
	int screen = 0;
	const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
	for (;;)
	{
		// xcb_connect reports failure through an error state in the object it returns, and even a
		// failed object has to be disconnected to free it.
		connection = xcb_connect(nullptr, &screen);
		if (connection && !xcb_connection_has_error(connection))
			break;
		if (connection)
			xcb_disconnect(connection);
		// Keeps valid() false if the next line gives up.
		connection = nullptr;
		if (!std::getenv("DISPLAY") || std::chrono::steady_clock::now() > end)
			return;
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}
	// xcb_connect stored the display's default screen number in screen: for ":0.1" it is 1, so the
	// iterator moves one step.
	auto iter = xcb_setup_roots_iterator(xcb_get_setup(connection));
	for (int i = 0; i < screen && iter.rem; ++i)
		xcb_screen_next(&iter);
	root = iter.data->root;
}

XTestInput::~XTestInput()
{
	if (connection)
		xcb_disconnect(connection);
}

void XTestInput::queue(uint8_t type, uint8_t detail, int x, int y)
{
	// The detail is a button or a keycode, and for motion 0 means absolute coordinates.
	// XCB_CURRENT_TIME asks for no delay.
	xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, root, static_cast<int16_t>(x),
	                    static_cast<int16_t>(y), 0);
}

void XTestInput::fake(uint8_t type, uint8_t detail, int x, int y)
{
	queue(type, detail, x, y);
	xcb_flush(connection);
}

void XTestInput::moveTo(int x, int y) { fake(XCB_MOTION_NOTIFY, 0, x, y); }

void XTestInput::press(int button) { fake(XCB_BUTTON_PRESS, static_cast<uint8_t>(button)); }

void XTestInput::release(int button) { fake(XCB_BUTTON_RELEASE, static_cast<uint8_t>(button)); }

void XTestInput::doubleClick(int button)
{
	const auto detail = static_cast<uint8_t>(button);
	for (int k = 0; k < 2; ++k)
	{
		queue(XCB_BUTTON_PRESS, detail);
		queue(XCB_BUTTON_RELEASE, detail);
	}
	xcb_flush(connection);
}

// Searches the server's map, a flat array with per entries for each keycode. With first 8 and per
// 7, a hit at index 211 is k 30, level 1: keycode 38, shifted. The outputs are written only on a
// hit.
bool XTestInput::keycodeFor(uint32_t keysym, uint8_t& keycode, bool& shifted)
{
	auto* setup = xcb_get_setup(connection);
	uint8_t first = setup->min_keycode;
	// The usual range of 8 to 255 gives 248, which fits in the byte.
	uint8_t count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
	auto* reply = xcb_get_keyboard_mapping_reply(connection,
	                                             xcb_get_keyboard_mapping(connection, first, count), nullptr);
	if (!reply)
		return false;
	auto* syms = xcb_get_keyboard_mapping_keysyms(reply);
	int per = reply->keysyms_per_keycode;
	bool found = false;
	for (int k = 0; k < count && !found; ++k)
	{
		// Levels 0 and 1 are plain and Shift; higher ones need modifiers that typeKeysym does not
		// press.
		for (int level = 0; level < per && level < 2; ++level)
		{
			if (syms[k * per + level] == keysym)
			{
				keycode = static_cast<uint8_t>(first + k);
				shifted = level == 1;
				found = true;
				break;
			}
		}
	}
	std::free(reply);
	return found;
}

bool XTestInput::typeKeysym(uint32_t keysym)
{
	uint8_t keycode = 0, shiftCode = 0;
	bool shifted = false, unused = false;
	if (!keycodeFor(keysym, keycode, shifted))
		return false;
	// Both keycodes are known before the first event goes out, so a failed lookup leaves no key
	// held down.
	if (shifted && !keycodeFor(kShiftL, shiftCode, unused))
		return false;
	if (shifted)
		fake(XCB_KEY_PRESS, shiftCode);
	fake(XCB_KEY_PRESS, keycode);
	fake(XCB_KEY_RELEASE, keycode);
	if (shifted)
		fake(XCB_KEY_RELEASE, shiftCode);
	return true;
}

void XTestInput::sync()
{
	// The server handles a connection's requests in order, so this reply proves that the earlier
	// ones are done. Its content does not matter.
	std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

uint32_t XTestInput::focusWindow()
{
	auto* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
	uint32_t focus = reply ? reply->focus : 0;
	std::free(reply);
	return focus;
}

void XTestInput::placeOnTop(uint32_t window, int x, int y)
{
	// The values have to follow the order of the mask bits, lowest first: x, y, stacking mode.
	uint32_t values[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y), XCB_STACK_MODE_ABOVE};
	xcb_configure_window(connection, window,
	                     XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_STACK_MODE, values);
	sync();
}

void XTestInput::resizeWindow(uint32_t window, int width, int height)
{
	uint32_t values[] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
	xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
	sync();
}

void XTestInput::destroyWindow(uint32_t window)
{
	xcb_destroy_window(connection, window);
	sync();
}

bool XTestInput::hasExtension(const char* name)
{
	auto* reply = xcb_query_extension_reply(
	    connection, xcb_query_extension(connection, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
	const bool present = reply && reply->present;
	std::free(reply);
	return present;
}

bool XTestInput::windowOrigin(uint32_t window, int& x, int& y)
{
	// Translating the window's own 0,0 gives root coordinates even when a window manager has put
	// the window inside a frame; its geometry would be relative to that parent.
	auto* reply = xcb_translate_coordinates_reply(
	    connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
	if (!reply)
		return false;
	x = reply->dst_x;
	y = reply->dst_y;
	std::free(reply);
	return true;
}

bool XTestInput::windowSize(uint32_t window, int& width, int& height)
{
	auto* reply = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
	if (!reply)
		return false;
	width = reply->width;
	height = reply->height;
	std::free(reply);
	return true;
}

// Fetches a 1 by 1 image. A colour is at most 0xFFFFFF, so -1 cannot be mistaken for one.
int64_t XTestInput::pixel(uint32_t window, int x, int y)
{
	auto* reply =
	    xcb_get_image_reply(connection,
	                        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
	                                      static_cast<int16_t>(x), static_cast<int16_t>(y), 1, 1, ~0u),
	                        nullptr);
	if (!reply)
		return -1;
	int64_t value = -1;
	if (xcb_get_image_data_length(reply) >= 4)
	{
		auto* data = xcb_get_image_data(reply);
		// Bytes 1E C8 0A become 0x0AC81E; the fourth byte is ignored.
		value = data[0] | (data[1] << 8) | (data[2] << 16); // 32-bit pixels, little-endian BGRX
	}
	std::free(reply);
	return value;
}

} // namespace TestSupport
