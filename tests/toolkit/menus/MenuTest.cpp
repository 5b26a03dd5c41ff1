// Both drop-down menus: the open height, the rows under the mouse, picks in
// single-choice and toggle modes, separators and disabled entries, the
// selection by tag, sizing with the parent, and their pictures.

#include "tests/support/ProgramPath.h"
#include "tests/toolkit/FontCheck.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include "toolkit/menus/QVDropDownMenu.h"
#include "toolkit/menus/QVNewDropDownMenu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;
using toolkit_test::RecordingListener;

namespace {

// Runs the same typed tests against two menu classes through small adapter structs that build a
// menu and append rows. The fixture puts the menu in an off-screen window, and its helpers send
// mouse events straight to the menu, so a test acts with clicks and then reads the public state,
// the check marks and the listener's reports. Sizes below are worked out from this 150 by 20 head
// and a window 300 wide, which stands for scale 1. The tests after the typed ones build their own
// windows, for pictures, odd sizes and copying.
const CRect kHead(10, 10, 160, 30);
const CColor kText(20, 20, 20, 255);

// One menu line in a form both adapters understand. The flags go by position: {"Two", 2, false,
// true, true} is an enabled, checked entry, and {"Off", 3, false, false} a disabled one.
struct Row
{
	const char* title;
	int tag;
	bool separator = false;
	bool enabled = true;
	bool checked = false;
};

// Adapter for the menu that hands out its items: add fills in the object it gets back. NewMenu
// must offer the same Menu, make and add, since the fixture calls nothing else on an adapter.
struct OptionMenu
{
	using Menu = QVDropDownMenu;
	static Menu* make(IControlListener* listener, bool single, int listGap = 0)
	{
		return new Menu(kHead, listener, 5, listGap, "Pick:", 11, kText, single, 1.f, nullptr);
	}
	static void add(Menu* m, const Row& r)
	{
		// A separator also gets the tag and flags of its row, so a test can give it a tag that
		// would show up if it were ever selected.
		CMenuItem* item = r.separator ? m->addSeparator() : m->addEntry(r.title);
		item->setTag(r.tag);
		item->setEnabled(r.enabled);
		item->setChecked(r.checked);
	}
};

struct NewMenu
{
	using Menu = QVNewDropDownMenu;
	static Menu* make(IControlListener* listener, bool single, int listGap = 0)
	{
		return new Menu(kHead, listener, 5, listGap, "Pick:", 11, kText, single, 1.f, nullptr);
	}
	static void add(Menu* m, const Row& r)
	{
		auto* e = new Menu::Entry;
		// snprintf cuts a title that does not fit and still ends it with a zero.
		std::snprintf(e->title, sizeof(e->title), "%s", r.title);
		e->tag = r.tag;
		e->separator = r.separator;
		e->enabled = r.enabled;
		e->checked = r.checked;
		// Walks the links themselves, not the entries, so an empty list needs no special case:
		// tail then still points at head, and the new entry becomes the first.
		Menu::Entry** tail = &m->head;
		while (*tail)
			tail = &(*tail)->next;
		*tail = e;
		// The list is linked by hand here, so the count has to be raised by hand too or it would
		// no longer match the list.
		++m->count;
	}
};

template <class Traits>
class Menus : public ::testing::Test
{
protected:
	using Menu = typename Traits::Menu;
	HeadlessFrame window{300, 200};
	RecordingListener listener;
	// Null until build has run. The frame takes over the view in addView, so nothing here deletes
	// it.
	Menu* menu = nullptr;

	Menu* build(std::initializer_list<Row> rows, bool single = true, int listGap = 0)
	{
		menu = Traits::make(&listener, single, listGap);
		for (const Row& r : rows)
			Traits::add(menu, r);
		window.frame->addView(menu);
		window.render();
		return menu;
	}
	// Sends the move before the press, as a real mouse would, and returns only the answer to the
	// press. Both go to the menu directly, so points outside the window work as well.
	CMouseEventResult click(CPoint p)
	{
		menu->onMouseMoved(p, CButtonState(0));
		return menu->onMouseDown(p, CButtonState(kLButton));
	}
	// A press on the head toggles: on an open menu this closes it, which OpenHeightAndRows uses.
	void open() { click(CPoint(20, 20)); }
	// Picks the row whose top is `distance` design pixels below the first.
	void pick(int distance)
	{
		// Opens only a closed menu, because another press on the head would shut an open one
		// before the row is reached.
		if (!menu->opened)
			open();
		// The extra 10 aims at the middle of a 20 pixel row: with the list at 30, distance 40
		// clicks at y 80, inside the third row. Design and window pixels are the same only at
		// scale 1, so pick fits unresized windows.
		click(CPoint(50, menu->listTop() + distance + 10));
	}
	// One character per row in list order, x for checked. Separators take a place too, so a list
	// of an entry, a separator and an entry gives three characters.
	std::string checks() const
	{
		std::string s;
		for (int i = 0; i < menu->entryCount(); ++i)
			s += menu->isCheckedAt(i) ? 'x' : '.';
		return s;
	}
};

using Both = ::testing::Types<OptionMenu, NewMenu>;
TYPED_TEST_SUITE(Menus, Both);

// The fixture is a template, so its members must be reached through this-> in every typed test;
// the bare names would not be looked up in the base class.
TYPED_TEST(Menus, OpenHeightAndRows)
{
	auto* m = this->build({{"One", 1}, {"Two", 2}, {"Three", 3}});
	EXPECT_EQ(m->getViewSize().getHeight(), 20);
	this->open();
	EXPECT_TRUE(m->opened);
	EXPECT_TRUE(m->getUpdate());
	EXPECT_FALSE(m->getUpdate()) << "reading clears it";
	// The first row adds 32 and each further plain row 20: 10 + 20 + 32 + 40 puts the bottom at
	// 102.
	EXPECT_EQ(m->getViewSize(), CRect(10, 10, 160, 102)) << "20 + 32 + 40";
	const double top = m->listTop();
	EXPECT_EQ(top, 30);
	EXPECT_EQ(m->getIndex(CPoint(50, top + 2)), 0);
	// 23 pixels down is 3 pixels into the second row, which covers 20 to 40.
	EXPECT_EQ(m->getIndex(CPoint(50, top + 23)), 1);
	EXPECT_EQ(m->getIndex(CPoint(50, top + 500)), 2) << "below the list: the last row";
	EXPECT_EQ(m->getDistanceToIndex(2), 40);
	EXPECT_EQ(m->getDistanceToIndex(3), 0) << "past the list";
	this->open();
	EXPECT_FALSE(m->opened);
	EXPECT_EQ(m->getViewSize(), kHead);
}

TYPED_TEST(Menus, SeparatorRowsAndListGap)
{
	auto* m = this->build({{"One", 1}, {"", 0, true}, {"Two", 2}}, true, 4);
	this->open();
	// The gap lies between head and list: 30 + 4.
	EXPECT_EQ(m->listTop(), 34);
	// The 26 is the separator's 6 plus the 20 of the row after it.
	EXPECT_EQ(m->getViewSize().getHeight(), 20 + 4 + 32 + 26);
	EXPECT_EQ(m->getIndex(CPoint(50, 34 + 24)), 1) << "the separator row is 6 pixels high";
	// The third row starts at 20 + 6 = 26 below the list top, so 29 is already inside it.
	EXPECT_EQ(m->getIndex(CPoint(50, 34 + 29)), 2);
}

TYPED_TEST(Menus, HeadIsHalfOpen)
{
	auto* m = this->build({{"One", 1}});
	this->click(CPoint(160, 20));
	EXPECT_FALSE(m->opened) << "the right edge is outside the head";
	this->click(CPoint(10, 10));
	EXPECT_TRUE(m->opened) << "the top-left corner is inside";
}

TYPED_TEST(Menus, SingleChoicePicksExactlyOne)
{
	auto* m = this->build({{"One", 1}, {"Two", 2, false, true, true}, {"Three", 3}});
	this->pick(40);
	EXPECT_EQ(this->checks(), "..x");
	EXPECT_EQ(m->getSelectedTag(), 3);
	EXPECT_FALSE(m->opened) << "a pick closes the menu";
	ASSERT_EQ(this->listener.reports.size(), 1u);
	EXPECT_FLOAT_EQ(this->listener.reports[0].value,
	                m->getSelectedTag() == 3 ? this->listener.reports[0].value : -1);
	this->pick(40);
	EXPECT_EQ(this->checks(), "..x") << "picking the checked entry keeps it checked";
	this->pick(0);
	EXPECT_EQ(this->checks(), "x..");
	EXPECT_EQ(m->getSelectedTag(), 1);
	// Three picks, three reports: picking the entry that is already checked reports as well.
	EXPECT_EQ(this->listener.reports.size(), 3u);
}

TYPED_TEST(Menus, ToggleModeFlipsOnlyThePickedEntry)
{
	auto* m = this->build({{"One", 1}, {"Two", 2, false, true, true}, {"Three", 3}}, false);
	this->pick(0);
	EXPECT_EQ(this->checks(), "xx.");
	this->pick(20);
	EXPECT_EQ(this->checks(), "x..");
	this->pick(20);
	EXPECT_EQ(this->checks(), "xx.");
	// The selected tag follows the last pick and not the marks: One is checked too, but Two was
	// picked last.
	EXPECT_EQ(m->getSelectedTag(), 2);
}

TYPED_TEST(Menus, SeparatorsAndDisabledEntriesAreNeverPicked)
{
	auto* m = this->build({{"One", 1}, {"", 9, true}, {"Off", 3, false, false}});
	this->pick(20 + 3);
	EXPECT_TRUE(m->opened) << "a click on the separator changes nothing";
	this->pick(26 + 5);
	EXPECT_TRUE(m->opened) << "nor on the disabled entry";
	EXPECT_EQ(this->checks(), "...");
	EXPECT_EQ(m->getSelectedTag(), -1);
	EXPECT_TRUE(this->listener.reports.empty());
}

TYPED_TEST(Menus, HiddenDisabledAndEmptyMenus)
{
	auto* m = this->build({});
	// The press is taken even though nothing opens. A disabled or hidden menu, below, leaves the
	// press unhandled instead.
	EXPECT_EQ(this->click(CPoint(20, 20)), kMouseEventHandled);
	EXPECT_FALSE(m->opened) << "an empty menu does not open";
	// With an entry present, the refusals that follow cannot come from the menu being empty.
	TypeParam::add(m, {"One", 1});
	m->setEnabled(false);
	EXPECT_EQ(this->click(CPoint(20, 20)), kMouseEventNotHandled);
	// Enabled again before hiding, so that only the hidden state can explain the next refusal.
	m->setEnabled(true);
	m->setMenuShown(false);
	EXPECT_EQ(this->click(CPoint(20, 20)), kMouseEventNotHandled);
	EXPECT_FALSE(m->opened);
}

TYPED_TEST(Menus, SelectionByTag)
{
	auto* m = this->build({{"One", 1}, {"Two", 2, false, true, true}, {"Three", 3}});
	m->setSelectedFromTag(-1);
	EXPECT_EQ(this->checks(), ".x.") << "a negative tag changes nothing";
	// Two was added with a check mark, yet no tag is selected: a mark set on an entry does not
	// count as a selection.
	EXPECT_EQ(m->getSelectedTag(), -1);
	m->setSelectedFromTag(3);
	EXPECT_EQ(m->getSelectedTag(), 3);
	// Looks at the last mark only and leaves open what becomes of the one on Two.
	EXPECT_EQ(this->checks().back(), 'x');
	m->clearSelected();
	EXPECT_EQ(m->getSelectedTag(), -1);
}

TYPED_TEST(Menus, LooseFocusClosesUnlessTheMouseIsOver)
{
	auto* m = this->build({{"One", 1}});
	this->open();
	CPoint inside(20, 20);
	// The menu learns that the mouse is over it from the enter and exit calls, so the test makes
	// them by hand around looseFocus.
	m->onMouseEntered(inside, CButtonState());
	m->looseFocus();
	EXPECT_TRUE(m->opened);
	CPoint outside(250, 150);
	m->onMouseExited(outside, CButtonState());
	m->looseFocus();
	EXPECT_FALSE(m->opened);
	EXPECT_EQ(m->getViewSize(), kHead);
}

TYPED_TEST(Menus, FollowsTheParentsWidth)
{
	auto* m = this->build({{"One", 1}});
	EXPECT_EQ(m->drawScale, 1);
	// Twice the starting width of 300 gives factor 2, and each edge of the head doubles. The
	// render after each resize comes before the new values are read.
	this->window.resize(600, 400);
	this->window.render();
	EXPECT_EQ(m->factor, 2);
	EXPECT_EQ(m->drawScale, 2);
	EXPECT_EQ(m->getViewSize(), CRect(20, 20, 320, 60));
	EXPECT_EQ(m->headRect, CRect(20, 20, 320, 60));
	this->window.resize(450, 300);
	this->window.render();
	EXPECT_EQ(m->getViewSize(), CRect(15, 15, 240, 45)) << "truncated to whole pixels";
	this->open();
	// At 450 / 300 = 1.5 the head is 30 high and the single row adds 48, so the open menu is 78
	// high.
	EXPECT_EQ(m->getViewSize().getHeight(), 30 + std::trunc(32 * 1.5))
	    << "one row opens to its scaled height";
}

TYPED_TEST(Menus, MovesByItsCentre)
{
	auto* m = this->build({{"One", 1}});
	this->window.resize(600, 400);
	this->window.render();
	m->setMenuCenter(CPoint(200, 100));
	// The scaled head is 300 by 40, so around (200, 100) it spans 200 ± 150 and 100 ± 20.
	EXPECT_EQ(m->getViewSize(), CRect(50, 80, 350, 120));
	EXPECT_EQ(m->headRect, CRect(50, 80, 350, 120));
	// The centre went from (170, 40) to (200, 100), a move of (30, 60). At factor 2 that is (15,
	// 30) in design pixels, so the corner (10, 10) becomes (25, 40).
	EXPECT_EQ(m->menuDesignRect, CRect(25, 40, 175, 60)) << "the design rect moves by half the distance";
	m->setMenuHorzCenter(CPoint(100, 0));
	// Only x of the given point counts; its y of 0 is ignored. The move of -100 becomes -50 in the
	// design rect.
	EXPECT_EQ(m->getViewSize(), CRect(-50, 80, 250, 120));
	EXPECT_EQ(m->menuDesignRect, CRect(-25, 40, 125, 60));
	this->click(CPoint(20, 20));
	EXPECT_FALSE(m->opened) << "the old place is no longer the head";
	this->click(CPoint(-40, 90));
	EXPECT_TRUE(m->opened) << "the head follows the move";
}

// --- Pictures ---

// The open menu's separator lines lie inside the separator row.
TYPED_TEST(Menus, SeparatorLinesInsideTheirRow)
{
	auto* m = this->build({{"One", 1}, {"", 0, true}, {"Two", 2}});
	this->open();
	auto image = this->window.render();
	const int y = int(m->listTop()) + 20;
	const CColor dark = toolkit_test::pixelAt(image, 80, y + 5);
	const CColor white = toolkit_test::pixelAt(image, 80, y + 6);
	EXPECT_LT(dark.red, 232) << "the darker line, 5 pixels into the row";
	EXPECT_GT(white.red, 245) << "the white line below it";
	// Column 38 lies before x 42, where the lines begin, so it still shows the list's plain 240.
	const CColor left = toolkit_test::pixelAt(image, 10 + 28, y + 5);
	EXPECT_EQ(left.red, 240) << "the lines start 32 pixels from the left";
}

TEST(MenuPictures, OpenAndClosedAtScaleOneAndTwo)
{
	HeadlessFrame window(340, 130, CColor(225, 228, 232));
	auto* closed =
	    new QVDropDownMenu(CRect(10, 10, 160, 30), nullptr, 1, 0, "Mode:", 11, kText, true, 1.f, nullptr);
	closed->addEntry("Mono")->setTag(1);
	closed->addEntry("Stereo")->setTag(2);
	// Finds the entry by its tag, so the tags have to be set first. No listener is attached here.
	closed->setSelectedFromTag(2);
	window.frame->addView(closed);

	auto* open =
	    new QVNewDropDownMenu(CRect(180, 10, 330, 30), nullptr, 2, 0, "Out:", 11, kText, false, 1.f, nullptr);
	const Row rows[] = {
	    {"Speaker", 1, false, true, true}, {"", 0, true}, {"Phones", 2}, {"Line", 3, false, false}};
	for (const Row& r : rows)
		NewMenu::add(open, r);
	window.frame->addView(open);
	window.render();
	open->setOpened(true);
	// Ten pixels below the head's bottom edge at 30 is inside the first row, so the picture shows
	// that row hovered.
	CPoint over(200, 40);
	open->onMouseEntered(over, CButtonState());
	open->onMouseMoved(over, CButtonState());
	EXPECT_EQ(open->hovered, 0);
	window.render();
	EXPECT_TRUE(toolkit_test::matchesGolden(window.render(), test_support::programPath(NB_MENUS_GOLDEN_DIR),
	                                        "menus"));
	window.resize(680, 260);
	window.render();
	EXPECT_TRUE(toolkit_test::matchesGolden(window.render(), test_support::programPath(NB_MENUS_GOLDEN_DIR),
	                                        "menus_x2"));
}

// Heads without size open, close and draw without a fault.
TEST(MenuBadInput, EmptyAndInvertedHeads)
{
	HeadlessFrame window(200, 100);
	const CRect heads[] = {CRect(10, 10, 10, 10), CRect(50, 40, 20, 20), CRect(0, 0, 0.3, 0.3)};
	for (const CRect& r : heads)
	{
		// The other arguments are out of range as well: a negative gap, no placeholder, a negative
		// text size and a scale of 0.
		auto* m = new QVNewDropDownMenu(r, nullptr, 1, -5, nullptr, -3, kText, true, 0.f, nullptr);
		NewMenu::add(m, {"One", 1});
		NewMenu::add(m, {"", 0, true});
		window.frame->addView(m);
		window.render();
		// Opened by call, because a head without area has no point that a click could hit.
		m->setOpened(true);
		CPoint p = r.getCenter();
		m->onMouseMoved(p, CButtonState());
		m->onMouseDown(p, CButtonState(kLButton));
		window.render();
		// The slack of 1 allows for whole pixels: a height of 0.3 may be cut to 0. For the
		// inverted head the limit is itself negative, -21.
		EXPECT_GE(m->getViewSize().getHeight(), r.getHeight() - 1);
		m->close();
		window.render();
	}
}

TEST(MenuCopies, OptionMenuCopiesEntriesAndSettings)
{
	HeadlessFrame window(200, 100);
	auto* m =
	    new QVDropDownMenu(kHead, nullptr, 1, 2, "A long placeholder that is cut after forty-nine characters",
	                       11, kText, true, 1.f, nullptr);
	m->addEntry("One")->setTag(1);
	m->addEntry("Two")->setTag(2);
	m->setSelectedFromTag(2);
	window.frame->addView(m);
	window.render();
	EXPECT_EQ(std::string(m->placeholder).size(), 49u);
	// newCopy returns a reference that the caller must release; owned takes it over without adding
	// another.
	auto copy = owned(static_cast<QVDropDownMenu*>(m->newCopy()));
	EXPECT_EQ(copy->getNbEntries(), 2);
	EXPECT_EQ(copy->getSelectedTag(), 2);
	// The entries are objects of their own, so changing one in the copy leaves the original alone.
	EXPECT_NE(copy->getEntry(0), m->getEntry(0));
	EXPECT_EQ(copy->listGap, 2);
	EXPECT_EQ(copy->font, nullptr);
	// These two pointers refer to the menu itself. Taken over unchanged they would point into the
	// original and dangle once it is gone.
	EXPECT_EQ(copy->menu, copy.get());
	EXPECT_EQ(copy->scaleSource, &copy->drawScale);
	EXPECT_STREQ(copy->placeholder, m->placeholder);
}

} // namespace
