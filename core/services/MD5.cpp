/*
 * Computes MD5 digests incrementally. Input passes through update, which gathers partial blocks in
 * buffer_ and hands each full 64 bytes to transform, where they are mixed into the four words of
 * state_. The fill level of buffer_ is not stored but derived from bitCount_, so the two must
 * change together. finalize feeds the padding and length through the same update path, then
 * freezes the result in digest_, which hexdigest reads. An object digests one message: once
 * finalised, it ignores further input.
 */
#include "core/services/MD5.h"

#include <cstring>

namespace {

// c must stay within 1 to 31, since shifting a 32-bit value by 32 is undefined; the steps below
// use 4 to 23.
inline std::uint32_t rotl(std::uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

inline std::uint32_t loadLE(const unsigned char* p)
{
	std::uint32_t v;
	// Copying also avoids an unaligned or wrongly typed read, as callers may pass input at any
	// address.
	std::memcpy(&v, p, 4); // x86-64: little-endian
	return v;
}

// Writes the low bytes of v, lowest first: 0x67452301 with bytes = 4 becomes 01 23 45 67. It
// serves both the 8-byte length and the 4-byte state words.
inline void storeLE(unsigned char* p, std::uint64_t v, int bytes)
{
	for (int i = 0; i < bytes; ++i)
		p[i] = static_cast<unsigned char>(v >> (8 * i));
}

} // namespace

// The four round functions, one step each: a = b + ((a + f(b,c,d) + x + k) <<< s)
#define MD5_STEP(f, a, b, c, d, x, k, s)                                                                     \
	a += f(b, c, d) + (x) + (k);                                                                             \
	a = rotl(a, s) + (b)
// Picks bits of y where x is 1 and bits of z where x is 0, without needing a NOT.
#define MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define MD5_G(x, y, z) ((y) ^ ((z) & ((x) ^ (y))))
#define MD5_H(x, y, z) ((x) ^ (y) ^ (z))
#define MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))

MD5::MD5() : state_{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u} {}

// Feeds the text in pieces of at most 1 GiB because update takes a 32-bit length; a 5 GiB text
// takes five calls. Empty text skips the loop and still gets a valid digest from finalize.
MD5::MD5(const std::string& text) : MD5()
{
	const char* p = text.data();
	std::size_t left = text.size();
	while (left > 0)
	{
		const std::uint32_t n = left > 0x40000000u ? 0x40000000u : static_cast<std::uint32_t>(left);
		update(p, n);
		p += n;
		left -= n;
	}
	finalize();
}

// Mixes one block into state_. The variables rotate roles from step to step (a, d, c, b) instead
// of being moved. With i counting from 0 in each round, the rounds read word i, then 5i+1, 3i+5
// and 7i, all modulo 16, so each round uses every word once.
void MD5::transform(const unsigned char block[64])
{
	std::uint32_t x[16];
	for (int i = 0; i < 16; ++i)
		x[i] = loadLE(block + 4 * i);
	std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];

	MD5_STEP(MD5_F, a, b, c, d, x[0], 0xd76aa478, 7);
	MD5_STEP(MD5_F, d, a, b, c, x[1], 0xe8c7b756, 12);
	MD5_STEP(MD5_F, c, d, a, b, x[2], 0x242070db, 17);
	MD5_STEP(MD5_F, b, c, d, a, x[3], 0xc1bdceee, 22);
	MD5_STEP(MD5_F, a, b, c, d, x[4], 0xf57c0faf, 7);
	MD5_STEP(MD5_F, d, a, b, c, x[5], 0x4787c62a, 12);
	MD5_STEP(MD5_F, c, d, a, b, x[6], 0xa8304613, 17);
	MD5_STEP(MD5_F, b, c, d, a, x[7], 0xfd469501, 22);
	MD5_STEP(MD5_F, a, b, c, d, x[8], 0x698098d8, 7);
	MD5_STEP(MD5_F, d, a, b, c, x[9], 0x8b44f7af, 12);
	MD5_STEP(MD5_F, c, d, a, b, x[10], 0xffff5bb1, 17);
	MD5_STEP(MD5_F, b, c, d, a, x[11], 0x895cd7be, 22);
	MD5_STEP(MD5_F, a, b, c, d, x[12], 0x6b901122, 7);
	MD5_STEP(MD5_F, d, a, b, c, x[13], 0xfd987193, 12);
	MD5_STEP(MD5_F, c, d, a, b, x[14], 0xa679438e, 17);
	MD5_STEP(MD5_F, b, c, d, a, x[15], 0x49b40821, 22);

	MD5_STEP(MD5_G, a, b, c, d, x[1], 0xf61e2562, 5);
	MD5_STEP(MD5_G, d, a, b, c, x[6], 0xc040b340, 9);
	MD5_STEP(MD5_G, c, d, a, b, x[11], 0x265e5a51, 14);
	MD5_STEP(MD5_G, b, c, d, a, x[0], 0xe9b6c7aa, 20);
	MD5_STEP(MD5_G, a, b, c, d, x[5], 0xd62f105d, 5);
	MD5_STEP(MD5_G, d, a, b, c, x[10], 0x02441453, 9);
	MD5_STEP(MD5_G, c, d, a, b, x[15], 0xd8a1e681, 14);
	MD5_STEP(MD5_G, b, c, d, a, x[4], 0xe7d3fbc8, 20);
	MD5_STEP(MD5_G, a, b, c, d, x[9], 0x21e1cde6, 5);
	MD5_STEP(MD5_G, d, a, b, c, x[14], 0xc33707d6, 9);
	MD5_STEP(MD5_G, c, d, a, b, x[3], 0xf4d50d87, 14);
	MD5_STEP(MD5_G, b, c, d, a, x[8], 0x455a14ed, 20);
	MD5_STEP(MD5_G, a, b, c, d, x[13], 0xa9e3e905, 5);
	MD5_STEP(MD5_G, d, a, b, c, x[2], 0xfcefa3f8, 9);
	MD5_STEP(MD5_G, c, d, a, b, x[7], 0x676f02d9, 14);
	MD5_STEP(MD5_G, b, c, d, a, x[12], 0x8d2a4c8a, 20);

	MD5_STEP(MD5_H, a, b, c, d, x[5], 0xfffa3942, 4);
	MD5_STEP(MD5_H, d, a, b, c, x[8], 0x8771f681, 11);
	MD5_STEP(MD5_H, c, d, a, b, x[11], 0x6d9d6122, 16);
	MD5_STEP(MD5_H, b, c, d, a, x[14], 0xfde5380c, 23);
	MD5_STEP(MD5_H, a, b, c, d, x[1], 0xa4beea44, 4);
	MD5_STEP(MD5_H, d, a, b, c, x[4], 0x4bdecfa9, 11);
	MD5_STEP(MD5_H, c, d, a, b, x[7], 0xf6bb4b60, 16);
	MD5_STEP(MD5_H, b, c, d, a, x[10], 0xbebfbc70, 23);
	MD5_STEP(MD5_H, a, b, c, d, x[13], 0x289b7ec6, 4);
	MD5_STEP(MD5_H, d, a, b, c, x[0], 0xeaa127fa, 11);
	MD5_STEP(MD5_H, c, d, a, b, x[3], 0xd4ef3085, 16);
	MD5_STEP(MD5_H, b, c, d, a, x[6], 0x04881d05, 23);
	MD5_STEP(MD5_H, a, b, c, d, x[9], 0xd9d4d039, 4);
	MD5_STEP(MD5_H, d, a, b, c, x[12], 0xe6db99e5, 11);
	MD5_STEP(MD5_H, c, d, a, b, x[15], 0x1fa27cf8, 16);
	MD5_STEP(MD5_H, b, c, d, a, x[2], 0xc4ac5665, 23);

	MD5_STEP(MD5_I, a, b, c, d, x[0], 0xf4292244, 6);
	MD5_STEP(MD5_I, d, a, b, c, x[7], 0x432aff97, 10);
	MD5_STEP(MD5_I, c, d, a, b, x[14], 0xab9423a7, 15);
	MD5_STEP(MD5_I, b, c, d, a, x[5], 0xfc93a039, 21);
	MD5_STEP(MD5_I, a, b, c, d, x[12], 0x655b59c3, 6);
	MD5_STEP(MD5_I, d, a, b, c, x[3], 0x8f0ccc92, 10);
	MD5_STEP(MD5_I, c, d, a, b, x[10], 0xffeff47d, 15);
	MD5_STEP(MD5_I, b, c, d, a, x[1], 0x85845dd1, 21);
	MD5_STEP(MD5_I, a, b, c, d, x[8], 0x6fa87e4f, 6);
	MD5_STEP(MD5_I, d, a, b, c, x[15], 0xfe2ce6e0, 10);
	MD5_STEP(MD5_I, c, d, a, b, x[6], 0xa3014314, 15);
	MD5_STEP(MD5_I, b, c, d, a, x[13], 0x4e0811a1, 21);
	MD5_STEP(MD5_I, a, b, c, d, x[4], 0xf7537e82, 6);
	MD5_STEP(MD5_I, d, a, b, c, x[11], 0xbd3af235, 10);
	MD5_STEP(MD5_I, c, d, a, b, x[2], 0x2ad7d2bb, 15);
	MD5_STEP(MD5_I, b, c, d, a, x[9], 0xeb86d391, 21);

	// Adding to the old state, not replacing it, chains this block to those before it; the sums
	// wrap modulo 2^32.
	state_[0] += a;
	state_[1] += b;
	state_[2] += c;
	state_[3] += d;
}

#undef MD5_STEP
#undef MD5_F
#undef MD5_G
#undef MD5_H
#undef MD5_I

void MD5::update(const unsigned char* input, std::uint32_t length)
{
	if (finalized_ || length == 0)
		return;
	// Must be read before bitCount_ grows: it is the number of bytes already waiting in buffer_.
	std::size_t used = static_cast<std::size_t>((bitCount_ >> 3) & 63);
	bitCount_ += static_cast<std::uint64_t>(length) << 3;
	std::size_t i = 0;
	if (used > 0)
	{
		// Tops up the waiting block first. With 60 bytes waiting and 10 arriving, take is 4, the
		// block is transformed, and the other 6 end up at the start of buffer_.
		const std::size_t take = 64 - used < length ? 64 - used : length;
		std::memcpy(buffer_ + used, input, take);
		i = take;
		if (used + take < 64)
			return;
		transform(buffer_);
	}
	for (; i + 64 <= length; i += 64)
		transform(input + i);
	// Fewer than 64 bytes remain here, so they fit, and the next call finds them through
	// bitCount_.
	std::memcpy(buffer_, input + i, length - i);
}

void MD5::update(const char* input, std::uint32_t length)
{
	update(reinterpret_cast<const unsigned char*>(input), length);
}

MD5& MD5::finalize()
{
	if (finalized_)
		return *this;
	// The padding is 0x80 followed by zeros. At most 64 bytes of it are used, when 56 bytes are
	// waiting.
	unsigned char tail[72] = {0x80};
	unsigned char length[8];
	// The length is saved before padding, because the update calls below also advance bitCount_.
	storeLE(length, bitCount_, 8);
	const std::size_t used = static_cast<std::size_t>((bitCount_ >> 3) & 63);
	// Pads to 56 bytes modulo 64, leaving 8 for the length. After "abc", used is 3 and pad is 53,
	// filling one block; with used at 56, pad is 64 and a second block is needed.
	const std::size_t pad = used < 56 ? 56 - used : 120 - used;
	update(tail, static_cast<std::uint32_t>(pad));
	update(length, 8);
	for (int i = 0; i < 4; ++i)
		storeLE(digest_ + 4 * i, state_[i], 4);
	// Set only now, since update would otherwise have dropped the padding and length.
	finalized_ = true;
	bitCount_ = 0;
	std::memset(buffer_, 0, sizeof buffer_);
	return *this;
}

void MD5::hexdigest(char* dst) const
{
	if (!finalized_)
		return;
	static const char digits[] = "0123456789abcdef";
	for (int i = 0; i < 16; ++i)
	{
		// High half first: byte 0x9e gives "9e".
		dst[2 * i] = digits[digest_[i] >> 4];
		dst[2 * i + 1] = digits[digest_[i] & 15];
	}
	dst[32] = '\0';
}

void md5(const std::string& text, char* dst) { MD5(text).hexdigest(dst); }
