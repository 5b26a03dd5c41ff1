#pragma once
// The module's start and stop, in one place: what runs when a host enters the
// module (ModuleEntry) and what is ended and joined before it unloads
// (ModuleExit). Both are registered as the module hooks of
// platform/vst3/sdk/moduleinit.h by ModuleLifecycle.cpp.

// Hands the report handlers to the HID drain: the snapshot capture and
// pending-load service, then the firmware notice.
void startModuleSubsystems();

// Ends a running firmware update (it uses the HID manager), then stops and
// joins the HID worker; the GUI library (platform/gui/GuiLibrary.h) ends
// after, then the statics go.
void stopModuleSubsystems();
