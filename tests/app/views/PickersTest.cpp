// The model and colour pickers of the recovery flow.

#include "app/views/ColorChooser.h"
#include "app/views/DeviceType.h"

#include "toolkit/controls/QVButton.h"

#include "tests/app/views/ViewsTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace toolkit_test;
using views_test::click;

namespace {

TEST(ModelPicker, EachRowKeepsItsModelsTypeCode)
{
	HeadlessFrame host(120, 140);
	RecordingListener listener;
	auto* picker = new DeviceType(CRect(0, 0, 100, 130), &listener, fourCC("type"), 1.f);
	host.frame->addView(picker);
	host.render();
	EXPECT_EQ(picker->typeCode, 0);

	// Row i is model i; models 5 and 6 carry each other's HID usage order.
	const int codes[] = {513, 514, 515, 516, 517, 519, 518, 520, 521, 522, 523, 524, 525};
	for (int row = 0; row < 13; ++row)
	{
		click(host, CPoint(50, row * 10 + 5));
		EXPECT_EQ(picker->typeCode, codes[row]) << "row " << row;
	}
	EXPECT_EQ(listener.reports.size(), 13u);
	EXPECT_EQ(listener.reports.back().tag, fourCC("type"));

	click(host, CPoint(110, 50)); // beside the picker
	EXPECT_EQ(listener.reports.size(), 13u);
}

class ColourPicker : public ::testing::Test
{
protected:
	void SetUp() override
	{
		picker = new ColorChooser(CRect(0, 0, 90, 60), &listener, fourCC("CC"), 1.f);
		host.frame->addView(picker);
		host.render();
	}

	void moveTo(CPoint p)
	{
		host.move(p, 0);
		host.render();
		host.move(p, 0);
		host.render();
	}

	HeadlessFrame host{120, 80};
	RecordingListener listener;
	ColorChooser* picker = nullptr;
};

TEST_F(ColourPicker, ClosedOpenPickBlockedExit)
{
	EXPECT_FALSE(picker->isOpen());
	EXPECT_EQ(picker->selectedColour, -1);

	// Hovering opens the large swatches; the lower-middle one is yellow.
	const CPoint lowerMiddle(45, 45);
	moveTo(lowerMiddle);
	EXPECT_TRUE(picker->isOpen());
	EXPECT_TRUE(picker->swatchHover[3]);
	EXPECT_EQ(picker->swatches[3], CRect(30, 30, 60, 60));

	// A click picks, reports index / 65535 and closes, blocked.
	click(host, lowerMiddle);
	EXPECT_EQ(picker->selectedColour, 3);
	EXPECT_TRUE(picker->picked);
	ASSERT_EQ(listener.reports.size(), 1u);
	EXPECT_FLOAT_EQ(listener.reports[0].value, 3.f / 65535.f);
	EXPECT_FALSE(picker->isOpen());
	EXPECT_TRUE(picker->blocked);

	// Still on it: it stays closed.
	moveTo(CPoint(20, 15));
	EXPECT_FALSE(picker->isOpen());

	// Leaving unblocks; coming back opens again.
	moveTo(CPoint(110, 70));
	EXPECT_FALSE(picker->blocked);
	moveTo(CPoint(75, 15));
	EXPECT_TRUE(picker->isOpen());
	click(host, CPoint(75, 15)); // upper right: white
	EXPECT_EQ(picker->selectedColour, 4);
}

TEST_F(ColourPicker, ClickWhileClosedOpens)
{
	click(host, CPoint(45, 45));
	EXPECT_TRUE(picker->isOpen());
	EXPECT_FALSE(picker->blocked);
	EXPECT_TRUE(listener.reports.empty());
}

TEST_F(ColourPicker, ClosedFaceShowsTheChosenColour)
{
	auto image = host.render();
	const CColor none = pixelAt(image, 8, 30); // the face beside the small swatches
	EXPECT_NEAR(none.red, none.green, 2) << "grey with no colour chosen";
	EXPECT_NEAR(none.green, none.blue, 2);

	picker->selectedColour = 1; // blue
	picker->invalid();
	const CColor blue = pixelAt(host.render(), 8, 30);
	EXPECT_GT(blue.blue, blue.red + 40);
}

} // namespace
