// The monitor's event list: what a row shows for an event, the ring of 1000,
// following the newest, scrolling by thumb, rows and wheel within the list,
// a list without height, the newest row's 100 ms highlight, and the scroll
// bar beside the rows.
#include "app/pages/QV_MIDI_MonitorView.h"

#include "tests/toolkit/ToolkitTestSupport.h"

#include "artwork/SVGPathView.h"
#include "platform/gui/CControl.h"

#include <gtest/gtest.h>

#include <string>

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;

namespace {

MIDIEvent event(uint8_t status, uint8_t channel = 1, uint16_t v1 = 0, uint16_t v2 = 0, uint8_t route = 0,
                uint8_t flags = 0)
{
	MIDIEvent e;
	e.status = status;
	e.channel = channel;
	e.route = route;
	e.flags = flags;
	e.value1 = v1;
	e.value2 = v2;
	return e;
}

using Icon = QV_MIDI_MonitorView::Icon;

// One event and the full row expected for it. An unused destination slot must hold N, so a stray
// icon fails a case as a missing one does.
struct RowCase
{
	const char* name;
	MIDIEvent event;
	const char* type;
	const char* channel;
	const char* value1;
	const char* value2;
	const char* source;
	Icon sourceIcon;
	Icon destinations[3];
	const char* flags;
};

class RowTexts : public ::testing::TestWithParam<RowCase>
{};

TEST_P(RowTexts, EventToColumns)
{
	const RowCase& c = GetParam();
	const auto row = QV_MIDI_MonitorView::describe(c.event);
	EXPECT_STREQ(row.type, c.type);
	EXPECT_STREQ(row.channel, c.channel);
	EXPECT_STREQ(row.value1, c.value1);
	EXPECT_STREQ(row.value2, c.value2);
	EXPECT_STREQ(row.source, c.source);
	EXPECT_EQ(row.sourceIcon, c.sourceIcon);
	for (int i = 0; i < 3; ++i)
		EXPECT_EQ(row.destinations[i], c.destinations[i]) << i;
	EXPECT_STREQ(row.flags, c.flags);
}

constexpr Icon N = QV_MIDI_MonitorView::kNoIcon;
constexpr Icon B = QV_MIDI_MonitorView::kUSBTypeB;
constexpr Icon M = QV_MIDI_MonitorView::kMIDIPort;
constexpr Icon U = QV_MIDI_MonitorView::kUSBPort;

// The low nibble of the route is the source: 0 to 9 show as 1 to 10, 0x0A, 0x0B and 0x0F as icons,
// 0x0C and 0x0D as P1 and P2, 0x0E as an exclamation mark. The high nibble is a set of
// destinations packed to the left, so 0x5E gives B, U and an empty slot. Values are cut to their
// message's width: 200 shows as 72 in seven bits, 20000 as 3616 in fourteen, while program number
// 300 stays whole. Bit 15 of a control change's second value only selects the name.
INSTANTIATE_TEST_SUITE_P(
    Monitor, RowTexts,
    ::testing::Values(
        RowCase{"note_on",
                event(0x90, 3, 60 | 0x80, 100, 0x02),
                "Note On",
                "3",
                "60",
                "100",
                "3",
                N,
                {N, N, N},
                ""},
        RowCase{
            "velocity_0", event(0x90, 1, 60, 0), "Note On (Note Off)", "1", "60", "0", "1", N, {N, N, N}, ""},
        RowCase{"cc_14_bit",
                event(0xB0, 16, 7, 0x8000 | 0x3FFF),
                "Control Change (14 bit)",
                "16",
                "7",
                "16383",
                "1",
                N,
                {N, N, N},
                ""},
        RowCase{
            "program", event(0xC0, 17, 300, 5), "Program Change", "ALL", "300", "---", "1", N, {N, N, N}, ""},
        RowCase{"nrpn_full_number",
                event(0xFD, 0x85, 0x1234, 99),
                "NRPN",
                "5",
                "4660",
                "99",
                "1",
                N,
                {N, N, N},
                ""},
        RowCase{"sysex_ignores_flags",
                event(0xF0, 1, 25, 1, 0x0A, 0xE8),
                "System Exclusive",
                "---",
                "---",
                "---",
                "",
                B,
                {N, N, N},
                "25 bytes"},
        RowCase{"sysex_one_byte",
                event(0xF0, 1, 1, 0, 0x0B),
                "System Exclusive",
                "---",
                "---",
                "---",
                "",
                M,
                {N, N, N},
                "1 byte"},
        RowCase{"clock_to_all_ports",
                event(0xF8, 1, 0, 0, 0x7F),
                "SRT - Clock",
                "---",
                "---",
                "---",
                "",
                U,
                {B, M, U},
                ""},
        RowCase{"song_position",
                event(0xF2, 1, 1000, 20000, 0x2C),
                "Song Position",
                "---",
                "1000",
                "3616",
                "P1",
                N,
                {M, N, N},
                ""},
        RowCase{"flags_in_order",
                event(0xE0, 2, 0, 8192, 0x5E, 0xE8),
                "Pitch Bend",
                "2",
                "0",
                "8192",
                "!",
                N,
                {B, U, N},
                "Duplicated Transformed Deleted Filtered "},
        RowCase{"port_p2_and_ten",
                event(0xA0, 1, 200, 3, 0x0D),
                "Poly Aftertouch",
                "1",
                "72",
                "3",
                "P2",
                N,
                {N, N, N},
                ""},
        RowCase{"invalid", event(0x00, 0, 0, 0, 0x09), "Invalid Type", "0", "0", "0", "10", N, {N, N, N}, ""},
        RowCase{"unlisted_status", event(0xF4, 1, 1, 2), "Status 0xF4", "1", "1", "2", "1", N, {N, N, N}, ""},
        RowCase{
            "data_byte_status", event(0x45, 1, 1, 2), "Status 0x45", "1", "1", "2", "1", N, {N, N, N}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonitorRow, ColourByPortLighterWhenLit)
{
	const CColor plain = QV_MIDI_MonitorView::rowColour(3, false);
	const CColor lit = QV_MIDI_MonitorView::rowColour(3, true);
	EXPECT_EQ(plain.alpha, 12); // a faint tint
	EXPECT_EQ(lit.alpha, 70);
	EXPECT_GT(lit.red, plain.red);
	EXPECT_NE(QV_MIDI_MonitorView::rowColour(10, false), QV_MIDI_MonitorView::rowColour(11, false));
}

// The list on a frame at 600 x 300 (rows 20 pixels high), with a scroll button.
class MonitorList : public ::testing::Test
{
protected:
	// The button starts at 1 to match a list that follows new events; the list gets a pointer to
	// it and sets it to 0 when scrolled by hand. A page is 15 rows, so the newest page starts at
	// the event count less 15.
	void SetUp() override
	{
		scroll = new CControl(CRect(0, 0, 10, 10));
		scroll->setValue(1.f);
		ui.frame->addView(scroll);
		list = new QV_MIDI_MonitorView(CRect(0, 0, 600, 300), 1.f, &store, "Arial", 10, scroll);
		ui.frame->addView(list);
	}
	// The first value is a running number modulo 128 that goes on from call to call, so value1
	// tells which event a row holds.
	void add(int n)
	{
		for (int i = 0; i < n; ++i)
			list->addEvent(event(0xB0, 1, static_cast<uint16_t>(next++ & 0x7F), 0));
	}
	// Declared before the frame and so destroyed after it, because the list in the frame is given
	// a pointer to this store.
	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	HeadlessFrame ui{600, 300};
	CControl* scroll;
	QV_MIDI_MonitorView* list;
	int next = 0;
};

// The 1001st event goes into slot 0 and leaves writeIndex at 1, now the slot of the oldest event.
// eventAt counts from the oldest, so index 999 is event 1000, with value1 1000 - 7 * 128 = 104.
// The newest page starts at 1000 - 15.
TEST_F(MonitorList, RingKeepsTheLastThousandOldestFirst)
{
	add(1001);
	EXPECT_EQ(list->eventCount, 1000);
	EXPECT_EQ(list->writeIndex, 1);
	EXPECT_EQ(list->eventAt(0).value1, 1);             // event 0 overwritten
	EXPECT_EQ(list->eventAt(999).value1, 1000 & 0x7F); // the newest last
	EXPECT_EQ(list->topRow, 985);
}

// Fifteen events just fill the page and 20 move it to 5. With auto scroll off the next five wait
// below the page. Clearing turns auto scroll on again.
TEST_F(MonitorList, FollowsOnlyWhileAutoScrollIsOn)
{
	add(15);
	EXPECT_EQ(list->topRow, 0);
	add(5);
	EXPECT_EQ(list->topRow, 5);
	list->setAutoScroll(false);
	add(5);
	EXPECT_EQ(list->topRow, 5);
	list->clear();
	EXPECT_EQ(list->eventCount, 0);
	EXPECT_EQ(list->topRow, 0);
	EXPECT_TRUE(list->autoScroll);
}

// Fifteen events are exactly one page, so there is nothing to scroll. A wheel step still counts as
// scrolling by hand: topRow stays 0, but auto scroll and its button go off.
TEST_F(MonitorList, ShortListHasNoBarAndTheWheelStaysAtTheTop)
{
	add(15);
	ui.render();
	EXPECT_TRUE(list->thumbRect.isEmpty());
	ui.move(CPoint(595, 5), 0);
	EXPECT_FALSE(list->thumbDrag);
	list->onWheel(CPoint(100, 100), kMouseWheelAxisY, -5.f, CButtonState());
	EXPECT_EQ(list->topRow, 0);
	EXPECT_FALSE(list->autoScroll);
	EXPECT_EQ(scroll->getValue(), 0.f);
}

// A positive distance goes towards older events, one row a step: 25 - 3 = 22. The distances of
// 1e30 do not fit an int, so they have to be limited before any conversion to one, which would be
// undefined.
TEST_F(MonitorList, WheelStopsAtBothEnds)
{
	add(40); // topRow 25
	list->onWheel(CPoint(100, 100), kMouseWheelAxisY, 3.f, CButtonState());
	EXPECT_EQ(list->topRow, 22);
	list->onWheel(CPoint(100, 100), kMouseWheelAxisY, -100.f, CButtonState());
	EXPECT_EQ(list->topRow, 25);
	list->onWheel(CPoint(100, 100), kMouseWheelAxisY, 1e30f, CButtonState());
	EXPECT_EQ(list->topRow, 0);
	list->onWheel(CPoint(100, 100), kMouseWheelAxisY, -1e30f, CButtonState());
	EXPECT_EQ(list->topRow, 25);
}

TEST_F(MonitorList, DraggingRowsUpShowsLaterEventsAndStopsAtTheLastPage)
{
	add(40);
	list->setAutoScroll(true);
	list->onWheel(CPoint(100, 100), kMouseWheelAxisY, 10.f, CButtonState()); // topRow 15
	ui.render();
	// From 200 to 140 is 60 pixels, or three rows of 20, so 15 becomes 18. The later moves leave
	// the frame but still reach the list, because it took the press.
	ui.press(CPoint(100, 200));
	EXPECT_FALSE(list->autoScroll);
	EXPECT_EQ(scroll->getValue(), 0.f);
	ui.move(CPoint(100, 140)); // three rows up
	EXPECT_EQ(list->topRow, 18);
	ui.move(CPoint(100, -400));
	EXPECT_EQ(list->topRow, 25);
	ui.move(CPoint(100, 800));
	EXPECT_EQ(list->topRow, 0);
	ui.release(CPoint(100, 800));
	EXPECT_FALSE(list->dragging);
}

// While the thumb is held, the pointer's own height sets the row, over a track as long as the list
// less the thumb: half the track gives 50 of 100. Where the thumb was grabbed does not count, or a
// press on its centre would shift that result.
TEST_F(MonitorList, ThumbDragMapsThePointerOntoTheList)
{
	add(115); // topRow 100 of 100
	ui.render();
	ASSERT_FALSE(list->thumbRect.isEmpty());
	EXPECT_DOUBLE_EQ(list->thumbRect.bottom, 300);
	const CPoint onThumb = list->thumbRect.getCenter();
	ui.press(onThumb);
	EXPECT_TRUE(list->thumbDrag);
	ui.move(CPoint(onThumb.x, 0));
	EXPECT_EQ(list->topRow, 0);
	const double track = 300 - list->thumbRect.getHeight();
	ui.move(CPoint(onThumb.x, track / 2));
	EXPECT_EQ(list->topRow, 50);
	ui.move(CPoint(onThumb.x, 5000));
	EXPECT_EQ(list->topRow, 100);
	ui.release(CPoint(onThumb.x, 5000));
	EXPECT_FALSE(list->thumbDrag);
}

TEST_F(MonitorList, ListWithoutHeightNeverDividesByIt)
{
	// Top and bottom are both 100. A page still counts 15 rows, so following 40 events puts topRow
	// at 25, but there are no pixels to divide by.
	auto* flat = new QV_MIDI_MonitorView(CRect(0, 100, 600, 100), 1.f, &store, "Arial", 10, scroll);
	ui.frame->addView(flat);
	for (int i = 0; i < 40; ++i)
		flat->addEvent(event(0xF8));
	ui.render();
	// The handlers are called directly, since a click in the frame cannot hit a view without
	// height. Setting thumbDrag by hand takes the thumb path and then the row path; neither may
	// move the list.
	for (bool onThumb : {true, false})
	{
		CPoint at(590, 100);
		flat->onMouseDown(at, CButtonState(kLButton));
		flat->thumbDrag = onThumb;
		CPoint moved(590, 150);
		flat->onMouseMoved(moved, CButtonState(kLButton));
		flat->onMouseUp(moved, CButtonState(kLButton));
		EXPECT_EQ(flat->topRow, 25) << onThumb;
	}
}

// addEvent sets the highlight, but its time runs from the next drawing. The second batch is drawn
// at 60 ms, which moves the end from 100 to 160: still lit at 120, out at 170. The list must then
// be dirty, or the row would stay lit on screen.
TEST_F(MonitorList, NewestRowLitUntilAHundredMillisecondsAfterTheLastBatch)
{
	add(3);
	EXPECT_TRUE(list->highlightNewest);
	ui.render(); // starts the timer
	ui.loop.advance(60);
	add(1);
	ui.render(); // restarts it
	ui.loop.advance(60);
	EXPECT_TRUE(list->highlightNewest);
	ui.loop.advance(50);
	EXPECT_FALSE(list->highlightNewest);
	EXPECT_TRUE(list->isDirty());
}

// Twenty events put the newest on the page's last row, y 280 to 300, so the two pixels lie at the
// same place in the lit row and in the one above.
TEST_F(MonitorList, NewestRowDrawnLit)
{
	for (int i = 0; i < 20; ++i)
		list->addEvent(event(0x90, 1, 60, 100, static_cast<uint8_t>(i % 10)));
	auto bitmap = ui.render();
	// In the gap before the source column no text is drawn.
	const CColor lit = toolkit_test::pixelAt(bitmap, 335, 284);
	const CColor above = toolkit_test::pixelAt(bitmap, 335, 264);
	EXPECT_GT(lit.red + lit.green + lit.blue, above.red + above.green + above.blue);
}

// Flags 0xE8 give four words and route 0x70 three destinations, so the row's content is long
// enough to test the edge at x 570. Five events more than a page bring up the bar.
TEST_F(MonitorList, ScrollBarStripStaysClearOfTheRows)
{
	// Long flags and the lit newest row under the thumb at the bottom.
	for (int i = 0; i < 20; ++i)
		list->addEvent(event(0x90, 1, 60, 100, 0x70, 0xE8));
	auto bitmap = ui.render();
	ASSERT_FALSE(list->thumbRect.isEmpty());
	// Left of the thumb and of the track line, the strip shows the list's own grey.
	for (int y = 0; y < 300; ++y)
		for (int x = 570; x < 574; ++x)
			ASSERT_EQ(toolkit_test::pixelAt(bitmap, x, y), CColor(76, 76, 76, 255)) << x << "," << y;
	// The rows themselves still reach the strip.
	EXPECT_NE(toolkit_test::pixelAt(bitmap, 565, 290), CColor(76, 76, 76, 255));
}

// Without a scroll bar the rows run the list's full width; the strip is kept
// clear only while the bar shows, and given back when the list is cleared.
TEST_F(MonitorList, RowsReachTheRightEdgeWhileNoBarShows)
{
	const CColor listGrey(76, 76, 76, 255);
	// Probes the middle of each row at three places near the right edge. A row's tint changes the
	// grey beneath it, so plain list grey there means that the row has ended.
	const auto rowsReachTheEdge = [&](int rows) {
		auto bitmap = ui.render();
		for (int i = 0; i < rows; ++i)
			for (int x : {575, 590, 598})
				if (toolkit_test::pixelAt(bitmap, x, i * 20 + 10) == listGrey)
					return ::testing::AssertionFailure() << "row " << i << " ends before x " << x;
		return ::testing::AssertionSuccess();
	};
	add(15);
	EXPECT_TRUE(rowsReachTheEdge(15));
	add(5);
	auto bitmap = ui.render();
	ASSERT_FALSE(list->thumbRect.isEmpty());
	for (int y = 0; y < 300; ++y)
		ASSERT_EQ(toolkit_test::pixelAt(bitmap, 572, y), listGrey) << y;
	list->clear();
	add(3);
	EXPECT_TRUE(rowsReachTheEdge(3));
}

} // namespace
