// The module's reset of its process-wide records (resetModuleRecords): every
// record moved away from its value at load reads that value again after it.
// One row per record; a record whose reset is missing from the one list
// fails its row by name.
#include "app/pages/FirmwareUpdater.h"
#include "app/views/CubicCurve.h"
#include "core/hid/HID_Platform.h"
#include "core/link/CommandReports.h"
#include "core/services/QV_Config.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/PresetHandler.h"
#include "core/snapshot/SnapshotCapture.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/snapshot/SnapshotTransfer.h"
#include "core/state/HostWindowHooks.h"
#include "core/state/SharedState.h"
#include "module/ModuleLifecycle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

struct RecordRow
{
	const char* name;
	std::function<void()> moveAway;
	std::function<bool()> atLoad;
};

void noNotice(QV_Device_Notify_Flag) {}

// Reads the maximised state without keeping a change: true while it is as
// at load (not maximised).
bool notMaximized()
{
	const bool toggledOn = maximizeApp();
	maximizeApp();
	return toggledOn;
}

std::string homeAsBuilt() { return QV_Paths::Get().homePath(); }

HID_Platform& hid() { return HID_Platform::Get(); }

std::vector<RecordRow> records()
{
	return {
	    {"oxuf", [] { oxuf.curDevice = 3, oxuf.pageRequest = 2; },
	     [] { return oxuf.curDevice == 0 && oxuf.pageRequest == -1; }},
	    {"fwf", [] { fwf.updateRunning = 1, fwf.colourAfterUpdate = 4; },
	     [] { return fwf.updateRunning == 0 && fwf.colourAfterUpdate == -1; }},
	    {"ver",
	     [] {
		     ver.store(versionInfo{{}, 2, 9, 5, 17});
	     },
	     [] { return ver.load().major == 0; }},
	    {"curDevMem",
	     [] {
		     OndixDevMem header{};
		     header.layoutVersion = 13;
		     curDevMem.store(header);
	     },
	     [] { return curDevMem.load().layoutVersion == 0; }},
	    {"curDeviceStatus", [] { curDeviceStatus.outputModes[2][1] = 5; },
	     [] { return curDeviceStatus.outputModes[2][1] == 0; }},
	    {"autoWait", [] { autoWait.wait = 5, autoWait.active = 0; },
	     [] { return autoWait.wait == 100000 && autoWait.active == 1; }},
	    {"pluginMode", [] { pluginMode = 3; }, [] { return pluginMode == 0; }},
	    {"captureSettings", [] { captureSettings = 1; }, [] { return captureSettings == 0; }},
	    {"selectedPreset", [] { selectedPreset[12] = 7; }, [] { return selectedPreset[12] == 0; }},
	    {"numOXMIDIDevicesAvailable", [] { numOXMIDIDevicesAvailable = 2; },
	     [] { return numOXMIDIDevicesAvailable == 0; }},
	    {"numOXMIDIDevicesConnected", [] { numOXMIDIDevicesConnected = 2; },
	     [] { return numOXMIDIDevicesConnected == 0; }},
	    {"maximized",
	     [] {
		     if (notMaximized())
			     maximizeApp();
	     },
	     notMaximized},
	    {"hid.expectingReboot", [] { hid().expectingReboot = true; }, [] { return !hid().expectingReboot; }},
	    {"hid.rebuildRequested", [] { hid().rebuildRequested = true; },
	     [] { return !hid().rebuildRequested; }},
	    {"hid.connectionUpdateRequested", [] { hid().requestConnectionUpdate(); },
	     [] { return !hid().connectionUpdateRequested; }},
	    {"hid.awaitedUsage", [] { hid().awaitedUsage = 0x1234; }, [] { return hid().awaitedUsage == 0; }},
	    {"hid.rebootedUsage", [] { hid().rebootedUsage = 0x1234; }, [] { return hid().rebootedUsage == 0; }},
	    {"hid.rebootedUnitHeld", [] { hid().rebootedUnitHeld = true; },
	     [] { return !hid().rebootedUnitHeld; }},
	    {"hid.paused", [] { hid().paused = true; }, [] { return !hid().paused; }},
	    {"hid.scanEnabled", [] { hid().scanEnabled = true; }, [] { return !hid().scanEnabled; }},
	    {"hid.configure", [] { hid().configure(0xFFAB, PIDArray, 7, UIDArray, kModelUsageCount, &noNotice); },
	     [] {
		     return hid().usagePage == 0 && hid().pidList == nullptr && hid().usageList == nullptr &&
		            hid().numPids == 0 && hid().numUsages == 0 && hid().notify == nullptr;
	     }},
	    {"hid.inbound", [] { hid().inbound.push(QV_HID_Packet{}); }, [] { return hid().inbound.empty(); }},
	    {"hid.listGeneration", [] { hid().listGeneration = 9; }, [] { return hid().listGeneration == 0; }},
	    {"hid.inboundTaken", [] { hid().inboundTaken = 9; }, [] { return hid().inboundTaken == 0; }},
	    {"outq", [] { outq.push(QV_HID_Packet{}); }, [] { return outq.empty(); }},
	    {"unit keys", [] { publishUnitKeys({"001/004"}); }, [] { return unitKeyAt(0).empty(); }},
	    {"unit list generation", [] { publishUnitListGeneration(9); },
	     [] { return unitListGeneration() == 0; }},
	    {"QV_Paths",
	     [] {
		     const char* set = std::getenv("HOME");
		     const std::string home = set ? set : "";
		     setenv("HOME", "/nonexistent/earlier-home", 1);
		     homeAsBuilt();
		     setenv("HOME", home.c_str(), 1);
	     },
	     [] {
		     const char* set = std::getenv("HOME");
		     return homeAsBuilt() == (set ? set : "");
	     }},
	    {"QV_Config", [] { QV_Config::get().noteNaming = 5, QV_Config::get().bugReportBase = "http://x"; },
	     [] {
		     return QV_Config::get().noteNaming == 3 &&
		            QV_Config::get().bugReportBase == QV_Config::kDefaultBugReportBase;
	     }},
	    {"presetPath", [] { std::strcpy(presetPath, "/earlier"); }, [] { return presetPath[0] == '\0'; }},
	    {"presetSaveFilename", [] { std::strcpy(presetSaveFilename, "earlier"); },
	     [] { return presetSaveFilename[0] == '\0'; }},
	    {"presetFilename", [] { std::strcpy(presetFilename, "earlier.oxp"); },
	     [] { return presetFilename[0] == '\0'; }},
	    {"presetHandler", [] { presetHandler.family = 2, presetHandler.jackMask = 3; },
	     [] { return presetHandler.family == 0 && presetHandler.jackMask == 0; }},
	    {"pending load's unit", [] { requestSnapshotLoad(SnapshotUnit{}, "/earlier", "earlier.oxp"); },
	     [] {
		     // A name set alone is the current unit's: never refused for a
		     // unit that left.
		     std::strcpy(presetFilename, "alone.oxp");
		     refuseLoadOfALeftUnit();
		     const bool alone = presetFilename[0] != '\0';
		     presetFilename[0] = '\0';
		     return alone;
	     }},
	    {"snapshot window notice",
	     [] { tellSnapshotTrouble(&SnapshotPageListener::snapshotNotLoaded, "an earlier notice"); },
	     [] { return takeSnapshotWindowNotice().empty(); }},
	    {"held firmware run",
	     [] {
		     auto* page = new FirmwareUpdater(VSTGUI::CRect(0, 0, 500, 300), 1.f, nullptr, nullptr, nullptr,
		                                      nullptr, 0, -1);
		     page->holdRun();
		     page->forget();
	     },
	     [] { return !FirmwareUpdater::runHeld(); }},
	    {"CubicCurve::usePercent", [] { CubicCurve::usePercent = true; },
	     [] { return !CubicCurve::usePercent; }},
	};
}

TEST(ModuleRecords, EachRecordReadsItsLoadValueAfterTheReset)
{
	resetModuleRecords();
	const std::vector<RecordRow> rows = records();
	// Each row moved away twice: once to see that it moves its record (some
	// reads take what they read), once to leave it moved.
	for (const RecordRow& row : rows)
	{
		row.moveAway();
		EXPECT_FALSE(row.atLoad()) << row.name << ": the row does not move its record";
		row.moveAway();
	}
	resetModuleRecords();
	for (const RecordRow& row : rows)
		EXPECT_TRUE(row.atLoad()) << row.name << " is not reset to its value at load";
}

} // namespace
