#pragma once
// The snapshot holder: one memory image per model family, and the progress
// of a running capture. One program-wide instance, `presetHandler`; it is
// used on the GUI thread only.
#include "core/snapshot/SnapshotLayout.h"
#include "core/state/SharedState.h"

#include <cstddef>
#include <cstdint>

// loadPresetFromFile results besides the model type 0..15.
inline constexpr int kLoadCannotOpen = -1; // tried again later
inline constexpr int kLoadBadSize = -2;    // shorter than the bytes its type needs, or longer than an image

class PresetHandler
{
public:
	PresetHandler();

	// The image of a family, or null for an unknown family.
	std::uint8_t* imageOf(int family);
	const std::uint8_t* imageOf(int family) const;

	// Reads a snapshot file into the image of its family. Returns the model
	// type found in the file (0..15; 13..15 copy nothing), kLoadCannotOpen,
	// or kLoadBadSize, in which case no image was changed. `unitHeader` is
	// not used.
	int loadPresetFromFile(const char* path, const OndixDevMem* unitHeader);
	// The same for file contents already in memory.
	int loadPresetFromBytes(const std::uint8_t* data, std::size_t size);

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
