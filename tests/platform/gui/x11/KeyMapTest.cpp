// X keysyms to the legacy key codes the toolkit's onKeyDown handlers read.
#include "platform/gui/CButtonState.h"
#include "platform/gui/x11/X11Keyboard.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

// Checks the two X11 keyboard translations: a keysym with its text and core modifier state into a
// VstKeyCode, and the core state alone into button-state flags. Each row of the table is one key
// press with the three fields expected back, and the first test walks the rows under a trace that
// names the failing one. The second test calls the modifier conversion directly. Both work on
// plain values, so no window or frame is set up.
struct KeyCase
{
	const char* name;
	uint32_t keysym;
	uint32_t utf32;
	uint16_t state;
	// Expected character, 0 for keys that give only a virtual code. With Control held it comes
	// from the keysym, because the text is then a control code: 0x01 must still give 'a', also
	// when Shift makes the keysym 'A'.
	int32_t character;
	unsigned char virt;
	unsigned char modifier;
};

// Bits of the X core protocol's state mask: Shift is bit 0, Control bit 2, and Mod1, taken as Alt
// here, bit 3.
constexpr uint16_t kShiftState = 1;
constexpr uint16_t kControlState = 4;
constexpr uint16_t kAltState = 8;

const KeyCase kCases[] = {
    {"digit", XKB_KEY_1, '1', 0, '1', 0, 0},
    {"letter", XKB_KEY_g, 'g', 0, 'g', 0, 0},
    {"shifted letter", XKB_KEY_G, 'G', kShiftState, 'G', 0, MODIFIER_SHIFT},
    {"return", XKB_KEY_Return, '\r', 0, 0, VKEY_RETURN, 0},
    {"keypad enter is return", XKB_KEY_KP_Enter, '\r', 0, 0, VKEY_RETURN, 0},
    {"escape", XKB_KEY_Escape, 0x1B, 0, 0, VKEY_ESCAPE, 0},
    {"backspace", XKB_KEY_BackSpace, 0x08, 0, 0, VKEY_BACK, 0},
    {"tab", XKB_KEY_Tab, '\t', 0, 0, VKEY_TAB, 0},
    {"delete", XKB_KEY_Delete, 0x7F, 0, 0, VKEY_DELETE, 0},
    {"left", XKB_KEY_Left, 0, 0, 0, VKEY_LEFT, 0},
    {"right with shift", XKB_KEY_Right, 0, kShiftState, 0, VKEY_RIGHT, MODIFIER_SHIFT},
    {"home", XKB_KEY_Home, 0, 0, 0, VKEY_HOME, 0},
    {"end", XKB_KEY_End, 0, 0, 0, VKEY_END, 0},
    {"space is a key and a character", XKB_KEY_space, ' ', 0, ' ', VKEY_SPACE, 0},
    {"F5", XKB_KEY_F5, 0, 0, 0, VKEY_F5, 0},
    {"keypad digit", XKB_KEY_KP_7, '7', 0, '7', 0, 0},
    {"control letter keeps the letter", XKB_KEY_a, 0x01, kControlState, 'a', 0, MODIFIER_CONTROL},
    {"control shifted letter", XKB_KEY_A, 0x01, kControlState | kShiftState, 'a', 0,
     MODIFIER_CONTROL | MODIFIER_SHIFT},
    {"alt letter", XKB_KEY_x, 'x', kAltState, 'x', 0, MODIFIER_ALTERNATE},
    {"non-ASCII character", XKB_KEY_adiaeresis, 0xE4, 0, 0xE4, 0, 0},
    {"modifier alone", XKB_KEY_Shift_L, 0, kShiftState, 0, VKEY_SHIFT, MODIFIER_SHIFT},
    {"unknown key without text", XKB_KEY_XF86AudioPlay, 0, 0, 0, 0, 0},
};

TEST(KeyMapTest, KeysymsMapToLegacyKeyCodes)
{
	for (const auto& c : kCases)
	{
		SCOPED_TRACE(c.name);
		VstKeyCode code = X11::keyCodeFromKeysym(c.keysym, c.utf32, c.state);
		EXPECT_EQ(code.character, c.character);
		EXPECT_EQ(code.virt, c.virt);
		EXPECT_EQ(code.modifier, c.modifier);
	}
}

TEST(KeyMapTest, CoreStateGivesButtonStateModifiers)
{
	EXPECT_EQ(X11::modifiersFromCoreState(0), 0);
	EXPECT_EQ(X11::modifiersFromCoreState(kShiftState | kControlState), kShift | kControl);
	EXPECT_EQ(X11::modifiersFromCoreState(kAltState), kAlt);
	// Caps Lock and Num Lock are no modifiers of a click.
	EXPECT_EQ(X11::modifiersFromCoreState(2 | 16), 0);
}

} // namespace
