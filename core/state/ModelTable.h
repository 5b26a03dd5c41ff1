#pragma once
// The unit models, stated once: model type, HID usage, model code (also the
// folder of its firmware images), family, jacks, the latest firmware carried
// for it and its boot loader's flash; and per family the image size and
// layout. The link matches units by these usages, the snapshot code lays out
// images by the families, the firmware code finds images and programs by the
// models, and the simulated units are built from the same rows.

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

// What a model's boot loader takes: the flash for the firmware and the
// bytes of one block write.
struct OX_BootFlash
{
	std::uint32_t codeSize;
	std::uint32_t blockSize;
};

inline constexpr OX_BootFlash kSmallFlash{32256, 128};
inline constexpr OX_BootFlash kMediumFlash{63488, 512};
inline constexpr OX_BootFlash kLargeFlash{262144, 1024};

// One row of the model table (model type 0..12).
struct OX_ModelInfo
{
	int type; // the low nibble of memory header byte 2
	std::uint16_t usage;
	const char* code; // also the folder of the model's firmware images
	int family;
	int jacks;
	std::uint32_t latestFirmware; // major.minor.patch.build, a byte each
	OX_BootFlash flash;
};

// One row per family.
struct OX_FamilyInfo
{
	int family;
	const char* name; // the snapshot folder of the family
	int jacks;
	int imageSize;    // header, jack blocks and global block
	bool globalFirst; // the global block right after the header
};

inline constexpr int kMaxModelType = 12;

// Types 5 and 6 carry usages 0x207 and 0x206: that is how the units report
// them. Latest firmware 0x02090106 is 2.9.1.6, 0x02090511 2.9.5.17.
inline constexpr OX_ModelInfo kModelTable[kMaxModelType + 1] = {
    {0, 0x201, "OX", kFamilyOX, 1, 0x02090106, kSmallFlash},
    {1, 0x202, "OXQ", kFamilyOXQ, 4, 0x02090106, kSmallFlash},
    {2, 0x203, "OXIO", kFamilyOXIO, 3, 0x02090511, kLargeFlash},
    {3, 0x204, "OXQ2", kFamilyOXQ, 4, 0x02090511, kLargeFlash},
    {4, 0x205, "OX2", kFamilyOX, 1, 0x02090511, kMediumFlash},
    {5, 0x207, "OXIOB", kFamilyOXIO, 3, 0x02090511, kLargeFlash},
    {6, 0x206, "OXQB", kFamilyOXQ, 4, 0x02090511, kLargeFlash},
    {7, 0x208, "OXB", kFamilyOX, 1, 0x02090511, kMediumFlash},
    {8, 0x209, "OXIOB4", kFamilyOXIOB4, 4, 0x02090511, kLargeFlash},
    {9, 0x20A, "OXB2", kFamilyOX, 1, 0x02090511, kMediumFlash},
    {10, 0x20B, "OXIOB4R2", kFamilyOXIOB4, 4, 0x02090511, kLargeFlash},
    {11, 0x20C, "OXB2R2", kFamilyOX, 1, 0x02090511, kMediumFlash},
    {12, 0x20D, "OXQBR2", kFamilyOXQ, 4, 0x02090511, kLargeFlash},
};

inline constexpr OX_FamilyInfo kFamilyTable[] = {
    {kFamilyOX, "OX", 1, 260, false},
    {kFamilyOXQ, "OXQ", 4, 860, false},
    {kFamilyOXIO, "OXIO", 3, 660, true},
    {kFamilyOXIOB4, "OXIOB4", 4, 860, true},
};

// The HID usages the link looks for. The first, 0x200, belongs to early
// boards of type 0: the snapshot and firmware code read it as that type, and
// the editor tells the user that such a unit is old.
inline constexpr int kFirstModelUsage = 0x200;
inline constexpr int kLastModelUsage = 0x20D;
inline constexpr int kModelUsageCount = kLastModelUsage - kFirstModelUsage + 1;

constexpr bool isModelUsage(int usage) { return usage >= kFirstModelUsage && usage <= kLastModelUsage; }

// The usages the firmware rules name: the first models, OX and OXQ (and the
// early boards before them), have colours and no class-compliance choice;
// an OXIOB4R2 with incorrect firmware is repaired in black.
inline constexpr int kUsageOX = kModelTable[0].usage;
inline constexpr int kUsageOXQ = kModelTable[1].usage;
inline constexpr int kUsageOXIOB4R2 = kModelTable[10].usage;

// The row of a model type, or null for 13..15 and anything else.
constexpr const OX_ModelInfo* modelInfo(int type)
{
	return type >= 0 && type <= kMaxModelType ? &kModelTable[type] : nullptr;
}

// Model type of a HID usage (0x200 reads as type 0), or -1.
constexpr int modelTypeOfUsage(int usage)
{
	if (usage == kFirstModelUsage)
		return 0;
	for (const OX_ModelInfo& m : kModelTable)
		if (m.usage == usage)
			return m.type;
	return -1;
}

// The row of a HID usage (0x200 reads as type 0), or null.
constexpr const OX_ModelInfo* modelOfUsage(int usage) { return modelInfo(modelTypeOfUsage(usage)); }

// Family code of a model type, or kFamilyNone.
constexpr int familyOfType(int type)
{
	const OX_ModelInfo* m = modelInfo(type);
	return m ? m->family : kFamilyNone;
}

// The row of a family code, or null.
constexpr const OX_FamilyInfo* familyInfo(int family)
{
	for (const OX_FamilyInfo& f : kFamilyTable)
		if (f.family == family)
			return &f;
	return nullptr;
}

namespace model_table_detail {
struct UsageList
{
	int usages[kModelUsageCount];
};
constexpr UsageList usageList()
{
	UsageList list{};
	for (int i = 0; i < kModelUsageCount; ++i)
		list.usages[i] = kFirstModelUsage + i;
	return list;
}
inline constexpr UsageList kUsageList = usageList();

// Compares no addresses: a sanitizer build does not take those as constants.
constexpr int jacksOfFamily(int family)
{
	for (const OX_FamilyInfo& f : kFamilyTable)
		if (f.family == family)
			return f.jacks;
	return -1;
}
constexpr bool consistent()
{
	for (int type = 0; type <= kMaxModelType; ++type)
	{
		const OX_ModelInfo& m = kModelTable[type];
		if (m.type != type || !isModelUsage(m.usage) || m.usage == kFirstModelUsage ||
		    jacksOfFamily(m.family) != m.jacks || modelTypeOfUsage(m.usage) != type)
			return false;
	}
	for (int usage = kFirstModelUsage; usage <= kLastModelUsage; ++usage)
		if (modelTypeOfUsage(usage) < 0)
			return false;
	return true;
}
static_assert(consistent(), "every model has its own usage in the range and a family of its jacks");
} // namespace model_table_detail

// The usage list handed to the HID transport: every usage of the range.
inline constexpr const int (&kModelUsages)[kModelUsageCount] = model_table_detail::kUsageList.usages;
