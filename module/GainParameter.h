#pragma once
// The "Gain" parameter: shown in decibels, typed in decibels.
#include "platform/vst3/sdk/parameter.h"

namespace Notaboard {

class GainParameter : public Steinberg::Vst::Parameter
{
public:
	GainParameter(Steinberg::int32 flags, Steinberg::Vst::ParamID id);

	// 20 x log10(v) with two decimals; "-oo" at 0.0001 and below.
	void toString(Steinberg::Vst::ParamValue normValue, Steinberg::Vst::String128 string) const override;
	// A number of decibels (a positive one counts as its negative) becomes
	// 10^(x/20). Text that is not a number is refused.
	bool fromString(const Steinberg::Vst::TChar* string,
	                Steinberg::Vst::ParamValue& normValue) const override;
};

} // namespace Notaboard
