#pragma once
// A controller parameter (its ParameterInfo and normalised value) and the
// container the controller keeps them in.
#include "platform/vst3/abi/ivsteditcontroller.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Steinberg::Vst {

class Parameter
{
public:
	Parameter() = default;
	explicit Parameter(const ParameterInfo& info);
	Parameter(const char16* title, ParamID tag, const char16* units = nullptr,
	          ParamValue defaultNormalized = 0., int32 stepCount = 0,
	          int32 flags = ParameterInfo::kCanAutomate, UnitID unitId = kRootUnitId,
	          const char16* shortTitle = nullptr);
	virtual ~Parameter() = default;

	const ParameterInfo& getInfo() const { return info; }
	ParameterInfo& getInfo() { return info; }
	ParamValue getNormalized() const { return valueNormalized; }
	// Clamps to 0..1; true when the value changed.
	virtual bool setNormalized(ParamValue value);

	// Default text: "On"/"Off" for a toggle, else the value with `precision`
	// decimals.
	virtual void toString(ParamValue valueNormalized, String128 string) const;
	// False when the text is not a number.
	virtual bool fromString(const TChar* string, ParamValue& valueNormalized) const;
	virtual ParamValue toPlain(ParamValue valueNormalized) const { return valueNormalized; }
	virtual ParamValue toNormalized(ParamValue plainValue) const { return plainValue; }

	void setPrecision(int32 digits) { precision = digits; }

protected:
	ParameterInfo info{};
	ParamValue valueNormalized = 0.;
	int32 precision = 4;
};

class ParameterContainer
{
public:
	// Takes ownership; null when the id is already taken.
	Parameter* addParameter(std::unique_ptr<Parameter> parameter);
	Parameter* addParameter(const char16* title, const char16* units, int32 stepCount,
	                        ParamValue defaultNormalized, int32 flags, ParamID tag,
	                        UnitID unitId = kRootUnitId, const char16* shortTitle = nullptr);

	Parameter* getParameter(ParamID tag) const;
	Parameter* getParameterByIndex(int32 index) const;
	int32 getParameterCount() const { return static_cast<int32>(params.size()); }
	void removeAll();

private:
	std::vector<std::unique_ptr<Parameter>> params;
	std::unordered_map<ParamID, size_t> indexById;
};

} // namespace Steinberg::Vst
