#pragma once
// Host-side event list for process(), with a fixed capacity so that adding
// events never allocates.
#include "platform/vst3/abi/ivstevents.h"
#include "platform/vst3/sdk/fobject.h"

#include <vector>

namespace Steinberg::Vst {

class EventList : public Implements<IEventList>
{
public:
	explicit EventList(int32 capacity = 128);
	int32 PLUGIN_API getEventCount() override { return static_cast<int32>(events.size()); }
	tresult PLUGIN_API getEvent(int32 index, Event& e) override;
	// kResultFalse once the list is full.
	tresult PLUGIN_API addEvent(Event& e) override;

	void clear() { events.clear(); }

	static Event noteOn(int32 sampleOffset, int16 channel, int16 pitch, float velocity, int32 noteId = -1);
	static Event noteOff(int32 sampleOffset, int16 channel, int16 pitch, float velocity = 0.f,
	                     int32 noteId = -1);

private:
	std::vector<Event> events;
	size_t capacity;
};

} // namespace Steinberg::Vst
