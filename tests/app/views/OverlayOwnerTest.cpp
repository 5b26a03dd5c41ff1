// The window's one owner of what is over it, on its own: a headless frame, a
// page in it, and the window's answer to "is this unit (and jack) shown"
// played by the test. What is opened ends with its unit, page or view, a
// pop-up without a word and a dialog said; an act on it gets its unit or
// none; retired views go at the next serve; the window is held while the
// user's own overlays are open. (The question's flow is the editor's tests':
// EditorControlsTest.cpp, EditorCurrentUnitTest.cpp.)
#include "app/views/OverlayOwner.h"

#include "core/link/CommandReports.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/views/QVContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace VSTGUI;

class OwnerAlone : public ::testing::Test
{
protected:
	void SetUp() override
	{
		page = new QVContainer(CRect(0, 0, 400, 200), 1.f, nullptr, nullptr);
		host.frame->addView(page);
	}
	void TearDown() override { owner.close(); }

	// A view opened for `unit` (and `jack`) on the frame, its pointer kept
	// as the window keeps it.
	bool open(CView*& kept, Overlay overlay, CViewContainer* layer = nullptr)
	{
		auto* view = new CView(CRect(10, 10, 50, 50));
		overlay.closed = [&kept] { kept = nullptr; };
		if (!owner.open(layer ? layer : host.frame, view, std::move(overlay)))
			return false;
		kept = view;
		return true;
	}
	static Overlay forUnit(const char* key, int jack = BoundUnit::kNoJack)
	{
		Overlay made;
		made.unit = BoundUnit(UnitKey(key), jack);
		return made;
	}
	bool inFrame(const CView* view) const
	{
		return view && host.frame->isChild(const_cast<CView*>(view), true);
	}

	toolkit_test::HeadlessFrame host{500, 300};
	QVContainer* page = nullptr;
	// The unit and jack the window shows.
	UnitKey shownKey{"001/002"};
	int shownJack = 0;
	std::vector<std::string> said;
	OverlayOwner owner{[this](const char* text) { said.emplace_back(text); },
	                   [this](const BoundUnit& unit) {
		                   return unit.key() == shownKey &&
		                          (unit.jack() == BoundUnit::kNoJack || unit.jack() == shownJack);
	                   }};
};

// A pop-up for the unit and jack shown: it holds the window and its pick
// acts for them; once the window shows another unit or jack, the next serve
// (or a pick before it) ends it without a word, its opener told.
TEST_F(OwnerAlone, APopUpEndsWithItsUnitOrJackWithoutAWord)
{
	const struct
	{
		const char* name;
		std::function<void()> change;
		bool pickFirst;
	} rows[] = {
	    {"another unit shown", [this] { shownKey = UnitKey("001/003"); }, false},
	    {"another jack shown", [this] { shownJack = 2; }, false},
	    {"no unit shown, picked before the serve", [this] { shownKey = UnitKey(); }, true},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		shownKey = UnitKey("001/002");
		shownJack = 0;
		CView* popup = nullptr;
		ASSERT_TRUE(open(popup, forUnit("001/002", 0)));
		EXPECT_TRUE(owner.holdsWindow());
		EXPECT_EQ(owner.actFor(popup).key(), UnitKey("001/002"));
		EXPECT_EQ(owner.actFor(popup).jack(), 0);
		owner.serve();
		ASSERT_TRUE(inFrame(popup)) << "it ended with its unit still shown";

		row.change();
		if (row.pickFirst)
			EXPECT_TRUE(owner.actFor(popup).key().empty()) << "the pick reached a unit";
		else
			owner.serve();
		EXPECT_EQ(popup, nullptr) << "its opener still points at it";
		EXPECT_FALSE(owner.holdsWindow());
		EXPECT_EQ(host.frame->getNbViews(), 1u) << "it stayed on the frame";
	}
	EXPECT_TRUE(said.empty());
}

// A dialog ends with its unit, and says why; one whose page leaves ends too,
// and one whose own container took it away (a page laid out anew) is
// forgotten, holding the window no longer.
TEST_F(OwnerAlone, ADialogSaysWhyItEndsAndAnOverlayEndsWithItsPage)
{
	CView* dialog = nullptr;
	Overlay slot = forUnit("001/002");
	slot.goneText = "SysEx not sent: the unit has been disconnected";
	ASSERT_TRUE(open(dialog, std::move(slot)));
	shownKey = UnitKey();
	owner.serve();
	EXPECT_EQ(dialog, nullptr);
	EXPECT_EQ(said, std::vector<std::string>{"SysEx not sent: the unit has been disconnected"});

	CView* onPage = nullptr;
	Overlay forPage;
	forPage.page = page;
	ASSERT_TRUE(open(onPage, std::move(forPage)));
	CView* inPage = nullptr;
	ASSERT_TRUE(open(inPage, Overlay{}, page));
	host.frame->removeView(page, true);
	page = nullptr;
	EXPECT_TRUE(owner.holdsWindow()) << "nothing ends before the serve";
	owner.serve();
	EXPECT_EQ(onPage, nullptr);
	EXPECT_EQ(inPage, nullptr);
	EXPECT_FALSE(owner.holdsWindow());
	EXPECT_EQ(host.frame->getNbViews(), 0u);
}

// Nothing is opened for a unit the window does not show: the view is freed
// and the caller keeps no pointer to it. A notice for no unit holds nothing
// and stays until its opener removes it.
TEST_F(OwnerAlone, NothingOpensForAUnitNotShownAndANoticeHoldsNothing)
{
	CView* popup = nullptr;
	EXPECT_FALSE(open(popup, forUnit("001/004")));
	EXPECT_EQ(popup, nullptr);
	EXPECT_EQ(host.frame->getNbViews(), 1u);

	CView* notice = nullptr;
	ASSERT_TRUE(open(notice, Overlay::notice({})));
	EXPECT_FALSE(owner.holdsWindow());
	shownKey = UnitKey();
	owner.serve();
	EXPECT_TRUE(inFrame(notice));
	const CView* removed = notice;
	EXPECT_TRUE(owner.remove(notice));
	EXPECT_FALSE(owner.remove(removed)) << "removed twice";
	EXPECT_EQ(notice, nullptr);
	EXPECT_FALSE(inFrame(removed));
}

// A part or page placed on the window goes under what is open over it: a
// notice said just before the no-device screen came stays on top.
TEST_F(OwnerAlone, APlacedPartGoesUnderWhatIsOpen)
{
	CView* notice = nullptr;
	ASSERT_TRUE(open(notice, Overlay::notice({})));
	auto* screen = new CView(CRect(0, 0, 500, 300));
	ASSERT_TRUE(owner.place(host.frame, screen));
	EXPECT_EQ(host.frame->getView(host.frame->getNbViews() - 1), notice);
	EXPECT_EQ(host.frame->getView(host.frame->getNbViews() - 2), screen);

	owner.remove(notice);
	auto* another = new CView(CRect(0, 0, 50, 50));
	ASSERT_TRUE(owner.place(host.frame, another));
	EXPECT_EQ(host.frame->getView(host.frame->getNbViews() - 1), another) << "nothing open: on top";
}

// A pop-up that closes from its own report is retired: out of sight, taking
// no clicks and no act, holding the window no longer; the next serve takes
// it away. The view's close takes everything away, its openers told.
TEST_F(OwnerAlone, ARetiredPopUpGoesAtTheNextServeAndTheCloseTakesAll)
{
	CView* popup = nullptr;
	ASSERT_TRUE(open(popup, forUnit("001/002")));
	CView* retired = popup;
	owner.retire(retired);
	EXPECT_FALSE(retired->isVisible());
	EXPECT_FALSE(retired->getMouseEnabled());
	EXPECT_FALSE(owner.holdsWindow());
	EXPECT_TRUE(owner.actFor(retired).key().empty());
	EXPECT_NE(popup, nullptr) << "gone before its report is over";
	owner.serve();
	EXPECT_EQ(popup, nullptr);
	EXPECT_EQ(host.frame->getNbViews(), 1u);

	CView* first = nullptr;
	CView* second = nullptr;
	ASSERT_TRUE(open(first, forUnit("001/002")));
	ASSERT_TRUE(open(second, Overlay::notice({}), page));
	owner.close();
	EXPECT_EQ(first, nullptr);
	EXPECT_EQ(second, nullptr);
	EXPECT_EQ(host.frame->getNbViews(), 1u);
	EXPECT_EQ(page->getNbViews(), 0u);
	EXPECT_TRUE(said.empty()) << "the close says nothing: no window is left to say it in";
}

} // namespace
