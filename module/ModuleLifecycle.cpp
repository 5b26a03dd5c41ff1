// The composition root: every subsystem that starts with the module or must
// stop before it unloads is listed here, top to bottom, and nowhere else.
// The module links this library whole so that the registrars below are kept.
#include "module/ModuleLifecycle.h"

#include "app/editor/Editor.h"
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/hid/HID_Platform.h"
#include "core/hid/HidNotify.h"
#include "core/link/CommandReports.h"
#include "core/services/QV_Config.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/PresetHandler.h"
#include "core/snapshot/SnapshotCapture.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/snapshot/SnapshotTransfer.h"
#include "core/state/HostWindowHooks.h"
#include "core/state/SharedState.h"
#include "platform/gui/GuiLibrary.h"
#include "platform/vst3/sdk/moduleinit.h"

#include <memory>

void resetModuleRecords()
{
	resetSharedState();
	resetMaximized();
	HID_Platform::Get().resetToLoad();
	resetLinkRecords();
	QV_Paths::Get().forget();
	QV_Config::get() = QV_Config();
	forgetSnapshotNames();
	std::construct_at(&presetHandler);
	forgetCapture();
	forgetSnapshotTransfer();
	Editor::resetSharedRecords();
}

void startModuleSubsystems()
{
	resetModuleRecords();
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
