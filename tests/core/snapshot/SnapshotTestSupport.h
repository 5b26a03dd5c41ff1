#pragma once
// Helpers of the snapshot tests: a temporary HOME for the whole program, a
// hand-driven clock, report builders and the reset of the snapshot state;
// those that need no test framework are in SnapshotSimSupport.h.
#include "tests/core/snapshot/SnapshotSimSupport.h"
#include "tests/core/state/TestClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace snaptest {

// HOME points at a fresh folder before anything builds a path; the snapshot
// root is then <HOME>/.QuartzVale/MIDI_ONDIX/Snapshots.
class TemporaryHome : public ::testing::Environment
{
public:
	void SetUp() override
	{
		home_ = fs::temp_directory_path() / ("nb-snapshot-home-" + std::to_string(::getpid()));
		fs::remove_all(home_);
		fs::create_directories(home_);
		::setenv("HOME", home_.c_str(), 1);
	}
	void TearDown() override { fs::remove_all(home_); }

private:
	fs::path home_;
};

inline fs::path snapshotRoot()
{
	getPresetPath(nullptr, 0);
	return fs::path(presetPath);
}

inline std::string logText()
{
	std::ifstream in(snapshotRoot().parent_path().parent_path() / "OXC_log.txt");
	return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every regular file below a folder, temporary ones included.
inline std::size_t filesBelow(const fs::path& folder)
{
	std::size_t n = 0;
	std::error_code ec;
	for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
		n += it->is_regular_file() ? 1 : 0;
	return n;
}

// The clock that the capture time-out reads; tests move it by hand.
inline std::int64_t clockNow = 0;
inline testclock::HandClock handClock(clockNow);

inline OndixDevMem header(int type, int layout, int flags = 0)
{
	OndixDevMem h{};
	h.layoutVersion = static_cast<std::uint8_t>(layout);
	h.typeColour = static_cast<std::uint8_t>(type | 0x20);
	h.flags = static_cast<std::uint8_t>(flags);
	return h;
}

inline void removeAllSnapshots()
{
	std::error_code ec;
	fs::remove_all(snapshotRoot(), ec);
}

// Everything a test may have left behind in the snapshot state.
inline void resetSnapshotState()
{
	captureSettings = 0;
	checkCaptureTimeout(); // forgets a watched capture
	presetHandler = PresetHandler();
	presetSaveFilename[0] = '\0';
	presetFilename[0] = '\0';
	setSnapshotPageListener(nullptr);
	takeSnapshotWindowNotice();
	Clock::install(&handClock);
	clockNow = 1000000;
	oxuf.nameDialogRequest = -1;
	oxuf.pageRequest = -1;
}

inline float valueOf(const QV_HID_Packet& p) { return hidtest::valueOf(p.report); }

} // namespace snaptest
