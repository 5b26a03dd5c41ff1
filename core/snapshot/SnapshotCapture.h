#pragma once
// Capture of a unit's memory image into a snapshot file.
//
// A capture is armed by the snapshot page or the name dialog for the unit
// the page showed (name in `presetSaveFilename`, `captureSettings` set,
// command 96 to that unit). While it runs, every report of the unit it was
// armed at is taken,
// also when the user chooses another unit meanwhile; the memory reports
// fill the holder's image of the unit's family, and when the image is
// complete it is written as a file into that family's folder. A capture
// that stores no memory report for 5 s ends without a file, and the user is
// told.
#include "core/link/ReportCodes.h"
#include "core/snapshot/PresetHandler.h"
#include "core/snapshot/SnapshotPageListener.h"
#include "core/state/SharedState.h"

#include <cstdint>

inline constexpr std::int64_t kCaptureTimeoutMicros = 5000000;

// Arms a capture of `unit` wherever the list has put it: sets
// `captureSettings`, starts the time-out and sends command 96 to it; true
// when armed. A unit that has left is not captured: nothing is sent, and
// the page (or the window) says kSnapshotUnitLeftText. `presetSaveFilename`
// is left as the caller set it.
bool beginCapture(const SnapshotUnit& unit);

// Offers one received report to a running capture; true when taken. A step
// of the report route: the report's code is read by name only.
bool handleCapturePreset(int device, const ReportCode::ServedReport& report);

// Ends a capture that stored no memory report for 5 s (on the module's Clock):
// logged, no file, `captureSettings` and the marks cleared. A capture whose
// unit list changed since it was armed (its unit left) ends the same way at
// once. Either way the page (or, without it, the window) says that the
// save failed, naming the unit. True when it ended one. Called by the
// capture handler and once per editor tick, with or without units.
bool checkCaptureTimeout();

// Forgets the capture's watch, its unit and what was left to tell the
// window: as at load. `captureSettings` and the holder are their owners'.
void forgetCapture();

// Writes the image of the holder's family as a snapshot file of that
// family's folder, named by `presetSaveFilename` (or the local time), and
// ends the capture; says
// whether the file was written, and when not, whether its folder could not
// be written.
SnapshotSave writeCapturedPreset(PresetHandler* holder);

// Says a capture's or a load's trouble where the user looks: on the
// snapshot page through `onPage`, else in the window's next tick.
void tellSnapshotTrouble(void (SnapshotPageListener::*onPage)(const char*), const char* message);

// The model of a unit's header as the user knows it ("OXQ2"), or "unit".
const char* snapshotUnitName(const OndixDevMem& header);

// The snapshot folder of a unit with this header, as getSnapshotPath takes
// it: its family, or the root for a unit of no known model.
int snapshotFolderOf(const OndixDevMem& header);
