#pragma once
// What the user did at units other than the current one while Auto Select
// waits out its quiet period. A switch pressed or a pedal that starts to
// move meanwhile would otherwise lose to the first report after the wait,
// which a pedal moving all along almost always sends: such activity is held
// and served when the wait ends, in the order it began, before that pedal.
// By the unit's key, so that a list changed meanwhile serves no other unit.
// GUI thread only.

#include "core/link/CommandReports.h"

#include <array>
#include <cstdint>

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
	// The first held unit still listed and not current, taken out with its
	// jack: false when there is none (the others are dropped).
	bool takeNext(int& unit, int& jack);
	void clear() { count = 0; }

private:
	struct Moved
	{
		UnitKey key; // empty: nothing moved at this place yet
		std::int64_t at = 0;
	};
	struct Held
	{
		UnitKey key;
		int jack = 0;
	};
	std::array<Moved, 4> lastMoved;
	std::array<Held, 4> held;
	int count = 0;
};
