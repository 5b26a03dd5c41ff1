#pragma once
// Helpers of the snapshot tests that need no test framework, shared with the
// snapshot benchmark: the link on simulated units as the module and the
// editor set it up, snapshot files, loadable images and what a transfer
// carries into a unit.
#include "core/hid/HidNotify.h"
#include "core/hid/RawHid.h"
#include "core/snapshot/PresetHandler.h"
#include "core/snapshot/SnapshotCapture.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/snapshot/SnapshotTransfer.h"
#include "tests/core/ReportBytes.h"
#include "tests/core/hid/HidTestSupport.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace snaptest {

namespace fs = std::filesystem;

inline std::vector<std::uint8_t> readFile(const fs::path& p)
{
	std::ifstream in(p, std::ios::binary);
	return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& p, const std::vector<std::uint8_t>& bytes)
{
	fs::create_directories(p.parent_path());
	std::ofstream out(p, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file with patterned bytes made loadable: every field the load checks
// (pedal kinds, channels, numbers, modes, the transpose, the rules' types,
// channels and operations) brought into its range, everything else kept.
inline std::vector<std::uint8_t> loadable(std::vector<std::uint8_t> image)
{
	if (image.size() < kHeaderSize)
		return image;
	const int family = familyOfType(image[2] & 0x0F);
	const auto at = [&](int offset) -> std::uint8_t* {
		return offset >= 0 && static_cast<std::size_t>(offset) < image.size() ? &image[offset] : nullptr;
	};
	const auto fix = [&](int offset, auto f) {
		if (std::uint8_t* b = at(offset))
			*b = static_cast<std::uint8_t>(f(*b));
	};
	fix(4, [](int b) { return b & 0x7F; });
	for (int j = 0; j < jackCount(family); ++j)
	{
		fix(jackBlockOffset(family, j) + 2, [](int b) { return b % 9; });
		for (int p = 0; p < kPagesPerJack; ++p)
			for (int o = 0; o < 2; ++o)
			{
				const int page = pageOffset(family, j, p);
				fix(page + 1 + o, [](int b) { return b % 17; });
				fix(page + 3 + o, [](int b) { return b & 0x7F; });
				fix(page + 6 + o, [](int b) { return (b & 0xC0) | (b & 0x3F) % 58; });
			}
	}
	for (int k = 0; k < 3; ++k)
	{
		const int rule = globalBlockOffset(family) + kRulesOffset + 8 * k;
		fix(rule, [k](int) { return kRuleSourceTypes[k + 1]; });
		fix(rule + 1, [](int b) { return b | 0x80; });
		fix(rule + 3, [](int b) { return (b & 3) == 3 ? b & ~1 : b; });
		fix(rule + 4, [k](int) { return kRuleTargetTypes[k + 4]; });
		fix(rule + 5, [](int b) { return (b & 0x80) | (b & 0x7F) % 17; });
	}
	return image;
}

// Records what the page would show.
struct RecordingPage : SnapshotPageListener
{
	std::vector<bool> results;
	std::vector<SnapshotSave> saves;
	std::vector<std::string> cutShort; // what a capture or a load cut short said
	std::vector<std::string> refusals;
	void snapshotWritten(SnapshotSave result) override
	{
		results.push_back(result == SnapshotSave::Saved);
		saves.push_back(result);
	}
	void snapshotTransferFailed(const char* message) override { cutShort.emplace_back(message); }
	void snapshotNotLoaded(const char* message) override { refusals.emplace_back(message); }
};

// What the editor's dispatch does with a unit's header and version: the
// current unit's header becomes `curDevMem`, and the start-up counts down.
inline void editorLikeDispatch(int device, const ReportCode::ServedReport& report)
{
	const packetBuf r = bytesOf(report);
	const std::uint8_t code = r.data[0];
	if (code != 0x82 && code != 0x94)
		return;
	if (oxuf.startupCount > 0 && (oxuf.startupCount = oxuf.startupCount - 1) == 0)
		oxuf.startupCount = -1;
	if (device != oxuf.curDevice)
		return;
	OndixDevMem h;
	std::memcpy(&h, r.data + 4, sizeof h);
	curDevMem.store(h);
	if (code == 0x94)
	{
		versionInfo v;
		std::memcpy(&v, r.data + 12, sizeof v);
		ver.store(v);
	}
}

// The HID manager on the fake libusb with the editor-like dispatch and the
// snapshot handlers, as the module and the editor set them up; the editor
// pointer is a stand-in that only marks an open editor.
inline void connectSimulatedLink(int* editorStandIn)
{
	HID_Platform& hid = HID_Platform::Get();
	hid.stopWorkerAndJoin();
	hid.configure(0xFFAB, PIDArray, 7, UIDArray, 14, &hidNotify);
	hid.scanEnabled = true;
	setEditorDispatch(&editorLikeDispatch);
	installSnapshotHandlers();
	editor = reinterpret_cast<Editor*>(editorStandIn);
	oxuf.editorOpen = 1;
}

// Stops the worker, pulls every unit and takes the handlers away again.
inline void disconnectSimulatedLink()
{
	HID_Platform::Get().stopWorkerAndJoin();
	nbsim::unplugAll();
	setEditorDispatch(nullptr);
	setCapturePresetHandler(nullptr);
	setPresetLoadingHandler(nullptr);
	setDrainTickHandler(nullptr);
	editor = nullptr;
}

inline bool newFirmwareOf(const std::array<std::int8_t, 4>& v)
{
	return v[0] > 2 || (v[0] == 2 && v[1] >= 7);
}

// A unit's memory after a file was loaded into it holds the file's bytes
// but for those a transfer does not carry: the unit's own header bytes, the
// global block of a unit or model without one, and on firmware before 2.7
// the per-jack bytes other than sensing and pedal kind. The first carried
// byte the memory does not hold; -1 when it holds them all (0 when the
// sizes differ).
inline int firstByteNotCarried(const std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& memory,
                               int type, bool newFirmware)
{
	if (memory.size() != file.size())
		return 0;
	if ((memory[3] & 0x48) != (file[3] & 0x48))
		return 3;
	const int family = familyOfType(type);
	const bool globalSent = (type & 0x0E) != 0 && file[0] >= 11;
	for (std::size_t i = 4; i < file.size(); ++i)
	{
		const int inGlobal = static_cast<int>(i) - globalBlockOffset(family);
		int perJackByte = -1;
		for (int j = 0; j < jackCount(family); ++j)
			if (const int o = static_cast<int>(i) - jackBlockOffset(family, j); o >= 0 && o < kPerJackSize)
				perJackByte = o;
		if (i == 5)
			continue;
		if (inGlobal >= 0 && inGlobal < kGlobalBlockSize && !globalSent)
			continue;
		if (perJackByte >= 0 && !newFirmware && perJackByte != 1 && perJackByte != 2)
			continue;
		if (memory[i] != file[i])
			return static_cast<int>(i);
	}
	return -1;
}

} // namespace snaptest
