/*
 * Keeps four bus lists, one per media type and direction, and answers the host's bus calls from
 * them. Lookups go through busList and then busAt, so an unknown type, direction or index ends as
 * a null bus and kInvalidArgument, or as a count of 0. The add functions fill the lists, and the
 * arrangement calls touch audio buses only. Process settings are stored separately for the
 * processor to read.
 */
#include "platform/vst3/sdk/audioeffect.h"

#include "platform/vst3/strings.h"

namespace Steinberg::Vst {

namespace {

Bus* busAt(std::vector<Bus>* list, int32 index)
{
	if (!list || index < 0 || index >= static_cast<int32>(list->size()))
		return nullptr;
	return &(*list)[static_cast<size_t>(index)];
}

} // namespace

tresult PLUGIN_API AudioEffect::getControllerClassId(TUID classId)
{
	// Refuses until setControllerClass has run, and leaves classId untouched then.
	if (!hasControllerClass || !classId)
		return kResultFalse;
	controllerClass.toTUID(classId);
	return kResultTrue;
}

// Returns the member list itself, not a copy, so activateBus can change a bus through it.
std::vector<Bus>* AudioEffect::busList(MediaType type, BusDirection dir)
{
	if (type == kAudio)
		return dir == kInput ? &audioInputs : dir == kOutput ? &audioOutputs : nullptr;
	if (type == kEvent)
		return dir == kInput ? &eventInputs : dir == kOutput ? &eventOutputs : nullptr;
	return nullptr;
}

int32 PLUGIN_API AudioEffect::getBusCount(MediaType type, BusDirection dir)
{
	auto* list = busList(type, dir);
	return list ? static_cast<int32>(list->size()) : 0;
}

tresult PLUGIN_API AudioEffect::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info)
{
	Bus* bus = busAt(busList(type, dir), index);
	if (!bus)
		return kInvalidArgument;
	info.mediaType = type;
	info.direction = dir;
	info.channelCount = type == kAudio ? SpeakerArr::getChannelCount(bus->arrangement) : bus->eventChannels;
	copyUtf16(info.name, 128, std::u16string_view(bus->name));
	info.busType = bus->busType;
	info.flags = bus->flags;
	return kResultTrue;
}

tresult PLUGIN_API AudioEffect::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
	Bus* bus = busAt(busList(type, dir), index);
	if (!bus)
		return kInvalidArgument;
	// TBool is an integer type, so every nonzero value counts as active.
	bus->active = state != 0;
	return kResultTrue;
}

tresult PLUGIN_API AudioEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                   SpeakerArrangement* outputs, int32 numOuts)
{
	// A null array is accepted as long as its count is 0.
	if (numIns < 0 || numOuts < 0 || (numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
		return kInvalidArgument;
	// Both counts are checked before the first write, so a refused call leaves all arrangements as
	// they were. With one input bus, numIns 2 is refused; numIns 0 is accepted and leaves the
	// inputs alone. Buses past the given counts keep their arrangement.
	if (numIns > static_cast<int32>(audioInputs.size()) || numOuts > static_cast<int32>(audioOutputs.size()))
		return kResultFalse;
	for (int32 i = 0; i < numIns; ++i)
		audioInputs[static_cast<size_t>(i)].arrangement = inputs[i];
	for (int32 i = 0; i < numOuts; ++i)
		audioOutputs[static_cast<size_t>(i)].arrangement = outputs[i];
	return kResultTrue;
}

tresult PLUGIN_API AudioEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
	Bus* bus = busAt(busList(kAudio, dir), index);
	if (!bus)
		return kInvalidArgument;
	arr = bus->arrangement;
	return kResultTrue;
}

tresult PLUGIN_API AudioEffect::canProcessSampleSize(int32 symbolicSampleSize)
{
	return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API AudioEffect::setupProcessing(ProcessSetup& setup)
{
	processSetup.processMode = setup.processMode;
	processSetup.maxSamplesPerBlock = setup.maxSamplesPerBlock;
	processSetup.sampleRate = setup.sampleRate;
	// This is a virtual call, so a processor that overrides canProcessSampleSize to accept another
	// size gets it stored here as well. After a refusal the previous sample size stands beside the
	// new rate and block size.
	if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue)
		return kResultFalse;
	processSetup.symbolicSampleSize = setup.symbolicSampleSize;
	return kResultOk;
}

void AudioEffect::setControllerClass(const FUID& cid)
{
	controllerClass = cid;
	hasControllerClass = true;
}

// An audio bus has speakers and no channel count, an event bus the reverse.
static Bus& addBus(std::vector<Bus>& list, std::u16string name, BusType type, uint32 flags,
                   SpeakerArrangement arrangement, int32 eventChannels)
{
	// The bus starts inactive whatever its flags say; activateBus switches it on. Growing the
	// vector can move its elements, so a Bus reference from an earlier add may not outlive the
	// next add to the same list.
	return list.emplace_back(Bus{std::move(name), type, flags, false, arrangement, eventChannels});
}

Bus& AudioEffect::addAudioInput(std::u16string name, SpeakerArrangement arr, BusType type, uint32 flags)
{
	return addBus(audioInputs, std::move(name), type, flags, arr, 0);
}

Bus& AudioEffect::addAudioOutput(std::u16string name, SpeakerArrangement arr, BusType type, uint32 flags)
{
	return addBus(audioOutputs, std::move(name), type, flags, arr, 0);
}

Bus& AudioEffect::addEventInput(std::u16string name, int32 channels, BusType type, uint32 flags)
{
	return addBus(eventInputs, std::move(name), type, flags, SpeakerArr::kEmpty, channels);
}

Bus& AudioEffect::addEventOutput(std::u16string name, int32 channels, BusType type, uint32 flags)
{
	return addBus(eventOutputs, std::move(name), type, flags, SpeakerArr::kEmpty, channels);
}

Bus* AudioEffect::getAudioInput(int32 index) { return busAt(&audioInputs, index); }

Bus* AudioEffect::getAudioOutput(int32 index) { return busAt(&audioOutputs, index); }

} // namespace Steinberg::Vst
