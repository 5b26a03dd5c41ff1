// The vector-drawn controls with a small test artwork: drawing before and
// after the artwork is built, tints by value, layers and options.

#include "tests/toolkit/svgcontrols/SvgControlsTestSupport.h"

#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"
#include "toolkit/svgcontrols/QVSVG_MutliValueSwitch.h"
#include "toolkit/svgcontrols/QVSVG_View.h"

#include <cstring>

using namespace svgcontrols_test;

namespace {

const CColor kUnset(255, 255, 255, 0);

bool near(const CColor& a, const CColor& b, int tolerance = 40)
{
	return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
	       std::abs(a.blue - b.blue) <= tolerance;
}

class Vector : public ::testing::Test
{
protected:
	Vector() : h(200, 100) {}
	HeadlessFrame h;
	RecordingListener listener;
	TestArtwork art;
};

TEST_F(Vector, ButtonWaitsForTheStoreThenDraws)
{
	auto* button = new QVSVG_Button(CRect(0, 0, 100, 100), &listener, 1, &art, kUnset, 1, nullptr, nullptr,
	                                nullptr, nullptr, 1.25f);
	button->setOnColor(CColor(0, 200, 0, 255));
	button->setOffColor(CColor(200, 0, 0, 255));
	h.frame->addView(button);
	auto before = h.render();
	EXPECT_TRUE(near(pixelAt(before, 50, 30), kWhiteCColor));
	EXPECT_TRUE(button->isDirty());
	EXPECT_TRUE(art.isRequested());
	// Nothing drawn yet, so no picture shown.
	EXPECT_TRUE(button->shownParts().empty() || !button->shownParts()[0].drawn);

	auto context = scratchContext();
	context->beginDraw();
	art.handleRender(context, true);
	context->endDraw();
	auto off = h.render();
	EXPECT_TRUE(near(pixelAt(off, 50, 30), CColor(200, 0, 0, 255))) << int(pixelAt(off, 50, 30).red);
	// The picture as drawn: inside the button, where its colour lies.
	ASSERT_EQ(button->shownParts().size(), 1u);
	const ShownParts::Part& shown = button->shownParts()[0];
	EXPECT_TRUE(shown.drawn);
	EXPECT_TRUE(shown.text.empty());
	EXPECT_FALSE(shown.box.isEmpty());
	EXPECT_GE(shown.box.left, 0);
	EXPECT_LE(shown.box.right, 100);
	EXPECT_TRUE(shown.box.pointInside(CPoint(50, 30)));
	button->setValue(1);
	auto on = h.render();
	EXPECT_TRUE(near(pixelAt(on, 50, 30), CColor(0, 200, 0, 255)));
}

TEST_F(Vector, ButtonWithoutArtworkIsDoneAfterItsFill)
{
	auto* button = new QVSVG_Button(CRect(0, 0, 100, 100), &listener, 1, nullptr, kUnset, 1, nullptr, nullptr,
	                                nullptr, nullptr, 1);
	button->setFillColor(CColor(0, 0, 255, 255));
	h.frame->addView(button);
	auto bitmap = h.render();
	EXPECT_FALSE(button->isDirty());
	EXPECT_GT(pixelAt(bitmap, 50, 50).blue, 150);
}

TEST_F(Vector, ButtonLayerDrawsInTheArtworksOwnColours)
{
	auto* button = new QVSVG_Button(CRect(0, 0, 100, 100), &listener, 1, &art, kUnset, 1, nullptr, nullptr,
	                                nullptr, nullptr, 1.25f);
	std::strcpy(button->ownLayerId, "DOT");
	h.frame->addView(button);
	auto bitmap = h.render(); // drawLayer builds at once
	EXPECT_TRUE(art.isBuilt());
	EXPECT_TRUE(near(pixelAt(bitmap, 50, 50), CColor(255, 0, 0, 255)));
	EXPECT_TRUE(near(pixelAt(bitmap, 50, 25), kWhiteCColor));
}

TEST_F(Vector, OptionCheckBoxBuildsItsArtworkAndFlashesWhite)
{
	auto* box = new QVSVG_OptionCheckBox(CRect(0, 0, 200, 100), &listener, 2, "Option", &art, 1, nullptr,
	                                     nullptr, nullptr, nullptr, 1.25f);
	h.frame->addView(box);
	box->setValue(1);
	auto bitmap = h.render();
	EXPECT_EQ(art.builds, 1);
	EXPECT_TRUE(near(pixelAt(bitmap, 50, 30), CColor(0, 255, 0, 255)));
	EXPECT_GT(box->textOffset, 50);
	box->flashTimer->level = 0.5f;
	bitmap = h.render();
	EXPECT_TRUE(near(pixelAt(bitmap, 50, 30), kWhiteCColor, 10));
}

// The caption starts right of the icon, with a gap, at every scale: the
// icon sits inset in its box, so counting its width from the button's left
// edge put the caption on it.
TEST_F(Vector, CaptionStartsRightOfTheIcon)
{
	for (const float scale : {0.5f, 1.f, 1.5f})
	{
		auto* button = new QVSVG_ButtonAndText(CRect(0, 0, 120, 20), &listener, 1, "Copy log", scale,
		                                       kWhiteCColor, 9, 0, 0, nullptr, nullptr, nullptr, nullptr);
		button->artwork = &art;
		button->alignment = 0;
		auto* box = new QVSVG_OptionCheckBox(CRect(0, 40, 160, 60), &listener, 2, "Show tooltips", &art,
		                                     scale, nullptr, nullptr, nullptr, nullptr, 1.f);
		h.frame->addView(button);
		h.frame->addView(box);
		h.render();
		for (QVButtonAndText* b : {static_cast<QVButtonAndText*>(button), static_cast<QVButtonAndText*>(box)})
		{
			const auto& parts = b->shownParts();
			ASSERT_EQ(parts.size(), 2u) << scale;
			ASSERT_TRUE(parts[0].drawn && parts[1].drawn) << scale;
			EXPECT_EQ(parts[0].text, b->text);
			EXPECT_GE(parts[0].box.left, parts[1].box.right + 2) << b->text << " at scale " << scale;
		}
		h.frame->removeAll();
	}
}

// Shown whole at its first draw (drawLayer builds the artwork at once), so
// nothing is left to draw after it: an open pop-up of such tiles rests.
TEST_F(Vector, ViewOfALayerIsDrawnWholeOnce)
{
	auto* view = new QVSVG_View(CRect(0, 0, 100, 100), 1, &art);
	view->setLayerId("DOT");
	h.frame->addView(view);
	h.render();
	EXPECT_TRUE(art.isBuilt());
	EXPECT_FALSE(view->isDirty());
}

TEST_F(Vector, ViewDrawsTheArtworkInItsOwnColoursWithItsGradient)
{
	auto* view = new QVSVG_View(CRect(0, 0, 100, 100), 1, &art);
	h.frame->addView(view);
	h.render();
	EXPECT_TRUE(view->isDirty()); // not built yet: drawn again next pass
	auto context = scratchContext();
	context->beginDraw();
	art.buildPaths(context);
	context->endDraw();
	auto bitmap = h.render();
	EXPECT_FALSE(view->isDirty());
	EXPECT_TRUE(near(pixelAt(bitmap, 50, 30), CColor(0, 0, 255, 255)));
	EXPECT_TRUE(near(pixelAt(bitmap, 50, 50), CColor(255, 0, 0, 255)));
	// The bar along the bottom runs from black to white.
	EXPECT_LT(pixelAt(bitmap, 4, 97).red, 40);
	EXPECT_GT(pixelAt(bitmap, 96, 97).red, 215);
}

TEST_F(Vector, SwitchShowsTheArtworkOfItsState)
{
	TestArtwork second;
	auto* sw = new QVSVG_MutliValueSwitch(CRect(0, 0, 100, 100), &listener, 3, nullptr, 1, nullptr);
	sw->addState("a", "A");
	sw->addState("b", "B");
	sw->stateArtwork[0] = &art;
	sw->stateArtwork[1] = &second;
	sw->setOnColor(CColor(0, 0, 0, 255));
	sw->setSelected(1);
	h.frame->addView(sw);
	h.render();
	EXPECT_TRUE(second.isRequested());
	EXPECT_FALSE(art.isRequested());
	EXPECT_TRUE(sw->isDirty());
	h.frame->removeView(sw, true);
}

} // namespace
