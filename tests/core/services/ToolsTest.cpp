// amidi, the file manager and the desktop opener, run against stub programs
// placed first on PATH.
#include "core/services/ChildProcess.h"
#include "core/services/MidiPorts.h"
#include "core/services/QVOS.h"
#include "core/services/ThreadName.h"
#include "core/state/SharedState.h"
#include "tests/core/TempHome.h"
#include "tests/core/ThreadNames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A temporary HOME with a stub folder first on PATH. Each stub appends its
// arguments, each in brackets, as one line to <stubs>/calls.
class Stubs : public ::testing::Test
{
protected:
	void SetUp() override
	{
		stubs_ = home.dir() + "/bin";
		fs::create_directories(stubs_);
		// Copied into a string, because the setenv below may invalidate the pointer that getenv
		// returned. The old folders stay behind the stubs on PATH, so the scripts still find cat,
		// sleep and readlink.
		oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
		setenv("PATH", (stubs_ + ":" + oldPath_).c_str(), 1);
	}
	// PATH belongs to the whole process. Some tests replace it entirely, and later tests would
	// inherit that if it were not put back here.
	void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }

	// Writes an executable script that records its arguments first and then runs body, so a call
	// is on record even when body exits early or hangs. A call with -l leaves the line "[-l]"; one
	// without arguments leaves an empty line. A second stub of the same name replaces the first.
	void stub(const std::string& name, const std::string& body)
	{
		const std::string path = stubs_ + "/" + name;
		TempHome::write(path, "#!/bin/sh\n"
		                      "for a in \"$@\"; do printf '[%s]' \"$a\"; done >> '" +
		                          stubs_ +
		                          "/calls'\n"
		                          "echo >> '" +
		                          stubs_ + "/calls'\n" + body);
		chmod(path.c_str(), 0755);
	}
	std::string calls() const { return TempHome::read(stubs_ + "/calls"); }
	std::string stubDir() const { return stubs_; }

	// Waits for a detached child's record (it runs on its own).
	std::string waitForCalls(const std::string& needle)
	{
		const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
		while (std::chrono::steady_clock::now() < end)
		{
			const std::string c = calls();
			if (c.find(needle) != std::string::npos)
				return c;
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		// At the deadline whatever was recorded is returned, so the caller's comparison fails and
		// shows how far the child got.
		return calls();
	}

	TempHome home;

private:
	std::string stubs_;
	std::string oldPath_;
};

// Two unit ports with a foreign device between them: the expected count is 2, and hw:2,0,0 must
// never turn up among the ids.
const char* const kListing = "Dir Device    Name\n"
                             "IO  hw:1,0,0  MIDI Ondix MIDI 1\n"
                             "IO  hw:2,0,0  USB Keystation 49\n"
                             "IO  hw:3,0,0  MIDI Ondix MIDI 1\n";

TEST(AmidiListing, CountsAndPortIds)
{
	EXPECT_EQ(countOndixPorts(kListing), 2);
	EXPECT_EQ(ondixPortIds(kListing), (std::vector<std::string>{"hw:1,0,0", "hw:3,0,0"}));

	// Occurrences are counted, not lines: two names on one line without a separator give 2.
	EXPECT_EQ(countOndixPorts("MIDI OndixMIDI Ondix"), 2);
	// The name is 10 characters long. After 1015 blanks it would end at 1025 and is not seen
	// whole; after 1013 it ends exactly at 1023 and counts.
	EXPECT_EQ(countOndixPorts(std::string(1015, ' ') + "MIDI Ondix"), 0); // beyond 1023 characters
	EXPECT_EQ(countOndixPorts(std::string(1013, ' ') + "MIDI Ondix"), 1);
	// A line with the name but no port adds no empty entry, and the last line is read although no
	// line end follows it.
	EXPECT_EQ(ondixPortIds("IO MIDI Ondix, no port\nIO MIDI Ondix hw:4,0,1"),
	          (std::vector<std::string>{"hw:4,0,1"}));
	// A line longer than 127 characters is taken in pieces.
	EXPECT_TRUE(ondixPortIds("IO  hw:5,0,0 " + std::string(130, '.') + " MIDI Ondix\n").empty());
}

TEST_F(Stubs, CountsUnitPortsInTheBackground)
{
	TempHome::write(stubDir() + "/listing", kListing);
	// The listing lies in a file of its own, so a test can change what the tool reports without
	// writing the stub again. The closing exit 0 is needed because the test for -l would otherwise
	// leave status 1 on every other call.
	stub("amidi", "[ \"$1\" = -l ] && cat '" + stubDir() + "/listing'\nexit 0\n");
	// 7 is neither the expected count nor a cleared counter, so the 2 below can only come from
	// this run.
	numOXMIDIDevicesAvailable = 7;
	numOXMIDIDevicesConnected = 7;
	checkForOXMIDIDevices();
	// The count is made on a background thread; before this wait returns, the counters and the
	// record may still be the old ones.
	waitForMidiPortJobs();
	EXPECT_EQ(numOXMIDIDevicesAvailable, 2);
	EXPECT_EQ(numOXMIDIDevicesConnected, 2);
	EXPECT_EQ(calls(), "[-l]\n");
	EXPECT_TRUE(threadIsNamed(kMidiPortsThreadName)) << "a host's thread list shows the background thread";
}

TEST_F(Stubs, SilentOrMissingToolKeepsTheCounts)
{
	// The message goes to standard error and standard output stays empty. Even with exit status 0
	// that is not taken as a count of zero.
	stub("amidi", "echo 'no sound card found' >&2\nexit 0\n");
	numOXMIDIDevicesAvailable = 3;
	checkForOXMIDIDevices();
	waitForMidiPortJobs();
	EXPECT_EQ(numOXMIDIDevicesAvailable, 3);

	// PATH now names only a folder that was never created, so neither the stub nor an installed
	// amidi can be found.
	setenv("PATH", (home.dir() + "/empty").c_str(), 1);
	checkForOXMIDIDevices();
	waitForMidiPortJobs();
	EXPECT_EQ(numOXMIDIDevicesAvailable, 3);
}

TEST_F(Stubs, RestoreSendsTheSysExOnceToEachUnitPort)
{
	TempHome::write(stubDir() + "/listing", kListing);
	stub("amidi", "[ \"$1\" = -l ] && cat '" + stubDir() + "/listing'\nexit 0\n");
	// The tool is asked for its list once, then called once per unit port in the order of the
	// list, with the whole message as a single argument.
	const std::string once = "[-l]\n"
	                         "[-p][hw:1,0,0][-S][F0 00 21 2B 00 00 65 00 00 F7]\n"
	                         "[-p][hw:3,0,0][-S][F0 00 21 2B 00 00 65 00 00 F7]\n";
	restoreHIDDevices();
	waitForMidiPortJobs();
	EXPECT_EQ(calls(), once);
	// The list is rebuilt, not extended: a second restore sends each port one more.
	restoreHIDDevices();
	waitForMidiPortJobs();
	EXPECT_EQ(calls(), once + once);
	EXPECT_EQ(oxPortIds(), (std::vector<std::string>{"hw:1,0,0", "hw:3,0,0"}));

	// A port that has gone is not sent to again.
	TempHome::write(stubDir() + "/listing", "IO  hw:3,0,0  MIDI Ondix MIDI 1\n");
	// Called directly, with no wait after it: the list of ids must be complete when the call
	// returns.
	get_OX_port_ids();
	EXPECT_EQ(oxPortIds(), (std::vector<std::string>{"hw:3,0,0"}));
}

TEST_F(Stubs, PortIdReachesTheToolAsOneArgumentWithoutAShell)
{
	// A shell would expand ${IFS} to blanks and run both touch commands, while the id itself
	// contains no blank and so remains one word of the listing. The record below must show it
	// unexpanded.
	TempHome::write(stubDir() + "/listing",
	                "IO  hw:1,0,0;touch${IFS}pwned$(touch${IFS}pwned2)  MIDI Ondix\n");
	stub("amidi", "[ \"$1\" = -l ] && cat '" + stubDir() + "/listing'\nexit 0\n");
	restoreHIDDevices();
	waitForMidiPortJobs();
	EXPECT_NE(calls().find("[-p][hw:1,0,0;touch${IFS}pwned$(touch${IFS}pwned2)][-S]"), std::string::npos);
	EXPECT_FALSE(fs::exists("pwned"));
	EXPECT_FALSE(fs::exists("pwned2"));
}

TEST_F(Stubs, FileManagerGetsThePathAsOneArgumentAndIsNotWaitedFor)
{
	// The stub waits until the test releases it: if the caller waited for the
	// program, the release would come only after the stub had given up.
	const std::string release = stubDir() + "/release";
	// The stub gives up after 300 rounds of 0.1 seconds, about 30 seconds. That is well within the
	// 60 seconds of waitForCalls, so either outcome is recorded before the test stops looking.
	stub("nautilus", "i=0\n"
	                 "while [ ! -e '" +
	                     release +
	                     "' ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done\n"
	                     "if [ -e '" +
	                     release + "' ]; then echo released; else echo gave-up; fi >> '" + stubDir() +
	                     "/calls'\n");
	// Blanks, both kinds of quotes and a dollar sign: a shell would split or change each of them,
	// but the record must show a single pair of brackets around the unchanged path.
	const std::string path = home.dir() + "/My \"Snapshots\" $HOME 'x'";
	ASSERT_TRUE(QVOS::openFileLocation(path.c_str()));
	TempHome::write(release, "");
	EXPECT_EQ(waitForCalls("released"), "[" + path + "]\nreleased\n");
}

TEST_F(Stubs, DesktopOpenerGetsTheAddressUnchanged)
{
	stub("xdg-open", "exit 3\n"); // no browser: the caller is not told
	const std::string url = "https://example.invalid/bugReport.php?product=OX&os=Windows#page=3";
	EXPECT_TRUE(QVOS::openWithDesktop(url.c_str()));
	// The stub writes the line end only after all arguments, so waiting for it avoids comparing a
	// half-written record.
	EXPECT_EQ(waitForCalls("\n"), "[" + url + "]\n");
}

TEST_F(Stubs, MissingProgramIsReported)
{
	setenv("PATH", (home.dir() + "/empty").c_str(), 1);
	EXPECT_FALSE(QVOS::openFileLocation("/tmp"));
	const ChildProcess::Result r = ChildProcess::run({"amidi", "-l"}, 100, 1000);
	// started tells a program that could not be run apart from one that ran and ended with an
	// error.
	EXPECT_FALSE(r.started);
}

TEST_F(Stubs, RunCollectsOutputAndEndsAHangingTool)
{
	stub("talker", "printf 'abcdefghij'\nexit 4\n");
	// Only 4 bytes of output are to be kept. The tool prints 10, yet it ends by itself and its own
	// status 4 is still reported.
	ChildProcess::Result r = ChildProcess::run({"talker"}, 4, 5000);
	EXPECT_TRUE(r.started);
	EXPECT_EQ(r.exitStatus, 4);
	EXPECT_EQ(r.output, "abcd");

	// exec puts sleep in the place of the shell, so ending the child ends the sleep as well. A
	// separate sleep could outlive its shell and hold the output open.
	stub("hanger", "exec sleep 60\n");
	r = ChildProcess::run({"hanger"}, 100, 200);
	EXPECT_TRUE(r.started);
	EXPECT_EQ(r.exitStatus, -1); // killed
}

TEST_F(Stubs, ChildrenDoNotInheritTheHostsDescriptors)
{
	// A stray handle (no close-on-exec) on a file only this test opens. Each
	// child writes where every descriptor of its shell points, so the handle
	// is found by its file, whatever number it has; the shell's own handle on
	// a second file shows that the listing sees what the shell holds.
	const std::string hostFile = home.dir() + "/host-handle";
	const std::string childFile = home.dir() + "/child-handle";
	TempHome::write(hostFile, "");
	TempHome::write(childFile, "");
	const int hostFd = open(hostFile.c_str(), O_RDONLY);
	ASSERT_GE(hostFd, 0);
	const std::string record = " >> '" + stubDir() + "/calls'\n";
	// $$ is the shell's own process id, so the listing shows the descriptors of the shell and not
	// those of readlink, which is a process of its own.
	stub("fdlist",
	     "exec 9< '" + childFile + "'\nreadlink /proc/$$/fd/* 2>/dev/null" + record + "echo done" + record);
	ASSERT_TRUE(ChildProcess::startDetached({"fdlist", "detached"}));
	// The detached child must be finished before the second one starts, as both append to the same
	// record.
	waitForCalls("done");
	ASSERT_TRUE(ChildProcess::run({"fdlist", "run"}, 0, 60000).started);
	const std::string listed = calls();
	// Closed only after both children have run; a handle closed earlier would be missing from
	// their lists for the wrong reason.
	close(hostFd);
	const auto mentions = [&](const std::string& file) {
		int n = 0;
		for (std::size_t at = listed.find(file); at != std::string::npos; at = listed.find(file, at + 1))
			++n;
		return n;
	};
	// One mention from each of the two children, through descriptor 9. Fewer would mean that the
	// listing failed, and then the 0 below would prove nothing.
	EXPECT_EQ(mentions(childFile), 2) << listed;
	EXPECT_EQ(mentions(hostFile), 0) << listed;
}

struct SysExCase
{
	std::vector<unsigned char> data;
	std::vector<unsigned char> sysex;
};

TEST(SysExPacking, Table)
{
	// Up to seven bytes form a group: first a byte collecting their top bits, the first byte's in
	// bit 0, then the bytes with the top bit removed. In the first row 0x80 and 0xFF, at places 0
	// and 2, give 1 + 4 = 0x05. The eighth byte of the second row opens a new group: 0x81 becomes
	// 0x01, 0x01.
	const SysExCase cases[] = {
	    {{0x80, 0x01, 0xFF, 0, 0, 0, 0x7F}, {0x05, 0x00, 0x01, 0x7F, 0x00, 0x00, 0x00, 0x7F}},
	    {{0x80, 0x01, 0xFF, 0, 0, 0, 0x7F, 0x81},
	     {0x05, 0x00, 0x01, 0x7F, 0x00, 0x00, 0x00, 0x7F, 0x01, 0x01}},
	    {{0xFF, 0xFE}, {0x03, 0x7F, 0x7E}},
	    {{}, {}},
	};
	for (const SysExCase& c : cases)
	{
		unsigned char packed[32];
		std::memset(packed, 0xEE, sizeof packed);
		const int n = dataToSysEx(c.data.data(), packed, static_cast<int>(c.data.size()));
		ASSERT_EQ(n, static_cast<int>(c.sysex.size()));
		EXPECT_EQ(std::vector<unsigned char>(packed, packed + n), c.sysex);
		// The last group is cleared to its full 8 bytes although the result counts only the used
		// ones: for n = 10, bytes 10 to 15 must be 0. The destination therefore needs room for
		// whole groups.
		if (c.data.empty())
			EXPECT_EQ(packed[0], 0xEE); // nothing written
		else
			for (int i = n; i < (n + 7) / 8 * 8; ++i)
				EXPECT_EQ(packed[i], 0) << "unused bytes of the last group are cleared";

		unsigned char unpacked[32];
		std::memset(unpacked, 0xEE, sizeof unpacked);
		const int m = sysExToData(unpacked, c.sysex.data(), static_cast<int>(c.sysex.size()));
		ASSERT_EQ(m, static_cast<int>(c.data.size()));
		EXPECT_EQ(std::vector<unsigned char>(unpacked, unpacked + m), c.data);
		EXPECT_EQ(unpacked[m], 0xEE); // nothing beyond the result
	}
	unsigned char header = 0x7F, out[4] = {0xEE};
	EXPECT_EQ(sysExToData(out, &header, 1), 0); // a header alone gives nothing
	EXPECT_EQ(out[0], 0xEE);
}

TEST(SysExPacking, RoundTripsEveryLength)
{
	// Lengths 0 to 30 pass through every remainder of 7 several times. The longest packs to 35
	// bytes, and its last group reaches to 40, the size of the buffers.
	for (int n = 0; n <= 30; ++n)
	{
		std::vector<unsigned char> data(n);
		for (int i = 0; i < n; ++i)
			data[i] = static_cast<unsigned char>(i * 37 + n * 11);
		std::vector<unsigned char> packed(40), back(40);
		const int m = dataToSysEx(data.data(), packed.data(), n);
		// Eight bytes for each full group, and for a remainder its bytes plus one for their top
		// bits: 30 gives 4 * 8 + 2 + 1 = 35, while 14 gives 16 with no extra byte.
		EXPECT_EQ(m, n / 7 * 8 + (n % 7 ? n % 7 + 1 : 0));
		// Inside a SysEx message a byte with the top bit set is a status byte, so packed data must
		// never contain one.
		for (int i = 0; i < m; ++i)
			EXPECT_EQ(packed[i] & 0x80, 0);
		ASSERT_EQ(sysExToData(back.data(), packed.data(), m), n);
		EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin()));
	}
}

} // namespace
