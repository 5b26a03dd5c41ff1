#pragma once
// The editor: the plug-in view that the controller hands to the host for the
// view "editor", and the application's composition root. It owns the frame
// and builds the whole view tree in open(), keeps the window at 5:3, runs the
// 50 ms tick, switches the pages and states of the window and hears the
// firmware updater's progress.

#include "app/editor/EditorViews.h"
#include "app/editor/HIDEvent.h"
#include "app/editor/jackpage/JackControls.h"
#include "app/editor/jackpage/JackSettingsCache.h"
#include "app/views/PedalTypes.h"
#include "core/firmware/HID_Listener.h"
#include "core/state/SharedState.h"
#include "platform/gui/CControl.h"
#include "platform/gui/editor/VSTGUIEditor.h"
#include "toolkit/draw/QVDrawTools.h"

#include <fstream>
#include <vector>

class AboutBox;
class ConfirmName;
class QVConfirmation;
class CrashNotice;
class EditorMainContainer;
class MovableTextLabel;
class SettingsPanel;
class TestResultView;
class Transpose;
class CubicCurveWithWaveform;
class Ped;
struct PedalMem3;
class PedSelector;
class QVFlashingTextButton;
class QVNewTextButton;
class QVSmoothingBackPanel;
class QVVertSlider;
class VertInd;
class InputType;
class InstanceSelector;
class KeyboardIcon;
class OX_SysEx_View;
class OX_SysEx_Editor;
struct OX_New_PedalMode;
class QVMultiValueSwitch;
class QVOpttionButtons;
class QVSVG_MutliValueSwitch;
class QVStackedNumericTextEdit;
class QVStackedNumericTextEditNoArrows;
class GestureSwitches;
class QVTextLabel;
class QVVerticleRangeWithMeter;
class QVRangeControl;
class FirmwareUpdater;
class MIDIActivity;
class OX_Logo;
class OX_Options;
class OXC_Routing;
class OXC_Transformer;
class OXCLayout;
class OndixDevice;
class OndixSelector;
class PageBar;
class PresetManager;
class QVButton;
class QVContainer;
class QVExt;
class QVOpenTileSelector;
class QVSVG_Button;
class QVTextButton;
class QVTileBar;
class QVTileSelector;
class QVTipMan;
class QV_Help_View;
class QV_MIDI_Monitor;
class SVGPathView;
class TrickyMovableTextLabel;

// The editor pages; the number also travels to the unit (command 120).
enum OX_Pages : int
{
	kPageMain = 0,
	kPageRouting = 1,
	kPageTransformer = 2,
	kPageSnapshots = 3,
	kPageMonitor = 4,
	kPageFirmware = 5,
	kPageOptions = 6,
};

// The MIDI mode helpers' base; it holds nothing.
class MIDIModes
{};

class Editor : public Steinberg::Vst::VSTGUIEditor,
               public VSTGUI::IControlListener,
               public QVDrawTools,
               public MIDIModes,
               public HID_Listener,
               public JackSettingsCache
{
public:
	using ViewRect = Steinberg::ViewRect;
	using tresult = Steinberg::tresult;

	// `controller` is the controller's EditController base.
	explicit Editor(void* controller);
	~Editor() override;

	// Frees the drawn artwork kept as images for every editor: the module
	// calls it last before it is unloaded, so that nothing stays on the heap.
	static void freeArtworkImages();

	// IPlugView
	tresult PLUGIN_API onSize(ViewRect* newSize) override;
	tresult PLUGIN_API canResize() override { return Steinberg::kResultTrue; }
	tresult PLUGIN_API checkSizeConstraint(ViewRect*) override { return Steinberg::kResultTrue; }

	// Builds the view tree; false, logged, when the window cannot open (no
	// host run loop, no display).
	bool open(void* parent, const VSTGUI::PlatformType& type) override;
	void close() override;
	// The tick on the idle timer; answers 1 for every message.
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	// The control map again once the window shows what the tick changed: a
	// reader then sees it finished, even while a view animates.
	void framePainted() override;

	// HID_Listener: the firmware updater's thread only stores words for the tick.
	void setPercent(int percent) override;
	void setFwMessage(signed char code) override;
	void setFwState(signed char code) override;
	void getFirmwareVersionString(char* dst, bool bare, int size) override;
	void getSoftwareVersionString(char* dst, int size) override;
	void getLastestFirmwareVersionString(char* dst, unsigned short usage, int size) override;

	// Every control of the main window reports here.
	void valueChanged(VSTGUI::CControl* control) override;
	// A unit report that the core did not take.
	void processBuf(int device, packetBuf report);

	// The largest 5:3 rectangle inside `in`, anchored at its top-left; sets
	// `scale` to match.
	void setCorrectSize(const ViewRect* in, ViewRect* out);

	// Pages and states of the window.
	void showPage(OX_Pages page, int unused);
	void showNoConnect(bool show);
	void setControlsVisible(bool visible);
	void showPedalSelector(bool open);
	void showFirmwareUpdate(bool show, int recoveryCode);
	void tipsToFront();
	void zeroPointers();

	float scale;
	bool resizePending = false;
	ViewRect correctedSize;
	std::ofstream dataLog;
	bool dataLogOpen = false;
	std::ofstream valueLog;
	// The connection state last shown: at least one unit open.
	bool connectedState = false;
	// Show (non-zero) or remove (0) the plug-in mode notice on the next tick.
	int pluginModeRequest = -1;

	// The views of the window, as EditorViews.h lists them; the frame or
	// their container owns them.
#define NB_DECLARE_VIEW(Type, member) Type* member = nullptr;
	NB_EDITOR_WINDOW_VIEWS(NB_DECLARE_VIEW)
	NB_EDITOR_PAGE_VIEWS(NB_DECLARE_VIEW)
	NB_EDITOR_OVERLAY_VIEWS(NB_DECLARE_VIEW)
#undef NB_DECLARE_VIEW
	CRect pageArea;

	// The jack page's controls, as jackpage/JackControls.h lists them; the
	// per-output ones carry the output (0 to 2) as their sub-index. The jack
	// page creates them: null until then and after close.
	static constexpr int kOutputs = 3;
#define NB_DECLARE_JACK_CONTROL(Type, member) Type* member = nullptr;
#define NB_DECLARE_JACK_CONTROL_ARRAY(Type, member, count, outputIndex) Type* member[count] = {};
	NB_JACK_CONTROLS(NB_DECLARE_JACK_CONTROL)
	NB_JACK_CONTROL_ARRAYS(NB_DECLARE_JACK_CONTROL_ARRAY)
#undef NB_DECLARE_JACK_CONTROL
#undef NB_DECLARE_JACK_CONTROL_ARRAY

	// The pedal type whose picture and back panel the tick places next (-1
	// none): a one-shot request, not the jack's type.
	int currentPedalType = -1;
	// The current jack's pedal type, as the pedal view keeps it between
	// type changes (expression before the jack page exists).
	OX_PedalType jackPedalType() const;

	// Re-lays the jack page for a pedal type: outputs shown, their controls
	// placed and their output indexes (piano pedals map slots 0, 1, 2 to
	// outputs 1, 2, 0). Sends nothing to the unit.
	void setPedalType(OX_PedalType t);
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
	// Outputs of a pedal type: 1, 2 or 3.
	static int outputsOf(OX_PedalType t);
	// A small button's place in output column `column` of the option bar,
	// on its left (code 4) or right (code 5) half.
	CRect optionSlot(int column, int side) const;

	// The jack page by output mode: each column re-laid for the mode of its
	// output (always read from outputMode).
	void setMode1(OX_PedalMode);
	void setMode2(OX_PedalMode);
	void setMode3(OX_PedalMode);
	void setModeCommon(OX_New_PedalMode& d);
	void setUpSwitchStuff(OX_New_PedalMode& d);
	// The mode setMode1 applied last (0 before the first call).
	static OX_PedalMode lastMode1;
	// Help-video identifiers of the function and behaviour pickers and the
	// gesture switches (settings).
	static const char* const functionVideo;
	static const char* const behaviourVideo;
	static const char* const gestureVideo;

	// Memory pages and jack settings of the current jack (the settings cache
	// is the JackSettingsCache base; the handlers are with the dispatch's).
	// The next old-format position entry of each output flashes no sent value.
	bool quietAfterPage[2] = {};
	float hiHatPosition = 0;
	// 0 or more: the tick calls setCal(value != 0); -1 none.
	int calibrationRequest = -1;
	// The polarity switch for a reported polarity (3: flash).
	void showPolarity(int v);
	// The tick's request members.
	bool crashChecked = false;
	bool mainContainerSettled = false; // the main container's size animation has ended
	int routingRebuildRequest = -1;
	int unitCountRequest = -1;
	int transposeRequest = -1;
	int jackCountRequest = 0;
	int activityPlacementRequest = -1;
	// Renames the selected snapshot to the name typed in the name dialog.
	void handleRenameSnapshot();

	// Report dispatch: the units' reports, their handlers and the words they
	// leave for the tick.
	void processDeviceMem(int unit, OndixDevMem header);
	void processVersionInfo(int unit, versionInfo version);
	void processJackSetting(packetBuf report);
	void processPreset(PedalMem3& page, OX_PedalType type);
	void processPosPacket(packetBuf report, int unit);
	bool isRealPedalMovement(packetBuf report, int unit);
	int processPos(packetBuf report, int unit);
	// The jack of a position report's first event, or -1 during the quiet period.
	int getJackFromPos(packetBuf report, int unit);
	bool isGlobalChannel(int output);
	bool fsIsLinked(int mode);
	void flashDevice(int) {}
	void flashJack(int) {}
	void switchDevices(int, packetBuf) {}
	void setNumDevices(int n) { unitCountRequest = n; }
	// Appends one value to the value log "e:\data_log.txt".
	void logData(int value);
	int autoSelectJack = -1;       // jack of the last automatic unit selection
	bool awaitingJackType = false; // the current unit changed automatically
	int currentJackCount = 4;      // of the last known model of the current unit
	bool versionTextSet = false;
	bool dataLogReopen = false; // a close ended the data log: the next 0x97 appends
	// Position reports and pedal events: the new form (one event list per
	// report) and the old form of firmware below 2.8.
	void processPosEvent(HIDEvent event, int unit);
	int getPedalReadoutValue(HIDEvent event, int output, OX_PedalMode mode, OX_PedalType type, int extra);
	// The value byte of the last old-form entry, for the Min/Max equality.
	int lastPosByte = 0;
	// The hi-hat splash level that waits for its closing.
	float splashLevel = 0.f;

	// Control changes: pickers, jack selection, keystrokes and calibration.
	void handleSelector(VSTGUI::CControl* p);
	unsigned char fixParam(unsigned char tag, unsigned char sub);
	void setJack(float v);
	void handleKeyboard(int i);
	void setCal(bool on);
	// Queues report 0x7B: the SysEx message of `output` of the current jack
	// to the current unit; false, nothing queued, beyond 11 bytes.
	bool sendSysEx(int output, const unsigned char* message, int n);
	// The SysEx buttons ('sysx' to 'sysz') and the SysEx editor's save ('sxe')
	// and cancel ('sysc').
	bool sysExControlChanged(int32_t tag);
	void sysExButtonPressed(int k, OX_SysEx_Editor* editorView);
	void storeSysEx(OX_SysEx_Editor& editorView);

private:
	// Control changes: the parts of valueChanged that do more than one thing.
	void removePopups();
	// The steps of valueChanged by the kind of control; each true when it
	// took the tag.
	bool outputControlChanged(VSTGUI::CControl* control, int32_t tag);
	bool jackSettingChanged(VSTGUI::CControl* control, int32_t tag, float value);
	bool selectionChanged(int32_t tag, float value);
	// An end of the hi-hat or the calibration range moved.
	void rangeEndChanged(VSTGUI::CControl* control, int32_t tag, float value);
	void toggleChanged(int s, float value);
	void linkChanged(bool on);
	void instanceChanged(int s);
	void gestureChanged(float value);
	void curveChanged(float value);
	void pedalTypeChosen(VSTGUI::CControl* picker);
	void selectUnit(float value);
	bool routingControlChanged(VSTGUI::CControl* control, int32_t tag, float value);
	bool programActionChanged(VSTGUI::CControl* control, int32_t tag, float value);
	bool pageButtonChanged(VSTGUI::CControl* control, int32_t tag, float value);
	bool firmwareActionChanged(VSTGUI::CControl* control, int32_t tag);
	// The version button: the settings panel created, or slid out or away.
	void settingsPanelChanged(float value);
	void snapshotControlChanged(int32_t tag);
	// The OK/Cancel question for `control`; true when it answered OK now.
	bool confirmed(VSTGUI::CControl* control, const char* message);
	void showUnplugMessage();
	void openManual();
	// The old packed mode of output s sent as command 32 (32 + s before 2.9.3).
	void sendOldMode(int s);
	// Greys the behaviour tiles that output s cannot use in its mode.
	void disableUnusableBehaviours(QVTileSelector& popup, int s);

	// The jack page's controls (step 15 of open), with the tooltip view
	// added after its SysEx buttons.
	void buildJackPage();
	// The jack page's own part of setControlsVisible: the frame of the page
	// shown or hidden, and (when the state is lost) every control hidden.
	void showJackFrame(bool visible);
	void hideJackControls();
	// The pedal view's read-out of output 1 back on after the keyboard closed.
	void restorePedalReadout();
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
	// The jack page exists (between open and close): the mode set-up has
	// its views.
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
	// The further-pedal picker's face for the type: its own for the basic
	// kinds, the type's choice otherwise (its own face would hide what is
	// plugged in). A type change, SENSE and the reset question all show it.
	void showPedalTypeFace(OX_PedalType t);
	void sizeMIDIControls(double factor, float captionFont, float valueFont, float pickerFont);
	// The pedal bar's area: the left pedal area widened to the jack panel.
	CRect pedalBarRect() const;
	// The point at (x, y) fractions of the jack panel.
	CPoint panelPoint(double x, double y) const;
	// Every jack page control, for hiding them all.
	std::vector<QVExt*> jackControls() const;

	// Removes the view from the frame (destroying it) when present.
	void removeFromFrame(VSTGUI::CView* view);
	void closeKeyboard();
	// Parts of processPreset and processJackSetting.
	void applyPage(OX_PedalType type);
	// The unit picture's jack views: only `jack` marked selected.
	void markSelectedJack(int jack);
	void showLiveLevels(const std::uint8_t* report);
	// Selects jack j for a pedal that moved there; false when it did not change.
	bool followJack(int j, bool sendAlways);
	void pedalSensed(const std::uint8_t* report, int j, int v);
	void switchPressed(int which, int j, int v);
	void showGlobalChannel(int v);
	void transformerSetting(int code, int slot, int port, int v);
	void setPageBarButton(VSTGUI::CControl* button, bool on);
	void clearFirmwareHover();
	void restartFirmwarePage(int recoveryCode);
	// The firmware page's status button (its main button) shows the text,
	// when the page is open.
	void showFirmwareStatus(const char* text);
	// The steps of the tick that do more than one thing.
	void checkForCrash();
	void serveFirmwareTexts();
	void closeOverlays(int reason);
	void serveFirmwareNotice();
	void servePluginModeLabel();
	void setConnected(int units);
	void showUnitCount();
	void placePedal(int type);
	void serveNameDialog();
	void placeMIDIActivity();
	void feedInputTrace();
	CRect fullWidthPageRect() const;
	// The tick's own steps (EditorTick.cpp), in the order notify takes them.
	void serveResize();
	void serveSysExEditorRemoval();
	void serveSelfTestView();
	void serveViewRemoval();
	void removeClosedPopup();
	void removeAnsweredConfirmation();
	void serveTipsToFront();
	void showRestoreButton();
	void serveCrashNoticeClose();
	void refreshNoteNames();
	void raiseHelpView();
	void updateTips();
	void serveDeviceType();
	void serveCloseOverlays();
	void serveRoutingRebuild();
	void serveRecoveryMode();
	void serveConnectionChange();
	void showFirmwarePercent();
	void serveModeRequests();
	void serveOldModelNotice();
	void serveTransposeOverlay();
	void resizeJacks();
	void placeJackPanel();
	void redrawWhenDue();
	void endResizeWhenSettled();
	// The parts of setUpSwitchStuff (EditorSwitchSetup.cpp).
	void showSwitchControls(const OX_New_PedalMode& d);
	void setSwitchRanges(const OX_New_PedalMode& d);
	void setSwitchCaptions(const OX_New_PedalMode& d, float inputValue);
	// The parts of processBuf (EditorReports.cpp).
	bool processEarlyReport(const packetBuf& report);
	bool processAnyUnitReport(int unit, const packetBuf& report, bool current);
	void processPositionReport(int unit, const packetBuf& report);
	void processCurrentUnitReport(int unit, const packetBuf& report);
	// The parts of applyPage (EditorMemoryPage.cpp).
	void showPageCurve();
	void showPageOutputs(OX_PedalType type);
	void showPageHiHatRange();
	void showPageGestures();
	void showPageInputs();
	// The steps of open (Editor.cpp), in their order; openFrame is false,
	// logged, when the window cannot open.
	bool openFrame(void* parent, const VSTGUI::PlatformType& type, const CRect& window);
	void buildLayout(const CRect& window);
	void buildHelpViews();
	void buildTopBar(const CRect& top);
	void buildMainArea();
	void buildUnitViews(const CRect& top);
	void showFirstConnectionState();
	void buildMIDIActivity(const CRect& top);
	void buildRestoreButton();
	void setPageBarManualPages();
	// The parts of processDeviceMem (EditorDeviceMem.cpp).
	void takeCurrentHeader(const OndixDevMem& h);
	void showHeaderPolarity(const OndixDevMem& h);
	void takeJackCount(const OndixDevMem& h);
	void showModelFeatures(const OndixDevMem& h);
	// Parts of the report dispatch.
	void completeStartup();
	void selectUnitAutomatically(int unit, const packetBuf& report);
	void showChooserUnit(int unit);
	void applyJackKind(int jack, int kind, bool mark);
	void processJackPage(const packetBuf& report);
	void processPluginMode(const packetBuf& report);
	// The routing page's "Transpose" field, when shown, at value / 127.
	void showRoutingTranspose(int value);
	void processMIDIActivity(const packetBuf& report);
	void processMonitorEvents(const packetBuf& report);
	void processSysExSlots(const packetBuf& report);
	void writeDataLog(const packetBuf& report);
};
