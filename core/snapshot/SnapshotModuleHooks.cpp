// Hands the snapshot capture and the pending-load service to the HID drain
// when the module loads, so that the editor tick reaches them.
#include "SnapshotTransfer.h"

#include "platform/vst3/sdk/moduleinit.h"

static Steinberg::ModuleInitializer installSnapshots(&installSnapshotHandlers);
