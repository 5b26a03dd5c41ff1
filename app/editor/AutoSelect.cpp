#include "app/editor/AutoSelect.h"

#include "app/editor/HIDEvent.h"
#include "core/link/ReportCodes.h"
#include "core/state/Clock.h"

#include <algorithm>

namespace {

// The quiet period after the window opens before a moved pedal may select
// its unit, in microseconds.
constexpr std::int64_t kOpenQuietMicros = 500000;

// The place of the unit at `key` when it is listed and not current, else -1.
int servablePlace(const UnitKey& key)
{
	const int unit = key.empty() ? -1 : unitIndexOf(key);
	return unit >= 0 && unit != oxuf.curDevice.load() ? unit : -1;
}

} // namespace

bool HeldActivity::begins(int unit, int jack, const UnitKey& key, bool moving, std::int64_t now,
                          std::int64_t still)
{
	if (unit < 0 || unit > 3)
		return false;
	Moved& last = lastMoved[unit][jack >= 0 && jack < 4 ? jack : 4];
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

bool HeldActivity::anotherUnitWaits(std::int64_t now, std::int64_t still) const
{
	const auto servable = [](const UnitKey& key) { return servablePlace(key) >= 0; };
	if (std::any_of(held.begin(), held.begin() + count, [&](const Held& h) { return servable(h.key); }))
		return true;
	for (const auto& jacks : lastMoved)
		for (const Moved& last : jacks)
			if (now - last.at <= still && servable(last.key))
				return true;
	return false;
}

void HeldActivity::waitGoes(std::int64_t start)
{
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

// Only what the user does at a unit selects it: a pedal moved (a position
// report with a real movement), a switch pressed or released (0x81
// sub-codes 0x10 and 0x11) or a pedal sensed that may be followed (sub-code
// 4 with byte 3 = 0). Everything else a unit sends, its answers to the
// editor's own commands above all, would select it again on a jack where
// nothing moved; so would the live levels, whose bytes from 4 on are floats.
int AutoSelect::activityJack(const ReportCode::ServedReport& b, bool realMovement)
{
	using enum ReportCode::Served;
	if (b.positionReport())
	{
		const HIDEvent first = HIDEvent::at(b, 0);
		return b.code() != kTranspose && first.flags != 0 && realMovement ? first.address >> 1 : kNoActivity;
	}
	if (b.code() == kJackSetting && b[2] != ReportCode::kLiveLevels &&
	    (b[4] == 0x10 || b[4] == 0x11 || (b[4] == 4 && b[3] == 0)))
		return b[5];
	return kNoActivity;
}

void AutoSelect::opened()
{
	quiet.restart(kOpenQuietMicros);
	held.clear();
	answered = {};
}

void AutoSelect::unitAnswered(int unit)
{
	const UnitKey key = unitKeyAt(unit);
	if (key.empty() || hasAnswered(key))
		return;
	// At most four are listed, this one among them: a place whose unit left
	// is free.
	const auto free =
	    std::find_if(answered.begin(), answered.end(), [](const UnitKey& k) { return unitIndexOf(k) < 0; });
	if (free != answered.end())
		*free = key;
}

bool AutoSelect::hasAnswered(const UnitKey& key) const
{
	return !key.empty() && std::find(answered.begin(), answered.end(), key) != answered.end();
}

void AutoSelect::takeActivity(int unit, int jack, bool moving)
{
	// A unit just listed may first hand over what it read long before (a
	// unit that waited for a place in the list); only its answer to the
	// greeting tells that what follows is now.
	const UnitKey key = unitKeyAt(unit);
	if (!hasAnswered(key))
		return;
	// The current unit's activity is noted too: a pedal that moved all along
	// while its unit was shown does not begin anew when another is selected.
	const bool begins = held.begins(unit, jack, key, moving, Clock::nowMicros(), quiet.wait);
	if (unit == oxuf.curDevice.load())
		return;
	// One selection per quiet period, none while the units answer a new
	// list's greeting; what began meanwhile is served when both are over,
	// before whatever comes first after them.
	if (selectionWaits())
	{
		if (begins)
			held.hold(key, jack);
		return;
	}
	if (refused())
	{
		held.clear();
		return;
	}
	int heldUnit = -1;
	int heldJack = -1;
	if (held.takeNext(heldUnit, heldJack))
	{
		selectAndWait(heldUnit, heldJack);
		if (begins && heldUnit != unit)
			held.hold(key, jack);
		return;
	}
	// In the drain the quiet period ended in, a pedal moving all along waits
	// for the drain's end (the tick's `serve`): a press read after it, about
	// when the period ended, comes first.
	if (begins || !held.noteMoving(key, jack, quiet.start))
		selectAndWait(unit, jack);
}

bool AutoSelect::currentJackWaits()
{
	return !refused() && held.anotherUnitWaits(Clock::nowMicros(), quiet.wait);
}

void AutoSelect::serve()
{
	if (!oxuf.follow || fwf.updateRunning || refused())
	{
		held.clear();
		return;
	}
	// While the units answer a new list's greeting, what is held at the
	// units that stay waits, as during the quiet period.
	if (selectionWaits())
	{
		held.waitGoes(quiet.start);
		return;
	}
	int unit = -1;
	int jack = -1;
	if (held.takeAtDrainEnd(unit, jack))
		selectAndWait(unit, jack);
}

void AutoSelect::userChose() { held.clear(); }

void AutoSelect::restartQuietPeriod() { quiet.restart(quiet.wait); }

bool AutoSelect::quietPeriodGoes() { return quiet.active && quiet.test(); }

bool AutoSelect::selectionWaits() { return oxuf.startupCount != -1 || quietPeriodGoes(); }

void AutoSelect::selectAndWait(int unit, int jack)
{
	// One selection per quiet period: the reports already queued behind this
	// one, another busy unit's above all, wait as they do after a jack
	// followed, rather than until the new unit's header.
	if (select(unit, jack))
		restartQuietPeriod();
}
