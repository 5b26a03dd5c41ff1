// Parameters: clamping, default texts and the gain parameter's decibels.
#include "module/GainParameter.h"
#include "platform/vst3/sdk/parameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

std::u16string text(const Parameter& p, ParamValue v)
{
	String128 s;
	p.toString(v, s);
	return s;
}

TEST(Parameter, SetNormalizedClampsToTheUnitRange)
{
	const struct
	{
		ParamValue in, stored;
	} cases[] = {{0.3, 0.3},
	             {-1, 0},
	             {2, 1},
	             {1, 1},
	             {std::numeric_limits<double>::quiet_NaN(), 0},
	             {std::numeric_limits<double>::infinity(), 1}};
	for (const auto& c : cases)
	{
		Parameter p(u"P", 7, nullptr, 0.5);
		p.setNormalized(c.in);
		EXPECT_EQ(p.getNormalized(), c.stored) << c.in;
	}
	Parameter p(u"P", 7, nullptr, 0.5);
	EXPECT_FALSE(p.setNormalized(0.5));
	EXPECT_TRUE(p.setNormalized(0.6));
}

TEST(Parameter, DefaultTextsAndParsing)
{
	Parameter toggle(u"Bypass", 2, nullptr, 0, 1);
	EXPECT_EQ(text(toggle, 1.0), u"On");
	EXPECT_EQ(text(toggle, 0.5), u"Off");
	Parameter level(u"VuPPM", 1, nullptr, 0, 0, ParameterInfo::kIsReadOnly);
	EXPECT_EQ(text(level, 0.25), u"0.2500");
	ParamValue v = -1;
	EXPECT_TRUE(level.fromString(u"0.75", v));
	EXPECT_EQ(v, 0.75);
	EXPECT_FALSE(level.fromString(u"loud", v));
	EXPECT_EQ(v, 0.75);
}

TEST(ParameterContainer, IdsAreUnique)
{
	ParameterContainer container;
	ASSERT_NE(container.addParameter(u"A", nullptr, 0, 0, 0, 5), nullptr);
	EXPECT_EQ(container.addParameter(u"B", nullptr, 0, 0, 0, 5), nullptr);
	EXPECT_EQ(container.getParameterCount(), 1);
	EXPECT_EQ(container.getParameter(6), nullptr);
	EXPECT_EQ(container.getParameterByIndex(1), nullptr);
	container.removeAll();
	EXPECT_EQ(container.getParameter(5), nullptr);
}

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
	EXPECT_EQ(gain.getNormalized(), 1.0);
}

TEST(GainParameter, ShowsDecibels)
{
	Notaboard::GainParameter gain(ParameterInfo::kCanAutomate, 0);
	const struct
	{
		ParamValue value;
		const char16_t* shown;
	} cases[] = {{0.5, u"-6.02"},  {1.0, u"0.00"}, {0.1, u"-20.00"},
	             {0.0001, u"-oo"}, {0.0, u"-oo"},  {0.00011, u"-79.17"}};
	for (const auto& c : cases)
		EXPECT_EQ(text(gain, c.value), c.shown) << c.value;
}

TEST(GainParameter, ReadsDecibelsAsNegative)
{
	Notaboard::GainParameter gain(ParameterInfo::kCanAutomate, 0);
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
	for (const char16_t* bad : {u"", u"loud", u"nan", u"-oo"})
	{
		ParamValue v = -1;
		EXPECT_FALSE(gain.fromString(bad, v));
		EXPECT_EQ(v, -1);
	}
}

} // namespace
