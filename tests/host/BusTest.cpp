// Buses of the processor and the arrangements it accepts.
#include "tests/host/ModuleFixture.h"

#include "platform/vst3/strings.h"

namespace NotaboardTest {
namespace {

using BusTest = ModuleTest;

struct BusRow
{
	MediaType type;
	BusDirection dir;
	const char* name;
	int32 channels;
};

// The ASSERT checks leave only this helper, not the calling test, so a caller goes on to its next
// bus after a failure here.
void expectBus(IComponent* c, const BusRow& row)
{
	SCOPED_TRACE(row.name);
	// There must be exactly one bus of this type and direction, which is why index 0 is the only
	// one read below.
	ASSERT_EQ(c->getBusCount(row.type, row.dir), 1);
	BusInfo bus{};
	ASSERT_EQ(c->getBusInfo(row.type, row.dir, 0, bus), kResultOk);
	EXPECT_EQ(toUtf8(bus.name, 128), row.name);
	EXPECT_EQ(bus.channelCount, row.channels);
	EXPECT_EQ(bus.busType, kMain);
}

TEST_F(BusTest, StereoPairAndOneEventInput)
{
	expectBus(component(), {kAudio, kInput, "Stereo In", 2});
	expectBus(component(), {kAudio, kOutput, "Stereo Out", 2});
	expectBus(component(), {kEvent, kInput, "Event In", 1});
	EXPECT_EQ(component()->getBusCount(kEvent, kOutput), 0);
	BusInfo bus{};
	// The single audio input has index 0, so 1 is the first index past the end.
	EXPECT_NE(component()->getBusInfo(kAudio, kInput, 1, bus), kResultOk);
}

TEST_F(BusTest, SampleSizes)
{
	EXPECT_EQ(processor()->canProcessSampleSize(kSample32), kResultTrue);
	EXPECT_EQ(processor()->canProcessSampleSize(kSample64), kResultTrue);
	// VST 3 numbers the two sample sizes 0 and 1, so 2 is the first value that names neither.
	EXPECT_NE(processor()->canProcessSampleSize(2), kResultTrue);
}

TEST_F(BusTest, ArrangementRequests)
{
	using namespace SpeakerArr;
	const SpeakerArrangement surround = kSpeakerL | kSpeakerR | kSpeakerC | kSpeakerLfe;
	// The expected names tell two kinds of refusal apart. A refused layout leaves the buses in
	// stereo, while a wrong number of buses leaves the mono layout set before the request.
	const struct
	{
		const char* what;
		std::vector<SpeakerArrangement> in, out;
		bool accepted;
		const char* inName;
		const char* outName;
		int32 channels;
	} rows[] = {
	    {"stereo pair", {kStereo}, {kStereo}, true, "Stereo In", "Stereo Out", 2},
	    {"mono pair", {kMono}, {kMono}, true, "Mono In", "Mono Out", 1},
	    {"mono in, stereo out", {kMono}, {kStereo}, false, "Stereo In", "Stereo Out", 2},
	    {"stereo in, mono out", {kStereo}, {kMono}, false, "Stereo In", "Stereo Out", 2},
	    {"surround pair", {surround}, {surround}, false, "Stereo In", "Stereo Out", 2},
	    {"empty pair", {kEmpty}, {kEmpty}, false, "Stereo In", "Stereo Out", 2},
	    // Wrong bus counts are refused before any layout is looked at.
	    {"two inputs", {kStereo, kStereo}, {kStereo}, false, "Mono In", "Mono Out", 1},
	    {"no buses", {}, {}, false, "Mono In", "Mono Out", 1},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.what);
		// Every request starts from the mono layout: a refused layout restores stereo.
		SpeakerArrangement mono[] = {kMono, kMono};
		ASSERT_EQ(processor()->setBusArrangements(&mono[0], 1, &mono[1], 1), kResultTrue);

		// The rows are const but the call takes pointers to non-const arrangements, so each
		// request works on copies.
		auto in = row.in, out = row.out;
		tresult r = processor()->setBusArrangements(in.data(), static_cast<int32>(in.size()), out.data(),
		                                            static_cast<int32>(out.size()));
		// Only acceptance is compared, so a refusal may carry any result code other than
		// kResultTrue. The code is printed on failure.
		EXPECT_EQ(r == kResultTrue, row.accepted) << "result " << r;
		expectBus(component(), {kAudio, kInput, row.inName, row.channels});
		expectBus(component(), {kAudio, kOutput, row.outName, row.channels});
		for (BusDirection dir : {kInput, kOutput})
		{
			SpeakerArrangement arr = 0;
			ASSERT_EQ(processor()->getBusArrangement(dir, 0, arr), kResultTrue);
			// The reported arrangement has to agree with the channel count that expectBus has just
			// checked on the same bus.
			EXPECT_EQ(arr, row.channels == 1 ? kMono : kStereo);
		}
	}
}

} // namespace
} // namespace NotaboardTest
