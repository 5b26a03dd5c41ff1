#pragma once
// The jack page: the controls of the main page below the unit picture for the
// current jack of the current unit, their layout by pedal type and by each
// output's mode, the memory pages and jack settings the unit reports into them,
// and the pickers. The editor owns one; it keeps the window, the tick and the
// dispatch, and hands the page the reports listed in README.md. The page is
// the listener of the controls it creates: their changes come to it, and it
// asks its host for the window's steps they take.

#include "app/editor/HIDEvent.h"
#include "app/editor/jackpage/JackControls.h"
#include "app/editor/jackpage/JackPageHost.h"
#include "app/editor/jackpage/JackSettingsCache.h"
#include "app/views/PedalTypes.h"
#include "core/link/BoundUnit.h"
#include "core/link/CommandReports.h"
#include "core/link/ReportCodes.h"
#include "platform/gui/CControl.h"
#include "toolkit/draw/QVDrawTools.h"

#include <cstdint>
#include <functional>
#include <vector>

class CubicCurveWithWaveform;
class GestureSwitches;
class InputType;
class InstanceSelector;
class KeyboardIcon;
class OX_SysEx_View;
class Ped;
class PedSelector;
class QVCombinationTextEdit;
class QVExt;
class QVFlashingTextButton;
class QVMultiValueSwitch;
class QVNewTextButton;
class QVOpenTileSelector;
class QVOpttionButtons;
class QVSmoothingBackPanel;
class QVStackedNumericTextEdit;
class QVStackedNumericTextEditNoArrows;
class QVSVG_MutliValueSwitch;
class QVTextButton;
class QVTextLabel;
class QVTileBar;
class QVTileSelector;
class QVVertSlider;
class QVVerticleRangeWithMeter;
class VertInd;
struct OX_New_PedalMode;
struct PedalMem3;

class JackPage : public QVDrawTools, public VSTGUI::IControlListener, private JackSettingsCache
{
public:
	explicit JackPage(JackPageHost& host) : host(host) {}
	JackPage(const JackPage&) = delete;
	JackPage& operator=(const JackPage&) = delete;

	// The outputs of a jack, one column of controls each.
	static constexpr int kOutputs = 3;
	// Said when the input reset's OK finds the unit it was asked for gone.
	static constexpr const char* kInputNotResetText = "Input not reset: the unit has been disconnected";

	// The controls in creation order (step 15 of the editor's open), with the
	// tooltip view added after the SysEx buttons.
	void buildJackPage();
	// Forgets every control: the frame that owned them is gone.
	void dropControls();
	// Calls f with every control, its name in JackControls.h and its index in
	// its array (-1 for a single control), in the lists' order; a control
	// not built yet is null.
	void forEachControl(const std::function<void(const char* name, int index, QVExt* control)>& f) const;
	// The page's part of the window's states: the frame of the page shown or
	// hidden, and (when the state is lost) every control hidden and a
	// calibration ended.
	void showJackFrame(bool visible);
	void hideJackControls();
	// The unit list changed: a calibration goes on only while the unit told
	// to calibrate is the current unit (a pull renumbers the units), and a
	// command 5 the change may have dropped is told again. A list the link
	// has not finished rebuilding decides nothing.
	void unitListChanged();
	// Command 5 with 0.0 to the unit that was told to calibrate, wherever
	// the list has put it (nothing to a unit that left); its record keeps
	// the end until it is known written. False when no unit was
	// calibrating. The window is left as it is (the view going takes it
	// along).
	bool tellCalibrationEnded();
	// The pedal view's read-out of output 1 back on after the keyboard closed.
	void restorePedalReadout();
	// The pedal view's live levels, positions and read-outs cleared, as on a
	// freshly opened page: the last unit's do not belong to the next one's.
	void clearPedalReadings();

	// A change of one of the page's controls (or of a pop-up, range or
	// keyboard it opened): its commands sent, the page and the tick's mode
	// requests updated, the window's steps asked of the host.
	void valueChanged(VSTGUI::CControl* control) override;

	// Re-lays the page for a pedal type: outputs shown, their controls
	// placed and their output indexes (piano pedals map slots 0, 1, 2 to
	// outputs 1, 2, 0). Sends nothing to the unit.
	void setPedalType(OX_PedalType t);

	// The unit's reports of the current jack: a memory page into the settings
	// cache (the JackSettingsCache base) and every control, report 0x81.
	void processPreset(PedalMem3& page, OX_PedalType type);
	void processJackSetting(const ReportCode::ServedReport& report);
	// The sensing button, the polarity switch and "Swap" as report 0x9E gives
	// them for the current jack.
	void showJackState(int sensing, int polarity, bool swapped);
	// Output o's mode byte as the last memory page gave it.
	int outputModeOf(int o) const { return outputMode[o]; }

	// The editor's own parts shown on the page's controls: a transformer
	// channel typed on the routing page, or the routing level of the unit's
	// header, on the pedal picture of the outputs in a transformer function.
	void showTransformerChannel(float value);
	void showRoutingLevel(float value);
	void showPolaritySwitch(bool shown);
	void showPedalTypePicker(bool shown);
	void hidePedalBar();
	// The firmware caption's text; false while the page is absent.
	bool setFirmwareCaption(const char* text, int size);
	void releaseFirmwareButton();
	// Every keystroke icon unlit (the keyboard closed).
	void releaseKeyboardIcons();
	// The pedal-type picker's tallest column of choices; -1 while it is absent.
	int pedalTypeRows() const;
	// The pop-up of the pedal-type picker opened from it, reporting its
	// choice to the page, and once in the window, the types older firmware
	// lacks (the three-button footswitch, the piano pedals) disabled in it.
	void openPedalTypePopup(QVTileSelector& popup);
	void disableNewerPedalTypes() const;
	// The position reports' part of the page: an event of the current jack
	// (new form) with its jack j, pedal type t, output o, output mode m,
	// switch (or output) n and position v; the gesture lamps of a lamps-only
	// event; an old-form entry of jack j, answering its position for the
	// unit picture's jack (-1: none).
	struct PosEvent
	{
		int j, t, o, m, n;
		float v;
	};
	void showPosEvent(const HIDEvent& event, const PosEvent& at);
	void showGestureLamps(int m, const HIDEvent& event);
	float takeOldEntry(const HIDEvent& entry, int j, int curJack);
	// CALIBRATE is on: no pedal's jack is followed and no unit chosen.
	bool calibrating() const;

	// The page's steps of the tick: the columns' mode requests served, the
	// pedal bar and picture placed for a pedal type, the numbers that may
	// show note names refreshed after a change of the naming settings, the
	// curve's input trace fed, the calibration asked for started or ended
	// (or, while it goes on, its locks held).
	void serveModeRequests();
	void serveCalibrationRequest();
	void placePedal(int type);
	void refreshNoteNames();
	void feedInputTrace();

	// Jack j (at v = j / 127) made the current jack of the current unit,
	// as the unit picture's jacks choose it.
	void setJack(float v);
	// Queues report 0x7B: the SysEx message of `output` of `jack` to
	// `unit`, wherever the list has put it; false, nothing queued, beyond 11
	// bytes or once the unit left.
	bool sendSysEx(const BoundUnit& unit, int jack, int output, const unsigned char* message, int n);
	// The SysEx buttons: the unit's slots report (0x7C) into their texts,
	// one pressed button released (or all of them, the editor closing), the
	// message of button k for the SysEx editor (false while it is absent),
	// and a saved message into button k.
	void showSysExSlots(const ReportCode::ServedReport& report);
	void releaseSysExButton(int k);
	void releaseSysExButtons();
	struct SysExMessage
	{
		const unsigned char* bytes;
		unsigned long length;
		int unitSlot;
	};
	bool sysExMessage(int k, SysExMessage& message) const;
	void storeSysExButton(int k, const unsigned char* bytes, int n);

private:
	JackPageHost& host;
	// The controls, as JackControls.h lists them; the per-output ones carry
	// the output (0 to kOutputs - 1) as their sub-index. buildJackPage creates
	// them: null until then and after dropControls.
#define NB_DECLARE_JACK_CONTROL(Type, member) Type* member = nullptr;
#define NB_DECLARE_JACK_CONTROL_ARRAY(Type, member, count, outputIndex, parts) Type* member[count] = {};
	NB_JACK_CONTROLS(NB_DECLARE_JACK_CONTROL)
	NB_JACK_CONTROL_ARRAYS(NB_DECLARE_JACK_CONTROL_ARRAY)
#undef NB_DECLARE_JACK_CONTROL
#undef NB_DECLARE_JACK_CONTROL_ARRAY
	// The mode setMode1 applied last (0 before the first call).
	OX_PedalMode lastMode1 = 0;
	// The value byte of the last old-form entry, for the Min/Max equality.
	int lastPosByte = 0;
	// The hi-hat splash level that waits for its closing.
	float splashLevel = 0.f;
	// 0 or more: the tick calls setCal(value != 0); -1 none.
	int calibrationRequest = -1;
	// The next old-format position entry of each output flashes no sent value.
	bool quietAfterPage[2] = {};
	// The hi-hat's last position, for the curve's trace.
	float hiHatPosition = 0;

	// The current jack's pedal type, as the pedal view keeps it between
	// type changes (expression before the jack page exists).
	OX_PedalType jackPedalType() const;
	// Outputs of a pedal type: 1, 2 or 3.
	static int outputsOf(OX_PedalType t);
	void setNumControllers(OX_PedalType t);
	void setFS_Mode();
	// The three-column arrangement for types 6 and 7, and the small and
	// large sizes of the MIDI value editors (centres kept).
	void showThreeSetsOfMIDIControls(OX_PedalType t);
	void makeMIDIControlsSmaller();
	void makeMIDIControlsBigger();
	// The function picker of an output filled with the modes that the pedal
	// type, the output and the current unit offer; three grid columns.
	void buildMenu(OX_PedalType t, int output);
	// The modes every continuous pedal offers, appended to output 1's picker.
	void addVariableCommon();
	// A small button's place in output column `column` of the option bar,
	// on its left (code 4) or right (code 5) half.
	CRect optionSlot(int column, int side) const;
	// The further-pedal picker's face for the type: its own for the basic
	// kinds, the type's choice otherwise (its own face would hide what is
	// plugged in). A type change, SENSE and the reset question all show it.
	void showPedalTypeFace(OX_PedalType t);

	// The page by output mode: each column re-laid for the mode of its
	// output (always read from outputMode).
	void setMode1(OX_PedalMode);
	void setMode2(OX_PedalMode);
	void setMode3(OX_PedalMode);
	void setModeCommon(OX_New_PedalMode& d);
	void setUpSwitchStuff(OX_New_PedalMode& d);
	// Help-video identifiers of the function and behaviour pickers and the
	// gesture switches (settings).
	static const char* const functionVideo;
	static const char* const behaviourVideo;
	static const char* const gestureVideo;

	// The polarity switch for a reported polarity (3: flash).
	void showPolarity(int v);
	// Output o sends on the unit's global channel (a channel function).
	bool isGlobalChannel(int output) const;

	// The mode chosen in an output's function picker (0 while it is absent).
	int functionOf(int output) const;
	// The function and behaviour pickers' pop-ups opened, and a choice in
	// one sent as the output's mode.
	void handleSelector(VSTGUI::CControl* p);
	// The command of an output's setting: the tag itself from firmware
	// 2.9.3, tag + output before.
	unsigned char fixParam(unsigned char tag, unsigned char sub);
	// The old packed mode of output s sent to the unit's jack as command 32
	// (32 + s before 2.9.3).
	void sendOldMode(const BoundUnit& unit, int s);
	// A tile picked in the open pop-up of output s (column e) of the picker
	// `tag`: the output's mode or behaviour sent to the unit and jack the
	// pop-up was opened for, or nothing once the window no longer shows them.
	void pickOutputChoice(const QVTileSelector& popup, int32_t tag, int s, int e);
	// Keystroke icon i: the keyboard opened on its assignment, switched to
	// it, or closed.
	void handleKeyboard(int i);
	void setCal(bool on);
	// What a calibration locks: the pedal kinds, SENSE and the unit choice.
	void lockForCalibration(bool locked);
	// A calibration under way ended at the next tick, CALIBRATE off, and
	// at its unit (command 5 with 0.0, nothing to a unit that left).
	void endCalibration();
	// CALIBRATE clicked: `command` with the button's value to the current
	// jack, the unit's record kept, the range shown or taken away.
	void calibrateClicked(unsigned char command, float value, unsigned char s);
	// The page's container's rectangle at the origin.
	CRect pageRect() const;

	// A click the page refuses opens nothing: its opener is not left drawn
	// as open.
	static void putBackOpener(VSTGUI::CControl* control);
	// The steps of valueChanged by the kind of control; each true when it
	// took the tag.
	bool outputControlChanged(VSTGUI::CControl* control, int32_t tag);
	bool jackSettingChanged(VSTGUI::CControl* control, int32_t tag, float value);
	// An end of the hi-hat or the calibration range moved.
	void rangeEndChanged(VSTGUI::CControl* control, int32_t tag, float value);
	void toggleChanged(int s, float value);
	void linkChanged(bool on);
	void instanceChanged(int s);
	void gestureChanged(float value);
	void curveChanged(float value);
	void pedalTypeChosen(VSTGUI::CControl* picker);
	// Greys the behaviour tiles that output s cannot use in its mode.
	void disableUnusableBehaviours(QVTileSelector& popup, int s);
	// The steps of setPedalType, in its order; n is the type's outputs.
	void setOutputOrder(OX_PedalType t);
	void fillOutputPickers(OX_PedalType t, int n);
	void placeOutputButtons(OX_PedalType t, int n);
	void showTypeControls(OX_PedalType t, int n);
	void placeValueEdits(OX_PedalType t, int n);
	// The parts of buildJackPage, in creation order.
	void buildModeRow();
	void buildInputTypes(const CRect (&typeRects)[kOutputs]);
	void buildPolaritySwitch(const CRect& firstType);
	void buildFunctionPickers();
	void buildBehaviourPickers();
	void buildPedalArea();
	void buildOutputControls();
	void buildOutputBars();
	void buildValueEdits();
	// INVERT, ONLY 127 and TOGGLE of each output.
	void buildOptionButtons();
	void buildInstanceSelectors();
	void buildCurveArea();
	// The seven numeric editors of the pedal's input, in the pedal area P.
	void buildInputEditors(const CRect& P);
	// The warnings over the jack panel and the hi-hat range beside the curve Cv.
	void buildWarningsAndHiHatRange(const CRect& Cv);
	void buildRibbonAndSwitchOptions();
	void buildSysExButtons();
	static void setHelpVideo(QVExt* view, const char* video);
	void buildKeyboardIcons();
	// Calls f with column `column`'s controls of every array that
	// JackControls.h puts in the set `Part` (a JackPart): one of each, two
	// of the keystroke icons.
	template <unsigned Part, typename F>
	void forEachInColumn(int column, F f) const
	{
#define NB_VISIT_COLUMN_PART(Type, member, count, outputIndex, parts)                                        \
	if constexpr (((parts)&Part) != 0)                                                                       \
		for (int i = 0; i < (count) / kOutputs; ++i)                                                         \
			f(member[column * ((count) / kOutputs) + i]);
		NB_JACK_CONTROL_ARRAYS(NB_VISIT_COLUMN_PART)
#undef NB_VISIT_COLUMN_PART
	}
	// The page exists (between open and close): the mode set-up has its views.
	bool jackPageBuilt() const;
	// The descriptor of column 0, 1 or 2 from the settings cache.
	OX_New_PedalMode describeColumn(int column) const;
	// Centres the view on the selector row at x of the jack panel's width.
	void placeOnRow(QVExt* view, double x) const;
	// Column 0's tile bar and the function pickers of dual footswitches.
	void placeFirstColumnBars(const OX_New_PedalMode& d);
	void setFirstColumnPositions(const OX_New_PedalMode& d);
	void setPedalInputControls(int mode, OX_PedalType t);
	void setSecondColumnForFirst(int mode, OX_PedalType t);
	// The pedal picture's position k from the unit's channel; a change
	// clears read-out `readOut`.
	void showChannelOnPedal(int k, int readOut);
	QVStackedNumericTextEdit* makeValueEdit(int output, const char* caption, long tag, float min, float max,
	                                        bool plusOne = false);
	// The pedal picture's read-outs of outputs 2 and 3 on.
	void showPedReadOuts();
	void sizeMIDIControls(double factor, float captionFont, float valueFont, float pickerFont);
	// The pedal bar's area: the left pedal area widened to the jack panel.
	CRect pedalBarRect() const;
	// The point at (x, y) fractions of the jack panel.
	CPoint panelPoint(double x, double y) const;
	// Parts of processPreset and processJackSetting.
	void applyPage(OX_PedalType type);
	void showLiveLevels(const ReportCode::ServedReport& report);
	// Selects jack j for a pedal that moved there; false when it did not change.
	bool followJack(int j, bool sendAlways);
	void pedalSensed(const ReportCode::ServedReport& report, int j, int v);
	void switchPressed(int which, int j, int v);
	// The unit's global channel on the routing page, the unit picture and
	// the pedal picture.
	void showGlobalChannel(int v);
	// The parts of the position reports (JackPagePositions.cpp).
	struct ShownEvent;
	struct OldPosition
	{
		float p;
		float r = -1.f;
	};
	void showSwitchEvent(ShownEvent& x);
	void showContinuousEvent(const ShownEvent& x);
	void showHiHatSplash(const HIDEvent& event);
	QVCombinationTextEdit* sentValueField(int s, int m, bool globalBlock, bool secondValue, int r) const;
	OldPosition readOldEntry(const HIDEvent& entry, int o, int F);
	void flashOldSentValue(int o, int j, int curJack, int F, std::uint8_t flags);
	void showOldOnPedal(int o, OldPosition pos);
	// The parts of setUpSwitchStuff (JackPageSwitchSetup.cpp).
	void showSwitchControls(const OX_New_PedalMode& d);
	void setSwitchRanges(const OX_New_PedalMode& d);
	void setSwitchCaptions(const OX_New_PedalMode& d, float inputValue);
	// The parts of applyPage (JackPageMemoryPage.cpp).
	void showPageCurve();
	void showPageOutputs(OX_PedalType type);
	// The tick asked to lay each output out for the mode the page holds.
	void requestHeldModes(OX_PedalType type);
	void showPageHiHatRange();
	void showPageGestures();
	void showPageInputs();
};
