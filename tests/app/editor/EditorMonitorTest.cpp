// The monitor page in the editor: built with the editor's artwork store and
// the stored "Filter MIDI" state; leaving it and coming back switches the
// unit's monitoring off and on again and shows a fresh page.
#include "tests/app/editor/HeadlessEditor.h"

#include "app/editor/ControlMap.h"
#include "app/pages/QV_Filter_Options.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/pages/QV_MIDI_MonitorView.h"
#include "app/views/OndixSelector.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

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
	QV_MIDI_Monitor* page = e.views().monitorPage;
	ASSERT_NE(page, nullptr);
	ASSERT_NE(page->eventList, nullptr);
	EXPECT_EQ(page->artworkStore, e.views().artwork);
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
	ASSERT_NE(e.views().monitorPage, nullptr);
	EXPECT_EQ(e.views().monitorPage->eventList->eventCount, 0);
	EXPECT_EQ(e.views().monitorPage->filterOptions, nullptr);
	EXPECT_TRUE(e.views().monitorPage->eventList->autoScroll);
	EXPECT_EQ(e.views().monitorPage->scrollButton->getValue(), 1.f);
	oxuf.filterMIDI = 1;
}

// The monitor page shown in the editor, after a tick.
QV_MIDI_Monitor* shownMonitor(HeadlessEditor& h)
{
	h.editor->showPage(kPageMonitor, -1);
	h.tick();
	return h.editor->views().monitorPage;
}

// Report 0x99 through the editor's dispatch, from whichever unit: at most 7
// events read, a SysEx reported in parts listed once with its whole count,
// and the filter decision with the starting mask.
using Event = std::array<uint8_t, 8>;

Event ev(uint8_t status, uint16_t v1 = 1, uint16_t v2 = 1)
{
	return {status,
	        1,
	        0,
	        0,
	        static_cast<uint8_t>(v1),
	        static_cast<uint8_t>(v1 >> 8),
	        static_cast<uint8_t>(v2),
	        static_cast<uint8_t>(v2 >> 8)};
}

packetBuf monitorReport(const std::vector<Event>& events, int count)
{
	packetBuf r{};
	r.data[0] = 0x99;
	r.data[2] = static_cast<uint8_t>(count);
	for (size_t i = 0; i < events.size() && 4 + 8 * (i + 1) <= sizeof r.data; ++i)
		std::memcpy(r.data + 4 + 8 * i, events[i].data(), 8);
	return r;
}

struct ReportCase
{
	const char* name;
	std::vector<Event> events;
	int count;
	uint32_t mask;
	bool filterOn;
	int listed;
	bool filterFlash;
};

class MonitorReports : public ::testing::TestWithParam<ReportCase>
{};

TEST_P(MonitorReports, EventsListedOrHidden)
{
	const ReportCase& c = GetParam();
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	QV_MIDI_Monitor* page = shownMonitor(h);
	ASSERT_NE(page, nullptr);
	const int32_t mask = oxuf.monitorFilterMask;
	oxuf.monitorFilterMask = static_cast<int32_t>(c.mask);
	page->filterButton->setValue(c.filterOn ? 1.f : 0.f);
	e.processBuf(oxuf.curDevice, monitorReport(c.events, c.count));
	EXPECT_EQ(page->eventList->eventCount, c.listed);
	EXPECT_EQ(page->filterButton->flashTimer->level > 0.f, c.filterFlash);
	oxuf.monitorFilterMask = mask;
}

const std::vector<Event> kNine(9, ev(0x90, 60, 100));

INSTANTIATE_TEST_SUITE_P(
    EditorMonitor, MonitorReports,
    ::testing::Values(
        ReportCase{"count_0", {ev(0x90)}, 0, 7, true, 0, false},
        ReportCase{"count_9_reads_7", kNine, 9, 7, true, 7, false},
        ReportCase{"mask_7_filter_on",
                   {ev(0xFE), ev(0xF8), ev(0x80), ev(0x90, 60, 0), ev(0x90, 60, 5), ev(0xB0)},
                   6,
                   7,
                   true,
                   2,
                   true},
        ReportCase{"mask_7_filter_off",
                   {ev(0xFE), ev(0xF8), ev(0x80), ev(0x90, 60, 0), ev(0x90, 60, 5), ev(0xB0)},
                   6,
                   7,
                   false,
                   6,
                   false},
        ReportCase{"classless_never_hidden", {ev(0xFD), ev(0xF2), ev(0xF6)}, 3, 0x7FF, true, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorMonitor, SysExInPartsIsListedOnceWithItsWholeCount)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	QV_MIDI_Monitor* page = shownMonitor(h);
	ASSERT_NE(page, nullptr);
	page->configureButton->setValue(1.f);
	page->valueChanged(page->configureButton);
	ASSERT_NE(page->filterOptions, nullptr);
	e.processBuf(0, monitorReport({ev(0xF0, 10, 2), ev(0xF0, 10, 3)}, 2));
	EXPECT_EQ(page->eventList->eventCount, 0);
	EXPECT_EQ(page->filterOptions->sysExBox->flashTimer->level, 0.f);
	e.processBuf(0, monitorReport({ev(0xF0, 5, 1)}, 1));
	ASSERT_EQ(page->eventList->eventCount, 1);
	EXPECT_EQ(page->eventList->eventAt(0).value1, 25);
	EXPECT_STREQ(QV_MIDI_MonitorView::describe(page->eventList->eventAt(0)).flags, "25 bytes");
	EXPECT_GT(page->filterOptions->sysExBox->flashTimer->level, 0.f);
}

// The page lists the events of the unit it shows: a unit the page left may
// still send what it read before its "off".
TEST(EditorMonitor, AnotherUnitsEventsAreNotListed)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	oxuf.numOpened = 2;
	oxuf.curDevice = 1;
	QV_MIDI_Monitor* page = shownMonitor(h);
	ASSERT_NE(page, nullptr);
	h.editor->processBuf(0, monitorReport({ev(0x90), ev(0xB0)}, 2));
	EXPECT_EQ(page->eventList->eventCount, 0);
	h.editor->processBuf(1, monitorReport({ev(0x90)}, 1));
	EXPECT_EQ(page->eventList->eventCount, 1);
	oxuf.numOpened = 0;
	oxuf.curDevice = 0;
}

// A command (code and value) and the unit it was queued for.
struct Told
{
	int code;
	float value;
	int unit;
	bool operator==(const Told&) const = default;
};

// The monitoring (110) and selection (1) commands queued since the last call.
std::vector<Told> monitoringAndSelectionTold()
{
	std::vector<Told> told;
	for (const QV_HID_Packet& p : HeadlessEditor::takeCommands())
		if (p.report[0] == 110 || p.report[0] == 1)
		{
			float value = 0.f;
			std::memcpy(&value, p.report + 4, sizeof value);
			told.push_back({p.report[0], value, p.device});
		}
	return told;
}

// The monitor open on the third of three units, then the first pulled: the
// list renumbers the units (the one that streams is now at index 1, the
// current one at 0). Whichever way the page closes or leaves its unit, the
// "off" goes to the unit that was told "on", and only to it; a unit that
// left is told nothing.
TEST(EditorMonitor, TheStreamEndsAtTheUnitThatWasToldOn)
{
	const struct
	{
		const char* name;
		std::array<UnitKey, 4> keysAfter;
		std::function<void(HeadlessEditor&)> close;
		std::vector<Told> told;
	} rows[] = {
	    {"the jack page shown",
	     {"001/002", "001/003"},
	     [](HeadlessEditor& h) { h.editor->showPage(kPageMain, -1); },
	     {{110, 0.f, 1}}},
	    {"another jack picked",
	     {"001/002", "001/003"},
	     [](HeadlessEditor& h) {
		     oxuf.closeOverlaysRequest = 3;
		     h.tick();
	     },
	     {{110, 0.f, 1}}},
	    {"another unit chosen",
	     {"001/002", "001/003"},
	     [](HeadlessEditor& h) {
		     OndixSelector* chooser = h.editor->views().deviceSelector;
		     chooser->setValue(0.f);
		     h.editor->valueChanged(chooser);
	     },
	     {{110, 0.f, 1}, {1, 1.f / 127, 0}}},
	    {"the view removed", {"001/002", "001/003"}, [](HeadlessEditor& h) { h.remove(); }, {{110, 0.f, 1}}},
	    {"the unit that streams pulled too", {"001/002"}, [](HeadlessEditor& h) { h.remove(); }, {}},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		HeadlessEditor h;
		ASSERT_TRUE(h.attach());
		publishUnitKeys({"001/001", "001/002", "001/003"});
		oxuf.numOpened = 3;
		oxuf.curDevice = 2;
		ASSERT_NE(shownMonitor(h), nullptr);
		ASSERT_EQ(monitoringAndSelectionTold(), (std::vector<Told>{{110, 1.f, 2}}));

		// The first unit pulled: the streaming unit, still current, moves to
		// index 1 (or leaves with it).
		publishUnitKeys(row.keysAfter);
		oxuf.numOpened = 2;
		row.close(h);
		EXPECT_EQ(monitoringAndSelectionTold(), row.told);
		oxuf.numOpened = 0;
		oxuf.curDevice = 0;
	}
}

// The monitor open on the first of two units, which is then pulled: the
// other becomes current from outside, its version reset until it answers.
// It is asked to stream only once its version is known to be 2.7 or later;
// a version below closes the page and the unit is told nothing, neither
// "on" nor "off". Its header comes first, its version after, as after every
// change of the list.
TEST(EditorMonitor, AUnitMadeCurrentByAPullStreamsOnlyOnceItsFirmwareIsKnownToStream)
{
	const struct
	{
		const char* name;
		int major, minor, patch, build;
		std::vector<Told> told; // at the new unit, after its version
		bool pageStays;
	} rows[] = {
	    {"firmware 2.6.0.7", 2, 6, 0, 7, {}, false},
	    {"firmware 2.7.0.0", 2, 7, 0, 0, {{110, 1.f, 0}}, true},
	    {"firmware 2.9.5.17", 2, 9, 5, 17, {{110, 1.f, 0}}, true},
	};
	const auto report = [](std::initializer_list<std::pair<int, int>> bytes) {
		packetBuf r{};
		for (const auto& [at, value] : bytes)
			r.data[at] = static_cast<uint8_t>(value);
		return r;
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		HeadlessEditor h;
		ASSERT_TRUE(h.attach());
		publishUnitKeys({"001/001", "001/002"});
		oxuf.numOpened = 2;
		oxuf.curDevice = 0;
		oxuf.startupCount = -1;
		h.editor->processVersionInfo(0, versionInfo{{}, 2, 9, 5, 17});
		ASSERT_NE(shownMonitor(h), nullptr);
		ASSERT_EQ(monitoringAndSelectionTold(), (std::vector<Told>{{110, 1.f, 0}}));

		// The first unit pulled: the second, at index 0, is current.
		publishUnitKeys({"001/002"});
		publishUnitListGeneration(unitListGeneration() + 1);
		oxuf.numOpened = 1;
		resetCurrentVersion();
		h.tick();
		h.editor->processBuf(0, report({{0, 0x82}, {4, 13}, {6, 2}}));
		h.tick();
		EXPECT_EQ(monitoringAndSelectionTold(), std::vector<Told>{}) << "asked before its version";

		h.editor->processBuf(
		    0, report({{0, 0xFD}, {4, row.major}, {5, row.minor}, {6, row.patch}, {7, row.build}}));
		h.ticks(2);
		EXPECT_EQ(monitoringAndSelectionTold(), row.told);
		EXPECT_EQ(h.editor->views().monitorPage != nullptr, row.pageStays);
		oxuf.numOpened = 0;
		publishUnitKeys({});
	}
}

// The control map lists the rows the list shows, newest last, with their
// texts, so that a script can read what a person sees.
TEST(EditorMonitor, TheControlMapListsTheShownRows)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	QV_MIDI_Monitor* page = shownMonitor(h);
	ASSERT_NE(page, nullptr);
	for (int i = 0; i < QV_MIDI_MonitorView::kRows + 2; ++i)
		page->eventList->addEvent(MIDIEvent::read(ev(0x90, 60, static_cast<uint16_t>(i + 1)).data()));
	page->eventList->addEvent(MIDIEvent::read(ev(0xF0, 25, 0).data()));
	std::vector<std::string> rows;
	std::istringstream lines(controlMapOf(e.getFrame()));
	for (std::string line; std::getline(lines, line);)
		if (line.find(" MonitorRow ") != std::string::npos)
			rows.push_back(line);
	ASSERT_EQ(rows.size(), static_cast<size_t>(QV_MIDI_MonitorView::kRows));
	VSTGUI::CRect list = page->eventList->getViewSize();
	page->eventList->translateToGlobal(list);
	std::ostringstream first;
	first << "0 0 " << int(list.left) << ' ' << int(list.top) << ' ' << int(list.right) << ' ';
	EXPECT_EQ(rows.front().rfind(first.str(), 0), 0u) << rows.front();
	EXPECT_NE(rows.front().find(" MonitorRow 1 3 Note On|1|60|4|"), std::string::npos) << rows.front();
	EXPECT_NE(rows.back().find(" MonitorRow 1 17 System Exclusive|---|---|---|1|25 bytes"), std::string::npos)
	    << rows.back();
}

} // namespace
