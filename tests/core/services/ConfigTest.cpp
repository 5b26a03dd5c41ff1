// Configuration texts to values, and the writer's exact text.
#include "core/services/QV_Config.h"
#include "core/state/SharedState.h"
#include "tests/core/PermissionOverride.h"
#include "tests/core/TempHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <regex>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Checks that configuration text becomes the right shared settings and that the writer turns them
// back into the right text. setDefaults puts oxuf and the QV_Config singleton, which outlive a
// single test, into a known state; applyConfig or readConfig then changes them, and current copies
// them into a Settings that is compared as a whole. Tests on a real file work under a temporary
// home. Where a test needs refused permissions or a file size limit, it forks a child that reports
// through its exit code, so the limits and changed values never reach the test process.
struct Settings
{
	int lastx = 500, lasty = 300, lastXPos = 0, lastYPos = 0;
	int topMost = 0, follow = 1, autoSave = 1, showToolTips = 1, filterMIDI = 1;
	int curDevice = 0, curJack = 0, sortBy = 0;
	bool useNoteNumbers = false;
	int noteNaming = 3;
	std::uint32_t changedMarks = 0;

	// Compares member by member, so a member added to Settings takes part in every comparison
	// without a change here.
	bool operator==(const Settings&) const = default;
};

// googletest finds this by argument-dependent lookup and prints both sides of a failed comparison
// with it. A member added to Settings must be added here by hand, or a mismatch in it would print
// two identical texts.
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
	// The web addresses are not reset here, so a test that changes one has to put the default back
	// itself.
	QV_Config& cfg = QV_Config::get();
	cfg.useNoteNumbers = false;
	cfg.noteNaming = 3;
	cfg.changedMarks = 0;
	// The key lives in the singleton as well, so without this one read by an earlier test would
	// carry over into the next.
	cfg.firmwareKeyFromFile("");
}

Settings current()
{
	const QV_Config& cfg = QV_Config::get();
	// The values are matched to the members of Settings by position. Two neighbours of the same
	// type swapped here would still compile and show up only as wrong results.
	return {oxuf.lastx,   oxuf.lasty,    oxuf.lastXPos,      oxuf.lastYPos,   oxuf.topMost,
	        oxuf.follow,  oxuf.autoSave, oxuf.showToolTips,  oxuf.filterMIDI, oxuf.curDevice,
	        oxuf.curJack, oxuf.sortBy,   cfg.useNoteNumbers, cfg.noteNaming,  cfg.changedMarks};
}

// Starts from the defaults and applies the change, so a table row names only the members that
// differ from them.
template <typename Change>
Settings with(Change change)
{
	Settings s;
	change(s);
	return s;
}

// expected is the complete state, so a row also fails when its text changes a value it should have
// left alone.
struct ReadCase
{
	const char* name;
	std::string text;
	Settings expected;
};

TEST(ConfigRead, TextsToValues)
{
	// "lasty;400" is 9 characters and the 54 blanks make it 63, the shortest line that is skipped.
	// Were it read, lasty would become 400 and the rows using it would fail. The next text has 11
	// + 51 = 62 characters, the longest line still read.
	const std::string longLine = "lasty;400" + std::string(54, ' ') + "\n"; // 63 characters
	const std::string line62 = "lastXPos;12" + std::string(51, ' ') + "\n";
	// Several rows first move a value off its default, so that the result shows what the second
	// line did: "curJack;2" then "curJack;-1.5" must end at 0, not stay at 2, and autoSave goes to
	// 0 before 0.6 brings it back to 1. An index out of range falls back to 0, while a note naming
	// or window size out of range leaves the old value. A last line without a break is dropped, so
	// its lasty stays at 300. changedMarks is 1 even where both marking keys appear.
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
		// Needed for every row, because the values one row reads stay in the shared state.
		setDefaults();
		std::istringstream in(c.text);
		applyConfig(in);
		EXPECT_EQ(current(), c.expected);
		// The only key line in the table is 512 characters long and is skipped whole, so no row
		// may leave a key behind.
		EXPECT_EQ(QV_Config::get().firmwareKey(), "");
	}
}

// The order and number format are part of what is checked: the first seven values carry six
// decimals, the other seven are plain integers.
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

// googletest builds a new fixture object for each test, so every test has its own home, which
// exists before SetUp runs and until the test body is over.
class ConfigFile : public ::testing::Test
{
protected:
	void SetUp() override { setDefaults(); }
	// Has to be the very path readConfig and writeToConfig use, or the tests would prepare a file
	// that is never opened.
	std::string file() const { return home.app() + "/MIDI_ONDIX.cfg"; }
	TempHome home;
};

// Long lines are skipped and counted in one log line, however many there
// are: a file of garbage does not flood the log.
TEST_F(ConfigFile, LongLinesAreLoggedInOneLineWithTheirCount)
{
	// 3000 lines of 300 characters and a break, 903,000 bytes in all. The characters run from '!'
	// to 'z', so no line contains a blank or an early break.
	std::string garbage;
	for (int k = 0; k < 3000; ++k)
		garbage.append(300, char('!' + k % 90)).push_back('\n');
	const struct
	{
		const char* name;
		std::string text;
		const char* logged; // after the time; "" for nothing
	} rows[] = {
	    {"one long key", "lastx;1000\nfirmwareKey;" + std::string(80, 'k') + "\nlasty;600\n",
	     "Configuration lines too long, skipped: 1, the first is line 2\n"},
	    {"a megabyte of garbage", "lastx;1000\n" + garbage + "lasty;600\n",
	     "Configuration lines too long, skipped: 3000, the first is line 2\n"},
	    {"a long last line without a break", "lastx;1000\nlasty;600\n" + std::string(100, 'x'),
	     "Configuration lines too long, skipped: 1, the first is line 3\n"},
	    {"none", "lastx;1000\nlasty;600\n", ""},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		setDefaults();
		fs::create_directories(home.app());
		// Each row compares the complete log, so lines left by the row before would make it fail.
		fs::remove(home.base() + "/OXC_log.txt");
		TempHome::write(file(), row.text);
		readConfig();
		EXPECT_EQ(oxuf.lastx, 1000);
		EXPECT_EQ(oxuf.lasty, 600) << "the lines after the long ones are read";
		const std::string log = TempHome::read(home.base() + "/OXC_log.txt");
		// The time takes up the first 20 characters and differs on each run, so it is cut off. A
		// shorter log is compared whole, since substr throws when the start lies beyond the end of
		// the text.
		EXPECT_EQ(log.size() > 20 ? log.substr(20) : log, row.logged);
	}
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
	// Only the owner may read or write the file, which can hold a firmware key. The mask limits
	// the comparison to the nine permission bits.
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
	// "noteNaming;5" and its break are 13 characters, so this also checks that nothing follows the
	// last value.
	EXPECT_EQ(text.substr(text.size() - 13), "noteNaming;5\n");
}

TEST_F(ConfigFile, RoundTrip)
{
	// The size has to be 5:3, as 1000 x 600 is, because readConfig fits any other shape and the
	// values would not come back equal.
	oxuf.lastx = 1000;
	oxuf.lasty = 600;
	oxuf.lastYPos = -40;
	oxuf.follow = 0;
	oxuf.autoSave = 0;
	oxuf.curJack = 2;
	oxuf.sortBy = 1;
	QV_Config::get().noteNaming = 2;
	const Settings written = current();
	ASSERT_TRUE(writeToConfig());
	// Without this reset the written values would still be in memory, and the comparison would
	// pass even if readConfig read nothing.
	setDefaults();
	readConfig();
	Settings expected = written;
	// The mark is not stored in the file. Reading the note number and note naming lines sets it,
	// whatever it was when the file was written.
	expected.changedMarks = 1;
	EXPECT_EQ(current(), expected);
}

TEST_F(ConfigFile, FirmwareKeyIsReadButNeverWrittenByTheProgram)
{
	fs::create_directories(home.app());
	// The key contains a semicolon and a blank, which separate key and value elsewhere; here
	// everything after the first semicolon belongs to the key. 640 x 384 is 5:3, so the size is
	// read back unchanged.
	TempHome::write(file(), "lastx;640\nfirmwareKey;Ab3;x y\nlasty;384\n");
	readConfig();
	EXPECT_EQ(QV_Config::get().firmwareKey(), "Ab3;x y");
	EXPECT_EQ(oxuf.lasty, 384);

	// A rewrite carries the file's own line over unchanged, once.
	ASSERT_TRUE(writeToConfig());
	std::string text = TempHome::read(file());
	// rfind from position 0 can match only at the very start, so this asks whether the text begins
	// with the default values.
	EXPECT_EQ(text.rfind(kDefaultText, 0), std::string::npos); // values changed
	// The first full key line and the last mention of the key must be at the same position, which
	// rules out a second copy further down.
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
	// Back to the default first, so that the address expected below can only have come from the
	// file.
	cfg.videoBase = QV_Config::kDefaultVideoBase;
	readConfig();
	EXPECT_EQ(cfg.videoBase, "https://videos.example.org");
	// Later tests share the singleton and setDefaults does not touch this address.
	cfg.videoBase = QV_Config::kDefaultVideoBase;
}

TEST_F(ConfigFile, WebAddressesKeepTheirDefaultUnlessAWebAddressIsGiven)
{
	QV_Config& cfg = QV_Config::get();
	// In the last row the blank makes the manual address invalid, yet the bug report address on
	// the next line is taken: a refused line does not end the reading.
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
	// The last row left manualBase at its default, so this is the default address with the text a
	// page number is appended to.
	EXPECT_EQ(cfg.manualPrefix(), "https://www.quartzvale.com/MIDI_Ondix_2.9.4.pdf#page=");
	ASSERT_TRUE(writeToConfig());
	// bugReportBase still holds the address of the last row here, so the check looks for the
	// manual's key alone.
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
	// The loop adds two characters at a time and may end at 231, so the length is cut to exactly
	// 230. The two folders add 23, giving 253, which fits; the file name with its slash adds 15,
	// giving 268, which does not.
	deep.resize(230);
	fs::create_directories(deep);
	setenv("HOME", deep.c_str(), 1);
	// HOME was changed behind the back of QV_Paths, so paths worked out for the earlier home must
	// be dropped before the next call.
	QV_Paths::Get().forget();
	setDefaults();
	const std::string app = deep + "/.QuartzVale/MIDI_ONDIX";
	// If the folder path were already wrong or shortened, the checks below would say nothing about
	// the file's path.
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
	// The size limit and the ignored signal apply to a whole process, so they are set in a child
	// and vanish with it.
	const pid_t child = fork();
	ASSERT_GE(child, 0);
	if (child == 0)
	{
		// Files may not grow beyond 16 bytes: the write fails part-way.
		std::signal(SIGXFSZ, SIG_IGN);
		// With SIGXFSZ ignored, a write past the limit fails with an error the writer can handle,
		// instead of ending the process.
		rlimit limit{16, 16};
		setrlimit(RLIMIT_FSIZE, &limit);
		// 0 stands for the expected failure of the write. _exit skips the exit handlers inherited
		// from the parent, and the child must not return, or it would go on running the remaining
		// tests.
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
	// The old file is the one entry allowed.
	EXPECT_EQ(files, 1); // no temporary file left behind
}

// Files that exist but cannot be read: the child that runs the editor's
// start and end is refused them as an ordinary user is.
bool dropPermissionOverride() { return nbtest::setPermissionOverride(false); }

// Exit code: bit 0 the size was not the default, bit 1 the file was written.
int startAndEndInAChild()
{
	const pid_t child = fork();
	if (child == 0)
	{
		alarm(60); // a reader stuck on the file fails the test instead of hanging it
		// 100 cannot be confused with the results 0 to 3. Without dropping the override, a
		// privileged user could read the file and the test would prove nothing.
		if (!dropPermissionOverride())
			_exit(100);
		setDefaults();
		readConfig();
		const bool defaults = oxuf.lastx == 500 && oxuf.lasty == 300;
		const bool written = writeToConfig();
		// A file that was read and rewritten gives 1 | 2 = 3; defaults kept and nothing written
		// give 0.
		_exit((defaults ? 0 : 1) | (written ? 2 : 0));
	}
	int status = 0;
	waitpid(child, &status, 0);
	// A child ended by a signal has no exit code, so the signal number is added to 200: the alarm,
	// signal 14 on Linux, gives 214.
	return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
}

TEST_F(ConfigFile, AFileThatCannotBeReadIsKeptAndLoggedOnce)
{
	// The size differs from the default 500 x 300 and is already 5:3, so a successful read is
	// visible and gives exactly these numbers.
	const std::string stored = "lastx;1000.000000\nlasty;600.000000\nfirmwareKey;Ab3;x y\n";
	// make puts the unreadable thing at the given path. Opening a FIFO that has no writer can
	// block, which is the case the alarm in the child guards against.
	struct Row
	{
		const char* name;
		std::function<void(const std::string&)> make;
		const char* reason;
	} rows[] = {
	    {"mode 000",
	     [&](const std::string& path) {
		     TempHome::write(path, stored);
		     chmod(path.c_str(), 0);
	     },
	     "Permission denied"},
	    {"a directory", [](const std::string& path) { fs::create_directories(path + "/inside"); },
	     "Is a directory"},
	    {"a FIFO", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, "not a regular file"},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.name);
		// Takes the log away too, so each row starts with an empty one.
		fs::remove_all(home.base());
		fs::create_directories(home.app());
		row.make(file());
		// Needs no right to read the file itself, so it works for mode 000 as well.
		const fs::file_status before = fs::status(file());

		EXPECT_EQ(startAndEndInAChild(), 0) << "defaults used, nothing written";

		// The whole text after the time is compared, so the read and the write that both meet this
		// file may leave only one line between them.
		EXPECT_EQ(TempHome::read(home.base() + "/OXC_log.txt").substr(20),
		          std::string("Settings not read, the file is kept: ") + row.reason + "\n")
		    << "one line, after the time";
		EXPECT_EQ(fs::status(file()).type(), before.type());
		EXPECT_EQ(fs::status(file()).permissions(), before.permissions());
		int files = 0;
		// Does not descend into folders, so the one inside the "a directory" row is not counted.
		for ([[maybe_unused]] const auto& entry : fs::directory_iterator(home.app()))
			++files;
		EXPECT_EQ(files, 1) << "no temporary file left behind";
	}

	// Readable again: nothing was lost.
	fs::remove_all(home.base());
	fs::create_directories(home.app());
	TempHome::write(file(), stored);
	chmod(file().c_str(), 0);
	ASSERT_EQ(startAndEndInAChild(), 0);
	// The parent needs the right back to compare the contents and to read the settings.
	chmod(file().c_str(), 0600);
	EXPECT_EQ(TempHome::read(file()), stored);
	setDefaults();
	readConfig();
	EXPECT_EQ(oxuf.lastx, 1000);
	EXPECT_EQ(oxuf.lasty, 600);
	EXPECT_EQ(QV_Config::get().firmwareKey(), "Ab3;x y");
}

// A home that cannot be written: the editor starts on defaults and saves
// nothing, and since the log lives in that home too, its lines reach
// standard error instead, each kind once however often the editor ends.
TEST_F(ConfigFile, AnUnwritableHomeSaysOnStandardErrorWhySettingsAreNotSaved)
{
	const struct
	{
		const char* name;
		// Mode 0500 lets the owner list and enter a folder but not create anything in it.
		std::function<void()> make;
		std::string reason; // for the log and for the settings
	} rows[] = {
	    // The base folder cannot be made: that is the cause, not the files
	    // missing from it.
	    {"read-only home", [&] { chmod(home.dir().c_str(), 0500); }, "Permission denied"},
	    {"read-only folders",
	     [&] {
		     fs::create_directories(home.app());
		     chmod(home.app().c_str(), 0500);
		     chmod(home.base().c_str(), 0500);
	     },
	     "Permission denied"},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		chmod(home.dir().c_str(), 0700);
		// Folders left by the row before would hide the case where the base folder itself cannot
		// be made.
		fs::remove_all(home.base());
		row.make();
		// Lies beside the home and not in it, because nothing can be created in a read-only home.
		const std::string errors = home.dir() + "-stderr";
		const pid_t child = fork();
		ASSERT_GE(child, 0);
		if (child == 0)
		{
			alarm(60);
			const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
			// From here on standard error goes to the file, which the parent reads once the child
			// has ended.
			if (fd < 0 || dup2(fd, 2) < 0 || !dropPermissionOverride())
				_exit(100);
			int written = 0;
			// All three runs share one process, so a message repeated by a later run would appear
			// in the captured text.
			for (int run = 0; run < 3; ++run)
			{
				setDefaults();
				readConfig();
				written += writeToConfig() ? 1 : 0;
			}
			// The exit code is the number of successful saves, 0 to 3.
			_exit(written);
		}
		int status = 0;
		waitpid(child, &status, 0);
		ASSERT_TRUE(WIFEXITED(status));
		EXPECT_EQ(WEXITSTATUS(status), 0) << "nothing saved";
		chmod(home.dir().c_str(), 0700);
		// In the read-only home the base folder was never made, so there may be nothing to change
		// back.
		if (fs::exists(home.base()))
		{
			chmod(home.base().c_str(), 0700);
			chmod(home.app().c_str(), 0700);
		}
		const std::string said = TempHome::read(errors);
		fs::remove(errors);
		// regex_match has to cover the complete text, so a third line or a repeated one fails. The
		// time varies and is matched by its characters only.
		const std::regex expected("Notaboard: the log " + home.base() + "/OXC_log.txt cannot be written \\(" +
		                          row.reason +
		                          "\\); its lines follow, each kind once\n"
		                          "Notaboard: [-0-9.:]+ Settings not saved: " +
		                          row.reason + "\n");
		EXPECT_TRUE(std::regex_match(said, expected)) << said;
		EXPECT_FALSE(fs::exists(file()));
	}
}

// The layout scales by the width alone: the stored size becomes the largest
// 5:3 size within it, and no more than a screen shows; that is what the
// next end writes back.
TEST_F(ConfigFile, StoredWindowSizeIsFiveByThreeAndFitsAScreen)
{
	// The smaller of width / 500 and height / 300 decides: 400 x 200 gives 0.8 and 0.667, hence
	// 333 x 200. A missing lasty counts as the default 300, so 1000 alone shrinks to 500 x 300.
	// For 776 x 465 the exact fit would be 775 x 465, but a pixel of difference is left alone.
	// 7200 x 4320 is the upper limit, and zero stays zero.
	const struct
	{
		const char* text;
		int width, height;
	} rows[] = {
	    {"lastx;900\nlasty;300\n", 500, 300},
	    {"lastx;500\nlasty;900\n", 500, 300},
	    {"lastx;1000\nlasty;1000\n", 1000, 600},
	    {"lastx;1000\n", 500, 300},
	    {"lastx;400\nlasty;200\n", 333, 200}, // the editor raises it to 500 x 300
	    {"lastx;776\nlasty;465\n", 776, 465}, // within a pixel of 5:3: as the editor saved it
	    {"lastx;16384\n", 500, 300},
	    {"lastx;16384\nlasty;9830\n", 7200, 4320},
	    {"lastx;9000\nlasty;5400\n", 7200, 4320},
	    {"lastx;7200\nlasty;4320\n", 7200, 4320},
	    {"lastx;0\nlasty;0\n", 0, 0},
	};
	fs::create_directories(home.app());
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.text);
		TempHome::write(file(), row.text);
		setDefaults();
		readConfig();
		EXPECT_EQ(oxuf.lastx, row.width);
		EXPECT_EQ(oxuf.lasty, row.height);
	}

	// What the next end writes back, so the size no longer comes back.
	TempHome::write(file(), "lastx;16384\nlasty;9830\n");
	readConfig();
	ASSERT_TRUE(writeToConfig());
	EXPECT_EQ(TempHome::read(file()).rfind("lastx;7200.000000\nlasty;4320.000000\n", 0), 0u);

	// Every size the editor's own correction gives is read back unchanged.
	for (int width = 500; width <= 2000; width += 29)
		for (int height : {width / 2, width * 3 / 5, width})
		{
			// Both sides are cut to whole pixels, so the result is often not exactly 5:3: 529 x
			// 529 gives a scale of 1.058 and a height of 317.4, stored as 317. If reading
			// corrected such sizes again, the window would shrink with each start.
			const float scale = std::min(width / 500.f, height / 300.f);
			const int w = static_cast<int>(500.f * scale), h = static_cast<int>(300.f * scale);
			TempHome::write(file(), "lastx;" + std::to_string(w) + ".000000\nlasty;" + std::to_string(h) +
			                            ".000000\n");
			readConfig();
			// Stops at the first size that fails instead of reporting every later one.
			ASSERT_EQ(oxuf.lastx, w) << width << " x " << height;
			ASSERT_EQ(oxuf.lasty, h) << width << " x " << height;
		}
}

} // namespace
