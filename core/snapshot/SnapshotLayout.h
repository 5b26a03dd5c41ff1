#pragma once
// The memory image of a unit as it is read in memory reports, held by the
// snapshot holder, stored in a snapshot file and sent back: an 8-byte
// `OndixDevMem` header, one 200-byte block per jack and one 52-byte global
// block, laid out per model family. Also the two translations between the
// single mode numbers of firmware older than 2.9.3 and the newer mode bytes.
#include "core/snapshot/Transformation.h"

#include <cstdint>

// Family codes as stored and passed around by the snapshot code.
enum OX_Family : int
{
	kFamilyNone = -1,
	kFamilyOX = 0,
	kFamilyOXQ = 1,
	kFamilyOXIO = 2,
	kFamilyOXIOB4 = 8,
};

// One row of the model table (model type 0..12).
struct OX_ModelInfo
{
	int type;
	std::uint16_t usage;
	const char* code;
	int family;
	int jacks;
};

inline constexpr int kMaxModelType = 12;
inline constexpr int kHeaderSize = 8;
inline constexpr int kPerJackSize = 8;
inline constexpr int kPageSize = 48;
inline constexpr int kPagesPerJack = 4;
inline constexpr int kJackBlockSize = kPerJackSize + kPageSize * kPagesPerJack; // 200
inline constexpr int kGlobalBlockSize = 52;
inline constexpr int kRulesOffset = 28; // of the three rules in the global block

// The model table, in the header so that views can read it without linking
// the snapshot code. Types 5 and 6 carry usages 0x207 and 0x206: that is how
// the units report them.
inline constexpr OX_ModelInfo kModelTable[kMaxModelType + 1] = {
    {0, 0x201, "OX", kFamilyOX, 1},
    {1, 0x202, "OXQ", kFamilyOXQ, 4},
    {2, 0x203, "OXIO", kFamilyOXIO, 3},
    {3, 0x204, "OXQ2", kFamilyOXQ, 4},
    {4, 0x205, "OX2", kFamilyOX, 1},
    {5, 0x207, "OXIOB", kFamilyOXIO, 3},
    {6, 0x206, "OXQB", kFamilyOXQ, 4},
    {7, 0x208, "OXB", kFamilyOX, 1},
    {8, 0x209, "OXIOB4", kFamilyOXIOB4, 4},
    {9, 0x20A, "OXB2", kFamilyOX, 1},
    {10, 0x20B, "OXIOB4R2", kFamilyOXIOB4, 4},
    {11, 0x20C, "OXB2R2", kFamilyOX, 1},
    {12, 0x20D, "OXQBR2", kFamilyOXQ, 4},
};

// The row of a model type, or null for 13..15 and anything else.
constexpr const OX_ModelInfo* modelInfo(int type)
{
	return type >= 0 && type <= kMaxModelType ? &kModelTable[type] : nullptr;
}
// Model type of a HID usage (0x200 reads as type 0), or -1.
int modelTypeOfUsage(int usage);
// Family code of a model type, or kFamilyNone.
constexpr int familyOfType(int type)
{
	const OX_ModelInfo* m = modelInfo(type);
	return m ? m->family : kFamilyNone;
}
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
