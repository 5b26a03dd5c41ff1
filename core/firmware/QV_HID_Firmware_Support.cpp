#include "core/firmware/QV_HID_Firmware_Support.h"

#include "core/firmware/Blowfish.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

int hexDigit(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	return -1;
}

// Reads `digits` hexadecimal digits at line[offset]; false when the line is
// too short or a character is no hex digit.
bool readHex(const char* line, size_t length, size_t offset, int digits, uint32_t& value)
{
	if (offset + size_t(digits) > length)
		return false;
	value = 0;
	for (int i = 0; i < digits; ++i)
	{
		const int d = hexDigit(line[offset + i]);
		if (d < 0)
			return false;
		value = value << 4 | uint32_t(d);
	}
	return true;
}

// Writes a refused line to standard output; bytes that are not printable
// (a file deciphered with the wrong key is noise) are shown as \xNN.
void printLine(const char* line, size_t length)
{
	for (size_t i = 0; i < length; ++i)
	{
		const unsigned char c = static_cast<unsigned char>(line[i]);
		if (c == '\n' || (c >= 0x20 && c < 0x7F))
			std::fputc(c, stdout);
		else
			std::printf("\\x%02X", c);
	}
	if (length == 0 || line[length - 1] != '\n')
		std::fputc('\n', stdout);
}

struct FileCloser
{
	void operator()(FILE* f) const { std::fclose(f); }
};

} // namespace

void QV_HID_Firmware_Support::resetImage()
{
	if (image.size() != kImageSize || present.size() != kImageSize)
	{
		image.assign(kImageSize, 0xFF);
		present.assign(kImageSize, 0);
	}
	else
	{
		std::fill(image.begin() + writtenBegin, image.begin() + writtenEnd, uint8_t(0xFF));
		std::fill(present.begin() + writtenBegin, present.begin() + writtenEnd, uint8_t(0));
	}
	writtenBegin = writtenEnd = 0;
	eofSeen = 0;
	total = 0;
	extendedAddress = 0;
}

int QV_HID_Firmware_Support::read_intel_hex_enc(const char* path, std::string_view key)
{
	resetImage();

	std::unique_ptr<FILE, FileCloser> file(path ? std::fopen(path, "rb") : nullptr);
	struct stat st
	{};
	if (!file || fstat(fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode))
		return -1;
	if (st.st_size > kMaxFileSize)
	{
		std::printf("Warning, HEX file too large\n");
		return -2;
	}
	const size_t n = size_t(st.st_size);
	std::vector<uint8_t> raw(n);
	if (n > 0 && std::fread(raw.data(), 1, n, file.get()) != n)
		return -1;
	file.reset();

	const std::vector<uint8_t> buffer = decipherImageText(raw.data(), n, key);
	return parse_intel_hex(buffer.data(), n);
}

std::vector<uint8_t> QV_HID_Firmware_Support::decipherImageText(const uint8_t* data, size_t n,
                                                                std::string_view key)
{
	// Whole cipher blocks; the bytes beyond the file's end are zero so that a
	// partial last block deciphers the same way every time.
	std::vector<uint8_t> buffer((n + 7) / 8 * 8, 0);
	if (n == 0)
		return buffer;
	std::memcpy(buffer.data(), data, n);
	auto ctx = std::make_unique<BLOWFISH_CTX>();
	Blowfish_Init(ctx.get(), reinterpret_cast<const unsigned char*>(key.data()), int(key.size()));
	Blowfish_DecryptBuffer(ctx.get(), buffer.data(), buffer.size());
	return buffer;
}

int QV_HID_Firmware_Support::parse_intel_hex(const uint8_t* text, size_t n)
{
	char line[kMaxLine + 1];
	size_t offset = 0;
	int lineNumber = 0;
	while (offset < n && !eofSeen)
	{
		const size_t window = std::min(n - offset, kMaxLine);
		const void* brk = std::memchr(text + offset, '\n', window);
		size_t taken; // bytes of the text this line covers
		if (brk)
			taken = size_t(static_cast<const uint8_t*>(brk) - (text + offset)) + 1;
		else if (n - offset <= kMaxLine)
			taken = n - offset; // a last record without its line break
		else
			break; // no line break where one must be: no end record follows
		std::memset(line, 0, sizeof line);
		std::memcpy(line, text + offset, taken);
		offset += taken;
		++lineNumber;

		if (line[0] == 0)
			continue;
		if (parseLine(line, std::strlen(line)) == LineResult::parseError)
		{
			printLine(line, std::strlen(line));
			std::printf("Warning, HEX parse error line %d\n", lineNumber);
			return -2;
		}
	}
	// Anything short of a complete image would leave the unit with erased or
	// truncated firmware, so it is refused.
	if (!eofSeen)
	{
		std::printf("Warning, HEX has no end-of-file record\n");
		return -2;
	}
	if (total <= 0)
	{
		std::printf("Warning, HEX holds no data\n");
		return -2;
	}
	return total;
}

QV_HID_Firmware_Support::LineResult QV_HID_Firmware_Support::parseLine(const char* line, size_t length)
{
	uint32_t count, address, type;
	if (line[0] != ':' || length <= 10 || !readHex(line, length, 1, 2, count) || length <= 10 + 2 * count ||
	    !readHex(line, length, 3, 4, address) || !readHex(line, length, 7, 2, type))
		return LineResult::parseError;
	if (uint64_t(extendedAddress) + address + count > kImageSize - 1)
		return LineResult::parseError;

	uint32_t sum = ((address >> 8) + (address & 0xFF) + count + type) & 0xFF;
	switch (type)
	{
	case 0:
	{
		total += int(count);
		const uint32_t base = extendedAddress + address;
		if (writtenBegin == writtenEnd)
			writtenBegin = base, writtenEnd = base + count;
		else
			writtenBegin = std::min(writtenBegin, base), writtenEnd = std::max(writtenEnd, base + count);
		for (uint32_t i = 0; i < count; ++i)
		{
			uint32_t byte;
			if (!readHex(line, length, 9 + 2 * i, 2, byte))
				return LineResult::parseError;
			image[base + i] = uint8_t(byte);
			present[base + i] = 1;
			sum += byte;
		}
		uint32_t checksum;
		if (!readHex(line, length, 9 + 2 * count, 2, checksum) || ((sum + checksum) & 0xFF) != 0)
			return LineResult::parseError;
		break;
	}
	case 1:
		eofSeen = 1;
		break;
	case 2:
	case 4:
	{
		uint32_t value, checksum;
		if (count != 2 || !readHex(line, length, 9, 4, value) || !readHex(line, length, 13, 2, checksum))
			break;
		sum += (value >> 8) + (value & 0xFF);
		if (((sum + checksum) & 0xFF) == 0)
			extendedAddress = type == 2 ? value * 16 : value * 65536;
		break;
	}
	default:
		break;
	}
	return LineResult::ok;
}
