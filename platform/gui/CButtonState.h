/*
 * Packs the mouse buttons, modifier keys and click flags of an event into one integer, and reads
 * them back through two masks. Flags combine by or: left button with shift is 2 + 16 = 18, from
 * which getButtonState() takes 2 and getModifierState() 16.
 */
#pragma once

#include <cstdint>

namespace VSTGUI {

enum CButton : int32_t
{
	kLButton = 1 << 1,
	kMButton = 1 << 2,
	kRButton = 1 << 3,
	kShift = 1 << 4,
	kControl = 1 << 5,
	kAlt = 1 << 6,
	kApple = 1 << 7,
	kButton4 = 1 << 8,
	kButton5 = 1 << 9,
	kDoubleClick = 1 << 10,
	kMouseWheelInverted = 1 << 11,
};

// Mouse buttons and modifier keys of one event (modifiers as at press time).
class CButtonState
{
public:
	constexpr CButtonState (int32_t state = 0) : state (state) {}

	// The double-click and inverted-wheel flags lie outside both masks, so they never disturb a
	// button or modifier comparison.
	static constexpr int32_t kButtonMask = kLButton | kMButton | kRButton | kButton4 | kButton5;
	static constexpr int32_t kModifierMask = kShift | kControl | kAlt | kApple;

	constexpr int32_t getButtonState () const { return state & kButtonMask; }
	constexpr int32_t getModifierState () const { return state & kModifierMask; }
	// True only when left is the sole button down: left and right together give 2 + 8 = 10, which
	// is neither isLeftButton() nor isRightButton(). Modifiers and a double click don't matter.
	constexpr bool isLeftButton () const { return getButtonState () == kLButton; }
	constexpr bool isRightButton () const { return getButtonState () == kRButton; }
	constexpr bool isDoubleClick () const { return (state & kDoubleClick) != 0; }

	constexpr int32_t operator() () const { return state; }
	constexpr operator int32_t () const { return state; }
	constexpr bool operator== (const CButtonState& o) const { return state == o.state; }
	constexpr bool operator!= (const CButtonState& o) const { return state != o.state; }
	constexpr int32_t operator& (int32_t bits) const { return state & bits; }
	constexpr int32_t operator| (int32_t bits) const { return state | bits; }
	CButtonState& operator|= (int32_t bits)
	{
		state |= bits;
		return *this;
	}
	CButtonState& operator&= (int32_t bits)
	{
		state &= bits;
		return *this;
	}

private:
	int32_t state;
};

} // namespace VSTGUI
