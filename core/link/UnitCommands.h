#pragma once
// The commands the editor sends to a unit as a whole (the jack's own settings
// are in JackCommands.h): the connection, the jack and page shown, the routing
// page's settings and the unit's options. Header only, like JackCommands.h.
namespace UnitCommand {

// Release: the host leaves the unit (the value bytes stay zero).
constexpr int kRelease = 0;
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
// The routing page's other commands: a source's routing byte (byte 1 =
// source; 1 to USB, 2 to DIN), and the requests for the routes, the
// transformer's output channel, the channels and "Loop USB MIDI", the routing
// summary and the transformer rules; a port's filter bit (byte 1 = port,
// byte 2 = bit).
constexpr int kSourceRouting = 85;
constexpr int kRoutesRequest = 86;
constexpr int kOutputChannelRequest = 88;
constexpr int kChannelsRequest = 89;
constexpr int kLoopRequest = 91;
constexpr int kSummaryRequest = 97;
constexpr int kRulesRequest = 105;
constexpr int kFilter = 122;
// The whole memory, as a capture reads it.
constexpr int kMemoryRequest = 96;
// The firmware page's options: class-compliant interface only, and the
// housing colour; they take effect at the next plug-in.
constexpr int kClassCompliant = 98;
constexpr int kColour = 100;
// The options page's LED style.
constexpr int kLedStyle = 124;
// Start the boot loader (the program button).
constexpr int kProgramButton = 224;

} // namespace UnitCommand
