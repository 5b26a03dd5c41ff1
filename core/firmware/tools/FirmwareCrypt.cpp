/*
 * Copies the text into a zeroed buffer of whole blocks and enciphers it there in place.
 */
#include "core/firmware/tools/FirmwareCrypt.h"

#include "core/firmware/Blowfish.h"

#include <cstring>
#include <memory>

std::vector<uint8_t> encipherFirmwareText(std::string_view plain, std::string_view key)
{
	// Rounds up to whole blocks: 13 bytes give 20 / 8 * 8 = 16.
	std::vector<uint8_t> out((plain.size() + 7) / 8 * 8, 0);
	// An empty view may hold a null pointer, which memcpy must not get.
	if (!plain.empty())
		std::memcpy(out.data(), plain.data(), plain.size());
	auto ctx = std::make_unique<BLOWFISH_CTX>();
	Blowfish_Init(ctx.get(), reinterpret_cast<const unsigned char*>(key.data()), int(key.size()));
	Blowfish_EncryptBuffer(ctx.get(), out.data(), out.size());
	return out;
}
