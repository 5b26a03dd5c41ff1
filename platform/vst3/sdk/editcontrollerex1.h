/*
 * A derived controller passes its units to addUnit, and the host reads them by index from 0 to
 * getUnitCount() - 1, in the order they were added. The selection is a separate id that does not
 * affect the list.
 */
#pragma once
// An edit controller that also describes its units (IUnitInfo). Program
// lists are not offered.
#include "platform/vst3/abi/ivstunits.h"
#include "platform/vst3/sdk/editcontroller.h"
#include "platform/vst3/sdk/unit.h"

#include <memory>
#include <vector>

namespace Steinberg::Vst {

class EditControllerEx1 : public Extends<EditController, IUnitInfo>
{
public:
	tresult PLUGIN_API terminate() override;

	// Only the units added with addUnit count; the root is not implied.
	int32 PLUGIN_API getUnitCount() override { return static_cast<int32>(units.size()); }
	tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) override;
	// With a count of 0 there is no valid list to ask for, so the program queries below refuse
	// each request and leave their outputs unset.
	int32 PLUGIN_API getProgramListCount() override { return 0; }
	tresult PLUGIN_API getProgramListInfo(int32, ProgramListInfo&) override { return kResultFalse; }
	tresult PLUGIN_API getProgramName(ProgramListID, int32, String128) override { return kResultFalse; }
	tresult PLUGIN_API getProgramInfo(ProgramListID, int32, CString, String128) override
	{
		return kResultFalse;
	}
	tresult PLUGIN_API hasProgramPitchNames(ProgramListID, int32) override { return kResultFalse; }
	tresult PLUGIN_API getProgramPitchName(ProgramListID, int32, int16, String128) override
	{
		return kResultFalse;
	}
	UnitID PLUGIN_API getSelectedUnit() override { return selectedUnit; }
	tresult PLUGIN_API selectUnit(UnitID unitId) override;
	tresult PLUGIN_API getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&) override
	{
		return kResultFalse;
	}
	tresult PLUGIN_API setUnitProgramData(int32, int32, IBStream*) override { return kResultFalse; }

protected:
	EditControllerEx1() = default;
	// Takes ownership until terminate or destruction. The unit must not be null, since getUnitInfo
	// dereferences it unchecked.
	void addUnit(std::unique_ptr<Unit> unit) { units.push_back(std::move(unit)); }

private:
	std::vector<std::unique_ptr<Unit>> units;
	// Starts at the root unit; terminate does not reset it.
	UnitID selectedUnit = kRootUnitId;
};

} // namespace Steinberg::Vst
