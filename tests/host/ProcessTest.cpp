// process(): parameter changes and notes, silence, bypass, the near-zero
// gain, output parameter changes, empty blocks and missing pointers.
#include "tests/host/ModuleFixture.h"

#include "host/ProcessDriver.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace NotaboardTest {
namespace {

using NotaboardHost::ProcessDriver;
// The block is shorter than the 1024 samples the driver is made for, so sample 256 exists and can
// show a write beyond the block.
constexpr int32 kSamples = 256;
constexpr float kMarker = 0.5f; // what separate output buffers hold before the call

// Adds a started processor and a driver for its blocks to the module fixture. run() plays one
// described block and checks the result, the output, the silence flags and the first sample after
// the block.
class ProcessTest : public ModuleTest
{
public:
	// A block's output compared with its input as it was before the call.
	enum class Output
	{
		Input,
		Silence
	};

	struct Case
	{
		const char* what;
		bool inPlace;
		// One bit for each channel, with the first channel in bit 0: 3 marks both channels silent
		// and 1 only the first.
		uint64 inputSilence;
		std::vector<std::pair<ParamID, ParamValue>> changes;
		std::vector<Event> events;
		// Sends the "toggle" message first, after which the processor is expected to work with
		// half the gain. A gain of 1.5e-7 still passes the signal, but its half, 7.5e-8, counts as
		// silence, so the limit lies between the two.
		bool halfGain;
		Output expected;
		uint64 outputSilence;
		// Test names and failures show the case by what it checks.
		friend void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }
	};

protected:
	void SetUp() override
	{
		ModuleTest::SetUp();
		// A failed ASSERT in the base SetUp returns only from there. Without this check,
		// startProcessing would use an instance that may be null.
		if (HasFatalFailure())
			return;
		startProcessing();
		// Matches the largest block that startProcessing announces to the processor.
		driver = std::make_unique<ProcessDriver>(processor(), 1024);
	}
	void TearDown() override
	{
		// The driver was built on the processor, so it goes before the base class destroys the
		// instance.
		driver.reset();
		ModuleTest::TearDown();
	}

	void run(const Case& c)
	{
		SCOPED_TRACE(c.what);
		if (c.halfGain)
			sendText(queryPtr<IConnectionPoint>(component()).get(), "toggle");
		driver->setInPlace(c.inPlace);
		driver->fillTestSignal(kMarker);
		// With shared buffers the call writes over its own input, so the input is copied first to
		// have something to compare with.
		std::vector<float> before[2];
		for (int32 ch = 0; ch < 2; ++ch)
			before[ch].assign(driver->input(ch), driver->input(ch) + kSamples);
		driver->inputBus().silenceFlags = c.inputSilence;
		// No case expects 0xF0, so flags that the processor forgets to set cannot pass by chance.
		driver->outputBus().silenceFlags = 0xF0;
		// Changes are added in the order of the row, and the driver hands them over with the
		// events in the process call below.
		for (auto [id, value] : c.changes)
			driver->addParameterChange(id, value);
		for (Event e : c.events)
			driver->addEvent(e);

		ASSERT_EQ(driver->process(kSamples), kResultOk);
		EXPECT_EQ(driver->outputBus().silenceFlags, c.outputSilence);
		for (int32 ch = 0; ch < 2; ++ch)
		{
			const float* out = driver->output(ch);
			switch (c.expected)
			{
			case Output::Input:
				// The comparison is exact, without a tolerance. A gain above the silence limit is
				// expected to leave the samples as they are, not to scale them.
				EXPECT_TRUE(std::equal(before[ch].begin(), before[ch].end(), out)) << "channel " << ch;
				break;
			case Output::Silence:
				EXPECT_TRUE(std::all_of(out, out + kSamples, [](float s) { return s == 0.f; }))
				    << "channel " << ch;
				break;
			}
			// Nothing beyond the block is written.
			EXPECT_EQ(driver->output(ch)[kSamples], c.inPlace ? driver->input(ch)[kSamples] : kMarker);
		}
	}

	std::unique_ptr<ProcessDriver> driver;
};

using Output = ProcessTest::Output;
// The last argument is the velocity, which becomes the gain reduction. At 1.0 it uses up the whole
// starting gain of 1, so the block is silent.
const Event kLoudNote = EventList::noteOn(0, 0, 60, 1.0f);
// A reduction of 0.25 leaves 0.75 of the gain, far above the silence limit, so the signal passes.
const Event kSoftNote = EventList::noteOn(0, 0, 60, 0.25f);

// Each case on a fresh processor: gain 1, no reduction, no bypass.
const ProcessTest::Case kBlockCases[] = {
    {"in place: the signal passes unchanged", true, 0, {}, {}, false, Output::Input, 0},
    {"separate buffers: the signal is copied", false, 0, {}, {}, false, Output::Input, 0},
    {"silent input, separate buffers: the output is cleared", false, 3, {}, {}, false, Output::Silence, 3},
    {"silent input in place: the shared buffer is left alone", true, 3, {}, {}, false, Output::Input, 3},
    {"one silent channel is not silence", true, 1, {}, {}, false, Output::Input, 0},
    {"bypass with separate buffers copies the input",
     false,
     0,
     {{kBypass, 1.0}},
     {},
     false,
     Output::Input,
     0},
    {"bypass in place leaves the signal", true, 0, {{kBypass, 1.0}}, {}, false, Output::Input, 0},
    {"bypass needs more than one half",
     false,
     0,
     {{kBypass, 0.5}, {kGain, 0.0}},
     {},
     false,
     Output::Silence,
     3},
    {"gain 0 silences even in place", true, 0, {{kGain, 0.0}}, {}, false, Output::Silence, 3},
    {"bypass wins over gain 0", false, 0, {{kGain, 0.0}, {kBypass, 1.0}}, {}, false, Output::Input, 0},
    {"a loud note takes the whole gain away", true, 0, {}, {kLoudNote}, false, Output::Silence, 3},
    {"a soft note leaves some gain", true, 0, {}, {kSoftNote}, false, Output::Input, 0},
    {"a tiny gain still passes", true, 0, {{kGain, 1.5e-7}}, {}, false, Output::Input, 0},
    {"half of a tiny gain is silence", true, 0, {{kGain, 1.5e-7}}, {}, true, Output::Silence, 3},
    {"silence of the input wins over gain 0", false, 3, {{kGain, 0.0}}, {}, false, Output::Silence, 3},
};

// Joins the fixture with a case as its parameter. GoogleTest builds a new fixture for each case,
// so a bypass or gain set in one does not reach the next.
class ProcessBlockTest : public ProcessTest, public ::testing::WithParamInterface<ProcessTest::Case>
{};

TEST_P(ProcessBlockTest, OutputAndSilenceFlags) { run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, ProcessBlockTest, ::testing::ValuesIn(kBlockCases),
                         [](const ::testing::TestParamInfo<ProcessTest::Case>& info) {
	                         // GoogleTest allows only letters, digits and underscores in these
	                         // names, so the index is used. The descriptions contain spaces and
	                         // colons.
	                         return "case" + std::to_string(info.index);
                         });

// Builds the change list by hand to get two points into one queue. The processor must end with the
// later one, 0.3 at sample 100, and not 0.1 from sample 0.
TEST_F(ProcessTest, LastPointOfAQueueCounts)
{
	// Only receives the positions that the calls below report. The test does not use them.
	int32 index = 0;
	auto changes = owned<ParameterChanges>();
	IParamValueQueue* queue = changes->addParameterData(kGain, index);
	queue->addPoint(0, 0.1, index);
	queue->addPoint(100, 0.3, index);
	ProcessData data = driver->prepare(kSamples);
	// Replaces the driver's own list. The processor gets a plain pointer, so the list must stay
	// alive until process returns.
	data.inputParameterChanges = changes.get();
	ASSERT_EQ(processor()->process(data), kResultOk);
	EXPECT_FLOAT_EQ(processorState().gain, 0.3f);
}

TEST_F(ProcessTest, NotesSetAndClearTheGainReduction)
{
	driver->addEvent(EventList::noteOn(10, 0, 64, 0.75f));
	ASSERT_EQ(driver->process(kSamples), kResultOk);
	EXPECT_FLOAT_EQ(processorState().gainReduction, 0.75f);
	// The release velocity of 0.3 must not matter: a note-off sets the reduction to 0 whatever its
	// velocity.
	driver->addEvent(EventList::noteOff(10, 0, 64, 0.3f));
	ASSERT_EQ(driver->process(kSamples), kResultOk);
	EXPECT_FLOAT_EQ(processorState().gainReduction, 0.f);
}

TEST_F(ProcessTest, NoVuPointWhileNoLevelIsMeasured)
{
	// The processor measures no level, so it never reports one.
	for (int block = 0; block < 3; ++block)
	{
		// The input is a real signal in each block, so the missing level report is not caused by
		// silence.
		driver->fillTestSignal();
		ASSERT_EQ(driver->process(kSamples), kResultOk);
		EXPECT_EQ(driver->outputChanges().getParameterCount(), 0);
	}
}

// Hosts may send a block of 0 samples just to deliver parameter changes. The processor must take
// them without touching the audio buffers, so the marker stays in the output.
TEST_F(ProcessTest, EmptyBlocksStillTakeParameterChanges)
{
	driver->fillTestSignal(kMarker);
	driver->setInPlace(false);
	driver->addParameterChange(kGain, 0.0);
	driver->addParameterChange(kBypass, 1.0);
	ASSERT_EQ(driver->process(0), kResultOk);
	ProcessorState s = processorState();
	EXPECT_FLOAT_EQ(s.gain, 0.f);
	EXPECT_EQ(s.bypass, 1);
	EXPECT_EQ(driver->output(0)[0], kMarker);
}

TEST_F(ProcessTest, MissingPointersAreTolerated)
{
	// The lambda captures nothing, so it converts to the plain function pointer that the rows
	// store.
	auto noBuses = [](ProcessData& d) {
		d.numInputs = d.numOutputs = 0;
		d.inputs = d.outputs = nullptr;
	};
	const struct
	{
		const char* what;
		void (*change)(ProcessData&);
	} rows[] = {
	    {"no parameter changes, events or context",
	     [](ProcessData& d) {
		     d.inputParameterChanges = d.outputParameterChanges = nullptr, d.inputEvents = nullptr,
		     d.processContext = nullptr;
	     }},
	    {"no buses", noBuses},
	    {"bus counts without bus arrays", [](ProcessData& d) { d.inputs = d.outputs = nullptr; }},
	    {"no output bus", [](ProcessData& d) { d.numOutputs = 0, d.outputs = nullptr; }},
	    {"no channel arrays",
	     [](ProcessData& d) {
		     d.inputs[0].channelBuffers32 = nullptr, d.outputs[0].channelBuffers32 = nullptr;
	     }},
	    {"no output channel array", [](ProcessData& d) { d.outputs[0].channelBuffers32 = nullptr; }},
	    {"more output channels than inputs", [](ProcessData& d) { d.inputs[0].numChannels = 1; }},
	    {"no channels", [](ProcessData& d) { d.inputs[0].numChannels = d.outputs[0].numChannels = 0; }},
	    {"negative sample count", [](ProcessData& d) { d.numSamples = -5; }},
	};
	// The pass without bypass comes first, because the processor keeps its bypass from block to
	// block and nothing here switches it off again.
	for (bool bypass : {false, true})
	{
		for (const auto& row : rows)
		{
			SCOPED_TRACE(std::string(row.what) + (bypass ? ", bypassed" : ""));
			driver->setInPlace(false);
			driver->fillTestSignal(kMarker);
			if (bypass)
				driver->addParameterChange(kBypass, 1.0);
			ProcessData data = driver->prepare(kSamples);
			// The damage is done after prepare(), so the driver has filled in complete data and
			// only what the row names is missing.
			row.change(data);
			// Only the result code is checked. What the buffers hold afterwards is left open for
			// these rows.
			EXPECT_EQ(processor()->process(data), kResultOk);
		}
	}
}

TEST_F(ProcessTest, SixtyFourBitSamples)
{
	// Restart for 64-bit samples, then bypass copies doubles.
	plugin().stop();
	startProcessing(kSample64);
	std::vector<double> in[2], out[2];
	double* inPtr[2];
	double* outPtr[2];
	for (int ch = 0; ch < 2; ++ch)
	{
		// The channels hold 0.25 and 0.5, so swapped channels would be noticed. The outputs start
		// at 9.0, which neither input contains, so a missing copy would be noticed too.
		in[ch].assign(kSamples, 0.25 * (ch + 1));
		out[ch].assign(kSamples, 9.0);
		inPtr[ch] = in[ch].data();
		outPtr[ch] = out[ch].data();
	}
	driver->addParameterChange(kBypass, 1.0);
	ProcessData data = driver->prepare(kSamples);
	// The driver prepares its data for 32-bit samples. VST 3 keeps the 32-bit and 64-bit channel
	// pointers in one union, so the sample size and the pointers have to change together.
	data.symbolicSampleSize = kSample64;
	data.inputs[0].channelBuffers64 = inPtr;
	data.outputs[0].channelBuffers64 = outPtr;
	ASSERT_EQ(processor()->process(data), kResultOk);
	EXPECT_EQ(out[0], in[0]);
	EXPECT_EQ(out[1], in[1]);

	// Bypass wins over gain 0 and is still on from the block before, so it must be switched off
	// for the gain to take effect.
	driver->addParameterChange(kBypass, 0.0);
	driver->addParameterChange(kGain, 0.0);
	data = driver->prepare(kSamples);
	// prepare() was called again, so the 64-bit settings have to be made again as well.
	data.symbolicSampleSize = kSample64;
	data.inputs[0].channelBuffers64 = inPtr;
	data.outputs[0].channelBuffers64 = outPtr;
	ASSERT_EQ(processor()->process(data), kResultOk);
	// The output still held the copied 0.25 and the input is not silent, so these zeros can only
	// come from the gain of 0.
	EXPECT_EQ(out[0], std::vector<double>(kSamples, 0.0));
	EXPECT_EQ(data.outputs[0].silenceFlags, 3u);
}

} // namespace
} // namespace NotaboardTest
