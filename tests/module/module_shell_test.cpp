// Processor and controller cases beyond what a host run shows: buffers the
// host lays out differently, malformed blocks, truncated states, and the
// text messages of the component base.
#include "module/AGain.h"
#include "module/AGainController.h"
#include "module/ModuleIds.h"
#include "platform/vst3/hosting/eventlist.h"
#include "platform/vst3/hosting/hostapplication.h"
#include "platform/vst3/hosting/hostmessage.h"
#include "platform/vst3/hosting/memorystream.h"
#include "platform/vst3/hosting/parameterchanges.h"
#include "platform/vst3/sdk/streamer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Notaboard::AGain;
using Notaboard::AGainController;

namespace {

// Creates the processor through its factory function and initializes it. The factory's pointer is
// viewed as an IAudioProcessor before the downcast to AGain, and adopt takes over the reference
// the factory hands out instead of adding one. The caller ends up as its owner.
IPtr<AGain> makeProcessor(FUnknown* context = nullptr)
{
	auto processor = IPtr<AGain>::adopt(
	    static_cast<AGain*>(static_cast<IAudioProcessor*>(AGain::createInstance(nullptr))));
	// EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
	// function that returns one.
	EXPECT_EQ(processor->initialize(context), kResultOk);
	return processor;
}

// One block of 32-bit audio: `inChannels` in, `outChannels` out, separate or
// shared (in place) buffers.
struct Block
{
	// Fills the input so that each channel and sample position can be told apart: channel 1,
	// sample 10 holds 0.2 + 0.01 = 0.21. Separate outputs start at 99, so a sample that process()
	// leaves untouched shows up. The buses and data hold pointers into this object, so a Block
	// must be used where it was built and not copied.
	Block(int32 samples, int32 inChannels, int32 outChannels, bool inPlace)
	    : in(static_cast<size_t>(inChannels), std::vector<float>(static_cast<size_t>(samples))),
	      out(static_cast<size_t>(outChannels), std::vector<float>(static_cast<size_t>(samples), 99.f))
	{
		for (int32 c = 0; c < inChannels; ++c)
		{
			for (int32 s = 0; s < samples; ++s)
				in[c][s] = float(c + 1) * 0.1f + float(s) * 0.001f;
			inPtr.push_back(in[c].data());
		}
		// When there are more outputs than inputs, the extra ones have no input to share and get
		// their own buffer even in place.
		for (int32 c = 0; c < outChannels; ++c)
			outPtr.push_back(inPlace && c < inChannels ? in[c].data() : out[c].data());
		inBus.numChannels = inChannels;
		// Taken after the loops, since push_back may move the pointer array while it grows.
		inBus.channelBuffers32 = inPtr.data();
		outBus.numChannels = outChannels;
		outBus.channelBuffers32 = outPtr.data();
		// A stale value that matches neither 0 nor 3, so the flag checks pass when process()
		// really writes the flags.
		outBus.silenceFlags = 0xF0;
		data.numSamples = samples;
		data.numInputs = 1;
		data.numOutputs = 1;
		data.inputs = &inBus;
		data.outputs = &outBus;
	}
	// Reads through the pointer handed to process(), so for a shared buffer this is the input
	// storage itself.
	std::vector<float> output(int32 c) const
	{
		return std::vector<float>(outPtr[c], outPtr[c] + data.numSamples);
	}
	std::vector<std::vector<float>> in, out;
	std::vector<float*> inPtr, outPtr;
	AudioBusBuffers inBus, outBus;
	ProcessData data;
};

std::vector<float> zeros(int32 n) { return std::vector<float>(static_cast<size_t>(n), 0.f); }

// A fresh processor without events or parameter changes runs at unity gain, so the samples are
// compared exactly.
TEST(AGainProcess, SeparateBuffersPassTheSignalThrough)
{
	auto processor = makeProcessor();
	Block block(64, 2, 2, false);
	ASSERT_EQ(processor->process(block.data), kResultOk);
	EXPECT_EQ(block.output(0), block.in[0]);
	EXPECT_EQ(block.output(1), block.in[1]);
	EXPECT_EQ(block.outBus.silenceFlags, 0u);
}

TEST(AGainProcess, OneSilentChannelDoesNotSilenceTheOther)
{
	auto processor = makeProcessor();
	Block block(64, 2, 2, false);
	block.in[0].assign(64, 0.f);
	// Bit n stands for channel n: the value 1 flags channel 0 and leaves channel 1 audible. The
	// samples of channel 0 are zeroed as well, so flag and data agree.
	block.inBus.silenceFlags = 1;
	ASSERT_EQ(processor->process(block.data), kResultOk);
	EXPECT_EQ(block.output(0), zeros(64));
	EXPECT_EQ(block.output(1), block.in[1]);
}

TEST(AGainProcess, SilentInputGivesSilentOutputWithoutTouchingSharedBuffers)
{
	for (bool inPlace : {false, true})
	{
		auto processor = makeProcessor();
		Block block(32, 2, 2, inPlace);
		block.in[1].assign(32, 0.5f); // flagged silent, but a shared buffer is left alone
		// 3 is binary 11, both channels silent. Channel 1 still holds 0.5, so zeros in a separate
		// output show that the flag decides and not the samples.
		block.inBus.silenceFlags = 3;
		ASSERT_EQ(processor->process(block.data), kResultOk);
		EXPECT_EQ(block.outBus.silenceFlags, 3u);
		EXPECT_EQ(block.output(1), inPlace ? block.in[1] : zeros(32)) << inPlace;
	}
}

TEST(AGainProcess, ChannelCountsThatDifferStayInsideTheBuffers)
{
	auto processor = makeProcessor();
	// One input for two outputs: output 1 has no source and must be cleared from 99 to zero.
	Block wider(16, 1, 2, false);
	ASSERT_EQ(processor->process(wider.data), kResultOk);
	EXPECT_EQ(wider.output(0), wider.in[0]);
	EXPECT_EQ(wider.output(1), zeros(16));

	// Two channels are flagged silent but the output pointer array has a single entry, so the
	// silent path has to go by the output's channel count.
	Block narrower(16, 2, 1, true);
	narrower.inBus.silenceFlags = 3;
	ASSERT_EQ(processor->process(narrower.data), kResultOk);
}

TEST(AGainProcess, MalformedBlocksAreIgnored)
{
	auto processor = makeProcessor();
	Block block(16, 2, 2, false);
	// The bus still announces two channels. The missing pointer array alone must make it count as
	// having none.
	block.inBus.channelBuffers32 = nullptr;
	EXPECT_EQ(processor->process(block.data), kResultOk);
	EXPECT_EQ(block.output(0), zeros(16)); // no input channels: silence

	Block noOutputs(16, 2, 2, false);
	noOutputs.outBus.channelBuffers32 = nullptr;
	EXPECT_EQ(processor->process(noOutputs.data), kResultOk);

	// A call with zero samples and no input bus array although numInputs is still 1. It has to
	// succeed without following the null pointer.
	Block nullBuses(16, 2, 2, false);
	nullBuses.data.inputs = nullptr;
	nullBuses.data.numSamples = 0;
	EXPECT_EQ(processor->process(nullBuses.data), kResultOk);
}

// Builds the bus by hand because Block sets up 32-bit buffers. The sample size field tells
// process() to use the 64-bit pointers, and 0.25 is exact in binary, so equality is a fair check.
TEST(AGainProcess, SixtyFourBitSamplesPassThrough)
{
	auto processor = makeProcessor();
	std::vector<double> in(8, 0.25), out(8, 9.0);
	double* inPtr[1] = {in.data()};
	double* outPtr[1] = {out.data()};
	AudioBusBuffers inBus, outBus;
	inBus.numChannels = outBus.numChannels = 1;
	inBus.channelBuffers64 = inPtr;
	outBus.channelBuffers64 = outPtr;
	ProcessData data;
	data.symbolicSampleSize = kSample64;
	data.numSamples = 8;
	data.numInputs = data.numOutputs = 1;
	data.inputs = &inBus;
	data.outputs = &outBus;
	ASSERT_EQ(processor->process(data), kResultOk);
	EXPECT_EQ(out, in);
}

// The gain reduction set by a note lives in the processor and outlasts the block, so the second
// block needs the note-off to get its signal back.
TEST(AGainProcess, NoteOnAtFullVelocitySilencesAndNoteOffRestores)
{
	auto processor = makeProcessor();
	auto events = owned<EventList>();
	Event on = EventList::noteOn(0, 0, 60, 1.f);
	events->addEvent(on);
	Block block(16, 2, 2, true);
	std::vector<float> original = block.in[0];
	block.data.inputEvents = events.get();
	ASSERT_EQ(processor->process(block.data), kResultOk);
	EXPECT_EQ(block.output(0), zeros(16));
	// The input was not flagged, so these bits come from the resulting gain of zero.
	EXPECT_EQ(block.outBus.silenceFlags, 3u);

	// Without this the list would deliver the note-on again ahead of the note-off.
	events->clear();
	Event off = EventList::noteOff(0, 0, 60);
	events->addEvent(off);
	Block next(16, 2, 2, false);
	next.data.inputEvents = events.get();
	ASSERT_EQ(processor->process(next.data), kResultOk);
	EXPECT_EQ(next.output(0), next.in[0]);
	EXPECT_EQ(next.outBus.silenceFlags, 0u);
}

// A full state is a float gain, a float gain reduction and a 32-bit bypass value, 12 bytes
// together. Each stored value differs from the current one, so applying even the first part of a
// cut stream would be noticed.
TEST(AGainState, ShortStreamChangesNothing)
{
	auto processor = makeProcessor();
	auto changes = owned<ParameterChanges>();
	int32 index = 0;
	changes->addParameterData(Notaboard::kGainId, index)->addPoint(0, 0.25, index);
	Block block(4, 2, 2, true);
	block.data.inputParameterChanges = changes.get();
	// The parameter change takes effect during process(), which makes 0.25 the gain to be
	// preserved.
	processor->process(block.data);

	// Cuts before the first float, after the first, after the second, and one byte short of the
	// complete integer.
	for (int32 length : {0, 4, 8, 11})
	{
		auto stream = owned<MemoryStream>();
		IBStreamer out(stream.get());
		out.writeFloat(0.75f);
		out.writeFloat(0.5f);
		out.writeInt32(1);
		// Shortens the stream after the full state was written. The rewind then makes setState
		// read from the first byte.
		stream->setStreamSize(length);
		stream->rewind();
		EXPECT_EQ(processor->setState(stream.get()), kResultFalse) << length;
		EXPECT_EQ(processor->getGain(), 0.25f);
		EXPECT_EQ(processor->getGainReduction(), 0.f);
		EXPECT_FALSE(processor->isBypassed());
	}
}

// The fixture registers itself as the message controller, so each text the edit controller pushes
// to its UI lands in shown.
class ControllerState : public ::testing::Test, public Notaboard::UIMessageController
{
protected:
	void SetUp() override
	{
		controller = IPtr<AGainController>::adopt(static_cast<AGainController*>(
		    static_cast<IEditController*>(AGainController::createInstance(nullptr))));
		ASSERT_EQ(controller->initialize(host->unknown()), kResultOk);
		controller->addUIMessageController(this);
	}
	void TearDown() override { controller->terminate(); }
	void setMessageText(const char* utf8) override { shown.push_back(utf8); }

	// Declared before the controller: members are destroyed in reverse order, so the host
	// reference is released after the controller's.
	IPtr<HostApplication> host = owned<HostApplication>();
	IPtr<AGainController> controller;
	std::vector<std::string> shown;
};

// The state is one byte-order byte followed by 128 two-byte units, 257 bytes in total. Here all
// 128 units are letters, so the last one has to give way to the terminator and 127 remain.
TEST_F(ControllerState, UnterminatedTextIsCutAtTheLastUnit)
{
	auto stream = owned<MemoryStream>();
	IBStreamer out(stream.get());
	out.writeInt8(0);
	std::vector<TChar> text(128, u'x');
	out.writeRaw(text.data(), 256);
	stream->rewind();
	ASSERT_EQ(controller->setState(stream.get()), kResultTrue);
	EXPECT_EQ(std::u16string(controller->getDefaultMessageText()), std::u16string(127, u'x'));
	ASSERT_EQ(shown.size(), 1u);
	EXPECT_EQ(shown[0], std::string(127, 'x'));
}

TEST_F(ControllerState, SwappedByteOrderIsRead)
{
	auto stream = owned<MemoryStream>();
	IBStreamer out(stream.get());
	// A leading 1 marks big-endian text, so each unit is swapped on reading: 0x4100 becomes
	// 0x0041, 'A'.
	out.writeInt8(1);
	TChar text[128] = {};
	text[0] = 0x4100; // 'A' stored big-endian
	text[1] = 0x6200; // 'b'
	out.writeRaw(text, 256);
	stream->rewind();
	ASSERT_EQ(controller->setState(stream.get()), kResultTrue);
	EXPECT_EQ(std::u16string(controller->getDefaultMessageText()), u"Ab");
	EXPECT_EQ(shown, std::vector<std::string>{"Ab"});
}

TEST_F(ControllerState, ShortStreamKeepsTheText)
{
	// 200 bytes are fewer than the 257 of a full state. The text must stay at its default and the
	// UI must not be told of a change.
	auto stream = owned<MemoryStream>(std::vector<char>(200, 'y'));
	EXPECT_EQ(controller->setState(stream.get()), kResultFalse);
	EXPECT_EQ(std::u16string(controller->getDefaultMessageText()), u"Hello World!");
	EXPECT_TRUE(shown.empty());
}

// The stream holds the two floats of the processor's state but lacks the bypass integer. The gain
// that was read must not be applied on its own.
TEST_F(ControllerState, ComponentStateCutShortChangesNothing)
{
	const double gainBefore = controller->getParamNormalized(Notaboard::kGainId);
	auto stream = owned<MemoryStream>();
	IBStreamer out(stream.get());
	out.writeFloat(0.25f);
	out.writeFloat(0.f);
	stream->rewind();
	EXPECT_EQ(controller->setComponentState(stream.get()), kResultFalse);
	EXPECT_EQ(controller->getParamNormalized(Notaboard::kGainId), gainBefore);
	EXPECT_EQ(controller->getParamNormalized(Notaboard::kBypassId), 0.0);
	EXPECT_EQ(controller->setComponentState(nullptr), kResultFalse);
}

TEST_F(ControllerState, TextIsKeptToAHundredTwentySevenUnits)
{
	std::u16string longText(300, u'z');
	controller->setDefaultMessageText(longText.c_str());
	EXPECT_EQ(std::u16string(controller->getDefaultMessageText()), std::u16string(127, u'z'));
	auto stream = owned<MemoryStream>();
	ASSERT_EQ(controller->getState(stream.get()), kResultTrue);
	// One byte-order byte plus 128 * 2 bytes of text. The full array is written whatever the
	// length of the text.
	EXPECT_EQ(stream->bytes().size(), 257u);
	EXPECT_EQ(stream->bytes()[0], 0);
}

// A peer that records the text messages it gets.
class Recorder : public ComponentBase
{
public:
	// Copies the text, so the record does not depend on the sender's buffer.
	tresult receiveText(const char* text) override
	{
		texts.push_back(text);
		return kResultOk;
	}
	std::vector<std::string> texts;
};

TEST(ComponentBaseMessages, SetActiveTellsThePeerAndLongTextsAreCut)
{
	auto host = owned<HostApplication>();
	auto processor = makeProcessor(host->unknown());
	auto peer = owned<Recorder>();
	auto connection = queryPtr<IConnectionPoint>(processor->unknown());
	IConnectionPoint* peerPoint = peer.get();
	ASSERT_EQ(connection->connect(peerPoint), kResultOk);
	// A connection point takes one peer at a time, so a second connect is refused until
	// disconnect.
	EXPECT_EQ(connection->connect(peerPoint), kResultFalse);

	processor->setActive(true);
	processor->setActive(false);
	EXPECT_EQ(peer->texts, (std::vector<std::string>{"AGain::setActive (true)", "AGain::setActive (false)"}));

	// Text is cut to 255 characters: of 300 sent, the peer sees the first 255, and the send still
	// counts as successful.
	EXPECT_EQ(processor->sendTextMessage(std::string(300, 'q').c_str()), kResultOk);
	EXPECT_EQ(peer->texts.back(), std::string(255, 'q'));

	// Disconnect has to name the connected peer. The null call leaves the connection in place,
	// which is why the next call succeeds.
	EXPECT_EQ(connection->disconnect(nullptr), kResultFalse);
	EXPECT_EQ(connection->disconnect(peerPoint), kResultOk);
	EXPECT_EQ(processor->sendTextMessage("gone"), kResultFalse);
	processor->terminate();
}

TEST(ComponentBaseMessages, TerminateDisconnectsAPeerTheHostLeftConnected)
{
	auto host = owned<HostApplication>();
	auto processor = makeProcessor(host->unknown());
	auto peer = owned<Recorder>();
	ASSERT_EQ(processor->connect(peer.get()), kResultOk);
	// One reference is the test's and one the connection's. terminate() must give the second back,
	// or the peer would never be freed.
	EXPECT_EQ(peer->refCount(), 2u);
	processor->terminate();
	EXPECT_EQ(peer->refCount(), 1u);
	// After terminate() the processor can be initialized again, but a second initialize without a
	// terminate between is refused.
	EXPECT_EQ(processor->initialize(host->unknown()), kResultOk);
	EXPECT_EQ(processor->initialize(host->unknown()), kResultFalse);
	processor->terminate();
}

// Passes messages straight to notify(), so no peer is needed. The ID selects the text handling and
// the string is read from the "Text" attribute; a different ID is reported as not handled.
TEST(ComponentBaseMessages, ProcessorTogglesHalfGainOnText)
{
	auto processor = makeProcessor();
	auto message = owned<HostMessage>();
	message->setMessageID("TextMessage");
	message->getAttributes()->setString("Text", u"hello");
	EXPECT_EQ(processor->notify(message.get()), kResultOk);
	EXPECT_TRUE(processor->isHalfGain());
	message->setMessageID("Other");
	EXPECT_EQ(processor->notify(message.get()), kResultFalse);
	EXPECT_EQ(processor->notify(nullptr), kInvalidArgument);
}

TEST(AGainBuses, OnlyOneInputAndOneOutputBusAreAccepted)
{
	auto processor = makeProcessor();
	SpeakerArrangement mono[2] = {SpeakerArr::kMono, SpeakerArr::kMono};
	ASSERT_EQ(processor->setBusArrangements(mono, 1, mono, 1), kResultTrue);
	// Two buses: refused, and the mono buses stay as they are.
	EXPECT_EQ(processor->setBusArrangements(mono, 2, mono, 2), kResultFalse);
	// Cleared first, so the mono result below must have been written by getBusArrangement.
	SpeakerArrangement arr = 0;
	EXPECT_EQ(processor->getBusArrangement(kInput, 0, arr), kResultTrue);
	EXPECT_EQ(arr, SpeakerArr::kMono);
	// The counts are valid here, so the null arrays themselves must lead to the refusal.
	EXPECT_EQ(processor->setBusArrangements(nullptr, 1, nullptr, 1), kResultFalse);
}

} // namespace
