/*
 * Declares the audio side of a plug-in and the records it works on. The host announces its limits
 * with setupProcessing(), then hands one ProcessData to each process() call. That record only
 * points to the buffers, parameter changes, events and transport data of the block. The transport
 * record marks by bits in state which of its fields hold a value, and IProcessContextRequirements
 * lets the plug-in say which it needs.
 */
#pragma once
// IAudioProcessor and the records of one process() call.
#include "platform/vst3/abi/funknown.h"
#include "platform/vst3/abi/ivstevents.h"
#include "platform/vst3/abi/ivstparameterchanges.h"
#include "platform/vst3/abi/vsttypes.h"

namespace Steinberg::Vst {

struct ProcessSetup
{
	int32 processMode;
	int32 symbolicSampleSize;
	int32 maxSamplesPerBlock;
	SampleRate sampleRate;
};

struct AudioBusBuffers
{
	int32 numChannels = 0;
	// One bit a channel, the lowest for channel 0: 3 means both channels of a stereo bus are
	// silent.
	uint64 silenceFlags = 0;
	union
	{
		Sample32** channelBuffers32;
		Sample64** channelBuffers64;
	};
	// Both pointers share the same storage, so clearing one clears the other; symbolicSampleSize
	// of the call tells which to use.
	AudioBusBuffers() : channelBuffers64(nullptr) {}
};

struct Chord
{
	uint8 keyNote;
	uint8 rootNote;
	int16 chordMask;
};

struct FrameRate
{
	enum FrameRateFlags : uint32
	{
		kPullDownRate = 1 << 0,
		kDropRate = 1 << 1
	};
	// A whole number, so 29.97 frames a second is given as 30 with kPullDownRate set.
	uint32 framesPerSecond;
	uint32 flags;
};

struct ProcessContext
{
	// The bit positions, gaps included, are part of the binary interface. Playing with a known
	// tempo gives 2 + 1024 = 1026.
	enum StatesAndFlags : uint32
	{
		kPlaying = 1 << 1,
		kCycleActive = 1 << 2,
		kRecording = 1 << 3,
		kSystemTimeValid = 1 << 8,
		kProjectTimeMusicValid = 1 << 9,
		kTempoValid = 1 << 10,
		kBarPositionValid = 1 << 11,
		kCycleValid = 1 << 12,
		kTimeSigValid = 1 << 13,
		kSmpteValid = 1 << 14,
		kClockValid = 1 << 15,
		kContTimeValid = 1 << 17,
		kChordValid = 1 << 18,
	};
	uint32 state;
	double sampleRate;
	TSamples projectTimeSamples;
	int64 systemTime;
	TSamples continousTimeSamples;
	TQuarterNotes projectTimeMusic;
	TQuarterNotes barPositionMusic;
	TQuarterNotes cycleStartMusic;
	TQuarterNotes cycleEndMusic;
	double tempo;
	int32 timeSigNumerator;
	int32 timeSigDenominator;
	Chord chord;
	int32 smpteOffsetSubframes;
	FrameRate frameRate;
	int32 samplesToNextClock;
};

struct ProcessData
{
	int32 processMode = kRealtime;
	int32 symbolicSampleSize = kSample32;
	// May be 0 when a host only wants parameter changes delivered; the buffers may be missing
	// then.
	int32 numSamples = 0;
	int32 numInputs = 0;
	int32 numOutputs = 0;
	AudioBusBuffers* inputs = nullptr;
	AudioBusBuffers* outputs = nullptr;
	IParameterChanges* inputParameterChanges = nullptr;
	IParameterChanges* outputParameterChanges = nullptr;
	IEventList* inputEvents = nullptr;
	IEventList* outputEvents = nullptr;
	// Null unless the host supplies one, so test it before reading tempo or position.
	ProcessContext* processContext = nullptr;
};

class IAudioProcessor : public FUnknown
{
public:
	using Base = FUnknown;
	virtual tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
	                                              SpeakerArrangement* outputs, int32 numOuts) = 0;
	virtual tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
	virtual tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) = 0;
	virtual uint32 PLUGIN_API getLatencySamples() = 0;
	virtual tresult PLUGIN_API setupProcessing(ProcessSetup& setup) = 0;
	virtual tresult PLUGIN_API setProcessing(TBool state) = 0;
	// Runs on the host's audio thread, where locks, memory allocation and file access risk
	// dropouts.
	virtual tresult PLUGIN_API process(ProcessData& data) = 0;
	virtual uint32 PLUGIN_API getTailSamples() = 0;
	DECLARE_IID(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
};

class IProcessContextRequirements : public FUnknown
{
public:
	using Base = FUnknown;
	// Not the bit positions of ProcessContext::state: tempo is 64 here but 1024 there.
	enum Flags : uint32
	{
		kNeedSystemTime = 1 << 0,
		kNeedContinousTimeSamples = 1 << 1,
		kNeedProjectTimeMusic = 1 << 2,
		kNeedBarPositionMusic = 1 << 3,
		kNeedCycleMusic = 1 << 4,
		kNeedSamplesToNextClock = 1 << 5,
		kNeedTempo = 1 << 6,
		kNeedTimeSignature = 1 << 7,
		kNeedChord = 1 << 8,
		kNeedFrameRate = 1 << 9,
		kNeedTransportState = 1 << 10,
	};
	virtual uint32 PLUGIN_API getProcessContextRequirements() = 0;
	DECLARE_IID(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);
};

} // namespace Steinberg::Vst
