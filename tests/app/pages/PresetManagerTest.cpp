// The snapshot page on a headless frame: its layout, what it does with the
// list's reports (load, rename, and delete and overwrite after a question),
// the sort switch, "New" enabled by firmware, and the end of a capture.
#include "app/pages/PresetManager.h"
#include "app/pages/PresetList.h"
#include "app/pages/QVNotification.h"
#include "app/views/OverlayOwner.h"
#include "tests/app/pages/SnapshotPageTestSupport.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"

#include "platform/gui/CFrame.h"

using namespace pages_test;
using toolkit_test::HeadlessFrame;
using toolkit_test::RecordingListener;
using namespace VSTGUI;

namespace {

// The page area of a 500 x 300 editor.
const CRect kPageRect(35, 49, 500, 300);

class SnapshotPageTest : public ::testing::Test
{
protected:
	explicit SnapshotPageTest(const std::string& homeSuffix = "") : home(1, homeSuffix), host(500, 300) {}
	~SnapshotPageTest() override
	{
		closeBox();
		if (page)
			host.frame->removeView(page);
	}

	void open()
	{
		page = new PresetManager(kPageRect, 1.f, &editor, nullptr, nullptr, questions);
		host.frame->addView(page);
		host.render();
	}
	// Three snapshots, newest first: c, b, a.
	void threeFiles()
	{
		SnapshotHome::write("a.oxp", 100);
		SnapshotHome::write("b.oxp", 200);
		SnapshotHome::write("c.oxp", 300);
	}
	// Frame coordinates of the list's view row r.
	CPoint row(int r) const
	{
		const CRect v = page->list->getViewSize();
		return CPoint(kPageRect.left + v.left + 60,
		              kPageRect.top + v.top + page->list->rowHeight * (r + 0.5));
	}
	CPoint iconOf(PresetList::Icon icon) const
	{
		CPoint c = page->list->iconHitBox(icon).getCenter();
		return c.offset(kPageRect.left, kPageRect.top);
	}
	void click(CPoint p)
	{
		host.move(p, 0);
		host.press(p);
		host.release(p);
		host.render();
	}
	void select(int r) { click(row(r)); }
	void clickIcon(PresetList::Icon icon) { click(iconOf(icon)); }
	QVConfirmation* box() const { return questions.box(); }
	// What the editor's tick does with an answered box, once its flash ends.
	void closeBox()
	{
		for (int i = 0; i < 100 && questions.settling(); ++i)
		{
			host.loop.advance(50);
			questions.serve();
		}
	}
	std::string message() const { return page->notification->getText().getString(); }
	std::string pendingMessage() const { return page->notification->pendingText; }

	SnapshotHome home;
	HeadlessFrame host;
	RecordingListener editor;
	// What the editor says over the window.
	std::vector<std::string> said;
	OverlayOwner questions{[this](const char* text) { said.emplace_back(text); },
	                       [](const BoundUnit& unit) { return unit.isCurrent(); }};
	PresetManager* page = nullptr;
};

} // namespace

TEST_F(SnapshotPageTest, LayoutAndTags)
{
	open();
	EXPECT_EQ(snapshotPageListener(), page);
	// Body: 464 x 250 at (0.5, 0.5); top bar 30 high.
	EXPECT_EQ(page->list->getViewSize(), CRect(0.5, 30.5, 464.5, 250.5));
	EXPECT_EQ(page->list->getTag(), fourCC("prsm"));
	const CRect button = page->newButton->getViewSize();
	EXPECT_NEAR(button.getHeight(), 27, 1e-9);
	EXPECT_NEAR(button.getWidth(), 2.2 * 27, 1e-9);
	EXPECT_NEAR(button.left, 0.5 + 0.01 * 464, 1e-9);
	EXPECT_EQ(page->newButton->getTag(), fourCC("svcf"));
	EXPECT_EQ(page->newButton->getListener(), &editor);
	EXPECT_EQ(page->sortSwitch->getTag(), fourCC("sort"));
	EXPECT_NEAR(page->sortSwitch->getViewSize().right, 464.5 - 0.5, 1e-9);
	EXPECT_EQ(page->notification->getViewSize(), CRect(0, 225.9, 465, 251));
	EXPECT_FALSE(page->notification->getMouseEnabled());

	host.frame->removeView(page);
	page = nullptr;
	EXPECT_EQ(snapshotPageListener(), nullptr);
}

TEST_F(SnapshotPageTest, SelectingRemembersTheIndexPerFamily)
{
	threeFiles();
	open();
	select(2);
	EXPECT_EQ(selectedPreset[1], 2);
	EXPECT_TRUE(editor.reports.empty());
	EXPECT_EQ(page->list->actionCode, 0);
}

TEST_F(SnapshotPageTest, LoadPassesTheListToTheEditor)
{
	threeFiles();
	open();
	select(1);
	clickIcon(PresetList::kIconLoad);
	ASSERT_EQ(editor.reports.size(), 1u);
	EXPECT_EQ(editor.reports[0].control, page->list);
	EXPECT_STREQ(page->list->entries[page->list->selectedIndex].fileName, "b.oxp");
	EXPECT_EQ(page->list->actionCode, 0);
}

TEST_F(SnapshotPageTest, RenameAsksForTheDialog)
{
	threeFiles();
	open();
	clickIcon(PresetList::kIconRename);
	EXPECT_EQ(oxuf.nameDialogRequest, 2);
	EXPECT_EQ(page->list->actionCode, 0);
	EXPECT_EQ(box(), nullptr);
}

// Deleting the last entry while the remembered selection points at it
// leaves the selection on the new last entry.
TEST_F(SnapshotPageTest, DeleteWithOk)
{
	threeFiles();
	open();
	select(2);
	clickIcon(PresetList::kIconDelete);
	ASSERT_NE(box(), nullptr);
	QVConfirmation* asked = box();
	EXPECT_EQ(asked->getParentView(), host.frame);
	EXPECT_EQ(asked->getViewSize(), CRect(0, 0, 500, 300));
	EXPECT_STREQ(asked->label->getText().data(), "Are you sure you want to delete this preset?");

	click(asked->okButton->getViewSize().getCenter());
	EXPECT_EQ(SnapshotHome::names(), (std::vector<std::string>{"b.oxp", "c.oxp"}));
	EXPECT_EQ(box(), nullptr);
	EXPECT_EQ(page->list->actionCode, 0);
	EXPECT_EQ(message(), "Snapshot Deleted");
	EXPECT_EQ(page->list->entries.size(), 2u); // read again at the draw
	EXPECT_EQ(selectedPreset[1], 1);
	EXPECT_EQ(page->list->selectedIndex, 1);
}

// Cancel leaves the file; a later plain click only selects.
TEST_F(SnapshotPageTest, CancelLeavesEverything)
{
	threeFiles();
	open();
	for (const auto icon : {PresetList::kIconDelete, PresetList::kIconOverwrite})
	{
		clickIcon(icon);
		ASSERT_NE(box(), nullptr);
		click(box()->cancelButton->getViewSize().getCenter());
		EXPECT_EQ(box(), nullptr);
		closeBox();
		EXPECT_EQ(page->list->actionCode, 0);
		EXPECT_EQ(SnapshotHome::names(), (std::vector<std::string>{"a.oxp", "b.oxp", "c.oxp"}));
		EXPECT_EQ(captureSettings, 0);
		EXPECT_TRUE(takeSent().empty());
	}
	select(0);
	EXPECT_EQ(box(), nullptr);
	EXPECT_EQ(page->list->actionCode, 0);
}

// A press on OK dragged off and released outside answers nothing.
TEST_F(SnapshotPageTest, ReleaseOutsideOkAnswersNothing)
{
	threeFiles();
	open();
	clickIcon(PresetList::kIconDelete);
	ASSERT_NE(box(), nullptr);
	const CPoint ok = box()->okButton->getViewSize().getCenter();
	host.move(ok, 0);
	host.press(ok);
	host.move(CPoint(ok.x, ok.y + 80));
	host.release(CPoint(ok.x, ok.y + 80));
	EXPECT_NE(box(), nullptr);
	EXPECT_EQ(SnapshotHome::names().size(), 3u);
	click(box()->cancelButton->getViewSize().getCenter());
	EXPECT_EQ(box(), nullptr);
}

// A file removed while the question is open: the removal fails and says so.
TEST_F(SnapshotPageTest, FailedDeleteIsShown)
{
	threeFiles();
	open();
	clickIcon(PresetList::kIconDelete);
	fs::remove(SnapshotHome::folder() / "c.oxp");
	click(box()->okButton->getViewSize().getCenter());
	EXPECT_EQ(message(), "Delete failed");
	EXPECT_EQ(page->list->entries.size(), 2u);
}

// Overwrite arms a capture into the entry's whole name, selection reset for
// the capture's end to move it onto the top entry.
TEST_F(SnapshotPageTest, OverwriteArmsACaptureUnderTheEntrysName)
{
	publishUnitKeys({"unit 0"});
	SnapshotHome::write("x.oxp.bak", 500);
	threeFiles();
	open();
	ASSERT_STREQ(page->list->entries[0].fileName, "x.oxp.bak");
	clickIcon(PresetList::kIconOverwrite);
	EXPECT_STREQ(box()->label->getText().data(), "Are you sure you want to overwrite this preset?");
	click(box()->okButton->getViewSize().getCenter());
	EXPECT_STREQ(presetSaveFilename, "x.oxp.bak");
	EXPECT_EQ(captureSettings, 1);
	EXPECT_EQ(takeSent(), (std::vector<Sent>{{96, 0, 0}}));
	EXPECT_EQ(selectedPreset[1], -1);
	EXPECT_EQ(page->list->actionCode, 0);

	page->snapshotWritten(SnapshotSave::Saved);
	EXPECT_EQ(selectedPreset[1], 0);
	EXPECT_EQ(pendingMessage(), "Snapshot Saved");
	EXPECT_TRUE(page->list->entries.empty());
	host.render();
	EXPECT_STREQ(page->list->selectedName, "x.oxp.bak");
	publishUnitKeys({});
}

// The question was asked about the unit the page showed; answered once that
// unit has left, nothing is captured or sent and the page says why.
TEST_F(SnapshotPageTest, OverwriteOfAUnitThatLeftCapturesNothing)
{
	publishUnitKeys({"unit 0"});
	threeFiles();
	open();
	clickIcon(PresetList::kIconOverwrite);
	publishUnitKeys({"unit 1"}); // another unit in its place
	click(box()->okButton->getViewSize().getCenter());
	EXPECT_EQ(captureSettings, 0);
	EXPECT_TRUE(takeSent().empty());
	EXPECT_EQ(message(), "Save failed: the unit has been disconnected");
	EXPECT_EQ(selectedPreset[1], 0);
	publishUnitKeys({});
}

// A transfer cut short stays in the message line until the user acts; a
// refusal that sent nothing fades at once as other messages do.
TEST_F(SnapshotPageTest, ATransferCutShortStaysUntilTheUserActs)
{
	threeFiles();
	open();
	page->snapshotTransferFailed("Load failed: the OXQ2's memory may be half loaded");
	host.render();
	const QVNotification& line = *page->notification;
	EXPECT_TRUE(line.isHeld());
	EXPECT_EQ(line.level, 1);
	EXPECT_FALSE(line.timer && line.timer->isRunning()) << "no fade";
	select(1); // the user acts
	EXPECT_FALSE(line.isHeld());
	EXPECT_TRUE(line.timer && line.timer->isRunning()) << "fading as any message";

	page->snapshotNotLoaded("Snapshot not loaded: the unit has been disconnected");
	EXPECT_FALSE(page->notification->isHeld());
	EXPECT_TRUE(page->notification->startRequested);
}

TEST_F(SnapshotPageTest, CaptureEndMovesTheSelectionOnlyWhenSaved)
{
	threeFiles();
	open();
	select(1);
	page->snapshotWritten(SnapshotSave::Failed);
	EXPECT_EQ(selectedPreset[1], 1);
	EXPECT_EQ(pendingMessage(), "Save failed");
	SnapshotHome::write("d.oxp", 400);
	page->snapshotWritten(SnapshotSave::Saved);
	EXPECT_EQ(selectedPreset[1], 2);
	host.render();
	EXPECT_STREQ(page->list->selectedName, "b.oxp");
	EXPECT_EQ(page->list->selectedIndex, 2);
}

// "Sort By" keeps the selected file and is stored for the next page.
TEST_F(SnapshotPageTest, SortSwitchKeepsTheSelectedFile)
{
	SnapshotHome::write("zeta.oxp", 100);
	SnapshotHome::write("alpha.oxp", 200);
	SnapshotHome::write("mid.oxp", 300);
	open();
	select(1); // alpha
	click(page->sortSwitch->getViewSize().getCenter().offset(kPageRect.left, kPageRect.top));
	EXPECT_EQ(oxuf.sortBy, 1);
	EXPECT_EQ(page->list->sortOrder, 1);
	EXPECT_STREQ(page->list->entries[0].fileName, "alpha.oxp");
	EXPECT_EQ(page->list->selectedIndex, 0);
	EXPECT_EQ(selectedPreset[1], 0);

	host.frame->removeView(page);
	page = nullptr;
	open();
	EXPECT_EQ(page->list->sortOrder, 1);
	EXPECT_EQ(page->sortSwitch->getSelected(), 1);
	EXPECT_STREQ(page->list->entries[0].fileName, "alpha.oxp");
}

TEST_F(SnapshotPageTest, SaveEnabledFollowsTheFirmware)
{
	open();
	page->newButton->mouseOver = true;
	page->setSaveEnabled(false);
	EXPECT_FALSE(page->newButton->enabled);
	EXPECT_FALSE(page->newButton->mouseOver);
	page->setSaveEnabled(false);
	EXPECT_FALSE(page->newButton->enabled);
	page->setSaveEnabled(true);
	EXPECT_TRUE(page->newButton->enabled);
}

// A page that goes while its question is open: the question closes at the
// tick, refused and said, and a click where OK was deletes nothing.
TEST_F(SnapshotPageTest, PageRemovedWithAnOpenQuestion)
{
	threeFiles();
	open();
	clickIcon(PresetList::kIconDelete);
	QVConfirmation* asked = box();
	ASSERT_NE(asked, nullptr);
	const CPoint ok = asked->okButton->getViewSize().getCenter();
	host.frame->removeView(page);
	page = nullptr;
	click(ok);
	EXPECT_EQ(SnapshotHome::names().size(), 3u) << "an OK after its page went is refused";
	EXPECT_EQ(said, std::vector<std::string>{"Snapshot not deleted: its page was closed"});
}

namespace {

// A HOME so deep that the snapshot folder fits in 259 characters but a
// file's path in it does not.
class DeepHomePage : public SnapshotPageTest
{
protected:
	DeepHomePage() : SnapshotPageTest(std::string(213 - 29, 'd')) {}
};

} // namespace

TEST_F(DeepHomePage, DeleteOfAPathTooLongFails)
{
	const std::string folder = SnapshotHome::folder().string();
	ASSERT_EQ(folder.size(), 250u) << folder;
	SnapshotHome::write("abcdefghijkl.oxp");
	open();
	ASSERT_EQ(page->list->entries.size(), 1u);
	clickIcon(PresetList::kIconDelete);
	click(box()->okButton->getViewSize().getCenter());
	EXPECT_EQ(message(), "Delete failed");
	EXPECT_EQ(SnapshotHome::names().size(), 1u);
}
