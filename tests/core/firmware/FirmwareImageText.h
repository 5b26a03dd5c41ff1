#pragma once
// Plain firmware images for tests: the Intel HEX text of some bytes, and the
// flash a unit programmed with them must hold. Header only, so that tests
// outside this folder (the journeys) use them without its support sources.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace fwtest {

// Intel HEX text of the given bytes (address -> value), in records of at
// most 16 bytes, with type-4 records where the upper address changes.
inline std::string hexText(const std::map<uint32_t, uint8_t>& bytes)
{
	std::string text;
	auto record = [&text](uint32_t count, uint32_t address, uint32_t type, const std::vector<uint8_t>& data) {
		char head[16];
		std::snprintf(head, sizeof head, ":%02X%04X%02X", count, address & 0xFFFF, type);
		text += head;
		uint32_t sum = count + ((address >> 8) & 0xFF) + (address & 0xFF) + type;
		for (uint8_t b : data)
		{
			char hex[3];
			std::snprintf(hex, sizeof hex, "%02X", b);
			text += hex;
			sum += b;
		}
		char tail[4];
		std::snprintf(tail, sizeof tail, "%02X\n", (0x100 - (sum & 0xFF)) & 0xFF);
		text += tail;
	};
	uint32_t upper = 0;
	auto it = bytes.begin();
	while (it != bytes.end())
	{
		const uint32_t start = it->first;
		if ((start >> 16) != upper)
		{
			upper = start >> 16;
			record(2, 0, 4, {uint8_t(upper >> 8), uint8_t(upper)});
		}
		std::vector<uint8_t> data;
		uint32_t next = start;
		while (it != bytes.end() && it->first == next && data.size() < 16 && (next >> 16) == upper)
		{
			data.push_back(it->second);
			++next;
			++it;
		}
		record(uint32_t(data.size()), start, 0, data);
	}
	text += ":00000001FF\n";
	return text;
}

// The flash a programmed unit must hold: every block that holds a present
// byte other than 0xFF, and the block at 0, with absent bytes 0xFF; all
// else 0xFF. A 128-byte model never receives the last two bytes.
inline std::vector<uint8_t> expectedFlash(const std::map<uint32_t, uint8_t>& bytes, uint32_t codeSize,
                                          uint32_t blockSize)
{
	std::vector<uint8_t> flash(codeSize, 0xFF);
	for (uint32_t block = 0; block < codeSize; block += blockSize)
	{
		bool data = block == 0;
		for (uint32_t a = block; a < block + blockSize && !data; ++a)
		{
			auto it = bytes.find(a);
			data = it != bytes.end() && it->second != 0xFF;
		}
		if (!data)
			continue;
		uint32_t end = block + blockSize;
		if (blockSize == 128 && end > codeSize - 2)
			end = codeSize - 2; // the last transfer is cut to the code size
		for (uint32_t a = block; a < end; ++a)
			if (auto it = bytes.find(a); it != bytes.end())
				flash[a] = it->second;
	}
	return flash;
}

} // namespace fwtest
