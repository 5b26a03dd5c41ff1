#pragma once
// The transformer page's three rules and every rule of their editing, without
// views: the edits of the page's controls, what a slot shows (the choices,
// boxes, numbers, ranges and options, what is enabled and dimmed), the unit's
// reports 0x92 and 0x8B, and report 0x91 with all three rules. The rules
// remember the unit they came from: report 0x91 goes only there, and after a
// change of unit none goes out before that unit's rules have arrived.

#include "core/link/BoundUnit.h"
#include "core/link/CommandReports.h"
#include "core/link/ReportCodes.h"
#include "core/snapshot/Transformation.h"

#include <array>
#include <cstdint>
#include <iterator>

class TransformerRules
{
public:
	static constexpr int kSlots = 3;
	static constexpr int kReportLength = 28;
	enum Operation
	{
		kTransform = 0,
		kDuplicate = 1,
		kDelete = 2
	};

	// Three default rules; slot 0 shown.
	TransformerRules();

	Transformation transformations[kSlots];
	int32_t currentSlot = 0;

	// The shown slot's rule; null for a slot outside 0 to 2.
	Transformation* current();

	// --- Edits of the shown slot. Each answers false, changing nothing,
	// when the shown slot is outside 0 to 2. Field values are normalised
	// (0 to 1) as the controls hold them.
	bool selectSlot(int slot);
	bool setPower(bool on);
	bool setOperation(int operation);
	bool setSourceType(uint8_t status);
	bool setTargetType(uint8_t status);
	// The "Any" box of the caught channel: ticking keeps the channel bits
	// when they are 1 to 16, else stores the channel the field shows.
	bool setSourceChannelBox(bool ticked, float field);
	bool setSourceChannel(float field);
	bool setSourceValueBox(bool ticked);
	bool setSourceValue(float field);
	bool setTargetChannel(float field, bool ticked);
	// Option 0 "Transpose", 1 "Set equal to".
	bool setValue1(float field, bool ticked, int option);
	// Option flag 0 "Set equal to", 1 "Invert", 2 "Offset"; -1 none chosen.
	bool setValue2(float field, bool ticked, int option);

	// --- What the shown slot shows.
	struct Field
	{
		bool ticked;
		float value; // normalised for the field's range
		int minimum, maximum;
		int option;     // the option editors' chosen option, else 0
		bool numberOff; // "Inv" shown instead of a number; no input
	};
	struct Shown
	{
		int sourceChoice, targetChoice; // indexes in the selectors' choice lists
		bool sourceHighlighted, targetHighlighted;
		Field sourceChannel, sourceValue, targetChannel, value1, value2;
		int operation;
		const char* caption; // "MIDI Messages to Transform", ...
		bool power;
		// The change side (operation caption, target channel, values): off
		// with Delete. Its dimming follows power except with Delete, where
		// the page leaves it as it was.
		bool changeSideEnabled;
		bool changeSideDimmed;
		bool dimmed; // operation buttons, type selectors, source fields, caption
		float tabAlpha[kSlots];
	};
	// Loading: a target channel byte of 0 becomes 1 in the rule first.
	Shown load();
	// Value 2 of a rule as its option (byte 3 bits 3 and 4) shows it.
	static Field value2Of(const Transformation& rule);

	static constexpr int kSourceChoices = static_cast<int>(std::size(kRuleSourceTypes));
	static constexpr int kTargetChoices = static_cast<int>(std::size(kRuleTargetTypes));
	static constexpr const uint8_t* kSourceValues = kRuleSourceTypes;
	static constexpr const uint8_t* kTargetValues = kRuleTargetTypes;

	// --- The unit.
	// The values of a slot that report 0x81 carries, by its sub-code.
	enum TransformerCode : int
	{
		kTransformerPower = 19,
		kTransformerValue2 = 20,
		kTransformerChannel = 21,
		kTransformerValue1 = 24,
	};
	// Report 0x92 of the unit: bytes 4 to 27 are the three rules.
	void loadRules(const ReportCode::ServedReport& report, const UnitKey& unit);
	// Report 0x8B: value 1 of a slot, which it also switches on. False for
	// a slot outside 0 to 2.
	bool setLiveValue1(int slot, uint8_t value);
	// The current unit changed: no report 0x91 before its rules arrive.
	void unitChanged(const UnitKey& unit);
	// The unit report 0x91 goes to, by its key (the list renumbers units);
	// none (empty) while the rules of the current unit have not arrived.
	UnitKey reportUnit() const { return rulesArrived ? rulesUnit.key() : UnitKey{}; }
	// Report 0x91: code, three zero bytes, the three rules.
	std::array<uint8_t, kReportLength> report() const;

	BoundUnit rulesUnit;
	bool rulesArrived = true;

private:
	// change on the shown slot's bytes; false, changing nothing, when the
	// shown slot is outside 0 to 2.
	template <class Change>
	bool editCurrent(Change change)
	{
		Transformation* t = current();
		if (!t)
			return false;
		change(t->bytes);
		return true;
	}
};
