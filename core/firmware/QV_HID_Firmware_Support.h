#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Reader of the enciphered Intel HEX firmware images: deciphers a file in
// memory and parses its records into a flat 16 MiB image with a parallel
// presence map. The firmware updater is built on it.
class QV_HID_Firmware_Support
{
public:
	static constexpr uint32_t kImageSize = 1u << 24;
	// Longest record line, line break included.
	static constexpr size_t kMaxLine = 1024;
	// Larger files cannot be a HEX text of a 16 MiB image and are refused
	// before they are read into memory.
	static constexpr long kMaxFileSize = 64L << 20;

	uint32_t codeSize = 0;        // program memory of the unit; set by the updater
	uint32_t blockSize = 0;       // bytes per programming block; set by the updater
	std::vector<uint8_t> image;   // every byte starts as 0xFF (erased flash)
	std::vector<uint8_t> present; // 1 where a data record wrote the byte
	int eofSeen = 0;
	int total = 0; // data bytes declared by the data records read
	uint32_t extendedAddress = 0;

	// Reads the image file at path, deciphered with key (see firmwareKey();
	// it must not be empty). Returns the number of data bytes (above 0), -1
	// when the file cannot be opened, -2 when it is no valid image: a parse
	// error (the line and "Warning, HEX parse error line N" go to standard
	// output), no end-of-file record, or no data at all.
	int read_intel_hex_enc(const char* path, std::string_view key);

	// Resets the image (all 0xFF) and the presence map and counters. Only
	// the range the records wrote since the last reset is refilled: a whole
	// reset is 32 MiB of writes, a unit's firmware a small part of it.
	void resetImage();
	// Deciphers the n bytes of an image file into whole 8-byte blocks; the
	// bytes of a partial last block beyond n are taken as zero. key must not
	// be empty.
	static std::vector<uint8_t> decipherImageText(const uint8_t* data, size_t n, std::string_view key);
	// Parses n bytes of deciphered text into the image, which must have been
	// reset; returns as read_intel_hex_enc.
	int parse_intel_hex(const uint8_t* text, size_t n);

private:
	// The bytes data records may have written since the last reset.
	uint32_t writtenBegin = 0;
	uint32_t writtenEnd = 0;

	enum class LineResult
	{
		ok,
		parseError
	};
	LineResult parseLine(const char* line, size_t length);
};
