// A jack's memory page read into the settings cache: the three layouts, the
// old mode numbers, the instances and the flags of output 1.
#include "app/editor/jackpage/PageDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

namespace {

// Builds a page from (offset, value) pairs. Offsets are not checked, so they must lie inside the
// page. Each value is cut to its low eight bits, and a repeated offset keeps the last value.
PedalMem3 pageWith(std::initializer_list<std::pair<int, int>> bytes)
{
	// The empty braces zero the page, so every byte a test doesn't list reads as 0.
	PedalMem3 page{};
	for (auto [offset, value] : bytes)
		page.bytes[offset] = static_cast<std::uint8_t>(value);
	return page;
}

// Stores a 16-bit word low byte first: 4000 is 0x0FA0, so 0xA0 goes to offset and 0x0F to offset +
// 1. Both bytes must lie in the page and the value in 0..65535.
void putWord(PedalMem3& page, int offset, int value)
{
	page.bytes[offset] = value & 0xFF;
	page.bytes[offset + 1] = value >> 8;
}

// The fill lets a test tell a field that decodePage wrote from one it left alone, by comparing
// with a copy taken before the call.
JackSettingsCache filledCache()
{
	JackSettingsCache c;
	// Plain bytes (trivially copyable): every one set to a value no report gives.
	static_assert(std::is_trivially_copyable_v<JackSettingsCache>);
	std::memset(static_cast<void*>(&c), 0xA5, sizeof c);
	return c;
}

} // namespace

TEST(PageDecoder, TranslatesEveryOldModeAndKeepsTheRest)
{
	const struct
	{
		int stored, mode, sub;
	} table[] = {{7, 1, 2},   {8, 2, 2},   {9, 1, 1},   {12, 1, 3},  {13, 2, 3},  {15, 14, 1}, {23, 22, 0},
	             {24, 22, 0}, {26, 25, 0}, {27, 25, 0}, {28, 25, 3}, {29, 25, 3}, {30, 25, 3}, {32, 31, 0},
	             {33, 31, 0}, {34, 31, 3}, {35, 31, 3}, {36, 31, 3}, {38, 37, 0}, {39, 37, 0}, {41, 40, 0},
	             {42, 40, 0}, {44, 43, 3}, {52, 51, 2}, {53, 51, 3}};
	for (const auto& row : table)
		for (int subBits = 0; subBits < 4; ++subBits)
		{
			// The mode sits in the low six bits and the sub-mode in the top two. Stored 7 with sub
			// bits 3 is 0xC7 and must give mode 1, sub 2: an old number fixes its own sub-mode, so
			// the stored bits are dropped.
			const ModeAndSub m = readModeByte(static_cast<std::uint8_t>(row.stored | subBits << 6));
			EXPECT_EQ(m.mode, row.mode) << row.stored;
			EXPECT_EQ(m.sub, row.sub) << row.stored << " sub bits " << subBits;
		}
	// Not translated: the mode and the stored sub-mode bits as they are,
	// 17 and modes above 57 included.
	for (int stored : {0, 1, 2, 10, 14, 16, 17, 22, 25, 31, 37, 40, 43, 51, 57, 63})
		for (int subBits = 0; subBits < 4; ++subBits)
		{
			const ModeAndSub m = readModeByte(static_cast<std::uint8_t>(stored | subBits << 6));
			EXPECT_EQ(m.mode, stored);
			EXPECT_EQ(m.sub, subBits);
		}
	// 0x4C is mode 12 with sub bits 1; the table turns 12 into mode 1, sub 3. 0x19 is a plain 25
	// with sub bits 0 and stays as it is.
	EXPECT_EQ(readModeByte(0x4C).mode, 1);
	EXPECT_EQ(readModeByte(0x4C).sub, 3);
	EXPECT_EQ(readModeByte(0x19).mode, 25);
	EXPECT_EQ(readModeByte(0x19).sub, 0);
}

// Byte 0 packs two bits per output from the bottom up: 0x39 is binary 11 10 01, so outputs 0, 1
// and 2 get 1, 2 and 3.
TEST(PageDecoder, InstancesFromByte0OnlyForOrdinaryModes)
{
	const struct
	{
		int mode0, mode1;
		int variant[3];
	} cases[] = {
	    {10, 11, {1, 2, 3}}, // byte 0 = 0x39
	    {23, 11, {1, 1, 7}}, // output 0 carries an instance: byte 0 not read, output 2 kept
	    {11, 24, {0, 1, 7}}, // output 1 carries one
	    {26, 27, {1, 1, 7}},
	};
	for (const auto& c : cases)
	{
		JackSettingsCache cache{};
		// Two bits can't hold 7, so a 7 found afterwards proves that output 2 was not written.
		cache.outputModeVariant[2] = 7;
		decodePage(pageWith({{0, 0x39}, {6, c.mode0}, {7, c.mode1}}), kPedalExpression, cache);
		for (int o = 0; o < 3; ++o)
			EXPECT_EQ(cache.outputModeVariant[o], c.variant[o])
			    << c.mode0 << " " << c.mode1 << " output " << o;
	}
}

// Byte 5 is shared by both outputs. Output 0 keeps bits 0, 2, 3, 4 and 6 in place (mask 0x5D);
// output 1 takes bits 3, 5 and 7 moved down by one. So 0xFF gives 0x5D and 0xA8 >> 1 = 0x54, and
// bit 1 reaches neither.
TEST(PageDecoder, FlagsOfOutput1MoveToOutput0sPlaces)
{
	const struct
	{
		int byte5, flags0, flags1;
	} cases[] = {
	    {0x01, 0x01, 0x00}, {0x04, 0x04, 0x00}, {0x10, 0x10, 0x00},
	    {0x40, 0x40, 0x00}, {0x08, 0x08, 0x04}, // bit 3: output 0's smoothing and output 1's only 127
	    {0x20, 0x00, 0x10}, {0x80, 0x00, 0x40}, {0xFF, 0x5D, 0x54},
	};
	for (const auto& c : cases)
	{
		JackSettingsCache cache{};
		decodePage(pageWith({{5, c.byte5}}), kPedalFootswitch, cache);
		EXPECT_EQ(cache.outputFlags[0], c.flags0) << c.byte5;
		EXPECT_EQ(cache.outputFlags[1], c.flags1) << c.byte5;
	}
}

TEST(PageDecoder, ContinuousLayout)
{
	PedalMem3 page = pageWith({{1, 16}, {2, 0}, {3, 7}, {4, 200}, {6, 0x4C}, {7, 0x19}, {38, 3}, {40, 9}});
	putWord(page, 8, 100);
	putWord(page, 10, 200);
	putWord(page, 12, 65535);
	putWord(page, 14, 4000);
	// Curve words fill bytes 16..23 and range words 24..31. Each value differs, so a swapped index
	// or block fails.
	for (int k = 0; k < 4; ++k)
	{
		putWord(page, 16 + 2 * k, 1000 * (k + 1));
		putWord(page, 24 + 2 * k, 100 * (k + 1));
	}
	putWord(page, 32, 1234);
	JackSettingsCache cache = filledCache();
	const JackSettingsCache before = cache;
	decodePage(page, static_cast<OX_PedalType>(9), cache);

	EXPECT_EQ(cache.outputMode[0], 1);
	EXPECT_EQ(cache.outputSubMode[0], 3);
	EXPECT_EQ(cache.outputMode[1], 25);
	EXPECT_EQ(cache.outputSubMode[1], 0);
	// Channel bytes as they come, 0 and 16 included.
	EXPECT_EQ(cache.outputChannel[0], 16);
	EXPECT_EQ(cache.outputChannel[1], 0);
	EXPECT_EQ(cache.outputNumber[0], 7);
	EXPECT_EQ(cache.outputNumber[1], 200);
	EXPECT_EQ(cache.outputMin[0], 100);
	EXPECT_EQ(cache.outputMin[1], 200);
	// The largest word checks that the value is read unsigned; a signed 16-bit read would give -1.
	EXPECT_EQ(cache.outputMax[0], 65535);
	EXPECT_EQ(cache.outputMax[1], 4000);
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_EQ(cache.curvePoint[k], 1000 * (k + 1));
		EXPECT_EQ(cache.rangeWords[k], 100 * (k + 1));
	}
	EXPECT_EQ(0, std::memcmp(cache.inputSettings, page.bytes + 32, 16));
	// Output 2 and the key maps are not in this layout.
	EXPECT_EQ(cache.outputMode[2], before.outputMode[2]);
	EXPECT_EQ(cache.outputChannel[2], before.outputChannel[2]);
	EXPECT_EQ(cache.outputFlags[2], before.outputFlags[2]);
	// Eight bytes per output, 24 for the three.
	EXPECT_EQ(0, std::memcmp(cache.outputKeyMaps, before.outputKeyMaps, 24));
}

TEST(PageDecoder, SwitchPairAndFootswitchLayouts)
{
	// One page serves both layouts, because bytes 24..31 mean different things in each: range
	// words and curve points for a switch pair, key maps for a footswitch.
	PedalMem3 page =
	    pageWith({{16, 3}, {17, 64}, {18, 0x4C}, {19, 0x51}, {26, 11}, {27, 22}, {30, 33}, {31, 44}});
	putWord(page, 20, 300);
	putWord(page, 22, 60000);
	putWord(page, 24, 500);
	putWord(page, 28, 700);
	for (int k = 0; k < 16; ++k)
		page.bytes[32 + k] = static_cast<std::uint8_t>(0x40 + k);

	for (OX_PedalType type :
	     {kPedalSustain, kPedalPiano, kPedalFootswitch, kPedalTripleSwitch, kPedalDualSwitch})
	{
		SCOPED_TRACE(static_cast<int>(type));
		// A fresh cache for each type, so that values decoded for the previous type can't satisfy
		// the checks.
		JackSettingsCache cache = filledCache();
		const JackSettingsCache before = cache;
		decodePage(page, type, cache);
		EXPECT_EQ(cache.outputChannel[2], 3);
		EXPECT_EQ(cache.outputNumber[2], 64);
		EXPECT_EQ(cache.outputMode[2], 1);
		EXPECT_EQ(cache.outputSubMode[2], 3);
		EXPECT_EQ(cache.outputFlags[2], 0x51);
		EXPECT_EQ(cache.outputMin[2], 300);
		EXPECT_EQ(cache.outputMax[2], 60000);
		EXPECT_EQ(0, std::memcmp(cache.outputKeyMaps, page.bytes + 32, 16));
		// Bytes 32..47 hold key maps here but input settings in the continuous layout, so they
		// must not land in inputSettings as well.
		EXPECT_EQ(0, std::memcmp(cache.inputSettings, before.inputSettings, 16));
		EXPECT_EQ(cache.rangeWords[1], before.rangeWords[1]);
		EXPECT_EQ(cache.rangeWords[3], before.rangeWords[3]);
		if (pageLayoutOf(type) == PageLayout::SwitchPair)
		{
			// One-byte curve points widened into the words.
			EXPECT_EQ(cache.curvePoint[0], 11);
			// Writing only the low byte would leave the 0xA5 fill above it and fail here.
			EXPECT_EQ(cache.curvePoint[1], 22);
			EXPECT_EQ(cache.curvePoint[2], 33);
			EXPECT_EQ(cache.curvePoint[3], 44);
			EXPECT_EQ(cache.rangeWords[0], 500);
			EXPECT_EQ(cache.rangeWords[2], 700);
			EXPECT_EQ(0, std::memcmp(cache.outputKeyMaps + 16, before.outputKeyMaps + 16, 8));
		}
		else
		{
			// A footswitch leaves the curve and the hi-hat range alone and
			// carries output 2's key maps in bytes 24..31.
			EXPECT_EQ(0, std::memcmp(cache.curvePoint, before.curvePoint, sizeof cache.curvePoint));
			EXPECT_EQ(0, std::memcmp(cache.rangeWords, before.rangeWords, sizeof cache.rangeWords));
			// These are the words and single bytes set above, seen raw: F4 01 0B 16 BC 02 21 2C.
			EXPECT_EQ(0, std::memcmp(cache.outputKeyMaps + 16, page.bytes + 24, 8));
		}
	}
}

TEST(PageDecoder, LayoutByPedalType)
{
	// Indexed by the numeric value of OX_PedalType, so renumbering that enum means reordering this
	// table.
	const PageLayout expected[10] = {PageLayout::Continuous, PageLayout::SwitchPair, PageLayout::Continuous,
	                                 PageLayout::Footswitch, PageLayout::Continuous, PageLayout::Continuous,
	                                 PageLayout::Footswitch, PageLayout::SwitchPair, PageLayout::Footswitch,
	                                 PageLayout::Continuous};
	for (int t = 0; t < 10; ++t)
		EXPECT_EQ(pageLayoutOf(static_cast<OX_PedalType>(t)), expected[t]) << t;
	// A value outside the table falls back to the continuous layout.
	EXPECT_EQ(pageLayoutOf(static_cast<OX_PedalType>(255)), PageLayout::Continuous);
}
