#pragma once
// Keyboard input of the X11 frame: X key codes through xkbcommon-x11 to
// keysyms and text, then to VstKeyCode (the legacy key path the toolkit's
// onKeyDown handlers use).
#include "platform/gui/VstKeyCode.h"

#include <cstdint>
#include <string>

struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace VSTGUI::X11 {

// Pure mapping of one key: `keysym` from xkbcommon, `utf32` the character
// it produces (0 for none), `coreState` the X core modifier mask of the event.
VstKeyCode keyCodeFromKeysym (uint32_t keysym, uint32_t utf32, uint16_t coreState);

// CButtonState modifier bits (kShift, kControl, kAlt) of an X core state.
int32_t modifiersFromCoreState (uint16_t coreState);

class Keyboard
{
public:
	explicit Keyboard (xcb_connection_t* connection);
	~Keyboard ();
	Keyboard (const Keyboard&) = delete;
	Keyboard& operator= (const Keyboard&) = delete;

	bool valid () const { return state != nullptr; }
	// Key code of a KeyPress/KeyRelease with its core state; the text the
	// key produces goes to `text` when asked for.
	VstKeyCode translate (uint8_t keycode, uint16_t coreState, std::string* text = nullptr);

private:
	xkb_context* context = nullptr;
	xkb_keymap* keymap = nullptr;
	xkb_state* state = nullptr;
};

} // namespace VSTGUI::X11
