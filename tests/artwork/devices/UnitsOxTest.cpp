// The unit drawings of layout classes 0 and 1 as the views use them:
// tinted toward a unit colour the housing takes its hue while openings stay
// grey and shadows stay translucent; the routing page's lamps, placed by
// fractions of the view, land on plain housing of the front drawings.

#include "artwork/SVGPathView.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"
#include "platform/gui/CGraphicsTransform.h"
#include "tests/artwork/ArtworkProbe.h"
#include "tests/artwork/ContractReader.h"
#include "tests/support/ProgramPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace VSTGUI;

namespace {

using arttest::Pixel;

// --- Tint ----------------------------------------------------------------

struct TintCase
{
	const char* cls;
	CPoint housing; // face of the housing, away from any detail
	CPoint opening; // a socket opening or receptacle cavity; (0, 0) where the drawing has none
	CPoint shadow;  // covered by one translucent ground shadow only
};

void PrintTo(const TintCase& c, std::ostream* os) { *os << c.cls; }

class UnitsOxTint : public testing::TestWithParam<TintCase>
{
protected:
	// Draws the artwork tinted toward colour into an image of its aspect.
	void drawTinted(CColor colour)
	{
		ASSERT_NE(drawn.art, nullptr);
		EXPECT_TRUE(drawn.draw(colour, 1));
	}

	Pixel at(CPoint p) const { return drawn.at(p); }

	arttest::DrawnArtwork drawn{GetParam().cls};
};

TEST_P(UnitsOxTint, TowardBlueTheHousingTurnsBlueAndTheOpeningStaysGrey)
{
	drawTinted(CColor(0, 117, 255, 255));
	const Pixel housing = at(GetParam().housing);
	EXPECT_EQ(housing.a, 255);
	EXPECT_GT(housing.b, housing.r + 60) << housing.r << " " << housing.g << " " << housing.b;
	EXPECT_GT(housing.b, housing.g);
	if (GetParam().opening != CPoint())
	{
		const Pixel opening = at(GetParam().opening);
		EXPECT_EQ(opening.a, 255);
		EXPECT_LE(opening.spread(), 12) << opening.r << " " << opening.g << " " << opening.b;
	}
}

TEST_P(UnitsOxTint, TowardRedTheHousingStaysRed)
{
	drawTinted(CColor(196, 0, 0, 255));
	const Pixel housing = at(GetParam().housing);
	EXPECT_GT(housing.r, housing.g + 60);
	EXPECT_GT(housing.r, housing.b + 60);
}

TEST_P(UnitsOxTint, TowardWhiteOrBlackEverythingTurnsGreyAndShadowsStayTranslucent)
{
	for (CColor colour : {CColor(255, 255, 255, 255), CColor(0, 0, 0, 255)})
	{
		SCOPED_TRACE(colour.red);
		drawTinted(colour);
		const Pixel housing = at(GetParam().housing);
		EXPECT_EQ(housing.a, 255);
		EXPECT_LE(housing.spread(), 3) << housing.r << " " << housing.g << " " << housing.b;
		const Pixel shadow = at(GetParam().shadow);
		EXPECT_GT(shadow.a, 0);
		EXPECT_LT(shadow.a, 128);
		EXPECT_LE(shadow.spread(), 3);
	}
	// The light housing of a white unit is lighter than that of a black one.
	drawTinted(CColor(255, 255, 255, 255));
	const int light = at(GetParam().housing).g;
	drawTinted(CColor(0, 0, 0, 255));
	EXPECT_GT(light, at(GetParam().housing).g + 40);
}

INSTANTIATE_TEST_SUITE_P(Drawings, UnitsOxTint,
                         testing::Values(TintCase{"SVG_OX_BACK", {90, 200}, {248, 205}, {48, 385}},
                                         TintCase{"SVG_OX_FRONT", {100, 250}, {311.9, 294}, {62, 425.5}},
                                         TintCase{"SVG_OXQ", {120, 290}, {339.1, 260}, {40, 506}},
                                         TintCase{"SVG_OXQ_FRONT", {300, 250}, {}, {60, 472}}),
                         [](const testing::TestParamInfo<TintCase>& info) {
	                         return std::string(info.param.cls);
                         });

// --- Lamps on plain housing ----------------------------------------------

struct LampCase
{
	int layoutClass;
	int index;
	double w, h, fx, fy; // the lamp table of the LED positions
	const char* front;
	const char* place; // the drawing's plain area under the lamp
	CRect area;        // that area as the drawing's description gives it
};

void PrintTo(const LampCase& c, std::ostream* os) { *os << "class " << c.layoutClass << " lamp " << c.index; }

// The routing view's rectangle: its aspect is 3.27176.
const CRect kView(0, 0, 654.352, 200);

// Where the routing view draws the front drawing: for class 0 the
// bottom-left quarter of the right half, for class 1 the right half.
CRect frontTarget(int layoutClass)
{
	const double w = kView.getWidth(), h = kView.getHeight();
	return layoutClass == 0 ? CRect(0.5 * w, 0.5 * h, 0.75 * w, h) : CRect(0.5 * w, 0, w, h);
}

// The lamp's rectangle in the view, mapped back into the drawing's units
// through the fit the view uses (alignment 10).
CRect lampInDrawing(const LampCase& c, const CRect& frame)
{
	const double w = kView.getWidth(), h = kView.getHeight();
	const CPoint centre(kView.left + c.fx * w, kView.top + c.fy * h);
	CRect lamp(centre.x - c.w * w / 2, centre.y - c.h * h / 2, centre.x + c.w * w / 2,
	           centre.y + c.h * h / 2);
	CGraphicsTransform toView;
	QVPathContainer::createTransform(&toView, frame, frontTarget(c.layoutClass), 0, 0, 10, 0, CPoint());
	return toView.inverse().transform(lamp);
}

bool isHousingRed(const CColor& c)
{
	double hue, saturation, lightness;
	c.toHSL(hue, saturation, lightness);
	return c.alpha == 255 && saturation >= 0.5 && (hue <= 10 || hue >= 350);
}

class UnitsOxLamps : public testing::TestWithParam<LampCase>
{};

TEST_P(UnitsOxLamps, FallOnPlainHousingOfTheFrontDrawing)
{
	const LampCase& c = GetParam();
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	QVPathContainer* art = arttest::artworkOf(store, c.front);
	ASSERT_NE(art, nullptr);
	auto context = COffscreenContext::create(CPoint(4, 4));
	const CRect lamp = lampInDrawing(c, art->getBounds(context));

	constexpr double kTol = 0.05;
	EXPECT_GE(lamp.left, c.area.left - kTol);
	EXPECT_GE(lamp.top, c.area.top - kTol);
	EXPECT_LE(lamp.right, c.area.right + kTol);
	EXPECT_LE(lamp.bottom, c.area.bottom + kTol);
	if (c.layoutClass == 0 && c.index == 0)
	{
		EXPECT_NEAR(lamp.getCenter().x, 268.94, 0.01);
		EXPECT_NEAR(lamp.getCenter().y, 377.54, 0.01);
	}

	// The drawing keeps that stretch plain: the named area covers the lamp,
	// and every shape reaching under the lamp is opaque housing red.
	const auto places = artcontract::readPlaces(test_support::programPath(NB_ARTWORK_DIR) / "generated");
	const auto p = places.find({c.front, c.place});
	ASSERT_NE(p, places.end());
	const std::vector<QVPathNode>& shapes = art->getPaths();
	ASSERT_LT(size_t(p->second), shapes.size());
	const CRect plain = shapes[size_t(p->second)].path->getBoundingBox();
	EXPECT_GE(lamp.left, plain.left - kTol);
	EXPECT_LE(lamp.right, plain.right + kTol);
	EXPECT_GE(lamp.top, plain.top - kTol);
	EXPECT_LE(lamp.bottom, plain.bottom + kTol);
	for (size_t i = 0; i < shapes.size(); ++i)
	{
		const CRect b = shapes[i].path->getBoundingBox();
		if (b.left < lamp.right && b.right > lamp.left && b.top < lamp.bottom && b.bottom > lamp.top)
		{
			EXPECT_TRUE(isHousingRed(shapes[i].colour)) << "shape " << i << " lies under the lamp";
		}
	}
}

INSTANTIATE_TEST_SUITE_P(
    RoutingView, UnitsOxLamps,
    testing::Values(
        LampCase{0, 0, 0.03, 0.025, 0.608, 0.93, "SVG_OX_FRONT", "lamp0", {230.75, 367.81, 307.13, 387.27}},
        LampCase{0, 1, 0.03, 0.025, 0.637, 0.93, "SVG_OX_FRONT", "lamp1", {304.58, 367.81, 380.95, 387.27}},
        LampCase{1, 0, 0.025, 0.023, 0.735, 0.93, "SVG_OXQ_FRONT", "lamp0", {661.1, 413.0, 731.8, 432.9}},
        LampCase{1, 1, 0.025, 0.023, 0.76, 0.93, "SVG_OXQ_FRONT", "lamp1", {731.8, 413.0, 802.5, 432.9}}),
    [](const testing::TestParamInfo<LampCase>& info) {
	    return "Class" + std::to_string(info.param.layoutClass) + "Lamp" + std::to_string(info.param.index);
    });

} // namespace
