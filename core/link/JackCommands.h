#pragma once
// The jack setting commands whose numbers the jack page's controls carry as
// their tags: a change of such a control is sent as the command of its tag,
// to the current jack, with the output in byte 2 (below firmware 2.9.3 the
// output is also added to the command number). Header only, so that the
// simulated units read commands by the same names.
namespace JackCommand {

// Every setting of the input back to its default ("RESET").
constexpr int kResetInput = 3;
constexpr int kCalibrate = 5;
// "ONLY 127"; output 0's also switches the response curve.
constexpr int kOnly127 = 6;
constexpr int kToggle = 7;
// "SMOOTHING" on or off.
constexpr int kSmoothing = 9;
constexpr int kPedalKind = 10;
constexpr int kSensing = 11;
// "Momentary" / "Latch".
constexpr int kSwitchType = 12;
constexpr int kChannel = 14;
// The controller number ("CC").
constexpr int kNumber = 15;
// The ends of the calibration range.
constexpr int kCalibrationMin = 18;
constexpr int kCalibrationMax = 19;
// The hi-hat minimum (also the hi-hat range's low end) and the threshold
// (also the weight and the hi-hat range's top end).
constexpr int kHiHatMin = 20;
constexpr int kThreshold = 21;
constexpr int kInvert = 22;
constexpr int kMin = 24;
constexpr int kMax = 25;
// The response curve's control points.
constexpr int kCurvePointAX = 28;
constexpr int kCurvePointAY = 29;
constexpr int kCurvePointBX = 30;
constexpr int kCurvePointBY = 31;
// The output's mode: the function picker.
constexpr int kFunction = 32;
constexpr int kSmoothingAmount = 39;
// "Maximum Change Rate".
constexpr int kChangeRate = 40;
constexpr int kScanTime = 41;
constexpr int kPolarity = 42;
// The ribbon's "Release Behavior" (58) and "Position Tracking" (64).
constexpr int kReleaseBehavior = 58;
// The gesture setting, and a gesture lamp's test (1 or 2 over 65535).
constexpr int kGestures = 59;
constexpr int kGestureTest = 61;
constexpr int kDeadZone = 62;
constexpr int kSwitchStyle = 63;
constexpr int kPositionTracking = 64;
// "Swap".
constexpr int kSwap = 69;
constexpr int kBehaviour = 70;
// The transformer instance.
constexpr int kInstance = 71;
// Output 1's "Min" (0) or "Max" (1) edited while output 0 is in a hi-hat mode.
constexpr int kHiHatEnd = 102;

} // namespace JackCommand
