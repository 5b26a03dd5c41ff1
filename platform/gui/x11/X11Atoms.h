#pragma once
// The X server's number for an atom's name, shared by the frame's child
// window and our host's top-level window. Ask for every atom first and
// read the answers after: the server is then waited on once.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace VSTGUI::X11 {

inline xcb_intern_atom_cookie_t askAtom (xcb_connection_t* c, const char* name)
{
	return xcb_intern_atom (c, 0, static_cast<uint16_t> (std::strlen (name)), name);
}

// 0 when the server does not answer.
inline uint32_t atomOf (xcb_connection_t* c, xcb_intern_atom_cookie_t asked)
{
	auto* reply = xcb_intern_atom_reply (c, asked, nullptr);
	uint32_t atom = reply ? reply->atom : 0;
	std::free (reply);
	return atom;
}

} // namespace VSTGUI::X11
