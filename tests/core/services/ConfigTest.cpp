// Configuration texts to values, and the writer's exact text.
#include "core/services/QV_Config.h"
#include "core/state/SharedState.h"
#include "tests/core/TempHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Settings
{
	int lastx = 500, lasty = 300, lastXPos = 0, lastYPos = 0;
	int topMost = 0, follow = 1, autoSave = 1, showToolTips = 1, filterMIDI = 1;
	int curDevice = 0, curJack = 0, sortBy = 0;
	bool useNoteNumbers = false;
	int noteNaming = 3;
	std::uint32_t changedMarks = 0;

	bool operator==(const Settings&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Settings& s)
{
	return os << "{" << s.lastx << "x" << s.lasty << " @" << s.lastXPos << "," << s.lastYPos << " top "
	          << s.topMost << " follow " << s.follow << " auto " << s.autoSave << " tips " << s.showToolTips
	          << " filter " << s.filterMIDI << " unit " << s.curDevice << " jack " << s.curJack << " sort "
	          << s.sortBy << " numbers " << s.useNoteNumbers << " naming " << s.noteNaming << " marks "
	          << s.changedMarks << "}";
}

// The values as the controller's view creation leaves them before reading.
void setDefaults()
{
	oxuf.lastx = 500;
	oxuf.lasty = 300;
	oxuf.lastXPos = 0;
	oxuf.lastYPos = 0;
	oxuf.topMost = 0;
	oxuf.follow = 1;
	oxuf.autoSave = 1;
	oxuf.showToolTips = 1;
	oxuf.filterMIDI = 1;
	oxuf.curDevice = 0;
	oxuf.curJack = 0;
	oxuf.sortBy = 0;
	QV_Config& cfg = QV_Config::get();
	cfg.useNoteNumbers = false;
	cfg.noteNaming = 3;
	cfg.changedMarks = 0;
	cfg.firmwareKeyFromFile("");
}

Settings current()
{
	const QV_Config& cfg = QV_Config::get();
	return {oxuf.lastx,   oxuf.lasty,    oxuf.lastXPos,      oxuf.lastYPos,   oxuf.topMost,
	        oxuf.follow,  oxuf.autoSave, oxuf.showToolTips,  oxuf.filterMIDI, oxuf.curDevice,
	        oxuf.curJack, oxuf.sortBy,   cfg.useNoteNumbers, cfg.noteNaming,  cfg.changedMarks};
}

template <typename Change>
Settings with(Change change)
{
	Settings s;
	change(s);
	return s;
}

struct ReadCase
{
	const char* name;
	std::string text;
	Settings expected;
};

TEST(ConfigRead, TextsToValues)
{
	const std::string longLine = "lasty;400" + std::string(54, ' ') + "\n"; // 63 characters
	const std::string line62 = "lastXPos;12" + std::string(51, ' ') + "\n";
	const ReadCase cases[] = {
	    {"empty file keeps the defaults", "", Settings{}},
	    {"key and value", "lastx;640\n", with([](Settings& s) { s.lastx = 640; })},
	    {"a blank separates too", "lastx 640\n", with([](Settings& s) { s.lastx = 640; })},
	    {"leading blanks and semicolons", "  ;;lastx;  640\n", with([](Settings& s) { s.lastx = 640; })},
	    {"no value is ignored", "lastx;\n", Settings{}},
	    {"truncated", "lastx;640.9\nlastYPos;-7.9\n",
	     with([](Settings& s) { s.lastx = 640, s.lastYPos = -7; })},
	    {"all fourteen keys",
	     "lastx;800.000000\nlasty;480.000000\nlastXPos;10.000000\nlastYPos;20.000000\ntopMost;1.000000\n"
	     "follow;0.000000\nuseNoteNumbers;1.000000\nautoSave;0\nshowToolTips;0\nfilterMIDI;0\ncurDevice;2\n"
	     "curJack;3\nsortBy;1\nnoteNaming;4\n",
	     Settings{800, 480, 10, 20, 1, 0, 0, 0, 0, 2, 3, 1, true, 4, 1}},
	    {"autoSave needs more than one half", "autoSave;0.5\n", with([](Settings& s) { s.autoSave = 0; })},
	    {"autoSave above one half", "autoSave;0\nautoSave;0.6\n", Settings{}},
	    {"any non-zero follows", "follow;0.1\n", Settings{}},
	    {"a word reads as zero", "follow;no\n", with([](Settings& s) { s.follow = 0; })},
	    {"note naming out of range", "noteNaming;6\nnoteNaming;1\n", Settings{}},
	    {"note naming taken and marked", "noteNaming;5\n",
	     with([](Settings& s) { s.noteNaming = 5, s.changedMarks = 1; })},
	    {"note numbers mark a change", "useNoteNumbers;0\n", with([](Settings& s) { s.changedMarks = 1; })},
	    {"later line wins", "lastx;640\nlastx;700\n", with([](Settings& s) { s.lastx = 700; })},
	    {"a line of 63 characters is skipped, the next read", "lastx;640\n" + longLine + "lastYPos;9\n",
	     with([](Settings& s) { s.lastx = 640, s.lastYPos = 9; })},
	    {"a very long key line is skipped", "firmwareKey;" + std::string(500, 'k') + "\nlastx;640\n",
	     with([](Settings& s) { s.lastx = 640; })},
	    {"two long lines in a row", longLine + longLine + "lastx;640\n",
	     with([](Settings& s) { s.lastx = 640; })},
	    {"a long last line without a break", "lastx;640\n" + std::string(100, 'x'),
	     with([](Settings& s) { s.lastx = 640; })},
	    {"a line of 62 characters is read", line62, with([](Settings& s) { s.lastXPos = 12; })},
	    {"last line without a break", "lastx;640\nlasty;400", with([](Settings& s) { s.lastx = 640; })},
	    {"keys are case-sensitive, unknown keys ignored", "LASTX;640\nfoo;1\nlastx640\n", Settings{}},
	    {"garbage", std::string("\x01\x02\xff;;\n;;;\n   \n\t\nlastx;abc\n"),
	     with([](Settings& s) { s.lastx = 0; })},
	    {"jack out of range becomes 0", "curJack;2\ncurJack;-1.5\n", Settings{}},
	    {"jack 4 becomes 0", "curJack;4\n", Settings{}},
	    {"jack 3.9 is 3", "curJack;3.9\n", with([](Settings& s) { s.curJack = 3; })},
	    {"no current unit stays", "curDevice;-1\n", with([](Settings& s) { s.curDevice = -1; })},
	    {"unit out of range becomes 0", "curDevice;3\ncurDevice;4\n", Settings{}},
	    {"unit far below becomes 0", "curDevice;-2\n", Settings{}},
	    {"sort order out of range becomes 0", "sortBy;1\nsortBy;7\n", Settings{}},
	    {"window size out of range is ignored", "lastx;1e30\nlasty;-5\n", Settings{}},
	    {"not a finite number", "lastx;nan\nlasty;inf\nlastXPos;1e12\n", Settings{}},
	    {"huge index", "curJack;1e30\ncurDevice;-1e30\nnoteNaming;1e30\n", Settings{}},
	};
	for (const ReadCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		setDefaults();
		std::istringstream in(c.text);
		applyConfig(in);
		EXPECT_EQ(current(), c.expected);
		EXPECT_EQ(QV_Config::get().firmwareKey(), "");
	}
}

const char* const kDefaultText = "lastx;500.000000\n"
                                 "lasty;300.000000\n"
                                 "lastXPos;0.000000\n"
                                 "lastYPos;0.000000\n"
                                 "topMost;0.000000\n"
                                 "follow;1.000000\n"
                                 "useNoteNumbers;0.000000\n"
                                 "autoSave;1\n"
                                 "showToolTips;1\n"
                                 "filterMIDI;1\n"
                                 "curDevice;0\n"
                                 "curJack;0\n"
                                 "sortBy;0\n"
                                 "noteNaming;3\n";

class ConfigFile : public ::testing::Test
{
protected:
	void SetUp() override { setDefaults(); }
	std::string file() const { return home.app() + "/MIDI_ONDIX.cfg"; }
	TempHome home;
};

TEST_F(ConfigFile, ALongLineIsLoggedWithItsNumber)
{
	setDefaults();
	std::istringstream in("lastx;640\nfirmwareKey;" + std::string(80, 'k') + "\nlasty;400\n");
	applyConfig(in);
	EXPECT_EQ(oxuf.lasty, 400);
	const std::string log = TempHome::read(home.base() + "/OXC_log.txt");
	EXPECT_NE(log.find("Configuration line too long, skipped: line 2\n"), std::string::npos);
}

TEST_F(ConfigFile, MissingFileKeepsDefaultsAndCreatesTheFolders)
{
	readConfig();
	EXPECT_EQ(current(), Settings{});
	EXPECT_TRUE(fs::is_directory(home.app()));
	EXPECT_FALSE(fs::exists(file()));
}

TEST_F(ConfigFile, WriterText)
{
	ASSERT_TRUE(writeToConfig());
	EXPECT_EQ(TempHome::read(file()), kDefaultText);
	EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all,
	          fs::perms::owner_read | fs::perms::owner_write);

	oxuf.lastx = 1024;
	oxuf.topMost = 1;
	oxuf.curDevice = -1;
	QV_Config::get().noteNaming = 5;
	QV_Config::get().useNoteNumbers = true;
	ASSERT_TRUE(writeToConfig());
	const std::string text = TempHome::read(file());
	EXPECT_NE(text.find("lastx;1024.000000\n"), std::string::npos);
	EXPECT_NE(text.find("topMost;1.000000\n"), std::string::npos);
	EXPECT_NE(text.find("useNoteNumbers;1.000000\n"), std::string::npos);
	EXPECT_NE(text.find("curDevice;-1\n"), std::string::npos);
	EXPECT_EQ(text.substr(text.size() - 13), "noteNaming;5\n");
}

TEST_F(ConfigFile, RoundTrip)
{
	oxuf.lastx = 777;
	oxuf.lastYPos = -40;
	oxuf.follow = 0;
	oxuf.autoSave = 0;
	oxuf.curJack = 2;
	oxuf.sortBy = 1;
	QV_Config::get().noteNaming = 2;
	const Settings written = current();
	ASSERT_TRUE(writeToConfig());
	setDefaults();
	readConfig();
	Settings expected = written;
	expected.changedMarks = 1;
	EXPECT_EQ(current(), expected);
}

TEST_F(ConfigFile, FirmwareKeyIsReadButNeverWrittenByTheProgram)
{
	fs::create_directories(home.app());
	TempHome::write(file(), "lastx;640\nfirmwareKey;Ab3;x y\nlasty;400\n");
	readConfig();
	EXPECT_EQ(QV_Config::get().firmwareKey(), "Ab3;x y");
	EXPECT_EQ(oxuf.lasty, 400);

	// A rewrite carries the file's own line over unchanged, once.
	ASSERT_TRUE(writeToConfig());
	std::string text = TempHome::read(file());
	EXPECT_EQ(text.rfind(kDefaultText, 0), std::string::npos); // values changed
	EXPECT_EQ(text.find("firmwareKey;Ab3;x y\n"), text.rfind("firmwareKey"));
	ASSERT_TRUE(writeToConfig());
	text = TempHome::read(file());
	EXPECT_EQ(text.find("firmwareKey"), text.rfind("firmwareKey"));

	// The key held in memory is never written into a file that had none.
	fs::remove(file());
	ASSERT_TRUE(writeToConfig());
	EXPECT_EQ(TempHome::read(file()).find("firmwareKey"), std::string::npos);
}

// The web addresses: an http or https address replaces the default, anything
// else is ignored; a changed one is written back, the default is not.
// The video host: read and written as the manual's; a non-web value is ignored.
TEST_F(ConfigFile, VideoHostIsASettingLikeTheManualHost)
{
	QV_Config& cfg = QV_Config::get();
	EXPECT_EQ(cfg.videoPrefix(), std::string(QV_Config::kDefaultVideoBase) + "/");
	std::istringstream bad("videoBase;javascript:1\n");
	applyConfig(bad);
	EXPECT_EQ(cfg.videoBase, QV_Config::kDefaultVideoBase);
	ASSERT_TRUE(writeToConfig());
	EXPECT_EQ(TempHome::read(file()).find("videoBase"), std::string::npos);
	cfg.videoBase = "https://videos.example.org";
	ASSERT_TRUE(writeToConfig());
	cfg.videoBase = QV_Config::kDefaultVideoBase;
	readConfig();
	EXPECT_EQ(cfg.videoBase, "https://videos.example.org");
	cfg.videoBase = QV_Config::kDefaultVideoBase;
}

TEST_F(ConfigFile, WebAddressesKeepTheirDefaultUnlessAWebAddressIsGiven)
{
	QV_Config& cfg = QV_Config::get();
	struct Case
	{
		const char* text;
		std::string bugReport, manual;
	} cases[] = {
	    {"", QV_Config::kDefaultBugReportBase, QV_Config::kDefaultManualBase},
	    {"manualBase;https://manuals.example.org\n", QV_Config::kDefaultBugReportBase,
	     "https://manuals.example.org"},
	    {"manualBase;ftp://x\nbugReportBase;javascript:1\n", QV_Config::kDefaultBugReportBase,
	     QV_Config::kDefaultManualBase},
	    {"manualBase;https://a b\nbugReportBase;http://bugs.example.org\n", "http://bugs.example.org",
	     QV_Config::kDefaultManualBase},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.text);
		cfg.bugReportBase = QV_Config::kDefaultBugReportBase;
		cfg.manualBase = QV_Config::kDefaultManualBase;
		std::istringstream in(c.text);
		applyConfig(in);
		EXPECT_EQ(cfg.bugReportBase, c.bugReport);
		EXPECT_EQ(cfg.manualBase, c.manual);
	}
	EXPECT_EQ(cfg.manualPrefix(), "https://www.quartzvale.com/MIDI_Ondix_2.9.4.pdf#page=");
	ASSERT_TRUE(writeToConfig());
	EXPECT_EQ(TempHome::read(file()).find("manualBase"), std::string::npos);
	cfg.manualBase = "https://manuals.example.org";
	ASSERT_TRUE(writeToConfig());
	cfg.manualBase = QV_Config::kDefaultManualBase;
	readConfig();
	EXPECT_EQ(cfg.manualBase, "https://manuals.example.org");
	cfg.manualBase = QV_Config::kDefaultManualBase;
	cfg.bugReportBase = QV_Config::kDefaultBugReportBase;
}

TEST(ConfigPath, AFilePathTooLongIsNotCutShort)
{
	// The folders fit in 259 characters, the file's path does not.
	TempHome home;
	std::string deep = home.dir();
	while (deep.size() < 230)
		deep += "/d";
	deep.resize(230);
	fs::create_directories(deep);
	setenv("HOME", deep.c_str(), 1);
	QV_Paths::Get().forget();
	setDefaults();
	const std::string app = deep + "/.QuartzVale/MIDI_ONDIX";
	ASSERT_EQ(std::string(QV_Paths::Get().appPath()), app);
	EXPECT_FALSE(writeToConfig());
	readConfig();
	EXPECT_EQ(current(), Settings{});
	EXPECT_TRUE(fs::is_empty(app)); // no file under a shortened name
}

TEST_F(ConfigFile, FailedWriteKeepsTheOldFile)
{
	fs::create_directories(home.app());
	const std::string old = "lastx;640\nfirmwareKey;k\n";
	TempHome::write(file(), old);
	const pid_t child = fork();
	ASSERT_GE(child, 0);
	if (child == 0)
	{
		// Files may not grow beyond 16 bytes: the write fails part-way.
		std::signal(SIGXFSZ, SIG_IGN);
		rlimit limit{16, 16};
		setrlimit(RLIMIT_FSIZE, &limit);
		_exit(writeToConfig() ? 1 : 0);
	}
	int status = 0;
	waitpid(child, &status, 0);
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 0);
	EXPECT_EQ(TempHome::read(file()), old);
	int files = 0;
	for ([[maybe_unused]] const auto& entry : fs::directory_iterator(home.app()))
		++files;
	EXPECT_EQ(files, 1); // no temporary file left behind
}

} // namespace
