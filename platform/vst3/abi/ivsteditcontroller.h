/*
 * Sets out the calls between a host and a plug-in's edit controller. The host lists the
 * parameters, converts their values and sets them through IEditController, while the handler
 * interfaces carry edits and change notices back to the host. Values cross as normalized numbers
 * from 0 to 1, and plain values appear in the two conversion calls. The order of the virtual
 * methods fixes the vtable slots and DECLARE_IID fixes each identity, so changing either breaks
 * plug-ins that are already built.
 */
#pragma once
// The edit controller, its parameters and the host's component handler.
#include "platform/vst3/abi/ibstream.h"
#include "platform/vst3/abi/ipluginbase.h"
#include "platform/vst3/abi/iplugview.h"
#include "platform/vst3/abi/vsttypes.h"

namespace Steinberg::Vst {

// Filled by the other side of a binary boundary, so the order and width of the fields are part of
// the ABI.
struct ParameterInfo
{
	// Bits to be combined in flags; for example kCanAutomate | kIsBypass is 1 + 65536 = 0x10001.
	enum ParameterFlags : int32
	{
		kNoFlags = 0,
		kCanAutomate = 1 << 0,
		kIsReadOnly = 1 << 1,
		kIsWrapAround = 1 << 2,
		kIsList = 1 << 3,
		kIsHidden = 1 << 4,
		kIsProgramChange = 1 << 15,
		kIsBypass = 1 << 16,
	};
	ParamID id;
	String128 title;
	String128 shortTitle;
	String128 units;
	// Zero means continuous. Otherwise it is one less than the number of states, so an on/off
	// switch has 1.
	int32 stepCount;
	ParamValue defaultNormalizedValue;
	UnitID unitId;
	int32 flags;
};

class IComponentHandler : public FUnknown
{
public:
	using Base = FUnknown;
	// A gesture is beginEdit, then performEdit for each new value, then endEdit with the same id,
	// so the host can treat it as one change.
	virtual tresult PLUGIN_API beginEdit(ParamID id) = 0;
	virtual tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) = 0;
	virtual tresult PLUGIN_API endEdit(ParamID id) = 0;
	virtual tresult PLUGIN_API restartComponent(int32 flags) = 0;
	DECLARE_IID(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
};

class IComponentHandler2 : public FUnknown
{
public:
	using Base = FUnknown;
	virtual tresult PLUGIN_API setDirty(TBool state) = 0;
	virtual tresult PLUGIN_API requestOpenEditor(FIDString name = kEditor) = 0;
	virtual tresult PLUGIN_API startGroupEdit() = 0;
	virtual tresult PLUGIN_API finishGroupEdit() = 0;
	DECLARE_IID(0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC);
};

class IEditController : public IPluginBase
{
public:
	using Base = IPluginBase;
	// Takes the processor's state so the controller can follow it; setState and getState carry the
	// controller's own data.
	virtual tresult PLUGIN_API setComponentState(IBStream* state) = 0;
	virtual tresult PLUGIN_API setState(IBStream* state) = 0;
	virtual tresult PLUGIN_API getState(IBStream* state) = 0;
	virtual int32 PLUGIN_API getParameterCount() = 0;
	// paramIndex runs from 0 to getParameterCount() - 1 and is not a ParamID; the calls below need
	// the id found in info.
	virtual tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
	virtual tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized,
	                                                 String128 string) = 0;
	virtual tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string,
	                                                 ParamValue& valueNormalized) = 0;
	virtual ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
	virtual ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
	virtual ParamValue PLUGIN_API getParamNormalized(ParamID id) = 0;
	virtual tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) = 0;
	virtual tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) = 0;
	// The caller owns one reference to the view; null = no view.
	virtual IPlugView* PLUGIN_API createView(FIDString name) = 0;
	DECLARE_IID(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
};

class IEditController2 : public FUnknown
{
public:
	using Base = FUnknown;
	virtual tresult PLUGIN_API setKnobMode(KnobMode mode) = 0;
	// With onlyCheck set, the call just reports whether help exists and opens nothing.
	virtual tresult PLUGIN_API openHelp(TBool onlyCheck) = 0;
	virtual tresult PLUGIN_API openAboutBox(TBool onlyCheck) = 0;
	DECLARE_IID(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);
};

class IMidiMapping : public FUnknown
{
public:
	using Base = FUnknown;
	virtual tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel,
	                                                       CtrlNumber midiControllerNumber, ParamID& id) = 0;
	DECLARE_IID(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);
};

class IEditControllerHostEditing : public FUnknown
{
public:
	using Base = FUnknown;
	virtual tresult PLUGIN_API beginEditFromHost(ParamID paramID) = 0;
	virtual tresult PLUGIN_API endEditFromHost(ParamID paramID) = 0;
	DECLARE_IID(0xC1271208, 0x70594098, 0xB9DD34B3, 0x6BB0195E);
};

} // namespace Steinberg::Vst
