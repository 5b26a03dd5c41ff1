// Snapshots with four simulated units on the link's worker, as the snapshot
// page asks for them: the load of a file into one unit, from the request to
// the transfer's end (its pacing included), and the save of a unit's
// settings, from the request to the file written. The thread of each case
// plays the editor tick.
#include "core/hid/HID_Platform.h"
#include "core/snapshot/SnapshotCapture.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/snapshot/SnapshotTransfer.h"
#include "core/state/Clock.h"
#include "core/state/ModelTable.h"
#include "tests/core/TempHome.h"
#include "tests/core/snapshot/SnapshotSimSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace snaptest;
using nbsim::SimUnit;

// An OXQ2 and three units of other families, each model once, so that the
// model the link reports at a place names its simulation.
constexpr int kModels[] = {8, 2, 9, 3}; // OXIOB4, OXIO, OXB2, OXQ2
constexpr int kUnits = 4;

bool tickUntil(const std::function<bool()>& done)
{
	return hidtest::waitFor(done, std::chrono::seconds(30), [] { handleHIDPackets(); });
}

// The units plugged and past their handshake, the link's worker running,
// the snapshot handlers installed and HOME in a folder of its own.
struct Rig
{
	Rig()
	{
		forgetSnapshotNames(); // the paths of the HOME before
		setHidTraceEnabled(false);
		nbsim::unplugAll();
		hidtest::resetSharedState();
		Clock::install(nullptr);
		connectSimulatedLink(&editorStandIn);
		setSnapshotPageListener(&page);
		for (int type : kModels)
		{
			nbsim::SimUnitConfig config;
			config.modelType = type;
			sims.push_back(SimUnit::create(config));
			nbsim::plug(sims.back());
		}
		hid.startWorker();
		ok = tickUntil([&] {
			for (const auto& sim : sims)
				if (sim->pendingReports() != 0)
					return false;
			return oxuf.startupCount == -1 && oxuf.numOpened == kUnits && outq.empty();
		});
	}
	~Rig()
	{
		disconnectSimulatedLink();
		setSnapshotPageListener(nullptr);
		forgetSnapshotTransfer();
		hidtest::resetSharedState();
	}
	Rig(const Rig&) = delete;
	Rig& operator=(const Rig&) = delete;

	// The unit at `place` in the link's list as the page binds it (its key,
	// header and firmware version), and its simulation; null when none.
	std::shared_ptr<SimUnit> unitAt(int place, SnapshotUnit& unit)
	{
		const int type = modelTypeOfUsage(hid.openUsageAt(place));
		for (const auto& sim : sims)
			if (sim->config().modelType == type)
			{
				const std::vector<std::uint8_t> image = sim->image();
				OndixDevMem header;
				std::memcpy(&header, image.data(), sizeof header);
				unit = SnapshotUnit(BoundUnit(unitKeyAt(place)), header);
				const auto& v = sim->config().version;
				unit.version = versionInfo{{}, v[0], v[1], v[2], v[3]};
				unit.versionKnown = true;
				return sim;
			}
		return nullptr;
	}
	std::string folderOf(const SnapshotUnit& unit)
	{
		char folder[260];
		return getSnapshotPath(folder, familyOfType(unit.header.modelType()), sizeof folder) ? folder : "";
	}

	TempHome home;
	HID_Platform& hid = HID_Platform::Get();
	int editorStandIn = 0;
	RecordingPage page;
	std::vector<std::shared_ptr<SimUnit>> sims;
	bool ok = false;
};

// A file of the unit's model with every byte set, `seed` varying them.
std::vector<std::uint8_t> patternedFile(const SimUnit& sim, int seed)
{
	std::vector<std::uint8_t> file = sim.image();
	for (std::size_t i = 4; i < file.size(); ++i)
		file[i] = static_cast<std::uint8_t>(i * (31 + 2 * seed) + 5 + seed);
	file[4] &= 0x7F; // transpose 0..127
	return loadable(file);
}

// Argument: the unit's place in the list (3, the last).
void BM_SnapshotLoadFourUnits(benchmark::State& state)
{
	Rig rig;
	SnapshotUnit unit;
	const std::shared_ptr<SimUnit> sim =
	    rig.ok ? rig.unitAt(static_cast<int>(state.range(0)), unit) : nullptr;
	if (!sim)
	{
		state.SkipWithError("the units did not open");
		return;
	}
	const std::string folder = rig.folderOf(unit);
	// Two files loaded in turn: every load changes the unit's memory.
	const std::vector<std::uint8_t> files[2] = {patternedFile(*sim, 0), patternedFile(*sim, 1)};
	writeFile(fs::path(folder) / "a.oxp", files[0]);
	writeFile(fs::path(folder) / "b.oxp", files[1]);
	int turn = 0;
	for (auto _ : state)
	{
		const auto& file = files[turn % 2];
		forgetSnapshotTransfer();
		requestSnapshotLoad(unit, folder.c_str(), turn % 2 == 0 ? "a.oxp" : "b.oxp");
		const bool ended =
		    tickUntil([] { return presetFilename[0] == '\0' && checkSnapshotTransfer() != -1; });
		state.PauseTiming();
		const char* error = nullptr;
		if (!ended || checkSnapshotTransfer() != 1 || !rig.page.refusals.empty() ||
		    !rig.page.cutShort.empty())
			error = "the transfer did not end whole";
		else if (firstByteNotCarried(file, sim->image(), sim->config().modelType,
		                             newFirmwareOf(sim->config().version)) >= 0)
			error = "the unit does not hold the file";
		// The unit's answer to the greeting after the load, read before the next.
		else if (!tickUntil([&] { return sim->pendingReports() == 0 && outq.empty(); }))
			error = "the unit's answer was not read";
		if (error)
		{
			state.SkipWithError(error);
			break;
		}
		state.ResumeTiming();
		++turn;
	}
}
BENCHMARK(BM_SnapshotLoadFourUnits)->DenseRange(0, kUnits - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save of the last unit in the list.
void BM_SnapshotSaveFourUnits(benchmark::State& state)
{
	Rig rig;
	SnapshotUnit unit;
	const std::shared_ptr<SimUnit> sim = rig.ok ? rig.unitAt(kUnits - 1, unit) : nullptr;
	if (!sim)
	{
		state.SkipWithError("the units did not open");
		return;
	}
	const fs::path file = fs::path(rig.folderOf(unit)) / "saved.oxp";
	for (auto _ : state)
	{
		std::snprintf(presetSaveFilename, sizeof presetSaveFilename, "saved");
		const std::size_t before = rig.page.results.size();
		const bool armed = beginCapture(unit);
		const bool ended = armed && tickUntil([] { return captureSettings == 0; });
		state.PauseTiming();
		const char* error = nullptr;
		if (!ended || rig.page.results.size() != before + 1 || !rig.page.results.back())
			error = "the save did not write its file";
		else if (readFile(file) != sim->image())
			error = "the file is not the unit's memory";
		if (error)
		{
			state.SkipWithError(error);
			break;
		}
		std::error_code gone;
		fs::remove(file, gone); // the next save writes it anew
		state.ResumeTiming();
	}
}
BENCHMARK(BM_SnapshotSaveFourUnits)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
