// Position reports on the whole editor: the event list of firmware 2.8 on
// and the old entries before it, built as a simulated unit sends them;
// bad fields from the unit; read-outs, flashes and the automatic selection
// of the moved jack on a driven clock.
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/core/state/TestClock.h"

#include "app/editor/ControlTags.h"
#include "app/editor/jackpage/PedalMem3.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/RoutingPanel.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/GestureSwitches.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/PageBar.h"
#include "app/views/Ped.h"
#include "app/views/VertInd.h"
#include "platform/gui/CFrame.h"
#include "sim/PositionReports.h"
#include "toolkit/controls/QVButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCheckBoxNumericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/views/QVContainer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using editor_test::chooseInPicker;
using editor_test::Command;
using editor_test::commandsOf;
using editor_test::HeadlessEditor;
using editor_test::pageControl;
using editor_test::pageView;
using nbsim::PedalEvent;

namespace {

// The time the editor sees, in microseconds. It must stand before fakeClock, which is built on it,
// and a test moves time on by adding to it, so nothing here waits for real time.
std::int64_t fakeNow = 0;
testclock::HandClock fakeClock(fakeNow);

// Copies as many bytes as a packetBuf holds, so the simulated report must be at least that long.
packetBuf packet(const nbsim::Report& r)
{
	packetBuf p;
	std::memcpy(p.data, r.data(), sizeof p.data);
	return p;
}

packetBuf events(std::vector<PedalEvent> list) { return packet(nbsim::positionReport(list)); }

packetBuf entries(std::vector<nbsim::OldPositionEntry> list)
{
	return packet(nbsim::oldPositionReport(list));
}

// Reads the request for a flash and not a drawn one, so no tick is needed. The request stays set
// until something clears it, so a test that expects no flash has to clear startRequested first.
bool flashing(const QVCombinationTextEdit* edit) { return edit->field->startRequested; }

// The editor on a connected OXQ whose jacks hold the given pedal types, with
// the jack page shown for jack 0, the unit's start-up done, follow on and
// the quiet period over; the clock is driven by the test.
class PositionReports : public testing::Test
{
protected:
	// Attaches first, because the views, icons and queued commands used below come from the
	// attached editor. The shared state is then set by hand, so the tests do not depend on a
	// start-up exchange with a unit.
	void SetUp() override
	{
		ASSERT_TRUE(h.attach());
		Clock::install(&fakeClock);
		fakeNow = 10'000'000;
		// The length of the quiet period, 500000 microseconds, is set here, and the wait is then
		// marked inactive. The first movement in a test can therefore select a jack at once.
		autoWait.restart(500000);
		autoWait.active = 0;
		oxuf.numOpened = 1;
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
		oxuf.startupCount = -1;
		oxuf.follow = 1;
		curDevMem.store(OndixDevMem{13, 0, 3, 0, 0, 0, {0, 0}}); // OXQ2: the global block
		curDeviceStatus = {};
		// The unit picture keeps its own copy of the header, so a test that changes the type later
		// must change this copy, as the three-jack test does.
		e.views().device->typeKnown = true;
		e.views().device->header = curDevMem.load();
		for (int i = 0; i < 6; ++i)
		{
			icons[i] = pageControl<KeyboardIcon>(e, ControlTag::kKeystrokeIcon, i);
			ASSERT_NE(icons[i], nullptr);
			icons[i]->flashRequest = false;
		}
		// Drops what attaching and the set-up queued, so that commands() in a test returns just
		// what its own reports caused.
		h.takeCommands();
	}
	// Runs before the members are destroyed, so the editor goes away with the driven clock already
	// removed. The count of opened units is shared with the other tests and has to return to 0.
	void TearDown() override
	{
		Clock::install(nullptr);
		oxuf.numOpened = 0;
	}

	// Jack j takes pedal type t; for the current jack the page is laid out for it.
	void pedal(int j, OX_PedalType t, int major = 2, int minor = 9, int patch = 5)
	{
		// The page is laid out first and the types are set after it, so they hold whatever the
		// layout did. The pedal view takes t for any j, not just the current jack: after calls
		// with different types it has the type of the last call.
		if (j == oxuf.curJack)
			h.showJackPage(t, major, minor, patch);
		e.views().device->jacks[j]->pedalType = t;
		pageView<Ped>(e)->pedalType = t;
		pageView<Ped>(e)->setCanSee(true);
	}
	void version(int major, int minor, int patch, int build)
	{
		ver.store(versionInfo{{},
		                      static_cast<int8_t>(major),
		                      static_cast<int8_t>(minor),
		                      static_cast<int8_t>(patch),
		                      static_cast<int8_t>(build)});
	}
	// Gives output s visible Min and Max editors with values from 0 to 1, and clears their old
	// flash requests so that flashing() tells about the next report.
	void showEditors(int s, float min, float max)
	{
		for (auto* edit : {pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, s),
		                   pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMax, s)})
		{
			edit->setCanSee(true);
			edit->field->setCanSee(true);
			edit->field->startRequested = false;
		}
		pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, s)->field->setValue(min);
		pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMax, s)->field->setValue(max);
	}
	std::vector<Command> commands() { return commandsOf(h.takeCommands()); }

	HeadlessEditor h;
	// Must be declared after h, since members are initialised in the order of their declaration
	// and this one reads h.
	Editor& e = *h.editor;
	KeyboardIcon* icons[6] = {};
};

// ---------------------------------------------------------------------------
// The event list and bad fields

TEST_F(PositionReports, AFullListOfEightEventsMovesEightOutputsOfTheUnitPicture)
{
	for (int j = 0; j < 4; ++j)
		pedal(j, kPedalEncoder);
	std::vector<PedalEvent> list;
	// Two events for each jack, one for output 0 and one for output 2. Event 5, for example, is
	// for jack 2, output 2, and its level 15 must arrive as 15/255. The quiet flag keeps jacks 1
	// to 3 from being selected on the way.
	for (int k = 0; k < 8; ++k)
		list.push_back(nbsim::continuousEvent(k / 2, 0, 0.f, nbsim::kPosQuiet));
	for (int k = 0; k < 8; ++k)
	{
		list[k].level1 = static_cast<uint8_t>(10 + k);
		list[k].output = k % 2 ? 2 : 0;
	}
	e.processPosPacket(events(list), 0);
	for (int k = 0; k < 8; ++k)
		EXPECT_FLOAT_EQ(e.views().device->jacks[k / 2]->positions[k % 2 ? 2 : 0], (10 + k) / 255.f)
		    << "event " << k;
}

TEST_F(PositionReports, BadListsAndFieldsFromTheUnitTouchNothingOutsideTheViews)
{
	pedal(0, kPedalExpression);
	pedal(1, kPedalFootswitch);
	struct Case
	{
		const char* what;
		packetBuf report;
		int changedJack; // -1: nothing moves
	};
	packetBuf firstEnds = events({nbsim::continuousEvent(0, 0, 0.f), nbsim::continuousEvent(1, 0, 1.f)});
	// The flags of event i are at byte 8 * i + 4, so this clears those of the first event. The
	// second still carries a full level for jack 1, which would show if the reader went on past
	// the end of the list.
	firstEnds.data[4] = 0;
	// Carries the selecting and sent flags on purpose: a jack number out of range must neither
	// write a position nor select a jack.
	PedalEvent jack5 = nbsim::continuousEvent(5, 0, 1.f, nbsim::kPosSelects | nbsim::kPosSent);
	PedalEvent slot3 = nbsim::switchEvent(1, 0, 3, 1, nbsim::kPosQuiet);
	const Case cases[] = {
	    {"a first event with flags 0 ends the list at once", firstEnds, -1},
	    {"a jack field of 5 is dropped", events({jack5}), -1},
	    {"switch number 3 names no slot", events({slot3}), -1},
	    {"a later event still counts", events({slot3, nbsim::continuousEvent(0, 0, 1.f, 2)}), 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// 0.5 is a marker that none of the events sends, as their levels are 0 or 1. A write to
		// any slot of the four jacks therefore shows as a value other than 0.5.
		for (auto* jack : e.views().device->jacks)
			std::fill(std::begin(jack->positions), std::end(jack->positions), 0.5f);
		e.processPosPacket(c.report, 0);
		for (int j = 0; j < 4; ++j)
			for (int s = 0; s < 3; ++s)
				EXPECT_EQ(e.views().device->jacks[j]->positions[s] != 0.5f, j == c.changedJack && s == 0)
				    << "jack " << j << " slot " << s;
		EXPECT_TRUE(commands().empty());
	}
}

TEST_F(PositionReports, LampOnlyEventsChangeTheGestureLampsInModeFortyFiveAndNothingElse)
{
	pedal(0, kPedalExpression);
	pageControl<GestureSwitches>(e, ControlTag::kGestures)->setCanSee(true);
	for (int mode : {45, 1})
	{
		SCOPED_TRACE(mode);
		h.applyPage({{mode}, {}, {}});
		// Both lamps are put out before each mode, or the lamp lit in mode 45 would still be on in
		// the round for mode 1.
		pageControl<GestureSwitches>(e, ControlTag::kGestures)->lamp1 =
		    pageControl<GestureSwitches>(e, ControlTag::kGestures)->lamp2 = false;
		e.views().device->jacks[0]->positions[0] = 0.25f;
		// The event has a full level as well as the lamp bits, so a position that stays at 0.25
		// proves the level was ignored. Read-out 0x02 has just its second bit set: in mode 45 lamp
		// 2 lights and lamp 1 stays dark.
		PedalEvent lamps = nbsim::continuousEvent(0, 0, 1.f, nbsim::kPosLampsOnly);
		lamps.readout = 0x02;
		e.processPosPacket(events({lamps}), 0);
		EXPECT_FALSE(pageControl<GestureSwitches>(e, ControlTag::kGestures)->lamp1);
		EXPECT_EQ(pageControl<GestureSwitches>(e, ControlTag::kGestures)->lamp2, mode == 45);
		EXPECT_EQ(e.views().device->jacks[0]->positions[0], 0.25f);
		EXPECT_TRUE(commands().empty());
	}
}

TEST_F(PositionReports, AKeystrokeReadOutOf255FlashesTheLastIconOfTheOutput)
{
	pedal(0, kPedalTripleSwitch);
	h.applyPage({{}, {}, {14, 1}}); // output 2 on short and long press: two keystrokes
	PedalEvent press = nbsim::switchEvent(0, 2, 2, 1, nbsim::kPosSent);
	// Each output has two icons, so output 2 owns icons 4 and 5. The value 255 does not count as
	// an index here; it picks the last of the two, icon 5.
	press.readout = 255;
	e.processPosPacket(events({press}), 0);
	for (int i = 0; i < 6; ++i)
		EXPECT_EQ(icons[i]->flashRequest, i == 5) << "icon " << i;
}

// Needs neither the fixture nor an attached editor, as the answer comes from the report alone. One
// event with a quiet or no-movement bit makes the whole report not real, as in the case 0x01
// followed by 0x02, while an empty list counts as real.
TEST(PositionReportMovement, OnlyEventsWithoutTheQuietOrNoMovementBitsAreARealMovement)
{
	HeadlessEditor h;
	struct Case
	{
		std::vector<uint8_t> flags;
		bool real;
	} cases[] = {
	    {{}, true},      {{0x01}, true},  {{0x01, 0x08}, true}, {{0x01, 0x02}, false},
	    {{0x04}, false}, {{0xFF}, false},
	};
	for (const Case& c : cases)
	{
		std::vector<PedalEvent> list;
		for (uint8_t f : c.flags)
			list.push_back(nbsim::continuousEvent(0, 0, 0.5f, f));
		packetBuf report = events(list);
		EXPECT_EQ(h.editor->isRealPedalMovement(report, 0), c.real) << testing::PrintToString(c.flags);
	}
	// Events after flags 0 are not read.
	packetBuf after = events({nbsim::continuousEvent(0, 0, 0.5f, 0x01)});
	// Ends the list at the second event and then gives the third a quiet flag. If the reader went
	// past the end, that flag would turn the answer to false.
	after.data[8 + 4] = 0;
	after.data[16 + 4] = 0x02;
	EXPECT_TRUE(h.editor->isRealPedalMovement(after, 0));
}

// ---------------------------------------------------------------------------
// Read-outs and flashes of the current jack

TEST_F(PositionReports, ASentSwitchValueFlashesTheNearerOfMinAndMax)
{
	pedal(0, kPedalFootswitch);
	// The value sent decides, not the state of the switch, which is 1 in every case. 64 is 64/127,
	// about 0.504, so with Min 0 and Max 1 it is nearer to Max. With both at 0.5 the distances are
	// equal and Max flashes. With Min 1 and Max 0 the value 127 lies on Min.
	struct Case
	{
		int r;
		float min, max;
		bool minFlashes;
	} cases[] = {{64, 0.f, 1.f, false}, {0, 0.f, 1.f, true}, {64, 0.5f, 0.5f, false}, {127, 1.f, 0.f, true}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "r " << c.r << " min " << c.min << " max " << c.max);
		showEditors(0, c.min, c.max);
		PedalEvent press = nbsim::switchEvent(0, 0, 0, 1, nbsim::kPosSent);
		press.readout = static_cast<int16_t>(c.r);
		e.processPosPacket(events({press}), 0);
		EXPECT_EQ(flashing(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, 0)), c.minFlashes);
		EXPECT_EQ(flashing(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMax, 0)), !c.minFlashes);
		EXPECT_STREQ(pageView<Ped>(e)->readOuts[0], std::to_string(c.r).c_str());
	}
}

TEST_F(PositionReports, ReadOutsFollowTheModeOfTheOutput)
{
	pedal(0, kPedalFootswitch);
	// In a channel jump the text comes from the other output's channel editor and the 99 in the
	// event is not shown: 0.5 * 127 = 63.5 is cut to 63, and 0.2 * 127 = 25.4 to 25. With two
	// toggled values the read-out is a set of bits: 0x02 gives 0 for the first value, in read-out
	// 1, and 127 for the second, in read-out 4.
	struct Case
	{
		const char* what;
		int mode, subMode, number, state, readout;
		bool toggle;
		const char* readOuts[6]; // null: not checked
	} cases[] = {
	    {"channel jump, switch 0: the channel of output 1", 20, 0, 0, 1, 99, false, {nullptr, "63"}},
	    {"channel jump, switch 1: the channel of output 0", 20, 0, 1, 1, 99, false, {"25"}},
	    {"transformer power on", 22, 0, 0, 1, 127, false, {"ON"}},
	    {"transformer power off", 22, 0, 0, 0, 0, false, {"OFF"}},
	    {"two toggled control values", 1, 1, 1, 1, 0x02, true, {nullptr, "0", nullptr, nullptr, "127"}},
	    {"a plain value", 2, 0, 1, 1, 77, false, {nullptr, "77"}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Empties the texts so that one left by the case before cannot satisfy this one.
		for (auto& text : pageView<Ped>(e)->readOuts)
			text[0] = 0;
		h.applyPage({{c.mode, c.subMode}, {c.mode, c.subMode}, {}});
		pageControl<QVStackedNumericTextEdit>(e, ControlTag::kChannel, 0)->field->setValue(0.2f);
		pageControl<QVStackedNumericTextEdit>(e, ControlTag::kChannel, 1)->field->setValue(0.5f);
		pageControl<QVTextButton>(e, ControlTag::kToggle, 1)->setValue(c.toggle ? 1.f : 0.f);
		PedalEvent ev = nbsim::switchEvent(0, c.number, c.number, c.state, nbsim::kPosQuiet);
		ev.readout = static_cast<int16_t>(c.readout);
		e.processPosPacket(events({ev}), 0);
		for (int k = 0; k < 6; ++k)
			if (c.readOuts[k])
			{
				EXPECT_STREQ(pageView<Ped>(e)->readOuts[k], c.readOuts[k]) << "read-out " << k;
			}
		// The position follows the state of the switch even where the read-out shows something
		// else, such as a channel.
		EXPECT_EQ(pageView<Ped>(e)->positions[c.number], c.state);
	}
}

TEST_F(PositionReports, AHiHatSplashFlashesMaxOnceWhenTheHiHatCloses)
{
	pedal(0, kPedalHiHat);
	h.applyPage({{10}, {}, {}});
	showEditors(1, 0.f, 1.f);
	pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kHiHatMin)->field->setValue(0.f);
	e.processPosPacket(events({nbsim::hiHatEvent(0, 0.f, 200, false)}), 0);
	EXPECT_TRUE(flashing(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, 1)))
	    << "a splash above the hi-hat minimum";
	EXPECT_FLOAT_EQ(pageView<VertInd>(e)->level, 0.f);
	// The same closed report is sent twice with the flash request cleared before each. Max may
	// flash on the change from open to closed, but not again while the hi-hat stays closed.
	for (int closing = 0; closing < 2; ++closing)
	{
		pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMax, 1)->field->startRequested = false;
		e.processPosPacket(events({nbsim::hiHatEvent(0, 1.f, 0, true)}), 0);
		EXPECT_EQ(flashing(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMax, 1)), closing == 0)
		    << "closing " << closing;
	}
	EXPECT_FLOAT_EQ(pageView<VertInd>(e)->level, 1.f);
	// The tick's trace on the curve follows the closed hi-hat.
	auto* curve = pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve);
	curve->setCanSee(true);
	curve->showTrace = true;
	h.tick();
	ASSERT_GT(curve->positionRing.count, 0u);
	EXPECT_FLOAT_EQ(curve->positionRing.newest(), 1.f);
}

TEST_F(PositionReports, TheOldLinkedModeNumbersStillLinkTheSwitchesOfOldFirmware)
{
	pedal(0, kPedalFootswitch);
	struct Case
	{
		int major, minor, patch, build, mode0, subMode0;
		int slot; // where switch 1 shows
	} cases[] = {
	    {2, 9, 4, 6, 12, 0, 0}, {2, 9, 4, 6, 53, 0, 0}, {2, 9, 4, 6, 1, 0, 1},
	    {2, 9, 4, 7, 12, 0, 1}, {2, 9, 4, 7, 1, 3, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << "." << c.patch << "." << c.build
		                                << " mode " << c.mode0 << " sub-mode " << c.subMode0);
		version(c.major, c.minor, c.patch, c.build);
		// The sub-mode comes in the unit's memory page, the mode from output
		// 1's function picker (no memory page carries the old numbers).
		h.applyPage({{1, c.subMode0}, {}, {}});
		// Has to follow applyPage, which sets output 1 to mode 1 and would replace the picked
		// number.
		ASSERT_TRUE(
		    chooseInPicker(e, *pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 0), c.mode0));
		std::fill(std::begin(pageView<Ped>(e)->positions), std::end(pageView<Ped>(e)->positions), 0.f);
		e.processPosPacket(events({nbsim::switchEvent(0, 1, 1, 1, nbsim::kPosQuiet)}), 0);
		for (int s = 0; s < 3; ++s)
			EXPECT_EQ(pageView<Ped>(e)->positions[s], s == c.slot ? 1.f : 0.f) << "slot " << s;
	}
}

// ---------------------------------------------------------------------------
// Automatic selection of the moved jack

TEST_F(PositionReports, AMovedJackIsSelectedOncePerQuietPeriod)
{
	for (int j = 0; j < 4; ++j)
		pedal(j, kPedalExpression);
	// Selecting jack 2 queues command 76 and then command 2, both with the jack as 2/127, and
	// starts the quiet period at the present fakeNow.
	e.processPosPacket(events({nbsim::continuousEvent(2, 0, 0.5f, nbsim::kPosSelects)}), 0);
	EXPECT_EQ(commands(), (std::vector<Command>{{76, 2 / 127.f, 2, 0}, {2, 2 / 127.f, 2, 0}}));
	EXPECT_EQ(oxuf.curJack, 2);

	// Exactly 500000 microseconds after the selection is still quiet; one more ends it. The
	// movement refused here does not start the period again, or the report a microsecond later
	// would be refused too.
	fakeNow += 500000;
	e.processPosPacket(events({nbsim::continuousEvent(1, 0, 0.5f, nbsim::kPosSelects)}), 0);
	EXPECT_TRUE(commands().empty()) << "still quiet";
	fakeNow += 1;
	e.processPosPacket(events({nbsim::continuousEvent(1, 0, 0.5f, nbsim::kPosSelects)}), 0);
	EXPECT_EQ(commands(), (std::vector<Command>{{76, 1 / 127.f, 1, 0}, {2, 1 / 127.f, 1, 0}}));

	// Longer than the quiet period, so the refusals that follow are due to the flags and not to
	// the time.
	fakeNow += 600000;
	struct Case
	{
		const char* what;
		uint8_t flags;
	} none[] = {{"quiet", 0x03}, {"not a selecting event", 0x04}, {"sent while not moving", 0x0C}};
	for (const Case& c : none)
	{
		e.processPosPacket(events({nbsim::continuousEvent(3, 0, 0.5f, c.flags)}), 0);
		EXPECT_TRUE(commands().empty()) << c.what;
	}
	// The sent flag is enough to select without the selecting flag, provided no quiet or
	// no-movement bit is set, as one was in the last case above.
	e.processPosPacket(events({nbsim::continuousEvent(3, 0, 0.5f, nbsim::kPosSent)}), 0);
	EXPECT_EQ(oxuf.curJack, 3) << "a sent value selects";
}

TEST_F(PositionReports, WithTheRoutingPageOpenTheUnitPictureMovesButNothingElse)
{
	pedal(0, kPedalExpression);
	pedal(1, kPedalExpression);
	e.showPage(kPageRouting, 0);
	ASSERT_NE(e.views().routingPage, nullptr);
	// Drops what opening the page queued, so that the check for no commands below is about the
	// report.
	h.takeCommands();
	pageView<Ped>(e)->positions[0] = 0.f;
	e.processPosPacket(events({nbsim::continuousEvent(0, 0, 1.f), nbsim::continuousEvent(1, 0, 1.f)}), 0);
	EXPECT_FLOAT_EQ(e.views().device->jacks[0]->positions[0], 1.f);
	EXPECT_FLOAT_EQ(e.views().device->jacks[1]->positions[0], 1.f);
	EXPECT_FLOAT_EQ(pageView<Ped>(e)->positions[0], 0.f);
	EXPECT_FLOAT_EQ(pageView<VertInd>(e)->level, 0.f);
	EXPECT_TRUE(commands().empty());
	EXPECT_EQ(oxuf.curJack, 0);
}

TEST_F(PositionReports, TrafficOfAPortFlashesTheRoutingAndTransformerPagesButtons)
{
	pedal(1, kPedalExpression);
	const uint8_t throughTransformer = nbsim::kPosSelects | 0x20; // output 1 went through the transformer
	e.showPage(kPageRouting, 0);
	ASSERT_TRUE(e.views().routingPage && e.views().routingPage->panel);
	RoutingPanel& panel = *e.views().routingPage->panel;
	panel.usbSwitch[1]->setValue(1.f);
	panel.dinSwitch[1]->setValue(0.f);
	panel.transformerSwitch[1]->setValue(1.f);
	// The buttons have different classes, so the casts give the list one element type. Clearing
	// armed means that a flash seen below comes from the next report.
	for (QVButton* b :
	     {static_cast<QVButton*>(panel.usbSwitch[1]), static_cast<QVButton*>(panel.dinSwitch[1]),
	      static_cast<QVButton*>(panel.transformerSwitch[1]),
	      static_cast<QVButton*>(e.views().pageBar->transformerButton)})
		b->flashTimer->armed = false;
	e.processPosPacket(events({nbsim::continuousEvent(1, 0, 1.f, throughTransformer)}), 0);
	EXPECT_TRUE(panel.usbSwitch[1]->flashTimer->armed);
	EXPECT_FALSE(panel.dinSwitch[1]->flashTimer->armed) << "off";
	EXPECT_TRUE(panel.transformerSwitch[1]->flashTimer->armed);
	EXPECT_TRUE(e.views().pageBar->transformerButton->flashTimer->armed);
	EXPECT_EQ(e.views().pageBar->transformerButton->flashColor, VSTGUI::CColor(255, 183, 0, 255));
	panel.usbSwitch[1]->flashTimer->armed = false;
	// The USB switch is still on and the event is otherwise the same, so the quiet flag alone must
	// stop the flash.
	e.processPosPacket(events({nbsim::continuousEvent(1, 0, 1.f, throughTransformer | nbsim::kPosQuiet)}), 0);
	EXPECT_FALSE(panel.usbSwitch[1]->flashTimer->armed) << "a quiet event flashes nothing";

	e.showPage(kPageTransformer, 0);
	ASSERT_NE(e.views().transformerPage, nullptr);
	OXC_Transformer& page = *e.views().transformerPage;
	ASSERT_TRUE(page.portButtons[1] && page.slotTabs[1] && page.value1Edit && page.value2Edit);
	// Shows slot 1 with the box of value 1 ticked and that of value 2 not. An edit field flashes
	// only if its box is on, which is why the two fields differ below.
	editor_test::showSlotWithValue1Ticked(page, 1);
	e.processPosPacket(events({nbsim::continuousEvent(1, 0, 1.f, throughTransformer)}), 0);
	EXPECT_TRUE(page.portButtons[1]->flashTimer->armed);
	EXPECT_FALSE(page.portButtons[0]->flashTimer->armed);
	EXPECT_TRUE(page.slotTabs[1]->flashTimer->armed);
	EXPECT_FALSE(page.slotTabs[0]->flashTimer->armed);
	EXPECT_TRUE(page.value1Edit->field->startRequested);
	EXPECT_EQ(page.value1Edit->field->meterHighColor, VSTGUI::CColor(255, 255, 0, 255));
	EXPECT_FALSE(page.value2Edit->field->startRequested) << "its box is off";
}

TEST_F(PositionReports, AJackTheUnitDoesNotHaveIsNeverSelected)
{
	// With three jacks the highest index is 2. Jack 3 still has a place in the picture and is
	// given a pedal type, so the refusal must come from the unit's type. The old form is also
	// tried with 9, which is outside the picture altogether.
	e.views().device->header.typeColour = 2; // OXIO: three jacks
	pedal(3, kPedalExpression);
	e.processPosPacket(events({nbsim::continuousEvent(3, 0, 1.f)}), 0);
	EXPECT_TRUE(commands().empty());
	e.processPos(entries({{3, 0, 64, 0x01}, {9, 0, 64, 0x01}}), 0);
	EXPECT_TRUE(commands().empty());
	EXPECT_EQ(oxuf.curJack, 0);
}

// ---------------------------------------------------------------------------
// The old form

class OldPositionReports : public PositionReports
{
protected:
	void SetUp() override
	{
		PositionReports::SetUp();
		pedal(0, kPedalExpression, 2, 7, 0);
		version(2, 7, 0, 0);
	}
	// Writes the picker's value directly, without a valueChanged, so the mode changes and the rest
	// of the page stays as it was.
	void function(int output, int f)
	{
		pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, output)->selectedValue = f;
	}
};

TEST_F(OldPositionReports, TheFunctionOfTheOutputGivesPositionAndLevel)
{
	pageControl<QVStackedNumericTextEdit>(e, ControlTag::kChannel, 0)->field->setValue(0.4f);
	showEditors(0, 0.f, 1.f);
	// A bend word counts up to 0x3FFF, and one above that falls back to 0 instead of going beyond
	// 1. Channels run from 1 to 16 and move just the level, as (value - 1) / 15, so channel 7
	// gives 6/15. The jump puts the channel editor's 0.4 on the jack while the pedal view goes to
	// 1.
	struct Case
	{
		const char* what;
		int function;
		uint16_t value;
		float jack, position, level; // level -1: not checked
	} cases[] = {
	    {"bend word 0x4000 is past the top", 4, 0x4000, 0.f, 0.f, 0.f},
	    {"bend word 0x3FFF is the top", 4, 0x3FFF, 1.f, 1.f, 1.f},
	    {"channel 1", 16, 1, 0.f, 0.f, 0.f},
	    {"channel 16", 16, 16, 0.f, 0.f, 1.f},
	    {"channel 7", 16, 7, 0.f, 0.f, 6 / 15.f},
	    {"jump to the channel at Max", 20, 127, 0.4f, 1.f, -1},
	    {"a control value", 1, 127, 1.f, 1.f, 1.f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		function(0, c.function);
		// Starts from 0.5 so that an expected 0 has to be written by the report.
		pageView<Ped>(e)->positions[0] = 0.5f;
		pageView<Ped>(e)->levels[0] = 0.5f;
		e.processPos(entries({{0, 0, c.value, nbsim::kPosQuiet}}), 0);
		EXPECT_FLOAT_EQ(e.views().device->jacks[0]->positions[0], c.jack);
		EXPECT_FLOAT_EQ(pageView<Ped>(e)->positions[0], c.position);
		if (c.level >= 0)
		{
			EXPECT_FLOAT_EQ(pageView<Ped>(e)->levels[0], c.level);
		}
	}
}

TEST_F(OldPositionReports, TheFirstEntryAfterAPageFlashesNothingTheSecondDoes)
{
	version(2, 6, 0, 0);
	// With follow off, the entry of jack 2 below cannot select that jack and change the page under
	// test.
	oxuf.follow = 0;
	function(0, 9);
	function(1, 9);
	showEditors(0, 0.f, 1.f);
	// The first entry after a page is used up whichever jack it belongs to: after one from jack 2,
	// the next one from jack 0 already flashes.
	for (int firstJack : {0, 2})
	{
		SCOPED_TRACE(testing::Message() << "first entry of jack " << firstJack);
		PedalMem3 page{};
		e.jackPage().processPreset(page, kPedalExpression);
		// The page just processed brings its own functions, so these and the editors are set again
		// after it.
		function(0, 9);
		function(1, 9);
		showEditors(0, 0.f, 1.f);
		pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, 0)->field->startRequested = false;
		e.processPos(entries({{firstJack, firstJack ? 1 : 0, 0, 0x01}}), 0);
		EXPECT_FALSE(flashing(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, 0)));
		e.processPos(entries({{0, 0, 0, 0x01}}), 0);
		EXPECT_TRUE(flashing(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, 0)));
	}
	e.processPos(entries({{0, 0, 127, 0x01}}), 0);
	EXPECT_TRUE(flashing(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMax, 0)));
}

TEST_F(OldPositionReports, KeystrokeFunctionsFlashTheirIcons)
{
	showEditors(0, 0.f, 1.f);
	showEditors(1, 0.f, 1.f);
	// Output 0 has icons 0 and 1, output 1 has icons 2 and 3. With function 15 the value picks one
	// of the pair: 0 gives the first, 64 and 127 the second. With function 14 the value 127 gives
	// icon 0 on output 0 but icon 3 on output 1.
	struct Case
	{
		int output, function, value, icon;
	} cases[] = {{1, 14, 127, 3}, {1, 15, 0, 2}, {1, 15, 127, 3}, {0, 14, 127, 0}, {0, 15, 64, 1}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message()
		             << "output " << c.output << " function " << c.function << " value " << c.value);
		for (auto* icon : icons)
			icon->flashRequest = false;
		function(c.output, c.function);
		e.processPos(entries({{0, c.output, static_cast<uint16_t>(c.value), 0x01}}), 0);
		for (int i = 0; i < 6; ++i)
			EXPECT_EQ(icons[i]->flashRequest, i == c.icon) << "icon " << i;
	}
}

TEST_F(OldPositionReports, EightEntriesAreReadAndAMovedJackIsSelected)
{
	function(0, 1);
	function(1, 1);
	std::vector<nbsim::OldPositionEntry> list;
	// Entry 5, for example, is for jack 2, output 1 with value 15, which must arrive as 15/127:
	// the old form scales by 127 where the event list uses 255.
	for (int k = 0; k < 8; ++k)
		list.push_back({k / 2, k % 2, static_cast<uint16_t>(10 + k), nbsim::kPosQuiet});
	e.processPos(entries(list), 0);
	for (int k = 0; k < 8; ++k)
		EXPECT_FLOAT_EQ(e.views().device->jacks[k / 2]->positions[k % 2], (10 + k) / 127.f) << "entry " << k;

	e.processPos(entries({{0, 0, 5, 0x01}}), 0);
	EXPECT_TRUE(commands().empty()) << "the current jack";
	// Two jacks move in one report and the first entry wins, because its selection starts the
	// quiet period. The entry of the current jack before this did not start it, as the clock has
	// not moved since.
	e.processPos(entries({{2, 0, 5, 0x01}, {1, 0, 5, 0x01}}), 0);
	EXPECT_EQ(commands(), (std::vector<Command>{{76, 2 / 127.f, 2, 0}, {2, 2 / 127.f, 2, 0}}));
	EXPECT_TRUE(e.views().device->jacks[2]->selected);
	EXPECT_FALSE(e.views().device->jacks[0]->selected);
}

} // namespace

namespace {

// Any bytes from a unit, in any mode and pedal type, in both forms: the
// handlers stay inside the views' arrays (the sanitizer builds check).
TEST_F(PositionReports, AnyReportInAnyModeStaysInsideTheViews)
{
	pedal(0, kPedalExpression);
	showEditors(0, 0.f, 1.f);
	showEditors(1, 0.f, 1.f);
	showEditors(2, 0.f, 1.f);
	// A fixed seed makes every run send the same bytes, so a failure can be repeated. The unsigned
	// product wraps by definition, and the top byte is taken because the low bits of such a
	// generator repeat after few steps.
	std::uint32_t seed = 12345;
	auto next = [&] {
		seed = seed * 1664525u + 1013904223u;
		return static_cast<uint8_t>(seed >> 24);
	};
	for (int round = 0; round < 3000; ++round)
	{
		for (int j = 0; j < 4; ++j)
			e.views().device->jacks[j]->pedalType = next() % 10;
		pageView<Ped>(e)->pedalType = e.views().device->jacks[0]->pedalType;
		editor_test::PageOutput outputs[3];
		for (auto& out : outputs)
			out = {next() % 64, next() % 4};
		h.applyPage(outputs);
		for (int o = 0; o < 3; ++o)
		{
			// Set after applyPage and independently of it, so the pickers, the page and the status
			// modes can disagree, which a well-behaved unit would hardly produce.
			pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, o)->selectedValue = next() % 64;
			pageControl<QVTextButton>(e, ControlTag::kToggle, o)->setValue(next() % 2);
		}
		for (auto& modes : curDeviceStatus.outputModes)
			modes[0] = modes[1] = next() % 64;
		version(2, next() % 10, next() % 10, next() % 10);
		packetBuf report;
		for (auto& byte : report.data)
			byte = next();
		// The current jack changes without its page being loaded, but stays within 0 to 3, the
		// range that the checks after the report demand.
		oxuf.curJack = next() % 4;
		if (round % 2)
			e.processPosPacket(report, 0);
		else
			e.processPos(report, 0);
		EXPECT_GE(oxuf.curJack, 0);
		EXPECT_LE(oxuf.curJack, 3);
		// Goes past the quiet period each round; otherwise one selection would block the selecting
		// code in the rounds after it.
		fakeNow += 600000;
	}
	h.takeCommands();
}

} // namespace
