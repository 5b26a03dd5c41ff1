#pragma once
// The audio processor: a stereo pass-through with an event input. It does
// no work for the units; gain and bypass only decide between passing the
// signal and silence.
#include "platform/vst3/sdk/audioeffect.h"

#include <atomic>

namespace Notaboard {

using namespace Steinberg;
using namespace Steinberg::Vst;

class AGain : public AudioEffect
{
public:
	AGain();
	static FUnknown* createInstance(void* context);

	tresult PLUGIN_API initialize(FUnknown* context) override;
	tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
	                                      SpeakerArrangement* outputs, int32 numOuts) override;
	tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
	tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
	tresult PLUGIN_API setActive(TBool state) override;
	tresult PLUGIN_API process(ProcessData& data) override;
	tresult PLUGIN_API getState(IBStream* state) override;
	// All three values or none (GainState.h): a refused state changes nothing.
	tresult PLUGIN_API setState(IBStream* state) override;
	tresult PLUGIN_API notify(IMessage* message) override;
	tresult receiveText(const char* text) override;

	float getGain() const { return gain; }
	float getGainReduction() const { return gainReduction; }
	bool isBypassed() const { return bypass; }
	bool isHalfGain() const { return halfGain.load(std::memory_order_relaxed); }
	int32 getProcessMode() const { return processMode; }

private:
	void readParameterChanges(IParameterChanges* changes);
	void readEvents(IEventList* events);
	template <class Sample>
	void processAudio(ProcessData& data, Sample** in, int32 inChannels, Sample** out, int32 outChannels);

	float gain = 1.f;
	float gainReduction = 0.f;
	float vuLevel = 0.f;
	int32 processMode = -1;
	// Toggled by text messages on the GUI thread, read by process().
	std::atomic<bool> halfGain{false};
	bool bypass = false;
};

} // namespace Notaboard
