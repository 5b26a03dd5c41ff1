#pragma once
// Capture of the current unit's memory image into a snapshot file.
//
// A capture is armed by the snapshot page or the name dialog (name in
// `presetSaveFilename`, `captureSettings` set, command 96 to the current
// unit). While it runs, every report of the current unit is taken; the
// memory reports fill the holder's image of the unit's family, and when the
// image is complete it is written as a file. A capture that stores no
// memory report for 5 s ends without a file.
#include "core/snapshot/PresetHandler.h"
#include "core/state/SharedState.h"

#include <cstdint>

// What the snapshot page shows after a capture.
inline constexpr const char* kSnapshotSavedText = "Snapshot Saved";
inline constexpr const char* kSnapshotSaveFailedText = "Save failed";

inline constexpr std::int64_t kCaptureTimeoutMicros = 5000000;

// The snapshot page's side of the capture and the load, set while the page
// exists (null otherwise); called on the GUI thread.
class SnapshotPageListener
{
public:
	virtual ~SnapshotPageListener() = default;
	// A capture ended with its file written (saved) or not: the page empties
	// its list, moves its selection and shows kSnapshotSavedText or
	// kSnapshotSaveFailedText.
	virtual void snapshotWritten(bool saved) = 0;
	// A loaded snapshot did not reach its unit whole (the unit left, or the
	// queue dropped part of it).
	virtual void snapshotTransferFailed() {}
};
void setSnapshotPageListener(SnapshotPageListener* listener);
SnapshotPageListener* snapshotPageListener();

// Arms a capture of the current unit: sets `captureSettings`, starts the
// time-out and sends command 96. `presetSaveFilename` is left as the
// caller set it.
void beginCapture();

// Offers one received report to a running capture; true when taken.
bool handleCapturePreset(int device, packetBuf* report);

// Ends a capture that stored no memory report for 5 s (on MonotonicClock):
// logged, no file, `captureSettings` and the marks cleared. A capture whose
// unit list changed since it was armed (its unit left) ends the same way at
// once, and the page is told kSnapshotSaveFailedText. True when it ended
// one. Called by the capture handler and once per editor tick, with or
// without units.
bool checkCaptureTimeout();

// Writes the image of the holder's family as a snapshot file named by
// `presetSaveFilename` (or the local time) and ends the capture. True when
// the file was written.
bool writeCapturedPreset(PresetHandler* holder);
