#pragma once
// Every control of the jack page, listed once. The page declares its
// members from these lists, and every walk over the jack page's controls
// (hiding them all, dropping them at close, giving them a pedal type's output
// order) expands them, so a control added here is walked everywhere.
//
// NB_JACK_CONTROLS(X) calls X(Type, member) for each single control.
// NB_JACK_CONTROL_ARRAYS(X) calls X(Type, member, count, outputIndex, parts)
// for each array; `outputIndex` names how a pedal type's output order
// reaches the control of a column: `bySubIndex` (its sub-index),
// `bySharedSubIndex` (a numeric editor's field, title and arrows) or
// `keepsIndex`; `parts` are the JackPart sets of a column it belongs to.

// Sets of a column's controls that a step of the page walks as one.
namespace JackPart {
// A small button of the option bar; calibration hides them.
constexpr unsigned kOptionBar = 1;
// Hidden with the third output when the pedal has two (its input type and
// behaviour picker follow the outputs the pedal type shows).
constexpr unsigned kThirdOutput = 2;
// One switch's own setting: hidden in the second column while the two
// switches are linked and share the first column's.
constexpr unsigned kOwnSwitchSetting = 4;
// Hidden in the second and third columns when the pedal has one output
// (the second column keeps its bar, under the pedal picture).
constexpr unsigned kSecondOutput = 8;
} // namespace JackPart

// The mode row, the pedal area, the curve area and the input controls.
#define NB_JACK_CONTROLS(X)                                                                                  \
	X(QVOpttionButtons, optionButtons)                                                                       \
	X(QVSVG_MutliValueSwitch, polaritySwitch)                                                                \
	X(QVTextButton, sensingButton)                                                                           \
	X(QVTileBar, pedalBar)                                                                                   \
	X(Ped, ped)                                                                                              \
	X(PedSelector, pedSelector)                                                                              \
	X(QVTileBar, curveBar)                                                                                   \
	X(QVSmoothingBackPanel, smoothingPanel)                                                                  \
	X(CubicCurveWithWaveform, curve)                                                                         \
	X(QVVertSlider, thresholdSlider)                                                                         \
	X(VertInd, levelBar)                                                                                     \
	X(QVStackedNumericTextEditNoArrows, smoothingEdit)                                                       \
	X(QVStackedNumericTextEditNoArrows, rateEdit)                                                            \
	X(QVStackedNumericTextEditNoArrows, deadZoneEdit)                                                        \
	X(QVStackedNumericTextEditNoArrows, switchStyleEdit)                                                     \
	X(QVStackedNumericTextEditNoArrows, scanTimeEdit)                                                        \
	X(QVStackedNumericTextEditNoArrows, weightEdit)                                                          \
	X(QVStackedNumericTextEditNoArrows, hiHatMinEdit)                                                        \
	X(GestureSwitches, gestureSwitches)                                                                      \
	X(QVFlashingTextButton, calibrateButton)                                                                 \
	X(QVTextButton, resetButton)                                                                             \
	X(QVOpenTileSelector, pedalTypePicker)                                                                   \
	X(QVTextButton, smoothingButton)                                                                         \
	X(QVTextLabel, latchWarning)                                                                             \
	X(QVTextLabel, warningLabel2)                                                                            \
	X(QVTextLabel, keyboardWarning)                                                                          \
	X(QVTextLabel, warningLabel4)                                                                            \
	X(QVVerticleRangeWithMeter, hiHatRange)                                                                  \
	X(QVTextButton, versionButton)                                                                           \
	X(QVMultiValueSwitch, releaseBehavior)                                                                   \
	X(QVMultiValueSwitch, positionTracking)                                                                  \
	X(QVNewTextButton, linkButton)                                                                           \
	X(QVNewTextButton, swapButton)

// The output columns: one control per output (kOutputs), and the keystroke
// icons, two per output (column c holds icons 2c and 2c + 1).
#define NB_JACK_CONTROL_ARRAYS(X)                                                                            \
	X(InputType, inputType, kOutputs, bySubIndex, JackPart::kOwnSwitchSetting)                               \
	X(QVOpenTileSelector, functionPicker, kOutputs, bySubIndex,                                              \
	  JackPart::kThirdOutput | JackPart::kSecondOutput)                                                      \
	X(QVOpenTileSelector, behaviourPicker, kOutputs, bySubIndex, JackPart::kOwnSwitchSetting)                \
	X(QVTileBar, outputBar, kOutputs, keepsIndex, JackPart::kThirdOutput)                                    \
	X(QVStackedNumericTextEdit, channelEdit, kOutputs, bySharedSubIndex,                                     \
	  JackPart::kThirdOutput | JackPart::kOwnSwitchSetting | JackPart::kSecondOutput)                        \
	X(QVStackedNumericTextEdit, ccEdit, kOutputs, bySharedSubIndex,                                          \
	  JackPart::kThirdOutput | JackPart::kOwnSwitchSetting | JackPart::kSecondOutput)                        \
	X(QVStackedNumericTextEdit, minEdit, kOutputs, bySharedSubIndex,                                         \
	  JackPart::kThirdOutput | JackPart::kOwnSwitchSetting | JackPart::kSecondOutput)                        \
	X(QVStackedNumericTextEdit, maxEdit, kOutputs, bySharedSubIndex,                                         \
	  JackPart::kThirdOutput | JackPart::kOwnSwitchSetting | JackPart::kSecondOutput)                        \
	X(QVMultiValueSwitch, realtimeSwitch, kOutputs, bySubIndex,                                              \
	  JackPart::kThirdOutput | JackPart::kSecondOutput)                                                      \
	X(QVTextButton, invertButton, kOutputs, bySubIndex,                                                      \
	  JackPart::kOptionBar | JackPart::kThirdOutput | JackPart::kOwnSwitchSetting | JackPart::kSecondOutput) \
	X(QVTextButton, only127Button, kOutputs, bySubIndex,                                                     \
	  JackPart::kOptionBar | JackPart::kThirdOutput | JackPart::kOwnSwitchSetting)                           \
	X(QVTextButton, toggleButton, kOutputs, bySubIndex,                                                      \
	  JackPart::kOptionBar | JackPart::kThirdOutput | JackPart::kOwnSwitchSetting | JackPart::kSecondOutput) \
	X(InstanceSelector, instanceSelector, kOutputs, bySubIndex, JackPart::kThirdOutput)                      \
	X(OX_SysEx_View, sysExView, kOutputs, keepsIndex, JackPart::kThirdOutput | JackPart::kSecondOutput)      \
	X(KeyboardIcon, keyboardIcon, 2 * kOutputs, keepsIndex, JackPart::kSecondOutput)
