#pragma once
// Feeds process() calls: one stereo input and one stereo output bus, in
// place (output channel pointers = input channel pointers, as hosts pass
// them) or with separate output buffers, input parameter changes, an event
// list, and output parameter changes.
#include "platform/vst3/abi/vst3.h"
#include "platform/vst3/hosting/eventlist.h"
#include "platform/vst3/hosting/parameterchanges.h"

#include <vector>

namespace NotaboardHost {

class ProcessDriver
{
public:
	static constexpr Steinberg::int32 kChannels = 2;

	explicit ProcessDriver(Steinberg::Vst::IAudioProcessor* processor, Steinberg::int32 maxSamples = 1024);

	void setInPlace(bool inPlace) { sharedBuffers = inPlace; }
	bool inPlace() const { return sharedBuffers; }

	float* input(Steinberg::int32 channel) { return inputs[channel].data(); }
	float* output(Steinberg::int32 channel)
	{
		return sharedBuffers ? input(channel) : outputs[channel].data();
	}
	// Fills the input with a test signal (a different one per channel) and,
	// with separate buffers, the output with a marker value.
	void fillTestSignal(float outputMarker = 0.5f);

	// Queued for the next block, then cleared by process().
	void addParameterChange(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value,
	                        Steinberg::int32 offset = 0);
	void addEvent(Steinberg::Vst::Event event);
	Steinberg::Vst::ParameterChanges& outputChanges() { return *outChanges.get(); }

	Steinberg::Vst::AudioBusBuffers& inputBus() { return inBus; }
	Steinberg::Vst::AudioBusBuffers& outputBus() { return outBus; }

	// The block as process() will see it; callers may change fields (null
	// lists, no buses) before passing it themselves.
	Steinberg::Vst::ProcessData prepare(Steinberg::int32 numSamples);
	// prepare() and process(); the queued changes and events are cleared.
	Steinberg::tresult process(Steinberg::int32 numSamples);

private:
	Steinberg::Vst::IAudioProcessor* processor;
	Steinberg::int32 maxSamples;
	bool sharedBuffers = true;
	std::vector<std::vector<float>> inputs, outputs;
	std::vector<float*> inPointers, outPointers;
	Steinberg::Vst::AudioBusBuffers inBus, outBus;
	Steinberg::IPtr<Steinberg::Vst::ParameterChanges> inChanges, outChanges;
	Steinberg::IPtr<Steinberg::Vst::EventList> events;
	Steinberg::Vst::ProcessContext context{};
};

} // namespace NotaboardHost
