// Sizes, offsets and id bytes that real hosts are compiled against.
#include "platform/vst3/abi/vst3.h"

#include <gtest/gtest.h>

#include <cstddef>

using namespace Steinberg;
using namespace Steinberg::Vst;

// Pins the binary layout of the VST 3 structures, so that a changed field, type or packing breaks
// the build instead of misreading memory shared with a host. The static_asserts cover sizes,
// offsets and constants at compile time, and the tests compare interface ids at run time. The
// numbers assume 8-byte pointers. An offset plus its field's size should lead to the next offset
// or to the end, with any gap being alignment padding.
static_assert(sizeof(TUID) == 16 && sizeof(String128) == 256 && sizeof(TChar) == 2);

// The first 64 bytes, 256 of url, 128 of email and 4 of flags add up to 452, with no padding.
static_assert(sizeof(PFactoryInfo) == 452 && alignof(PFactoryInfo) == 4);
static_assert(offsetof(PFactoryInfo, url) == 64 && offsetof(PFactoryInfo, email) == 320 &&
              offsetof(PFactoryInfo, flags) == 448);
// 16 bytes of id, 4 of cardinality, 32 of category and 64 of name make 116.
static_assert(sizeof(PClassInfo) == 116 && offsetof(PClassInfo, cardinality) == 16 &&
              offsetof(PClassInfo, category) == 20 && offsetof(PClassInfo, name) == 52);
// The added fields begin at 116, exactly where PClassInfo ends. From 120 on, 128 bytes of
// subCategories and three texts of 64 reach 440.
static_assert(sizeof(PClassInfo2) == 440 && offsetof(PClassInfo2, classFlags) == 116 &&
              offsetof(PClassInfo2, subCategories) == 120 && offsetof(PClassInfo2, vendor) == 248 &&
              offsetof(PClassInfo2, version) == 312 && offsetof(PClassInfo2, sdkVersion) == 376);
// Here name has 64 two-byte characters, so classFlags moves to 52 + 128 = 180. subCategories stays
// at one byte per character: 184 + 128 = 312.
static_assert(sizeof(PClassInfoW) == 696 && offsetof(PClassInfoW, name) == 52 &&
              offsetof(PClassInfoW, classFlags) == 180 && offsetof(PClassInfoW, subCategories) == 184 &&
              offsetof(PClassInfoW, vendor) == 312 && offsetof(PClassInfoW, version) == 440 &&
              offsetof(PClassInfoW, sdkVersion) == 568);

// The String128 name takes 256 bytes: 12 + 256 = 268.
static_assert(sizeof(BusInfo) == 276 && offsetof(BusInfo, name) == 12 && offsetof(BusInfo, busType) == 268 &&
              offsetof(BusInfo, flags) == 272);
static_assert(sizeof(RoutingInfo) == 12);
static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, sampleRate) == 16);
// The 64-bit silenceFlags has to start on a multiple of 8, which leaves 4 bytes of padding after
// the 32-bit channel count.
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, silenceFlags) == 8 &&
              offsetof(AudioBusBuffers, channelBuffers32) == 16);
// Seven pointers in a row, from 24 in steps of 8; the last starts at 72 and ends at 80. Swapping
// two of them would keep the size, so each offset is checked.
static_assert(sizeof(ProcessData) == 80 && offsetof(ProcessData, inputs) == 24 &&
              offsetof(ProcessData, outputs) == 32 && offsetof(ProcessData, inputParameterChanges) == 40 &&
              offsetof(ProcessData, outputParameterChanges) == 48 &&
              offsetof(ProcessData, inputEvents) == 56 && offsetof(ProcessData, outputEvents) == 64 &&
              offsetof(ProcessData, processContext) == 72);
// samplesToNextClock ends at 108, and the 8-byte alignment of the doubles rounds the size up to
// 112.
static_assert(sizeof(ProcessContext) == 112 && offsetof(ProcessContext, sampleRate) == 8 &&
              offsetof(ProcessContext, projectTimeMusic) == 40 && offsetof(ProcessContext, tempo) == 72 &&
              offsetof(ProcessContext, timeSigNumerator) == 80 && offsetof(ProcessContext, chord) == 88 &&
              offsetof(ProcessContext, smpteOffsetSubframes) == 92 &&
              offsetof(ProcessContext, frameRate) == 96 &&
              offsetof(ProcessContext, samplesToNextClock) == 104);
// Three String128 texts run from 4 to 772. stepCount then ends at 776, a multiple of 8, so the
// double follows without padding.
static_assert(sizeof(ParameterInfo) == 792 && offsetof(ParameterInfo, title) == 4 &&
              offsetof(ParameterInfo, shortTitle) == 260 && offsetof(ParameterInfo, units) == 516 &&
              offsetof(ParameterInfo, stepCount) == 772 &&
              offsetof(ParameterInfo, defaultNormalizedValue) == 776 &&
              offsetof(ParameterInfo, unitId) == 784 && offsetof(ParameterInfo, flags) == 788);
static_assert(sizeof(UnitInfo) == 268 && offsetof(UnitInfo, name) == 8 &&
              offsetof(UnitInfo, programListId) == 264);
static_assert(sizeof(ProgramListInfo) == 264 && offsetof(ProgramListInfo, programCount) == 260);
static_assert(sizeof(ViewRect) == 16);

// type ends at 20, but the union of event bodies holds pointers and so starts at 24. Its largest
// members take 24 bytes, which gives 48.
static_assert(sizeof(Event) == 48 && offsetof(Event, ppqPosition) == 8 && offsetof(Event, flags) == 16 &&
              offsetof(Event, type) == 18 && offsetof(Event, noteOn) == 24);
static_assert(sizeof(NoteOnEvent) == 20 && offsetof(NoteOnEvent, velocity) == 8 &&
              offsetof(NoteOnEvent, noteId) == 16);
static_assert(sizeof(NoteOffEvent) == 16 && offsetof(NoteOffEvent, noteId) == 8 &&
              offsetof(NoteOffEvent, tuning) == 12);
static_assert(sizeof(DataEvent) == 16 && offsetof(DataEvent, bytes) == 8);
static_assert(sizeof(NoteExpressionTextEvent) == 24 && offsetof(NoteExpressionTextEvent, text) == 16);
// The text pointer has to lie on a multiple of 8, whatever smaller fields come before it.
static_assert(offsetof(ChordEvent, text) == 8 && offsetof(ScaleEvent, text) == 8);
static_assert(sizeof(LegacyMIDICCOutEvent) == 4);

// Interfaces are one vtable pointer and nothing else.
static_assert(sizeof(FUnknown) == 8 && sizeof(IComponent) == 8 && sizeof(IEditController) == 8 &&
              sizeof(IPluginFactory3) == 8 && sizeof(IPlugView) == 8);

// These are the plain values used where the SDK is not COM compatible; a COM build has HRESULT
// codes instead.
static_assert(kResultTrue == 0 && kResultFalse == 1 && kNoInterface == -1 && kInvalidArgument == 2 &&
              kNotImplemented == 3 && kInternalError == 4 && kNotInitialized == 5 && kOutOfMemory == 6);
// Each speaker is one bit: left and right are 1 | 2 = 3, while mono has its own bit, 1 << 19.
static_assert(SpeakerArr::kStereo == 3 && SpeakerArr::kMono == 0x80000);
static_assert(ParameterInfo::kIsBypass == 65536 && ParameterInfo::kIsProgramChange == 32768);

namespace {

// The id is held by reference, so the test reads the interface's own constant.
struct IdCase
{
	const char* name;
	const FUID& id;
	unsigned char bytes[16];
};

// Without COM compatibility each 32-bit word of an id is stored high byte first: 0x01020304 lies
// as 01 02 03 04. The COM layout would store that as a first word in reverse, and hosts would fail
// to find the interface.
TEST(AbiIds, LinuxByteOrderMatchesTheDocumentedWords)
{
	const IdCase cases[] = {
	    {"FUnknown", FUnknown::iid, {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46}},
	    {"IComponent",
	     IComponent::iid,
	     {0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01, 0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02}},
	    {"IPluginFactory2",
	     IPluginFactory2::iid,
	     {0x00, 0x07, 0xB6, 0x50, 0xF2, 0x4B, 0x4C, 0x0B, 0xA4, 0x64, 0xED, 0xB9, 0xF0, 0x0B, 0x2A, 0xBB}},
	    {"IAudioProcessor",
	     IAudioProcessor::iid,
	     {0x42, 0x04, 0x3F, 0x99, 0xB7, 0xDA, 0x45, 0x3C, 0xA5, 0x69, 0xE7, 0x9D, 0x9A, 0xAE, 0xC3, 0x3D}},
	    {"IEditController",
	     IEditController::iid,
	     {0xDC, 0xD7, 0xBB, 0xE3, 0x77, 0x42, 0x44, 0x8D, 0xA8, 0x74, 0xAA, 0xCC, 0x97, 0x9C, 0x75, 0x9E}},
	    {"Linux::IRunLoop",
	     Linux::IRunLoop::iid,
	     {0x18, 0xC3, 0x53, 0x66, 0x97, 0x76, 0x4F, 0x1A, 0x9C, 0x5B, 0x83, 0x85, 0x7A, 0x87, 0x13, 0x89}},
	};
	// EXPECT lets the loop go on after a mismatch, so one run names every wrong id.
	for (const auto& c : cases)
		EXPECT_TRUE(iidEqual(c.id.data, c.bytes)) << c.name;
}

TEST(AbiIds, TextFormIsMemoryOrderInUpperCaseHex)
{
	// 16 bytes give 32 hex digits, plus the terminating zero.
	char text[33];
	IConnectionPoint::iid.toString(text);
	EXPECT_STREQ(text, "70A4156F6E6E4026989148BFAA60D8D1");
}

} // namespace
