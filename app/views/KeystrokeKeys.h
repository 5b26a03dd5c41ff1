#pragma once
// The keys of the keystroke keyboard, held once: each key's name (its
// control tag and the layer id in the keyboard artwork), its captions, and
// the modifier keys with the bit each sets in a stored assignment.
#include "app/views/SingleKeyMap.h"

#include <cstdint>

namespace keystroke {

struct Key
{
	const char* name; // 'k' + decimal HID usage, or 'm' + hex HID modifier bit
	const char* caption;
	const char* second; // second caption line; empty for one-line keys
};

// In slot order 1 to 104: creation order (later keys lie above earlier ones)
// and the order of the artwork's layers.
inline constexpr Key kKeys[] = {
    // numeric keypad
    {"k83", "Num", "Lock"},
    {"k84", "/", ""},
    {"k85", "*", ""},
    {"k86", "-", ""},
    {"k95", "7", ""},
    {"k96", "8", ""},
    {"k97", "9", ""},
    {"k87", "+", ""},
    {"k92", "4", ""},
    {"k93", "5", ""},
    {"k94", "6", ""},
    {"k89", "1", ""},
    {"k90", "2", ""},
    {"k91", "3", ""},
    {"k88", "Enter", ""},
    {"k98", "0", ""},
    {"k99", ".", ""},
    // escape and function keys
    {"k41", "Esc", ""},
    {"k58", "F1", ""},
    {"k59", "F2", ""},
    {"k60", "F3", ""},
    {"k61", "F4", ""},
    {"k62", "F5", ""},
    {"k63", "F6", ""},
    {"k64", "F7", ""},
    {"k65", "F8", ""},
    {"k66", "F9", ""},
    {"k67", "F10", ""},
    {"k68", "F11", ""},
    {"k69", "F12", ""},
    // editing and arrow keys
    {"k70", "Prt ", "Scrn"},
    {"k71", "Scroll", "Lock"},
    {"k72", "Pause", " Break"},
    {"k73", "Ins", ""},
    {"k74", "Home", ""},
    {"k75", "Page", "Up"},
    {"k76", "Del", ""},
    {"k77", "End", ""},
    {"k78", "Page", " Down"},
    {"k82", "Up", ""},
    {"k80", "Left", ""},
    {"k81", "Down", ""},
    {"k79", "Right", ""},
    // modifier keys, Space and left Shift
    {"m1", "Ctrl", ""},
    {"m8", "Win", ""},
    {"m4", "Alt", ""},
    {"m40", "Alt", ""},
    {"m80", "Win", ""},
    {"m9", "Meta", ""},
    {"m10", "Ctrl", ""},
    {"k44", "Space", ""},
    {"m2", "Shift", ""},
    // lower letter row and right Shift
    {"k29", "Z", ""},
    {"k27", "X", ""},
    {"k6", "C", ""},
    {"k25", "V", ""},
    {"k5", "B", ""},
    {"k17", "N", ""},
    {"k16", "M", ""},
    {"k55", ">", "."},
    {"k54", "<", ","},
    {"k56", "?", "/"},
    {"m20", "Shift", ""},
    // middle letter row
    {"k4", "A", ""},
    {"k22", "S", ""},
    {"k7", "D", ""},
    {"k9", "F", ""},
    {"k10", "G", ""},
    {"k11", "H", ""},
    {"k13", "J", ""},
    {"k14", "K", ""},
    {"k15", "L", ""},
    {"k51", ":", ";"},
    {"k52", "\"", "'"},
    {"k57", "Caps", ""},
    {"k40", "Enter", ""},
    {"k43", "Tab", ""},
    // upper letter row
    {"k20", "Q", ""},
    {"k26", "W", ""},
    {"k8", "E", ""},
    {"k21", "R", ""},
    {"k23", "T", ""},
    {"k28", "Y", ""},
    {"k24", "U", ""},
    {"k12", "I", ""},
    {"k18", "O", ""},
    {"k47", "{", "["},
    {"k19", "P", ""},
    {"k48", "}", "]"},
    {"k53", "~", "`"},
    // number row
    {"k30", "!", "1"},
    {"k31", "@", "2"},
    {"k32", "#", "3"},
    {"k33", "$", "4"},
    {"k34", "%", "5"},
    {"k35", "^", "6"},
    {"k36", "&", "7"},
    {"k37", "*", "8"},
    {"k39", ")", "0"},
    {"k38", "(", "9"},
    {"k45", "_", "-"},
    {"k46", "+", "="},
    {"k42", "Back", ""},
    {"k49", "|", "\\"},
};
inline constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];
static_assert(kKeyCount == 104);

// A key name read as a big-endian multi-character constant ('m10' = 0x6D3130).
constexpr std::int32_t tagOf(const char* name)
{
	std::int32_t v = 0;
	for (int i = 0; i < 4 && name[i]; ++i)
		v = (v << 8) | static_cast<unsigned char>(name[i]);
	return v;
}

// The modifier keys by the unit's bit order. The keys are named after the
// HID modifier bits, which the unit stores with Shift and Alt swapped.
struct Modifier
{
	std::uint8_t bit;
	const char* name;
};
inline constexpr Modifier kModifiers[] = {{0x01, "m1"},  {0x04, "m2"},  {0x02, "m4"},  {0x08, "m8"},
                                          {0x10, "m10"}, {0x40, "m20"}, {0x20, "m40"}, {0x80, "m80"}};

// Usages 4 to 99 have a key, except 50 (the non-US hash key).
constexpr bool hasKey(int usage) { return usage >= 4 && usage <= 99 && usage != 50; }

// The key name of a usage ("k4" to "k99") into out (at least 4 bytes); false
// and out empty for a usage without a key.
bool keyName(int usage, char* out);

// The usage a key tag names, or -1 when the tag is no 'k' key.
int usageOfTag(std::int32_t tag);

// The modifier bit of a modifier key's tag; 0 for "Meta" and other tags.
std::uint8_t modifierBitOfTag(std::int32_t tag);

// The command that stores keystroke index `index` on a unit of memory layout
// `layoutVersion`; 0 when the unit has no such index.
int keyMapCommand(int layoutVersion, int index);

} // namespace keystroke
