// The numeric field's value model: the shown text of a value, the reading of
// typed text, note names under each middle-C setting, invalid input and the
// step sizes.
#include "tests/toolkit/editing/EditingTestSupport.h"

#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/views/QVTipMan.h"

#include <cmath>
#include <memory>
#include <string>

using namespace editing_test;

namespace {

struct Range
{
	float min, max;
	int decimals = 0;
	bool allowMax = false;
	bool allowOff = false;
	float exponent = 0.f; // power mapping when not 0
	bool noteMode = false;
	bool invert = false;
};

std::unique_ptr<QVBasicNumbericTextEdit> makeField(const Range& r, QVTipMan* tipMan = nullptr)
{
	auto field = std::make_unique<QVBasicNumbericTextEdit>(CRect(0, 0, 60, 20), nullptr, 1, r.min, r.max,
	                                                       r.decimals, "unit", 1.f, 12, 30, kBlackCColor,
	                                                       kWhiteCColor, tipMan, nullptr);
	field->allowMax = r.allowMax;
	field->allowOff = r.allowOff;
	field->usePower = r.exponent != 0.f;
	field->exponent = r.exponent != 0.f ? r.exponent : 1.f;
	field->noteMode = r.noteMode;
	field->invert = r.invert;
	return field;
}

const Range kChannel{1, 16, 0, true};
const Range kPercentOff{0, 100, 0, false, true};
const Range kPower{1, 800, 1, false, false, 3.f};
const Range kHalves{14, 65, 1};
const Range kWide{0, 1000, 1};
const Range kNote{0, 127, 0, false, false, 0.f, true};

struct ShownCase
{
	const char* name;
	Range range;
	float x;
	const char* text;
};

class Shown : public ::testing::TestWithParam<ShownCase>
{};

TEST_P(Shown, TextOfAValue)
{
	NamingGuard guard;
	QV_Config::get().useNoteNumbers = false;
	const auto& c = GetParam();
	auto field = makeField(c.range);
	field->setValue(c.x);
	EXPECT_EQ(field->getText().getString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(ValueModel, Shown,
                         ::testing::Values(ShownCase{"channel_bottom", kChannel, 0.f, "1"},
                                           ShownCase{"channel_top_number", kChannel, 15.f / 16.f, "16"},
                                           ShownCase{"channel_all", kChannel, 1.f, "ALL"},
                                           ShownCase{"off_at_zero", kPercentOff, 0.f, "off"},
                                           ShownCase{"off_first_step", kPercentOff, 0.01f, "0"},
                                           ShownCase{"off_middle", kPercentOff, 0.5f, "49"},
                                           ShownCase{"off_top", kPercentOff, 1.f, "99"},
                                           ShownCase{"power_low", kPower, 0.1f, "1.8"},
                                           ShownCase{"power_tens_drop_a_decimal", kPower, 0.3f, "23"},
                                           ShownCase{"power_hundreds", kPower, 0.5f, "101"},
                                           ShownCase{"power_top", kPower, 1.f, "800"},
                                           ShownCase{"half_steps", kHalves, 0.5f, "39.5"},
                                           ShownCase{"point_kept_within_three", kWide, 0.0125f, "12.5"},
                                           ShownCase{"cut_to_three", kWide, 0.1253f, "125"},
                                           ShownCase{"beyond_top_clamped", kChannel, 1.5f, "ALL"},
                                           ShownCase{"below_bottom_clamped", kHalves, -0.5f, "14.0"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TypedCase
{
	const char* name;
	Range range;
	const char* typed;
	float value;
	const char* text;
};

class Typed : public ::testing::TestWithParam<TypedCase>
{};

// Typed text is outside input: whatever it is, the field ends with a value
// of its range and its own text for it.
TEST_P(Typed, ReadsIntoTheValue)
{
	NamingGuard guard;
	QV_Config::get().noteNaming = 3;
	QV_Config::get().useNoteNumbers = false;
	const auto& c = GetParam();
	auto field = makeField(c.range);
	field->setText(c.typed);
	EXPECT_NEAR(field->getValue(), c.value, 1e-6);
	EXPECT_EQ(field->getText().getString(), c.text);
}

const std::string kLongNines(1000, '9');

INSTANTIATE_TEST_SUITE_P(
    ValueModel, Typed,
    ::testing::Values(TypedCase{"all_any_case", kChannel, "all", 1.f, "ALL"},
                      TypedCase{"number_with_off_shift", kPercentOff, "50", 0.51f, "50"},
                      TypedCase{"off_any_case", kPercentOff, "Off", 0.f, "off"},
                      TypedCase{"letters_give_min", kChannel, "abc", 0.f, "1"},
                      TypedCase{"all_without_allow_max", Range{1, 16}, "ALL", 0.f, "1"},
                      TypedCase{"above_range_clamped", Range{1, 16}, "20", 1.f, "16"},
                      TypedCase{"below_range_clamped", Range{1, 16}, "-5", 0.f, "1"},
                      TypedCase{"nan_is_no_number", Range{1, 16}, "nan", 0.f, "1"},
                      TypedCase{"inf_is_no_number", Range{1, 16}, "inf", 0.f, "1"},
                      TypedCase{"exponent_not_read", Range{1, 16}, "1e9", 0.f, "1"},
                      TypedCase{"huge_number_clamped", Range{1, 16}, kLongNines.c_str(), 1.f, "16"},
                      TypedCase{"trailing_text_ignored", Range{1, 16}, "7xyz", 6.f / 15.f, "7"},
                      TypedCase{"decimal_half", kHalves, "39.5", 0.5f, "39.5"},
                      TypedCase{"power_inverse", kPower, "800", 1.f, "800"},
                      TypedCase{"note_sharp", kNote, "c#3", 61.f / 127.f, "C#3"},
                      TypedCase{"note_blank", kNote, "C 3", 60.f / 127.f, "C 3"},
                      TypedCase{"note_alone_is_lowest", kNote, "C", 0.f, "C -2"},
                      TypedCase{"note_trailing_text_not_kept", kNote, "d3zz", 62.f / 127.f, "D 3"},
                      TypedCase{"note_field_reads_integers", kNote, "60", 60.f / 127.f, "C 3"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoteCase
{
	int naming;
	float x;
	const char* text;
};

class NoteNames : public ::testing::TestWithParam<NoteCase>
{};

TEST_P(NoteNames, FollowTheMiddleCSetting)
{
	NamingGuard guard;
	const auto& c = GetParam();
	QV_Config::get().noteNaming = c.naming;
	QV_Config::get().useNoteNumbers = false;
	auto field = makeField(kNote);
	field->setValue(c.x);
	EXPECT_EQ(field->getText().getString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(ValueModel, NoteNames,
                         ::testing::Values(NoteCase{3, 0.f, "C -2"}, NoteCase{3, 60.f / 127.f, "C 3"},
                                           NoteCase{3, 61.f / 127.f, "C#3"}, NoteCase{3, 1.f, "G 8"},
                                           NoteCase{5, 1.f, "G 10"}, NoteCase{2, 0.f, "C -3"},
                                           // A setting outside 2..5 from a hand-edited file is held to it.
                                           NoteCase{40, 1.f, "G 10"}, NoteCase{-7, 0.f, "C -3"}));

TEST(ValueModel, TypedNoteFollowsTheSetting)
{
	NamingGuard guard;
	QV_Config::get().useNoteNumbers = false;
	QV_Config::get().noteNaming = 4;
	auto field = makeField(kNote);
	field->setText("C4");
	EXPECT_NEAR(field->getValue(), 60.f / 127.f, 1e-6);
}

TEST(ValueModel, NoteNumbersSettingShowsNumbers)
{
	NamingGuard guard;
	QV_Config::get().useNoteNumbers = true;
	auto field = makeField(kNote);
	field->setValue(60.f / 127.f);
	EXPECT_EQ(field->getText().getString(), "60");
}

TEST(ValueModel, InvalidNoteShowsTheTipAndKeepsTheValue)
{
	NamingGuard guard;
	QV_Config::get().noteNaming = 3;
	QV_Config::get().useNoteNumbers = false;
	for (const char* typed : {"G9", "H3", "#3", "-"})
	{
		SCOPED_TRACE(typed);
		QVTipMan tips(CRect(0, 0, 100, 40), 1.f);
		auto field = makeField(kNote, &tips);
		field->setValue(61.f / 127.f);
		field->CTextEdit::setText(typed); // what the entry committed
		field->afterFinishedEditing();
		EXPECT_STREQ(tips.title, "Invalid Input");
		EXPECT_STREQ(tips.text, "---");
		EXPECT_NEAR(field->getValue(), 61.f / 127.f, 1e-6);
		EXPECT_EQ(field->getText().getString(), "C#3");
	}
}

TEST(ValueModel, SetNoteOutsideTheRangeChangesNothing)
{
	NamingGuard guard;
	QV_Config::get().useNoteNumbers = false;
	auto field = makeField(kNote);
	field->setValue(0.5f);
	const std::string before = field->getText().getString();
	field->setNote(1.2f);
	field->setNote(-0.1f);
	field->setNote(NAN);
	EXPECT_EQ(field->getText().getString(), before);
}

TEST(ValueModel, NonFiniteValuesAreIgnored)
{
	auto field = makeField(kChannel);
	field->setValue(0.5f);
	field->setValue(NAN);
	field->setValue(INFINITY);
	EXPECT_FLOAT_EQ(field->getValue(), 0.5f);
}

TEST(ValueModel, EmptyRangeNeverDividesByZero)
{
	auto field = makeField(Range{5, 5});
	field->setText("5");
	EXPECT_FLOAT_EQ(field->getValue(), 0.f);
	auto power = makeField(Range{5, 5, 1, false, false, 2.f});
	power->setText("9");
	EXPECT_FLOAT_EQ(power->getValue(), 0.f);
}

TEST(ValueModel, StepSizes)
{
	auto halves = makeField(kHalves);
	EXPECT_FLOAT_EQ(halves->unitStep(), 1.f / 102.f);
	halves->setValue(0.5f);
	halves->setValue(halves->steppedValue(1));
	EXPECT_NEAR(halves->getDisplayValue(halves->getValue()), 40.f, 1e-4);

	auto channel = makeField(kChannel);
	EXPECT_FLOAT_EQ(channel->stepSize(), 1.f / 16.f);
	channel->bits = 7;
	EXPECT_FLOAT_EQ(channel->stepSize(), 1.f / 64.f);
	channel->setValue(1.f);
	EXPECT_FLOAT_EQ(channel->steppedValue(1), 1.f);
}

TEST(ValueModel, BoundsShowTheValueAgain)
{
	auto field = makeField(Range{0, 100});
	field->setValue(0.2f);
	field->setMin(0.5f);
	EXPECT_FLOAT_EQ(field->getValue(), 0.5f);
	EXPECT_EQ(field->getText().getString(), "50");
	field->setMax(0.6f);
	EXPECT_FLOAT_EQ(field->getValue(), 0.5f);
}

TEST(ValueModel, ConstructorStartsAtATypedZero)
{
	EXPECT_FLOAT_EQ(makeField(Range{-60, 67})->getValue(), 60.f / 127.f);
	EXPECT_FLOAT_EQ(makeField(kChannel)->getValue(), 0.f);
}

TEST(ValueModel, ColourSettersMarkDirtyOnlyOnChange)
{
	auto field = makeField(kChannel);
	field->setDirty(false);
	field->setNormalColor(field->normalColor);
	EXPECT_FALSE(field->isDirty());
	field->setOverColor(CColor(1, 2, 3, 255));
	EXPECT_TRUE(field->isDirty());
}

} // namespace
