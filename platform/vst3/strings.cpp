/*
 * Converts between UTF-8 and UTF-16, fills fixed-size text fields and turns numbers into text and
 * back. Both converters go through whole code points: they decode one, put U+FFFD in place of a
 * malformed one, and hand it to the append helper of the other encoding. The bounded copies end
 * with a terminator whenever the buffer has any room at all.
 */
#include "platform/vst3/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Steinberg {

size_t strlen16(const char16* s, size_t max)
{
	size_t n = 0;
	if (!s)
		return 0;
	while (n < max && s[n])
		++n;
	return n;
}

// Expects a valid code point, which toUtf8 ensures. U+20AC takes the three-byte branch and becomes
// E2 82 AC.
static void appendUtf8(std::string& out, char32_t c)
{
	if (c < 0x80)
	{
		out += static_cast<char>(c);
	}
	else if (c < 0x800)
	{
		out += static_cast<char>(0xC0 | (c >> 6));
		out += static_cast<char>(0x80 | (c & 0x3F));
	}
	else if (c < 0x10000)
	{
		out += static_cast<char>(0xE0 | (c >> 12));
		out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (c & 0x3F));
	}
	else
	{
		out += static_cast<char>(0xF0 | (c >> 18));
		out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
		out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (c & 0x3F));
	}
}

static void appendUtf16(std::u16string& out, char32_t c)
{
	if (c < 0x10000)
	{
		out += static_cast<char16_t>(c);
	}
	else
	{
		// The remaining 20 bits are split in two halves: U+1F600 leaves 0xF600, which gives D83D
		// and DE00.
		c -= 0x10000;
		out += static_cast<char16_t>(0xD800 | (c >> 10));
		out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
	}
}

std::string toUtf8(std::u16string_view text)
{
	std::string out;
	out.reserve(text.size());
	for (size_t i = 0; i < text.size(); ++i)
	{
		char32_t c = text[i];
		if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
		{
			// The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The low half is used up
			// here, hence the extra step of i.
			c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
			++i;
		}
		else if (c >= 0xD800 && c < 0xE000)
		{
			c = 0xFFFD;
		}
		appendUtf8(out, c);
	}
	return out;
}

std::string toUtf8(const char16* text, size_t max)
{
	return toUtf8(std::u16string_view(text ? text : u"", strlen16(text, max)));
}

std::u16string toUtf16(std::string_view text)
{
	std::u16string out;
	out.reserve(text.size());
	size_t i = 0;
	while (i < text.size())
	{
		auto b = static_cast<unsigned char>(text[i]);
		size_t extra = 0;
		char32_t c = b;
		bool ok = true;
		if (b < 0x80)
		{
			extra = 0;
		}
		else if ((b & 0xE0) == 0xC0)
		{
			extra = 1;
			c = b & 0x1F;
		}
		else if ((b & 0xF0) == 0xE0)
		{
			extra = 2;
			c = b & 0x0F;
		}
		else if ((b & 0xF8) == 0xF0)
		{
			extra = 3;
			c = b & 0x07;
		}
		else
		{
			ok = false;
		}
		// A sequence cut off by the end of the text is malformed; testing this first keeps the
		// loop below inside the text.
		ok = ok && i + extra < text.size();
		for (size_t k = 1; ok && k <= extra; ++k)
		{
			auto cb = static_cast<unsigned char>(text[i + k]);
			ok = (cb & 0xC0) == 0x80;
			c = (c << 6) | (cb & 0x3F);
		}
		// Smallest code point that needs this many extra bytes. C0 80 decodes to 0, below 0x80,
		// and is refused as overlong.
		static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
		if (!ok || c < minimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
		{
			appendUtf16(out, 0xFFFD);
			// Only the lead byte is skipped, so a valid character right after it is still found. A
			// text ending in E2 82 gives two U+FFFD.
			++i;
			continue;
		}
		appendUtf16(out, c);
		i += 1 + extra;
	}
	return out;
}

size_t copyUtf16(char16* dst, size_t capacity, std::u16string_view text)
{
	if (!dst || capacity == 0)
		return 0;
	size_t n = std::min(text.size(), capacity - 1);
	// Do not leave the first half of a surrogate pair at the cut.
	if (n > 0 && n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] < 0xDC00)
		--n;
	std::copy_n(text.data(), n, dst);
	dst[n] = 0;
	return n;
}

size_t copyUtf16(char16* dst, size_t capacity, std::string_view utf8)
{
	return copyUtf16(dst, capacity, std::u16string_view(toUtf16(utf8)));
}

void copyAscii(char* dst, size_t capacity, std::string_view text)
{
	if (!dst || capacity == 0)
		return;
	size_t n = std::min(text.size(), capacity - 1);
	std::copy_n(text.data(), n, dst);
	// The whole rest is zeroed, so no old bytes stay in the field.
	std::fill(dst + n, dst + capacity, '\0');
}

std::string formatFixed(double value, int precision)
{
	// The largest double has 309 digits before the point, which leaves room for a sign, the point
	// and 89 decimals. A longer text gives an empty result.
	char text[400];
	auto [end, error] = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, precision);
	if (error != std::errc())
		return std::isnan(value) ? "nan" : "";
	return std::string(text, end);
}

bool parseNumber(std::string_view text, double& value)
{
	size_t i = text.find_first_not_of(" \t");
	if (i == std::string_view::npos)
		return false;
	text.remove_prefix(i);
	if (!text.empty() && text.front() == '+')
		text.remove_prefix(1);
	double parsed = 0;
	// from_chars accepts neither leading blanks nor a '+', hence the trimming above. "+1.5 dB"
	// gives 1.5; on failure value keeps its old content.
	auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
	if (error != std::errc() || end == text.data())
		return false;
	value = parsed;
	return true;
}

} // namespace Steinberg
