#pragma once
// The tags of the window's controls, by what they are: the tables that
// Editor::valueChanged and the jack page, the listener of its own controls
// (JackPage::valueChanged), dispatch on. A jack page control with a
// number for its tag sends that number as its command (core/link/JackCommands.h);
// the others have a four-character code. A control of several outputs, jacks
// or ports carries its index in its sub-index, or has one tag per index.
// The tags that views and pages create are in app/views/ControlTagsShared.h.
#include "app/views/ControlTagsShared.h"
#include "app/views/GestureSwitches.h"
#include "core/link/JackCommands.h"
#include "toolkit/controls/QVButton.h"

#include <cstdint>

namespace ControlTag {

// The jack page: per output (sub-index 0 to 2) unless noted.
constexpr int32_t kCalibrate = JackCommand::kCalibrate; // "CALIBRATE"
constexpr int32_t kToggle = JackCommand::kToggle;       // "TOGGLE"
constexpr int32_t kPedalKind = JackCommand::kPedalKind; // the pedal kind picker
constexpr int32_t kSensing = JackCommand::kSensing;     // "SENSE"
constexpr int32_t kSwitchType = JackCommand::kSwitchType;
constexpr int32_t kChannel = JackCommand::kChannel;
constexpr int32_t kNumber = JackCommand::kNumber; // "CC"
constexpr int32_t kInvert = JackCommand::kInvert;
constexpr int32_t kMin = JackCommand::kMin;
constexpr int32_t kMax = JackCommand::kMax;
constexpr int32_t kFunction = JackCommand::kFunction;   // the function picker
constexpr int32_t kPolarity = JackCommand::kPolarity;   // of the jack
constexpr int32_t kBehaviour = JackCommand::kBehaviour; // the behaviour picker; sub-index 3 is "Link"
constexpr int32_t kInstance = JackCommand::kInstance;   // the transformer instance
constexpr int32_t kOnly127 = fourCC("NO0");
// The real-time switches of outputs 1, 2 and 3.
constexpr int32_t kRealtime[3] = {fourCC("real"), fourCC("ream"), fourCC("rean")};
constexpr int32_t kCloseKeyboard = fourCC("ckbd");
// The SysEx buttons of outputs 1, 2 and 3.
constexpr int32_t kSysEx[3] = {fourCC("sysx"), fourCC("sysy"), fourCC("sysz")};

// Jack settings.
constexpr int32_t kReset = fourCC("rst"); // "RESET"
constexpr int32_t kSmoothingAmount = fourCC("smth");
constexpr int32_t kChangeRate = fourCC("SRC"); // "Maximum Change Rate"
constexpr int32_t kScanTime = fourCC("SCAN");
constexpr int32_t kDeadZone = fourCC("dead");
constexpr int32_t kSwitchStyle = fourCC("ssty");
constexpr int32_t kSwap = fourCC("swap");
constexpr int32_t kSmoothing = fourCC("ftr"); // "SMOOTHING"
constexpr int32_t kReleaseBehavior = fourCC("rbnr");
constexpr int32_t kPositionTracking = fourCC("rbpn");
constexpr int32_t kThreshold = fourCC("TRIP"); // the threshold slider
constexpr int32_t kWeight = fourCC("SQZ");     // the weight editor
constexpr int32_t kHiHatMin = fourCC("HHT");
constexpr int32_t kHiHatRange = fourCC("hht");
constexpr int32_t kCalibrationRange = fourCC("cal2");
constexpr int32_t kGestures = GestureSwitches::kTag;
constexpr int32_t kCurve = fourCC("curv");
constexpr int32_t kPedalType = fourCC("MORE"); // the further-pedal picker

// Unit and jack selection.
constexpr int32_t kUnitPicture = 106;
constexpr int32_t kUnitChooser = fourCC("esl");

// Window and program actions.
constexpr int32_t kVersion = fourCC("vers"); // opens the settings panel
constexpr int32_t kLogo = fourCC("logo");
constexpr int32_t kAbout = fourCC("abt");
constexpr int32_t kRestoreInterfaces = fourCC("RSTR");
// The overlays the tick shows: the routing page's transpose keyboard and the
// crash notice (the self-test's result is a page's tag).
constexpr int32_t kTransposeOverlay = fourCC("TRAN");
constexpr int32_t kCrashNotice = fourCC("crsh");

} // namespace ControlTag
