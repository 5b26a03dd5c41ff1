// The bug-report address, its configured base, and how the page is opened:
// "xdg-open" with the address as its one argument, started without a shell
// and not waited for (a stub first on PATH records what it got).

#include "tests/toolkit/controls/ButtonsTestSupport.h"

#include "toolkit/controls/QVBugReportButton.h"
#include "toolkit/views/QV_Help_View.h"

#include "core/services/QV_Config.h"
#include "core/state/Versions.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace buttons_test;
namespace fs = std::filesystem;

namespace {

const char* kTail = "/bugReport.php?product=OXC&os=Windows&version=2.9.5.17&type=standalone&firmVer=";

void setFirmware(unsigned int packed) { ver.store(makeVerInfo(packed)); }

// Restores the configured base and the firmware version after each test.
class BugReport : public ::testing::Test
{
protected:
	~BugReport() override
	{
		QV_Config::get().bugReportBase = QV_Config::kDefaultBugReportBase;
		resetCurrentVersion();
	}
};

// A temporary folder holding a stub "xdg-open" that is put first on PATH.
// The stub writes its argument count and arguments, then waits at a gate
// (a FIFO the test opens, at most 20 s) before it writes "done": so "done"
// missing when the click returns shows that nobody waited for it.
class StubDesktop
{
public:
	StubDesktop() : dir(fs::temp_directory_path() / ("nb-bug-" + std::to_string(getpid())))
	{
		fs::create_directories(dir);
		out = (dir / "argv").string();
		done = (dir / "done").string();
		gate = (dir / "gate").string();
		mkfifo(gate.c_str(), 0600);
		const fs::path stub = dir / "xdg-open";
		std::ofstream(stub)
		    << "#!/bin/sh\n"
		       "exec >/dev/null 2>&1\n"
		       "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$NB_STUB_OUT.tmp\"\n"
		       "mv \"$NB_STUB_OUT.tmp\" \"$NB_STUB_OUT\"\n"
		       "timeout 120 sh -c 'read line < \"$0\"' \"$NB_STUB_GATE\"\n"
		       "touch \"$NB_STUB_DONE\"\n";
		fs::permissions(stub, fs::perms::owner_all);
		const char* path = std::getenv("PATH");
		oldPath = path ? path : "";
		setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
		setenv("NB_STUB_OUT", out.c_str(), 1);
		setenv("NB_STUB_GATE", gate.c_str(), 1);
		setenv("NB_STUB_DONE", done.c_str(), 1);
	}
	~StubDesktop()
	{
		openGate();
		setenv("PATH", oldPath.c_str(), 1);
		std::error_code ec;
		fs::remove_all(dir, ec);
	}

	// The lines the stub wrote, waiting at most 60 s for them (a limit for a
	// broken run only).
	std::vector<std::string> arguments() const
	{
		const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
		while (!fs::exists(out) && std::chrono::steady_clock::now() < end)
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		std::ifstream in(out);
		std::vector<std::string> lines;
		for (std::string line; std::getline(in, line);)
			lines.push_back(line);
		return lines;
	}
	bool finished() const { return fs::exists(done); }
	void openGate()
	{
		if (gateOpened)
			return;
		gateOpened = true;
		// The stub opens the gate once it has written its arguments; a
		// loaded machine may take a while to start its reader.
		const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
		while (std::chrono::steady_clock::now() < end)
		{
			const int fd = open(gate.c_str(), O_WRONLY | O_NONBLOCK);
			if (fd >= 0)
			{
				(void)!write(fd, "go\n", 3);
				close(fd);
				return;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
	}

	fs::path dir;
	std::string out, done, gate, oldPath;
	bool gateOpened = false;
};

} // namespace

TEST_F(BugReport, AddressCarriesTheQueryKeysInOrder)
{
	EXPECT_EQ(QVBugReportButton::buildAddress("https://base.example", "2.9.3.0"),
	          std::string("https://base.example").append(kTail).append("2.9.3.0"));
	setFirmware(0x02090300);
	EXPECT_EQ(QVBugReportButton::address(),
	          std::string(QV_Config::kDefaultBugReportBase).append(kTail).append("2.9.3.0"));
	resetCurrentVersion();
	EXPECT_EQ(QVBugReportButton::address(),
	          std::string(QV_Config::kDefaultBugReportBase).append(kTail).append("1.0.0.0"))
	    << "without a unit the firmware part is the version held";
}

TEST_F(BugReport, BaseAddressIsASetting)
{
	std::istringstream good("bugReportBase;https://bugs.example.org\n");
	applyConfig(good);
	EXPECT_EQ(QV_Config::get().bugReportBase, "https://bugs.example.org");
	EXPECT_NE(configText().find("bugReportBase;https://bugs.example.org\n"), std::string::npos);

	for (const char* bad : {"bugReportBase;ftp://x.example\n", "bugReportBase;https://a b.example\n",
	                        "bugReportBase;javascript:alert(1)\n", "bugReportBase;\n"})
	{
		std::istringstream in(bad);
		applyConfig(in);
		EXPECT_EQ(QV_Config::get().bugReportBase, "https://bugs.example.org") << bad;
	}
	QV_Config::get().bugReportBase = QV_Config::kDefaultBugReportBase;
	EXPECT_EQ(configText().find("bugReportBase"), std::string::npos) << "the default is not written";
}

TEST_F(BugReport, IconGeometry)
{
	const CRect view(0, 0, 100, 100);
	EXPECT_EQ(QVBugReportButton::bodyRect(view), CRect(42.5, 35, 57.5, 65));
	const CRect legs = QVBugReportButton::legsRect(view);
	EXPECT_EQ(legs, CRect(5, 5, 95, 95));
	EXPECT_EQ(QVDrawTools::getPointOnRect(legs, 0.15, 0.9), CPoint(18.5, 86));
	EXPECT_EQ(QVDrawTools::getPointOnRect(legs, 0.25, 0.7), CPoint(27.5, 68));
}

TEST_F(BugReport, ClickOpensTheAddressAsOneArgumentWithoutWaiting)
{
	StubDesktop desktop;
	// Quotes and blanks would be split or interpreted by a shell.
	QV_Config::get().bugReportBase = "https://x.example/it's \"odd\" $HOME;`id`";
	setFirmware(0x02090300);
	HeadlessFrame host(200, 100);
	RecordingListener listener;
	auto* button = new QVBugReportButton(CRect(0, 0, 20, 20), &listener, 1.f, nullptr);
	host.frame->addView(button);

	CPoint where(10, 10);
	EXPECT_EQ(button->onMouseDown(where, CButtonState(kLButton)), kMouseEventHandled);
	EXPECT_EQ(listener.reports.size(), 1u);
	EXPECT_EQ(listener.reports[0].tag, 0x627567);
	const auto args = desktop.arguments();
	EXPECT_FALSE(desktop.finished()) << "the click returned while the opener still ran";
	ASSERT_EQ(args.size(), 2u);
	EXPECT_EQ(args[0], "1");
	EXPECT_EQ(args[1],
	          std::string("https://x.example/it's \"odd\" $HOME;`id`").append(kTail).append("2.9.3.0"));
	EXPECT_FLOAT_EQ(button->getValue(), 0) << "no toggle, no press handling";
}

TEST_F(BugReport, MissingOpenerStillTellsTheListenerAndRightClickNeverTogglesHelp)
{
	const fs::path empty = fs::temp_directory_path() / ("nb-nopath-" + std::to_string(getpid()));
	fs::create_directories(empty);
	const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
	setenv("PATH", empty.c_str(), 1);

	HeadlessFrame host(200, 100);
	auto* help = new QV_Help_View(CRect(0, 0, 100, 40), nullptr, 0, 1.f);
	host.frame->addView(help);
	registerHelpViewOfFrame(host.frame, help);
	RecordingListener listener;
	auto* button = new QVBugReportButton(CRect(100, 50, 120, 70), &listener, 1.f, nullptr);
	button->helpPage = 3;
	host.frame->addView(button);
	CPoint where(110, 60);
	EXPECT_EQ(button->onMouseDown(where, CButtonState(kRButton)), kMouseEventHandled);
	EXPECT_EQ(listener.reports.size(), 1u);
	EXPECT_EQ(help->helpItem, nullptr);

	registerHelpViewOfFrame(host.frame, nullptr);
	setenv("PATH", oldPath.c_str(), 1);
	fs::remove_all(empty);
}
