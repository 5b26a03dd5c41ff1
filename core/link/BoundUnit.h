#pragma once
// The unit an act is for, as the user saw it when asking, kept by its key
// (and the jack, where the act has one): the unit list renumbers the units
// whenever one comes or goes, and Auto Select moves the current unit and jack
// with activity, so an act sent to "the current unit" when it is carried out
// could reach a unit or jack the user never asked for. What is sent through
// it goes to its unit wherever the list has put it, and to no unit once that
// unit has left. A page's sends take one of these; the sends that mean "the
// current unit, now" on purpose go through sendToCurrentUnit.
#include "core/link/CommandReports.h"

#include <cstdint>
#include <utility>

class BoundUnit
{
public:
	BoundUnit() = default;
	explicit BoundUnit(UnitKey key, int jack = kNoJack) : key_(std::move(key)), jack_(jack) {}

	// The current unit and its current jack as the link knows them now.
	static BoundUnit current() { return BoundUnit(currentUnitKey(), oxuf.curJack.load()); }

	// Bound to the current unit and jack from now on.
	void bindCurrent() { *this = current(); }
	const UnitKey& key() const { return key_; }
	// The jack the act is for; kNoJack when it has none.
	int jack() const { return jack_; }
	// The unit is still the current one.
	bool isCurrent() const { return !key_.empty() && key_ == currentUnitKey(); }

	// Queued for the unit; false, nothing queued, once it left.
	bool send(unsigned char cmd, float value, int b1, unsigned char b2 = 0) const
	{
		return sendToUnit(key_, cmd, value, b1, b2);
	}
	// The same with the bound jack as byte 1; nothing without a jack.
	bool sendToJack(unsigned char cmd, float value, unsigned char b2 = 0) const
	{
		return jack_ != kNoJack && send(cmd, value, jack_, b2);
	}
	bool sendRaw(unsigned char cmd, std::uint32_t word, int b1, unsigned char b2) const
	{
		return sendToUnitRaw(key_, cmd, word, b1, b2);
	}
	bool sendData(const unsigned char* bytes, int len) const { return sendDataToUnit(key_, bytes, len); }

	static constexpr int kNoJack = -1;

private:
	UnitKey key_;
	int jack_ = kNoJack;
};
