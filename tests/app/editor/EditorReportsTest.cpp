// The report dispatch on a headless editor: gates, start-up, automatic unit
// selection on a driven clock, the memory header and version handlers, and
// the readings of the page-feeding reports.
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/app/editor/PrivateHome.h"
#include "tests/core/state/TestClock.h"

#include "app/editor/ControlTags.h"
#include "app/editor/ReportDecoding.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/pages/QV_MIDI_MonitorView.h"
#include "app/pages/RoutingPanel.h"
#include "app/pages/RoutingSwitches.h"
#include "app/views/DeviceIcon.h"
#include "app/views/LEDView.h"
#include "app/views/MIDIActivity.h"
#include "app/views/OX_SysEx_View.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "app/views/Ped.h"
#include "app/views/PedSelector.h"
#include "app/views/TestResultView.h"
#include "core/link/CommandReports.h"
#include "core/link/ReportCodes.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCheckBoxNumericTextEdit.h"
#include "toolkit/editing/QVNumericTextEdit.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/svgcontrols/QVSVG_MutliValueSwitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

using editor_test::Command;
using editor_test::commandsOf;
using editor_test::HeadlessEditor;
using editor_test::pageControl;
using editor_test::pageView;
using VSTGUI::CColor;

namespace {

int64_t fakeNow = 0;
testclock::HandClock fakeClock(fakeNow);

packetBuf reportOf(std::initializer_list<std::pair<int, int>> bytes)
{
	packetBuf r{};
	for (const auto& [at, value] : bytes)
		r.data[at] = static_cast<uint8_t>(value);
	return r;
}

// A memory header report (0x82) of layout version v, model and colour.
packetBuf header82(int v, int model, int colour = 0, int jack = 0)
{
	return reportOf({{0, 0x82}, {4, v}, {5, jack}, {6, model | (colour << 4)}});
}

packetBuf version(int major, int minor, int patch, int build)
{
	return reportOf({{0, 0xFD}, {4, major}, {5, minor}, {6, patch}, {7, build}});
}

// A connected, started editor with two units: unit 0 current, jack 0, the
// clock driven by the test and the quiet period over; in a home of its own
// without a desktop, where the data log opens nothing.
class Dispatch : public ::testing::Test
{
protected:
	void SetUp() override
	{
		fakeNow = 1'000'000;
		Clock::install(&fakeClock);
		publishUnitKeys({"001/002", "001/003", "", ""});
		ASSERT_TRUE(h.attach());
		oxuf.numOpened = 2;
		oxuf.follow = 1;
		oxuf.startupCount = -1;
		oxuf.firmwarePageRequest = 0;
		fwf.updateRunning = 0;
		pluginMode = 0;
		// Both units known as four-jack units.
		e.processBuf(0, header82(13, 1));
		e.processBuf(1, header82(13, 3));
		autoWait.restart(500000);
		autoWait.active = 0;
		HeadlessEditor::takeCommands();
	}
	void TearDown() override
	{
		Clock::install(nullptr);
		publishUnitKeys({});
	}
	// `units` units listed (two to four; the third and fourth answer with
	// headers of OXQ2s) and unit 0 chosen by its icon, a second before the time
	// returned: the quiet period of that choice is over by then.
	int64_t unitsWithUnit0Chosen(int units)
	{
		publishUnitKeys({"001/002", "001/003", units > 2 ? "001/004" : "", units > 3 ? "001/005" : ""});
		oxuf.numOpened = units;
		oxuf.openedChanged = -1;
		for (int unit = 2; unit < units; ++unit)
			e.processBuf(unit, header82(13, 3));
		e.views().deviceSelector->valueChanged(e.views().deviceSelector->icons[0]);
		EXPECT_EQ(oxuf.curDevice, 0);
		fakeNow += 1'000'000;
		return fakeNow;
	}

	editortest::ScopedHome home{"nb-dispatch"};
	HeadlessEditor h;
	Editor& e = *h.editor;
};

TEST_F(Dispatch, GatesDropEverythingWhileClosedUpdatingOrFromNoUnit)
{
	oxuf.startupCount = 2;
	oxuf.viewsReady = 0;
	e.processBuf(0, header82(13, 1));
	oxuf.viewsReady = 1;
	fwf.updateRunning = 1;
	e.processBuf(0, header82(13, 1));
	fwf.updateRunning = 0;
	for (int unit : {-1, 4, 255})
		e.processBuf(unit, header82(13, 1));
	EXPECT_EQ(oxuf.startupCount, 2);
	e.processBuf(1, header82(13, 1));
	EXPECT_EQ(oxuf.startupCount, 1);
}

TEST_F(Dispatch, StartupCompletesOnTheReportAfterTheCountReachedZero)
{
	oxuf.startupCount = 2;
	oxuf.openedChanged = -1;
	oxuf.curJack = 2;
	e.processBuf(0, header82(13, 1, 0, 2));
	e.processBuf(1, header82(13, 3));
	EXPECT_EQ(oxuf.startupCount, 0);
	EXPECT_EQ(oxuf.openedChanged, -1);

	// Ignored codes end the dispatch before the start-up check.
	e.processBuf(0, reportOf({{0, 0x81}, {4, 0x6D}}));
	e.processBuf(0, reportOf({{0, 0x9D}}));
	EXPECT_EQ(oxuf.startupCount, 0);

	e.processBuf(0, reportOf({{0, 0x8E}}));
	EXPECT_EQ(oxuf.startupCount, -1);
	EXPECT_EQ(oxuf.openedChanged, 2);
	EXPECT_EQ(e.views().deviceSelector->current, 0);
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(e.views().device->jacks[i]->selected, i == 2) << i;
		ASSERT_NE(e.views().deviceSelector->icons[i], nullptr);
		EXPECT_EQ(e.views().deviceSelector->icons[i]->selected, i == 0) << i;
	}
}

TEST_F(Dispatch, AutomaticSelectionWaitsForTheQuietPeriodThenSelectsInOrder)
{
	e.showPage(kPageMonitor, -1);
	ASSERT_NE(e.views().monitorPage, nullptr);
	HeadlessEditor::takeCommands();
	autoWait.restart(500000);
	const packetBuf moved = reportOf({{0, 0x20}, {1, 3 << 1}, {4, 1}});

	fakeNow += 400000;
	e.processBuf(1, moved);
	EXPECT_EQ(oxuf.curDevice, 0) << "still quiet";
	EXPECT_TRUE(HeadlessEditor::takeCommands().empty());

	fakeNow += 200000;
	e.processBuf(1, moved);
	EXPECT_EQ(oxuf.curDevice, 1);
	EXPECT_EQ(oxuf.curJack, 3);
	EXPECT_TRUE(e.windowState().awaitingJackType);
	EXPECT_EQ(e.views().deviceSelector->current, 1);
	const auto packets = HeadlessEditor::takeCommands();
	const std::vector<Command> expected = {{110, 0.f, 0, 0}, {76, 3 / 127.f, 3, 0}, {1, 1 / 127.f, 2, 0}};
	EXPECT_EQ(commandsOf(packets), expected);
	ASSERT_EQ(packets.size(), 3u);
	EXPECT_EQ(packets[0].device, 0);
	EXPECT_EQ(packets[1].device, 1);
	EXPECT_EQ(packets[2].device, 1);

	// The chosen jack is taken by the unit's next header, whatever jack it
	// names; a jack picked since is the one later headers carry.
	e.processBuf(1, header82(13, 3, 0, 1));
	EXPECT_EQ(oxuf.curJack, 3);
	e.valueChanged(e.views().device->jacks[2]);
	EXPECT_EQ(oxuf.curJack, 2);
	e.processBuf(1, header82(13, 3, 0, 2));
	EXPECT_EQ(oxuf.curJack, 2);
}

// Another unit's or jack's page starts with the pedal picture as a freshly
// opened page has it, not with the last unit's level, position and
// read-out: after a click on the unit's icon or on another jack, after Auto
// Select, and when the current unit's place in a changed unit list names
// another unit. Other reports, also from a changed list that keeps the
// current unit (another unit plugged or pulled), leave them as they were.
TEST_F(Dispatch, AnotherUnitsOrJacksPageStartsWithoutTheLastPedalReadings)
{
	Ped& ped = *pageView<Ped>(e);
	OndixSelector& chooser = *e.views().deviceSelector;
	const auto inAChangedList = [&](const std::array<UnitKey, 4>& keys) {
		const uint32_t list = unitListGeneration();
		publishUnitKeys(keys);
		publishUnitListGeneration(list + 1);
		e.processBuf(0, reportOf({{0, 0x8E}}));
		publishUnitListGeneration(list);
	};
	const struct
	{
		const char* name;
		std::function<void()> change;
		int current; // the unit current after it
		bool cleared;
	} rows[] = {
	    {"a report of the same unit list",
	     [&] {
		     e.processBuf(0, reportOf({{0, 0x8E}}));
	     },
	     0, false},
	    {"a report of a changed unit list that keeps the current unit",
	     [&] {
		     inAChangedList({"001/001", "001/003"});
	     },
	     0, false},
	    {"a tick with nothing changed", [&] { h.tick(); }, 0, false},
	    {"a click on the other unit's icon", [&] { chooser.valueChanged(chooser.icons[1]); }, 1, true},
	    {"Auto Select",
	     [&] {
		     e.processBuf(1, reportOf({{0, 0x20}, {1, 1 << 1}, {4, 1}}));
	     },
	     1, true},
	    {"a click on another jack",
	     [&] {
		     e.valueChanged(e.views().device->jacks[1]);
		     h.tick();
	     },
	     0, true},
	    {"a report of a changed unit list with another unit in the current one's place",
	     [&] {
		     inAChangedList({"001/002", "001/003"});
	     },
	     0, true},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		publishUnitKeys({"001/001", "001/002", "001/003", "001/004"});
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
		chooser.select(0);
		autoWait.active = 0;
		h.showCurrentUnit();
		h.tick(); // the picture shows unit 0's jack 0
		ped.levels[0] = 0.5f;
		ped.positions[0] = 0.5f;
		std::strcpy(ped.readOuts[3], "ON");
		row.change();
		EXPECT_EQ(oxuf.curDevice, row.current);
		EXPECT_EQ(ped.levels[0], row.cleared ? 0.f : 0.5f);
		EXPECT_EQ(ped.positions[0], row.cleared ? 0.f : 0.5f);
		EXPECT_STREQ(ped.readOuts[3], row.cleared ? "" : "ON");
	}
}

// A unit sends a jack's four memory pages, byte 3 their index; only page 0
// holds the jack's settings. Another page of the current jack read as them
// would show its bytes as the outputs' modes and values, which a fresh open
// (page 0) does not.
TEST_F(Dispatch, OnlyTheCurrentJacksSettingsPageSetsTheJackPage)
{
	const struct
	{
		int jack;
		int page;
		bool applied;
	} rows[] = {{0, 0, true}, {0, 1, false}, {0, 2, false}, {0, 3, false}, {1, 0, false}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(testing::Message() << "jack " << row.jack << ", page " << row.page);
		oxuf.curJack = 0;
		PedalMem3 held = editor_test::jackMemoryPage(kPedalExpression, {{54}, {}, {}});
		e.jackPage().processPreset(held, kPedalExpression);
		// Output 0's mode byte (page byte 6) reads 1.
		e.processBuf(0, reportOf({{0, 0x80}, {1, row.jack}, {3, row.page}, {10, 1}}));
		EXPECT_EQ(e.jackPage().outputModeOf(0), row.applied ? 1 : 54);
	}
}

TEST_F(Dispatch, NoSelectionWhenNotFollowingFromAPageOrFromActivityReports)
{
	const packetBuf moved = reportOf({{0, 0x20}, {1, 1 << 1}, {4, 1}});
	oxuf.follow = 0;
	e.processBuf(1, moved);
	EXPECT_EQ(oxuf.curDevice, 0);
	oxuf.follow = 1;

	for (uint8_t code : {0x87, 0x99})
		e.processBuf(1, reportOf({{0, code}, {2, 1}, {4, 0xFF}}));
	EXPECT_EQ(oxuf.curDevice, 0);

	e.showPage(kPageRouting, -1);
	ASSERT_NE(e.views().routingPage, nullptr);
	e.processBuf(1, moved);
	e.processBuf(1, reportOf({{0, 0x90}}));
	EXPECT_EQ(oxuf.curDevice, 0);
	e.showPage(kPageMain, -1);
	HeadlessEditor::takeCommands();

	oxuf.startupCount = 1;
	e.processBuf(1, moved);
	EXPECT_EQ(oxuf.curDevice, 0) << "during the start-up";
	EXPECT_TRUE(HeadlessEditor::takeCommands().empty());
}

TEST_F(Dispatch, AJackTheUnitCannotHaveIsNeitherTakenNorSent)
{
	oxuf.curJack = 1;
	// 0x81 sub-codes 0x10 and 0x11 name a jack in byte 5.
	e.processBuf(1, reportOf({{0, 0x81}, {4, 0x10}, {5, 200}}));
	EXPECT_EQ(oxuf.curDevice, 1);
	EXPECT_EQ(oxuf.curJack, 1);
	EXPECT_EQ(commandsOf(HeadlessEditor::takeCommands()), (std::vector<Command>{{1, 1 / 127.f, 2, 0}}));

	fakeNow += 600'000; // that selection's quiet period over
	e.processBuf(0, reportOf({{0, 0x81}, {4, 0x11}, {5, 2}}));
	EXPECT_EQ(oxuf.curDevice, 0);
	EXPECT_EQ(oxuf.curJack, 2);
	EXPECT_EQ(commandsOf(HeadlessEditor::takeCommands()),
	          (std::vector<Command>{{76, 2 / 127.f, 2, 0}, {1, 1 / 127.f, 2, 0}}));
}

// A pedal sensed on another unit's jack, which the unit says may be
// followed: the unit is selected on that jack, command 76 going before
// command 1 so that the unit's answer names it, and nothing is sent twice.
// A header the unit sent before it took command 76 does not take the window
// back to its old jack: the page and the unit's jack commands stay on the
// jack the unit holds.
TEST_F(Dispatch, AFollowedPedalOnAnotherUnitSelectsItOnThatJack)
{
	e.processBuf(1, reportOf({{0, 0x81}, {1, 1}, {4, 4}, {5, 1}, {8, 1}}));
	EXPECT_EQ(oxuf.curDevice, 1);
	EXPECT_EQ(oxuf.curJack, 1);
	const auto packets = HeadlessEditor::takeCommands();
	EXPECT_EQ(commandsOf(packets), (std::vector<Command>{{76, 1 / 127.f, 1, 0}, {1, 1 / 127.f, 2, 0}}));
	for (const auto& packet : packets)
		EXPECT_EQ(packet.device, 1);

	e.processBuf(1, header82(13, 3, 0, 0));
	EXPECT_EQ(oxuf.curJack, 1) << "a header from before command 76";
	e.processBuf(1, header82(13, 3, 0, 1));
	EXPECT_EQ(oxuf.curJack, 1);
	EXPECT_EQ(e.views().device->header.selectedJack, 1);

	auto* invert = pageControl<QVTextButton>(e, ControlTag::kInvert, 0);
	ASSERT_NE(invert, nullptr);
	invert->setValue(1.f);
	e.jackPage().valueChanged(invert);
	const auto sent = HeadlessEditor::takeCommands();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].device, 1);
	EXPECT_EQ(sent[0].report[0], 22);
	EXPECT_EQ(sent[0].report[1], 1) << "INVERT for the jack the unit holds";

	// Once the unit has shown the jack, its headers are believed again.
	e.processBuf(1, header82(13, 3, 0, 3));
	EXPECT_EQ(oxuf.curJack, 3);
}

// Only what the user does at another unit selects it, on the jack the report
// names: a moved pedal, a switch, a pedal sensed that may be followed. The
// unit's answers to the editor's commands, its pages, settings and counters
// select nothing and send nothing.
TEST_F(Dispatch, OnlyActivityAtAUnitSelectsIt)
{
	const struct
	{
		const char* what;
		packetBuf report;
		int jack; // the jack selected, -1 no selection
	} rows[] = {
	    {"a pedal moved on jack 2", reportOf({{0, 0x20}, {1, 2 << 1}, {4, 0x09}}), 2},
	    {"a switch of jack 3 pressed", reportOf({{0, 0x81}, {4, 0x10}, {5, 3}, {8, 1}}), 3},
	    {"switch 2 of jack 2 released", reportOf({{0, 0x81}, {4, 0x11}, {5, 2}}), 2},
	    {"a pedal sensed on jack 1 that may be followed", reportOf({{0, 0x81}, {4, 4}, {5, 1}, {8, 1}}), 1},
	    {"a pedal sensed that may not be followed", reportOf({{0, 0x81}, {3, 1}, {4, 4}, {5, 1}, {8, 1}}),
	     -1},
	    {"a standing pedal's quiet event", reportOf({{0, 0x20}, {1, 2 << 1}, {4, 0x02}}), -1},
	    {"a position report without events", reportOf({{0, 0x20}, {1, 2 << 1}}), -1},
	    {"transpose", reportOf({{0, 0x0E}, {1, 2 << 1}, {4, 0x41}, {5, 1}}), -1},
	    {"raw values of jack 2", reportOf({{0, 0x81}, {4, 18}, {5, 2}, {8, 7}}), -1},
	    {"a header naming jack 2", header82(13, 3, 0, 2), -1},
	    {"a unit summary", reportOf({{0, 0x94}, {4, 13}, {5, 2}, {6, 3}, {13, 4}}), -1},
	    {"a firmware version", version(2, 9, 5, 17), -1},
	    {"a jack page of jack 2", reportOf({{0, 0x9E}, {1, 2}, {54, 3}}), -1},
	    {"SysEx slots", reportOf({{0, 0xA1}}), -1},
	    {"a memory page of jack 2", reportOf({{0, 0x80}, {1, 2}}), -1},
	    {"routing bits", reportOf({{0, 0x86}, {4, 1}}), -1},
	    {"a live transformer value", reportOf({{0, 0x8B}, {4, 0x45}}), -1},
	    {"plug-in mode", reportOf({{0, 0x83}, {1, 1}}), -1},
	    // Byte 4 is the low byte of the hi-hat meter's float, not a sub-code.
	    {"live levels whose first float ends in 0x10",
	     reportOf({{0, 0x81}, {2, 7}, {4, 0x10}, {5, 2}, {6, 0x80}, {7, 0x3E}}), -1},
	    {"live levels whose first float ends in 0x11",
	     reportOf({{0, 0x81}, {1, 1}, {2, 7}, {4, 0x11}, {5, 3}, {6, 0x40}, {7, 0x3F}}), -1},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.what);
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
		e.views().deviceSelector->select(0);
		autoWait.active = 0;
		e.processBuf(1, row.report);
		const auto packets = HeadlessEditor::takeCommands();
		if (row.jack < 0)
		{
			EXPECT_EQ(oxuf.curDevice, 0);
			EXPECT_EQ(oxuf.curJack, 0);
			EXPECT_TRUE(packets.empty());
			continue;
		}
		EXPECT_EQ(oxuf.curDevice, 1);
		EXPECT_EQ(oxuf.curJack, row.jack);
		EXPECT_EQ(commandsOf(packets),
		          (std::vector<Command>{{76, row.jack / 127.f, row.jack, 0}, {1, 1 / 127.f, 2, 0}}));
		e.processBuf(1, header82(13, 3, 0, row.jack));
	}
}

// Two units whose pedals take turns: each selection is sent once, and the
// answers of a unit to its own selection, arriving after the other unit took
// the window back, neither select it again nor move the jack. A unit chosen
// by a click before the answers of an automatic selection arrive shows its
// own jack, not the jack the other unit was told; a jack picked before the
// answer stays.
TEST_F(Dispatch, AnswersToASelectionDoNotSelectAgain)
{
	const auto moved = [](int jack) { return reportOf({{0, 0x20}, {1, jack << 1}, {4, 0x09}}); };
	// The answer of a unit to command 1 as the current unit.
	const auto answer = [&](int unit, int jack) {
		e.processBuf(unit, reportOf({{0, 0x94}, {4, 13}, {5, jack}, {6, unit == 0 ? 1 : 3}, {13, 4}}));
		e.processBuf(unit, version(2, 9, 5, 17));
		e.processBuf(unit, reportOf({{0, 0x9E}, {1, jack}}));
		e.processBuf(unit, reportOf({{0, 0xA1}}));
		e.processBuf(unit, reportOf({{0, 0x87}}));
	};

	e.processBuf(1, moved(1));
	EXPECT_EQ(commandsOf(HeadlessEditor::takeCommands()),
	          (std::vector<Command>{{76, 1 / 127.f, 1, 0}, {1, 1 / 127.f, 2, 0}}));
	fakeNow += 600'000; // that selection's quiet period over
	e.processBuf(0, moved(0));
	EXPECT_EQ(commandsOf(HeadlessEditor::takeCommands()),
	          (std::vector<Command>{{76, 0.f, 0, 0}, {1, 1 / 127.f, 2, 0}}));
	answer(1, 1);
	EXPECT_EQ(oxuf.curDevice, 0);
	EXPECT_TRUE(HeadlessEditor::takeCommands().empty()) << "the answers selected unit 1 again";
	answer(0, 0);
	EXPECT_EQ(oxuf.curDevice, 0);
	EXPECT_EQ(oxuf.curJack, 0);
	EXPECT_TRUE(HeadlessEditor::takeCommands().empty());

	// Unit 1 selected on jack 3, unit 0's icon clicked before unit 1 answers:
	// unit 0 keeps jack 0, and so does the window.
	autoWait.active = 0;
	e.processBuf(1, moved(3));
	EXPECT_EQ(oxuf.curJack, 3);
	OndixSelector& chooser = *e.views().deviceSelector;
	chooser.valueChanged(chooser.icons[0]);
	ASSERT_EQ(oxuf.curDevice, 0);
	answer(0, 0);
	EXPECT_EQ(oxuf.curJack, 0);
	answer(1, 3);
	EXPECT_EQ(oxuf.curDevice, 0);
	EXPECT_EQ(oxuf.curJack, 0);

	// Unit 1 selected on jack 1, jack 2 clicked on the picture still drawn
	// for unit 0 before unit 1's answer draws it: the click reaches no unit,
	// and the answer shows jack 1.
	HeadlessEditor::takeCommands();
	autoWait.active = 0;
	e.processBuf(1, moved(1));
	e.valueChanged(e.views().device->jacks[2]);
	EXPECT_EQ(commandsOf(HeadlessEditor::takeCommands()),
	          (std::vector<Command>{{76, 1 / 127.f, 1, 0}, {1, 1 / 127.f, 2, 0}}));
	answer(1, 1);
	EXPECT_EQ(oxuf.curJack, 1);

	// Jack 2 picked on the picture drawn for unit 1, before a header the unit
	// sent earlier, which names jack 1: the unit took jack 2 after it, and
	// the window stays there.
	e.valueChanged(e.views().device->jacks[2]);
	EXPECT_EQ(commandsOf(HeadlessEditor::takeCommands()),
	          (std::vector<Command>{{76, 2 / 127.f, 2, 0}, {2, 0.f, 2, 0}}));
	answer(1, 1);
	EXPECT_EQ(oxuf.curJack, 2);
}

// Two units whose pedals both move all the time, each answering its
// selection 20 ms later with its header: a selection starts a quiet period
// of its own, so the window changes unit once per quiet period, each unit
// told command 76 and command 1 once for each, however many of the other
// unit's reports were already queued behind the selection.
TEST_F(Dispatch, TwoBusyUnitsAreSelectedOncePerQuietPeriod)
{
	const auto moved = [](int jack) { return reportOf({{0, 0x20}, {1, jack << 1}, {4, 0x09}}); };
	const int jackOf[2] = {1, 3};
	std::vector<int64_t> selectedAt;
	int64_t answerAt = -1;
	for (int step = 0; step < 300; ++step, fakeNow += 10'000)
	{
		// Each unit's report of this step, the one not current first.
		for (const int unit : {1 - oxuf.curDevice.load(), oxuf.curDevice.load()})
		{
			const int before = oxuf.curDevice;
			e.processBuf(unit, moved(jackOf[unit]));
			if (oxuf.curDevice == before)
				continue;
			selectedAt.push_back(fakeNow);
			answerAt = fakeNow + 20'000;
			const auto packets = HeadlessEditor::takeCommands();
			EXPECT_EQ(commandsOf(packets), (std::vector<Command>{{76, jackOf[unit] / 127.f, jackOf[unit], 0},
			                                                     {1, 1 / 127.f, 2, 0}}));
			for (const auto& packet : packets)
				EXPECT_EQ(packet.device, unit);
		}
		if (fakeNow == answerAt)
		{
			const int unit = oxuf.curDevice;
			e.processBuf(unit, header82(13, unit == 0 ? 1 : 3, 0, jackOf[unit]));
		}
		EXPECT_TRUE(HeadlessEditor::takeCommands().empty()) << "at step " << step;
	}
	// 3 s: each unit in turn, with at least a quiet period between.
	ASSERT_GE(selectedAt.size(), 4u);
	EXPECT_LE(selectedAt.size(), size_t(3'000'000 / autoWait.wait + 1));
	for (size_t i = 1; i < selectedAt.size(); ++i)
		EXPECT_GE(selectedAt[i] - selectedAt[i - 1], autoWait.wait) << "selection " << i;
}

// A switch pressed at unit 1 while unit 0's pedal sweeps: the press selects
// unit 1 on the switch's jack, and unit 0's sweep, already queued and still
// coming, does not take the window back within the quiet period; after it,
// Auto Select follows the sweep again.
TEST_F(Dispatch, ASwitchPressBesideASweepingUnitIsNotUndoneWithinTheQuietPeriod)
{
	const packetBuf sweep = reportOf({{0, 0x20}, {1, 1 << 1}, {4, 0x09}});
	oxuf.curJack = 1;
	e.processBuf(0, sweep);
	e.processBuf(1, reportOf({{0, 0x81}, {4, 0x10}, {5, 2}, {8, 1}}));
	ASSERT_EQ(oxuf.curDevice, 1);
	EXPECT_EQ(oxuf.curJack, 2);
	HeadlessEditor::takeCommands();
	const int64_t pressed = fakeNow;
	for (; fakeNow - pressed < autoWait.wait; fakeNow += 5'000)
	{
		e.processBuf(0, sweep);
		if (fakeNow - pressed == 30'000)
			e.processBuf(1, header82(13, 3, 0, 2));
	}
	EXPECT_EQ(oxuf.curDevice, 1);
	EXPECT_EQ(oxuf.curJack, 2);
	EXPECT_TRUE(HeadlessEditor::takeCommands().empty());

	fakeNow += 100'000;
	e.processBuf(0, sweep);
	EXPECT_EQ(oxuf.curDevice, 0);
	EXPECT_EQ(oxuf.curJack, 1);
}

// Two units whose pedals sweep all the time (0 and 2) and between them one
// at which the user acts now and then (1): a switch pressed and released, or
// a pedal that starts to move and stops. Each selection is answered 20 ms
// later with the unit's header, the tick comes every 50 ms. Each act begins
// in some quiet period, whose end the next sweep report meets at once: the
// act is served at that end, on its jack, before the sweeps; still one
// selection per quiet period. The acts begin at every phase of the quiet
// period.
TEST_F(Dispatch, ActivityBegunBesideTwoSweepingUnitsIsShownWithinOneQuietPeriod)
{
	const auto moved = [](int jack) { return reportOf({{0, 0x20}, {1, jack << 1}, {4, 0x09}}); };
	const int jackOf[3] = {1, 2, 3};
	const struct
	{
		const char* name;
		// Unit 1's report `ms` after its act began (0 to 300 ms), if any.
		std::function<std::optional<packetBuf>(int64_t ms)> at;
	} rows[] = {
	    {"a switch pressed, released 0.3 s later",
	     [&](int64_t ms) -> std::optional<packetBuf> {
		     if (ms == 0)
			     return reportOf({{0, 0x81}, {4, 0x10}, {5, jackOf[1]}, {8, 1}});
		     if (ms == 300)
			     return reportOf({{0, 0x81}, {4, 0x11}, {5, jackOf[1]}});
		     return std::nullopt;
	     }},
	    {"a pedal moved for 0.3 s", [&](int64_t) -> std::optional<packetBuf> { return moved(jackOf[1]); }},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		publishUnitKeys({"001/002", "001/003", "001/004", ""});
		oxuf.numOpened = 3;
		oxuf.curDevice = 0;
		e.processBuf(2, header82(13, 3));
		HeadlessEditor::takeCommands();
		std::vector<int64_t> selectedAt;
		std::vector<int64_t> actedAt;
		int64_t answerAt = -1;
		int64_t shownAct = -1; // the act last served
		const int64_t begin = fakeNow;
		const auto selected = [&](int t) {
			selectedAt.push_back(fakeNow);
			answerAt = fakeNow + 20'000;
			EXPECT_EQ(oxuf.curJack, jackOf[oxuf.curDevice]) << "at " << t;
			if (oxuf.curDevice == 1 && !actedAt.empty())
				shownAct = actedAt.back();
		};
		for (int64_t t = 0; t < 12'000'000; t += 10'000)
		{
			fakeNow = begin + t;
			const auto take = [&](int unit, const packetBuf& report) {
				const int before = oxuf.curDevice;
				e.processBuf(unit, report);
				if (oxuf.curDevice != before)
					selected(t);
			};
			// From 1 s on, once the sweeps have been shown, an act every
			// 1.13 s.
			const int64_t ms = (t % 1'130'000 - 500'000) / 1000;
			if (t >= 1'000'000 && ms >= 0 && ms <= 300)
			{
				if (ms == 0)
				{
					actedAt.push_back(fakeNow);
					if (oxuf.curDevice == 1) // shown already
						shownAct = fakeNow;
				}
				if (const auto report = row.at(ms))
					take(1, *report);
			}
			for (const int unit : {0, 2})
				take(unit, moved(jackOf[unit]));
			if (fakeNow == answerAt)
			{
				const int unit = oxuf.curDevice;
				e.processBuf(unit, header82(13, 3, 0, jackOf[unit]));
			}
			if (t % 50'000 == 0)
			{
				const int before = oxuf.curDevice;
				h.tick();
				if (oxuf.curDevice != before)
					selected(t);
			}
			// Each act shown by the end of the quiet period it began in
			// (which the answer to a selection may have started again 20 ms
			// late).
			if (!actedAt.empty() && fakeNow - actedAt.back() == autoWait.wait + 100'000)
			{
				EXPECT_EQ(shownAct, actedAt.back())
				    << "the act at " << actedAt.back() - begin << " never shown";
			}
		}
		ASSERT_GE(actedAt.size(), 9u);
		for (size_t i = 1; i < selectedAt.size(); ++i)
			EXPECT_GE(selectedAt[i] - selectedAt[i - 1], autoWait.wait) << "selection " << i;
		fakeNow += 1'000'000;
	}
}

// A unit whose pedal sweeps all along (2), current until the user clicks unit
// 0's icon, and a switch pressed at unit 1 about when the quiet period of
// that click ends. The reports the link read since the last tick are
// dispatched at the tick, in the order read, as the drain hands them over;
// the tick comes every 50 ms, the period ends 20 ms after one. A press read
// in the tick the period ends in, after the sweep's reports, is served
// before the sweeping unit, as one read earlier in the period is.
TEST_F(Dispatch, APressReadAsTheQuietPeriodEndsIsServedBeforeAUnitMovingAllAlong)
{
	const packetBuf sweep = reportOf({{0, 0x20}, {1, 1 << 1}, {4, 0x09}});
	const packetBuf press = reportOf({{0, 0x81}, {4, 0x10}, {5, 2}, {8, 1}});
	constexpr int64_t kClickMs = 1020;
	// When the press is read, from the end of the quiet period.
	for (const int64_t pressedMs : {-60, -40, -10, 0, 10, 30})
	{
		SCOPED_TRACE(pressedMs);
		const int64_t begin = unitsWithUnit0Chosen(3);
		const int64_t pressAt = kClickMs * 1000 + autoWait.wait + pressedMs * 1000;
		std::vector<std::pair<int, packetBuf>> read; // since the last tick
		std::vector<int> selected;                   // after the click
		bool clicked = false;
		for (int64_t t = 0; t <= 2'000'000; t += 10'000)
		{
			fakeNow = begin + t;
			read.emplace_back(2, sweep);
			if (t == pressAt)
				read.emplace_back(1, press);
			if (t == kClickMs * 1000)
			{
				ASSERT_EQ(oxuf.curDevice, 2) << "the sweep selected its unit";
				e.views().deviceSelector->valueChanged(e.views().deviceSelector->icons[0]);
				ASSERT_EQ(oxuf.curDevice, 0);
				clicked = true;
			}
			if (t % 50'000 != 0)
				continue;
			const int before = oxuf.curDevice;
			for (const auto& [unit, report] : read)
				e.processBuf(unit, report);
			read.clear();
			h.tick();
			if (clicked && oxuf.curDevice != before)
				selected.push_back(oxuf.curDevice);
		}
		ASSERT_FALSE(selected.empty());
		EXPECT_EQ(selected.front(), 1) << "the unit moving all along came first";
		HeadlessEditor::takeCommands();
		fakeNow += 1'000'000;
	}
}

// Two units pressed in one drain: the current one (0) is only noted, the
// other (1) selected. 0.2 s later, within that selection's quiet period,
// unit 0's switch on another jack comes as a position report, as switches
// do from firmware 2.8 on: something new the user does there, though a
// pedal of the unit moved a moment before. It is held and shown, on its
// jack, when the period ends.
TEST_F(Dispatch, ASwitchOnAnotherJackOfAUnitThatJustMovedIsShownWhenTheQuietPeriodEnds)
{
	const auto position = [](int jack) { return reportOf({{0, 0x20}, {1, jack << 1}, {4, 0x09}}); };
	const int64_t begin = unitsWithUnit0Chosen(3);
	for (int64_t t = 0; t <= 1'500'000; t += 50'000)
	{
		fakeNow = begin + t;
		if (t == 0)
		{
			e.processBuf(0, position(0));
			e.processBuf(1, position(0));
			ASSERT_EQ(oxuf.curDevice, 1);
		}
		if (t == 200'000)
			e.processBuf(0, position(1));
		h.tick();
	}
	EXPECT_EQ(oxuf.curDevice, 0);
	EXPECT_EQ(oxuf.curJack, 1);
	HeadlessEditor::takeCommands();
}

// Units whose pedals sweep all along, each pedal reporting every 20 ms, the
// current unit (0, an OXQ) with pedals on jacks besides the one shown,
// which its jack follower would take. The reports are dispatched at each
// 50 ms tick, in the order read, as the drain hands them over; each
// selection is answered 20 ms later with the unit's summary and version.
// After each quiet period a sweep at another unit takes the window, however
// the current unit's own pedals move: one selection per quiet period, and
// never two periods without one.
TEST_F(Dispatch, TheCurrentUnitsOwnPedalsDoNotKeepSweepingUnitsWaiting)
{
	const struct
	{
		const char* name;
		int units;
		std::vector<std::pair<int, int>> pedals; // unit and jack
	} rows[] = {
	    {"two units, two pedals on the shown one", 2, {{0, 0}, {0, 1}, {1, 3}}},
	    {"four units streaming, three pedals on the OXQ",
	     4,
	     {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {2, 1}, {3, 2}}},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		const int64_t begin = unitsWithUnit0Chosen(row.units);
		std::vector<std::pair<int, packetBuf>> read; // since the last tick
		std::vector<int64_t> selectedAt;
		int64_t answerAt = -1;
		int answerUnit = -1;
		int answerJack = -1;
		const auto noteSelection = [&](int before) {
			if (oxuf.curDevice == before)
				return;
			selectedAt.push_back(fakeNow);
			answerAt = fakeNow + 20'000;
			answerUnit = oxuf.curDevice;
			answerJack = oxuf.curJack;
		};
		const int64_t end = 6'000'000;
		for (int64_t t = 0; t <= end; t += 10'000)
		{
			fakeNow = begin + t;
			if (t % 20'000 == 0)
				for (const auto& [unit, jack] : row.pedals)
					read.emplace_back(
					    unit, reportOf({{0, 0x20}, {1, jack << 1}, {4, 0x09}, {5, t / 20'000 % 256}}));
			if (fakeNow == answerAt)
			{
				read.emplace_back(answerUnit, reportOf({{0, 0x94},
				                                        {4, 13},
				                                        {5, answerJack},
				                                        {6, answerUnit == 0 ? 1 : 3},
				                                        {12, 2},
				                                        {13, 4}}));
				read.emplace_back(answerUnit, version(2, 9, 5, 17));
			}
			if (t % 50'000 != 0)
				continue;
			for (const auto& [unit, report] : read)
			{
				const int before = oxuf.curDevice;
				e.processBuf(unit, report);
				noteSelection(before);
			}
			read.clear();
			const int before = oxuf.curDevice;
			h.tick();
			noteSelection(before);
		}
		ASSERT_FALSE(selectedAt.empty()) << "the window never left unit 0";
		EXPECT_LE(selectedAt.front() - begin, 2 * autoWait.wait);
		for (size_t i = 1; i < selectedAt.size(); ++i)
		{
			EXPECT_GE(selectedAt[i] - selectedAt[i - 1], autoWait.wait) << "selection " << i;
			EXPECT_LE(selectedAt[i] - selectedAt[i - 1], 2 * autoWait.wait) << "selection " << i;
		}
		EXPECT_LE(begin + end - selectedAt.back(), 2 * autoWait.wait);
		HeadlessEditor::takeCommands();
		fakeNow += 1'000'000;
	}
}

// Four units listed, then two pulled and a unit that waited for a place in
// the list listed in their stead: before it answers the greeting it hands
// over what it read long before, a pedal moved and a switch pressed. The
// reports are dispatched at each tick as the drain hands them over. None of
// that is activity: once every unit answered and the quiet period is over,
// the window stays on unit 0 and no unit is told to show itself. A pedal
// moved at the new unit after its answer selects it.
TEST_F(Dispatch, WhatAUnitListedLateSentBeforeAnsweringItsGreetingSelectsNothing)
{
	const int64_t begin = unitsWithUnit0Chosen(4);
	HeadlessEditor::takeCommands();
	publishUnitKeys({"001/002", "001/003", "001/008", ""});
	oxuf.numOpened = 3;
	oxuf.startupCount = 3;
	const std::vector<std::pair<int, packetBuf>> drains[] = {
	    {{2, reportOf({{0, 0x20}, {1, 1 << 1}, {4, 0x09}})},
	     {2, reportOf({{0, 0x81}, {4, 0x10}, {5, 3}, {8, 1}})}},
	    {{0, header82(13, 1)}, {1, header82(13, 3)}, {2, header82(13, 3)}},
	    {{0, version(2, 9, 5, 17)}, {1, version(2, 9, 5, 17)}, {2, version(2, 9, 5, 17)}},
	};
	for (int64_t t = 50'000; t <= 2'000'000; t += 50'000)
	{
		fakeNow = begin + t;
		if (const size_t drain = static_cast<size_t>(t / 50'000 - 1); drain < std::size(drains))
			for (const auto& [unit, report] : drains[drain])
				e.processBuf(unit, report);
		h.tick();
	}
	EXPECT_EQ(oxuf.startupCount, -1);
	EXPECT_EQ(oxuf.curDevice, 0);
	for (const Command& c : commandsOf(HeadlessEditor::takeCommands()))
		EXPECT_FALSE(c.code == 1 && c.b1 == 2) << "a unit told to show itself";

	e.processBuf(2, reportOf({{0, 0x20}, {1, 1 << 1}, {4, 0x09}}));
	EXPECT_EQ(oxuf.curDevice, 2);
	EXPECT_EQ(oxuf.curJack, 1);
	HeadlessEditor::takeCommands();
}

TEST_F(Dispatch, ReportsOfOtherUnitsEndAfterTheAnyUnitCodes)
{
	oxuf.follow = 0;
	e.windowState().transposeRequest = -1;
	e.processBuf(1, reportOf({{0, 0x0E}, {5, 1}}));
	e.processBuf(1, reportOf({{0, 0x83}, {1, 0x01}}));
	EXPECT_EQ(e.windowState().transposeRequest, -1);
	EXPECT_EQ(pluginMode, 0);
	e.processBuf(0, reportOf({{0, 0x0E}, {5, 1}}));
	EXPECT_EQ(e.windowState().transposeRequest, 1);

	// Plug-in mode of the current unit: a label request, or a reconnect.
	oxuf.curJack = 2;
	e.processBuf(0, reportOf({{0, 0x83}, {1, 0x05}}));
	EXPECT_EQ(pluginMode, 5);
	EXPECT_EQ(e.windowState().pluginModeRequest, 4);
	e.processBuf(0, reportOf({{0, 0x83}, {1, 0x05}, {4, 1}}));
	EXPECT_EQ(commandsOf(HeadlessEditor::takeCommands()), (std::vector<Command>{{1, 1 / 127.f, 5, 0}}));
}

// Every report code the editor serves (NB_SERVED_REPORT_CODES, and a
// position report), against the dispatch step that takes it: a code of the
// current unit's group must do nothing when another unit sends it, one of the
// any-unit steps must act for both. Each row names the page the code feeds,
// sets a reading apart and says whether the report changed it; a code that
// shows nothing reads the start-up count, which a report completes unless its
// step ends the dispatch first. A code of the list without a row fails here.
TEST_F(Dispatch, EachCodeActsForTheUnitsOfItsStep)
{
	using Probe = double (*)(Editor&, int unit);
	const struct
	{
		const char* what;
		packetBuf report;
		OX_Pages page;
		Probe reset; // sets the reading apart, returns it
		Probe read;
		bool current;
		bool other;
	} rows[] = {
	    // One event of jack 0, output 0, through the transformer (bit 4): the
	    // page bar's Transformer button flashes.
	    {"0x01 position report", reportOf({{0, 0x01}, {4, 0x10}, {5, 255}}), kPageMain,
	     [](Editor& e, int) {
		     e.views().pageBar->transformerButton->flashColor = CColor(1, 2, 3, 4);
		     return 1.0;
	     },
	     [](Editor& e, int) { return double(e.views().pageBar->transformerButton->flashColor.red); }, true,
	     false},
	    {"0x0E transpose", reportOf({{0, 0x0E}, {5, 1}}), kPageMain,
	     [](Editor& e, int) { return double(e.windowState().transposeRequest = -1); },
	     [](Editor& e, int) { return double(e.windowState().transposeRequest); }, true, false},
	    {"0x80 memory page", reportOf({{0, 0x80}, {1, 0}, {8, 0x15}, {9, 0x2A}, {10, 0x33}}), kPageMain,
	     [](Editor& e, int) {
		     PedalMem3 page = editor_test::jackMemoryPage(kPedalExpression, {{63}, {}, {}});
		     e.jackPage().processPreset(page, kPedalExpression);
		     return double(e.jackPage().outputModeOf(0));
	     },
	     [](Editor& e, int) { return double(e.jackPage().outputModeOf(0)); }, true, false},
	    {"0x81 jack setting", reportOf({{0, 0x81}, {4, 18}, {5, 0}, {8, 7}}), kPageMain,
	     [](Editor& e, int) { return double(e.views().device->jacks[0]->diagValues[0] = 0); },
	     [](Editor& e, int) { return double(e.views().device->jacks[0]->diagValues[0]); }, true, false},
	    {"0x82 memory header", header82(13, 1), kPageMain,
	     [](Editor& e, int unit) { return double(e.views().deviceSelector->headers[unit].typeColour = 9); },
	     [](Editor& e, int unit) { return double(e.views().deviceSelector->headers[unit].typeColour); }, true,
	     true},
	    {"0x83 plug-in mode", reportOf({{0, 0x83}, {1, 0x05}}), kPageMain,
	     [](Editor&, int) { return double(pluginMode = 0); }, [](Editor&, int) { return double(pluginMode); },
	     true, false},
	    {"0x86 global block", reportOf({{0, 0x86}, {4, 0x01}}), kPageRouting,
	     [](Editor& e, int) {
		     e.views().routingPage->panel->usbSwitch[0]->setValue(0.f);
		     return 0.0;
	     },
	     [](Editor& e, int) { return double(e.views().routingPage->panel->usbSwitch[0]->getValue()); }, true,
	     false},
	    {"0x87 activity", reportOf({{0, 0x87}, {4, 0x11}, {5, 0x08}}), kPageMain,
	     [](Editor& e, int) {
		     e.views().midiActivity->lamps[1]->colour = CColor(1, 2, 3, 4);
		     return 1.0;
	     },
	     [](Editor& e, int) { return double(e.views().midiActivity->lamps[1]->colour.red); }, true, false},
	    {"0x88 output channel", reportOf({{0, 0x88}, {4, 5}}), kPageRouting,
	     [](Editor& e, int) {
		     e.views().routingPage->outputChannel->setValue(0.f);
		     return 0.0;
	     },
	     [](Editor& e, int) { return double(e.views().routingPage->outputChannel->getValue()); }, true,
	     false},
	    {"0x89 channel transformer", reportOf({{0, 0x89}, {4, 0x15}}), kPageMain,
	     [](Editor& e, int) { return double(e.views().device->header.routing[0] = 0); },
	     [](Editor& e, int) { return double(e.views().device->header.routing[0]); }, true, false},
	    {"0x8A loop USB MIDI", reportOf({{0, 0x8A}, {4, 1}}), kPageRouting,
	     [](Editor& e, int) {
		     e.views().routingPage->panel->loopSwitch->setValue(0.f);
		     return 0.0;
	     },
	     [](Editor& e, int) { return double(e.views().routingPage->panel->loopSwitch->getValue()); }, true,
	     false},
	    {"0x8B transformer value", reportOf({{0, 0x8B}, {1, 0}, {4, 0xC5}}), kPageTransformer,
	     [](Editor& e, int) {
		     return double(e.views().transformerPage->rules.transformations[0].bytes[6] = 0);
	     },
	     [](Editor& e, int) { return double(e.views().transformerPage->rules.transformations[0].bytes[6]); },
	     true, false},
	    {"0x8E redraw", reportOf({{0, 0x8E}}), kPageMain,
	     [](Editor& e, int) {
		     e.getFrame()->takeInvalidRects();
		     return 0.0;
	     },
	     [](Editor& e, int) { return double(e.getFrame()->takeInvalidRects().size()); }, true, false},
	    {"0x90 routing summary", reportOf({{0, 0x90}, {8, 70}}), kPageRouting,
	     [](Editor& e, int) {
		     e.views().routingPage->transpose->setValue(0.f);
		     return 0.0;
	     },
	     [](Editor& e, int) { return double(e.views().routingPage->transpose->getValue()); }, true, false},
	    // The transformer page shows which ports send to it, as the unit keeps them.
	    {"0x90 routing summary, transformer page", reportOf({{0, 0x90}, {4, 0x02}}), kPageTransformer,
	     [](Editor& e, int) {
		     e.views().transformerPage->portButtons[1]->setValue(0.f);
		     return 0.0;
	     },
	     [](Editor& e, int) { return double(e.views().transformerPage->portButtons[1]->getValue()); }, true,
	     false},
	    {"0x92 rules", reportOf({{0, 0x92}, {4, 0x42}}), kPageTransformer,
	     [](Editor& e, int) {
		     return double(e.views().transformerPage->rules.transformations[0].bytes[0] = 0);
	     },
	     [](Editor& e, int) { return double(e.views().transformerPage->rules.transformations[0].bytes[0]); },
	     true, false},
	    {"0x94 unit summary, header", reportOf({{0, 0x94}, {4, 13}, {6, 1}}), kPageMain,
	     [](Editor& e, int unit) { return double(e.views().deviceSelector->headers[unit].typeColour = 9); },
	     [](Editor& e, int unit) { return double(e.views().deviceSelector->headers[unit].typeColour); }, true,
	     true},
	    {"0x94 unit summary, jack kinds", reportOf({{0, 0x94}, {4, 13}, {6, 1}, {13, 1}, {24, 5}}), kPageMain,
	     [](Editor& e, int) { return double(e.views().device->jacks[0]->pedalType = 0); },
	     [](Editor& e, int) { return double(e.views().device->jacks[0]->pedalType); }, true, false},
	    {"0x97 data log", reportOf({{0, 0x97}, {4, 1}}), kPageMain,
	     [](Editor& e, int) { return double(e.windowState().dataLogOpen = false); },
	     [](Editor& e, int) { return double(e.windowState().dataLogOpen); }, true, true},
	    {"0x99 monitor events", reportOf({{0, 0x99}, {2, 1}, {4, 0x90}, {5, 1}, {8, 60}, {10, 100}}),
	     kPageMonitor,
	     [](Editor& e, int) {
		     e.views().monitorPage->filterButton->setValue(0.f);
		     return double(e.views().monitorPage->eventList->eventCount);
	     },
	     [](Editor& e, int) { return double(e.views().monitorPage->eventList->eventCount); }, true, false},
	    {"0x9A self-test row", reportOf({{0, 0x9A}, {4, 1}}), kPageMain,
	     [](Editor& e, int unit) {
		     e.firmwareRun().askSelfTest(BoundUnit(unitKeyAt(unit)));
		     e.notify(e.getIdleTimer(), VSTGUI::kMsgTimer);
		     return double(e.views().testResultView->numResults);
	     },
	     [](Editor& e, int) { return double(e.views().testResultView->numResults); }, true, true},
	    // Ignored: it ends the dispatch before the start-up completes.
	    {"0x9D ignored", reportOf({{0, 0x9D}}), kPageMain,
	     [](Editor&, int) { return double(oxuf.startupCount = 0); },
	     [](Editor&, int) { return double(oxuf.startupCount); }, false, false},
	    {"0x9E jack page", reportOf({{0, 0x9E}, {1, 2}, {54, 7}}), kPageMain,
	     [](Editor& e, int) { return double(e.views().device->jacks[2]->pedalType = 0); },
	     [](Editor& e, int) { return double(e.views().device->jacks[2]->pedalType); }, true, false},
	    // Console text: nothing shows it, but the dispatch goes on to the
	    // start-up.
	    {"0x9F console text", reportOf({{0, 0x9F}}), kPageMain,
	     [](Editor&, int) { return double(oxuf.startupCount = 0); },
	     [](Editor&, int) { return double(oxuf.startupCount); }, true, true},
	    {"0xA1 SysEx slots", reportOf({{0, 0xA1}}), kPageMain,
	     [](Editor& e, int) {
		     const uint8_t message[4] = {0xF0, 0x43, 0x12, 0xF7};
		     pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[0], 0)->setSysEx(message, 4);
		     return double(pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[0], 0)->length);
	     },
	     [](Editor& e, int) {
		     return double(pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[0], 0)->length);
	     },
	     true, true},
	    {"0xFD firmware version", version(2, 9, 5, 18), kPageMain,
	     [](Editor&, int) {
		     ver.store(versionInfo{{}, 2, 9, 5, 17});
		     return 17.0;
	     },
	     [](Editor&, int) { return double(ver.load().build); }, true, false},
	};
#define NB_SERVED_CODE(name, code) ReportCode::name,
	for (const uint8_t code : {NB_SERVED_REPORT_CODES(NB_SERVED_CODE)})
		EXPECT_TRUE(std::any_of(std::begin(rows), std::end(rows),
		                        [code](const auto& row) { return row.report.data[0] == code; }))
		    << "no row for code " << std::hex << int(code);
#undef NB_SERVED_CODE
	oxuf.follow = 0;
	for (const auto& row : rows)
		for (const int unit : {0, 1})
		{
			ver.store(versionInfo{{}, 2, 9, 5, 17});
			e.showPage(row.page, -1);
			h.tick();
			const double before = row.reset(e, unit);
			e.processBuf(unit, row.report);
			EXPECT_EQ(row.read(e, unit) != before, unit == 0 ? row.current : row.other)
			    << row.what << (unit == 0 ? ", current unit" : ", other unit");
			pluginMode = 0;
			oxuf.startupCount = -1;
		}
}

TEST_F(Dispatch, UnitSummaryShowsTheKindsAndMarksOfAtMostFourJacks)
{
	const struct
	{
		int count; // byte 13, signed
		int shown;
	} rows[] = {{0xFF, 0}, {0, 0}, {3, 3}, {100, 4}};
	for (const auto& row : rows)
	{
		for (int i = 0; i < 4; ++i)
		{
			e.views().device->jacks[i]->pedalType = 0;
			e.views().device->jacks[i]->pedalPresent = false;
		}
		packetBuf r = reportOf({{0, 0x94}, {4, 13}, {6, 1}, {13, row.count}, {21, 0x0A}});
		for (int i = 0; i < 4; ++i)
			r.data[24 + i] = static_cast<uint8_t>(5 + i);
		e.processBuf(0, r);
		for (int i = 0; i < 4; ++i)
		{
			EXPECT_EQ(e.views().device->jacks[i]->pedalType, i < row.shown ? 5 + i : 0)
			    << row.count << " " << i;
			EXPECT_EQ(e.views().device->jacks[i]->pedalPresent, i < row.shown && (0x0A >> i) & 1)
			    << row.count;
		}
	}
}

TEST_F(Dispatch, HeadersOfTheCurrentUnit)
{
	oxuf.follow = 0;
	// A one-jack unit: one jack, jack 0.
	oxuf.curJack = 3;
	e.processBuf(0, header82(13, 0, 2, 3));
	EXPECT_EQ(e.windowState().jackCountRequest, 1);
	EXPECT_EQ(oxuf.curJack, 0);
	EXPECT_EQ(oxuf.deviceTypeChanged, 1);
	EXPECT_EQ(e.views().device->header.selectedJack, 0);

	// A three-jack unit keeps jack 2; a header jack byte of 9 changes nothing.
	oxuf.curJack = 2;
	e.processBuf(0, header82(13, 2, 0, 9));
	EXPECT_EQ(e.windowState().jackCountRequest, 3);
	EXPECT_EQ(oxuf.curJack, 2);
	EXPECT_EQ(e.views().device->header.selectedJack, 2);

	// Model nibbles 13 to 15 keep the jack count.
	for (int model : {13, 14, 15})
	{
		e.processBuf(0, header82(13, model));
		EXPECT_EQ(e.windowState().jackCountRequest, 3) << model;
	}

	// The firmware notice: the current unit with layout version 2 or less.
	e.processBuf(0, header82(2, 1));
	EXPECT_EQ(oxuf.firmwarePageRequest, 1);
	e.processBuf(1, header82(2, 1));
	EXPECT_EQ(oxuf.firmwarePageRequest, -1);
	EXPECT_EQ(e.windowState().unitCountRequest, 2);
	EXPECT_EQ(e.views().deviceSelector->headers[1].typeColour, 1);
}

TEST_F(Dispatch, JackPageOfTheCurrentJackSetsSensingPolarityAndSwap)
{
	oxuf.curJack = 1;
	// A hi-hat: the polarity switch follows the report.
	packetBuf r = reportOf({{0, 0x9E}, {1, 1}, {53, 1}, {54, 2}, {56, 2}, {58, 4}, {60, 1}});
	e.windowState().awaitingJackType = true;
	e.processBuf(0, r);
	EXPECT_EQ(e.views().device->jacks[1]->pedalType, 2);
	EXPECT_TRUE(e.views().device->jacks[1]->pedalPresent);
	EXPECT_FALSE(e.windowState().awaitingJackType);
	EXPECT_EQ(e.windowState().currentPedalType, kPedalHiHat);
	EXPECT_EQ(pageControl<QVTextButton>(e, ControlTag::kSensing)->getValue(), 1.f);
	EXPECT_EQ(pageControl<QVSVG_MutliValueSwitch>(e, ControlTag::kPolarity)->getSelected(), 2);
	EXPECT_FLOAT_EQ(pageControl<QVSVG_MutliValueSwitch>(e, ControlTag::kPolarity)->sizeFactor, 0.95f);
	EXPECT_NE(pageControl<QVNewTextButton>(e, ControlTag::kSwap)->getValue(), 0.f);

	// Another jack: only its picture changes; jacks above 3 change nothing.
	r = reportOf({{0, 0x9E}, {1, 2}, {53, 0}, {54, 7}, {56, 0}});
	e.processBuf(0, r);
	EXPECT_EQ(e.views().device->jacks[2]->pedalType, 7);
	EXPECT_FALSE(e.views().device->jacks[2]->pedalPresent);
	EXPECT_EQ(pageControl<QVTextButton>(e, ControlTag::kSensing)->getValue(), 1.f);
	EXPECT_EQ(pageControl<QVSVG_MutliValueSwitch>(e, ControlTag::kPolarity)->getSelected(), 2);
	e.processBuf(0, reportOf({{0, 0x9E}, {1, 200}, {54, 1}}));
	for (int j = 0; j < 4; ++j)
		EXPECT_NE(e.views().device->jacks[j]->pedalType, 1) << j;
}

// A reset asked on jack 1 is answered with the page of the jack the unit
// then holds (0) and a header naming that jack, in that order: the window
// moves to jack 0 and shows its page, not jack 1's settings. A header that
// moves the jack without such a page before it shows no other.
TEST_F(Dispatch, AJackPageJustBeforeTheHeaderThatMakesItsJackCurrentIsShown)
{
	const auto sensing = [&] { return pageControl<QVTextButton>(e, ControlTag::kSensing)->getValue(); };
	oxuf.curJack = 1;
	e.processBuf(0, reportOf({{0, 0x9E}, {1, 1}, {53, 1}, {54, 2}}));
	ASSERT_EQ(sensing(), 1.f);
	e.processBuf(0, reportOf({{0, 0x9E}, {1, 0}, {53, 0}, {54, 0}}));
	EXPECT_EQ(sensing(), 1.f) << "jack 0 is not current yet";
	e.processBuf(0, header82(13, 1, 0, 0));
	EXPECT_EQ(oxuf.curJack, 0);
	EXPECT_EQ(sensing(), 0.f) << "jack 0 shown with jack 1's settings";

	e.processBuf(0, reportOf({{0, 0x9E}, {1, 0}, {53, 1}, {54, 2}}));
	ASSERT_EQ(sensing(), 1.f);
	e.processBuf(0, reportOf({{0, 0x9E}, {1, 2}, {53, 0}, {54, 0}}));
	e.processBuf(0, header82(13, 1, 0, 0));
	e.processBuf(0, header82(13, 1, 0, 2));
	EXPECT_EQ(oxuf.curJack, 2);
	EXPECT_EQ(sensing(), 1.f) << "a page before an earlier header is not shown";
	HeadlessEditor::takeCommands();
}

TEST_F(Dispatch, ChannelTransformerStateKeepsTheGlobalChannelWithoutTheRoutingPage)
{
	const struct
	{
		int minor;
		int channel;
	} rows[] = {{5, 0x0A}, {7, 0x0B}};
	for (const auto& row : rows)
	{
		ver.store(versionInfo{{}, 2, static_cast<int8_t>(row.minor), 0, 0});
		e.processBuf(0, reportOf({{0, 0x89}, {4, 0x15}, {5, 0x3A}}));
		EXPECT_EQ(e.views().device->header.routing[0], 0x15);
		EXPECT_EQ(e.views().device->header.routing[1], row.channel) << row.minor;
	}
	oxuf.follow = 0;
	e.processBuf(1, reportOf({{0, 0x89}, {4, 0x01}, {5, 0x01}}));
	EXPECT_EQ(e.views().device->header.routing[0], 0x15) << "another unit's";
}

TEST_F(Dispatch, ActivityOfTheCurrentUnitFlashesTheLamps)
{
	ASSERT_NE(e.views().midiActivity->lamps[3], nullptr);
	for (LEDView* lamp : e.views().midiActivity->lamps)
		lamp->colour = CColor(1, 2, 3, 4);
	e.processBuf(0, reportOf({{0, 0x87}, {4, 0x11}, {5, 0x08}}));
	EXPECT_EQ(e.views().midiActivity->lamps[0]->colour, CColor(1, 2, 3, 4));
	EXPECT_EQ(e.views().midiActivity->lamps[1]->colour, CColor(255, 0, 0, 255)) << "red after green";
	EXPECT_EQ(e.views().midiActivity->lamps[2]->colour, CColor(1, 2, 3, 4));
	EXPECT_EQ(e.views().midiActivity->lamps[3]->colour, CColor(217, 217, 217, 255));
	oxuf.follow = 0;
	e.processBuf(1, reportOf({{0, 0x87}, {4, 0xFF}}));
	EXPECT_EQ(e.views().midiActivity->lamps[0]->colour, CColor(1, 2, 3, 4)) << "another unit's";
}

TEST_F(Dispatch, TransposeAndLiveTransformerValuesReachTheirPages)
{
	ver.store(versionInfo{{}, 2, 9, 5, 17});
	e.showPage(kPageRouting, -1);
	ASSERT_NE(e.views().routingPage, nullptr);
	ASSERT_NE(e.views().routingPage->transpose, nullptr) << "the older layout of a unit without model bits";
	e.processBuf(0, reportOf({{0, 0x0E}, {4, 70}, {5, 1}}));
	EXPECT_FLOAT_EQ(e.views().routingPage->transpose->getValue(), 70 / 127.f);
	EXPECT_EQ(e.windowState().transposeRequest, 1);

	e.showPage(kPageTransformer, -1);
	ASSERT_NE(e.views().transformerPage, nullptr);
	e.processBuf(0, reportOf({{0, 0x8B}, {1, 0}, {4, 0xC5}}));
	const uint8_t* rule = e.views().transformerPage->rules.transformations[0].bytes;
	EXPECT_EQ(rule[6], 0x45 | 0x80);
	EXPECT_TRUE(rule[3] & 0x80);
	EXPECT_EQ(e.windowState().transposeRequest, 0);
	e.processBuf(0, reportOf({{0, 0x8B}, {1, 7}, {4, 1}})); // no such slot
	EXPECT_EQ(rule[6], 0x45 | 0x80);
}

TEST_F(Dispatch, TransformerActivityFlashesThePageBarTabAndPortInAmber)
{
	ver.store(versionInfo{{}, 2, 9, 5, 17});
	e.showPage(kPageTransformer, -1);
	ASSERT_NE(e.views().transformerPage, nullptr);
	const CColor amber(255, 183, 0, 255);
	QVButton* tab = e.views().transformerPage->slotTabs[1];
	QVButton* port = e.views().transformerPage->portButtons[transformerActivityPort(1, true)];
	ASSERT_NE(tab, nullptr);
	ASSERT_NE(port, nullptr);
	// Slot 1 shown: its ticked value fields light in yellow and fade.
	OXC_Transformer& page = *e.views().transformerPage;
	editor_test::showSlotWithValue1Ticked(page, 1);
	e.processBuf(0, reportOf({{0, 0x87}, {2, 0x02}}));
	EXPECT_EQ(tab->flashColor, amber);
	EXPECT_EQ(port->flashColor, amber);
	EXPECT_EQ(e.views().pageBar->transformerButton->onColor, amber);
	EXPECT_TRUE(page.value1Edit->field->startRequested);
	EXPECT_EQ(page.value1Edit->field->meterHighColor, CColor(255, 255, 0, 255));
	EXPECT_FALSE(page.value2Edit->field->startRequested) << "its box is off";

	// Another slot's activity leaves the shown slot's fields alone.
	page.value1Edit->field->startRequested = false;
	e.processBuf(0, reportOf({{0, 0x87}, {1, 0x01}}));
	EXPECT_FALSE(page.value1Edit->field->startRequested);
}

// The transformer page is rebuilt by every header of a unit with a
// transformer; a model without ports (13 to 15) must leave no button of the
// last model behind for the activity and position reports that follow.
TEST_F(Dispatch, AHeaderOfAnUnknownModelLeavesTheTransformerPageNoFreedPortButtons)
{
	ver.store(versionInfo{{}, 2, 9, 5, 17});
	e.showPage(kPageTransformer, -1);
	ASSERT_NE(e.views().transformerPage, nullptr);
	ASSERT_NE(e.views().transformerPage->portButtons[0], nullptr) << "a four-jack unit's ports";

	// Report 0x94: layout 13, model type 15, firmware 2.9.5.17.
	e.processBuf(0, reportOf({{0, 0x94}, {4, 13}, {6, 15}, {16, 2}, {17, 9}, {18, 5}, {19, 17}}));
	ASSERT_NE(e.views().transformerPage, nullptr) << "the page stays for a newer model";
	for (QVSVG_Button* b : e.views().transformerPage->portButtons)
		EXPECT_EQ(b, nullptr);
	e.processBuf(0, reportOf({{0, 0x87}, {1, 0x07}, {2, 0x07}}));
	// Jack 0 selects and went through transformer slot 0.
	e.processBuf(0, reportOf({{0, 0x00}, {1, 0x00}, {4, 0x11}}));
	h.tick();

	// A known model with a transformer (OXIO): its ports are back and flash.
	e.processBuf(0, reportOf({{0, 0x94}, {4, 13}, {6, 2}, {16, 2}, {17, 9}, {18, 5}, {19, 17}}));
	ASSERT_NE(e.views().transformerPage, nullptr);
	QVButton* port = e.views().transformerPage->portButtons[transformerActivityPort(2, true)];
	ASSERT_NE(port, nullptr);
	port->flashColor = CColor();
	e.processBuf(0, reportOf({{0, 0x87}, {2, 0x01}}));
	EXPECT_EQ(port->flashColor, CColor(255, 183, 0, 255));
}

// The three SysEx buttons, each with its own tag.
std::vector<OX_SysEx_View*> sysExButtons(Editor& e)
{
	std::vector<OX_SysEx_View*> buttons;
	for (int k = 0; k < 3; ++k)
		buttons.push_back(pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[k], k));
	return buttons;
}

TEST_F(Dispatch, SysExSlotsOfAnyUnitFillTheThreeButtons)
{
	ASSERT_NE(pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[2], 2), nullptr);
	packetBuf r = reportOf({{0, 0xA1}, {4, 3}, {5, 0x43}, {6, 0x12}, {7, 0x00}, {16, 12}, {28, 4}});
	const uint8_t framed[4] = {0xF0, 0x43, 0x12, 0xF7};
	std::memcpy(r.data + 29, framed, sizeof framed);
	pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[1], 1)->setSysEx(framed, 4);
	pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[1], 1)->setCaption("Volume");
	oxuf.follow = 0;
	e.processBuf(3, r);
	for (OX_SysEx_View* view : sysExButtons(e))
	{
		const char* expected = view->slot == 0 ? "F0431200F7" : view->slot == 1 ? "F0 43 12 F7" : "F04312F7";
		EXPECT_STREQ(view->hexText, expected) << view->slot;
		EXPECT_STREQ(view->caption, "Edit SysEx") << view->slot;
	}
	EXPECT_EQ(pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[0], 0)->length, 3);
	EXPECT_EQ(pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[1], 1)->length, 4)
	    << "a record longer than 11 bytes leaves the slot";
	// Length 0 clears a slot.
	e.processBuf(0, reportOf({{0, 0xA1}}));
	for (OX_SysEx_View* view : sysExButtons(e))
	{
		EXPECT_EQ(view->length, 0) << view->slot;
		EXPECT_STREQ(view->hexText, "") << view->slot;
	}
}

TEST(ReportDecoding, HeaderNormalisation)
{
	const OndixDevMem v5 = normaliseHeader(OndixDevMem{5, 0, 0x03, 0, 0x02, 0, {}});
	EXPECT_EQ(v5.modelType(), 3);
	EXPECT_EQ(v5.colour(), 2);
	EXPECT_EQ(v5.transpose, 0);
	const OndixDevMem v6 = normaliseHeader(OndixDevMem{6, 0, 0x03, 0, 0x02, 0, {}});
	EXPECT_EQ(v6.modelType(), 3);
	EXPECT_EQ(v6.colour(), 0);
	EXPECT_EQ(v6.transpose, 2);
}

TEST_F(Dispatch, VersionGatesThePageBarAndLabelsTheFirmware)
{
	oxuf.follow = 0;
	e.showPage(kPageSnapshots, -1);
	ASSERT_NE(e.views().snapshotPage, nullptr);
	oxuf.pageRequest = -1;
	e.processBuf(0, version(2, 6, 9, 9));
	EXPECT_FALSE(e.views().pageBar->snapshotButton->getCanSee());
	EXPECT_TRUE(e.views().pageBar->routingButton->getCanSee());
	EXPECT_EQ(oxuf.pageRequest, kPageMain);
	EXPECT_EQ(oxuf.firmwarePageRequest, -1) << "no unit of usage 0x200, firmware from 2.6";

	oxuf.pageRequest = -1;
	e.processBuf(0, version(2, 7, 0, 0));
	EXPECT_TRUE(e.views().pageBar->snapshotButton->getCanSee());
	EXPECT_EQ(oxuf.pageRequest, -1);
	EXPECT_EQ(ver.load().minor, 7);

	e.processBuf(1, version(2, 3, 0, 0));
	EXPECT_EQ(ver.load().minor, 7) << "only the current unit's version counts";

	if (pageControl<QVTextButton>(e, ControlTag::kVersion))
	{
		e.processBuf(0, version(2, 10, 3, 1));
		EXPECT_STREQ(pageControl<QVTextButton>(e, ControlTag::kVersion)->text, "Firmware 2.10.3.1");
		e.processBuf(0, version(2, -1, 3, 1));
		EXPECT_STREQ(pageControl<QVTextButton>(e, ControlTag::kVersion)->text, "Firmware 2.-1.3.1");
		EXPECT_TRUE(e.windowState().versionTextSet);
	}
}

TEST(ReportDecoding, SysExSlotTexts)
{
	const struct
	{
		std::vector<uint8_t> record;
		bool read;
		const char* text;
	} rows[] = {
	    {{3, 0x43, 0x12, 0x00}, true, "F0431200F7"},
	    {{4, 0xF0, 0x43, 0x12, 0xF7}, true, "F04312F7"},
	    {{0}, true, ""},
	    {{10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xF7}, true, "010203040506070809F7"},
	    {{11, 0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true, "F0010203040506070809 0A"},
	    {{12, 1, 2}, false, ""},
	    {{255}, false, ""},
	};
	for (const auto& row : rows)
	{
		uint8_t record[12] = {};
		std::memcpy(record, row.record.data(), row.record.size());
		SysExSlotText slot;
		slot.length = 99;
		EXPECT_EQ(readSysExSlot(record, slot), row.read) << row.text;
		if (!row.read)
		{
			EXPECT_EQ(slot.length, 99) << "left unchanged";
			continue;
		}
		std::string expected = row.text;
		expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
		EXPECT_EQ(std::string(slot.text), expected);
		EXPECT_EQ(slot.length, record[0]);
	}
}

TEST(ReportDecoding, MonitorEventsAreCountedAndJoined)
{
	EXPECT_EQ(monitorEventCount(reportOf({{0, 0x99}, {2, 200}})), 7);
	EXPECT_EQ(monitorEventCount(reportOf({{0, 0x99}, {2, 3}})), 3);

	// A message in parts 2, 3, 1 is listed once with the sum of the counts.
	int32_t running = 0;
	uint8_t first[8] = {0xF0, 0, 0, 0, 60, 0, 2, 0};
	uint8_t middle[8] = {0xF0, 0, 0, 0, 60, 0, 3, 0};
	uint8_t last[8] = {0xF0, 0, 0, 0, 0x2C, 0x01, 1, 0};
	EXPECT_FALSE(assembleSysExPart(first, running));
	EXPECT_FALSE(assembleSysExPart(middle, running));
	EXPECT_TRUE(assembleSysExPart(last, running));
	EXPECT_EQ(last[4] | (last[5] << 8), 60 + 60 + 300);
	uint8_t whole[8] = {0xF0, 0, 0, 0, 9, 0, 0, 0};
	EXPECT_TRUE(assembleSysExPart(whole, running));
	EXPECT_EQ(whole[4], 9);
}

TEST(ReportDecoding, ActivityLampColours)
{
	using L = LampColour;
	const struct
	{
		uint8_t byte4, byte5;
		L lamps[4];
	} rows[] = {
	    {0x10, 0, {L::None, L::Green, L::None, L::None}},
	    {0x20, 0, {L::Green, L::None, L::None, L::None}},
	    {0xF0, 0, {L::Green, L::Green, L::Green, L::Green}},
	    {0, 0x0F, {L::Grey, L::Grey, L::Grey, L::Grey}},
	    {0x0F, 0x0F, {L::Red, L::Red, L::Red, L::Red}},
	    {0x11, 0x02, {L::None, L::Red, L::None, L::None}},
	    {0x80, 0x08, {L::None, L::None, L::None, L::Grey}},
	    {0, 0xF0, {L::None, L::None, L::None, L::None}},
	};
	for (const auto& row : rows)
	{
		L lamps[4];
		activityLamps(row.byte4, row.byte5, lamps);
		for (int i = 0; i < 4; ++i)
			EXPECT_EQ(lamps[i], row.lamps[i])
			    << std::hex << int(row.byte4) << " " << int(row.byte5) << " " << i;
	}
	EXPECT_EQ(transformerActivityPort(0, true), 1);
	EXPECT_EQ(transformerActivityPort(1, false), 5);
	EXPECT_EQ(transformerActivityPort(8, true), 4);
	EXPECT_EQ(transformerActivityPort(2, false), 4);
	EXPECT_EQ(transformerActivityPort(14, true), 0);
}

} // namespace
