#pragma once
// The commands the editor sends to a unit as a whole (the jack's own settings
// are in JackCommands.h): the connection, the jack and page shown, the routing
// page's settings and the unit's options. Header only, like JackCommands.h.
namespace UnitCommand {

// Connect: byte 1 = 2 for everything of the current jack, jack + 3 to select
// that jack as well.
constexpr int kConnect = 1;
// The jack changed: its memory page and SysEx slots again.
constexpr int kJackChanged = 2;
// The main page shown again.
constexpr int kMainPageShown = 67;
// Select jack byte 1 (value jack / 127).
constexpr int kSelectJack = 76;
constexpr int kFactoryReset = 80;
// The routing page: the channel transformer's output channel, "Loop USB
// MIDI", "Send to Transformer" (byte 1 = port), transpose, the input channel,
// "Only Process One Channel" and a port's resolution (byte 1 = port).
constexpr int kTransformerChannel = 81;
constexpr int kLoopUsb = 82;
constexpr int kSendToTransformer = 83;
constexpr int kTranspose = 90;
constexpr int kInputChannel = 93;
constexpr int kOneChannel = 94;
constexpr int kResolution = 104;
// The settings panel's LED button and USB interface option.
constexpr int kLed = 95;
constexpr int kUsbInterface = 99;
// MIDI monitoring on (1.0) or off (0.0).
constexpr int kMonitoring = 110;
constexpr int kSelfTest = 119;
// The editor page shown (byte 1 = page).
constexpr int kPageShown = 120;

} // namespace UnitCommand
