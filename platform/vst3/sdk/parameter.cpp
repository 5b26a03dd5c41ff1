/*
 * Holds a controller's parameters and their normalised values, and turns those values into text
 * and back through the helpers of strings.h. The container owns the objects: its vector keeps them
 * in the order of adding, and its map leads from an id to the place in that vector. The two must
 * therefore change together.
 */
#include "platform/vst3/sdk/parameter.h"

#include "platform/vst3/strings.h"

#include <algorithm>
#include <cmath>

namespace Steinberg::Vst {

Parameter::Parameter(const ParameterInfo& info) : info(info), valueNormalized(info.defaultNormalizedValue) {}

Parameter::Parameter(const char16* title, ParamID tag, const char16* units, ParamValue defaultNormalized,
                     int32 stepCount, int32 flags, UnitID unitId, const char16* shortTitle)
{
	info.id = tag;
	// 128 is the capacity of each text field with its terminator, so at most 127 units of a title
	// are kept.
	copyUtf16(info.title, 128, std::u16string_view(title ? title : u""));
	copyUtf16(info.shortTitle, 128, std::u16string_view(shortTitle ? shortTitle : u""));
	copyUtf16(info.units, 128, std::u16string_view(units ? units : u""));
	info.stepCount = stepCount;
	info.defaultNormalizedValue = defaultNormalized;
	info.unitId = unitId;
	info.flags = flags;
	valueNormalized = defaultNormalized;
}

bool Parameter::setNormalized(ParamValue value)
{
	// NaN would pass std::clamp unchanged.
	value = std::isnan(value) ? 0. : std::clamp(value, 0., 1.);
	if (value == valueNormalized)
		return false;
	valueNormalized = value;
	return true;
}

void Parameter::toString(ParamValue value, String128 string) const
{
	if (info.stepCount == 1)
	{
		// Exactly 0.5 still reads as Off.
		copyUtf16(string, 128, std::u16string_view(value > 0.5 ? u"On" : u"Off"));
		return;
	}
	copyUtf16(string, 128, std::string_view(formatFixed(value, precision)));
}

bool Parameter::fromString(const TChar* string, ParamValue& value) const
{
	if (!string)
		return false;
	// At most 128 units are read, so a full buffer without a terminator is not overrun. The result
	// is not clamped: "1.5" gives 1.5.
	return parseNumber(toUtf8(string, 128), value);
}

Parameter* ParameterContainer::addParameter(std::unique_ptr<Parameter> parameter)
{
	// Checked before anything changes. A refused object is destroyed with the argument.
	if (!parameter || indexById.count(parameter->getInfo().id))
		return nullptr;
	// The size before the push is the new entry's index: the third parameter gets 2.
	indexById[parameter->getInfo().id] = params.size();
	params.push_back(std::move(parameter));
	return params.back().get();
}

Parameter* ParameterContainer::addParameter(const char16* title, const char16* units, int32 stepCount,
                                            ParamValue defaultNormalized, int32 flags, ParamID tag,
                                            UnitID unitId, const char16* shortTitle)
{
	return addParameter(std::make_unique<Parameter>(title, tag, units, defaultNormalized, stepCount, flags,
	                                                unitId, shortTitle));
}

Parameter* ParameterContainer::getParameter(ParamID tag) const
{
	auto it = indexById.find(tag);
	return it == indexById.end() ? nullptr : params[it->second].get();
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const
{
	if (index < 0 || index >= getParameterCount())
		return nullptr;
	return params[static_cast<size_t>(index)].get();
}

void ParameterContainer::removeAll()
{
	// Pointers handed out earlier by addParameter or the getters dangle from here on.
	params.clear();
	indexById.clear();
}

} // namespace Steinberg::Vst
