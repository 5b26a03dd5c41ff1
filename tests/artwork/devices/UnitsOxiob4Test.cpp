// The four-jack I/O unit drawings as their views use them: tinted toward
// every unit colour the housing takes the colour while holes, faces and
// lenses stay grey and the shadow stays translucent; and the routing view's
// lamp boxes and the transformer page's buttons, placed at their fixed
// fractions, land on the sockets the drawings put there.

#include "artwork/SVGPathView.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"
#include "tests/artwork/ContractReader.h"
#include "tests/support/ProgramPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

struct Rgba
{
	int r, g, b, a;
	int spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
};

// Hue in degrees (0 red, 120 green, 240 blue) of a colour with some spread.
double hue(int r, int g, int b)
{
	const int hi = std::max({r, g, b}), d = hi - std::min({r, g, b});
	double h = hi == r ? double(g - b) / d : hi == g ? 2.0 + double(b - r) / d : 4.0 + double(r - g) / d;
	h *= 60;
	return h < 0 ? h + 360 : h;
}

double hueDistance(double a, double b)
{
	const double d = std::abs(a - b);
	return std::min(d, 360 - d);
}

Rgba pixel(CBitmap* bitmap, CPoint p)
{
	const uint32_t v = bitmap->getPixel(int(p.x), int(p.y));
	return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255), int(v >> 24)};
}

// Where a drawing's frame lies in a rect of its own proportions.
struct Placed
{
	CRect frame;
	CRect dest;

	CPoint at(double x, double y) const
	{
		const double s = dest.getWidth() / frame.getWidth();
		return CPoint(dest.left + (x - frame.left) * s, dest.top + (y - frame.top) * s);
	}
};

int placeIndex(const std::string& cls, const std::string& place)
{
	static const auto places =
	    artcontract::readPlaces(test_support::programPath(NB_ARTWORK_DIR) / "generated");
	auto it = places.find({cls, place});
	return it == places.end() ? -1 : it->second;
}

class ArtworkUnitsOxiob4 : public testing::Test
{
protected:
	void SetUp() override
	{
		probe = COffscreenContext::create(CPoint(8, 8));
		ASSERT_TRUE(probe);
		frontFrame = store.mSVG_OXIOB4_FRONT.getBounds(probe);
		backFrame = store.mSVG_OXIOB4_BACK.getBounds(probe);
		ASSERT_GT(frontFrame.getWidth(), 0);
		ASSERT_GT(backFrame.getWidth(), 0);
	}

	// The box of the shape that stands for a listed place.
	CRect placeBox(QVPathContainer& art, const std::string& cls, const std::string& place)
	{
		const int i = placeIndex(cls, place);
		EXPECT_GE(i, 0) << cls << " " << place;
		if (i < 0 || size_t(i) >= art.getPaths().size())
			return CRect();
		return art.getPaths()[size_t(i)].path->getBoundingBox();
	}

	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	SharedPointer<COffscreenContext> probe;
	CRect frontFrame, backFrame;
};

// --- Tint ----------------------------------------------------------------

struct TintCase
{
	const char* name;
	CColor unit;
	bool saturated; // the unit colour has a hue the housing must take
};

const TintCase kUnitColours[] = {
    {"red", CColor(196, 0, 0, 255), true},        {"blue", CColor(0, 117, 255, 255), true},
    {"green", CColor(0, 255, 0, 255), true},      {"yellow", CColor(255, 255, 0, 255), true},
    {"white", CColor(255, 255, 255, 255), false}, {"black", CColor(0, 0, 0, 255), false},
    {"grey", CColor(127, 127, 127, 255), false}};

struct Probe
{
	const char* what;
	double x, y;
};

// Artwork points: housing face, and parts that must stay neutral.
const Probe kFrontHousing[] = {{"face between jacks 1 and 2", 410, 110}, {"face right of jack 4", 1150, 220}};
const Probe kFrontNeutral[] = {
    {"hole 1", 283.43, 219.75}, {"hole 4", 1043.79, 220.24}, {"ring 2 top", 537.5, 163}};
const Probe kBackHousing[] = {{"face top", 600, 120}, {"face right end", 930, 200}};
const Probe kBackNeutral[] = {{"left DIN face", 404.44, 202.47},
                              {"lamp 2 lens", 515.6, 202},
                              {"USB opening", 571.5, 262},
                              {"DC pin", 695.5, 230.8},
                              {"right DIN face", 822.42, 202.46}};

void expectTint(QVPathContainer& art, const CRect& frame, const TintCase& tc,
                const std::vector<Probe>& housing, const std::vector<Probe>& neutral, const Probe& shadow)
{
	const int width = 1200;
	const int height = int(width * frame.getHeight() / frame.getWidth()) + 2;
	auto context = COffscreenContext::create(CPoint(width, height));
	ASSERT_TRUE(context);
	const Placed placed{frame, CRect(0, 0, width, width * frame.getHeight() / frame.getWidth())};
	context->beginDraw();
	EXPECT_TRUE(art.draw(context, placed.dest, 10, tc.unit, false, 1));
	context->endDraw();
	CBitmap* bitmap = context->getBitmap();
	for (const Probe& p : housing)
	{
		SCOPED_TRACE(p.what);
		const Rgba px = pixel(bitmap, placed.at(p.x, p.y));
		EXPECT_EQ(px.a, 255);
		if (!tc.saturated)
		{
			EXPECT_LE(px.spread(), 12) << "the housing keeps no hue of its own";
			continue;
		}
		EXPECT_GT(px.spread(), 60) << "the housing stays saturated";
		EXPECT_LT(hueDistance(hue(px.r, px.g, px.b), hue(tc.unit.red, tc.unit.green, tc.unit.blue)), 12)
		    << "the housing takes the unit's hue";
	}
	for (const Probe& p : neutral)
	{
		SCOPED_TRACE(p.what);
		const Rgba px = pixel(bitmap, placed.at(p.x, p.y));
		EXPECT_EQ(px.a, 255);
		EXPECT_LE(px.spread(), 16) << "sockets, lenses and openings stay grey";
	}
	const Rgba s = pixel(bitmap, placed.at(shadow.x, shadow.y));
	EXPECT_GT(s.a, 0) << shadow.what;
	EXPECT_LT(s.a, 255) << shadow.what << " keeps its translucency";
}

TEST_F(ArtworkUnitsOxiob4, TintedHousingTakesTheUnitColourWhileSocketsStayGrey)
{
	for (const TintCase& tc : kUnitColours)
	{
		SCOPED_TRACE(tc.name);
		{
			SCOPED_TRACE("front");
			expectTint(store.mSVG_OXIOB4_FRONT, frontFrame, tc,
			           {std::begin(kFrontHousing), std::end(kFrontHousing)},
			           {std::begin(kFrontNeutral), std::end(kFrontNeutral)},
			           {"shadow beyond the left end", 40, 365.5});
		}
		{
			SCOPED_TRACE("back");
			expectTint(store.mSVG_OXIOB4_BACK, backFrame, tc,
			           {std::begin(kBackHousing), std::end(kBackHousing)},
			           {std::begin(kBackNeutral), std::end(kBackNeutral)},
			           {"shadow beyond the right end", 975, 321.5});
		}
	}
}

// --- Places under the routing view -----------------------------------------

// The routing view's proportions and its two halves; the drawings stand on
// the bottom edge of their halves, filling the width.
constexpr double kViewWidth = 1308.704, kViewHeight = 400.0; // aspect 3.27176
// Transformer page: a 138:36 picture rect at the bottom right of the left
// half; buttons at its left edge plus fraction times its width, the back's
// places written as 1 + fraction. Layout class 8's values serve model 8.
constexpr double kPictureAspect = 138.0 / 36;

struct ButtonCase
{
	const char* place;
	bool back;
	double fraction;
};

const ButtonCase kModel8Buttons[] = {{"jack1", false, 0.2156},   {"jack2", false, 0.4187},
                                     {"jack3", false, 0.6222},   {"jack4", false, 0.8233},
                                     {"din_left", true, 1.2442}, {"usb", true, 1.5024},
                                     {"din_right", true, 1.7835}};

// Routing panel lamps for layout class 8, models other than 10: width,
// height, centre x, centre y as fractions of the whole routing view.
struct LampCase
{
	const char* place;
	double w, h, fx, fy;
};

const LampCase kModel8Lamps[] = {{"usb", 0.017, 0.02, 0.742, 0.9},
                                 {"usb", 0.017, 0.02, 0.757, 0.9},
                                 {"din_left", 0.035, 0.02, 0.62, 0.9},
                                 {"din_right", 0.035, 0.02, 0.89, 0.9}};

class RoutingPlaces : public ArtworkUnitsOxiob4
{
protected:
	void SetUp() override
	{
		ArtworkUnitsOxiob4::SetUp();
		const CRect view(0, 0, kViewWidth, kViewHeight);
		left = CRect(view.left, view.top, view.left + view.getWidth() / 2, view.bottom);
		right = left;
		right.offset(left.getWidth(), 0);
		// Where the views put the two drawings (the draw reports it
		// without a context to draw into).
		store.mSVG_OXIOB4_FRONT.draw(nullptr, left, 10, CColor(196, 0, 0, 255), false, 1, frontFrame, 0,
		                             CPoint(), 0, &frontAt);
		store.mSVG_OXIOB4_BACK.draw(nullptr, right, 10, CColor(196, 0, 0, 255), false, 1, backFrame, 0,
		                            CPoint(), 0, &backAt);
		// The half is narrower than 138:36, so the picture rect spans its width.
		const double h = left.getWidth() / kPictureAspect;
		ASSERT_LT(h, left.getHeight());
		picture = CRect(left.left, left.bottom - h, left.right, left.bottom);
	}

	// The x range on screen of a place of the front or the back.
	std::pair<double, double> onScreen(bool back, const std::string& place)
	{
		QVPathContainer& art =
		    back ? static_cast<QVPathContainer&>(store.mSVG_OXIOB4_BACK) : store.mSVG_OXIOB4_FRONT;
		const CRect frame = back ? backFrame : frontFrame;
		const CRect at = back ? backAt : frontAt;
		const CRect box = placeBox(art, back ? "SVG_OXIOB4_BACK" : "SVG_OXIOB4_FRONT", place);
		const double s = at.getWidth() / frame.getWidth();
		return {at.left + (box.left - frame.left) * s, at.left + (box.right - frame.left) * s};
	}

	CRect left, right, frontAt, backAt, picture;
};

TEST_F(RoutingPlaces, DrawingsFillTheirHalvesOnTheBottomEdge)
{
	EXPECT_NEAR(frontAt.left, left.left, 1e-3);
	EXPECT_NEAR(frontAt.right, left.right, 1e-3);
	EXPECT_NEAR(frontAt.bottom, left.bottom, 1e-3);
	EXPECT_NEAR(backAt.left, right.left, 1e-3);
	EXPECT_NEAR(backAt.right, right.right, 1e-3);
	EXPECT_NEAR(backAt.bottom, right.bottom, 1e-3);
}

TEST_F(RoutingPlaces, TransformerButtonsOfModel8LandOnTheirSockets)
{
	for (const ButtonCase& b : kModel8Buttons)
	{
		SCOPED_TRACE(b.place);
		const double x = picture.left + b.fraction * picture.getWidth();
		const auto [x0, x1] = onScreen(b.back, b.place);
		// Inside the hole or socket face, and near its middle.
		EXPECT_GT(x, x0);
		EXPECT_LT(x, x1);
		EXPECT_NEAR(x, (x0 + x1) / 2, 0.1 * (x1 - x0));
	}
}

TEST_F(RoutingPlaces, LampsOfModel8SitOnTheDinSocketsAndEitherSideOfUsb)
{
	const CRect view(0, 0, kViewWidth, kViewHeight);
	std::vector<double> usbLamps;
	for (const LampCase& l : kModel8Lamps)
	{
		SCOPED_TRACE(l.place);
		const double cx = view.left + l.fx * view.getWidth(), w = l.w * view.getWidth();
		const auto [x0, x1] = onScreen(true, l.place);
		EXPECT_GE(cx - w / 2, x0) << "the lamp box lies over the socket";
		EXPECT_LE(cx + w / 2, x1) << "the lamp box lies over the socket";
		if (std::string(l.place) == "usb")
			usbLamps.push_back(cx);
	}
	const auto [u0, u1] = onScreen(true, "usb");
	ASSERT_EQ(usbLamps.size(), 2u);
	EXPECT_LT(usbLamps[0], (u0 + u1) / 2);
	EXPECT_GT(usbLamps[1], (u0 + u1) / 2);
}

// Model 10 shares layout class 8's jack fractions, but its routing view
// shows the second revision's drawing across the whole view, whose jacks lie
// elsewhere: its buttons sit off those jacks, and both keep their places
// (the drawing is not moved to the buttons, nor the buttons to it).
TEST_F(RoutingPlaces, Model10JackButtonsStayOffTheSecondRevisionJacks)
{
	const std::vector<std::string> finished = artcontract::countedClasses(
	    artcontract::readContractFolder(test_support::programPath(NB_ARTWORK_DIR) / "contract"));
	if (std::find(finished.begin(), finished.end(), "SVG_OXIOB4R2") == finished.end() ||
	    placeIndex("SVG_OXIOB4R2", "jack_ring_1") < 0)
		GTEST_SKIP() << "the second revision's drawing is not finished yet";
	QVPathContainer& r2 = store.mSVG_OXIOB4R2;
	const CRect frame = r2.getBounds(probe);
	CRect at;
	r2.draw(nullptr, CRect(0, 0, kViewWidth, kViewHeight), 10, CColor(255, 255, 255, 0), false, 0, frame, 0,
	        CPoint(), 0, &at);
	// The jack rings' listed centres as fractions of the view's left half.
	const double halfFractions[] = {0.244, 0.437, 0.631, 0.825};
	for (int k = 0; k < 4; ++k)
	{
		SCOPED_TRACE(k + 1);
		const CRect ring = placeBox(r2, "SVG_OXIOB4R2", "jack_ring_" + std::to_string(k + 1));
		const double s = at.getWidth() / frame.getWidth();
		const double ringX = at.left + ((ring.left + ring.right) / 2 - frame.left) * s;
		const double button = picture.left + kModel8Buttons[k].fraction * picture.getWidth();
		EXPECT_NEAR((ringX - left.left) / left.getWidth(), halfFractions[k], 0.002);
		EXPECT_NEAR((button - ringX) / left.getWidth(), kModel8Buttons[k].fraction - halfFractions[k], 0.002);
	}
}

} // namespace
