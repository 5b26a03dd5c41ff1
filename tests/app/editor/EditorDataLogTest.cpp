// The data log (report 0x97) and the value log, in a home and working
// folder of the test's own.
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/app/editor/PrivateHome.h"

#include "core/services/QV_Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using editor_test::HeadlessEditor;

namespace {

namespace fs = std::filesystem;

// Member order matters: dir refers into home, so home is declared before it, and h comes last so
// that the editor is destroyed while home still exists.
class DataLog : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_FALSE(dir.empty());
		oldCwd = fs::current_path();
		fs::create_directories(dir + "/Desktop");
		fs::current_path(dir);
		ASSERT_TRUE(h.attach());
		oxuf.curDevice = 0;
		oxuf.startupCount = -1;
		oxuf.follow = 0;
	}
	void TearDown() override { fs::current_path(oldCwd); }

	// A 0x97 report whose thirty values are first, first + 1, ...
	static packetBuf values(int first)
	{
		packetBuf r{};
		r.data[0] = 0x97;
		for (int i = 0; i < 30; ++i)
		{
			// Low byte first from byte 4: 1000 is 0x03E8, so byte 4 takes 0xE8 and byte 5 takes
			// 0x03; the thirtieth value ends at byte 63.
			r.data[4 + 2 * i] = static_cast<uint8_t>((first + i) & 0xFF);
			r.data[5 + 2 * i] = static_cast<uint8_t>((first + i) >> 8);
		}
		return r;
	}
	std::vector<std::string> csvLines() const
	{
		std::ifstream in(dir + "/Desktop/OX_DATA.csv");
		std::vector<std::string> lines;
		for (std::string line; std::getline(in, line);)
			lines.push_back(line);
		return lines;
	}
	static std::string contents(const std::string& path)
	{
		std::ifstream in(path, std::ios::binary);
		std::stringstream s;
		s << in.rdbuf();
		return s.str();
	}

	editortest::ScopedHome home{"nb-datalog"};
	const std::string& dir = home.dir();
	fs::path oldCwd;
	HeadlessEditor h;
};

TEST_F(DataLog, ReportsOfAnyUnitAppendThirtyLinesToANewFile)
{
	// A leftover file must be replaced by the first report: 60 lines are expected, not 61.
	std::ofstream(dir + "/Desktop/OX_DATA.csv") << "old\n";
	h.editor->processBuf(0, values(1000));
	// 65506 + 29 = 65535, the top of 16 bits; read as signed, these values would come out as -30
	// to -1.
	h.editor->processBuf(2, values(65506)); // a unit that is not current
	const auto lines = csvLines();
	ASSERT_EQ(lines.size(), 60u);
	EXPECT_EQ(lines[0], "1000");
	EXPECT_EQ(lines[29], "1029");
	EXPECT_EQ(lines[30], "65506");
	EXPECT_EQ(lines[59], "65535");
}

TEST_F(DataLog, AfterACloseTheSameFileIsContinued)
{
	h.editor->processBuf(0, values(1));
	h.remove();
	ASSERT_TRUE(h.attach());
	h.editor->processBuf(0, values(31));
	const auto lines = csvLines();
	ASSERT_EQ(lines.size(), 60u);
	EXPECT_EQ(lines[0], "1");
	EXPECT_EQ(lines[59], "60");
}

TEST_F(DataLog, ValueLogAppendsCrLfLinesAndSurvivesAClose)
{
	// Colon and backslash are ordinary characters in a POSIX file name, so this is a single file
	// in the working folder, which SetUp made dir.
	const std::string path = dir + "/e:\\data_log.txt";
	std::ofstream(path, std::ios::binary) << "3\r\n";
	h.editor->logData(7);
	h.editor->logData(7);
	h.remove();
	h.editor->logData(-2);
	EXPECT_EQ(contents(path), "3\r\n7\r\n7\r\n-2\r\n");
}

TEST_F(DataLog, AnUnusableDesktopLosesTheLinesWithoutHarm)
{
	fs::remove_all(dir + "/Desktop");
	h.editor->processBuf(0, values(1));
	h.editor->processBuf(0, values(1));
	EXPECT_FALSE(fs::exists(dir + "/Desktop/OX_DATA.csv"));
	// The flag is expected to be set although no file exists, so it does not prove that lines are
	// being stored.
	EXPECT_TRUE(h.editor->windowState().dataLogOpen);
}

TEST_F(DataLog, ADesktopPathTooLongIsNotCut)
{
	// The whole path would pass 259 characters: no file, not even under a
	// shortened name; the log says why.
	const std::string home = dir + "/" + std::string(110, 'h') + "/" + std::string(110, 'o');
	// The two long folders and the file name add 242 characters to dir, while each single name
	// stays short enough to create.
	fs::create_directories(home + "/Desktop");
	setenv("HOME", home.c_str(), 1);
	QV_Paths::Get().forget();
	h.editor->processBuf(0, values(1));
	std::string log;
	for (const auto& entry : fs::recursive_directory_iterator(dir))
		if (entry.is_regular_file())
		{
			// The walk covers the first Desktop too, so a CSV written anywhere under dir, whatever
			// its name, fails here.
			EXPECT_EQ(entry.path().filename(), "OXC_log.txt");
			log += contents(entry.path());
		}
	EXPECT_NE(log.find("data log"), std::string::npos) << log;
}

} // namespace
