// AGain::process on a 512-sample stereo block in place, as hosts call it.
// The audio thread must not allocate: every operator new in the timed loop
// is counted and reported as "allocations" (expected 0).
#include "module/AGain.h"
#include "module/ModuleIds.h"
#include "platform/vst3/hosting/eventlist.h"
#include "platform/vst3/hosting/parameterchanges.h"

#include "bench/support/CountedNew.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Drives one processor through its life as a host does: create, initialize, set up, activate,
// process many blocks, then deactivate and terminate. Both cases share processBlock; the flag
// decides whether every block also carries a gain change and a note. The buffers, change lists and
// event list are made once before the loop and reused.
constexpr int32 kBlock = 512;

void processBlock(benchmark::State& state, bool withChanges)
{
	// adopt takes over the reference that createInstance returns without adding one, so the
	// pointer's end releases the object.
	auto processor = IPtr<Notaboard::AGain>::adopt(static_cast<Notaboard::AGain*>(
	    static_cast<IAudioProcessor*>(Notaboard::AGain::createInstance(nullptr))));
	processor->initialize(nullptr);
	ProcessSetup setup{kRealtime, kSample32, kBlock, 48000.0};
	processor->setupProcessing(setup);
	processor->setActive(true);

	std::vector<float> left(kBlock, 0.25f), right(kBlock, -0.25f);
	float* channels[2] = {left.data(), right.data()};
	AudioBusBuffers bus;
	bus.numChannels = 2;
	bus.channelBuffers32 = channels;

	auto inChanges = owned<ParameterChanges>();
	auto outChanges = owned<ParameterChanges>();
	auto events = owned<EventList>();
	ProcessData data;
	data.numSamples = kBlock;
	data.numInputs = data.numOutputs = 1;
	// The output overwrites the input and nothing refills it, so each block processes the result
	// of the one before.
	data.inputs = data.outputs = &bus; // in place
	data.outputParameterChanges = outChanges.get();
	if (withChanges)
	{
		data.inputParameterChanges = inChanges.get();
		data.inputEvents = events.get();
	}

	// Read after the setup, whose allocations are thus left out. Filling the lists inside the loop
	// does count, and the figure is a total, not a mean per block.
	long before = countedAllocations.load();
	for (auto _ : state)
	{
		if (withChanges)
		{
			inChanges->clear();
			int32 index = 0;
			// index is only an output here: first the parameter queue's place, then the point's.
			inChanges->addParameterData(Notaboard::kGainId, index)->addPoint(0, 0.8, index);
			events->clear();
			Event on = EventList::noteOn(0, 0, 60, 0.1f);
			events->addEvent(on);
		}
		outChanges->clear();
		processor->process(data);
		benchmark::DoNotOptimize(left.data());
		benchmark::ClobberMemory();
	}
	state.counters["allocations"] = static_cast<double>(countedAllocations.load() - before);
	// Counts sample frames: 512 a block, not 1024 for the two channels.
	state.SetItemsProcessed(state.iterations() * kBlock);
	processor->setActive(false);
	processor->terminate();
}

void BM_AGainProcessStereoInPlace(benchmark::State& state) { processBlock(state, false); }

void BM_AGainProcessWithChangesAndEvents(benchmark::State& state) { processBlock(state, true); }

BENCHMARK(BM_AGainProcessStereoInPlace);
BENCHMARK(BM_AGainProcessWithChangesAndEvents);

} // namespace
