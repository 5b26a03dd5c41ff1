/*
 * Collects events in storage reserved by the constructor and builds note events for it. addEvent
 * refuses an event at the capacity limit, which keeps the vector from reallocating, and clear()
 * empties the list for reuse.
 */
#include "platform/vst3/hosting/eventlist.h"

#include <algorithm>

namespace Steinberg::Vst {

// A negative capacity becomes 0, and such a list refuses every event.
EventList::EventList(int32 capacity) : capacity(static_cast<size_t>(std::max(capacity, 0)))
{
	// this-> picks the clamped member; the bare name is the parameter.
	events.reserve(this->capacity);
}

tresult PLUGIN_API EventList::getEvent(int32 index, Event& e)
{
	if (index < 0 || index >= getEventCount())
		return kInvalidArgument;
	e = events[static_cast<size_t>(index)];
	return kResultTrue;
}

tresult PLUGIN_API EventList::addEvent(Event& e)
{
	if (events.size() >= capacity)
		return kResultFalse;
	events.push_back(e);
	return kResultTrue;
}

Event EventList::noteOn(int32 sampleOffset, int16 channel, int16 pitch, float velocity, int32 noteId)
{
	Event e{};
	e.sampleOffset = sampleOffset;
	e.type = Event::kNoteOnEvent;
	e.noteOn = NoteOnEvent{channel, pitch, 0.f, velocity, 0, noteId};
	return e;
}

Event EventList::noteOff(int32 sampleOffset, int16 channel, int16 pitch, float velocity, int32 noteId)
{
	Event e{};
	e.sampleOffset = sampleOffset;
	e.type = Event::kNoteOffEvent;
	e.noteOff = NoteOffEvent{channel, pitch, velocity, noteId, 0.f};
	return e;
}

} // namespace Steinberg::Vst
