#pragma once
// Program-wide records shared by the editor, its pages, the HID worker's
// notify callback and the firmware-update thread. They live for the life of
// the loaded module and are constant-initialised, so no static constructor
// order matters. Request words are set by one side and served and reset by
// the editor tick (-1 or 0 = nothing pending).
#include "core/state/ModelTable.h"
#include "core/state/RelaxedWord.h"

#include <cstdint>

namespace VSTGUI {
class CView;
}
class Editor;

// ---------------------------------------------------------------------------
// Reports

// One 64-byte HID report passed by value. Byte 0 is the command code (host to
// unit) or the report code (unit to host); there is no report-id byte.
struct packetBuf
{
	std::uint8_t data[64];
};

// One queue slot: a report and the index of its unit (0..3). Writers store
// the index's low byte only; readers use the low byte only. The index names a
// place in the transport's unit list, which is rebuilt when units come or go:
// `generation` says which list it refers to (see CommandReports.h).
struct QV_HID_Packet
{
	std::uint8_t report[64];
	std::int32_t device;
	std::uint32_t generation;
};
static_assert(sizeof(QV_HID_Packet) == 72);

// ---------------------------------------------------------------------------
// Unit records

// Firmware version: bytes 0..3 carry no version meaning (copied from the
// unit's report), then major, minor, patch and build as signed bytes.
struct versionInfo
{
	std::uint8_t reserved[4];
	std::int8_t major;
	std::int8_t minor;
	std::int8_t patch;
	std::int8_t build;
};
static_assert(sizeof(versionInfo) == 8);

// The 8-byte header of a unit's memory image and of every snapshot file.
struct OndixDevMem
{
	std::uint8_t layoutVersion; // memory-layout version
	std::uint8_t selectedJack;  // jack the unit has selected
	std::uint8_t typeColour;    // model type in bits 0-3, housing colour in bits 4-7
	std::uint8_t flags;         // bit 0 class compliant, 1-2 device options, 3 loop USB MIDI,
	                            // 6 one-channel transformer, 7 keyboard interface off
	std::uint8_t transpose;     // transpose of the channel transformer, 0..127
	std::uint8_t spare;         // carried unchanged
	std::uint8_t routing[2];    // 16-bit routing word, little-endian

	int modelType() const { return typeColour & 0x0F; }
	// Model number 2 or more: the units whose model bits (0x0E) are set.
	bool newerModel() const { return (typeColour & 0x0E) != 0; }
	// The memory holds the global block (transformer, keystrokes, rules).
	bool hasGlobalBlock() const { return layoutVersion >= 11 && newerModel(); }
	int colour() const { return typeColour >> 4; }
};
static_assert(sizeof(OndixDevMem) == 8);

// ---------------------------------------------------------------------------
// `oxuf`: the shared state record

struct OX_SharedState
{
	RelaxedWord<std::int32_t> startupCount{-1};       // units still to report their header at start-up
	RelaxedWord<std::int32_t> numOpened{0};           // units opened by the HID transport
	RelaxedWord<std::int32_t> curDevice{0};           // current unit 0..3 (-1: none)
	RelaxedWord<std::int32_t> curJack{0};             // current input jack
	RelaxedWord<std::int32_t> firmwarePageRequest{0}; // 1 show, -1 hide, >= 2 admin variant (code + 2)
	RelaxedWord<std::int32_t> testResultRequest{0};   // > 0 show the self-test result, < 0 remove it
	RelaxedWord<std::int32_t> refreshCountdown{0};    // ticks until a whole-window redraw (-1 idle)
	// New unit count to take notice of (-1 idle). The link posts its count
	// here at every connection update; the view posts one only while the
	// word is idle, so that it never hides a newer post of the link.
	RelaxedWord<std::int32_t> openedChanged{0};
	// The unit count of the last connection change the editor took notice
	// of: a second editor object goes on from what the first one saw.
	RelaxedWord<std::int32_t> lastNumOpened{0};
	RelaxedWord<std::int32_t> optionsChanged{0};       // bit 0: an application option changed
	RelaxedWord<std::uint8_t> percent{0};              // firmware programming progress 0..100
	RelaxedWord<std::uint8_t> modeRequest[3]{};        // per output 1..3: mode number to apply
	RelaxedWord<std::int32_t> closeOverlaysRequest{0}; // reason code; the tick closes overlays
	RelaxedWord<std::int32_t> deviceTypeChanged{0};    // the tick re-applies the unit picture's model
	RelaxedWord<std::int32_t> firstTickSeen{0};
	RelaxedWord<std::uint8_t> maximizedMark{0};
	RelaxedWord<std::uint8_t> editorOpen{0};         // from Editor::open to Editor::close
	RelaxedWord<std::uint8_t> topMost{0};            // keep the window above the others
	RelaxedWord<std::uint8_t> follow{1};             // a moved pedal selects its unit and jack
	RelaxedWord<std::uint8_t> tipsToFrontRequest{0}; // raise the tooltip and help views
	RelaxedWord<std::uint8_t> viewsReady{0};         // the view tree is complete
	RelaxedWord<std::uint8_t> showToolTips{1};
	RelaxedWord<std::uint8_t> monitorOption1{1};
	RelaxedWord<std::uint8_t> monitorOption2{1};
	RelaxedWord<std::uint8_t> closePopupRequest{0};
	RelaxedWord<std::int32_t> lastx{0}; // window width (createView stores 500)
	RelaxedWord<std::int32_t> lasty{0}; // window height (createView stores 300)
	RelaxedWord<std::int32_t> lastXPos{0};
	RelaxedWord<std::int32_t> lastYPos{0};
	RelaxedWord<std::uint8_t> jackPageMark{0};
	RelaxedWord<std::int32_t> firstTickDone{0};
	RelaxedWord<std::uint8_t> optionToggled{0};
	RelaxedWord<std::uint8_t> autoSave{1};
	RelaxedWord<std::uint8_t> fwNoAutoStart{0}; // losing the last unit closes the firmware page
	RelaxedWord<std::int32_t> pageRequest{-1};  // OX_Pages value to show
	RelaxedWord<std::int8_t> fwState{-1};       // firmware state code to show
	RelaxedWord<std::int8_t> fwMessage{-1};     // firmware message code to show
	RelaxedWord<std::uint8_t> filterMIDI{1};
	RelaxedWord<std::int32_t> monitorFilterMask{7}; // MIDI monitor filter bits
	RelaxedWord<std::int32_t> nameDialogRequest{0}; // 1 open, 2 open to rename, 0 close when ready, -1 idle
	RelaxedWord<std::int32_t> resizeSettleCountdown{-1}; // ticks until the resize ends
	RelaxedWord<std::uint8_t> crashNoticeCloseRequest{0};
	RelaxedWord<std::int32_t> sortBy{0};            // snapshot list order: 0 newest first, 1 by name
	RelaxedWord<std::uint8_t> removeSysExEditor{0}; // the tick closes the SysEx editor
};

// ---------------------------------------------------------------------------
// `fwf`: the firmware-update flags

// The factory reset that follows an automatic update: armed when its run
// starts, due once the run's unit is back (the unit that ended the reboot
// wait, `rebootedUnitKey`, whose key is new after the reboot), sent to that
// unit alone at its header; a run that ends without its unit ends it.
enum AutoUpdateFollowUp : std::uint8_t
{
	kFollowUpNone = 0,
	kFollowUpArmed = 1,
	kFollowUpDue = 2,
};

struct OX_FirmwareFlags
{
	RelaxedWord<std::int32_t> oldModelNotice{0};     // -1 armed, 1 ask for the firmware page
	RelaxedWord<std::int32_t> colourAfterUpdate{-1}; // colour sent after an automatic update (-1 none)
	RelaxedWord<std::uint8_t> lockOption{0};
	RelaxedWord<std::int32_t> recoveryMode{0};  // 2 requested, 1 active, 0 off
	RelaxedWord<std::int32_t> overrideUsage{0}; // HID usage to program instead of the unit's
	RelaxedWord<std::uint8_t> keyboardOff{0};   // copy of header flag bit 7
	RelaxedWord<std::uint8_t> pageRefresh{0};   // re-initialise the open firmware page
	RelaxedWord<std::uint8_t> updateRunning{0}; // inbound reports are dropped meanwhile
	RelaxedWord<std::int32_t> updateColour{0};  // colour of the update in progress (-1 from the product id)
	// The factory reset an automatic update sends once its unit is back
	// (`AutoUpdateFollowUp`).
	RelaxedWord<std::uint8_t> autoUpdateFollowUp{0};
	// The usage of the model of which two units came back together as a run
	// ended, neither told for its unit: the window says so once (0 none).
	RelaxedWord<std::uint16_t> updatedUnitUntold{0};
	RelaxedWord<std::int32_t> lastOverrideUsage{-1};
	RelaxedWord<std::int32_t> lastColour{-1};
};

// ---------------------------------------------------------------------------
// Quiet period after a unit or jack was selected: while active, position
// reports do not move the selection. Measured on the module's Clock.

struct OX_AutoWait
{
	std::int64_t start = 0;     // when the wait began (0 = load)
	std::int64_t wait = 100000; // its length in microseconds
	std::int64_t now = 0;       // clock value of the last test
	float waitMs = 100.0f;
	std::uint8_t active = 1;

	// Starts a wait of `micros` now.
	void restart(std::int64_t micros);
	// True while the wait lasts; the first test after it has elapsed clears it.
	bool test();
};

// The mode numbers of each jack's outputs as last read from its memory pages.
struct OX_DeviceStatus
{
	std::uint8_t unused[28];
	std::uint8_t outputModes[8][2]; // jacks 0..7: outputs 1 and 2
	std::uint8_t output3Modes[8];   // jacks 0..7: output 3
	std::uint8_t tail[8];
};

// ---------------------------------------------------------------------------
// The globals

extern OX_SharedState oxuf;
extern OX_FirmwareFlags fwf;
extern AtomicRecord8<versionInfo> ver;                      // current unit's firmware version
extern AtomicRecord8<OndixDevMem> curDevMem;                // current unit's memory header
extern OX_DeviceStatus curDeviceStatus;                     // GUI thread only
extern OX_AutoWait autoWait;                                // GUI thread only
extern Editor* editor;                                      // the one editor, set by createView
extern std::uint8_t pluginMode;                             // plug-in mode byte reported by the unit
extern std::uint8_t captureSettings;                        // snapshot capture in progress
extern std::int64_t selectedPreset[13];                     // selected snapshot per family code
extern RelaxedWord<std::int32_t> numOXMIDIDevicesAvailable; // unit MIDI ports found by amidi
extern RelaxedWord<std::int32_t> numOXMIDIDevicesConnected;

// HID usages of the supported models and USB product ids of the units.
inline constexpr const int (&UIDArray)[kModelUsageCount] = kModelUsages;
inline constexpr int PIDArray[7] = {0x0486, 0x0470, 0x0471, 0x0472, 0x0473, 0x0474, 0x0475};

// Sets every record above but `editor` (which its editor sets and clears)
// back to its value at load. For the module's entry and for tests that start
// each case from the module as loaded; no editor or worker may run.
void resetSharedState();

// Sets the version bytes of `ver` to 1.0.0.0: done whenever the set of units
// changes, so that every firmware gate stays closed until the unit reports.
void resetCurrentVersion();
