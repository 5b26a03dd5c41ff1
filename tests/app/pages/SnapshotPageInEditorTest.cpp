// The snapshot page's question in the editor: a page that goes while its
// question is open leaves the box to the tick, and a window that closes
// leaves nothing for the next one.
#include "app/pages/PresetList.h"
#include "app/pages/PresetManager.h"
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/app/pages/SnapshotPageTestSupport.h"
#include "toolkit/controls/QVConfirmation.h"

#include "platform/gui/CFrame.h"

using namespace pages_test;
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
	return page->confirmation;
}

} // namespace

TEST(SnapshotPageInTheEditor, AnotherPageLeavesTheQuestionToTheTick)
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
	EXPECT_EQ(static_cast<VSTGUI::CView*>(oxuf.confirmationToClose), box);
	h.ticks(2);
	EXPECT_EQ(static_cast<VSTGUI::CView*>(oxuf.confirmationToClose), nullptr);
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
	EXPECT_EQ(static_cast<VSTGUI::CView*>(oxuf.confirmationToClose), nullptr);
	ASSERT_TRUE(h.attach());
	h.ticks(2); // nothing of the old window is touched
	EXPECT_EQ(SnapshotHome::names(), std::vector<std::string>{"a.oxp"});
}
