#pragma once
// Sends by a unit's index in the link's list, for the link and the core's
// own steps (the greeting, a capture, a load, the firmware engine), which
// read the index in the step that sends. An index names another unit, or
// none, once the list changes; the window's acts never take one: they go to
// a unit by its key (BoundUnit, sendToUnit) or, in the very step the user
// asked, to the current unit (sendToCurrentUnit). The layer table keeps
// this header out of app/.
#include <cstdint>

// Queues a command report. A negative device queues nothing; kAllUnits
// queues one copy per unit opened at the time of queuing, in index order; any
// other value is stored as its low byte. A full queue drops the report (per
// copy for a broadcast). `flag` is accepted and ignored.
void sendToDSPC(unsigned char cmd, float value, int device, int b1, bool flag, unsigned char b2);

// The same for the key-map commands (35 to 38), whose 32-bit word must reach
// the unit bit for bit and so never passes through a float.
void sendToDSPCRaw(unsigned char cmd, std::uint32_t word, int device, int b1, unsigned char b2);

// Queues a report the caller built: its first `len` bytes, the rest zero, for
// one unit (no broadcast). A length outside 0..64 drops the report and logs.
// The fourth argument is ignored.
void sendDataToDevice(int device, const unsigned char* bytes, int len, int);
