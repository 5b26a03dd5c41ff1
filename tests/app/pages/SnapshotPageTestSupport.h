#pragma once
// Helpers of the snapshot page tests: a temporary HOME per test with the
// snapshot folder of one unit's family, snapshot files with chosen bytes and
// times, and the reset of every program-wide record the page touches.

#include "core/link/CommandReports.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/snapshot/SnapshotPageListener.h"
#include "core/state/SharedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/time.h>
#include <vector>

namespace pages_test {

namespace fs = std::filesystem;

// Command code and the two parameter bytes of the queued reports.
struct Sent
{
	int code;
	int b1;
	int b2;
	bool operator==(const Sent&) const = default;
};

inline std::vector<Sent> takeSent()
{
	std::vector<Sent> out;
	QV_HID_Packet p;
	while (outq.pop(p))
		out.push_back({p.report[0], p.report[1], p.report[2]});
	return out;
}

// Every record the page, the list and the dialog read or write, as after
// load.
inline void resetPageState()
{
	std::fill(std::begin(selectedPreset), std::end(selectedPreset), 0);
	oxuf.sortBy = 0;
	oxuf.curDevice = 0;
	oxuf.nameDialogRequest = -1;
	captureSettings = 0; // the capture's watch ends at its next look
	presetSaveFilename[0] = '\0';
	presetFilename[0] = '\0';
	setSnapshotPageListener(nullptr);
	takeSent();
}

// A fresh HOME for one test and the snapshot folder of a unit of that model
// (its header in `curDevMem`); everything goes with the object.
class SnapshotHome
{
public:
	explicit SnapshotHome(int modelType = 1, const std::string& homeSuffix = "")
	{
		char pattern[] = "/tmp/nb-snapshot-page-XXXXXX";
		base = mkdtemp(pattern);
		home = base / homeSuffix;
		fs::create_directories(home);
		::setenv("HOME", home.c_str(), 1);
		QV_Paths::Get().forget();
		presetPath[0] = '\0';
		resetPageState();
		setModel(modelType);
	}
	~SnapshotHome()
	{
		resetPageState();
		presetPath[0] = '\0';
		QV_Paths::Get().forget();
		std::error_code ec;
		fs::remove_all(base, ec);
		curDevMem.store(OndixDevMem{});
	}
	SnapshotHome(const SnapshotHome&) = delete;
	SnapshotHome& operator=(const SnapshotHome&) = delete;

	// The current unit's header: model type and layout 13.
	static void setModel(int modelType)
	{
		OndixDevMem h{};
		h.layoutVersion = 13;
		h.typeColour = static_cast<std::uint8_t>(modelType | 0x20);
		curDevMem.store(h);
	}

	// The current unit's snapshot folder (made when missing); empty when the
	// path does not fit.
	static fs::path folder()
	{
		char path[kSnapshotPathSize];
		return getSnapshotPath(path, -1, sizeof path) ? fs::path(path) : fs::path();
	}

	// A snapshot file: bytes 0 and 2 as given, then filler up to `size`, last
	// modified at `mtime` seconds since the epoch.
	static fs::path write(const std::string& name, long mtime = 1000000, std::size_t size = 32,
	                      std::uint8_t layout = 13)
	{
		std::vector<std::uint8_t> bytes(size, 0x11);
		if (size > 0)
			bytes[0] = layout;
		if (size > 2)
			bytes[2] = 0x21;
		return writeBytes(name, bytes, mtime);
	}
	static fs::path writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes,
	                           long mtime = 1000000)
	{
		const fs::path p = folder() / name;
		{
			std::ofstream out(p, std::ios::binary | std::ios::trunc);
			out.write(reinterpret_cast<const char*>(bytes.data()),
			          static_cast<std::streamsize>(bytes.size()));
		}
		const timeval times[2] = {{mtime, 0}, {mtime, 0}};
		::utimes(p.c_str(), times);
		return p;
	}
	static std::vector<std::uint8_t> read(const fs::path& p)
	{
		std::ifstream in(p, std::ios::binary);
		return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
	}
	// The names in the folder, sorted.
	static std::vector<std::string> names()
	{
		std::vector<std::string> out;
		std::error_code ec;
		for (const auto& e : fs::directory_iterator(folder(), ec))
			out.push_back(e.path().filename().string());
		std::sort(out.begin(), out.end());
		return out;
	}

	fs::path base;
	fs::path home;
};

} // namespace pages_test
