/*
 * Converts bytes to Base64 text and back; the decoder's lookup table is built at compile time from
 * the encoder's alphabet, so the two directions cannot disagree.
 */
#include "core/services/Base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<signed char, 256> makeReverse()
{
	std::array<signed char, 256> r{};
	// Zero is the value of "A", so characters outside the alphabet need -1 to be told apart.
	for (auto& v : r)
		v = -1;
	for (int i = 0; i < 64; ++i)
		r[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
	return r;
}

constexpr std::array<signed char, 256> kReverse = makeReverse();

} // namespace

std::string base64_encode(const unsigned char* bytes, unsigned int length)
{
	std::string out;
	// Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
	out.reserve((static_cast<std::size_t>(length) + 2) / 3 * 4);
	unsigned int i = 0;
	for (; i + 3 <= length; i += 3)
	{
		const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
		out += kAlphabet[v >> 18];
		out += kAlphabet[(v >> 12) & 63];
		out += kAlphabet[(v >> 6) & 63];
		out += kAlphabet[v & 63];
	}
	const unsigned int rest = length - i;
	if (rest > 0)
	{
		// Missing bytes count as zero bits: the single byte 0x4D gives 19 and 16, so "TQ==".
		const unsigned v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
		out += kAlphabet[v >> 18];
		out += kAlphabet[(v >> 12) & 63];
		out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
		out += '=';
	}
	return out;
}

std::vector<unsigned char> base64_decode(const std::string& text)
{
	std::vector<unsigned char> out;
	out.reserve(text.size() / 4 * 3);
	unsigned v = 0;
	int have = 0;
	for (const char ch : text)
	{
		const int six = kReverse[static_cast<unsigned char>(ch)];
		if (six < 0)
			break; // "=" or any character outside the alphabet ends the text
		v = (v << 6) | static_cast<unsigned>(six);
		if (++have == 4)
		{
			out.push_back(static_cast<unsigned char>(v >> 16));
			out.push_back(static_cast<unsigned char>(v >> 8));
			out.push_back(static_cast<unsigned char>(v));
			v = 0;
			have = 0;
		}
	}
	// Two characters hold 12 bits, of which the low 4 are padding: "TQ" is 1232, and 1232 >> 4 =
	// 0x4D. A lone leftover character has only 6 bits and is dropped.
	if (have == 2)
	{
		out.push_back(static_cast<unsigned char>(v >> 4));
	}
	else if (have == 3)
	{
		out.push_back(static_cast<unsigned char>(v >> 10));
		out.push_back(static_cast<unsigned char>(v >> 2));
	}
	return out;
}
