/*
 * Holds three eight-byte rules, edits their bits, and translates them into what the page shows and
 * into a report. Rule edits from the controls go through editCurrent(), and load() reads the same
 * bytes back. Bytes 0 to 2 are the source type, channel and value, byte 3 the flags, bytes 4 to 7
 * the target type, channel and two values. loadRules() and unitChanged() keep rulesUnit and
 * rulesArrived, from which reportUnit() answers.
 */
#include "app/pages/TransformerRules.h"

#include "core/link/ReportCodes.h"

#include <cmath>
#include <cstring>

namespace {

// The top bit of a channel or value byte. Its sense differs by side: in source bytes 1 and 2 a
// ticked box clears it, in target bytes 5 to 7 a ticked box sets it.
constexpr uint8_t kAny = 0x80;

// A field's value as a byte: minimum + span x value, rounded half up.
uint8_t fromField(float field, int span, int minimum)
{
	if (!std::isfinite(field))
		field = 0.f;
	// With span 127 and minimum 0, a field of 0.5 gives 63.5 + 0.5 = 64.
	const long n = std::lround(std::floor(static_cast<double>(field) * span + minimum + 0.5));
	// The limit of 127 keeps the top bit clear, so callers can add kAny themselves.
	return static_cast<uint8_t>(n < 0 ? 0 : n > 127 ? 127 : n);
}

// Undoes fromField() for span 15 and minimum 1: channel 16 gives 1. Channel bits of 0 give -1 /
// 15, below the field's range.
float channelField(uint8_t b) { return ((b & 0x7F) - 1) / 15.f; }
float valueField(uint8_t b) { return (b & 0x7F) / 127.f; }

int choiceOf(const uint8_t* values, int n, uint8_t v)
{
	for (int i = 0; i < n; ++i)
		if (values[i] == v)
			return i;
	// A byte that is not in the list shows as the first choice; the rule keeps its byte.
	return 0;
}

} // namespace

TransformerRules::TransformerRules()
{
	for (Transformation& t : transformations)
		setDefaultTransformation(&t);
}

Transformation* TransformerRules::current()
{
	return currentSlot >= 0 && currentSlot < kSlots ? &transformations[currentSlot] : nullptr;
}

bool TransformerRules::selectSlot(int slot)
{
	// The slot being left must be valid too, so a currentSlot outside 0 to 2 cannot be changed
	// here.
	if (!current() || slot < 0 || slot >= kSlots)
		return false;
	currentSlot = slot;
	return true;
}

bool TransformerRules::setPower(bool on)
{
	return editCurrent([&](uint8_t* b) { b[3] = static_cast<uint8_t>(on ? b[3] | 0x80 : b[3] & 0x7F); });
}

bool TransformerRules::setOperation(int operation)
{
	if (operation < kTransform || operation > kDelete)
		return false;
	// The operation fills bits 0 and 1 and leaves the other flags: 0x9C with kDelete becomes 0x9E.
	return editCurrent([&](uint8_t* b) { b[3] = static_cast<uint8_t>((b[3] & ~0x03) | operation); });
}

bool TransformerRules::setSourceType(uint8_t status)
{
	return editCurrent([&](uint8_t* b) { b[0] = status; });
}

bool TransformerRules::setTargetType(uint8_t status)
{
	return editCurrent([&](uint8_t* b) { b[4] = status; });
}

bool TransformerRules::setSourceChannelBox(bool ticked, float field)
{
	return editCurrent([&](uint8_t* b) {
		const uint8_t channel = b[1] & 0x7F;
		// Unticking keeps the channel under the flag: 0x05 becomes 0x85, and ticking brings 0x05
		// back.
		if (!ticked)
			b[1] = static_cast<uint8_t>(channel | kAny);
		else if (channel >= 1 && channel <= 16)
			b[1] = channel;
		else // channel bits that no field can show: store what the field shows
			b[1] = fromField(field, 15, 1);
	});
}

bool TransformerRules::setSourceChannel(float field)
{
	// The stored byte has no kAny, so setting a channel also ticks the box.
	return editCurrent([&](uint8_t* b) { b[1] = fromField(field, 15, 1); });
}

bool TransformerRules::setSourceValueBox(bool ticked)
{
	return editCurrent([&](uint8_t* b) { b[2] = static_cast<uint8_t>(ticked ? b[2] & 0x7F : b[2] | kAny); });
}

bool TransformerRules::setSourceValue(float field)
{
	return editCurrent([&](uint8_t* b) { b[2] = fromField(field, 127, 0); });
}

bool TransformerRules::setTargetChannel(float field, bool ticked)
{
	return editCurrent(
	    [&](uint8_t* b) { b[5] = static_cast<uint8_t>(fromField(field, 15, 1) | (ticked ? kAny : 0)); });
}

bool TransformerRules::setValue1(float field, bool ticked, int option)
{
	return editCurrent([&](uint8_t* b) {
		b[6] = static_cast<uint8_t>(fromField(field, 127, 0) | (ticked ? kAny : 0));
		b[3] = static_cast<uint8_t>(option > 0 ? b[3] | 0x04 : b[3] & ~0x04);
	});
}

bool TransformerRules::setValue2(float field, bool ticked, int option)
{
	return editCurrent([&](uint8_t* b) {
		b[7] = static_cast<uint8_t>(fromField(field, 127, 0) | (ticked ? kAny : 0));
		// Bits 3 and 4 hold the option: 2 is stored as 0x10, and -1 is stored like 0.
		const int flag = option < 0 ? 0 : option & 3;
		b[3] = static_cast<uint8_t>((b[3] & ~0x18) | (flag << 3));
	});
}

TransformerRules::Field TransformerRules::value2Of(const Transformation& rule)
{
	const uint8_t* b = rule.bytes;
	const bool ticked = (b[7] & kAny) != 0;
	switch ((b[3] >> 3) & 3)
	{
	case 1:
		return {ticked, valueField(b[7]), 0, 127, 1, true};
	case 2:
		// The byte still runs from 0 to 127, only the shown range moves: byte 60 reads as an
		// offset of 0.
		return {ticked, valueField(b[7]), -60, 67, 2, false};
	default:
		return {ticked, valueField(b[7]), 0, 127, 0, false};
	}
}

TransformerRules::Shown TransformerRules::load()
{
	Shown s{};
	// Filled before the slot check, so the tabs are right even when no slot is shown; the rest
	// then stays zero and caption null.
	for (int k = 0; k < kSlots; ++k)
		s.tabAlpha[k] = (transformations[k].bytes[3] & 0x80) ? 1.f : 0.5f;
	Transformation* t = current();
	if (!t)
		return s;
	uint8_t* b = t->bytes;
	s.sourceChoice = choiceOf(kSourceValues, kSourceChoices, b[0]);
	s.sourceHighlighted = b[0] != 0xFF;
	s.targetChoice = choiceOf(kTargetValues, kTargetChoices, b[4]);
	s.targetHighlighted = b[4] >= 1 && b[4] <= 254;
	s.sourceChannel = {(b[1] & kAny) == 0, channelField(b[1]), 1, 16, 0, false};
	s.sourceValue = {(b[2] & kAny) == 0, valueField(b[2]), 0, 127, 0, false};

	bool targetTicked = (b[5] & kAny) != 0;
	// A zero byte would put the field at -1 / 15. The repair is made in the rule itself, so a
	// later report() carries it.
	if (b[5] == 0)
	{
		b[5] = 1;
		targetTicked = false;
	}
	s.targetChannel = {targetTicked, channelField(b[5]), 1, 16, 0, false};

	const bool setEqual = (b[3] & 0x04) != 0;
	s.value1 = {(b[6] & kAny) != 0,  valueField(b[6]), setEqual ? 0 : -60,
	            setEqual ? 127 : 67, setEqual ? 1 : 0, false};
	s.value2 = value2Of(*t);

	const int op = b[3] & 3;
	// The two bits can also hold 3, which is shown as kTransform and keeps the kCaptions index in
	// range.
	s.operation = op == kDuplicate || op == kDelete ? op : kTransform;
	static const char* const kCaptions[3] = {"MIDI Messages to Transform", "MIDI Messages to Duplicate",
	                                         "MIDI Messages to Delete"};
	s.caption = kCaptions[s.operation];
	s.power = (b[3] & 0x80) != 0;
	s.changeSideEnabled = s.operation != kDelete;
	s.changeSideDimmed = s.operation != kDelete && !s.power;
	s.dimmed = !s.power;
	return s;
}

void TransformerRules::loadRules(const ReportCode::ServedReport& r, const UnitKey& unit)
{
	// Slot 2 starts at 4 + 16 = 20 and ends at byte 27, so the report must hold at least 28 bytes.
	for (int k = 0; k < kSlots; ++k)
		std::memcpy(transformations[k].bytes, r + 4 + 8 * k, 8);
	rulesUnit = BoundUnit(unit);
	rulesArrived = true;
}

bool TransformerRules::setLiveValue1(int slot, uint8_t value)
{
	if (slot < 0 || slot >= kSlots)
		return false;
	uint8_t* b = transformations[slot].bytes;
	// Sets the tick of value 1 along with the number, in the given slot, whether or not it is the
	// shown one.
	b[6] = static_cast<uint8_t>((value & 0x7F) | kAny);
	b[3] |= 0x80;
	return true;
}

void TransformerRules::unitChanged(const UnitKey& unit)
{
	// Hearing of the same unit again must not block reports once its rules are here.
	if (unit == rulesUnit.key() && rulesArrived)
		return;
	rulesUnit = BoundUnit(unit);
	rulesArrived = false;
}

std::array<uint8_t, TransformerRules::kReportLength> TransformerRules::report() const
{
	// Built whatever rulesArrived says; reportUnit() tells whether a unit may receive it.
	std::array<uint8_t, kReportLength> r{};
	r[0] = ReportCode::kRulesToUnit;
	for (int k = 0; k < kSlots; ++k)
		std::memcpy(r.data() + 4 + 8 * k, transformations[k].bytes, 8);
	return r;
}
