#pragma once
// The X server's number for an atom's name, shared by the frame's child
// window and our host's top-level window.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace VSTGUI::X11 {

// 0 when the server does not answer.
inline uint32_t internAtom (xcb_connection_t* c, const char* name)
{
	auto cookie = xcb_intern_atom (c, 0, static_cast<uint16_t> (std::strlen (name)), name);
	auto* reply = xcb_intern_atom_reply (c, cookie, nullptr);
	uint32_t atom = reply ? reply->atom : 0;
	std::free (reply);
	return atom;
}

} // namespace VSTGUI::X11
