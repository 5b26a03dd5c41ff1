// The snapshot list: the folder read as a table of files, both orders and
// the selection that follows its file, and the pointer as a table of event
// scripts (hover, scroll offset, action code, report).
#include "app/pages/PresetList.h"
#include "tests/app/pages/SnapshotPageTestSupport.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/controls/QVButton.h"

#include "platform/gui/CFrame.h"

#include <functional>
#include <string>
#include <vector>

using namespace pages_test;
using toolkit_test::HeadlessFrame;
using toolkit_test::RecordingListener;
using namespace VSTGUI;

namespace {

// 400 x 240: rows of 30 pixels, eight of them.
const CRect kListRect(0, 0, 400, 240);

class ListTest : public ::testing::Test
{
protected:
	ListTest() : host(500, 300) {}
	~ListTest() override
	{
		if (list)
			host.frame->removeView(list);
	}

	PresetList* makeList()
	{
		list = new PresetList(kListRect, &listener, fourCC("prsm"), 1.f, nullptr, nullptr);
		host.frame->addView(list);
		host.render();
		return list;
	}
	std::vector<std::string> shownNames() const
	{
		std::vector<std::string> out;
		for (const auto& e : list->entries)
			out.push_back(e.fileName);
		return out;
	}
	// The centre of row r of the view (not of entry r).
	static CPoint row(int r, double x = 100) { return CPoint(x, 30 * r + 15); }

	SnapshotHome home;
	HeadlessFrame host;
	RecordingListener listener;
	PresetList* list = nullptr;
};

} // namespace

// Files in the folder, what the list makes of them and the count it answers.
TEST_F(ListTest, FolderReadAsTable)
{
	struct FileCase
	{
		std::string name;
		std::vector<std::uint8_t> bytes; // empty: a folder of that name
		bool listed;
		const char* displayName;
	};
	const std::string long63 = std::string(59, 'a') + ".oxp";
	const std::string long64 = std::string(60, 'b') + ".oxp";
	const std::vector<FileCase> files = {
	    {"Live set.oxp", {13, 0, 0x21}, true, "Live set"},
	    {".oxp", {13, 0, 0x21, 9}, true, ""}, // shown as "untitled"
	    {"x.oxp.bak", {13, 0, 0x21}, true, "x"},
	    {"unusable.oxp", {0xFF, 0, 0x21}, false, nullptr},
	    {"short.oxp", {13, 0}, false, nullptr},
	    {"empty.oxp", {}, false, nullptr},
	    {long63, {13, 0, 0x21}, true, nullptr},
	    {long64, {13, 0, 0x21}, false, nullptr},
	    {"notes.txt", {13, 0, 0x21}, false, nullptr},
	    {"folder.oxp", {}, false, nullptr},
	};
	for (const auto& f : files)
	{
		if (f.name == "folder.oxp")
			fs::create_directory(SnapshotHome::folder() / f.name);
		else
			SnapshotHome::writeBytes(f.name, f.bytes);
	}
	::mkfifo((SnapshotHome::folder() / "pipe.oxp").c_str(), 0600); // never waited on
	list = new PresetList(kListRect, &listener, fourCC("prsm"), 1.f, nullptr, nullptr);

	EXPECT_EQ(list->getPresetList(1), 10); // every name with ".oxp", listed or not
	EXPECT_EQ(list->family, 1);
	for (const auto& f : files)
	{
		const auto it = std::find_if(list->entries.begin(), list->entries.end(),
		                             [&](const OX_PresetHeader& e) { return f.name == e.fileName; });
		EXPECT_EQ(it != list->entries.end(), f.listed) << f.name;
		if (it == list->entries.end())
			continue;
		EXPECT_EQ(it->layoutVersion, 13) << f.name;
		EXPECT_EQ(it->typeColour, 0x21) << f.name;
		EXPECT_EQ(it->modified, 1000000) << f.name;
		if (f.displayName)
		{
			EXPECT_STREQ(it->displayName, f.displayName) << f.name;
		}
	}
	EXPECT_EQ(list->entries.size(), 4u);
	list->forget();
	list = nullptr;
}

TEST(ListNames, ShownText)
{
	const std::vector<std::pair<std::string, std::string>> cases = {
	    {"Live set", "Live set"},
	    {"", "untitled"},
	    {"\xC3\x9C"
	     "bersicht",
	     "\xC3\x9C"
	     "bersicht"}, // UTF-8
	    {"\xDC"
	     "ber",
	     "?ber"},                                 // Latin-1
	    {"\xC0\xAF", "??"},                       // overlong '/'
	    {"a\xED\xA0\x80z", "a???z"},              // a surrogate
	    {"\xF0\x9F\x8E\xB9", "\xF0\x9F\x8E\xB9"}, // U+1F3B9
	    {"cut\xE2\x82", "cut??"},                 // a character cut short
	};
	for (const auto& [name, shown] : cases)
	{
		OX_PresetHeader entry{};
		std::snprintf(entry.displayName, sizeof entry.displayName, "%s", name.c_str());
		EXPECT_EQ(PresetList::shownName(entry), shown) << name;
	}
}

TEST_F(ListTest, MissingOrEmptyFolderListsNothingAndIgnoresThePointer)
{
	makeList();
	EXPECT_TRUE(list->entries.empty());
	host.press(row(0));
	host.release(row(0));
	host.move(row(1), 0);
	host.frame->platformOnMouseWheel(row(1), kMouseWheelAxisY, -1, CButtonState());
	EXPECT_TRUE(listener.reports.empty());
	EXPECT_EQ(list->scrollOffset, 0);
	EXPECT_EQ(list->hoverIndex, -1);
}

// Newest first and by name; the selection follows its file through a sort
// and a re-read, and each family keeps its own.
TEST_F(ListTest, OrdersAndTheSelectionFollowsItsFile)
{
	SnapshotHome::write("beta.oxp", 300);
	SnapshotHome::write("Alpha.oxp", 100);
	SnapshotHome::write("alpha.oxp", 200);
	SnapshotHome::write("gamma.oxp", 400);
	makeList();
	EXPECT_EQ(shownNames(), (std::vector<std::string>{"gamma.oxp", "beta.oxp", "alpha.oxp", "Alpha.oxp"}));
	EXPECT_EQ(list->selectedIndex, 0);
	EXPECT_STREQ(list->selectedName, "gamma.oxp");

	host.press(row(2));
	host.release(row(2));
	EXPECT_STREQ(list->selectedName, "alpha.oxp");

	list->sortOrder = 1;
	list->sortEntries();
	EXPECT_TRUE(list->selectByName());
	EXPECT_EQ(shownNames(), (std::vector<std::string>{"Alpha.oxp", "alpha.oxp", "beta.oxp", "gamma.oxp"}));
	EXPECT_EQ(list->selectedIndex, 1);
	EXPECT_EQ(selectedPreset[1], 1);

	// A new file sorts before it: the re-read keeps the same file selected.
	SnapshotHome::write("Aardvark.oxp", 50);
	list->entries.clear();
	host.render();
	EXPECT_EQ(list->selectedIndex, 2);
	EXPECT_STREQ(list->entries[2].fileName, "alpha.oxp");
	EXPECT_EQ(selectedPreset[1], 2);

	// Another family's folder opens on that family's own remembered entry.
	selectedPreset[2] = 1;
	SnapshotHome::setModel(2);
	SnapshotHome::write("io-a.oxp", 10);
	SnapshotHome::write("io-b.oxp", 20);
	std::snprintf(list->selectedName, sizeof list->selectedName, "%s", "gone");
	list->entries.clear();
	host.render();
	EXPECT_EQ(list->family, 2);
	EXPECT_EQ(list->selectedIndex, 1);
	EXPECT_STREQ(list->selectedName, "io-b.oxp");
	EXPECT_EQ(selectedPreset[1], 2);
}

// A model outside the family table still lists its folder and leaves every
// remembered selection alone.
TEST_F(ListTest, UnknownModelRemembersNothing)
{
	SnapshotHome::setModel(14);
	SnapshotHome::write("a.oxp", 10);
	SnapshotHome::write("b.oxp", 20);
	makeList();
	EXPECT_EQ(list->family, -1);
	ASSERT_EQ(list->entries.size(), 2u);
	host.press(row(1));
	host.release(row(1));
	EXPECT_EQ(list->selectedIndex, 1);
	EXPECT_EQ(list->rememberedSelection(), nullptr);
	for (const int64_t s : selectedPreset)
		EXPECT_EQ(s, 0);
}

// Before the first draw there are no rows: moves, presses and the wheel
// change nothing.
TEST_F(ListTest, NoRowArithmeticBeforeTheFirstDraw)
{
	SnapshotHome::write("a.oxp");
	list = new PresetList(kListRect, &listener, fourCC("prsm"), 1.f, nullptr, nullptr);
	list->getPresetList(1);
	CPoint p(100, 50);
	list->onMouseMoved(p, CButtonState());
	list->onMouseDown(p, CButtonState(kLButton));
	list->onMouseUp(p, CButtonState(kLButton));
	list->onWheel(p, kMouseWheelAxisY, -1, CButtonState());
	EXPECT_EQ(list->hoverIndex, -1);
	EXPECT_EQ(list->scrollOffset, 0);
	EXPECT_TRUE(listener.reports.empty());
	list->forget();
	list = nullptr;
}

TEST_F(ListTest, IconBoxesFromTheRightInTheirOrder)
{
	SnapshotHome::write("a.oxp");
	makeList();
	// The row is 388 wide from x = 6; a box is 35.1 x 27 at its bottom right,
	// the next 42.12 further left; the hit box is 1 pixel in on each side.
	const CRect del = list->iconHitBox(PresetList::kIconDelete);
	EXPECT_NEAR(del.left, 359.9, 1e-9);
	EXPECT_NEAR(del.right, 393, 1e-9);
	EXPECT_NEAR(del.top, 4, 1e-9);
	EXPECT_NEAR(del.bottom, 29, 1e-9);
	EXPECT_NEAR(list->iconHitBox(PresetList::kIconLoad).left, 359.9 - 3 * 42.12, 1e-9);
}

namespace {

struct Step
{
	enum Kind
	{
		Move,
		Press,
		DoublePress,
		Release,
		Wheel,
		Exit,
		Hide
	} kind;
	CPoint where;
	float distance = 0;
};

struct PointerCase
{
	const char* name;
	int entries;
	int selected; // before the script
	std::vector<Step> script;
	int hover;
	int offset;
	int selectedAfter;
	std::vector<int> reportedActions; // action code at each report
};

// Centre of an icon's hit box on view row 0 (the selected entry 0).
CPoint icon(double x) { return CPoint(x, 16.5); }
constexpr double kDeleteX = 376.45, kRenameX = 334.33, kOverwriteX = 292.21, kLoadX = 250.09;

} // namespace

TEST_F(ListTest, PointerScripts)
{
	using S = Step;
	const std::vector<PointerCase> cases = {
	    {"click selects another row",
	     5,
	     0,
	     {{S::Move, row(2)}, {S::Press, row(2)}, {S::Release, row(2)}},
	     2,
	     0,
	     2,
	     {0}},
	    {"press without a move still finds its row",
	     5,
	     0,
	     {{S::Press, row(3)}, {S::Release, row(3)}},
	     3,
	     0,
	     3,
	     {0}},
	    {"delete icon of the selected row",
	     5,
	     0,
	     {{S::Move, icon(kDeleteX)}, {S::Press, icon(kDeleteX)}, {S::Release, icon(kDeleteX)}},
	     0,
	     0,
	     0,
	     {2}},
	    {"rename icon", 5, 0, {{S::Press, icon(kRenameX)}, {S::Release, icon(kRenameX)}}, 0, 0, 0, {3}},
	    {"overwrite icon",
	     5,
	     0,
	     {{S::Press, icon(kOverwriteX)}, {S::Release, icon(kOverwriteX)}},
	     0,
	     0,
	     0,
	     {5}},
	    {"load icon", 5, 0, {{S::Press, icon(kLoadX)}, {S::Release, icon(kLoadX)}}, 0, 0, 0, {1}},
	    {"icons of a row that is not selected",
	     5,
	     1,
	     {{S::Press, icon(kDeleteX)}, {S::Release, icon(kDeleteX)}},
	     0,
	     0,
	     0,
	     {0}},
	    {"double click on another row selects, then loads",
	     5,
	     0,
	     {{S::Press, row(3)}, {S::Release, row(3)}, {S::DoublePress, row(3)}, {S::Release, row(3)}},
	     3,
	     0,
	     3,
	     {0, 1}},
	    {"release below the last entry", 3, 0, {{S::Press, row(5)}, {S::Release, row(5)}}, -1, 0, 0, {}},
	    {"wheel down stops at two with ten entries",
	     10,
	     0,
	     {{S::Wheel, row(1), -1}, {S::Wheel, row(1), -1}, {S::Wheel, row(1), -1}, {S::Wheel, row(1), -1}},
	     -1,
	     2,
	     0,
	     {}},
	    {"wheel up stops at zero",
	     10,
	     0,
	     {{S::Wheel, row(1), -1}, {S::Wheel, row(1), 1}, {S::Wheel, row(1), 1}},
	     -1,
	     0,
	     0,
	     {}},
	    {"wheel with fewer entries than rows", 5, 0, {{S::Wheel, row(1), -1}}, -1, 0, 0, {}},
	    {"drag up scrolls one row per event and never selects",
	     10,
	     0,
	     {{S::Press, row(4)},
	      {S::Move, CPoint(100, 20)},
	      {S::Move, CPoint(100, -60)},
	      {S::Move, CPoint(100, -200)},
	      {S::Move, CPoint(100, -400)},
	      {S::Release, CPoint(100, -400)}},
	     4,
	     2,
	     0,
	     {}},
	    {"drag within one row is a click",
	     10,
	     0,
	     {{S::Press, row(4)}, {S::Move, CPoint(100, 110)}, {S::Release, CPoint(100, 110)}},
	     4,
	     0,
	     4,
	     {0}},
	    {"pointer leaves", 5, 0, {{S::Move, row(2), 0}, {S::Exit, CPoint(450, 280)}}, -1, 0, 0, {}},
	    {"a hidden list takes no press",
	     5,
	     0,
	     {{S::Hide, {}}, {S::Press, row(2)}, {S::Release, row(2)}},
	     -1,
	     0,
	     0,
	     {}},
	};
	for (int i = 0; i < 10; ++i)
		SnapshotHome::write("s" + std::to_string(i) + ".oxp", 1000 - i);
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		for (int i = c.entries; i < 10; ++i)
			fs::remove(SnapshotHome::folder() / ("s" + std::to_string(i) + ".oxp"));
		selectedPreset[1] = c.selected;
		makeList();
		ASSERT_EQ(static_cast<int>(list->entries.size()), c.entries);
		ASSERT_EQ(list->selectedIndex, c.selected);
		std::vector<int> actions;
		listener.onReport = [&](CControl*) {
			actions.push_back(list->actionCode);
			list->actionCode = 0; // as the page does after every action
		};
		for (const auto& s : c.script)
		{
			CPoint p = s.where;
			switch (s.kind)
			{
			case Step::Move:
				host.frame->platformOnMouseMoved(p, CButtonState(list->buttonDown ? kLButton : 0));
				break;
			case Step::Press:
				host.press(p);
				break;
			case Step::DoublePress:
				host.frame->platformOnMouseDown(p, CButtonState(kLButton), host.clock + 100);
				break;
			case Step::Release:
				host.release(p);
				break;
			case Step::Wheel:
				host.frame->platformOnMouseWheel(p, kMouseWheelAxisY, s.distance, CButtonState());
				break;
			case Step::Exit:
				host.frame->platformOnMouseExited(p, CButtonState());
				break;
			case Step::Hide:
				list->setVisible(false);
				break;
			}
			host.render();
		}
		EXPECT_EQ(list->hoverIndex, c.hover);
		EXPECT_EQ(list->scrollOffset, c.offset);
		EXPECT_EQ(list->selectedIndex, c.selectedAfter);
		EXPECT_EQ(actions, c.reportedActions);
		EXPECT_FALSE(list->dragging);
		EXPECT_FALSE(list->overDelete || list->overRename || list->overLoad || list->overOverwrite);
		host.frame->removeView(list);
		list = nullptr;
		listener.reports.clear();
		for (int i = 0; i < 10; ++i)
			SnapshotHome::write("s" + std::to_string(i) + ".oxp", 1000 - i);
	}
}

// Any distance that is not negative scrolls up, a distance of 0 included:
// the list has always turned that way for the wheel events that carry no
// distance, and people scrolling it are used to it, so it stays.
TEST_F(ListTest, AWheelDistanceOfZeroScrollsUp)
{
	for (int i = 0; i < 10; ++i)
		SnapshotHome::write("s" + std::to_string(i) + ".oxp", 1000 - i);
	makeList();
	host.frame->platformOnMouseWheel(row(1), kMouseWheelAxisY, -1, CButtonState());
	host.frame->platformOnMouseWheel(row(1), kMouseWheelAxisY, -1, CButtonState());
	ASSERT_EQ(list->scrollOffset, 2);
	EXPECT_TRUE(host.frame->platformOnMouseWheel(row(1), kMouseWheelAxisY, 0, CButtonState()));
	EXPECT_EQ(list->scrollOffset, 1);
}

// Two entries deleted below a scrolled view: the next draw finds the offset
// above its limit and starts from the top again.
TEST_F(ListTest, OffsetAboveTheLimitAfterARereadResets)
{
	for (int i = 0; i < 10; ++i)
		SnapshotHome::write("s" + std::to_string(i) + ".oxp", 1000 - i);
	makeList();
	list->scrollOffset = 2;
	fs::remove(SnapshotHome::folder() / "s8.oxp");
	fs::remove(SnapshotHome::folder() / "s9.oxp");
	list->entries.clear();
	host.render();
	EXPECT_EQ(list->entries.size(), 8u);
	EXPECT_EQ(list->scrollOffset, 0);
}

// Entering an icon sets its tooltip title and flag; the release resets the
// title.
TEST_F(ListTest, IconTooltipTitles)
{
	SnapshotHome::write("a.oxp");
	makeList();
	const std::vector<std::pair<double, const char*>> icons = {{kDeleteX, "Delete Preset"},
	                                                           {kRenameX, "Rename Preset"},
	                                                           {kOverwriteX, "Overwrite Preset"},
	                                                           {kLoadX, "Load Preset"}};
	for (const auto& [x, title] : icons)
	{
		host.move(icon(x), 0);
		EXPECT_STREQ(list->title, title);
		EXPECT_EQ(int(list->overDelete) + list->overRename + list->overLoad + list->overOverwrite, 1);
	}
	host.move(row(0, 20), 0);
	EXPECT_FALSE(list->overDelete || list->overRename || list->overLoad || list->overOverwrite);
	EXPECT_STREQ(list->title, "Load Preset");
	host.press(row(0, 20));
	host.release(row(0, 20));
	EXPECT_STREQ(list->title, "Double-Click to load preset");
}
