// Parameters, their texts and the unit of the edit controller.
#include "tests/host/ModuleFixture.h"

#include "platform/vst3/strings.h"

namespace NotaboardTest {
namespace {

using ParameterTest = ModuleTest;

struct ParameterRow
{
	ParamID id;
	const char* title;
	const char* units;
	int32 steps;
	int32 flags;
	UnitID unit;
};

// The index of a row is the index the controller is asked for, and it also equals the parameter
// id. Gain belongs to unit 1, which the unit test below looks up, and the other two belong to the
// root unit.
TEST_F(ParameterTest, ThreeParametersInOrder)
{
	const ParameterRow rows[] = {
	    {kGain, "Gain", "dB", 0, ParameterInfo::kCanAutomate, 1},
	    {kVuPPM, "VuPPM", "", 0, ParameterInfo::kIsReadOnly, kRootUnitId},
	    {kBypass, "Bypass", "", 1, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, kRootUnitId},
	};
	ASSERT_EQ(controller()->getParameterCount(), 3);
	for (int32 i = 0; i < 3; ++i)
	{
		const ParameterRow& row = rows[i];
		SCOPED_TRACE(row.title);
		ParameterInfo info{};
		ASSERT_EQ(controller()->getParameterInfo(i, info), kResultOk);
		EXPECT_EQ(info.id, row.id);
		EXPECT_EQ(toUtf8(info.title, 128), row.title);
		EXPECT_EQ(toUtf8(info.units, 128), row.units);
		EXPECT_EQ(info.stepCount, row.steps);
		EXPECT_EQ(info.flags, row.flags);
		EXPECT_EQ(info.unitId, row.unit);
	}
	ParameterInfo info{};
	// Three parameters have indexes 0 to 2, so 3 is the first one that must be refused.
	EXPECT_NE(controller()->getParameterInfo(3, info), kResultOk);
}

// The default offered to hosts and the value after creation are two separate numbers, 0.5 and 1.0.
// Changing one must not be assumed to change the other.
TEST_F(ParameterTest, GainStartsAtOneWithDefaultHalf)
{
	ParameterInfo info{};
	ASSERT_EQ(controller()->getParameterInfo(0, info), kResultOk);
	EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, 0.5);
	EXPECT_DOUBLE_EQ(controller()->getParamNormalized(kGain), 1.0);
}

TEST_F(ParameterTest, GainShownInDecibels)
{
	// The text is 20 * log10(value) with two decimals: 0.5 gives -6.0206, shown as -6.02. The
	// value 0.0001 would be exactly -80 dB and already shows as "-oo", while 0.00011 still gives
	// -79.17.
	const struct
	{
		ParamValue value;
		const char* shown;
	} rows[] = {
	    {1.0, "0.00"},   {0.5, "-6.02"},   {0.1, "-20.00"}, {0.00011, "-79.17"},
	    {0.0001, "-oo"}, {0.00005, "-oo"}, {0.0, "-oo"},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.value);
		String128 shown{};
		ASSERT_EQ(controller()->getParamStringByValue(kGain, row.value, shown), kResultOk);
		EXPECT_EQ(toUtf8(shown, 128), row.shown);
	}
}

TEST_F(ParameterTest, GainReadFromDecibels)
{
	// A positive number is taken as the same attenuation.
	const struct
	{
		const char* typed;
		ParamValue value;
	} rows[] = {
	    {"0", 1.0}, {"-6.02", 0.5}, {"6.02", 0.5}, {"-20", 0.1}, {"20", 0.1}, {"-40", 0.01},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.typed);
		// The interface takes a pointer to non-const characters, so the text is held in a string
		// of its own.
		std::u16string typed = toUtf16(row.typed);
		// A normalised value lies between 0 and 1, so -1 shows up if the call returns success
		// without writing a result.
		ParamValue value = -1;
		ASSERT_EQ(controller()->getParamValueByString(kGain, typed.data(), value), kResultOk);
		// The typed decibels are rounded, so the result is only close: 10^(-6.02 / 20) is about
		// 0.500035, which is within 0.0001 of 0.5.
		EXPECT_NEAR(value, row.value, 1e-4);
	}
}

TEST_F(ParameterTest, UnknownParameterIsRefused)
{
	String128 shown{};
	// The ids in use are 0 to 2, so 7 belongs to no parameter.
	EXPECT_NE(controller()->getParamStringByValue(7, 0.5, shown), kResultOk);
	EXPECT_NE(controller()->setParamNormalized(7, 0.5), kResultOk);
}

TEST_F(ParameterTest, NormalisedValuesAreClamped)
{
	EXPECT_EQ(controller()->setParamNormalized(kGain, 1.5), kResultOk);
	EXPECT_DOUBLE_EQ(controller()->getParamNormalized(kGain), 1.0);
	EXPECT_EQ(controller()->setParamNormalized(kGain, -0.5), kResultOk);
	EXPECT_DOUBLE_EQ(controller()->getParamNormalized(kGain), 0.0);
}

TEST_F(ParameterTest, OneUnitUnderTheRootWithoutPrograms)
{
	auto units = queryPtr<IUnitInfo>(controller());
	ASSERT_TRUE(units);
	// The root unit is only named as the parent and is not counted, so the count is 1 and index 0
	// is the unit with id 1.
	ASSERT_EQ(units->getUnitCount(), 1);
	UnitInfo unit{};
	ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
	EXPECT_EQ(unit.id, 1);
	EXPECT_EQ(unit.parentUnitId, kRootUnitId);
	EXPECT_EQ(toUtf8(unit.name, 128), "Unit1");
	EXPECT_EQ(unit.programListId, kNoProgramListId);
	EXPECT_EQ(units->getProgramListCount(), 0);
}

TEST_F(ParameterTest, NoMidiControllerIsMapped)
{
	auto mapping = queryPtr<IMidiMapping>(controller());
	ASSERT_TRUE(mapping);
	// Takes both ends of the MIDI controller range, one number between them, and pitch bend, which
	// VST 3 numbers above the ordinary controllers.
	for (CtrlNumber cc : {CtrlNumber(0), CtrlNumber(7), CtrlNumber(127), CtrlNumber(kPitchBend)})
	{
		ParamID id = kNoParamId;
		// The answer must be kResultFalse itself, meaning that nothing is assigned, and not just
		// any failure code.
		EXPECT_EQ(mapping->getMidiControllerAssignment(0, 0, cc, id), kResultFalse);
	}
}

} // namespace
} // namespace NotaboardTest
