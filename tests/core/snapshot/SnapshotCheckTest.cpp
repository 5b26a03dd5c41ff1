// The check of a snapshot's settings before a load, field by field: what
// simulated units of every model hold, records a unit never wrote, the "any"
// bits of the rules, pages read under another pedal kind and layouts without
// per-jack bytes or rules all load; each field outside its table is refused,
// named as the page shows it, and leaves the holder as it was.
#include "core/snapshot/SnapshotCheck.h"
#include "tests/core/snapshot/SnapshotTestSupport.h"

#include <cstring>
#include <functional>

namespace {

using nbsim::SimUnit;
using nbsim::SimUnitConfig;
using Image = std::vector<std::uint8_t>;
using Edit = std::function<void(Image&, int family)>;

// The memory a simulated unit of that model starts with.
Image unitImage(int type, int layout = 13)
{
	SimUnitConfig config;
	config.modelType = type;
	config.layoutVersion = static_cast<std::uint8_t>(layout);
	return SimUnit(config).image();
}

// The pointer goes straight into the image, so a write through it is the edit, and it holds only
// while the vector keeps its size. Jack and page count from 0, while the refusal texts count jacks
// from 1.
std::uint8_t* page(Image& image, int family, int jack, int p)
{
	return image.data() + pageOffset(family, jack, p);
}
std::uint8_t* perJack(Image& image, int family, int jack)
{
	return image.data() + jackBlockOffset(family, jack);
}
// A rule is 8 bytes and k runs from 0 to 2, so rule 2 starts 16 bytes after the first and a
// 24-byte write at rule 0 covers all three.
std::uint8_t* rule(Image& image, int family, int k)
{
	return image.data() + globalBlockOffset(family) + kRulesOffset + 8 * k;
}

struct CheckCase
{
	// Becomes part of the GoogleTest test name, so it must be unique within its table and hold
	// only letters, digits and underscores.
	const char* name;
	int type, layout;
	Edit edit;
	const char* refusal; // null: loads
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class SnapshotCheck : public ::testing::TestWithParam<CheckCase>
{};

TEST_P(SnapshotCheck, LoadsOrNamesTheField)
{
	const CheckCase& c = GetParam();
	Image image = unitImage(c.type, c.layout);
	c.edit(image, familyOfType(c.type));
	PresetHandler holder;
	// Copied before the load, as the reference that shows a refused file changed nothing in the
	// holder.
	const PresetHandler before = holder;
	const int result = holder.loadPresetFromBytes(image.data(), image.size());
	const int family = familyOfType(c.type);
	if (!c.refusal)
	{
		// A load that succeeds returns the model type, and 0 is a valid one, so the result is
		// compared with the type and not tested for being non-zero.
		EXPECT_EQ(result, c.type) << holder.refusalDetail;
		return;
	}
	EXPECT_EQ(result, kLoadOutOfRange);
	EXPECT_STREQ(holder.refusalDetail, c.refusal);
	EXPECT_EQ(std::memcmp(holder.imageOf(family), before.imageOf(family), imageSize(family)), 0);
}

void allPages(Image& image, int family, const std::function<void(std::uint8_t*)>& f)
{
	for (int j = 0; j < jackCount(family); ++j)
		for (int p = 0; p < kPagesPerJack; ++p)
			f(page(image, family, j, p));
}

// Some cases carry a value that is refused elsewhere and loads only because of the layout or
// model: pedal kind 200 at layout 8 (per-jack bytes count from 9), source type 0x13 at layout 10
// (rules count from 11), and operation 3 on model 0, which has no rules.
const CheckCase kLoads[] = {
    {"Untouched", 3, 13, [](Image&, int) {}, nullptr},
    {"ErasedPages", 3, 13,
     [](Image& i, int f) {
	     // Relies on a jack's pages lying one after another: the fill runs from page 1 through
	     // page 3 and leaves page 0 as the unit wrote it.
	     for (int j = 0; j < 4; ++j)
		     std::memset(page(i, f, j, 1), 0xFF, 3 * kPageSize);
     },
     nullptr},
    {"ErasedJackBlock", 8, 13, [](Image& i, int f) { std::memset(perJack(i, f, 2), 0xFF, kJackBlockSize); },
     nullptr},
    {"ErasedRules", 8, 13, [](Image& i, int f) { std::memset(rule(i, f, 0), 0xFF, 24); }, nullptr},
    {"AnyBitsInRules", 2, 13,
     [](Image& i, int f) {
	     // In each row byte 0 is the source type, 1 the source channel, 3 the operation in its low
	     // two bits, 4 the target type and 5 the target channel in its low seven bits. So 0x92 is
	     // operation 2, and target channel 0x90 is 16, the highest that loads.
	     const std::uint8_t rules[24] = {0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x01, 0x3C, 0x7F,
	                                     0xB0, 0x8F, 0xC5, 0x92, 0xE0, 0x90, 0xBC, 0xFF,
	                                     0x90, 0x10, 0x40, 0x1E, 0xFF, 0x00, 0x00, 0x00};
	     std::memcpy(rule(i, f, 0), rules, sizeof rules);
     },
     nullptr},
    {"ChannelsZeroToSeventeen", 1, 13,
     [](Image& i, int f) {
	     // Shared by all pages through the reference capture. Each page takes two numbers, so byte
	     // 1 gets the even channels and byte 2 the odd ones, and nine pages cover 0 to 17.
	     int c = 0;
	     allPages(i, f, [&](std::uint8_t* p) {
		     p[1] = static_cast<std::uint8_t>(c++ % 18);
		     p[2] = static_cast<std::uint8_t>(c++ % 18);
	     });
     },
     nullptr},
    {"HighestModesNumbersAndTranspose", 10, 13,
     [](Image& i, int f) {
	     i[4] = 127;
	     allPages(i, f, [](std::uint8_t* p) {
		     p[3] = p[4] = 127;
		     // The low six bits are the mode and the top two the sub-mode, so this is mode 57, the
		     // highest accepted, with all sub-mode bits set.
		     p[6] = 0xC0 | 57; // linked SysEx
		     p[7] = 0x40 | 25;
	     });
     },
     nullptr},
    // A footswitch on a jack whose pages an expression pedal wrote: bytes
    // 16 to 18 are curve words, not output 2's channel, number and mode.
    {"AnotherKindsPage", 3, 13,
     [](Image& i, int f) {
	     perJack(i, f, 0)[2] = 3; // footswitch
	     std::uint8_t* p = page(i, f, 0, 0);
	     // 0xAA is 170, too high for a channel or a controller number, so the load passes only if
	     // these bytes are not read as output 2's settings.
	     p[16] = p[17] = p[18] = p[19] = 0xAA;
     },
     nullptr},
    {"OldModeNumbers", 3, 12,
     [](Image& i, int f) {
	     allPages(i, f, [](std::uint8_t* p) {
		     p[6] = 53;
		     p[7] = 44;
		     p[18] = 30;
	     });
     },
     nullptr},
    {"LayoutWithoutPerJackBytes", 1, 8, [](Image& i, int f) { perJack(i, f, 3)[2] = 200; }, nullptr},
    {"LayoutWithoutRules", 2, 10, [](Image& i, int f) { rule(i, f, 1)[0] = 0x13; }, nullptr},
    {"RulesAModelWithoutThemNeverSends", 0, 13, [](Image& i, int f) { rule(i, f, 0)[3] = 3; }, nullptr},
    {"UnusedBytes", 12, 13,
     [](Image& i, int f) {
	     // Bytes 0, 2 and 4 are left alone: they hold the layout, the model and the transpose,
	     // which the load does read.
	     i[1] = i[3] = i[5] = i[6] = i[7] = 0xFF;
	     std::uint8_t* b = perJack(i, f, 1);
	     b[0] = b[1] = b[3] = b[4] = b[5] = b[6] = b[7] = 0xFF;
	     allPages(i, f, [](std::uint8_t* p) {
		     p[0] = p[5] = 0xFF;
		     std::memset(p + 8, 0xFF, kPageSize - 8);
	     });
	     // Stops where the rules begin, since 0xFF is not accepted in every rule byte: its low two
	     // bits would be operation 3.
	     std::memset(i.data() + globalBlockOffset(f), 0xFF, kRulesOffset);
     },
     nullptr},
};

// Each edit sets a single byte, so the named field is the only possible cause. The text gives the
// value after masking: mode byte 0xFF is reported as 63, operation 0x83 as 3 and target channel
// 0x91 as 17, but an output's channel is taken whole, so 0x81 is 129.
const CheckCase kRefusals[] = {
    {"PedalKind", 3, 13, [](Image& i, int f) { perJack(i, f, 1)[2] = 9; }, "jack 2: pedal kind 9"},
    {"Channel", 4, 13, [](Image& i, int f) { page(i, f, 0, 0)[1] = 18; }, "jack 1: MIDI channel 18"},
    {"ChannelOfOutput1OnTheLastPage", 8, 13, [](Image& i, int f) { page(i, f, 3, 3)[2] = 0x81; },
     "jack 4: MIDI channel 129"},
    {"ControllerNumber", 2, 9, [](Image& i, int f) { page(i, f, 2, 1)[4] = 128; },
     "jack 3: controller number 128"},
    {"Mode", 1, 13, [](Image& i, int f) { page(i, f, 0, 2)[7] = 58; }, "jack 1: output mode 58"},
    {"ModeWithSubModeBits", 1, 12, [](Image& i, int f) { page(i, f, 3, 0)[6] = 0xFF; },
     "jack 4: output mode 63"},
    {"Transpose", 9, 13, [](Image& i, int) { i[4] = 128; }, "transpose 128"},
    {"RuleSourceType", 8, 13, [](Image& i, int f) { rule(i, f, 0)[0] = 0x80; },
     "transformer rule 1: message type 0x80"},
    {"RuleSourceChannel", 5, 11, [](Image& i, int f) { rule(i, f, 1)[1] = 17; },
     "transformer rule 2: MIDI channel 17"},
    {"RuleOperation", 3, 13, [](Image& i, int f) { rule(i, f, 2)[3] = 0x83; },
     "transformer rule 3: operation 3"},
    {"RuleTargetType", 4, 11, [](Image& i, int f) { rule(i, f, 0)[4] = 0xF0; },
     "transformer rule 1: message type 0xF0"},
    {"RuleTargetChannel", 10, 13, [](Image& i, int f) { rule(i, f, 2)[5] = 0x91; },
     "transformer rule 3: MIDI channel 17"},
};

INSTANTIATE_TEST_SUITE_P(Loads, SnapshotCheck, ::testing::ValuesIn(kLoads),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Refusals, SnapshotCheck, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Every model's memory as a simulated unit starts, at the layouts that
// change what is checked.
TEST(SnapshotCheckModels, EveryUnitsOwnMemoryLoads)
{
	// Layouts 8 and 9 lie either side of the per-jack bytes' start, 10 and 11 either side of the
	// rules'.
	for (int type = 0; type <= kMaxModelType; ++type)
		for (int layout : {5, 8, 9, 10, 11, 12, 13})
		{
			const Image image = unitImage(type, layout);
			// A new holder for each image, so no load can lean on what an earlier one left behind.
			PresetHandler holder;
			EXPECT_EQ(holder.loadPresetFromBytes(image.data(), image.size()), type)
			    << "model " << type << " layout " << layout << ": " << holder.refusalDetail;
		}
}

} // namespace
