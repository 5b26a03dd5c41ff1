#pragma once
// What the editor has told each unit and not taken back yet (a calibration
// started, a monitor stream asked for, ...), kept by the unit's key rather
// than its index: the unit list renumbers the units whenever one comes or
// goes, so an end found by "the current unit" could reach a unit that was
// never told. Every closing path (a page change, a unit switch, a pull, the
// view removed) ends what the record says at the unit it names, or drops it
// when that unit has left. GUI thread only.

#include "core/link/CommandReports.h"

#include <array>
#include <cstdint>

// One unit's open promises.
struct ToldUnit
{
	UnitKey key;                     // empty: the slot is free
	bool calibrating = false;        // command 5 with 1.0 sent, its 0.0 not yet
	std::uint8_t calibratedJack = 0; // the jack command 5 named
	// Its command 5 with 0.0 queued and not yet known written: nothing else
	// would end what the unit runs, so it is told until it is.
	bool endUnconfirmed = false;
	// The outbound queue's number for the last command 5 (the "on" or the
	// end): a change of the unit list drops what was queued before it, the
	// unit's own reports too.
	std::uint64_t calibrationReport = 0;
	bool streaming = false; // command 110 with 1.0 sent, its 0.0 not yet
	// Command 76 sent with this jack, not yet shown by the unit: a header it
	// sent before taking the command still names its old jack.
	int selectedJack = -1;

	bool holdsAnything() const { return calibrating || endUnconfirmed || streaming || selectedJack >= 0; }
};

class UnitsTold
{
public:
	// The record of the unit at `unit` in the published list, made when
	// there is none; null for an index without a unit.
	ToldUnit* at(int unit);
	// The record of the unit with `key`, or null.
	ToldUnit* find(const UnitKey& key);
	// The index the unit of `record` has in the published list now, -1 when
	// it left.
	static int indexOf(const ToldUnit& record) { return unitIndexOf(record.key); }
	// True while the published list has a free place among its first `count`
	// indexes: the link closed a unit its read failed on and has not yet
	// moved the units after it up. Their indexes are about to change, and
	// the rebuilt list comes with a notice of its own.
	static bool listHasGap(int count);
	// Queues a command for the unit of `record` wherever the list has put
	// it; false, nothing queued, when it left. A list changed meanwhile
	// drops the report rather than let it reach the unit in that place.
	static bool send(const ToldUnit& record, unsigned char cmd, float value, int b1, unsigned char b2);
	// Calls `fn(record, index)` for each record with anything open, index -1
	// for a unit that left; records left empty are freed.
	template <typename Fn>
	void forEachOpen(Fn fn)
	{
		for (ToldUnit& record : records_)
		{
			if (record.key.empty())
				continue;
			if (record.holdsAnything())
				fn(record, indexOf(record));
			if (!record.holdsAnything())
				record = ToldUnit{};
		}
	}

private:
	std::array<ToldUnit, 8> records_{};
};
