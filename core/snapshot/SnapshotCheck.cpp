#include "core/snapshot/SnapshotCheck.h"

#include "core/snapshot/SnapshotLayout.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>

namespace {

constexpr int kHighestPedalKind = 8;
constexpr int kHighestMode = 57;
// Channels are kept 1..16 (0 in the modes that count from zero); the jack
// page reads them in 17 steps from firmware 2.5 on, so one more passes.
constexpr int kHighestChannel = 17;
constexpr int kHighestNumber = 127;
constexpr int kHighestTranspose = 127;
constexpr int kHighestRuleChannel = 16;
constexpr int kHighestOperation = 2;
constexpr std::uint8_t kAnyBit = 0x80;
// Older layouts have no per-jack bytes and no rules: whatever is there is
// not theirs to check.
constexpr int kFirstLayoutWithPerJackBytes = 9;
constexpr int kFirstLayoutWithRules = 11;

// A record the unit never wrote.
bool erased(const std::uint8_t* bytes, int n)
{
	return std::all_of(bytes, bytes + n, [](std::uint8_t b) { return b == 0xFF; });
}

template <std::size_t N>
bool oneOf(const std::uint8_t (&table)[N], std::uint8_t value)
{
	return std::find(std::begin(table), std::end(table), value) != std::end(table);
}

class Check
{
public:
	Check(char* why, std::size_t size) : why_(why), size_(size) {}

	// Always false, for `return refuse(...)`.
	bool refuse(const char* format, ...) __attribute__((format(printf, 2, 3)))
	{
		if (why_ && size_ > 0)
		{
			va_list args;
			va_start(args, format);
			std::vsnprintf(why_, size_, format, args);
			va_end(args);
		}
		return false;
	}

	// Outputs 0 and 1 sit at the same places in every pedal kind's page;
	// output 2 and the rest depend on the kind, which a unit may have
	// changed after the page was written, so they are left alone.
	bool page(const std::uint8_t* p, int jack)
	{
		if (erased(p, kPageSize))
			return true;
		for (int o = 0; o < 2; ++o)
		{
			if (p[1 + o] > kHighestChannel)
				return refuse("jack %d: MIDI channel %d", jack + 1, p[1 + o]);
			if (p[3 + o] > kHighestNumber)
				return refuse("jack %d: controller number %d", jack + 1, p[3 + o]);
			if ((p[6 + o] & 0x3F) > kHighestMode)
				return refuse("jack %d: output mode %d", jack + 1, p[6 + o] & 0x3F);
		}
		return true;
	}

	bool perJack(const std::uint8_t* b, int jack)
	{
		if (erased(b, kPerJackSize) || b[2] <= kHighestPedalKind)
			return true;
		return refuse("jack %d: pedal kind %d", jack + 1, b[2]);
	}

	// A channel or value with its "any" bit set is not read.
	bool rule(const std::uint8_t* r, int index)
	{
		if (erased(r, sizeof(Transformation)))
			return true;
		if (!oneOf(kRuleSourceTypes, r[0]))
			return refuse("transformer rule %d: message type 0x%02X", index + 1, r[0]);
		if (!(r[1] & kAnyBit) && r[1] > kHighestRuleChannel)
			return refuse("transformer rule %d: MIDI channel %d", index + 1, r[1]);
		if ((r[3] & 3) > kHighestOperation)
			return refuse("transformer rule %d: operation %d", index + 1, r[3] & 3);
		// 0xFF reads as no type chosen, like 0.
		if (r[4] != 0xFF && !oneOf(kRuleTargetTypes, r[4]))
			return refuse("transformer rule %d: message type 0x%02X", index + 1, r[4]);
		if ((r[5] & ~kAnyBit) > kHighestRuleChannel)
			return refuse("transformer rule %d: MIDI channel %d", index + 1, r[5] & ~kAnyBit);
		return true;
	}

private:
	char* why_;
	std::size_t size_;
};

} // namespace

bool checkSnapshotImage(const std::uint8_t* image, int type, std::size_t copied, char* why,
                        std::size_t whySize)
{
	Check check(why, whySize);
	const int family = familyOfType(type);
	if (family == kFamilyNone || copied < kHeaderSize)
		return check.refuse("no model");
	const int layout = image[0];
	if (image[4] > kHighestTranspose)
		return check.refuse("transpose %d", image[4]);
	const auto within = [&](int offset, int size) {
		return static_cast<std::size_t>(offset + size) <= copied;
	};
	for (int j = 0; j < jackCount(family); ++j)
	{
		const int block = jackBlockOffset(family, j);
		if (layout >= kFirstLayoutWithPerJackBytes && within(block, kPerJackSize) &&
		    !check.perJack(image + block, j))
			return false;
		for (int p = 0; p < kPagesPerJack; ++p)
		{
			const int page = pageOffset(family, j, p);
			if (within(page, kPageSize) && !check.page(image + page, j))
				return false;
		}
	}
	const int rules = globalBlockOffset(family) + kRulesOffset;
	if (layout >= kFirstLayoutWithRules && within(rules, 3 * static_cast<int>(sizeof(Transformation))))
		for (int k = 0; k < 3; ++k)
			if (!check.rule(image + rules + k * static_cast<int>(sizeof(Transformation)), k))
				return false;
	return true;
}
