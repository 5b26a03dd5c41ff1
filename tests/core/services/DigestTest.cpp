// MD5 against RFC 1321 and base64 against RFC 4648.
#include "core/services/Base64.h"
#include "core/services/MD5.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares MD5 digests and base64 texts with published vectors, then tries the places where block
// and padding arithmetic changes. hex and decoded turn raw results into strings, so that tables of
// text pairs can be compared directly; hex needs 33 characters, 32 digits and the closing zero.
// MD5 is also fed in pieces through update, finalize and hexdigest, whose order matters.
std::string hex(const std::string& text)
{
	char out[33];
	md5(text, out);
	return out;
}

TEST(MD5, Rfc1321Vectors)
{
	const std::pair<std::string, std::string> cases[] = {
	    {"", "d41d8cd98f00b204e9800998ecf8427e"},
	    {"a", "0cc175b9c0f1b6a831c399e269772661"},
	    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
	    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
	    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
	    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
	     "d174ab98d277d9f5a5611c2c9f419d9f"},
	    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
	     "57edf4a22be3c955ac49da2e2107b67a"},
	};
	for (const auto& [text, digest] : cases)
		EXPECT_EQ(hex(text), digest) << '"' << text << '"';
}

TEST(MD5, PaddingBoundaries)
{
	// Lengths around the 56-byte length field and the 64-byte block.
	const std::pair<int, std::string> cases[] = {
	    {55, "ef1772b6dff9a122358552954ad0df65"},   {56, "3b0c8ac703f828b04c6c197006d17218"},
	    {63, "b06521f39153d618550606be297466d5"},   {64, "014842d480b571495a4a0363793f7367"},
	    {65, "c743a45e0d2e6a95cb859adae0248435"},   {119, "8a7bd0732ed6a28ce75f6dabc90e1613"},
	    {120, "5f61c0ccad4cac44c75ff505e1f1e537"},  {128, "e510683b3f5ffe4093d021808bc6ff70"},
	    {1000, "cabe45dcc9ae5b66ba86600cca6b8ba8"},
	};
	// 55 bytes, the 0x80 byte and 8 length bytes fill one block of 64 exactly; with 56 the length
	// moves into a second block. 119 and 120 repeat this step one block later.
	for (const auto& [n, digest] : cases)
		EXPECT_EQ(hex(std::string(n, 'a')), digest) << n;
}

TEST(MD5, PiecesGiveTheSameDigest)
{
	std::string text;
	// The first byte is zero, so update must go by the length it is given and not stop at a
	// terminator.
	for (int i = 0; i < 300; ++i)
		text += static_cast<char>(i * 13);
	const std::string whole = hex(text);
	// The first cut is 0, an empty first piece; the last is 294, which leaves 6 bytes for the
	// second.
	for (std::size_t cut = 0; cut <= text.size(); cut += 7)
	{
		MD5 m;
		m.update(text.data(), static_cast<std::uint32_t>(cut));
		m.update(reinterpret_cast<const unsigned char*>(text.data()) + cut,
		         static_cast<std::uint32_t>(text.size() - cut));
		char out[33];
		m.finalize().hexdigest(out);
		EXPECT_EQ(std::string(out), whole) << cut;
	}
}

TEST(MD5, DigestOnlyAfterFinalize)
{
	MD5 m;
	m.update("abc", 3);
	char out[33];
	// 'z' is not a hex digit, so any write to the buffer before finalize would show.
	std::memset(out, 'z', sizeof out);
	m.hexdigest(out);
	EXPECT_EQ(out[0], 'z');
	EXPECT_EQ(out[32], 'z');
	m.finalize();
	m.update("more", 4); // ignored once finalised
	m.finalize();
	m.hexdigest(out);
	EXPECT_STREQ(out, "900150983cd24fb0d6963f7d28e17f72");
}

std::string decoded(const std::string& text)
{
	const std::vector<unsigned char> bytes = base64_decode(text);
	return {bytes.begin(), bytes.end()};
}

TEST(Base64, Rfc4648Vectors)
{
	const std::pair<std::string, std::string> cases[] = {
	    {"", ""},
	    {"f", "Zg=="},
	    {"fo", "Zm8="},
	    {"foo", "Zm9v"},
	    {"foob", "Zm9vYg=="},
	    {"fooba", "Zm9vYmE="},
	    {"foobar", "Zm9vYmFy"},
	};
	for (const auto& [text, code] : cases)
	{
		EXPECT_EQ(base64_encode(reinterpret_cast<const unsigned char*>(text.data()),
		                        static_cast<unsigned>(text.size())),
		          code);
		EXPECT_EQ(decoded(code), text);
	}
}

TEST(Base64, DecodingStopsAtTheFirstForeignCharacter)
{
	// Missing padding is accepted: "Zm8" still gives two bytes and "Zg" one. A single character
	// carries only 6 bits, too few for a byte, and gives nothing.
	const std::pair<std::string, std::string> cases[] = {
	    {"Zm9v\nYmFy", "foo"},
	    {"Zm9v*YmFy", "foo"},
	    {"Zm9vYg==Zm9v", "foob"},
	    {"Zm8", "fo"},
	    {"Zg", "f"},
	    {"Z", ""},
	    {"", ""},
	    {"=Zm9v", ""},
	};
	for (const auto& [code, text] : cases)
		EXPECT_EQ(decoded(code), text) << code;
}

TEST(Base64, EveryByteRoundTrips)
{
	std::vector<unsigned char> all(256);
	for (int i = 0; i < 256; ++i)
		all[i] = static_cast<unsigned char>(i);
	// Steps of 17 pass through all three remainders of a division by 3, and so through every
	// padding length.
	for (unsigned n = 0; n <= 256; n += 17)
	{
		const std::string code = base64_encode(all.data(), n);
		// Every started group of three bytes takes four characters: 17 bytes give 19 / 3 = 6
		// groups, 24 characters.
		EXPECT_EQ(code.size(), (n + 2) / 3 * 4);
		EXPECT_EQ(base64_decode(code), std::vector<unsigned char>(all.begin(), all.begin() + n));
	}
}

} // namespace
