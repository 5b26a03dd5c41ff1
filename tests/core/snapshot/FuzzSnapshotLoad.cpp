// Snapshot files of any contents and name: the read into the holder, from
// memory or from a file written into the unit's snapshot folder, and for a
// file that fits the transfer (page translation included) to a unit whose
// header comes from the first input bytes; then the snapshot list reads the
// folder, which also holds files of every family, and sorts it both ways.
//
// Input: 3 bytes of set-up, then the file.
//   byte 0      the unit's memory-layout version
//   byte 1      the unit's type and colour (its family picks the folder)
//   byte 2      bit 0 firmware 2.7 or later, bit 1 through a file, bit 2 the
//               folder listed, bits 3-5 the file's name: kNames, or 7 a
//               name from the input (a length byte, then the name)
#include "app/pages/PresetList.h"
#include "core/link/CommandReports.h"
#include "core/snapshot/PresetHandler.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/snapshot/SnapshotTransfer.h"
#include "tests/core/FuzzHome.h"
#include "tests/core/state/TestClock.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const kNames[7] = {"fuzz",
                               "fuzz.oxp",
                               "two.dots.oxp",
                               "no-extension.txt",
                               "..",
                               "a/b",
                               "a-name-of-sixty-four-characters-that-does-not-fit-the-entry.oxp"};

// Files of every family in its folder, as earlier captures and other
// programs leave them: whole images of the current and the old layout, a
// short one, one marked unusable, and files the list must pass over.
void fillSnapshotFolders()
{
	for (int type = 0; type <= kMaxModelType; ++type)
	{
		const int family = familyOfType(type);
		const int size = imageSize(family);
		char folder[kSnapshotPathSize];
		if (size <= 0 || !getSnapshotPath(folder, family, sizeof folder))
			continue;
		std::vector<std::uint8_t> image(static_cast<std::size_t>(size));
		for (std::size_t i = 0; i < image.size(); ++i)
			image[i] = static_cast<std::uint8_t>(i * 7);
		image[2] = static_cast<std::uint8_t>(type);
		auto write = [&](const std::string& name, std::uint8_t layout, std::size_t length) {
			char path[kSnapshotPathSize];
			image[0] = layout;
			if (composeSnapshotFilePath(path, sizeof path, folder, name.c_str()))
				writeSnapshotFile(path, image.data(), std::min(length, image.size()));
		};
		const std::string model = "model-" + std::to_string(type);
		write(model + "-current", 13, image.size());
		write(model + "-old", 8, image.size());
		write(model + "-short", 13, 2);
		write("unusable", 0xFF, image.size());
		write("notes.oxp.txt", 13, image.size());
		write("Überspielung", 13, image.size());
	}
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
	fuzzsupport::absoluteArguments(argc, argv);
	fuzzsupport::useTemporaryHome("nb-fuzz-snapshot");
	// The transfer's pause takes no time.
	static std::int64_t clockNow = 0;
	static testclock::HandClock clock(clockNow);
	Clock::install(&clock);
	fillSnapshotFolders();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	constexpr std::size_t kSetUp = 3;
	if (size < kSetUp)
		return 0;
	OndixDevMem unit{};
	unit.layoutVersion = data[0];
	unit.typeColour = data[1];
	const std::uint8_t flags = data[2];
	const bool newFirmware = flags & 1;
	data += kSetUp;
	size -= kSetUp;
	std::string name;
	const int choice = (flags >> 3) & 7;
	if (choice < 7)
		name = kNames[choice];
	else if (size > 0)
	{
		const std::size_t length = std::min<std::size_t>(data[0], size - 1);
		name.assign(reinterpret_cast<const char*>(data + 1), length);
		data += 1 + length;
		size -= 1 + length;
	}
	curDevMem.store(unit);
	presetHandler = PresetHandler();

	// A name of the folder's own files reads that file; any other is written
	// and removed again after the input.
	int type = kLoadCannotOpen;
	char folder[kSnapshotPathSize];
	char path[kSnapshotPathSize] = {};
	bool written = false;
	if ((flags & 2) && getSnapshotPath(folder, -1, sizeof folder) &&
	    composeSnapshotFilePath(path, sizeof path, folder, name.c_str()))
	{
		written = ::access(path, F_OK) != 0 && writeSnapshotFile(path, data, size);
		type = presetHandler.loadPresetFromFile(path, &unit);
	}
	else
		type = presetHandler.loadPresetFromBytes(data, size);
	if (type >= 0 && familyOfType(type) == familyOfType(unit.modelType()))
		sendPresetToDevice(&presetHandler, &unit, 0, newFirmware);

	if (flags & 4)
	{
		const auto shared =
		    VSTGUI::owned(new PresetList(VSTGUI::CRect(0, 0, 200, 100), nullptr, 0, 1.f, nullptr, nullptr));
		PresetList& list = *shared;
		list.getPresetList(PresetList::familyOfModel(unit.modelType()));
		std::snprintf(list.selectedName, sizeof list.selectedName, "%s", name.c_str());
		for (const int order : {0, 1})
		{
			list.sortOrder = order;
			list.sortEntries();
			list.selectByName();
		}
		for (const OX_PresetHeader& entry : list.entries)
			(void)PresetList::shownName(entry);
	}
	// The folder and the remembered selections as they were, for the next input.
	if (written)
		::unlink(path);
	std::fill(std::begin(selectedPreset), std::end(selectedPreset), 0);
	QV_HID_Packet p;
	while (outq.pop(p))
	{}
	return 0;
}
