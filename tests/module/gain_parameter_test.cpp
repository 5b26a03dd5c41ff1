// The gain parameter: its info, and its value shown and read as decibels.
#include "module/GainParameter.h"

#include <gtest/gtest.h>

#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Checks the gain parameter's description and its conversions between a normalized value and
// decibel text. Shown decibels are 20 * log10(value), and reading goes the other way but ignores
// the sign typed.
TEST(GainParameter, InfoAndInitialValue)
{
	Notaboard::GainParameter gain(ParameterInfo::kCanAutomate, 0);
	const ParameterInfo& info = gain.getInfo();
	EXPECT_EQ(std::u16string(info.title), u"Gain");
	EXPECT_EQ(std::u16string(info.units), u"dB");
	EXPECT_EQ(info.stepCount, 0);
	EXPECT_EQ(info.defaultNormalizedValue, 0.5);
	EXPECT_EQ(info.unitId, 1);
	EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate);
	// The starting value is full gain, unlike the default of 0.5 in the info.
	EXPECT_EQ(gain.getNormalized(), 1.0);
}

TEST(GainParameter, ShowsDecibels)
{
	Notaboard::GainParameter gain(ParameterInfo::kCanAutomate, 0);
	// The floor is inclusive: 0.0001 would be -80 dB and shows as -oo, while 0.00011 still shows
	// its number, -79.17.
	const struct
	{
		ParamValue value;
		const char16_t* shown;
	} cases[] = {{0.5, u"-6.02"},  {1.0, u"0.00"}, {0.1, u"-20.00"},
	             {0.0001, u"-oo"}, {0.0, u"-oo"},  {0.00011, u"-79.17"}};
	for (const auto& c : cases)
	{
		String128 shown;
		gain.toString(c.value, shown);
		EXPECT_EQ(std::u16string(shown), c.shown) << c.value;
	}
}

TEST(GainParameter, ReadsDecibelsAsNegative)
{
	Notaboard::GainParameter gain(ParameterInfo::kCanAutomate, 0);
	// Typed 40 counts as -40 dB, so 10^(-40/20) gives 0.01; no entry can exceed 1.0.
	const struct
	{
		const char16_t* typed;
		ParamValue expected;
	} cases[] = {{u"-6.02", 0.500035}, {u"6.02", 0.500035}, {u"0", 1.0}, {u"-20", 0.1}, {u"40", 0.01}};
	for (const auto& c : cases)
	{
		ParamValue v = -1;
		ASSERT_TRUE(gain.fromString(c.typed, v)) << std::string(c.typed, c.typed + 1);
		EXPECT_NEAR(v, c.expected, 1e-5);
	}
	// Refused text leaves the caller's value untouched; even the -oo that toString shows is not
	// read back.
	for (const char16_t* bad : {u"", u"loud", u"nan", u"-oo"})
	{
		ParamValue v = -1;
		EXPECT_FALSE(gain.fromString(bad, v));
		EXPECT_EQ(v, -1);
	}
}

} // namespace
