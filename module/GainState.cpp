/*
 * Reads and writes the three state values in one fixed order, which both functions must share.
 */
#include "module/GainState.h"

#include "platform/vst3/sdk/streamer.h"

#include <algorithm>
#include <cmath>

namespace Notaboard {

std::optional<GainState> readGainState(Steinberg::IBStream* stream)
{
	Steinberg::IBStreamer streamer(stream);
	float gain = 0.f;
	float gainReduction = 0.f;
	Steinberg::int32 bypass = 0;
	if (!streamer.readFloat(gain) || !streamer.readFloat(gainReduction) || !streamer.readInt32(bypass))
		return std::nullopt;
	// This has to come before the clamp, which would let a NaN through.
	if (!std::isfinite(gain) || !std::isfinite(gainReduction))
		return std::nullopt;
	// A stored gain of 1.5 becomes 1, and a bypass word of -1 reads as off.
	return GainState{std::clamp(gain, 0.f, 1.f), std::clamp(gainReduction, 0.f, 1.f), bypass > 0};
}

bool writeGainState(Steinberg::IBStream* stream, const GainState& state)
{
	Steinberg::IBStreamer streamer(stream);
	return streamer.writeFloat(state.gain) && streamer.writeFloat(state.gainReduction) &&
	       streamer.writeInt32(state.bypass ? 1 : 0);
}

} // namespace Notaboard
