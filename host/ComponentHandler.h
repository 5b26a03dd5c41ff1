#pragma once
// The host's IComponentHandler. The host runs its process blocks before it
// opens the editor, so there is no later block to hand edits to: edits and
// restart requests are acknowledged and go no further.
#include "platform/vst3/abi/ivsteditcontroller.h"
#include "platform/vst3/sdk/fobject.h"

namespace NotaboardHost {

class ComponentHandler : public Steinberg::Implements<Steinberg::Vst::IComponentHandler>
{
public:
	Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
	Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue) override
	{
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
	Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32) override { return Steinberg::kResultOk; }
};

} // namespace NotaboardHost
