#pragma once
// The codes in byte 0 of the reports that are not command reports: those a
// unit sends to the host, and the raw reports the host builds whole. Header
// only, so that the simulated units build and read reports by the same names.
#include <cstdint>

namespace ReportCode {

// From a unit, codes 0x00 to 0x7F are the position reports (pedal events),
// kTranspose among them.
constexpr bool inPositionRange(std::uint8_t code) { return code < 0x80; }
// The channel transformer's transpose (byte 4) and the overlay request (5).
constexpr std::uint8_t kTranspose = 0x0E;
// Host to unit: a SysEx slot of a jack (byte 3 = length, the message at 4).
constexpr std::uint8_t kSysExSlot = 0x7B;
// One 48-byte memory page of a jack (byte 1 = jack, the page at 4).
constexpr std::uint8_t kMemoryPage = 0x80;
constexpr std::uint8_t kJackSetting = 0x81;
// The 8-byte memory header at byte 4.
constexpr std::uint8_t kMemoryHeader = 0x82;
constexpr std::uint8_t kPluginMode = 0x83;
// The 52-byte global block at byte 4; outside a capture or a transfer the
// unit fills only its first two bytes, the routing switches.
constexpr std::uint8_t kGlobalBlock = 0x86;
// MIDI activity lamps; also ends a unit's answer to the connect command.
constexpr std::uint8_t kActivity = 0x87;
constexpr std::uint8_t kOutputChannel = 0x88;
// The channel transformer's state; from the host, bytes 6 and 7 of the
// memory header (the routing word).
constexpr std::uint8_t kChannelTransformer = 0x89;
constexpr std::uint8_t kLoopUsb = 0x8A;
// A live value of a transformer slot.
constexpr std::uint8_t kTransformerValue = 0x8B;
// A jack's eight per-jack bytes (byte 1 = jack).
constexpr std::uint8_t kPerJack = 0x8E;
constexpr std::uint8_t kFirmwareNotice = 0x8F;
constexpr std::uint8_t kRoutingSummary = 0x90;
// The three transformer rules: host to unit (0x91), unit to host (0x92).
constexpr std::uint8_t kRulesToUnit = 0x91;
constexpr std::uint8_t kRules = 0x92;
// The memory header, the firmware version and the jacks' pedal kinds.
constexpr std::uint8_t kUnitSummary = 0x94;
constexpr std::uint8_t kDataLog = 0x97;
constexpr std::uint8_t kMonitorEvents = 0x99;
constexpr std::uint8_t kSelfTestRow = 0x9A;
// A code the host drops unread.
constexpr std::uint8_t kIgnored = 0x9D;
// A memory page with the jack's per-jack bytes (byte 1 = jack).
constexpr std::uint8_t kJackPage = 0x9E;
constexpr std::uint8_t kConsoleText = 0x9F;
// The three SysEx slots of a jack.
constexpr std::uint8_t kSysExSlots = 0xA1;
constexpr std::uint8_t kFirmwareVersion = 0xFD;

} // namespace ReportCode
