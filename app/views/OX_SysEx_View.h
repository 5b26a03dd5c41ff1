#pragma once
// The SysEx button of an output on the jack page: it holds the output's
// stored SysEx message (up to 11 bytes) with its hex text, and shows a
// caption ("Edit SysEx" by default). A click reports its tag ('sysx',
// 'sysy', 'sysz' for outputs 1 to 3) and makes the editor open the SysEx
// editor for the slot.
#include "toolkit/controls/QVNewTextButton.h"

#include <cstdint>

class OX_SysEx_View : public QVBeautyButton
{
public:
	static constexpr int kMaxBytes = 11;
	static constexpr int kHexSize = 64;
	static constexpr const char* kDefaultCaption = "Edit SysEx";

	// `slot` is 0 to 2; the output index travels as the sub-index.
	OX_SysEx_View(const CRect& rect, IControlListener* listener, long tag, float scale, int slot);

	int slot;
	std::uint8_t sysex[kMaxBytes] = {};
	int length = 0;
	// The stored bytes as "F0 7D ..." (two digits and a space each).
	char hexText[kHexSize] = {};

	// Stores a message of 0 to 11 bytes and its hex text; a longer or
	// negative length changes nothing and answers false.
	bool setSysEx(const std::uint8_t* message, int count);
	// The caption, cut to what the button holds; redraws on a change.
	void setCaption(const char* text);
};
