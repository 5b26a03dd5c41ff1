/*
 * Copies the input to the output or silences it, block by block. process() applies parameter
 * changes and then note events before it touches audio, so both act on the whole block, and then
 * hands the 32-bit or 64-bit buffers to processAudio. Gain, gain reduction and bypass are also
 * what getState writes and setState replaces; the half-gain flag, toggled by text messages, is not
 * part of the saved state.
 */
#include "module/AGain.h"

#include "module/GainState.h"
#include "module/ModuleIds.h"
#include "platform/vst3/strings.h"

#include <cstdio>
#include <cstring>

namespace Notaboard {

namespace {

// Below this effective gain the output is silence.
constexpr float kSilentGain = 0.0000001f;

// One bit for each channel, as in silenceFlags: 2 channels give binary 11. Shifting a 64-bit value
// by 64 is undefined, so 64 channels and more take all ones directly.
uint64 channelMask(int32 channels)
{
	if (channels <= 0)
		return 0;
	return channels >= 64 ? ~uint64(0) : (uint64(1) << channels) - 1;
}

} // namespace

AGain::AGain() { setControllerClass(ControllerUID); }

FUnknown* AGain::createInstance(void*) { return static_cast<IAudioProcessor*>(new AGain); }

tresult PLUGIN_API AGain::initialize(FUnknown* context)
{
	tresult result = AudioEffect::initialize(context);
	if (result != kResultOk)
		return result;
	addAudioInput(u"Stereo In", SpeakerArr::kStereo);
	addAudioOutput(u"Stereo Out", SpeakerArr::kStereo);
	addEventInput(u"Event In", 1);
	return kResultOk;
}

tresult PLUGIN_API AGain::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                             SpeakerArrangement* outputs, int32 numOuts)
{
	Bus* in = getAudioInput(0);
	Bus* out = getAudioOutput(0);
	if (numIns != 1 || numOuts != 1 || !inputs || !outputs || !in || !out)
		return kResultFalse;
	// Both buses take their arrangement and the names that go with it.
	const auto take = [&](SpeakerArrangement inArrangement, SpeakerArrangement outArrangement,
	                      const char16_t* inName, const char16_t* outName) {
		in->arrangement = inArrangement;
		in->name = inName;
		out->arrangement = outArrangement;
		out->name = outName;
	};
	// Only the channel counts decide: 1 in and 1 out, or 2 in and 2 out, are accepted. Anything
	// else, such as 1 in and 2 out, puts both buses back to stereo and returns kResultFalse, so
	// the host has to read back what is in force. A wrong number of buses has already returned
	// above without changing them.
	int32 inChannels = SpeakerArr::getChannelCount(inputs[0]);
	int32 outChannels = SpeakerArr::getChannelCount(outputs[0]);
	if (inChannels == 1 && outChannels == 1)
	{
		take(inputs[0], outputs[0], u"Mono In", u"Mono Out");
		return kResultTrue;
	}
	if (inChannels == 2 && outChannels == 2)
	{
		take(inputs[0], outputs[0], u"Stereo In", u"Stereo Out");
		return kResultTrue;
	}
	if (in->arrangement != SpeakerArr::kStereo || out->arrangement != SpeakerArr::kStereo)
		take(SpeakerArr::kStereo, SpeakerArr::kStereo, u"Stereo In", u"Stereo Out");
	return kResultFalse;
}

tresult PLUGIN_API AGain::canProcessSampleSize(int32 symbolicSampleSize)
{
	return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API AGain::setupProcessing(ProcessSetup& setup)
{
	processMode = setup.processMode;
	return AudioEffect::setupProcessing(setup);
}

tresult PLUGIN_API AGain::setActive(TBool state)
{
	sendTextMessage(state ? "AGain::setActive (true)" : "AGain::setActive (false)");
	vuLevel = 0.f;
	return AudioEffect::setActive(state);
}

void AGain::readParameterChanges(IParameterChanges* changes)
{
	if (!changes)
		return;
	int32 count = changes->getParameterCount();
	for (int32 i = 0; i < count; ++i)
	{
		IParamValueQueue* queue = changes->getParameterData(i);
		if (!queue)
			continue;
		int32 points = queue->getPointCount();
		int32 offset = 0;
		ParamValue value = 0.;
		// Only the last point of a queue counts and its offset is dropped: points of 0.2 at sample
		// 0 and 0.8 at sample 64 make the gain 0.8 for the whole block.
		if (points <= 0 || queue->getPoint(points - 1, offset, value) != kResultTrue)
			continue;
		switch (queue->getParameterId())
		{
		case kGainId:
			gain = static_cast<float>(value);
			break;
		case kBypassId:
			bypass = value > 0.5;
			break;
		default:
			break;
		}
	}
}

void AGain::readEvents(IEventList* events)
{
	if (!events)
		return;
	int32 count = events->getEventCount();
	for (int32 i = 0; i < count; ++i)
	{
		Event e{};
		if (events->getEvent(i, e) != kResultOk)
			continue;
		// The last note event in the list wins, whatever its pitch. A note-on with velocity 0.3
		// sets the reduction to 0.3 until another note-on replaces it or a note-off clears it.
		if (e.type == Event::kNoteOnEvent)
			gainReduction = e.noteOn.velocity;
		else if (e.type == Event::kNoteOffEvent)
			gainReduction = 0.f;
	}
}

// The signal passes through unchanged, or the output is silence. Channels
// are taken from the input only where it has them (missing ones are
// silence), and a buffer shared with the input (in place) is never cleared
// or copied onto itself.
template <class Sample>
void AGain::processAudio(ProcessData& data, Sample** in, int32 inChannels, Sample** out, int32 outChannels)
{
	AudioBusBuffers& inBus = data.inputs[0];
	AudioBusBuffers& outBus = data.outputs[0];
	const size_t bytes = static_cast<size_t>(data.numSamples) * sizeof(Sample);
	auto source = [&](int32 channel) -> Sample* { return channel < inChannels ? in[channel] : nullptr; };
	auto passThrough = [&] {
		for (int32 c = 0; c < outChannels; ++c)
		{
			Sample* src = source(c);
			if (!out[c] || src == out[c])
				continue;
			if (src)
				std::memcpy(out[c], src, bytes);
			else
				std::memset(out[c], 0, bytes);
		}
	};

	// Every input channel silent: so is the output.
	uint64 inMask = channelMask(inChannels);
	// All channels must be flagged: for stereo the mask is 3, so flags of 1 go on to the normal
	// path. The test for a zero mask is needed because an input without channels would otherwise
	// always match.
	if (inMask != 0 && (inBus.silenceFlags & inMask) == inMask)
	{
		outBus.silenceFlags = inBus.silenceFlags;
		for (int32 c = 0; c < outChannels; ++c)
		{
			// A buffer shared with the input already holds the silence, so only separate ones are
			// cleared.
			if (out[c] && out[c] != source(c))
				std::memset(out[c], 0, bytes);
		}
		return;
	}

	// From here the output may carry signal, so stale flags are dropped; only the silent branch
	// below sets them again.
	outBus.silenceFlags = 0;
	// Tested before the gain, so a bypassed signal passes even at zero gain or while a note holds
	// the gain down.
	if (bypass)
	{
		passThrough();
		return;
	}
	// This value is only compared, never multiplied into the samples. Gain 0.8 with reduction 0.3
	// leaves about 0.5, halved to about 0.25, and the signal still passes at full level; gain 0.3
	// with reduction 0.8 is negative and gives silence.
	float effective = gain - gainReduction;
	if (halfGain.load(std::memory_order_relaxed))
		effective *= 0.5f;
	if (effective < kSilentGain)
	{
		// Buffers shared with the input are cleared here too, because they hold live signal.
		for (int32 c = 0; c < outChannels; ++c)
		{
			if (out[c])
				std::memset(out[c], 0, bytes);
		}
		outBus.silenceFlags = channelMask(outChannels);
		return;
	}
	passThrough();
}

tresult PLUGIN_API AGain::process(ProcessData& data)
{
	// Done before the early return below, so a call without buses or with zero samples still
	// updates the parameters.
	readParameterChanges(data.inputParameterChanges);
	readEvents(data.inputEvents);

	if (data.numInputs <= 0 || data.numOutputs <= 0 || !data.inputs || !data.outputs || data.numSamples <= 0)
		return kResultOk;

	AudioBusBuffers& inBus = data.inputs[0];
	AudioBusBuffers& outBus = data.outputs[0];
	if (data.symbolicSampleSize == kSample64)
	{
		// A null channel array counts as zero channels, which keeps processAudio from indexing it.
		processAudio(data, inBus.channelBuffers64, inBus.channelBuffers64 ? inBus.numChannels : 0,
		             outBus.channelBuffers64, outBus.channelBuffers64 ? outBus.numChannels : 0);
	}
	else
	{
		processAudio(data, inBus.channelBuffers32, inBus.channelBuffers32 ? inBus.numChannels : 0,
		             outBus.channelBuffers32, outBus.channelBuffers32 ? outBus.numChannels : 0);
	}

	if (data.outputParameterChanges && vuLevel != 0.f)
	{
		int32 queueIndex = 0;
		if (IParamValueQueue* queue = data.outputParameterChanges->addParameterData(kVuPPMId, queueIndex))
		{
			int32 pointIndex = 0;
			queue->addPoint(0, 0., pointIndex);
		}
	}
	vuLevel = 0.f;
	return kResultOk;
}

tresult PLUGIN_API AGain::getState(IBStream* state)
{
	return writeGainState(state, {gain, gainReduction, bypass}) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API AGain::setState(IBStream* state)
{
	const std::optional<GainState> saved = readGainState(state);
	if (!saved)
		return kResultFalse;
	gain = saved->gain;
	gainReduction = saved->gainReduction;
	bypass = saved->bypass;

	// A project state may name its file; the path is read and not used.
	if (auto streamAttributes = queryPtr<IStreamAttributes>(state))
	{
		if (IAttributeList* attributes = streamAttributes->getAttributes())
		{
			TChar stateType[128] = {};
			// getString takes its size in bytes (256 here), while toUtf8 takes the number of
			// 16-bit units (128).
			if (attributes->getString(PresetAttributes::kStateType, stateType, sizeof(stateType)) ==
			        kResultOk &&
			    toUtf8(stateType, 128) == StateType::kProject)
			{
				TChar filePath[1024] = {};
				attributes->getString(PresetAttributes::kFilePathStringType, filePath, sizeof(filePath));
			}
		}
	}
	return kResultOk;
}

tresult PLUGIN_API AGain::notify(IMessage* message)
{
	if (message && message->getMessageID() && std::strcmp(message->getMessageID(), "BinaryMessage") == 0)
	{
		const void* data = nullptr;
		uint32 size = 0;
		IAttributeList* attributes = message->getAttributes();
		// The size is checked before the second byte is read. A message with another size or
		// content falls through to the base class.
		if (attributes && attributes->getBinary("MyData", data, size) == kResultOk && data && size == 100 &&
		    static_cast<const char*>(data)[1] == 1)
		{
			std::fprintf(stderr, "[AGain] received the binary message!\n");
			return kResultOk;
		}
	}
	return AudioEffect::notify(message);
}

tresult AGain::receiveText(const char* text)
{
	std::fprintf(stderr, "[AGain] received: %s\n", text ? text : "");
	// The separate load and store make a correct toggle only while a single thread writes the
	// flag. Relaxed order is enough because no other data is published through it.
	halfGain.store(!halfGain.load(std::memory_order_relaxed), std::memory_order_relaxed);
	return kResultOk;
}

} // namespace Notaboard
