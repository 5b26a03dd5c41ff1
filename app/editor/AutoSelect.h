#pragma once
// Auto Select: the unit the user acts at becomes the current one, at most
// once per quiet period. The part keeps its state, the quiet period (the
// module's record, which outlives a view), the activity held across it and
// the units that answered their greeting (both for its editor's life,
// dropped at each open), and takes the window's word through two calls its
// owner gives it: whether the window refuses a selection now (an edit held
// open, a page or pop-up, an open question, a calibration), and the
// selection itself. The editor hands it the reports' activity, the units'
// headers and its tick, and asks it whether the current unit's jack
// follower waits; the user's own choice of a unit or a jack drops what it
// held.
// GUI thread only.

#include "core/link/CommandReports.h"
#include "core/link/ReportCodes.h"
#include "core/state/SharedState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// What the user did at units other than the current one while Auto Select
// waits out its quiet period. A switch pressed or a pedal that starts to
// move meanwhile would otherwise lose to the first report after the wait,
// which a pedal moving all along almost always sends: such activity is held
// and served when the wait ends, in the order it began, before that pedal.
// In the drain (the reports a tick takes in) in which the wait ends, a
// pedal moving all along is only noted, and selected at the drain's end:
// a press the link read about when the wait ended may come after it in the
// same drain, and comes first.
// By the unit's key, so that a list changed meanwhile serves no other unit
// and drops only what was held at a unit that left.
class HeldActivity
{
public:
	// Notes activity at the unit at `unit` (any unit, the current one too) on
	// `jack` at `now`; true when it begins there: always for a switch or a
	// pedal sensed (`moving` false), for a position report when nothing on
	// that jack of the unit had moved for `still` microseconds. By jack: a
	// switch read as a position report on another jack of a unit whose pedal
	// moves is something new the user does there.
	bool begins(int unit, int jack, const UnitKey& key, bool moving, std::int64_t now, std::int64_t still);
	// Holds activity begun at `key` on `jack` for the end of the wait; a unit
	// already held keeps its place and jack.
	void hold(const UnitKey& key, int jack);
	// Notes the unit at `key` moving all along, on `jack`, for the end of the
	// drain, when the wait that began at `start` went on at the last tick
	// (this drain is the one it ended in); false, nothing noted, otherwise.
	// The first unit noted stays.
	bool noteMoving(const UnitKey& key, int jack, std::int64_t start);
	// The first held unit still listed and not current, taken out with its
	// jack: false when there is none (the others are dropped).
	bool takeNext(int& unit, int& jack);
	// At the end of a drain whose wait is over: the first held unit, else
	// the one noted moving; false when neither is listed and not current.
	// The note ends either way.
	bool takeAtDrainEnd(int& unit, int& jack);
	// Whether a unit listed and not current is held, or had activity within
	// `still` microseconds of `now` (a pedal moving there is moving still).
	bool anotherUnitWaits(std::int64_t now, std::int64_t still) const;
	// A tick while the wait that began at `start` goes (or the units answer
	// a greeting): drops what was held at units that left or became
	// current, and the note of a unit moving.
	void waitGoes(std::int64_t start);
	void clear();

private:
	struct Moved
	{
		UnitKey key; // empty: nothing moved at this place yet
		std::int64_t at = 0;
	};
	struct Held
	{
		UnitKey key; // empty: none
		int jack = 0;
	};
	// By unit place and jack; the last column takes a jack outside 0 to 3.
	std::array<std::array<Moved, 5>, 4> lastMoved;
	std::array<Held, 4> held;
	int count = 0;
	Held moving;
	std::optional<std::int64_t> goingAtTick; // the start of the wait the last tick found going
};

class AutoSelect
{
public:
	// True when the window refuses a selection now, besides the wait.
	using Refused = std::function<bool()>;
	// Makes the unit at `unit` current and shows it on `jack`; false when it
	// could not be made current (it left).
	using Select = std::function<bool(int unit, int jack)>;

	AutoSelect(Refused refused, Select select) : refused(std::move(refused)), select(std::move(select)) {}

	// The jack a report shows the user's activity on, kNoActivity when it
	// shows none (`realMovement`: a position report's events are all real
	// movements).
	static constexpr int kNoActivity = -2;
	static int activityJack(const ReportCode::ServedReport& report, bool realMovement);

	// A view opened: a longer quiet period while its first reports come in,
	// nothing held, no unit's greeting answered yet.
	void opened();
	// A header of the unit at `unit`: it answered the greeting of the list
	// it came in with (or of the view's open).
	void unitAnswered(int unit);
	// Activity at `unit` on `jack` (`moving`: a pedal's movement): selects
	// the unit, or holds it for the end of the quiet period when it began
	// during it (or during a new list's greeting), or notes a pedal moving
	// all along met in the drain the period ended in for that drain's end.
	// Nothing at a unit that has not yet answered its greeting: what it sent
	// before may have waited in it since before it was listed.
	void takeActivity(int unit, int jack, bool moving);
	// Whether the current unit's jack follower (a pedal moved, a switch, a
	// pedal sensed on another jack) waits for another unit that Auto Select
	// serves first: activity held for it, or a pedal still moving there,
	// whose next report selects it. The current unit's own jacks never keep
	// the others from their turn.
	bool currentJackWaits();
	// The tick, after the drain: the held activity, else the pedal moving
	// all along noted in the drain, served once the quiet period and the
	// units' answers to a new list's greeting are over.
	void serve();
	// The user's own choice of a unit or a jack: what was held goes.
	void userChose();
	// A unit or jack selected other than by Auto Select (the user's choice,
	// a header, a jack followed, a snapshot load): a quiet period begins.
	void restartQuietPeriod();
	// The quiet period goes on.
	bool quietPeriodGoes();
	// Auto Select waits: the quiet period, or the units answering a new
	// list's greeting.
	bool selectionWaits();

private:
	Refused refused;
	Select select;
	// The quiet period is the module's record `autoWait` (core/state): the
	// jack page's own jack followed starts it too.
	OX_AutoWait& quiet = autoWait;
	HeldActivity held;
	// The units that answered their greeting, by key.
	std::array<UnitKey, 4> answered;

	bool hasAnswered(const UnitKey& key) const;
	void selectAndWait(int unit, int jack);
};
