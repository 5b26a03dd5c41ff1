/*
 * Checks and stores a button's message together with its spaced hex text, and redraws the button
 * when its caption changes.
 */
#include "app/views/OX_SysEx_View.h"

#include <cstdio>
#include <cstring>

OX_SysEx_View::OX_SysEx_View(const CRect& rect, IControlListener* listener, long tag, float scale, int slot)
    : QVBeautyButton(rect, listener, tag, kDefaultCaption, scale), slot(slot)
{}

bool OX_SysEx_View::setSysEx(const std::uint8_t* message, int count)
{
	if (count < 0 || count > kMaxBytes || (count > 0 && !message))
		return false;
	std::memset(sysex, 0, sizeof sysex);
	if (count > 0)
		std::memcpy(sysex, message, static_cast<size_t>(count));
	length = count;
	hexText[0] = 0;
	// Byte i starts at character 3 * i, over the closing zero of the piece before; 11 bytes take
	// 32 characters.
	for (int i = 0; i < count; ++i)
		std::snprintf(hexText + 3 * i, sizeof hexText - 3 * i, i + 1 < count ? "%02X " : "%02X", sysex[i]);
	return true;
}

void OX_SysEx_View::setCaption(const char* text)
{
	char next[kCaptionSize];
	std::snprintf(next, sizeof next, "%s", text ? text : "");
	// The cut text is compared, so an equal caption keeps the cache.
	if (std::strcmp(next, caption) == 0)
		return;
	std::memcpy(caption, next, sizeof caption);
	clearCache();
	invalid();
}
