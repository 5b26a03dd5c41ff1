#pragma once
// Every control of the jack page, listed once. The editor declares its
// members from these lists, and every walk over the jack page's controls
// (hiding them all, dropping them at close, giving them a pedal type's output
// order) expands them, so a control added here is walked everywhere.
//
// NB_JACK_CONTROLS(X) calls X(Type, member) for each single control.
// NB_JACK_CONTROL_ARRAYS(X) calls X(Type, member, count, outputIndex) for
// each array; `outputIndex` names how a pedal type's output order reaches
// the control of a column: `bySubIndex` (its sub-index), `bySharedSubIndex`
// (a numeric editor's field, title and arrows) or `keepsIndex`.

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
// icons, two per output.
#define NB_JACK_CONTROL_ARRAYS(X)                                                                            \
	X(InputType, inputType, kOutputs, bySubIndex)                                                            \
	X(QVOpenTileSelector, functionPicker, kOutputs, bySubIndex)                                              \
	X(QVOpenTileSelector, behaviourPicker, kOutputs, bySubIndex)                                             \
	X(QVTileBar, outputBar, kOutputs, keepsIndex)                                                            \
	X(QVStackedNumericTextEdit, channelEdit, kOutputs, bySharedSubIndex)                                     \
	X(QVStackedNumericTextEdit, ccEdit, kOutputs, bySharedSubIndex)                                          \
	X(QVStackedNumericTextEdit, minEdit, kOutputs, bySharedSubIndex)                                         \
	X(QVStackedNumericTextEdit, maxEdit, kOutputs, bySharedSubIndex)                                         \
	X(QVMultiValueSwitch, realtimeSwitch, kOutputs, bySubIndex)                                              \
	X(QVTextButton, invertButton, kOutputs, bySubIndex)                                                      \
	X(QVTextButton, only127Button, kOutputs, bySubIndex)                                                     \
	X(QVTextButton, toggleButton, kOutputs, bySubIndex)                                                      \
	X(InstanceSelector, instanceSelector, kOutputs, bySubIndex)                                              \
	X(OX_SysEx_View, sysExView, kOutputs, keepsIndex)                                                        \
	X(KeyboardIcon, keyboardIcon, 2 * kOutputs, keepsIndex)
