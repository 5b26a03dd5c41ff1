// The composition root: every subsystem that starts with the module or must
// stop before it unloads is listed here, top to bottom, and nowhere else.
// The module links this library whole so that the registrars below are kept.
#include "module/ModuleLifecycle.h"

#include "app/editor/Editor.h"
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/hid/HID_Platform.h"
#include "core/hid/HidNotify.h"
#include "core/snapshot/SnapshotTransfer.h"
#include "platform/gui/GuiLibrary.h"
#include "platform/vst3/sdk/moduleinit.h"

void startModuleSubsystems()
{
	installSnapshotHandlers();
	setFirmwareIssueHandler(handleFirmwareIssue);
}

void stopModuleSubsystems()
{
	QV_HID_Firmware_Updater::Get().shutdown();
	hidShutdown();
	Editor::freeArtworkImages();
}

namespace {

// The module's only hooks. The GUI library starts before the subsystems and
// ends after them, once nothing draws any more.
Steinberg::ModuleInitializer startGuiAtEntry(&VSTGUI::startGuiLibrary, 0);
Steinberg::ModuleInitializer startAtEntry(&startModuleSubsystems, 10);
Steinberg::ModuleTerminator stopAtExit(&stopModuleSubsystems, 10);
Steinberg::ModuleTerminator endGuiAtExit(&VSTGUI::endGuiLibrary, 0);

} // namespace
