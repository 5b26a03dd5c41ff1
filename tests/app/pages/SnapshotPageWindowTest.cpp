// The snapshot page in the editor made by the controller, in the host's X11
// window on a simulated unit: five snapshots with the selected row's icons,
// a message, and the name dialog open, at 500 x 300 and 1000 x 600; a
// refused load's reason at both sizes. The window pictures go to
// NB_SCREENSHOT_DIR when it is set.
#include "host/EditorHost.h"

#include "app/editor/Editor.h"
#include "app/editor/jackpage/JackPage.h"
#include "app/pages/ConfirmName.h"
#include "app/pages/PresetList.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QVNotification.h"
#include "core/hid/HID_Platform.h"
#include "core/hid/HidNotify.h"
#include "core/link/UnitCommands.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/state/SharedState.h"
#include "module/AGainController.h"
#include "module/ModuleLifecycle.h"
#include "platform/gui/CFrame.h"
#include "sim/SimUnit.h"
#include "sim/SimUsbDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/time.h>

using namespace Steinberg;
using NotaboardHost::EditorWindow;

namespace {

namespace fs = std::filesystem;

class SnapshotPageWindow : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char pattern[] = "/tmp/nb-snapshot-window-XXXXXX";
		home = mkdtemp(pattern);
		setenv("HOME", home.c_str(), 1);
		QV_Paths::Get().forget();
		presetPath[0] = '\0';
		const std::string stubs = home + "/bin";
		fs::create_directories(stubs);
		std::ofstream(stubs + "/amidi") << "#!/bin/sh\nexit 0\n";
		fs::permissions(stubs + "/amidi", fs::perms::owner_all);
		setenv("PATH", (stubs + ":" + std::getenv("PATH")).c_str(), 1);
		controller = static_cast<Vst::IEditController*>(Notaboard::AGainController::createInstance(nullptr));
		ASSERT_EQ(controller->initialize(nullptr), kResultOk);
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
		presetPath[0] = '\0';
		QV_Paths::Get().forget();
		std::error_code ec;
		fs::remove_all(home, ec);
	}

	// The controller's editor in the host's window on the plugged `unit`,
	// served until the handshake is done: connected, the unit's answer to the
	// connect (header, version, the current jack's page) applied and the
	// overlays that jack page closes closed. The jack page may come in after
	// the window shows the unit as connected; a page shown before it would
	// go with those overlays. False without a display.
	bool openEditor(const nbsim::SimUnit& unit)
	{
		// The page's modes land in the unit's status: none before it.
		curDeviceStatus = {};
		view = controller->createView("editor");
		window = std::make_unique<EditorWindow>(view, true);
		if (!window->valid())
			return false;
		EXPECT_EQ(window->attach(), kResultOk);
		EXPECT_TRUE(serveUntil([&] {
			const auto got = unit.received();
			const bool asked = std::any_of(got.begin(), got.end(), [](const nbsim::Report& r) {
				return r[0] == UnitCommand::kConnect && r[1] >= 3;
			});
			return editor->windowState().connectedState && asked && oxuf.startupCount == -1 &&
			       curDeviceStatus.outputModes[oxuf.curJack][0] != 0 && oxuf.closeOverlaysRequest == 0 &&
			       oxuf.pageRequest == -1;
		}));
		return true;
	}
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
	// Serves the loop for a while: the page's paints and the first ticks.
	void serveFor(int ms)
	{
		const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
		while (std::chrono::steady_clock::now() < end)
			window->runOnce(20);
	}
	void shoot(const char* name)
	{
		const char* dir = std::getenv("NB_SCREENSHOT_DIR");
		if (!dir)
			return;
		EXPECT_TRUE(window->saveScreenshot(std::string(dir) + "/" + name));
	}
	static void writeSnapshot(const std::string& name, long mtime)
	{
		std::vector<std::uint8_t> bytes(400, 0);
		bytes[0] = 13;
		bytes[2] = 0x21;
		writeSnapshot(name, bytes, mtime);
	}
	static void writeSnapshot(const std::string& name, const std::vector<std::uint8_t>& bytes, long mtime)
	{
		char folder[kSnapshotPathSize];
		ASSERT_TRUE(getSnapshotPath(folder, -1, sizeof folder));
		const fs::path p = fs::path(folder) / name;
		std::ofstream(p, std::ios::binary)
		    .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
		const timeval times[2] = {{mtime, 0}, {mtime, 0}};
		::utimes(p.c_str(), times);
	}

	std::string home;
	Vst::IEditController* controller = nullptr;
	IPlugView* view = nullptr;
	std::unique_ptr<EditorWindow> window;
};

TEST_F(SnapshotPageWindow, FiveSnapshotsAndTheNameDialogAtBothSizes)
{
	auto unit = std::make_shared<nbsim::SimUnit>(nbsim::SimUnitConfig{});
	nbsim::plug(unit);
	if (!openEditor(*unit))
		GTEST_SKIP() << window->error();
	ASSERT_FALSE(HasFailure());
	// The unit's header as the editor's dispatch keeps it: an OXQ.
	OndixDevMem header{};
	header.layoutVersion = 13;
	header.typeColour = 0x01;
	curDevMem.store(header);

	const char* names[] = {"Live set", "Rehearsal", "Studio B", "Church organ", "Backup 2026"};
	long mtime = 1700000000;
	for (const char* n : names)
		writeSnapshot(std::string(n) + ".oxp", mtime += 3600);
	selectedPreset[1] = 1;
	editor->showPage(kPageSnapshots, 0);
	ASSERT_NE(editor->views().snapshotPage, nullptr);
	PresetManager* page = editor->views().snapshotPage;
	serveFor(600);
	ASSERT_EQ(page->list->entries.size(), 5u);
	EXPECT_EQ(page->list->selectedIndex, 1);
	EXPECT_STREQ(page->list->selectedName, "Church organ.oxp");
	page->showNotification("Snapshot Saved");
	serveFor(300);
	shoot("snapshot-page-500x300.png");

	// "New": the editor's tick opens the name dialog over the page's top bar.
	oxuf.nameDialogRequest = 1;
	ASSERT_TRUE(serveUntil([] { return editor->views().nameDialog != nullptr; }));
	serveFor(300);
	EXPECT_FALSE(page->getMouseEnabled());
	EXPECT_NE(editor->views().nameDialog->nameField, nullptr);
	shoot("snapshot-dialog-500x300.png");

	oxuf.nameDialogRequest = 0;
	ASSERT_TRUE(serveUntil([] { return editor->views().nameDialog == nullptr; }));
	EXPECT_TRUE(page->getMouseEnabled());
	ASSERT_EQ(window->resizeFromHost(1000, 600), kResultTrue);
	ASSERT_TRUE(serveUntil([] { return oxuf.resizeSettleCountdown == -1 && oxuf.refreshCountdown == -1; }));
	page = editor->views().snapshotPage;
	ASSERT_NE(page, nullptr);
	serveFor(600);
	EXPECT_EQ(window->windowWidth(), 1000);
	page->showNotification("Snapshot Deleted");
	serveFor(300);
	shoot("snapshot-page-1000x600.png");

	oxuf.nameDialogRequest = 2; // the rename icon
	ASSERT_TRUE(serveUntil([] { return editor->views().nameDialog != nullptr; }));
	serveFor(300);
	EXPECT_EQ(editor->views().nameDialog->mode, ConfirmName::kRenameMode);
	shoot("snapshot-dialog-1000x600.png");
	ASSERT_EQ(window->remove(), kResultOk);
}

// Loading a snapshot the unit must not get, as the load icon asks the
// editor: the page stays, says why in its message line at either size, and
// the unit receives nothing.
TEST_F(SnapshotPageWindow, ARefusedLoadSaysWhyAtBothSizes)
{
	startModuleSubsystems(); // the module's entry: the tick serves pending loads
	auto unit = std::make_shared<nbsim::SimUnit>(nbsim::SimUnitConfig{});
	nbsim::plug(unit);
	if (!openEditor(*unit))
		GTEST_SKIP() << window->error();
	ASSERT_FALSE(HasFailure());

	nbsim::SimUnitConfig ox;
	ox.modelType = 0;
	std::vector<std::uint8_t> damaged = unit->image();
	damaged[pageOffset(kFamilyOXQ, 1, 2) + 1] = 200;
	writeSnapshot("Made for an OX.oxp", nbsim::SimUnit(ox).image(), 1700000000);
	writeSnapshot("Damaged.oxp", damaged, 1700003600);
	editor->showPage(kPageSnapshots, 0);
	ASSERT_NE(editor->views().snapshotPage, nullptr);
	serveFor(600);
	unit->clearReceived();

	const auto load = [&](const char* name, const std::string& message) {
		PresetManager* page = editor->views().snapshotPage;
		ASSERT_NE(page, nullptr);
		const auto& entries = page->list->entries;
		const auto it = std::find_if(entries.begin(), entries.end(), [&](const OX_PresetHeader& e) {
			return std::strcmp(e.fileName, name) == 0;
		});
		ASSERT_NE(it, entries.end());
		page->list->selectedIndex = static_cast<int32_t>(it - entries.begin());
		page->list->setDirty(true);
		page->list->actionCode = PresetList::kLoad;
		page->valueChanged(page->list);
		ASSERT_STREQ(presetFilename, name);
		ASSERT_TRUE(serveUntil([&] { return page->notification->getText().getString() == message; }))
		    << page->notification->getText().getString();
		serveFor(300);
		EXPECT_EQ(editor->views().snapshotPage, page) << "the snapshot page stays";
	};
	load("Damaged.oxp", "Snapshot not loaded: settings out of range (jack 2: MIDI channel 200)");
	shoot("snapshot-refused-500x300.png");

	ASSERT_EQ(window->resizeFromHost(1000, 600), kResultTrue);
	ASSERT_TRUE(serveUntil([] { return oxuf.resizeSettleCountdown == -1 && oxuf.refreshCountdown == -1; }));
	serveFor(600);
	load("Made for an OX.oxp", "Snapshot not loaded: made for another model family (OX)");
	shoot("snapshot-refused-1000x600.png");

	for (const auto& r : unit->received())
		EXPECT_TRUE(r[0] != 0x80 && r[0] != 0x86 && r[0] != 0x89 && r[0] != 0x8E) << "report " << int(r[0]);
	ASSERT_EQ(window->remove(), kResultOk);
	setCapturePresetHandler(nullptr);
	setPresetLoadingHandler(nullptr);
	setDrainTickHandler(nullptr);
}

} // namespace
