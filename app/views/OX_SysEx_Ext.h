#pragma once
// The SysEx message of an output's slot as the SysEx button, the SysEx
// editor and its field carry it: the bytes (at most 11 used) and their hex
// text without blanks.

#include <cstddef>
#include <cstdint>

class OX_SysEx_Ext
{
public:
	// What a slot of the unit holds.
	static constexpr std::size_t kMaxBytes = 11;

	char sysexText[64] = {};
	uint8_t sysexBytes[16] = {};
	uint64_t sysexLength = 0;

	// Stores a message of at most kMaxBytes bytes and writes its text: up
	// to 9 bytes get the frame F0 ... F7 added where they lack it, 10 and
	// 11 bytes are written as they are. A longer message changes nothing
	// and answers false.
	bool setMessage(const uint8_t* bytes, std::size_t length);
	// Writes sysexText from the stored bytes, with the frame added as
	// setMessage does or, with addFrame false, exactly as stored.
	void writeText(bool addFrame);
};
