// Whole pictures of a small artwork in each colour mode and with gradients,
// compared with reviewed images.

#include "tests/toolkit/TestArtwork.h"

#include "tests/toolkit/GoldenImage.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

// A unit-like drawing: housing first (the shape mode 0 recolours), a jack
// with ring and opening, a lamp, a curved cable, a translucent shadow.
const std::vector<TestShape> kUnit = {
    {"M 10 20 L 150 20 C 156 20 160 24 160 30 L 160 90 C 160 96 156 100 150 100 L 10 100 "
     "C 4 100 0 96 0 90 L 0 30 C 0 24 4 20 10 20 Z ",
     0xCE1C1CFF},
    {"M 0 40 L 160 40 L 160 44 L 0 44 Z ", 0xE8A0A0FF},
    {nullptr, 0x8C8C8CFF, nullptr, nullptr, nullptr, {50, 60, 24, 24}},
    {nullptr, 0xD8D8D8FF, nullptr, nullptr, nullptr, {50, 60, 16, 16}},
    {"m 42,60 a 8,8 0 0 1 16,0 a 8,8 0 0 1 -16,0 z ", 0x141414FF},
    {"M 110 50 L 140 50 L 140 62 L 110 62 Z ", 0x30E030FF},
    {"m 100,80 c 10,-20 30,20 50,0 s 10,-10 10,-30 ", 0x000000FF},
    {"M 4 104 L 156 104 L 150 112 L 10 112 Z ", 0x00000057},
};

const std::vector<TestShape> kGradientShapes = {
    {"M 0 0 L 160 0 L 160 120 L 0 120 Z ", 0x000000FF, nullptr, nullptr, "sky"},
    {nullptr, 0x000000FF, nullptr, nullptr, "glow", {80, 60, 50, 30}},
    {"M 20 100 L 140 100 L 140 110 L 20 110 Z ", 0x000000FF, nullptr, nullptr, "bar"},
};

const std::vector<TestGradient> kGradientRows = {
    {"sky", false, 0x2050C0FF, 0xF0D080FF, {0, 0, 0, 120}, {}},
    {"glow", true, 0xFFFFFFFF, 0xC02020FF, {80, 60, 30, 0, 0}, QVMatrix{5.f / 3, 0, 0, 1, 0, 0}},
    {"bar", false, 0x202020FF, 0xE0E0E0FF, {20, 140, 0, 0}, {}},
};

struct GoldenCase
{
	const char* name;
	bool gradients;
	int mode;
	CColor colour;
	float dim;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class Golden : public testing::TestWithParam<GoldenCase>
{};

TEST_P(Golden, MatchesTheReviewedImage)
{
	const GoldenCase& c = GetParam();
	TestArtwork art(c.gradients ? kGradientShapes : kUnit,
	                c.gradients ? kGradientRows : std::vector<TestGradient>{});
	Canvas canvas(240, 150);
	art.buildPaths(canvas.get());
	ASSERT_TRUE(art.draw(canvas.get(), CRect(0, 0, 240, 150), 3, c.colour, false, c.mode, CRect(), 0,
	                     CPoint(), c.dim));
	canvas->endDraw();
	EXPECT_TRUE(matchesGolden(canvas.context->getBitmap(), c.name));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Golden,
    testing::Values(GoldenCase{"mode0_own_colours", false, 0, CColor(255, 255, 255, 0), 0},
                    GoldenCase{"mode0_housing_blue_dimmed", false, 0, CColor(0, 117, 255, 255), 0.6f},
                    GoldenCase{"mode1_tint_blue", false, 1, CColor(0, 117, 255, 255), 0},
                    GoldenCase{"mode1_tint_white", false, 1, CColor(255, 255, 255, 255), 0},
                    GoldenCase{"mode2_plain_grey", false, 2, CColor(60, 60, 60, 255), 0.5f},
                    GoldenCase{"gradients_own", true, 0, CColor(255, 255, 255, 0), 0},
                    GoldenCase{"gradients_tint_green", true, 1, CColor(0, 200, 0, 255), 0}));

} // namespace
