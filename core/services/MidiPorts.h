#pragma once
// The units' USB MIDI ports as the ALSA tool "amidi" lists them. A unit that
// shows up only as a MIDI device is switched back to its HID control
// interface by a SysEx sent to its port. The tool runs on a background
// thread of its own, one job after the other, so the GUI thread never waits
// for it; the counts (numOXMIDIDevicesAvailable/Connected in SharedState.h)
// change when a listing has finished.
#include <string>
#include <vector>

// Counts the unit ports in "amidi -l" (in the background). When the tool
// cannot be started or prints nothing, the counts keep their values.
void checkForOXMIDIDevices();

// Lists the unit ports again and sends each the restore SysEx with
// "amidi -p <port> -S <hex bytes>" (in the background).
void restoreHIDDevices();

// Runs "amidi -l" on the calling thread and replaces the port-id list with
// the ids of the unit ports it names.
void get_OX_port_ids();

// A copy of the port-id list (ids such as "hw:1,0,0").
std::vector<std::string> oxPortIds();

// Waits until every queued amidi job has finished.
void waitForMidiPortJobs();

// The restore message as amidi's "-S" argument.
inline constexpr const char* kRestoreHIDSysEx = "F0 00 21 2B 00 00 65 00 00 F7";

// Parsing of an "amidi -l" listing.
// Non-overlapping occurrences of "MIDI Ondix" in the listing's first 1023
// characters.
int countOndixPorts(const std::string& listing);
// For each line (of at most 127 characters) that names the product and holds
// "hw:", the text from "hw:" up to the next blank or the end of the line.
std::vector<std::string> ondixPortIds(const std::string& listing);

// 7-bit SysEx packing: 7 data bytes travel as a header byte holding their
// top bits followed by the 7 bytes with bit 7 cleared.
// Returns the number of SysEx bytes; dst needs room for whole 8-byte groups.
int dataToSysEx(const unsigned char* src, unsigned char* dst, int n);
// Returns the number of data bytes; reads m bytes, writes only those.
int sysExToData(unsigned char* dst, const unsigned char* src, int m);
