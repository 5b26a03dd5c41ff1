// The transformer's rules without views: each edit of a control as (rule
// before, edit) -> rule after, each rule as it is shown, the unit's reports,
// report 0x91 and the unit the rules belong to.
#include "app/pages/TransformerRules.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

using Bytes = std::array<uint8_t, 8>;
// The bytes in order: source type, source channel, source value, flags, target type, target
// channel, value 1, value 2. In the flags, bits 0 and 1 hold the operation, 0x04 sets value 1
// equal, 0x08 inverts value 2, 0x10 offsets it, and 0x80 is the power.
constexpr Bytes kDefault{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F};

// Copies the rule into a std::array, so that EXPECT_EQ compares all eight bytes by value.
Bytes bytesOf(const Transformation& t)
{
	Bytes b;
	std::copy(t.bytes, t.bytes + 8, b.begin());
	return b;
}

void setBytes(Transformation& t, const Bytes& b) { std::copy(b.begin(), b.end(), t.bytes); }

// The edit is a function so that one case can run on two sets of rules. `after` is the whole rule:
// an edit that also touches another byte fails.
struct EditCase
{
	const char* name;
	Bytes before;
	std::function<bool(TransformerRules&)> edit;
	Bytes after;
};

// Takes the rule by value, so kDefault stays as it is and calls can be nested to change several
// bytes. The index must be 0 to 7, as it is not checked.
Bytes with(Bytes b, int i, uint8_t v)
{
	b[i] = v;
	return b;
}

// Fields report 0 to 1: a channel is 1 + value * 15 (4/15 gives 5, 1.0 gives 16), a value is value
// * 127. Bit 0x80 has opposite senses: set, it means an unticked box in source channel and source
// value, but a ticked one in target channel, value 1 and value 2. So transpose 0, ticked, is 60 |
// 0x80 = 0xBC.
const EditCase kEdits[] = {
    {"source_box_ticked_on_0x85", with(kDefault, 1, 0x85),
     [](TransformerRules& r) { return r.setSourceChannelBox(true, 4 / 15.f); }, with(kDefault, 1, 0x05)},
    {"source_box_cleared_on_0x05", with(kDefault, 1, 0x05),
     [](TransformerRules& r) { return r.setSourceChannelBox(false, 4 / 15.f); }, with(kDefault, 1, 0x85)},
    // The default's channel bits are 0x7F, which no field shows: the field's 16 is stored.
    {"source_box_ticked_on_default", kDefault,
     [](TransformerRules& r) { return r.setSourceChannelBox(true, 1.f); }, with(kDefault, 1, 0x10)},
    {"source_field_at_16", with(kDefault, 1, 0x85),
     [](TransformerRules& r) { return r.setSourceChannel(1.f); }, with(kDefault, 1, 0x10)},
    {"source_value_box_and_field", kDefault,
     [](TransformerRules& r) { return r.setSourceValueBox(true) && r.setSourceValue(64 / 127.f); },
     with(kDefault, 2, 64)},
    {"target_channel_3_ticked", kDefault,
     [](TransformerRules& r) { return r.setTargetChannel(2 / 15.f, true); }, with(kDefault, 5, 0x83)},
    {"target_channel_3_cleared", with(kDefault, 5, 0x83),
     [](TransformerRules& r) { return r.setTargetChannel(2 / 15.f, false); }, with(kDefault, 5, 0x03)},
    {"value1_transpose_0_ticked", kDefault,
     [](TransformerRules& r) { return r.setValue1(60 / 127.f, true, 0); }, with(kDefault, 6, 0xBC)},
    {"value1_set_equal_keeps_60", kDefault,
     [](TransformerRules& r) { return r.setValue1(60 / 127.f, false, 1); },
     with(with(kDefault, 6, 60), 3, 0x04)},
    {"value2_invert", with(kDefault, 3, 0x10), [](TransformerRules& r) { return r.setValue2(1.f, false, 1); },
     with(kDefault, 3, 0x08)},
    {"value2_offset", with(kDefault, 3, 0x08), [](TransformerRules& r) { return r.setValue2(1.f, true, 2); },
     with(with(kDefault, 3, 0x10), 7, 0xFF)},
    {"value2_set_equal_clears_both", with(kDefault, 3, 0x18),
     [](TransformerRules& r) { return r.setValue2(1.f, false, 0); }, kDefault},
    {"operation_delete_keeps_power", with(kDefault, 3, 0x85),
     [](TransformerRules& r) { return r.setOperation(2); }, with(kDefault, 3, 0x86)},
    {"power_on", kDefault, [](TransformerRules& r) { return r.setPower(true); }, with(kDefault, 3, 0x80)},
    {"types", kDefault, [](TransformerRules& r) { return r.setSourceType(0x90) && r.setTargetType(0xE0); },
     with(with(kDefault, 0, 0x90), 4, 0xE0)},
    {"rounded_half_up", kDefault, [](TransformerRules& r) { return r.setSourceValue(0.5f); }, // 63.5
     with(kDefault, 2, 64)},
    {"no_number_counts_as_0", kDefault,
     [](TransformerRules& r) { return r.setSourceValue(std::numeric_limits<float>::quiet_NaN()); },
     with(kDefault, 2, 0)},
};

class RuleEdits : public ::testing::TestWithParam<EditCase>
{};

TEST_P(RuleEdits, ChangeTheShownSlotOnly)
{
	const EditCase& c = GetParam();
	TransformerRules rules;
	// The middle slot, not the first: an edit that ignored currentSlot or ran over into a
	// neighbour would show in slot 0 or 2.
	rules.currentSlot = 1;
	setBytes(rules.transformations[1], c.before);
	EXPECT_TRUE(c.edit(rules));
	EXPECT_EQ(bytesOf(rules.transformations[1]), c.after);
	EXPECT_EQ(bytesOf(rules.transformations[0]), kDefault);
	EXPECT_EQ(bytesOf(rules.transformations[2]), kDefault);

	// A slot outside 0 to 2: nothing changes.
	TransformerRules stray;
	// 3 is the first index past the slots. These rules are still the defaults, so any write at all
	// shows below.
	stray.currentSlot = 3;
	EXPECT_FALSE(c.edit(stray));
	for (const Transformation& t : stray.transformations)
		EXPECT_EQ(bytesOf(t), kDefault);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Controls, RuleEdits, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RuleLoading, DefaultRule)
{
	TransformerRules rules;
	const auto s = rules.load();
	EXPECT_EQ(s.sourceChoice, 0); // "Any Type"
	EXPECT_EQ(s.targetChoice, 0); // "Off"
	EXPECT_FALSE(s.sourceHighlighted);
	EXPECT_FALSE(s.targetHighlighted);
	EXPECT_FALSE(s.sourceChannel.ticked); // "Any"
	EXPECT_FALSE(s.sourceValue.ticked);
	EXPECT_FALSE(s.targetChannel.ticked); // "off"
	EXPECT_FALSE(s.value1.ticked);
	EXPECT_FALSE(s.value2.ticked);
	EXPECT_EQ(s.value1.option, 0); // "Transpose", -60 to 67, showing 0
	EXPECT_EQ(s.value1.minimum, -60);
	EXPECT_EQ(s.value1.maximum, 67);
	// The value is a fraction of 127 steps above the minimum, whatever the range: byte 6 is 60, so
	// -60 + 60 shows 0.
	EXPECT_FLOAT_EQ(s.value1.minimum + s.value1.value * 127, 0.f);
	EXPECT_EQ(s.value2.option, 0); // "Set equal to", showing 127
	EXPECT_FLOAT_EQ(s.value2.value, 1.f);
	EXPECT_EQ(s.operation, TransformerRules::kTransform);
	EXPECT_STREQ(s.caption, "MIDI Messages to Transform");
	EXPECT_FALSE(s.power);
	// Power off only dims: the change side stays enabled here, and it takes Delete to disable it.
	EXPECT_TRUE(s.dimmed);
	EXPECT_TRUE(s.changeSideEnabled);
	EXPECT_TRUE(s.changeSideDimmed);
	EXPECT_FLOAT_EQ(s.tabAlpha[0], 0.5f);
}

// Each check looks just at the fields its case is about; the fields of the plain default are
// covered by DefaultRule.
struct LoadCase
{
	const char* name;
	Bytes rule;
	std::function<void(const TransformerRules::Shown&)> check;
};

const LoadCase kLoads[] = {
    {"unknown_source_type_first_choice_highlighted", with(kDefault, 0, 0x80),
     [](const auto& s) {
	     // 0x80 is not in the list, so the choice falls back to 0 as for 0xFF. The highlight
	     // follows the byte instead, which tells the two apart.
	     EXPECT_EQ(s.sourceChoice, 0);
	     EXPECT_TRUE(s.sourceHighlighted);
     }},
    {"note_source_highlighted", with(kDefault, 0, 0x90),
     [](const auto& s) {
	     EXPECT_EQ(s.sourceChoice, 2);
	     EXPECT_TRUE(s.sourceHighlighted);
     }},
    {"target_0xFF_not_highlighted", with(kDefault, 4, 0xFF),
     [](const auto& s) { EXPECT_FALSE(s.targetHighlighted); }},
    {"target_pitch_bend", with(kDefault, 4, 0xE0),
     [](const auto& s) {
	     EXPECT_EQ(s.targetChoice, 6);
	     EXPECT_TRUE(s.targetHighlighted);
     }},
    {"value2_both_bits_set_equal", with(kDefault, 3, 0x18),
     [](const auto& s) {
	     // Invert and offset together count as neither, so the range ends at 127 and not at the 67
	     // of an offset.
	     EXPECT_EQ(s.value2.option, 0);
	     EXPECT_EQ(s.value2.maximum, 127);
     }},
    {"value2_invert_locked", with(kDefault, 3, 0x08),
     [](const auto& s) {
	     EXPECT_EQ(s.value2.option, 1);
	     EXPECT_TRUE(s.value2.numberOff);
     }},
    {"value2_offset_range", with(kDefault, 3, 0x10),
     [](const auto& s) {
	     EXPECT_EQ(s.value2.option, 2);
	     EXPECT_EQ(s.value2.minimum, -60);
     }},
    {"value1_set_equal_shows_60", with(kDefault, 3, 0x04),
     [](const auto& s) {
	     // Byte 6 is the default's 60 again; flag 0x04 alone moves the minimum from -60 to 0, so
	     // the same byte now reads 60.
	     EXPECT_EQ(s.value1.option, 1);
	     EXPECT_FLOAT_EQ(s.value1.minimum + s.value1.value * 127, 60.f);
     }},
    {"delete_on_disables_change_side", with(kDefault, 3, 0x82),
     [](const auto& s) {
	     // 0x82 is power plus operation 2. Enabling follows the operation and dimming follows the
	     // power, so the change side is disabled yet not dimmed.
	     EXPECT_EQ(s.operation, TransformerRules::kDelete);
	     EXPECT_STREQ(s.caption, "MIDI Messages to Delete");
	     EXPECT_FALSE(s.changeSideEnabled);
	     EXPECT_FALSE(s.changeSideDimmed);
	     EXPECT_FALSE(s.dimmed);
     }},
    {"duplicate_off", with(kDefault, 3, 0x01),
     [](const auto& s) {
	     EXPECT_STREQ(s.caption, "MIDI Messages to Duplicate");
	     EXPECT_TRUE(s.changeSideEnabled);
	     EXPECT_TRUE(s.changeSideDimmed);
     }},
    {"operation_3_shows_transform", with(kDefault, 3, 0x83),
     [](const auto& s) {
	     // Operation bits of 3 name no operation. Transform is only what is shown: the 3 stays in
	     // the rule.
	     EXPECT_EQ(s.operation, TransformerRules::kTransform);
	     EXPECT_FALSE(s.dimmed);
	     EXPECT_FLOAT_EQ(s.tabAlpha[0], 1.f);
     }},
    {"channels_and_boxes", Bytes{0xB0, 0x03, 0x40, 0x80, 0x90, 0x8A, 0x3C, 0x7F},
     [](const auto& s) {
	     // Byte 1 is 0x03, ticked because 0x80 is clear; byte 5 is 0x8A, ticked because 0x80 is
	     // set, with channel 10 at 9/15.
	     EXPECT_TRUE(s.sourceChannel.ticked);
	     EXPECT_FLOAT_EQ(s.sourceChannel.value, 2 / 15.f);
	     EXPECT_TRUE(s.sourceValue.ticked);
	     EXPECT_TRUE(s.targetChannel.ticked);
	     EXPECT_FLOAT_EQ(s.targetChannel.value, 9 / 15.f);
     }},
};

class RuleLoads : public ::testing::TestWithParam<LoadCase>
{};

TEST_P(RuleLoads, Shown)
{
	// A new TransformerRules shows slot 0, so load() reads the rule put there.
	TransformerRules rules;
	setBytes(rules.transformations[0], GetParam().rule);
	GetParam().check(rules.load());
	EXPECT_EQ(bytesOf(rules.transformations[0]), GetParam().rule); // loading keeps the bytes
}

INSTANTIATE_TEST_SUITE_P(Rules, RuleLoads, ::testing::ValuesIn(kLoads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RuleLoading, TargetChannel0BecomesChannel1AndGoesOut)
{
	TransformerRules rules;
	// Channels run from 1 to 16, so a 0 has no place in the field. load() is the step that
	// rewrites it, and a report made afterwards carries the 1.
	rules.transformations[0].bytes[5] = 0;
	const auto s = rules.load();
	EXPECT_FALSE(s.targetChannel.ticked);
	EXPECT_FLOAT_EQ(s.targetChannel.value, 0.f);
	EXPECT_EQ(rules.transformations[0].bytes[5], 1);
	EXPECT_EQ(rules.report()[4 + 5], 1);
}

TEST(RuleReports, Report91CarriesAllThreeRules)
{
	TransformerRules rules;
	rules.transformations[1].bytes[0] = 0x90;
	rules.transformations[2].bytes[3] = 0x82;
	const auto r = rules.report();
	// Four header bytes and three rules of eight: slot k starts at 4 + 8 * k, so at 4, 12 and 20.
	ASSERT_EQ(r.size(), 28u);
	EXPECT_EQ(r[0], 0x91);
	EXPECT_EQ(r[1] | r[2] | r[3], 0);
	EXPECT_EQ(r[4], 0xFF);
	EXPECT_EQ(r[11], 0x7F);
	EXPECT_EQ(r[12], 0x90);
	EXPECT_EQ(r[20 + 3], 0x82);
}

TEST(RuleReports, LoadAndLiveValue)
{
	TransformerRules rules;
	rules.currentSlot = 1;
	std::array<uint8_t, 64> r92{};
	r92[0] = 0x92;
	// Each byte holds its own offset, so a misplaced copy shows: the last byte of slot 2 must be 4
	// + 16 + 7 = 27.
	for (int i = 4; i < 28; ++i)
		r92[i] = static_cast<uint8_t>(i);
	rules.loadRules(ReportCode::ServedReport(r92), "001/003");
	EXPECT_EQ(rules.currentSlot, 1); // the slot shown stays
	EXPECT_EQ(rules.transformations[2].bytes[7], 27);
	EXPECT_EQ(rules.reportUnit(), "001/003");

	// A live value is stored whole, bit 0x80 included, and switches its slot on. The loaded flags
	// were 23 (0x17), without the power bit, so the bit checked below comes from this call.
	EXPECT_TRUE(rules.setLiveValue1(2, 0xC5));
	EXPECT_EQ(rules.transformations[2].bytes[6], 0xC5);
	EXPECT_EQ(rules.transformations[2].bytes[3] & 0x80, 0x80);
	EXPECT_FALSE(rules.setLiveValue1(3, 10));
	EXPECT_FALSE(rules.setLiveValue1(-1, 10));
	// Slot 1 is the one shown, but load() gives the alpha of the other tabs too.
	EXPECT_FLOAT_EQ(rules.load().tabAlpha[2], 1.f);
}

TEST(RuleReports, ANewUnitGetsNoRulesBeforeItsOwn)
{
	TransformerRules rules;
	std::array<uint8_t, 64> r92{};
	rules.loadRules(ReportCode::ServedReport(r92), "001/001");
	rules.setPower(true);
	rules.unitChanged("001/001"); // the same unit: nothing changes
	EXPECT_EQ(rules.reportUnit(), "001/001");
	// A different key takes the rules' owner away, and loadRules has to name the new one.
	// Otherwise the first unit's rules, with the power edit in them, could be reported to the
	// second.
	rules.unitChanged("001/002");
	EXPECT_EQ(rules.reportUnit(), "");
	rules.loadRules(ReportCode::ServedReport(r92), "001/002");
	EXPECT_EQ(rules.reportUnit(), "001/002");
}

} // namespace
