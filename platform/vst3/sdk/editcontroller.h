#pragma once
// Base of an edit controller: registered parameters, the host's component
// handler, and the hooks an editor view calls when it is attached, removed
// and destroyed.
#include "platform/vst3/abi/ivsteditcontroller.h"
#include "platform/vst3/sdk/componentbase.h"
#include "platform/vst3/sdk/parameter.h"

namespace Steinberg::Vst {

class EditController : public Extends<ComponentBase, IEditController>
{
public:
	tresult PLUGIN_API initialize(FUnknown* context) override { return ComponentBase::initialize(context); }
	// Removes the parameters and releases the handlers, then the base's.
	tresult PLUGIN_API terminate() override;

	tresult PLUGIN_API setComponentState(IBStream* state) override { return kNotImplemented; }
	tresult PLUGIN_API setState(IBStream* state) override { return kNotImplemented; }
	tresult PLUGIN_API getState(IBStream* state) override { return kNotImplemented; }
	int32 PLUGIN_API getParameterCount() override { return parameters.getParameterCount(); }
	tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
	tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized,
	                                         String128 string) override;
	tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) override;
	ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
	ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) override;
	ParamValue PLUGIN_API getParamNormalized(ParamID id) override;
	tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override;
	tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override;
	IPlugView* PLUGIN_API createView(FIDString name) override { return nullptr; }

	// Forwarded to the component handler; kResultFalse without one.
	tresult beginEdit(ParamID id);
	tresult performEdit(ParamID id, ParamValue valueNormalized);
	tresult endEdit(ParamID id);

	// Called by the editor view base.
	virtual void editorAttached(IPlugView* view) {}
	virtual void editorRemoved(IPlugView* view) {}
	virtual void editorDestroyed(IPlugView* view) {}

	Parameter* getParameterObject(ParamID id) const { return parameters.getParameter(id); }
	IComponentHandler* getComponentHandler() const { return componentHandler.get(); }

protected:
	EditController() = default;

	ParameterContainer parameters;

private:
	IPtr<IComponentHandler> componentHandler;
	IPtr<IComponentHandler2> componentHandler2;
};

} // namespace Steinberg::Vst
