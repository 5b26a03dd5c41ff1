/*
 * Computes where the blocks of a family's memory image lie, and converts between old single-number
 * output modes and the form split into mode, sub mode and value. The offsets follow from the
 * family table and the block sizes alone. translateOldPage rewrites a page in place through the
 * three lookup helpers, while makeOldMode picks an old number from the split parts.
 */
#include "core/snapshot/SnapshotLayout.h"

#include <cstring>

namespace {

constexpr std::uint8_t kDefaultRule[8] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F};

bool knownFamily(int family) { return familyInfo(family) != nullptr; }

// The OXIO and OXIOB4 images put the global block right after the header.
bool globalFirst(int family) { return knownFamily(family) && familyInfo(family)->globalFirst; }

// The offset functions assume blocks without gaps; a table entry whose size disagrees stops the
// build.
constexpr bool imageSizesAddUp()
{
	for (const OX_FamilyInfo& f : kFamilyTable)
		if (f.imageSize != kHeaderSize + kGlobalBlockSize + kJackBlockSize * f.jacks)
			return false;
	return true;
}
static_assert(imageSizesAddUp(), "a family's image is its header, global block and jack blocks");

int valueIndexOfOld(int c)
{
	switch (c)
	{
	case 23:
	case 26:
	case 29:
	case 32:
	case 35:
	case 38:
	case 41:
		return 1;
	case 24:
	case 27:
	case 30:
	case 33:
	case 36:
	case 39:
	case 42:
		return 2;
	default:
		return 0;
	}
}

// Old numbers that differ only in sub mode or value share a base: 25 to 30 all give 25, and the
// other two helpers keep the difference.
int modeOfOld(int c)
{
	switch (c)
	{
	case 7:
	case 9:
	case 12:
		return 1;
	case 8:
	case 13:
		return 2;
	case 15:
		return 14;
	case 23:
	case 24:
		return 22;
	case 26:
	case 27:
	case 28:
	case 29:
	case 30:
		return 25;
	case 32:
	case 33:
	case 34:
	case 35:
	case 36:
		return 31;
	case 38:
	case 39:
		return 37;
	case 41:
	case 42:
		return 40;
	case 44:
		return 43;
	case 52:
	case 53:
		return 51;
	default:
		return c;
	}
}

// The sub mode sits in the top two bits, above the mode's six: 0x40 is 1, 0x80 is 2, 0xC0 is 3.
int subBitsOfOld(int c)
{
	switch (c)
	{
	case 12:
	case 13:
	case 17:
	case 28:
	case 29:
	case 30:
	case 34:
	case 35:
	case 36:
	case 44:
	case 53:
		return 0xC0;
	case 7:
	case 8:
	case 52:
		return 0x80;
	case 9:
	case 15:
		return 0x40;
	default:
		return 0;
	}
}

} // namespace

const char* familyFolderName(int family)
{
	const OX_FamilyInfo* f = familyInfo(family);
	return f ? f->name : nullptr;
}

int jackCount(int family)
{
	const OX_FamilyInfo* f = familyInfo(family);
	return f ? f->jacks : 0;
}

int imageSize(int family)
{
	const OX_FamilyInfo* f = familyInfo(family);
	return f ? f->imageSize : 0;
}

int jackBlockOffset(int family, int jack)
{
	if (!knownFamily(family))
		return 0;
	return (globalFirst(family) ? kHeaderSize + kGlobalBlockSize : kHeaderSize) + kJackBlockSize * jack;
}

// An unknown family still gives a plausible non-zero offset here, and jack and page are not
// range-checked, so callers check them first.
int pageOffset(int family, int jack, int page)
{
	return jackBlockOffset(family, jack) + kPerJackSize + kPageSize * page;
}

int globalBlockOffset(int family)
{
	if (!knownFamily(family))
		return 0;
	return globalFirst(family) ? kHeaderSize : kHeaderSize + kJackBlockSize * jackCount(family);
}

void setDefaultTransformation(Transformation* rule)
{
	std::memcpy(rule->bytes, kDefaultRule, sizeof kDefaultRule);
}

unsigned char MPT::makeOldMode(OX_PedalMode mode, OX_SubMode sub, unsigned char value)
{
	int r = mode;
	switch (mode)
	{
	case 1:
		r = sub == 1 ? 9 : sub == 2 ? 7 : sub == 3 ? 12 : 1;
		break;
	case 2:
		r = sub == 2 ? 8 : sub == 3 ? 13 : sub == 1 ? 15 : 2;
		break;
	case 14:
		r = sub == 1 ? 15 : 14;
		break;
	case 16:
		r = sub == 3 ? 17 : 16;
		break;
	case 25:
	case 26:
	case 27:
		// Value must be 0 to 2: sub 3 with value 2 gives 30, but value 3 without sub 3 would give
		// 28, which already means sub 3 with value 0.
		r = sub == 3 ? value + 28 : value + 25;
		break;
	case 31:
	case 32:
	case 33:
		r = sub == 3 ? value + 34 : value + 31;
		break;
	case 40:
	case 41:
	case 42:
		r = value + 40;
		break;
	case 43:
		r = sub == 2 ? 43 : sub == 3 ? 44 : value + 25;
		break;
	case 51:
		r = sub == 2 ? 52 : sub == 3 ? 53 : value + 25;
		break;
	default:
		break;
	}
	return static_cast<unsigned char>(r);
}

// Run this once per page: a second pass finds base modes and clears the value indexes in byte 0.
void translateOldPage(std::uint8_t* page, int index)
{
	const bool third = index == 1 || index == 3;
	int valueIndex = 0;
	const int modeBytes[3] = {6, 7, 18};
	for (int i = 0; i < (third ? 3 : 2); ++i)
	{
		const int c = page[modeBytes[i]];
		// Two bits per output: old modes 26 and 30 give 1 + (2 << 2) = 9 for byte 0, and bytes 6
		// and 7 become 0x19 and 0xD9.
		valueIndex += valueIndexOfOld(c) << (2 * i);
		page[modeBytes[i]] = static_cast<std::uint8_t>(modeOfOld(c) | subBitsOfOld(c));
	}
	page[0] = static_cast<std::uint8_t>(valueIndex);
}
