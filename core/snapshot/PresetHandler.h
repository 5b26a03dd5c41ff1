#pragma once
// The snapshot holder: one memory image per model family, and the progress
// of a running capture. One program-wide instance, `presetHandler`; it is
// used on the GUI thread only.
#include "core/snapshot/SnapshotLayout.h"
#include "core/state/SharedState.h"

#include <cstddef>
#include <cstdint>

// loadPresetFromFile results besides the model type 0..15. Apart from
// kLoadCannotOpen, each refuses the file for good.
inline constexpr int kLoadCannotOpen = -1;   // not there (yet): tried again later
inline constexpr int kLoadTooShort = -2;     // shorter than the bytes its type needs
inline constexpr int kLoadNotASnapshot = -3; // not a regular file, longer than an image, or marked unusable
inline constexpr int kLoadUnreadable = -4;   // there, but it could not be opened or read
inline constexpr int kLoadOutOfRange = -5;   // a setting outside what its family's layout allows

class PresetHandler
{
public:
	PresetHandler();

	// The image of a family, or null for an unknown family.
	std::uint8_t* imageOf(int family);
	const std::uint8_t* imageOf(int family) const;

	// Reads a snapshot file into the image of its family. Returns the model
	// type found in the file (0..15; 13..15 copy nothing) or one of the
	// kLoad results above, in which case no image was changed and
	// `refusalDetail` tells a short or out-of-range file's particulars.
	// `unitHeader` is not used.
	int loadPresetFromFile(const char* path, const OndixDevMem* unitHeader);
	// The same for file contents already in memory.
	int loadPresetFromBytes(const std::uint8_t* data, std::size_t size);

	// After kLoadTooShort or kLoadOutOfRange, in words for the user ("100
	// of 860 bytes", "jack 2: MIDI channel 200"); empty otherwise.
	char refusalDetail[64] = {};

	// Clears the capture's progress.
	void clearCaptureMarks();

	std::int32_t family = 0; // family of the image the running capture fills
	std::uint8_t headerSeen = 0;
	std::uint8_t globalSeen = 0;
	std::uint8_t jackMask = 0;     // bit j: per-jack bytes of jack j received
	std::uint8_t pageMask[4] = {}; // element j, bit p: page p of jack j received
	std::uint8_t imageOX[260] = {};
	std::uint8_t imageOXQ[860] = {};
	std::uint8_t imageOXIO[660] = {};
	std::uint8_t imageOXIOB4[860] = {};
};

extern PresetHandler presetHandler;

// Bytes of a file of model type t and layout version v that a load copies
// (0 for types 13..15).
int bytesCopiedByLoad(int type, int layoutVersion);
