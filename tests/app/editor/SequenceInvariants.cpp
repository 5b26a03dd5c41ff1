#include "tests/app/editor/SequenceInvariants.h"

#include "app/editor/ControlTags.h"
#include "app/editor/EditorViews.h"
#include "app/editor/FirmwareTexts.h"
#include "app/editor/jackpage/JackPage.h"
#include "app/pages/ConfirmName.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_Options.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QVNotification.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/views/AboutBox.h"
#include "app/views/ColorChooser.h"
#include "app/views/CrashNotice.h"
#include "app/views/CubicCurve.h"
#include "app/views/DeviceIcon.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "app/views/Ped.h"
#include "app/views/SettingsPanel.h"
#include "app/views/TestResultView.h"
#include "app/views/Transpose.h"
#include "core/hid/HID_Platform.h"
#include "core/link/CommandReports.h"
#include "core/link/JackCommands.h"
#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"
#include "core/snapshot/SnapshotCapture.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/snapshot/SnapshotPageListener.h"
#include "core/state/ModelTable.h"
#include "core/state/SharedState.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVButtonAndText.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTextLabel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>

using namespace VSTGUI;

namespace seqfuzz {

namespace {

std::string number(int n) { return std::to_string(n); }

// Auto Select's quiet period once the window is open, and the time within
// which a unit whose switch was pressed is shown (that, and a tick's slack).
constexpr std::int64_t kOpenQuietMs = 500;
constexpr std::int64_t kSwitchShownMs = kOpenQuietMs + 100;
// The shortest time from a selection to the next automatic one, on the
// link's clock: the quiet period less a tick and the link's turns by which
// the first selection's connect may have waited behind other reports.
constexpr std::int64_t kQuietPeriodMs = kOpenQuietMs - 100;
// Activities at a unit no further apart than this are a pedal moving all
// along to Auto Select (short of a quiet period); such a unit is served
// within two quiet periods, a tick and the answer to a selection.
constexpr std::int64_t kMovingGapMs = kQuietPeriodMs;
constexpr std::int64_t kServedWithinMs = 2 * kOpenQuietMs + 150;

// The longest a firmware run, or the window's wait for its rebooted unit,
// may go on.
constexpr std::int64_t kWaitLimitMs = 100000;

// The time-out of a capture without memory reports, and a tick.
constexpr std::int64_t kCaptureDueMs = 5000 + 100;

// The view is shown and nothing covers its centre: the frame gives a click
// there to it.
bool inSight(Editor& e, const CView* view)
{
	if (!shownInWindow(view) || !e.getFrame())
		return false;
	CRect r = view->getViewSize();
	view->translateToGlobal(r);
	const CView* hit = e.getFrame()->getViewAt(r.getCenter(), true);
	while (hit && hit != view)
		hit = hit->getParentView();
	return hit != nullptr;
}

// The model in the header the unit holds, -1 when there is none.
int modelOfUnit(const SequenceRig& rig, int k)
{
	if (k < 0)
		return -1;
	const auto unit = rig.units()[k].unit();
	const std::vector<std::uint8_t> image = unit ? unit->image() : std::vector<std::uint8_t>();
	return image.size() > 2 ? image[2] & 0x0F : -1;
}

// The window can be read: a view attached, its editor open, no firmware run
// going (the unit is away, the reports are dropped meanwhile).
bool windowSettled(const SequenceRig& rig)
{
	const HID_Platform& hid = HID_Platform::Get();
	return rig.viewAttached() && rig.editor() && oxuf.editorOpen && !rig.firmwareRunActive() &&
	       !hid.expectingReboot && !fwf.updateRunning;
}

// The chooser's mark, the unit picture and the current unit name the same
// unit, and every icon shown is that of the unit at its index, so that its
// click reaches it.
std::string oneCurrentUnit(const SequenceRig& rig)
{
	const int n = HID_Platform::Get().numDevices;
	if (!windowSettled(rig) || n < 1)
		return {};
	Editor& e = *rig.editor();
	const int current = oxuf.curDevice;
	if (current < 0 || current >= n)
		return "the current unit " + number(current) + " is not one of the " + number(n) + " units open";
	const OndixSelector* chooser = e.views().deviceSelector;
	if (chooser && chooser->current != current)
		return "the chooser marks unit " + number(chooser->current) + ", the current unit is " +
		       number(current);
	const int model = modelOfUnit(rig, rig.unitAt(current));
	if (const OndixDevice* picture = e.views().device; picture && picture->header.modelType() != model)
		return "the unit picture shows model " + number(picture->header.modelType()) + ", the current unit " +
		       number(current) + " is " + rig.unitName(rig.unitAt(current));
	for (int i = 0; chooser && i < 4; ++i)
	{
		const DeviceIcon* icon = chooser->icons[i];
		const bool wanted = n >= 2 && i < n;
		if (shownInWindow(icon) != wanted)
			return "icon " + number(i) + (wanted ? " is hidden" : " is shown") + " with " + number(n) +
			       " units open";
		if (!wanted)
			continue;
		const int k = rig.unitAt(i);
		if ((icon->unitByte & 0x0F) != modelOfUnit(rig, k))
			return "icon " + number(i) + " shows model " + number(icon->unitByte & 0x0F) +
			       ", the unit there is " + rig.unitName(k);
		if (icon->selected != (i == current))
			return "icon " + number(i) + (icon->selected ? " is underlined" : " is not underlined") +
			       ", the current unit is " + number(current);
	}
	return {};
}

// Commands a unit received since it was last plugged.
std::vector<int> commandsSincePlug(const RigUnit& u)
{
	std::vector<int> codes;
	const auto unit = u.unit();
	if (!unit)
		return codes;
	const std::vector<nbsim::Report> received = unit->received();
	for (std::size_t i = unit.get() == u.pluggedBack ? u.receivedAtPlug : 0; i < received.size(); ++i)
		codes.push_back(received[i][0]);
	return codes;
}

// Every unit the link holds open has been connected (command 1) since it
// was last released (command 0) or plugged.
// Narrowed: a unit sent to its boot loader (command 224) is on its way off
// the bus; the unit a recovery awaits gets that command alone when it
// appears (the link's notice for an awaited unit sends nothing else).
std::string openUnitsConnected(const SequenceRig& rig)
{
	const HID_Platform& hid = HID_Platform::Get();
	if (!rig.viewAttached() || hid.paused)
		return {};
	for (int i = 0; i < hid.numDevices; ++i)
	{
		const int k = rig.unitAt(i);
		if (k < 0)
			continue;
		bool connected = false;
		for (int code : commandsSincePlug(rig.units()[k]))
			connected = code == UnitCommand::kConnect || code == UnitCommand::kProgramButton ||
			            (connected && code != UnitCommand::kRelease);
		if (!connected)
			return rig.unitName(k) + " at index " + number(i) + " has had no connect since its last release";
	}
	return {};
}

// The unit picture's jack view j, when the picture is there.
const CView* jackView(Editor& e, int j) { return e.views().device ? e.views().device->jacks[j] : nullptr; }

// The calibration locks the pedal-kind picker, SENSE, the unit chooser and
// the unit picture's jacks (the picture takes no clicks of its own): only
// while CALIBRATE is shown and on, so that the user can end it. While no unit
// is connected the plug-in screen covers the jack page and nothing of it is
// shown, the range neither; plugging a unit is then the way out.
std::string calibrationCanEnd(const SequenceRig& rig)
{
	if (!windowSettled(rig) || !rig.editor()->windowState().connectedState)
		return {};
	Editor& e = *rig.editor();
	const auto* calibrate = editor_test::pageControl<QVTextButton>(e, ControlTag::kCalibrate);
	const bool on = calibrate && calibrate->getValue() >= 0.5f;
	if (on && calibrate->isVisibleFlag() && calibrate->getMouseEnabled())
		return {};
	if (e.views().calibrationRange)
		return std::string("the calibration range is shown while CALIBRATE is ") +
		       (calibrate && calibrate->isVisibleFlag() ? "off" : "hidden");
	const std::pair<const char*, const CView*> locked[] = {
	    {"the pedal-kind picker", editor_test::listedControl<CView>(e, "pedSelector")},
	    {"SENSE", editor_test::listedControl<CView>(e, "sensingButton")},
	    {"the unit chooser", e.views().deviceSelector},
	    {"jack 0", jackView(e, 0)},
	    {"jack 1", jackView(e, 1)},
	    {"jack 2", jackView(e, 2)},
	    {"jack 3", jackView(e, 3)}};
	for (const auto& [name, view] : locked)
		if (view && view->isVisibleFlag() && !view->getMouseEnabled())
			return std::string(name) + " takes no clicks while CALIBRATE is " + (on ? "hidden" : "off");
	return {};
}

// The unit the window shows as current, -1 when it shows none.
int currentUnit(const SequenceRig& rig)
{
	return windowSettled(rig) && HID_Platform::Get().numDevices > 0 ? rig.unitAt(oxuf.curDevice) : -1;
}

// The unit the window shows as current, also while a firmware run goes on
// whose page the user closed: the window is the user's again, on the list
// the run holds. -1 when it shows none.
int unitInWindow(const SequenceRig& rig)
{
	if (windowSettled(rig) || !rig.firmwareRunActive() || !rig.userClosedRunPage())
		return currentUnit(rig);
	return rig.viewAttached() && rig.editor() && oxuf.editorOpen ? rig.listedUnit(oxuf.curDevice) : -1;
}

// The window's jack is the jack the current unit has selected: what the
// jack page shows and edits is what the unit applies them to.
std::string jackAgrees(const SequenceRig& rig)
{
	const int k = currentUnit(rig);
	if (k < 0 || !rig.editor()->windowState().connectedState)
		return {};
	const auto unit = rig.units()[k].unit();
	if (unit && unit->selectedJack() != oxuf.curJack)
		return "the window shows jack " + number(oxuf.curJack) + ", " + rig.unitName(k) + " has jack " +
		       number(unit->selectedJack()) + " selected";
	return {};
}

// The unit calibrates: its last command 5 is on, and the pedal of that jack
// has not left since (a unit ends a calibration without its pedal itself).
bool calibrates(const SequenceRig& rig, int k)
{
	const auto unit = rig.units()[k].unit();
	if (!unit)
		return false;
	const std::vector<nbsim::Report> received = unit->received();
	// A unit plugged back was off the bus, unpowered: what it was told
	// before no longer runs.
	const RigUnit& u = rig.units()[k];
	const std::size_t since = u.pluggedBack == unit.get() ? u.receivedAtPlug : 0;
	for (std::size_t i = received.size(); i-- > since;)
	{
		if (received[i][0] != JackCommand::kCalibrate)
			continue;
		float value = 0;
		std::memcpy(&value, received[i].data() + 4, sizeof value);
		const auto ended = std::any_of(
		    rig.pedalsGone().begin(), rig.pedalsGone().end(), [&](const SequenceRig::PedalGone& gone) {
			    return gone.unit == k && gone.jack == received[i][1] && gone.received > i;
		    });
		return value >= 0.5f && !ended;
	}
	return false;
}

// A unit calibrates only while it is the current unit and the window shows
// CALIBRATE on with the range; and the window shows that only while the
// current unit calibrates.
// Narrowed: while a firmware run goes, its own unit is left out: the run
// sends it to its boot loader (command 224), which ends a calibration going
// when UPDATE was clicked; a simulated unit without a boot loader stays and
// keeps its record of commands. The window shows no unit meanwhile, so no
// other unit may calibrate, unless the user closed the run's page and went
// on with the window.
std::string calibrationAtItsUnit(const SequenceRig& rig)
{
	const int current = unitInWindow(rig);
	bool shownOn = false;
	if (current >= 0)
	{
		Editor& e = *rig.editor();
		const auto* calibrate = editor_test::pageControl<QVTextButton>(e, ControlTag::kCalibrate);
		shownOn = calibrate && calibrate->getValue() >= 0.5f && shownInWindow(calibrate) &&
		          e.views().calibrationRange && shownInWindow(e.views().mainContainer);
	}
	for (std::size_t k = 0; k < rig.units().size(); ++k)
	{
		const RigUnit& u = rig.units()[k];
		if (!u.plugged() || (rig.firmwareRunActive() && static_cast<int>(k) == rig.updateTarget()))
			continue;
		const bool calibrating = calibrates(rig, static_cast<int>(k));
		if (calibrating && static_cast<int>(k) != current)
			return rig.unitName(static_cast<int>(k)) + " calibrates, the window shows " +
			       (current < 0 ? std::string("no unit") : rig.unitName(current));
		if (calibrating && !shownOn)
			return rig.unitName(static_cast<int>(k)) + " calibrates, the window shows no calibration";
		if (!calibrating && shownOn && static_cast<int>(k) == current)
			return "the window shows a calibration, " + rig.unitName(current) + " was told none";
	}
	return {};
}

// A unit streams its MIDI only while the monitor page shows it.
std::string streamsWhileShown(const SequenceRig& rig)
{
	const int current = unitInWindow(rig);
	const bool monitorShown = current >= 0 && shownInWindow(rig.editor()->views().monitorPage);
	for (std::size_t k = 0; k < rig.units().size(); ++k)
	{
		const auto unit = rig.units()[k].unit();
		std::uint64_t sent = 0;
		if (!unit || !rig.units()[k].plugged() || !unit->monitoring(sent))
			continue;
		if (!monitorShown || static_cast<int>(k) != current)
			return rig.unitName(static_cast<int>(k)) + " streams its MIDI, the monitor page shows " +
			       (monitorShown ? rig.unitName(current) : std::string("nothing"));
	}
	return {};
}

// The pedal picture's read-outs start empty for each unit and jack shown,
// and stay so until that jack's pedal sends something: another jack's
// values never show there.
std::string readOutsOfTheShownJack(const SequenceRig& rig, InvariantMemory& memory)
{
	const int k = currentUnit(rig);
	if (k != memory.shownUnit || oxuf.curJack != memory.shownJack)
	{
		memory.shownUnit = k;
		memory.shownJack = oxuf.curJack;
		memory.pedalReportsWhenShown = k < 0 ? 0 : rig.pedalReports(k, oxuf.curJack);
		// The report that made Auto Select show the jack counts as its own.
		if (memory.pedalReportsWhenShown > 0)
			--memory.pedalReportsWhenShown;
	}
	if (k < 0 || rig.pedalReports(k, oxuf.curJack) != memory.pedalReportsWhenShown)
		return {};
	for (const CView* view : editor_test::windowViews(*rig.editor()))
		if (const auto* pedal = dynamic_cast<const Ped*>(view); pedal && shownInWindow(pedal))
			for (const auto& text : pedal->readOuts)
				if (text[0] != '\0')
					return "the pedal picture reads \"" + std::string(text) + "\" on jack " +
					       number(oxuf.curJack) + " of " + rig.unitName(k) +
					       ", whose pedal has sent nothing since it was shown";
	return {};
}

// Commands `code` a unit received since the last settle.
int receivedSinceSettle(const SequenceRig& rig, int k, int code)
{
	const auto unit = rig.units()[k].unit();
	if (!unit)
		return 0;
	const std::vector<nbsim::Report> received = unit->received();
	return static_cast<int>(std::count_if(
	    received.begin() + static_cast<std::ptrdiff_t>(std::min(rig.receivedAtSettle(k), received.size())),
	    received.end(), [code](const nbsim::Report& r) { return r[0] == code; }));
}

// The activities at the unit since the last settle, and one more when
// activity of an earlier step at it may still be served: Auto Select holds
// a unit once, whatever was done at it meanwhile, and selects it once.
int activityAt(const SequenceRig& rig, int k)
{
	const auto at = [k](const SequenceRig::Activity& a) { return a.unit == k; };
	const auto& activity = rig.activitySinceSettle();
	const auto& held = rig.activityHeld();
	return static_cast<int>(std::count_if(activity.begin(), activity.end(), at)) +
	       (std::any_of(held.begin(), held.end(), at) ? 1 : 0);
}

// The index at which the unit is open in the link's list, -1 when it is not.
int indexOfUnit(const SequenceRig& rig, int k)
{
	for (int i = 0; k >= 0 && i < HID_Platform::Get().numDevices; ++i)
		if (rig.unitAt(i) == k)
			return i;
	return -1;
}

// The snapshot loads a unit received since the last settle: each ends with
// a connect right after its last jack's pages and per-jack bytes.
int loadsEndedSinceSettle(const SequenceRig& rig, int k)
{
	const auto unit = rig.units()[k].unit();
	if (!unit)
		return 0;
	const std::vector<nbsim::Report> received = unit->received();
	int loads = 0;
	for (std::size_t i = std::max<std::size_t>(rig.receivedAtSettle(k), 1); i < received.size(); ++i)
		loads += received[i][0] == UnitCommand::kConnect && received[i - 1][0] == ReportCode::kPerJack;
	return loads;
}

// Auto Select makes a unit current only for what was done at it during the
// step (a pedal moved, a switch pressed, a pedal sensed that may be
// followed) or held from an earlier step's quiet period, on a jack one of
// them named; and it answers each of them once:
// a unit receives no more connects (command 1) than there were activities
// at it, clicks on its icon and snapshot loads it took, and no more jack
// selections (command 76) than there were activities at it and acts of the
// user on its page. Its answers to those commands select nothing.
// A step in which every open unit was greeted again (the bus changed, the
// link published a new list, the view was attached again, a firmware run
// started or ended) allows each greeting's own commands: command 1 to each
// unit, command 76 to the current one.
std::string selectedByActivity(const SequenceRig& rig)
{
	const auto& activity = rig.activitySinceSettle();
	const auto& icons = rig.iconsClickedSinceSettle();
	const auto& touched = rig.touchedSinceSettle();
	const int greetings = rig.unitsGreetedSinceSettle() ? rig.greetingsSinceSettle() : 0;
	const int current = currentUnit(rig);
	for (int k = 0; k < static_cast<int>(rig.units().size()); ++k)
	{
		const int iconClicks = static_cast<int>(std::count(icons.begin(), icons.end(), k));
		const int pageActs = static_cast<int>(std::count_if(
		    touched.begin(), touched.end(), [k](const SequenceRig::Touch& t) { return t.unit == k; }));
		const int connects = receivedSinceSettle(rig, k, UnitCommand::kConnect);
		const int jackSelections = receivedSinceSettle(rig, k, UnitCommand::kSelectJack);
		const int jackChanges = receivedSinceSettle(rig, k, UnitCommand::kJackChanged);
		const int loads = loadsEndedSinceSettle(rig, k);
		// A greeting tells the current unit its jack; a unit that left since
		// the settle may have been the current one of a list published
		// meanwhile (plugged and pulled before the editor's tick), and one
		// made current during the step may have been it at the greeting: by a
		// selection, an icon, or the list itself when the unit shown left or
		// no unit was shown (the plug-in screen: the list's first unit, which
		// Auto Select may leave for another unit's activity in the same step).
		bool stillOpen = false;
		for (int i = 0; i < HID_Platform::Get().numDevices; ++i)
			stillOpen = stillOpen || rig.unitAt(i) == k;
		const auto& selections = rig.connectsSinceSettle();
		const auto& pulled = rig.pulledSinceSettle();
		// The run's unit leaves the bus for its boot loader and comes back,
		// made current by the run's end, whatever is shown once settled.
		const bool runsUnit = k == rig.updateTarget() && rig.runWentOnSinceSettle();
		const bool shownLeft = std::count(pulled.begin(), pulled.end(), rig.shownUnit()) != 0 ||
		                       (rig.shownUnit() == rig.updateTarget() && rig.runWentOnSinceSettle());
		const bool madeCurrent =
		    iconClicks > 0 || shownLeft || runsUnit || rig.shownUnit() < 0 ||
		    std::any_of(selections.begin(), selections.end(),
		                [k](const SequenceRig::Connect& c) { return c.selection && c.unit == k; });
		const int jackGreetings =
		    k == rig.listedUnit(oxuf.curDevice) || k == rig.shownUnit() || madeCurrent || !stillOpen
		        ? greetings
		        : 0;
		if (connects > activityAt(rig, k) + iconClicks + loads + greetings)
			return rig.unitName(k) + " received " + number(connects) + " connects (command 1) for " +
			       number(activityAt(rig, k)) + " activities at it, " + number(iconClicks) +
			       " clicks on its icon, " + number(loads) + " snapshot loads and " + number(greetings) +
			       " greetings";
		// A jack chosen on the unit picture, or followed, is the picture's
		// unit's: no greeting changes the jack. A page asked again for an
		// edit made while it was awaited is that edit's.
		const auto& askedAgain = rig.pagesAskedAgainSinceSettle();
		const int reAsks = static_cast<int>(std::count(askedAgain.begin(), askedAgain.end(), k));
		if (jackChanges > activityAt(rig, k) + pageActs + reAsks)
			return rig.unitName(k) + " received " + number(jackChanges) + " jack changes (command 2) for " +
			       number(activityAt(rig, k)) + " activities at it and " + number(pageActs) +
			       " acts on its picture or page";
		if (jackSelections > activityAt(rig, k) + pageActs + jackGreetings)
			return rig.unitName(k) + " received " + number(jackSelections) +
			       " jack selections (command 76) for " + number(activityAt(rig, k)) + " activities at it, " +
			       number(pageActs) + " acts on its page and " + number(jackGreetings) + " greetings";
	}
	// Narrowed: with units greeted, the current index may name another unit;
	// whether the unit chosen stayed current is *current unit kept*'s.
	const int now = current;
	const int before = rig.shownUnit();
	if (greetings > 0 || now < 0 || before < 0 || now == before ||
	    std::count(icons.begin(), icons.end(), now) != 0)
		return {};
	if (activityAt(rig, now) == 0)
		return rig.unitName(now) + " became current in place of " + rig.unitName(before) +
		       ", with no activity at it and no click on its icon";
	// A jack the unit does not have is not taken: the unit's own is shown.
	const OX_ModelInfo* model = modelInfo(modelOfUnit(rig, now));
	std::set<int> named;
	for (const auto* list : {&activity, &rig.activityHeld()})
		for (const SequenceRig::Activity& a : *list)
			if (a.unit == now && (!model || a.jack < model->jacks))
				named.insert(a.jack);
	if (!named.empty() && touched.empty() && named.count(oxuf.curJack) == 0)
		return rig.unitName(now) + " became current on jack " + number(oxuf.curJack) +
		       ", its activity was on jack " + number(*named.begin()) +
		       (named.size() > 1 ? " and others" : "");
	return {};
}

// A snapshot file goes only when the user deleted that file: the one the
// question was about.
std::string onlyTheAskedFileGoes(const SequenceRig& rig)
{
	const std::vector<std::string> now = SequenceRig::snapshotFiles();
	for (const std::string& file : rig.snapshotFilesAtSettle())
		if (file != rig.askedToDelete() && !std::binary_search(now.begin(), now.end(), file))
			return "the snapshot " + file + " is gone, the question was about " +
			       (rig.askedToDelete().empty() ? std::string("none") : rig.askedToDelete());
	return {};
}

// A jack setting, as the unit receives it: the calibration's own commands
// are left to the calibration's invariant.
bool isJackEdit(int code)
{
	if (code == JackCommand::kCalibrate || code == JackCommand::kCalibrationMin ||
	    code == JackCommand::kCalibrationMax || code == UnitCommand::kMainPageShown)
		return false;
	return (code >= JackCommand::kResetInput && code <= JackCommand::kInstance) ||
	       code == JackCommand::kHiHatEnd;
}

// A setting of the unit as a whole, as it receives it: from the routing and
// transformer pages, the options, the SysEx editor.
// Narrowed: the colour (command 100) is left out: the editor sends it by
// itself after an automatic update.
bool isUnitEdit(int code)
{
	using namespace UnitCommand;
	constexpr int codes[] = {kTransformerChannel,
	                         kLoopUsb,
	                         kSendToTransformer,
	                         kSourceRouting,
	                         kTranspose,
	                         kInputChannel,
	                         kOneChannel,
	                         kLed,
	                         kClassCompliant,
	                         kUsbInterface,
	                         kResolution,
	                         kFilter,
	                         kLedStyle,
	                         ReportCode::kSysExSlot,
	                         ReportCode::kRulesToUnit,
	                         ReportCode::kChannelTransformer};
	return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// An edit lands only on a unit whose page the user acted on in the step (or
// pressed and still holds), and a jack's setting only on the jack shown
// then.
std::string editsLandWhereTaken(const SequenceRig& rig)
{
	const auto& touched = rig.touchedSinceSettle();
	for (std::size_t k = 0; k < rig.units().size(); ++k)
	{
		const auto unit = rig.units()[k].unit();
		if (!unit)
			continue;
		const std::vector<nbsim::Report> received = unit->received();
		const std::size_t from = std::min(rig.receivedAtSettle(static_cast<int>(k)), received.size());
		for (std::size_t i = from; i < received.size(); ++i)
		{
			const int code = received[i][0];
			const bool jackEdit = isJackEdit(code);
			if (!jackEdit && !isUnitEdit(code))
				continue;
			const auto atUnit = [&](const SequenceRig::Touch& t) { return t.unit == static_cast<int>(k); };
			if (std::none_of(touched.begin(), touched.end(), atUnit))
				return rig.unitName(static_cast<int>(k)) + " received setting " + number(code) +
				       ", the user touched no page of it";
			if (jackEdit && std::none_of(touched.begin(), touched.end(), [&](const SequenceRig::Touch& t) {
				    return atUnit(t) && t.jack == received[i][1];
			    }))
				return rig.unitName(static_cast<int>(k)) + " received jack setting " + number(code) +
				       " for jack " + number(received[i][1]) + ", the user touched its page on another jack";
		}
	}
	return {};
}

// The window said a message beginning with `start` since `from` of the
// rig's messages.
bool saidSince(const SequenceRig& rig, std::size_t from, const char* start)
{
	const std::vector<std::string>& said = rig.said();
	for (std::size_t i = from; i < said.size(); ++i)
		if (said[i].rfind(start, 0) == 0)
			return true;
	return false;
}

// Where the unit's jack blocks (the per-jack bytes and the four pages a
// load carries) differ from the file's; empty when they are equal.
std::string jackBlocksDiffer(const nbsim::SimUnit& unit, const std::vector<std::uint8_t>& file)
{
	const OX_ModelInfo* model = modelInfo(unit.config().modelType);
	if (!model)
		return {};
	const std::vector<std::uint8_t> image = unit.image();
	if (file.size() != image.size())
		return "the file has " + number(static_cast<int>(file.size())) + " bytes, the unit's memory " +
		       number(static_cast<int>(image.size()));
	for (int j = 0; j < model->jacks; ++j)
	{
		const int at = nbsim::jackBlockOffset(model->family, j);
		for (int b = 0; b < kJackBlockSize; ++b)
			if (image[at + b] != file[at + b])
				return std::string(b < kPerJackSize ? "per-jack byte " : "page byte ") + number(b) +
				       " of jack " + number(j) + " is " + number(image[at + b]) + ", the file's " +
				       number(file[at + b]);
	}
	return {};
}

// Where the unit's jack blocks and global block differ from the file's;
// empty when they are equal.
std::string imageDiffers(const nbsim::SimUnit& unit, const std::vector<std::uint8_t>& file)
{
	if (std::string differs = jackBlocksDiffer(unit, file); !differs.empty())
		return differs;
	const OX_ModelInfo* model = modelInfo(unit.config().modelType);
	if (!model)
		return {};
	const std::vector<std::uint8_t> image = unit.image();
	const int at = nbsim::globalBlockOffset(model->family);
	for (int b = 0; b < kGlobalBlockSize && at + b < static_cast<int>(image.size()); ++b)
		if (image[at + b] != file[at + b])
			return "global byte " + number(b) + " is " + number(image[at + b]) + ", the file's " +
			       number(file[at + b]);
	return {};
}

// A load's transfer among the reports a unit received from `from` on: its
// first memory page, and the connect that ends it (the record's end for
// either when there is none).
std::pair<std::size_t, std::size_t> transferIn(const std::vector<nbsim::Report>& received, std::size_t from)
{
	std::size_t start = std::min(from, received.size());
	while (start < received.size() && received[start][0] != ReportCode::kMemoryPage)
		++start;
	std::size_t end = start;
	while (end < received.size() && received[end][0] != UnitCommand::kConnect)
		++end;
	return {start, end};
}

// A load keeps a unit's memory whole: once the load the user asked for was
// served, the unit it went to holds the file's jack blocks, unless the unit
// left in the middle and the window said "Load failed".
std::string loadArrivesWhole(const SequenceRig& rig, InvariantMemory& memory)
{
	const std::vector<SequenceRig::LoadAsked>& loads = rig.loadsAsked();
	// Still pending (its file is read at a tick, once the unit's version is
	// known), or nothing new.
	if (memory.loadsJudged == loads.size() || presetFilename[0] != '\0')
		return {};
	const bool one = loads.size() - memory.loadsJudged == 1;
	memory.loadsJudged = loads.size();
	// Narrowed: loads asked in one step are not judged: which file a unit
	// ends with depends on whether the later one replaced the earlier one
	// pending or followed its transfer.
	if (!one)
		return {};
	const SequenceRig::LoadAsked& load = loads.back();
	for (std::size_t k = 0; k < rig.units().size(); ++k)
	{
		const RigUnit& u = rig.units()[k];
		const auto unit = u.unit();
		if (!unit)
			continue;
		const std::vector<nbsim::Report> received = unit->received();
		// The transfer: from its first memory page to the connect that ends it.
		const auto [start, end] = transferIn(received, k < load.received.size() ? load.received[k] : 0);
		if (start == received.size())
			continue;
		// Narrowed: a later edit changes what the load wrote.
		const bool editedSince = std::any_of(
		    received.begin() + static_cast<std::ptrdiff_t>(end), received.end(),
		    [](const nbsim::Report& r) { return isJackEdit(r[0]) || r[0] == UnitCommand::kFactoryReset; });
		const std::string differs = editedSince ? std::string() : imageDiffers(*unit, load.bytes);
		if (differs.empty())
			continue;
		const bool left = !u.plugged() || (u.pluggedBack == unit.get() && u.receivedAtPlug > start);
		if (left && saidSince(rig, load.saidBefore, "Load failed"))
			continue;
		return rig.unitName(static_cast<int>(k)) + " was sent " + load.file +
		       (left ? ", left in the middle and the window said nothing: "
		             : " and holds neither it nor its own image: ") +
		       differs;
	}
	return {};
}

// A capture the user started ends, once its unit answered or its time-out
// passed, in a file written or "Save failed" said where the user looks.
std::string captureEndsSaid(const SequenceRig& rig, InvariantMemory& memory)
{
	const std::vector<SequenceRig::CaptureAsked>& captures = rig.capturesAsked();
	for (; memory.capturesJudged < captures.size(); ++memory.capturesJudged)
	{
		const SequenceRig::CaptureAsked& capture = captures[memory.capturesJudged];
		if (captureSettings && rig.nowMs() - capture.atMs < kCaptureDueMs)
			return {};
		bool written = false;
		for (const auto& [file, stamp] : SequenceRig::snapshotStamps())
		{
			const auto before = capture.filesBefore.find(file);
			written = written || (std::filesystem::path(file).filename() == capture.fileName &&
			                      (before == capture.filesBefore.end() || !(before->second == stamp)));
		}
		if (!written && !saidSince(rig, capture.saidBefore, "Save failed"))
			return "the capture of \"" + capture.fileName + "\" at " +
			       number(static_cast<int>(capture.atMs)) +
			       " ms wrote no file and the window did not say \"Save failed\"";
	}
	return {};
}

// The current unit is a unit, not a place in the list: it changes only by
// the user's choice (a click on its icon), by activity at a unit (Auto
// Select, also when it held that activity over its quiet period) or because
// it left. A unit still open stays current wherever the
// list puts it, with its jack; the unit a firmware run updated is current
// once it is back.
// Narrowed: a board that came back together with another unit of its model
// is told apart from neither (the window says so), and a run's unit pulled
// while the run went on comes back as a unit plugged: the list leaves the
// current unit where it puts it.
std::string currentUnitKept(const SequenceRig& rig, InvariantMemory& memory)
{
	const int now = currentUnit(rig);
	int before = memory.currentUnit;
	const int jackBefore = memory.currentJack;
	memory.currentUnit = now;
	memory.currentJack = oxuf.curJack;
	if (rig.firmwareRunsEnded() != memory.runsEndedForCurrent)
	{
		memory.runsEndedForCurrent = rig.firmwareRunsEnded();
		memory.updatedUnit = rig.updateTarget();
	}
	if (now < 0)
		return {};
	const bool afterRun = memory.updatedUnit >= 0 && indexOfUnit(rig, memory.updatedUnit) >= 0 &&
	                      !rig.runUnitUntold() && !rig.runUnitPulled();
	if (afterRun)
		before = memory.updatedUnit;
	memory.updatedUnit = -1;
	if (before < 0)
		return {};
	const auto& icons = rig.iconsClickedSinceSettle();
	if (std::count(icons.begin(), icons.end(), now) != 0 || activityAt(rig, now) != 0)
		return {};
	if (now == before)
	{
		if (afterRun || jackBefore < 0 || oxuf.curJack == jackBefore || !rig.touchedSinceSettle().empty())
			return {};
		return "the window moved from jack " + number(jackBefore) + " to jack " + number(oxuf.curJack) +
		       " of " + rig.unitName(now) + ", with no act of the user and no activity at it";
	}
	// A unit pulled since and plugged back is a new arrival: it left.
	const auto& pulled = rig.pulledSinceSettle();
	const int at = indexOfUnit(rig, before);
	if (at < 0 || std::count(pulled.begin(), pulled.end(), before) != 0)
		return {};
	// The step may have gone through other units on its way (a unit
	// selected for its activity, then pulled, leaves the list's first unit
	// current), each change with its cause.
	const auto& changes = rig.currentChangesSinceSettle();
	const bool eachHasItsCause =
	    !changes.empty() && changes.front().from == before && changes.back().to == now &&
	    std::all_of(changes.begin(), changes.end(), [&](const SequenceRig::CurrentChange& c) {
		    return c.fromLeft || std::count(pulled.begin(), pulled.end(), c.from) != 0 ||
		           std::count(icons.begin(), icons.end(), c.to) != 0 || activityAt(rig, c.to) != 0;
	    });
	if (eachHasItsCause)
		return {};
	return rig.unitName(now) + " became current in place of " + rig.unitName(before) +
	       (afterRun ? ", which the firmware run updated and" : ",") + " still open at index " + number(at) +
	       ", with no click on its icon and no activity at it";
}

// A selection that no click on its unit's icon and no load's end at it
// explains: Auto Select's.
bool autoSelection(const SequenceRig& rig, const SequenceRig::Connect& c)
{
	const auto& icons = rig.iconsClickedSinceSettle();
	return c.selection && std::count(icons.begin(), icons.end(), c.unit) == 0 &&
	       loadsEndedSinceSettle(rig, c.unit) == 0;
}

// At most one unit is selected per quiet period: a selection (a click on an
// icon, or Auto Select) starts it, and Auto Select takes no activity until it
// has passed, so that two busy units do not take turns; also from one step
// to the next. A connect that no icon click and no load's end explains is
// Auto Select's.
// A greeting's connects (to every unit in one turn) are no selections: a
// selection's carries byte 1 = 2, a greeting's does not. The window's own
// quiet period after it opened holds too: no automatic selection within
// it, but for one the view removed made, written once the link went on.
std::string onePerQuietPeriod(const SequenceRig& rig, InvariantMemory& memory)
{
	std::vector<SequenceRig::Connect> connects;
	for (const SequenceRig::Connect& c : rig.connectsSinceSettle())
		if (c.selection)
			connects.push_back(c);
	for (const SequenceRig::Connect& c : connects)
		if (autoSelection(rig, c) && !c.beforeAttach && c.atMs >= rig.attachedAtMs() &&
		    c.atMs - rig.attachedAtMs() < kOpenQuietMs)
			return rig.unitName(c.unit) + " was selected " +
			       number(static_cast<int>(c.atMs - rig.attachedAtMs())) +
			       " ms after the view was attached, within the window's quiet period of " +
			       number(static_cast<int>(kOpenQuietMs)) + " ms";
	// The last selection of an earlier step comes first.
	if (memory.lastSelection.unit >= 0)
		connects.insert(connects.begin(), memory.lastSelection);
	std::string broken;
	for (std::size_t i = 1; i < connects.size() && broken.empty(); ++i)
	{
		const SequenceRig::Connect& a = connects[i - 1];
		const SequenceRig::Connect& b = connects[i];
		if (autoSelection(rig, b) && loadsEndedSinceSettle(rig, a.unit) == 0 &&
		    b.atMs - a.atMs < kQuietPeriodMs)
			broken = rig.unitName(b.unit) + " was selected " + number(static_cast<int>(b.atMs - a.atMs)) +
			         " ms after " + rig.unitName(a.unit) + ", within one quiet period of " +
			         number(static_cast<int>(kOpenQuietMs)) + " ms";
	}
	// A load's end selects its unit without starting a quiet period.
	for (const SequenceRig::Connect& c : rig.connectsSinceSettle())
		if (c.selection && loadsEndedSinceSettle(rig, c.unit) == 0)
			memory.lastSelection = c;
	return broken;
}

// A question goes with what it belongs to: once settled, no question asked
// on a page over the jack page stays over the window after that page
// closed, and none asked for a unit stays after that unit left the list.
std::string questionGoesWithItsPage(const SequenceRig& rig)
{
	const auto& asked = rig.questionFor();
	if (!rig.viewAttached() || !rig.editor() || !asked || !rig.questionShown())
		return {};
	const EditorViews& ui = rig.editor()->views();
	const std::pair<PageButton, const void*> pages[] = {
	    {PageButton::Firmware, ui.firmwarePage},       {PageButton::Options, ui.optionsPage},
	    {PageButton::Snapshots, ui.snapshotPage},      {PageButton::Routing, ui.routingPage},
	    {PageButton::Transformer, ui.transformerPage}, {PageButton::Monitor, ui.monitorPage}};
	for (const auto& [button, page] : pages)
		if (button == rig.questionPage() && !page)
			return std::string("the question asked on the ") + pageButtonName(button) +
			       " page is still over the window, its page has closed";
	if (asked->unit >= 0 && indexOfUnit(rig, asked->unit) < 0)
		return "the question asked for " + rig.unitName(asked->unit) +
		       " is still over the window, the unit has left";
	return {};
}

// Whatever the user opened over the window goes with what it was opened
// for: once settled, no menu, picker, grid, keyboard, SysEx editor or name
// dialog stays after the view was attached again or made anew, after the
// page over the jack page it was opened on closed, or, once opened for a
// unit (and jack), after the window stopped showing that unit (or jack):
// it left, was pulled and plugged back, or another is shown.
std::string overlayGoesWithItsUnit(const SequenceRig& rig)
{
	if (!rig.viewAttached() || !rig.editor())
		return {};
	for (const SequenceRig::OverlaySeen& seen : rig.overlaysSeen())
	{
		const std::string opened = std::string(seen.name) + " opened for " + rig.unitName(seen.forUnit.unit) +
		                           " jack " + number(seen.forUnit.jack) + " is still over the window";
		if (seen.attachments != rig.attachments())
			return opened + ", the view has been attached again since";
		if (seen.page != PageButton::Editor && rig.pageShown() != seen.page)
			return opened + ", the " + pageButtonName(seen.page) + " page it was opened on has closed";
		if (!seen.unitBound)
			continue;
		const int k = seen.forUnit.unit;
		if (k < 0 || indexOfUnit(rig, k) < 0 || rig.units()[k].replugs != seen.replugs)
			return opened + ", the unit has left";
		if (rig.windowUnit() != k)
			return opened + ", the window shows " + rig.unitName(rig.windowUnit());
		if (seen.jackBound && oxuf.curJack != seen.forUnit.jack)
			return opened + ", the window shows jack " + number(oxuf.curJack);
	}
	return {};
}

// Once settled, a page over the jack page acts for the unit the window
// shows: the routing, transformer and options pages are laid out again for
// the current unit's header (a click on one in between acts for the unit it
// was laid out for).
std::string pagesOfTheUnitShown(const SequenceRig& rig)
{
	if (!windowSettled(rig) || rig.windowUnit() < 0)
		return {};
	const EditorViews& ui = rig.editor()->views();
	const std::pair<PageButton, const std::string*> pages[] = {
	    {PageButton::Routing, ui.routingPage ? &ui.routingPage->unit.key() : nullptr},
	    {PageButton::Transformer, ui.transformerPage ? &ui.transformerPage->rules.rulesUnit.key() : nullptr},
	    {PageButton::Options, ui.optionsPage ? &ui.optionsPage->unit.key() : nullptr}};
	for (const auto& [page, key] : pages)
		if (key && rig.unitWithKey(*key) != rig.windowUnit())
			return std::string("the ") + pageButtonName(page) + " page acts for " +
			       rig.unitName(rig.unitWithKey(*key)) + ", the window shows " +
			       rig.unitName(rig.windowUnit());
	return {};
}

// A reset question answered OK acts where it was asked (its unit receives
// the reset, the input reset on the jack asked for) or is refused and
// said: the window says that the reset was not sent. Judged once its
// answer has settled.
std::string confirmedResetActsOrIsSaid(const SequenceRig& rig, InvariantMemory& memory)
{
	const auto& confirmed = rig.resetsConfirmed();
	for (; memory.resetsJudged < confirmed.size(); ++memory.resetsJudged)
	{
		const SequenceRig::Confirmed& asked = confirmed[memory.resetsJudged];
		const int k = asked.askedFor.unit;
		const auto unit = k >= 0 ? rig.units()[k].unit() : nullptr;
		const std::vector<nbsim::Report> received = unit ? unit->received() : std::vector<nbsim::Report>();
		const std::size_t from = k >= 0 && static_cast<std::size_t>(k) < asked.received.size()
		                             ? std::min(asked.received[k], received.size())
		                             : received.size();
		const bool acted = std::any_of(received.begin() + static_cast<std::ptrdiff_t>(from), received.end(),
		                               [&](const nbsim::Report& r) {
			                               return asked.factoryReset ? r[0] == UnitCommand::kFactoryReset
			                                                         : r[0] == JackCommand::kResetInput &&
			                                                               r[1] == asked.askedFor.jack;
		                               });
		const char* const refusals[] = {Editor::kFactoryResetNotSentText, Editor::kFactoryResetPageClosedText,
		                                JackPage::kInputNotResetText};
		// Said, or still up from an earlier refusal when it was said again.
		bool said = std::any_of(std::begin(refusals), std::end(refusals),
		                        [&](const char* refusal) { return rig.showing(refusal); });
		for (std::size_t i = asked.saidBefore; i < rig.said().size(); ++i)
			said = said ||
			       std::find(std::begin(refusals), std::end(refusals), rig.said()[i]) != std::end(refusals);
		if (!acted && !said)
			return std::string(asked.factoryReset ? "a factory reset" : "an input reset") + " asked for " +
			       rig.unitName(k) + " jack " + number(asked.askedFor.jack) + " was answered OK at " +
			       number(static_cast<int>(asked.atMs)) +
			       " ms; the unit received no reset and the window said nothing of it";
	}
	return {};
}

// The monitor page in sight shows its unit's stream: the unit it shows
// streams its MIDI.
std::string monitorHasItsStream(const SequenceRig& rig)
{
	const int k = currentUnit(rig);
	const QV_MIDI_Monitor* page = k >= 0 ? rig.editor()->views().monitorPage : nullptr;
	if (!page || !inSight(*rig.editor(), page))
		return {};
	const auto unit = rig.units()[k].unit();
	std::uint64_t sent = 0;
	if (unit && !unit->monitoring(sent))
		return "the monitor page shows " + rig.unitName(k) + ", which was not told to stream";
	return {};
}

// The unit received a setting that changes its memory (an edit, a factory
// reset, a load's pages) from report `from` on.
bool changedSince(const RigUnit& u, std::size_t from)
{
	const auto unit = u.unit();
	if (!unit)
		return false;
	const std::vector<nbsim::Report> received = unit->received();
	return std::any_of(received.begin() + static_cast<std::ptrdiff_t>(std::min(from, received.size())),
	                   received.end(), [](const nbsim::Report& r) {
		                   return isJackEdit(r[0]) || isUnitEdit(r[0]) ||
		                          r[0] == UnitCommand::kFactoryReset || r[0] == ReportCode::kMemoryPage ||
		                          r[0] == ReportCode::kGlobalBlock;
	                   });
}

// A load later than the i-th was asked on unit k's page.
bool loadAskedLater(const std::vector<SequenceRig::LoadAsked>& loads, std::size_t i, int k)
{
	return std::any_of(loads.begin() + static_cast<std::ptrdiff_t>(i) + 1, loads.end(),
	                   [k](const SequenceRig::LoadAsked& l) { return l.unit == k; });
}

// A load acts only on the unit whose page took it, wherever the list has put
// that unit since: no other unit receives its pages. And the window says
// it failed only when it did not arrive: not when its unit received the
// whole transfer and holds the file.
std::string loadOnItsUnit(const SequenceRig& rig, InvariantMemory& memory)
{
	const std::vector<SequenceRig::LoadAsked>& loads = rig.loadsAsked();
	if (presetFilename[0] != '\0')
		return {};
	for (; memory.loadsBound < loads.size(); ++memory.loadsBound)
	{
		const SequenceRig::LoadAsked& load = loads[memory.loadsBound];
		const auto askedLater = [&](int k) { return loadAskedLater(loads, memory.loadsBound, k); };
		for (int k = 0; k < static_cast<int>(rig.units().size()); ++k)
		{
			const auto unit = rig.units()[k].unit();
			if (k == load.unit || !unit || askedLater(k))
				continue;
			const std::vector<nbsim::Report> received = unit->received();
			const std::size_t from =
			    static_cast<std::size_t>(k) < load.received.size() ? load.received[k] : received.size();
			if (transferIn(received, from).first < received.size())
				return rig.unitName(k) + " received the load of " + load.file + ", asked on the page of " +
				       rig.unitName(load.unit);
		}
		const auto unit = load.unit >= 0 ? rig.units()[load.unit].unit() : nullptr;
		if (!unit || askedLater(load.unit) || !saidSince(rig, load.saidBefore, "Load failed"))
			continue;
		const std::vector<nbsim::Report> received = unit->received();
		const auto [start, end] = transferIn(received, load.received[load.unit]);
		const bool whole =
		    end < received.size() && end > start && received[end - 1][0] == ReportCode::kPerJack;
		if (whole && !changedSince(rig.units()[load.unit], end) && imageDiffers(*unit, load.bytes).empty())
			return "the window said \"Load failed\", " + rig.unitName(load.unit) + " received all of " +
			       load.file + " and holds it";
	}
	return {};
}

// What of the unit's memory a capture written from it differs in: its
// model, size, and (from firmware 2.9.3, which keeps the mode bytes a file
// holds) its jack and global blocks. Empty when none.
std::string captureDiffers(const nbsim::SimUnit& unit, const std::vector<std::uint8_t>& file)
{
	const std::vector<std::uint8_t> image = unit.image();
	if (file.size() != image.size())
		return "the file has " + number(static_cast<int>(file.size())) + " bytes, the unit's memory " +
		       number(static_cast<int>(image.size()));
	if (image.size() > 2 && (file[2] & 0x0F) != (image[2] & 0x0F))
		return "the file is of model " + number(file[2] & 0x0F) + ", the unit of model " +
		       number(image[2] & 0x0F);
	const auto& v = unit.config().version;
	const bool modeBytes = std::array<int, 4>{v[0], v[1], v[2], v[3]} >= std::array<int, 4>{2, 9, 3, 0};
	return modeBytes ? imageDiffers(unit, file) : std::string();
}

// A capture acts only on the unit whose page took it (a save confirmed, an
// overwrite answered OK): a file it wrote lies in that unit's family folder
// and holds that unit's memory; and the window says "Snapshot Saved" only
// for such a file.
std::string captureOfItsUnit(const SequenceRig& rig, InvariantMemory& memory)
{
	const std::vector<SequenceRig::CaptureAsked>& captures = rig.capturesAsked();
	for (; memory.capturesBound < captures.size(); ++memory.capturesBound)
	{
		const SequenceRig::CaptureAsked& capture = captures[memory.capturesBound];
		if (captureSettings && rig.nowMs() - capture.atMs < kCaptureDueMs)
			return {};
		bool written = false;
		for (const auto& [file, stamp] : SequenceRig::snapshotStamps())
		{
			const auto before = capture.filesBefore.find(file);
			if (std::filesystem::path(file).filename() != capture.fileName ||
			    (before != capture.filesBefore.end() && before->second == stamp))
				continue;
			const RigUnit* u = capture.unit >= 0 ? &rig.units()[capture.unit] : nullptr;
			const auto unit = u ? u->unit() : nullptr;
			const OX_ModelInfo* model = unit ? modelInfo(unit->config().modelType) : nullptr;
			if (!model)
				continue;
			const char* folder = familyFolderName(model->family);
			if (folder && std::filesystem::path(file).parent_path().filename() != folder)
				return "the capture of \"" + capture.fileName + "\" asked on the page of " +
				       rig.unitName(capture.unit) + " wrote " + file + ", outside its family folder " +
				       folder;
			std::ifstream in(file, std::ios::binary);
			const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
			                                      std::istreambuf_iterator<char>()};
			const std::string differs = changedSince(*u, capture.received[capture.unit])
			                                ? std::string()
			                                : captureDiffers(*unit, bytes);
			if (!differs.empty())
				return "the capture of \"" + capture.fileName + "\" asked on the page of " +
				       rig.unitName(capture.unit) + " wrote " + file +
				       ", which does not hold its memory: " + differs;
			written = true;
		}
		if (capture.unit >= 0 && !written && saidSince(rig, capture.saidBefore, kSnapshotSavedText))
			return "the window said \"" + std::string(kSnapshotSavedText) + "\" for \"" + capture.fileName +
			       "\", and no file of " + rig.unitName(capture.unit) + " was written";
	}
	return {};
}

// UPDATE acts on the unit its page showed at the click: no other unit is
// sent to its boot loader, and no boot loader but that unit's is
// programmed.
std::string updateOnShownUnit(const SequenceRig& rig)
{
	const int target = rig.updateTarget();
	if (target >= 0 && !rig.units()[target].board && rig.loaderBlocks() > rig.loaderBlocksAtUpdate())
		return "the board's boot loader was programmed, the page showed " + rig.unitName(target);
	const std::vector<std::size_t>& marks = rig.receivedAtUpdate();
	for (std::size_t k = 0; k < rig.units().size() && k < marks.size(); ++k)
	{
		if (static_cast<int>(k) == rig.updateTarget())
			continue;
		const auto unit = rig.units()[k].unit();
		if (!unit)
			continue;
		const std::vector<nbsim::Report> received = unit->received();
		for (std::size_t i = marks[k]; i < received.size(); ++i)
			if (received[i][0] == UnitCommand::kProgramButton)
				return rig.unitName(static_cast<int>(k)) + " was sent to its boot loader, the page showed " +
				       rig.unitName(rig.updateTarget());
	}
	return {};
}

// The window shows the units the link holds open: their count, and no
// "plug in" screen while one is open.
std::string windowShowsUnits(const SequenceRig& rig)
{
	if (!windowSettled(rig))
		return {};
	Editor& e = *rig.editor();
	const int n = HID_Platform::Get().numDevices;
	if (oxuf.numOpened != n)
		return "the editor counts " + number(oxuf.numOpened) + " units, the link holds " + number(n) +
		       " open";
	const bool noDevice = shownInWindow(e.views().noDeviceLabel);
	if (n > 0 && noDevice)
		return "the plug-in screen is shown with " + number(n) + " units open";
	if (n > 0 && !e.windowState().connectedState)
		return "the window is not connected with " + number(n) + " units open";
	if (n == 0 && !noDevice && !(e.views().firmwarePage && e.views().firmwarePage->holdsRun()))
		return "no plug-in screen with no unit open";
	return {};
}

// A firmware run is shown: while it goes on, on the firmware page it was
// started from (unless the user closed that page by its own close button),
// whatever units come or go and whatever else the user clicks meanwhile,
// until the board starts its new firmware (the updated unit's return closes
// the page before the run, which awaits it, sees it back); once it failed,
// on that page; once it succeeded, by the updated unit in the window.
std::string firmwareRunShown(const SequenceRig& rig, InvariantMemory& memory)
{
	if (rig.firmwareRunActive() && !memory.runWasActive)
		memory.rebootsAtStart = rig.boardReboots();
	memory.runWasActive = rig.firmwareRunActive();
	const bool pageKept = !rig.userClosedRunPage();
	if (rig.firmwareRunActive() && rig.boardReboots() == memory.rebootsAtStart && rig.viewAttached() &&
	    rig.editor() && pageKept)
	{
		const FirmwareUpdater* page = rig.editor()->views().firmwarePage;
		if (!page || !shownInWindow(page))
			return "a firmware run goes on and no firmware page shows it";
	}
	if (rig.firmwareRunsEnded() == memory.runsEnded)
		return {};
	memory.runsEnded = rig.firmwareRunsEnded();
	if (!rig.viewAttached() || !rig.editor() || rig.boardReboots() != memory.rebootsAtStart || !pageKept)
		return {};
	const FirmwareUpdater* page = rig.editor()->views().firmwarePage;
	if (!page || !shownInWindow(page))
		return "a firmware run failed and no firmware page shows it";
	return {};
}

// A firmware run's end is shown on its page, once its thread has ended and
// the window no longer waits for the rebooted unit: when it ended well, a
// page still shown names the version the unit runs now; when it failed, the
// page shows "Error" and the advice under it until the user acts on the
// window, also in a view attached meanwhile; whatever page the user opened
// during the run, unless the user closed the run's page by its close button.
std::string firmwareRunEnd(const SequenceRig& rig, InvariantMemory& memory)
{
	const bool going = rig.firmwareRunActive() || fwf.updateRunning;
	const bool ended = memory.runGoing && !going;
	memory.runGoing = going;
	if (!rig.touchedSinceSettle().empty())
		memory.runErrorShown = false;
	if (!rig.viewAttached() || !rig.editor() || going || rig.userClosedRunPage())
		return {};
	const FirmwareUpdater* page = rig.editor()->views().firmwarePage;
	const bool pageShown = page && shownInWindow(page) && page->updateButton && page->statusLabel;
	// Ended well: the board took the image, ran it and came back in the
	// link's list (one the link cannot open beside four others has not come
	// back: the run gives it up), whatever it did after (its program button
	// pressed, a pull): the run is judged by its unit's return.
	const int k = rig.updateTarget();
	bool backInTheList = false;
	for (int i = 0; i < HID_Platform::Get().numDevices; ++i)
		backInTheList = backInTheList || rig.unitAt(i) == k;
	if (ended && rig.runUnitReturned())
	{
		const auto unit = rig.units()[k].unit();
		if (!pageShown || !backInTheList || !unit)
			return {};
		const auto& v = unit->config().version;
		char version[32];
		std::snprintf(version, sizeof version, "%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
		const std::string current = labelText(page->currentLabel);
		if (current.find(version) == std::string::npos || std::string(page->updateButton->text) == "Error")
			return "a firmware run ended well, its page shows \"" + current + "\" and \"" +
			       page->updateButton->text + "\", " + rig.unitName(k) + " runs " + version;
		return {};
	}
	memory.runErrorShown = memory.runErrorShown || ended;
	if (!memory.runErrorShown)
		return {};
	const std::string status = pageShown ? labelText(page->statusLabel) : "";
	bool advised = false;
	for (int message = 1; message <= 6 && !advised; ++message)
		advised = status == firmwareMessageText(message);
	if (!pageShown || std::string(page->updateButton->text) != "Error" || !advised)
		return pageShown ? "a firmware run failed, its page shows \"" +
		                       std::string(page->updateButton->text) + "\" and \"" + status + "\""
		                 : "a firmware run failed and no firmware page shows it";
	return {};
}

// A firmware run that failed is said in every view until the user acts on
// one, whatever the run's page does: its page shows "Error", or the notice
// over the window names the run's unit ("OXIO update failed"), in the view
// open when it failed, one attached again and one the host made anew.
std::string failedRunSaid(const SequenceRig& rig, InvariantMemory& memory)
{
	const bool going = rig.firmwareRunActive() || fwf.updateRunning;
	if (going || !rig.touchedSinceSettle().empty() || !rig.iconsClickedSinceSettle().empty())
		memory.failedRunUnseen = false;
	if (memory.runGoingForNotice && !going && !rig.runUnitReturned())
		memory.failedRunUnseen = true;
	memory.runGoingForNotice = going;
	Editor* e = rig.editor();
	if (!memory.failedRunUnseen || !rig.viewAttached() || !e)
		return {};
	const FirmwareUpdater* page = e->views().firmwarePage;
	if (page && shownInWindow(page) && page->updateButton && std::string(page->updateButton->text) == "Error")
		return {};
	const auto* notice = e->notice().view();
	const std::string said = notice && shownInWindow(notice) ? labelText(notice) : "";
	if (notice && notice->isHeld() && said.find(" update failed") != std::string::npos)
		return {};
	return "a firmware run of " + rig.unitName(rig.updateTarget()) +
	       " failed, the user has not acted since, and the window says \"" + said + "\"";
}

// The unit a firmware run updated is current once the run ended well (its
// board back in the link's list with the new firmware), unless the user
// clicked another unit's icon meanwhile or it left again.
// Narrowed: not when it came back together with another unit of its model:
// the window tells neither apart, says so and makes neither current. Nor
// when the run's unit was made current in the step and another unit's
// activity took the window after it: Auto Select is free again once the
// run's page has gone (its timing is the other checks').
std::string runUnitCurrent(const SequenceRig& rig, InvariantMemory& memory)
{
	const bool going = rig.firmwareRunActive() || fwf.updateRunning;
	if (going)
		memory.runUnitAwaited = -1;
	else if (memory.runGoingForUnit && rig.runUnitReturned() && !rig.runUnitUntold())
		memory.runUnitAwaited = rig.updateTarget();
	memory.runGoingForUnit = going;
	const int k = memory.runUnitAwaited;
	const auto& icons = rig.iconsClickedSinceSettle();
	if (k < 0 || !icons.empty() || indexOfUnit(rig, k) < 0)
	{
		memory.runUnitAwaited = -1;
		return {};
	}
	const int now = currentUnit(rig);
	if (now < 0)
		return {};
	memory.runUnitAwaited = -1;
	if (now == k)
		return {};
	const auto& changes = rig.currentChangesSinceSettle();
	const auto toRunUnit = std::find_if(changes.begin(), changes.end(),
	                                    [k](const SequenceRig::CurrentChange& c) { return c.to == k; });
	if (toRunUnit != changes.end() && changes.back().to == now && activityAt(rig, now) != 0)
		return {};
	return "a firmware run updated " + rig.unitName(k) + ", which is back at index " +
	       number(indexOfUnit(rig, k)) + ", and " + rig.unitName(now) + " is current";
}

// The controls the window shows, apart from its overlays and notices, each
// as its class, tag and sub-index, whether it takes clicks, its value and
// its caption; sorted.
// Narrowed: CALIBRATE and the polarity switch are left out. The page lays
// them out by the last report of each kind (the header's option bits, a
// pedal sensed or gone, the pedal type), so that the same unit shows them
// otherwise after another history: CALIBRATE shows a pedal only as the
// report of a pedal sensed says, the polarity switch follows the header and
// the pedal type, whichever came last. The
// page bar's buttons are compared without their values (a button keeps the
// latch of its last press; the page it opened is compared as the page
// shown), a picker whose grid is open (latched by the grid, an overlay)
// and the response curve (its value follows the live input); the Auto
// Select toggle is compared with its value. Labels are
// compared with their texts, apart from the snapshot message lines (a
// message fades; a fresh open has said none).
std::vector<std::string> shownControls(Editor& e)
{
	const EditorViews& ui = e.views();
	std::set<const CView*> overlays = {ui.nameDialog, ui.keyboardView, ui.pedalTypePopup};
#define NB_OVERLAY(Type, member) overlays.insert(ui.member);
	NB_EDITOR_OVERLAY_VIEWS(NB_OVERLAY)
#undef NB_OVERLAY
	overlays.erase(ui.mainContainer);
	std::vector<std::string> shown;
	for (const CView* view : editor_test::windowViews(e))
	{
		const auto* control = dynamic_cast<const CControl*>(view);
		if (!control || !shownInWindow(view) || control->getTag() == ControlTag::kCalibrate ||
		    control->getTag() == ControlTag::kPolarity)
			continue;
		bool inOverlay = false;
		for (const CView* v = view; v && !inOverlay; v = v->getParentView())
			inOverlay = overlays.count(v) != 0;
		if (inOverlay)
			continue;
		if (dynamic_cast<const QVNotification*>(control))
			continue;
		const bool clicks = control->getMouseEnabled();
		const auto* picker = dynamic_cast<const QVOpenTileSelector*>(control);
		const bool unread = (ui.pageBar && ui.pageBar->isChild(const_cast<CView*>(view), true) &&
		                     view != ui.pageBar->autoButton) ||
		                    (picker && picker->openGrid) || dynamic_cast<const CubicCurve*>(control);
		const auto* captioned = dynamic_cast<const QVButtonAndText*>(control);
		// A keystroke icon is lit while its keyboard is open (which may not be
		// closable yet: its keys wait for their artwork).
		const bool latched = unread || (ui.keyboardView && dynamic_cast<const KeyboardIcon*>(control));
		const auto* label = dynamic_cast<const CTextLabel*>(control);
		const auto* qvLabel = dynamic_cast<const QVTextLabel*>(control);
		const std::string text = captioned ? captioned->text
		                         : qvLabel ? labelText(qvLabel)
		                         : label   ? label->getText().data()
		                                   : "";
		// A switch of several states shows the state chosen, whatever value
		// its last click left; the colour chooser shows its colour, while its
		// value keeps the user's last pick (none on a page built anew).
		const auto* states = dynamic_cast<const QVMultiValueSwitch*>(control);
		const auto* chooser = dynamic_cast<const ColorChooser*>(control);
		const float value = latched   ? 0.f
		                    : states  ? static_cast<float>(states->getSelected())
		                    : chooser ? static_cast<float>(chooser->selectedColour)
		                              : control->getValue();
		char line[256];
		std::snprintf(line, sizeof line, "%s tag %d sub %d value %.3f%s%s%s", typeid(*control).name(),
		              static_cast<int>(control->getTag()), control->getSubIndex(), value,
		              captioned || label ? " \"" : "", text.c_str(), captioned || label ? "\"" : "");
		shown.push_back(std::string(line) + (clicks ? "" : " (takes no clicks)"));
	}
	std::sort(shown.begin(), shown.end());
	return shown;
}

} // namespace

namespace {
std::string failedRunSaid(const SequenceRig& rig, InvariantMemory& memory);
} // namespace

std::string freshOpenDiffers(SequenceRig& rig, InvariantMemory& memory, std::vector<std::string>& steps)
{
	if (!windowSettled(rig) || HID_Platform::Get().numDevices < 1)
		return {};
	// What is over the window for a unit, page or view that went is left
	// there, not closed before comparing.
	for (const std::string& left : {questionGoesWithItsPage(rig), overlayGoesWithItsUnit(rig)})
		if (!left.empty())
			return "fresh open: " + left;
	// An open question is answered Cancel first, which leaves the files as
	// they are: a fresh open asks none.
	if (rig.answerQuestion(false))
	{
		steps.push_back("answer the question Cancel, to close it before comparing");
		rig.settle();
		if (!windowSettled(rig) || HID_Platform::Get().numDevices < 1)
			return {};
	}
	// So is a pop-up still open for what the window shows, closed as the
	// user closes it: the controls it latched (the keystroke icon of an open
	// keyboard) are not what a fresh open shows. A pop-up of the jack page
	// under a page opened over it is closed on the jack page, to which the
	// user goes back first: a click where its opener lies would land on the
	// page over it.
	const PageButton covering = rig.pageShown();
	const EditorViews& shown = rig.editor()->views();
	const bool jackPagePopUp = shown.openPopup || shown.pedalTypePopup || shown.keyboardView;
	const bool wentBack = jackPagePopUp && covering != PageButton::Editor &&
	                      covering != PageButton::Firmware && rig.clickPage(PageButton::Editor);
	if (wentBack)
	{
		steps.push_back(std::string("click ") + pageButtonName(PageButton::Editor) + ", to reach its pop-up");
		rig.settle();
	}
	for (int tries = 0; tries < 5; ++tries)
	{
		const std::optional<Overlay> closed = rig.closePopUp();
		if (!closed)
			break;
		steps.push_back(std::string("close ") + overlayName(*closed) + ", to close it before comparing");
		rig.settle();
		if (!windowSettled(rig) || HID_Platform::Get().numDevices < 1)
			return {};
	}
	if (wentBack && rig.editor() && rig.pageShown() != covering && rig.clickPage(covering))
	{
		steps.push_back(std::string("click ") + pageButtonName(covering) + ", to compare it again");
		rig.settle();
	}
	if (!rig.editor() || !windowSettled(rig) || HID_Platform::Get().numDevices < 1)
		return {};
	// A colour picked and not applied (UPDATE reads "Apply Changes") goes
	// with its page, and a fresh open has none: the user closes the page by
	// its own close button and opens it again.
	if (const FirmwareUpdater* page = rig.editor()->views().firmwarePage;
	    page && page->updateButton && std::strcmp(page->updateButton->text, "Apply Changes") == 0 &&
	    rig.clickPage(PageButton::FirmwareClose))
	{
		steps.push_back(std::string("click ") + pageButtonName(PageButton::FirmwareClose) +
		                ", a change not applied goes with it");
		rig.settle();
		if (rig.clickPage(PageButton::Firmware))
		{
			steps.push_back(std::string("click ") + pageButtonName(PageButton::Firmware) +
			                ", to compare it again");
			rig.settle();
		}
		if (!windowSettled(rig) || HID_Platform::Get().numDevices < 1)
			return {};
	}
	Editor* e = rig.editor();
	// A calibration going is ended by the user first: a fresh open has none.
	// A page over the jack page covers CALIBRATE, so the user goes back to
	// the jack page for it and opens the page again.
	const auto* calibrate = editor_test::pageControl<QVTextButton>(*e, ControlTag::kCalibrate);
	if (calibrate && calibrate->getValue() >= 0.5f)
	{
		const PageButton over = rig.pageShown();
		if (over != PageButton::Editor && rig.clickPage(PageButton::Editor))
		{
			steps.push_back(std::string("click ") + pageButtonName(PageButton::Editor) +
			                ", to reach CALIBRATE");
			rig.settle();
		}
		// The firmware page covers the page bar: its own close button
		// closes it.
		if (over == PageButton::Firmware && rig.clickPage(PageButton::FirmwareClose))
		{
			steps.push_back(std::string("click ") + pageButtonName(PageButton::FirmwareClose) +
			                ", to reach CALIBRATE");
			rig.settle();
		}
		if (rig.clickCalibrate())
		{
			steps.push_back("click CALIBRATE, to end the calibration before comparing");
			rig.settle();
		}
		if (rig.editor() && rig.pageShown() != over && rig.clickPage(over))
		{
			steps.push_back(std::string("click ") + pageButtonName(over) + ", to compare it again");
			rig.settle();
		}
		e = rig.editor();
		if (!e || !windowSettled(rig))
			return {};
		calibrate = editor_test::pageControl<QVTextButton>(*e, ControlTag::kCalibrate);
		if (calibrate && calibrate->getValue() >= 0.5f)
			return "fresh open: the calibration going could not be ended from the window";
	}
	const std::vector<std::string> before = shownControls(*e);
	const int unit = oxuf.curDevice;
	const int jack = oxuf.curJack;
	const PageButton page = rig.pageShown();

	const bool actedFirst = !steps.empty();
	rig.reopen();
	steps.push_back("the host destroys the view and opens a new one, to compare");
	rig.settle();
	// That view is one the host made anew: a failed run the user has not
	// acted on since is said there too.
	if (!actedFirst)
		if (std::string broken = failedRunSaid(rig, memory); !broken.empty())
			return "a failed run is said in every view: " + broken;
	// A run that failed after its reboot command leaves a notice over a
	// new view, which the user closes to reach the window.
	if (rig.closeCrashNotice())
	{
		steps.push_back("close the crash notice");
		rig.settle();
	}
	if (oxuf.curDevice != unit && rig.clickIcon(unit))
	{
		steps.push_back("click the icon of unit index " + number(unit));
		rig.settle();
	}
	if (oxuf.curJack != jack && rig.clickJack(jack))
	{
		steps.push_back("pick jack " + number(jack));
		rig.settle();
	}
	if (page != PageButton::Editor && rig.clickPage(page))
	{
		steps.push_back(std::string("click ") + pageButtonName(page));
		rig.settle();
	}
	if (!rig.editor() || oxuf.curDevice != unit || oxuf.curJack != jack || rig.pageShown() != page)
		return "fresh open: the window showed unit index " + number(unit) + ", jack " + number(jack) +
		       " and " + pageButtonName(page) + "; a fresh open reaches unit index " +
		       number(oxuf.curDevice) + ", jack " + number(oxuf.curJack) +
		       (rig.editor() ? std::string(" and ") + pageButtonName(rig.pageShown()) : "");
	const std::vector<std::string> after = shownControls(*rig.editor());
	std::vector<std::string> onlyBefore, onlyAfter;
	std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
	                    std::back_inserter(onlyBefore));
	std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
	                    std::back_inserter(onlyAfter));
	if (onlyBefore.empty() && onlyAfter.empty())
		return {};
	std::string text = "fresh open: the window showed";
	for (const std::string& c : onlyBefore)
		text += "\n    " + c;
	text += "\n  which a fresh open does not, and not";
	for (const std::string& c : onlyAfter)
		text += "\n    " + c;
	return text;
}

namespace {

// What is wrong with the first report a unit received since the last
// settle that `stray` (given the unit and the report) finds fault with;
// empty when it finds none.
std::string firstStrayReport(const SequenceRig& rig,
                             const std::function<std::string(int, const nbsim::Report&)>& stray)
{
	for (int k = 0; k < static_cast<int>(rig.units().size()); ++k)
	{
		const auto unit = rig.units()[k].unit();
		if (!unit)
			continue;
		const std::vector<nbsim::Report> received = unit->received();
		for (std::size_t i = std::min(rig.receivedAtSettle(k), received.size()); i < received.size(); ++i)
			if (std::string wrong = stray(k, received[i]); !wrong.empty())
				return wrong;
	}
	return {};
}

// A reset asked by a question (the jack page's input reset, command 3, and
// the options page's factory reset, command 80) lands on the unit, and the
// input reset on the jack, the question was asked for, once it is answered
// OK; whatever Auto Select, a pull or the list did meanwhile.
// Narrowed: the factory reset that follows a firmware run on the run's unit
// is the run's own.
std::string resetsLandWhereAsked(const SequenceRig& rig)
{
	const auto& asked = rig.questionsAnsweredOk();
	return firstStrayReport(rig, [&](int k, const nbsim::Report& report) -> std::string {
		const int code = report[0];
		const bool input = code == JackCommand::kResetInput;
		if (!input && code != UnitCommand::kFactoryReset)
			return {};
		if (!input && k == rig.updateTarget() && rig.firmwareRunsEnded() > 0)
			return {};
		const bool meant = std::any_of(asked.begin(), asked.end(), [&](const SequenceRig::Touch& t) {
			return t.unit == k && (!input || t.jack == report[1]);
		});
		if (meant)
			return {};
		std::string where;
		for (const SequenceRig::Touch& t : asked)
			where += (where.empty() ? "" : ", ") + rig.unitName(t.unit) + " jack " + number(t.jack);
		return rig.unitName(k) + " received " +
		       (input ? "an input reset for jack " + number(report[1]) : std::string("a factory reset")) +
		       (where.empty() ? ", no question asked for it was answered OK"
		                      : ", the question was asked for " + where);
	});
}

// The colour (command 100) lands only on the unit the firmware page showed
// when the user applied it, or, once a firmware run ended, on the unit that
// run updated (its key), never on a unit made current meanwhile.
std::string colourLandsWhereAsked(const SequenceRig& rig)
{
	const std::vector<int>& applied = rig.updateClicksSinceSettle();
	return firstStrayReport(rig, [&](int k, const nbsim::Report& report) -> std::string {
		if (report[0] != UnitCommand::kColour || std::count(applied.begin(), applied.end(), k) > 0 ||
		    (k == rig.updateTarget() && rig.firmwareRunsEnded() > 0))
			return {};
		std::string where;
		for (const int u : applied)
			where += (where.empty() ? "" : ", ") + rig.unitName(u);
		return rig.unitName(k) + " received the colour, " +
		       (where.empty() ? std::string("no change was applied on its firmware page")
		                      : "the firmware page applied it to " + where) +
		       (rig.firmwareRunsEnded() > 0 ? " and the run updated " + rig.unitName(rig.updateTarget())
		                                    : std::string());
	});
}

// A page-control edit clicked beside another unit's pull reaches the unit
// whose page took it, if that unit stayed: every report the click queued is
// written, its settings arrive there once each, and no other unit receives
// a setting in that step.
std::string editBesidePullArrives(const SequenceRig& rig)
{
	const SequenceRig::EditBeside& edit = rig.editBesidePull();
	if (edit.unit < 0 || edit.queuedAfter == edit.queuedBefore || !rig.units()[edit.unit].plugged())
		return {};
	for (std::uint64_t n = edit.queuedBefore + 1; n <= edit.queuedAfter; ++n)
		if (outq.settledCount() >= n && outq.settledCount() < n + PacketOutQueue::kOutcomesKept &&
		    outq.failed(n))
			return "report " + number(static_cast<int>(n - edit.queuedBefore)) + " of the " +
			       number(static_cast<int>(edit.queuedAfter - edit.queuedBefore)) + " the click on " +
			       rig.unitName(edit.unit) + "'s page queued was not written, the unit stayed";
	// In the turn that wrote them first, they come before anything the pull
	// brought (a greeting begins with a connect): its unit has them all, and
	// no other unit received anything but a greeting.
	const std::size_t queued = static_cast<std::size_t>(edit.queuedAfter - edit.queuedBefore);
	for (std::size_t k = 0; k < edit.inItsTurn.size(); ++k)
	{
		const std::vector<nbsim::Report>& got = edit.inItsTurn[k];
		if (static_cast<int>(k) == edit.unit && got.size() < queued)
			return rig.unitName(edit.unit) + " received " + number(static_cast<int>(got.size())) +
			       " of the " + number(static_cast<int>(queued)) + " reports the click on its page queued";
		if (static_cast<int>(k) != edit.unit && !got.empty() && got.front()[0] != UnitCommand::kConnect)
			return rig.unitName(static_cast<int>(k)) + " received report " + number(got.front()[0]) +
			       " in the turn that wrote the click on " + rig.unitName(edit.unit) + "'s page";
	}
	for (int k = 0; k < static_cast<int>(rig.units().size()); ++k)
	{
		const auto unit = rig.units()[k].unit();
		if (!unit || static_cast<std::size_t>(k) >= edit.received.size())
			continue;
		const std::vector<nbsim::Report> received = unit->received();
		std::vector<nbsim::Report> settings;
		for (std::size_t i = std::min(edit.received[k], received.size()); i < received.size(); ++i)
			if (isJackEdit(received[i][0]) || isUnitEdit(received[i][0]))
				settings.push_back(received[i]);
		if (k != edit.unit && !settings.empty())
			return rig.unitName(k) + " received setting " + number(settings.front()[0]) +
			       " of the click on " + rig.unitName(edit.unit) + "'s page";
		for (std::size_t i = 0; k == edit.unit && i < settings.size(); ++i)
			if (std::count(settings.begin(), settings.end(), settings[i]) > 1)
				return rig.unitName(k) + " received setting " + number(settings[i][0]) +
				       " of the click on its page more than once";
	}
	return {};
}

// What bars Auto Select, as a finding says it.
constexpr const char* kBarredBy =
    "Auto Select was off or a page, a question, a pop-up, a calibration or an edit held open barred it";

// Auto Select off means off: while it is off, and while the firmware,
// routing or options page, a question, anything else the user opened over
// the window or a calibration is open or an edit is held open, no unit is
// selected automatically, in a step barred throughout nor at any tick
// that found it barred; with it off, the window follows no jack either.
std::string noSelectionWhileBarred(const SequenceRig& rig, InvariantMemory& memory)
{
	const auto& icons = rig.iconsClickedSinceSettle();
	if (rig.selectionBarredThroughout())
		for (const SequenceRig::Connect& c : rig.connectsSinceSettle())
			if (c.selection && std::count(icons.begin(), icons.end(), c.unit) == 0 &&
			    loadsEndedSinceSettle(rig, c.unit) == 0)
				return rig.unitName(c.unit) + " was selected at " + number(static_cast<int>(c.atMs)) +
				       " ms, " +
				       (rig.autoSelectOffThroughout()
				            ? "Auto Select was off"
				            : "a page, a question, a pop-up, a calibration or an edit held open barred it");
	// Nor does the editor make another unit current by itself (its timers'
	// steps) while one of them bars it.
	for (const SequenceRig::BarredSelection& barred : rig.selectedWhileBarred())
		return rig.unitName(barred.to) + " became current in place of " + rig.unitName(barred.from) + " at " +
		       number(static_cast<int>(barred.atMs)) + " ms, while " + kBarredBy;
	const int now = currentUnit(rig);
	const int before = memory.unitWhenBarred;
	const int jackBefore = memory.jackWhenBarred;
	memory.unitWhenBarred = now;
	memory.jackWhenBarred = now >= 0 ? static_cast<int>(oxuf.curJack) : -1;
	if (!rig.autoSelectOffThroughout() || now < 0 || now != before || jackBefore < 0 ||
	    oxuf.curJack == jackBefore || !rig.touchedSinceSettle().empty() || rig.unitsGreetedSinceSettle())
		return {};
	return "Auto Select is off and the window moved from jack " + number(jackBefore) + " to jack " +
	       number(oxuf.curJack) + " of " + rig.unitName(now) + ", with no act of the user";
}

// An edit held open (the mouse pressed on a jack page control and not yet
// released) stays on the unit and jack it began on: nothing meanwhile moves
// the window to another jack of that unit under it.
std::string heldEditStays(const SequenceRig& rig)
{
	if (!rig.held() || rig.windowUnit() != rig.heldTouch().unit || oxuf.curJack == rig.heldTouch().jack)
		return {};
	return "the mouse held on jack " + number(rig.heldTouch().jack) + " of " +
	       rig.unitName(rig.heldTouch().unit) + ", the window moved to jack " + number(oxuf.curJack) +
	       " under it";
}

// The unit icons wait while a firmware run's page holds the window, as the
// pages do: a click on one makes no other unit current under the run's
// page. Once the user closed that page by its own close button, the window
// is the user's again while the run goes on.
std::string iconsWaitDuringRun(const SequenceRig& rig, InvariantMemory& memory)
{
	const bool going = rig.firmwareRunActive() && !rig.userClosedRunPage();
	const bool wasGoing = memory.runGoingForIcons;
	const int before = memory.deviceForIcons;
	memory.runGoingForIcons = going;
	memory.deviceForIcons = oxuf.curDevice;
	if (!going || !wasGoing || rig.iconsClickedSinceSettle().empty() || oxuf.curDevice == before)
		return {};
	// A current unit that left the list the window shows (the run's own, in
	// its boot loader, once a unit plugged meanwhile is listed) gives way to
	// the list's first unit: that change is the list's, not the click's.
	const auto& changes = rig.currentChangesSinceSettle();
	if (std::all_of(changes.begin(), changes.end(),
	                [](const SequenceRig::CurrentChange& c) { return c.fromLeft; }))
		return {};
	return "a click on the icon of " + rig.unitName(rig.iconsClickedSinceSettle().back()) +
	       " during the firmware run of " + rig.unitName(rig.updateTarget()) + " made index " +
	       number(oxuf.curDevice) + " current in place of index " + number(before);
}

// The unit was selected in the step, from `fromMs` on and before `toMs`.
bool selectedBetween(const SequenceRig& rig, int k, std::int64_t fromMs, std::int64_t toMs)
{
	const auto& connects = rig.connectsSinceSettle();
	return std::any_of(connects.begin(), connects.end(), [&](const SequenceRig::Connect& c) {
		return c.selection && c.unit == k && c.atMs >= fromMs && c.atMs < toMs;
	});
}

// A switch press was served: its unit is current, or was selected since
// the press.
bool pressServed(const SequenceRig& rig, const SequenceRig::Activity& press, int current)
{
	return press.unit == current ||
	       selectedBetween(rig, press.unit, press.atMs, std::numeric_limits<std::int64_t>::max());
}

// The units other than the press's whose activity began before it and
// still waited then (held from an earlier step, or of its own step, with no
// selection of the unit since): Auto Select serves what began in a quiet
// period in its order, one unit per period, so each may come first.
std::vector<int> unitsWaitingBefore(const SequenceRig& rig, const SequenceRig::Activity& press)
{
	std::vector<int> units;
	for (const auto* list : {&rig.activityHeld(), &rig.activitySinceSettle()})
		for (const SequenceRig::Activity& a : *list)
			if (a.unit != press.unit && !a.beforeGreeting && a.atMs < press.atMs &&
			    !selectedBetween(rig, a.unit, a.atMs, press.atMs) &&
			    std::count(units.begin(), units.end(), a.unit) == 0)
				units.push_back(a.unit);
	return units;
}

// A unit whose footswitch went down while Auto Select could act is shown
// within one quiet period (the open window's, at the longest), even beside
// units that have been busy all along and another unit plugged or pulled
// meanwhile (then within one quiet period of the greeting's end), or of the
// selection of the last unit whose activity began before the press and
// still waited; unless the user chose a unit or a jack, the view was
// attached again or made anew, a firmware run started or ended, selection
// was barred meanwhile, or the unit left (also when it is back).
std::string pressedSwitchShown(const SequenceRig& rig, InvariantMemory& memory)
{
	// Narrowed: a press at the unit current when the step began, before any
	// selection in it, was shown as it went down; a selection after it
	// (another unit's press read in the same turn) may take the window.
	const auto& connects = rig.connectsSinceSettle();
	const auto shownAsPressed = [&](const SequenceRig::Activity& press) {
		return press.unit == rig.shownUnit() &&
		       std::none_of(connects.begin(), connects.end(), [&](const SequenceRig::Connect& c) {
			       return c.selection && c.atMs < press.atMs;
		       });
	};
	// Narrowed: a press a unit sent before it answered its greeting (just
	// plugged, or waiting for a place in the list) is no activity: it may
	// have waited in the unit since long before it is read.
	const auto& all = rig.activities();
	for (; memory.activitiesSeen < all.size(); ++memory.activitiesSeen)
		if (const SequenceRig::Activity& a = all[memory.activitiesSeen];
		    a.switchPressed && !a.beforeGreeting && !shownAsPressed(a))
			memory.pressesPending.push_back({a, unitsWaitingBefore(rig, a), a.atMs});
	const bool excused = rig.selectionBarredSinceSettle() || !rig.iconsClickedSinceSettle().empty() ||
	                     rig.jackChosenSinceSettle() || rig.unitsGreetedBeyondBusSinceSettle();
	const int now = currentUnit(rig);
	const auto& pulled = rig.pulledSinceSettle();
	auto& pending = memory.pressesPending;
	pending.erase(std::remove_if(pending.begin(), pending.end(),
	                             [&](const InvariantMemory::PressPending& p) {
		                             return excused || indexOfUnit(rig, p.press.unit) < 0 ||
		                                    std::count(pulled.begin(), pulled.end(), p.press.unit) != 0 ||
		                                    pressServed(rig, p.press, now);
	                             }),
	              pending.end());
	// Another unit plugged or pulled greets the units, which holds Auto
	// Select back until they have answered: the wait counts from then.
	const auto waited = [&](std::int64_t atMs, const InvariantMemory::PressPending& p) {
		return atMs - std::max(p.waitsFromMs, rig.greetingLastGoingMs());
	};
	for (InvariantMemory::PressPending& p : pending)
	{
		// Narrowed: activity at other units that began before the press and
		// still waited is served first, in its order, one unit per quiet
		// period: each such unit's selection, within the wait (as late as a
		// press's own, one quiet period and a tick after the last), starts
		// it again. A unit that left is no longer held.
		for (const int k : pulled)
			std::erase(p.servedFirst, k);
		for (const SequenceRig::Connect& c : connects)
			if (autoSelection(rig, c) && c.atMs >= p.waitsFromMs && waited(c.atMs, p) <= kSwitchShownMs &&
			    std::erase(p.servedFirst, c.unit) != 0)
				p.waitsFromMs = c.atMs;
		if (waited(rig.nowMs(), p) >= kSwitchShownMs)
			return rig.unitName(p.press.unit) + "'s footswitch on jack " + number(p.press.jack) +
			       " went down at " + number(static_cast<int>(p.press.atMs)) + " ms, and " +
			       number(static_cast<int>(rig.nowMs() - p.press.atMs)) + " ms later " + rig.unitName(now) +
			       " is shown" +
			       (p.waitsFromMs > p.press.atMs ? " (the last unit served before it was selected at " +
			                                           number(static_cast<int>(p.waitsFromMs)) + " ms)"
			                                     : "");
	}
	return {};
}

// Activity at another unit after a quiet period is served within two,
// whatever the current unit's own jacks do: while a unit other than the
// current one keeps moving (its activities after its answer to the greeting
// no further apart than a quiet period, so that Auto Select takes it for a
// pedal moving all along), the
// window changes unit within two quiet periods of when it began to move or
// of the last change. The wait starts again at whatever holds Auto Select
// back by right: a unit told to connect (a selection, a load's end, a
// greeting), the user's acts (an icon or a jack chosen, a page touched, a
// selection barred), a unit's header sent unasked (the current unit's
// starts a quiet period), the units answering a greeting, the view
// attached again or a firmware run.
std::string anotherUnitServed(const SequenceRig& rig, InvariantMemory& memory)
{
	std::int64_t& from = memory.turnOwedFromMs;
	for (const SequenceRig::Connect& c : rig.connectsSinceSettle())
		from = std::max(from, c.atMs);
	if (rig.selectionBarredSinceSettle() || !rig.iconsClickedSinceSettle().empty() ||
	    rig.jackChosenSinceSettle() || !rig.touchedSinceSettle().empty() || rig.headerSentSinceSettle() ||
	    rig.unitsGreetedBeyondBusSinceSettle())
		from = rig.nowMs();
	from = std::max({from, rig.greetingLastGoingMs(), rig.attachedAtMs()});
	const int current = currentUnit(rig);
	if (current < 0)
		return {};
	const auto& all = rig.activities();
	const auto& pulled = rig.pulledSinceSettle();
	for (int k = 0; k < static_cast<int>(rig.units().size()); ++k)
	{
		if (k == current || indexOfUnit(rig, k) < 0 || std::count(pulled.begin(), pulled.end(), k) != 0)
			continue;
		// The unit's last run of activity, from its last back.
		std::int64_t last = -1;
		std::int64_t first = -1;
		for (auto a = all.rbegin(); a != all.rend(); ++a)
		{
			if (a->unit != k || a->beforeGreeting)
				continue;
			if (last >= 0 && first - a->atMs > kMovingGapMs)
				break;
			if (last < 0)
				last = a->atMs;
			first = a->atMs;
		}
		if (last < 0)
			continue;
		const std::int64_t owed = std::max(first, from);
		if (last - owed > kServedWithinMs)
			return rig.unitName(k) + " kept moving from " + number(static_cast<int>(owed)) + " to " +
			       number(static_cast<int>(last)) + " ms, and " + rig.unitName(current) +
			       " kept the window all along";
	}
	return {};
}

// A load's transfer to a unit that stayed arrives whole (every page of each
// of its jacks, then the connect that ends it), whatever other units came
// or went meanwhile; and a load that went nowhere (no transfer to its unit)
// is said (any message).
std::string transferArrivesWhole(const SequenceRig& rig, InvariantMemory& memory)
{
	const std::vector<SequenceRig::LoadAsked>& loads = rig.loadsAsked();
	if (presetFilename[0] != '\0')
		return {};
	for (; memory.loadsWhole < loads.size(); ++memory.loadsWhole)
	{
		const SequenceRig::LoadAsked& load = loads[memory.loadsWhole];
		if (load.unit < 0 || loadAskedLater(loads, memory.loadsWhole, load.unit))
			continue;
		const RigUnit& u = rig.units()[load.unit];
		const auto unit = u.unit();
		const OX_ModelInfo* model = unit ? modelInfo(unit->config().modelType) : nullptr;
		if (!model)
			continue;
		const std::vector<nbsim::Report> received = unit->received();
		const std::size_t from = load.received[load.unit];
		const bool stayed = u.plugged() && !(u.pluggedBack == unit.get() && u.receivedAtPlug > from);
		const auto [start, end] = transferIn(received, from);
		const bool said = rig.said().size() > load.saidBefore;
		if (start == received.size())
		{
			if (!said)
				return "the load of " + snapshotName(load.file) + " on the page of " +
				       rig.unitName(load.unit) + " sent it nothing and the window said nothing";
			continue;
		}
		if (!stayed)
			continue;
		std::set<std::pair<int, int>> pages;
		for (std::size_t i = start; i < end; ++i)
			if (received[i][0] == ReportCode::kMemoryPage)
				pages.insert({received[i][1], received[i][2]});
		const int expected = model->jacks * kPagesPerJack;
		if (end == received.size() || static_cast<int>(pages.size()) < expected)
			return rig.unitName(load.unit) + " stayed and received " +
			       number(static_cast<int>(pages.size())) + " of the " + number(expected) + " pages of " +
			       snapshotName(load.file) +
			       (end == received.size() ? ", and no connect ending the load" : "");
	}
	return {};
}

// A wait ends: a firmware run, and the window's wait for its rebooted unit,
// within a time no run needs.
std::string waitEnds(const SequenceRig& rig, InvariantMemory& memory)
{
	const bool going = rig.firmwareRunActive() || fwf.updateRunning;
	if (!going)
	{
		memory.waitStartedMs = -1;
		return {};
	}
	if (memory.waitStartedMs < 0)
		memory.waitStartedMs = rig.nowMs();
	if (rig.nowMs() - memory.waitStartedMs < kWaitLimitMs)
		return {};
	return std::string(rig.firmwareRunActive() ? "a firmware run"
	                                           : "the window's wait for the updated unit") +
	       " still goes " + number(static_cast<int>((rig.nowMs() - memory.waitStartedMs) / 1000)) +
	       " s after it began";
}

} // namespace

std::string brokenInvariant(const SequenceRig& rig, InvariantMemory& memory)
{
	const struct
	{
		const char* name;
		std::string broken;
	} checks[] = {
	    {"load on its unit", loadOnItsUnit(rig, memory)},
	    {"capture of its unit", captureOfItsUnit(rig, memory)},
	    {"one current unit", oneCurrentUnit(rig)},
	    {"current unit kept", currentUnitKept(rig, memory)},
	    {"open units connected", openUnitsConnected(rig)},
	    {"nothing to a pulled unit",
	     rig.writesToPulledUnits().empty() ? std::string() : "written to " + rig.writesToPulledUnits()},
	    {"calibration can end", calibrationCanEnd(rig)},
	    {"window shows the units", windowShowsUnits(rig)},
	    {"firmware run shown", firmwareRunShown(rig, memory)},
	    {"firmware run's end", firmwareRunEnd(rig, memory)},
	    {"a failed run is said in every view", failedRunSaid(rig, memory)},
	    {"the run's unit ends current", runUnitCurrent(rig, memory)},
	    {"jack agrees", jackAgrees(rig)},
	    {"calibration at its unit", calibrationAtItsUnit(rig)},
	    {"streams while shown", streamsWhileShown(rig)},
	    {"edits land where taken", editsLandWhereTaken(rig)},
	    {"update on the shown unit", updateOnShownUnit(rig)},
	    {"read-outs of the shown jack", readOutsOfTheShownJack(rig, memory)},
	    {"selected by activity", selectedByActivity(rig)},
	    {"one selection per quiet period", onePerQuietPeriod(rig, memory)},
	    {"monitor has its stream", monitorHasItsStream(rig)},
	    {"only the asked file goes", onlyTheAskedFileGoes(rig)},
	    {"load arrives whole", loadArrivesWhole(rig, memory)},
	    {"capture ends said", captureEndsSaid(rig, memory)},
	    {"resets land where asked", resetsLandWhereAsked(rig)},
	    {"a confirmed reset acts or is said", confirmedResetActsOrIsSaid(rig, memory)},
	    {"a question goes with its page", questionGoesWithItsPage(rig)},
	    {"an overlay goes with its unit", overlayGoesWithItsUnit(rig)},
	    {"pages of the unit shown", pagesOfTheUnitShown(rig)},
	    {"colour lands where asked", colourLandsWhereAsked(rig)},
	    {"edit beside a pull arrives", editBesidePullArrives(rig)},
	    {"no selection while barred", noSelectionWhileBarred(rig, memory)},
	    {"pressed switch shown", pressedSwitchShown(rig, memory)},
	    {"another unit served", anotherUnitServed(rig, memory)},
	    {"held edit stays", heldEditStays(rig)},
	    {"icons wait during a run", iconsWaitDuringRun(rig, memory)},
	    {"transfer arrives whole", transferArrivesWhole(rig, memory)},
	    {"a wait ends", waitEnds(rig, memory)},
	};
	for (const auto& check : checks)
		if (!check.broken.empty())
			return std::string(check.name) + ": " + check.broken;
	return {};
}

} // namespace seqfuzz
