// The component frame's geometry and the bezel's stops, drawing with bad
// sizes, and the labelled panel's caption and mouse strip.

#include "tests/toolkit/ToolkitTestSupport.h"

#include "toolkit/frames/ComponentFrame.h"
#include "toolkit/frames/FramePaint.h"
#include "toolkit/frames/QVInsidePanelWithLabel.h"
#include "toolkit/frames/QVStrips.h"

#include "platform/gui/CDrawContext.h"

#include <cmath>
#include <string>

using namespace toolkit_test;

namespace {

const CColor kBack(225, 228, 232, 255);

} // namespace

TEST(ComponentFrame, PadsAndPanelsFollowTheScale)
{
	// Pads top 20, left 10, right 6, bottom 14 at a base scale of 1.5.
	const ComponentFrame frame(CRect(10, 20, 210, 120), true, 1.5f, 20, 10, 6, 14, 3);
	EXPECT_FLOAT_EQ(frame.getTopPad(), 30.f);
	EXPECT_FLOAT_EQ(frame.getLeftPad(), 15.f);
	EXPECT_FLOAT_EQ(frame.getRightPad(), 9.f);
	EXPECT_FLOAT_EQ(frame.getBottomPad(), 21.f);
	EXPECT_DOUBLE_EQ(frame.getInsidePanelWidth(), 200 - 15 - 9);
	EXPECT_DOUBLE_EQ(frame.getInsidePanelHeight(), 100 - 30 - 21);
	EXPECT_EQ(frame.getInsidePanelSize(), CRect(25, 50, 201, 99));
	EXPECT_EQ(frame.getDisplayPanelSize(), CRect(28, 53, 198, 96));
	EXPECT_EQ(frame.getDisplaySize(), CRect(29.5, 54.5, 196.5, 94.5));
}

TEST(ComponentFrame, CentresRectsInTheTopAndBottomPads)
{
	const ComponentFrame frame(CRect(10, 20, 210, 120), false, 1.f, 20, 10, 6, 14, 3);
	struct Case
	{
		double height;
		double top;
		double bottomTop;
	};
	const Case cases[] = {
	    {10, 20 + 5, 106 + 2}, // int((20 - 10) / 2), int((14 - 10) / 2)
	    {7, 20 + 6, 106 + 3},  // halves truncated
	    {30, 20 - 5, 106 - 8}, // taller than the pad: over the bezel's edge
	};
	for (const Case& c : cases)
	{
		const CRect r(0, 0, 40, c.height);
		EXPECT_EQ(frame.centerOnTop(r), CRect(10, c.top, 50, c.top + c.height)) << c.height;
		EXPECT_EQ(frame.centerOnBottom(r), CRect(10, c.bottomTop, 50, c.bottomTop + c.height)) << c.height;
	}
}

TEST(Bezel, StopsStayInsideZeroToOneAndInOrder)
{
	struct Case
	{
		const char* name;
		double height, top, bottom;
		bool drawn;
		double upper, lower;
	};
	const Case cases[] = {
	    {"pads", 100, 20, 10, true, 0.17, 0.8},
	    {"no_pads", 100, 0, 0, true, 0, 1},
	    {"pads_larger_than_the_view", 100, 200, 150, true, 1, 1},
	    {"bottom_pad_past_half", 100, 20, 60, true, 0.17, 0.17},
	    {"negative_pads", 100, -20, -10, true, 0, 1},
	    {"no_height", 0, 20, 10, false, 0, 0},
	    {"negative_height", -5, 20, 10, false, 0, 0},
	    {"not_a_number", NAN, 20, 10, false, 0, 0},
	};
	for (const Case& c : cases)
	{
		const auto stops = framepaint::bezelStops(c.height, c.top, c.bottom);
		ASSERT_EQ(stops.has_value(), c.drawn) << c.name;
		if (!stops)
			continue;
		EXPECT_DOUBLE_EQ(stops->upper, c.upper) << c.name;
		EXPECT_DOUBLE_EQ(stops->lower, c.lower) << c.name;
	}
}

TEST(Frames, DrawWithoutHarmAtAnySize)
{
	HeadlessFrame host(300, 200, kBack);
	const CRect rects[] = {CRect(0, 0, 0, 0), CRect(10, 10, 10, 60), CRect(20, 20, 60, 20),
	                       CRect(30, 30, 80, 70)};
	for (const CRect& r : rects)
	{
		host.frame->addView(new ComponentFrame(r, true, 1.f, 30, 30, 30, 30, 3)); // pads larger than the view
		host.frame->addView(new ComponentFrame(r, true, 1.f, 0, 0, 0, 0, 3));
		host.frame->addView(new BasicFrame(r, 1.f));
		host.frame->addView(new QVHeader(r));
		host.frame->addView(new QVLine(r, CColor(0, 0, 0, 255), 1, 1.f));
		host.frame->addView(new QVInsidePanelWithLabel(r, 1.f, CColor(60, 60, 60, 255), 3, 0, "Label", 0,
		                                               CColor(255, 255, 255, 255)));
	}
	EXPECT_TRUE(host.render());
}

TEST(ComponentFrame, ADisabledFrameHasADarkerDisplay)
{
	HeadlessFrame host(200, 100, kBack);
	auto* enabled = new ComponentFrame(CRect(0, 0, 100, 100), false, 1.f, 20, 10, 10, 20, 3);
	auto* disabled = new ComponentFrame(CRect(100, 0, 200, 100), false, 1.f, 20, 10, 10, 20, 3);
	disabled->setEnabled(false);
	host.frame->addView(enabled);
	host.frame->addView(disabled);
	auto image = host.render();
	const CColor a = pixelAt(image, 50, 50);
	const CColor b = pixelAt(image, 150, 50);
	EXPECT_EQ(a, CColor::fromRGBA(0x130800FF));
	EXPECT_LT(b.red, a.red);
}

TEST(LabelledPanel, CaptionCutAt49AndAMouseStripAsWideAsTheCaption)
{
	HeadlessFrame host(400, 60, kBack);
	const std::string longCaption(60, 'x');
	auto* panel = new QVInsidePanelWithLabel(CRect(10, 10, 390, 40), 1.f, CColor(60, 60, 60, 255), 3, 0,
	                                         longCaption.c_str(), 4, CColor(255, 255, 255, 255));
	host.frame->addView(panel);
	EXPECT_EQ(std::string(panel->caption), std::string(49, 'x'));
	EXPECT_EQ(panel->captionOffset, 0);
	host.render();
	ASSERT_NE(panel->getCaptionPicture(), nullptr);
	EXPECT_GT(panel->captionWidth, 100);
	// The caption offset (0) plus the caption's width plus the margin of 4.
	EXPECT_EQ(panel->getMouseableArea(), CRect(10, 10, 10 + panel->captionWidth + 4, 40));

	auto* empty = new QVInsidePanelWithLabel(CRect(10, 45, 100, 55), 1.f, CColor(60, 60, 60, 255), 3, 0,
	                                         nullptr, 1, CColor(255, 255, 255, 255));
	host.frame->addView(empty);
	host.render();
	EXPECT_EQ(empty->captionWidth, 0);
	EXPECT_EQ(empty->getMouseableArea(), CRect(10, 45, 14, 55));
}
