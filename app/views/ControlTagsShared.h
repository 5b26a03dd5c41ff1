#pragma once
// The tags of the controls that views and pages create and the editor or its
// jack page dispatches on (or that a page and the editor both create), named once
// where all three may include them. app/editor/ControlTags.h adds the
// editor's own tags to the same namespace.
#include "toolkit/controls/QVButton.h"

#include <cstdint>

namespace ControlTag {

// The jack page's keystroke icons, and the SysEx editor's text field (which
// reports the message to store) and its cancel button.
constexpr int32_t kKeystrokeIcon = fourCC("kbi");
constexpr int32_t kSysExSave = fourCC("sxe");
constexpr int32_t kSysExCancel = fourCC("sysc");

// Settings that go to the unit as they are: the settings panel's LED button
// and the firmware page's "Disable Keyboard interface.".
constexpr int32_t kLed = fourCC("led");
constexpr int32_t kUsbInterface = fourCC("upd");

// The jacks of the unit picture.
constexpr int32_t kJack[4] = {fourCC("j0"), fourCC("j1"), fourCC("j2"), fourCC("j3")};

// The routing page.
constexpr int32_t kOutputChannel = fourCC("GC");
constexpr int32_t kTranspose = fourCC("GT");
constexpr int32_t kInputChannel = fourCC("GIC");
constexpr int32_t kOneChannel = fourCC("UGIC"); // "Only Process One Channel"
constexpr int32_t kLoopUsb = fourCC("LOOP");
// The resolution of ports 0 to 3.
constexpr int32_t kResolution[4] = {fourCC("RES"), fourCC("RET"), fourCC("REU"), fourCC("REV")};
// "Send to Transformer" of ports 0 to 5: one tag per port from this one.
constexpr int32_t kSendToTransformer = 30055;
constexpr int kSendToTransformerPorts = 6;

// The page bar and the settings panel.
constexpr int32_t kPageEditor = fourCC("edtr");
constexpr int32_t kPageRouting = fourCC("adv");
constexpr int32_t kPageTransformer = fourCC("trns");
constexpr int32_t kPageSnapshots = fourCC("vprs");
constexpr int32_t kAppSettings = fourCC("OPT");
constexpr int32_t kMidiMonitor = fourCC("mm");
constexpr int32_t kFirmware = fourCC("fw");
constexpr int32_t kAutoSelect = fourCC("aSel");
constexpr int32_t kOnTop = fourCC("top");
constexpr int32_t kManual = fourCC("man");

// The firmware page and the options page.
constexpr int32_t kFirmwareReturn = fourCC("com");
constexpr int32_t kRestoreFirmwarePage = fourCC("RPG");
constexpr int32_t kFactoryReset = fourCC("wipe");
constexpr int32_t kUpdate = fourCC("updt");
// The self-test's result: the firmware page's "Test Results" button and the
// grid the tick opens.
constexpr int32_t kSelfTestResult = fourCC("strv");

// Snapshots: the page and the name dialog.
constexpr int32_t kSaveSnapshot = fourCC("svcf");
constexpr int32_t kNameOk = fourCC("ok");
constexpr int32_t kNameField = fourCC("file");
constexpr int32_t kNameCancel = fourCC("cncl");
constexpr int32_t kSnapshotList = fourCC("prsm");

} // namespace ControlTag
