#include "platform/gui/x11/X11SharedImage.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace VSTGUI::X11 {

struct SharedImage::Segment
{
	xcb_connection_t* connection;
	xcb_shm_seg_t id;
	uint8_t* address;
	size_t size;

	// The server has read everything sent from it before this is called.
	~Segment ()
	{
		xcb_shm_detach (connection, id);
		xcb_flush (connection);
		shmdt (address);
	}
};

std::unique_ptr<SharedImage::Segment> SharedImage::attach (xcb_connection_t* connection, size_t bytes)
{
	// Only this user may attach it: a server on another machine, where the
	// number may name another segment, is refused.
	const int shmid = shmget (IPC_PRIVATE, bytes, IPC_CREAT | 0600);
	if (shmid < 0)
		return nullptr;
	void* address = shmat (shmid, nullptr, 0);
	if (address == reinterpret_cast<void*> (-1))
	{
		shmctl (shmid, IPC_RMID, nullptr);
		return nullptr;
	}
	const xcb_shm_seg_t id = xcb_generate_id (connection);
	xcb_generic_error_t* error =
	    xcb_request_check (connection, xcb_shm_attach_checked (connection, id, shmid, 1));
	// Both sides hold it now (or the server never will): the system frees it
	// when the last one lets go, even when this process dies.
	shmctl (shmid, IPC_RMID, nullptr);
	if (error)
	{
		std::free (error);
		shmdt (address);
		return nullptr;
	}
	return std::unique_ptr<Segment> (new Segment{connection, id, static_cast<uint8_t*> (address), bytes});
}

std::unique_ptr<SharedImage> SharedImage::create (xcb_connection_t* connection, xcb_window_t root)
{
	if (std::getenv (kDisableVariable))
		return nullptr;
	const auto* extension = xcb_get_extension_data (connection, &xcb_shm_id);
	if (!extension || !extension->present)
		return nullptr;
	return std::unique_ptr<SharedImage> (new SharedImage (connection, root));
}

SharedImage::SharedImage (xcb_connection_t* connection, xcb_window_t root)
    : connection (connection), root (root)
{}

SharedImage::~SharedImage () { waitUntilWritable (); }

uint8_t* SharedImage::pixels (size_t bytes, bool& blank)
{
	waitUntilWritable ();
	blank = !segment || bytes > segment->size;
	if (blank)
	{
		auto larger = attach (connection, bytes);
		if (!larger)
			return nullptr;
		segment = std::move (larger);
		touchPages ();
		letServerReadPages ();
	}
	return segment->address;
}

void SharedImage::touchPages ()
{
	toucher = std::thread ([address = segment->address, size = segment->size] {
		// The pages made in one call where the system offers it (a fault per
		// page costs more), then each written once: the first write to a
		// page made so still costs as much as the rest together, and would
		// otherwise fall to the first paint.
		madvise (address, size, MADV_POPULATE_WRITE);
		const long page = sysconf (_SC_PAGESIZE);
		for (size_t at = 0; at < size; at += static_cast<size_t> (page))
			reinterpret_cast<volatile uint8_t*> (address)[at] = 0;
	});
}

// The segment seen as an image 4096 bytes wide, one row a page: its first
// column, put into a pixmap one pixel wide, has the server read every page.
// Nothing is drawn anywhere; the server reads the pages while the first
// frame is being drawn instead of after it is sent.
void SharedImage::letServerReadPages ()
{
	constexpr uint16_t kRowPixels = 1024;
	const auto rows = static_cast<uint16_t> (
	    std::min<size_t> (segment->size / (kRowPixels * 4), std::numeric_limits<uint16_t>::max ()));
	if (rows == 0)
		return;
	const xcb_pixmap_t column = xcb_generate_id (connection);
	xcb_create_pixmap (connection, 24, column, root, 1, rows);
	const xcb_gcontext_t gc = xcb_generate_id (connection);
	xcb_create_gc (connection, gc, column, 0, nullptr);
	xcb_shm_put_image (connection, column, gc, kRowPixels, rows, 0, 0, 1, rows, 0, 0, 24,
	                   XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment->id, 0);
	xcb_free_gc (connection, gc);
	xcb_free_pixmap (connection, column);
	xcb_flush (connection);
}

void SharedImage::put (xcb_window_t window, xcb_gcontext_t gc, int stride, int rows, int x, int y, int width,
                       int height)
{
	xcb_shm_put_image (connection, window, gc, static_cast<uint16_t> (stride / 4),
	                   static_cast<uint16_t> (rows), static_cast<uint16_t> (x), static_cast<uint16_t> (y),
	                   static_cast<uint16_t> (width), static_cast<uint16_t> (height),
	                   static_cast<int16_t> (x), static_cast<int16_t> (y), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
	                   segment->id, 0);
	unread = true;
	// A reply asked for earlier does not cover this image.
	if (asked)
		xcb_discard_reply (connection, readCookie.sequence);
	asked = false;
}

// The server handles requests in order: once the reply to a request sent
// after the images is here, every one of them has been read.
void SharedImage::askWhenRead ()
{
	if (unread && !asked)
	{
		readCookie = xcb_get_input_focus (connection);
		asked = true;
	}
}

void SharedImage::waitUntilWritable ()
{
	if (toucher.joinable ())
		toucher.join ();
	waitUntilRead ();
}

void SharedImage::waitUntilRead ()
{
	if (!unread)
		return;
	askWhenRead ();
	std::free (xcb_get_input_focus_reply (connection, readCookie, nullptr));
	unread = asked = false;
}

} // namespace VSTGUI::X11
