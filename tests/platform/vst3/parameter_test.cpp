// Parameters: clamping, default texts, the container's ids.
#include "platform/vst3/sdk/parameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

std::u16string text(const Parameter& p, ParamValue v)
{
	// toString fills this fixed buffer; the returned string ends at its terminator.
	String128 s;
	p.toString(v, s);
	return s;
}

TEST(Parameter, SetNormalizedClampsToTheUnitRange)
{
	// Infinity clamps like any value that is too large. NaN compares false with both bounds, so
	// plain comparisons would let it through; it has to become 0.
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
		// A new parameter for each case, so no stored value carries over.
		Parameter p(u"P", 7, nullptr, 0.5);
		p.setNormalized(c.in);
		EXPECT_EQ(p.getNormalized(), c.stored) << c.in;
	}
	Parameter p(u"P", 7, nullptr, 0.5);
	// The result tells whether the value changed: 0.5 is already the default, 0.6 is new.
	EXPECT_FALSE(p.setNormalized(0.5));
	EXPECT_TRUE(p.setNormalized(0.6));
}

TEST(Parameter, DefaultTextsAndParsing)
{
	Parameter toggle(u"Bypass", 2, nullptr, 0, 1);
	EXPECT_EQ(text(toggle, 1.0), u"On");
	// With one step the text turns to On only above the middle; exactly 0.5 is still Off.
	EXPECT_EQ(text(toggle, 0.5), u"Off");
	Parameter level(u"VuPPM", 1, nullptr, 0, 0, ParameterInfo::kIsReadOnly);
	EXPECT_EQ(text(level, 0.25), u"0.2500");
	ParamValue v = -1;
	EXPECT_TRUE(level.fromString(u"0.75", v));
	EXPECT_EQ(v, 0.75);
	EXPECT_FALSE(level.fromString(u"loud", v));
	// A failed parse leaves the earlier value in place.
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
	// removeAll has to clear the lookup by id as well as the list.
	EXPECT_EQ(container.getParameter(5), nullptr);
}

} // namespace
