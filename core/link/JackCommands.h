#pragma once
// The jack setting commands whose numbers the jack page's controls carry as
// their tags: a change of such a control is sent as the command of its tag,
// to the current jack, with the output in byte 2 (below firmware 2.9.3 the
// output is also added to the command number). Header only, so that the
// simulated units read commands by the same names.
namespace JackCommand {

constexpr int kCalibrate = 5;
// "ONLY 127"; output 0's also switches the response curve.
constexpr int kOnly127 = 6;
constexpr int kToggle = 7;
constexpr int kPedalKind = 10;
constexpr int kSensing = 11;
// "Momentary" / "Latch".
constexpr int kSwitchType = 12;
constexpr int kChannel = 14;
// The controller number ("CC").
constexpr int kNumber = 15;
constexpr int kInvert = 22;
constexpr int kMin = 24;
constexpr int kMax = 25;
// The output's mode: the function picker.
constexpr int kFunction = 32;
constexpr int kPolarity = 42;
constexpr int kBehaviour = 70;
// The transformer instance.
constexpr int kInstance = 71;

} // namespace JackCommand
