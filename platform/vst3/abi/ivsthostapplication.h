#pragma once
// The host context handed to initialize().
#include "platform/vst3/abi/funknown.h"
#include "platform/vst3/abi/vsttypes.h"

namespace Steinberg::Vst {

class IHostApplication : public FUnknown
{
public:
	using Base = FUnknown;
	virtual tresult PLUGIN_API getName(String128 name) = 0;
	// Creates IMessage or IAttributeList; class id = interface id.
	virtual tresult PLUGIN_API createInstance(TUID cid, TUID iid, void** obj) = 0;
	DECLARE_IID(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);
};

class IPlugInterfaceSupport : public FUnknown
{
public:
	using Base = FUnknown;
	virtual tresult PLUGIN_API isPlugInterfaceSupported(const TUID iid) = 0;
	DECLARE_IID(0x4FB58B9E, 0x9EAA4E0F, 0xAB361C1C, 0xCCB56FEA);
};

} // namespace Steinberg::Vst
