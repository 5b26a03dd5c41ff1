// The background panels: their looks, dirty marking and the inside panel's
// own size check.

#include "tests/toolkit/views/ViewsTestSupport.h"

#include "toolkit/views/QVPanels.h"

#include <gtest/gtest.h>

#include <functional>

using namespace views_test;

namespace {

// Panels are put into a headless 400 by 240 window, and the tests read single pixels of the
// rendered picture or the panels' state. Pixel positions are chosen just inside and just outside
// an expected edge, so a shift of one pixel shows. Two tests compare whole pictures: one sets
// partial repaints against a full drawing, the other sets a full drawing against a stored golden
// picture.
class Panels : public ::testing::Test
{
protected:
	HeadlessFrame window{400, 240};

	// Returns the pointer with its own type, so a test can go on to call the panel's setters. The
	// frame owns the view from here on.
	template <class T>
	T* add(T* view)
	{
		window.frame->addView(view);
		return view;
	}
};

TEST_F(Panels, AFramelessRoundPanelDrawsOnlyItsBackColour)
{
	const CColor back(30, 60, 90, 255);
	add(new QVRoundPanel(CRect(0, 0, 200, 100), CColor(255, 255, 255, 0), back, 0, 0, 1.f));
	auto image = window.render();
	// The points near the edges and corners would show a frame, a bevel or a rounded corner if one
	// were drawn; the middle alone would not.
	for (CPoint p : {CPoint(1, 1), CPoint(100, 50), CPoint(198, 98), CPoint(100, 1), CPoint(1, 50)})
		EXPECT_EQ(pixelAt(image, int(p.x), int(p.y)), back) << p.x << "," << p.y;
}

TEST_F(Panels, TheHighlightBarSitsCentredOnTheBottomEdge)
{
	auto* panel =
	    add(new QVRoundPanel(CRect(0, 0, 200, 100), CColor(255, 255, 255, 0), kWhiteCColor, 0, 0, 1.f));
	panel->highlight = true;
	auto image = window.render();
	// Alpha 76 over white leaves red at 255 and brings green to about 255 * (1 - 76 / 255) = 179,
	// which lies between the two limits below.
	const CColor bar = pixelAt(image, 100, 98);
	EXPECT_EQ(bar.red, 255);
	EXPECT_LT(bar.green, 200) << "red at alpha 76 over white";
	EXPECT_GT(bar.green, 150);
	EXPECT_EQ(pixelAt(image, 100, 95), kWhiteCColor) << "the bar is 3 % of the height: from y 97";
	EXPECT_EQ(pixelAt(image, 19, 98), kWhiteCColor) << "80 % of the width: from x 20";
	EXPECT_EQ(pixelAt(image, 180, 98), kWhiteCColor) << "to x 180";
	EXPECT_EQ(pixelAt(image, 20, 98), bar);
	EXPECT_EQ(pixelAt(image, 179, 99), bar);
}

TEST_F(Panels, StyleThreeFillsTheRoundedRectDimmedToAFifth)
{
	auto* panel = add(new QVRoundPanel(CRect(0, 0, 200, 100), kRedCColor, CColor(0, 0, 255, 255), 4, 0, 1.f));
	panel->setStyle(3);
	EXPECT_EQ(pixelAt(window.render(), 100, 50), CColor(0, 0, 255, 255));
	EXPECT_EQ(pixelAt(window.render(), 0, 0), CColor(0, 0, 255, 255)) << "no frame in style 3";
	panel->setDim(true);
	// With a transparent background the picture keeps the panel's own alpha. Over an opaque one
	// the pixel would have alpha 255 and a blended colour.
	window.frame->setBackgroundColor(kTransparentCColor);
	const CColor dimmed = pixelAt(window.render(), 100, 50);
	// A fifth of 255 is 51. Blue stays at 255, so dimming scales the alpha and not the colour.
	EXPECT_EQ(dimmed.alpha, 51);
	EXPECT_EQ(dimmed.blue, 255);
}

TEST_F(Panels, SettersMarkDirtyAsTheyShould)
{
	auto* panel = add(new QVRoundPanel(CRect(0, 0, 200, 100), kBlackCColor, kWhiteCColor, 1, 4, 1.f));
	struct Step
	{
		const char* what;
		std::function<void()> call;
		bool dirty;
	};
	// The order matters, because each step starts from the state the one before left: "the same
	// style" is the same only after "a new style" has run. Style, dim and glass mark the panel
	// dirty only on a change, while the back colour marks it even when the colour is equal.
	const Step steps[] = {
	    {"a new style", [&] { panel->setStyle(3); }, true},
	    {"the same style", [&] { panel->setStyle(3); }, false},
	    {"the same back colour", [&] { panel->setBackColor(kWhiteCColor); }, true},
	    {"dim on", [&] { panel->setDim(true); }, true},
	    {"dim on again", [&] { panel->setDim(true); }, false},
	    {"glass on", [&] { panel->setGlass(); }, true},
	    {"glass on again", [&] { panel->setGlass(); }, false},
	};
	for (const Step& s : steps)
	{
		// Cleared before each call, so the flag shows the effect of that call alone.
		panel->setDirty(false);
		s.call();
		EXPECT_EQ(panel->isDirty(), s.dirty) << s.what;
	}
	EXPECT_TRUE(panel->getDim());
}

TEST_F(Panels, TheInsidePanelInsetsHalfAScalerAndScalesItsRadius)
{
	// At scaler 2 the inset is 2 / 2 = 1 pixel on each side, and the radius is 5 * 2 = 10.
	add(new QVInsidePanel(CRect(0, 0, 100, 20), 2.f, kBlackCColor, 5, 0));
	auto image = window.render();
	EXPECT_EQ(pixelAt(image, 50, 0), kWhiteCColor) << "1 pixel off the top";
	EXPECT_EQ(pixelAt(image, 50, 10), kBlackCColor);
	EXPECT_EQ(pixelAt(image, 0, 10), kWhiteCColor) << "1 pixel off the left";
	EXPECT_EQ(pixelAt(image, 96, 10), kBlackCColor);
	EXPECT_EQ(pixelAt(image, 99, 10), kWhiteCColor) << "1 pixel off the right";
	// The corner circle has its centre at (11, 11), about 12 pixels from the middle of this pixel,
	// so radius 10 leaves it uncovered. An unscaled radius of 5 would have its centre at (6, 6)
	// and reach it.
	EXPECT_EQ(pixelAt(image, 2, 2), kWhiteCColor) << "the corner is rounded with radius 10";
}

TEST_F(Panels, TheInsidePanelFollowsTheWindowWithoutResizeHooks)
{
	// Counts the three resize hooks in one number, since the test expects none of them to run.
	class Probe : public QVInsidePanel
	{
	public:
		using QVInsidePanel::QVInsidePanel;
		int hooks = 0;
		void startResize() override { ++hooks; }
		void afterResize() override { ++hooks; }
		void doneResizing() override { ++hooks; }
	};
	auto* panel = add(new Probe(CRect(10, 20, 110, 40), 1.f, kBlackCColor, 5, 0));
	EXPECT_EQ(panel->width, 100) << "0 means the rect's width";
	window.render();
	window.resize(800, 480);
	// The window doubles from 400 to 800 wide, so each coordinate doubles: 10, 20, 110, 40 becomes
	// 20, 40, 220, 80.
	EXPECT_EQ(panel->getViewSize(), CRect(20, 40, 220, 80));
	EXPECT_EQ(panel->getMouseableArea(), CRect(20, 40, 220, 80));
	window.render();
	EXPECT_EQ(panel->hooks, 0);
	EXPECT_FALSE(panel->resizing);
	// The rectangle grew but the scaler did not: this panel's size check leaves it at the
	// constructor's value, where an ordinary toolkit view would report 2.
	EXPECT_DOUBLE_EQ(panel->scaler, 1.0);
}

TEST_F(Panels, CopiesKeepTheirSettings)
{
	auto* panel = add(new QVRoundPanel(CRect(0, 0, 200, 100), kBlackCColor, kRedCColor, 2, 6, 1.5f));
	panel->setStyle(1);
	panel->setGlass();
	auto* copy = static_cast<QVRoundPanel*>(panel->newCopy());
	EXPECT_EQ(copy->style, 1);
	EXPECT_TRUE(copy->glass);
	// The glass part holds a pointer to the view it belongs to. A plain member copy would leave it
	// pointing at the original, which may be gone before the copy is.
	EXPECT_EQ(copy->QVGlass::owner, copy);
	EXPECT_EQ(copy->backColour, kRedCColor);
	EXPECT_FLOAT_EQ(copy->cornerRadius, 6);
	copy->forget();
}

// A repaint of part of a round panel, as the window does it over its kept
// picture: inside the flat middle (whole and fractional rects), along a
// straight edge, across a rounded corner, across or just inside the bevel. Each shows what drawing the whole window
// shows, for an opaque bevelled face, translucent faces, a dimmed face at
// scale 2 with a translucent frame, and glass.
TEST_F(Panels, APartialRepaintShowsWhatTheWholeDrawingShows)
{
	// An opaque ground under the whole window gives the translucent panels above it something to
	// blend with.
	add(new QVPanel(CRect(0, 0, 400, 240), CColor(40, 90, 160), 1.f));
	add(new QVRoundPanel(CRect(10, 10, 390, 110), kTransparentCColor, CColor(51, 51, 51), 1, 2, 1.f));
	add(new QVRoundPanel(CRect(10, 120, 200, 230), kTransparentCColor, CColor(255, 255, 255, 16), 0, 1, 1.f));
	// Lies inside the panel before it, so a pixel here takes two translucent layers. Blending them
	// over the old picture instead of a freshly drawn ground would make it lighter with each
	// repaint.
	add(new QVRoundPanel(CRect(30, 140, 180, 210), kTransparentCColor, CColor(255, 255, 255, 16), 0, 10,
	                     1.f));
	auto* dimmed = add(new QVRoundPanel(CRect(210, 120, 390, 230), CColor(200, 0, 0, 128),
	                                    CColor(0, 200, 0, 100), 3, 4, 2.f));
	dimmed->setDim(true);
	auto* glassy =
	    add(new QVRoundPanel(CRect(250, 20, 380, 100), kBlackCColor, CColor(120, 130, 140), 2, 6, 1.f));
	glassy->setGlass();
	// Fills the kept picture once, so the paints in the loop only have to renew the invalid part.
	window.paint();
	// Some examples: 60, 30 to 120, 90 lies in the flat middle of the bevelled panel; 31.5, 141.5
	// to 60, 160 cuts the corner of radius 10 that starts at 30, 140; 199, 130 to 205, 150 crosses
	// the right edge at x 200. The fractional rects cover only part of their border pixels, which
	// must still come out whole.
	const CRect repaints[] = {
	    CRect(60, 30, 120, 90),      CRect(60.25, 30.5, 119.75, 89.4), CRect(8, 8, 30, 30),
	    CRect(100, 100, 160, 115),   CRect(60, 150, 150, 200),         CRect(31.5, 141.5, 60, 160),
	    CRect(260, 150, 340, 200),   CRect(212, 122, 240, 140),        CRect(280, 40, 350, 80),
	    CRect(255.5, 25.5, 300, 60), CRect(16.5, 40, 60, 60),          CRect(11.5, 40, 60, 60),
	    CRect(40, 11, 60, 30),       CRect(40, 121.5, 120, 150),       CRect(11, 121, 40, 140),
	    CRect(199, 130, 205, 150),   CRect(50, 141, 150, 160),
	};
	for (const CRect& r : repaints)
	{
		window.frame->invalidRect(r);
		CBitmap* shown = window.paint();
		// Drawn in full for each rect, and compared over all 400 by 240 pixels, so damage outside
		// the repainted rect is found too. The assertion ends the test at the first difference
		// rather than reporting thousands.
		SharedPointer<CBitmap> whole = window.render();
		for (int y = 0; y < 240; ++y)
			for (int x = 0; x < 400; ++x)
				ASSERT_EQ(pixelAt(shown, x, y), pixelAt(whole, x, y))
				    << x << ", " << y << " after a repaint of " << r.left << ", " << r.top << ", " << r.right
				    << ", " << r.bottom;
	}
}

// The panels do not overlap, so a difference in the picture points to one look. Position, colour
// and size are part of the golden picture: changing any of them here needs a new one.
TEST_F(Panels, GoldenPicture)
{
	window.frame->setBackgroundColor(CColor(210, 215, 220));
	add(new QVPanel(CRect(10, 10, 90, 60), CColor(40, 120, 200), 1.f));
	add(new QVRoundPanel(CRect(100, 10, 200, 60), kBlackCColor, CColor(120, 130, 140), 2, 6, 1.f));
	// Same colours, border and radius as the panel before it and the dimmed one after it, so that
	// glass and dim are the only differences in look.
	auto* glassy =
	    add(new QVRoundPanel(CRect(210, 10, 310, 60), kBlackCColor, CColor(120, 130, 140), 2, 6, 1.f));
	glassy->setGlass();
	auto* dimmed =
	    add(new QVRoundPanel(CRect(320, 10, 390, 60), kBlackCColor, CColor(120, 130, 140), 2, 6, 1.f));
	dimmed->setDim(true);
	auto* hover =
	    add(new QVRoundPanel(CRect(10, 80, 110, 130), kBlackCColor, CColor(200, 60, 60), 1, 8, 1.f));
	hover->setStyle(1);
	auto* flat =
	    add(new QVRoundPanel(CRect(120, 80, 220, 130), kBlackCColor, CColor(60, 160, 60), 1, 8, 1.f));
	flat->setStyle(3);
	auto* lit =
	    add(new QVRoundPanel(CRect(230, 80, 390, 130), kBlackCColor, CColor(240, 240, 240), 1, 4, 1.f));
	lit->highlight = true;
	add(new QVInsidePanel(CRect(10, 150, 390, 170), 1.f, CColor(30, 30, 30), 6, 0));
	EXPECT_TRUE(matchesGolden(window.render(), "panels"));
}

} // namespace
