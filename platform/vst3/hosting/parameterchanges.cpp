/*
 * Stores automation points per parameter in sorted vectors and hands out pooled queues by raw
 * pointer. A writer gets a queue from addParameterData and fills it through addPoint; a reader
 * walks the first `used` queues and their points by index. Queues past `used` are spares waiting
 * to be reset for another parameter.
 */
#include "platform/vst3/hosting/parameterchanges.h"

#include <algorithm>

namespace Steinberg::Vst {

ParamValueQueue::ParamValueQueue(ParamID id, int32 reservedPoints) : id(id)
{
	points.reserve(static_cast<size_t>(std::max(reservedPoints, 1)));
}

tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
	if (index < 0 || index >= getPointCount())
		return kResultFalse;
	sampleOffset = points[static_cast<size_t>(index)].offset;
	value = points[static_cast<size_t>(index)].value;
	return kResultTrue;
}

tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
	// Finds the first point not before the offset: with points at 0 and 64, offset 32 is inserted
	// at index 1 and 64 moves to index 2.
	auto it = std::lower_bound(points.begin(), points.end(), sampleOffset,
	                           [](const Point& p, int32 offset) { return p.offset < offset; });
	if (it != points.end() && it->offset == sampleOffset)
		it->value = value;
	else
		it = points.insert(it, Point{sampleOffset, value});
	index = static_cast<int32>(it - points.begin());
	return kResultTrue;
}

void ParamValueQueue::reset(ParamID newId)
{
	id = newId;
	points.clear();
}

ParameterChanges::ParameterChanges(int32 reservedQueues)
{
	for (int32 i = 0; i < reservedQueues; ++i)
		queues.push_back(owned<ParamValueQueue>());
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
	if (index < 0 || index >= used)
		return nullptr;
	return queues[static_cast<size_t>(index)].get();
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
	for (int32 i = 0; i < used; ++i)
	{
		if (queues[static_cast<size_t>(i)]->getParameterId() == id)
		{
			index = i;
			return queues[static_cast<size_t>(i)].get();
		}
	}
	if (used == static_cast<int32>(queues.size()))
		queues.push_back(owned<ParamValueQueue>());
	auto* queue = queues[static_cast<size_t>(used)].get();
	// A spare still holds the id and points of its earlier use, so it is reset before anyone sees
	// it.
	queue->reset(id);
	index = used++;
	return queue;
}

} // namespace Steinberg::Vst
