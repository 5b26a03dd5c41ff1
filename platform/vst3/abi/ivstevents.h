/*
 * Defines the event record exchanged for one audio block and the list that carries it. Event::type
 * tells which union member is valid, so a reader must test it before touching a payload. Payloads
 * with pointers hold just the address, so copying an Event does not copy its bytes or text.
 */
#pragma once
// Events (notes, SysEx, ...) delivered to process() and their list.
#include "platform/vst3/abi/funknown.h"
#include "platform/vst3/abi/vsttypes.h"

namespace Steinberg::Vst {

struct NoteOnEvent
{
	int16 channel;
	int16 pitch;
	float tuning;
	float velocity;
	int32 length;
	// -1 stands for a note without an id.
	int32 noteId;
};

// Tuning comes last here but third in NoteOnEvent, so positional initializers cannot be carried
// over from one to the other.
struct NoteOffEvent
{
	int16 channel;
	int16 pitch;
	float velocity;
	int32 noteId;
	float tuning;
};

struct DataEvent
{
	enum DataTypes : uint32
	{
		kMidiSysEx = 0
	};
	uint32 size;
	uint32 type;
	// These size bytes must stay readable for as long as a copy of the event is in use.
	const uint8* bytes;
};

struct PolyPressureEvent
{
	int16 channel;
	int16 pitch;
	float pressure;
	int32 noteId;
};

struct NoteExpressionValueEvent
{
	NoteExpressionTypeID typeId;
	int32 noteId;
	NoteExpressionValue value;
};

struct NoteExpressionTextEvent
{
	NoteExpressionTypeID typeId;
	int32 noteId;
	uint32 textLen;
	const TChar* text;
};

struct ChordEvent
{
	int16 root;
	int16 bassNote;
	int16 mask;
	uint16 textLen;
	const TChar* text;
};

struct ScaleEvent
{
	int16 root;
	int16 mask;
	uint16 textLen;
	const TChar* text;
};

struct LegacyMIDICCOutEvent
{
	uint8 controlNumber;
	int8 channel;
	int8 value;
	int8 value2;
};

struct Event
{
	enum EventFlags : uint16
	{
		kIsLive = 1 << 0,
		kUserReserved1 = 1 << 14,
		kUserReserved2 = 1 << 15
	};
	enum EventTypes : uint16
	{
		kNoteOnEvent = 0,
		kNoteOffEvent = 1,
		kDataEvent = 2,
		kPolyPressureEvent = 3,
		kNoteExpressionValueEvent = 4,
		kNoteExpressionTextEvent = 5,
		kChordEvent = 6,
		kScaleEvent = 7,
		// The largest uint16, which is the width of Event::type.
		kLegacyMIDICCOutEvent = 65535,
	};
	int32 busIndex;
	// Counted in samples from the start of the current block.
	int32 sampleOffset;
	TQuarterNotes ppqPosition;
	uint16 flags;
	uint16 type;
	union
	{
		NoteOnEvent noteOn;
		NoteOffEvent noteOff;
		DataEvent data;
		PolyPressureEvent polyPressure;
		NoteExpressionValueEvent noteExpressionValue;
		NoteExpressionTextEvent noteExpressionText;
		ChordEvent chord;
		ScaleEvent scale;
		LegacyMIDICCOutEvent midiCCOut;
	};
};

class IEventList : public FUnknown
{
public:
	using Base = FUnknown;
	virtual int32 PLUGIN_API getEventCount() = 0;
	// Copies event `index` into `e`.
	virtual tresult PLUGIN_API getEvent(int32 index, Event& e) = 0;
	virtual tresult PLUGIN_API addEvent(Event& e) = 0;
	DECLARE_IID(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);
};

} // namespace Steinberg::Vst
