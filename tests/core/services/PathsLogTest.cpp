// Per-user folders, marker files, the log line and the log copy.
#include "core/services/QV_Config.h"
#include "core/services/QV_Log.h"
#include "core/services/QV_Paths.h"
#include "tests/core/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives the permission bits including setuid, setgid and sticky. A path that cannot be examined
// gives 0, so a missing folder fails a comparison with 0700 rather than passing unnoticed.
mode_t modeOf(const std::string& path)
{
	struct stat st
	{};
	if (stat(path.c_str(), &st) != 0)
		return 0;
	return st.st_mode & 07777;
}

// How many of this process's file descriptors are open on path.
int openDescriptorsOn(const std::string& path)
{
	int n = 0;
	for (const auto& fd : fs::directory_iterator("/proc/self/fd"))
	{
		// A link that cannot be read yields an empty path here instead of an exception, so it
		// simply does not count.
		std::error_code ec;
		// The link's text is compared as it stands: path must be absolute and spelled as the
		// kernel reports it, without symbolic links in it.
		if (fs::read_symlink(fd.path(), ec) == path)
			++n;
	}
	return n;
}

TEST(Paths, FoldersUnderHomeWithPrivateMode)
{
	TempHome home;
	QV_Paths& paths = QV_Paths::Get();
	EXPECT_EQ(std::string(paths.basePath()), home.base());
	EXPECT_EQ(modeOf(home.base()), 0700u);
	EXPECT_EQ(std::string(paths.appPath()), home.app());
	EXPECT_EQ(modeOf(home.app()), 0700u);
	EXPECT_EQ(std::string(paths.flagPath()), home.base());
	EXPECT_EQ(std::string(paths.manualPath()), home.base());
	// The paths are compared as text, so the doubled slash is part of the expected result. The
	// file system treats it as one slash, which is why the next check can leave it out.
	EXPECT_EQ(std::string(paths.desktopPath()), home.dir() + "//Desktop");
	EXPECT_FALSE(fs::exists(home.dir() + "/Desktop")); // never created

	char dst[QV_Paths::kPathSize];
	EXPECT_TRUE(paths.i_getQuartzvalePath(dst, sizeof dst));
	EXPECT_EQ(std::string(dst), home.base());
	// The buffer starts with text in it, so the empty string afterwards shows that a refusal
	// clears the destination rather than leaving it untouched.
	char small[8] = "keep";
	EXPECT_FALSE(paths.i_getQuartzvalePath(small, sizeof small)); // never a cut path
	EXPECT_EQ(std::string(small), "");
}

TEST(Paths, BuiltOnceAndKept)
{
	TempHome home;
	// Held as a copy of the characters, since comparing the returned pointer with itself later
	// would prove nothing.
	const std::string first = QV_Paths::Get().basePath();
	setenv("HOME", "/nonexistent-elsewhere", 1);
	EXPECT_EQ(std::string(QV_Paths::Get().basePath()), first);
}

TEST(Paths, ProgramFolderIsTheExecutablesFolder)
{
	char exe[4096];
	// readlink writes no terminating zero. Asking for one byte less than the buffer keeps exe[n]
	// inside it even when the link fills the rest.
	const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
	ASSERT_GT(n, 0);
	exe[n] = '\0';
	EXPECT_EQ(std::string(QV_Paths::Get().programPath()), fs::path(exe).parent_path().string());
}

TEST(Paths, AHomeTooLongForThePathIsRefusedNotCut)
{
	TempHome home;
	std::string deep = home.dir();
	// Each pass adds 11 characters, so a short start ends at 250 to 260 characters, before the
	// program's own folder names are appended.
	while (deep.size() < 250)
		deep += "/dddddddddd";
	fs::create_directories(deep);
	setenv("HOME", deep.c_str(), 1);
	// Drops the paths already built, so that the new HOME is read. Without this the earlier answer
	// could stand, as BuiltOnceAndKept shows for a changed HOME.
	QV_Paths::Get().forget();
	EXPECT_STREQ(QV_Paths::Get().basePath(), "");
	EXPECT_STREQ(QV_Paths::Get().appPath(), "");
	// The log and the marker test are called while the base path is empty. Neither may fall back
	// to another place in the deep folder, which must still be empty at the end.
	QV_Log::Get().i_writeToLog("nowhere", nullptr);
	EXPECT_FALSE(QV_Paths::Get().i_findFileFlag("admin.oxc"));
	// Nothing was created under a shortened name.
	EXPECT_TRUE(fs::is_empty(deep));
}

TEST(Paths, NoHomeFolderCreatesNothing)
{
	if (geteuid() != 0)
		GTEST_SKIP() << "needs root to take on a user id without a password entry";
	// An empty home followed by the folder's name would be this path in the root. It may exist
	// already, so the test compares before and after instead of demanding that it is absent.
	const bool rootFolderBefore = fs::exists("/.QuartzVale");
	// The user id and the environment are changed in a child, so the test process keeps its own.
	// The child leaves through _exit, which skips the exit handlers and stream flushing inherited
	// from the parent, and its code tells which step failed: 10 to 13, or 0 when all held.
	const pid_t child = fork();
	ASSERT_GE(child, 0);
	if (child == 0)
	{
		// A user id with no password entry and no HOME: no home folder at all.
		if (setuid(48213) != 0)
			_exit(10);
		unsetenv("HOME");
		// The child inherits whatever paths the parent had built, so they must be forgotten after
		// HOME is removed.
		QV_Paths::Get().forget();
		if (QV_Paths::Get().basePath()[0] != '\0')
			_exit(11);
		if (QV_Paths::Get().makeAppFolder()[0] != '\0')
			_exit(12);
		QV_Log::Get().i_writeToLog("lost", nullptr);
		_exit(writeToConfig() ? 13 : 0);
	}
	int status = 0;
	waitpid(child, &status, 0);
	// A child ended by a signal has no exit status, so this must hold before the status is read.
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 0);
	EXPECT_EQ(fs::exists("/.QuartzVale"), rootFolderBefore);
}

TEST(Paths, ComposeRefusesWhatDoesNotFit)
{
	char dst[12];
	EXPECT_TRUE(QV_Paths::composePath(dst, sizeof dst, "/ab", "cdefgh")); // 10 + zero
	EXPECT_STREQ(dst, "/ab/cdefgh");
	EXPECT_TRUE(QV_Paths::composePath(dst, sizeof dst, "/ab", "cdefghi")); // exactly 11
	// 3 characters, a slash and 8 more make 12, which with the terminating zero needs 13 bytes.
	// The refusal also empties dst, which still held the previous path.
	EXPECT_FALSE(QV_Paths::composePath(dst, sizeof dst, "/ab", "cdefghij"));
	EXPECT_STREQ(dst, "");
	// With an empty folder the result would be "/x", a name in the root of the file system.
	EXPECT_FALSE(QV_Paths::composePath(dst, sizeof dst, "", "x"));
}

TEST(Markers, AnswerIsKeptFromTheFirstTest)
{
	TempHome home;
	QV_Paths& paths = QV_Paths::Get();
	// Asked before the file exists, so it is the answer "no" that is kept here. The experimental
	// marker below covers the opposite case: asked while its file exists, it stays "yes" after the
	// removal.
	EXPECT_FALSE(paths.i_isAdmin());
	TempHome::write(home.base() + "/admin.oxc", "");
	EXPECT_FALSE(paths.i_isAdmin());                // takes effect at the next start
	EXPECT_TRUE(paths.i_findFileFlag("admin.oxc")); // the plain test is not cached

	TempHome::write(home.base() + "/experimental.oxc", "anything");
	EXPECT_TRUE(paths.i_showExperimental());
	fs::remove(home.base() + "/experimental.oxc");
	EXPECT_TRUE(paths.i_showExperimental());
	EXPECT_FALSE(paths.i_autoUpdateFirmware());
}

TEST(Markers, EachMarkerHasItsOwnFile)
{
	TempHome home;
	// Called for its effect: asking for the base path creates the folder that the marker files are
	// written into.
	QV_Paths::Get().basePath();
	TempHome::write(home.base() + "/autoUpdate.oxc", "");
	TempHome::write(home.base() + "/" + kCrashMarkerName, "");
	EXPECT_FALSE(QV_Paths::Get().i_isAdmin());
	EXPECT_FALSE(QV_Paths::Get().i_showExperimental());
	EXPECT_TRUE(QV_Paths::Get().i_autoUpdateFirmware());
	// The file was written under kCrashMarkerName and is looked up by its literal name, so a
	// change of the constant fails here.
	EXPECT_TRUE(QV_Paths::Get().i_findFileFlag("OXC_crash.tmp"));
	EXPECT_FALSE(QV_Paths::Get().i_findFileFlag("missing.oxc"));
}

TEST(Log, LineFormat)
{
	TempHome home;
	QV_Log::Get().i_writeToLog("Programming complete", nullptr);
	QV_Log::Get().i_writeToLog("Overide Usage: ", "517");
	// A null first text gives a bare line end, with neither a time stamp nor the second text. That
	// is the lone newline closing the expected pattern.
	QV_Log::Get().i_writeToLog(nullptr, "ignored");
	const std::string log = TempHome::read(home.base() + "/OXC_log.txt");
	const std::regex expected("\\d{4}-\\d{2}-\\d{2}\\.\\d{2}:\\d{2}:\\d{2} Programming complete\n"
	                          "\\d{4}-\\d{2}-\\d{2}\\.\\d{2}:\\d{2}:\\d{2} Overide Usage: 517\n"
	                          "\n");
	// regex_match must cover the whole text, so an extra line before, between or after the
	// expected ones fails too.
	EXPECT_TRUE(std::regex_match(log, expected)) << log;
}

TEST(Log, AppendsAcrossCallsAndKeepsOldLines)
{
	TempHome home;
	QV_Paths::Get().basePath();
	TempHome::write(home.base() + "/OXC_log.txt", "earlier run\n");
	QV_Log::Get().i_writeToLog("next", nullptr);
	const std::string log = TempHome::read(home.base() + "/OXC_log.txt");
	// rfind with position 0 can match only at the start, which makes this a prefix test: the old
	// line must still come first.
	EXPECT_EQ(log.rfind("earlier run\n", 0), 0u);
	// The last 6 characters are the space after the time stamp, the word and the line end.
	EXPECT_EQ(log.substr(log.size() - 6), " next\n");
}

TEST(LogCopy, ToTheDesktop)
{
	TempHome home;
	QV_Log::Get().i_writeToLog("line one", nullptr);
	// Without a desktop folder nothing is written.
	EXPECT_FALSE(QV_Paths::Get().i_copyLogToDesktop());
	EXPECT_FALSE(fs::exists(home.dir() + "/Desktop"));

	fs::create_directory(home.dir() + "/Desktop");
	EXPECT_TRUE(QV_Paths::Get().i_copyLogToDesktop());
	EXPECT_EQ(TempHome::read(home.dir() + "/Desktop/OXC_log.txt"),
	          TempHome::read(home.base() + "/OXC_log.txt"));

	fs::remove(home.base() + "/OXC_log.txt"); // a missing log copies as an empty file
	EXPECT_TRUE(QV_Paths::Get().i_copyLogToDesktop());
	EXPECT_EQ(fs::file_size(home.dir() + "/Desktop/OXC_log.txt"), 0u);
}

TEST(DataLog, OpensTruncatedOnceAndKeepsItsFileUntilUnload)
{
	TempHome home;
	const std::string path = home.dir() + "/data.hex";
	TempHome::write(path, "older run");
	{
		// A service of the test's own, in a block of its own: the end of the block destroys it,
		// and the descriptor count after the block depends on that.
		QV_Log log;
		EXPECT_FALSE(log.dataLogOpen());
		EXPECT_STREQ(log.dataLogPath(), "");
		ASSERT_TRUE(log.openDataLog(path.c_str()));
		// The size is already 0 before anything is logged, so it is the opening that discards the
		// older run.
		EXPECT_EQ(fs::file_size(path), 0u);
		EXPECT_EQ(log.dataLogPath(), path);

		// An open stream is left alone: another name is not taken, nothing is
		// truncated.
		TempHome::write(home.dir() + "/other.hex", "other");
		// Written through a second stream. If one of the next two calls opened the file again with
		// truncation, this text would be gone.
		std::ofstream(path, std::ios::app) << "written meanwhile";
		// The result says that a data log is open, not that the given name was taken; dataLogPath
		// below still gives the first name.
		EXPECT_TRUE(log.openDataLog((home.dir() + "/other.hex").c_str()));
		EXPECT_TRUE(log.openDataLog(path.c_str()));
		EXPECT_EQ(log.dataLogPath(), path);
		EXPECT_EQ(TempHome::read(path), "written meanwhile");
		EXPECT_EQ(TempHome::read(home.dir() + "/other.hex"), "other");
		EXPECT_TRUE(log.dataLogOpen());
		EXPECT_EQ(openDescriptorsOn(path), 1);
	}
	// The service's end closed the stream.
	EXPECT_EQ(openDescriptorsOn(path), 0);
	EXPECT_EQ(TempHome::read(path), "written meanwhile");
}

TEST(DataLog, RefusesACutOrUnopenablePathAndLogsIt)
{
	TempHome home;
	QV_Log log;
	// 255 characters fit the name buffer; 256 would be cut.
	std::string deep = home.dir();
	while (deep.size() < 240)
		deep += "/dddddddddd";
	fs::create_directories(deep);
	// The loop leaves 240 to 250 characters, and the name fills up the rest after one slash. With
	// a folder of 245 characters it is 9 long: 245 + 1 + 9 = 255.
	const std::string fits = deep + "/" + std::string(255 - deep.size() - 1, 'f');
	const std::string tooLong = fits + "g";
	ASSERT_EQ(fits.size(), 255u);

	EXPECT_FALSE(log.openDataLog(tooLong.c_str()));
	EXPECT_FALSE(fs::exists(tooLong));
	EXPECT_FALSE(fs::exists(fits)); // not under the shortened name either
	EXPECT_FALSE(log.openDataLog((home.dir() + "/no/such/folder/x.hex").c_str()));
	EXPECT_FALSE(log.dataLogOpen());
	// After a refusal and a failed open no name is kept, so the path never claims a file that is
	// not open.
	EXPECT_STREQ(log.dataLogPath(), "");
	const std::string lines = TempHome::read(home.base() + "/OXC_log.txt");
	EXPECT_NE(lines.find("data log: the path is too long or empty: " + tooLong + "\n"), std::string::npos)
	    << lines;
	EXPECT_NE(lines.find("data log: cannot open " + home.dir() + "/no/such/folder/x.hex\n"),
	          std::string::npos);

	// A failed open is not final: the next start opens the file.
	ASSERT_TRUE(log.openDataLog(fits.c_str()));
	EXPECT_TRUE(fs::exists(fits));
	EXPECT_EQ(log.dataLogPath(), fits);
}

TEST(Float2String, SixDecimalsZeroFilled)
{
	char dst[64];
	// The filler makes the zeros checked below meaningful: they can only come from the conversion
	// clearing the rest of the buffer.
	std::memset(dst, 'x', sizeof dst);
	float2String(1.0f, dst, sizeof dst);
	EXPECT_STREQ(dst, "1.000000");
	// "1.000000" takes indexes 0 to 7 and its terminating zero index 8, so the fill starts at 9.
	for (std::size_t i = 9; i < sizeof dst; ++i)
		EXPECT_EQ(dst[i], 0);
	float2String(-3.5f, dst, sizeof dst);
	EXPECT_STREQ(dst, "-3.500000");
	char tiny[4];
	// Room for three characters and the zero: "500.000000" is cut to "500". Unlike a path, a
	// number that does not fit is shortened rather than refused.
	float2String(500.0f, tiny, sizeof tiny);
	EXPECT_STREQ(tiny, "500");
}

} // namespace
