/*
 * A derived processor adds its buses and names its controller class through the protected
 * functions, then overrides process and whatever else it needs. The host reads the bus
 * descriptions, may change arrangements and activation, and passes its settings to
 * setupProcessing, from where the processor reads them back through getProcessSetup. Defaults that
 * return kNotImplemented mark the calls a processor has to supply itself if it wants them.
 */
#pragma once
// Base of an audio processor: bus lists, process setup and the defaults of
// IComponent and IAudioProcessor that a processor overrides as it needs.
#include "platform/vst3/abi/ivstaudioprocessor.h"
#include "platform/vst3/abi/ivstcomponent.h"
#include "platform/vst3/sdk/componentbase.h"

#include <string>
#include <vector>

namespace Steinberg::Vst {

// One record serves both media types; the field that belongs to the other type stays at its empty
// value.
struct Bus
{
	std::u16string name;
	BusType busType = kMain;
	// Reported to the host by getBusInfo and independent of `active`, which records what the host
	// last asked for.
	uint32 flags = BusInfo::kDefaultActive;
	bool active = false;
	// Audio buses: the speakers; event buses: the channel count.
	SpeakerArrangement arrangement = SpeakerArr::kEmpty;
	int32 eventChannels = 0;
};

// Adds three interfaces to those of ComponentBase while sharing its single reference count.
class AudioEffect : public Extends<ComponentBase, IComponent, IAudioProcessor, IProcessContextRequirements>
{
public:
	// IComponent derives from IPluginBase too, so the class has that base twice; this override
	// serves both and leads to the one implementation in ComponentBase.
	tresult PLUGIN_API initialize(FUnknown* context) override { return ComponentBase::initialize(context); }
	tresult PLUGIN_API terminate() override { return ComponentBase::terminate(); }

	// IComponent
	tresult PLUGIN_API getControllerClassId(TUID classId) override;
	tresult PLUGIN_API setIoMode(IoMode mode) override { return kNotImplemented; }
	int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override;
	tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info) override;
	tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override
	{
		return kNotImplemented;
	}
	tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
	// Accepts both states without doing anything; a processor that prepares or frees resources on
	// activation overrides it.
	tresult PLUGIN_API setActive(TBool state) override { return kResultOk; }
	tresult PLUGIN_API setState(IBStream* state) override { return kNotImplemented; }
	tresult PLUGIN_API getState(IBStream* state) override { return kNotImplemented; }

	// IAudioProcessor
	tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
	                                      SpeakerArrangement* outputs, int32 numOuts) override;
	tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;
	tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
	uint32 PLUGIN_API getLatencySamples() override { return 0; }
	// Copies mode, block size and rate; the sample size only when supported.
	tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
	tresult PLUGIN_API setProcessing(TBool state) override { return kNotImplemented; }
	// Leaves the output buffers untouched, so a processor that produces sound must override it.
	tresult PLUGIN_API process(ProcessData& data) override { return kNotImplemented; }
	uint32 PLUGIN_API getTailSamples() override { return kNoTail; }

	// IProcessContextRequirements
	uint32 PLUGIN_API getProcessContextRequirements() override { return 0; }

	// Holds the initial values below until the host has called setupProcessing.
	const ProcessSetup& getProcessSetup() const { return processSetup; }

protected:
	AudioEffect() = default;

	void setControllerClass(const FUID& cid);
	Bus& addAudioInput(std::u16string name, SpeakerArrangement arr, BusType type = kMain,
	                   uint32 flags = BusInfo::kDefaultActive);
	Bus& addAudioOutput(std::u16string name, SpeakerArrangement arr, BusType type = kMain,
	                    uint32 flags = BusInfo::kDefaultActive);
	Bus& addEventInput(std::u16string name, int32 channels = 16, BusType type = kMain,
	                   uint32 flags = BusInfo::kDefaultActive);
	Bus& addEventOutput(std::u16string name, int32 channels = 16, BusType type = kMain,
	                    uint32 flags = BusInfo::kDefaultActive);
	// The bus list of a media type and direction; null for unknown ones.
	std::vector<Bus>* busList(MediaType type, BusDirection dir);
	// Null when the index is out of range. The pointer refers into the list, so adding another bus
	// of that kind can invalidate it.
	Bus* getAudioInput(int32 index);
	Bus* getAudioOutput(int32 index);

	// Usable before the host sets anything: realtime mode, 32-bit samples, blocks of up to 1024
	// samples at 44100 Hz.
	ProcessSetup processSetup{kRealtime, kSample32, 1024, 44100.0};

private:
	std::vector<Bus> audioInputs, audioOutputs, eventInputs, eventOutputs;
	FUID controllerClass;
	// Tells an id that was set from the default one, so that getControllerClassId can refuse.
	bool hasControllerClass = false;
};

} // namespace Steinberg::Vst
