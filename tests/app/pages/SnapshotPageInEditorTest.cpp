// The snapshot page's question in the editor: a page that goes while its
// question is open closes it refused, said, and a window that closes leaves
// nothing for the next one.
#include "app/pages/PresetList.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QVNotification.h"
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/app/pages/SnapshotPageTestSupport.h"
#include "toolkit/controls/QVConfirmation.h"

#include "platform/gui/CFrame.h"

using namespace pages_test;
using editor_test::countOf;
using editor_test::HeadlessEditor;

namespace {

// The snapshot page with its one entry asking whether to delete it.
QVConfirmation* askToDelete(Editor& e)
{
	e.showPage(kPageSnapshots, 0);
	PresetManager* page = e.views().snapshotPage;
	EXPECT_NE(page, nullptr);
	if (!page)
		return nullptr;
	page->list->getPresetList(1);
	page->list->selectedIndex = 0;
	page->list->actionCode = PresetList::kDelete;
	page->valueChanged(page->list);
	return e.overlays().box();
}

} // namespace

// Another page closes the snapshot page under its question: the tick closes
// the question, refused and said, and nothing is deleted.
TEST(SnapshotPageInTheEditor, AnotherPageClosesTheQuestionRefused)
{
	SnapshotHome home;
	SnapshotHome::write("a.oxp");
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	QVConfirmation* box = askToDelete(*h.editor);
	ASSERT_NE(box, nullptr);
	EXPECT_EQ(box->getParentView(), h.editor->getFrame());
	h.editor->showPage(kPageMain, 0);
	EXPECT_EQ(h.editor->views().snapshotPage, nullptr);
	h.ticks(2);
	EXPECT_EQ(h.editor->overlays().box(), nullptr);
	EXPECT_EQ(countOf(h.editor->getFrame(), typeid(QVConfirmation)), 0);
	auto* notice = h.editor->notice().view();
	ASSERT_NE(notice, nullptr);
	EXPECT_EQ(std::string(notice->pendingText), "Snapshot not deleted: its page was closed");
	EXPECT_EQ(SnapshotHome::names(), std::vector<std::string>{"a.oxp"});
}

TEST(SnapshotPageInTheEditor, ClosingTheWindowLeavesNoQuestionBehind)
{
	SnapshotHome home;
	SnapshotHome::write("a.oxp");
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	ASSERT_NE(askToDelete(*h.editor), nullptr);
	h.remove();
	EXPECT_EQ(h.editor->overlays().box(), nullptr);
	ASSERT_TRUE(h.attach());
	h.ticks(2); // nothing of the old window is touched
	EXPECT_EQ(SnapshotHome::names(), std::vector<std::string>{"a.oxp"});
}
