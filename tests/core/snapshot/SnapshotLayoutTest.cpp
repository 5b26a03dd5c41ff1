// The image layout per family, the default rule and the two translations
// between old mode numbers and mode bytes, as tables.
#include "core/snapshot/SnapshotLayout.h"
#include "core/snapshot/PresetHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// One image family's expected geometry, in bytes from the start of the image. The numbers are
// written out by hand, so the layout functions are compared with constants and not with their own
// arithmetic.
struct LayoutCase
{
	int family;
	int size, jacks, global;
	// Filled for the first jacks entries only; the loop in the test stops at jacks, so a -1 is
	// never compared.
	std::array<int, 4> jackBlocks; // -1: no such jack
};

class Layout : public ::testing::TestWithParam<LayoutCase>
{};

TEST_P(Layout, SizesAndOffsets)
{
	const LayoutCase& c = GetParam();
	EXPECT_EQ(imageSize(c.family), c.size);
	EXPECT_EQ(jackCount(c.family), c.jacks);
	EXPECT_EQ(globalBlockOffset(c.family), c.global);
	for (int j = 0; j < c.jacks; ++j)
		EXPECT_EQ(jackBlockOffset(c.family, j), c.jackBlocks[j]) << "jack " << j;
	// Header, jack blocks and global block tile the image without gaps.
	EXPECT_EQ(8 + 200 * c.jacks + 52, c.size);
	// The last page of the last jack must end inside the image. Equality is allowed because it
	// happens: in an OXIO image 612 + 48 = 660, the whole size.
	EXPECT_EQ(pageOffset(c.family, c.jacks - 1, 3) + 48 <= c.size, true);
}

// Two orders occur. OX and OXQ put the global block after the jacks, as in 8 + 4 * 200 = 808 for
// OXQ. OXIO and OXIOB4 put it right behind the header, so their jacks start at 8 + 52 = 60.
INSTANTIATE_TEST_SUITE_P(Families, Layout,
                         ::testing::Values(LayoutCase{kFamilyOX, 260, 1, 208, {8, -1, -1, -1}},
                                           LayoutCase{kFamilyOXQ, 860, 4, 808, {8, 208, 408, 608}},
                                           LayoutCase{kFamilyOXIO, 660, 3, 8, {60, 260, 460, -1}},
                                           LayoutCase{kFamilyOXIOB4, 860, 4, 8, {60, 260, 460, 660}}));

TEST(Layout, PinnedOffsetsAndUnknownFamilies)
{
	// Jack 2 starts at 460, and page 3 lies 8 + 3 * 48 = 152 bytes into the jack block, which
	// gives 612.
	EXPECT_EQ(pageOffset(kFamilyOXIO, 2, 3), 612);      // jack 2's page 3 of an OXIO image: 612..659
	// Three rules of 8 bytes from offset 28 fill the 52-byte global block exactly: 808 + 28 + 24 =
	// 860.
	EXPECT_EQ(globalBlockOffset(kFamilyOXQ) + 28, 836); // OXQ rules at 836, 844, 852
	for (int f : {-1, 3, 4, 7, 9})
		EXPECT_EQ(imageSize(f), 0) << f;
}

TEST(ModelTable, UsagesFamiliesAndFolders)
{
	// Indexed by model type. The usages are not in plain order: types 5 and 6 have 0x207 and
	// 0x206, so a type cannot be computed as usage minus 0x201.
	const int usages[13] = {0x201, 0x202, 0x203, 0x204, 0x205, 0x207, 0x206,
	                        0x208, 0x209, 0x20A, 0x20B, 0x20C, 0x20D};
	const int families[13] = {0, 1, 2, 1, 0, 2, 1, 0, 8, 0, 8, 0, 1};
	for (int t = 0; t <= 12; ++t)
	{
		// ASSERT ends the test on a null entry, before the next lines dereference it.
		ASSERT_NE(modelInfo(t), nullptr);
		EXPECT_EQ(modelInfo(t)->usage, usages[t]) << t;
		EXPECT_EQ(familyOfType(t), families[t]) << t;
		EXPECT_EQ(modelTypeOfUsage(usages[t]), t) << t;
		EXPECT_EQ(modelInfo(t)->jacks, jackCount(families[t])) << t;
	}
	// Usage 0x200 also maps to type 0, whose own usage is 0x201, so the lookup from usage to type
	// is not one to one.
	EXPECT_EQ(modelTypeOfUsage(0x200), 0);
	EXPECT_EQ(modelTypeOfUsage(0x20E), -1);
	for (int t : {13, 14, 15, -1})
		EXPECT_EQ(familyOfType(t), kFamilyNone) << t;
	EXPECT_STREQ(familyFolderName(kFamilyOXIOB4), "OXIOB4");
	EXPECT_EQ(familyFolderName(5), nullptr);
}

TEST(DefaultRule, ExactBytesAndInEveryFreshImage)
{
	Transformation rule;
	// 0x55 occurs nowhere in the expected bytes, so a byte that the function fails to write shows
	// up in the comparison.
	std::memset(&rule, 0x55, sizeof rule);
	setDefaultTransformation(&rule);
	const std::uint8_t expected[8] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F};
	EXPECT_EQ(std::memcmp(rule.bytes, expected, 8), 0);

	const PresetHandler fresh;
	for (int f : {kFamilyOX, kFamilyOXQ, kFamilyOXIO, kFamilyOXIOB4})
		for (int r = 0; r < 3; ++r)
			EXPECT_EQ(std::memcmp(fresh.imageOf(f) + globalBlockOffset(f) + 28 + 8 * r, expected, 8), 0)
			    << "family " << f << " rule " << r;
	EXPECT_EQ(fresh.family, 0);
	// The OR is 0 only if all three are 0: a fresh handler holds default images but counts no part
	// as received.
	EXPECT_EQ(fresh.headerSeen | fresh.globalSeen | fresh.jackMask, 0);
}

// Input of makeOldMode and the single old number expected from it. A mode byte keeps mode in its
// low six bits and sub in the top two; value is an index stored outside that byte.
struct OldModeCase
{
	int mode, sub, value, old;
};

class OldMode : public ::testing::TestWithParam<OldModeCase>
{};

TEST_P(OldMode, MakesTheOldNumber)
{
	const OldModeCase& c = GetParam();
	EXPECT_EQ(MPT::makeOldMode(c.mode, c.sub, static_cast<unsigned char>(c.value)), c.old);
}

// Different inputs can share a number: 2/1 and 14/1 both give 15, and 25/1/2 and 51/0/2 both give
// 27. Within a range the value index is added to a base, so 31/3/1 gives 34 + 1 = 35.
INSTANTIATE_TEST_SUITE_P(
    Table, OldMode,
    ::testing::Values(OldModeCase{1, 1, 0, 9}, OldModeCase{1, 2, 0, 7}, OldModeCase{1, 3, 0, 12},
                      OldModeCase{1, 0, 2, 1}, OldModeCase{2, 2, 0, 8}, OldModeCase{2, 3, 0, 13},
                      OldModeCase{2, 1, 0, 15}, OldModeCase{2, 0, 0, 2}, OldModeCase{14, 1, 0, 15},
                      OldModeCase{14, 2, 0, 14}, OldModeCase{16, 3, 0, 17}, OldModeCase{16, 1, 0, 16},
                      OldModeCase{25, 1, 2, 27}, OldModeCase{25, 3, 0, 28}, OldModeCase{27, 3, 2, 30},
                      OldModeCase{26, 0, 1, 26}, OldModeCase{31, 3, 1, 35}, OldModeCase{33, 2, 2, 33},
                      OldModeCase{40, 3, 2, 42}, OldModeCase{42, 0, 0, 40}, OldModeCase{43, 2, 0, 43},
                      OldModeCase{43, 3, 0, 44}, OldModeCase{43, 1, 1, 26}, OldModeCase{51, 2, 0, 52},
                      OldModeCase{51, 3, 0, 53}, OldModeCase{51, 0, 2, 27}, OldModeCase{52, 3, 0, 52},
                      OldModeCase{0, 3, 2, 0}, OldModeCase{22, 1, 1, 22}, OldModeCase{57, 3, 2, 57}));

// k is the value index that the translation splits off an old number and stores in byte 0 of the
// page.
struct TranslateCase
{
	int old, newByte, k;
};

class TranslateOld : public ::testing::TestWithParam<TranslateCase>
{};

// Each old value in each of the three mode-byte places of a page that has
// a third output (page 1), and byte 18 left alone on page 0.
TEST_P(TranslateOld, EveryPlaceOfThePage)
{
	const TranslateCase& c = GetParam();
	const int places[3] = {6, 7, 18};
	for (int i = 0; i < 3; ++i)
	{
		std::uint8_t page[48];
		std::memset(page, 0, sizeof page);
		page[0] = 0xFF; // replaced, never kept
		// Markers next to the mode-byte places, to catch a write that lands one byte off.
		page[5] = page[8] = page[17] = page[19] = 0xAA;
		page[places[i]] = static_cast<std::uint8_t>(c.old);
		translateOldPage(page, 1);
		EXPECT_EQ(page[places[i]], c.newByte) << "old " << c.old << " at " << places[i];
		// Byte 0 packs two bits per place: bits 0-1 for byte 6, bits 2-3 for byte 7, bits 4-5 for
		// byte 18. The two places left at 0 contribute nothing, so only the tested index appears.
		EXPECT_EQ(page[0], c.k << (2 * i)) << "old " << c.old << " at " << places[i];
		EXPECT_EQ(page[5] & page[8] & page[17] & page[19], 0xAA) << "other bytes untouched";
	}
	std::uint8_t page0[48] = {};
	page0[18] = static_cast<std::uint8_t>(c.old);
	translateOldPage(page0, 0);
	EXPECT_EQ(page0[18], c.old) << "byte 18 of page 0 is not a mode byte";
	EXPECT_EQ(page0[0], 0);
}

// Old 29 becomes 0xD9, which is sub 3 in the top bits and mode 25 below, with index 1. Translate a
// page only once: a result such as 0x16 is 22, which passes unchanged with index 0, so a second
// run would clear the index in byte 0.
INSTANTIATE_TEST_SUITE_P(
    Table, TranslateOld,
    ::testing::Values(TranslateCase{7, 0x81, 0}, TranslateCase{8, 0x82, 0}, TranslateCase{9, 0x41, 0},
                      TranslateCase{12, 0xC1, 0}, TranslateCase{13, 0xC2, 0}, TranslateCase{15, 0x4E, 0},
                      TranslateCase{17, 0xD1, 0}, TranslateCase{23, 0x16, 1}, TranslateCase{24, 0x16, 2},
                      TranslateCase{26, 0x19, 1}, TranslateCase{27, 0x19, 2}, TranslateCase{28, 0xD9, 0},
                      TranslateCase{29, 0xD9, 1}, TranslateCase{30, 0xD9, 2}, TranslateCase{32, 0x1F, 1},
                      TranslateCase{33, 0x1F, 2}, TranslateCase{34, 0xDF, 0}, TranslateCase{35, 0xDF, 1},
                      TranslateCase{36, 0xDF, 2}, TranslateCase{38, 0x25, 1}, TranslateCase{39, 0x25, 2},
                      TranslateCase{41, 0x28, 1}, TranslateCase{42, 0x28, 2}, TranslateCase{44, 0xEB, 0},
                      TranslateCase{52, 0xB3, 0}, TranslateCase{53, 0xF3, 0},
                      // Unchanged values, the bases of the ranges included.
                      TranslateCase{0, 0, 0}, TranslateCase{1, 1, 0}, TranslateCase{14, 14, 0},
                      TranslateCase{22, 22, 0}, TranslateCase{25, 25, 0}, TranslateCase{31, 31, 0},
                      TranslateCase{37, 37, 0}, TranslateCase{40, 40, 0}, TranslateCase{43, 43, 0},
                      TranslateCase{54, 54, 0}, TranslateCase{0x41, 0x41, 0}, TranslateCase{255, 255, 0}));

// All three places are filled at once, so an index that overwrote byte 0 instead of joining the
// others would show.
TEST(TranslateOld, ValueIndexesAddUp)
{
	std::uint8_t page[48] = {};
	page[6] = 29;
	page[7] = 9;
	page[18] = 30;
	translateOldPage(page, 1);
	EXPECT_EQ(page[6], 0xD9);
	EXPECT_EQ(page[7], 0x41);
	EXPECT_EQ(page[18], 0xD9);
	// 29 gives index 1 in bits 0-1, 9 gives none, and 30 gives index 2 in bits 4-5, which is 2 *
	// 16 = 32.
	EXPECT_EQ(page[0], 1 + 32);
}

// The translation undoes makeOldMode for every mode, sub-mode and value
// index that the old numbers can express.
TEST(TranslateOld, RoundTripsMakeOldMode)
{
	struct Expressible
	{
		int mode, sub, value;
	};
	// Only combinations that have an old number of their own belong here. 2/1/0 cannot, since it
	// shares 15 with 14/1/0 and 15 translates to 0x4E, mode 14.
	const Expressible cases[] = {{1, 1, 0},  {1, 2, 0},  {1, 3, 0},  {2, 2, 0},  {2, 3, 0},  {14, 1, 0},
	                             {25, 0, 1}, {25, 0, 2}, {25, 3, 0}, {25, 3, 1}, {25, 3, 2}, {31, 0, 1},
	                             {31, 3, 2}, {40, 0, 1}, {40, 0, 2}, {43, 3, 0}, {51, 2, 0}, {51, 3, 0}};
	for (const Expressible& c : cases)
	{
		std::uint8_t page[48] = {};
		page[6] = MPT::makeOldMode(c.mode, c.sub, static_cast<unsigned char>(c.value));
		translateOldPage(page, 0);
		EXPECT_EQ(page[6] & 0x3F, c.mode) << c.mode << "/" << c.sub << "/" << c.value;
		EXPECT_EQ(page[6] >> 6, c.sub) << c.mode << "/" << c.sub << "/" << c.value;
		// Byte 6 owns the lowest two bits of byte 0. For 31/3/2 the old number is 36, which comes
		// back as 0xDF with index 2.
		EXPECT_EQ(page[0] & 3, c.value) << c.mode << "/" << c.sub << "/" << c.value;
	}
}

} // namespace
