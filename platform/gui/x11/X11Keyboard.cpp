/*
 * Turns X key codes into VstKeyCode values in two stages. Keyboard builds an xkb context, keymap
 * and state from the server's core keyboard, and translate uses that state to get a keysym, a
 * character and optional UTF-8 text for one key. The result then goes through keyCodeFromKeysym,
 * which keeps no state and works from its arguments alone. Setup may stop at any step; state is
 * then null, and translate answers with a default key code.
 */
#include "platform/gui/x11/X11Keyboard.h"

#include "platform/gui/CButtonState.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace VSTGUI::X11 {

namespace {

// One keysym and the virtual key it maps to; several keysyms may share a virtual key, as the left
// and right Shift keys do.
struct KeysymEntry
{
	uint32_t keysym;
	unsigned char virt;
};

// Keys that have no character of their own, or whose character the toolkit
// does not want (Return, Tab, Backspace arrive as virtual keys).
constexpr KeysymEntry kVirtualKeys[] = {
    {XKB_KEY_BackSpace, VKEY_BACK},
    {XKB_KEY_Tab, VKEY_TAB},
    {XKB_KEY_ISO_Left_Tab, VKEY_TAB},
    {XKB_KEY_Clear, VKEY_CLEAR},
    {XKB_KEY_Return, VKEY_RETURN},
    {XKB_KEY_KP_Enter, VKEY_RETURN},
    {XKB_KEY_Pause, VKEY_PAUSE},
    {XKB_KEY_Escape, VKEY_ESCAPE},
    {XKB_KEY_End, VKEY_END},
    {XKB_KEY_KP_End, VKEY_END},
    {XKB_KEY_Home, VKEY_HOME},
    {XKB_KEY_KP_Home, VKEY_HOME},
    {XKB_KEY_Left, VKEY_LEFT},
    {XKB_KEY_KP_Left, VKEY_LEFT},
    {XKB_KEY_Up, VKEY_UP},
    {XKB_KEY_KP_Up, VKEY_UP},
    {XKB_KEY_Right, VKEY_RIGHT},
    {XKB_KEY_KP_Right, VKEY_RIGHT},
    {XKB_KEY_Down, VKEY_DOWN},
    {XKB_KEY_KP_Down, VKEY_DOWN},
    {XKB_KEY_Page_Up, VKEY_PAGEUP},
    {XKB_KEY_KP_Page_Up, VKEY_PAGEUP},
    {XKB_KEY_Page_Down, VKEY_PAGEDOWN},
    {XKB_KEY_KP_Page_Down, VKEY_PAGEDOWN},
    {XKB_KEY_Select, VKEY_SELECT},
    {XKB_KEY_Print, VKEY_PRINT},
    {XKB_KEY_Insert, VKEY_INSERT},
    {XKB_KEY_KP_Insert, VKEY_INSERT},
    {XKB_KEY_Delete, VKEY_DELETE},
    {XKB_KEY_KP_Delete, VKEY_DELETE},
    {XKB_KEY_Help, VKEY_HELP},
    {XKB_KEY_Num_Lock, VKEY_NUMLOCK},
    {XKB_KEY_Scroll_Lock, VKEY_SCROLL},
    {XKB_KEY_Shift_L, VKEY_SHIFT},
    {XKB_KEY_Shift_R, VKEY_SHIFT},
    {XKB_KEY_Control_L, VKEY_CONTROL},
    {XKB_KEY_Control_R, VKEY_CONTROL},
    {XKB_KEY_Alt_L, VKEY_ALT},
    {XKB_KEY_Alt_R, VKEY_ALT},
    {XKB_KEY_KP_Multiply, VKEY_MULTIPLY},
    {XKB_KEY_KP_Add, VKEY_ADD},
    {XKB_KEY_KP_Separator, VKEY_SEPARATOR},
    {XKB_KEY_KP_Subtract, VKEY_SUBTRACT},
    {XKB_KEY_KP_Decimal, VKEY_DECIMAL},
    {XKB_KEY_KP_Divide, VKEY_DIVIDE},
    {XKB_KEY_KP_Equal, VKEY_EQUALS},
};

// X core state bits.
constexpr uint16_t kCoreShift = 1 << 0;
constexpr uint16_t kCoreControl = 1 << 2;
constexpr uint16_t kCoreMod1 = 1 << 3; // Alt

} // namespace

// Bits other than these three are ignored, so 0x5 (Shift and Control) gives kShift | kControl and
// 0x10 gives 0.
int32_t modifiersFromCoreState (uint16_t coreState)
{
	int32_t m = 0;
	if (coreState & kCoreShift)
		m |= kShift;
	if (coreState & kCoreControl)
		m |= kControl;
	if (coreState & kCoreMod1)
		m |= kAlt;
	return m;
}

// The first matching case wins, so the order matters: table keys return before their character is
// looked at, and Return never carries its control character. Modifiers are set first and so are
// present on every return path.
VstKeyCode keyCodeFromKeysym (uint32_t keysym, uint32_t utf32, uint16_t coreState)
{
	VstKeyCode code;
	if (coreState & kCoreShift)
		code.modifier |= MODIFIER_SHIFT;
	if (coreState & kCoreControl)
		code.modifier |= MODIFIER_CONTROL;
	if (coreState & kCoreMod1)
		code.modifier |= MODIFIER_ALTERNATE;

	for (auto& e : kVirtualKeys)
	{
		if (e.keysym == keysym)
		{
			code.virt = e.virt;
			return code;
		}
	}
	if (keysym == XKB_KEY_space || keysym == XKB_KEY_KP_Space)
	{ // a key and a character
		code.virt = VKEY_SPACE;
		code.character = ' ';
		return code;
	}
	if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F12)
	{
		// Needs the VKEY_F1 to VKEY_F12 values to be consecutive, as the keysyms are: F5 gives
		// VKEY_F1 + 4.
		code.virt = static_cast<unsigned char> (VKEY_F1 + (keysym - XKB_KEY_F1));
		return code;
	}
	// Keypad digits count as characters, like the main row.
	if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9)
	{
		code.character = static_cast<int32_t> ('0' + (keysym - XKB_KEY_KP_0));
		return code;
	}
	// With Control held xkb gives control characters: keep the letter.
	if ((coreState & kCoreControl) && keysym >= 0x20 && keysym < 0x7F)
	{
		code.character = static_cast<int32_t> (keysym);
		// Letters are folded to lower case, so Control+Shift+C gives 'c' with Shift visible only
		// in the modifier.
		if (code.character >= 'A' && code.character <= 'Z')
			code.character += 'a' - 'A';
		return code;
	}
	// Control characters, DEL and 0 (no character) are dropped here, leaving the character as
	// constructed.
	if (utf32 >= 0x20 && utf32 != 0x7F)
		code.character = static_cast<int32_t> (utf32);
	return code;
}

// Each step needs the one before it; an early return leaves the later pointers null, which valid
// () reports through state.
Keyboard::Keyboard (xcb_connection_t* connection)
{
	if (!xkb_x11_setup_xkb_extension (connection, XKB_X11_MIN_MAJOR_XKB_VERSION,
	                                  XKB_X11_MIN_MINOR_XKB_VERSION, XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS,
	                                  nullptr, nullptr, nullptr, nullptr))
		return;
	context = xkb_context_new (XKB_CONTEXT_NO_FLAGS);
	if (!context)
		return;
	int32_t device = xkb_x11_get_core_keyboard_device_id (connection);
	if (device < 0)
		return;
	keymap = xkb_x11_keymap_new_from_device (context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
	if (keymap)
		state = xkb_x11_state_new_from_device (keymap, connection, device);
}

// Each pointer is checked because construction may have stopped halfway.
Keyboard::~Keyboard ()
{
	if (state)
		xkb_state_unref (state);
	if (keymap)
		xkb_keymap_unref (keymap);
	if (context)
		xkb_context_unref (context);
}

// Without a state, text is left untouched.
VstKeyCode Keyboard::translate (uint8_t keycode, uint16_t coreState, std::string* text)
{
	if (!state)
		return {};
	// The event's own modifier state is what counts (the first eight xkb
	// modifiers are the core ones in core order); group in bits 13-14.
	xkb_state_update_mask (state, coreState & 0xFF, 0, 0, 0, 0, (coreState >> 13) & 3);
	// These lookups read the modifiers and group just set, so they must follow the update. A
	// coreState of 0x2001 means Shift in group 1, the second layout.
	xkb_keysym_t sym = xkb_state_key_get_one_sym (state, keycode);
	uint32_t utf32 = xkb_state_key_get_utf32 (state, keycode);
	if (text)
	{
		// xkb cuts longer text to fit and ends it with a null; a key without text gives an empty
		// string.
		char buffer[16] = {};
		xkb_state_key_get_utf8 (state, keycode, buffer, sizeof buffer);
		*text = buffer;
	}
	return keyCodeFromKeysym (sym, utf32, coreState);
}

} // namespace VSTGUI::X11
