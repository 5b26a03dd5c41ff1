// The unit chooser: the row of icons for one to four units and what a click
// on an icon reports.

#include "app/views/OndixSelector.h"

#include "artwork/SVGPathView.h"
#include "toolkit/controls/QVButton.h"

#include "platform/gui/CDrawContext.h"

#include "tests/app/views/ViewsTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace toolkit_test;
using views_test::click;

namespace {

// Holds a chooser 300 wide and 40 high in a headless frame. Its icons are placed on the frame and
// not inside the chooser, so their rects are frame coordinates and can be clicked directly.
class Chooser : public ::testing::Test
{
protected:
	void SetUp() override
	{
		chooser = new OndixSelector(CRect(0, 0, 300, 40), &listener, fourCC("esl"), 1.f);
		// Has to be set before addView, because attaching the chooser is what creates the icons
		// and hands them to this function.
		chooser->placeOnFrame = [this](CView* view) { host.frame->addView(view); };
		host.frame->addView(chooser);
	}
	// The count is shared state that outlives the fixture, so it goes back to 0 for later tests.
	void TearDown() override { oxuf.numOpened = 0; }

	// As the editor does it: the count, the shown icons, a new layout.
	void open(int units)
	{
		oxuf.numOpened = units;
		chooser->unitCount = units;
		// Shows icons 0 to units - 1, but only from two units up. With one unit the test for icon
		// 0 is 1 > 1, so a single unit shows no icon at all.
		for (int i = 0; i < 4; ++i)
			chooser->icons[i]->setCanSee(units > std::max(i, 1) && i < units);
		// Only a flag: the cells are worked out in the render that follows, so rects read before
		// it would be the old ones.
		chooser->relayout = true;
		host.render();
	}

	// The frame is 20 higher than the chooser, which leaves free space below it for moving the
	// mouse off the icons.
	HeadlessFrame host{300, 60};
	RecordingListener listener;
	OndixSelector* chooser = nullptr;
};

TEST_F(Chooser, AttachingMakesFourHiddenIcons)
{
	for (int i = 0; i < 4; ++i)
	{
		ASSERT_NE(chooser->icons[i], nullptr);
		EXPECT_FALSE(chooser->icons[i]->getCanSee());
		EXPECT_EQ(chooser->icons[i]->getTag(), fourCC("OXD") + i);
		// The icons report to the chooser, which decides whether the outer listener hears of a
		// click.
		EXPECT_EQ(chooser->icons[i]->getListener(), chooser);
	}
}

TEST_F(Chooser, RowOfCentredCellsForOneToFourUnits)
{
	struct Case
	{
		// A cell is 300 / units wide but at most 100, and the row is centred. Two units take 200,
		// leaving (300 - 200) / 2 = 50 on the left; four units need 75 each and start at 0.
		int units;
		double left, cellWidth;
	} cases[] = {{1, 100, 100}, {2, 50, 100}, {3, 0, 100}, {4, 0, 75}};
	for (const Case& c : cases)
	{
		open(c.units);
		// Hidden icons get cells too, continuing the row to the right. With one unit, icon 3
		// starts at 100 + 3 * 100 = 400, outside the chooser.
		for (int i = 0; i < 4; ++i)
		{
			const CRect cell = chooser->icons[i]->getViewSize();
			EXPECT_NEAR(cell.left, c.left + i * c.cellWidth, 1e-4) << c.units << " units, icon " << i;
			EXPECT_NEAR(cell.getWidth(), c.cellWidth, 1e-4);
			EXPECT_EQ(cell.top, 0);
			EXPECT_EQ(cell.bottom, 40);
		}
		// The area that takes the mouse spans just the opened units, for two of them 50 to 250,
		// not the cells of the hidden icons.
		const CRect area = chooser->getMouseableArea();
		EXPECT_NEAR(area.left, c.left, 1e-4);
		EXPECT_NEAR(area.right, c.left + c.units * c.cellWidth, 1e-4);
	}
}

TEST_F(Chooser, ClickOnAnotherUnitReportsIt)
{
	open(4);
	const auto centreOf = [&](int i) { return chooser->icons[i]->getViewSize().getCenter(); };

	click(host, centreOf(0));
	EXPECT_TRUE(listener.reports.empty()) << "the current unit: nothing to report";

	click(host, centreOf(2));
	ASSERT_EQ(listener.reports.size(), 1u);
	EXPECT_EQ(listener.reports[0].tag, fourCC("esl"));
	// The report carries the unit's index as a 7-bit step, so the third icon gives 2 / 127.
	EXPECT_FLOAT_EQ(listener.reports[0].value, 2.f / 127.f);
	EXPECT_EQ(chooser->current, 2);
	EXPECT_TRUE(chooser->icons[2]->selected);
	EXPECT_FALSE(chooser->icons[0]->selected);

	// A second click on the unit that has just become current must leave the number of reports at
	// 1.
	click(host, centreOf(2));
	EXPECT_EQ(listener.reports.size(), 1u);

	click(host, centreOf(3));
	ASSERT_EQ(listener.reports.size(), 2u);
	EXPECT_FLOAT_EQ(listener.reports[1].value, 3.f / 127.f);
	EXPECT_FALSE(chooser->icons[2]->selected);
}

TEST_F(Chooser, HoverFollowsTheMouse)
{
	open(2);
	const CPoint over = chooser->icons[1]->getViewSize().getCenter();
	host.move(over, 0);
	EXPECT_TRUE(chooser->icons[1]->hover);
	// This point is below the chooser's bottom edge at 40, so no icon is under the mouse and the
	// hover must end.
	host.move(CPoint(5, 55), 0);
	EXPECT_FALSE(chooser->icons[1]->hover);
}

TEST(DeviceIconDrawing, TintedModelDrawingOrNoneForNoModel)
{
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	auto context = COffscreenContext::create(CPoint(4, 4));
	// Builds just this one drawing. The small offscreen context serves to build the paths and is
	// not drawn to the screen.
	store.mSVG_OXIO.buildPaths(context);

	HeadlessFrame host(120, 50, kBlackCColor);
	auto* icon = new DeviceIcon(CRect(0, 0, 120, 50), nullptr, fourCC("OXD"), 1.f, &store);
	icon->selected = true;
	host.frame->addView(icon);
	// Counts yellowish pixels in rows 0 to 43 only, which keeps the underline probed at row 47 out
	// of the count. The limit on blue excludes white.
	auto yellowPixels = [&] {
		auto image = host.render();
		int n = 0;
		for (int y = 0; y < 44; ++y)
			for (int x = 0; x < 120; ++x)
			{
				const CColor p = pixelAt(image, x, y);
				n += p.red > 150 && p.green > 150 && p.blue < 90;
			}
		return n;
	};
	icon->unitByte = 0x35; // model 5, the three-jack I/O unit, in yellow
	EXPECT_GT(yellowPixels(), 500);
	// With its drawing already built the icon has nothing to wait for, so it must not ask for
	// another draw.
	EXPECT_FALSE(icon->isDirty());

	for (int byte : {0x3D, 0x3E, 0x3F}) // no model: no unit, the underline still
	{
		// The high digit stays 3, the yellow of the tint table, so a unit drawn by mistake would
		// show up in the count.
		icon->unitByte = byte;
		EXPECT_EQ(yellowPixels(), 0) << byte;
		EXPECT_GT(pixelAt(host.render(), 60, 47).red, 100) << "underline";
	}
}

TEST(DeviceIconDrawing, UnbuiltDrawingAsksForAnotherDraw)
{
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	HeadlessFrame host(120, 50);
	auto* icon = new DeviceIcon(CRect(0, 0, 120, 50), nullptr, fourCC("OXD"), 1.f, &store);
	icon->unitByte = 0x08;
	host.frame->addView(icon);
	host.render();
	// The first draw finds the drawing unbuilt, requests it from the store and leaves the icon
	// dirty, so that a later draw can show it.
	EXPECT_TRUE(icon->isDirty());
	EXPECT_TRUE(store.mSVG_OXIOB4_FRONT.isRequested());
}

TEST(DeviceIconTint, OwnTableBrighterThanTheHousings)
{
	const CColor expected[] = {CColor(196, 0, 0, 255),     CColor(0, 117, 255, 255),   CColor(0, 255, 0, 255),
	                           CColor(255, 255, 0, 255),   CColor(255, 255, 255, 255), CColor(0, 0, 0, 255),
	                           CColor(127, 127, 127, 255), CColor(0, 0, 0, 255),       CColor(0, 0, 0, 255)};
	for (int c = 0; c < 9; ++c)
		EXPECT_EQ(DeviceIcon::tintOf(c), expected[c]) << c;
	// A colour number past the nine entries must give opaque black and not read beyond the table.
	EXPECT_EQ(DeviceIcon::tintOf(15), CColor(0, 0, 0, 255));
}

} // namespace
