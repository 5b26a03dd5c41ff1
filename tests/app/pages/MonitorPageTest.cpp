// The monitor page and its filter options: the filter classes, the lamps
// that flash per class, the page's "Clear", "Scroll", "Filter MIDI" and
// "Configure Filter", and a rebuild that closes the options and empties the
// list.
#include "app/pages/QV_Filter_Options.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/pages/QV_MIDI_MonitorView.h"

#include "tests/toolkit/ToolkitTestSupport.h"

#include "artwork/SVGPathView.h"
#include "core/state/SharedState.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"

#include <gtest/gtest.h>

#include <string>

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;
using toolkit_test::RecordingListener;

namespace {

// value2 defaults to 1 because a note on with value2 0 belongs to the note off class.
MIDIEvent event(uint8_t status, uint16_t v2 = 1)
{
	MIDIEvent e;
	e.status = status;
	e.channel = 1;
	e.value2 = v2;
	return e;
}

struct ClassCase
{
	uint8_t status;
	uint16_t value2;
	uint32_t bit;
};

// A class is one bit of the filter mask, or 0 for a status that has none. 0x90 with value2 0 gives
// 4, the same as 0x80, and with 1 gives 256; 0xFA, 0xFB, 0xFC and 0xFF share 1024. 0x91 gives 0,
// because the status is matched whole and the channel has its own field.
TEST(MonitorFilter, ClassOfEveryStatus)
{
	const ClassCase cases[] = {
	    {0xFE, 1, 1},    {0xF8, 1, 2},    {0x80, 5, 4},    {0x90, 0, 4},   {0x90, 1, 256}, {0xB0, 1, 8},
	    {0xC0, 1, 16},   {0xA0, 1, 32},   {0xD0, 1, 64},   {0xE0, 1, 128}, {0xF0, 1, 512}, {0xFA, 1, 1024},
	    {0xFB, 1, 1024}, {0xFC, 1, 1024}, {0xFF, 1, 1024}, {0xFD, 1, 0},   {0xF2, 1, 0},   {0xF6, 1, 0},
	    {0xF1, 1, 0},    {0xF3, 1, 0},    {0x00, 1, 0},    {0x91, 1, 0},
	};
	for (const auto& c : cases)
		EXPECT_EQ(monitorClass(event(c.status, c.value2)), c.bit) << std::hex << int(c.status);
}

// The page on a 700 x 400 frame; the shared words as they were afterwards.
class MonitorPage : public ::testing::Test
{
protected:
	// The shared words outlive a test, so they are saved before SetUp changes them. The destructor
	// puts them back even when an assertion ends the test early.
	MonitorPage() : mask(oxuf.monitorFilterMask), filter(oxuf.filterMIDI), refresh(oxuf.refreshCountdown) {}
	~MonitorPage() override
	{
		oxuf.monitorFilterMask = mask;
		oxuf.filterMIDI = filter;
		oxuf.refreshCountdown = refresh;
	}
	void SetUp() override
	{
		// 7 is 1 + 2 + 4, the classes of 0xFE, 0xF8 and note off. Both words are set before the
		// page is made, since its controls take their first values from them.
		oxuf.monitorFilterMask = 7;
		oxuf.filterMIDI = 0;
		page = new QV_MIDI_Monitor(CRect(0, 0, 700, 400), 1.f, &editor, nullptr, &store);
		ui.frame->addView(page);
		ui.render();
	}
	// The view size is in the parent's coordinates, so the centre is converted to the frame's
	// before the press. A null control ends only this function, and the calling test goes on.
	void click(CControl* control)
	{
		ASSERT_NE(control, nullptr);
		CPoint centre = control->getViewSize().getCenter();
		control->localToFrame(centre);
		ui.press(centre);
		ui.release(centre);
		ui.render();
	}
	int32_t mask;
	uint8_t filter;
	int32_t refresh;
	RecordingListener editor;
	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	HeadlessFrame ui{700, 400};
	QV_MIDI_Monitor* page = nullptr;
};

TEST_F(MonitorPage, BuildsItsControlsWithTheStoredFilterState)
{
	ASSERT_NE(page->eventList, nullptr);
	EXPECT_EQ(page->scrollButton->getValue(), 1.f);
	EXPECT_EQ(page->filterButton->getValue(), 0.f);
	EXPECT_EQ(page->configureButton->getValue(), 0.f);
	EXPECT_EQ(page->filterOptions, nullptr);
	EXPECT_EQ(page->scrollButton->helpPage, 40);
	EXPECT_EQ(page->filterButton->helpPage, 40);
	EXPECT_EQ(page->eventList->scrollButton, page->scrollButton);
	EXPECT_EQ(page->sysexByteCount, 0);
	// The list fills the lower 92 %, the strip above it, with a margin of
	// eight scaled pixels under its last row.
	EXPECT_NEAR(page->eventList->getViewSize().top, 32, 1);
	// On a height of 400 the strip takes 8 %, which is 32, and the margin puts the list's bottom
	// at 400 - 8 = 392.
	EXPECT_NEAR(page->eventList->getViewSize().bottom, 392, 1);
	const char* headings[] = {"Type", "Chan", "V1", "V2", "In", "Out"};
	for (int i = 0; i < 6; ++i)
		ASSERT_NE(page->headerLabels[i], nullptr) << headings[i];
}

TEST_F(MonitorPage, FilterMIDIButtonWritesOnlyItsWord)
{
	click(page->filterButton);
	EXPECT_EQ(oxuf.filterMIDI.load(), 1);
	EXPECT_EQ(oxuf.monitorFilterMask.load(), 7);
	click(page->filterButton);
	EXPECT_EQ(oxuf.filterMIDI.load(), 0);
	EXPECT_TRUE(editor.reports.empty());
}

// Thirty events are more than one page, so topRow has left 0 before the click on "Clear". The
// countdown is set to 0 before each such click, so that a 1 afterwards shows that this click asked
// for the redraw.
TEST_F(MonitorPage, ClearEmptiesTheListAndFollowsAgain)
{
	for (int i = 0; i < 30; ++i)
		page->eventList->addEvent(event(0xB0));
	click(page->scrollButton);
	EXPECT_EQ(page->scrollButton->getValue(), 0.f);
	EXPECT_FALSE(page->eventList->autoScroll);
	oxuf.refreshCountdown = 0;
	click(page->clearButton);
	EXPECT_EQ(page->eventList->eventCount, 0);
	EXPECT_EQ(page->eventList->topRow, 0);
	EXPECT_TRUE(page->eventList->autoScroll);
	EXPECT_EQ(page->scrollButton->getValue(), 1.f);
	EXPECT_EQ(oxuf.refreshCountdown.load(), 1);
	// Again on an empty list: still a full redraw.
	oxuf.refreshCountdown = 0;
	click(page->clearButton);
	EXPECT_EQ(oxuf.refreshCountdown.load(), 1);
}

TEST_F(MonitorPage, ConfigureFilterOpensAndClosesTheOptions)
{
	click(page->configureButton);
	QV_Filter_Options* options = page->filterOptions;
	ASSERT_NE(options, nullptr);
	const CRect list = page->eventList->getViewSize();
	EXPECT_NEAR(options->getViewSize().getWidth(), list.getWidth() / 4, 1);
	EXPECT_EQ(options->getViewSize().top, list.top);
	EXPECT_EQ(options->getParentView(), page);
	ASSERT_NE(options->noteOffBox, nullptr);
	EXPECT_GT(options->noteOffBox->getValue(), 0.f);
	EXPECT_EQ(options->noteOnBox->getValue(), 0.f);

	// A tick on "Note On" and an untick on "Note Off" reach the mask.
	click(options->noteOnBox);
	// From 7, the tick adds 256 and this untick takes away 4, which leaves 259.
	click(options->noteOffBox);
	EXPECT_EQ(oxuf.monitorFilterMask.load(), 3 | 256);

	click(page->configureButton);
	EXPECT_EQ(page->filterOptions, nullptr);
	// The reopened options must show the mask as it was changed. They are read through the page
	// again, because the local pointer still belongs to the panel that was closed.
	click(page->configureButton);
	ASSERT_NE(page->filterOptions, nullptr);
	EXPECT_GT(page->filterOptions->noteOnBox->getValue(), 0.f);
	EXPECT_EQ(page->filterOptions->noteOffBox->getValue(), 0.f);
}

TEST_F(MonitorPage, ActivityFlashesTheBoxOfTheClassOnly)
{
	click(page->configureButton);
	QV_Filter_Options* options = page->filterOptions;
	ASSERT_NE(options, nullptr);
	auto flashing = [&](QVSVG_OptionCheckBox* box) { return box->flashTimer->level > 0.f; };

	MIDIEvent silentNoteOn = event(0x90, 0);
	options->processActivity(silentNoteOn);
	EXPECT_TRUE(flashing(options->noteOffBox));
	EXPECT_FALSE(flashing(options->noteOnBox));

	for (uint8_t status : {0xFD, 0xF2, 0xF6})
	{
		MIDIEvent e = event(status);
		options->processActivity(e);
	}
	// The note off box is left out because the first event lit it. The three statuses without a
	// class must have lit nothing.
	for (auto* box :
	     {options->clockBox, options->sensingBox, options->controlChangeBox, options->programChangeBox,
	      options->noteOnBox, options->realtimeBox, options->afterTouchBox, options->channelPressureBox,
	      options->pitchBendBox, options->sysExBox})
		EXPECT_FALSE(flashing(box)) << box->getTag();
}

struct TakeCase
{
	const char* name;
	bool filterOn;
	uint8_t status;
	uint16_t value2;
	bool listed;
};

TEST_F(MonitorPage, FilterDecisionWithTheStartingMask)
{
	// With the filter on, mask 7 hides the classes 1, 2 and 4. A status without a class matches no
	// bit of a mask, so it is listed even then.
	const TakeCase cases[] = {
	    {"sensing_hidden", true, 0xFE, 0, false},      {"clock_hidden", true, 0xF8, 0, false},
	    {"note_off_hidden", true, 0x80, 0, false},     {"silent_note_on_hidden", true, 0x90, 0, false},
	    {"note_on_listed", true, 0x90, 1, true},       {"cc_listed", true, 0xB0, 1, true},
	    {"nrpn_listed", true, 0xFD, 0, true},          {"song_position_listed", true, 0xF2, 0, true},
	    {"tune_request_listed", true, 0xF6, 0, true},  {"filter_off_sensing", false, 0xFE, 0, true},
	    {"filter_off_note_off", false, 0x80, 0, true},
	};
	click(page->configureButton);
	for (const TakeCase& c : cases)
	{
		// takeEvent must go by the button's value, set here without a click. The button's lamp is
		// put out first, as a flash left from the case before would hide whether this event was
		// withheld.
		page->filterButton->setValue(c.filterOn ? 1.f : 0.f);
		page->filterButton->flashTimer->level = 0.f;
		const int before = page->eventList->eventCount;
		page->takeEvent(event(c.status, c.value2));
		EXPECT_EQ(page->eventList->eventCount - before, c.listed ? 1 : 0) << c.name;
		EXPECT_EQ(page->filterButton->flashTimer->level > 0.f, !c.listed) << c.name;
	}
	// The lamps flash whatever the filter decides.
	EXPECT_GT(page->filterOptions->sensingBox->flashTimer->level, 0.f);
	EXPECT_GT(page->filterOptions->noteOffBox->flashTimer->level, 0.f);
}

TEST_F(MonitorPage, RebuildClosesTheOptionsAndEmptiesTheList)
{
	click(page->configureButton);
	page->eventList->addEvent(event(0xB0));
	// The new size rebuilds the page. The options and their button have to be reset together, so
	// that the next click opens the options again.
	page->setViewSize(CRect(0, 0, 600, 350), true, true);
	ui.render();
	EXPECT_EQ(page->filterOptions, nullptr);
	ASSERT_NE(page->eventList, nullptr);
	EXPECT_EQ(page->eventList->eventCount, 0);
	EXPECT_EQ(page->configureButton->getValue(), 0.f);
	EXPECT_EQ(page->scrollButton->getValue(), 1.f);
	click(page->configureButton);
	EXPECT_NE(page->filterOptions, nullptr);
}

} // namespace
