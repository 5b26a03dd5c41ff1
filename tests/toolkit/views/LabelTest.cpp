// Fonts that follow the scale, outline label drawing, and the text labels:
// pending text, inactive looks, right-click help, and golden pictures.

#include "tests/toolkit/views/ViewsTestSupport.h"

#include "toolkit/views/QVFontExt.h"
#include "toolkit/views/QVLabel.h"
#include "toolkit/views/QVPanels.h"
#include "toolkit/views/QVTextLabel.h"
#include "toolkit/views/QV_Help_View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace views_test;

namespace {

// Draws one label with the given settings over a transparent image.
class LabelProbe : public QVLabel
{
public:
	// Drawing needs a labelOwner, and this view serves as one without a frame. As a member it
	// lives as long as the probe that points to it.
	CView owner{CRect(0, 0, 300, 100)};
	LabelProbe() { labelOwner = &owner; }

	// Returns the width drawLabel reports, which is 0 when nothing is drawn and also for a plain
	// string. The halo is 0 for automatic, 1 for dark, 2 for light and 3 for an outline.
	float draw(CDrawContext& context, const char* text, CColor colour, int halo, double size = 40,
	           bool plain = false)
	{
		// Reference counted: the context may keep the font it was given.
		auto font = makeOwned<CFontDesc>("Arial", size);
		return drawLabel(&context, CRect(0, 0, 300, 100), text, font, colour, 0, halo, false, plain);
	}
};

// The picture is read only after endDraw, when drawing is finished, and shared takes a reference
// so that it outlives the context released on return.
SharedPointer<CBitmap> renderLabel(const std::function<void(CDrawContext&)>& draw)
{
	auto context = COffscreenContext::create(CPoint(300, 100));
	context->beginDraw();
	draw(*context);
	context->endDraw();
	return shared(context->getBitmap());
}

// Rows with ink of at least the alpha, as (first, last).
std::pair<int, int> inkRows(CBitmap* image, int minAlpha)
{
	// Both stay at -1 when no pixel reaches the alpha.
	int first = -1, last = -1;
	for (int y = 0; y < 100; ++y)
		for (int x = 0; x < 300; ++x)
			if (pixelAt(image, x, y).alpha >= minAlpha)
			{
				if (first < 0)
					first = y;
				// Updated for every row with ink, so it ends on the lowest one; one pixel is
				// enough to settle a row.
				last = y;
				break;
			}
	return {first, last};
}

// Scans the same 300 by 100 pixels that renderLabel creates.
int countPixels(CBitmap* image, const std::function<bool(const CColor&)>& test)
{
	int n = 0;
	for (int y = 0; y < 100; ++y)
		for (int x = 0; x < 300; ++x)
			if (test(pixelAt(image, x, y)))
				++n;
	return n;
}

// A single character outside the range from space to tilde suppresses the whole text, not just
// that character: the tab, the newline and the two UTF-8 bytes of the accented letter each leave
// the image empty and the width 0.
TEST(DrawLabel, DrawsOnlyPrintableAscii)
{
	struct Case
	{
		const char* text;
		bool drawn;
	} cases[] = {{"Tag", true},   {"~ !", true},   {"", false},
	             {"a\tb", false}, {"a\nb", false}, {"caf\xC3\xA9", false}};
	for (const Case& c : cases)
	{
		LabelProbe probe;
		float width = 0;
		auto image =
		    renderLabel([&](CDrawContext& ctx) { width = probe.draw(ctx, c.text, kBlackCColor, 1); });
		EXPECT_EQ(width > 0, c.drawn) << "'" << c.text << "'";
		EXPECT_EQ(countPixels(image, [](const CColor& p) { return p.alpha > 0; }) > 0, c.drawn)
		    << "'" << c.text << "'";
	}
	LabelProbe orphan;
	// Without an owner even a printable text is refused and the width is 0.
	orphan.labelOwner = nullptr;
	renderLabel([&](CDrawContext& ctx) { EXPECT_EQ(orphan.draw(ctx, "Tag", kBlackCColor, 1), 0.f); });
}

TEST(DrawLabel, ThePlainStringReturnsZeroButDraws)
{
	LabelProbe probe;
	// Starts at -1 so that the 0 checked below must come from the call.
	float width = -1;
	auto image =
	    renderLabel([&](CDrawContext& ctx) { width = probe.draw(ctx, "Plain", kBlackCColor, 1, 20, true); });
	EXPECT_EQ(width, 0.f);
	EXPECT_GT(countPixels(image, [](const CColor& p) { return p.alpha > 128; }), 0);
}

// A label whose text goes back and forth between two keeps both pictures:
// each comes back as a fresh label would draw it.
TEST(DrawLabel, ALabelSwitchedBetweenTwoTextsDrawsEachAsAFreshLabel)
{
	// A new probe for each call, so nothing kept from an earlier text can affect the reference
	// picture.
	auto fresh = [](const char* text, CColor colour) {
		LabelProbe probe;
		return renderLabel([&](CDrawContext& ctx) { probe.draw(ctx, text, colour, 0, 24); });
	};
	const CColor grey(192, 192, 192, 255), black(0, 0, 0, 255);
	// "Min" returns first in the same grey and later in black, so a kept picture chosen by text
	// alone would show the wrong colour. "Pressed" adds a third text between two uses of the
	// others.
	const std::pair<const char*, CColor> turns[] = {{"Min", grey},     {"Release", grey}, {"Min", grey},
	                                                {"Release", grey}, {"Min", black},    {"Pressed", grey},
	                                                {"Release", grey}, {"Min", black}};
	LabelProbe switched;
	for (const auto& turn : turns)
	{
		auto image =
		    renderLabel([&](CDrawContext& ctx) { switched.draw(ctx, turn.first, turn.second, 0, 24); });
		auto expected = fresh(turn.first, turn.second);
		// Compared pixel by pixel; the assertion ends the test at the first difference instead of
		// reporting up to 30000 of them.
		for (int y = 0; y < 100; ++y)
			for (int x = 0; x < 300; ++x)
				ASSERT_EQ(image->getPixel(x, y), expected->getPixel(x, y))
				    << turn.first << " " << x << "," << y;
	}
}

TEST(DrawLabel, DescendersLowerTheTextByAFraction)
{
	LabelProbe probe;
	auto centre = [&](const char* text) {
		auto image = renderLabel([&](CDrawContext& ctx) { probe.draw(ctx, text, kBlackCColor, 3, 50); });
		// The high alpha limit counts only nearly solid ink and leaves out faint edges.
		const auto rows = inkRows(image, 200);
		return (rows.first + rows.second) / 2.0;
	};
	// At size 50 the expected shift is 0.08 * 50 = 4 pixels, and the tolerance allows 2.5 to 5.5
	// because rows are whole pixels.
	EXPECT_NEAR(centre("Tag") - centre("TAG"), 0.08 * 50, 1.5);
}

TEST(DrawLabel, TheAutomaticHaloContrastsWithTheText)
{
	LabelProbe probe;
	// Dark accepts any alpha, since it is applied to white text, where dark pixels can only belong
	// to the halo. Light is limited to less than half alpha, so that it finds a translucent shadow
	// and not solid ink.
	auto dark = [](const CColor& p) { return p.alpha > 0 && p.getLightness() < 60; };
	auto light = [](const CColor& p) { return p.alpha > 0 && p.alpha < 128 && p.getLightness() > 200; };

	auto onWhiteText = renderLabel([&](CDrawContext& ctx) { probe.draw(ctx, "HH", kWhiteCColor, 0); });
	EXPECT_GT(countPixels(onWhiteText, dark), 0) << "light text: the dark shadow";

	auto onBlackText = renderLabel([&](CDrawContext& ctx) { probe.draw(ctx, "HH", kBlackCColor, 0); });
	EXPECT_GT(countPixels(onBlackText, light), 0) << "dark text: the light shadow";
	// Faint dark pixels would be the fringe of a dark shadow, so their absence shows that black
	// text gets the light one alone.
	EXPECT_EQ(
	    countPixels(onBlackText,
	                [](const CColor& p) { return p.alpha > 0 && p.alpha < 40 && p.getLightness() < 60; }),
	    0);

	auto forcedLight = renderLabel([&](CDrawContext& ctx) { probe.draw(ctx, "HH", kWhiteCColor, 2); });
	EXPECT_EQ(countPixels(forcedLight, dark), 0) << "halo 2 is light whatever the text colour";
}

TEST(FontExt, FollowsTheScaleWithOneFont)
{
	QVFontExt ext;
	ext.setFontName("Arial");
	ext.fontSize = 12;
	double scaler = 2.0;
	// The font extension holds a pointer to the scale, so the later change to scaler takes effect
	// at the next setupFont without being passed again.
	ext.scaleSource = &scaler;
	ext.setupFont();
	CFontDesc* first = ext.font;
	ASSERT_NE(first, nullptr);
	// 12 * 2.0 = 24.
	EXPECT_DOUBLE_EQ(first->getSize(), 24);
	EXPECT_EQ(first->getName(), UTF8String("Arial"));
	scaler = 1.5;
	ext.fontFactor = 2.0;
	ext.setupFont();
	// The existing font object is resized, not replaced: 12 * 1.5 * 2.0 = 36.
	EXPECT_EQ(ext.font, first);
	EXPECT_DOUBLE_EQ(first->getSize(), 36);
	// Without a source the scale counts as 1 while the factor of 2 still applies, giving 12 * 2 =
	// 24.
	ext.scaleSource = nullptr;
	ext.setupFont();
	EXPECT_DOUBLE_EQ(first->getSize(), 24);

	// A name of 40 characters is cut to 31, which with the terminator makes 32 bytes.
	const std::string longName(40, 'n');
	ext.setFontName(longName.c_str());
	EXPECT_EQ(std::strlen(ext.fontName), 31u);
}

class TextLabels : public ::testing::Test
{
protected:
	HeadlessFrame window{320, 160};

	// Makes a black label of size 12 without a background. The frame takes over the reference, so
	// tests use the returned pointer but must not release it.
	QVTextLabel* label(const CRect& r, const char* text)
	{
		auto* l = new QVTextLabel(r, text, 12, 1.f, false, kBlackCColor);
		window.frame->addView(l);
		return l;
	}
};

TEST_F(TextLabels, PendingTextReachesTheLabelAtTheNextDraw)
{
	QVTextLabel* l = label(CRect(0, 0, 100, 20), "first");
	EXPECT_STREQ(l->getText().data(), "first") << "the constructor's text goes straight through";
	// Cleared so that the flag checked below can come only from the two setText calls.
	l->setDirty(false);
	l->setText("second", true);
	l->setText("third", false);
	EXPECT_TRUE(l->isDirty());
	EXPECT_STREQ(l->getText().data(), "first");
	window.render();
	EXPECT_STREQ(l->getText().data(), "third") << "only the last text reaches the screen";
	// The draw empties the pending buffer once its text has reached the label.
	EXPECT_EQ(l->pendingText[0], 0);

	const std::string huge(2000, 'x');
	l->setText(huge.c_str(), true);
	window.render();
	// Text beyond 1022 characters is cut off without an error.
	EXPECT_EQ(l->getText().getString(), std::string(1022, 'x'));

	l->setText("Count: ", false);
	// Additions join the pending text before any draw: "Count: " with 42 and 0 makes 10
	// characters, which leaves room for 1012 of the 2000 x's before the limit of 1022.
	l->addText(42);
	l->addText(0);
	l->addText(huge.c_str());
	window.render();
	EXPECT_EQ(l->getText().getString().substr(0, 11), "Count: 420x");
	EXPECT_EQ(l->getText().getString().size(), 1022u);

	l->setText(nullptr, true);
	window.render();
	EXPECT_EQ(l->getText().getString().size(), 1022u) << "a null text changes nothing";
	// Empty and null differ: an empty text is a real change that must reach the label, although
	// the pending buffer is also empty when nothing waits.
	l->setText("", true);
	window.render();
	EXPECT_STREQ(l->getText().data(), "") << "an empty text clears the label";
}

TEST_F(TextLabels, ADisabledDimmedLabelDrawsAtAFifthOfItsAlpha)
{
	QVTextLabel* l = label(CRect(0, 0, 100, 20), "Label");
	window.render();
	EXPECT_EQ(l->getFontColor().alpha, 255);
	l->setEnabled(false);
	window.render();
	// Disabling alone halves the alpha, 255 to 127.
	EXPECT_EQ(l->getFontColor().alpha, 127);
	l->setDimmed(true);
	window.render();
	// Disabled and dimmed together give 255 / 5 = 51, with one unit allowed for rounding.
	EXPECT_NEAR(l->getFontColor().alpha, 51, 1);
	EXPECT_EQ(l->fontColour.alpha, 255) << "the label's own colour is kept";
}

TEST_F(TextLabels, SettersMarkDirtyOnlyOnChange)
{
	QVTextLabel* l = label(CRect(0, 0, 100, 20), "Label");
	l->setDirty(false);
	// The constructor already turned the background off, so this repeats the current state and
	// must not cause a redraw.
	l->setDrawBackground(false);
	EXPECT_FALSE(l->isDirty());
	l->setDrawBackground(true);
	EXPECT_TRUE(l->isDirty());
	l->setDirty(false);
	// Black is the colour the label was built with, so again nothing changes.
	l->setFontColor(kBlackCColor);
	EXPECT_FALSE(l->isDirty());
	l->setFontColor(kRedCColor);
	EXPECT_TRUE(l->isDirty());
	EXPECT_EQ(l->getFontColor(), kRedCColor);
}

TEST_F(TextLabels, ARightClickTogglesTheHelpOverlay)
{
	auto* help = new QV_Help_View(CRect(0, 0, 60, 25), nullptr, 0, 1.f);
	window.frame->addView(help);
	// The overlay is registered before the labels are added, and both then carry it as their
	// helpView.
	registerHelpViewOfFrame(window.frame, help);
	QVTextLabel* a = label(CRect(0, 50, 100, 70), "A");
	QVTextLabel* b = label(CRect(150, 50, 250, 70), "B");
	// Only b gets a video, so itemHasVideo shows which label the overlay took its links from.
	std::snprintf(b->helpVideo, sizeof(b->helpVideo), "abc123");
	ASSERT_EQ(a->helpView, help);

	// Sends the press and the release through the frame, so that it finds the label under the
	// point. Each call gets its own copy because the handlers take a point they may change.
	auto rightClick = [&](CPoint p) {
		const CButtonState right(kRButton);
		CPoint down = p;
		window.frame->platformOnMouseDown(down, right, 0);
		CPoint up = p;
		window.frame->platformOnMouseUp(up, right);
	};
	EXPECT_FALSE(help->getCanSee());
	rightClick(CPoint(10, 60));
	EXPECT_EQ(help->helpItem, static_cast<QVExt*>(a));
	EXPECT_TRUE(help->getCanSee());
	EXPECT_EQ(help->helpPoint, CPoint(10, 60));
	EXPECT_FALSE(help->itemHasVideo);
	// Nothing has been rendered since the click, so the placement and the start of the fade are
	// still waiting for a draw.
	EXPECT_TRUE(help->placePending);
	EXPECT_TRUE(help->startRequested);

	rightClick(CPoint(160, 60));
	EXPECT_EQ(help->helpItem, static_cast<QVExt*>(b)) << "another label moves the overlay";
	EXPECT_TRUE(help->itemHasVideo);

	// A different point on the same label: the toggle goes by the label, not by the position.
	rightClick(CPoint(170, 65));
	EXPECT_EQ(help->helpItem, nullptr) << "the label whose help shows hides it";
	EXPECT_FALSE(help->getCanSee());

	CPoint p(10, 60);
	// Left button events are passed over, so a label does not swallow clicks meant for what lies
	// around it.
	EXPECT_EQ(a->onMouseDown(p, CButtonState(kLButton)), kMouseEventNotHandled);
	EXPECT_EQ(a->onMouseUp(p, CButtonState(kLButton)), kMouseEventNotHandled);
	EXPECT_EQ(a->onMouseMoved(p, CButtonState(kLButton)), kMouseEventNotHandled);
}

TEST_F(TextLabels, AFrameWithoutOverlayGivesNoHelp)
{
	QVTextLabel* l = label(CRect(0, 0, 100, 20), "Label");
	EXPECT_EQ(l->helpView, nullptr);
	CPoint p(10, 10);
	// The right click still counts as handled when there is no overlay to show.
	EXPECT_EQ(l->onMouseUp(p, CButtonState(kRButton)), kMouseEventHandled);
}

// A view that draws outline labels with each halo.
class HaloRows : public QVView, public QVLabel
{
public:
	// The view is its own label owner, so the two bases share one lifetime.
	HaloRows(const CRect& r) : QVView(r, 1.f) { labelOwner = this; }
	SharedPointer<CFontDesc> font = makeOwned<CFontDesc>("Arial", 14, kBoldFace);
	void drawView(CDrawContext* context, CRect rect) override
	{
		// Set again at every draw so that the text follows the window: 14 at scale 1, 28 at scale
		// 2.
		font->setSize(14 * scaler);
		const double h = rect.getHeight() / 3;
		const struct
		{
			const char* text;
			CColor colour;
			int halo;
		} rows[] = {
		    {"Halo dark", kWhiteCColor, 1}, {"Halo light", kBlackCColor, 2}, {"Outline", kBlackCColor, 3}};
		for (int i = 0; i < 3; ++i)
		{
			// Edges are computed from the row number, so the three rows meet exactly and fill the
			// rect.
			CRect row(rect.left, rect.top + i * h, rect.right, rect.top + (i + 1) * h);
			drawLabel(context, row, rows[i].text, font, rows[i].colour, 1, rows[i].halo, false, false);
		}
	}
};

// The widest run of ink in the top row of the ink within r, in pixels: the
// bars of capitals such as F, T and E, where they are drawn.
int topRowRun(CBitmap* image, const CRect& r)
{
	// The red channel alone tells the black text from a light background.
	const auto ink = [&](int x, int y) { return pixelAt(image, x, y).red < 128; };
	for (int y = static_cast<int>(r.top); y < static_cast<int>(r.bottom); ++y)
	{
		int widest = 0, run = 0;
		for (int x = static_cast<int>(r.left); x < static_cast<int>(r.right); ++x)
		{
			// Any pixel without ink ends the run, so separate letters are not added together.
			run = ink(x, y) ? run + 1 : 0;
			widest = std::max(widest, run);
		}
		// Only the first row with ink counts. If the bars are lost, that row holds short pieces of
		// the letters and the run is small.
		if (widest > 0)
			return widest;
	}
	// A rect without ink gives 0, which fails the caller's minimum.
	return 0;
}

// Hinting raises the capitals' tops above their unhinted outline at some
// sizes; "MIDI FILTERS" at the 10 px of a 500 x 300 window lost its top row
// (the bars of F, T and E) wherever it stood. Labels a quarter pixel apart,
// at scale one and two.
TEST_F(TextLabels, CapitalsKeepTheirTopBarsAtEveryPlaceAndScale)
{
	std::vector<QVTextLabel*> labels;
	for (int i = 0; i < 4; ++i)
	{
		// The tops are 10, 45.25, 80.5 and 115.75, so each label meets the pixel grid at a
		// different fraction.
		const double top = 10 + 35 * i + 0.25 * i;
		auto* l =
		    new QVTextLabel(CRect(10, top, 110, top + 20), "MIDI FILTERS", 10, 1.f, false, kBlackCColor);
		window.frame->addView(l);
		labels.push_back(l);
	}
	// The least run is 10 * scale / 3 in whole numbers: 3 pixels at scale 1 and 6 at scale 2.
	for (int scale = 1; scale <= 2; ++scale)
	{
		window.resize(320 * scale, 160 * scale);
		const SharedPointer<CBitmap> image = window.render();
		for (QVTextLabel* l : labels)
			EXPECT_GE(topRowRun(image, l->getViewSize()), 10 * scale / 3)
			    << "label at " << l->getViewSize().top << ", scale " << scale;
	}
}

void buildLabelScene(CFrame* frame)
{
	// Added first so that it lies behind every label and gives them a common background.
	frame->addView(new QVRoundPanel(CRect(0, 0, 320, 160), kBlackCColor, CColor(150, 160, 175), 2, 6, 1.f));
	auto* withBack = new QVTextLabel(CRect(10, 10, 150, 30), "Background label", 12, 1.f, true, kWhiteCColor);
	withBack->setBackColor(CColor(20, 20, 20));
	frame->addView(withBack);
	auto* flashing = new QVTextLabel(CRect(170, 10, 310, 30), "Flashing", 12, 1.f, false, kBlackCColor);
	// Halfway, so the picture records a flash between its two ends.
	flashing->level = 0.5;
	frame->addView(flashing);
	auto* inactive =
	    new QVTextLabel(CRect(10, 40, 150, 60), "Disabled and dimmed", 12, 1.f, false, kBlackCColor);
	inactive->setEnabled(false);
	inactive->setDimmed(true);
	frame->addView(inactive);
	frame->addView(new QVTextLabel2(CRect(170, 40, 310, 60), "Outline label", 13, 1.f));
	auto* lines = new QVMultiLineTextLabel(CRect(10, 70, 150, 150), 1.f, "Arial", 12);
	lines->setText("First line\nSecond line");
	// Lets the panel show through behind the lines.
	lines->setTransparency(true);
	lines->setFontColor(kBlackCColor);
	frame->addView(lines);
	frame->addView(new HaloRows(CRect(170, 70, 310, 150)));
}

TEST_F(TextLabels, GoldenPictureAtScaleOneAndTwo)
{
	// Built once and used for both pictures, so the second also tests how existing views scale and
	// not only how new ones are laid out.
	buildLabelScene(window.frame);
	EXPECT_TRUE(matchesGolden(window.render(), "labels"));
	window.resize(640, 320);
	EXPECT_TRUE(matchesGolden(window.render(), "labels_x2")) << "every label follows the window";
}

} // namespace
