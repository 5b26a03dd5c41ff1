// Hover, drag, step and wheel arithmetic of the range controls.

#include "tests/toolkit/ranges/RangesTestSupport.h"

#include "toolkit/controls/QVButton.h"
#include "toolkit/ranges/QVMeters.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/ranges/QVVertRangeControl.h"
#include "toolkit/views/QVPanels.h"
#include "toolkit/views/QVTipMan.h"

using namespace ranges_test;

namespace {

// Feeds mouse and wheel events straight to range controls and checks where their two ends go. Both
// kinds start with the ends at 0.25 and 0.75, and their tracks are 100 pixels long, so one pixel
// is 0.01. A report carries 0 when the lower end moved and 1 for the upper; the new position is
// read from the control. Wheel timing runs on this counter, in nanoseconds, which moves only when
// a test raises it.
int64_t fakeNanos = 0;
int64_t fakeClock() { return fakeNanos; }

class Range : public ::testing::Test
{
protected:
	Range()
	    : range(CRect(0, 0, 100, 20), &listener, fourCC("cal2"), 1, CColor(0, 255, 0, 255), nullptr, nullptr)
	{
		// The clock is set for the whole class QVControl, not for one object, so the destructor
		// has to put it back or later tests would run on the frozen time.
		QVControl::setClock(fakeClock);
		fakeNanos = 1'000'000'000'000;
	}
	~Range() override { QVControl::setClock(nullptr); }

	// Sends either a press or a move, never both. A press alone is enough here, as this control
	// picks the nearest end itself; the vertical range needs a move first.
	void at(double x, bool press = false)
	{
		CPoint p(x, 10);
		if (press)
			range.onMouseDown(p, buttons());
		else
			range.onMouseMoved(p, buttons());
	}

	RecordingListener listener;
	QVRangeControl range;
};

TEST_F(Range, EqualDistanceActivatesTheUpperEnd)
{
	// 0.5 is 0.25 away from both ends.
	at(50);
	EXPECT_TRUE(range.overMax);
	EXPECT_FALSE(range.overMin);
}

TEST_F(Range, DragMovesTheGrabbedEndAndReportsWhichOne)
{
	at(30, true);
	ASSERT_TRUE(range.overMin);
	at(40);
	// The press at 0.30 was 0.05 above the end, and that distance is kept during the drag: 0.40 -
	// 0.05 = 0.35.
	EXPECT_NEAR(range.getRangeMin(), 0.35f, 1e-5);
	ASSERT_EQ(listener.reports.size(), 1u);
	EXPECT_EQ(listener.reports[0].value, 0.f);
	// Past the upper end is allowed; beyond the track holds at 1.
	at(90);
	EXPECT_GT(range.getRangeMin(), range.getRangeMax());
	at(400);
	EXPECT_FLOAT_EQ(range.getRangeMin(), 1.f);
	CPoint p(400, 10);
	range.onMouseUp(p, buttons());
	// One begin and one end bracket the whole drag, however many moves it had.
	EXPECT_EQ(listener.begins, 1);
	EXPECT_EQ(listener.ends, 1);
}

TEST_F(Range, LeavingDuringADragStopsIt)
{
	at(80, true);
	CPoint out(120, 10);
	range.onMouseExited(out, buttons());
	at(60);
	// Had the drag gone on, the end would now be at 0.60 - 0.05 = 0.55.
	EXPECT_FLOAT_EQ(range.getRangeMax(), 0.75f);
	EXPECT_TRUE(listener.reports.empty());
}

TEST_F(Range, WheelStepsAreAcceleratedWithin75Milliseconds)
{
	// With 10 bits one wheel step is 1 / 1024 of the track.
	range.bits = 10;
	// The hover makes the upper end the active one, which the wheel then moves.
	at(80);
	CPoint p(80, 10);
	range.onWheel(p, kMouseWheelAxisY, 1, buttons(0));
	EXPECT_NEAR(range.getRangeMax(), 0.75 + 1.0 / 1024, 1e-6);
	fakeNanos += 10'000'000;
	range.onWheel(p, kMouseWheelAxisY, 1, buttons(0));
	// The second tick comes 10 ms after the first and adds 17.25 steps instead of 1, which makes
	// 18.25 in total.
	EXPECT_NEAR(range.getRangeMax(), 0.75 + 18.25 / 1024, 1e-6);
	EXPECT_EQ(listener.reports.back().value, 1.f);
}

TEST_F(Range, NoWheelAtPrecisionZero)
{
	CPoint p(80, 10);
	EXPECT_FALSE(range.onWheel(p, kMouseWheelAxisY, 1, buttons(0)));
}

TEST_F(Range, EndsAndMarkerOutsideTheTrack)
{
	range.setRangeMax(1.2f);
	EXPECT_FLOAT_EQ(range.getRangeMax(), 1.f);
	// setMax stores the value as given, whereas setRangeMax holds it at 1. The end is put back to
	// 0.75 before drawing.
	range.setMax(1.2f);
	EXPECT_FLOAT_EQ(range.getRangeMax(), 1.2f);
	range.setMax(0.75f);
	range.setPos(1.5f);
	auto context = scratchContext(100, 20);
	context->beginDraw();
	range.drawImage(context);
	context->endDraw();
	// Read only after the drawing, so the test does not tell whether setPos or drawImage limits
	// the marker.
	EXPECT_FLOAT_EQ(range.pos, 1.f);
}

// --- Vertical range ---

TEST(VertRange, HoverPressAndDragFromTheBottom)
{
	RecordingListener listener;
	QVVertRangeControl range(CRect(0, 0, 10, 100), &listener, 7, 1, kWhiteCColor, nullptr, "Threshold",
	                         "Peek", nullptr);
	CPoint half(5, 50);
	range.onMouseMoved(half, buttons());
	EXPECT_TRUE(range.overMax);

	CPoint low(5, 80); // fraction 0.2 from the bottom
	range.onMouseMoved(low, buttons());
	ASSERT_TRUE(range.overMin);
	range.onMouseDown(low, buttons());
	CPoint up(5, 70);
	range.onMouseMoved(up, buttons());
	// Fractions count from the bottom: y 80 is 0.2, which is 0.05 below the end, and y 70 is 0.3,
	// so the end lands at 0.35.
	EXPECT_NEAR(range.getRangeMin(), 0.35f, 1e-5);
	EXPECT_EQ(listener.reports.back().value, 0.f);
}

TEST(VertRange, PressWithNoActiveEndMovesNothing)
{
	RecordingListener listener;
	QVVertRangeControl range(CRect(0, 0, 10, 100), &listener, 7, 1, kWhiteCColor, nullptr, nullptr, nullptr,
	                         nullptr);
	CPoint p(5, 30);
	// No move came before, so no end is active. The grab offset is still worked out against the
	// nearer end, 0.75, from the press at 0.7.
	range.onMouseDown(p, buttons());
	EXPECT_NEAR(range.grabOffset, 0.75f - 0.7f, 1e-5);
	CPoint q(5, 10);
	range.onMouseMoved(q, buttons());
	EXPECT_FLOAT_EQ(range.getRangeMin(), 0.25f);
	EXPECT_FLOAT_EQ(range.getRangeMax(), 0.75f);
	EXPECT_TRUE(listener.reports.empty());
}

TEST(VertRange, ContainerVisibilityReachesItsChildren)
{
	HeadlessFrame h(100, 100);
	RecordingListener listener;
	auto* box = new QVVerticleRangeWithMeter(CRect(10, 10, 30, 90), &listener, fourCC("thrs"), 1,
	                                         kWhiteCColor, nullptr, nullptr, nullptr, nullptr);
	h.frame->addView(box);
	ASSERT_NE(box->range, nullptr);
	EXPECT_EQ(box->range->getTag(), fourCC("thrs"));
	// Child positions are relative to the box: 20 by 80, less 2 on each side.
	EXPECT_EQ(box->meter->getViewSize(), CRect(2, 2, 18, 78));
	box->setCanSee(false);
	EXPECT_FALSE(box->panel->getCanSee());
	EXPECT_FALSE(box->meter->getCanSee());
	EXPECT_FALSE(box->range->getCanSee());
	EXPECT_FALSE(box->getMouseEnabled());
	box->panel->setCanSee(true);
	// The box is already hidden, so this second call changes nothing and the panel, shown on its
	// own, stays visible.
	box->setCanSee(false);
	EXPECT_TRUE(box->panel->getCanSee());
}

// --- Both ranges ---

// The hovered end's tip: the bar shows volts (5 at its top end), the vertical
// range the end itself; leaving one end for the other follows it.
TEST(RangeTips, TheHoveredEndShowsItsValue)
{
	// Declared first and so destroyed last, after both controls that were given it.
	auto tips = owned(new QVTipMan(CRect(0, 0, 10, 10), 1.f));
	RecordingListener listener;
	QVRangeControl bar(CRect(0, 0, 100, 20), &listener, 1, 1, kWhiteCColor, tips, nullptr);
	QVVertRangeControl column(CRect(0, 0, 10, 100), &listener, 2, 1, kWhiteCColor, tips, "Low", "High", "dB");
	const struct
	{
		QVRangeEnds* range;
		CPoint nearMin, nearMax;
		const char *minTitle, *minText, *maxTitle, *maxText;
	} rows[] = {
	    {&bar, CPoint(20, 10), CPoint(80, 10), "VOLTAGE MIN", "1.25 volts", "VOLTAGE MAX", "3.75 volts"},
	    {&column, CPoint(5, 80), CPoint(5, 20), "Low", "0.25 dB", "High", "0.75 dB"},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.minTitle);
		row.range->setTipTexts("Range");
		// onMouseMoved takes its point by non-const reference, and the rows are const, so it gets
		// a copy.
		CPoint p = row.nearMin;
		row.range->onMouseMoved(p, buttons());
		EXPECT_STREQ(tips->title, row.minTitle);
		EXPECT_STREQ(tips->text, row.minText);
		// Goes straight from one end to the other with no exit in between, so the tip has to
		// change on the move alone.
		p = row.nearMax;
		row.range->onMouseMoved(p, buttons());
		EXPECT_STREQ(tips->title, row.maxTitle);
		EXPECT_STREQ(tips->text, row.maxText);
	}
}

} // namespace
