// The firmware run's side of the window on its own: the firmware page on a
// headless frame, with no editor; what the part asks of the rest of the
// window written down (the page locks, the unit choice, the buttons let go,
// what it says); the record of a run's end with the run's outcome the
// test's; units by their keys in a published list.
#include "app/editor/FirmwareRun.h"

#include "app/editor/EditorPages.h"
#include "app/editor/RunEndRecord.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/views/ControlTagsShared.h"
#include "app/views/OverlayOwner.h"
#include "app/views/TestResultView.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitCommands.h"
#include "core/state/SharedState.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/views/QVTextLabel.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using VSTGUI::CFrame;
using VSTGUI::CRect;
using VSTGUI::CView;

// A command queued for a unit: its place in the list, its code.
using Sent = std::pair<int, int>;

const UnitKey kFirst = "001/002";
const UnitKey kSecond = "001/003";

// Two units listed, the first current; no run held, no request waiting.
class FirmwareRunAlone : public ::testing::Test
{
protected:
	FirmwareRunAlone()
	{
		publishUnitKeys({kFirst, kSecond, "", ""});
		oxuf.curDevice = 0;
		resetWords();
	}
	~FirmwareRunAlone() override
	{
		overlays.close();
		FirmwareUpdater::releaseRun();
		RunEndRecord::forget();
		publishUnitKeys({});
		takeCommands();
		resetWords();
	}

	static void resetWords()
	{
		oxuf.firmwarePageRequest = 0;
		oxuf.pageRequest = -1;
		oxuf.testResultRequest = 0;
		oxuf.tipsToFrontRequest = 0;
		oxuf.fwState = -1;
		oxuf.fwMessage = -1;
		oxuf.percent = 0;
	}

	static std::vector<Sent> takeCommands()
	{
		std::vector<Sent> sent;
		QV_HID_Packet packet;
		while (outq.pop(packet))
			sent.emplace_back(packet.device, packet.report[0]);
		return sent;
	}

	// The page made, holding a run as UPDATE's start has it hold one.
	void pageWithRun()
	{
		run.showPage(true);
		ASSERT_NE(page, nullptr);
		page->holdRun();
	}
	// The user's X, served by the next tick's page change.
	void closeByItsX()
	{
		EXPECT_TRUE(run.controlChanged(ControlTag::kFirmwareReturn));
		EXPECT_EQ(oxuf.pageRequest, kPageMain);
		run.showPage(false);
	}

	FirmwareRun::Window window()
	{
		FirmwareRun::Window made;
		made.pageContext = [this] {
			return PageContext{CRect(0, 0, 500, 250), scale, &listener, nullptr, nullptr, nullptr};
		};
		// As the editor removes a view: through the owner when it holds it.
		made.remove = [this](CView* view) {
			if (!overlays.remove(view))
				host.frame->removeView(view, true);
		};
		made.lockPages = [this](bool locked) { pagesLocked = locked; };
		made.lockUnitChoice = [this] { ++unitChoiceLocks; };
		made.pageClosed = [this] { ++buttonsLetGo; };
		made.say = [this](const char* text) { said.emplace_back(text); };
		return made;
	}

	toolkit_test::HeadlessFrame host{500, 300};
	float scale = 1;
	toolkit_test::RecordingListener listener;
	// What the window was told and said.
	std::optional<bool> pagesLocked;
	int unitChoiceLocks = 0;
	int buttonsLetGo = 0;
	std::vector<std::string> said;
	std::optional<bool> outcome; // the run goes on (nothing), or ended failed or not
	RunEndRecord runEnd{[this](const char* text, bool) { said.emplace_back(text); },
	                    [this] { return outcome; }};
	OverlayOwner overlays{[](const char*) {}, [](const BoundUnit&) { return true; }};
	FirmwareUpdater* page = nullptr;
	TestResultView* results = nullptr;
	FirmwareRun run{page, results, overlays, host.frame, scale, listener, runEnd, window()};
};

// A page without a run goes with the next page shown, one asked for by code
// too. A page that holds a run stays under every page asked for by code
// (a header of an older model, a version that cannot stream) until its X:
// the run that goes on then says its end over the window. The X is served
// once, and the next run's page is the user's again.
TEST_F(FirmwareRunAlone, ARunsPageIsClosedOnlyByItsX)
{
	run.showPage(true);
	ASSERT_NE(page, nullptr);
	EXPECT_EQ(oxuf.tipsToFrontRequest, 1);
	run.askPage(false);
	EXPECT_EQ(oxuf.firmwarePageRequest, -1);
	run.serveRequest();
	EXPECT_EQ(page, nullptr);
	EXPECT_EQ(buttonsLetGo, 1);

	for (const char* runNo : {"first run", "second run"})
	{
		SCOPED_TRACE(runNo);
		pageWithRun();
		FirmwareUpdater* const started = page;
		run.askPage(false);
		EXPECT_EQ(oxuf.firmwarePageRequest, 0) << "a close asked for under the run";
		run.showPage(false);
		EXPECT_EQ(page, started);
		EXPECT_TRUE(FirmwareUpdater::runHeld());

		closeByItsX();
		EXPECT_EQ(page, nullptr);
		EXPECT_FALSE(FirmwareUpdater::runHeld()) << "the run still held for the next view";
		EXPECT_TRUE(runEnd.awaited());
		outcome = false;
		run.serveTexts();
		outcome.reset();
	}
	EXPECT_EQ(said, std::vector<std::string>(2, "Firmware Update Complete"));
	EXPECT_EQ(buttonsLetGo, 3);
}

// While the page holds a run the window's other pages and UPDATE take no
// clicks and the unit choice is locked at every tick; once the page is
// closed they take clicks again and the unit choice is let go once, so
// that a calibration's own lock, which the window keeps, stays.
TEST_F(FirmwareRunAlone, TheWindowWaitsWhileThePageHoldsARun)
{
	run.lockPages();
	EXPECT_EQ(pagesLocked, false);
	run.showPage(true);
	run.lockPages();
	EXPECT_EQ(pagesLocked, false);
	EXPECT_TRUE(page->updateButton->getMouseEnabled());
	EXPECT_EQ(unitChoiceLocks, 0);

	page->holdRun();
	for (int tick = 1; tick <= 3; ++tick)
	{
		run.lockPages();
		EXPECT_EQ(pagesLocked, true);
		EXPECT_FALSE(page->updateButton->getMouseEnabled());
		EXPECT_EQ(unitChoiceLocks, tick);
	}
	closeByItsX();
	run.lockPages();
	EXPECT_EQ(pagesLocked, false);
	EXPECT_EQ(unitChoiceLocks, 4) << "the unit choice not let go";
	run.lockPages();
	EXPECT_EQ(unitChoiceLocks, 4) << "a calibration's lock taken away";
}

// The run's state, message and percent go to its page. Once the user closed
// that page during the run, they go to no page opened since, while its end
// is awaited; the end is said over the window, and later codes are a
// page's again.
TEST_F(FirmwareRunAlone, TheRunsTextsGoToItsPageOrToItsEnd)
{
	pageWithRun();
	oxuf.fwState = 3;
	oxuf.fwMessage = 4;
	run.serveTexts();
	EXPECT_STREQ(page->updateButton->text, "Waiting...");
	EXPECT_STREQ(page->statusLabel->pendingText, "Firmware file is missing");
	oxuf.percent = 42;
	run.showPercent();
	EXPECT_STREQ(page->updateButton->text, "Programming 42%");

	closeByItsX();
	run.showPage(true);
	const std::string caption = page->updateButton->text;
	const std::string status = page->statusLabel->pendingText;
	oxuf.fwState = 2;
	oxuf.fwMessage = 6;
	oxuf.percent = 57;
	run.serveTexts();
	run.showPercent();
	EXPECT_EQ(page->updateButton->text, caption);
	EXPECT_EQ(page->statusLabel->pendingText, status);
	EXPECT_EQ(oxuf.fwState, -1);
	EXPECT_EQ(oxuf.fwMessage, -1);
	EXPECT_EQ(oxuf.percent, 0);
	EXPECT_TRUE(said.empty());

	outcome = true;
	run.serveTexts();
	const std::string failure = " update failed: Error: Unplug / replug your MIDI Ondix.";
	ASSERT_EQ(said.size(), 1u);
	EXPECT_TRUE(said[0].ends_with(failure)) << said[0];
	oxuf.fwState = 3;
	run.serveTexts();
	EXPECT_STREQ(page->updateButton->text, "Waiting...");
}

// A view opened while a run is held (the same one attached again, or one
// made anew) opens on the run's page with the run's latest texts from its
// first frame; once the user closed that page, a view opens on none.
TEST_F(FirmwareRunAlone, AViewOpenedDuringARunOpensOnItsPage)
{
	run.opened();
	EXPECT_EQ(page, nullptr);

	pageWithRun();
	// The view removed: its frame frees the page, the window forgets it.
	host.frame->removeView(page, true);
	page = nullptr;
	oxuf.fwState = 3;
	oxuf.fwMessage = 4;
	oxuf.percent = 30;
	run.opened();
	ASSERT_NE(page, nullptr);
	EXPECT_TRUE(page->holdsRun());
	EXPECT_STREQ(page->updateButton->text, "Programming 30%");
	EXPECT_STREQ(page->statusLabel->pendingText, "Firmware file is missing");

	closeByItsX();
	run.opened();
	EXPECT_EQ(page, nullptr);
}

// No unit open: a run's page keeps its error above the no-device screen,
// any other page closes at the next tick.
TEST_F(FirmwareRunAlone, UnitsGoneLeaveARunsPageOnTop)
{
	run.showPage(true);
	run.unitsGone();
	EXPECT_EQ(oxuf.firmwarePageRequest, -1);

	oxuf.firmwarePageRequest = 0;
	page->holdRun();
	host.frame->addView(new CView(CRect(0, 0, 500, 300))); // the no-device screen
	run.unitsGone();
	EXPECT_EQ(oxuf.firmwarePageRequest, 0);
	EXPECT_EQ(host.frame->getView(host.frame->getNbViews() - 1), page);
}

// The self-test goes to the unit it was asked of, wherever the list has put
// it since, and its results open over the window; once that unit left,
// nothing is sent, nothing opens and the window says why. A request while
// the results are open asks nothing again; -1 closes them.
TEST_F(FirmwareRunAlone, TheSelfTestGoesToTheUnitItWasAskedOf)
{
	const struct
	{
		const char* name;
		std::array<UnitKey, 4> listed; // at the tick
		int place;                     // where the command goes, -1 none
	} rows[] = {
	    {"at its place", {kFirst, kSecond, "", ""}, 1},
	    {"moved up by a pull", {kSecond, "", "", ""}, 0},
	    {"pulled", {kFirst, "", "", ""}, -1},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		said.clear();
		publishUnitKeys({kFirst, kSecond, "", ""});
		run.askSelfTest(BoundUnit(kSecond));
		publishUnitKeys(row.listed);
		run.serveSelfTest();
		EXPECT_EQ(oxuf.testResultRequest, 0);
		if (row.place < 0)
		{
			EXPECT_TRUE(takeCommands().empty());
			EXPECT_EQ(results, nullptr);
			EXPECT_EQ(said, std::vector<std::string>{"Test not run: the unit has been disconnected"});
			continue;
		}
		EXPECT_EQ(takeCommands(), (std::vector<Sent>{{row.place, UnitCommand::kSelfTest}}));
		ASSERT_NE(results, nullptr);
		EXPECT_TRUE(overlays.holds(results));
		EXPECT_TRUE(said.empty());

		oxuf.testResultRequest = 1;
		run.serveSelfTest();
		EXPECT_TRUE(takeCommands().empty()) << "asked again under its open results";
		oxuf.testResultRequest = -1;
		run.serveSelfTest();
		EXPECT_EQ(results, nullptr);
		EXPECT_EQ(host.frame->getNbViews(), 0u);
	}
}

// "Test Results" binds the unit at the click (without a page, the current
// one), not at the tick, when another unit is current; and the results the
// view's close took away leave no pointer behind, so the next request opens
// them anew.
TEST_F(FirmwareRunAlone, TheSelfTestIsBoundAtTheClick)
{
	EXPECT_TRUE(run.controlChanged(ControlTag::kSelfTestResult));
	EXPECT_EQ(oxuf.testResultRequest, 1);
	publishUnitKeys({kSecond, kFirst, "", ""});
	run.serveSelfTest();
	EXPECT_EQ(takeCommands(), (std::vector<Sent>{{1, UnitCommand::kSelfTest}}));
	ASSERT_NE(results, nullptr);

	overlays.close();
	EXPECT_EQ(results, nullptr);
	run.askSelfTest(BoundUnit(kFirst));
	run.serveSelfTest();
	EXPECT_NE(results, nullptr);
}

} // namespace
