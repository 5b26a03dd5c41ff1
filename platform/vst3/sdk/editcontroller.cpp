/*
 * Answers the host's parameter calls from the registered parameters and sends edits the other way,
 * to the host's component handler. Apart from getParameterInfo, which goes by index, the parameter
 * calls look the object up by id and let it do the conversion. For an unknown id, calls with a
 * result code return kResultFalse, the two conversions return their input, and getParamNormalized
 * returns 0. Edits need a handler from setComponentHandler first.
 */
#include "platform/vst3/sdk/editcontroller.h"

namespace Steinberg::Vst {

tresult PLUGIN_API EditController::terminate()
{
	parameters.removeAll();
	// The handlers are host objects, so they are given back before the base drops the host context
	// and the peer.
	componentHandler.reset();
	componentHandler2.reset();
	return ComponentBase::terminate();
}

tresult PLUGIN_API EditController::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
	Parameter* parameter = parameters.getParameterByIndex(paramIndex);
	if (!parameter)
		return kResultFalse;
	info = parameter->getInfo();
	return kResultTrue;
}

tresult PLUGIN_API EditController::getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                         String128 string)
{
	Parameter* parameter = parameters.getParameter(id);
	if (!parameter || !string)
		return kResultFalse;
	parameter->toString(valueNormalized, string);
	return kResultTrue;
}

tresult PLUGIN_API EditController::getParamValueByString(ParamID id, TChar* string,
                                                         ParamValue& valueNormalized)
{
	Parameter* parameter = parameters.getParameter(id);
	if (!parameter || !string)
		return kResultFalse;
	return parameter->fromString(string, valueNormalized) ? kResultTrue : kResultFalse;
}

ParamValue PLUGIN_API EditController::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
	Parameter* parameter = parameters.getParameter(id);
	// Without a parameter there is no range to convert with, so 0.25 comes back as 0.25.
	return parameter ? parameter->toPlain(valueNormalized) : valueNormalized;
}

ParamValue PLUGIN_API EditController::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
	Parameter* parameter = parameters.getParameter(id);
	return parameter ? parameter->toNormalized(plainValue) : plainValue;
}

ParamValue PLUGIN_API EditController::getParamNormalized(ParamID id)
{
	Parameter* parameter = parameters.getParameter(id);
	return parameter ? parameter->getNormalized() : 0.;
}

tresult PLUGIN_API EditController::setParamNormalized(ParamID id, ParamValue value)
{
	Parameter* parameter = parameters.getParameter(id);
	if (!parameter)
		return kResultFalse;
	parameter->setNormalized(value);
	// Says that the id is known, not that the value differs from the one before.
	return kResultTrue;
}

tresult PLUGIN_API EditController::setComponentHandler(IComponentHandler* handler)
{
	// Setting the same handler again keeps both references as they are.
	if (handler == componentHandler.get())
		return kResultTrue;
	componentHandler = IPtr<IComponentHandler>(handler);
	// This interface is optional for the host. It is queried anew from each new handler, so that
	// both pointers belong to the same object.
	componentHandler2 = queryPtr<IComponentHandler2>(handler);
	return kResultTrue;
}

// A gesture is beginEdit, then performEdit for each change, then endEdit, all with one id. The
// caller keeps that order; it is not checked here.
tresult EditController::beginEdit(ParamID id)
{
	return componentHandler ? componentHandler->beginEdit(id) : kResultFalse;
}

tresult EditController::performEdit(ParamID id, ParamValue valueNormalized)
{
	// Only informs the host; the parameter object held here is not written by this function.
	return componentHandler ? componentHandler->performEdit(id, valueNormalized) : kResultFalse;
}

tresult EditController::endEdit(ParamID id)
{
	return componentHandler ? componentHandler->endEdit(id) : kResultFalse;
}

} // namespace Steinberg::Vst
