// The snapshot list's redraw after its entries were emptied: the folder of
// 1,000 snapshots read (the first bytes of each file), sorted newest first
// or by name, the selection found by name, and the visible rows drawn.
// Target: under 50 ms.

#include "app/pages/PresetList.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/state/SharedState.h"
#include "toolkit/controls/QVButton.h"

#include "bench/support/BenchWindow.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/time.h>
#include <vector>

using namespace VSTGUI;

namespace {

namespace fs = std::filesystem;

// A HOME of its own holding 1,000 snapshots of an OXQ, gone with the object.
struct ThousandSnapshots
{
	fs::path home;

	ThousandSnapshots()
	{
		char pattern[] = "/tmp/nb-snapshot-bench-XXXXXX";
		home = mkdtemp(pattern);
		::setenv("HOME", home.c_str(), 1);
		QV_Paths::Get().forget();
		presetPath[0] = '\0';
		OndixDevMem header{};
		header.layoutVersion = 13;
		header.typeColour = 0x01;
		curDevMem.store(header);
		char folder[kSnapshotPathSize];
		getSnapshotPath(folder, -1, sizeof folder);
		std::vector<char> image(1216, 0x11);
		image[0] = 13;
		image[2] = 0x21;
		for (int i = 0; i < 1000; ++i)
		{
			char name[64];
			std::snprintf(name, sizeof name, "Set %03d.oxp", (i * 7919) % 1000);
			const std::string path = std::string(folder) + "/" + name;
			std::ofstream(path, std::ios::binary)
			    .write(image.data(), static_cast<std::streamsize>(image.size()));
			const timeval times[2] = {{1700000000 + i * 60L, 0}, {1700000000 + i * 60L, 0}};
			::utimes(path.c_str(), times);
		}
	}
	~ThousandSnapshots()
	{
		std::error_code ec;
		fs::remove_all(home, ec);
		presetPath[0] = '\0';
		QV_Paths::Get().forget();
	}
};

void BM_ReadAndSortThousandSnapshots(benchmark::State& state)
{
	ThousandSnapshots folder;
	BenchWindow window(1000, 600);
	auto* list = new PresetList(CRect(0, 0, 928, 440), nullptr, fourCC("prsm"), 2.f, nullptr, nullptr);
	list->sortOrder = static_cast<int32_t>(state.range(0));
	std::snprintf(list->selectedName, sizeof list->selectedName, "Set 500.oxp");
	window.frame->addView(list);
	window.draw();
	for (auto _ : state)
	{
		list->entries.clear();
		window.draw(list->getViewSize());
		if (list->entries.size() != 1000)
			state.SkipWithError(
			    ("the folder did not read whole: " + std::to_string(list->entries.size())).c_str());
	}
	state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ReadAndSortThousandSnapshots)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
