#pragma once
// The window's back buffer in a SysV shared memory segment the X server
// reads itself (MIT-SHM): a changed rect reaches the window as one short
// request instead of its pixels written through the socket.
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

namespace VSTGUI::X11 {

class SharedImage
{
public:
	// Set (to anything) in the environment, windows send their pixels
	// through the socket even where the server offers shared memory.
	static constexpr const char* kDisableVariable = "NOTABOARD_X11_NO_MITSHM";

	// Null when the variable above is set or the server offers no MIT-SHM.
	// `root` is the root window of the screen the images go to.
	static std::unique_ptr<SharedImage> create (xcb_connection_t* connection, xcb_window_t root);
	// Waits until the server has read what was sent, then frees the segment.
	~SharedImage ();
	SharedImage (const SharedImage&) = delete;
	SharedImage& operator= (const SharedImage&) = delete;

	// At least `bytes` of pixels: waits until the server has read every
	// rect sent, and makes a segment the first time and a larger one when
	// the last is too small; `blank` tells a new segment, all zeros, which
	// may be written once waitUntilWritable() has returned. Each first touch
	// of a page is a fault the system serves, on either side: meanwhile a
	// thread of our own touches the pages, and the server reads them all
	// once into a throwaway image, so that neither waits on them when the
	// first frame is sent. Null when none could be made or the
	// server cannot attach it (a display on another machine): the caller
	// sends its pixels through the socket then.
	uint8_t* pixels (size_t bytes, bool& blank);

	// Sends one rect of a 32-bit image of `stride` bytes a row and `rows`
	// rows, lying at the start of the segment, to the same place in the
	// window. The server reads the pixels later, so they must not change
	// until pixels() or waitUntilWritable() has returned.
	void put (xcb_window_t window, xcb_gcontext_t gc, int stride, int rows, int x, int y, int width,
	          int height);

	// After the last put of a paint: asks the server to answer once it has
	// read every rect sent. The answer comes while the caller waits for
	// its next events, so waitUntilWritable() before the next paint finds it
	// there; waiting for it at once would cost a sleep and wake-up more.
	void askWhenRead ();
	// Returns once the pixels may be written: a new segment's pages touched
	// and the server done reading.
	void waitUntilWritable ();

private:
	struct Segment;
	// Returns once the server has read every rect sent.
	void waitUntilRead ();
	SharedImage (xcb_connection_t* connection, xcb_window_t root);
	static std::unique_ptr<Segment> attach (xcb_connection_t* connection, size_t bytes);
	void touchPages ();
	void letServerReadPages ();

	xcb_connection_t* connection;
	xcb_window_t root;
	std::unique_ptr<Segment> segment;
	std::thread toucher;
	bool unread{false};
	bool asked{false};
	xcb_get_input_focus_cookie_t readCookie{};
};

} // namespace VSTGUI::X11
