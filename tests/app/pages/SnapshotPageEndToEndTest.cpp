// The snapshot page, its name dialog and the core against simulated units
// through the HID worker and the fake libusb. The test thread plays the
// editor: its tick (the drain) and its handling of the dialog's "ok" and
// "cncl" and of the list's load report.
#include "app/pages/ConfirmName.h"
#include "app/pages/PresetList.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QVNotification.h"
#include "app/views/OverlayOwner.h"
#include "core/hid/HidNotify.h"
#include "core/hid/RawHid.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/snapshot/SnapshotTransfer.h"
#include "core/state/Versions.h"
#include "tests/app/pages/SnapshotPageTestSupport.h"
#include "tests/core/PermissionOverride.h"
#include "tests/core/snapshot/SnapshotTestSupport.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVTextEdit.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"

#include "platform/gui/CFrame.h"
#include "platform/gui/VstKeyCode.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sys/syscall.h>
#include <unistd.h>

using namespace pages_test;
using hidtest::waitFor;
using nbsim::SimUnit;
using nbsim::SimUnitConfig;
using snaptest::clockNow;
using snaptest::handClock;
using toolkit_test::HeadlessFrame;
using namespace VSTGUI;

namespace {

const CRect kPageRect(35, 49, 500, 300);

// A unit that never answers the memory request.
class StallingUnit : public SimUnit
{
public:
	using SimUnit::SimUnit;

protected:
	void handleHostReport(const nbsim::Report& report) override
	{
		if (report[0] != 96)
			SimUnit::handleHostReport(report);
	}
};

// What the editor does with the page's and the dialog's reports.
class EditorRole : public IControlListener
{
public:
	void valueChanged(CControl* control) override
	{
		if (page && control == page->list)
		{
			const PresetList& l = *page->list;
			std::snprintf(presetFilename, sizeof presetFilename, "%s", l.entries[l.selectedIndex].fileName);
			return;
		}
		if (!dialog)
			return;
		if (control->getTag() == fourCC("ok"))
		{
			std::snprintf(presetSaveFilename, sizeof presetSaveFilename, "%s", dialog->getFilename());
			beginCapture(SnapshotUnit::current());
			dialog->nameField->skipNextFocusLoss = true;
		}
		else if (control->getTag() == fourCC("cncl"))
			oxuf.nameDialogRequest = 0;
	}

	PresetManager* page = nullptr;
	ConfirmName* dialog = nullptr;
};

class PageEndToEnd : public ::testing::Test
{
protected:
	PageEndToEnd() : host(500, 300) {}

	void SetUp() override
	{
		setHidTraceEnabled(false);
		nbsim::unplugAll();
		hidtest::resetSharedState();
		clockNow = 1000000;
		Clock::install(&handClock);
		snaptest::connectSimulatedLink(&editorStandIn);
	}
	void TearDown() override
	{
		closeDialog();
		if (role.page)
			host.frame->removeView(role.page);
		questions.close();
		snaptest::disconnectSimulatedLink();
		Clock::install(nullptr);
		hidtest::resetSharedState();
	}

	bool waitUntil(const std::function<bool()>& done)
	{
		return waitFor(done, std::chrono::seconds(30), [] { handleHIDPackets(); });
	}
	template <class Unit = SimUnit>
	std::shared_ptr<Unit> start(const SimUnitConfig& config)
	{
		auto unit = std::make_shared<Unit>(config);
		nbsim::plug(unit);
		hid.startWorker();
		// Up and known as a loaded snapshot needs it: the current unit's model
		// taken from its memory and matching the interface it was opened on.
		EXPECT_TRUE(waitUntil([&] {
			const OX_ModelInfo* model = modelInfo(curDevMem.load().modelType());
			return oxuf.startupCount == -1 && oxuf.numOpened == 1 && curDevMem.load().layoutVersion != 0 &&
			       unit->pendingReports() == 0 && model &&
			       model->usage == HID_Platform::Get().openUsageAt(oxuf.curDevice);
		}));
		handleHIDPackets();
		openPage();
		return unit;
	}
	void openPage()
	{
		role.page = new PresetManager(kPageRect, 1.f, &role, nullptr, nullptr, questions);
		host.frame->addView(role.page);
		host.render();
	}
	PresetManager* page() const { return role.page; }
	// The dialog as the editor's tick opens it over the page's top bar.
	void openDialog(int mode)
	{
		oxuf.nameDialogRequest = mode == ConfirmName::kRenameMode ? 2 : 1;
		CRect r = kPageRect;
		r.setHeight(kPageRect.getHeight() * 0.12);
		role.dialog = new ConfirmName(r, 1.f, &role, nullptr);
		role.dialog->mode = mode;
		host.frame->addView(role.dialog);
		page()->setMouseEnabled(false);
		host.render();
	}
	// The tick's closing of the dialog once asked and ready.
	void closeDialog()
	{
		if (!role.dialog || oxuf.nameDialogRequest != 0 || !role.dialog->isReadyToClose())
			return;
		host.frame->removeView(role.dialog);
		role.dialog = nullptr;
		oxuf.nameDialogRequest = -1;
		if (role.page)
			role.page->setMouseEnabled(true);
	}
	void type(const std::string& text)
	{
		for (char c : text)
		{
			VstKeyCode k;
			k.character = c;
			host.frame->platformOnKeyDown(k);
		}
	}
	void pressReturn()
	{
		VstKeyCode k;
		k.virt = VKEY_RETURN;
		host.frame->platformOnKeyDown(k);
	}
	void click(CPoint p)
	{
		host.move(p, 0);
		host.press(p);
		host.release(p);
		host.render();
	}
	CPoint row(int r) const
	{
		const CRect v = page()->list->getViewSize();
		return CPoint(kPageRect.left + v.left + 60,
		              kPageRect.top + v.top + page()->list->rowHeight * (r + 0.5));
	}
	CPoint iconOf(PresetList::Icon icon) const
	{
		CPoint c = page()->list->iconHitBox(icon).getCenter();
		return c.offset(kPageRect.left, kPageRect.top);
	}
	int indexOf(const char* name) const
	{
		const auto& e = page()->list->entries;
		for (std::size_t i = 0; i < e.size(); ++i)
			if (std::strcmp(e[i].fileName, name) == 0)
				return static_cast<int>(i);
		return -1;
	}
	// "New", a typed name, Return; waits for the capture's end.
	void saveNew(const std::string& name)
	{
		openDialog(ConfirmName::kSaveMode);
		type(name);
		pressReturn();
		EXPECT_EQ(captureSettings, 1);
		EXPECT_TRUE(waitUntil([&] { return captureSettings == 0; }));
		host.render();
		closeDialog();
		EXPECT_EQ(role.dialog, nullptr);
	}
	std::string message() const { return page()->notification->getText().getString(); }

	SnapshotHome home;
	HeadlessFrame host;
	HID_Platform& hid = HID_Platform::Get();
	int editorStandIn = 0;
	EditorRole role;
	OverlayOwner questions{[](const char*) {}, [](const BoundUnit& unit) { return unit.isCurrent(); }};
};

SimUnitConfig oxq2()
{
	SimUnitConfig c;
	c.modelType = 3; // family 1, with its global block in the image
	return c;
}

// The bytes a transfer carries to a 2.9 unit of family 1.
bool sentByATransfer(std::size_t i) { return i != 0 && i != 1 && i != 2 && i != 5; }

} // namespace

TEST_F(PageEndToEnd, NewSnapshotIsTheUnitsMemoryAndListed)
{
	auto unit = start(oxq2());
	unit->clearReceived();
	saveNew("Live set");
	EXPECT_EQ(hidtest::codes(unit->received()), std::vector<int>{96});
	const auto file = SnapshotHome::read(SnapshotHome::folder() / "Live set.oxp");
	EXPECT_EQ(file, unit->image());
	EXPECT_EQ(message(), "Snapshot Saved");
	ASSERT_EQ(page()->list->entries.size(), 1u);
	EXPECT_STREQ(page()->list->entries[0].displayName, "Live set");

	// A typed name with the extension gets no second one.
	saveNew("Second.oxp");
	EXPECT_EQ(SnapshotHome::names(), (std::vector<std::string>{"Live set.oxp", "Second.oxp"}));
}

// "." and ".." pass the dialog but no file is made of them: the page says
// the save failed.
TEST_F(PageEndToEnd, DotNamesFailToSave)
{
	start(oxq2());
	for (const char* name : {".", ".."})
	{
		SCOPED_TRACE(name);
		saveNew(name);
		EXPECT_EQ(message(), "Save failed");
		EXPECT_TRUE(SnapshotHome::names().empty());
		EXPECT_TRUE(fs::exists(SnapshotHome::folder()));
	}
}

namespace {

// The disk's answer to the next fsync, 0 for the real call: a full disk, a
// quota or a failing disk is often met only there (file systems that place
// the data late, network file systems), after every write went through.
std::atomic<int> nextFsyncError{0};

} // namespace

extern "C" int fsync(int fd)
{
	if (const int error = nextFsyncError.exchange(0))
	{
		errno = error;
		return -1;
	}
	return static_cast<int>(syscall(SYS_fsync, fd));
}

// A file the capture cannot write: the page says why, nothing is listed,
// and once the cause is mended the same save works. Tests run as root,
// which writes into any folder whatever its mode: a read-only folder is
// then tried without the capability that bypasses file permissions.
TEST_F(PageEndToEnd, AFileThatCannotBeWrittenSaysWhyOnThePage)
{
	auto unit = start(oxq2());
	const fs::path folder = SnapshotHome::folder();
	auto failFsyncWith = [](int error) { return [error] { nextFsyncError = error; }; };
	const struct
	{
		const char* name;
		std::function<void()> block, mend;
		std::string message;
	} rows[] = {
	    {"read-only folder", [&] { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec); },
	     [&] { fs::permissions(folder, fs::perms::owner_all); }, "Save failed: the folder cannot be written"},
	    {"a file in the folder's place",
	     [&] {
		     fs::remove_all(folder);
		     std::ofstream(folder) << "not a folder";
	     },
	     [&] { fs::remove(folder); }, "Save failed: the folder cannot be written"},
	    {"full disk", failFsyncWith(ENOSPC), [] {}, "Save failed: the disk is full"},
	    {"quota used up", failFsyncWith(EDQUOT), [] {}, "Save failed: the disk quota is used up"},
	    {"disk error", failFsyncWith(EIO), [] {}, "Save failed: the disk reported an error"},
	    {"stale network file", failFsyncWith(ESTALE), [] {}, "Save failed: the file could not be written"},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		row.block();
		{
			nbtest::WithoutPermissionOverride asAUser;
			saveNew("Live set");
		}
		EXPECT_EQ(nextFsyncError, 0) << "the save met the failure";
		EXPECT_EQ(message(), row.message);
		EXPECT_TRUE(page()->list->entries.empty());
		EXPECT_TRUE(SnapshotHome::names().empty()) << "no file, no temporary file";
		row.mend();
		saveNew("Live set");
		EXPECT_EQ(message(), "Snapshot Saved");
		EXPECT_EQ(SnapshotHome::read(folder / "Live set.oxp"), unit->image());
		fs::remove(folder / "Live set.oxp");
	}
}

// A double click loads the file: the unit receives the transfer and the
// jack re-selection; capturing it again gives the file but for the bytes a
// transfer does not carry.
TEST_F(PageEndToEnd, DoubleClickLoadsAndACaptureGivesTheFileBack)
{
	auto unit = start(oxq2());
	std::vector<std::uint8_t> file(imageSize(kFamilyOXQ));
	for (std::size_t i = 0; i < file.size(); ++i)
		file[i] = static_cast<std::uint8_t>(i * 31 + 5);
	file[0] = 13;
	file[2] = 0x53;
	file[3] = 0x48 | 0x81;
	file[4] = 99;
	file = snaptest::loadable(file);
	SnapshotHome::writeBytes("set.oxp", file);
	page()->updateList();
	host.render();
	ASSERT_EQ(page()->list->entries.size(), 1u);

	unit->clearReceived();
	click(row(0));
	CPoint p = row(0);
	host.frame->platformOnMouseDown(p, CButtonState(kLButton), host.clock + 100);
	host.release(row(0));
	EXPECT_STREQ(presetFilename, "set.oxp");
	ASSERT_TRUE(waitUntil([&] { return presetFilename[0] == '\0' && outq.empty(); }));
	ASSERT_TRUE(unit->waitReceived([](const auto& r) { return !r.empty() && r.back()[0] == 1; },
	                               std::chrono::seconds(20)));
	EXPECT_EQ(oxuf.pageRequest, 0); // the jack page follows while the page exists
	ASSERT_TRUE(waitUntil([&] { return unit->pendingReports() == 0; }));

	saveNew("again");
	const auto again = SnapshotHome::read(SnapshotHome::folder() / "again.oxp");
	ASSERT_EQ(again.size(), file.size());
	EXPECT_EQ(again[3] & 0x48, file[3] & 0x48);
	for (std::size_t i = 4; i < file.size(); ++i)
		if (sentByATransfer(i))
		{
			ASSERT_EQ(again[i], file[i]) << "byte " << i;
		}
}

// The files a user may find in the folder that must not reach the unit:
// the load icon leaves the unit untouched and the page on screen, and its
// message line says why.
struct RefusedFile
{
	const char* name;
	std::function<std::vector<std::uint8_t>()> bytes;
	const char* message;
};
void PrintTo(const RefusedFile& c, std::ostream* out) { *out << c.name; }

std::vector<std::uint8_t> oxq2File()
{
	SimUnitConfig c = oxq2();
	return SimUnit(c).image();
}

class RefusedByThePage : public PageEndToEnd, public ::testing::WithParamInterface<RefusedFile>
{};

TEST_P(RefusedByThePage, NothingSentAndTheMessageSaysWhy)
{
	const RefusedFile& c = GetParam();
	auto unit = start(oxq2());
	const std::vector<std::uint8_t> before = unit->image();
	SnapshotHome::writeBytes("chosen.oxp", c.bytes());
	page()->updateList();
	host.render();
	ASSERT_EQ(page()->list->entries.size(), 1u);
	unit->clearReceived();
	oxuf.pageRequest = -1;
	click(row(0));
	click(iconOf(PresetList::kIconLoad));
	EXPECT_STREQ(presetFilename, "chosen.oxp");
	ASSERT_TRUE(waitUntil([&] { return presetFilename[0] == '\0' && outq.empty(); }));
	host.render();
	EXPECT_EQ(message(), c.message);
	EXPECT_GT(page()->notification->level, 0.9) << "shown at full strength";
	EXPECT_EQ(oxuf.pageRequest, -1) << "the snapshot page stays";
	EXPECT_TRUE(unit->received().empty());
	EXPECT_EQ(unit->image(), before);

	// The page is not stuck: the unit's own snapshot loads next.
	SnapshotHome::writeBytes("good.oxp", oxq2File(), 2000000);
	page()->updateList();
	host.render();
	click(row(0));
	click(iconOf(PresetList::kIconLoad));
	EXPECT_STREQ(presetFilename, "good.oxp");
	ASSERT_TRUE(waitUntil([&] { return presetFilename[0] == '\0' && outq.empty(); }));
	ASSERT_TRUE(unit->waitReceived([](const auto& r) { return !r.empty() && r.back()[0] == 1; },
	                               std::chrono::seconds(20)));
	EXPECT_EQ(oxuf.pageRequest, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedByThePage,
    ::testing::Values(RefusedFile{"AnOXsFileOnAnOXQ2",
                                  [] {
	                                  SimUnitConfig ox;
	                                  ox.modelType = 0;
	                                  return SimUnit(ox).image();
                                  },
                                  "Snapshot not loaded: made for another model family (OX)"},
                      RefusedFile{"Truncated",
                                  [] {
	                                  auto f = oxq2File();
	                                  f.resize(100);
	                                  return f;
                                  },
                                  "Snapshot not loaded: the file is too short (100 of 860 bytes)"},
                      RefusedFile{"NamingNoModel",
                                  [] {
	                                  auto f = oxq2File();
	                                  f[2] = 0x0E;
	                                  return f;
                                  },
                                  "Snapshot not loaded: the file is not a snapshot (it names no model)"},
                      RefusedFile{"RandomBytesNamingTheModel",
                                  [] {
	                                  std::mt19937 rng(53);
	                                  std::vector<std::uint8_t> f(860);
	                                  for (auto& b : f)
		                                  b = static_cast<std::uint8_t>(rng());
	                                  f[0] = 13;
	                                  f[2] = 0x03;
	                                  f[4] = 60;
	                                  return f;
                                  },
                                  "Snapshot not loaded: settings out of range (jack 1: pedal kind 48)"},
                      RefusedFile{
                          "AControllerNumberOutOfRange",
                          [] {
	                          auto f = oxq2File();
	                          f[pageOffset(kFamilyOXQ, 2, 0) + 4] = 200;
	                          return f;
                          },
                          "Snapshot not loaded: settings out of range (jack 3: controller number 200)"},
                      RefusedFile{"LongerThanAnImage",
                                  [] {
	                                  auto f = oxq2File();
	                                  f.resize(1000);
	                                  return f;
                                  },
                                  "Snapshot not loaded: the file is not a snapshot"}),
    [](const auto& info) { return std::string(info.param.name); });

// Overwrite with OK: the same name, still selected; a listed backup is
// captured into a new file and stays as it was.
TEST_F(PageEndToEnd, OverwriteKeepsTheNameAndTheSelection)
{
	auto unit = start(oxq2());
	SnapshotHome::write("old.oxp", 100, imageSize(kFamilyOXQ));
	SnapshotHome::write("x.oxp.bak", 200, imageSize(kFamilyOXQ));
	SnapshotHome::write("zz.oxp", 300, imageSize(kFamilyOXQ));
	const auto backup = SnapshotHome::read(SnapshotHome::folder() / "x.oxp.bak");
	page()->updateList();
	host.render();

	click(row(indexOf("old.oxp")));
	click(iconOf(PresetList::kIconOverwrite));
	ASSERT_NE(questions.box(), nullptr);
	click(questions.box()->okButton->getViewSize().getCenter());
	ASSERT_TRUE(waitUntil([&] { return captureSettings == 0; }));
	host.render();
	EXPECT_EQ(SnapshotHome::read(SnapshotHome::folder() / "old.oxp"), unit->image());
	EXPECT_EQ(message(), "Snapshot Saved");
	EXPECT_STREQ(page()->list->selectedName, "old.oxp");
	EXPECT_EQ(page()->list->selectedIndex, 0); // newest first: now on top
	EXPECT_EQ(selectedPreset[kFamilyOXQ], 0);

	questions.close();
	click(row(indexOf("x.oxp.bak")));
	click(iconOf(PresetList::kIconOverwrite));
	click(questions.box()->okButton->getViewSize().getCenter());
	ASSERT_TRUE(waitUntil([&] { return captureSettings == 0; }));
	EXPECT_EQ(SnapshotHome::read(SnapshotHome::folder() / "x.oxp.bak"), backup);
	EXPECT_EQ(SnapshotHome::read(SnapshotHome::folder() / "x.oxp.bak.oxp"), unit->image());
}

// A unit that never answers: after 5 s on the clock the capture ends
// without a file, the dialog stays, and cancel closes it.
TEST_F(PageEndToEnd, StalledCaptureLeavesTheDialogToCancel)
{
	start<StallingUnit>(oxq2());
	openDialog(ConfirmName::kSaveMode);
	type("never");
	pressReturn();
	ASSERT_EQ(captureSettings, 1);
	handClock.advance(kCaptureTimeoutMicros - 1);
	handleHIDPackets();
	EXPECT_EQ(captureSettings, 1);
	handClock.advance(1);
	ASSERT_TRUE(waitUntil([&] { return captureSettings == 0; }));
	EXPECT_TRUE(SnapshotHome::names().empty());
	closeDialog();
	ASSERT_NE(role.dialog, nullptr);
	click(role.dialog->cancelButton->getViewSize().getCenter().offset(kPageRect.left, kPageRect.top));
	closeDialog();
	EXPECT_EQ(role.dialog, nullptr);
	EXPECT_TRUE(page()->getMouseEnabled());
}

// Below firmware 2.7 "New" goes off when the version is known.
TEST_F(PageEndToEnd, OldFirmwareDisablesNew)
{
	SimUnitConfig c = oxq2();
	c.version = {2, 6, 0, 1};
	start(c);
	page()->setSaveEnabled(qualify(2, 7, -1, -1));
	EXPECT_FALSE(page()->newButton->enabled);
}
