#pragma once
// MD5 message digest (RFC 1321). Lengths are unsigned 32-bit per call; the
// total may be longer.
#include <cstdint>
#include <string>

class MD5
{
public:
	MD5();
	// Digests all bytes of text and finalises.
	explicit MD5(const std::string& text);

	void update(const unsigned char* input, std::uint32_t length);
	void update(const char* input, std::uint32_t length);

	// Appends the padding and the length and keeps the digest; later calls
	// change nothing.
	MD5& finalize();

	// 32 lowercase hexadecimal digits and a terminating zero into dst (at
	// least 33 bytes). Before finalize() nothing is written.
	void hexdigest(char* dst) const;

private:
	void transform(const unsigned char block[64]);

	std::uint32_t state_[4];
	std::uint64_t bitCount_ = 0;
	unsigned char buffer_[64] = {};
	unsigned char digest_[16] = {};
	bool finalized_ = false;
};

// The hexadecimal digest of text into dst (at least 33 bytes).
void md5(const std::string& text, char* dst);
