/*
 * Gives the Vst interfaces their shared vocabulary of fixed-width aliases, enum values, sentinel
 * ids and speaker masks. Aliases such as MediaType are plain integers, so the enum constants
 * convert to them implicitly and a number without a constant can still cross the boundary. The
 * numeric values are part of the binary contract and must stay as they are.
 */
#pragma once
// Types and constants of the Steinberg::Vst interfaces.
#include "platform/vst3/abi/ftypes.h"

#include <bit>

namespace Steinberg::Vst {

using TChar = Steinberg::TChar;
using String128 = Steinberg::String128;
using CString = const char*;
using AttrID = const char*;
using ParamID = uint32;
using ParamValue = double;
using SampleRate = double;
using TQuarterNotes = double;
using TSamples = int64;
using Sample32 = float;
using Sample64 = double;
using UnitID = int32;
using ProgramListID = int32;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using KnobMode = int32;
using CtrlNumber = int16;
using SpeakerArrangement = uint64;
using Speaker = uint64;
using NoteExpressionTypeID = uint32;
using NoteExpressionValue = double;

enum MediaTypes : int32
{
	kAudio = 0,
	kEvent = 1,
	// A count of the types above, not a type of its own.
	kNumMediaTypes = 2
};
enum BusDirections : int32
{
	kInput = 0,
	kOutput = 1
};
enum BusTypes : int32
{
	kMain = 0,
	kAux = 1
};
enum IoModes : int32
{
	kSimple = 0,
	kAdvanced = 1,
	kOfflineProcessing = 2
};
enum SymbolicSampleSizes : int32
{
	kSample32 = 0,
	kSample64 = 1
};
enum ProcessModes : int32
{
	kRealtime = 0,
	kPrefetch = 1,
	kOffline = 2
};
enum KnobModes : int32
{
	kCircularMode = 0,
	kRelativCircularMode = 1,
	kLinearMode = 2
};

inline constexpr uint32 kNoTail = 0;
// The largest uint32, so test for it before doing arithmetic on a tail length.
inline constexpr uint32 kInfiniteTail = 0xFFFFFFFF;
inline constexpr ParamID kNoParamId = 0xFFFFFFFF;
// Zero is a real unit, so a zero test cannot mean "no unit".
inline constexpr UnitID kRootUnitId = 0;
inline constexpr UnitID kNoParentUnitId = -1;
inline constexpr ProgramListID kNoProgramListId = -1;
inline constexpr int32 kAllProgramInvalid = -1;

// Bits for restartComponent, to be tested by mask: 12 means kParamValuesChanged (4) and
// kLatencyChanged (8) together.
enum RestartFlags : int32
{
	kReloadComponent = 1 << 0,
	kIoChanged = 1 << 1,
	kParamValuesChanged = 1 << 2,
	kLatencyChanged = 1 << 3,
	kParamTitlesChanged = 1 << 4,
	kMidiCCAssignmentChanged = 1 << 5,
	kNoteExpressionChanged = 1 << 6,
	kIoTitlesChanged = 1 << 7,
	kPrefetchableSupportChanged = 1 << 8,
	kRoutingInfoChanged = 1 << 9,
	kKeyswitchChanged = 1 << 10,
	kParamIDMappingChanged = 1 << 11,
};

// MIDI controller numbers beyond the 128 CCs (IMidiMapping).
enum ControllerNumbers : int16
{
	// Follows directly on CC 127, so a table indexed by all the numbers up to kCtrlQuarterFrame
	// needs 133 entries.
	kAfterTouch = 128,
	kPitchBend = 129,
	kCtrlProgramChange = 130,
	kCtrlPolyPressure = 131,
	kCtrlQuarterFrame = 132,
};

// Class flags of PClassInfo2 / PClassInfoW.
enum ComponentFlags : uint32
{
	kDistributable = 1 << 0,
	kSimpleModeSupported = 1 << 1
};

inline constexpr const char* kEditor = "editor";

namespace SpeakerArr {
// Each speaker is one bit of the mask. The literal 1 is an int, so a speaker at bit 31 or above
// needs a 64-bit literal.
inline constexpr Speaker kSpeakerL = 1 << 0;
inline constexpr Speaker kSpeakerR = 1 << 1;
inline constexpr Speaker kSpeakerC = 1 << 2;
inline constexpr Speaker kSpeakerLfe = 1 << 3;
inline constexpr Speaker kSpeakerM = 1 << 19;
inline constexpr SpeakerArrangement kEmpty = 0;
// Mono has its own bit, so it differs from a lone kSpeakerC although both count as one channel.
inline constexpr SpeakerArrangement kMono = kSpeakerM;
inline constexpr SpeakerArrangement kStereo = kSpeakerL | kSpeakerR;

// Counts the set bits: kStereo is binary 11 and gives 2, kEmpty gives 0.
inline constexpr int32 getChannelCount(SpeakerArrangement arr) { return std::popcount(arr); }
} // namespace SpeakerArr

// Keys of the attribute list a state stream may carry (IStreamAttributes).
namespace PresetAttributes {
inline constexpr const char* kStateType = "StateType";
inline constexpr const char* kFilePathStringType = "FilePathString";
inline constexpr const char* kName = "Name";
} // namespace PresetAttributes

namespace StateType {
inline constexpr const char* kProject = "Project";
inline constexpr const char* kDefault = "Default";
} // namespace StateType

} // namespace Steinberg::Vst
