/*
 * Declares the component a host sets up before audio runs: it lists the buses by media type and
 * direction, switches them on, and saves or restores the state through a stream.
 */
#pragma once
// IComponent: the processor side of a plug-in, its buses and state.
#include "platform/vst3/abi/ibstream.h"
#include "platform/vst3/abi/ipluginbase.h"
#include "platform/vst3/abi/vsttypes.h"

namespace Steinberg::Vst {

struct BusInfo
{
	enum BusFlags : uint32
	{
		kDefaultActive = 1 << 0,
		kIsControlVoltage = 1 << 1
	};
	MediaType mediaType;
	BusDirection direction;
	int32 channelCount;
	// Room for 127 UTF-16 units and the closing zero, 256 bytes in all.
	String128 name;
	BusType busType;
	uint32 flags;
};

struct RoutingInfo
{
	MediaType mediaType;
	int32 busIndex;
	int32 channel;
};

class IComponent : public IPluginBase
{
public:
	using Base = IPluginBase;
	// Writes 16 raw bytes into the caller's array.
	virtual tresult PLUGIN_API getControllerClassId(TUID classId) = 0;
	virtual tresult PLUGIN_API setIoMode(IoMode mode) = 0;
	virtual int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) = 0;
	// Indexes start at 0 for each pair of type and direction and stay below getBusCount() of that
	// pair.
	virtual tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
	virtual tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
	virtual tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
	virtual tresult PLUGIN_API setActive(TBool state) = 0;
	virtual tresult PLUGIN_API setState(IBStream* state) = 0;
	virtual tresult PLUGIN_API getState(IBStream* state) = 0;
	DECLARE_IID(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
};

} // namespace Steinberg::Vst
