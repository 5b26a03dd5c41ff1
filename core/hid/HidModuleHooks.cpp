// Stops and joins the HID worker when the module unloads, before the
// terminators of order 0 (the GUI library) and before the statics go.
#include "HID_Platform.h"

#include "platform/vst3/sdk/moduleinit.h"

static Steinberg::ModuleTerminator stopHidWorker(&hidShutdown, 10);
