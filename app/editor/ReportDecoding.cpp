/*
 * Decodes raw report bytes into plain values by model class, bit position and length. The
 * functions keep no state of their own; the running count of a SysEx message split over several
 * reports belongs to the caller, who must pass the same variable for every part, in order of
 * arrival.
 */
#include "app/editor/ReportDecoding.h"

#include "core/snapshot/SnapshotLayout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

OndixDevMem normaliseHeader(OndixDevMem h)
{
	if (h.layoutVersion <= 5)
	{
		// Colour 3 in byte 4 and type 5 in byte 2 become 0x35. A second pass changes nothing,
		// because byte 4 is then 0.
		h.typeColour = static_cast<std::uint8_t>((h.transpose << 4) | h.typeColour);
		h.transpose = 0;
	}
	return h;
}

int jackCountOfModel(int model, int previous)
{
	switch (familyOfType(model))
	{
	case kFamilyOX:
		return 1;
	case kFamilyOXQ:
	case kFamilyOXIOB4:
		return 4;
	case kFamilyOXIO:
		return 3;
	default:
		return previous;
	}
}

void activityLamps(std::uint8_t byte4, std::uint8_t byte5, LampColour lamps[4])
{
	struct Row
	{
		const std::uint8_t* byte;
		int bit;
		int lamp;
		LampColour colour;
	};
	// Row order is priority: green, then grey, then red, each overwriting the last. Byte 4 = 0x22
	// sets lamp 0 green through bit 5, then red through bit 1. In byte 4 the bits of lamps 0 and 1
	// are swapped compared with byte 5.
	const Row rows[] = {
	    {&byte4, 4, 1, LampColour::Green}, {&byte4, 5, 0, LampColour::Green},
	    {&byte4, 6, 2, LampColour::Green}, {&byte4, 7, 3, LampColour::Green},
	    {&byte5, 0, 0, LampColour::Grey},  {&byte5, 1, 1, LampColour::Grey},
	    {&byte5, 2, 2, LampColour::Grey},  {&byte5, 3, 3, LampColour::Grey},
	    {&byte4, 0, 1, LampColour::Red},   {&byte4, 1, 0, LampColour::Red},
	    {&byte4, 2, 2, LampColour::Red},   {&byte4, 3, 3, LampColour::Red},
	};
	std::fill(lamps, lamps + 4, LampColour::None);
	for (const Row& r : rows)
		if (*r.byte & (1 << r.bit))
			lamps[r.lamp] = r.colour;
}

int transformerActivityPort(int model, bool byte2)
{
	switch (familyOfType(model))
	{
	case kFamilyOX:
		return byte2 ? 1 : 2;
	case kFamilyOXQ:
	case kFamilyOXIOB4:
		return byte2 ? 4 : 5;
	case kFamilyOXIO:
		return byte2 ? 3 : 4;
	default:
		return byte2 ? 0 : 1;
	}
}

int monitorEventCount(const ReportCode::ServedReport& report) { return std::min<int>(report[2], 7); }

namespace {

// Low byte first: 0x2C, 0x01 reads as 300.
std::uint16_t word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void setWord(std::uint8_t* p, std::uint32_t v)
{
	p[0] = static_cast<std::uint8_t>(v);
	p[1] = static_cast<std::uint8_t>(v >> 8);
}

} // namespace

// Parts of 20, 20 and 5 bytes take the count to 20, 40 and 45; only the last is listed, with 45
// written over its own count. Other events and unsplit messages pass through without touching the
// count, so they may arrive between parts.
bool assembleSysExPart(std::uint8_t* event, std::int32_t& runningCount)
{
	const std::uint16_t part = word(event + 6);
	if (event[0] != 0xF0 || part == 0)
		return true;
	const std::uint16_t count = word(event + 4);
	switch (part)
	{
	case 2: // first part
		// Assigned, not added, so the count of a message that never finished is dropped.
		runningCount = count;
		return false;
	case 1: // last part: the whole message is listed
		runningCount += count;
		setWord(event + 4, runningCount);
		return true;
	default:
		runningCount += count;
		return false;
	}
}

bool readSysExSlot(const std::uint8_t* record, SysExSlotText& slot)
{
	const int length = record[0];
	if (length > 11)
		return false;
	slot = SysExSlotText{};
	slot.length = length;
	std::memcpy(slot.bytes, record + 1, length);
	if (length == 0)
		return true;
	char* out = slot.text;
	const char* end = slot.text + sizeof slot.text;
	auto put = [&](std::uint8_t b) {
		// Two digits and the terminating zero need three free characters.
		if (end - out > 2)
			out += std::snprintf(out, end - out, "%02X", b);
	};
	// Up to 9 bytes, a missing F0 or F7 is added and a present one is not doubled: 7D 01 reads
	// F07D01F7. Longer records are shown as they are.
	const bool framed = length <= 9;
	int first = 0;
	if (framed)
	{
		put(0xF0);
		if (slot.bytes[0] == 0xF0)
			first = 1;
	}
	for (int i = first; i < length; ++i)
		put(slot.bytes[i]);
	if (framed && slot.bytes[length - 1] != 0xF7)
		put(0xF7);
	return true;
}
