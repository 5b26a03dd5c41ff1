#pragma once
// The host's IComponentHandler: the controller reports parameter edits and
// restart requests here. Edits are kept so that the host can hand them to
// the processor with its next block.
#include "platform/vst3/abi/ivsteditcontroller.h"
#include "platform/vst3/sdk/fobject.h"

#include <mutex>
#include <vector>

namespace NotaboardHost {

class ComponentHandler : public Steinberg::Implements<Steinberg::Vst::IComponentHandler>
{
public:
	struct Edit
	{
		Steinberg::Vst::ParamID id;
		Steinberg::Vst::ParamValue value;
	};

	Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
	Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
	                                          Steinberg::Vst::ParamValue value) override;
	Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
	Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;

	// Edits since the last call, oldest first.
	std::vector<Edit> takeEdits();
	Steinberg::int32 restartFlags() const;

private:
	// The editor edits on the GUI thread; the host drains them elsewhere.
	mutable std::mutex lock;
	std::vector<Edit> edits;
	Steinberg::int32 restarts = 0;
};

} // namespace NotaboardHost
