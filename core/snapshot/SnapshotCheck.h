#pragma once
// The check a snapshot image passes before any of it is sent to a unit: the
// fields whose values the layout names (pedal kinds, output modes, MIDI
// channels, controller numbers, the transpose, the transformer rules' types,
// channels and operations) must lie within their tables. Only what a unit or
// the editor can never produce is refused: words, flags and bytes the layout
// leaves open are carried as they are, and a record left erased by the unit
// (all bytes 0xFF) passes whole.
#include <cstddef>
#include <cstdint>

// Checks the first `copied` bytes of a snapshot file of model type `type`
// (0..12), that is the bytes a load takes into the holder. True when they
// pass; otherwise false, with the first field that does not in `why` as the
// user reads it ("jack 2: MIDI channel 200").
bool checkSnapshotImage(const std::uint8_t* image, int type, std::size_t copied, char* why,
                        std::size_t whySize);
