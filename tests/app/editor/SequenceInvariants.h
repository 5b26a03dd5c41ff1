#pragma once
// What holds after every settled step of any sequence of what units, users
// and hosts do (SequenceRig.h): the window names one current unit, its icons
// reach their units, the units the link holds open are connected and none
// that left is written to, no control stays locked without its way out, the
// window shows the units there are, and a firmware run ends in a state the
// window shows (the new version, or "Error" with its advice until the user
// acts, its page shown until then whatever the user clicks); and each unit
// agrees with the window: the current unit has the window's jack selected
// and stays the unit chosen until the user chooses another, activity
// selects one (at most one per quiet period) or it leaves; a unit
// calibrates or streams only while the window shows it doing so (and the
// monitor page in sight has its stream); an edit reaches only the unit and
// jack whose page took it, UPDATE only the unit its page showed; Auto Select
// makes a unit current only for what the user did at it (and answers each
// such act once); the pedal read-outs are those of the jack shown; and a
// snapshot load or capture acts only on the unit whose page took it, a load
// leaves its unit's memory whole or the window says it failed (and says so
// only then), a capture ends in a file or in "Save failed" said, and a
// delete removes only the file asked about. A reset asked by a question
// lands where it was asked, and one answered OK lands or is said not sent;
// a question goes when its page closes or its unit leaves;
// the colour on the unit whose firmware page
// applied it or that a run updated; a page edit beside another unit's pull
// is written to its unit once and to no other; an edit held open stays on
// its jack; Auto
// Select off or barred selects nothing, a footswitch pressed is shown
// within a quiet period, and another unit's pedal moving on is served within
// two, whatever the current unit's own jacks do; a transfer to a unit that stayed arrives whole;
// a firmware run's wait ends; a failed run is said in every view until the
// user acts, and the unit a run updated is current once it ended well.
#include "tests/app/editor/SequenceRig.h"

#include <cstddef>
#include <string>
#include <vector>

namespace seqfuzz {

// Kept between checks: what the last check saw of the firmware runs.
struct InvariantMemory
{
	int runsEnded = 0;
	int rebootsAtStart = 0;
	bool runWasActive = false;
	// A run went on at the last check (its thread, or the window's wait for
	// the rebooted unit), and the last one failed and its page still shows
	// it (until the user acts on the window).
	bool runGoing = false;
	bool runErrorShown = false;
	// The unit and jack the window showed, and the pedal reports sent on that
	// jack by the time it was first shown.
	int shownUnit = -1;
	int shownJack = -1;
	int pedalReportsWhenShown = 0;
	// The loads and captures the user started that were judged: whether
	// they arrived or ended, and whether they acted on their own unit.
	std::size_t loadsJudged = 0;
	std::size_t capturesJudged = 0;
	std::size_t loadsBound = 0;
	std::size_t capturesBound = 0;
	// The current unit and jack the last check read (-1: the window could
	// not be read), and the unit a firmware run that ended updated, which
	// the window shows once it can be read again (-1 for none).
	int currentUnit = -1;
	int currentJack = -1;
	int runsEndedForCurrent = 0;
	int updatedUnit = -1;
	// A firmware run went on at the last check, and the current index then.
	bool runGoingForIcons = false;
	int deviceForIcons = -1;
	// The current unit and jack at the last check, for Auto Select off.
	int unitWhenBarred = -1;
	int jackWhenBarred = -1;
	// The loads whose transfers were judged whole; the switch presses
	// noted, and those not yet shown.
	std::size_t loadsWhole = 0;
	std::size_t activitiesSeen = 0;
	struct PressPending
	{
		SequenceRig::Activity press;
		// The other units whose activity began before the press and still
		// waited then: Auto Select may serve each first.
		std::vector<int> servedFirst;
		// The press, or the last selection of one of those units since.
		std::int64_t waitsFromMs = 0;
	};
	std::vector<PressPending> pressesPending;
	// The last selection (a connect with byte 1 = 2) seen; unit -1 for none.
	SequenceRig::Connect lastSelection;
	// When the window last changed unit, or something last held Auto Select
	// back by right: from then on a unit moving on is owed its turn.
	std::int64_t turnOwedFromMs = 0;
	// The reset questions answered OK that were judged.
	std::size_t resetsJudged = 0;
	// A firmware run went on at the last check, for its failure's notice and
	// for its unit; the last run failed and the user has not acted since;
	// the unit the last run updated, which ended well, not yet judged
	// current (-1 for none).
	bool runGoingForNotice = false;
	bool failedRunUnseen = false;
	bool runGoingForUnit = false;
	int runUnitAwaited = -1;
	// When the firmware run (or the window's wait for its rebooted unit)
	// going at the last check started, -1 for none.
	std::int64_t waitStartedMs = -1;
};

// The first invariant the rig's settled state breaks, by name and with
// what breaks it; empty when all hold.
std::string brokenInvariant(const SequenceRig& rig, InvariantMemory& memory);

// The controls the window shows equal those of a fresh open with the same
// units, current unit, jack and page, in what they show and whether they
// take clicks, apart from the overlays the sequence opened: the view is
// destroyed (after the user ended a calibration going, which a fresh open
// cannot have) and a new one opened, the unit, jack and page chosen again
// where they differ (each step told in `steps`), and the controls
// compared. Also broken when the fresh open cannot reach that unit, jack
// and page, or, when the user did nothing first, does not say a failed
// firmware run the user has not acted on (as every view must). Empty when they are equal or the window cannot be compared (no
// view, no unit, a firmware run going).
std::string freshOpenDiffers(SequenceRig& rig, InvariantMemory& memory, std::vector<std::string>& steps);

} // namespace seqfuzz
