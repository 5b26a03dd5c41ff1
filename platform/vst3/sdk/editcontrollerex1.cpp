/*
 * Serves unit descriptions by index and records which unit the host selected.
 */
#include "platform/vst3/sdk/editcontrollerex1.h"

namespace Steinberg::Vst {

tresult PLUGIN_API EditControllerEx1::terminate()
{
	// Frees the units, so a controller that is initialised again has to add them again.
	units.clear();
	return EditController::terminate();
}

tresult PLUGIN_API EditControllerEx1::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
	if (unitIndex < 0 || unitIndex >= getUnitCount())
		return kResultFalse;
	info = units[static_cast<size_t>(unitIndex)]->getInfo();
	return kResultTrue;
}

tresult PLUGIN_API EditControllerEx1::selectUnit(UnitID unitId)
{
	selectedUnit = unitId;
	return kResultTrue;
}

} // namespace Steinberg::Vst
