// The editor made by the controller, in the host's X11 window with its run
// loop, on simulated units: the view's life around the device link.
#include "host/EditorHost.h"
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/app/editor/PrivateHome.h"
#include "tests/core/hid/HidTestSupport.h"
#include "tests/journeys/SimChannel.h"
#include "tests/support/ProgramPath.h"

#include "app/editor/ControlTags.h"
#include "app/editor/Editor.h"
#include "app/editor/OXCLayout.h"
#include "app/editor/PageFactory.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OX_SysEx_Editor.h"
#include "app/pages/QVNotification.h"
#include "app/pages/QV_Filter_Options.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/pages/QV_MIDI_MonitorView.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/DeviceIcon.h"
#include "app/views/MIDIActivity.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "app/views/Ped.h"
#include "app/views/PedSelector.h"
#include "app/views/TestResultView.h"
#include "artwork/SVGPathView.h"
#include "core/hid/HID_Platform.h"
#include "core/link/CommandReports.h"
#include "core/link/JackCommands.h"
#include "core/link/UnitCommands.h"
#include "core/services/QV_Paths.h"
#include "core/state/Clock.h"
#include "core/state/SharedState.h"
#include "module/AGainController.h"
#include "platform/gui/CFrame.h"
#include "sim/SimClock.h"
#include "sim/SimControl.h"
#include "sim/SimMonitor.h"
#include "sim/SimUnit.h"
#include "sim/SimUsbDevice.h"
#include "tests/platform/gui/x11/XTestInput.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/ranges/QVVertSlider.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTextLabel.h"
#include "toolkit/views/QV_Help_View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using namespace Steinberg;
using editor_test::listedControl;
using editor_test::pageControl;
using editor_test::pageView;
using editor_test::showsNoDeviceScreen;
using NotaboardHost::EditorWindow;

namespace {

// Which units took their release command (0), in the order they took it.
std::mutex releaseLock;
std::condition_variable releaseTaken;
std::vector<uint16_t> releasedPids;

class RecordingUnit : public nbsim::SimUnit
{
public:
	using SimUnit::SimUnit;

protected:
	void handleHostReport(const nbsim::Report& report) override
	{
		if (report[0] == 0)
		{
			std::lock_guard<std::mutex> lock(releaseLock);
			releasedPids.push_back(productId());
			releaseTaken.notify_all();
		}
		SimUnit::handleHostReport(report);
	}
};

std::shared_ptr<RecordingUnit> plugUnit(int colour)
{
	nbsim::SimUnitConfig config;
	config.colour = colour;
	auto unit = std::make_shared<RecordingUnit>(config);
	nbsim::plug(unit);
	return unit;
}

class ControlChannel;

class EditorOnTheModule : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { home = editortest::makePrivateHome("nb-editor-window"); }
	static void TearDownTestSuite()
	{
		std::error_code ec;
		std::filesystem::remove_all(home, ec);
	}
	void SetUp() override
	{
		// Every case starts as a first run in a fresh process: no unit, jack
		// or size saved by an earlier case's view.
		std::filesystem::remove(home + "/.QuartzVale/MIDI_ONDIX/MIDI_ONDIX.cfg");
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
		controller = static_cast<Vst::IEditController*>(Notaboard::AGainController::createInstance(nullptr));
		ASSERT_EQ(controller->initialize(nullptr), kResultOk);
		releasedPids.clear();
	}
	void TearDown() override
	{
		window.reset();
		if (view)
			view->release();
		controller->terminate();
		controller->release();
		HID_Platform::Get().stopWorkerAndJoin();
		nbsim::unplugAll();
	}

	IPlugView* makeView()
	{
		view = controller->createView("editor");
		return view;
	}
	// Opens the window; false (the test is skipped) without a display.
	bool openWindow(bool offerRunLoop = true)
	{
		window = std::make_unique<EditorWindow>(makeView(), offerRunLoop);
		return window->valid();
	}
	// Serves the run loop until `done` holds or the generous deadline passes.
	bool serveUntil(const std::function<bool()>& done)
	{
		const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
		while (!done())
		{
			if (std::chrono::steady_clock::now() > end)
				return false;
			window->runOnce(20);
		}
		return true;
	}
	Editor* theEditor() const { return editor; }
	// An edit held across a change of unit, once for each change (below).
	struct UnitChange;
	struct HeldEdit;
	void acrossEachUnitChange(const std::function<void(const UnitChange&, HeldEdit&)>& edit);
	// The pointer moved through the X server to a point of the window.
	bool moveTo(TestSupport::XTestInput& input, const VSTGUI::CPoint& at)
	{
		int ox = 0, oy = 0;
		if (!input.windowOrigin(window->windowId(), ox, oy))
			return false;
		input.moveTo(ox + static_cast<int>(at.x), oy + static_cast<int>(at.y));
		return true;
	}
	// A left click through the X server at a point of the window.
	void clickAt(TestSupport::XTestInput& input, const VSTGUI::CPoint& at)
	{
		ASSERT_TRUE(moveTo(input, at));
		input.click();
		input.sync();
	}
	// The middle of a view, in the window.
	static VSTGUI::CPoint centreOf(VSTGUI::CView* view)
	{
		VSTGUI::CRect r = view->getViewSize();
		view->translateToGlobal(r);
		return r.getCenter();
	}
	// A left click through the X server at the middle of a view of the window.
	void clickOn(TestSupport::XTestInput& input, VSTGUI::CView* view) { clickAt(input, centreOf(view)); }
	// Unit `k` of the control channel sweeps the pedal on its jack 0, with
	// Auto Select on: true once the quiet period after the pedal's arrival
	// is over and the editor has taken in several of the sweep's reports
	// (and every other report of `units`, counted from `takenBefore`).
	bool sweepTakenIn(journey::SimChannel& channel, int k,
	                  const std::vector<std::shared_ptr<nbsim::SimUnit>>& units, uint64_t takenBefore)
	{
		channel.pedal(k, 0, "sweep");
		if (!serveUntil([] { return Clock::nowMicros() - autoWait.start > autoWait.wait; }))
			return false;
		const uint64_t swept = units[k]->reportsTaken() + 6;
		HID_Platform& hid = HID_Platform::Get();
		return serveUntil([&] {
			uint64_t sent = 0;
			for (const auto& unit : units)
			{
				if (unit->pendingReports() != 0)
					return false;
				sent += unit->reportsTaken();
			}
			return units[k]->reportsTaken() > swept &&
			       sent == hid.inboundTaken + hid.inboundDropped - takenBefore;
		});
	}
	// Everything sent through the X server so far taken in, and every command
	// written: the pointer then moved onto the unit picture's jack 0, where
	// the window's hover follows it.
	bool inputTakenIn(TestSupport::XTestInput& input, Editor& e)
	{
		OndixJack* jack = e.views().device->jacks[0];
		return pointedAt(input, e, jack) && serveUntil([&] {
			       return e.getFrame()->getHoverView() == jack && outq.settledCount() == outq.queuedCount();
		       });
	}
	// The pointer moved through the X server onto `view`: true once the
	// window's hover follows it, and so has taken in everything sent before.
	bool pointedAt(TestSupport::XTestInput& input, Editor& e, VSTGUI::CView* view)
	{
		if (!moveTo(input, centreOf(view)))
			return false;
		input.sync();
		return serveUntil([&] { return e.getFrame()->getHoverView() == view; });
	}
	// A click on the number field takes the focus, a double click opens its
	// entry, and `digits` are typed: true once the entry shows them.
	bool typedIntoEntry(TestSupport::XTestInput& input, Editor& e, QVBasicNumbericTextEdit* field,
	                    const std::string& digits)
	{
		clickOn(input, field);
		if (!serveUntil([&] { return e.getFrame()->getFocusView() == field; }))
			return false;
		input.doubleClick();
		input.sync();
		if (!serveUntil([&] { return field->getPlatformTextEdit() != nullptr; }))
			return false;
		for (const char digit : digits)
			if (!input.typeKeysym(static_cast<uint32_t>(digit)))
				return false;
		input.sync();
		return serveUntil([&] {
			return field->getPlatformTextEdit() &&
			       field->getPlatformTextEdit()->getText().getString().find(digits) != std::string::npos;
		});
	}
	// The removed view released, the link stopped and the units gone.
	void dropViewAndLink()
	{
		window.reset();
		view->release();
		view = nullptr;
		HID_Platform::Get().stopWorkerAndJoin();
		nbsim::unplugAll();
	}

	static inline std::string home;
	Vst::IEditController* controller = nullptr;
	IPlugView* view = nullptr;
	std::unique_ptr<EditorWindow> window;
};

TEST_F(EditorOnTheModule, OtherViewNamesChangeNothing)
{
	oxuf.lastx = 777;
	for (const char* name : {"Editor", "", "editor2"})
		EXPECT_EQ(controller->createView(name), nullptr);
	EXPECT_EQ(oxuf.lastx, 777);
	EXPECT_EQ(editor, nullptr);
	EXPECT_EQ(HID_Platform::Get().notify.load(), nullptr);
	EXPECT_FALSE(HID_Platform::Get().workerRunning());
}

// The module-wide editor pointer follows the view's life, also when the
// view outlives the controller's terminate().
TEST_F(EditorOnTheModule, TheEditorPointerGoesWithTheView)
{
	IPlugView* first = makeView();
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(static_cast<IPlugView*>(editor), first);
	controller->terminate();
	view = nullptr;
	first->release();
	EXPECT_EQ(editor, nullptr);
	EXPECT_EQ(HID_Platform::Get().notify.load(), nullptr);
	ASSERT_EQ(controller->initialize(nullptr), kResultOk);
}

// Attached again after a removal, the view still hears of units plugged in.
TEST_F(EditorOnTheModule, AttachRemoveAttachKeepsOneWorkerThatReportsUnits)
{
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_EQ(window->attach(), kResultOk);
	ASSERT_NE(theEditor(), nullptr);
	EXPECT_NE(theEditor()->views().noDeviceLabel, nullptr);
	ASSERT_EQ(window->remove(), kResultOk);
	EXPECT_TRUE(HID_Platform::Get().paused);
	ASSERT_EQ(window->attach(), kResultOk);
	EXPECT_TRUE(HID_Platform::Get().workerRunning());
	EXPECT_FALSE(HID_Platform::Get().paused);

	plugUnit(1);
	EXPECT_TRUE(serveUntil([&] { return theEditor()->windowState().connectedState; }));
	EXPECT_EQ(theEditor()->views().noDeviceLabel, nullptr);
	EXPECT_EQ(oxuf.numOpened, 1);
	ASSERT_EQ(window->remove(), kResultOk);
}

// A view removed with a unit connected, the link stopped and the unit gone:
// the next view, with no unit, opens on the no-device screen as a fresh one.
TEST_F(EditorOnTheModule, ViewAfterARemovedOneWithNoUnitShowsNoDevice)
{
	plugUnit(1);
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_EQ(window->attach(), kResultOk);
	ASSERT_TRUE(serveUntil([&] { return oxuf.numOpened == 1 && theEditor()->windowState().connectedState; }));
	ASSERT_EQ(window->remove(), kResultOk);
	dropViewAndLink();

	ASSERT_TRUE(openWindow());
	ASSERT_EQ(window->attach(), kResultOk);
	Editor& e = *theEditor();
	EXPECT_NE(e.views().noDeviceLabel, nullptr);
	EXPECT_EQ(oxuf.numOpened, 0);
	for (int i = 0; i < 10; ++i)
		window->runOnce(20);
	EXPECT_FALSE(e.windowState().connectedState);
	EXPECT_NE(e.views().noDeviceLabel, nullptr);
	EXPECT_FALSE(listedControl(e, "pedalBar")->getCanSee());
	ASSERT_EQ(window->remove(), kResultOk);
}

// The only unit pulled while the view is removed, when the paused link reads
// no unit, and then the view attached again or a new one made: the window
// opens for the one unit the link still counts, and the rescan at the
// attach, which lands before the window's first tick, finds none. The
// window turns to the no-device screen, as a fresh one opened without units.
TEST_F(EditorOnTheModule, TheOnlyUnitPulledWhileTheViewIsRemovedLeavesTheNoDeviceScreen)
{
	for (const bool newView : {false, true})
	{
		SCOPED_TRACE(newView ? "a new view" : "the view attached again");
		const auto unit = plugUnit(1);
		if (!openWindow())
			GTEST_SKIP() << window->error();
		ASSERT_EQ(window->attach(), kResultOk);
		ASSERT_TRUE(
		    serveUntil([&] { return oxuf.numOpened == 1 && theEditor()->windowState().connectedState; }));
		ASSERT_EQ(window->remove(), kResultOk);
		nbsim::unplug(unit);
		if (newView)
		{
			window.reset();
			view->release();
			ASSERT_TRUE(openWindow());
		}
		ASSERT_EQ(window->attach(), kResultOk);
		Editor& e = *theEditor();
		ASSERT_TRUE(serveUntil([&] {
			return HID_Platform::Get().numDevices == 0 && oxuf.numOpened == 0 && oxuf.openedChanged == -1;
		}));
		EXPECT_FALSE(e.windowState().connectedState);
		EXPECT_NE(e.views().noDeviceLabel, nullptr) << "no unit open, and no plug-in screen";
		EXPECT_FALSE(listedControl(e, "pedalBar")->getCanSee());
		ASSERT_EQ(window->remove(), kResultOk);
		dropViewAndLink();
	}
}

// The connection as the tick serves it: the last unit gone hides the jack
// page and closes the test results and the overlay pages; two units found
// show the page again and, once the count is posted (as the memory-header
// handler does), two unit icons.
TEST_F(EditorOnTheModule, UnitsGoneAndFoundThroughTheTick)
{
	auto unit = plugUnit(1);
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_EQ(window->attach(), kResultOk);
	ASSERT_TRUE(serveUntil([&] { return theEditor()->windowState().connectedState && oxuf.numOpened == 1; }));
	Editor& e = *theEditor();
	e.firmwareRun().askSelfTest(BoundUnit(currentUnitKey()));
	oxuf.pageRequest = kPageOptions;
	ASSERT_TRUE(serveUntil([&] { return e.views().testResultView && e.views().optionsPage; }));

	nbsim::unplug(unit);
	ASSERT_TRUE(serveUntil([&] { return !e.windowState().connectedState; }));
	EXPECT_NE(e.views().noDeviceLabel, nullptr);
	EXPECT_FALSE(e.views().midiActivity->getCanSee());
	EXPECT_FALSE(listedControl(e, "pedalBar")->getCanSee());
	EXPECT_TRUE(serveUntil([&] { return !e.views().testResultView && !e.views().optionsPage; }));

	auto first = plugUnit(2);
	auto second = plugUnit(3);
	ASSERT_TRUE(serveUntil([&] { return e.windowState().connectedState && oxuf.numOpened == 2; }));
	EXPECT_EQ(e.views().noDeviceLabel, nullptr);
	e.windowState().unitCountRequest = oxuf.numOpened;
	ASSERT_TRUE(serveUntil([&] { return e.windowState().unitCountRequest == -1; }));
	EXPECT_TRUE(e.views().deviceSelector->getCanSee());
	for (int i = 0; i < 4; ++i)
		EXPECT_EQ(e.views().deviceSelector->icons[i]->getCanSee(), i < 2) << i;
	ASSERT_EQ(window->remove(), kResultOk);
}

// Four units pulled one by one or in bursts: once the editor has taken in
// what the bus holds, the chooser shows exactly the units that remain (no
// chooser for fewer than two).
TEST_F(EditorOnTheModule, PullsLeaveTheChooserWithTheUnitsThatRemain)
{
	const struct
	{
		const char* name;
		std::vector<std::vector<int>> pulls; // groups pulled at once, in turn
		int left;
	} rows[] = {{"one by one", {{3}, {2}, {1}, {0}}, 0},
	            {"all four in one burst", {{0, 1, 2, 3}}, 0},
	            {"two in one burst", {{1, 2}}, 2}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		std::filesystem::remove(home + "/.QuartzVale/MIDI_ONDIX/MIDI_ONDIX.cfg");
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
		std::vector<std::shared_ptr<RecordingUnit>> units;
		for (int colour = 0; colour < 4; ++colour)
			units.push_back(plugUnit(colour));
		if (!openWindow())
			GTEST_SKIP() << window->error();
		ASSERT_EQ(window->attach(), kResultOk);
		Editor& e = *theEditor();
		OndixSelector& chooser = *e.views().deviceSelector;
		const auto shows = [&](int n) {
			int icons = 0;
			for (int i = 0; i < 4; ++i)
				icons += chooser.icons[i]->getCanSee() ? 1 : 0;
			return icons == (n > 1 ? n : 0) && chooser.getCanSee() == (n > 1);
		};
		ASSERT_TRUE(serveUntil([&] { return oxuf.numOpened == 4 && shows(4); }));

		int plugged = 4;
		for (const auto& group : row.pulls)
		{
			for (int k : group)
				nbsim::unplug(units[k]);
			plugged -= static_cast<int>(group.size());
			EXPECT_TRUE(serveUntil([&] {
				return oxuf.numOpened == plugged && HID_Platform::Get().numDevices == plugged &&
				       e.windowState().connectedState == (plugged > 0) && shows(plugged);
			})) << plugged
			    << " left, " << oxuf.numOpened << " open, chooser " << chooser.getCanSee() << " "
			    << chooser.icons[0]->getCanSee() << chooser.icons[1]->getCanSee()
			    << chooser.icons[2]->getCanSee() << chooser.icons[3]->getCanSee();
		}
		EXPECT_EQ(plugged, row.left);
		ASSERT_EQ(window->remove(), kResultOk);
		dropViewAndLink();
	}
}

// The simulation's control channel, served in this process as the fake
// library serves it in the host's, and a client connected to it.
class ControlChannel
{
public:
	ControlChannel()
	{
		char pattern[] = "/tmp/nb-editor-channel.XXXXXX";
		if (!::mkdtemp(pattern))
			throw std::runtime_error("no folder for the control channel");
		folder = pattern;
		std::string problem;
		if (!control.listen(folder + "/control", problem))
			throw std::runtime_error(problem);
		client.connect(folder + "/control");
	}
	~ControlChannel()
	{
		client.disconnect();
		control.stop();
		std::error_code ec;
		std::filesystem::remove_all(folder, ec);
	}

	// The channel's number of the unit at index i of the transport's list.
	int numberAt(int i)
	{
		uint16_t pid = 0;
		{
			auto lock = HID_Platform::Get().lockDevices();
			const hid_struct* entry = HID_Platform::Get().deviceAt(i);
			if (!entry || !entry->open)
				return -1;
			pid = entry->pid;
		}
		for (const auto& [k, unit] : control.pluggedUnits())
			if (unit->productId() == pid)
				return k;
		return -1;
	}
	std::shared_ptr<nbsim::SimUnit> unit(int k)
	{
		for (const auto& [number, unit] : control.pluggedUnits())
			if (number == k)
				return unit;
		return nullptr;
	}

	nbsim::SimControl control;
	journey::SimChannel client;

private:
	std::string folder;
};

// The texts the pedal picture shows as its read-outs.
std::vector<std::string> readOutTexts(const Ped& ped)
{
	Ped::Place places[Ped::kReadOuts];
	char numbers[3][Ped::kTextSize];
	const int n = ped.readOutPlaces(ped.getViewSize(), places, numbers);
	std::vector<std::string> texts;
	for (int i = 0; i < n; ++i)
		texts.emplace_back(places[i].text);
	return texts;
}

// Has the unit received command `code` (with byte 1 = b1 unless -1)?
bool receivedCommand(const std::shared_ptr<nbsim::SimUnit>& unit, int code, int b1 = -1)
{
	for (const nbsim::Report& r : unit->received())
		if (r[0] == code && (b1 < 0 || r[1] == b1))
			return true;
	return false;
}

// Every report the units sent (the link's count of reports taken in or
// dropped was `takenBefore` when they were plugged) has been taken in by the
// editor.
bool allServed(const std::vector<std::shared_ptr<nbsim::SimUnit>>& units, uint64_t takenBefore)
{
	const HID_Platform& hid = HID_Platform::Get();
	uint64_t sent = 0;
	for (const auto& unit : units)
	{
		if (unit->pendingReports() != 0)
			return false;
		sent += unit->reportsTaken();
	}
	return sent == hid.inboundTaken + hid.inboundDropped - takenBefore;
}

// A unit whose next read by the link can be held: the turn that makes it has
// passed its check of the pause and stays under way until the test lets it
// go, so that a pull lands in it at a known step.
class HeldReadUnit : public RecordingUnit
{
public:
	using RecordingUnit::RecordingUnit;

	void holdNextRead()
	{
		std::lock_guard<std::mutex> g(gate);
		armed = true;
		due = nullptr;
	}
	// Holds the first read the link makes once `when` holds (read on the
	// link's thread as it reads).
	void holdFirstReadOnce(std::function<bool()> when)
	{
		std::lock_guard<std::mutex> g(gate);
		armed = true;
		due = std::move(when);
	}
	// Lets go of the read when dropped, however a case ends: the link's
	// thread would otherwise wait in it for good.
	using LetGo = std::unique_ptr<HeldReadUnit, void (*)(HeldReadUnit*)>;
	LetGo letGoAtTheEnd()
	{
		return LetGo(this, [](HeldReadUnit* unit) { unit->letGo(); });
	}
	// True once the link sits in the held read; false (and no read held
	// later) when it did not come within the deadline.
	bool readHeld()
	{
		std::unique_lock<std::mutex> g(gate);
		if (moved.wait_for(g, std::chrono::seconds(30), [&] { return holding; }))
			return true;
		armed = false;
		return false;
	}
	void letGo()
	{
		std::lock_guard<std::mutex> g(gate);
		armed = false;
		holding = false;
		moved.notify_all();
	}
	int interruptRead(int endpoint, unsigned char* data, int size, int timeoutMs) override
	{
		{
			std::unique_lock<std::mutex> g(gate);
			if (armed && (!due || due()))
			{
				armed = false;
				holding = true;
				moved.notify_all();
				moved.wait(g, [&] { return !holding; });
			}
		}
		return RecordingUnit::interruptRead(endpoint, data, size, timeoutMs);
	}

private:
	std::mutex gate;
	std::condition_variable moved;
	bool armed = false;
	bool holding = false;
	std::function<bool()> due;
};

// Waits, without serving the window's run loop, until the link's thread
// makes `done` hold.
bool linkDid(const std::function<bool()>& done)
{
	const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
	while (!done())
	{
		if (std::chrono::steady_clock::now() > end)
			return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	return true;
}

// The link's read held in a turn under way, the view removed and the unit
// pulled (before the removal or as it waits), then the read let go: the
// turn finds the unit gone while no view listens, and the view is attached
// again.
void pulledInTheTurnUnderWayOfARemoval(EditorWindow& window, const std::shared_ptr<HeldReadUnit>& unit,
                                       bool beforeRemoval)
{
	unit->holdNextRead();
	ASSERT_TRUE(unit->readHeld());
	if (beforeRemoval)
		nbsim::unplug(unit);
	const int removed = window.remove();
	if (!beforeRemoval)
		nbsim::unplug(unit);
	unit->letGo();
	ASSERT_EQ(removed, kResultOk);
	ASSERT_TRUE(linkDid([] { return HID_Platform::Get().numDevices == 0; }));
	ASSERT_EQ(oxuf.numOpened, 1) << "no view was told";
	ASSERT_EQ(window.attach(), kResultOk);
}

// The only unit pulled at a point around the view's removal and its attach
// again (a docked or hidden plug-in window), each point several times over:
// the window ends on the no-device screen with nothing of the jack page
// left, and the unit plugged back is connected as on a fresh open. A pull
// found by the link's turn under way as the removal pauses it is lost while
// no view listens, and the view attached again opens for the count of
// before: the connection update its attach asks for must tell it none, and
// no count the view posts may hide the link's.
TEST_F(EditorOnTheModule, TheOnlyUnitPulledAroundARemovalAndAnAttachEndsOnTheNoDeviceScreen)
{
	HID_Platform& hid = HID_Platform::Get();
	// From the connected window through the attach again, with the unit
	// pulled on the way.
	using Steps = void (*)(EditorWindow&, const std::shared_ptr<HeldReadUnit>&);
	const struct
	{
		const char* name;
		Steps steps;
	} rows[] = {
	    {"pulled and told before the removal, the window's tick not yet run",
	     [](EditorWindow& window, const std::shared_ptr<HeldReadUnit>& unit) {
		     nbsim::unplug(unit);
		     ASSERT_TRUE(linkDid([] { return oxuf.numOpened == 0 && oxuf.openedChanged == 0; }));
		     ASSERT_EQ(window.remove(), kResultOk);
		     ASSERT_EQ(window.attach(), kResultOk);
	     }},
	    {"pulled just before the removal, found by the link's turn under way",
	     [](EditorWindow& window, const std::shared_ptr<HeldReadUnit>& unit) {
		     pulledInTheTurnUnderWayOfARemoval(window, unit, true);
	     }},
	    {"pulled as the removal waits, found by the link's turn under way",
	     [](EditorWindow& window, const std::shared_ptr<HeldReadUnit>& unit) {
		     pulledInTheTurnUnderWayOfARemoval(window, unit, false);
	     }},
	    {"pulled just after the attach, before the window's first tick",
	     [](EditorWindow& window, const std::shared_ptr<HeldReadUnit>& unit) {
		     ASSERT_EQ(window.remove(), kResultOk);
		     ASSERT_EQ(window.attach(), kResultOk);
		     nbsim::unplug(unit);
		     ASSERT_TRUE(linkDid([] { return HID_Platform::Get().numDevices == 0 && oxuf.numOpened == 0; }));
	     }},
	    {"pulled in the link's first turn after the attach, its connection update posted",
	     [](EditorWindow& window, const std::shared_ptr<HeldReadUnit>& unit) {
		     ASSERT_EQ(window.remove(), kResultOk);
		     unit->holdNextRead(); // the paused link reads nothing before the attach
		     const int attached = window.attach();
		     const bool inTurn = unit->readHeld();
		     if (inTurn)
			     nbsim::unplug(unit);
		     unit->letGo();
		     ASSERT_EQ(attached, kResultOk);
		     ASSERT_TRUE(inTurn);
		     ASSERT_TRUE(linkDid([] { return HID_Platform::Get().numDevices == 0 && oxuf.numOpened == 0; }));
	     }},
	};
	for (const auto& row : rows)
		for (int round = 0; round < 3; ++round)
		{
			SCOPED_TRACE(row.name);
			SCOPED_TRACE(round);
			oxuf.startupCount = -1;
			auto unit = std::make_shared<HeldReadUnit>(nbsim::SimUnitConfig{});
			nbsim::plug(unit);
			if (!openWindow())
				GTEST_SKIP() << window->error();
			ASSERT_EQ(window->attach(), kResultOk);
			ASSERT_TRUE(serveUntil([&] {
				return oxuf.numOpened == 1 && oxuf.startupCount == -1 &&
				       theEditor()->windowState().connectedState && oxuf.openedChanged == -1;
			}));
			row.steps(*window, unit);
			if (HasFatalFailure())
				return;
			Editor& e = *theEditor();
			EXPECT_TRUE(serveUntil([&] {
				return hid.numDevices == 0 && oxuf.numOpened == 0 && oxuf.openedChanged == -1 &&
				       showsNoDeviceScreen(e);
			})) << "connected "
			    << e.windowState().connectedState << ", no-device label "
			    << (e.views().noDeviceLabel != nullptr) << ", jack page " << editor_test::jackFrameShown(e)
			    << ", opened " << oxuf.numOpened << ", posted " << oxuf.openedChanged;

			// Plugged back: connected as a fresh open.
			unit->clearReceived();
			nbsim::plug(unit);
			EXPECT_TRUE(serveUntil([&] {
				return oxuf.numOpened == 1 && oxuf.startupCount == -1 && e.windowState().connectedState &&
				       !e.views().noDeviceLabel && e.views().deviceSelector->headerKnown[0] &&
				       receivedCommand(unit, 1) && unit->pendingReports() == 0;
			})) << "the unit plugged back";
			ASSERT_EQ(window->remove(), kResultOk);
			dropViewAndLink();
		}
}

// Units pulled through the control channel, in one write or one by one,
// while the first, the second or the last unit is current, and two of them
// plugged back. Once the editor has taken in what they answered: the
// chooser's mark, the unit picture and the current unit name one unit; a
// click on another unit's icon makes it current and reaches it; Auto Select
// follows the other unit's pedal; and the pedal picture's read-out is a
// fresh open's, not the last value of the unit that was current.
TEST_F(EditorOnTheModule, UnitsPulledAndPluggedBackAgreeOnTheCurrentUnit)
{
	if (!std::getenv("DISPLAY"))
		GTEST_SKIP() << "needs an X server";
	const std::vector<std::string> kUnits{"OXQ2:1", "OXIO:2", "OXIOB4:3", "OX:4"};
	const struct
	{
		const char* name;
		int units;
		int current;                         // the icon clicked before the pulls
		std::vector<std::vector<int>> pulls; // each group written to the channel at once, in turn
	} rows[] = {{"four, the second current, all pulled at once", 4, 1, {{0, 1, 2, 3}}},
	            {"four, the first current, all pulled at once", 4, 0, {{0, 1, 2, 3}}},
	            {"four, the last current, all pulled at once", 4, 3, {{0, 1, 2, 3}}},
	            {"three, the second current, all pulled at once", 3, 1, {{0, 1, 2}}},
	            {"two, the second current, both pulled at once", 2, 1, {{0, 1}}},
	            {"four, the second current, pulled one by one", 4, 1, {{0}, {1}, {2}, {3}}}};
	TestSupport::InputLock lock;
	TestSupport::XTestInput input;
	ASSERT_TRUE(input.valid());
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		// Each row as a first run in a fresh process.
		std::filesystem::remove(home + "/.QuartzVale/MIDI_ONDIX/MIDI_ONDIX.cfg");
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
		oxuf.startupCount = -1;
		HID_Platform& hid = HID_Platform::Get();
		// The reports the last row's units sent after its editor went.
		for (QV_HID_Packet stale; hid.inbound.pop(stale);)
			;
		const uint64_t takenBefore = hid.inboundTaken + hid.inboundDropped;
		ControlChannel channel;
		std::vector<std::shared_ptr<nbsim::SimUnit>> units;
		for (int k = 0; k < row.units; ++k)
		{
			ASSERT_EQ(channel.client.plug(kUnits[k]), k);
			units.push_back(channel.unit(k));
		}
		if (!openWindow())
			GTEST_SKIP() << window->error();
		ASSERT_EQ(window->attach(), kResultOk);
		input.placeOnTop(window->windowId(), 100, 100);
		Editor& e = *theEditor();
		OndixSelector& chooser = *e.views().deviceSelector;
		Ped* ped = pageView<Ped>(e);
		ASSERT_NE(ped, nullptr);

		const auto served = [&] { return allServed(units, takenBefore); };
		const auto showsIcons = [&](int n) {
			for (int i = 0; i < 4; ++i)
				if (chooser.icons[i]->getCanSee() != (i < n))
					return false;
			return chooser.getCanSee() && !chooser.relayout;
		};
		const auto click = [&](int icon) { clickOn(input, chooser.icons[icon]); };
		ASSERT_TRUE(serveUntil([&] {
			return oxuf.numOpened == row.units && oxuf.startupCount == -1 && showsIcons(row.units) &&
			       served();
		}));
		if (row.current != 0)
		{
			click(row.current);
			ASSERT_TRUE(serveUntil([&] { return oxuf.curDevice == row.current && served(); }));
		}
		// The current unit's pedal stands at half way, then leaves the jack.
		const int standing = channel.numberAt(row.current);
		ASSERT_GE(standing, 0);
		channel.client.pedal(standing, 0, "0.5@100");
		ASSERT_TRUE(serveUntil([&] { return readOutTexts(*ped) == std::vector<std::string>{"64"}; }));
		channel.client.pedal(standing, 0, "none");

		int left = row.units;
		for (const auto& group : row.pulls)
		{
			std::vector<std::string> requests;
			for (int k : group)
				requests.push_back("unplug " + std::to_string(k));
			channel.client.requests(requests);
			left -= static_cast<int>(group.size());
			// Taken in, and answered by the units still there.
			ASSERT_TRUE(serveUntil([&] {
				return oxuf.numOpened == left && hid.numDevices == left &&
				       (left == 0 || (oxuf.startupCount == -1 && served()));
			})) << left;
		}
		ASSERT_TRUE(serveUntil([&] { return !e.windowState().connectedState && e.views().noDeviceLabel; }));
		for (auto& unit : units)
			unit->clearReceived();
		channel.client.requests({"replug 0", "replug 1"});
		ASSERT_TRUE(serveUntil([&] {
			return oxuf.numOpened == 2 && e.windowState().connectedState && showsIcons(2) &&
			       receivedCommand(units[0], 1) && receivedCommand(units[1], 1) && served();
		}));

		const int current = oxuf.curDevice;
		ASSERT_TRUE(current == 0 || current == 1) << current;
		EXPECT_EQ(oxuf.startupCount, -1) << "the start-up never completed";
		EXPECT_EQ(chooser.current, current);
		EXPECT_FLOAT_EQ(chooser.getValue(), current / 127.f);
		for (int i = 0; i < 2; ++i)
			EXPECT_EQ(chooser.icons[i]->selected, i == current) << "icon " << i;
		const auto shownUnit = channel.unit(channel.numberAt(current));
		ASSERT_NE(shownUnit, nullptr);
		EXPECT_EQ(e.views().device->header.typeColour, shownUnit->image()[2]) << "the picture's unit";
		EXPECT_EQ(readOutTexts(*ped), std::vector<std::string>{"0"}) << "a fresh open shows 0";

		// A click on the other unit's icon selects it and reaches it.
		const int other = 1 - current;
		const auto picked = channel.unit(channel.numberAt(other));
		picked->clearReceived();
		shownUnit->clearReceived();
		click(other);
		EXPECT_TRUE(serveUntil([&] { return receivedCommand(picked, 1, 2) && oxuf.curDevice == other; }))
		    << "the click on icon " << other << " reached no unit";
		EXPECT_EQ(chooser.current, oxuf.curDevice);
		EXPECT_FALSE(receivedCommand(shownUnit, 1, 2));

		// Auto Select follows the pedal of the unit no longer current.
		channel.client.pedal(channel.numberAt(current), 0, "sweep");
		EXPECT_TRUE(serveUntil([&] { return oxuf.curDevice == current && receivedCommand(shownUnit, 1, 2); }))
		    << "Auto Select did not follow unit " << current;
		EXPECT_EQ(chooser.current, oxuf.curDevice);

		ASSERT_EQ(window->remove(), kResultOk);
		dropViewAndLink();
	}
}

// Two simulated units in the window with Auto Select on, built from entries
// of the control channel, settled after their start-up; without an X server
// (or when the start-up fails) `e` stays null and the case ends.
class AutoSelectInTheWindow : public EditorOnTheModule
{
protected:
	void open(const std::vector<std::string>& entries)
	{
		if (!std::getenv("DISPLAY"))
			GTEST_SKIP() << "needs an X server";
		oxuf.startupCount = -1;
		for (QV_HID_Packet stale; HID_Platform::Get().inbound.pop(stale);)
			;
		takenBefore = HID_Platform::Get().inboundTaken + HID_Platform::Get().inboundDropped;
		for (size_t k = 0; k < entries.size(); ++k)
		{
			ASSERT_EQ(channel.client.plug(entries[k]), static_cast<int>(k));
			units.push_back(channel.unit(static_cast<int>(k)));
		}
		if (!openWindow())
			GTEST_SKIP() << window->error();
		ASSERT_EQ(window->attach(), kResultOk);
		attached = true;
		Editor* editor = theEditor();
		ASSERT_TRUE(serveUntil([&] {
			return oxuf.numOpened == static_cast<int>(entries.size()) && oxuf.startupCount == -1 &&
			       editor->windowState().connectedState && served();
		}));
		ASSERT_TRUE(oxuf.follow) << "Auto Select is on by default";
		e = editor;
	}
	void TearDown() override
	{
		if (attached)
		{
			EXPECT_EQ(window->remove(), kResultOk);
		}
		EditorOnTheModule::TearDown();
	}
	// Every report the units sent has been taken in by the editor.
	bool served() const
	{
		uint64_t sent = 0;
		for (const auto& unit : units)
		{
			if (unit->pendingReports() != 0)
				return false;
			sent += unit->reportsTaken();
		}
		const HID_Platform& hid = HID_Platform::Get();
		return sent == hid.inboundTaken + hid.inboundDropped - takenBefore;
	}
	// The unit at index i of the link's list.
	std::shared_ptr<nbsim::SimUnit> unitAt(int i) { return channel.unit(channel.numberAt(i)); }

	ControlChannel channel;
	std::vector<std::shared_ptr<nbsim::SimUnit>> units;
	uint64_t takenBefore = 0;
	bool attached = false;
	Editor* e = nullptr;
};

// A pedal sensed on the other unit's second jack, which that unit says may be
// followed: the window follows it to that unit and jack, the unit is told the
// jack before it answers, and once its answers are in, the window and the
// unit agree on the jack; INVERT then reaches that jack.
TEST_F(AutoSelectInTheWindow, APedalSensedOnAnotherUnitIsFollowedToItsJack)
{
	open({"OXQ2:1", "OXQ:2"});
	if (!e)
		return;
	const int other = 1 - oxuf.curDevice;
	const auto unit = unitAt(other);
	ASSERT_NE(unit, nullptr);
	unit->clearReceived();
	// Auto Select waits for the quiet period after the last header.
	ASSERT_TRUE(serveUntil([] { return !autoWait.active || !autoWait.test(); }));
	channel.client.inject(channel.numberAt(other), {0x81, 1, 0, 0, 4, 1, 0, 0, 1});
	ASSERT_TRUE(serveUntil([&] {
		return oxuf.curDevice == other && receivedCommand(unit, 1, 2) && !e->windowState().awaitingJackType &&
		       served();
	}));
	EXPECT_EQ(oxuf.curJack, 1);
	EXPECT_EQ(unit->selectedJack(), 1);
	EXPECT_EQ(e->views().device->header.selectedJack, 1);
	int selects = 0;
	for (const nbsim::Report& r : unit->received())
	{
		selects += r[0] == 76;
		if (r[0] == 1)
		{
			EXPECT_EQ(selects, 1) << "command 1 before the jack was told";
		}
	}

	auto* invert = listedControl<QVTextButton>(*e, "invertButton", 0);
	ASSERT_NE(invert, nullptr);
	unit->clearReceived();
	invert->setValue(1.f);
	e->jackPage().valueChanged(invert);
	ASSERT_TRUE(serveUntil([&] { return receivedCommand(unit, 22); }));
	for (const nbsim::Report& r : unit->received())
	{
		if (r[0] == 22)
		{
			EXPECT_EQ(r[1], unit->selectedJack()) << "INVERT for another jack than the unit's";
		}
	}
	EXPECT_EQ(oxuf.curJack, unit->selectedJack());
}

// The OXQ2's pedal sweeps and the OXIO's switch on its second jack is pressed
// every second. Each press selects the OXIO on that jack; the OXQ2 takes the
// window back; the OXIO's answers to its selection, arriving then, select it
// neither again nor on the OXQ2's jack.
TEST_F(AutoSelectInTheWindow, AUnitsAnswersToItsSelectionDoNotSelectItAgain)
{
	open({"OXQ2:1+0=sweep", "OXIO:2+1=presses"});
	if (!e)
		return;
	const auto oxio = units[1];
	const auto selections = [&] {
		int n = 0;
		for (const nbsim::Report& r : oxio->received())
			n += r[0] == 1 && r[1] == 2;
		return n;
	};
	oxio->clearReceived();
	ASSERT_TRUE(serveUntil([&] { return selections() >= 4; }));
	const std::vector<nbsim::Report> received = oxio->received();
	for (size_t i = 0; i < received.size(); ++i)
	{
		const nbsim::Report& r = received[i];
		if (r[0] == 76)
		{
			EXPECT_EQ(r[1], 1) << "the OXIO told a jack where nothing moved";
		}
		if (r[0] == 1 && r[1] == 2)
		{
			EXPECT_TRUE(i > 0 && received[i - 1][0] == 76 && received[i - 1][1] == 1)
			    << "a selection of the OXIO without the jack its switch names";
		}
	}
}

// A unit that notes, on the units' clock, when it was selected (command 1
// with byte 1 = 2, picked).
class SelectionTimingUnit : public nbsim::SimUnit
{
public:
	using SimUnit::SimUnit;
	std::vector<nbsim::SimTime> selectedAt() const
	{
		std::lock_guard<std::mutex> lock(timesLock);
		return times;
	}

protected:
	void handleHostReport(const nbsim::Report& report) override
	{
		if (report[0] == 1 && report[1] == 2)
		{
			std::lock_guard<std::mutex> lock(timesLock);
			times.push_back(nbsim::simNow());
		}
		SimUnit::handleHostReport(report);
	}

private:
	mutable std::mutex timesLock;
	std::vector<nbsim::SimTime> times;
};

// Two OXQ2s whose pedals sweep all the time (jack 1 of the first, jack 3 of
// the second), nothing touched: Auto Select takes them in turn, one
// selection per quiet period. On the units' clock over four seconds, the
// selections they received lie apart (not in bursts a few milliseconds
// apart), each after the one command 76 naming the swept jack.
TEST_F(EditorOnTheModule, TwoSweepingUnitsAreSelectedOncePerQuietPeriod)
{
	nbsim::SimControl control; // plays the pedals
	std::vector<std::shared_ptr<SelectionTimingUnit>> units;
	for (const int jack : {1, 3})
	{
		nbsim::SimUnitConfig config;
		config.modelType = nbsim::simModelByCode("OXQ2")->type;
		config.colour = jack;
		units.push_back(std::make_shared<SelectionTimingUnit>(config));
		ASSERT_GE(control.adopt(units.back(), {{jack, "sweep"}}), 0);
		nbsim::plug(units.back());
	}
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_EQ(window->attach(), kResultOk);
	Editor& e = *theEditor();
	ASSERT_TRUE(serveUntil(
	    [&] { return oxuf.numOpened == 2 && oxuf.startupCount == -1 && e.windowState().connectedState; }));
	ASSERT_TRUE(oxuf.follow) << "Auto Select is on by default";

	const nbsim::SimTime start = nbsim::simNow();
	ASSERT_TRUE(serveUntil([&] { return nbsim::simNow() - start > std::chrono::seconds(4); }));
	std::vector<nbsim::SimTime> selections;
	for (size_t k = 0; k < units.size(); ++k)
	{
		const std::vector<nbsim::SimTime> times = units[k]->selectedAt();
		EXPECT_FALSE(times.empty()) << "unit " << k << " never selected";
		selections.insert(selections.end(), times.begin(), times.end());
		const std::vector<nbsim::Report> received = units[k]->received();
		for (size_t i = 0; i < received.size(); ++i)
			if (received[i][0] == 1 && received[i][1] == 2)
			{
				EXPECT_TRUE(i > 0 && received[i - 1][0] == 76 && received[i - 1][1] == (k == 0 ? 1 : 3))
				    << "unit " << k << " selected without the swept jack just before";
			}
	}
	std::sort(selections.begin(), selections.end());
	// Half the quiet period: the commands reach the units a little later
	// than the editor sends them, by however long the link takes.
	const auto apart = std::chrono::microseconds(autoWait.wait / 2);
	for (size_t i = 1; i < selections.size(); ++i)
		EXPECT_GE(selections[i] - selections[i - 1], apart)
		    << "selections " << i - 1 << " and " << i << " within "
		    << std::chrono::duration_cast<std::chrono::milliseconds>(selections[i] - selections[i - 1])
		           .count()
		    << " ms";
	ASSERT_EQ(window->remove(), kResultOk);
}

// The count of commands `code` the unit has received.
long commandsReceived(const std::shared_ptr<nbsim::SimUnit>& unit, int code)
{
	const auto got = unit->received();
	return std::count_if(got.begin(), got.end(), [code](const nbsim::Report& r) { return r[0] == code; });
}

// How the current unit changes from outside during an edit of unit 0's
// page: unit 0 pulled (the OXQ takes index 0 and becomes current), or the
// OXQ's pedal swept with Auto Select on.
struct EditorOnTheModule::UnitChange
{
	const char* name;
	bool pull;
};

// What an edit across a change of unit works with: the channel, the input
// and the two units of its window, the editor, and the reports the link had
// taken in before the units came.
struct EditorOnTheModule::HeldEdit
{
	ControlChannel& channel;
	TestSupport::XTestInput& input;
	uint64_t takenBefore;
	std::shared_ptr<nbsim::SimUnit> first, second;
	Editor& e;
	// Unit 0's jack page shown, settled, with `control` seen on it.
	bool settledWith(const QVExt& control) const
	{
		return oxuf.numOpened == 2 && oxuf.startupCount == -1 && e.windowState().connectedState &&
		       oxuf.curDevice == 0 && control.getCanSee() && oxuf.refreshCountdown == -1 &&
		       oxuf.resizeSettleCountdown == -1;
	}
};

// For each change of unit in turn, a first run: an OXQ2 (unit 0) and an OXQ
// (unit 1) plugged through the control channel, Auto Select on, and the
// window attached on top at (100, 100), where `edit` holds its edit across
// the change; then the view removed and the units gone. Skipped without a
// window.
void EditorOnTheModule::acrossEachUnitChange(const std::function<void(const UnitChange&, HeldEdit&)>& edit)
{
	if (!std::getenv("DISPLAY"))
		GTEST_SKIP() << "needs an X server";
	const UnitChange changes[] = {{"unit 0 pulled", true},
	                              {"the other unit's pedal swept, Auto Select on", false}};
	TestSupport::InputLock lock;
	TestSupport::XTestInput input;
	ASSERT_TRUE(input.valid());
	for (const UnitChange& change : changes)
	{
		SCOPED_TRACE(change.name);
		ControlChannel channel;
		std::filesystem::remove(home + "/.QuartzVale/MIDI_ONDIX/MIDI_ONDIX.cfg");
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
		oxuf.startupCount = -1;
		oxuf.follow = 1;
		HID_Platform& hid = HID_Platform::Get();
		for (QV_HID_Packet stale; hid.inbound.pop(stale);)
			;
		const uint64_t takenBefore = hid.inboundTaken + hid.inboundDropped;
		ASSERT_EQ(channel.client.plug("OXQ2:1"), 0);
		ASSERT_EQ(channel.client.plug("OXQ:2"), 1);
		if (!openWindow())
			GTEST_SKIP() << window->error();
		ASSERT_EQ(window->attach(), kResultOk);
		input.placeOnTop(window->windowId(), 100, 100);
		HeldEdit held{channel, input, takenBefore, channel.unit(0), channel.unit(1), *theEditor()};
		edit(change, held);
		if (HasFatalFailure())
			return;
		ASSERT_EQ(window->remove(), kResultOk);
		dropViewAndLink();
	}
}

// A drag of the curve's point A on unit 0's jack page held through the
// mouse while the current unit changes from outside: unit 0 pulled (the
// OXQ takes index 0 and becomes current), or the OXQ's pedal swept with
// Auto Select on. The OXQ never gets the drag's commands 28 and 29: the
// pull ends the drag, and Auto Select waits for the release, so that the
// whole drag lands on unit 0; then it follows the sweep.
TEST_F(EditorOnTheModule, ACurveDragHeldAcrossAUnitChangeStaysOnItsUnit)
{
	acrossEachUnitChange([&](const UnitChange& change, HeldEdit& held) {
		TestSupport::XTestInput& input = held.input;
		Editor& e = held.e;
		VSTGUI::CFrame* frame = e.getFrame();
		auto* curve = pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve);
		ASSERT_NE(curve, nullptr);
		ASSERT_TRUE(serveUntil([&] { return held.settledWith(*curve); }));
		if (!curve->isCurveOn())
		{
			clickOn(input, curve);
			ASSERT_TRUE(serveUntil([&] { return curve->isCurveOn() && !curve->isDirty(); }));
		}
		int ox = 0, oy = 0;
		ASSERT_TRUE(input.windowOrigin(window->windowId(), ox, oy));
		// The pointer over the curve first: it places its points as it draws.
		VSTGUI::CRect shown = curve->getViewSize();
		curve->translateToGlobal(shown);
		input.moveTo(ox + static_cast<int>(shown.getCenter().x), oy + static_cast<int>(shown.getCenter().y));
		input.sync();
		ASSERT_TRUE(serveUntil([&] { return frame->getHoverView() == curve && !curve->isDirty(); }));
		VSTGUI::CPoint at = curve->pointOnScreen(curve->getPointA());
		curve->localToFrame(at);
		const auto moveTo = [&](double dx, double dy) {
			at.offset(dx, dy);
			input.moveTo(ox + static_cast<int>(at.x), oy + static_cast<int>(at.y));
			input.sync();
		};
		// Each step of the drag is taken in once unit 0 has its command 28.
		const auto dragOnFirst = [&] {
			const long before = commandsReceived(held.first, 28);
			moveTo(3, -4);
			return serveUntil([&] { return commandsReceived(held.first, 28) > before; });
		};

		moveTo(0, 0);
		input.press(1);
		input.sync();
		ASSERT_TRUE(serveUntil([&] { return e.editInProgress(); }));
		for (int step = 0; step < 3; ++step)
			ASSERT_TRUE(dragOnFirst()) << "the drag reached unit 0 at step " << step;

		if (change.pull)
		{
			held.channel.client.requests({"unplug 0"});
			ASSERT_TRUE(serveUntil([&] { return oxuf.numOpened == 1 && !e.editInProgress(); }))
			    << "the pull left the drag on";
			for (int step = 0; step < 3; ++step)
				moveTo(3, -4);
		}
		else
		{
			const long selectionsBefore = commandsReceived(held.second, 1);
			ASSERT_TRUE(sweepTakenIn(held.channel.client, 1, {held.first, held.second}, held.takenBefore));
			for (int step = 0; step < 3; ++step)
				ASSERT_TRUE(dragOnFirst()) << "the drag after the sweep reached unit 0 at step " << step;
			EXPECT_EQ(oxuf.curDevice, 0) << "Auto Select switched during the drag";
			EXPECT_EQ(commandsReceived(held.second, 1), selectionsBefore);
		}
		input.release(1);
		input.sync();
		ASSERT_TRUE(inputTakenIn(input, e));
		EXPECT_EQ(commandsReceived(held.second, 28), 0) << "the drag reached the other unit";
		EXPECT_EQ(commandsReceived(held.second, 29), 0) << "the drag reached the other unit";
		if (!change.pull)
		{
			EXPECT_TRUE(serveUntil([&] { return oxuf.curDevice == 1 && receivedCommand(held.second, 1, 2); }))
			    << "Auto Select did not follow the sweep after the release";
		}
	});
}

// "99" typed into output 1's CC field of unit 0's jack page, then the
// current unit changed from outside before Return: unit 0 pulled (the entry
// is dropped, nothing sent), or the other unit's pedal swept with Auto
// Select on (the switch waits; Return sets unit 0's CC). The other unit's CC
// never changes.
TEST_F(EditorOnTheModule, TypingHeldAcrossAUnitChangeStaysOnItsUnit)
{
	acrossEachUnitChange([&](const UnitChange& change, HeldEdit& held) {
		TestSupport::XTestInput& input = held.input;
		Editor& e = held.e;
		auto* box = pageControl<QVStackedNumericTextEdit>(e, ControlTag::kNumber, 0);
		ASSERT_NE(box, nullptr);
		QVBasicNumbericTextEdit* field = box->field;
		ASSERT_TRUE(serveUntil([&] { return held.settledWith(*field); }));
		ASSERT_TRUE(typedIntoEntry(input, e, field, "99"));

		if (change.pull)
		{
			held.channel.client.requests({"unplug 0"});
			ASSERT_TRUE(serveUntil([&] { return oxuf.numOpened == 1 && !e.editInProgress(); }))
			    << "the pull left the entry open";
		}
		else
		{
			ASSERT_TRUE(sweepTakenIn(held.channel.client, 1, {held.first, held.second}, held.takenBefore));
			EXPECT_EQ(oxuf.curDevice, 0) << "Auto Select switched while the field was typed into";
			EXPECT_NE(field->getPlatformTextEdit(), nullptr);
		}
		const long numbersBefore = commandsReceived(held.first, 15);
		ASSERT_TRUE(input.typeKeysym(0xFF0D)); // Return
		input.sync();
		ASSERT_TRUE(inputTakenIn(input, e));
		EXPECT_EQ(commandsReceived(held.second, 15), 0) << "the typed CC reached the other unit";
		if (!change.pull)
		{
			EXPECT_GT(commandsReceived(held.first, 15), numbersBefore) << "Return set no CC on unit 0";
			EXPECT_TRUE(serveUntil([&] { return oxuf.curDevice == 1 && receivedCommand(held.second, 1, 2); }))
			    << "Auto Select did not follow the sweep after Return";
		}
	});
}

// "Hihat Mode" picked on the OX's output 1 shows the threshold slider; the
// OX pulled, the OXB at firmware 2.7.2.0 becomes current, which has no
// threshold: its page shows no slider, and a drag where it stood sends the
// OXB no command 21.
TEST_F(EditorOnTheModule, TheThresholdSliderLeavesWithTheUnitThatHasOne)
{
	if (!std::getenv("DISPLAY"))
		GTEST_SKIP() << "needs an X server";
	TestSupport::InputLock lock;
	TestSupport::XTestInput input;
	ASSERT_TRUE(input.valid());
	ControlChannel channel;
	ASSERT_EQ(channel.client.plug("OX+0=0.5@600000"), 0);
	ASSERT_EQ(channel.client.plug("OXB@2.7.2.0"), 1);
	const auto ox = channel.unit(0);
	const auto oxb = channel.unit(1);
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_EQ(window->attach(), kResultOk);
	input.placeOnTop(window->windowId(), 100, 100);
	Editor& e = *theEditor();
	auto* picker = pageControl<QVOpenTileSelector>(e, ControlTag::kFunction, 0);
	auto* slider = pageControl<QVVertSlider>(e, ControlTag::kThreshold);
	ASSERT_TRUE(picker && slider);
	ASSERT_TRUE(serveUntil([&] {
		return oxuf.numOpened == 2 && oxuf.startupCount == -1 && e.windowState().connectedState &&
		       oxuf.curDevice == 0 && picker->getCanSee() && oxuf.refreshCountdown == -1 &&
		       oxuf.resizeSettleCountdown == -1;
	}));
	clickOn(input, picker);
	QVTileChoice* hiHat = nullptr;
	ASSERT_TRUE(serveUntil([&] {
		for (QVTileChoice* c = picker->firstChoice; c && !hiHat; c = c->next)
			if (c->value == 10 && c->tile && c->tile->isVisible() && e.views().openPopup)
				hiHat = c;
		return hiHat != nullptr;
	}));
	clickOn(input, hiHat->tile);
	ASSERT_TRUE(serveUntil([&] { return slider->isVisible() && receivedCommand(ox, 32); }));

	oxb->clearReceived();
	channel.client.requests({"unplug 0"});
	ASSERT_TRUE(
	    serveUntil([&] { return oxuf.numOpened == 1 && oxuf.curDevice == 0 && receivedCommand(oxb, 1); }));
	EXPECT_TRUE(serveUntil([&] { return !slider->isVisible(); })) << "the OXB's page shows the OX's slider";

	VSTGUI::CRect r = slider->getViewSize();
	slider->translateToGlobal(r);
	int x = 0, y = 0;
	ASSERT_TRUE(input.windowOrigin(window->windowId(), x, y));
	x += static_cast<int>(r.left + 0.1 * r.getWidth());
	y += static_cast<int>(r.getCenter().y);
	input.moveTo(x, y);
	input.press(1);
	input.sync();
	ASSERT_TRUE(serveUntil([&] { return e.editInProgress(); }));
	// Down and up again: the slider moves whatever value it stood at.
	for (const int dy : {8, 16, 24, 16, 8, 0, -8, -16, -24})
	{
		input.moveTo(x, y + dy);
		input.sync();
		window->runOnce(20);
	}
	input.release(1);
	input.sync();
	ASSERT_TRUE(inputTakenIn(input, e));
	EXPECT_EQ(commandsReceived(oxb, 21), 0) << "the OXB was sent a threshold";
	ASSERT_EQ(window->remove(), kResultOk);
}

// The release commands are queued at the removal, unit 1 first; the worker
// writes them while the removal waits, or on its next turns when the
// machine is slow.
TEST_F(EditorOnTheModule, RemovalReleasesEveryUnitLastFirst)
{
	auto first = plugUnit(2);
	auto second = plugUnit(3);
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_EQ(window->attach(), kResultOk);
	ASSERT_TRUE(serveUntil([&] { return theEditor()->windowState().connectedState && oxuf.numOpened == 2; }));
	uint16_t pid[2];
	{
		auto lock = HID_Platform::Get().lockDevices();
		pid[0] = HID_Platform::Get().deviceAt(0)->pid;
		pid[1] = HID_Platform::Get().deviceAt(1)->pid;
	}
	ASSERT_EQ(window->remove(), kResultOk);
	std::unique_lock<std::mutex> lock(releaseLock);
	EXPECT_TRUE(
	    releaseTaken.wait_for(lock, std::chrono::seconds(30), [] { return releasedPids.size() >= 2; }));
	EXPECT_EQ(releasedPids, (std::vector<uint16_t>{pid[1], pid[0]}));
}

// The host's size is corrected on the next tick and then stays.
TEST_F(EditorOnTheModule, HostResizeIsAnsweredWithTheFiveByThreeSize)
{
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_EQ(window->attach(), kResultOk);
	ASSERT_EQ(window->resizeFromHost(1000, 1000), kResultTrue);
	ASSERT_TRUE(serveUntil([&] { return window->resizeRequests() == 1; }));
	EXPECT_EQ(window->windowWidth(), 1000);
	EXPECT_EQ(window->windowHeight(), 600);
	ViewRect size;
	view->getSize(&size);
	EXPECT_EQ(size.getWidth(), 1000);
	EXPECT_EQ(size.getHeight(), 600);
	// The resize settles (six ticks after the host's answer) and the window
	// is redrawn, without a further request.
	ASSERT_TRUE(serveUntil([] { return oxuf.resizeSettleCountdown == -1 && oxuf.refreshCountdown == -1; }));
	EXPECT_EQ(window->resizeRequests(), 1);
	EXPECT_EQ(oxuf.lastx, 1000);
	EXPECT_EQ(oxuf.lasty, 600);
	// A minimised host window: nothing changes.
	EXPECT_EQ(window->resizeFromHost(0, 0), kResultOk);
	view->getSize(&size);
	EXPECT_EQ(size.getWidth(), 1000);
	EXPECT_EQ(size.getHeight(), 600);
	EXPECT_EQ(window->resizeRequests(), 1);
}

// The host's top window given a new size from outside (the user's drag, a
// window manager): the host offers it to the view, which keeps 5:3 and asks
// for that size; the editor then fills the window to its edges.
TEST_F(EditorOnTheModule, TopWindowResizedFromOutsideResizesTheEditor)
{
	std::filesystem::remove(home + "/.QuartzVale/MIDI_ONDIX/MIDI_ONDIX.cfg"); // opens at 500 x 300
	if (!openWindow())
		GTEST_SKIP() << window->error();
	TestSupport::XTestInput x;
	ASSERT_TRUE(x.valid());
	ASSERT_EQ(window->attach(), kResultOk);
	const std::string folder = test_support::programPath(NB_EDITOR_PICTURE_DIR).string();
	// Nothing of the black host window shows near the right and bottom
	// edges once the editor has drawn itself (its own rim is black: the
	// samples lie a few pixels inside).
	const auto blackAtEdges = [&](int width, int height) {
		const int inset = 3 * width / 500;
		const int right = width - 1 - inset, bottom = height - 1 - inset;
		int black = 0;
		for (int i = 0; i < 20; ++i)
		{
			black += x.pixel(window->windowId(), right, inset + (bottom - inset) * i / 19) == 0;
			black += x.pixel(window->windowId(), inset + (right - inset) * i / 19, bottom) == 0;
		}
		return black;
	};
	// The user sees the window before dragging its edge.
	ASSERT_TRUE(serveUntil([&] { return blackAtEdges(500, 300) == 0; }));
	const struct
	{
		int width, height;   // given to the top window
		int editor, editorH; // the editor's size, and the window's after its answer
	} rows[] = {{1000, 600, 1000, 600}, {800, 800, 800, 480}, {700, 300, 500, 300}, {600, 360, 600, 360}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
		x.resizeWindow(window->windowId(), row.width, row.height);
		ASSERT_TRUE(serveUntil([&] {
			ViewRect size;
			view->getSize(&size);
			return size.getWidth() == row.editor && size.getHeight() == row.editorH &&
			       window->windowWidth() == row.editor && window->windowHeight() == row.editorH &&
			       oxuf.resizeSettleCountdown == -1 && oxuf.refreshCountdown == -1;
		}));
		int w = 0, h = 0;
		ASSERT_TRUE(x.windowSize(window->windowId(), w, h));
		EXPECT_EQ(w, row.editor);
		EXPECT_EQ(h, row.editorH);
		EXPECT_EQ(oxuf.lastx, row.editor);
		EXPECT_EQ(oxuf.lasty, row.editorH);
		EXPECT_TRUE(serveUntil([&] { return blackAtEdges(row.editor, row.editorH) == 0; }))
		    << blackAtEdges(row.editor, row.editorH) << " black of 40";
		// For the picture: the manual icons, drawn afresh at the new scale.
		ASSERT_TRUE(serveUntil([&] {
			Editor& e = *theEditor();
			return e.views().artwork->mSVG_PDF_MANUAL.isBuilt() &&
			       e.views().artwork->mSVG_PDF_MANUAL2.isBuilt() &&
			       (!e.views().manualButton || !e.views().manualButton->isDirty());
		}));
		window->runOnce(20);
		window->runOnce(20);
		EXPECT_TRUE(window->saveScreenshot(folder + "/editor-outside-resize-" + std::to_string(row.width) +
		                                   "x" + std::to_string(row.height) + ".png"));
	}
	ASSERT_EQ(window->remove(), kResultOk);
}

// The stored size reaches the editor 5:3 and within a screen, whatever the
// configuration file says.
TEST_F(EditorOnTheModule, StoredSizeOpensFiveByThreeWithinAScreen)
{
	const std::string config = home + "/.QuartzVale/MIDI_ONDIX/MIDI_ONDIX.cfg";
	std::filesystem::create_directories(home + "/.QuartzVale/MIDI_ONDIX");
	const struct
	{
		const char* text;
		int width, height;
	} rows[] = {{"lastx;900\nlasty;300\n", 500, 300},
	            {"lastx;1000\nlasty;1000\n", 1000, 600},
	            {"lastx;16384\nlasty;9830\n", 7200, 4320}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.text);
		std::ofstream(config) << row.text;
		IPlugView* v = controller->createView("editor");
		ASSERT_NE(v, nullptr);
		ViewRect size;
		v->getSize(&size);
		EXPECT_EQ(size.getWidth(), row.width);
		EXPECT_EQ(size.getHeight(), row.height);
		EXPECT_FLOAT_EQ(editor->windowScale(), row.width / 500.f);
		v->release();
	}
	std::filesystem::remove(config);
}

// The handshake with one to four units through the worker: every unit's
// header reaches the chooser, the start-up completes and the current unit's
// version opens the gates (the Snapshot Manager from 2.7).
TEST_F(EditorOnTheModule, HandshakeWithOneToFourUnits)
{
	const struct
	{
		int units;
		std::array<std::int8_t, 4> version; // of unit 0, the current one
		nbsim::SimHeaderForm form;
		bool snapshots;
	} rows[] = {{1, {2, 9, 5, 17}, nbsim::SimHeaderForm::Summary94, true},
	            {2, {2, 6, 9, 9}, nbsim::SimHeaderForm::Header82, false},
	            {3, {2, 7, 0, 0}, nbsim::SimHeaderForm::Header82, true},
	            {4, {2, 8, 6, 3}, nbsim::SimHeaderForm::Summary94, true}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.units);
		// A first run: a view removed before (another test's, or the last
		// row's) saved its unit, jack and size for the next view to read.
		std::filesystem::remove(home + "/.QuartzVale/MIDI_ONDIX/MIDI_ONDIX.cfg");
		// The last row's units are gone: none of them is current.
		publishUnitKeys({});
		oxuf.curDevice = 0;
		oxuf.curJack = 1;
		for (int i = 0; i < row.units; ++i)
		{
			nbsim::SimUnitConfig config;
			config.modelType = i == 1 ? 0 : 3; // OXQ2, and an OX second
			config.colour = i;
			config.headerForm = row.form;
			config.pedalMask = 0x0B;
			if (i == 0)
				config.version = row.version;
			nbsim::plug(nbsim::SimUnit::create(config));
		}
		if (!openWindow())
			GTEST_SKIP() << window->error();
		ASSERT_EQ(window->attach(), kResultOk);
		Editor* e = theEditor();
		ASSERT_TRUE(serveUntil([&] {
			return oxuf.startupCount == -1 && e->windowState().connectedState && ver.load().major == 2 &&
			       e->views().deviceSelector->headerKnown[row.units - 1];
		})) << oxuf.startupCount
		    << " " << e->windowState().connectedState << " " << int(ver.load().major) << " "
		    << e->views().deviceSelector->headerKnown[0] << e->views().deviceSelector->headerKnown[1]
		    << e->views().deviceSelector->headerKnown[2] << e->views().deviceSelector->headerKnown[3]
		    << " opened " << oxuf.numOpened;
		EXPECT_EQ(oxuf.numOpened, row.units);
		EXPECT_EQ(oxuf.curDevice, 0);
		EXPECT_EQ(oxuf.curJack, 1);
		EXPECT_EQ(e->views().deviceSelector->current, 0);
		for (int i = 0; i < row.units; ++i)
			EXPECT_EQ(e->views().deviceSelector->headers[i].typeColour, (i == 1 ? 0 : 3) | i << 4) << i;
		EXPECT_EQ(e->views().device->header.modelType(), 3);
		EXPECT_EQ(ver.load().minor, row.version[1]);
		EXPECT_EQ(e->views().pageBar->snapshotButton->getCanSee(), row.snapshots);
		EXPECT_TRUE(e->views().device->jacks[1]->selected);
		if (row.form == nbsim::SimHeaderForm::Summary94)
		{
			for (int j = 0; j < 4; ++j)
				EXPECT_EQ(e->views().device->jacks[j]->pedalPresent, ((0x0B >> j) & 1) != 0) << j;
		}
		ASSERT_EQ(window->remove(), kResultOk);
		dropViewAndLink();
	}
}

// A view removed before it read its units' headers: the next view's
// start-up counts its own units and ends.
TEST_F(EditorOnTheModule, StartUpEndsAfterAViewRemovedDuringItsOwn)
{
	for (int i = 0; i < 3; ++i)
		nbsim::plug(nbsim::SimUnit::create(nbsim::SimUnitConfig{}));
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_EQ(window->attach(), kResultOk);
	// The worker counts the units; the run loop is not served, so the
	// editor reads no header before the view goes.
	ASSERT_TRUE(linkDid([] { return oxuf.startupCount == 3; }));
	ASSERT_EQ(window->remove(), kResultOk);
	dropViewAndLink();

	nbsim::plug(nbsim::SimUnit::create(nbsim::SimUnitConfig{}));
	ASSERT_TRUE(openWindow());
	ASSERT_EQ(window->attach(), kResultOk);
	EXPECT_TRUE(serveUntil([&] {
		return oxuf.startupCount == -1 && theEditor()->windowState().connectedState;
	})) << oxuf.startupCount;
	ASSERT_EQ(window->remove(), kResultOk);
	dropViewAndLink();
}

// The view removed with the unit connected, the link left running as a
// host leaves it, then a new view made and attached (a host that destroys
// the view with its window) or the same one attached again (a docked or
// hidden window): the unit, released at the removal, gets the handshake of
// a fresh open once, and the view reads its header.
TEST_F(EditorOnTheModule, AViewAfterARemovalConnectsTheUnitsStillOpen)
{
	for (const bool newView : {true, false})
	{
		SCOPED_TRACE(newView ? "a new view" : "the same view attached again");
		{
			std::lock_guard<std::mutex> lock(releaseLock);
			releasedPids.clear();
		}
		auto unit = plugUnit(1);
		if (!openWindow())
			GTEST_SKIP() << window->error();
		ASSERT_EQ(window->attach(), kResultOk);
		ASSERT_TRUE(serveUntil([&] {
			return oxuf.startupCount == -1 && theEditor()->windowState().connectedState &&
			       theEditor()->views().deviceSelector->headerKnown[0];
		}));
		ASSERT_EQ(window->remove(), kResultOk);
		if (newView)
		{
			window.reset();
			view->release();
			view = nullptr;
			ASSERT_TRUE(openWindow());
		}
		ASSERT_EQ(window->attach(), kResultOk);
		Editor& e = *theEditor();
		EXPECT_TRUE(serveUntil([&] {
			return e.views().deviceSelector->headerKnown[0] && oxuf.startupCount == -1 &&
			       e.windowState().connectedState && unit->pendingReports() == 0;
		})) << "opened "
		    << oxuf.numOpened << ", start-up " << oxuf.startupCount << ", worker "
		    << HID_Platform::Get().workerRunning();
		{
			std::lock_guard<std::mutex> lock(releaseLock);
			EXPECT_EQ(releasedPids.size(), 1u) << "released at the removal";
		}
		const std::vector<int> after = hidtest::codesSinceRelease(unit->received());
		EXPECT_EQ(std::count(after.begin(), after.end(), 76), 1) << "one handshake";
		EXPECT_EQ(std::count(after.begin(), after.end(), 1), 1) << "one handshake";
		EXPECT_EQ(oxuf.numOpened, 1);
		ASSERT_EQ(window->remove(), kResultOk);
		dropViewAndLink();
	}
}

// How many reports of this command the unit took.
long commandsTaken(const nbsim::SimUnit& unit, int code)
{
	const auto got = unit.received();
	return std::count_if(got.begin(), got.end(), [&](const nbsim::Report& r) { return r[0] == code; });
}

// "Test Results" on the firmware page of the first of two units, and before
// the editor's tick the second unit made current, or the first pulled: the
// tick asks the unit the page showed, wherever it is, or none once it left,
// and then opens no view and says why.
TEST_F(EditorOnTheModule, TestResultsAskTheUnitTheFirmwarePageShowed)
{
	for (const bool pulled : {false, true})
	{
		SCOPED_TRACE(pulled ? "its unit pulled" : "another unit current");
		nbsim::SimUnitConfig config;
		config.selfTests = {{"Supply", 500, 5.0f, 4.5f, false}};
		auto shown = nbsim::SimUnit::create(config);
		nbsim::plug(shown);
		auto other = plugUnit(2);
		if (!openWindow())
			GTEST_SKIP() << window->error();
		ASSERT_EQ(window->attach(), kResultOk);
		Editor& e = *theEditor();
		ASSERT_TRUE(serveUntil([&] {
			return oxuf.startupCount == -1 && e.windowState().connectedState && oxuf.numOpened == 2;
		}));
		ASSERT_EQ(oxuf.curDevice, 0);
		oxuf.pageRequest = kPageFirmware;
		ASSERT_TRUE(serveUntil([&] { return e.views().firmwarePage != nullptr; }));
		FirmwareUpdater& page = *e.views().firmwarePage;
		const UnitKey key = page.shownUnitKey();
		ASSERT_EQ(unitIndexOf(key), 0);

		// As the page's "Test Results" button reports a click.
		auto* button = new VSTGUI::CControl(VSTGUI::CRect(0, 0, 10, 10), &page, ControlTag::kSelfTestResult);
		page.valueChanged(button);
		button->forget();
		if (pulled)
		{
			nbsim::unplug(shown);
			ASSERT_TRUE(linkDid([&] { return unitIndexOf(key) < 0; }));
		}
		else
			ASSERT_TRUE(makeUnitCurrent(unitKeyAt(1)));
		if (pulled)
		{
			EXPECT_TRUE(serveUntil([&] {
				auto* notice = e.notice().view();
				return notice &&
				       std::string(notice->pendingText[0] ? notice->pendingText : notice->getText().data()) ==
				           "Test not run: the unit has been disconnected";
			}));
			EXPECT_EQ(e.views().testResultView, nullptr);
		}
		else
		{
			EXPECT_TRUE(serveUntil(
			    [&] { return e.views().testResultView && e.views().testResultView->numResults == 1; }));
			EXPECT_EQ(commandsTaken(*shown, UnitCommand::kSelfTest), 1);
		}
		EXPECT_EQ(commandsTaken(*other, UnitCommand::kSelfTest), 0) << "the unit current at the tick";
		ASSERT_EQ(window->remove(), kResultOk);
		dropViewAndLink();
	}
}

// The self-test: the tick opens the result view and sends command 119; the
// unit's rows arrive through the dispatch, each in its own cell.
TEST_F(EditorOnTheModule, SelfTestRowsReachTheResultView)
{
	nbsim::SimUnitConfig config;
	config.selfTests = {{"Supply", 500, 5.0f, 4.5f, false}, {"Jack 2 sense", 90, 0.9f, 0.5f, true}};
	nbsim::plug(nbsim::SimUnit::create(config));
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_EQ(window->attach(), kResultOk);
	Editor& e = *theEditor();
	ASSERT_TRUE(serveUntil([&] { return oxuf.startupCount == -1 && e.windowState().connectedState; }));
	e.firmwareRun().askSelfTest(BoundUnit(currentUnitKey())); // as the firmware page's click binds it
	ASSERT_TRUE(
	    serveUntil([&] { return e.views().testResultView && e.views().testResultView->numResults == 2; }));
	EXPECT_STREQ(e.views().testResultView->results[0].name, "Supply");
	EXPECT_EQ(e.views().testResultView->results[0].flags, TestResult::kShown | TestResult::kFinished);
	EXPECT_STREQ(e.views().testResultView->results[1].name, "Jack 2 sense");
	EXPECT_EQ(e.views().testResultView->results[1].flags,
	          TestResult::kShown | TestResult::kFinished | TestResult::kFailed);
	EXPECT_EQ(e.views().testResultView->results[1].value, 90u);
	ASSERT_EQ(window->remove(), kResultOk);
}

// Without the host's run loop the view does not attach and no worker starts.
TEST_F(EditorOnTheModule, NoRunLoopNoWindowNoWorker)
{
	if (!openWindow(false))
		GTEST_SKIP() << window->error();
	EXPECT_NE(window->attach(), kResultOk);
	EXPECT_FALSE(window->isAttached());
	EXPECT_FALSE(HID_Platform::Get().workerRunning());
	EXPECT_EQ(oxuf.editorOpen, 0);
}

// The monitor with 20 events of a simulated unit's script (scroll bar,
// newest row lit, filter options open) and the SysEx editor with a red and a
// green mark, in the window at 500 x 300 and at 1000 x 600: pictures in the
// build folder for review (editor-monitor-x1.png, editor-sysex-x2.png, ...).
TEST_F(EditorOnTheModule, PicturesOfTheMonitorAndTheSysExEditor)
{
	plugUnit(0);
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_EQ(window->attach(), kResultOk);
	ASSERT_TRUE(serveUntil([&] { return theEditor()->windowState().connectedState; }));
	Editor& e = *theEditor();
	const std::string folder = test_support::programPath(NB_EDITOR_PICTURE_DIR).string();
	auto settle = [&](int width, int height) {
		window->resizeFromHost(width, height);
		return serveUntil([&] {
			return window->windowWidth() == width && oxuf.resizeSettleCountdown == -1 &&
			       oxuf.refreshCountdown == -1;
		});
	};
	for (const auto& [width, height, suffix] : {std::tuple{500, 300, "x1"}, std::tuple{1000, 600, "x2"}})
	{
		ASSERT_TRUE(settle(width, height));
		e.showPage(kPageMonitor, -1);
		QV_MIDI_Monitor* page = e.views().monitorPage;
		ASSERT_NE(page, nullptr);
		if (!page->filterOptions)
		{
			page->configureButton->setValue(1.f);
			page->valueChanged(page->configureButton);
		}
		// The script's first and middle SysEx parts are not listed.
		nbsim::SimMonitorScript script;
		while (page->eventList->eventCount < 20)
		{
			const auto report = script.next();
			for (int i = 0; i < report[2] && page->eventList->eventCount < 20; ++i)
			{
				const MIDIEvent event = MIDIEvent::read(report.data() + 4 + 8 * i);
				if (event.status != 0xF0 || event.value2 == 0 || event.value2 == 1)
					page->takeEvent(event);
			}
		}
		// The store builds an artwork when it is first drawn.
		ASSERT_TRUE(serveUntil([&] {
			return e.views().artwork->mSVG_FILTER.isBuilt() && e.views().artwork->mSVG_USB_PORT.isBuilt() &&
			       e.views().artwork->mSVG_MIDI_PORT.isBuilt() &&
			       e.views().artwork->mSVG_USB_B_PORT.isBuilt() && !page->isDirty() &&
			       !page->eventList->isDirty();
		}));
		// One more event, drawn lit (for 100 ms) in the picture.
		page->takeEvent(MIDIEvent::read(script.next().data() + 4));
		ASSERT_TRUE(serveUntil([&] { return !page->eventList->isDirty(); }));
		EXPECT_TRUE(window->saveScreenshot(folder + "/editor-monitor-" + suffix + ".png"));

		e.showPage(kPageMain, -1);
		const PageContext context{
		    QVDrawTools::getSmallerRect(e.views().layout->getViewSize(), 0.93, 0.83712, 8),
		    e.windowScale(),
		    &e,
		    e.views().tipMan,
		    e.views().helpView,
		    e.views().artwork};
		OX_SysEx_Editor* sysex = makeSysExEditor(context);
		e.getFrame()->addView(sysex);
		const uint8_t message[] = {0x43, 0xD0, 0x92, 0x12};
		sysex->setSysEx(message, sizeof message);
		window->runOnce(20);
		window->runOnce(20);
		EXPECT_TRUE(window->saveScreenshot(folder + "/editor-sysex-" + suffix + ".png"));
		e.getFrame()->removeView(sysex);
	}
}

// The values of command 110 (monitoring) a unit has received, in order.
std::vector<float> monitoringTold(const std::shared_ptr<nbsim::SimUnit>& unit)
{
	std::vector<float> values;
	for (const nbsim::Report& r : unit->received())
		if (r[0] == 110)
		{
			float value = 0.f;
			std::memcpy(&value, r.data() + 4, sizeof value);
			values.push_back(value);
		}
	return values;
}

bool streams(const std::shared_ptr<nbsim::SimUnit>& unit)
{
	std::uint64_t sent = 0;
	return unit->monitoring(sent);
}

// Is the view in the window, and it and every container around it visible?
bool shownInWindow(const VSTGUI::CView* view)
{
	if (!view || !view->getFrame())
		return false;
	for (const VSTGUI::CView* v = view; v; v = v->getParentView())
		if (!v->isVisible())
			return false;
	return true;
}

// Units plugged through the control channel and one made current by a click
// on its icon (`open`), in our host's window at the top of the screen; each
// unit's monitored MIDI is a note on its own channel (unit k on channel
// k + 1), so that a row of the monitor tells which unit sent it.
class UnitsInTheWindow : public EditorOnTheModule
{
protected:
	void SetUp() override
	{
		EditorOnTheModule::SetUp();
		if (!std::getenv("DISPLAY"))
			GTEST_SKIP() << "needs an X server";
		ASSERT_TRUE(input.valid());
	}
	void TearDown() override
	{
		close();
		EditorOnTheModule::TearDown();
	}

	// The units of `entries`, then those of `made` (units a case built), are
	// plugged through the channel, numbered in that order.
	void open(const std::vector<std::string>& entries, int current,
	          const std::vector<std::shared_ptr<nbsim::SimUnit>>& made = {})
	{
		std::filesystem::remove(home + "/.QuartzVale/MIDI_ONDIX/MIDI_ONDIX.cfg");
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
		HID_Platform& hid = HID_Platform::Get();
		for (QV_HID_Packet stale; hid.inbound.pop(stale);)
			;
		takenBefore = hid.inboundTaken + hid.inboundDropped;
		channel = std::make_unique<ControlChannel>();
		units.clear();
		for (size_t k = 0; k < entries.size() + made.size(); ++k)
		{
			const int n = static_cast<int>(k);
			if (k < entries.size())
			{
				ASSERT_EQ(channel->client.plug(entries[k]), n);
			}
			else
			{
				ASSERT_EQ(channel->control.adopt(made[k - entries.size()]), n);
				nbsim::plug(made[k - entries.size()]);
			}
			channel->client.midi(n, "on " + std::to_string(n + 1) + " 60 100");
			units.push_back(channel->unit(n));
		}
		ASSERT_TRUE(openWindow());
		ASSERT_EQ(window->attach(), kResultOk);
		input.placeOnTop(window->windowId(), 100, 100);
		e = theEditor();
		const int count = static_cast<int>(units.size());
		ASSERT_TRUE(serveUntil([&] {
			return oxuf.numOpened == count && oxuf.startupCount == -1 && showsIcons(count) && served();
		}));
		if (current != 0)
		{
			clickOn(input, e->views().deviceSelector->icons[current]);
			// Shown once its header draws its picture.
			ASSERT_TRUE(
			    serveUntil([&] { return oxuf.curDevice == current && e->showsCurrentUnit() && served(); }));
		}
	}
	void close()
	{
		if (window && e && e->isAttached())
		{
			EXPECT_EQ(window->remove(), kResultOk);
		}
		if (view)
			dropViewAndLink();
		channel.reset();
		e = nullptr;
	}
	// A fresh view of the controller in a new window, the link kept, as a
	// host that destroys the view with its window does.
	void reopen()
	{
		window.reset();
		view->release();
		view = nullptr;
		ASSERT_TRUE(openWindow());
		ASSERT_EQ(window->attach(), kResultOk);
		input.placeOnTop(window->windowId(), 100, 100);
		e = theEditor();
	}

	bool showsIcons(int n) const
	{
		const OndixSelector& chooser = *e->views().deviceSelector;
		for (int i = 0; i < 4; ++i)
			if (chooser.icons[i]->getCanSee() != (i < n && n > 1))
				return false;
		return n < 2 || !chooser.relayout;
	}
	bool served() const { return allServed(units, takenBefore); }
	// Connected to `n` units that have answered, the window showing the
	// current unit's picture, laid out, and every command written.
	bool settledOn(int n) const
	{
		return oxuf.numOpened == n && oxuf.startupCount == -1 && showsIcons(n) && e->showsCurrentUnit() &&
		       oxuf.refreshCountdown == -1 && oxuf.resizeSettleCountdown == -1 && served() &&
		       outq.settledCount() == outq.queuedCount();
	}
	void openMonitor()
	{
		clickOn(input, e->views().midiActivity->monitorButton);
		const auto shown = units[static_cast<size_t>(channel->numberAt(oxuf.curDevice))];
		ASSERT_TRUE(serveUntil([&] { return e->views().monitorPage && streams(shown); }));
	}
	// The channel's number of the unit the monitor page shows; -1 when the
	// page is closed.
	int shownByMonitor() { return e && e->views().monitorPage ? channel->numberAt(oxuf.curDevice) : -1; }
	// Settled, and only the unit the page shows (if any) streams.
	bool streamsOnlyShown()
	{
		const int shown = shownByMonitor();
		for (size_t k = 0; k < units.size(); ++k)
			if (units[k] && streams(units[k]) != (static_cast<int>(k) == shown))
				return false;
		return oxuf.startupCount == -1 && served();
	}

	// What the user opens over the jack page: output 0's mode or behaviour
	// menu, or the pedal-type picker.
	enum class Menu
	{
		mode,
		behaviour,
		pedalType
	};
	QVOpenTileSelector* opener(Menu menu) const
	{
		switch (menu)
		{
		case Menu::mode:
			return pageControl<QVOpenTileSelector>(*e, ControlTag::kFunction, 0);
		case Menu::behaviour:
			return pageControl<QVOpenTileSelector>(*e, ControlTag::kBehaviour, 0);
		case Menu::pedalType:
			break;
		}
		return pageControl<QVOpenTileSelector>(*e, ControlTag::kPedalType);
	}
	QVTileSelector* grid(Menu menu) const
	{
		return menu == Menu::pedalType ? e->views().pedalTypePopup : e->views().openPopup;
	}
	// The menu opened by a click on its opener, its tiles laid out.
	bool openMenu(Menu menu)
	{
		QVOpenTileSelector* button = opener(menu);
		if (!button || !shownInWindow(button))
			return false;
		clickOn(input, button);
		return serveUntil([&] {
			const QVTileSelector* shown = grid(menu);
			return shown && shownInWindow(shown) && !tiles(*shown).empty() && !shown->isDirty();
		});
	}
	// The tiles of a grid the window shows.
	std::vector<QVSelectorTile*> tiles(const QVTileSelector& shown) const
	{
		std::vector<QVSelectorTile*> found;
		for (VSTGUI::CView* view : editor_test::windowViews(*e))
			if (auto* tile = dynamic_cast<QVSelectorTile*>(view);
			    tile && shown.isChild(tile, true) && shownInWindow(tile) && !tile->getViewSize().isEmpty())
				found.push_back(tile);
		return found;
	}

	TestSupport::InputLock lock;
	TestSupport::XTestInput input;
	std::unique_ptr<ControlChannel> channel;
	std::vector<std::shared_ptr<nbsim::SimUnit>> units;
	uint64_t takenBefore = 0;
	Editor* e = nullptr;
};

// The MIDI monitor open on the OXIOB4, then closed or left each way: the
// "off" (command 110 with 0.0) reaches the OXIOB4, wherever the list has put
// it, and no other unit; afterwards a unit streams only while the page shows
// it.
TEST_F(UnitsInTheWindow, EveryClosingOfTheMonitorEndsTheStreamAtItsUnit)
{
	const auto removed = [this] {
		ASSERT_EQ(window->remove(), kResultOk);
		EXPECT_FALSE(streams(units[2])) << "after the removal";
	};
	const struct
	{
		const char* name;
		std::function<void()> close;
	} rows[] = {{"the jack page chosen", [this] { clickOn(input, e->views().pageBar->editorButton); }},
	            {"another unit chosen", [this] { clickOn(input, e->views().deviceSelector->icons[1]); }},
	            {"the view removed and attached again",
	             [&] {
		             removed();
		             ASSERT_EQ(window->attach(), kResultOk);
	             }},
	            {"the view closed and another opened", [&] {
		             removed();
		             reopen();
	             }}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		open({"OXQ2:1", "OXIO:2", "OXIOB4:3"}, 2);
		openMonitor();
		for (const auto& unit : units)
			unit->clearReceived();

		row.close();
		ASSERT_TRUE(serveUntil([&] { return !streams(units[2]) && streamsOnlyShown(); }))
		    << "the monitor shows unit " << shownByMonitor();
		ASSERT_FALSE(monitoringTold(units[2]).empty());
		EXPECT_EQ(monitoringTold(units[2]).back(), 0.f);
		for (const int k : {0, 1})
			for (const float value : monitoringTold(units[static_cast<size_t>(k)]))
				EXPECT_NE(value, 0.f) << "unit " << k << " was told to stop a stream it never had";
		close();
	}
}

// The monitor opened again, after a pull, on another unit than the one that
// streamed: its rows are that unit's MIDI only.
TEST_F(UnitsInTheWindow, TheMonitorReopenedOnAnotherUnitListsOnlyItsEvents)
{
	open({"OXQ2:1", "OXIO:2", "OXIOB4:3"}, 2);
	openMonitor();
	channel->client.unplug(0);
	ASSERT_TRUE(serveUntil([&] { return oxuf.numOpened == 2 && streamsOnlyShown(); }));
	if (e->views().monitorPage)
		clickOn(input, e->views().pageBar->editorButton);
	ASSERT_TRUE(serveUntil([&] { return !e->views().monitorPage; }));
	const int shown = channel->numberAt(oxuf.curDevice);
	ASSERT_GE(shown, 0);
	openMonitor();
	const QV_MIDI_MonitorView& list = *e->views().monitorPage->eventList;
	ASSERT_TRUE(serveUntil([&] { return list.eventCount >= QV_MIDI_MonitorView::kRows; }));
	for (int32_t p = 0; p < list.eventCount; ++p)
		EXPECT_EQ(list.eventAt(p).channel, shown + 1) << "row " << p;
}

// The pedal picture's read-out belongs to the unit and jack it shows: a jack
// picked whose pedal sends nothing shows it cleared, as a fresh open does;
// another unit plugged or pulled leaves the current unit's read-out as it
// was.
TEST_F(UnitsInTheWindow, ThePedalReadOutFollowsTheShownJackOnly)
{
	const struct
	{
		const char* name;
		std::function<void()> change;
		bool cleared;
	} rows[] = {{"a silent jack picked", [this] { clickOn(input, e->views().device->jacks[1]); }, true},
	            {"another unit plugged",
	             [this] { units.push_back(channel->unit(channel->client.plug("OXIOB4:3"))); }, false},
	            {"another unit pulled", [this] { channel->client.unplug(1); }, false}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		open({"OXQ2:1+0=0.5@100", "OXIO:2"}, 0);
		Ped* ped = pageView<Ped>(*e);
		ASSERT_NE(ped, nullptr);
		ASSERT_TRUE(serveUntil([&] { return readOutTexts(*ped) == std::vector<std::string>{"64"}; }));
		const UnitKey shownUnit = unitKeyAt(oxuf.curDevice);
		const int openedBefore = oxuf.numOpened;

		row.change();
		bool everCleared = false;
		const auto watch = [&] {
			everCleared = everCleared || readOutTexts(*ped) != std::vector<std::string>{"64"};
		};
		ASSERT_TRUE(serveUntil([&] {
			watch();
			return (oxuf.numOpened != openedBefore || oxuf.curJack != 0) && oxuf.startupCount == -1 &&
			       showsIcons(oxuf.numOpened) && served();
		}));
		// A while more: the tick has taken every report in.
		for (int i = 0; i < 10; ++i)
		{
			window->runOnce(20);
			watch();
		}
		EXPECT_EQ(unitKeyAt(oxuf.curDevice), shownUnit);
		EXPECT_EQ(everCleared, row.cleared);
		if (row.cleared)
		{
			EXPECT_TRUE(std::all_of(std::begin(ped->readOuts), std::end(ped->readOuts),
			                        [](const char* text) { return text[0] == 0; }));
		}
		else
			EXPECT_EQ(readOutTexts(*ped), std::vector<std::string>{"64"});
		close();
	}
}

// A right click through the X server on a jack page control that carries
// help: the help strip is drawn at the click in the host's window, as the
// server holds its pixels (not only in a picture drawn apart).
TEST_F(EditorOnTheModule, RightClickDrawsTheHelpStripInTheWindow)
{
	if (!std::getenv("DISPLAY"))
		GTEST_SKIP() << "needs an X server";
	TestSupport::InputLock lock;
	TestSupport::XTestInput input;
	ASSERT_TRUE(input.valid());
	plugUnit(0);
	if (!openWindow())
		GTEST_SKIP() << window->error();
	ASSERT_EQ(window->attach(), kResultOk);
	Editor& e = *theEditor();
	// Away from the corner where other programs' windows open, on top.
	input.placeOnTop(window->windowId(), 100, 100);
	QVTextButton* button = pageControl<QVTextButton>(e, ControlTag::kCalibrate);
	ASSERT_NE(button, nullptr);
	ASSERT_TRUE(serveUntil([&] {
		return oxuf.startupCount == -1 && e.windowState().connectedState && button->getCanSee() &&
		       oxuf.refreshCountdown == -1 && oxuf.resizeSettleCountdown == -1 && !button->isDirty();
	}));
	ASSERT_NE(button->helpPage, 0);
	VSTGUI::CRect r = button->getViewSize();
	button->translateToGlobal(r);
	const int x = static_cast<int>(r.left + 0.3 * r.getWidth());
	const int y = static_cast<int>(r.bottom - 2);
	// The window's pixels around the click, as the server holds them: grey
	// levels (0..255) on a grid of every third pixel.
	struct Sample
	{
		int x, y;
		double grey;
	};
	const auto samples = [&] {
		std::vector<Sample> out;
		for (int px = x - 45; px <= x + 45; px += 3)
			for (int py = y - 30; py <= y; py += 3)
				if (const int64_t p = input.pixel(window->windowId(), px, py); p >= 0)
					out.push_back({px, py, (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3.0});
		return out;
	};
	// Until the window shows the button's light face.
	ASSERT_TRUE(serveUntil([&] {
		const int64_t p = input.pixel(window->windowId(), x, y - 3);
		return p >= 0 && (p & 0xFF) > 100;
	}));
	const std::vector<Sample> before = samples();
	int ox = 0, oy = 0;
	ASSERT_TRUE(input.windowOrigin(window->windowId(), ox, oy));
	input.moveTo(ox + x, oy + y);
	input.press(3);
	input.release(3);
	input.sync();
	ASSERT_TRUE(serveUntil(
	    [&] { return e.views().helpView->isShowing(button) && e.views().helpView->linkCount > 0; }));
	// Mean grey of the samples inside the strip, shrunk by its rounded edge.
	VSTGUI::CRect strip = e.views().helpView->stripRect();
	strip.inset(3, 3);
	const auto meanInStrip = [&](const std::vector<Sample>& from) {
		double sum = 0;
		int n = 0;
		for (const Sample& s : from)
			if (strip.pointInside(VSTGUI::CPoint(s.x, s.y)))
			{
				sum += s.grey;
				++n;
			}
		return n > 0 ? sum / n : -1.0;
	};
	const double under = meanInStrip(before);
	ASSERT_GT(under, 60) << "the page under the strip is light enough to tell";
	// The strip's body, black at 0.7 over the page, darkens it to under half.
	EXPECT_TRUE(serveUntil([&] { return meanInStrip(samples()) < 0.5 * under; }))
	    << "under " << under << ", now " << meanInStrip(samples());
	// With its manual icon, built on its first drawing.
	EXPECT_TRUE(serveUntil(
	    [&] { return e.views().artwork->mSVG_PDF_MANUAL.isBuilt() && !e.views().helpView->isDirty(); }));
	EXPECT_TRUE(window->saveScreenshot(test_support::programPath(NB_EDITOR_PICTURE_DIR).string() +
	                                   "/editor-help-strip.png"));
	ASSERT_EQ(window->remove(), kResultOk);
}

// Do the unit picture's jack views take clicks (all of them)?
bool jacksTakeClicks(Editor& e)
{
	for (const OndixJack* jack : e.views().device->jacks)
		if (!jack || !jack->getMouseEnabled())
			return false;
	return true;
}

// Does any icon the chooser shows take clicks; do all of them?
bool anIconTakesClicks(Editor& e)
{
	for (const DeviceIcon* icon : e.views().deviceSelector->icons)
		if (icon && icon->isVisible() && icon->getMouseEnabled())
			return true;
	return false;
}
bool iconsTakeClicks(Editor& e)
{
	for (const DeviceIcon* icon : e.views().deviceSelector->icons)
		if (icon && icon->isVisible() && !icon->getMouseEnabled())
			return false;
	return true;
}

// The value of the last command 5 (calibrate) a unit received; -1 for none.
float lastCalibrate(const nbsim::SimUnit& unit)
{
	float last = -1.f;
	for (const nbsim::Report& r : unit.received())
		if (r[0] == 5)
			last = hidtest::valueOf(r.data());
	return last;
}

// OXQs with a pedal in every jack (one, or colours 0, 1, 2 ... for more),
// their editor in our host's window at the top of the screen, settled on
// the first unit's jack 0; the clicks through XTEST.
class CalibrationInTheWindow : public EditorOnTheModule
{
protected:
	virtual int unitCount() const { return 1; }

	void SetUp() override
	{
		EditorOnTheModule::SetUp();
		if (!std::getenv("DISPLAY"))
			GTEST_SKIP() << "needs an X server";
		ASSERT_TRUE(input.valid());
		for (int colour = 0; colour < unitCount(); ++colour)
		{
			nbsim::SimUnitConfig config;
			config.colour = colour;
			units.push_back(nbsim::SimUnit::create(config));
			nbsim::plug(units.back());
		}
		unit = units[0];
		if (!openWindow())
			GTEST_SKIP() << window->error();
		ASSERT_EQ(window->attach(), kResultOk);
		bindTheWindow();
		ASSERT_EQ(oxuf.curJack, 0);
	}
	void TearDown() override
	{
		if (e)
		{
			EXPECT_EQ(window->remove(), kResultOk);
		}
		EditorOnTheModule::TearDown();
	}

	// The editor of the window attached now and its calibration controls,
	// settled.
	void bindTheWindow()
	{
		e = theEditor();
		input.placeOnTop(window->windowId(), 100, 100);
		calibrate = pageControl<QVTextButton>(*e, ControlTag::kCalibrate);
		kinds = pageControl<VSTGUI::CControl>(*e, ControlTag::kPedalKind);
		sense = pageControl<VSTGUI::CControl>(*e, ControlTag::kSensing);
		ASSERT_TRUE(calibrate && kinds && sense);
		ASSERT_TRUE(serveUntil([this] { return settled(); }));
	}

	// Connected to every unit, the start-up and the layout done, the chooser
	// showing them (for more than one), CALIBRATE shown.
	bool settled() const
	{
		const int n = static_cast<int>(units.size());
		const OndixSelector& chooser = *e->views().deviceSelector;
		return oxuf.startupCount == -1 && e->windowState().connectedState && calibrate->getCanSee() &&
		       oxuf.refreshCountdown == -1 && oxuf.resizeSettleCountdown == -1 && oxuf.numOpened == n &&
		       (n == 1 || (chooser.unitCount == n && chooser.getCanSee() && !chooser.relayout));
	}
	// The range shown and what the calibration locks taking no clicks.
	bool calibrating() const
	{
		return e->views().calibrationRange && calibrate->getValue() > 0.5f && !kinds->getMouseEnabled() &&
		       !sense->getMouseEnabled() && !e->views().deviceSelector->getMouseEnabled() &&
		       !jacksTakeClicks(*e) && !anIconTakesClicks(*e);
	}
	bool ended() const
	{
		return !e->views().calibrationRange && calibrate->getValue() < 0.5f && kinds->getMouseEnabled() &&
		       sense->getMouseEnabled() && e->views().deviceSelector->getMouseEnabled() &&
		       jacksTakeClicks(*e) && iconsTakeClicks(*e);
	}
	void clickCalibrate() { clickOn(input, calibrate); }

	// The unit at `index` of the link's list (each has its own product id).
	std::shared_ptr<nbsim::SimUnit> unitAt(int index)
	{
		uint16_t pid = 0;
		{
			auto lock = HID_Platform::Get().lockDevices();
			const hid_struct* entry = HID_Platform::Get().deviceAt(index);
			if (!entry || !entry->open)
				return nullptr;
			pid = entry->pid;
		}
		for (const auto& u : units)
			if (u->productId() == pid)
				return u;
		return nullptr;
	}
	// The window and the units agree: a unit's last command 5 is 1.0 exactly
	// while it is the current unit and the window shows its calibration.
	bool unitsAgree()
	{
		const bool on = calibrating();
		if (!on && !ended())
			return false;
		for (int i = 0; i < oxuf.numOpened; ++i)
		{
			const auto u = unitAt(i);
			if (!u || (lastCalibrate(*u) == 1.f) != (on && i == oxuf.curDevice))
				return false;
		}
		return true;
	}
	// No unit but `calibrated` received command 5 since its reports were
	// last cleared.
	bool noneButToldToCalibrate(const std::shared_ptr<nbsim::SimUnit>& calibrated) const
	{
		return std::all_of(units.begin(), units.end(),
		                   [&](const auto& u) { return u == calibrated || lastCalibrate(*u) == -1.f; });
	}
	// A click on the chooser's icon of unit `index`, the unit current once it
	// has been told.
	void pick(int index)
	{
		if (oxuf.curDevice == index)
			return;
		const auto picked = unitAt(index);
		ASSERT_NE(picked, nullptr);
		picked->clearReceived();
		clickOn(input, e->views().deviceSelector->icons[index]);
		ASSERT_TRUE(serveUntil([&] {
			return oxuf.curDevice == index && receivedCommand(picked, 1) && e->showsCurrentUnit() &&
			       settled();
		}));
	}

	TestSupport::InputLock lock;
	TestSupport::XTestInput input;
	std::vector<std::shared_ptr<nbsim::SimUnit>> units;
	std::shared_ptr<nbsim::SimUnit> unit;
	Editor* e = nullptr;
	QVTextButton* calibrate = nullptr;
	VSTGUI::CControl* kinds = nullptr;
	VSTGUI::CControl* sense = nullptr;
};

// Three of them.
class CalibrationAmongUnits : public CalibrationInTheWindow
{
protected:
	int unitCount() const override { return 3; }
};

// A pedal plugged or pulled on the current jack during a calibration ends it
// as a click on CALIBRATE does: the unit is told, the green range goes, and
// the pedal kinds, SENSE and the unit choice take clicks again. A pedal pulled from another
// jack leaves the current jack's calibration on.
TEST_F(CalibrationInTheWindow, APedalSensedOnTheJackEndsIt)
{
	// The unit's word that jack j has a pedal (1) or none (0), not followed.
	const auto sensed = [&](int jack, int pedal) {
		nbsim::Report report{
		    0x81, 0, 0, 1, 4, static_cast<std::uint8_t>(jack), 0, 0, static_cast<std::uint8_t>(pedal)};
		unit->inject(report);
	};
	const struct
	{
		const char* name;
		int jack, pedal;
	} rows[] = {{"pulled from the current jack", 0, 0},
	            {"sensed again on the current jack", 0, 1},
	            {"pulled from another jack", 1, 0}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		clickCalibrate();
		ASSERT_TRUE(serveUntil([this] { return calibrating(); }));
		sensed(row.jack, row.pedal);
		ASSERT_TRUE(
		    serveUntil([&] { return e->views().device->jacks[row.jack]->pedalPresent == (row.pedal != 0); }));
		if (row.jack == oxuf.curJack)
		{
			// The unit is told the end as well.
			EXPECT_TRUE(serveUntil([this] { return ended() && lastCalibrate(*unit) == 0.f; }));
			EXPECT_EQ(calibrate->getCanSee(), row.pedal != 0);
		}
		else
		{
			// The tick that took the report has served its requests: the
			// calibration goes on until CALIBRATE ends it.
			EXPECT_TRUE(calibrating());
			EXPECT_TRUE(calibrate->getCanSee());
			clickCalibrate();
			EXPECT_TRUE(serveUntil([this] { return ended(); }));
		}
		// The pedal back (a report that changes nothing would still wait in
		// the queue): CALIBRATE shows, off, ready for the next calibration.
		if (row.pedal == 0)
			sensed(row.jack, 1);
		ASSERT_TRUE(serveUntil([&] { return e->views().device->jacks[row.jack]->pedalPresent; }));
		EXPECT_TRUE(calibrate->getCanSee());
		EXPECT_TRUE(ended());
	}
}

// A calibration belongs to its jack: a click on another jack of the unit
// picture reaches nothing until CALIBRATE ends it, then picks that jack.
TEST_F(CalibrationInTheWindow, AJackClickedLeavesItOnItsJack)
{
	OndixJack* second = e->views().device->jacks[1];
	ASSERT_TRUE(second && second->getCanSee());
	clickCalibrate();
	ASSERT_TRUE(serveUntil([this] { return calibrating(); }));
	clickOn(input, second);
	// The click is in once the unit has answered a later request: CALIBRATE
	// off, which goes out after anything the jack click had sent.
	clickCalibrate();
	const auto calibrateCommands = [&] {
		const auto got = unit->received();
		return std::count_if(got.begin(), got.end(), [](const nbsim::Report& r) { return r[0] == 5; });
	};
	ASSERT_TRUE(serveUntil([&] { return ended() && calibrateCommands() == 2; }));
	EXPECT_EQ(oxuf.curJack, 0);
	EXPECT_FALSE(receivedCommand(unit, 76, 1));
	EXPECT_TRUE(calibrate->getCanSee());
	clickOn(input, second);
	EXPECT_TRUE(serveUntil([&] { return oxuf.curJack == 1 && receivedCommand(unit, 76, 1); }));
}

// The unit pulled during a calibration ends it: the no-device screen shows
// no range, and the unit plugged back comes with CALIBRATE off and nothing
// locked, as on a fresh open.
TEST_F(CalibrationInTheWindow, TheUnitPulledEndsIt)
{
	clickCalibrate();
	ASSERT_TRUE(serveUntil([this] { return calibrating(); }));
	nbsim::unplug(unit);
	ASSERT_TRUE(serveUntil([&] { return !e->windowState().connectedState; }));
	EXPECT_EQ(e->views().calibrationRange, nullptr);
	EXPECT_LT(calibrate->getValue(), 0.5f);
	EXPECT_FALSE(calibrate->getCanSee());

	nbsim::plug(unit);
	ASSERT_TRUE(serveUntil([this] { return settled(); }));
	EXPECT_TRUE(ended());
}

// The chooser's icons are locked with the rest of the unit choice: a click
// on another unit's icon during a calibration reaches nothing, and the end
// goes to the unit that calibrates; once it has ended the icon picks its
// unit.
TEST_F(CalibrationAmongUnits, TheChoosersIconsWaitForItsEnd)
{
	const auto first = unitAt(0);
	const auto second = unitAt(1);
	ASSERT_TRUE(first && second);
	second->clearReceived();
	clickCalibrate();
	ASSERT_TRUE(serveUntil([&] { return calibrating() && lastCalibrate(*first) == 1.f; }));
	clickOn(input, e->views().deviceSelector->icons[1]);
	// The icon's click is in once CALIBRATE, clicked after it, is answered.
	clickCalibrate();
	ASSERT_TRUE(serveUntil([&] { return ended() && lastCalibrate(*first) == 0.f; }));
	EXPECT_EQ(oxuf.curDevice, 0);
	EXPECT_EQ(e->views().deviceSelector->current, 0);
	EXPECT_FALSE(receivedCommand(second, 1)) << "the icon's unit was selected";
	EXPECT_EQ(lastCalibrate(*second), -1.f);
	pick(1);
	EXPECT_TRUE(unitsAgree());
}

// A unit pulled during a calibration: it goes on only while the unit told
// to calibrate is still the current unit. The calibrating unit pulled ends
// it in the window with nothing sent to the unit that takes its place; one
// pulled after it changes nothing; one pulled before it moves it up a place,
// where it stays current and calibrating.
TEST_F(CalibrationAmongUnits, APullEndsItUnlessItsUnitStaysCurrent)
{
	const struct
	{
		const char* name;
		int calibrating, pulled;
		bool goesOn; // the calibrating unit stays current
	} rows[] = {{"the calibrating first unit pulled", 0, 0, false},
	            {"the calibrating second unit pulled", 1, 1, false},
	            {"a unit after it pulled", 0, 2, true},
	            {"a unit before it pulled", 1, 0, true},
	            {"a unit before the calibrating last unit pulled", 2, 0, true}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		pick(row.calibrating);
		const auto calibrated = unitAt(row.calibrating);
		const auto pulled = unitAt(row.pulled);
		ASSERT_TRUE(calibrated && pulled);
		for (const auto& u : units)
			u->clearReceived();
		clickCalibrate();
		ASSERT_TRUE(serveUntil([&] { return calibrating() && lastCalibrate(*calibrated) == 1.f; }));
		nbsim::unplug(pulled);
		// Taken in by the tick (the chooser shows two) and answered.
		EXPECT_TRUE(serveUntil([&] {
			return oxuf.numOpened == 2 && e->views().deviceSelector->unitCount == 2 &&
			       oxuf.startupCount == -1 && unitsAgree();
		})) << "window "
		    << calibrating() << ", current " << oxuf.curDevice;
		EXPECT_EQ(calibrating(), row.goesOn);
		EXPECT_TRUE(noneButToldToCalibrate(calibrated));
		EXPECT_EQ(pulled->writesAfterRemoval(), 0u);

		// Back as before the row.
		if (calibrating())
		{
			clickCalibrate();
			ASSERT_TRUE(serveUntil([&] { return ended() && lastCalibrate(*calibrated) == 0.f; }));
		}
		nbsim::plug(pulled);
		ASSERT_TRUE(serveUntil([this] { return settled(); }));
	}
}

// The view removed during a calibration, whatever the host does next (the
// view attached again, a new view, the controller terminated and a new one
// made, as when the module is unloaded and loaded again): the unit that
// calibrates is told the end before the removal releases it, the others
// nothing; the next view shows no calibration, and its unit agrees.
TEST_F(CalibrationAmongUnits, TheViewRemovedEndsItAtItsUnitBeforeTheRelease)
{
	enum class Then
	{
		attachAgain,
		newView,
		newController
	};
	const struct
	{
		const char* name;
		Then then;
	} rows[] = {{"the view attached again", Then::attachAgain},
	            {"a new view", Then::newView},
	            {"the controller terminated and made anew", Then::newController}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		pick(1);
		const auto calibrated = unitAt(1);
		ASSERT_NE(calibrated, nullptr);
		for (const auto& u : units)
			u->clearReceived();
		clickCalibrate();
		ASSERT_TRUE(serveUntil([&] { return calibrating() && lastCalibrate(*calibrated) == 1.f; }));

		ASSERT_EQ(window->remove(), kResultOk);
		e = nullptr;
		ASSERT_TRUE(hidtest::waitFor([&] { return receivedCommand(calibrated, 0); })) << "never released";
		const std::vector<nbsim::Report> got = calibrated->received();
		const auto release = std::find_if(got.begin(), got.end(), [](const auto& r) { return r[0] == 0; });
		EXPECT_TRUE(std::any_of(got.begin(), release, [](const auto& r) {
			return r[0] == 5 && hidtest::valueOf(r.data()) == 0.f;
		})) << "no end before the release";
		EXPECT_EQ(lastCalibrate(*calibrated), 0.f);
		EXPECT_TRUE(noneButToldToCalibrate(calibrated));

		if (row.then != Then::attachAgain)
		{
			window.reset();
			view->release();
			view = nullptr;
		}
		if (row.then == Then::newController)
		{
			controller->terminate();
			controller->release();
			controller =
			    static_cast<Vst::IEditController*>(Notaboard::AGainController::createInstance(nullptr));
			ASSERT_EQ(controller->initialize(nullptr), kResultOk);
		}
		if (row.then != Then::attachAgain)
		{
			ASSERT_TRUE(openWindow());
		}
		ASSERT_EQ(window->attach(), kResultOk);
		bindTheWindow();
		EXPECT_TRUE(ended());
		EXPECT_TRUE(unitsAgree());
	}
}

// Three units of one model, the second (or the last) chosen, a unit pulled
// through the control channel: the chosen unit stays current at its new
// place, with its jack, while it is listed; the window shows it, the next
// edit reaches it, and its calibration goes on. The chosen unit itself
// pulled: the first unit is current, on jack 0.
TEST_F(UnitsInTheWindow, APullOfAnotherUnitLeavesTheChosenUnitCurrent)
{
	const struct
	{
		const char* name;
		int chosen, pulled;
		bool stays;
	} rows[] = {{"the second chosen, the first pulled", 1, 0, true},
	            {"the last chosen, the first pulled", 2, 0, true},
	            {"the second chosen and pulled", 1, 1, false}};
	const auto toldJack = [](const std::shared_ptr<nbsim::SimUnit>& u, int jack) {
		return receivedCommand(u, UnitCommand::kJackChanged, jack) ||
		       receivedCommand(u, UnitCommand::kSelectJack, jack);
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		open({"OXQ2:1", "OXQ2:2", "OXQ2:3"}, row.chosen);
		const auto chosen = units[static_cast<size_t>(row.chosen)];
		clickOn(input, e->views().device->jacks[2]);
		ASSERT_TRUE(serveUntil([&] { return oxuf.curJack == 2 && toldJack(chosen, 2) && served(); }));
		auto* calibrate = pageControl<QVTextButton>(*e, ControlTag::kCalibrate);
		ASSERT_NE(calibrate, nullptr);
		if (row.stays)
		{
			clickOn(input, calibrate);
			ASSERT_TRUE(
			    serveUntil([&] { return calibrate->getValue() > 0.5f && lastCalibrate(*chosen) == 1.f; }));
		}
		for (const auto& unit : units)
			unit->clearReceived();

		channel->client.unplug(row.pulled);
		ASSERT_TRUE(serveUntil([&] {
			return oxuf.numOpened == 2 && e->views().deviceSelector->unitCount == 2 &&
			       oxuf.startupCount == -1 && served();
		}));
		const int now = row.stays ? row.chosen : 0;
		EXPECT_EQ(channel->numberAt(oxuf.curDevice), now) << "the current unit";
		EXPECT_EQ(oxuf.curJack, row.stays ? 2 : 0);
		EXPECT_EQ(e->views().deviceSelector->current, oxuf.curDevice.load()) << "the chooser's mark";
		const auto shown = units[static_cast<size_t>(now)];
		EXPECT_EQ(e->views().device->header.colour(), shown->image()[2] >> 4) << "the picture's unit";
		if (row.stays)
		{
			EXPECT_GT(calibrate->getValue(), 0.5f) << "the calibration was ended by the pull";
			EXPECT_NE(lastCalibrate(*chosen), 0.f) << "its unit was told the end";
			clickOn(input, calibrate);
			EXPECT_TRUE(serveUntil([&] { return lastCalibrate(*chosen) == 0.f; })) << "its end at its unit";
		}

		// The next edit reaches the unit the window shows, and only it.
		for (const auto& unit : units)
			unit->clearReceived();
		clickOn(input, e->views().device->jacks[1]);
		EXPECT_TRUE(serveUntil([&] { return oxuf.curJack == 1 && toldJack(shown, 1) && served(); }));
		for (size_t k = 0; k < units.size(); ++k)
		{
			if (static_cast<int>(k) != now && static_cast<int>(k) != row.pulled)
			{
				EXPECT_FALSE(toldJack(units[k], 1)) << "unit " << k;
			}
		}
		close();
	}
}

// The monitor open on the second unit stays, streaming, when the first one
// is pulled.
TEST_F(UnitsInTheWindow, TheMonitorStaysWithItsUnitWhenAnEarlierOneIsPulled)
{
	open({"OXQ2:1", "OXQ2:2", "OXQ2:3"}, 1);
	openMonitor();
	for (const auto& unit : units)
		unit->clearReceived();
	channel->client.unplug(0);
	ASSERT_TRUE(serveUntil([&] { return oxuf.numOpened == 2 && oxuf.startupCount == -1 && served(); }));
	EXPECT_NE(e->views().monitorPage, nullptr);
	EXPECT_EQ(shownByMonitor(), 1);
	EXPECT_TRUE(streamsOnlyShown());
	for (const float value : monitoringTold(units[1]))
		EXPECT_NE(value, 0.f) << "its stream was ended";
}

// The monitor open on an OXQ2 that is pulled: the OXIO made current is asked
// to stream only once its version is known to be 2.7 or later; below, it is
// told nothing and the page closes.
TEST_F(UnitsInTheWindow, AUnitMadeCurrentByAPullStreamsOnlyOnceItsFirmwareIsKnownToStream)
{
	const struct
	{
		const char* entry;
		int major, minor, patch, build;
		bool streams;
	} rows[] = {{"OXIO:2@2.6.0.7", 2, 6, 0, 7, false},
	            {"OXIO:2@2.7.0.0", 2, 7, 0, 0, true},
	            {"OXIO:2@2.9.5.17", 2, 9, 5, 17, true}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.entry);
		open({"OXQ2:1", row.entry}, 0);
		openMonitor();
		const auto oxio = units[1];
		for (const auto& unit : units)
			unit->clearReceived();

		channel->client.unplug(0);
		const auto itsVersionTaken = [&] {
			const versionInfo v = ver.load();
			return v.major == row.major && v.minor == row.minor && v.patch == row.patch &&
			       v.build == row.build;
		};
		ASSERT_TRUE(serveUntil([&] {
			return oxuf.numOpened == 1 && oxuf.startupCount == -1 && itsVersionTaken() &&
			       (e->views().monitorPage != nullptr) == row.streams && streams(oxio) == row.streams &&
			       served();
		})) << "the monitor shows unit "
		    << shownByMonitor();
		EXPECT_EQ(channel->numberAt(oxuf.curDevice), 1) << "the current unit";
		EXPECT_EQ(monitoringTold(oxio), row.streams ? std::vector<float>{1.f} : std::vector<float>{});
		close();
	}
}

// One OXQ2 on jack 0's page, Auto Select on: output 1's CC number dragged
// with the mouse held, or typed into before Return, while jack 1 becomes
// active (its pedal swept, also as old entries below firmware 2.8, or its
// switch pressed). The window stays on jack 0 under the held edit, the unit
// is told no other jack, and every CC the edit sends names jack 0; once the
// edit is over, jack 1 is followed.
TEST_F(UnitsInTheWindow, AnEditHeldOnAJackStaysOnItsJack)
{
	const struct
	{
		const char* name;
		const char* entry;
		bool typed;
		const char* script; // jack 1's pedal; none: its switch pressed
	} rows[] = {{"dragged, the pedal swept", "OXQ2:1", false, "sweep"},
	            {"dragged, the switch pressed", "OXQ2:1", false, nullptr},
	            {"typed into, the pedal swept", "OXQ2:1", true, "sweep"},
	            {"typed into, the switch pressed", "OXQ2:1", true, nullptr},
	            {"dragged, the pedal swept, firmware below 2.8", "OXQ2:1@2.7.2.0", false, "sweep"}};
	const auto shownJack = [&](const std::shared_ptr<nbsim::SimUnit>& unit) {
		EXPECT_EQ(oxuf.curJack, 0) << "the window followed jack 1 under the edit";
		const OndixJack* const* jacks = e->views().device->jacks;
		EXPECT_TRUE(jacks[0]->selected && !jacks[1]->selected) << "the unit picture marks another jack";
		EXPECT_EQ(unit->selectedJack(), 0) << "the unit was told another jack";
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		open({row.entry}, 0);
		const auto unit = units[0];
		auto* box = pageControl<QVStackedNumericTextEdit>(*e, ControlTag::kNumber, 0);
		ASSERT_NE(box, nullptr);
		QVBasicNumbericTextEdit* field = box->field;
		ASSERT_TRUE(serveUntil([&] {
			return oxuf.curJack == 0 && field->getCanSee() && !e->windowState().awaitingJackType &&
			       oxuf.refreshCountdown == -1 && oxuf.resizeSettleCountdown == -1 &&
			       (!autoWait.active || !autoWait.test());
		}));
		const auto numbers = [&] { return commandsReceived(unit, JackCommand::kNumber); };
		// Jack 1 active, and the editor has taken in what it reported.
		const auto jackOneActive = [&] {
			const uint64_t before = unit->reportsTaken();
			if (row.script)
				channel->client.pedal(0, 1, row.script);
			else
				channel->client.inject(0, {0x81, 0, 0, 0, 0x10, 1, 0, 0, 1});
			const uint64_t reports = row.script ? 6 : 1;
			return serveUntil([&] { return unit->reportsTaken() >= before + reports && served(); });
		};
		unit->clearReceived();

		VSTGUI::CRect r = field->getViewSize();
		field->translateToGlobal(r);
		int x = 0, y = 0;
		ASSERT_TRUE(input.windowOrigin(window->windowId(), x, y));
		x += static_cast<int>(r.getCenter().x);
		y += static_cast<int>(r.getCenter().y);
		if (row.typed)
		{
			ASSERT_TRUE(typedIntoEntry(input, *e, field, "99"));
		}
		else
		{
			input.moveTo(x, y);
			input.press(1);
			input.sync();
			ASSERT_TRUE(serveUntil([&] { return e->editInProgress(); }));
		}

		ASSERT_TRUE(jackOneActive()) << "jack 1's reports were not taken in";
		shownJack(unit);
		if (!row.typed)
		{
			// Each step of the drag is taken in once the unit has its CC.
			for (int step = 1; step <= 3; ++step)
			{
				const long before = numbers();
				input.moveTo(x, y - 6 * step);
				input.sync();
				EXPECT_TRUE(serveUntil([&] { return numbers() > before; })) << "no CC at step " << step;
			}
		}
		ASSERT_TRUE(serveUntil([&] { return outq.settledCount() == outq.queuedCount() && served(); }));
		EXPECT_TRUE(e->editInProgress()) << "the edit ended before its release";
		shownJack(unit);
		for (const nbsim::Report& report : unit->received())
			if (report[0] == UnitCommand::kSelectJack)
			{
				EXPECT_EQ(report[1], 0) << "a jack told under the held edit";
			}

		if (row.typed)
		{
			ASSERT_TRUE(input.typeKeysym(0xFF0D)); // Return
		}
		else
			input.release(1);
		input.sync();
		ASSERT_TRUE(inputTakenIn(input, *e));
		EXPECT_GT(numbers(), 0) << "the edit reached no unit";
		for (const nbsim::Report& report : unit->received())
			if (report[0] == JackCommand::kNumber)
			{
				EXPECT_EQ(report[1], 0) << "a CC for another jack";
			}

		// The edit over, jack 1's next activity is followed.
		if (!row.script)
		{
			ASSERT_TRUE(jackOneActive());
		}
		EXPECT_TRUE(serveUntil([&] {
			return oxuf.curJack == 1 && receivedCommand(unit, UnitCommand::kSelectJack, 1);
		})) << "jack 1 was not followed after the edit";
		close();
	}
}

// Two OXQ2s whose pedals sweep all the time around an OXIO whose switch is
// pressed and released now and then, Auto Select on: each press makes the
// OXIO current before the sweeping units have received three selections
// more (one per quiet period), though a sweep reports in every period.
TEST_F(UnitsInTheWindow, ASwitchPressedBesideTwoSweepingUnitsIsSelected)
{
	open({"OXQ2:1", "OXIO:2", "OXQ2:3"}, 0);
	channel->client.pedal(0, 1, "sweep");
	channel->client.pedal(2, 3, "sweep");
	const auto oxio = units[1];
	const auto selections = [&](const std::shared_ptr<nbsim::SimUnit>& unit) {
		const auto got = unit->received();
		return std::count_if(got.begin(), got.end(),
		                     [](const nbsim::Report& r) { return r[0] == 1 && r[1] == 2; });
	};
	const auto sweepsSelected = [&] { return selections(units[0]) + selections(units[2]); };
	for (int round = 0; round < 4; ++round)
	{
		SCOPED_TRACE("press " + std::to_string(round));
		// A sweeping unit current, as it is almost all the time.
		ASSERT_TRUE(serveUntil([&] {
			const int current = channel->numberAt(oxuf.curDevice);
			return current == 0 || current == 2;
		}));
		oxio->clearReceived();
		const uint64_t before = oxio->reportsTaken();
		channel->client.inject(1, {0x81, 0, 0, 0, 0x10, 1, 0, 0, 1});
		ASSERT_TRUE(serveUntil([&] { return oxio->reportsTaken() > before; })) << "the press was not read";
		const long sweepsBefore = sweepsSelected();
		channel->client.inject(1, {0x81, 0, 0, 0, 0x11, 1});
		bool shown = false;
		ASSERT_TRUE(serveUntil([&] {
			shown = shown || channel->numberAt(oxuf.curDevice) == 1;
			return (shown && receivedCommand(oxio, 1, 2)) || sweepsSelected() - sweepsBefore > 2;
		}));
		EXPECT_TRUE(shown && receivedCommand(oxio, 1, 2))
		    << "the OXIO was not selected; the sweeping units were, " << sweepsSelected() - sweepsBefore
		    << " times";
	}
}

// A menu of unit 0's jack 1 open over the window (an output's mode menu, the
// behaviour menu of a footswitch, the pedal-type picker), beside a second
// OXQ2, and unit 0 pulled through the channel; then a click on one of its
// tiles, or where it was: between the link's new list, which makes the
// second unit current, and the editor's tick that takes it (the tick held,
// as a host's loop late with its timers holds it); after that tick, before
// the unit made current has answered (the link's read of its answer held);
// or once the window has settled. The menu closes without a word at that
// tick, and the unit that stayed gets nothing of the pick, nor is it
// changed by the click before it settled (on the tile, or on the pulled
// unit's page still drawn where the tile was); once settled, the click
// lands on that unit's own page, whose control there takes it.
TEST_F(UnitsInTheWindow, APickOnAMenuWhoseUnitWasPulledReachesNoUnit)
{
	enum class Click
	{
		beforeTheTick,
		beforeItsAnswer,
		settled
	};
	const Click clicks[] = {Click::beforeTheTick, Click::beforeItsAnswer, Click::settled};
	const char* const clickNames[] = {"clicked before the tick",
	                                  "clicked before the unit made current answered",
	                                  "clicked in the settled window"};
	const struct
	{
		const char* name;
		Menu menu;
		std::vector<int> codes; // the commands its pick sends (a behaviour in the old form is a mode)
		int choice;             // the tile clicked; -1: the first one offered but the shown one
	} menus[] = {
	    {"the mode menu", Menu::mode, {JackCommand::kFunction}, -1},
	    {"the behaviour menu", Menu::behaviour, {JackCommand::kBehaviour, JackCommand::kFunction}, -1},
	    {"the pedal-type picker", Menu::pedalType, {JackCommand::kPedalKind}, kPedalTripleSwitch},
	};
	const auto sends = [](const std::vector<int>& codes, int code) {
		return std::find(codes.begin(), codes.end(), code) != codes.end();
	};
	for (const auto& menu : menus)
		for (const Click click : clicks)
		{
			SCOPED_TRACE(menu.name);
			SCOPED_TRACE(clickNames[static_cast<int>(click)]);
			nbsim::SimUnitConfig config;
			config.modelType = nbsim::simModelByCode("OXQ2")->type;
			config.colour = 2;
			const auto stayed = std::make_shared<HeldReadUnit>(config);
			open({"OXQ2:1"}, 0, {stayed});
			ASSERT_EQ(channel->numberAt(oxuf.curDevice), 0);
			clickOn(input, e->views().device->jacks[1]);
			ASSERT_TRUE(serveUntil(
			    [&] { return oxuf.curJack == 1 && units[0]->selectedJack() == 1 && settledOn(2); }));
			if (menu.menu == Menu::behaviour)
			{
				// A footswitch chosen on the pedal bar: its outputs have a behaviour.
				auto* kinds = pageControl<PedSelector>(*e, ControlTag::kPedalKind);
				ASSERT_TRUE(kinds && shownInWindow(kinds));
				VSTGUI::CRect box = kinds->hitBoxes[kPedalFootswitch];
				kinds->translateToGlobal(box);
				clickAt(input, box.getCenter());
				ASSERT_TRUE(
				    serveUntil([&] { return shownInWindow(opener(Menu::behaviour)) && settledOn(2); }));
			}
			ASSERT_TRUE(openMenu(menu.menu));
			// The tile: not on a control of the page that sends a command of
			// the pick itself (the pedal bar sends a pedal kind, Link a
			// behaviour), where a click once the menu has gone would be the
			// user's act on the new page.
			QVSelectorTile* tile = nullptr;
			const std::vector<VSTGUI::CView*> views = editor_test::windowViews(*e);
			for (QVSelectorTile* offered : tiles(*grid(menu.menu)))
			{
				const VSTGUI::CPoint at = centreOf(offered);
				const bool overTheCommand = std::any_of(views.begin(), views.end(), [&](VSTGUI::CView* v) {
					auto* control = dynamic_cast<VSTGUI::CControl*>(v);
					VSTGUI::CRect r = v->getViewSize();
					v->translateToGlobal(r);
					return control && sends(menu.codes, control->getTag()) && shownInWindow(v) &&
					       r.pointInside(at);
				});
				const bool wanted = menu.choice < 0 ? offered->value != opener(menu.menu)->selectedValue
				                                    : offered->value == menu.choice;
				if (offered->enabled && wanted && !overTheCommand)
				{
					tile = offered;
					break;
				}
			}
			ASSERT_NE(tile, nullptr) << "no tile to click";
			// The pointer on the tile, where it stays.
			ASSERT_TRUE(moveTo(input, centreOf(tile)));
			input.sync();
			ASSERT_TRUE(serveUntil([&] {
				VSTGUI::CView* hover = e->getFrame()->getHoverView();
				return hover && (hover == tile || tile->isChild(hover, true));
			}));
			const std::vector<std::uint8_t> memory = stayed->image();
			const UnitKey stayedKey = unitKeyAt(1);
			for (const auto& unit : units)
				unit->clearReceived();

			bool said = false;
			const auto watch = [&] { said = said || e->notice().view() != nullptr; };
			HeldReadUnit::LetGo letGo = stayed->letGoAtTheEnd();
			switch (click)
			{
			case Click::beforeTheTick:
				e->getIdleTimer()->stop();
				channel->client.unplug(0);
				ASSERT_TRUE(linkDid([&] { return currentUnitKey() == stayedKey; }));
				break;
			case Click::beforeItsAnswer:
				stayed->holdFirstReadOnce([stayedKey] { return currentUnitKey() == stayedKey; });
				channel->client.unplug(0);
				ASSERT_TRUE(stayed->readHeld());
				ASSERT_TRUE(serveUntil([&] {
					watch();
					return oxuf.numOpened == 1 && oxuf.openedChanged == -1;
				})) << "the editor did not take the list";
				EXPECT_EQ(grid(menu.menu), nullptr) << "the menu outlived its unit";
				break;
			case Click::settled:
				channel->client.unplug(0);
				ASSERT_TRUE(serveUntil([&] {
					watch();
					return settledOn(1);
				}));
				EXPECT_EQ(grid(menu.menu), nullptr) << "the menu outlived its unit";
				break;
			}
			input.click();
			input.sync();
			const bool taken = pointedAt(input, *e, e->views().device->jacks[0]);
			if (click == Click::beforeTheTick)
				e->getIdleTimer()->start();
			letGo.reset();
			ASSERT_TRUE(taken) << "the click was not taken in";

			ASSERT_TRUE(serveUntil([&] {
				watch();
				return settledOn(1);
			}));
			ASSERT_TRUE(inputTakenIn(input, *e));
			watch();
			for (const int code : menu.codes)
				EXPECT_EQ(commandsReceived(stayed, code), 0)
				    << "the unit that stayed took the pick: " << code;
			if (click != Click::settled)
			{
				EXPECT_EQ(stayed->image(), memory) << "the unit that stayed changed";
			}
			EXPECT_EQ(grid(menu.menu), nullptr);
			EXPECT_FALSE(e->overlays().holdsWindow());
			EXPECT_FALSE(said) << "a menu closes without a word";
			close();
		}
}

// The OXQ2 shown beside an OXIO, the pointer on jack 3 of its picture, which
// the OXIO does not have; the OXQ2 is pulled through the channel, and the
// editor takes the list that makes the OXIO current before the OXIO answers
// (the link's read of its answer held): the window still shows the OXQ2's
// picture, and a click on its jack 3 reaches no unit. Once the OXIO's own
// picture is drawn, a click on its jack reaches it.
TEST_F(UnitsInTheWindow, AJackClickedOnThePictureOfAPulledUnitReachesNoUnit)
{
	nbsim::SimUnitConfig config;
	config.modelType = nbsim::simModelByCode("OXIO")->type;
	config.colour = 2;
	const auto oxio = std::make_shared<HeldReadUnit>(config);
	open({"OXQ2:1"}, 0, {oxio});
	ASSERT_EQ(channel->numberAt(oxuf.curDevice), 0) << "the OXQ2 shown";
	ASSERT_TRUE(serveUntil([&] { return settledOn(2); }));
	const int jack = oxuf.curJack;
	ASSERT_NE(jack, 3);
	const UnitKey oxioKey = unitKeyAt(1 - oxuf.curDevice);
	oxio->clearReceived();

	// The link's first read once its list makes the OXIO current held:
	// nothing the OXIO answers to that list's greeting is taken in.
	oxio->holdFirstReadOnce([oxioKey] { return currentUnitKey() == oxioKey; });
	channel->client.unplug(0);
	HeldReadUnit::LetGo letGo = oxio->letGoAtTheEnd();
	ASSERT_TRUE(oxio->readHeld());
	ASSERT_TRUE(serveUntil([&] { return oxuf.numOpened == 1 && oxuf.openedChanged == -1; }))
	    << "the editor did not take the list";
	OndixJack* third = e->views().device->jacks[3];
	ASSERT_TRUE(third && shownInWindow(third)) << "the OXQ2's picture was not left";
	ASSERT_TRUE(pointedAt(input, *e, third));
	input.click();
	input.sync();
	ASSERT_TRUE(pointedAt(input, *e, e->views().device->jacks[0])) << "the click was not taken in";
	EXPECT_EQ(oxuf.curJack, jack) << "the window took the old picture's jack";
	letGo.reset();

	ASSERT_TRUE(serveUntil([&] { return settledOn(1); }));
	for (const nbsim::Report& r : oxio->received())
	{
		EXPECT_FALSE((r[0] == UnitCommand::kSelectJack || r[0] == UnitCommand::kJackChanged) && r[1] == 3)
		    << "the OXIO took jack 3 by command " << static_cast<int>(r[0]);
	}
	clickOn(input, e->views().device->jacks[1]);
	EXPECT_TRUE(serveUntil([&] {
		return oxuf.curJack == 1 && receivedCommand(oxio, UnitCommand::kSelectJack, 1);
	})) << "a click on the OXIO's own picture did not reach it";
}

// A menu open over unit 0 (the pedal-type picker, an output's mode menu)
// while a pedal sweeps at the other unit, Auto Select on: the window stays
// on unit 0 and the menu stays open; once the user closes it by its opener,
// the sweep selects the other unit.
TEST_F(UnitsInTheWindow, AutoSelectWaitsWhileAMenuIsOpen)
{
	const struct
	{
		const char* name;
		Menu menu;
	} rows[] = {{"the pedal-type picker", Menu::pedalType}, {"the mode menu", Menu::mode}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		open({"OXQ2:1", "OXQ2:2"}, 0);
		ASSERT_TRUE(oxuf.follow) << "Auto Select is on by default";
		ASSERT_TRUE(openMenu(row.menu));
		const auto other = units[1];
		other->clearReceived();

		ASSERT_TRUE(sweepTakenIn(channel->client, 1, units, takenBefore));
		EXPECT_EQ(channel->numberAt(oxuf.curDevice), 0) << "Auto Select moved the window under the menu";
		EXPECT_FALSE(receivedCommand(other, 1, 2)) << "the sweeping unit was selected";
		EXPECT_NE(grid(row.menu), nullptr) << "the menu was lost";

		clickOn(input, opener(row.menu));
		ASSERT_TRUE(serveUntil([&] { return !grid(row.menu); }));
		EXPECT_TRUE(serveUntil([&] {
			return channel->numberAt(oxuf.curDevice) == 1 && receivedCommand(other, 1, 2);
		})) << "the sweep was not followed once the menu closed";
		close();
	}
}

} // namespace
