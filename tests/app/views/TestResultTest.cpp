// Self-test records as the unit sends them, read into rows and shown as
// cells: colours and the four lines of text, the bounds of the name and of
// the printed numbers, and the limit of 40 rows.

#include "tests/app/views/OverlaysTestSupport.h"

#include "app/views/TestResultView.h"
#include "toolkit/controls/QVButton.h"

#include <cmath>
#include <limits>

using namespace overlays_test;

namespace {

// Half-transparent backgrounds that tell a row's state. In the table below flag bit 0 means
// failed, bit 1 finished and bit 2 shown: 0x06 is green, 0x07 red, and 0x04 or 0x05 grey, because
// an unfinished row is grey whatever bit 0 says.
const CColor kGreenCell(0, 255, 0, 127);
const CColor kRedCell(255, 0, 0, 127);
const CColor kGreyCell(127, 127, 127, 127);
const CColor kWhite(255, 255, 255, 255);
const CColor kBlack(0, 0, 0, 255);
const CColor kDimmed(165, 165, 165, 255);

// One record and what it must turn into. The name is checked on the row that was read, the other
// expectations on the cell described from that row.
struct CellCase
{
	const char* what;
	RowBytes row;
	bool shown;
	CColor background;
	CColor nameColour;
	std::string name;
	std::string line2;
	std::string line3;
	std::string minimum, maximum, range;
	CColor rangeColour;
};

// The base record that the cases alter, so each states only what differs from a finished, shown
// and passed row. Its range of 3 to 7 gives "RNG: 4".
RowBytes passed() { return RowBytes().name("Input 1").flags(0x06).kind(1).value(1234).limit(5).range(3, 7); }

TEST(TestResultCells, RowsToColoursAndTexts)
{
	const std::string thirtyTwo(32, 'N');
	// Kind 1 prints the unsigned value, kinds 0 and 2 the average. The decimals flag gives two
	// places to both average and limit, so 3.14159 and 2.5 print as "3.14" and "2.50", yet zero
	// stays a plain "0". Condition 1 turns ">" into "<". The range is a signed difference: 9 to 2
	// gives 2 - 9 = -7. The 1e38 row needs 41 characters for its number alone, which exercises the
	// room kept for a line.
	const CellCase cases[] = {
	    {"passed single value", passed(), true, kGreenCell, kBlack, "Input 1", "Val: 1234", "Cond: > 5", "3",
	     "7", "RNG: 4", kWhite},
	    {"still running", passed().flags(0x04), true, kGreyCell, kBlack, "Input 1", "Val: 1234", "Cond: > 5",
	     "3", "7", "RNG: 4", kWhite},
	    {"failed", passed().flags(0x07), true, kRedCell, kWhite, "Input 1", "Val: 1234", "Cond: > 5", "3",
	     "7", "RNG: 4", kWhite},
	    {"failed while running is grey, name white", passed().flags(0x05), true, kGreyCell, kWhite, "Input 1",
	     "Val: 1234", "Cond: > 5", "3", "7", "RNG: 4", kWhite},
	    {"not shown", passed().flags(0x03), false, kRedCell, kWhite, "Input 1", "Val: 1234", "Cond: > 5", "3",
	     "7", "RNG: 4", kWhite},
	    {"average with decimals", passed().kind(0).average(3.14159f).decimals(1).condition(1).limit(2.5f),
	     true, kGreenCell, kBlack, "Input 1", "Avg: 3.14", "Cond: < 2.50", "3", "7", "RNG: 4", kWhite},
	    {"average without decimals", passed().kind(0).average(3.14159f).condition(1), true, kGreenCell,
	     kBlack, "Input 1", "Avg: 3", "Cond: < 5", "3", "7", "RNG: 4", kWhite},
	    {"an average of 0 with decimals", passed().kind(0).average(0).decimals(1).limit(0), true, kGreenCell,
	     kBlack, "Input 1", "Avg: 0", "Cond: > 0", "3", "7", "RNG: 4", kWhite},
	    {"an average of -0", passed().kind(0).average(-0.0f), true, kGreenCell, kBlack, "Input 1", "Avg: 0",
	     "Cond: > 5", "3", "7", "RNG: 4", kWhite},
	    {"range from 10 to 10", passed().range(10, 10), true, kGreenCell, kBlack, "Input 1", "Val: 1234",
	     "Cond: > 5", "10", "10", "RNG: 0", kWhite},
	    {"kind above 1 dims the ends", passed().kind(2).average(12.5f).decimals(1).range(0, 65535), true,
	     kGreenCell, kBlack, "Input 1", "Avg: 12.50", "Cond: > 5.00", "0", "65535", "RNG: 65535", kDimmed},
	    {"a value above 2^31 stays unsigned", passed().value(4000000000u), true, kGreenCell, kBlack,
	     "Input 1", "Val: 4000000000", "Cond: > 5", "3", "7", "RNG: 4", kWhite},
	    {"a name without a terminator ends with its field", passed().name(thirtyTwo + "tail").value(0), true,
	     kGreenCell, kBlack, thirtyTwo, "Val: 0", "Cond: > 5", "3", "7", "RNG: 4", kWhite},
	    {"a NaN average", passed().kind(0).average(std::numeric_limits<float>::quiet_NaN()), true, kGreenCell,
	     kBlack, "Input 1", "Avg: nan", "Cond: > 5", "3", "7", "RNG: 4", kWhite},
	    {"an average of 1e38", passed().kind(0).average(1e38f).decimals(1).limit(-3.4e38f), true, kGreenCell,
	     kBlack, "Input 1", "Avg: 99999996802856924650656260769173209088.00",
	     "Cond: > -339999995214436424907732413799364296704.00", "3", "7", "RNG: 4", kWhite},
	    {"a maximum below the minimum", passed().range(9, 2), true, kGreenCell, kBlack, "Input 1",
	     "Val: 1234", "Cond: > 5", "9", "2", "RNG: -7", kWhite},
	};
	for (const CellCase& c : cases)
	{
		// Names the failing row, since all cases share the same expectations.
		SCOPED_TRACE(c.what);
		const TestResult row = TestResult::read(c.row.bytes.data(), c.row.bytes.size());
		const TestResultView::Cell cell = TestResultView::describe(row);
		EXPECT_EQ(cell.shown, c.shown);
		// The comparison includes alpha, so a background with the right hue but another opacity
		// fails.
		EXPECT_EQ(cell.background, c.background);
		EXPECT_EQ(cell.nameColour, c.nameColour);
		EXPECT_EQ(row.name, c.name);
		// NaN prints with or without its sign bit depending on the payload.
		if (std::string(c.line2) == "Avg: nan")
			EXPECT_TRUE(std::string(cell.line2) == "Avg: nan" || std::string(cell.line2) == "Avg: -nan")
			    << cell.line2;
		else
			EXPECT_EQ(cell.line2, c.line2);
		EXPECT_EQ(cell.line3, c.line3);
		EXPECT_EQ(cell.minimum, c.minimum);
		EXPECT_EQ(cell.maximum, c.maximum);
		EXPECT_EQ(cell.range, c.range);
		EXPECT_EQ(cell.rangeColour, c.rangeColour);
	}
}

TEST(TestResultRows, ShortRecordsReadAsZeroAndNothingBeyondTheirLength)
{
	// Every field checked for zero below is non-zero in the full record: kind is 1, maximum 7 and
	// decimals 1. A zero therefore shows that reading stopped at the given 48 bytes.
	const RowBytes full = passed().decimals(1);
	const TestResult cut = TestResult::read(full.bytes.data(), 48);
	EXPECT_STREQ(cut.name, "Input 1");
	EXPECT_EQ(cut.value, 1234u);
	EXPECT_EQ(cut.flags, 0x06);
	EXPECT_EQ(cut.kind, 0);
	EXPECT_EQ(cut.maximum, 0);
	EXPECT_EQ(cut.decimals, 0);
	// A null record reads as zeros even when a length is given with it.
	EXPECT_EQ(TestResult::read(nullptr, 60).flags, 0);
}

TEST(TestResultRows, TheFortyFirstRowChangesNothingButTheRedraw)
{
	HeadlessFrame window(500, 300);
	auto* view = new TestResultView(CRect(0, 0, 500, 300), nullptr, fourCC("strv"), 1.f);
	window.frame->addView(view);
	// Each row carries its own index as value, so the last slot can be recognised by its 39.
	for (int i = 0; i < TestResultView::kMaxResults; ++i)
	{
		const RowBytes row = passed().value(uint32_t(i));
		view->addResult(row.bytes.data(), row.bytes.size());
	}
	ASSERT_EQ(view->numResults, 40);
	EXPECT_EQ(view->results[39].value, 39u);
	// Rendering also clears the dirty mark. The check after it matters, because a view that was
	// still dirty would make the later isDirty() expectation pass without proof.
	const auto before = window.render();
	EXPECT_FALSE(view->isDirty());

	// The surplus record differs in name and is flagged as failed, so it would show up both in the
	// stored rows and as a red cell in the picture.
	const RowBytes extra = passed().name("extra").flags(0x07);
	view->addResult(extra.bytes.data(), extra.bytes.size());
	EXPECT_EQ(view->numResults, 40);
	EXPECT_TRUE(view->isDirty());
	for (const TestResult& r : view->results)
		EXPECT_STRNE(r.name, "extra");
	// The redraw must give the same image. Sampling every third pixel both ways keeps this quick
	// and is still much finer than a cell.
	const auto after = window.render();
	for (int y = 0; y < 300; y += 3)
		for (int x = 0; x < 500; x += 3)
			ASSERT_EQ(before->getPixel(x, y), after->getPixel(x, y)) << x << ", " << y;
}

} // namespace
