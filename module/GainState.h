#pragma once
// The processor's state as hosts store it and hand it to both halves: the
// gain (float), the gain reduction (float) and the bypass word (int32),
// little-endian. The processor and the controller read it with the one
// reader below, so that both accept the same states and read them alike.
#include "platform/vst3/abi/ibstream.h"

#include <optional>

namespace Notaboard {

struct GainState
{
	float gain = 1.f;
	float gainReduction = 0.f;
	bool bypass = false;
};

// Reads the whole state before anything uses it: nothing when the stream
// ends early or a level is not finite (a NaN would reach the audio and the
// project again). Levels are clamped to 0..1; only a positive word is
// bypass. Bytes after the state are left unread.
std::optional<GainState> readGainState(Steinberg::IBStream* stream);
bool writeGainState(Steinberg::IBStream* stream, const GainState& state);

} // namespace Notaboard
