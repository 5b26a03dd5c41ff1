#include "app/editor/HeldActivity.h"

#include "core/state/SharedState.h"

#include <algorithm>

bool HeldActivity::begins(int unit, const UnitKey& key, bool moving, std::int64_t now, std::int64_t still)
{
	if (unit < 0 || unit > 3)
		return false;
	Moved& last = lastMoved[unit];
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

bool HeldActivity::takeNext(int& unit, int& jack)
{
	while (count > 0)
	{
		const Held next = held[0];
		std::shift_left(held.begin(), held.begin() + count, 1);
		--count;
		unit = unitIndexOf(next.key);
		jack = next.jack;
		if (unit >= 0 && unit != oxuf.curDevice.load())
			return true;
	}
	return false;
}
