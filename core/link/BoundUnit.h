#pragma once
// The unit a page shows and acts for, kept by its key: the unit list
// renumbers the units whenever one comes or goes, so an edit sent to "the
// current unit" when it is committed could reach a unit the page never
// showed. What a page sends goes to its unit wherever the list has put it,
// and to no unit once that unit has left.
#include "core/link/CommandReports.h"

#include <cstdint>

class BoundUnit
{
public:
	// The page shows the current unit from now on.
	void bindCurrent() { key_ = currentUnitKey(); }
	const UnitKey& key() const { return key_; }
	// The page's unit is still the current one.
	bool isCurrent() const { return !key_.empty() && key_ == currentUnitKey(); }

	// Queued for the page's unit; false, nothing queued, once it left.
	bool send(unsigned char cmd, float value, int b1, unsigned char b2 = 0) const
	{
		return sendToUnit(key_, cmd, value, b1, b2);
	}
	bool sendRaw(unsigned char cmd, std::uint32_t word, int b1, unsigned char b2) const
	{
		return sendToUnitRaw(key_, cmd, word, b1, b2);
	}
	bool sendData(const unsigned char* bytes, int len) const { return sendDataToUnit(key_, bytes, len); }

private:
	UnitKey key_;
};
