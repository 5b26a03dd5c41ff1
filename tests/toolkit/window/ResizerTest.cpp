// The resizer on a headless frame: a horizontal drag sizes the window with
// its aspect kept, vertical moves do nothing, a release anywhere ends the
// drag, the window stays at least a quarter of its first size, and the
// resize that follows reports once more. Also the keyboard container and
// the draw test pattern.

#include "tests/toolkit/ToolkitTestSupport.h"

#include "toolkit/window/QVDrawTest.h"
#include "toolkit/window/QVKeyboard.h"
#include "toolkit/window/QVResizer.h"

using namespace toolkit_test;

namespace {

struct Resizing : ::testing::Test
{
	HeadlessFrame host{400, 300};
	RecordingListener listener;
	QVResizer* resizer = nullptr;

	void SetUp() override
	{
		resizer = new QVResizer(CRect(0, 0, 400, 300), &listener, 9, 12, 1.f);
		host.frame->addView(resizer);
		host.render();
	}

	CPoint frameSize() const
	{
		const CRect r = host.frame->getViewSize();
		return CPoint(r.getWidth(), r.getHeight());
	}
};

} // namespace

TEST_F(Resizing, TheGripAreaIsTheBottomRightFivePercent)
{
	EXPECT_EQ(resizer->getMouseableArea(), CRect(380, 285, 400, 300));
	EXPECT_EQ(resizer->gripRect(), CRect(388, 288, 400, 300));
}

TEST_F(Resizing, AHorizontalDragSizesTheWindowWithItsAspect)
{
	struct Step
	{
		CPoint to;
		CPoint size;
	};
	const Step steps[] = {
	    {CPoint(430, 292), CPoint(440, 330)}, // dx 40 -> 40 across, 30 down
	    {CPoint(430, 100), CPoint(440, 330)}, // vertical moves do nothing
	    {CPoint(350, 292), CPoint(360, 270)}, // dx -40 shrinks
	    {CPoint(390.7, 500), CPoint(400, 300)},
	};
	host.press(CPoint(390, 292));
	size_t reports = 0;
	for (const Step& s : steps)
	{
		host.move(s.to);
		EXPECT_EQ(frameSize(), s.size) << s.to.x << "," << s.to.y;
		EXPECT_EQ(listener.reports.size(), ++reports);
	}
}

TEST_F(Resizing, AReleaseAnywhereEndsTheDrag)
{
	host.press(CPoint(390, 292));
	host.release(CPoint(5, 5));
	EXPECT_FALSE(resizer->dragging);
	CPoint to(500, 292);
	resizer->onMouseMoved(to, CButtonState());
	EXPECT_EQ(frameSize(), CPoint(400, 300));
	EXPECT_TRUE(listener.reports.empty());
	EXPECT_EQ(resizer->lastMousePoint, to);
}

TEST_F(Resizing, AFarLeftDragStopsAtAQuarterOfTheFirstSize)
{
	host.press(CPoint(390, 292));
	for (double x : {-1000.0, -1e12, 0.0})
	{
		CPoint to(x, 292);
		resizer->onMouseMoved(to, CButtonState(kLButton));
		EXPECT_EQ(frameSize(), CPoint(100, 75)) << x;
	}
	// The quarter counts from the first size, not from the size at a later press.
	CPoint up(0, 0);
	resizer->onMouseUp(up, CButtonState());
	host.render();
	resizer->onMouseDown(up, CButtonState(kLButton));
	CPoint left(-500, 0);
	resizer->onMouseMoved(left, CButtonState(kLButton));
	EXPECT_EQ(frameSize(), CPoint(100, 75));
}

TEST_F(Resizing, TheResizeReportsOnceMoreAndMovesTheGripArea)
{
	host.press(CPoint(390, 292));
	CPoint to(790, 292);
	resizer->onMouseMoved(to, CButtonState(kLButton));
	EXPECT_EQ(frameSize(), CPoint(800, 600));
	EXPECT_EQ(listener.reports.size(), 1u);
	host.render();
	EXPECT_EQ(listener.reports.size(), 2u);
	EXPECT_EQ(resizer->getViewSize(), CRect(0, 0, 800, 600));
	EXPECT_EQ(resizer->getMouseableArea(), CRect(760, 570, 800, 600));
	EXPECT_EQ(resizer->gripRect(), CRect(776, 576, 800, 600));
}

TEST_F(Resizing, TheGripDarkensWhileTheMouseIsOnIt)
{
	auto image = host.render();
	// The diagonal passes the grip's centre.
	const CColor faint = pixelAt(image, 394, 294);
	CPoint on(394, 294);
	resizer->onMouseMoved(on, CButtonState());
	resizer->setDirty(true);
	const CColor dark = pixelAt(host.render(), 394, 294);
	EXPECT_LT(dark.red, faint.red);
}

TEST(Keyboard, HasNoChildren)
{
	HeadlessFrame host(100, 60);
	auto* keyboard = new QVKeyboard(CRect(0, 0, 100, 60), 1.f, nullptr, nullptr);
	host.frame->addView(keyboard);
	host.render();
	EXPECT_EQ(keyboard->getNbViews(), 0u);
}

TEST(DrawTest, GreyWithARedOutline)
{
	HeadlessFrame host(100, 60);
	host.frame->addView(new QVDrawTest(CRect(10, 10, 90, 50)));
	auto image = host.render();
	EXPECT_EQ(pixelAt(image, 50, 15), CColor(127, 127, 127, 255));
	EXPECT_GT(pixelAt(image, 10, 30).red, 150);
	EXPECT_GT(pixelAt(image, 30, 20).red, 150); // on a diagonal
	EXPECT_LT(pixelAt(image, 10, 30).green, 100);
}
