/*
 * Drives the editor as a user, a host and simulated units would, on a clock the rig moves itself,
 * and records whom each act was aimed at for the checks that follow. begin() loads the module and
 * opens its view, the acts then press, type, plug and pull, and step() moves time on, giving the
 * link its turn before the editor's timers. settle() repeats step() until nothing is pending;
 * markChecked() then drops the judged records and takes new baselines. Units go by their index in
 * units_, which a pull leaves unchanged, and are matched to the link's list by location key.
 */
#include "tests/app/editor/SequenceRig.h"

#include "tests/app/editor/LoadedModuleRecords.h"
#include "tests/app/editor/LockstepFirmware.h"

#include "app/editor/ControlTags.h"
#include "app/pages/ConfirmName.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_Options.h"
#include "app/pages/PresetList.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QVNotification.h"
#include "app/views/ColorChooser.h"
#include "app/views/CrashNotice.h"
#include "app/views/DeviceIcon.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/MIDIActivity.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "app/views/PedSelector.h"
#include "app/views/PedalTypes.h"
#include "app/views/SettingsPanel.h"
#include "core/firmware/FirmwareImages.h"
#include "core/firmware/FirmwareKey.h"
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/firmware/tools/FirmwareCrypt.h"
#include "core/hid/HID_Platform.h"
#include "core/hid/HidNotify.h"
#include "core/hid/RawHid.h"
#include "core/link/CommandReports.h"
#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"
#include "core/services/MidiPorts.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/state/SharedState.h"
#include "module/AGainController.h"
#include "module/ModuleLifecycle.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/RunLoop.h"
#include "platform/gui/VstKeyCode.h"
#include "sim/SimClock.h"
#include "sim/SimPedalPlayer.h"
#include "tests/core/firmware/FirmwareImageText.h"
#include "tests/core/state/TestClock.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVTextEdit.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVContainer.h"
#include "toolkit/views/QVTextLabel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

using namespace VSTGUI;

namespace seqfuzz {

namespace {

// One step of world time. The loops that wait count in this unit, so a wait of 200 ms is 20 steps.
constexpr int kStepMs = 10;
// Quiet for three ticks of the editor: every request the last report left
// has been served.
constexpr int kQuietMs = 160;
// settle() gives up after this much world time, 2000 steps, and returns false when something is
// still pending by then.
constexpr int kSettleLimitMs = 20000;
// A jack page of 48 bytes starts 8 bytes into its jack block.
constexpr int kPageBytes = 48;
// The pedal-kind picker's tile that resets the input (after its question).
constexpr int kResetInputTile = 11;
// The output mode "Keypress", whose keystroke icon opens the keyboard.
constexpr int kKeypressMode = 14;

// The world clock: the module's clock, the units' clock and the board's time
// move with it.
std::int64_t worldMicros = 0;

// Moves the rig's time and the simulated units' clock by the same amount, so that neither runs
// ahead of the other.
void moveClocks(int ms)
{
	// worldMicros counts microseconds, so 10 ms adds 10000; the widening comes before the
	// multiplication so that the product is computed in 64 bits.
	worldMicros += std::int64_t{ms} * 1000;
	nbsim::advanceManualClock(std::chrono::milliseconds(ms));
}

// The key of the unit the unit picture was last drawn for: the current unit
// when the editor took its header. Empty: none since the view was attached.
std::string pictureKey;

// The editor's dispatch of the units' reports, noting the current unit's
// header the editor takes (it draws the unit picture for that unit, and
// marks the picture's model for the tick).
void dispatchNotingThePicture(int device, const ReportCode::ServedReport& report)
{
	// With no editor the report goes nowhere, and the key of the last picture stays as it was.
	if (!::editor)
		return;
	// The code and the absence of a current unit are read before the dispatch, because processBuf
	// may itself make this unit the current one.
	const ReportCode::ServedCode code = report.code();
	const bool noCurrent = oxuf.curDevice == -1;
	::editor->processBuf(device, report);
	// curDevice is read again after the dispatch, so a unit this report made current counts. A
	// header for a unit that was current already, with no change of type marked, leaves the key
	// alone.
	if ((code == ReportCode::Served::kMemoryHeader || code == ReportCode::Served::kUnitSummary) &&
	    device == oxuf.curDevice && (oxuf.deviceTypeChanged != 0 || noCurrent))
		pictureKey = unitKeyAt(device);
}

// The link's waits (the release at removal, a rebooted unit settling) take
// world time and nothing else: the worker's turn or the removal goes on.
void linkWait(int ms) { moveClocks(ms); }

// The image of every model and colour in the folder where the update engine
// and the firmware page look: a little code in three blocks, so that a cable
// pulled in the middle has blocks to cut.
void writeFirmwareImages(const std::string& folder)
{
	namespace fs = std::filesystem;
	// Address to byte: block 2 begins at 0x2000, and its byte 3 lies at 0x2003 with the value 2 *
	// 8 + 3 = 19, so the 24 bytes all differ.
	std::map<uint32_t, uint8_t> bytes;
	for (uint32_t block = 0; block < 3; ++block)
		for (uint32_t i = 0; i < 8; ++i)
			bytes[block * 0x1000 + i] = static_cast<uint8_t>(block * 8 + i);
	// Enciphered once and written under each path below: the models and colours share the same
	// contents and differ in their path alone.
	const std::vector<uint8_t> image = encipherFirmwareText(fwtest::hexText(bytes), firmwareKey());
	for (int usage : kModelUsages)
		for (int colour = 0; colour <= 5; ++colour)
		{
			std::string path;
			// A model and colour without an image path gets no file.
			if (!firmwareImagePath(usage, colour, {folder}, path))
				continue;
			std::error_code ec;
			// The error code overload keeps a folder that cannot be made from throwing; the same
			// goes for the rename below.
			fs::create_directories(fs::path(path).parent_path(), ec);
			// Written aside and renamed: fuzzing jobs side by side share the folder.
			const std::string aside = path + "." + std::to_string(::getpid());
			// The stream is a temporary, gone at the end of this statement, so the file is flushed
			// and closed before the rename gives it its final name.
			std::ofstream(aside, std::ios::binary)
			    .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
			// On the same file system the rename replaces the old file in one step, so another job
			// reads either the old image or the new one, not half of one.
			fs::rename(aside, path, ec);
		}
}

} // namespace

// Whether a view can be seen at all: it hangs in a frame, and neither it nor a container above it
// is hidden. Null gives false, so callers pass a page's control without testing it first.
bool shownInWindow(const CView* view)
{
	if (!view || !view->getFrame())
		return false;
	// A hidden container leaves its children's own flags set, hence the walk up to the top.
	for (const CView* v = view; v; v = v->getParentView())
		if (!v->isVisible())
			return false;
	return true;
}

// The name the story gives a page button.
const char* pageButtonName(PageButton page)
{
	// Indexed by the enum's value, so the order here must follow PageButton, as the button table
	// in clickPage() does.
	static const char* const names[] = {
	    "Input Editor", "Routing",      "Transformer",     "Snapshots",
	    "App Settings", "MIDI monitor", "Update Firmware", "the firmware page's close"};
	return names[static_cast<int>(page)];
}

// The name the story gives an overlay.
const char* overlayName(Overlay overlay)
{
	// Indexed by the enum's value: a name put in the wrong place would make the story tell of
	// another overlay.
	static const char* const names[] = {"the options page's Factory Reset question",
	                                    "the firmware page's FACTORY RESET question",
	                                    "the input reset question",
	                                    "the snapshot overwrite question",
	                                    "the snapshot delete question",
	                                    "the name dialog",
	                                    "an output's mode menu",
	                                    "the pedal-type picker",
	                                    "the colour chooser",
	                                    "the transformer's pop-up",
	                                    "the keyboard"};
	// Stops the build when an overlay is added without a name. It compares the counts, so the
	// order remains the maintainer's to keep.
	static_assert(std::size(names) == static_cast<std::size_t>(Overlay::Count));
	return names[static_cast<int>(overlay)];
}

// The name the story gives an answer, looked up by the enum's value as the overlays' names are.
const char* answerName(Answer answer)
{
	static const char* const names[] = {"OK", "Cancel", "Escape", "a click where its OK was",
	                                    "a click where its Cancel was"};
	static_assert(std::size(names) == static_cast<std::size_t>(Answer::Count));
	return names[static_cast<int>(answer)];
}

// Text still waiting to be taken over by the label wins over the text it holds now, so a message
// set a moment ago is read as the new one. A null label gives the empty string.
std::string labelText(const QVTextLabel* label)
{
	return label ? std::string(label->pendingText[0] ? label->pendingText : label->getText().data()) : "";
}

// Looks for this unit's own device object on the simulated bus. A pulled unit keeps its object, so
// having one does not mean being plugged.
bool RigUnit::plugged() const
{
	const std::shared_ptr<nbsim::SimUnit> u = unit();
	if (!u)
		return false;
	for (const auto& d : nbsim::pluggedDevices())
		if (d == u)
			return true;
	return false;
}

// Installs the rig's workers, clock, run loop and firmware platform process-wide before the
// module's subsystems start, so that they find these from their first moment. The destructor takes
// them out again.
SequenceRig::SequenceRig()
    : host_(Steinberg::owned<editor_test::HostFrame>()),
      firmware_(new LockstepFirmware(worldMicros, &linkWait))
{
	// Static, because the object stays installed after this constructor has returned.
	static testclock::CallerTurns turns;
	Workers::install(&turns);
	setHidTraceEnabled(false); // the unit search's progress lines, at every rescan
	nbsim::useManualClock(true);
	Clock::install(firmware_.get());
	RunLoop::set(&loop_);
	QV_HID_Firmware_Updater::Get().setPlatform(firmware_.get());
	startModuleSubsystems();
	writeFirmwareImages(firmware_->firmwareFolders().front());
}

// end() comes first, while the run loop, clock and firmware platform are still in place for the
// view's removal. The platform is then taken from the updater before firmware_, which it points
// to, is destroyed.
SequenceRig::~SequenceRig()
{
	end();
	QV_HID_Firmware_Updater::Get().setPlatform(nullptr);
	RunLoop::release(&loop_);
	Clock::install(nullptr);
	Workers::install(nullptr);
}

// What one step noted for the checks after it: cleared at the module's
// reset and at every settle.
void SequenceRig::clearStepRecords()
{
	// The flags start from the value their accumulation needs: barredSome_ is or-ed over the steps
	// and starts false, barredAll_ and autoOffAll_ are and-ed and start true. With no step in
	// between, the last two therefore stay true.
	answeredOk_.clear();
	updateClicks_.clear();
	editBeside_ = {};
	barredSome_ = false;
	barredAll_ = true;
	selectedWhileBarred_.clear();
	currentChanges_.clear();
	autoOffAll_ = true;
	headerSent_ = false;
}

// Puts the module, the simulated bus and the rig's records back to their start, so that a
// sequence's story depends on its input and not on the sequences run before it in this process.
void SequenceRig::resetModule()
{
	// The module as loaded, its worker stopped first; then the units.
	editor_test::resetLoadedModuleRecords();
	nbsim::unplugAll();
	nbsim::restartNumbering();
	nbsim::useManualClock(true);
	units_.clear();

	// Times kept by the rig are read from this clock, so the records holding such times are
	// cleared along with it.
	worldMicros = 0;
	writesToPulled_.clear();
	// Taken from the current count and not set to zero: step() looks for a difference, and an
	// enumeration from before the reset must not pass for a new scan.
	scannedEnumerations_ = nbsim::enumerationCount();
	busChanged_ = false;
	held_ = nullptr;
	touched_.clear();
	pagesAskedAgain_.clear();
	pulled_.clear();
	activities_.clear();
	heldActivity_.clear();
	switchDown_.clear();
	forgetQuestion();
	confirmed_.clear();
	overlaysSeen_.clear();
	overlay_.reset();
	okSpot_.reset();
	cancelSpot_.reset();
	clearStepRecords();
	// -1 stands for no unit, as it does in the other fields that hold a unit's index.
	shownUnit_ = -1;
	updateTarget_ = -1;
	loaderBlocksAtUpdate_ = 0;
	receivedAtUpdate_.clear();
	rebootsAtRunStart_ = 0;
	runUnitReturned_ = false;
	runUnitUntold_ = false;
	runUnitPulled_ = false;
	runWentOn_ = false;
	currentKey_.clear();
	connects_.clear();
	connectsCounted_.clear();
	unitKeys_.clear();
	receivedAtSettle_.clear();
	pedalsGone_.clear();
	sweeps_.clear();
	pedalReports_.clear();
	askedToDelete_.clear();
	// Every sequence starts without snapshots: what an earlier one saved
	// would make its story depend on the ones before it.
	for (const std::string& file : snapshotFiles())
		std::remove(file.c_str());
	snapshotFiles_.clear();
}

// Starts a sequence on a freshly reset module: controller, view, attachment, then a first settle,
// so that the acts that follow meet an open window at rest.
void SequenceRig::begin()
{
	resetModule();
	loads_.clear();
	captures_.clear();
	said_.clear();
	greetingLastGoingMs_ = 0;
	// With no line remembered, the first message shown counts as newly said.
	for (LineSeen& seen : linesSeen_)
		seen = LineSeen{};
	// The reference createInstance() returns is the rig's; end() gives it back after terminate().
	controller_ =
	    static_cast<Steinberg::Vst::IEditController*>(Notaboard::AGainController::createInstance(nullptr));
	controller_->initialize(nullptr);
	createView();
	attachView();
	settle();
}

// Takes a sequence down from the outside in: the firmware run is finished, the view removed and
// destroyed, the controller ended, and the worker joined before the units are unplugged. The tests
// of attached_, view_ and controller_ let it run a second time, as when the destructor follows an
// explicit call.
void SequenceRig::end()
{
	firmware_->finish();
	if (attached_)
		removeView();
	destroyView();
	if (controller_)
	{
		controller_->terminate();
		controller_->release();
		controller_ = nullptr;
	}
	HID_Platform::Get().stopWorkerAndJoin();
	nbsim::unplugAll();
	units_.clear();
}

// Makes a view without attaching it; attachView() must follow before a click can land. The rig's
// dispatch is set with each new view, as windowUnit() relies on the key it notes.
void SequenceRig::createView()
{
	view_ = controller_->createView("editor");
	view_->setFrame(host_.get());
	setEditorDispatch(&dispatchNotingThePicture);
	// The unit ports are counted in the background: the count is in before
	// the sequence goes on.
	waitForMidiPortJobs();
}

// Attaches the view and marks the moment: time, queue position and number of attachments let later
// checks tell what belongs to this view from what an earlier one left.
void SequenceRig::attachView()
{
	attached_ = view_->attached(nullptr, Steinberg::kPlatformTypeX11EmbedWindowID) == Steinberg::kResultOk;
	attachedAtMs_ = nowMs();
	// How many reports had been queued by the end of the attach. linkTurn() marks connects as from
	// before while the link has settled fewer: with 7 here, those of a turn begun at 5 settled are
	// marked.
	queuedAtAttach_ = outq.queuedCount();
	++attachments_;
	forgetQuestion();
	// No unit has had its connect from this attachment yet, and an activity recorded before that
	// connect is marked as such.
	for (RigUnit& u : units_)
		u.greeted = false;
	pictureKey.clear();
}

// Detaches the view but keeps it, so attachView() can attach the same one again.
void SequenceRig::removeView()
{
	view_->removed();
	attached_ = false;
}

void SequenceRig::destroyView()
{
	if (!view_)
		return;
	// The host's frame is taken from the view before the rig drops its reference, and the pointer
	// is cleared so that editor() answers null from here on.
	view_->setFrame(nullptr);
	view_->release();
	view_ = nullptr;
}

// The module's editor while the rig holds a view. The view may be detached, so code that clicks or
// draws tests attached_ as well.
Editor* SequenceRig::editor() const { return view_ ? ::editor : nullptr; }

// --- units

bool SequenceRig::plug(const nbsim::SimUnitConfig& config, bool onBoard)
{
	// A pulled unit keeps its entry until the sequence ends, so it goes on counting towards the
	// limit.
	if (units_.size() >= kMaxUnits)
		return false;
	// At most one unit of a sequence is a board, pulled or not; a second request for one gives a
	// plain unit. The loader and reboot functions below rely on this when they take the first
	// board they find.
	const bool boardThere =
	    std::any_of(units_.begin(), units_.end(), [](const RigUnit& u) { return u.board != nullptr; });
	RigUnit u;
	if (onBoard && !boardThere)
	{
		nbsim::SimHalfKayBoard::Config board;
		board.unit = config;
		board.newVersion = {2, 9, 5, 17};
		u.board = std::make_unique<nbsim::SimHalfKayBoard>(board);
	}
	else
	{
		u.plain = nbsim::SimUnit::create(config);
		nbsim::plug(u.plain);
	}
	const OX_ModelInfo* model = modelInfo(config.modelType);
	char name[64];
	std::snprintf(name, sizeof name, "%s%s:%d@%d.%d.%d.%d%s", u.board ? "board " : "",
	              model ? model->code : "?", config.colour, config.version[0], config.version[1],
	              config.version[2], config.version[3],
	              config.headerForm == nbsim::SimHeaderForm::Header82 ? "/82" : "");
	u.name = name;
	units_.push_back(std::move(u));
	noteBusChange();
	return true;
}

// Pulls one unit and records it without noting a bus change, which the callers do once for however
// many units they pull. A unit already gone is passed over.
void SequenceRig::pullNow(int k)
{
	if (const auto u = units_[k].unit(); u && units_[k].plugged())
	{
		nbsim::unplug(u);
		pulled_.push_back(k);
		// Stays set once the updated unit has been pulled during its run; clickUpdate() clears it
		// when the next run starts.
		runUnitPulled_ = runUnitPulled_ || (k == updateTarget_ && firmware_->active());
	}
}

void SequenceRig::pull(int k)
{
	pullNow(k);
	noteBusChange();
}

// Pulls the units whose bits are set before the link gets a turn: mask 5 (binary 101) takes units
// 0 and 2, and counts as one change of the bus.
void SequenceRig::pullBurst(unsigned mask)
{
	for (std::size_t k = 0; k < units_.size(); ++k)
		if (mask & (1u << k))
			pullNow(static_cast<int>(k));
	noteBusChange();
}

// Plugs the same unit object in again, with its memory and its record of received reports. A unit
// still plugged is left alone.
void SequenceRig::replug(int k)
{
	RigUnit& u = units_[k];
	const auto unit = u.unit();
	if (!unit || u.plugged())
		return;
	// Where the record stood before the plug, so that what the link writes to the returned unit
	// can be told from what it had received earlier.
	u.receivedAtPlug = unit->received().size();
	u.pluggedBack = unit.get();
	u.greeted = false;
	// noteOverlays() stores this count with an overlay it sees open, so an overlay from before the
	// replug can be recognised.
	++u.replugs;
	nbsim::plug(unit);
	noteBusChange();
}

// A pedal plugged into or taken out of a jack, as the unit reports it. The activity is recorded
// before the unit sends, with whether the unit had been connected since it was last plugged or the
// view attached.
void SequenceRig::sensePedal(int k, int jack, bool plugged, bool selectsJack)
{
	const auto u = units_[k].unit();
	if (!u || !units_[k].plugged())
		return;
	headerSent_ = true;
	// The length of the unit's record at the unplugging lets later writes be told from earlier
	// ones.
	if (!plugged)
		pedalsGone_.push_back({k, jack, u->received().size()});
	// A jack the unit does not have sends nothing.
	const OX_ModelInfo* model = modelInfo(u->config().modelType);
	if (selectsJack && model && jack < model->jacks)
	{
		activity_.push_back({k, jack, nowMs(), false, !units_[k].greeted});
		// The same entry goes into two lists: markChecked() removes from activity_ what the link
		// has read, while activities_ keeps the whole sequence.
		activities_.push_back(activity_.back());
	}
	u->sensePedal(jack, plugged, selectsJack);
}

// Sends one pedal report from a unit and records it as the user's activity there. A unit that is
// gone sends nothing and leaves no record.
void SequenceRig::movePedal(int k, int jack, float value, bool footswitch)
{
	const auto u = units_[k].unit();
	if (!u || !units_[k].plugged())
		return;
	const int jacks = modelInfo(u->config().modelType) ? modelInfo(u->config().modelType)->jacks : 1;
	const auto kind = footswitch ? nbsim::PedalKind::Switch : nbsim::PedalKind::Expression;
	// Wraps the jack into those the unit has: jack 5 on a four-jack unit is jack 1. An unknown
	// model counts as having one jack, so the division is not by zero.
	jack %= std::max(jacks, 1);
	++pedalReports_[{k, jack}];
	bool& down = switchDown_[{k, jack}];
	// A press is the crossing, not the level: 0.8 after 0 is one, a second 0.8 is not, and another
	// needs a report of 0.5 or less first. The old state must be read before it is overwritten
	// below.
	const bool pressed = footswitch && value > 0.5f && !down;
	if (footswitch)
		down = value > 0.5f;
	activity_.push_back({k, jack, nowMs(), pressed, !units_[k].greeted});
	activities_.push_back(activity_.back());
	u->inject(nbsim::pedalReport(*u, jack, kind, value, 0x09));
}

// Only schedules the movement; step() sends the reports until the time is up, and busy() holds
// settle() back until then.
void SequenceRig::sweepPedal(int k, int jack, int ms) { sweeps_.push_back({k, jack, nowMs() + ms}); }

// Reports sent on this jack in this sequence; a jack that has sent none answers 0 without an entry
// being made for it.
int SequenceRig::pedalReports(int k, int jack) const
{
	const auto found = pedalReports_.find({k, jack});
	return found == pedalReports_.end() ? 0 : found->second;
}

// Sends one page of the unit's memory unasked, read from its own image, so that the report agrees
// with what the unit holds.
void SequenceRig::reportPage(int k, int jack, int page)
{
	const auto u = units_[k].unit();
	if (!u || !units_[k].plugged())
		return;
	const OX_ModelInfo* model = modelInfo(u->config().modelType);
	if (!model)
		return;
	jack %= std::max(model->jacks, 1);
	const std::vector<std::uint8_t> image = u->image();
	// Page 1 lies at the jack block's offset + 8 + 48, which is 56 bytes into the block.
	const std::size_t at = nbsim::jackBlockOffset(model->family, jack) + 8 + kPageBytes * page;
	// A page reaching past the image's end is not sent, which keeps the copy below within the
	// image.
	if (at + kPageBytes > image.size())
		return;
	nbsim::Report r{};
	// The page report: code, jack, a zero byte, page number, then the 48 bytes from byte 4 on.
	r[0] = ReportCode::kMemoryPage;
	r[1] = static_cast<std::uint8_t>(jack);
	r[3] = static_cast<std::uint8_t>(page);
	std::memcpy(r.data() + 4, image.data() + at, kPageBytes);
	u->inject(r);
}

void SequenceRig::reportHeader(int k)
{
	if (const auto u = units_[k].unit(); u && units_[k].plugged())
	{
		u->reportHeader();
		headerSent_ = true;
	}
}

// Has the board's loader lose its cable after the given number of blocks. False without a board,
// as there is no loader then.
bool SequenceRig::pullLoaderCable(int blocks)
{
	for (RigUnit& u : units_)
		if (u.board)
		{
			u.board->bootLoader()->pullCableAfter(blocks);
			return true;
		}
	return false;
}

// The button changes what the board shows on the bus, so the link is given a change to scan. False
// without a board.
bool SequenceRig::pressProgramButton()
{
	for (RigUnit& u : units_)
		if (u.board)
		{
			u.board->pressProgramButton();
			noteBusChange();
			return true;
		}
	return false;
}

// Takes a negative index for no unit, so the results of the lookups below can be passed straight
// in.
std::string SequenceRig::unitName(int k) const
{
	return k < 0 ? std::string("no unit") : "unit " + std::to_string(k) + " (" + units_[k].name + ")";
}

// The rig's unit behind an entry of the link's list, matched by its open handle; -1 when the entry
// is not open or is not one of the rig's units.
int SequenceRig::unitAt(int index) const
{
	return unitWhere([index](int i, const hid_struct&) { return i == index; });
}

// Like unitAt(), but through the location key the list gives for the index, so a unit whose handle
// is closed by now is still found if the link had it open before.
int SequenceRig::listedUnit(int index) const { return unitWithKey(unitKeyAt(index)); }

// An open entry with this key comes before the remembered one, as another unit may hold the
// location by now. An empty key gives -1.
int SequenceRig::unitWithKey(const std::string& key) const
{
	if (key.empty())
		return -1;
	if (const int k = unitWhere([&key](int, const hid_struct& entry) { return entry.location == key; });
	    k >= 0)
		return k;
	// A unit that left keeps its key.
	const auto known = unitKeys_.find(key);
	return known == unitKeys_.end() ? -1 : known->second;
}

// Finds the first open entry the predicate takes and returns the rig's unit with the same device
// object. The predicate runs under the device lock; the search through units_ comes after the lock
// is dropped, the shared pointer keeping the device alive.
int SequenceRig::unitWhere(const std::function<bool(int, const hid_struct&)>& chosen) const
{
	HID_Platform& hid = HID_Platform::Get();
	std::shared_ptr<nbsim::SimUsbDevice> device;
	{
		auto lock = hid.lockDevices();
		for (int i = 0; i < ::kMaxUnits && !device; ++i)
			if (const hid_struct* entry = hid.deviceAt(i); entry && entry->open && chosen(i, *entry))
				device = nbsim::deviceOf(entry->handle);
	}
	for (std::size_t k = 0; k < units_.size(); ++k)
		if (device && units_[k].unit() == device)
			return static_cast<int>(k);
	return -1;
}

// The unit whose picture the user sees, which is not necessarily the current one: between a change
// of the current unit and the arrival of its header, the window still shows the old one. Touches
// are recorded for this unit.
int SequenceRig::windowUnit() const { return editor() ? unitWithKey(pictureKey) : -1; }

// --- users

std::string snapshotName(const std::string& file)
{
	// Keeps the last folder and the file's name: "/a/b/Snapshot 1.oxp" becomes "b/Snapshot 1.oxp".
	const std::filesystem::path path(file);
	return (path.parent_path().filename() / path.filename()).string();
}

// A click on a view that must take the mouse and lie uncovered; it fails without touching the
// window otherwise.
bool SequenceRig::click(CView* view) { return clickThrough(view, true); }

// Press and release at the view's centre. With `enabled` false the press goes to that spot even if
// the view takes no mouse or another one covers it, as a user's click would.
bool SequenceRig::clickThrough(CView* view, bool enabled)
{
	CPoint at;
	if (!pressOn(view, enabled, at))
		return false;
	// Read between press and release, so a question that the release brings up is noted as new.
	const bool asked = shownQuestion();
	editor()->getFrame()->platformOnMouseUp(at, CButtonState(kLButton));
	noteQuestion(asked);
	return true;
}

QVConfirmation* SequenceRig::shownQuestion() const
{
	// The question is the frame's, wherever the page went meanwhile.
	Editor* e = attached_ ? editor() : nullptr;
	if (!e)
		return nullptr;
	for (CView* view : editor_test::windowViews(*e))
		if (auto* question = dynamic_cast<QVConfirmation*>(view); question && shownInWindow(question))
			return question;
	return nullptr;
}

// Binds a newly shown question to the unit and jack last touched. With a question there before,
// the binding of the first one stands.
void SequenceRig::noteQuestion(bool before)
{
	if (!before && shownQuestion() && !touched_.empty())
		noteQuestionFor(touched_.back());
}

// The page is kept beside the touch, since a question belongs to the page that asked it.
void SequenceRig::noteQuestionFor(const Touch& touch)
{
	questionFor_ = touch;
	questionPage_ = pageShown();
}

// The page in front. The firmware page is looked for first, since it covers the others' page bar;
// with none of them open it is the jack page.
PageButton SequenceRig::pageShown() const
{
	Editor* e = editor();
	if (!e)
		return PageButton::Editor;
	const EditorViews& ui = e->views();
	const std::pair<const void*, PageButton> pages[] = {
	    {ui.firmwarePage, PageButton::Firmware},       {ui.optionsPage, PageButton::Options},
	    {ui.snapshotPage, PageButton::Snapshots},      {ui.routingPage, PageButton::Routing},
	    {ui.transformerPage, PageButton::Transformer}, {ui.monitorPage, PageButton::Monitor}};
	for (const auto& [page, button] : pages)
		if (page)
			return button;
	return PageButton::Editor;
}

// Keeps the list of pop-ups the user has open, with the unit and jack each was opened for. It must
// run before the state changes further: a pop-up is bound to the last touch known when it is first
// seen.
void SequenceRig::noteOverlays()
{
	Editor* e = attached_ ? editor() : nullptr;
	if (!e)
		return;
	const EditorViews& ui = e->views();
	const struct
	{
		const CView* view;
		const char* name;
		bool unitBound;
		bool jackBound;
	} open[] = {{ui.openPopup, "an output's menu", true, true},
	            {ui.pedalTypePopup, "the pedal-type picker", true, true},
	            {ui.transformerPage ? ui.transformerPage->openSelector : nullptr, "the transformer's grid",
	             true, false},
	            {ui.keyboardView, "the keyboard", true, true},
	            {ui.sysExEditor, "the SysEx editor", true, true},
	            {ui.nameDialog, "the name dialog", false, false}};
	// An entry lasts while the same view sits in the same slot and is visible. Comparing the name
	// too keeps a new view at a reused address from passing for the old pop-up of another kind.
	const auto stillOpen = [&](const OverlaySeen& seen) {
		return std::any_of(std::begin(open), std::end(open), [&](const auto& o) {
			return o.view == seen.view && o.name == seen.name && shownInWindow(o.view);
		});
	};
	overlaysSeen_.erase(std::remove_if(overlaysSeen_.begin(), overlaysSeen_.end(),
	                                   [&](const OverlaySeen& seen) { return !stillOpen(seen); }),
	                    overlaysSeen_.end());
	for (const auto& o : open)
	{
		if (!o.view || !shownInWindow(o.view) ||
		    std::any_of(overlaysSeen_.begin(), overlaysSeen_.end(),
		                [&](const OverlaySeen& seen) { return seen.view == o.view; }))
			continue;
		// The unit of the last touch; with no touch since the last check, the window's unit and
		// current jack.
		const Touch by = touched_.empty() ? Touch{windowUnit(), oxuf.curJack} : touched_.back();
		overlaysSeen_.push_back({o.view, o.name, by, o.unitBound, o.jackBound, pageShown(), attachments_,
		                         by.unit >= 0 ? units_[by.unit].replugs : 0});
	}
}

bool SequenceRig::questionShown() const { return shownQuestion() != nullptr; }

// Asks through the pedal-type picker, past the mouse: the checks that a click would make are made
// here, and the touch is recorded by hand so that the question has its unit.
bool SequenceRig::askInputReset()
{
	Editor* e = editor();
	auto* picker = e ? editor_test::pageControl<QVOpenTileSelector>(*e, ControlTag::kPedalType) : nullptr;
	if (!attached_ || !picker || !shownInWindow(picker) || !picker->getMouseEnabled() || shownQuestion())
		return false;
	release();
	touch();
	// The picker's reset tile chosen, as its pop-up reports a click on it.
	if (!editor_test::choosePedalType(*e, kResetInputTile))
		return false;
	noteQuestion(false);
	return true;
}

bool SequenceRig::askFactoryReset()
{
	Editor* e = editor();
	OX_Options* page = e ? e->views().optionsPage : nullptr;
	return askThrough(page ? page->factoryResetButton : nullptr);
}

bool SequenceRig::askFirmwareFactoryReset()
{
	Editor* e = editor();
	FirmwareUpdater* page = e ? e->views().firmwarePage : nullptr;
	return askThrough(page ? page->factoryResetButton : nullptr);
}

// Refuses while a question is up, as the new one could not be told from it. A successful click has
// recorded a touch, so the list is not empty below.
bool SequenceRig::askThrough(CView* button)
{
	if (!button || shownQuestion() || !click(button))
		return false;
	// The question may come up after the click: it is for the unit shown
	// at the click.
	noteQuestionFor(touched_.back());
	return true;
}

CPoint SequenceRig::centreOf(const CView* view)
{
	// Where it takes clicks: a close button only in its corner.
	CRect r = view->getMouseableArea();
	view->translateToGlobal(r);
	return r.getCenter();
}

// Brings a page to the front with the user's clicks, taking world time while it waits. A page
// already open costs neither a click nor a step; each wait lasts at most 200 ms, and false means
// the page did not come.
bool SequenceRig::showPage(PageButton page)
{
	Editor* e = editor();
	if (!e)
		return false;
	const auto shown = [&] {
		const EditorViews& ui = e->views();
		const void* const over[] = {ui.routingPage, ui.transformerPage, ui.snapshotPage,
		                            ui.optionsPage, ui.monitorPage,     ui.firmwarePage};
		switch (page)
		{
		// The jack page has no pointer of its own: it is in front when none of the others is open.
		case PageButton::Editor:
			return std::none_of(std::begin(over), std::end(over), [](const void* v) { return v != nullptr; });
		case PageButton::Routing:
			return ui.routingPage != nullptr;
		case PageButton::Transformer:
			return ui.transformerPage != nullptr;
		case PageButton::Snapshots:
			return ui.snapshotPage != nullptr;
		case PageButton::Options:
			return ui.optionsPage != nullptr;
		case PageButton::Monitor:
			return ui.monitorPage != nullptr;
		case PageButton::Firmware:
			return ui.firmwarePage != nullptr;
		default:
			return false;
		}
	};
	if (shown())
		return true;
	// The firmware page covers the page bar until its own close button.
	if (e->views().firmwarePage && clickPage(PageButton::FirmwareClose))
		for (int t = 0; t < 200 && e->views().firmwarePage; t += kStepMs)
			step();
	if (shown())
		return true;
	if (!clickPage(page))
		return false;
	// The page comes with the editor's next tick.
	for (int t = 0; t < 200 && !shown(); t += kStepMs)
		step();
	return shown();
}

// Opens one of the overlays by the way a user would take, `n` choosing among alternatives. Tried
// means the window was touched but the overlay did not open, Nothing that it was not touched; a
// question already shown refuses the attempt.
SequenceRig::Opened SequenceRig::openOverlay(Overlay overlay, int n)
{
	Editor* e = editor();
	if (!attached_ || !e || !e->getFrame() || shownQuestion())
		return Opened::Nothing;
	// The number of touches before the attempt, compared at the end to tell Tried from Nothing.
	const std::size_t touches = touched_.size();
	const EditorViews& ui = e->views();
	bool opened = false;
	switch (overlay)
	{
	case Overlay::OptionsFactoryReset:
		opened = showPage(PageButton::Options) && askFactoryReset() && shownQuestion();
		break;
	case Overlay::FirmwareFactoryReset:
		opened = showPage(PageButton::Firmware) && askFirmwareFactoryReset() && shownQuestion();
		break;
	case Overlay::InputReset:
		opened = showPage(PageButton::Editor) && askInputReset() && shownQuestion();
		break;
	case Overlay::Overwrite:
		opened = showPage(PageButton::Snapshots) && overwriteSnapshot(n);
		break;
	case Overlay::Delete:
		opened = showPage(PageButton::Snapshots) && deleteSnapshot(n) && shownQuestion();
		break;
	case Overlay::NameDialog:
		opened = showPage(PageButton::Snapshots) && nameSnapshot(n);
		break;
	case Overlay::ModeMenu:
	{
		if (!showPage(PageButton::Editor))
			break;
		// Odd: the output's behaviour picker where it is shown, else its
		// function picker.
		const int output = n / 2 % 3;
		// n = 5 gives output 5 / 2 % 3 = 2 and, being odd, its behaviour picker; n = 4 gives the
		// function picker of the same output.
		auto* picker = n % 2
		                   ? editor_test::pageControl<QVOpenTileSelector>(*e, ControlTag::kBehaviour, output)
		                   : nullptr;
		// Also covers a picker that was not found, as null does not count as shown.
		if (!shownInWindow(picker))
			picker = editor_test::pageControl<QVOpenTileSelector>(*e, ControlTag::kFunction, output);
		opened = picker && click(picker) && ui.openPopup;
		break;
	}
	case Overlay::PedalTypePicker:
	{
		auto* picker = showPage(PageButton::Editor)
		                   ? editor_test::pageControl<QVOpenTileSelector>(*e, ControlTag::kPedalType)
		                   : nullptr;
		opened = picker && click(picker) && ui.pedalTypePopup;
		break;
	}
	case Overlay::ColourChooser:
	{
		// It opens under the mouse.
		FirmwareUpdater* page = showPage(PageButton::Firmware) ? ui.firmwarePage : nullptr;
		ColorChooser* chooser = page ? page->colourChooser : nullptr;
		if (!chooser || firmware_->active() || !shownInWindow(chooser) || !chooser->getMouseEnabled())
			break;
		// Hovering is no press, so the release of a held button and the touch, which pressAt()
		// would see to, are done by hand.
		release();
		touch();
		paint();
		CPoint at = centreOf(chooser);
		e->getFrame()->platformOnMouseMoved(at, CButtonState());
		opened = chooser->isOpen();
		break;
	}
	case Overlay::TransformerPopup:
	{
		OXC_Transformer* page = showPage(PageButton::Transformer) ? ui.transformerPage : nullptr;
		// Odd takes the target's picker, even the source's.
		CView* picker = page ? (n % 2 ? page->targetTypeSelector : page->sourceTypeSelector) : nullptr;
		opened = picker && click(picker) && ui.transformerPage && ui.transformerPage->openSelector;
		break;
	}
	case Overlay::Keyboard:
	{
		if (!showPage(PageButton::Editor))
			break;
		// Collected afresh at each call, because choosing a pedal or a mode lays the page out
		// again and may replace its views; the picker below is looked up anew for the same reason.
		const auto icons = [&] {
			std::vector<CView*> shown;
			for (CView* view : editor_test::windowViews(*e))
				if (dynamic_cast<KeyboardIcon*>(view) && shownInWindow(view) && view->getMouseEnabled())
					shown.push_back(view);
			return shown;
		};
		const auto picker = [&] {
			return editor_test::pageControl<QVOpenTileSelector>(*e, ControlTag::kFunction, n % 3);
		};
		// Whether the output's picker lists "Keypress" and takes clicks now; a pedal kind without
		// that mode gives false.
		const auto offered = [&] {
			for (const QVTileChoice* tile = picker() ? picker()->firstChoice : nullptr; tile;
			     tile = tile->next)
				if (tile->value == kKeypressMode)
					return shownInWindow(picker()) && picker()->getMouseEnabled();
			return false;
		};
		// Without a keystroke output, one is made: a footswitch chosen
		// where the jack has another kind (its tile clicked), "Keypress"
		// picked on an output, and the page laid out for each.
		auto* kinds = editor_test::pageControl<PedSelector>(*e, ControlTag::kPedalKind);
		if (icons().empty() && !offered() && kinds && shownInWindow(kinds) && kinds->getMouseEnabled())
		{
			// The hit boxes are read after a paint, so that they match the picture the user would
			// click on.
			paint();
			CRect r = kinds->hitBoxes[kPedalFootswitch];
			kinds->translateToGlobal(r);
			CPoint at = r.getCenter();
			pressAt(at);
			e->getFrame()->platformOnMouseUp(at, CButtonState(kLButton));
			advance(300);
		}
		if (icons().empty())
		{
			if (!offered())
				break;
			release();
			touch();
			if (!editor_test::chooseInPicker(*e, *picker(), kKeypressMode))
				break;
			advance(200);
		}
		const std::vector<CView*> shown = icons();
		opened =
		    !shown.empty() && click(shown[static_cast<std::size_t>(n) % shown.size()]) && ui.keyboardView;
		break;
	}
	case Overlay::Count:
		break;
	}
	// The touches made on the way, such as a click on the page bar, are what the comparison finds.
	if (!opened)
		return touched_.size() != touches ? Opened::Tried : Opened::Nothing;
	// Remembered for answerOverlay(), which asks overlaySpot() for the same overlay and the same
	// choice.
	overlay_ = overlay;
	overlayChoice_ = n;
	// Its parts are placed as it paints.
	paint();
	// Both spots are kept from the moment of opening, so that a later click can land where a
	// button was after the overlay has gone.
	okSpot_ = overlaySpot(true);
	cancelSpot_ = overlaySpot(false);
	return Opened::Yes;
}

// The place to click to accept (or to choose something in) the remembered overlay, or to close it;
// nullopt when the overlay or the control is no longer in sight.
std::optional<CPoint> SequenceRig::overlaySpot(bool ok)
{
	Editor* e = attached_ ? editor() : nullptr;
	if (!e || !overlay_)
		return std::nullopt;
	const EditorViews& ui = e->views();
	const auto spotOf = [](const CView* view) {
		return shownInWindow(view) ? std::optional<CPoint>(centreOf(view)) : std::nullopt;
	};
	// The n-th of the shown views in `container` that `pick` takes.
	const auto nth = [&](const CView* container, const std::function<bool(const CView*)>& pick) {
		// Picks by overlayChoice_ modulo the number of matches: choice 7 among 5 tiles is the
		// third, index 2.
		std::vector<const CView*> found;
		for (CView* view : editor_test::windowViews(*e))
			if (container && container->asViewContainer() && pick(view) && shownInWindow(view) &&
			    container->asViewContainer()->isChild(view, true))
				found.push_back(view);
		return found.empty() ? std::nullopt
		                     : spotOf(found[static_cast<std::size_t>(overlayChoice_) % found.size()]);
	};
	const auto tile = [](const CView* view) { return dynamic_cast<const QVSelectorTile*>(view) != nullptr; };
	switch (*overlay_)
	{
	case Overlay::NameDialog:
		return ui.nameDialog ? spotOf(ok ? static_cast<CView*>(ui.nameDialog->okButton)
		                                 : static_cast<CView*>(ui.nameDialog->cancelButton))
		                     : std::nullopt;
	case Overlay::ModeMenu:
		// A grid has no cancel button; a click on the picker that opened it stands in for one.
		return ui.openPopup ? (ok ? nth(ui.openPopup, tile) : spotOf(ui.openPopup->opener)) : std::nullopt;
	case Overlay::PedalTypePicker:
		return ok ? nth(ui.pedalTypePopup, tile)
		          : spotOf(editor_test::pageControl<QVOpenTileSelector>(*e, ControlTag::kPedalType));
	case Overlay::TransformerPopup:
	{
		QVTileSelector* grid = ui.transformerPage ? ui.transformerPage->openSelector : nullptr;
		return grid ? (ok ? nth(grid, tile) : spotOf(grid->opener)) : std::nullopt;
	}
	case Overlay::ColourChooser:
	{
		const ColorChooser* chooser = ui.firmwarePage ? ui.firmwarePage->colourChooser : nullptr;
		if (!chooser || !chooser->isOpen() || !shownInWindow(chooser))
			return std::nullopt;
		// A swatch, or beside the chooser.
		CRect r =
		    ok ? chooser->swatches[static_cast<std::size_t>(overlayChoice_) % std::size(chooser->swatches)]
		       : chooser->getViewSize();
		if (ok)
			chooser->translateToGlobal(r);
		return ok ? r.getCenter() : CPoint(r.left - 4, r.top + r.getHeight() / 2);
	}
	case Overlay::Keyboard:
		// The inequality covers both cases: with `ok` it takes the controls that are not the close
		// button, without it the close button alone.
		return nth(ui.keyboardView, [ok](const CView* view) {
			const auto* control = dynamic_cast<const CControl*>(view);
			return control && (control->getTag() == ControlTag::kCloseKeyboard) != ok;
		});
	// The remaining overlays are the questions, which share one kind of box with its two buttons.
	default:
	{
		QVConfirmation* question = shownQuestion();
		return question ? spotOf(ok ? question->okButton : question->cancelButton) : std::nullopt;
	}
	}
}

// Answers the remembered overlay by button, by Escape, or by a click where a button was when it
// opened. True says that the input was given, not that something took it.
bool SequenceRig::answerOverlay(Answer answer)
{
	Editor* e = attached_ ? editor() : nullptr;
	if (!e || !e->getFrame() || !overlay_)
		return false;
	QVConfirmation* question = shownQuestion();
	// A handler still set means the question is unanswered. It must be read before the click,
	// since noteAnswer() recognises an answer by the handler's disappearance.
	const bool pending = question && question->onAnswer;
	std::optional<CPoint> at;
	switch (answer)
	{
	case Answer::OK:
	case Answer::Cancel:
		at = overlaySpot(answer == Answer::OK);
		break;
	case Answer::ClickWhereOK:
		// The remembered spot, not the present one: whatever lies there by now gets the click.
		at = okSpot_;
		break;
	case Answer::ClickWhereCancel:
		at = cancelSpot_;
		break;
	default:
		break;
	}
	if (answer == Answer::Escape)
	{
		release();
		touch();
		key(VKEY_ESCAPE);
	}
	else
	{
		if (!at)
			return false;
		// What is there now takes the click: the name dialog's OK starts a
		// capture.
		paint();
		const ConfirmName* dialog = e->views().nameDialog;
		const CView* hit = e->getFrame()->getViewAt(*at, true);
		// Climbs from the view hit towards the dialog's OK and ends at null when the click lands
		// elsewhere, in which case no file name is made and no capture recorded.
		while (hit && dialog && hit != dialog->okButton)
			hit = hit->getParentView();
		const std::string file =
		    dialog && hit && dialog->mode == ConfirmName::kSaveMode && dialog->getFilename()
		        ? std::string(dialog->getFilename()) + ".oxp"
		        : std::string();
		// File name and unit are taken before the press, since the click may close the dialog or
		// change what the window shows.
		const int unit = windowUnit();
		pressAt(*at);
		e->getFrame()->platformOnMouseUp(*at, CButtonState(kLButton));
		if (!file.empty())
			noteCapture(file, unit);
	}
	// A question that was open already is not bound anew; one that this answer brought up is.
	noteQuestion(question != nullptr);
	noteAnswer(question, pending);
	paint();
	return true;
}

// Closes the first pop-up of the table that is open and can be clicked away, and returns which
// one. Several may be open, so a caller wanting them gone calls it again.
std::optional<Overlay> SequenceRig::closePopUp()
{
	Editor* e = attached_ ? editor() : nullptr;
	if (!e || !e->getFrame())
		return std::nullopt;
	const EditorViews& ui = e->views();
	const ColorChooser* chooser = ui.firmwarePage ? ui.firmwarePage->colourChooser : nullptr;
	const std::pair<bool, Overlay> popUps[] = {
	    {ui.keyboardView != nullptr, Overlay::Keyboard},
	    {ui.openPopup != nullptr, Overlay::ModeMenu},
	    {ui.pedalTypePopup != nullptr, Overlay::PedalTypePicker},
	    {ui.transformerPage && ui.transformerPage->openSelector, Overlay::TransformerPopup},
	    {chooser && chooser->isOpen(), Overlay::ColourChooser}};
	for (const auto& [open, popUp] : popUps)
	{
		if (!open)
			continue;
		// overlaySpot() works from these two, so they are pointed at the pop-up found rather than
		// the one last opened by the rig.
		overlay_ = popUp;
		overlayChoice_ = 0;
		if (answerOverlay(Answer::Cancel))
			return popUp;
	}
	return std::nullopt;
}

// Whether Auto Select has a reason to leave the current unit alone now: it is switched off, or the
// user is in the middle of something. The snapshot, transformer and monitor pages are not reasons
// by themselves, but an open transformer grid is, through overlaysSeen_.
bool SequenceRig::selectionBarred() const
{
	Editor* e = attached_ ? editor() : nullptr;
	const EditorViews* ui = e ? &e->views() : nullptr;
	// A press held on the page of a unit that is no longer current was let
	// go by the editor, as the user's release.
	const bool heldOpen = held_ && listedUnit(oxuf.curDevice) == heldTouch_.unit;
	return !oxuf.follow || heldOpen || typing() || !overlaysSeen_.empty() ||
	       (ui && (ui->firmwarePage || ui->routingPage || ui->optionsPage || e->overlays().questionOpen() ||
	               e->jackPage().calibrating()));
}

// Runs once a step and sums up the time since the last check: barred in two steps of three leaves
// barredSome_ true and barredAll_ false.
void SequenceRig::noteSelectionBarred()
{
	const bool barred = selectionBarred();
	barredSome_ = barredSome_ || barred;
	barredAll_ = barredAll_ && barred;
	autoOffAll_ = autoOffAll_ && !oxuf.follow;
}

void SequenceRig::noteSelectionWhileBarred(const std::string& before)
{
	// The list moves the current unit only when it left.
	const std::string now = currentUnitKey();
	// An empty `before` means no unit was current, so gaining one is not a switch. A key no longer
	// in the list means the unit left, and a successor had to be chosen.
	if (!before.empty() && now != before && unitIndexOf(before) >= 0)
		selectedWhileBarred_.push_back({nowMs(), unitWithKey(before), unitWithKey(now)});
}

// Presses the button on a view and returns the spot in `at` for the release. False means that
// nothing was pressed and no touch recorded.
bool SequenceRig::pressOn(CView* view, bool enabled, CPoint& at)
{
	Editor* e = editor();
	if (!attached_ || !e || !e->getFrame() || !shownInWindow(view) || (enabled && !view->getMouseEnabled()))
		return false;
	// What the user sees is painted: views place themselves as they paint.
	paint();
	at = centreOf(view);
	CFrame* frame = e->getFrame();
	// A view over it (a page, the plug-in screen) would take the click.
	const CView* hit = frame->getViewAt(at, true);
	// The view hit may be a part of the wanted one, so its parents count as well.
	while (hit && hit != view)
		hit = hit->getParentView();
	if (!hit && enabled)
		return false;
	pressAt(at);
	return true;
}

// The button goes down at a spot, whatever lies there. A press still held is let go first, as
// there is one mouse; the touch is recorded before the events, while the window still shows what
// the user aimed at.
void SequenceRig::pressAt(CPoint at)
{
	release();
	touchAt(at);
	CFrame* frame = editor()->getFrame();
	// The frame takes milliseconds, so the times between clicks follow world time and not the
	// machine's speed.
	const auto time = static_cast<uint64_t>(worldMicros / 1000);
	frame->platformOnMouseMoved(at, CButtonState());
	frame->platformOnMouseDown(at, CButtonState(kLButton), time);
}

// The notice draws its button instead of holding a view for it, so the click goes to the rectangle
// and not through click(). An empty rectangle means there is no button to press.
bool SequenceRig::closeCrashNotice()
{
	Editor* e = editor();
	CrashNotice* notice = e ? e->views().crashNotice : nullptr;
	if (!attached_ || !notice || !e->getFrame() || !shownInWindow(notice))
		return false;
	// Its Close button is placed as it paints.
	paint();
	CRect r = notice->buttonRect;
	if (r.isEmpty())
		return false;
	notice->translateToGlobal(r);
	CPoint at = r.getCenter();
	pressAt(at);
	e->getFrame()->platformOnMouseUp(at, CButtonState(kLButton));
	return true;
}

// Records that the user acted on what the window shows, for acts that do not go through a spot in
// the window.
void SequenceRig::touch() { touched_.push_back({windowUnit(), oxuf.curJack}); }

// Records whom a click at this spot is meant for: the owner of the pop-up there, else the unit of
// the page there, else the window's unit. These can differ when the current unit has changed under
// an open page.
void SequenceRig::touchAt(CPoint at)
{
	// Brings the list of pop-ups up to date first, so that one opened since the last step is found
	// below.
	noteOverlays();
	Editor* e = editor();
	if (!e || !e->getFrame())
		return touch();
	const CView* hit = e->getFrame()->getViewAt(at, true);
	const EditorViews& ui = e->views();
	// Whether the view hit lies in the given one; a null view holds nothing, so a closed page does
	// not match.
	const auto in = [&](const CView* view) {
		for (const CView* v = hit; v && view; v = v->getParentView())
			if (v == view)
				return true;
		return false;
	};
	// A pop-up comes before the page beneath it, and it counts for the unit and jack it was opened
	// for, even if another unit is current by now.
	for (const OverlaySeen& seen : overlaysSeen_)
		if (in(seen.view))
		{
			touched_.push_back(seen.forUnit);
			return;
		}
	// A page over the jack page is laid out again for the current unit's
	// header at the tick after it.
	const std::pair<const CView*, const std::string*> pages[] = {
	    {ui.routingPage, ui.routingPage ? &ui.routingPage->unit.key() : nullptr},
	    {ui.optionsPage, ui.optionsPage ? &ui.optionsPage->unit.key() : nullptr},
	    {ui.transformerPage, ui.transformerPage ? &ui.transformerPage->rules.rulesUnit.key() : nullptr},
	    {ui.firmwarePage, ui.firmwarePage ? &ui.firmwarePage->shownUnitKey() : nullptr}};
	// The key is null exactly where the page is, and a null page does not match, so the key is not
	// followed then.
	for (const auto& [page, key] : pages)
		if (in(page))
		{
			touched_.push_back({unitWithKey(*key), oxuf.curJack});
			return;
		}
	touch();
}

// Presses a control of the jack page and keeps the button down until release(). `n` wraps: 17 with
// 5 controls takes the one at index 2.
bool SequenceRig::press(int n)
{
	Editor* e = editor();
	CViewContainer* page = e ? e->views().mainContainer : nullptr;
	if (!attached_ || !page || !shownInWindow(page))
		return false;
	std::vector<CView*> controls;
	for (CView* view : editor_test::windowViews(*e))
		if (dynamic_cast<CControl*>(view) && shownInWindow(view) && view->getMouseEnabled() &&
		    page->isChild(view, true))
			controls.push_back(view);
	if (controls.empty())
		return false;
	CView* view = controls[static_cast<std::size_t>(n) % controls.size()];
	if (!pressOn(view, true, heldAt_))
		return false;
	// Set after the press, not before: pressAt() releases what was held and would clear a pointer
	// set earlier. The touch is kept apart so that it survives the clearing of touched_ at a
	// check.
	heldTouch_ = touched_.back();
	held_ = view;
	return true;
}

bool SequenceRig::drag(int dx, int dy)
{
	Editor* e = editor();
	if (!held_ || !attached_ || !e || !e->getFrame())
		return false;
	// The offset adds up over several drags, and release() lets go at the last place reached.
	heldAt_.offset(dx, dy);
	e->getFrame()->platformOnMouseMoved(heldAt_, CButtonState(kLButton));
	return true;
}

// Lets go of a held press and returns whether there was one. Acts that use the mouse call it
// first, so that two presses do not overlap.
bool SequenceRig::release()
{
	if (!held_)
		return false;
	// Cleared even when the view is detached and there is no frame left to tell, so that a press
	// does not outlive its window.
	held_ = nullptr;
	Editor* e = editor();
	const bool asked = shownQuestion();
	if (attached_ && e && e->getFrame())
		e->getFrame()->platformOnMouseUp(heldAt_, CButtonState(kLButton));
	noteQuestion(asked);
	return true;
}

// Clicks one of the controls of the open pages and panels listed here, `n` wrapping around their
// number. The snapshot and firmware pages are left to their own functions, whose acts need further
// records.
bool SequenceRig::clickPageControl(int n)
{
	Editor* e = editor();
	if (!attached_ || !e)
		return false;
	const EditorViews& ui = e->views();
	const CView* const pages[] = {ui.routingPage,  ui.transformerPage, ui.optionsPage,
	                              ui.keyboardView, ui.sysExEditor,     ui.settingsPanel};
	std::vector<CView*> controls;
	for (CView* view : editor_test::windowViews(*e))
		if (dynamic_cast<CControl*>(view) && shownInWindow(view) && view->getMouseEnabled() &&
		    std::any_of(std::begin(pages), std::end(pages), [view](const CView* page) {
			    return page && page->asViewContainer() && page->asViewContainer()->isChild(view, true);
		    }))
			controls.push_back(view);
	return !controls.empty() && click(controls[static_cast<std::size_t>(n) % controls.size()]);
}

// Clicks as clickPageControl() does, and frames what the click queued: with 12 reports before and
// 14 after, the thirteenth and fourteenth are the edit's. step() uses these counts to catch the
// turn in which the link writes them.
bool SequenceRig::clickPageControlBesidePull(int n)
{
	EditBeside edit{windowUnit(), {}, outq.queuedCount(), 0, {}};
	for (const RigUnit& u : units_)
		edit.received.push_back(u.unit() ? u.unit()->received().size() : 0);
	if (!clickPageControl(n))
		return false;
	edit.queuedAfter = outq.queuedCount();
	editBeside_ = edit;
	return true;
}

// Opens a text field with a double click and types one digit, confirming it if asked. The name
// dialog's field is left out, as nameSnapshot() fills that one.
bool SequenceRig::typeIntoField(int n, int digit, bool enter)
{
	Editor* e = editor();
	if (!attached_ || !e || !e->getFrame())
		return false;
	const CView* dialog = e->views().nameDialog;
	std::vector<CTextEdit*> fields;
	for (CView* view : editor_test::windowViews(*e))
		if (auto* field = dynamic_cast<CTextEdit*>(view);
		    field && shownInWindow(field) && field->getMouseEnabled() &&
		    !(dialog && dialog->asViewContainer()->isChild(field, true)))
			fields.push_back(field);
	if (fields.empty())
		return false;
	CTextEdit* field = fields[static_cast<std::size_t>(n) % fields.size()];
	CPoint at;
	// A double click opens the entry.
	if (!pressOn(field, true, at))
		return false;
	CFrame* frame = e->getFrame();
	frame->platformOnMouseUp(at, CButtonState(kLButton));
	// The second press carries the same world time as the first, so the frame sees a double click.
	frame->platformOnMouseDown(at, CButtonState(kLButton), static_cast<uint64_t>(worldMicros / 1000));
	frame->platformOnMouseUp(at, CButtonState(kLButton));
	// Without a platform edit the field took the clicks but opened no entry, and a key would go
	// elsewhere.
	if (!field->getPlatformTextEdit())
		return false;
	// Kept so that an entry left open still has its unit and jack after the next check has cleared
	// the touches.
	typingTouch_ = touched_.back();
	key(0, static_cast<char>('0' + digit % 10));
	return !enter || this->enter();
}

// Whether an entry is open: the focused view is a text field with its platform edit in place.
// Focus alone is not enough.
bool SequenceRig::typing() const
{
	Editor* e = attached_ ? editor() : nullptr;
	auto* field = e && e->getFrame() ? dynamic_cast<CTextEdit*>(e->getFrame()->getFocusView()) : nullptr;
	return field && field->getPlatformTextEdit();
}

// Return in an open entry. The touch comes before the key, while the window still shows what the
// entry is for.
bool SequenceRig::enter()
{
	if (!typing())
		return false;
	touch();
	key(VKEY_RETURN);
	return true;
}

// Sends one key press to the frame. The caller makes sure there is an editor with a frame, as this
// does not test for it.
void SequenceRig::key(unsigned char virt, char character)
{
	VstKeyCode k{};
	k.virt = virt;
	k.character = character;
	editor()->getFrame()->platformOnKeyDown(k);
}

// Names a snapshot and confirms it in one go, handing OK to the dialog directly. The capture is
// recorded before that, so that its baselines predate the save.
bool SequenceRig::captureSnapshot(int name)
{
	if (!nameSnapshot(name))
		return false;
	ConfirmName* dialog = editor()->views().nameDialog;
	noteCapture(std::string(dialog->getFilename()) + ".oxp");
	dialog->valueChanged(dialog->okButton);
	return true;
}

// Opens the name dialog and fills in "Snapshot <n>", leaving it open for the caller to confirm or
// abandon. The editor is fetched anew at each step of the wait.
bool SequenceRig::nameSnapshot(int name)
{
	Editor* e = editor();
	PresetManager* page = e ? e->views().snapshotPage : nullptr;
	if (!page || !click(page->newButton))
		return false;
	// The dialog comes with the editor's next tick.
	for (int t = 0; t < 200 && !(editor() && editor()->views().nameDialog); t += kStepMs)
		step();
	ConfirmName* dialog = editor() ? editor()->views().nameDialog : nullptr;
	if (!dialog || !dialog->nameField || !dialog->okButton)
		return false;
	dialog->nameField->setText(("Snapshot " + std::to_string(name)).c_str());
	return true;
}

bool SequenceRig::confirmName()
{
	Editor* e = editor();
	ConfirmName* dialog = e ? e->views().nameDialog : nullptr;
	if (!dialog || dialog->mode != ConfirmName::kSaveMode || !dialog->okButton || !dialog->getFilename())
		return false;
	// Copied before the click, because the dialog that holds the name may close with it.
	const std::string file = std::string(dialog->getFilename()) + ".oxp";
	const int unit = windowUnit();
	if (!click(dialog->okButton))
		return false;
	noteCapture(file, unit);
	return true;
}

void SequenceRig::noteCapture(const std::string& file) { noteCapture(file, windowUnit()); }

// The baseline a capture is judged against: the files and their stamps, the messages said and the
// reports received so far. A file written or a message shown afterwards then stands out.
void SequenceRig::noteCapture(const std::string& file, int unit)
{
	std::vector<std::size_t> received;
	for (const RigUnit& u : units_)
		received.push_back(u.unit() ? u.unit()->received().size() : 0);
	captures_.push_back({unit, nowMs(), file, snapshotStamps(), said_.size(), std::move(received)});
}

// Draws the parts of the window marked invalid into an offscreen surface, and returns at once when
// there are none. It matters beyond the picture, since views here set their positions and lists
// while drawing.
void SequenceRig::paint()
{
	Editor* e = editor();
	CFrame* frame = e ? e->getFrame() : nullptr;
	if (!attached_ || !frame || frame->getInvalidRects().empty())
		return;
	const CRect size = frame->getViewSize();
	// The surface is kept between paints and made again when the window's size has changed.
	if (!surface_ || surface_->getWidth() != size.getWidth() || surface_->getHeight() != size.getHeight())
		surface_ = COffscreenContext::create(CPoint(size.getWidth(), size.getHeight()));
	if (!surface_)
		return;
	surface_->beginDraw();
	for (const CRect& r : frame->takeInvalidRects())
		frame->platformDrawRect(surface_, r);
	surface_->endDraw();
}

// Clicks one of the four unit icons, the index wrapping by its low two bits (6 is icon 2), whether
// or not it takes the mouse. The unit behind it is looked up before the click, which may change
// the list's current entry.
bool SequenceRig::clickIcon(int i)
{
	Editor* e = editor();
	OndixSelector* chooser = e ? e->views().deviceSelector : nullptr;
	// The icon is drawn for the unit of the list the window shows.
	const int k = listedUnit(i & 3);
	if (!chooser || !clickThrough(chooser->icons[i & 3], false))
		return false;
	iconsClicked_.push_back(k);
	return true;
}

bool SequenceRig::clickJack(int j)
{
	Editor* e = editor();
	OndixDevice* device = e ? e->views().device : nullptr;
	if (!device || !click(device->jacks[j & 3]))
		return false;
	// Tells the checks that a change of jack since the last settle was the user's wish.
	jackChosen_ = true;
	return true;
}

bool SequenceRig::clickCalibrate()
{
	Editor* e = editor();
	return e && click(editor_test::pageControl<QVTextButton>(*e, ControlTag::kCalibrate));
}

bool SequenceRig::clickPage(PageButton page)
{
	Editor* e = editor();
	if (!e)
		return false;
	const EditorViews& ui = e->views();
	const PageBar* bar = ui.pageBar;
	// In the order of PageButton, which indexes it. A bar or page that is not there gives null,
	// and the click then fails.
	CView* const buttons[] = {
	    bar ? bar->editorButton : nullptr,      bar ? bar->routingButton : nullptr,
	    bar ? bar->transformerButton : nullptr, bar ? bar->snapshotButton : nullptr,
	    bar ? bar->optionsButton : nullptr,     ui.midiActivity ? ui.midiActivity->monitorButton : nullptr,
	    bar ? bar->firmwareButton : nullptr,    ui.firmwarePage ? ui.firmwarePage->closeButton : nullptr};
	static_assert(std::size(buttons) == static_cast<std::size_t>(PageButton::Count));
	if (!click(buttons[static_cast<int>(page)]))
		return false;
	// Stays set until a new run starts, so the checks know that a run's missing page was closed by
	// the user.
	userClosedRunPage_ = userClosedRunPage_ || (page == PageButton::FirmwareClose && firmware_->active());
	return true;
}

// The first click opens the chooser, the second takes a swatch. While a firmware run goes on it
// does nothing.
bool SequenceRig::chooseColour(int i)
{
	Editor* e = editor();
	FirmwareUpdater* page = e ? e->views().firmwarePage : nullptr;
	ColorChooser* chooser = page ? page->colourChooser : nullptr;
	CPoint at;
	if (!chooser || firmware_->active() || !pressOn(chooser, true, at))
		return false;
	CFrame* frame = e->getFrame();
	frame->platformOnMouseUp(at, CButtonState(kLButton));
	// Open, it places its swatches as it paints.
	paint();
	CRect r = chooser->swatches[static_cast<std::size_t>(i) % std::size(chooser->swatches)];
	chooser->translateToGlobal(r);
	at = r.getCenter();
	pressAt(at);
	frame->platformOnMouseUp(at, CButtonState(kLButton));
	return true;
}

// The firmware page has one button for both purposes, so its caption decides whether a click would
// apply changes.
bool SequenceRig::clickApplyChanges()
{
	Editor* e = editor();
	FirmwareUpdater* page = e ? e->views().firmwarePage : nullptr;
	return page && page->updateButton && std::strcmp(page->updateButton->text, "Apply Changes") == 0 &&
	       clickUpdate();
}

// Clicks the firmware page's button and, if that starts a run, sets the baselines the run is
// judged by.
bool SequenceRig::clickUpdate()
{
	Editor* e = editor();
	FirmwareUpdater* page = e ? e->views().firmwarePage : nullptr;
	// The unit shown at the last settle becomes the run's target, while pageUnit is the one in the
	// window at this click. Both, and whether a run is going, are read before the click can change
	// them.
	const int shown = shownUnit_;
	const bool runGoing = firmware_->active();
	const int pageUnit = windowUnit();
	if (!page || !click(page->updateButton))
		return false;
	updateClicks_.push_back(pageUnit);
	// A click during a run starts nothing: the run is judged by the click
	// that started it.
	if (runGoing)
		return true;
	updateTarget_ = shown;
	loaderBlocksAtUpdate_ = loaderBlocks();
	receivedAtUpdate_.clear();
	for (const RigUnit& u : units_)
		receivedAtUpdate_.push_back(u.unit() ? u.unit()->received().size() : 0);
	// The updater runs but the rig's platform has not been told: this click started the run. The
	// flags of the run before are cleared before started() hands the new one over.
	if (!firmware_->active() && QV_HID_Firmware_Updater::Get().running())
	{
		userClosedRunPage_ = false;
		rebootsAtRunStart_ = boardReboots();
		runUnitReturned_ = false;
		runUnitUntold_ = false;
		runUnitPulled_ = false;
		noteGreeting(true);
		firmware_->started();
	}
	return true;
}

bool SequenceRig::clickAutoSelect()
{
	Editor* e = editor();
	return e && e->views().pageBar && click(e->views().pageBar->autoButton);
}

// Chooses a function tile without opening the grid, so the picker's state is tested and the touch
// recorded here.
bool SequenceRig::pickFunction(int output, int choice)
{
	Editor* e = editor();
	auto* picker =
	    e ? editor_test::pageControl<QVOpenTileSelector>(*e, ControlTag::kFunction, output) : nullptr;
	if (!attached_ || !picker || !shownInWindow(picker) || !picker->getMouseEnabled() ||
	    picker->choiceCount < 1)
		return false;
	const QVTileChoice* tile = picker->firstChoice;
	// The tiles form a linked list, walked choice % choiceCount links: choice 7 of 3 moves one
	// link, to the second tile.
	for (int i = 0; tile && i < choice % picker->choiceCount; ++i)
		tile = tile->next;
	if (!tile)
		return false;
	release();
	touch();
	return editor_test::chooseInPicker(*e, *picker, static_cast<int>(tile->value));
}

// Clicks a tile of the open grid, including one that takes no mouse, as a user may click on any
// tile in sight.
bool SequenceRig::clickGridTile(int n)
{
	Editor* e = editor();
	CViewContainer* grid = e ? e->views().openPopup : nullptr;
	if (!attached_ || !grid || !shownInWindow(grid))
		return false;
	// The grid places its tiles as it paints.
	paint();
	std::vector<CView*> tiles;
	for (CView* view : editor_test::windowViews(*e))
		if (dynamic_cast<QVSelectorTile*>(view) && shownInWindow(view) && grid->isChild(view, true))
			tiles.push_back(view);
	return !tiles.empty() && clickThrough(tiles[static_cast<std::size_t>(n) % tiles.size()], false);
}

// Selects a row by setting the list's index, wrapped to the entries there are, and returns the
// page for the action that follows. Null means nothing was selected or touched, as with an empty
// list or a question open.
PresetManager* SequenceRig::selectSnapshotRow(int row)
{
	Editor* e = editor();
	PresetManager* page = e ? e->views().snapshotPage : nullptr;
	if (!attached_ || !page || !shownInWindow(page) || !page->list || e->overlays().questionOpen())
		return nullptr;
	// The list reads its folder as it is drawn.
	paint();
	if (page->list->entries.empty())
		return nullptr;
	release();
	touch();
	page->list->selectedIndex = row % static_cast<int>(page->list->entries.size());
	return page;
}

bool SequenceRig::loadSnapshot(int row)
{
	// The name dialog over the page takes the clicks.
	Editor* e = editor();
	if (!e || !e->views().snapshotPage || !e->views().snapshotPage->getMouseEnabled())
		return false;
	PresetManager* page = selectSnapshotRow(row);
	if (!page)
		return false;
	// Recorded before the page acts, so that the file's bytes and the units' counts are those from
	// before the load.
	noteLoad((std::filesystem::path(page->list->folder) / page->selectedFileName()).string());
	page->list->actionCode = PresetList::kLoad;
	page->valueChanged(page->list);
	return true;
}

// Keeps a copy of the file's bytes, so that the load can still be judged if the file is
// overwritten or deleted before the transfer ends. A file that cannot be read leaves them empty.
void SequenceRig::noteLoad(const std::string& file)
{
	LoadAsked load;
	load.unit = windowUnit();
	load.file = file;
	std::ifstream in(load.file, std::ios::binary);
	load.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	for (const RigUnit& u : units_)
		load.received.push_back(u.unit() ? u.unit()->received().size() : 0);
	load.saidBefore = said_.size();
	loads_.push_back(std::move(load));
}

// Double clicks a row in sight. Unlike loadSnapshot() this goes through the mouse, so something
// lying over the list may take the clicks, and then no load is recorded.
bool SequenceRig::doubleClickSnapshotRow(int row)
{
	Editor* e = editor();
	PresetManager* page = e ? e->views().snapshotPage : nullptr;
	PresetList* list = page ? page->list : nullptr;
	if (!attached_ || !list || !shownInWindow(list) || !e->getFrame())
		return false;
	// The list reads its folder and places its rows as it is drawn.
	paint();
	// Whole rows that fit, then those left from the scroll position: height 200 with rows of 30
	// fits 6, and 10 entries scrolled by 7 leave 3. A row height of zero gives none.
	const int fit = list->rowHeight > 0 ? static_cast<int>(list->getHeight() / list->rowHeight) : 0;
	const int shown = std::min(fit, static_cast<int>(list->entries.size()) - list->scrollOffset);
	if (shown < 1)
		return false;
	const int index = row % shown;
	CRect r = list->getViewSize();
	list->translateToGlobal(r);
	// Half a row is added to hit the row's middle and not the line between two.
	CPoint at(r.left + r.getWidth() * 0.3, r.top + (index + 0.5) * list->rowHeight);
	// Only a double click the list takes asks for a load.
	const CView* hit = e->getFrame()->getViewAt(at, true);
	while (hit && hit != list)
		hit = hit->getParentView();
	if (hit && list->getMouseEnabled())
		noteLoad((std::filesystem::path(list->folder) / list->entries[list->scrollOffset + index].fileName)
		             .string());
	CFrame* frame = e->getFrame();
	const auto time = static_cast<uint64_t>(worldMicros / 1000);
	pressAt(at);
	frame->platformOnMouseUp(at, CButtonState(kLButton));
	frame->platformOnMouseDown(at, CButtonState(kLButton), time);
	frame->platformOnMouseUp(at, CButtonState(kLButton));
	return true;
}

// Brings up the question and records the file it is about; the deletion itself needs
// answerQuestion() or answerOverlay().
bool SequenceRig::deleteSnapshot(int row)
{
	PresetManager* page = selectSnapshotRow(row);
	if (!page)
		return false;
	page->list->actionCode = PresetList::kDelete;
	page->valueChanged(page->list);
	noteQuestion(false);
	// The file the question is about, as the page took it.
	char path[kSnapshotPathSize];
	askedToDelete_ = page->asked.path(path, sizeof path) ? path : "";
	// Otherwise an OK to this question could be taken for an overwrite asked earlier and recorded
	// as a capture.
	overwriteAsked_.reset();
	return true;
}

// Brings up the overwrite question. No capture is recorded yet; noteAnswer() does that on OK, with
// the unit and file kept here.
bool SequenceRig::overwriteSnapshot(int row)
{
	PresetManager* page = selectSnapshotRow(row);
	if (!page || !page->selectedFileName())
		return false;
	// Copied before the page acts, so the name does not depend on the list's later state.
	const std::string file = page->selectedFileName();
	page->list->actionCode = PresetList::kOverwrite;
	page->valueChanged(page->list);
	if (!editor()->overlays().questionOpen())
		return false;
	noteQuestion(false);
	overwriteAsked_ = OverwriteAsked{windowUnit(), file};
	return true;
}

// Clicks one of the question's buttons. False when no question is shown or the button cannot be
// clicked.
bool SequenceRig::answerQuestion(bool ok)
{
	QVConfirmation* question = shownQuestion();
	const bool pending = question && question->onAnswer;
	if (!question || !click(ok ? question->okButton : question->cancelButton))
		return false;
	noteAnswer(question, pending);
	// The window paints the answer: the pressed button's flash starts as it
	// is drawn, and the box goes once it has faded.
	paint();
	return true;
}

// Records what an answer sets going. It needs the handler to have been there before the click and
// to be gone now, so a second click on a fading box or a click that missed is not counted again.
void SequenceRig::noteAnswer(QVConfirmation* question, bool pending)
{
	// The box hands its answer on once; its owner keeps it until its flash
	// has faded, so it is there to read.
	if (!question || !pending || question->onAnswer)
		return;
	const bool ok = question->result == QVConfirmation::kResultOK;
	// An overwrite confirmed starts its capture, for the unit whose page
	// asked.
	if (ok && overwriteAsked_)
		noteCapture(overwriteAsked_->file, overwriteAsked_->unit);
	if (ok && questionFor_)
	{
		// The two resets are recognised by words of their question, so a change to those texts
		// must be made here too, or their OK would go unrecorded.
		const std::string message = labelText(question->label);
		const bool factory = message.find("settings on your device") != std::string::npos;
		// Only a reset's OK asks for a reset: a snapshot's overwrite or
		// delete does not.
		if (factory || message.find("settings for this input") != std::string::npos)
		{
			answeredOk_.push_back(*questionFor_);
			std::vector<std::size_t> received;
			for (const RigUnit& u : units_)
				received.push_back(u.unit() ? u.unit()->received().size() : 0);
			confirmed_.push_back({factory, *questionFor_, nowMs(), said_.size(), std::move(received)});
		}
	}
	forgetQuestion();
}

void SequenceRig::forgetQuestion()
{
	questionFor_.reset();
	overwriteAsked_.reset();
}

// The snapshots on disk, sorted so that the order does not depend on the file system. An error
// ends the walk and returns what was found up to there.
std::vector<std::string> SequenceRig::snapshotFiles()
{
	namespace fs = std::filesystem;
	char root[kSnapshotPathSize];
	std::vector<std::string> files;
	std::error_code ec;
	if (!getPresetPath(root, sizeof root))
		return files;
	for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
		if (it->path().extension() == ".oxp")
			files.push_back(it->path().string());
	std::sort(files.begin(), files.end());
	return files;
}

// Inode and time of change together: writing into a file changes its time, replacing it by a
// rename changes its inode. The time is in nanoseconds, so 5 s and 20 ns is 5000000020.
std::map<std::string, SequenceRig::FileStamp> SequenceRig::snapshotStamps()
{
	std::map<std::string, FileStamp> stamps;
	for (const std::string& file : snapshotFiles())
	{
		struct stat st
		{};
		if (::stat(file.c_str(), &st) == 0)
			stamps[file] = {static_cast<std::uint64_t>(st.st_ino),
			                std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
	}
	return stamps;
}

// Collects the messages the window shows, one entry for each appearance, by comparing both message
// lines with how they stood at the last step.
void SequenceRig::noteSaid()
{
	Editor* e = attached_ ? editor() : nullptr;
	const QVNotification* const lines[kMessageLines] = {
	    e && e->views().snapshotPage ? e->views().snapshotPage->notification : nullptr,
	    e ? e->notice().view() : nullptr};
	for (int i = 0; i < kMessageLines; ++i)
	{
		const QVNotification* line = lines[i];
		LineSeen& seen = linesSeen_[i];
		// A line at level 0.1 or below has faded out and counts as gone.
		const bool up = line && line->level > 0.1 && shownInWindow(line);
		const std::string text = up ? labelText(line) : "";
		// A message comes up: another line or text, or the level raised again.
		if (up && (line != seen.line || text != seen.text || line->level > seen.level))
			said_.push_back(text);
		// A line fading from 1.0 to 0.6 says nothing new; back at 1.0 with the same text it is
		// said again. A line that is down is stored at level 0, so its next appearance counts.
		seen = {line, text, up ? line->level : 0.0};
	}
}

// --- hosts

void SequenceRig::reattach()
{
	// The press is let go while the old attachment can still receive it. The same view is then
	// attached again, unlike in reopen(), which makes a new one.
	release();
	noteGreeting(true);
	if (attached_)
		removeView();
	attachView();
}

void SequenceRig::reopen()
{
	release();
	noteGreeting(true);
	if (attached_)
		removeView();
	// The old view is destroyed before the new one is made, so there are not two at a time.
	destroyView();
	createView();
	attachView();
}

// --- time

void SequenceRig::step()
{
	// One slice of the world, in a fixed order: time, pedals and board, the link's turn, the
	// editor's timers, then the notes. The notes come last so that they describe the state the
	// step leaves.
	moveClocks(kStepMs);
	std::erase_if(sweeps_, [&](const Sweep& sweep) { return sweep.untilMs < nowMs(); });
	// A triangle over 400 steps, 4 s, with a report at every other step: 0.5 at step 100, 1.0 at
	// 200, 0.5 again at 300.
	for (Sweep& sweep : sweeps_)
		if (const int at = sweep.steps++ % 400; at % 2 == 0)
			movePedal(sweep.unit, sweep.jack, (at < 200 ? at : 400 - at) / 200.f);
	for (RigUnit& u : units_)
		if (u.board)
		{
			// The board may leave or join the bus by itself as it advances, so the plugged devices
			// are compared before and after.
			const auto before = nbsim::pluggedDevices();
			u.board->advance(kStepMs);
			if (nbsim::pluggedDevices() != before)
				noteBusChange();
		}
	HID_Platform& hid = HID_Platform::Get();
	if (hid.workerRunning())
	{
		// Read before the turn, as the turn may change it; writes are judged only for a turn that
		// began unpaused.
		const bool paused = hid.paused;
		writesBefore_.clear();
		for (const RigUnit& u : units_)
			writesBefore_.push_back(u.unit() ? u.unit()->writesAfterRemoval() : 0);
		// True when the link has dealt with what was queued before the edit and with nothing
		// since, so the edit's reports are next. Once a turn has been recorded, inItsTurn is
		// filled and this stays false.
		const bool editFirst = editBeside_.unit >= 0 && editBeside_.inItsTurn.empty() &&
		                       editBeside_.queuedAfter > editBeside_.queuedBefore &&
		                       outq.settledCount() == editBeside_.queuedBefore;
		std::vector<std::size_t> receivedBefore;
		for (std::size_t k = 0; editFirst && k < units_.size(); ++k)
			receivedBefore.push_back(units_[k].unit() ? units_[k].unit()->received().size() : 0);
		linkTurn();
		// Taken when the whole edit went in this one turn. What a unit had received before is cut
		// off, leaving the reports of the turn itself.
		if (editFirst && outq.settledCount() >= editBeside_.queuedAfter)
			for (std::size_t k = 0; k < units_.size(); ++k)
			{
				std::vector<nbsim::Report> received =
				    units_[k].unit() ? units_[k].unit()->received() : std::vector<nbsim::Report>();
				received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(std::min(
				                                                        receivedBefore[k], received.size())));
				editBeside_.inItsTurn.push_back(std::move(received));
			}
		for (std::size_t k = 0; k < units_.size() && !paused; ++k)
			if (const auto u = units_[k].unit(); u && u->writesAfterRemoval() > writesBefore_[k])
				writesToPulled_ += "unit " + std::to_string(k) + " (" + units_[k].name + ") ";
	}
	// No act of the user comes within the editor's timers: a change of the
	// current unit there is the editor's own.
	const std::string currentBefore = currentUnitKey();
	const bool barredBefore = selectionBarred();
	const auto editedWhileAwaited = [this] {
		Editor* e = attached_ ? editor() : nullptr;
		return e && e->windowState().editedWhileAwaited;
	};
	// The flag is compared around the timers: set before and cleared after means the editor asked
	// for the current unit's page again in this step.
	const bool askAgainDue = editedWhileAwaited();
	loop_.advance(kStepMs);
	if (askAgainDue && attached_ && editor() && !editedWhileAwaited())
		pagesAskedAgain_.push_back(unitWithKey(currentUnitKey()));
	if (barredBefore)
		noteSelectionWhileBarred(currentBefore);
	// While the greeting counts, this moves with the time; afterwards it keeps the last moment the
	// greeting was still going.
	if (oxuf.startupCount != -1)
		greetingLastGoingMs_ = nowMs();
	// Must come before noteSelectionBarred(), which reads the list of pop-ups this brings up to
	// date.
	noteOverlays();
	noteSelectionBarred();
	noteSaid();
	firmware_->resumeWhenDue();
	noteRunUnitBack();
	runWentOn_ = runWentOn_ || firmware_->active();
	// Notes each change of the current unit with the old unit, the new one, and whether the old
	// one had left the list.
	if (const std::string now = currentUnitKey(); now != currentKey_)
	{
		currentChanges_.push_back({unitWithKey(currentKey_), unitWithKey(now), unitIndexOf(currentKey_) < 0});
		currentKey_ = now;
	}
	runUnitUntold_ = runUnitUntold_ || fwf.updatedUnitUntold != 0;
	// A new enumeration means the link has looked at the bus, so the noted change no longer holds
	// back settle().
	if (nbsim::enumerationCount() != scannedEnumerations_)
	{
		scannedEnumerations_ = nbsim::enumerationCount();
		busChanged_ = false;
	}
}

// Notes that the updated board is back, which takes both a reboot since the run started and its
// unit open in the link again. Being open alone would also hold before the reboot.
void SequenceRig::noteRunUnitBack()
{
	if (runUnitReturned_ || updateTarget_ < 0 || !units_[updateTarget_].board ||
	    boardReboots() == rebootsAtRunStart_)
		return;
	for (int i = 0; i < HID_Platform::Get().numDevices; ++i)
		runUnitReturned_ = runUnitReturned_ || unitAt(i) == updateTarget_;
}

// One turn of the link's worker, followed by a look at what it did: which unit sits at which
// location, and which connects arrived.
void SequenceRig::linkTurn()
{
	HID_Platform& hid = HID_Platform::Get();
	// The link writes in the order queued: reports of the view removed first.
	const bool beforeAttach = outq.settledCount() < queuedAtAttach_;
	hid.runTurn();
	// Keeps the location key of each unit seen open, so that unitWithKey() can still name it after
	// it has left. The inner block drops the device lock before unitAt() takes it again.
	for (int i = 0; i < ::kMaxUnits; ++i)
	{
		std::string key;
		{
			auto lock = hid.lockDevices();
			if (const hid_struct* entry = hid.deviceAt(i); entry && entry->open)
				key = entry->location;
		}
		if (const int k = unitAt(i); k >= 0 && !key.empty())
			unitKeys_[key] = k;
	}
	// New units start with nothing counted; the others go on from where the last turn stopped, so
	// a connect is recorded once.
	connectsCounted_.resize(units_.size(), 0);
	for (std::size_t k = 0; k < units_.size(); ++k)
	{
		const auto unit = units_[k].unit();
		const std::vector<nbsim::Report> received = unit ? unit->received() : std::vector<nbsim::Report>();
		// A board's new unit starts its own record.
		std::size_t& counted = connectsCounted_[k];
		counted = std::min(counted, received.size());
		for (; counted < received.size(); ++counted)
			if (received[counted][0] == UnitCommand::kConnect)
			{
				// A connect with 2 in byte 1 is a selection of the unit; the others are recorded
				// too, without that mark. Either kind makes the unit greeted.
				connects_.push_back({nowMs(), static_cast<int>(k), received[counted][1] == 2, beforeAttach});
				units_[k].greeted = true;
			}
	}
}

// A change the link has yet to scan, which also keeps busy() true while scanning is enabled.
void SequenceRig::noteBusChange()
{
	busChanged_ = true;
	noteGreeting();
}

// Notes that the units are due a new greeting. `beyondBus` marks a cause other than a plug or
// pull, such as a reattached view, and holds until the next check.
void SequenceRig::noteGreeting(bool beyondBus)
{
	greeted_ = true;
	greetedBeyondBus_ = greetedBeyondBus_ || beyondBus;
	++greetings_;
}

// Adds up the causes: one noted by the rig, a list generation gone from 3 to 4 and no ended run
// make 2. One plug can count both as noted and as a new list, so this is how many greetings there
// may be.
int SequenceRig::greetingsSinceSettle() const
{
	return greetings_ + static_cast<int>(unitListGeneration() - listAtSettle_) +
	       (firmware_->runsEnded() - runsEndedAtSettle_);
}

bool SequenceRig::unitsGreetedSinceSettle() const
{
	// A unit list the link published after the last settle (a unit it
	// opened late, beside a firmware run) greets the units too.
	return greeted_ || unitListGeneration() != listAtSettle_ || firmware_->runsEnded() != runsEndedAtSettle_;
}

bool SequenceRig::unitsGreetedBeyondBusSinceSettle() const
{
	return greetedBeyondBus_ || firmware_->runsEnded() != runsEndedAtSettle_;
}

// Whether something is still on its way, so that settle() must go on.
bool SequenceRig::busy()
{
	// An answered question goes once its button's flash has faded, and its
	// act is said once the link wrote or dropped it.
	Editor* e = editor();
	if (!outq.empty() || captureSettings || (e && e->overlays().settling()) || !sweeps_.empty())
		return true;
	HID_Platform& hid = HID_Platform::Get();
	// With the worker stopped or paused, nothing would be read or scanned however long one waited,
	// so the units' pending reports do not count.
	if (!hid.workerRunning() || hid.paused)
		return false;
	// The reports of the units the link reads: a unit it did not open (a
	// fifth one) keeps its own.
	for (int i = 0; i < hid.numDevices; ++i)
		if (const int k = unitAt(i); k >= 0 && units_[k].unit()->pendingReports() != 0)
			return true;
	// A change of the bus that the link would scan and has not yet, or a
	// rebuild of its list asked for (a failed firmware run's).
	return (busChanged_ || hid.rebuildRequested) && hid.scanEnabled;
}

// Moves the world on in whole steps, rounding up: 25 ms takes 3 steps. Unlike settle() it does not
// wait for rest.
void SequenceRig::advance(int ms)
{
	for (int t = 0; t < ms; t += kStepMs)
		step();
}

// Lets the link take in a bus change while the editor's timers stand still, so that the editor
// finds the change already made. It stops at the scan or after 20 turns, 200 ms.
void SequenceRig::linkTurnsOnly()
{
	HID_Platform& hid = HID_Platform::Get();
	for (int turn = 0; turn < 20 && busChanged_ && hid.workerRunning(); ++turn)
	{
		moveClocks(kStepMs);
		linkTurn();
		if (nbsim::enumerationCount() != scannedEnumerations_)
		{
			scannedEnumerations_ = nbsim::enumerationCount();
			busChanged_ = false;
		}
	}
}

// Steps until the world has been quiet for 160 ms on end, 16 steps; one busy step starts the count
// again.
bool SequenceRig::settle()
{
	int quiet = 0;
	for (int t = 0; t < kSettleLimitMs; t += kStepMs)
	{
		step();
		quiet = busy() ? 0 : quiet + kStepMs;
		if (quiet >= kQuietMs)
			return true;
	}
	return false;
}

// Ends a round of checks: clears what was judged and takes the state now as the baseline for the
// next. What is still under way, such as a held press or an unread report, is carried over.
void SequenceRig::markChecked()
{
	// An activity whose report the link has read may yet be served: it is
	// held until a selection of its unit follows it, or for long enough.
	const auto served = [&](const Activity& a) {
		// Served by a selection of its unit at or after its time, or given up once it is older
		// than kActivityHeldMs.
		return nowMs() - a.atMs > kActivityHeldMs ||
		       std::any_of(connects_.begin(), connects_.end(), [&](const Connect& c) {
			       return c.selection && c.unit == a.unit && c.atMs >= a.atMs;
		       });
	};
	// The link has taken in what the unit sent, or the unit no longer exists to send it.
	const auto read = [&](const Activity& a) {
		const auto u = a.unit < static_cast<int>(units_.size()) ? units_[a.unit].unit() : nullptr;
		return !u || u->pendingReports() == 0;
	};
	// The order matters: old entries are dropped, then the activities read but not served are
	// moved in, and only then are the read ones erased from activity_. This needs connects_, which
	// is cleared further down.
	heldActivity_.erase(std::remove_if(heldActivity_.begin(), heldActivity_.end(), served),
	                    heldActivity_.end());
	for (const Activity& a : activity_)
		if (read(a) && !served(a))
			heldActivity_.push_back(a);
	activity_.erase(std::remove_if(activity_.begin(), activity_.end(), read), activity_.end());
	// A question the window closed unanswered (its page, unit or view went)
	// is no longer the one a later question or OK would be taken for.
	if (!shownQuestion())
		forgetQuestion();
	touched_.clear();
	pagesAskedAgain_.clear();
	// A press or entry that is still open belongs to the next round as well, so its touch is put
	// back after the clearing.
	if (held_)
		touched_.push_back(heldTouch_);
	if (typing())
		touched_.push_back(typingTouch_);
	iconsClicked_.clear();
	jackChosen_ = false;
	pulled_.clear();
	connects_.clear();
	clearStepRecords();
	greeted_ = false;
	greetedBeyondBus_ = false;
	greetings_ = 0;
	listAtSettle_ = unitListGeneration();
	runsEndedAtSettle_ = firmware_->runsEnded();
	// Without an attached, open window no unit counts as shown, and a click on UPDATE would have
	// no target.
	const bool windowShown = attached_ && editor() && oxuf.editorOpen;
	shownUnit_ = windowShown ? listedUnit(oxuf.curDevice) : -1;
	runWentOn_ = firmware_->active();
	receivedAtSettle_.clear();
	for (const RigUnit& u : units_)
		receivedAtSettle_.push_back(u.unit() ? u.unit()->received().size() : 0);
	snapshotFiles_ = snapshotFiles();
}

bool SequenceRig::firmwareRunActive() const { return firmware_->active(); }

int SequenceRig::firmwareRunsEnded() const { return firmware_->runsEnded(); }

// Blocks the board's loader has written; 0 without a board. clickUpdate() keeps the value at the
// start of a run, to be compared with later.
int SequenceRig::loaderBlocks() const
{
	for (const RigUnit& u : units_)
		if (u.board)
			return u.board->bootLoader()->blocksWritten();
	return 0;
}

// Reboots of the board so far, 0 without one. A run is judged by the difference from its start,
// not by this number itself.
int SequenceRig::boardReboots() const
{
	for (const RigUnit& u : units_)
		if (u.board)
			return u.board->reboots();
	return 0;
}

std::int64_t SequenceRig::nowMs() const { return worldMicros / 1000; }

// The state in one line for the story. The units behind the link's open entries are given by the
// rig's numbers, -1 for an entry that is none of them, while the current unit is given by its
// index in the link's list.
std::string SequenceRig::describe() const
{
	const HID_Platform& hid = HID_Platform::Get();
	std::string text = "open:";
	for (int i = 0; i < hid.numDevices; ++i)
		text += " " + std::to_string(unitAt(i));
	text += "; current unit " + std::to_string(oxuf.curDevice) + ", jack " + std::to_string(oxuf.curJack);
	Editor* e = editor();
	if (!attached_ || !e)
		return text + "; no view attached";
	const EditorViews& ui = e->views();
	const std::pair<const void*, const char*> pages[] = {
	    {ui.routingPage, "routing"}, {ui.transformerPage, "transformer"}, {ui.snapshotPage, "snapshots"},
	    {ui.monitorPage, "monitor"}, {ui.optionsPage, "options"},         {ui.firmwarePage, "firmware"}};
	for (const auto& [page, name] : pages)
		if (page)
			text += std::string("; ") + name + " page";
	if (ui.noDeviceLabel)
		text += "; plug-in screen";
	if (ui.calibrationRange)
		text += "; calibration range";
	if (firmware_->active())
		text += "; firmware run going";
	if (shownQuestion())
		text += "; a question";
	return text;
}

} // namespace seqfuzz
