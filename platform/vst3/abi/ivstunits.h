/*
 * Describes the tree of units that groups a controller's parameters, and the program lists
 * attached to it. Units and lists are enumerated by index but refer to each other by id. The host
 * queries IUnitInfo, while IUnitHandler takes notices in the other direction.
 */
#pragma once
// Units (parameter groups) and program lists of an edit controller.
#include "platform/vst3/abi/ibstream.h"
#include "platform/vst3/abi/vsttypes.h"

namespace Steinberg::Vst {

struct UnitInfo
{
	UnitID id;
	// The root unit has id kRootUnitId (0) and kNoParentUnitId (-1) here.
	UnitID parentUnitId;
	String128 name;
	// kNoProgramListId (-1) when the unit has no programs.
	ProgramListID programListId;
};

struct ProgramListInfo
{
	ProgramListID id;
	String128 name;
	int32 programCount;
};

class IUnitHandler : public FUnknown
{
public:
	using Base = FUnknown;
	virtual tresult PLUGIN_API notifyUnitSelection(UnitID unitId) = 0;
	// kAllProgramInvalid (-1) as programIndex means the whole list changed, not one program.
	virtual tresult PLUGIN_API notifyProgramListChange(ProgramListID listId, int32 programIndex) = 0;
	DECLARE_IID(0x4B5147F8, 0x4654486B, 0x8DAB30BA, 0x163A3C56);
};

class IUnitInfo : public FUnknown
{
public:
	using Base = FUnknown;
	virtual int32 PLUGIN_API getUnitCount() = 0;
	virtual tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
	virtual int32 PLUGIN_API getProgramListCount() = 0;
	virtual tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
	virtual tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;
	virtual tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
	                                          String128 attributeValue) = 0;
	virtual tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
	virtual tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
	                                               String128 name) = 0;
	virtual UnitID PLUGIN_API getSelectedUnit() = 0;
	virtual tresult PLUGIN_API selectUnit(UnitID unitId) = 0;
	virtual tresult PLUGIN_API getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
	                                        UnitID& unitId) = 0;
	// A negative programIndex makes the first argument a unit id; otherwise it is a program list
	// id.
	virtual tresult PLUGIN_API setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) = 0;
	DECLARE_IID(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);
};

} // namespace Steinberg::Vst
