// The host removes the editor's view and attaches it again (a docked or
// hidden plug-in window) while an overlay, a question, a pop-up or a page is
// open: close destroys every view of the frame, so no pointer the editor or
// the tick's shared words keep may name one afterwards, and each control opens
// its view afresh in the new window.
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/core/TempHome.h"

#include "app/editor/ControlTags.h"
#include "app/editor/OXCLayout.h"
#include "app/pages/ConfirmName.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_Options.h"
#include "app/pages/OX_SysEx_Editor.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/views/AboutBox.h"
#include "app/views/CrashNotice.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/GestureSwitches.h"
#include "app/views/InputType.h"
#include "app/views/InstanceSelector.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/KeyboardView.h"
#include "app/views/MIDIActivity.h"
#include "app/views/OX_Logo.h"
#include "app/views/OX_SysEx_View.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "app/views/Ped.h"
#include "app/views/PedSelector.h"
#include "app/views/QVOpttionButtons.h"
#include "app/views/QVSmoothingBackPanel.h"
#include "app/views/SettingsPanel.h"
#include "app/views/TestResultView.h"
#include "app/views/Transpose.h"
#include "app/views/VertInd.h"
#include "artwork/SVGPathView.h"
#include "core/hid/HID_Platform.h"
#include "core/hid/HidNotify.h"
#include "core/link/CommandReports.h"
#include "core/link/JackCommands.h"
#include "core/link/ReportCodes.h"
#include "core/services/QV_Paths.h"
#include "core/state/ModelTable.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/ranges/QVVertRangeControl.h"
#include "toolkit/ranges/QVVertSlider.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/svgcontrols/QVSVG_MutliValueSwitch.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVContainer.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTextLabel.h"
#include "toolkit/views/QVTipMan.h"
#include "toolkit/views/QV_Help_View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace VSTGUI;
using editor_test::countOf;
using editor_test::HeadlessEditor;
using editor_test::pageControl;
using editor_test::showsNoDeviceScreen;

namespace {

// The names of the pointers that name no view of the editor's current frame:
// every view pointer of the editor and every shared word that names a view.
// Only addresses are compared, so a stale pointer is never followed.
std::string staleViews(Editor& e)
{
	const CFrame* frame = e.getFrame();
	std::string stale;
	const auto check = [&](const CView* view, const char* name) {
		if (view && (!frame || !frame->isChild(const_cast<CView*>(view), true)))
			stale += std::string(name) + " ";
	};
#define NB_CHECK_VIEW(Type, member) check(e.views().member, #member);
	NB_EDITOR_WINDOW_VIEWS(NB_CHECK_VIEW)
	NB_EDITOR_PAGE_VIEWS(NB_CHECK_VIEW)
	NB_EDITOR_OVERLAY_VIEWS(NB_CHECK_VIEW)
#undef NB_CHECK_VIEW
	// The page's controls are compared by their QVExt address with the live
	// views', which are the only ones cast.
	std::set<const QVExt*> live;
	const std::function<void(const CView*)> collect = [&](const CView* view) {
		live.insert(dynamic_cast<const QVExt*>(view));
		if (const auto* container = view->asViewContainer())
			for (uint32_t i = 0; i < container->getNbViews(); ++i)
				collect(container->getView(i));
	};
	if (frame)
		collect(frame);
	e.jackPage().forEachControl([&](const char* name, int, QVExt* control) {
		if (control && !live.count(control))
			stale += std::string(name) + " ";
	});
	return stale;
}

const CView* firstChildOf(CViewContainer* container, const std::type_info& type)
{
	for (uint32_t i = 0; container && i < container->getNbViews(); ++i)
	{
		const CView& view = *container->getView(i);
		if (typeid(view) == type)
			return &view;
	}
	return nullptr;
}

int childrenOf(CViewContainer* container, const std::type_info& type)
{
	int n = 0;
	for (uint32_t i = 0; i < container->getNbViews(); ++i)
	{
		const CView& view = *container->getView(i);
		n += typeid(view) == type;
	}
	return n;
}

bool live(Editor& e, const CView* view)
{
	return view && e.getFrame() && e.getFrame()->isChild(const_cast<CView*>(view), true);
}

void press(CControl* control, float value = 1.f)
{
	ASSERT_NE(control, nullptr);
	control->setValue(value);
	control->valueChanged();
}

// The pedal-type picker's "reset this input" choice, which asks first.
void askPedalReset(Editor& e) { ASSERT_TRUE(editor_test::choosePedalType(e, 11)); }

// A calibration report of the current jack (report 0x81, code 2: the low end).
void reportCalibrationMin(Editor& e, int value)
{
	packetBuf report{};
	report.data[0] = 0x81;
	report.data[1] = static_cast<uint8_t>(oxuf.curJack.load());
	report.data[4] = 2;
	report.data[5] = report.data[1];
	report.data[8] = static_cast<uint8_t>(value & 0xFF);
	report.data[9] = static_cast<uint8_t>(value >> 8);
	e.processBuf(oxuf.curDevice, report);
}

struct Row
{
	const char* name;
	// Opens the view through its control, on a jack page whose first tick
	// has not yet run.
	void (*open)(HeadlessEditor& h);
	// The pointer that keeps it.
	const CView* (*kept)(Editor& e);
	// Uses the control once more in the window attached again, and checks
	// that it works.
	void (*use)(HeadlessEditor& h);
};

template <auto member>
const CView* keptBy(Editor& e)
{
	return e.views().*member;
}

template <OX_Pages page>
void openPage(HeadlessEditor& h)
{
	h.tick();
	h.editor->showPage(page, -1);
}

// The page shown again, then left for the main page, which removes it.
template <OX_Pages page, auto member>
void showAndLeavePage(HeadlessEditor& h)
{
	Editor& e = *h.editor;
	e.showPage(page, -1);
	EXPECT_TRUE(live(e, e.views().*member));
	e.showPage(kPageMain, -1);
	h.tick();
	EXPECT_EQ(e.views().*member, nullptr);
}

const Row rows[] = {
    {"the about box",
     [](HeadlessEditor& h) {
	     h.tick();
	     press(h.editor->views().logo);
     },
     keptBy<&EditorViews::aboutBox>,
     [](HeadlessEditor& h) {
	     Editor& e = *h.editor;
	     press(e.views().logo);
	     ASSERT_TRUE(live(e, e.views().aboutBox));
	     press(e.views().aboutBox);
	     h.tick();
	     EXPECT_EQ(e.views().aboutBox, nullptr);
	     EXPECT_EQ(countOf(e.getFrame(), typeid(AboutBox)), 0);
     }},
    {"the about box clicked away, its removal left for the tick",
     [](HeadlessEditor& h) {
	     h.tick();
	     press(h.editor->views().logo);
	     press(h.editor->views().aboutBox);
     },
     // The box its click closed, out of sight until the tick.
     [](Editor& e) -> const CView* { return firstChildOf(e.getFrame(), typeid(AboutBox)); },
     [](HeadlessEditor& h) {
	     Editor& e = *h.editor;
	     press(e.views().logo);
	     ASSERT_TRUE(live(e, e.views().aboutBox));
	     const CView* box = e.views().aboutBox;
	     h.tick();
	     EXPECT_EQ(e.views().aboutBox, box) << "the new box stays until it is clicked";
	     EXPECT_EQ(countOf(e.getFrame(), typeid(AboutBox)), 1);
     }},
    {"the pedal-reset question",
     [](HeadlessEditor& h) {
	     h.tick();
	     askPedalReset(*h.editor);
     },
     [](Editor& e) -> const CView* { return e.overlays().box(); },
     [](HeadlessEditor& h) {
	     Editor& e = *h.editor;
	     askPedalReset(e);
	     ASSERT_TRUE(live(e, e.overlays().box()));
	     EXPECT_TRUE(HeadlessEditor::takeCommands().empty()) << "the question is asked first";
	     ASSERT_TRUE(editor_test::answerQuestion(e, true));
	     const auto commands = editor_test::commandsOf(HeadlessEditor::takeCommands());
	     ASSERT_EQ(commands.size(), 1u);
	     EXPECT_EQ(commands[0].code, 3);
	     h.ticks(3);
	     EXPECT_EQ(countOf(e.getFrame(), typeid(QVConfirmation)), 0);
     }},
    {"calibration",
     [](HeadlessEditor& h) {
	     h.tick();
	     press(pageControl<QVTextButton>(*h.editor, ControlTag::kCalibrate));
     },
     keptBy<&EditorViews::calibrationRange>,
     [](HeadlessEditor& h) {
	     Editor& e = *h.editor;
	     press(pageControl<QVTextButton>(e, ControlTag::kCalibrate));
	     ASSERT_TRUE(live(e, e.views().calibrationRange));
	     reportCalibrationMin(e, 512);
	     EXPECT_NEAR(e.views().calibrationRange->getRangeMin(), 512 / 1023.f, 1e-4);
	     press(pageControl<QVTextButton>(e, ControlTag::kCalibrate), 0.f);
	     EXPECT_EQ(e.views().calibrationRange, nullptr);
	     EXPECT_EQ(childrenOf(e.views().mainContainer, typeid(QVRangeControl)), 0);
     }},
    {"the function pop-up",
     [](HeadlessEditor& h) {
	     h.tick();
	     pageControl<QVOpenTileSelector>(*h.editor, ControlTag::kFunction, 0)->valueChanged();
     },
     keptBy<&EditorViews::openPopup>,
     [](HeadlessEditor& h) {
	     Editor& e = *h.editor;
	     pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 0)->valueChanged();
	     ASSERT_TRUE(live(e, e.views().openPopup));
	     e.views().openPopup->chosen = 1;
	     pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 0)->valueChanged();
	     EXPECT_EQ(e.views().openPopup, nullptr);
	     h.tick();
	     EXPECT_EQ(childrenOf(e.views().mainContainer, typeid(QVTileSelector)), 0);
     }},
    {"the pedal-type pop-up",
     [](HeadlessEditor& h) {
	     h.tick();
	     pageControl<QVOpenTileSelector>(*h.editor, ControlTag::kPedalType)->changed = 0;
	     pageControl<QVOpenTileSelector>(*h.editor, ControlTag::kPedalType)->valueChanged();
     },
     keptBy<&EditorViews::pedalTypePopup>,
     [](HeadlessEditor& h) {
	     Editor& e = *h.editor;
	     pageControl<QVOpenTileSelector>(e, ControlTag::kPedalType)->changed = 0;
	     pageControl<QVOpenTileSelector>(e, ControlTag::kPedalType)->valueChanged();
	     ASSERT_TRUE(live(e, e.views().pedalTypePopup));
	     pageControl<QVOpenTileSelector>(e, ControlTag::kPedalType)->valueChanged();
	     EXPECT_EQ(e.views().pedalTypePopup, nullptr);
	     EXPECT_EQ(countOf(e.getFrame(), typeid(QVTileSelector)), 0);
     }},
    {"the SysEx editor",
     [](HeadlessEditor& h) {
	     h.tick();
	     press(pageControl<OX_SysEx_View>(*h.editor, ControlTag::kSysEx[1], 1));
     },
     keptBy<&EditorViews::sysExEditor>,
     [](HeadlessEditor& h) {
	     Editor& e = *h.editor;
	     press(pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[1], 1));
	     ASSERT_TRUE(live(e, e.views().sysExEditor));
	     press(pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[1], 1));
	     EXPECT_EQ(e.views().sysExEditor, nullptr);
	     h.tick();
	     EXPECT_EQ(countOf(e.getFrame(), typeid(OX_SysEx_Editor)), 0);
     }},
    {"the keyboard",
     [](HeadlessEditor& h) {
	     h.tick();
	     press(pageControl<KeyboardIcon>(*h.editor, ControlTag::kKeystrokeIcon, 0));
     },
     keptBy<&EditorViews::keyboardView>,
     [](HeadlessEditor& h) {
	     Editor& e = *h.editor;
	     press(pageControl<KeyboardIcon>(e, ControlTag::kKeystrokeIcon, 0));
	     ASSERT_TRUE(live(e, e.views().keyboardView));
	     press(pageControl<KeyboardIcon>(e, ControlTag::kKeystrokeIcon, 0));
	     EXPECT_EQ(e.views().keyboardView, nullptr);
	     EXPECT_EQ(countOf(e.getFrame(), typeid(KeyboardView)), 0);
     }},
    {"the snapshot name dialog",
     [](HeadlessEditor& h) {
	     h.tick();
	     oxuf.nameDialogRequest = 1; // as "Save" asks
	     h.tick();
     },
     keptBy<&EditorViews::nameDialog>,
     [](HeadlessEditor& h) {
	     Editor& e = *h.editor;
	     oxuf.nameDialogRequest = 1;
	     h.tick();
	     ASSERT_TRUE(live(e, e.views().nameDialog));
	     e.valueChanged(e.views().nameDialog->cancelButton);
	     for (int i = 0; i < 40 && e.views().nameDialog; ++i)
		     h.tick();
	     EXPECT_EQ(e.views().nameDialog, nullptr);
	     EXPECT_EQ(countOf(e.getFrame(), typeid(ConfirmName)), 0);
     }},
    {"the crash notice",
     [](HeadlessEditor& h) {
	     // The marker a crash left: the first tick shows the notice.
	     char path[QV_Paths::kPathSize];
	     ASSERT_TRUE(QV_Paths::Get().crashMarkerPath(path, sizeof path));
	     std::FILE* marker = std::fopen(path, "wb");
	     ASSERT_NE(marker, nullptr);
	     std::fclose(marker);
	     h.tick();
     },
     keptBy<&EditorViews::crashNotice>,
     [](HeadlessEditor& h) {
	     Editor& e = *h.editor;
	     oxuf.crashNoticeCloseRequest = 1; // as its Close button asks
	     h.tick();
	     EXPECT_EQ(e.views().crashNotice, nullptr);
	     EXPECT_EQ(countOf(e.getFrame(), typeid(CrashNotice)), 0);
     }},
    {"the settings panel",
     [](HeadlessEditor& h) {
	     h.tick();
	     press(pageControl<QVTextButton>(*h.editor, ControlTag::kVersion));
     },
     keptBy<&EditorViews::settingsPanel>,
     [](HeadlessEditor& h) {
	     Editor& e = *h.editor;
	     press(pageControl<QVTextButton>(e, ControlTag::kVersion));
	     ASSERT_TRUE(live(e, e.views().settingsPanel));
	     EXPECT_EQ(countOf(e.getFrame(), typeid(SettingsPanel)), 1);
     }},
    {"the routing page", openPage<kPageRouting>, keptBy<&EditorViews::routingPage>,
     showAndLeavePage<kPageRouting, &EditorViews::routingPage>},
    {"the transformer page", openPage<kPageTransformer>, keptBy<&EditorViews::transformerPage>,
     showAndLeavePage<kPageTransformer, &EditorViews::transformerPage>},
    {"the snapshot page", openPage<kPageSnapshots>, keptBy<&EditorViews::snapshotPage>,
     showAndLeavePage<kPageSnapshots, &EditorViews::snapshotPage>},
    {"the MIDI monitor", openPage<kPageMonitor>, keptBy<&EditorViews::monitorPage>,
     showAndLeavePage<kPageMonitor, &EditorViews::monitorPage>},
    {"the options page", openPage<kPageOptions>, keptBy<&EditorViews::optionsPage>,
     showAndLeavePage<kPageOptions, &EditorViews::optionsPage>},
};

TEST(EditorReattach, EveryOpenViewIsForgottenAndItsControlOpensItAgain)
{
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.name);
		TempHome home;
		HeadlessEditor h;
		ASSERT_TRUE(h.attach());
		h.showJackPage(kPedalFootswitch);
		row.open(h);
		ASSERT_TRUE(live(*h.editor, row.kept(*h.editor)));

		h.remove();
		EXPECT_EQ(staleViews(*h.editor), "") << "after the view was removed";
		ASSERT_TRUE(h.attach());
		h.showJackPage(kPedalFootswitch);
		h.tick();
		EXPECT_EQ(staleViews(*h.editor), "") << "in the window attached again";
		HeadlessEditor::takeCommands();
		row.use(h);
		EXPECT_EQ(staleViews(*h.editor), "") << "after the control was used";
		HeadlessEditor::takeCommands();
		oxuf.pageRequest = -1;
		oxuf.nameDialogRequest = -1;
	}
}

// A calibration's end that the view's removal queued is dropped when the unit
// list changes before the worker writes it (a unit plugged or pulled just
// then): the window attached again tells the unit once more, at the place the
// list has put it, so that it does not calibrate under a window that shows
// none. An end that was written is not told again.
TEST(EditorReattach, ACalibrationEndDroppedWithTheListIsToldAgainAtItsUnit)
{
	// Commands 5 by their unit's index and value.
	using Told = std::vector<std::pair<int, float>>;
	const struct
	{
		const char* name;
		std::array<UnitKey, 4> keysAfter;
		bool endWritten;
		Told told; // after the window is attached again
	} rows[] = {
	    {"a unit plugged after it", {"001/001", "001/002", "001/003"}, false, Told{{0, 0.f}}},
	    {"a unit plugged ahead of it", {"001/003", "001/001", "001/002"}, false, Told{{1, 0.f}}},
	    {"the other unit pulled", {"001/001"}, false, Told{{0, 0.f}}},
	    {"the end written before a unit was plugged", {"001/001", "001/002", "001/003"}, true, Told{}},
	};
	// The worker's part: the commands queued so far written, or dropped
	// with a list that changed meanwhile.
	const auto settleAll = [](bool written) {
		HeadlessEditor::takeCommands();
		outq.settle(written);
	};
	// The commands 5 queued since the last look, each with its unit's index
	// and its value; the others dropped.
	const auto calibrateCommands = [] {
		Told found;
		for (const QV_HID_Packet& p : HeadlessEditor::takeCommands())
			if (p.report[0] == JackCommand::kCalibrate)
				found.emplace_back(p.device, editor_test::commandsOf({p}).front().value);
		return found;
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		TempHome home;
		HeadlessEditor h;
		const std::uint32_t list = unitListGeneration();
		publishUnitKeys({"001/001", "001/002"});
		ASSERT_TRUE(h.attach());
		h.openUnits({kModelTable[3].type, kModelTable[3].type}); // two OXQ2
		h.showJackPage(kPedalExpression);
		press(pageControl<QVTextButton>(*h.editor, ControlTag::kCalibrate));
		ASSERT_EQ(calibrateCommands(), (Told{{0, 1.f}}));
		settleAll(true);

		h.remove();
		publishUnitKeys(row.keysAfter);
		publishUnitListGeneration(list + 1);
		settleAll(row.endWritten);

		ASSERT_TRUE(h.attach());
		// The link's connection update: the count, then the list's notice.
		oxuf.numOpened = static_cast<int>(std::count_if(row.keysAfter.begin(), row.keysAfter.end(),
		                                                [](const UnitKey& k) { return !k.empty(); }));
		oxuf.openedChanged = oxuf.numOpened.load();
		h.tick();
		EXPECT_EQ(calibrateCommands(), row.told);
		publishUnitListGeneration(list);
	}
}

// The link's connection update when it finds no unit: it posts its count,
// none, in the word the view posts its own counts to.
void linkFindsNoUnit()
{
	ASSERT_EQ(HID_Platform::Get().numDevices, 0);
	hidNotify(kNotifyUnitsLost);
}

// The only unit gone while the view read the count of before (1): lost
// while the view was removed, when nobody was told, or pulled as the view's
// start-up ends; and the link's update of none racing the view's own post
// of that count. A view's post lands only while the word is idle, so that
// the link's count, posted between the view's read and its post, is the one
// the tick takes; and the tick takes a post in one step, so that the link's
// count posted after it is taken next. Each ends on the no-device screen.
TEST(EditorReattach, TheLinksCountOfNoUnitIsNotHiddenByACountTheViewRead)
{
	const struct
	{
		const char* name;
		void (*race)(HeadlessEditor& h);
	} rows[] = {
	    {"the link posts between the attach's read of the count and its post",
	     [](HeadlessEditor& h) {
		     h.remove();
		     linkFindsNoUnit();
		     // The count as the attach reads it: the link's write of none
		     // not yet seen there, its post already in the word.
		     oxuf.numOpened = 1;
		     ASSERT_TRUE(h.attach());
		     oxuf.numOpened = 0;
	     }},
	    {"the link posts between the start-up's read of the count and its post",
	     [](HeadlessEditor& h) {
		     oxuf.startupCount = 0; // the unit's header counted
		     linkFindsNoUnit();
		     oxuf.numOpened = 1; // as the start-up's end reads it
		     packetBuf version{};
		     version.data[0] = ReportCode::kFirmwareVersion;
		     h.editor->processBuf(0, version); // read before the pull
		     oxuf.numOpened = 0;
		     ASSERT_EQ(oxuf.startupCount, -1) << "the start-up ended";
	     }},
	    {"the link posts after the attach's post, before the tick",
	     [](HeadlessEditor& h) {
		     h.remove();
		     ASSERT_TRUE(h.attach());
		     linkFindsNoUnit();
	     }},
	    {"the link posts after the tick took the attach's post",
	     [](HeadlessEditor& h) {
		     h.remove();
		     ASSERT_TRUE(h.attach());
		     h.tick();
		     ASSERT_TRUE(h.editor->windowState().connectedState) << "the view opened for the count of before";
		     linkFindsNoUnit();
	     }},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		TempHome home;
		HeadlessEditor h;
		oxuf.numOpened = 1;
		oxuf.startupCount = -1;
		ASSERT_TRUE(h.attach());
		h.openUnits({kModelTable[3].type}); // an OXQ2
		ASSERT_TRUE(h.editor->windowState().connectedState);
		ASSERT_EQ(oxuf.openedChanged, -1);

		row.race(h);
		if (HasFatalFailure())
			return;
		h.ticks(3);
		Editor& e = *h.editor;
		EXPECT_TRUE(showsNoDeviceScreen(e))
		    << "connected " << e.windowState().connectedState << ", no-device label "
		    << (e.views().noDeviceLabel != nullptr) << ", jack page " << editor_test::jackFrameShown(e);
		EXPECT_EQ(oxuf.openedChanged, -1);
		EXPECT_EQ(oxuf.lastNumOpened, 0);
	}
}

} // namespace
