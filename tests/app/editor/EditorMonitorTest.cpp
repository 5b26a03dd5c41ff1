// The monitor page in the editor: built with the editor's artwork store and
// the stored "Filter MIDI" state; leaving it and coming back switches the
// unit's monitoring off and on again and shows a fresh page.
#include "tests/app/editor/HeadlessEditor.h"

#include "app/pages/QV_Filter_Options.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/pages/QV_MIDI_MonitorView.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"

#include <gtest/gtest.h>

using namespace editor_test;

namespace {

int monitoringCommands(const std::vector<Command>& commands, std::vector<float>& values)
{
	for (const Command& c : commands)
		if (c.code == 110)
			values.push_back(c.value);
	return static_cast<int>(values.size());
}

TEST(EditorMonitor, ComingBackShowsAFreshPageAndMonitorsAgain)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	oxuf.filterMIDI = 1;
	e.showPage(kPageMonitor, -1);
	h.tick();
	QV_MIDI_Monitor* page = e.monitorPage;
	ASSERT_NE(page, nullptr);
	ASSERT_NE(page->eventList, nullptr);
	EXPECT_EQ(page->artworkStore, e.artwork);
	EXPECT_EQ(page->filterButton->getValue(), 1.f);
	page->eventList->addEvent(MIDIEvent());
	page->configureButton->setValue(1.f);
	page->valueChanged(page->configureButton);
	ASSERT_NE(page->filterOptions, nullptr);
	page->scrollButton->setValue(0.f);
	page->valueChanged(page->scrollButton);
	HeadlessEditor::takeCommands();

	e.showPage(kPageMain, -1);
	e.showPage(kPageMonitor, -1);
	h.tick();
	std::vector<float> values;
	monitoringCommands(commandsOf(HeadlessEditor::takeCommands()), values);
	EXPECT_EQ(values, (std::vector<float>{0.f, 1.f}));
	ASSERT_NE(e.monitorPage, nullptr);
	EXPECT_EQ(e.monitorPage->eventList->eventCount, 0);
	EXPECT_EQ(e.monitorPage->filterOptions, nullptr);
	EXPECT_TRUE(e.monitorPage->eventList->autoScroll);
	EXPECT_EQ(e.monitorPage->scrollButton->getValue(), 1.f);
	oxuf.filterMIDI = 1;
}

} // namespace
