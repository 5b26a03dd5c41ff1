#pragma once
// For the editor's fuzz targets, whose every input starts from the module
// as loaded, so that a failing input fails alone: the program-wide records
// set back to their values at load (the shared words, the firmware flags,
// the current unit's version and header, the quiet period, the snapshot
// handler, capture and names, the unit port counts) and the files an
// earlier input wrote in the harness's home (tests/core/FuzzHome.h) gone.
#include "core/services/QV_Paths.h"
#include "core/snapshot/PresetHandler.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/state/SharedState.h"
#include "tests/core/FuzzHome.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace editor_test {

inline void resetLoadedModuleRecords()
{
	std::construct_at(&oxuf);
	std::construct_at(&fwf);
	std::construct_at(&ver);
	std::construct_at(&curDevMem);
	std::construct_at(&curDeviceStatus);
	std::construct_at(&autoWait);
	std::construct_at(&presetHandler);
	pluginMode = 0;
	captureSettings = 0;
	std::fill(std::begin(selectedPreset), std::end(selectedPreset), 0);
	numOXMIDIDevicesAvailable = 0;
	numOXMIDIDevicesConnected = 0;
	presetPath[0] = presetSaveFilename[0] = presetFilename[0] = '\0';
	fuzzsupport::emptyFolder(std::getenv("HOME"));
	QV_Paths::Get().forget();
}

} // namespace editor_test
