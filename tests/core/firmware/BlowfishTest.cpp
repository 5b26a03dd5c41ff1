/*
 * Checks the cipher against known plain and cipher pairs, first on two 32-bit halves and then on a
 * byte buffer. Both tests build a context from the key bytes, encrypt in place, compare, and
 * decrypt the same storage to get the input back. The two forms differ in how a half maps to
 * bytes, so their expected values are written in different orders.
 */
#include "core/firmware/Blowfish.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

std::unique_ptr<BLOWFISH_CTX> contextFor(const std::string& key)
{
	auto ctx = std::make_unique<BLOWFISH_CTX>();
	// The size goes along because a key may hold zero bytes, as 0x3000000000000000 does after its
	// first.
	Blowfish_Init(ctx.get(), reinterpret_cast<const unsigned char*>(key.data()), int(key.size()));
	return ctx;
}

// Most significant byte first: shifts run from 56 down to 0, so 0x0123456789ABCDEF starts with 01
// and ends with EF on a host of either byte order.
std::string bytesOf(uint64_t v)
{
	std::string s(8, '\0');
	for (int i = 0; i < 8; ++i)
		s[i] = char(v >> (56 - 8 * i));
	return s;
}

struct Vector
{
	std::string key;
	uint64_t plain;
	uint64_t cipher;
};

// Published test vectors, in the big-endian convention of the reference.
const Vector kVectors[] = {
    {bytesOf(0x0000000000000000), 0x0000000000000000, 0x4EF997456198DD78},
    {bytesOf(0xFFFFFFFFFFFFFFFF), 0xFFFFFFFFFFFFFFFF, 0x51866FD5B85ECB8A},
    {bytesOf(0x3000000000000000), 0x1000000000000001, 0x7D856F9A613063F2},
    {bytesOf(0x1111111111111111), 0x1111111111111111, 0x2466DD878B963C9D},
    {bytesOf(0x0123456789ABCDEF), 0x1111111111111111, 0x61F9C3802281B096},
    {bytesOf(0xFEDCBA9876543210), 0x0123456789ABCDEF, 0x0ACEAB0FC6A0A28D},
    {bytesOf(0x7CA110454A1A6E57), 0x01A1D6D039776742, 0x59C68245EB05282B},
    // A key that is not a multiple of four bytes exercises the cyclic use.
    {"abcdefghijklmnopqrstuvwxyz", 0x424C4F5746495348 /* "BLOWFISH" */, 0x324ED0FEF413A203},
    {"Who is John Galt?", 0xFEDCBA9876543210, 0xCC91732B8022F684},
};

TEST(Blowfish, PublishedVectorsBothWays)
{
	for (const Vector& v : kVectors)
	{
		SCOPED_TRACE(testing::Message() << std::hex << v.plain);
		auto ctx = contextFor(v.key);
		// The left half is the upper 32 bits; swapping the halves would change the cipher text.
		uint32_t l = uint32_t(v.plain >> 32), r = uint32_t(v.plain);
		Blowfish_Encrypt(ctx.get(), &l, &r);
		EXPECT_EQ((uint64_t(l) << 32) | r, v.cipher);
		Blowfish_Decrypt(ctx.get(), &l, &r);
		EXPECT_EQ((uint64_t(l) << 32) | r, v.plain);
	}
}

// The image files take each half little-endian: the published result with the
// bytes of each half reversed.
TEST(Blowfish, BufferFormUsesLittleEndianHalves)
{
	struct Case
	{
		uint8_t fill;
		uint8_t expected[8];
	} cases[] = {
	    {0x00, {0x45, 0x97, 0xF9, 0x4E, 0x78, 0xDD, 0x98, 0x61}},
	    {0xFF, {0xD5, 0x6F, 0x86, 0x51, 0x8A, 0xCB, 0x5E, 0xB8}},
	};
	for (const Case& c : cases)
	{
		auto ctx = contextFor(std::string(8, char(c.fill)));
		uint8_t block[16];
		std::memset(block, c.fill, sizeof block);
		Blowfish_EncryptBuffer(ctx.get(), block, sizeof block);
		// The half 0x4EF99745 of the first vector lies in memory as 45 97 F9 4E.
		EXPECT_EQ(0, std::memcmp(block, c.expected, 8));
		EXPECT_EQ(0, std::memcmp(block + 8, c.expected, 8)) << "ECB: no chaining between blocks";
		Blowfish_DecryptBuffer(ctx.get(), block, sizeof block);
		for (uint8_t b : block)
			EXPECT_EQ(b, c.fill);
	}
}

} // namespace
