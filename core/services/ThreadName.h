#pragma once
// Names the calling thread, so a host's thread list (top -H, gdb,
// /proc/<pid>/task/*/comm) shows which of the module's threads it is. The
// kernel keeps at most 15 characters; a longer name is cut there.
void nameThisThread(const char* name);

// The names the module's own threads carry.
inline constexpr const char* kUsbWorkerThreadName = "nb-usb-worker";
inline constexpr const char* kFirmwareThreadName = "nb-fw-updater";
inline constexpr const char* kMidiPortsThreadName = "nb-midi-ports";
