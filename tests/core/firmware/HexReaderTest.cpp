/*
 * Checks how the firmware reader turns enciphered Intel HEX files into a memory image, and which
 * inputs it refuses. Each reader test enciphers a short text, writes it to a temporary folder,
 * reads it back through one shared reader, then compares the return code, the console output or
 * the image. That reader keeps its state between calls, so several tests read twice or more to
 * prove that nothing leaks from one read into the next. The last test needs no file and checks the
 * block deciphering directly against Blowfish.
 */
#include "core/firmware/Blowfish.h"
#include "core/firmware/QV_HID_Firmware_Support.h"
#include "core/firmware/tools/FirmwareCrypt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;

namespace {

const std::string kKey = "test-key-0123";

struct Byte
{
	uint32_t address;
	uint8_t value;
};

struct HexCase
{
	const char* name;
	std::string text; // the deciphered text
	// The number of data bytes stored on success, which excludes address and ignored records; -2
	// for a refused text.
	int result;
	std::vector<Byte> bytes; // on success: exactly these bytes are present
	// A parse error echoes the offending line first, then gives its number, counted from 1.
	std::string output;      // expected on standard output ("" = nothing checked)
};

// The reader's state is 32 MiB, so one reader serves every case of a table.
class HexReader : public testing::Test
{
protected:
	static void SetUpTestSuite() { reader_ = new QV_HID_Firmware_Support; }
	static void TearDownTestSuite()
	{
		// The reader lives as long as the suite, not one test, so a test must not assume a fresh
		// image before its own first read.
		delete reader_;
		reader_ = nullptr;
	}

	void SetUp() override
	{
		// The process id keeps test processes running at the same time out of each other's folder.
		// Tests within one process reuse the same path, which TearDown empties.
		dir_ = std::filesystem::temp_directory_path() / ("nb-hex-" + std::to_string(::getpid()));
		std::filesystem::create_directories(dir_);
	}
	void TearDown() override { std::filesystem::remove_all(dir_); }

	std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes)
	{
		const std::string path = (dir_ / name).string();
		// The stream is a temporary, so it is flushed and closed at the end of this statement,
		// before the caller hands the path to the reader. Opening it truncates, which lets a table
		// reuse one file name for every case.
		std::ofstream(path, std::ios::binary)
		    .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
		return path;
	}
	std::string writeImage(const std::string& name, const std::string& text, const std::string& key = kKey)
	{
		return writeFile(name, encipherFirmwareText(text, key));
	}

	// Only the listed bytes are present, and every other byte is erased.
	static void expectExactly(const std::vector<Byte>& bytes)
	{
		// One flag per address lets the scan below test each byte directly instead of searching
		// the list. Addresses in the list must be below kImageSize, as they index the arrays
		// unchecked.
		std::vector<uint8_t> expectedPresent(QV_HID_Firmware_Support::kImageSize, 0);
		for (const Byte& b : bytes)
		{
			EXPECT_EQ(reader_->image[b.address], b.value) << std::hex << b.address;
			EXPECT_EQ(reader_->present[b.address], 1) << std::hex << b.address;
			expectedPresent[b.address] = 1;
		}
		// Strays are counted and asserted once, since a reader that wrote everywhere would
		// otherwise report a failure for millions of addresses. A byte counts as stray if it is
		// marked present or differs from the erased value 0xFF.
		size_t stray = 0;
		for (uint32_t a = 0; a < QV_HID_Firmware_Support::kImageSize; ++a)
			if (!expectedPresent[a] && (reader_->present[a] != 0 || reader_->image[a] != 0xFF))
				++stray;
		EXPECT_EQ(stray, 0u) << "bytes written outside the records";
	}

	static QV_HID_Firmware_Support* reader_;
	std::filesystem::path dir_;
};

QV_HID_Firmware_Support* HexReader::reader_ = nullptr;

// Gives consecutive addresses to the values: run(0x10, {1, 2}) yields 1 at 0x10 and 2 at 0x11.
std::vector<Byte> run(uint32_t address, std::initializer_list<uint8_t> values)
{
	std::vector<Byte> out;
	for (uint8_t v : values)
		out.push_back({address++, v});
	return out;
}

// The checksum brings the sum of the record's bytes to 0 modulo 256: 04+00+10+00+01+02+03+04 is
// 1E, hence E2. The same record ending in E3 is the bad checksum case.
const std::string kData10 = ":0400100001020304E2\n"; // 01 02 03 04 at 0x10
const std::string kData0 = ":0400000001020304F2\n";  // 01 02 03 04 at 0
const std::string kEnd = ":00000001FF\n";

TEST_F(HexReader, RecordsAndRefusals)
{
	// Type 05 is ignored without a checksum test, so only the length matters here. With its line
	// break it makes exactly 1024 characters and is accepted; one more A and reading stops there,
	// so the end record behind it is never seen.
	const std::string longIgnored = ":FF000005" + std::string(1014, 'A'); // 1023 characters
	// Both address records move the data to 0x10000: the linear one holds 0001, shifted left by 16
	// bits, the segment one 1000, shifted by 4. With 00FF as the linear address, a two-byte record
	// at FFFF would put its second byte at 0x1000000, one past the image. The case with a zero
	// byte needs the s suffix, without which the string would end at that byte.
	const HexCase cases[] = {
	    {"data then end", kData10 + kEnd, 4, run(0x10, {1, 2, 3, 4}), ""},
	    {"bad data checksum",
	     ":0400100001020304E3\n" + kEnd,
	     -2,
	     {},
	     ":0400100001020304E3\nWarning, HEX parse error line 1\n"},
	    {"linear address", ":020000040001F9\n" + kData0 + kEnd, 4, run(0x10000, {1, 2, 3, 4}), ""},
	    {"linear address with bad checksum is ignored", ":020000040001F8\n" + kData0 + kEnd, 4,
	     run(0, {1, 2, 3, 4}), ""},
	    {"segment address", ":020000021000EC\n" + kData0 + kEnd, 4, run(0x10000, {1, 2, 3, 4}), ""},
	    {"segment record with another count is ignored", ":01000002FF00\n" + kData0 + kEnd, 4,
	     run(0, {1, 2, 3, 4}), ""},
	    {"other record types are ignored unchecked", kData10 + ":04000005AABBCCDD00\n" + kEnd, 4,
	     run(0x10, {1, 2, 3, 4}), ""},
	    {"empty line", kData10 + "\n" + kEnd, -2, {}, "\nWarning, HEX parse error line 2\n"},
	    {"line starting with a zero byte is skipped", kData10 + "\0junk\n"s + kEnd, 4,
	     run(0x10, {1, 2, 3, 4}), ""},
	    {"no colon",
	     "0400100001020304E2\n" + kEnd,
	     -2,
	     {},
	     "0400100001020304E2\nWarning, HEX parse error line 1\n"},
	    {"line shorter than its count",
	     ":0400100001E2\n" + kEnd,
	     -2,
	     {},
	     ":0400100001E2\nWarning, HEX parse error line 1\n"},
	    {"data byte not hexadecimal",
	     ":0400100001020G04E2\n" + kEnd,
	     -2,
	     {},
	     ":0400100001020G04E2\nWarning, HEX parse error line 1\n"},
	    {"checksum cut short",
	     ":0400100001020304E\n" + kEnd,
	     -2,
	     {},
	     ":0400100001020304E\nWarning, HEX parse error line 1\n"},
	    {"record reaching past the top address",
	     ":0200000400FFFB\n:02FFFF000102FD\n" + kEnd,
	     -2,
	     {},
	     ":02FFFF000102FD\nWarning, HEX parse error line 2\n"},
	    {"record ending at the top address", ":0200000400FFFB\n:02FFFD000102FF\n" + kEnd, 2,
	     run(0xFFFFFD, {1, 2}), ""},
	    {"CR LF line ends", ":0400100001020304E2\r\n:00000001FF\r\n", 4, run(0x10, {1, 2, 3, 4}), ""},
	    {"nothing after the end record is read", kData10 + kEnd + ":0400200001020304D2\n", 4,
	     run(0x10, {1, 2, 3, 4}), ""},
	    {"end record without its line break", kData10 + ":00000001FF", 4, run(0x10, {1, 2, 3, 4}), ""},
	    {"line of 1024 characters", kData10 + longIgnored + "\n" + kEnd, 4, run(0x10, {1, 2, 3, 4}), ""},
	    // Incomplete images are refused: programming one would leave the unit
	    // with erased or truncated firmware.
	    {"no end record", kData10, -2, {}, "Warning, HEX has no end-of-file record\n"},
	    {"end record only", kEnd, -2, {}, "Warning, HEX holds no data\n"},
	    {"empty text", "", -2, {}, "Warning, HEX has no end-of-file record\n"},
	    {"no line break within 1024 characters",
	     kData10 + longIgnored + "A\n" + kEnd,
	     -2,
	     {},
	     "Warning, HEX has no end-of-file record\n"},
	};
	for (const HexCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::string path = writeImage("case.hex", c.text);
		testing::internal::CaptureStdout();
		const int result = reader_->read_intel_hex_enc(path.c_str(), kKey);
		// The capture ends before the checks, so that their failure messages reach the real
		// output.
		const std::string output = testing::internal::GetCapturedStdout();
		EXPECT_EQ(result, c.result);
		if (!c.output.empty())
		{
			EXPECT_EQ(output, c.output);
		}
		// A refused read is judged by its code and message alone; what it left in the image is not
		// checked.
		if (c.result > 0)
		{
			EXPECT_EQ(reader_->eofSeen, 1);
			expectExactly(c.bytes);
		}
	}
}

TEST_F(HexReader, FileThatCannotBeOpened)
{
	// Fills 0x10 first, so that the checks at the end can tell a reset from an image that was
	// empty anyway.
	reader_->read_intel_hex_enc(writeImage("a.hex", kData10 + kEnd).c_str(), kKey);
	EXPECT_EQ(reader_->read_intel_hex_enc((dir_ / "missing.hex").c_str(), kKey), -1);
	EXPECT_EQ(reader_->read_intel_hex_enc(dir_.c_str(), kKey), -1) << "a folder";
	// The image was reset all the same.
	EXPECT_EQ(reader_->present[0x10], 0);
	EXPECT_EQ(reader_->image[0x10], 0xFF);
}

TEST_F(HexReader, EachReadStartsFromAnErasedImage)
{
	// Leaves data at 0x10000 and an address offset of the same size. If the next read kept the
	// offset, its bytes would land at 0x10010; if it kept the image, the old bytes would count as
	// strays.
	ASSERT_EQ(
	    reader_->read_intel_hex_enc(writeImage("a.hex", ":020000040001F9\n" + kData0 + kEnd).c_str(), kKey),
	    4);
	ASSERT_EQ(reader_->read_intel_hex_enc(writeImage("b.hex", kData10 + kEnd).c_str(), kKey), 4);
	EXPECT_EQ(reader_->extendedAddress, 0u) << "no offset carried over from the previous file";
	expectExactly(run(0x10, {1, 2, 3, 4}));
}

TEST_F(HexReader, OtherKeyOrPlainTextIsRefused)
{
	const std::string text = kData10 + kData10 + kData10 + kEnd;
	testing::internal::CaptureStdout();
	EXPECT_EQ(reader_->read_intel_hex_enc(writeImage("k.hex", text, "another-key!!").c_str(), kKey), -2);
	// The reader deciphers whatever it is given, so readable records turn into noise and are
	// refused like a wrong key.
	std::vector<uint8_t> plain(text.begin(), text.end());
	EXPECT_EQ(reader_->read_intel_hex_enc(writeFile("p.hex", plain).c_str(), kKey), -2);
	// Holds the output of both reads. The loop prints a failing character as an unsigned number,
	// because a plain char may be signed and show 0x80 as -128.
	const std::string output = testing::internal::GetCapturedStdout();
	// Noise is shown escaped, never written raw to the terminal.
	for (char c : output)
		EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(static_cast<unsigned char>(c));
}

TEST_F(HexReader, KeysChangeBetweenReads)
{
	const std::string text = kData10 + kEnd;
	const std::string keys[] = {std::string(kKey), "another-key!!", std::string(kKey), "another-key!!"};
	testing::internal::CaptureStdout();
	for (std::size_t i = 0; i < std::size(keys); ++i)
	{
		// The next key in the ring, which always differs because the two keys alternate; the last
		// entry wraps round to the first. With keys A and B the reads run A, B, B, A, A, B, B, A,
		// so both a change and a repeat of the key are covered.
		const std::string& other = keys[(i + 1) % std::size(keys)];
		const std::string path = writeImage("k" + std::to_string(i) + ".hex", text, keys[i]);
		EXPECT_EQ(reader_->read_intel_hex_enc(path.c_str(), keys[i]), 4) << "read " << i << " with its key";
		EXPECT_EQ(reader_->read_intel_hex_enc(path.c_str(), other), -2) << "read " << i << " with the other";
	}
	testing::internal::GetCapturedStdout();
}

// A last partial block deciphers with zeros after the file's end, whatever
// lies in memory behind the file's bytes.
TEST(HexDecipher, PartialLastBlockIsZeroFilled)
{
	// Only 13 bytes belong to the file; the three 0xAA bytes stand for whatever follows it in
	// memory. Rounded up to blocks of 8, the output is 16 bytes.
	const uint8_t file[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0xAA, 0xAA, 0xAA};
	const std::vector<uint8_t> out = QV_HID_Firmware_Support::decipherImageText(file, 13, kKey);
	ASSERT_EQ(out.size(), 16u);

	// The same 13 bytes with explicit zeros, deciphered in place. Had the 0xAA bytes been read,
	// the whole second block would differ, not just its last three bytes.
	uint8_t expected[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 0, 0};
	BLOWFISH_CTX ctx;
	Blowfish_Init(&ctx, reinterpret_cast<const unsigned char*>(kKey.data()), int(kKey.size()));
	Blowfish_DecryptBuffer(&ctx, expected, sizeof expected);
	EXPECT_EQ(0, std::memcmp(out.data(), expected, 16));
}

} // namespace
