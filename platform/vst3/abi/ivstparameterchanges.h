/*
 * Models the parameter changes of one process() call as a list of queues, each holding the points
 * of one parameter as sample offset and value. A writer gets a queue from addParameterData and
 * fills it with addPoint; a reader walks both levels by index.
 */
#pragma once
// Parameter changes delivered to and returned from process().
#include "platform/vst3/abi/funknown.h"
#include "platform/vst3/abi/vsttypes.h"

namespace Steinberg::Vst {

class IParamValueQueue : public FUnknown
{
public:
	using Base = FUnknown;
	virtual ParamID PLUGIN_API getParameterId() = 0;
	virtual int32 PLUGIN_API getPointCount() = 0;
	virtual tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
	virtual tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;
	DECLARE_IID(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);
};

class IParameterChanges : public FUnknown
{
public:
	using Base = FUnknown;
	virtual int32 PLUGIN_API getParameterCount() = 0;
	// Queues are owned by the list; not add-ref'ed.
	virtual IParamValueQueue* PLUGIN_API getParameterData(int32 index) = 0;
	// Here index is an output, the queue's place in the list.
	virtual IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) = 0;
	DECLARE_IID(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
};

} // namespace Steinberg::Vst
