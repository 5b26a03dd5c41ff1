/*
 * Owns the buffers, queues and transport data behind a process() call. Callers fill the input and
 * queue changes and events, process() hands them to the plug-in, and the output can be read until
 * the next fill or call. No block may be longer than the maxSamples given at construction, since
 * the buffers do not grow.
 */
#include "host/ProcessDriver.h"

#include <cmath>

namespace NotaboardHost {

using namespace Steinberg;
using namespace Steinberg::Vst;

ProcessDriver::ProcessDriver(IAudioProcessor* processor, int32 maxSamples)
    : processor(processor), maxSamples(maxSamples), inputs(kChannels, std::vector<float>(maxSamples)),
      outputs(kChannels, std::vector<float>(maxSamples)), inPointers(kChannels), outPointers(kChannels),
      inChanges(owned<ParameterChanges>()), outChanges(owned<ParameterChanges>()), events(owned<EventList>())
{
	context.sampleRate = 48000;
	context.tempo = 120;
	context.timeSigNumerator = 4;
	context.timeSigDenominator = 4;
	context.state = ProcessContext::kTempoValid | ProcessContext::kTimeSigValid;
}

void ProcessDriver::fillTestSignal(float outputMarker)
{
	for (int32 c = 0; c < kChannels; ++c)
	{
		for (int32 i = 0; i < maxSamples; ++i)
		{
			// The second channel runs at twice the frequency: sample 10 is about 0.24 in channel 0
			// and 0.42 in channel 1.
			inputs[c][i] = 0.5f * std::sin(0.05f * static_cast<float>(i) * static_cast<float>(c + 1));
			outputs[c][i] = outputMarker;
		}
	}
}

void ProcessDriver::addParameterChange(ParamID id, ParamValue value, int32 offset)
{
	int32 index = 0;
	if (IParamValueQueue* queue = inChanges->addParameterData(id, index))
		queue->addPoint(offset, value, index);
}

void ProcessDriver::addEvent(Event event) { events->addEvent(event); }

ProcessData ProcessDriver::prepare(int32 numSamples)
{
	for (int32 c = 0; c < kChannels; ++c)
	{
		// Fetched anew for each block, so a call to setInPlace takes effect on the next one.
		inPointers[c] = input(c);
		outPointers[c] = output(c);
	}
	inBus.numChannels = kChannels;
	inBus.channelBuffers32 = inPointers.data();
	outBus.numChannels = kChannels;
	outBus.channelBuffers32 = outPointers.data();

	// The result points into this driver's members and must not outlive it.
	ProcessData data;
	data.processMode = kRealtime;
	data.symbolicSampleSize = kSample32;
	data.numSamples = numSamples;
	data.numInputs = 1;
	data.numOutputs = 1;
	data.inputs = &inBus;
	data.outputs = &outBus;
	data.inputParameterChanges = inChanges.get();
	data.outputParameterChanges = outChanges.get();
	data.inputEvents = events.get();
	data.processContext = &context;
	return data;
}

tresult ProcessDriver::process(int32 numSamples)
{
	ProcessData data = prepare(numSamples);
	// Output changes are cleared before the call, so they stay readable after it; the inputs are
	// cleared afterwards, even when the call failed.
	outChanges->clear();
	tresult result = processor->process(data);
	inChanges->clear();
	events->clear();
	context.projectTimeSamples += numSamples;
	context.continousTimeSamples += numSamples;
	return result;
}

} // namespace NotaboardHost
