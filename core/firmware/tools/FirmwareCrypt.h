#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Enciphers a plain Intel HEX text into the image-file form that the firmware
// reader takes: Blowfish ECB with little-endian halves, the text padded with
// zero bytes to whole 8-byte blocks (the reader stops at the end-of-file
// record, so the padding is never parsed). key must not be empty.
std::vector<uint8_t> encipherFirmwareText(std::string_view plain, std::string_view key);
