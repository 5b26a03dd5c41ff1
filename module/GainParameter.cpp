/*
 * Treats the normalized value as a linear amplitude, where 1.0 is 0 dB, and converts it to and
 * from decibel text.
 */
#include "module/GainParameter.h"

#include "platform/vst3/strings.h"

#include <cmath>

namespace Notaboard {

using namespace Steinberg;
using namespace Steinberg::Vst;

GainParameter::GainParameter(int32 flags, ParamID id) : Parameter(u"Gain", id, u"dB", 0.5, 0, flags, 1)
{
	setNormalized(1.0);
}

void GainParameter::toString(ParamValue normValue, String128 string) const
{
	// 0.5 shows as -6.02. The limit corresponds to -80 dB and also keeps zero away from the
	// logarithm.
	if (normValue > 0.0001)
		copyUtf16(string, 128, std::string_view(formatFixed(20 * std::log10(normValue), 2)));
	else
		copyUtf16(string, 128, std::u16string_view(u"-oo"));
}

bool GainParameter::fromString(const TChar* string, ParamValue& normValue) const
{
	double decibels = 0;
	if (!string || !parseNumber(toUtf8(string, 128), decibels) || std::isnan(decibels))
		return false;
	// Both 6 and -6 give about 0.501, so the result never exceeds 1.
	if (decibels > 0)
		decibels = -decibels;
	normValue = std::exp(decibels * std::log(10.0) / 20.0);
	return true;
}

} // namespace Notaboard
