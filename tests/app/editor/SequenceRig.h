#pragma once
// The module's editor view, the link and simulated units in one process,
// driven from one thread: what units, users and hosts do, one step at a
// time, for the sequence fuzzer (FuzzEditorSequences.cpp).
//
// The controller creates, attaches, removes and destroys its view on a
// headless host frame; the HID worker's turns are taken by the rig; the
// worker's turns, the editor's timers (its tick among them), the units' and
// the board's time, the link's waits and a firmware update's sleeps all
// follow one world clock, and a firmware update's thread runs only while the
// rig waits for it. Every sequence starts from the module as loaded, so that
// a sequence replays alone.
#include "app/editor/Editor.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/FakeRunLoop.h"
#include "sim/HalfKayBoard.h"
#include "sim/SimUnit.h"
#include "tests/app/editor/HeadlessEditor.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct hid_struct;

namespace Steinberg::Vst {
class IEditController;
}
class PresetManager;
class QVConfirmation;
class QVTextLabel;

namespace seqfuzz {

class LockstepFirmware;

// A unit a sequence plugged: by itself or on a HalfKay board.
struct RigUnit
{
	std::shared_ptr<nbsim::SimUnit> plain;
	std::unique_ptr<nbsim::SimHalfKayBoard> board;
	std::string name; // model, colour and version, as a unit list names it
	// The reports the unit had received when it was last plugged back, and
	// the unit that was (a board runs a new one after an update).
	std::size_t receivedAtPlug = 0;
	const nbsim::SimUnit* pluggedBack = nullptr;
	// The unit received a connect (command 1) since it was plugged (back)
	// or the view attached: what it sends from then on comes after its
	// answer to the greeting.
	bool greeted = false;
	// How often it was plugged back: a unit back is a new arrival.
	int replugs = 0;

	// The unit as it runs now: null while its board runs the boot loader.
	std::shared_ptr<nbsim::SimUnit> unit() const { return board ? board->unit() : plain; }
	bool plugged() const;
};

// The view is in a window and every view from it up to the frame is visible.
bool shownInWindow(const VSTGUI::CView* view);

// The text a label shows at its next paint.
std::string labelText(const QVTextLabel* label);

// A snapshot file as a story names it: its family folder and name.
std::string snapshotName(const std::string& file);

// The pages a user opens from the page bar and the activity lamps.
enum class PageButton
{
	Editor,
	Routing,
	Transformer,
	Snapshots,
	Options,
	Monitor,
	Firmware,
	FirmwareClose,
	Count
};
const char* pageButtonName(PageButton page);

// What waits over the window for the user's answer: the questions the
// editor asks (both Factory Resets, the input reset, the snapshot page's
// overwrite and delete, the name dialog) and the pop-ups (an output's mode
// menu, the pedal-type picker, the firmware page's colour chooser, the
// transformer's pop-up, the keystroke keyboard).
enum class Overlay
{
	OptionsFactoryReset,
	FirmwareFactoryReset,
	InputReset,
	Overwrite,
	Delete,
	NameDialog,
	ModeMenu,
	PedalTypePicker,
	ColourChooser,
	TransformerPopup,
	Keyboard,
	Count
};
const char* overlayName(Overlay overlay);

// How the user answers it: its OK (a question's or the dialog's OK, a tile,
// a swatch, a key) or its Cancel (a question's or the dialog's Cancel, the
// opener clicked again, beside the colour chooser, the keyboard's close) as
// they are now, Escape, or a click where its OK or Cancel lay when it
// opened (whatever lies there now takes it).
enum class Answer
{
	OK,
	Cancel,
	Escape,
	ClickWhereOK,
	ClickWhereCancel,
	Count
};
const char* answerName(Answer answer);

class SequenceRig
{
public:
	// Once per process: the link takes its turns from the rig, the units
	// and the module's clocks follow the world clock, firmware images lie
	// where the update engine looks.
	SequenceRig();
	~SequenceRig();
	SequenceRig(const SequenceRig&) = delete;
	SequenceRig& operator=(const SequenceRig&) = delete;

	// The module as loaded, a controller whose view was created and
	// attached, no unit plugged; then settled.
	void begin();
	// Ends a firmware run, removes and destroys the view, pulls every unit.
	void end();

	// What units do. A unit number names a unit of `units()`.
	static constexpr std::size_t kMaxUnits = 6;
	// False when the sequence has plugged as many units as it may.
	bool plug(const nbsim::SimUnitConfig& config, bool onBoard);
	void pull(int k);
	// Pulls the plugged units of the mask at once: no turn of the link
	// between them.
	void pullBurst(unsigned mask);
	void replug(int k);
	void sensePedal(int k, int jack, bool plugged, bool selectsJack);
	// The pedals that left a jack: the unit and its reports received by then.
	struct PedalGone
	{
		int unit;
		int jack;
		std::size_t received;
	};
	const std::vector<PedalGone>& pedalsGone() const { return pedalsGone_; }
	// The pedal reports (positions and presses) sent on a unit's jack so far.
	int pedalReports(int k, int jack) const;
	// One report of a pedal on the jack: an expression pedal's position, or
	// a footswitch pressed (value above 0.5) or released.
	void movePedal(int k, int jack, float value, bool footswitch = false);
	// The expression pedal on the unit's jack sweeps from 0 to 1 and back
	// (2 s each way), a report every 20 ms, for `ms` from the next step
	// (the world settles once every sweep stopped).
	void sweepPedal(int k, int jack, int ms);
	// The unit sends a memory page of a jack as it holds it (report 0x80).
	void reportPage(int k, int jack, int page);
	void reportHeader(int k);
	// The board's boot loader takes this many more block writes, then its
	// cable is pulled; or its program button is pressed. False without a
	// board.
	bool pullLoaderCable(int blocks);
	bool pressProgramButton();

	// What users do: a left click through the frame at the centre of the
	// control, which must be shown, take clicks and be the view the frame
	// finds there (not covered by a page, say); false when it is not.
	// The window paints what changed first, as the host's window has by
	// then (the unit chooser lays its icons out as it paints).
	// An icon is clicked wherever it is shown, whether it takes clicks or
	// not: the frame decides what the click reaches.
	bool clickIcon(int i);
	bool clickJack(int j);
	bool clickCalibrate();
	bool clickPage(PageButton page);
	bool clickUpdate();
	// On the firmware page with no run going, the colour chooser opened and
	// swatch `i` (modulo their number) clicked.
	bool chooseColour(int i);
	// UPDATE clicked where it reads "Apply Changes".
	bool clickApplyChanges();
	bool clickAutoSelect();
	// An output's function picker opened and its n-th tile chosen.
	bool pickFunction(int output, int choice);
	// The n-th (modulo their number) tile of a picker's open grid clicked
	// through the frame; false when no grid is open or none of its tiles
	// is shown.
	bool clickGridTile(int n);
	// The mouse pressed on the n-th (modulo their number) control of the
	// jack page that takes clicks, and held there until released or a click
	// elsewhere; while held it may be dragged.
	bool press(int n);
	bool drag(int dx, int dy);
	bool release();
	bool held() const { return held_ != nullptr; }
	// A click on the n-th (modulo their number) control that takes clicks
	// on the pages over the jack page (routing, transformer, options, the
	// keyboard, the SysEx editor, the settings panel).
	bool clickPageControl(int n);
	// The same, beside another unit's pull (which the caller does next): the
	// click is noted as `editBesidePull`.
	bool clickPageControlBesidePull(int n);
	// The n-th (modulo their number) text field shown double-clicked through
	// the frame, which opens its entry, and a digit typed; with `enter`,
	// Return ends the entry, else it stays open (`typing`) until `enter`.
	bool typeIntoField(int n, int digit, bool enter);
	bool typing() const;
	bool enter();
	// The snapshot page's "New", a name typed and confirmed: the capture
	// starts.
	bool captureSnapshot(int name);
	// The same in two acts: "New" with the name typed, the dialog left
	// open; then its OK clicked through the frame (the capture starts at the
	// editor's next tick).
	bool nameSnapshot(int name);
	bool confirmName();
	// The snapshot page's row (modulo their number) selected and its
	// overwrite icon pressed: the question shows; OK starts the capture.
	bool overwriteSnapshot(int row);
	// The snapshot page's row (modulo their number) selected and its delete
	// icon pressed: the question shows. The page's question answered by a
	// click on OK or Cancel.
	bool deleteSnapshot(int row);
	bool answerQuestion(bool ok);
	// The reset questions: the jack page's input reset (the further-pedal
	// picker's reset tile chosen, as its pop-up reports it) and the options
	// page's Factory Reset (clicked through the frame); false when the
	// control is not there or a question is already open.
	bool askInputReset();
	bool askFactoryReset();
	// The firmware page's FACTORY RESET clicked through the frame.
	bool askFirmwareFactoryReset();
	// The overlay opened as the user does, its page first opened by its
	// page-bar button where another is shown; `n` picks its row, output,
	// tile, swatch or key. What came of it: nothing done, the user acted
	// and it did not open (a page opened, a control that waits), or open.
	enum class Opened
	{
		Nothing,
		Tried,
		Yes
	};
	Opened openOverlay(Overlay overlay, int n);
	// The overlay opened last answered; false when nothing was there to
	// click (Escape is always pressed, with a view attached).
	bool answerOverlay(Answer answer);
	// An open pop-up (the keyboard, the mode menu, the pedal-type picker,
	// the transformer's pop-up, the colour chooser) closed as the user
	// closes it, by its Cancel; which one, none when none was open or it
	// could not be reached.
	std::optional<Overlay> closePopUp();
	// The notice a new view shows after a firmware run that failed once its
	// unit was told to reboot, closed by its Close button; false when none
	// is shown.
	bool closeCrashNotice();

	// The snapshot page's row (modulo their number) loaded, as its double
	// click reports it: the editor's tick sends the file to the current unit.
	bool loadSnapshot(int row);
	// The same through the frame's mouse path: a double click on the row
	// (modulo the rows shown) where the list draws it, which reaches
	// whatever covers it; false when no row is drawn.
	bool doubleClickSnapshotRow(int row);

	// A snapshot file as it is on disk: a file written anew (written aside
	// and renamed) has another one.
	struct FileStamp
	{
		std::uint64_t inode = 0;
		std::int64_t modifiedNs = 0;
		bool operator==(const FileStamp& o) const { return inode == o.inode && modifiedNs == o.modifiedNs; }
	};
	static std::map<std::string, FileStamp> snapshotStamps();
	// What the window said of snapshots: each message as it came up on the
	// snapshot page's message line or the window's notice.
	const std::vector<std::string>& said() const { return said_; }
	// Whether a message line shows `text` as the last step left it (said
	// again while it was up, it came up no further).
	bool showing(const std::string& text) const
	{
		return std::any_of(std::begin(linesSeen_), std::end(linesSeen_),
		                   [&](const LineSeen& seen) { return seen.text == text; });
	}
	// The loads and captures the user started in this sequence, in order:
	// for a load the file chosen, its bytes then and the reports each unit
	// had received then; for a capture its name and the snapshot files
	// then; for both the messages said by then.
	// Each with the unit whose page took it (-1 for none).
	struct LoadAsked
	{
		int unit = -1;
		std::string file;
		std::vector<std::uint8_t> bytes;
		std::vector<std::size_t> received;
		std::size_t saidBefore = 0;
	};
	struct CaptureAsked
	{
		int unit = -1;
		std::int64_t atMs = 0;
		std::string fileName;
		std::map<std::string, FileStamp> filesBefore;
		std::size_t saidBefore = 0;
		std::vector<std::size_t> received;
	};
	const std::vector<LoadAsked>& loadsAsked() const { return loads_; }
	const std::vector<CaptureAsked>& capturesAsked() const { return captures_; }
	// The snapshot file the last delete asked about, and the snapshot files
	// there were at the last settle.
	const std::string& askedToDelete() const { return askedToDelete_; }
	const std::vector<std::string>& snapshotFilesAtSettle() const { return snapshotFiles_; }
	static std::vector<std::string> snapshotFiles();

	// The unit and jack whose page the user acted on during the step since
	// the last settle (-1 for none), and those of the press still held.
	struct Touch
	{
		int unit = -1;
		int jack = -1;
	};
	const std::vector<Touch>& touchedSinceSettle() const { return touched_; }
	// The units the editor asked again for their jack's page (command 2)
	// since the last settle, for an edit the user made while that page was
	// awaited (maybe steps before).
	const std::vector<int>& pagesAskedAgainSinceSettle() const { return pagesAskedAgain_; }
	const Touch& heldTouch() const { return heldTouch_; }
	// What the user did at a unit since the last settle that Auto Select may
	// take: a pedal moved, a switch pressed or released, or a pedal sensed
	// that may be followed, on the jack of its report. An activity whose
	// report the link has not read yet (its view removed) is kept until it
	// has.
	struct Activity
	{
		int unit = -1;
		int jack = -1;
		std::int64_t atMs = 0;
		bool switchPressed = false; // a footswitch went down
		// Sent before the unit answered its greeting (just plugged, or
		// waiting for a place in the list): no activity to Auto Select.
		bool beforeGreeting = false;
	};
	const std::vector<Activity>& activitySinceSettle() const { return activity_; }
	// Activity of earlier steps that Auto Select may still serve: begun at
	// another unit during a quiet period, it is held and selects its unit
	// when the period ends, which headers and jacks followed in the meantime
	// put off. Kept until a selection of its unit follows it or
	// `kActivityHeldMs` passed.
	const std::vector<Activity>& activityHeld() const { return heldActivity_; }
	static constexpr std::int64_t kActivityHeldMs = 2000;
	// Every such activity of the sequence, in order.
	const std::vector<Activity>& activities() const { return activities_; }
	// The connects (command 1) the units received since the last settle, each
	// with the world time of the link's turn that wrote it.
	struct Connect
	{
		std::int64_t atMs = 0;
		int unit = -1;
		bool selection = false; // byte 1 = 2: a selection's, not a greeting's
		// Queued before the view was last attached: made by the view
		// removed, written once the link went on.
		bool beforeAttach = false;
	};
	const std::vector<Connect>& connectsSinceSettle() const { return connects_; }
	// Automatic selection of a unit was barred at some step since the last
	// settle (Auto Select off, the firmware, routing or options page, a
	// question or anything else the user opened over the window, a
	// calibration going, an edit held open), and at every step since.
	bool selectionBarredSinceSettle() const { return barredSome_; }
	bool selectionBarredThroughout() const { return barredAll_; }
	// The editor made another unit current by itself while selection was
	// barred, since the last settle: when, the unit current before (still
	// listed) and the one after.
	struct BarredSelection
	{
		std::int64_t atMs = 0;
		int from = -1;
		int to = -1;
	};
	const std::vector<BarredSelection>& selectedWhileBarred() const { return selectedWhileBarred_; }
	// Auto Select was off at every step since the last settle.
	bool autoSelectOffThroughout() const { return autoOffAll_; }
	// When the view was last attached (the window's own quiet period starts).
	std::int64_t attachedAtMs() const { return attachedAtMs_; }
	// What the user opened over the window and is still there (a menu or
	// picker, the transformer's grid, the keyboard, the SysEx editor, the
	// name dialog): what it is, the unit and jack it was opened for (those
	// of the act that opened it), whether it is that unit's (and that
	// jack's), the page over the jack page it was opened on, and the views
	// attached by then and the unit's plugs.
	struct OverlaySeen
	{
		const VSTGUI::CView* view = nullptr;
		const char* name = "";
		Touch forUnit;
		bool unitBound = true;
		bool jackBound = true;
		PageButton page = PageButton::Editor;
		int attachments = 0;
		int replugs = 0;
	};
	const std::vector<OverlaySeen>& overlaysSeen() const { return overlaysSeen_; }
	// The views attached so far (again or anew).
	int attachments() const { return attachments_; }
	// The page over the jack page the window shows (`PageButton::Editor`
	// for none).
	PageButton pageShown() const;
	// A question is shown over the window; the unit and jack the window
	// showed at the act that opened the one shown (none when no act of the
	// user opened it, or it closed unanswered), and the page over the jack
	// page it was asked on (`PageButton::Editor` for none).
	bool questionShown() const;
	const std::optional<Touch>& questionFor() const { return questionFor_; }
	PageButton questionPage() const { return questionPage_; }
	// The unit and jack each reset question answered OK since the last
	// settle was asked for: the window's at the act that opened it.
	const std::vector<Touch>& questionsAnsweredOk() const { return answeredOk_; }
	// Every reset question answered OK in the sequence, in order: what it
	// asked, for which unit and jack, the messages said and the reports
	// each unit had received by then.
	struct Confirmed
	{
		bool factoryReset = false; // else the input reset
		Touch askedFor;
		std::int64_t atMs = 0;
		std::size_t saidBefore = 0;
		std::vector<std::size_t> received;
	};
	const std::vector<Confirmed>& resetsConfirmed() const { return confirmed_; }
	// The unit the firmware page showed at each click of its UPDATE button
	// ("Apply Changes" among its captions) since the last settle.
	const std::vector<int>& updateClicksSinceSettle() const { return updateClicks_; }
	// A page-control click beside another unit's pull since the last settle:
	// the unit whose page took it (-1 for none), the reports each unit had
	// received before it, and the link's count of queued reports before and
	// after it (the click's own reports lie between).
	struct EditBeside
	{
		int unit = -1;
		std::vector<std::size_t> received;
		std::uint64_t queuedBefore = 0;
		std::uint64_t queuedAfter = 0;
		// The reports each unit received in the link's turn that wrote the
		// click's reports first of all (empty until such a turn ran).
		std::vector<std::vector<nbsim::Report>> inItsTurn;
	};
	const EditBeside& editBesidePull() const { return editBeside_; }
	// The changes of the current unit since the last settle, as each step
	// ended (an act of the user between steps shows at the next one): the
	// unit current before, the one after, and whether the one before had
	// left the list the window shows by then.
	struct CurrentChange
	{
		int from = -1;
		int to = -1;
		bool fromLeft = false;
	};
	const std::vector<CurrentChange>& currentChangesSinceSettle() const { return currentChanges_; }
	// The units pulled since the last settle (some may be back).
	const std::vector<int>& pulledSinceSettle() const { return pulled_; }
	// The units whose icons the user clicked since the last settle.
	const std::vector<int>& iconsClickedSinceSettle() const { return iconsClicked_; }
	// A jack of the unit picture clicked since the last settle: the user's
	// own choice of a jack.
	bool jackChosenSinceSettle() const { return jackChosen_; }
	// A unit sent its header unasked since the last settle (its `Header`, a
	// pedal sensed or gone): the current unit's starts a quiet period.
	bool headerSentSinceSettle() const { return headerSent_; }
	// Since the last settle every open unit was greeted again (command 1 to
	// each): the bus changed, the link published a new list, the view was
	// attached again, or a firmware run started or ended; and at most how
	// many times.
	bool unitsGreetedSinceSettle() const;
	int greetingsSinceSettle() const;
	// Greeted since the last settle for more than a unit plugged or pulled:
	// the view attached again or made anew, or a firmware run started or
	// ended.
	bool unitsGreetedBeyondBusSinceSettle() const;
	// The last world time at which the editor was seen waiting for the
	// units' answers to a greeting (its start-up count going).
	std::int64_t greetingLastGoingMs() const { return greetingLastGoingMs_; }
	// The unit the window showed at the last settle (-1 for none), and the
	// one the firmware page showed when UPDATE was last clicked with no run
	// going (a click during a run starts nothing and is not noted), with the
	// reports each unit had received by then.
	int shownUnit() const { return shownUnit_; }
	int updateTarget() const { return updateTarget_; }
	// A firmware run went on at some step since the last settle: its unit
	// was off the bus, in its boot loader or rebooting.
	bool runWentOnSinceSettle() const { return runWentOn_; }
	// The last run's board rebooted into its new firmware and its unit was
	// back in the link's list at some step since: the run went well, even if
	// the unit has left again since.
	bool runUnitReturned() const { return runUnitReturned_; }
	// The last run's board came back together with another unit of its
	// model, so that the window could tell neither apart as the one updated:
	// it makes neither current and says so.
	bool runUnitUntold() const { return runUnitUntold_; }
	// The last run's unit was pulled while the run went on: what comes back
	// is a unit plugged, not the one the run updated.
	bool runUnitPulled() const { return runUnitPulled_; }
	// The blocks the board's boot loader had taken at that click, and has
	// taken now (0 without a board).
	int loaderBlocksAtUpdate() const { return loaderBlocksAtUpdate_; }
	int loaderBlocks() const;
	const std::vector<std::size_t>& receivedAtUpdate() const { return receivedAtUpdate_; }
	// The reports the unit had received at the last settle.
	std::size_t receivedAtSettle(int k) const
	{
		return static_cast<std::size_t>(k) < receivedAtSettle_.size() ? receivedAtSettle_[k] : 0;
	}

	// What hosts do: the view removed and attached again, or removed,
	// destroyed and a new one created and attached.
	void reattach();
	void reopen();

	// Time: the world moves on by `ms` (whole steps of 10 ms).
	void advance(int ms);
	// The link alone takes its turns, the editor's timers wait, until the
	// link has scanned the last change of the bus (at most 20 turns): what
	// comes next lands between the link's new unit list and the editor's
	// next tick.
	void linkTurnsOnly();
	// Steps until the queues are empty, the units have answered, every bus
	// change has been scanned and three ticks have passed since; false when
	// that does not happen within 20 s of world time.
	bool settle();
	// After the invariants were checked: what the window shows and what each
	// unit has received, as the next step starts from.
	void markChecked();

	// What the invariants read.
	Editor* editor() const;
	bool viewAttached() const { return attached_; }
	const std::vector<RigUnit>& units() const { return units_; }
	// The unit number of the unit whose bus place is `key` (open there, or
	// last seen open there), -1 for none.
	int unitWithKey(const std::string& key) const;
	// The unit whose picture the window shows: the current unit when the
	// editor last took its header, which draws the unit picture (a pull does
	// not move it until the new current unit's header comes; a view attached
	// shows none until then), -1 for none. The jack page, the unit picture
	// and the snapshot page act for it.
	int windowUnit() const;
	// "unit k (its name)", or "no unit" for -1.
	std::string unitName(int k) const;
	// The unit number of the unit open at index i of the link's list, -1
	// when the entry is missing, closed or not one of the units.
	int unitAt(int index) const;
	// The unit listed at index i of the list the window shows (the one the
	// link published last, which a firmware run holds while units come and
	// go), also when it has left the bus meanwhile; -1 for none.
	int listedUnit(int index) const;
	// Units written to after they had left the bus, by the turns of the
	// link taken while it was not paused.
	const std::string& writesToPulledUnits() const { return writesToPulled_; }
	// A firmware run: started from the page and not yet ended; ended runs
	// so far, and how many of them the board's new firmware ended.
	bool firmwareRunActive() const;
	int firmwareRunsEnded() const;
	int boardReboots() const;
	// Since the last firmware run started, the user closed its page by its
	// own close button.
	bool userClosedRunPage() const { return userClosedRunPage_; }
	std::int64_t nowMs() const;
	// The state after a step in one line: the units open, the current unit
	// and jack, the page shown, the firmware run.
	std::string describe() const;

private:
	void resetModule();
	void createView();
	void attachView();
	void removeView();
	void destroyView();
	// One step of 10 ms: the clocks, a turn of the link, the timers, the
	// firmware run when its sleep is over.
	void step();
	bool click(VSTGUI::CView* view);
	// The OK/Cancel question the window shows, null for none.
	QVConfirmation* shownQuestion() const;
	// A question that came up since `before` was asked for the last touch.
	void noteQuestion(bool before);
	// The question shown is for the unit and jack of `touch`, on the page
	// shown now.
	void noteQuestionFor(const Touch& touch);
	// A button that asks a question clicked through the frame, the question
	// noted for the unit shown at the click; false when it is not there or
	// a question is already open.
	bool askThrough(VSTGUI::CView* button);
	// After an act that may have answered `question` (shown before it, its
	// answer then pending): what OK started is noted, and the question is
	// no longer the one asked.
	void noteAnswer(QVConfirmation* question, bool pending);
	// The question asked is no longer the one shown: what it was asked for
	// and the overwrite it would confirm.
	void forgetQuestion();
	// The page of the button shown, opened by it when another is.
	bool showPage(PageButton page);
	// Where the overlay opened last has its OK or Cancel now; none when it
	// is not there.
	std::optional<VSTGUI::CPoint> overlaySpot(bool ok);
	// The centre of a view in the frame.
	static VSTGUI::CPoint centreOf(const VSTGUI::CView* view);
	// Whether Auto Select may select a unit now, and notes at each step
	// whether it may; a change of the current unit from `before` by the
	// editor's timers while it may not.
	bool selectionBarred() const;
	void noteSelectionBarred();
	void noteSelectionWhileBarred(const std::string& before);
	// Notes what the user opened over the window since, for the unit and
	// jack of the act that opened it, and forgets what has gone.
	void noteOverlays();
	// A click through the frame at the view's centre; with `enabled`, only
	// on a view that takes clicks. Its press alone, held at `at`.
	bool clickThrough(VSTGUI::CView* view, bool enabled);
	bool pressOn(VSTGUI::CView* view, bool enabled, VSTGUI::CPoint& at);
	// The mouse pressed at a point of the frame, after the user's last press
	// was released.
	void pressAt(VSTGUI::CPoint at);
	// A key pressed on the window (to the field typed into).
	void key(unsigned char virt, char character = 0);
	// The user acts on the window as shown: on the unit and jack its
	// picture was drawn for; or on what lies at `at`, for the unit and jack
	// that was drawn or opened for (a page over the jack page: the unit it
	// was laid out for; a pop-up: the one it was opened for).
	void touch();
	void touchAt(VSTGUI::CPoint at);
	void paint();
	bool busy();
	// One turn of the link, the connects it wrote noted.
	void linkTurn();
	void noteBusChange();
	// Every open unit is greeted again; beyond a plug or pull: the view attached again
	// or made anew, a firmware run started.
	void noteGreeting(bool beyondBus = false);
	// Notes the last run's unit back in the link's list after its reboot.
	void noteRunUnitBack();
	void pullNow(int k);
	// The unit open at the first place of the link's list that `chosen`
	// takes (its index and entry), -1 for none.
	int unitWhere(const std::function<bool(int, const hid_struct&)>& chosen) const;
	// The snapshot page shown with its list read, the row (modulo their
	// number) selected as the user's act; null when it is not there.
	PresetManager* selectSnapshotRow(int row);
	// Notes a load the user asked for: the file, its bytes, what each unit
	// had received, by the unit whose page took it.
	void noteLoad(const std::string& file);
	// Notes a capture the user started, for the unit whose page took it
	// (by default the one the window shows).
	void noteCapture(const std::string& file);
	void noteCapture(const std::string& file, int unit);
	// Notes a message that came up on a snapshot message line this step.
	void noteSaid();

	VSTGUI::FakeRunLoop loop_;
	VSTGUI::SharedPointer<VSTGUI::COffscreenContext> surface_;
	Steinberg::IPtr<editor_test::HostFrame> host_;
	Steinberg::Vst::IEditController* controller_ = nullptr;
	Steinberg::IPlugView* view_ = nullptr;
	bool attached_ = false;
	bool userClosedRunPage_ = false;
	std::vector<RigUnit> units_;
	std::unique_ptr<LockstepFirmware> firmware_;
	std::vector<std::uint64_t> writesBefore_;
	std::string writesToPulled_;
	long scannedEnumerations_ = 0;
	bool busChanged_ = false; // since the link's last scan
	VSTGUI::CView* held_ = nullptr;
	Touch typingTouch_;
	VSTGUI::CPoint heldAt_;
	Touch heldTouch_;
	std::vector<Touch> touched_;
	std::vector<int> pagesAskedAgain_;
	std::vector<Activity> activity_;
	std::vector<Activity> heldActivity_;
	std::vector<Activity> activities_;
	std::map<std::pair<int, int>, bool> switchDown_; // each unit's jack's footswitch, as last sent
	void clearStepRecords();
	bool barredSome_ = false;
	bool barredAll_ = true;
	std::vector<BarredSelection> selectedWhileBarred_;
	bool autoOffAll_ = true;
	std::int64_t attachedAtMs_ = 0;
	std::uint64_t queuedAtAttach_ = 0; // the link's count of queued reports then
	std::vector<OverlaySeen> overlaysSeen_;
	int attachments_ = 0;
	std::optional<Touch> questionFor_;
	PageButton questionPage_ = PageButton::Editor;
	std::vector<Touch> answeredOk_;
	std::vector<Confirmed> confirmed_;
	// The overlay opened last, its `n`, and where its OK and Cancel lay.
	std::optional<Overlay> overlay_;
	int overlayChoice_ = 0;
	std::optional<VSTGUI::CPoint> okSpot_;
	std::optional<VSTGUI::CPoint> cancelSpot_;
	std::vector<int> updateClicks_;
	EditBeside editBeside_;
	std::vector<int> iconsClicked_;
	bool jackChosen_ = false;
	bool headerSent_ = false;
	std::vector<int> pulled_;
	std::string currentKey_; // the current unit's key as the last step ended
	std::vector<CurrentChange> currentChanges_;
	bool greeted_ = false;
	bool greetedBeyondBus_ = false;
	std::int64_t greetingLastGoingMs_ = 0;
	int greetings_ = 0; // the bus changes, attaches and runs started since the last settle
	std::uint32_t listAtSettle_ = 0;
	int runsEndedAtSettle_ = 0;
	int shownUnit_ = -1;
	int updateTarget_ = -1;
	int loaderBlocksAtUpdate_ = 0;
	int rebootsAtRunStart_ = 0;
	bool runUnitReturned_ = false;
	bool runUnitUntold_ = false;
	bool runUnitPulled_ = false;
	bool runWentOn_ = false;
	std::vector<Connect> connects_;
	std::map<std::string, int> unitKeys_;      // every bus place a unit was seen open at
	std::vector<std::size_t> connectsCounted_; // of each unit's received reports
	std::vector<std::size_t> receivedAtUpdate_;
	std::vector<std::size_t> receivedAtSettle_;
	std::vector<PedalGone> pedalsGone_;
	struct Sweep
	{
		int unit;
		int jack;
		std::int64_t untilMs;
		int steps = 0;
	};
	std::vector<Sweep> sweeps_;
	std::map<std::pair<int, int>, int> pedalReports_;
	std::string askedToDelete_;
	// The overwrite the open question is about: the unit whose page asked
	// and the file.
	struct OverwriteAsked
	{
		int unit = -1;
		std::string file;
	};
	std::optional<OverwriteAsked> overwriteAsked_;
	std::vector<std::string> snapshotFiles_;
	std::vector<LoadAsked> loads_;
	std::vector<CaptureAsked> captures_;
	std::vector<std::string> said_;
	// Each message line as the last step left it: the view, its text while
	// shown and its level.
	struct LineSeen
	{
		const void* line = nullptr;
		std::string text;
		double level = 0;
	};
	static constexpr int kMessageLines = 2; // the page's and the window's
	LineSeen linesSeen_[kMessageLines];
};

} // namespace seqfuzz
