/*
 * Runs the fwcrypt tool as a separate process to encipher a small HEX file, then reads the result
 * back in this process with a chosen key. A result of 4 shows that tool and reader agreed on the
 * key, while -2 is expected for the wrong one. The fixture gives each test a folder with the plain
 * image and an empty home, so that the tool finds only the configuration a test puts there.
 */
#include "core/firmware/FirmwareKey.h"
#include "core/firmware/QV_HID_Firmware_Support.h"
#include "core/services/QV_Config.h"
#include "tests/support/ProgramPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Four data bytes, 1 to 4, at address 0x0010, then the end record. The checksum makes the record
// sum to zero: 04 + 10 + 01 + 02 + 03 + 04 = 1E, and 100 - 1E = E2.
const std::string kPlainHex = ":0400100001020304E2\n:00000001FF\n";

class FirmwareKeyFiles : public testing::Test
{
protected:
	void SetUp() override
	{
		// The process id keeps programs running side by side apart; tests within one process reuse
		// the path, which TearDown has emptied.
		dir_ = fs::temp_directory_path() / ("nb-fwkey-" + std::to_string(::getpid()));
		fs::create_directories(dir_ / "home");
		std::ofstream(dir_ / "plain.hex") << kPlainHex;
	}
	void TearDown() override { fs::remove_all(dir_); }

	// Runs the fwcrypt tool with HOME set to the test's own folder.
	int runTool(std::vector<std::string> args)
	{
		args.insert(args.begin(), test_support::programPath(FWCRYPT_PATH).string());
		// These pointers refer into args, which must not change from here until the spawn; the
		// list ends with a null.
		std::vector<char*> argv;
		for (std::string& a : args)
			argv.push_back(a.data());
		argv.push_back(nullptr);
		// HOME is the tool's whole environment; nothing is inherited from the test program.
		std::vector<std::string> env{"HOME=" + (dir_ / "home").string()};
		std::vector<char*> envp;
		for (std::string& e : env)
			envp.push_back(e.data());
		envp.push_back(nullptr);
		pid_t pid;
		if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
			return -1;
		int status = 0;
		waitpid(pid, &status, 0);
		// -1 stands for a failed spawn or an end by signal, so it cannot be taken for an exit
		// code.
		return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	}

	int readWith(const fs::path& image, const std::string& key)
	{
		testing::internal::CaptureStdout();
		const int r = reader_.read_intel_hex_enc(image.c_str(), key);
		testing::internal::GetCapturedStdout();
		return r;
	}

	fs::path dir_;
	QV_HID_Firmware_Support reader_;
};

// The configured key replaces the built-in one; the value is taken as bytes,
// blanks included, and is not read as a number.
TEST_F(FirmwareKeyFiles, ConfiguredKeyReplacesTheDefault)
{
	// Copied before applyConfig changes what firmwareKey() returns; the last check needs the old
	// key.
	const std::string builtIn = firmwareKey();
	ASSERT_FALSE(builtIn.empty());
	ASSERT_EQ(runTool({(dir_ / "plain.hex").string(), (dir_ / "default.hex").string()}), 0);
	EXPECT_EQ(readWith(dir_ / "default.hex", builtIn), 4);

	std::istringstream config("firmwareKey;12 secret 34\n");
	applyConfig(config);
	EXPECT_EQ(firmwareKey(), "12 secret 34");

	// The tool takes the same setting from the user's configuration file.
	fs::create_directories(dir_ / "home/.QuartzVale/MIDI_ONDIX");
	std::ofstream(dir_ / "home/.QuartzVale/MIDI_ONDIX/MIDI_ONDIX.cfg")
	    << "lastx;500.000000\nfirmwareKey;12 secret 34\n";
	// applyConfig above changed this process only; the tool learns the key from the file under its
	// HOME.
	ASSERT_EQ(runTool({(dir_ / "plain.hex").string(), (dir_ / "configured.hex").string()}), 0);
	EXPECT_EQ(readWith(dir_ / "configured.hex", firmwareKey()), 4);
	EXPECT_EQ(readWith(dir_ / "configured.hex", builtIn), -2);
}

TEST_F(FirmwareKeyFiles, ToolTakesAKeyFileAndWritesWholeBlocks)
{
	std::ofstream(dir_ / "key.txt") << "from-a-file\nsecond line is not part of it\n";
	ASSERT_EQ(runTool({"--key-file", (dir_ / "key.txt").string(), (dir_ / "plain.hex").string(),
	                   (dir_ / "out.hex").string()}),
	          0);
	EXPECT_EQ(fs::file_size(dir_ / "out.hex") % 8, 0u);
	// Rounds up to whole 8-byte blocks: the 32 characters here stay 32, while 33 would give 40.
	EXPECT_EQ(fs::file_size(dir_ / "out.hex"), (kPlainHex.size() + 7) / 8 * 8);
	EXPECT_EQ(readWith(dir_ / "out.hex", "from-a-file"), 4);
	// The record starts at 0x10, so its fourth byte, 4, lands at 0x13.
	EXPECT_EQ(reader_.image[0x13], 4);

	// Refusals leave no output behind.
	std::ofstream(dir_ / "empty-key.txt") << "\n";
	EXPECT_NE(runTool({"--key-file", (dir_ / "empty-key.txt").string(), (dir_ / "plain.hex").string(),
	                   (dir_ / "refused.hex").string()}),
	          0);
	// An input that does not exist, then a call without an output path.
	EXPECT_NE(runTool({(dir_ / "missing.hex").string(), (dir_ / "refused.hex").string()}), 0);
	EXPECT_NE(runTool({(dir_ / "plain.hex").string()}), 0);
	EXPECT_FALSE(fs::exists(dir_ / "refused.hex"));
	EXPECT_FALSE(fs::exists(dir_ / "refused.hex.tmp"));
}

} // namespace
