// The editor tick on a headless frame: each request word served once and
// reset, with and without the view it is meant for; the firmware texts; the
// overlays that close with the keyboard; the crash marker found at the first
// tick; and the renaming of a snapshot.
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/core/TempHome.h"

#include "app/editor/ControlTags.h"
#include "app/editor/EditorMainContainer.h"
#include "app/editor/FirmwareTexts.h"
#include "app/editor/OXCLayout.h"
#include "app/editor/PageFactory.h"
#include "app/editor/SnapshotRename.h"
#include "app/pages/ConfirmName.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OX_Options.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/views/CrashNotice.h"
#include "app/views/DeviceIcon.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/MIDIActivity.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "app/views/Ped.h"
#include "app/views/TestResultView.h"
#include "app/views/Transpose.h"
#include "core/services/QV_Config.h"
#include "core/snapshot/SnapshotFiles.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTextLabel.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <typeinfo>

using namespace VSTGUI;
using editor_test::Command;
using editor_test::commandsOf;
using editor_test::countOf;
using editor_test::HeadlessEditor;
using editor_test::listedControl;
using editor_test::pageControls;
using editor_test::pageView;
namespace fs = std::filesystem;

namespace {

// An editor in a HOME of its own whose pending start-up requests have been
// served.
struct TickedEditor
{
	TickedEditor()
	{
		EXPECT_TRUE(h.attach());
		h.tick();
		HeadlessEditor::takeCommands();
	}
	Editor& e() { return *h.editor; }
	CFrame* frame() { return h.editor->getFrame(); }
	TempHome home;
	HeadlessEditor h;
};

// The firmware page with the caption button and the status line that the
// tick writes to.
FirmwareUpdater* openFirmwarePage(Editor& e)
{
	e.showPage(kPageFirmware, -1);
	FirmwareUpdater* page = e.views().firmwarePage;
	page->updateButton =
	    new QVTextButton(CRect(0, 0, 80, 20), page->listener, fourCC("updt"), "UPDATE", 1.f, kWhiteCColor,
	                     kBlackCColor, kWhiteCColor, 10, nullptr, nullptr, nullptr, nullptr, 0);
	page->addView(page->updateButton);
	page->statusLabel = new QVTextLabel(CRect(0, 30, 80, 50), "Hi", 12, 1.f, false, kWhiteCColor);
	page->addView(page->statusLabel);
	return page;
}

} // namespace

// ---------------------------------------------------------------------------
// Request words

// Each row raises one word (with or without its view), ticks once and looks
// at what the tick did and that the word is idle again.
TEST(EditorTickRequests, EachWordServedOnceAndReset)
{
	struct Row
	{
		const char* name;
		std::function<void(Editor&)> raise;
		std::function<void(Editor&, const std::vector<Command>&)> expect;
	};
	const std::vector<Row> rows = {
	    {"test results asked twice: one view, one command 119",
	     [](Editor& e) { e.firmwareRun().askSelfTest(BoundUnit(unitKeyAt(0))); },
	     [](Editor& e, const std::vector<Command>& sent) {
		     ASSERT_NE(e.views().testResultView, nullptr);
		     EXPECT_EQ(e.views().testResultView->getViewSize(), e.getFrame()->getViewSize());
		     EXPECT_EQ(e.views().testResultView->getTag(), fourCC("strv"));
		     EXPECT_EQ(sent, (std::vector<Command>{{119, 0.f, 0, 0}}));
		     oxuf.testResultRequest = 1;
		     e.notify(e.getIdleTimer(), kMsgTimer);
		     EXPECT_EQ(countOf(e.getFrame(), typeid(TestResultView)), 1);
		     EXPECT_TRUE(HeadlessEditor::takeCommands().empty());
		     oxuf.testResultRequest = -1;
		     e.notify(e.getIdleTimer(), kMsgTimer);
		     EXPECT_EQ(e.views().testResultView, nullptr);
		     EXPECT_EQ(countOf(e.getFrame(), typeid(TestResultView)), 0);
		     EXPECT_EQ(oxuf.testResultRequest, 0);
	     }},
	    {"closing test results without a view", [](Editor&) { oxuf.testResultRequest = -1; },
	     [](Editor& e, const std::vector<Command>& sent) {
		     EXPECT_EQ(oxuf.testResultRequest, 0);
		     EXPECT_EQ(e.views().testResultView, nullptr);
		     EXPECT_TRUE(sent.empty());
	     }},
	    {"the SysEx editor closed",
	     [](Editor& e) {
		     e.views().sysExEditor = new CView(CRect(0, 0, 5, 5));
		     e.getFrame()->addView(e.views().sysExEditor);
		     oxuf.removeSysExEditor = 1;
	     },
	     [](Editor& e, const std::vector<Command>&) {
		     EXPECT_EQ(oxuf.removeSysExEditor, 0);
		     EXPECT_EQ(e.views().sysExEditor, nullptr);
		     EXPECT_EQ(countOf(e.getFrame(), typeid(CView)), 0);
	     }},
	    {"the crash notice closed",
	     [](Editor& e) {
		     e.views().crashNotice = new CrashNotice(CRect(0, 0, 5, 5), &e, fourCC("crsh"), 1.f);
		     e.getFrame()->addView(e.views().crashNotice);
		     oxuf.crashNoticeCloseRequest = 1;
	     },
	     [](Editor& e, const std::vector<Command>&) {
		     EXPECT_EQ(oxuf.crashNoticeCloseRequest, 0);
		     EXPECT_EQ(e.views().crashNotice, nullptr);
		     EXPECT_EQ(countOf(e.getFrame(), typeid(CrashNotice)), 0);
	     }},
	    {"a page asked for", [](Editor&) { oxuf.pageRequest = kPageOptions; },
	     [](Editor& e, const std::vector<Command>& sent) {
		     EXPECT_EQ(oxuf.pageRequest, -1);
		     EXPECT_NE(e.views().optionsPage, nullptr);
		     EXPECT_EQ(sent, (std::vector<Command>{{120, 0.f, 6, 0}}));
	     }},
	    {"the transpose overlay shown and removed", [](Editor& e) { e.windowState().transposeRequest = 1; },
	     [](Editor& e, const std::vector<Command>&) {
		     ASSERT_NE(e.views().transposeOverlay, nullptr);
		     EXPECT_EQ(e.views().transposeOverlay->getTag(), fourCC("TRAN"));
		     EXPECT_EQ(e.views().transposeOverlay->artwork, e.views().artwork);
		     EXPECT_EQ(e.windowState().transposeRequest, -1);
		     e.windowState().transposeRequest = 0;
		     e.notify(e.getIdleTimer(), kMsgTimer);
		     EXPECT_EQ(e.views().transposeOverlay, nullptr);
		     EXPECT_EQ(countOf(e.getFrame(), typeid(Transpose)), 0);
	     }},
	    {"the plug-in mode label shown once, then removed with a select",
	     [](Editor& e) {
		     e.windowState().pluginModeRequest = 0x10;
		     oxuf.curJack = 1;
	     },
	     [](Editor& e, const std::vector<Command>& sent) {
		     ASSERT_NE(e.views().pluginModeLabel, nullptr);
		     EXPECT_TRUE(sent.empty());
		     e.windowState().pluginModeRequest = 1;
		     e.notify(e.getIdleTimer(), kMsgTimer);
		     EXPECT_EQ(countOf(e.getFrame(), typeid(MovableTextLabel)), 1);
		     e.windowState().pluginModeRequest = 0;
		     e.notify(e.getIdleTimer(), kMsgTimer);
		     EXPECT_EQ(e.views().pluginModeLabel, nullptr);
		     EXPECT_EQ(e.windowState().pluginModeRequest, -1);
		     EXPECT_EQ(commandsOf(HeadlessEditor::takeCommands()),
		               (std::vector<Command>{{1, 1 / 127.f, 4, 0}}));
		     oxuf.curJack = 0;
	     }},
	    {"a recovery request opens the firmware page a tick later", [](Editor&) { fwf.recoveryMode = 2; },
	     [](Editor& e, const std::vector<Command>&) {
		     EXPECT_EQ(fwf.recoveryMode, 1);
		     EXPECT_EQ(e.views().firmwarePage, nullptr);
		     e.notify(e.getIdleTimer(), kMsgTimer);
		     ASSERT_NE(e.views().firmwarePage, nullptr);
		     EXPECT_EQ(e.views().firmwarePage->recoveryCode, -1);
		     fwf.recoveryMode = 0;
	     }},
	    {"the firmware page for a recovery code", [](Editor&) { oxuf.firmwarePageRequest = 2 + 0x35; },
	     [](Editor& e, const std::vector<Command>&) {
		     ASSERT_NE(e.views().firmwarePage, nullptr);
		     EXPECT_EQ(e.views().firmwarePage->recoveryCode, 0x35);
		     EXPECT_EQ(oxuf.firmwarePageRequest, 0);
		     EXPECT_EQ(oxuf.tipsToFrontRequest, 1);
	     }},
	    {"the prompt of an old model opens the firmware page a tick later",
	     [](Editor&) { fwf.oldModelNotice = 1; },
	     [](Editor& e, const std::vector<Command>&) {
		     EXPECT_EQ(fwf.oldModelNotice, 0);
		     e.notify(e.getIdleTimer(), kMsgTimer);
		     EXPECT_NE(e.views().firmwarePage, nullptr);
	     }},
	    {"the unit picture applies its stored header",
	     [](Editor& e) {
		     e.views().device->header = OndixDevMem{10, 0, 0x12, 0, 0, 0, {}};
		     oxuf.deviceTypeChanged = 1;
	     },
	     [](Editor& e, const std::vector<Command>&) {
		     EXPECT_EQ(oxuf.deviceTypeChanged, 0);
		     EXPECT_TRUE(e.views().device->typeKnown);
	     }},
	    {"mode requests reach the column set-up and are reset",
	     [](Editor&) {
		     oxuf.modeRequest[0] = 5;
		     oxuf.modeRequest[2] = 7;
	     },
	     [](Editor&, const std::vector<Command>&) {
		     for (const auto& word : oxuf.modeRequest)
			     EXPECT_EQ(word, 0);
	     }},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.name);
		TickedEditor t;
		row.raise(t.e());
		t.h.tick();
		row.expect(t.e(), commandsOf(HeadlessEditor::takeCommands()));
	}
}

// The texts come from one mapping; the words go back to idle with or without
// a firmware page.
TEST(EditorTickRequests, FirmwareStateMessageAndPercent)
{
	struct Case
	{
		int state;
		const char* text; // null: the caption stays
	} states[] = {{7, "Retry in...0"}, {16, "Retry in...9"}, {0, nullptr},       {20, nullptr},
	              {1, "Error"},        {3, "Waiting..."},    {19, "Waiting..."}, {18, "Waiting.."}};
	for (bool withPage : {true, false})
	{
		SCOPED_TRACE(withPage);
		TickedEditor t;
		FirmwareUpdater* page = withPage ? openFirmwarePage(t.e()) : nullptr;
		for (const auto& c : states)
		{
			SCOPED_TRACE(c.state);
			if (page)
				page->updateButton->setText("UPDATE", -1);
			t.e().firmwareRun().setFwState(static_cast<signed char>(c.state));
			t.h.tick();
			EXPECT_EQ(oxuf.fwState, -1);
			EXPECT_STREQ(firmwareStateText(c.state), c.text);
			if (page)
			{
				EXPECT_STREQ(page->updateButton->text, c.text ? c.text : "UPDATE");
			}
		}
		t.e().firmwareRun().setPercent(42);
		t.h.tick();
		EXPECT_EQ(oxuf.percent, 0);
		if (page)
		{
			EXPECT_STREQ(page->updateButton->text, "Programming 42%");
		}
		// Only the low byte counts: 256 shows nothing.
		t.e().firmwareRun().setPercent(256);
		EXPECT_EQ(oxuf.percent, 0);

		t.e().firmwareRun().setFwMessage(6);
		t.h.tick();
		EXPECT_EQ(oxuf.fwMessage, -1);
		if (page)
		{
			EXPECT_STREQ(page->statusLabel->pendingText, "Error: Unplug / replug your MIDI Ondix.");
		}
		t.e().firmwareRun().setFwMessage(1);
		t.h.tick();
		if (page)
		{
			EXPECT_EQ(std::string(page->statusLabel->pendingText), QV_Config::get().firmwareErrorText);
		}
	}
	EXPECT_EQ(firmwareMessageText(0), nullptr);
	EXPECT_EQ(firmwareMessageText(7), nullptr);
	EXPECT_STREQ(firmwareMessageText(4), "Firmware file is missing");
}

// The factory reset answers on the status button, as the engine's states
// do; the status line keeps what it said. Cancel first, then OK.
TEST(EditorTickRequests, FactoryResetShowsPleaseWaitOnTheStatusButton)
{
	TickedEditor t;
	FirmwareUpdater* page = openFirmwarePage(t.e());
	page->statusLabel->setText("The firmware is up to date.");
	HeadlessEditor::takeCommands();
	// On its page, as the page's own button is.
	auto* wipe =
	    new QVTextButton(CRect(0, 60, 80, 80), &t.e(), fourCC("wipe"), "FACTORY RESET", 1.f, kWhiteCColor,
	                     kBlackCColor, kWhiteCColor, 10, nullptr, nullptr, nullptr, nullptr, 0);
	page->addView(wipe);
	for (const int answer : {QVConfirmation::kResultCancel, QVConfirmation::kResultOK})
	{
		SCOPED_TRACE(answer);
		t.e().valueChanged(wipe);
		ASSERT_NE(t.e().overlays().box(), nullptr);
		const bool ok = answer == QVConfirmation::kResultOK;
		ASSERT_TRUE(editor_test::answerQuestion(t.e(), ok));
		std::vector<Command> want;
		if (ok)
			want.push_back({80, 1.f, 0, 0});
		EXPECT_EQ(commandsOf(HeadlessEditor::takeCommands()), want);
		EXPECT_STREQ(page->updateButton->text, ok ? "Please wait..." : "UPDATE");
		EXPECT_EQ(page->statusLabel->getText().getString(), "The firmware is up to date.");
		t.h.ticks(3);
	}
}

// Two states before a tick: the newest is shown, once.
TEST(EditorTickRequests, NewestFirmwareStateWins)
{
	TickedEditor t;
	FirmwareUpdater* page = openFirmwarePage(t.e());
	t.e().firmwareRun().setFwState(2);
	t.e().firmwareRun().setFwState(7);
	t.h.tick();
	EXPECT_STREQ(page->updateButton->text, "Retry in...0");
	page->updateButton->setText("UPDATE", -1);
	t.h.tick();
	EXPECT_STREQ(page->updateButton->text, "UPDATE");
}

// Reason 3 (another jack) closes the options and monitor pages and switches
// monitoring off; reason 4 (another unit) keeps them. Both close the
// keyboard (all six icons back to 0) and the routing and snapshot pages.
TEST(EditorTickRequests, CloseOverlaysByReason)
{
	for (int reason : {3, 4})
	{
		SCOPED_TRACE(reason);
		TickedEditor t;
		Editor& e = t.e();
		const auto icons = pageControls<KeyboardIcon>(e, ControlTag::kKeystrokeIcon, 6);
		for (auto* icon : icons)
			icon->setValue(1.f);
		e.views().keyboardView = new CView(CRect(0, 0, 50, 50));
		t.frame()->addView(e.views().keyboardView);
		pageView<Ped>(e)->showOutput[0] = false;
		e.showPage(kPageMonitor, -1);
		e.views().optionsPage = makeOptionsPage({e.views().mainContainer->getViewSize(), e.windowScale(), &e,
		                                         e.views().tipMan, e.views().helpView, e.views().artwork});
		t.frame()->addView(e.views().optionsPage);
		e.views().snapshotPage =
		    makeSnapshotPage({e.views().mainContainer->getViewSize(), e.windowScale(), &e, e.views().tipMan,
		                      e.views().helpView, e.views().artwork},
		                     e.overlays());
		t.frame()->addView(e.views().snapshotPage);
		e.views().sysExEditor = new CView(CRect(0, 0, 5, 5));
		t.frame()->addView(e.views().sysExEditor);
		HeadlessEditor::takeCommands();

		oxuf.closeOverlaysRequest = reason;
		t.h.tick();
		EXPECT_EQ(oxuf.closeOverlaysRequest, 0);
		EXPECT_EQ(e.views().keyboardView, nullptr);
		for (auto* icon : icons)
			EXPECT_EQ(icon->getValue(), 0.f);
		EXPECT_TRUE(pageView<Ped>(e)->showOutput[0]);
		EXPECT_EQ(e.views().snapshotPage, nullptr);
		EXPECT_EQ(e.views().sysExEditor, nullptr);
		const auto sent = commandsOf(HeadlessEditor::takeCommands());
		if (reason == 3)
		{
			EXPECT_EQ(e.views().optionsPage, nullptr);
			EXPECT_EQ(e.views().monitorPage, nullptr);
			EXPECT_EQ(sent, (std::vector<Command>{{110, 0.f, 0, 0}}));
		}
		else
		{
			EXPECT_NE(e.views().optionsPage, nullptr);
			EXPECT_NE(e.views().monitorPage, nullptr);
			EXPECT_TRUE(sent.empty());
		}
	}
}

// A rename request opens the dialog in rename mode; a second request while
// it is open waits; 0 closes it once it is ready.
TEST(EditorTickRequests, NameDialogOpensOnceAndCloses)
{
	TickedEditor t;
	Editor& e = t.e();
	e.showPage(kPageSnapshots, -1);
	oxuf.nameDialogRequest = 2;
	t.h.tick();
	ASSERT_NE(e.views().nameDialog, nullptr);
	ConfirmName* dialog = e.views().nameDialog;
	EXPECT_EQ(dialog->mode, 2);
	EXPECT_EQ(oxuf.nameDialogRequest, -1);
	EXPECT_FALSE(e.views().snapshotPage->getMouseEnabled());
	const CRect main = e.views().mainContainer->getViewSize();
	EXPECT_NEAR(dialog->getViewSize().getWidth(), 0.999 * main.getWidth(), 1e-6);
	EXPECT_NEAR(dialog->getViewSize().getHeight(), 0.12 * main.getHeight(), 1e-6);

	oxuf.nameDialogRequest = 1;
	t.h.ticks(2);
	EXPECT_EQ(e.views().nameDialog, dialog);
	EXPECT_EQ(oxuf.nameDialogRequest, 1) << "waits for the open dialog";
	EXPECT_EQ(countOf(t.frame(), typeid(ConfirmName)), 1);

	oxuf.nameDialogRequest = 0;
	t.h.tick();
	EXPECT_EQ(e.views().nameDialog, nullptr);
	EXPECT_EQ(oxuf.nameDialogRequest, -1);
	EXPECT_TRUE(e.views().snapshotPage->getMouseEnabled());
	oxuf.nameDialogRequest = 0; // nothing to close
	t.h.tick();
	EXPECT_EQ(oxuf.nameDialogRequest, -1);
}

// A question answered while its button still flashes goes only on the first
// tick after the flash has ended.
TEST(EditorTickRequests, ConfirmationWaitsForItsFlash)
{
	TickedEditor t;
	FirmwareUpdater* page = openFirmwarePage(t.e());
	ASSERT_NE(page, nullptr);
	Question question;
	ASSERT_TRUE(t.e().overlays().ask(t.frame(), page, 1.f, std::move(question)));
	QVConfirmation* box = t.e().overlays().box();
	ASSERT_NE(box->okButton, nullptr);
	ASSERT_TRUE(editor_test::answerQuestion(t.e(), true));
	box->okButton->flashLevel = 0.4f;
	t.h.ticks(3);
	EXPECT_EQ(countOf(t.frame(), typeid(QVConfirmation)), 1);
	box->okButton->flashLevel = 0.f;
	t.h.tick();
	EXPECT_EQ(countOf(t.frame(), typeid(QVConfirmation)), 0);
}

// The main container's animation ends: the jack panel is laid out for the
// settled size and the window redrawn three ticks later.
TEST(EditorTickRequests, MainContainerSettles)
{
	TickedEditor t;
	Editor& e = t.e();
	auto* main = dynamic_cast<EditorMainContainer*>(e.views().mainContainer);
	ASSERT_NE(main, nullptr);
	e.views().layout->mainRect = CRect(0, 0, 1, 1);
	main->setTargetSize(main->getViewSize());
	main->startTimer();
	for (int i = 0; i < 9; ++i)
		main->notify(main->animTimer.get(), kMsgTimer);
	EXPECT_FALSE(e.windowState().mainContainerSettled);
	main->notify(main->animTimer.get(), kMsgTimer);
	EXPECT_TRUE(e.windowState().mainContainerSettled);
	oxuf.refreshCountdown = -1;
	t.h.tick();
	EXPECT_FALSE(e.windowState().mainContainerSettled);
	const CRect R = QVDrawTools::getSmallerRect(e.views().layout->getViewSize(), 0.93, 0.83712, 8);
	EXPECT_EQ(e.views().layout->mainRect, CRect(0, 0.2 * R.getHeight(), R.getWidth(), R.getHeight()));
	EXPECT_EQ(oxuf.refreshCountdown, 1);
}

// The unit chooser shows icon i while more than max(i, 1) units are open,
// and itself when more than one unit is asked for.
TEST(EditorTickRequests, UnitChooserFollowsTheCount)
{
	TickedEditor t;
	Editor& e = t.e();
	for (int count : {2, 1, 4, 3, 0})
	{
		SCOPED_TRACE(count);
		oxuf.numOpened = count;
		e.windowState().unitCountRequest = count;
		t.h.tick();
		EXPECT_EQ(e.windowState().unitCountRequest, -1);
		EXPECT_EQ(e.views().deviceSelector->unitCount, count);
		for (int i = 0; i < 4; ++i)
			EXPECT_EQ(e.views().deviceSelector->icons[i]->getCanSee(), count > std::max(i, 1)) << i;
		EXPECT_EQ(e.views().deviceSelector->getCanSee(), count > 1);
	}
}

// ---------------------------------------------------------------------------
// Connection

// Fewer units than before drop the unplug message and the test results; the
// last one gone brings back the no-device state and asks the next tick to
// close the keyboard and the overlay pages.
TEST(EditorTickConnection, LosingAndFindingUnits)
{
	TickedEditor t;
	Editor& e = t.e();
	oxuf.openedChanged = 2;
	t.h.tick();
	ASSERT_TRUE(e.windowState().connectedState);
	e.views().unplugLabel = new CView(CRect(0, 0, 5, 5));
	t.frame()->addView(e.views().unplugLabel);
	e.firmwareRun().askSelfTest(BoundUnit(unitKeyAt(0)));
	t.h.tick();
	ASSERT_NE(e.views().testResultView, nullptr);
	oxuf.openedChanged = 1;
	t.h.tick();
	EXPECT_EQ(e.views().unplugLabel, nullptr);
	EXPECT_TRUE(e.windowState().connectedState);
	EXPECT_EQ(oxuf.testResultRequest, -1);
	t.h.tick();
	EXPECT_EQ(e.views().testResultView, nullptr);

	e.showPage(kPageSnapshots, -1);
	oxuf.nameDialogRequest = 1;
	t.h.tick();
	ASSERT_NE(e.views().nameDialog, nullptr);
	e.showPedalSelector(true);
	oxuf.openedChanged = 0;
	t.h.tick();
	EXPECT_FALSE(e.windowState().connectedState);
	EXPECT_EQ(e.views().snapshotPage, nullptr);
	EXPECT_EQ(e.views().nameDialog, nullptr);
	EXPECT_FALSE(e.views().midiActivity->getCanSee());
	EXPECT_FALSE(listedControl(e, "pedalBar")->getCanSee());
	EXPECT_EQ(oxuf.closeOverlaysRequest, 1);
	EXPECT_NE(e.views().noDeviceLabel, nullptr);
	t.h.tick();
	EXPECT_EQ(oxuf.closeOverlaysRequest, 0);
	EXPECT_EQ(countOf(t.frame(), typeid(ConfirmName)), 0);
}

// A view opened while the link still counted a unit hides the no-device
// screen for the connection its first tick makes; when the link's rescan
// finds the unit gone before that tick, the tick shows the screen again.
TEST(EditorTickConnection, AViewOpenedOnAUnitLostBeforeItsFirstTickShowsTheNoDeviceScreen)
{
	TempHome home;
	HeadlessEditor h;
	oxuf.numOpened = 1;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	ASSERT_EQ(e.views().noDeviceLabel, nullptr);
	oxuf.numOpened = 0;
	oxuf.openedChanged = 0;
	h.tick();
	EXPECT_FALSE(e.windowState().connectedState);
	EXPECT_NE(e.views().noDeviceLabel, nullptr);
	EXPECT_FALSE(listedControl(e, "pedalBar")->getCanSee());
}

// The connection update makes unit 0 current when the current unit is gone
// (the units' answers, and with them the start-up's end, may never come):
// the tick that takes the new count marks unit 0 on the chooser, so that a
// click on the unit that was current reaches it again.
TEST(EditorTickConnection, TheChooserMarksTheUnitTheConnectionUpdateMadeCurrent)
{
	TickedEditor t;
	Editor& e = t.e();
	OndixSelector& chooser = *e.views().deviceSelector;
	oxuf.numOpened = 4;
	oxuf.openedChanged = 4;
	t.h.tick();
	chooser.valueChanged(chooser.icons[1]);
	ASSERT_EQ(oxuf.curDevice, 1);
	HeadlessEditor::takeCommands();

	oxuf.numOpened = 1;
	oxuf.curDevice = 0;
	oxuf.openedChanged = 1;
	t.h.tick();
	EXPECT_EQ(chooser.current, 0);
	EXPECT_EQ(chooser.getValue(), 0.f);
	for (int i = 0; i < 4; ++i)
		EXPECT_EQ(chooser.icons[i]->selected, i == 0) << i;

	oxuf.numOpened = 2;
	chooser.valueChanged(chooser.icons[1]);
	EXPECT_EQ(oxuf.curDevice, 1);
	const auto sent = HeadlessEditor::takeCommands();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].device, 1);
	EXPECT_EQ(sent[0].report[0], 1);
	EXPECT_EQ(sent[0].report[1], 2);
}

// ---------------------------------------------------------------------------
// Crash marker

class EditorTickCrash : public testing::Test
{
protected:
	void SetUp() override
	{
		fs::create_directories(home.base());
		TempHome::write(home.base() + "/OXC_crash.tmp", "");
		TempHome::write(home.base() + "/OXC_log.txt", "the last run's log\n");
	}
	TempHome home;
};

TEST_F(EditorTickCrash, NoticeOnceLogCopiedMarkerGone)
{
	fs::create_directories(home.dir() + "/Desktop");
	{
		HeadlessEditor h;
		ASSERT_TRUE(h.attach());
		h.tick();
		Editor& e = *h.editor;
		ASSERT_NE(e.views().crashNotice, nullptr);
		EXPECT_EQ(e.views().crashNotice->getTag(), fourCC("crsh"));
		const CRect whole = e.getFrame()->getViewSize();
		EXPECT_EQ(e.views().crashNotice->getViewSize(),
		          CRect(0, 0.15 * whole.getHeight(), whole.getWidth(), whole.getHeight()));
		EXPECT_FALSE(fs::exists(home.base() + "/OXC_crash.tmp"));
		EXPECT_EQ(TempHome::read(home.dir() + "/Desktop/OXC_log.txt"), "the last run's log\n");
		h.ticks(3);
		EXPECT_EQ(countOf(e.getFrame(), typeid(CrashNotice)), 1);
	}
	HeadlessEditor second;
	ASSERT_TRUE(second.attach());
	second.tick();
	EXPECT_EQ(second.editor->views().crashNotice, nullptr);
}

// Without a desktop folder the copy fails: logged, and the notice still shows.
TEST_F(EditorTickCrash, LogThatCannotBeCopiedIsNotFatal)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	h.tick();
	EXPECT_NE(h.editor->views().crashNotice, nullptr);
	EXPECT_FALSE(fs::exists(home.base() + "/OXC_crash.tmp"));
}

// A marker that cannot be opened counts as absent.
TEST_F(EditorTickCrash, MarkerThatCannotBeOpenedIsAbsent)
{
	fs::remove(home.base() + "/OXC_crash.tmp");
	fs::create_symlink(home.base() + "/nowhere", home.base() + "/OXC_crash.tmp");
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	h.tick();
	EXPECT_EQ(h.editor->views().crashNotice, nullptr);
}

// ---------------------------------------------------------------------------
// Snapshot rename

class SnapshotRenameFiles : public testing::Test
{
protected:
	void SetUp() override
	{
		fs::create_directories(folder);
		TempHome::write(folder + "/a.oxp", "a");
		TempHome::write(folder + "/b.oxp", "b");
	}
	TempHome home;
	std::string folder = home.dir() + "/snapshots";
};

TEST_F(SnapshotRenameFiles, FreeTakenAndFailingNames)
{
	EXPECT_EQ(renameSnapshotFile(folder.c_str(), "a.oxp", "b"), SnapshotRename::nameTaken);
	EXPECT_EQ(TempHome::read(folder + "/a.oxp"), "a");
	EXPECT_EQ(TempHome::read(folder + "/b.oxp"), "b");

	EXPECT_EQ(renameSnapshotFile(folder.c_str(), "a.oxp", "c"), SnapshotRename::renamed);
	EXPECT_FALSE(fs::exists(folder + "/a.oxp"));
	EXPECT_EQ(TempHome::read(folder + "/c.oxp"), "a");

	EXPECT_EQ(renameSnapshotFile(folder.c_str(), "a.oxp", "d"), SnapshotRename::failed)
	    << "the old file is gone";
	EXPECT_FALSE(fs::exists(folder + "/d.oxp"));
	for (const char* bad : {"", "../escape", "x/y", ".."})
	{
		SCOPED_TRACE(bad);
		EXPECT_EQ(renameSnapshotFile(folder.c_str(), "c.oxp", bad), SnapshotRename::failed);
		EXPECT_TRUE(fs::exists(folder + "/c.oxp"));
	}
	EXPECT_EQ(renameSnapshotFile(folder.c_str(), nullptr, "e"), SnapshotRename::failed);
}

// A name that would make the path longer than 259 characters fails instead
// of landing on a cut name.
TEST_F(SnapshotRenameFiles, PathOverTheLimitFails)
{
	const std::size_t room = kSnapshotPathSize - 1 - folder.size() - 1 - 4; // "/" and ".oxp"
	const std::string fits(room, 'n');
	const std::string over(room + 1, 'n');
	EXPECT_EQ(renameSnapshotFile(folder.c_str(), "a.oxp", over.c_str()), SnapshotRename::failed);
	EXPECT_TRUE(fs::exists(folder + "/a.oxp"));
	ASSERT_LE(fits.size(), 255u) << "a name the file system takes";
	EXPECT_EQ(renameSnapshotFile(folder.c_str(), "a.oxp", fits.c_str()), SnapshotRename::renamed);
	EXPECT_EQ(TempHome::read(folder + "/" + fits + ".oxp"), "a");
}

// A file that appears after the test is never replaced: the rename itself
// refuses an existing name.
TEST_F(SnapshotRenameFiles, NeverReplacesAFileThatAppeared)
{
	errno = 0;
	EXPECT_FALSE(renameNoReplace((folder + "/a.oxp").c_str(), (folder + "/b.oxp").c_str()));
	EXPECT_EQ(errno, EEXIST);
	EXPECT_EQ(TempHome::read(folder + "/a.oxp"), "a");
	EXPECT_EQ(TempHome::read(folder + "/b.oxp"), "b");
	EXPECT_TRUE(renameNoReplace((folder + "/a.oxp").c_str(), (folder + "/z.oxp").c_str()));
	EXPECT_EQ(TempHome::read(folder + "/z.oxp"), "a");
}

// The editor's part: the file the dialog was opened for, the dialog's name,
// the list read again and the notification; the dialog back in save mode in
// every case.
class StandInSnapshotPage : public PresetManager
{
public:
	using PresetManager::PresetManager;
	void updateList() override { ++listUpdates; }
	void showNotification(const char* text) override { notifications.push_back(text); }

	int listUpdates = 0;
	std::vector<std::string> notifications;
};

TEST(EditorSnapshotRename, SelectionDialogAndNotification)
{
	presetPath[0] = '\0'; // the snapshot root of this test's HOME
	TickedEditor t;
	Editor& e = t.e();
	auto* page = new StandInSnapshotPage(e.views().mainContainer->getViewSize(), e.windowScale(), &e,
	                                     e.views().artwork, e.views().tipMan, e.overlays());
	e.views().snapshotPage = page;
	t.frame()->addView(page);
	e.views().nameDialog = new ConfirmName(CRect(0, 0, 10, 10), 1.f, &e, nullptr);
	t.frame()->addView(e.views().nameDialog);

	// No file chosen: nothing changes, nothing is shown.
	e.views().nameDialog->mode = 2;
	e.handleRenameSnapshot();
	EXPECT_EQ(e.views().nameDialog->mode, 0);
	EXPECT_EQ(page->listUpdates, 0);
	EXPECT_TRUE(page->notifications.empty());

	// A selected file with a name that cannot be used: the failure is shown
	// and the list read again.
	char folder[kSnapshotPathSize];
	ASSERT_TRUE(getSnapshotPath(folder, -1, sizeof folder));
	TempHome::write(std::string(folder) + "/a.oxp", "a");
	ASSERT_TRUE(e.views().nameDialog->renaming.choose(folder, "a.oxp"));
	e.views().nameDialog->mode = 2;
	e.handleRenameSnapshot();
	EXPECT_EQ(e.views().nameDialog->mode, 0);
	EXPECT_EQ(page->listUpdates, 1);
	EXPECT_EQ(page->notifications, (std::vector<std::string>{"Rename failed"}));
	EXPECT_EQ(TempHome::read(std::string(folder) + "/a.oxp"), "a");
}

// The fatal-error message names the support address of the configuration;
// its neutral default is not written back.
// A pedal type to place lets the pedal picture draw: nothing is drawn before.
TEST(EditorTickRequests, PedalPlacementEnablesThePicture)
{
	TickedEditor t;
	Editor& e = t.e();
	ASSERT_NE(pageView<Ped>(e), nullptr);
	pageView<Ped>(e)->setCanSee(false);
	e.windowState().currentPedalType = 0;
	t.h.tick();
	EXPECT_TRUE(pageView<Ped>(e)->drawingEnabled);
	EXPECT_TRUE(pageView<Ped>(e)->isVisible());
	EXPECT_EQ(e.windowState().currentPedalType, -1);
}

TEST(EditorTickRequests, FatalErrorTextIsASetting)
{
	EXPECT_EQ(configText().find("firmwareErrorText"), std::string::npos);
	std::istringstream in("firmwareErrorText;Fatal error: write to help@example.org\n");
	applyConfig(in);
	TickedEditor t;
	FirmwareUpdater* page = openFirmwarePage(t.e());
	t.e().firmwareRun().setFwMessage(1);
	t.h.tick();
	EXPECT_STREQ(page->statusLabel->pendingText, "Fatal error: write to help@example.org");
	EXPECT_NE(configText().find("firmwareErrorText;Fatal error: write to help@example.org\n"),
	          std::string::npos);
	QV_Config::get().firmwareErrorText = QV_Config::kDefaultFirmwareErrorText;
}

// Closing the window forgets every overlay the tick made; the next window
// starts without them and its ticks run.
TEST(EditorTickRequests, CloseForgetsTheOverlays)
{
	TickedEditor t;
	Editor& e = t.e();
	e.firmwareRun().askSelfTest(BoundUnit(unitKeyAt(0)));
	e.windowState().transposeRequest = 1;
	e.windowState().pluginModeRequest = 1;
	t.h.tick();
	ASSERT_NE(e.views().testResultView, nullptr);
	ASSERT_NE(e.views().transposeOverlay, nullptr);
	ASSERT_NE(e.views().pluginModeLabel, nullptr);
	t.h.remove();
	EXPECT_EQ(e.views().testResultView, nullptr);
	EXPECT_EQ(e.views().transposeOverlay, nullptr);
	EXPECT_EQ(e.views().pluginModeLabel, nullptr);
	ASSERT_TRUE(t.h.attach());
	oxuf.testResultRequest = -1;
	e.windowState().transposeRequest = 0;
	e.windowState().pluginModeRequest = 0;
	t.h.ticks(2);
	EXPECT_EQ(e.views().testResultView, nullptr);
	HeadlessEditor::takeCommands();
}
