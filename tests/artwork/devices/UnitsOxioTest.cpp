// The I/O unit drawings as the views use them: the three-jack front and
// back tinted toward a unit colour (housing takes the hue, sockets and
// ports stay grey, shadows stay translucent); the second revision drawn in
// its own colours; and the places the routing panel's lamps and the
// transformer page's buttons take, as fractions of the routing view, landing
// on the sockets, ports and indicator bars of the drawings.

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

// The box of a place as the contract lists it.
CRect contractPlace(const std::string& cls, const std::string& place)
{
	for (const artcontract::Record& r :
	     artcontract::readContractFolder(test_support::programPath(NB_ARTWORK_DIR) / "contract"))
		if (r.kind == "place" && r.cls == cls && r.fields[0] == place)
			return CRect(r.number(1), r.number(2), r.number(3), r.number(4));
	ADD_FAILURE() << "no place " << place << " of " << cls << " in the contract";
	return CRect();
}

// Draws an artwork into an image of its aspect and reads pixels under
// artwork points; every draw must succeed.
struct Drawn : arttest::DrawnArtwork
{
	using DrawnArtwork::DrawnArtwork;
	void draw(CColor colour, int colourMode) { EXPECT_TRUE(DrawnArtwork::draw(colour, colourMode)); }
};

using arttest::Pixel;

// --- Tint ----------------------------------------------------------------

struct TintCase
{
	const char* cls;
	CPoint housing; // plain housing face
	CPoint port;    // a light grey part of a socket or port
	CPoint shadow;  // covered by one translucent ground shadow only
};

void PrintTo(const TintCase& c, std::ostream* os) { *os << c.cls; }

class UnitsOxioTint : public testing::TestWithParam<TintCase>
{
protected:
	void SetUp() override { ASSERT_NE(d.art, nullptr); }
	Drawn d{GetParam().cls};
};

TEST_P(UnitsOxioTint, TowardBlueTheHousingTurnsBlueAndThePortStaysGrey)
{
	d.draw(CColor(0, 117, 255, 255), 1);
	const Pixel housing = d.at(GetParam().housing);
	EXPECT_EQ(housing.a, 255);
	EXPECT_GT(housing.b, housing.r + 60) << housing.r << " " << housing.g << " " << housing.b;
	EXPECT_GT(housing.b, housing.g);
	const Pixel port = d.at(GetParam().port);
	EXPECT_EQ(port.a, 255);
	EXPECT_GT(port.g, 100) << "the probe should sit on light metal";
	EXPECT_LE(port.spread(), 12) << port.r << " " << port.g << " " << port.b;
}

TEST_P(UnitsOxioTint, TowardWhiteOrBlackTheHousingTurnsGreyAndShadowsStayTranslucent)
{
	int lightness[2];
	int k = 0;
	for (CColor colour : {CColor(255, 255, 255, 255), CColor(0, 0, 0, 255)})
	{
		SCOPED_TRACE(colour.red);
		d.draw(colour, 1);
		const Pixel housing = d.at(GetParam().housing);
		EXPECT_EQ(housing.a, 255);
		EXPECT_LE(housing.spread(), 3) << housing.r << " " << housing.g << " " << housing.b;
		lightness[k++] = housing.g;
		const Pixel shadow = d.at(GetParam().shadow);
		EXPECT_GT(shadow.a, 0);
		EXPECT_LT(shadow.a, 128);
		EXPECT_LE(shadow.spread(), 3);
	}
	EXPECT_GT(lightness[0], lightness[1] + 40) << "a white unit's housing is lighter than a black one's";
}

INSTANTIATE_TEST_SUITE_P(Drawings, UnitsOxioTint,
                         testing::Values(TintCase{"SVG_OXIO", {600, 470}, {420.8, 412.4}, {140, 534}},
                                         TintCase{"SVG_OXIO_BACK", {450, 200}, {465.6, 252}, {145, 337}}),
                         [](const testing::TestParamInfo<TintCase>& info) {
	                         return std::string(info.param.cls);
                         });

// --- The second revision in its own colours ----------------------------------

TEST(UnitsOxioOwnColours, SecondRevisionKeepsItsFacesAndIsGreyThroughout)
{
	Drawn d("SVG_OXIOB4R2");
	ASSERT_NE(d.art, nullptr);
	const CPoint backFace(1400, 150), frontFace(500, 160);

	// As the routing view draws it: mode 0 with the colour that is no colour.
	d.draw(CColor(255, 255, 255, 0), 0);
	for (CPoint p : {backFace, frontFace})
	{
		const Pixel face = d.at(p);
		EXPECT_EQ(face.a, 255);
		EXPECT_EQ(face.r, 0x1B);
		EXPECT_EQ(face.g, 0x1B);
		EXPECT_EQ(face.b, 0x1B);
	}
	const CBitmap* bitmap = d.context->getBitmap();
	int coloured = 0;
	for (int y = 0; y < int(bitmap->getHeight()); ++y)
		for (int x = 0; x < int(bitmap->getWidth()); ++x)
		{
			const uint32_t v = bitmap->getPixel(x, y);
			const int r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
			coloured += std::max({r, g, b}) - std::min({r, g, b}) > 12;
		}
	EXPECT_EQ(coloured, 0);

	// Any real colour in mode 0 would take over the first shape, the back
	// face; the front face is not the first shape and keeps its grey.
	d.draw(CColor(196, 0, 0, 255), 0);
	EXPECT_GT(d.at(backFace).r, 150);
	EXPECT_EQ(d.at(frontFace).r, 0x1B);
}

// --- Lamps and buttons on the routing view ----------------------------------

// The routing view's rectangle: its aspect is 3.27176.
const CRect kView(0, 0, 654.352, 200);
const CRect kLeftHalf(0, 0, 327.176, 200), kRightHalf(327.176, 0, 654.352, 200);

// The view's rectangle mapped into a drawing's units through the fit the
// view uses (alignment 10, bottom edges aligned, centred across).
CRect inDrawing(CRect r, const CRect& frame, const CRect& target)
{
	CGraphicsTransform toView;
	QVPathContainer::createTransform(&toView, frame, target, 0, 0, 10, 0, CPoint());
	return toView.inverse().transform(r);
}

struct Landing
{
	const char* what;
	const char* cls; // the drawing it lands on
	CRect target;    // where the routing view draws that drawing
	bool lamp;       // a lamp box (w, h, fx, fy of the view) or a button x (fx of the picture rectangle)
	double w, h, fx, fy;
	double aspect;     // buttons: the proportions of the transformer page's picture rectangle
	const char* place; // the contract place it must land on
};

void PrintTo(const Landing& c, std::ostream* os) { *os << c.what; }

class UnitsOxioLanding : public testing::TestWithParam<Landing>
{};

TEST_P(UnitsOxioLanding, FallsOnItsPlaceInTheDrawing)
{
	const Landing& c = GetParam();
	Drawn d(c.cls);
	ASSERT_NE(d.art, nullptr);
	const CRect place = contractPlace(c.cls, c.place);
	CRect spot;
	if (c.lamp)
	{
		const CPoint centre(kView.left + c.fx * kView.getWidth(), kView.top + c.fy * kView.getHeight());
		const double w = c.w * kView.getWidth(), h = c.h * kView.getHeight();
		spot = inDrawing(CRect(centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2),
		                 d.frame, c.target);
	}
	else
	{
		// The largest rectangle of the picture's proportions in the left
		// half, bottom right; the button is centred at its left edge plus the
		// fraction times its width (fractions beyond 1 reach the right half).
		const double w = std::min(kLeftHalf.getWidth(), kLeftHalf.getHeight() * c.aspect);
		const double x = kLeftHalf.right - w + c.fx * w;
		spot = inDrawing(CRect(x, kView.top, x, kView.bottom), d.frame, c.target);
	}
	const CPoint centre = spot.getCenter();
	EXPECT_GE(centre.x, place.left);
	EXPECT_LE(centre.x, place.right);
	if (!c.lamp)
		return;
	const std::string cls = c.cls;
	if (cls == "SVG_OXIOB4R2")
	{
		// The lamps light the indicator bars.
		EXPECT_GE(centre.y, place.top);
		EXPECT_LE(centre.y, place.bottom);
		return;
	}
	// Layout class 2: the lamps sit on the gold face under their socket or
	// port, clear of the sockets, the port's recess and the arrow marks.
	const CRect face(172.0, 178.0, 780.0, 330.0);
	EXPECT_TRUE(face.pointInside(spot.getTopLeft()) && face.pointInside(spot.getBottomRight()))
	    << spot.left << " " << spot.top << " " << spot.right << " " << spot.bottom;
	for (const char* other : {"din_left_surround", "usb_recess", "din_right_surround"})
	{
		const CRect o = contractPlace(cls, other);
		EXPECT_FALSE(o.rectOverlap(spot)) << other;
	}
	for (const CRect& arrow : {CRect(196.42, 276.92, 254.30, 313.99), CRect(706.92, 276.92, 764.79, 313.99)})
		EXPECT_FALSE(arrow.rectOverlap(spot));
}

INSTANTIATE_TEST_SUITE_P(
    RoutingView, UnitsOxioLanding,
    testing::Values(
        // Layout class 2: the panel's lamps over the back drawing in the right half.
        Landing{"Class2Lamp0", "SVG_OXIO_BACK", kRightHalf, true, 0.017, 0.02, 0.7445, 0.9, 0, "usb_opening"},
        Landing{"Class2Lamp1", "SVG_OXIO_BACK", kRightHalf, true, 0.017, 0.02, 0.7595, 0.9, 0, "usb_opening"},
        Landing{"Class2Lamp2", "SVG_OXIO_BACK", kRightHalf, true, 0.035, 0.02, 0.627, 0.9, 0,
                "din_left_face"},
        Landing{"Class2Lamp3", "SVG_OXIO_BACK", kRightHalf, true, 0.035, 0.02, 0.876, 0.9, 0,
                "din_right_face"},
        // Layout class 2: the transformer buttons, 138:45.
        Landing{"Class2Button1", "SVG_OXIO", kLeftHalf, false, 0, 0, 0.2345, 0, 138.0 / 45, "ring_1"},
        Landing{"Class2Button2", "SVG_OXIO", kLeftHalf, false, 0, 0, 0.5056, 0, 138.0 / 45, "ring_2"},
        Landing{"Class2Button3", "SVG_OXIO", kLeftHalf, false, 0, 0, 0.7752, 0, 138.0 / 45, "ring_3"},
        Landing{"Class2Button4", "SVG_OXIO_BACK", kRightHalf, false, 0, 0, 1.2686, 0, 138.0 / 45,
                "din_left_face"},
        Landing{"Class2Button5", "SVG_OXIO_BACK", kRightHalf, false, 0, 0, 1.519, 0, 138.0 / 45,
                "usb_opening"},
        // Model 10: the whole view; lamps on the indicator bars.
        Landing{"Model10Lamp0", "SVG_OXIOB4R2", kView, true, 0.017, 0.02, 0.775, 0.85, 0, "bar_usb"},
        Landing{"Model10Lamp1", "SVG_OXIOB4R2", kView, true, 0.017, 0.02, 0.79, 0.85, 0, "bar_usb"},
        Landing{"Model10Lamp2", "SVG_OXIOB4R2", kView, true, 0.035, 0.02, 0.618, 0.85, 0, "bar_din_in"},
        Landing{"Model10Lamp3", "SVG_OXIOB4R2", kView, true, 0.035, 0.02, 0.88, 0.85, 0, "bar_din_out"},
        // Model 10: the transformer buttons, 138:36. The jack buttons take the
        // first revision's fractions and sit off the jack centres, still on
        // the rings; the drawing keeps its listed places.
        Landing{"Model10Button1", "SVG_OXIOB4R2", kView, false, 0, 0, 0.2156, 0, 138.0 / 36, "jack_ring_1"},
        Landing{"Model10Button2", "SVG_OXIOB4R2", kView, false, 0, 0, 0.4187, 0, 138.0 / 36, "jack_ring_2"},
        Landing{"Model10Button3", "SVG_OXIOB4R2", kView, false, 0, 0, 0.6222, 0, 138.0 / 36, "jack_ring_3"},
        Landing{"Model10Button4", "SVG_OXIOB4R2", kView, false, 0, 0, 0.8233, 0, 138.0 / 36, "jack_ring_4"},
        Landing{"Model10Button5", "SVG_OXIOB4R2", kView, false, 0, 0, 1.235, 0, 138.0 / 36, "din_in_face"},
        Landing{"Model10Button6", "SVG_OXIOB4R2", kView, false, 0, 0, 1.5524, 0, 138.0 / 36, "usb_b"}),
    [](const testing::TestParamInfo<Landing>& info) { return std::string(info.param.what); });

} // namespace
