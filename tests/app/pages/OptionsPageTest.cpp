// The options page on a headless frame: the application settings to their
// shared words, the LED style by model and firmware down to command 124,
// the folders handed to a stub file manager, and the factory reset left to
// the editor.
#include "app/pages/OX_Options.h"

#include "artwork/SVGPathView.h"
#include "core/link/CommandReports.h"
#include "core/services/QV_Config.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/state/SharedState.h"
#include "sim/SimUnit.h"
#include "tests/core/firmware/UpdaterTestSupport.h"
#include "tests/core/hid/HidTestSupport.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"
#include "toolkit/views/QVTipMan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

using namespace VSTGUI;

namespace {

namespace fs = std::filesystem;

// What the tests compare of a queued report: byte 0, the float in bytes 4 to 7, the device and
// byte 1. The defaulted comparison lets whole lists of commands be checked at once.
struct Command
{
	int code;
	float value;
	int device;
	int b1;
	bool operator==(const Command&) const = default;
};

// Empties the program-wide outgoing queue, oldest first. It is also called just to drop what is
// left there, so that earlier commands are not counted in a later check.
std::vector<Command> takeCommands()
{
	std::vector<Command> out;
	QV_HID_Packet p;
	while (outq.pop(p))
	{
		float v;
		std::memcpy(&v, p.report + 4, 4);
		out.push_back({p.report[0], v, p.device, p.report[1]});
	}
	return out;
}

class OptionsPage : public ::testing::Test
{
protected:
	// The page keeps its unit by key: one unit listed.
	void SetUp() override { publishUnitKeys({"001/001"}); }
	// The settings and the queue are shared by the tests of the program, so each test leaves them
	// at fixed values. The page is removed before the queue is emptied, and only if one was built.
	void TearDown() override
	{
		if (page)
			host.frame->removeView(page, true);
		takeCommands();
		publishUnitKeys({});
		QV_Config::get().noteNaming = 3;
		QV_Config::get().useNoteNumbers = false;
		QV_Config::get().changedMarks = 0;
		oxuf.showToolTips = 1;
		oxuf.topMost = 0;
	}

	void build(int model, versionInfo v, uint8_t flags = 0)
	{
		// The header and the version are stored before the page is made, because its LED switch
		// depends on both. Emptying the queue afterwards leaves only what the page itself sends.
		OndixDevMem h{};
		h.typeColour = static_cast<uint8_t>(model);
		h.flags = flags;
		curDevMem.store(h);
		ver.store(v);
		takeCommands();
		page = new OX_Options(CRect(0, 0, 465, 250), 1.f, &editor, tips);
		page->artwork = &store;
		host.frame->addView(page);
	}
	void click(CView* view)
	{
		ASSERT_TRUE(view);
		CPoint where = view->getViewSize().getCenter();
		view->localToFrame(where);
		host.press(where);
		host.release(where);
	}

	fwtest::TempTree tree;
	toolkit_test::HeadlessFrame host{500, 300};
	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	toolkit_test::RecordingListener editor;
	// Members are initialised in the order of their declaration, so the frame used here already
	// exists; it then owns the view.
	QVTipMan* tips = [this] {
		auto* t = new QVTipMan(CRect(0, 0, 100, 30), 1.f);
		host.frame->addView(t);
		return t;
	}();
	OX_Options* page = nullptr;
};

versionInfo v(int a, int b, int c, int d)
{
	// The casts are needed because an int argument may not narrow to int8_t inside braces.
	return versionInfo{{}, int8_t(a), int8_t(b), int8_t(c), int8_t(d)};
}

TEST_F(OptionsPage, MiddleCAndNoteNumbers)
{
	QV_Config::get().noteNaming = 3;
	build(2, v(2, 9, 4, 0));
	EXPECT_STREQ(page->middleCSwitch->labels[page->middleCSwitch->getSelected()], "C3");
	click(page->middleCSwitch);
	click(page->middleCSwitch);
	EXPECT_EQ(QV_Config::get().noteNaming, 5);
	EXPECT_EQ(QV_Config::get().changedMarks & 1, 1u);

	// Both settings mark the same bit, so it is cleared between them to show that the second sets
	// it too. They belong to the application, so nothing may be queued for the unit.
	QV_Config::get().changedMarks = 0;
	click(page->noteNumbersBox);
	EXPECT_TRUE(QV_Config::get().useNoteNumbers);
	EXPECT_EQ(QV_Config::get().changedMarks & 1, 1u);
	EXPECT_TRUE(takeCommands().empty());
}

TEST_F(OptionsPage, TooltipsOffHidesTheShownTipAndStopsNewOnes)
{
	build(2, v(2, 9, 4, 0));
	tips->display("title", "text", CPoint(10, 10), false, CRect(), 0, page->noteNumbersBox);
	ASSERT_EQ(tips->showState, 1);
	click(page->tooltipsBox);
	EXPECT_EQ(oxuf.showToolTips.load(), 0);
	EXPECT_EQ(tips->showState, -1);
	EXPECT_FALSE(tips->enabled);
	click(page->tooltipsBox);
	EXPECT_EQ(oxuf.showToolTips.load(), 1);
	EXPECT_TRUE(tips->enabled);
}

TEST_F(OptionsPage, KeepOnTop)
{
	build(2, v(2, 9, 4, 0));
	click(page->topMostBox);
	EXPECT_EQ(oxuf.topMost.load(), 1);
}

struct LedCase
{
	int model;
	versionInfo version;
	bool enabled;
	const char* notAvailable;
};

TEST_F(OptionsPage, LedStyleByModelAndFirmware)
{
	const LedCase cases[] = {
	    {0, v(2, 9, 4, 0), false, "Not supported on 1st gen."},
	    {1, v(2, 9, 5, 17), false, "Not supported on 1st gen."},
	    {2, v(2, 9, 3, 9), false, "Update firmware to enable"},
	    {2, v(2, 9, 4, 0), true, "Update firmware to enable"},
	    {8, v(0, 0, 0, 0), false, "Update firmware to enable"}, // no version report yet
	};
	for (const LedCase& c : cases)
	{
		SCOPED_TRACE(c.model);
		if (page)
			host.frame->removeView(page, true);
		build(c.model, c.version);
		EXPECT_EQ(page->ledStyleSwitch->enabled, c.enabled);
		EXPECT_STREQ(page->ledStyleSwitch->naText, c.notAvailable);
		// A disabled switch takes no click, so nothing is sent.
		click(page->ledStyleSwitch);
		EXPECT_EQ(takeCommands().size(), c.enabled ? 1u : 0u);
	}
}

TEST_F(OptionsPage, LedStyleSentAndShownFromTheHeader)
{
	// The style is bit 0x04 of the header's flags. The first click turns 0x01 into 0x05 and the
	// second turns it back, so the other bit survives. Each click also queues command 124 with the
	// new choice as its float.
	build(2, v(2, 9, 4, 0), 0x01);
	EXPECT_EQ(page->ledStyleSwitch->getSelected(), 0);
	click(page->ledStyleSwitch);
	EXPECT_EQ(takeCommands(), (std::vector<Command>{{124, 1.f, 0, 1}}));
	EXPECT_EQ(curDevMem.load().flags, 0x05);
	click(page->ledStyleSwitch);
	EXPECT_EQ(takeCommands(), (std::vector<Command>{{124, 0.f, 0, 1}}));
	EXPECT_EQ(curDevMem.load().flags, 0x01);

	// A header that arrives: shown, nothing sent, the listener not told.
	OndixDevMem h = curDevMem.load();
	h.flags = 0x04;
	curDevMem.store(h);
	// refresh must move the switch without acting as a click; otherwise a header from the unit
	// would be answered with another command.
	page->refresh();
	EXPECT_EQ(page->ledStyleSwitch->getSelected(), 1);
	EXPECT_TRUE(takeCommands().empty());
	EXPECT_TRUE(editor.reports.empty());
}

TEST_F(OptionsPage, ASimulatedUnitTakesTheLedStyleAndReportsItsHeader)
{
	nbsim::SimUnitConfig config;
	config.modelType = 2;
	auto unit = nbsim::SimUnit::create(config);
	unit->attachedChanged(true);
	build(2, v(2, 9, 4, 0));
	click(page->ledStyleSwitch);
	QV_HID_Packet p;
	// The test carries the queued reports to the unit itself. The style bit then shows in byte 3
	// of the unit's image and in byte 7 of the 0x82 report it sends back.
	while (outq.pop(p))
		unit->interruptWrite(1, p.report, 64, 1000);
	EXPECT_EQ(unit->image()[3] & 0x04, 0x04);
	unsigned char reply[64];
	ASSERT_EQ(unit->interruptRead(1, reply, 64, 1000), 64);
	EXPECT_EQ(reply[0], 0x82);
	EXPECT_EQ(reply[7] & 0x04, 0x04);
	unit->attachedChanged(false);
}

TEST_F(OptionsPage, FactoryResetIsTheEditors)
{
	build(2, v(2, 9, 4, 0));
	click(page->factoryResetButton);
	ASSERT_EQ(editor.reports.size(), 1u);
	EXPECT_EQ(editor.reports[0].tag, fourCC("wipe"));
	EXPECT_TRUE(takeCommands().empty());
}

// Stub file managers alone on PATH write their name and arguments, one a
// line: nautilus gets the path itself; where it is not installed, xdg-open
// gets the folder (the log's folder for "Copy log").
TEST_F(OptionsPage, FoldersGoToTheFileManagerAsOneArgument)
{
	const fs::path bin = tree.root / "bin";
	const fs::path out = tree.root / "argv.txt";
	const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
	// The script writes argv.tmp and then renames it, so the result appears only when complete.
	// Each argument gets its own line, so a path split in two would show. mv is called by its full
	// path because PATH holds only the stubs.
	const auto stub = [&](const char* name) {
		std::ofstream file(bin / name);
		file << "#!/bin/sh\n{ echo " << name << "; for a in \"$@\"; do echo \"$a\"; done; } > "
		     << (tree.root / "argv.tmp").string() << "\n/bin/mv " << (tree.root / "argv.tmp").string() << " "
		     << out.string() << "\n";
		file.close();
		fs::permissions(bin / name, fs::perms::owner_all);
	};
	const std::string log = (tree.home() / ".QuartzVale" / "OXC_log.txt").string();
	const std::string base = (tree.home() / ".QuartzVale").string();
	build(2, v(2, 9, 4, 0));
	ASSERT_TRUE(getPresetPath(nullptr, 0));
	const std::string presets = presetPath;
	fs::create_directories(presets); // built once per program, maybe under an earlier test's HOME
	const struct
	{
		std::vector<const char*> installed;
		bool copyLog;
		std::string expected;
	} rows[] = {
	    {{"nautilus", "xdg-open"}, true, "nautilus\n" + log + "\n"},
	    {{"nautilus", "xdg-open"}, false, "nautilus\n" + presets + "\n"},
	    {{"xdg-open"}, true, "xdg-open\n" + base + "\n"},
	    {{"xdg-open"}, false, "xdg-open\n" + presets + "\n"},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.expected);
		// Both are removed for each row: a leftover stub would count as installed, and an old
		// result would end the wait at once.
		fs::remove_all(bin);
		fs::remove(out);
		fs::create_directories(bin);
		for (const char* name : row.installed)
			stub(name);
		::setenv("PATH", bin.c_str(), 1);
		click(row.copyLog ? static_cast<CView*>(page->copyLogButton) : page->presetsFolderButton);
		::setenv("PATH", oldPath.c_str(), 1);
		// The file manager is a separate process and may still be running when the click returns.
		hidtest::waitFor([&] { return fs::exists(out); });
		std::ifstream in(out);
		std::stringstream s;
		s << in.rdbuf();
		EXPECT_EQ(s.str(), row.expected);
	}
}

} // namespace
