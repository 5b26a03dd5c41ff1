#pragma once
// The memory image of a unit as it is read in memory reports, held by the
// snapshot holder, stored in a snapshot file and sent back: an 8-byte
// `OndixDevMem` header, one 200-byte block per jack and one 52-byte global
// block, laid out per model family. Also the two translations between the
// single mode numbers of firmware older than 2.9.3 and the newer mode bytes.
#include "core/snapshot/Transformation.h"
#include "core/state/ModelTable.h"

#include <cstdint>

inline constexpr int kHeaderSize = 8;
inline constexpr int kPerJackSize = 8;
inline constexpr int kPageSize = 48;
inline constexpr int kPagesPerJack = 4;
inline constexpr int kJackBlockSize = kPerJackSize + kPageSize * kPagesPerJack; // 200
inline constexpr int kGlobalBlockSize = 52;
inline constexpr int kRulesOffset = 28; // of the three rules in the global block

// Folder name of a family ("OX", "OXQ", "OXIO", "OXIOB4"), or null.
const char* familyFolderName(int family);

// Layout of a family's image; all answer 0 for an unknown family.
int imageSize(int family);
int jackCount(int family);
int jackBlockOffset(int family, int jack);
int pageOffset(int family, int jack, int page);
int globalBlockOffset(int family);

using OX_PedalMode = int; // 0..57
using OX_SubMode = int;   // 1..3, 0 for none

class MPT
{
public:
	// The old single mode number for a mode, sub-mode and value index 0..2.
	static unsigned char makeOldMode(OX_PedalMode mode, OX_SubMode sub, unsigned char value);
};

// Converts the old mode numbers of one 48-byte page (index 0..3) to mode
// bytes in place, rebuilding the value-index byte 0.
void translateOldPage(std::uint8_t* page, int index);
