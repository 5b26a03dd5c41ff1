// Auto Select on its own, on a clock the test moves: the order in which what
// began during a quiet period is served, one unit per period, and what a
// selection that failed leaves. The window's part (what refuses, the
// selection itself) is the test's.
#include "tests/core/state/TestClock.h"

#include "app/editor/AutoSelect.h"
#include "core/link/CommandReports.h"
#include "core/state/SharedState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kQuiet = 500'000;
constexpr std::int64_t kTick = 50'000;

struct Selection
{
	int unit;
	int jack;
	std::int64_t at;
};

// Three units listed, each of which answered its greeting, unit 0 current,
// Auto Select on, no greeting under way, a quiet period begun at 0.
class AutoSelectAlone : public ::testing::Test
{
protected:
	void SetUp() override
	{
		publishUnitKeys({"001/002", "001/003", "001/004", ""});
		for (const int unit : {0, 1, 2})
			autoSelect.unitAnswered(unit);
		oxuf.curDevice = 0;
		oxuf.follow = 1;
		oxuf.startupCount = -1;
		fwf.updateRunning = 0;
		autoWait.restart(kQuiet);
	}
	void TearDown() override { publishUnitKeys({}); }

	// The ticks up to `until`: the part served at each.
	void tickUntil(std::int64_t until)
	{
		while (now + kTick <= until)
		{
			now += kTick;
			autoSelect.serve();
		}
	}

	std::int64_t now = 0;
	testclock::HandClock clock{now};
	testclock::ClockInUse inUse{clock};
	bool refused = false;
	bool selectionFails = false;
	std::vector<Selection> selected;
	AutoSelect autoSelect{[this] { return refused; },
	                      [this](int unit, int jack) {
		                      if (selectionFails || !makeUnitCurrent(unitKeyAt(unit)))
			                      return false;
		                      selected.push_back({unit, jack, now});
		                      return true;
	                      }};
};

// A switch at unit 2, then one at unit 1, then unit 2's pedal sensed: each
// unit is served once, in the order its activity began and on the jack it
// began on, one per quiet period (each selection starts the next).
TEST_F(AutoSelectAlone, WhatBeganInTheQuietPeriodIsServedInItsOrderOnePerPeriod)
{
	now = 10'000;
	autoSelect.takeActivity(2, 3, false);
	now = 20'000;
	autoSelect.takeActivity(1, 1, false);
	now = 30'000;
	autoSelect.takeActivity(2, 0, false);
	tickUntil(3 * kQuiet);

	ASSERT_EQ(selected.size(), 2u);
	EXPECT_EQ(selected[0].unit, 2);
	EXPECT_EQ(selected[0].jack, 3);
	EXPECT_GT(selected[0].at, kQuiet);
	EXPECT_LE(selected[0].at, kQuiet + kTick);
	EXPECT_EQ(selected[1].unit, 1);
	EXPECT_EQ(selected[1].jack, 1);
	EXPECT_GT(selected[1].at - selected[0].at, kQuiet);
	EXPECT_LE(selected[1].at - selected[0].at, kQuiet + kTick);
}

// A unit held for the end of the quiet period that is not selected there:
// it is not served later, and no quiet period follows, so the next activity
// is selected at once (and starts one).
TEST_F(AutoSelectAlone, AHeldUnitNotSelectedAtThePeriodsEndLeavesNoWait)
{
	const struct
	{
		const char* name;
		bool refused;
		bool selectionFails;
	} rows[] = {
	    {"the window refuses meanwhile", true, false},
	    {"its selection fails", false, true},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		oxuf.curDevice = 0;
		autoWait.restart(kQuiet);
		const std::int64_t begin = now;
		selected.clear();
		now += 10'000;
		autoSelect.takeActivity(1, 2, false);
		refused = row.refused;
		selectionFails = row.selectionFails;
		tickUntil(begin + kQuiet + kTick);
		refused = false;
		selectionFails = false;
		EXPECT_TRUE(selected.empty()) << "unit " << selected.front().unit;

		autoSelect.takeActivity(2, 1, false);
		ASSERT_EQ(selected.size(), 1u);
		EXPECT_EQ(selected[0].unit, 2);
		EXPECT_TRUE(autoSelect.selectionWaits()) << "a selection starts a quiet period";
		tickUntil(now + 2 * kQuiet);
		EXPECT_EQ(selected.size(), 1u) << "unit 1 served after all";
	}
}

// Unit 1 pulled and a unit that waited for a place in the list listed in
// its stead, at index 2: during the greeting it first hands over what it
// read long before (a pedal moved, a switch pressed), then answers. That is
// no activity: nothing is held for it, and once the greeting and the quiet
// period are over nothing is selected. What it does after its answer is.
TEST_F(AutoSelectAlone, WhatAUnitSentBeforeAnsweringItsGreetingIsNoActivity)
{
	tickUntil(kQuiet + kTick);
	publishUnitKeys({"001/002", "001/004", "001/009", ""});
	oxuf.startupCount = 3;
	now += 10'000;
	autoSelect.takeActivity(2, 1, true);
	autoSelect.takeActivity(2, 3, false);
	tickUntil(now + kTick);
	for (const int unit : {0, 1, 2})
		autoSelect.unitAnswered(unit);
	oxuf.startupCount = -1;
	tickUntil(now + 3 * kQuiet);
	EXPECT_TRUE(selected.empty()) << "unit " << selected.front().unit << " on jack " << selected.front().jack;

	autoSelect.takeActivity(2, 1, true);
	ASSERT_EQ(selected.size(), 1u);
	EXPECT_EQ(selected[0].unit, 2);
	EXPECT_EQ(selected[0].jack, 1);
}

// What goes first when the quiet period ends, the current unit (0) with a
// pedal moving all along on jack 1, which its jack follower would take (the
// editor's, played here: a jack followed unless the period goes or the part
// says the current unit's jacks wait). Before the period began (a click on
// unit 0's icon, unit 1 shown), unit 0's and unit 1's pedals moved; in each
// tick's drain unit 0's reports come first. Another unit that waits is
// served first, whatever the current unit's jacks do: activity held for it,
// or a pedal still moving there, whose next report selects it. The current
// unit's jack goes first when no other unit moved for a quiet period, and
// when the window refuses a selection.
TEST_F(AutoSelectAlone, WhenTheQuietPeriodEndsAnotherUnitGoesBeforeTheCurrentUnitsMovingPedal)
{
	const struct
	{
		const char* name;
		bool otherMoves;      // unit 1's pedal on jack 2 moves all along
		bool heldSwitch;      // a switch pressed at unit 2 during the period
		bool switchAtCurrent; // unit 0's switch on jack 3 in the period's last drain
		bool refuses;         // the window refuses a selection from the click on
		const char* first;
	} rows[] = {
	    {"another unit's pedal moving all along", true, false, false, false, "unit 1"},
	    {"a switch held for another unit", false, true, false, false, "unit 2"},
	    {"a switch pressed on another jack of the current unit too", true, false, true, false, "unit 1"},
	    {"no other unit moved for a quiet period", false, false, false, false, "jack 1"},
	    {"the window refuses a selection", true, false, false, true, "jack 1"},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		now += 4 * kQuiet; // what earlier rows moved is long still
		selected.clear();
		std::vector<std::string> order;
		std::size_t selectionsNoted = 0;
		const auto noteSelection = [&] {
			for (; selectionsNoted < selected.size(); ++selectionsNoted)
				order.push_back("unit " + std::to_string(selected[selectionsNoted].unit));
		};
		// A report of `unit` as the editor's dispatch takes it, then, for the
		// current unit, as its jack follower does.
		const auto report = [&](int unit, int jack, bool moving) {
			autoSelect.takeActivity(unit, jack, moving);
			noteSelection();
			if (unit == oxuf.curDevice && jack != oxuf.curJack && !autoSelect.quietPeriodGoes() &&
			    !autoSelect.currentJackWaits())
			{
				oxuf.curJack = jack;
				autoSelect.restartQuietPeriod();
				order.push_back("jack " + std::to_string(jack));
			}
		};
		oxuf.curDevice = 1;
		oxuf.curJack = 2;
		for (const std::int64_t before : {200'000, 100'000})
		{
			now -= before;
			autoSelect.restartQuietPeriod();
			report(0, 1, true);
			report(1, 2, true);
			now += before;
		}
		ASSERT_TRUE(makeUnitCurrent(unitKeyAt(0)));
		oxuf.curJack = 0;
		autoSelect.userChose();
		autoSelect.restartQuietPeriod();
		refused = row.refuses;
		const std::int64_t begin = now;
		while (order.empty() && now < begin + 3 * kQuiet)
		{
			now += kTick;
			const bool lastDrain = now > begin + kQuiet && now <= begin + kQuiet + kTick;
			report(0, 1, true);
			if (row.switchAtCurrent && lastDrain)
				report(0, 3, false);
			if (row.otherMoves)
				report(1, 2, true);
			if (row.heldSwitch && now == begin + 4 * kTick)
				report(2, 0, false);
			autoSelect.serve();
			noteSelection();
		}
		refused = false;
		ASSERT_FALSE(order.empty()) << "nothing served";
		EXPECT_EQ(order.front(), row.first);
		EXPECT_LE(now, begin + kQuiet + 2 * kTick);
	}
}

} // namespace
