#pragma once
// The editor: the plug-in view that the controller hands to the host for the
// view "editor". It owns the frame and builds the whole view tree in open(),
// keeps the window at 5:3, runs the 50 ms tick and switches the pages and
// states of the window; its parts keep their own concerns. The module shell
// composes it with the core: it creates the editor and starts and stops the
// subsystems around it (module/ControllerEditorView.cpp, ModuleLifecycle.cpp).

#include "app/editor/AutoSelect.h"
#include "app/editor/EditorPageHost.h"
#include "app/editor/EditorPages.h"
#include "app/editor/EditorState.h"
#include "app/editor/EditorViews.h"
#include "app/editor/FirmwareRun.h"
#include "app/editor/HIDEvent.h"
#include "app/editor/RunEndRecord.h"
#include "app/editor/UnitsTold.h"
#include "app/editor/WindowNotice.h"
#include "app/editor/jackpage/JackPage.h"
#include "app/views/OverlayOwner.h"
#include "app/views/PedalTypes.h"
#include "core/link/ReportCodes.h"
#include "core/snapshot/SnapshotPageListener.h"
#include "core/state/SharedState.h"
#include "platform/gui/CControl.h"
#include "platform/gui/editor/VSTGUIEditor.h"
#include "toolkit/draw/QVDrawTools.h"

#include <fstream>
#include <optional>
#include <vector>

class OX_SysEx_Editor;

// The MIDI mode helpers' base; it holds nothing.
class MIDIModes
{};

class Editor : public Steinberg::Vst::VSTGUIEditor,
               public VSTGUI::IControlListener,
               public QVDrawTools,
               public MIDIModes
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
	// Sets the records that outlive every editor back to their values at
	// load: the held firmware run (FirmwareUpdater) and the curves' unit
	// (CubicCurve). For the module's reset of its records; no editor exists.
	static void resetSharedRecords();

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

	// Every control of the window reports here, but the jack page's, which
	// report to the page.
	void valueChanged(VSTGUI::CControl* control) override;
	// A unit report that the core did not take.
	void processBuf(int device, const ReportCode::ServedReport& report);

	// The largest 5:3 rectangle inside `in`, anchored at its top-left; sets
	// `scale` to match.
	void setCorrectSize(const ViewRect* in, ViewRect* out);

	// Pages and states of the window.
	void showPage(OX_Pages page, int unused);
	void showNoConnect(bool show);
	void setControlsVisible(bool visible);
	void showPedalSelector(bool open);
	// The pickers' pop-up and the pedal-type picker closed.
	void removePopups();
	// The OK/Cancel question, asked from `control` (on the page of the
	// window that holds it) for the unit and jack in `question`: its owner,
	// `overlays()`, hands OK to the question's act with that unit wherever
	// the list has put it, and closes it refused, said, when the page or
	// the unit goes first. Auto Select, a pull or a plug never re-aim it.
	bool ask(VSTGUI::CControl* control, Question question);
	// The one way onto the window: its parts, its pages and whatever is
	// opened over it, each with what it was opened for.
	OverlayOwner& overlays() { return overlayOwner; }
	// The unit the window shows, with the current jack: what an act the user
	// asks now is for.
	BoundUnit shownJack() const { return BoundUnit(state.shownUnit.key(), oxuf.curJack); }
	// The window shows that unit (its picture is drawn for it, and it is the
	// current unit) and that jack, unless the act has none.
	bool showsUnit(const BoundUnit& unit) const;
	static constexpr const char* kFactoryResetNotSentText =
	    "Factory reset not sent: the unit has been disconnected";
	// Said when the question's page closed while its unit stayed: the
	// units' answers to the greeting of a changed list close the firmware
	// page, the no-device screen the options page (its unit pulled and
	// plugged back before the question saw it go). The question covers the
	// window: the user cannot change the page meanwhile.
	static constexpr const char* kFactoryResetPageClosedText =
	    "Factory reset not sent: the unit list changed";
	static constexpr const char* kSettingNotSentText = "Setting not sent: the unit has been disconnected";
	void tipsToFront();
	void zeroPointers();

	// What the jack page's host and tests read and set: the window's views,
	// its scale, the jack page and the words left for the tick.
	EditorViews& views() { return ui; }
	float windowScale() const { return scale; }
	JackPage& jackPage() { return ownJackPage; }
	EditorState& windowState() { return state; }
	// What this editor has told each unit and not taken back yet.
	UnitsTold& unitsTold() { return told; }
	// Auto Select, whose quiet period a jack followed starts too.
	AutoSelect& autoSelection() { return autoSelect; }
	// The notice over the window.
	WindowNotice& notice() { return windowNotice; }
	// The firmware page and its run, and the firmware updater's listener.
	FirmwareRun& firmwareRun() { return firmware; }
	// Command 76: `unit` selects `jack`; kept with the unit until it shows
	// that jack, so that the window never takes an older answer's jack.
	void tellSelectedJack(int unit, int jack);
	// The same for the current unit, in the step that chose the jack
	// (`sendToCurrentUnit`).
	void tellCurrentUnitJack(int jack);
	// An edit the user holds open: a mouse button held on a view of the
	// window, or a text field being typed into.
	bool editInProgress() const;
	// An edit of the jack page or its keyboard, sent to the current unit.
	void jackPageEdited();
	// Whether a jack followed automatically (a pedal moved, a switch, a pedal
	// sensed) waits: the quiet period, an edit held open, a calibration.
	bool jackFollowWaits();
	// The current unit is the one whose page the window shows: false between
	// a change of the current unit from outside and the tick that ends the
	// edits begun on the old page.
	bool showsCurrentUnit() const;

	// Renames the selected snapshot to the name typed in the name dialog.
	void handleRenameSnapshot();

	// Report dispatch: the units' reports, their handlers and the words they
	// leave for the tick.
	void processDeviceMem(int unit, OndixDevMem header);
	void processVersionInfo(int unit, versionInfo version);
	// Position reports: the new form (one event list per report) and the
	// old form of firmware below 2.8; the jack page shows the current jack's
	// part.
	void processPosPacket(const ReportCode::ServedReport& report, int unit);
	bool isRealPedalMovement(const ReportCode::ServedReport& report, int unit);
	int processPos(const ReportCode::ServedReport& report, int unit);
	// Appends one value to the value log "e:\data_log.txt".
	void logData(int value);

	// The jack page's SysEx button k pressed: the SysEx editor opened on its
	// slot, switched to it or closed.
	void sysExButtonPressed(int k);

private:
	float scale;
	// The views of the window; the frame or their container owns them.
	EditorViews ui;
	CRect pageArea;
	EditorState state;
	UnitsTold told;
	// The notice over the window, and the snapshot's words for it.
	WindowNotice windowNotice{ui.layout, ui.snapshotPage, overlayOwner, frame, scale};
	// Auto Select: its quiet period and the activity held across it; the
	// editor tells it what refuses a selection and makes the selection.
	AutoSelect autoSelect{[this] { return automaticSelectionRefused(); },
	                      [this](int unit, int jack) { return selectUnitAutomatically(unit, jack); }};
	// What a firmware run's end leaves to say over the window (the end of a
	// run whose page the user closed, in whichever view is open when it
	// comes; the updated unit not told apart from another).
	RunEndRecord runEnd{[this](const char* text, bool held) { windowNotice.say(text, held); },
	                    RunEndRecord::updaterOutcome};
	// Everything over the window, with the unit, page and view it was opened
	// for; the open question and the answered boxes still on the window.
	OverlayOwner overlayOwner{[this](const char* text) { windowNotice.say(text, false); },
	                          [this](const BoundUnit& unit) { return showsUnit(unit); }};
	// The firmware page's lifetime and its run's texts, the self-test and the
	// follow-up reset; the window's view pointers it sets and the rest of
	// the window it asks for (`firmwareWindow`).
	FirmwareRun firmware{ui.firmwarePage, ui.testResultView, overlayOwner, frame, scale, *this,
	                     runEnd,          firmwareWindow()};
	// The jack page's door to the window, declared before the page that
	// holds it.
	EditorPageHost pageHost{*this, ui, state, pageArea};
	// The jack page: its controls, layout, settings cache and steps.
	JackPage ownJackPage{pageHost};
	std::ofstream dataLog;
	std::ofstream valueLog;

	// The keystroke keyboard closed with every keystroke icon off.
	void closeKeyboard();
	// Removes the view from the frame (destroying it) when present;
	// dropView also forgets it.
	void removeFromFrame(VSTGUI::CView* view);
	template <typename View>
	void dropView(View*& view)
	{
		removeFromFrame(view);
		view = nullptr;
	}
	// The steps of valueChanged by the kind of control; each true when it
	// took the tag.
	bool selectionChanged(int32_t tag, float value);
	void selectUnit(float value);
	// The SysEx editor's save ('sxe') and cancel ('sysc').
	bool sysExControlChanged(int32_t tag);
	void storeSysEx(OX_SysEx_Editor& editorView);
	bool routingControlChanged(VSTGUI::CControl* control, int32_t tag, float value);
	bool programActionChanged(VSTGUI::CControl* control, int32_t tag, float value);
	bool pageButtonChanged(VSTGUI::CControl* control, int32_t tag, float value);
	bool firmwareActionChanged(VSTGUI::CControl* control, int32_t tag);
	void snapshotControlChanged(int32_t tag);
	// The unit the window shows, for a snapshot action the user asks for
	// now: its key, the header shown and the version it last told.
	SnapshotUnit shownSnapshotUnit() const;
	// The user acted: a snapshot failure held on the screen starts fading.
	void releaseSnapshotNotices();
	void showUnplugMessage();
	void openManual();
	void setPageBarButton(VSTGUI::CControl* button, bool on);
	// What the firmware part asks of the window: while a run holds its
	// page, the page bar's pages and the monitor button take no clicks
	// (another page would cover the run's end, and a monitor made under it
	// would show no stream).
	FirmwareRun::Window firmwareWindow();
	// The steps of the tick that do more than one thing.
	void checkForCrash();
	void closeOverlays(int reason);
	bool typingSave() const;
	bool typingSaveOfALeftUnit() const;
	void sayLostSave();
	void servePluginModeLabel();
	void setConnected(int units);
	void showUnitCount();
	void serveNameDialog();
	void placeMIDIActivity();
	CRect fullWidthPageRect() const;
	// The tick's own steps (EditorTick.cpp), in the order notify takes them.
	void serveResize();
	void serveSysExEditorRemoval();
	void serveTipsToFront();
	void showRestoreButton();
	void serveCrashNoticeClose();
	void raiseHelpView();
	void updateTips();
	void serveDeviceType();
	void serveCloseOverlays();
	void serveRoutingRebuild();
	void serveConnectionChange();
	void followShownUnit();
	void serveTransposeOverlay();
	void resizeJacks();
	void placeJackPanel();
	void redrawWhenDue();
	void endResizeWhenSettled();
	// The parts of processBuf (EditorReports.cpp).
	bool processEarlyReport(const ReportCode::ServedReport& report);
	bool processAnyUnitReport(int unit, const ReportCode::ServedReport& report, bool current);
	void processPositionReport(int unit, const ReportCode::ServedReport& report);
	void processCurrentUnitReport(int unit, const ReportCode::ServedReport& report);
	// One pedal event of a position report of the new form.
	void processPosEvent(HIDEvent event, int unit);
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
	void takeCurrentHeader(const OndixDevMem& h, int toldJack);
	void showHeaderPolarity(const OndixDevMem& h);
	void takeJackCount(const OndixDevMem& h);
	void showModelFeatures(const OndixDevMem& h);
	// Parts of the report dispatch.
	void completeStartup();
	// Why Auto Select selects nothing now, besides its quiet period.
	bool automaticSelectionRefused();
	// Auto Select's selection: the unit at `unit` made current and shown on
	// `jack`; false when it left.
	bool selectUnitAutomatically(int unit, int jack);
	void showChooserUnit(int unit);
	// The chooser marks the current unit, once it is attached (its icons
	// come with it).
	void markCurrentUnitInChooser();
	void applyJackKind(int jack, int kind, bool mark);
	void processJackPage(const ReportCode::ServedReport& report);
	// A page of the current jack arrived: false when it may predate an edit
	// made while it was awaited, and the unit is asked for it again.
	bool takesCurrentJackPage();
	void processPluginMode(const ReportCode::ServedReport& report);
	// The routing page's "Transpose" field, when shown, at value / 127.
	void showRoutingTranspose(int value);
	void processMIDIActivity(const ReportCode::ServedReport& report);
	// The events of the unit the monitor page shows; another unit's are not
	// listed.
	void processMonitorEvents(int unit, const ReportCode::ServedReport& report);
	// The monitor's stream (command 110): started at the current unit, and
	// ended at each unit told "on" (but `kept`), wherever the list has put
	// it since, by every path that closes the page or leaves its unit.
	void startMonitorStream();
	// The monitor page's stream moved to the current unit when its firmware
	// streams, once: for a current unit changed from outside and its version.
	void followMonitorStream();
	void endMonitorStreams(const UnitKey& kept = {});
	// The pedal picture's levels and read-outs cleared once the unit or jack
	// shown is not the one they came from.
	void clearReadingsOfAnotherJack();
	void writeDataLog(const ReportCode::ServedReport& report);
};
