#pragma once
// The module's start and stop, in one place: what runs when a host enters the
// module (ModuleEntry) and what is ended and joined before it unloads
// (ModuleExit). Both are registered as the module hooks of
// platform/vst3/sdk/moduleinit.h by ModuleLifecycle.cpp.

// Sets every process-wide record of the module back to its value at load,
// each by its owner: the shared words and records, the link and the HID
// manager's words (its worker stopped), the paths and configuration, the
// snapshot names, holder, capture and transfer, and the editor's (the held
// firmware run, the curves' unit). The one list of them: a new record that outlives an
// editor is added here. Run at the module's entry, where it changes
// nothing, and by tests that start each case from the module as loaded.
// No editor may exist.
void resetModuleRecords();

// Sets the records to their values at load, then hands the report handlers
// to the HID drain: the snapshot capture and pending-load service, then the
// firmware notice.
void startModuleSubsystems();

// Ends a running firmware update (it uses the HID manager), then stops and
// joins the HID worker; the GUI library (platform/gui/GuiLibrary.h) ends
// after, then the statics go.
void stopModuleSubsystems();
