// Processor and controller states: what they write, what they accept, and
// that a short stream changes nothing.
#include "tests/host/ModuleFixture.h"

#include "host/StateRoundTrip.h"

#include "platform/vst3/strings.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace NotaboardTest {
namespace {

using StateTest = ModuleTest;

// Controller state: a byte-order flag and 128 UTF-16 code units.
std::vector<char> controllerState(char flag, std::u16string text, bool swapBytes)
{
	// One flag byte plus 128 units of 2 bytes make 1 + 256 = 257 bytes, so the text starts at the
	// odd offset 1.
	std::vector<char> bytes(257, 0);
	bytes[0] = flag;
	// Pads a short text with zero units and cuts a longer one, so the loop may index all 128
	// units. A text of 128 units or more leaves no terminating zero in the field.
	text.resize(128, u'\0');
	for (size_t i = 0; i < 128; ++i)
	{
		auto unit = static_cast<uint16>(text[i]);
		// Exchanges the two bytes: 0x00E9 becomes 0xE900. The shift is done in int, so the cast is
		// needed to drop the bits above 16.
		if (swapBytes)
			unit = static_cast<uint16>((unit << 8) | (unit >> 8));
		// Copied as bytes because offset 1 + 2 * i is odd and a uint16 pointer there would be
		// misaligned.
		std::memcpy(bytes.data() + 1 + 2 * i, &unit, 2);
	}
	return bytes;
}

// Reads the units in this machine's byte order and ignores the flag, so it suits only states known
// to be saved unswapped. The state must hold at least 257 bytes; the size is not checked here.
std::string textOf(const std::vector<char>& state)
{
	std::u16string units(128, u'\0');
	std::memcpy(units.data(), state.data() + 1, 256);
	// c_str() puts a zero after the 128 units, so a completely filled field is still terminated.
	return toUtf8(units.c_str());
}

TEST_F(StateTest, ComponentStateSetsGainAndBypass)
{
	const struct
	{
		float gain;
		int32 bypass;
		ParamValue bypassParam;
	} rows[] = {
	    {0.25f, 1, 1.0},
	    {0.75f, 0, 0.0},
	    {0.5f, 7, 1.0},
	    {0.5f, -3, 0.0}, // only a positive word is bypass, as the processor reads it
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.gain);
		// The 4 bytes after the gain are skipped, whatever they hold.
		auto stream = streamOf(processorStateBytes(row.gain, 123.f, row.bypass));
		// Only the controller gets the state here; the processor half is not involved.
		ASSERT_EQ(controller()->setComponentState(stream.get()), kResultOk);
		EXPECT_DOUBLE_EQ(controller()->getParamNormalized(kGain), row.gain);
		EXPECT_DOUBLE_EQ(controller()->getParamNormalized(kBypass), row.bypassParam);
	}
}

// A state either half refuses changes nothing on either half: the processor
// still saves the bytes of the last state it took, the controller still
// shows its gain and bypass. Both refuse the same states.
TEST_F(StateTest, RefusedStatesLeaveTheLastAcceptedOnBothHalves)
{
	const float inf = std::numeric_limits<float>::infinity();
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const std::vector<char> other = processorStateBytes(0.75f, 0.5f, 0);
	struct Row
	{
		std::string name;
		std::vector<char> bytes;
	};
	std::vector<Row> rows;
	// Stops one byte before the full length, because the whole state is valid and would be
	// accepted.
	for (size_t length = 0; length < other.size(); ++length)
		rows.push_back({"cut to " + std::to_string(length), {other.begin(), other.begin() + long(length)}});
	rows.push_back({"nan gain", processorStateBytes(nan, 0.5f, 0)});
	rows.push_back({"infinite gain", processorStateBytes(inf, 0.5f, 0)});
	rows.push_back({"minus infinite gain", processorStateBytes(-inf, 0.5f, 0)});
	rows.push_back({"nan reduction", processorStateBytes(0.75f, nan, 0)});
	rows.push_back({"infinite reduction", processorStateBytes(0.75f, inf, 0)});
	rows.push_back({"minus infinite reduction", processorStateBytes(0.75f, -inf, 0)});
	// A signalling NaN has all exponent bits set, a non-zero mantissa and the top mantissa bit
	// clear. Its bits are copied straight into the bytes of the reduction, at offset 4, since
	// passing it through a float could turn it into a quiet NaN.
	std::vector<char> signalling = processorStateBytes(0.75f, 0.5f, 0);
	const uint32 signallingNan = 0x7f800001u;
	std::memcpy(signalling.data() + 4, &signallingNan, 4);
	rows.push_back({"signalling nan reduction", signalling});

	// Each refusal after an accepted state, and again after a second
	// accepted state, as a host reloading damaged projects would.
	for (const float acceptedGain : {0.25f, 0.6f})
	{
		// Gain, reduction and bypass all differ from those in the rows (0.75, 0.5 and 0), so a
		// load that stored one field before refusing another would show. The "nan reduction" row,
		// for example, carries a valid gain of 0.75 that must not stick.
		const std::vector<char> accepted = processorStateBytes(acceptedGain, 0.125f, 1);
		auto first = streamOf(accepted);
		ASSERT_EQ(component()->setState(first.get()), kResultOk);
		// Reading moves a stream's position, so each half gets a fresh stream of the same bytes.
		auto again = streamOf(accepted);
		ASSERT_EQ(controller()->setComponentState(again.get()), kResultOk);
		for (const Row& row : rows)
		{
			SCOPED_TRACE(row.name + " after gain " + std::to_string(acceptedGain));
			auto toProcessor = streamOf(row.bytes);
			EXPECT_EQ(component()->setState(toProcessor.get()), kResultFalse);
			auto saved = owned<MemoryStream>();
			ASSERT_EQ(component()->getState(saved.get()), kResultOk);
			// Compares the whole saved state byte for byte, so even a rounding of the gain would
			// fail.
			EXPECT_EQ(saved->bytes(), accepted);

			auto toController = streamOf(row.bytes);
			EXPECT_EQ(controller()->setComponentState(toController.get()), kResultFalse);
			// The float is widened to double for the comparison: 0.6f is about 0.60000002, not
			// 0.6.
			EXPECT_DOUBLE_EQ(controller()->getParamNormalized(kGain), acceptedGain);
			EXPECT_DOUBLE_EQ(controller()->getParamNormalized(kBypass), 1.0);
		}
	}
	EXPECT_NE(controller()->setComponentState(nullptr), kResultOk);
	EXPECT_NE(component()->setState(nullptr), kResultOk);
}

TEST_F(StateTest, ProcessorStateIsGainReductionAndBypass)
{
	// Nothing has been loaded yet, so these are the values a new processor starts with.
	ProcessorState s = processorState();
	EXPECT_FLOAT_EQ(s.gain, 1.f);
	EXPECT_FLOAT_EQ(s.gainReduction, 0.f);
	EXPECT_EQ(s.bypass, 0);

	auto stream = streamOf(processorStateBytes(0.4f, 0.2f, 7));
	ASSERT_EQ(component()->setState(stream.get()), kResultOk);
	s = processorState();
	EXPECT_FLOAT_EQ(s.gain, 0.4f);
	EXPECT_FLOAT_EQ(s.gainReduction, 0.2f);
	EXPECT_EQ(s.bypass, 1) << "bypass is stored as a flag";

	// The previous load left bypass at 1, so reading 0 shows that the -1 replaced the flag and was
	// not merely skipped.
	stream = streamOf(processorStateBytes(0.4f, 0.2f, -1));
	ASSERT_EQ(component()->setState(stream.get()), kResultOk);
	EXPECT_EQ(processorState().bypass, 0) << "only a positive word is bypass";
}

TEST_F(StateTest, ShortProcessorStateFailsAndChangesNothing)
{
	// Each of the three values differs from its counterpart in the state that is cut below, so a
	// partial load cannot go unnoticed.
	auto known = streamOf(processorStateBytes(0.4f, 0.2f, 1));
	ASSERT_EQ(component()->setState(known.get()), kResultOk);
	const std::vector<char> other = processorStateBytes(0.9f, 0.6f, 0);
	for (size_t length = 0; length < other.size(); ++length)
	{
		SCOPED_TRACE(length);
		auto stream = streamOf({other.begin(), other.begin() + static_cast<long>(length)});
		EXPECT_NE(component()->setState(stream.get()), kResultOk);
		ProcessorState s = processorState();
		EXPECT_FLOAT_EQ(s.gain, 0.4f);
		EXPECT_FLOAT_EQ(s.gainReduction, 0.2f);
		EXPECT_EQ(s.bypass, 1);
	}
}

// Streams of the right length whose values are not levels: non-finite ones
// are refused with the state kept, out-of-range ones clamped to 0..1; the
// controller takes and refuses the same states and reads the same gain.
TEST_F(StateTest, MalformedProcessorStatesAreRefusedOrClamped)
{
	const float inf = std::numeric_limits<float>::infinity();
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// The kept values are what the processor must hold afterwards: the known state's 0.4 and 0.1
	// for a refused row, the clamped values for an accepted one.
	const struct
	{
		const char* name;
		float gain, gainReduction;
		bool accepted;
		float keptGain, keptReduction;
	} rows[] = {
	    {"nan gain", nan, 0.2f, false, 0.4f, 0.1f},
	    {"infinite gain", inf, 0.2f, false, 0.4f, 0.1f},
	    {"minus infinite gain", -inf, 0.2f, false, 0.4f, 0.1f},
	    {"nan reduction", 0.5f, nan, false, 0.4f, 0.1f},
	    {"infinite reduction", 0.5f, inf, false, 0.4f, 0.1f},
	    {"huge gain", 1e30f, 0.2f, true, 1.f, 0.2f},
	    {"negative gain", -0.5f, 0.2f, true, 0.f, 0.2f},
	    {"reduction above one", 0.5f, 7.f, true, 0.5f, 1.f},
	    {"negative reduction", 0.5f, -1e-3f, true, 0.5f, 0.f},
	    {"ends of the range", 1.f, 0.f, true, 1.f, 0.f},
	    {"denormal gain", 1e-40f, 0.f, true, 1e-40f, 0.f},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		// Loaded anew for each row, since an accepted row replaces the state that a later refused
		// row must find untouched.
		auto known = streamOf(processorStateBytes(0.4f, 0.1f, 1));
		ASSERT_EQ(component()->setState(known.get()), kResultOk);
		// Differs from the processor's 0.4, so a refusing controller must show its own earlier
		// value.
		controller()->setParamNormalized(kGain, 0.3);
		auto stream = streamOf(processorStateBytes(row.gain, row.gainReduction, 0));
		EXPECT_EQ(component()->setState(stream.get()), row.accepted ? kResultOk : kResultFalse);
		const ProcessorState s = processorState();
		// The comparison allows 4 float steps. 1e-40 lies about 71,000 steps above zero, so a
		// denormal gain flushed to zero would still fail.
		EXPECT_FLOAT_EQ(s.gain, row.keptGain);
		EXPECT_FLOAT_EQ(s.gainReduction, row.keptReduction);
		// The stream carries bypass 0 and the known state 1, so the flag alone tells whether the
		// load took effect.
		EXPECT_EQ(s.bypass, row.accepted ? 0 : 1);
		EXPECT_TRUE(std::isfinite(s.gain) && s.gain >= 0.f && s.gain <= 1.f);

		auto again = streamOf(processorStateBytes(row.gain, row.gainReduction, 0));
		EXPECT_EQ(controller()->setComponentState(again.get()), row.accepted ? kResultOk : kResultFalse);
		EXPECT_DOUBLE_EQ(controller()->getParamNormalized(kGain), row.accepted ? double(row.keptGain) : 0.3);
	}
}

// What a project saved by this module holds loads back unchanged.
TEST_F(StateTest, ValidStoredStatesLoadUnchanged)
{
	for (float gain : {0.f, 0.001f, 0.5f, 0.999f, 1.f})
	{
		SCOPED_TRACE(gain);
		auto stream = streamOf(processorStateBytes(gain, 0.25f, 1));
		ASSERT_EQ(component()->setState(stream.get()), kResultOk);
		const ProcessorState s = processorState();
		// Compared exactly, not within float tolerance: clamping must not move a value already in
		// range, the ends included.
		EXPECT_EQ(s.gain, gain);
		EXPECT_EQ(s.gainReduction, 0.25f);
		EXPECT_EQ(s.bypass, 1);
	}
}

TEST_F(StateTest, ProcessorReadsAProjectStreamWithItsPath)
{
	auto stream = streamOf(processorStateBytes(0.6f, 0.f, 0));
	HostAttributeList& attributes = stream->enableAttributes("project");
	attributes.setString("StateType", u"Project");
	// Longer than the 1024 units the processor reads: it must cut, not overrun.
	std::u16string path = u"/" + std::u16string(3000, u'p');
	// The attributes must be on the stream before setState, which is the call that reads them.
	attributes.setString("FilePathString", path.c_str());
	ASSERT_EQ(component()->setState(stream.get()), kResultOk);
	EXPECT_FLOAT_EQ(processorState().gain, 0.6f);
}

TEST_F(StateTest, ControllerStateHoldsTheMessageText)
{
	std::vector<char> state = controllerStateBytes();
	// Must stop the test on failure, because textOf copies 256 bytes from offset 1 without a
	// check.
	ASSERT_EQ(state.size(), 257u);
	EXPECT_EQ(state[0], 0);
	EXPECT_EQ(textOf(state), "Hello World!");
}

TEST_F(StateTest, ControllerStateInTheOtherByteOrderIsSwapped)
{
	// The 0xFF row is -1 where char is signed, so a controller that took only positive flags as
	// swapped would fail it.
	const struct
	{
		char flag;
		bool swapped;
	} rows[] = {{0, false}, {1, true}, {char(0xFF), true}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(int(row.flag));
		auto stream = streamOf(controllerState(row.flag, u"Ondix \u00e9t\u00e9", row.swapped));
		ASSERT_EQ(controller()->setState(stream.get()), kResultOk);
		std::vector<char> saved = controllerStateBytes();
		// Whatever order was loaded, the state is saved in the machine's own order with flag 0,
		// which is also what textOf relies on.
		EXPECT_EQ(saved[0], 0);
		EXPECT_EQ(textOf(saved), "Ondix \xc3\xa9t\xc3\xa9");
	}
}

TEST_F(StateTest, ShortControllerStateFailsAndKeepsTheText)
{
	const std::vector<char> other = controllerState(0, u"changed", false);
	// Nothing at all, the flag alone, half of the first unit, a cut in the padding, and one byte
	// short. At 100 bytes all of "changed" is present, as it ends at offset 15, yet the state must
	// still be refused.
	for (size_t length : {size_t(0), size_t(1), size_t(2), size_t(100), size_t(256)})
	{
		SCOPED_TRACE(length);
		auto stream = streamOf({other.begin(), other.begin() + static_cast<long>(length)});
		EXPECT_NE(controller()->setState(stream.get()), kResultOk);
		EXPECT_EQ(textOf(controllerStateBytes()), "Hello World!");
	}
}

TEST_F(StateTest, HostRoundTripKeepsBothStates)
{
	auto stream = streamOf(processorStateBytes(0.25f, 0.f, 1));
	ASSERT_EQ(component()->setState(stream.get()), kResultOk);
	NotaboardHost::SavedStates saved;
	std::string error;
	ASSERT_TRUE(NotaboardHost::roundTripStates(plugin(), saved, error)) << error;
	EXPECT_EQ(saved.component, processorStateBytes(0.25f, 0.f, 1));
	// The test itself gives the state only to the component, so these values show that the round
	// trip also handed it to the controller.
	EXPECT_DOUBLE_EQ(controller()->getParamNormalized(kGain), 0.25);
	EXPECT_DOUBLE_EQ(controller()->getParamNormalized(kBypass), 1.0);
}

} // namespace
} // namespace NotaboardTest
