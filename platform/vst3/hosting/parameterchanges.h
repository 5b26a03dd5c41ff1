#pragma once
// Host-side parameter changes for process(): a list of queues, one per
// parameter. Cleared lists keep their storage, so a host that reserves
// enough up front does not allocate while it processes.
#include "platform/vst3/abi/ivstparameterchanges.h"
#include "platform/vst3/sdk/fobject.h"

#include <vector>

namespace Steinberg::Vst {

class ParamValueQueue : public Implements<IParamValueQueue>
{
public:
	explicit ParamValueQueue(ParamID id = kNoParamId, int32 reservedPoints = 16);
	ParamID PLUGIN_API getParameterId() override { return id; }
	int32 PLUGIN_API getPointCount() override { return static_cast<int32>(points.size()); }
	tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
	// Points stay ordered by offset; a point at an existing offset replaces it.
	tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

	void reset(ParamID newId);

private:
	struct Point
	{
		int32 offset;
		ParamValue value;
	};
	ParamID id;
	std::vector<Point> points;
};

class ParameterChanges : public Implements<IParameterChanges>
{
public:
	explicit ParameterChanges(int32 reservedQueues = 8);
	int32 PLUGIN_API getParameterCount() override { return used; }
	IParamValueQueue* PLUGIN_API getParameterData(int32 index) override;
	// Returns the queue of `id`, adding one when there is none yet.
	IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) override;

	void clear() { used = 0; }

private:
	std::vector<IPtr<ParamValueQueue>> queues;
	int32 used = 0;
};

} // namespace Steinberg::Vst
