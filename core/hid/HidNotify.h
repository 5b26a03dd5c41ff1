#pragma once
// The seam between the HID manager and the editor: the notify callback and
// the connection handshake on the worker thread, and the drain of the inbound
// ring on the GUI thread.
#include "core/hid/QV_HID_Manager_Base.h"
#include "core/link/ReportCodes.h"
#include "core/state/SharedState.h"

// Notify callback (installed as the manager's `notify`). On a change of the
// units it copies the count into `oxuf`, starts the start-up count (a running
// one is kept, but lowered to the units open), resets the known firmware
// version and sends the handshake.
void hidNotify(QV_Device_Notify_Flag code);

// Command 76 (select jack) to the current unit, then command 1 (connect) to
// every opened unit.
void sendConnect();

// Command 0 (release) to every opened unit, the last index first.
void disconnectDevices();

// Drains the inbound ring once per editor tick (GUI thread): first the tick
// handler runs (with or without units), then each report is offered to the
// snapshot capture and the firmware notice, and reaches the editor's dispatch
// when neither took it. The capture and the dispatch are handed the report
// typed (ReportCode::ServedReport), its code readable by name only. A report
// read in another list than the published one goes on at its unit's place in
// the published list, or, once that unit left, is dropped (and counted).
void handleHIDPackets();

// A hook for debug reports; takes nothing on this platform.
bool handleDebugginPackets(int device, packetBuf* report);

// True for the report codes 0x87, 0x9D and 0x9F.
bool shouldIgnore(unsigned char code);
bool logShouldIgnore(unsigned char code);

// Who handles received reports. Each is set by the part that owns it (the
// snapshot code, the firmware engine, the editor) on the GUI thread; an
// unset handler takes nothing.
using HidLoadingHandler = void (*)(); // serves a pending snapshot load
using HidTickHandler = void (*)();    // time-outs and results, every tick
// True: the report is taken. The firmware engine reads its notice (0x8F,
// which the editor never serves) in the raw report; the capture and the
// dispatch take the report typed.
using HidFirmwareIssueHandler = bool (*)(int device, packetBuf* report);
using HidCaptureHandler = bool (*)(int device, const ReportCode::ServedReport& report);
// Editor::processBuf on `editor`.
using HidDispatchHandler = void (*)(int device, const ReportCode::ServedReport& report);
void setPresetLoadingHandler(HidLoadingHandler handler);
void setDrainTickHandler(HidTickHandler handler);
void setCapturePresetHandler(HidCaptureHandler handler);
void setFirmwareIssueHandler(HidFirmwareIssueHandler handler);
void setEditorDispatch(HidDispatchHandler handler);
