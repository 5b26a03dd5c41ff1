/*
 * Queues activity by unit key, oldest first, and turns a key into a place in the list only when
 * serving or pruning. While a wait goes, waitGoes stamps its start; noteMoving accepts a note only
 * against that stamp, and takeAtDrainEnd serves the queue before the note, ending both note and
 * stamp.
 */
#include "app/editor/HeldActivity.h"

#include "core/state/SharedState.h"

#include <algorithm>

namespace {

// The place of the unit at `key` when it is listed and not current, else -1.
int servablePlace(const UnitKey& key)
{
	const int unit = key.empty() ? -1 : unitIndexOf(key);
	return unit >= 0 && unit != oxuf.curDevice.load() ? unit : -1;
}

} // namespace

bool HeldActivity::begins(int unit, const UnitKey& key, bool moving, std::int64_t now, std::int64_t still)
{
	if (unit < 0 || unit > 3)
		return false;
	Moved& last = lastMoved[unit];
	// A different unit now at this place counts as not moving. Each call renews the time, so with
	// `still` 500, movement at 0, 400 and 800 begins only at 0.
	const bool wasMoving = last.key == key && now - last.at <= still;
	last.key = key;
	last.at = now;
	return !moving || !wasMoving;
}

void HeldActivity::hold(const UnitKey& key, int jack)
{
	const auto end = held.begin() + count;
	if (std::find_if(held.begin(), end, [&](const Held& h) { return h.key == key; }) != end)
		return;
	// Four places: a fifth unit held means one of the first left the list.
	if (count == static_cast<int>(held.size()))
	{
		std::shift_left(held.begin(), held.end(), 1);
		--count;
	}
	held[count++] = {key, jack};
}

bool HeldActivity::noteMoving(const UnitKey& key, int jack, std::int64_t start)
{
	// An empty stamp equals no start, so nothing is noted until a tick has seen this wait going.
	if (goingAtTick != start)
		return false;
	if (moving.key.empty())
		moving = {key, jack};
	return true;
}

bool HeldActivity::takeNext(int& unit, int& jack)
{
	while (count > 0)
	{
		// Copied first, because the shift overwrites place 0.
		const Held next = held[0];
		std::shift_left(held.begin(), held.begin() + count, 1);
		--count;
		unit = servablePlace(next.key);
		jack = next.jack;
		if (unit >= 0)
			return true;
	}
	return false;
}

bool HeldActivity::takeAtDrainEnd(int& unit, int& jack)
{
	const Held noted = moving;
	moving = {};
	goingAtTick.reset();
	if (takeNext(unit, jack))
		return true;
	unit = servablePlace(noted.key);
	jack = noted.jack;
	return unit >= 0;
}

void HeldActivity::waitGoes(std::int64_t start)
{
	// The entries that stay keep their order, so the oldest is still served first.
	const auto end = std::remove_if(held.begin(), held.begin() + count,
	                                [](const Held& h) { return servablePlace(h.key) < 0; });
	count = static_cast<int>(end - held.begin());
	moving = {};
	goingAtTick = start;
}

void HeldActivity::clear()
{
	count = 0;
	moving = {};
	goingAtTick.reset();
}
