// The open tile selector's list and face, and its pop-up grid: rows, cells
// and the write-back of a choice.

#include "tests/toolkit/svgcontrols/SvgControlsTestSupport.h"

#include "toolkit/controls/QVButton.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVTextLabel.h"

#include <cstring>
#include <string>

using namespace svgcontrols_test;

namespace {

// Holds an opener inside a headless frame, with helpers that fill its list and open a grid for it.
// Tests add their choices before opening the grid, because the tiles are made from the list as it
// then stands.
class Tiles : public ::testing::Test
{
protected:
	Tiles() : h(400, 300)
	{
		opener = new QVOpenTileSelector(CRect(0, 0, 40, 40), &listener, fourCC("otyp"), nullptr, 1, nullptr,
		                                "Type");
		h.frame->addView(opener);
	}

	// A grid over (100, 0)-(400, 300) for the opener, as its creators build it.
	QVTileSelector* openGrid()
	{
		// The grid gets a listener of its own, so reports made through it are counted apart from
		// the opener's.
		auto* grid = new QVTileSelector(CRect(100, 0, 400, 300), 1, &gridListener, nullptr);
		grid->setOpener(opener);
		grid->setBackgroundColor(opener->popupBackground);
		h.frame->addView(grid);
		return grid;
	}

	void addChoices(std::initializer_list<int> columns)
	{
		// Values run 10, 20, 30, and value % 3 picks pictures 1, 2, 0, so the first three choices
		// have different pictures. The increment is joined to the call by a comma and so belongs
		// to the loop body.
		int v = 10;
		for (int column : columns)
			opener->addTile(("choice " + std::to_string(v)).c_str(), "", &art[v % 3], v, kWhiteCColor, 1.0f,
			                0, column),
			    v += 10;
	}

	// The mark needs each picture's bounds, which exist once its paths are built.
	void buildArtwork()
	{
		auto context = scratchContext();
		context->beginDraw();
		for (TestArtwork& a : art)
			a.buildPaths(context);
		context->endDraw();
	}

	HeadlessFrame h;
	RecordingListener listener, gridListener;
	TestArtwork art[3];
	QVOpenTileSelector* opener;
};

struct RowCase
{
	// Columns of the grid; choiceColumns holds the column asked for by each choice, in list order.
	int columns;
	std::vector<int> choiceColumns;
	int rows;
	int tiles;
};

class GridRows : public Tiles, public ::testing::WithParamInterface<RowCase>
{};

TEST_P(GridRows, RowsAndTiles)
{
	const RowCase& c = GetParam();
	int v = 0;
	for (int column : c.choiceColumns)
		opener->addTile("x", nullptr, &art[0], v++, kWhiteCColor, 1, 0, column);
	opener->setColumns(c.columns);
	EXPECT_EQ(QVTileSelector::rowsFor(*opener), c.rows);
	QVTileSelector* grid = openGrid();
	EXPECT_EQ(static_cast<int>(grid->getNbViews()), c.tiles);
}

// The fullest column sets the number of rows. In the second row of the table, column 0 holds three
// choices and columns 1 and 2 one each: 3 rows, 5 tiles. With a single column the requested
// columns do not matter, so the choice asking for column 3 is stacked with the others.
INSTANTIATE_TEST_SUITE_P(Table, GridRows,
                         ::testing::Values(RowCase{1, {0, 0, 3, 0, 0}, 5, 5},
                                           RowCase{3, {0, 0, 0, 1, 2}, 3, 5},
                                           // Columns beyond the grid, or outside 0..9, get no tile.
                                           RowCase{2, {0, 1, 1, 5}, 2, 3}, RowCase{3, {0, 12, -1, 2}, 1, 2}));

TEST_F(Tiles, CellsFillTheGridFromTheTopLeft)
{
	addChoices({0, 0, 1});
	opener->setColumns(2);
	QVTileSelector* grid = openGrid();
	// Stops here on a wrong count, because the checks below follow each choice's tile pointer.
	ASSERT_EQ(grid->getNbViews(), 3u);
	QVTileChoice* c = opener->firstChoice;
	// 2 columns of 150, 2 rows of 150; one pixel narrower and lower, centred.
	EXPECT_EQ(c->tile->getViewSize(), CRect(0.5, 0.5, 149.5, 149.5));
	// The second choice goes below the first because both ask for column 0; the third starts
	// column 1 at the top.
	EXPECT_EQ(c->next->tile->getViewSize(), CRect(0.5, 150.5, 149.5, 299.5));
	EXPECT_EQ(c->next->next->tile->getViewSize(), CRect(150.5, 0.5, 299.5, 149.5));
	EXPECT_FLOAT_EQ(c->tile->artworkWidthShare, 1.2f);
}

TEST_F(Tiles, ChoosingWritesBackAndReportsTheOpener)
{
	addChoices({0, 0, 0});
	// Selecting before the grid opens lets the new tiles show the current choice as selected.
	opener->selectChoice(10);
	QVTileSelector* grid = openGrid();
	QVTileChoice* second = opener->firstChoice->next;
	EXPECT_TRUE(opener->firstChoice->tile->selected);
	EXPECT_FALSE(second->tile->selected);

	CPoint p(0, 0);
	// The release alone makes the choice: no press came before it, and (0, 0) lies outside this
	// second-row tile.
	second->tile->onMouseUp(p, buttons());
	EXPECT_EQ(opener->selectedValue, 20);
	EXPECT_EQ(opener->artwork, second->artwork);
	EXPECT_STREQ(opener->caption, "choice 20");
	EXPECT_EQ(opener->changed, 1);
	EXPECT_EQ(grid->chosen, 1);
	ASSERT_EQ(gridListener.reports.size(), 1u);
	// The report names the opener, although the click landed on a tile of the grid.
	EXPECT_EQ(gridListener.reports[0].control, opener);
}

TEST_F(Tiles, OptionChoiceAndKeptFaceLeaveTheFace)
{
	addChoices({0, 0});
	bool option = true;
	QVTileChoice* flagged = opener->addTile("option", "", &art[2], 99, kWhiteCColor, 1, 0, 0);
	// A non-null flag pointer marks this as an option: choosing it changes the value and is
	// reported, but the caption stays that of choice 10.
	flagged->optionFlag = &option;
	opener->selectChoice(10);
	openGrid();
	CPoint p(0, 0);
	flagged->tile->onMouseUp(p, buttons());
	EXPECT_EQ(opener->selectedValue, 99);
	EXPECT_STREQ(opener->caption, "choice 10");
	ASSERT_EQ(gridListener.reports.size(), 1u);

	// With the face kept, even an ordinary choice changes only the value.
	opener->setKeepFace(true);
	opener->selectChoice(20);
	EXPECT_EQ(opener->selectedValue, 20);
	EXPECT_STREQ(opener->caption, "choice 10");
}

TEST_F(Tiles, DisabledTileReportsNothing)
{
	addChoices({0});
	openGrid();
	QVSelectorTile* tile = opener->firstChoice->tile;
	// Disabled after the grid was built, so the tile itself has to check its state at the release.
	tile->setEnabled(false);
	CPoint p(0, 0);
	tile->onMouseUp(p, buttons());
	EXPECT_TRUE(gridListener.reports.empty());
}

TEST_F(Tiles, RemovingTheGridReleasesTheLatchAndTheTileLinks)
{
	addChoices({0, 0});
	QVTileSelector* grid = openGrid();
	// Sets the latch by hand, so that its reset to 0 is visible when the grid goes.
	opener->setValue(1);
	// Passing true also drops the frame's reference, which destroys the grid. Its pointer must not
	// be used afterwards, and the opener must keep no link to the grid or its tiles.
	h.frame->removeView(grid, true);
	EXPECT_EQ(opener->getValue(), 0.f);
	EXPECT_EQ(opener->openGrid, nullptr);
	EXPECT_EQ(opener->firstChoice->tile, nullptr);
}

TEST_F(Tiles, GridOutlivingItsOpenerTouchesNothing)
{
	addChoices({0});
	QVTileSelector* grid = openGrid();
	// The reverse order: the opener goes first and has to clear the grid's link to it, or the
	// grid's own removal would reach into a destroyed view. The fixture's opener pointer is
	// dangling from here on.
	h.frame->removeView(opener, true);
	EXPECT_EQ(grid->opener, nullptr);
	h.frame->removeView(grid, true);
}

TEST_F(Tiles, ListOperations)
{
	// Longer than the choice can hold: 100 characters are cut to 63 and 200 to 127.
	const std::string longName(100, 'n'), longText(200, 'd');
	QVTileChoice* c = opener->addTile(longName.c_str(), longText.c_str(), &art[0], 5, kWhiteCColor, 1, 0, 0);
	EXPECT_EQ(std::string(c->name).size(), 63u);
	EXPECT_EQ(std::string(c->description).size(), 127u);
	opener->addTile("b", "", &art[1], 6, kWhiteCColor, 0.5f, 0, 0);
	opener->selectChoice(42); // unknown: the first choice
	EXPECT_EQ(opener->selectedValue, 5);
	EXPECT_EQ(opener->artwork, &art[0]);
	// The selector's scale multiplies the choice's own size: 2.0 * 0.5 = 1.0 once choice 6 is
	// selected.
	opener->setScaleSVG(2.0f);
	opener->selectChoice(6);
	EXPECT_FLOAT_EQ(opener->sizeFactor, 1.0f);
	opener->setColumns(3);
	// Clearing also puts the column count back to 1, not just the list.
	opener->clearChoices();
	EXPECT_EQ(opener->choiceCount, 0);
	EXPECT_EQ(opener->columns, 1);
	EXPECT_EQ(opener->firstChoice, nullptr);
}

} // namespace

namespace {

TEST_F(Tiles, MarkerOnlyUnderARealChoice)
{
	addChoices({0, 0});
	buildArtwork();
	opener->selectChoice(10);
	const CColor red(255, 0, 0, 255);
	auto marked = h.render();
	// The artwork's own red square sits in its middle, so red this close to the bottom edge comes
	// from the mark.
	EXPECT_EQ(pixelAt(marked, 20, 38), red);
	// Making the picture on show the placeholder means that no real choice is displayed, so the
	// mark must disappear.
	opener->setPlaceholderArtwork(opener->artwork);
	auto plain = h.render();
	EXPECT_NE(pixelAt(plain, 20, 38), red);
}

// On a picker much wider than its picture (output 1's function picker spans
// the mode bar) the mark lies under the picture, not across the picker.
TEST_F(Tiles, MarkerUnderThePictureOfAWidePicker)
{
	opener->setViewSize(CRect(0, 0, 300, 40));
	opener->setMouseableArea(CRect(0, 0, 300, 40));
	addChoices({0});
	buildArtwork();
	opener->selectChoice(10);
	const CColor red(255, 0, 0, 255);
	auto marked = h.render();
	EXPECT_EQ(pixelAt(marked, 150, 38), red);
	// Both points lie 60 pixels from the centre at 150, well outside a square picture limited to
	// the picker's height of 40.
	EXPECT_NE(pixelAt(marked, 90, 38), red);
	EXPECT_NE(pixelAt(marked, 210, 38), red);
}

} // namespace
