#pragma once
// A unit (group of parameters) of an edit controller with units.
#include "platform/vst3/abi/ivstunits.h"
#include "platform/vst3/strings.h"

namespace Steinberg::Vst {

class Unit
{
public:
	Unit(const char16* name, UnitID unitId, UnitID parentUnitId = kRootUnitId,
	     ProgramListID programListId = kNoProgramListId)
	{
		info.id = unitId;
		info.parentUnitId = parentUnitId;
		copyUtf16(info.name, 128, std::u16string_view(name ? name : u""));
		info.programListId = programListId;
	}
	const UnitInfo& getInfo() const { return info; }
	UnitID getID() const { return info.id; }

private:
	UnitInfo info{};
};

} // namespace Steinberg::Vst
