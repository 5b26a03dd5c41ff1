#pragma once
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
// GUI thread only.

#include "core/link/CommandReports.h"

#include <array>
#include <cstdint>
#include <optional>

class HeldActivity
{
public:
	// Notes activity at the unit at `unit` (any unit, the current one too) at
	// `now`; true when it begins there: always for a switch or a pedal sensed
	// (`moving` false), for a moving pedal when its unit had moved nothing
	// for `still` microseconds.
	bool begins(int unit, const UnitKey& key, bool moving, std::int64_t now, std::int64_t still);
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
	std::array<Moved, 4> lastMoved;
	std::array<Held, 4> held;
	int count = 0;
	Held moving;
	std::optional<std::int64_t> goingAtTick; // the start of the wait the last tick found going
};
