/*
 * Keeps a short message as bytes and rewrites its hex text whenever a new message is accepted.
 */
#include "app/views/OX_SysEx_Ext.h"

#include <cstdio>
#include <cstring>

bool OX_SysEx_Ext::setMessage(const uint8_t* bytes, std::size_t length)
{
	if (length > kMaxBytes || (length > 0 && !bytes))
		return false;
	std::memset(sysexBytes, 0, sizeof sysexBytes);
	if (length > 0)
		std::memcpy(sysexBytes, bytes, length);
	sysexLength = length;
	writeText(true);
	return true;
}

void OX_SysEx_Ext::writeText(bool addFrame)
{
	const std::size_t n = static_cast<std::size_t>(sysexLength);
	std::size_t used = 0;
	auto put = [&](uint8_t byte) {
		// Two digits and the closing zero must fit, or the byte is left out.
		if (used + 2 < sizeof sysexText)
			used += static_cast<std::size_t>(
			    std::snprintf(sysexText + used, sizeof sysexText - used, "%02X", byte));
	};
	sysexText[0] = 0;
	if (n == 0)
		return;
	const bool frame = addFrame && n <= 9;
	std::size_t first = 0;
	if (frame)
	{
		// With the frame, 7D 01 becomes F07D01F7, and a lone F0 becomes F0F7.
		put(0xF0);
		if (sysexBytes[0] == 0xF0)
			first = 1;
	}
	for (std::size_t i = first; i < n && i < sizeof sysexBytes; ++i)
		put(sysexBytes[i]);
	if (frame && sysexBytes[n - 1] != 0xF7)
		put(0xF7);
}
