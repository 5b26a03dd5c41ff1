#pragma once
// Loading a snapshot file into the current unit: the file is read into the
// holder and the image of the unit's family is sent as command reports and
// raw memory reports. Images of an older memory layout have their mode
// numbers translated on the way.
#include "core/snapshot/PresetHandler.h"
#include "core/snapshot/SnapshotPageListener.h"

// Queues the image of the unit's family for one unit (`unitHeader` is the
// unit's own header; a model type above 12 sends nothing). newFirmware
// (2.7 or later) sends the per-jack bytes as raw 0x8E reports, older
// firmware as commands 10 and 11.
void sendPresetToDevice(PresetHandler* holder, const OndixDevMem* unitHeader, unsigned char device,
                        bool newFirmware);

// Asks for the load of the file `name` of `folder` into `unit`, as the
// snapshot page showed them when the user asked: `presetFilename` names it
// until the next tick serves it (loadPendingPresetFile).
void requestSnapshotLoad(const SnapshotUnit& unit, const char* folder, const char* name);

// Loads the file named in `presetFilename` when it fits its unit, sends it
// and asks the unit to report its jack again. The file and the unit are
// those of requestSnapshotLoad; a name set without it is the current
// unit's, in its folder. The load goes only to that unit, wherever the list
// has put it since; once the unit has left, nothing is sent and the page
// says so. A file that cannot be opened stays pending, and so does every
// file while the unit's version is not known; a file that does not fit is
// dropped with a note in the log and nothing sent. Whether the transfer
// arrived whole is known some ticks later (checkSnapshotTransfer).
void loadPendingPresetFile();

// Once per editor tick: serves a pending load.
void handleLoadingPreset();

// Once per editor tick, with or without units: ends the watch of the last
// transfer once its reports are settled. One cut short is logged and the
// snapshot page (or, without it, the window) says so, naming the unit. The result of the last transfer that ended: 1
// arrived whole, 0 cut short, -1 none yet or still running.
int checkSnapshotTransfer();

// Once per editor tick, with or without units: a load asked for a unit
// that has left is refused (loadPendingPresetFile would refuse it at the
// next unit's tick).
void refuseLoadOfALeftUnit();

// Forgets the pending load's unit, the watched transfer and the last one's
// result: as at load.
void forgetSnapshotTransfer();

// Registers the capture, the pending-load handler and the per-tick checks
// (capture time-out, transfer result) with the HID drain.
void installSnapshotHandlers();
