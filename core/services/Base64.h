#pragma once
// Base64 with the standard alphabet of RFC 4648, "=" padding, no line breaks.
#include <string>
#include <vector>

std::string base64_encode(const unsigned char* bytes, unsigned int length);

// Decodes groups of 4 characters into 3 bytes, a final group of 2 or 3 into
// 1 or 2. Stops at the first "=" or the first character outside the alphabet.
std::vector<unsigned char> base64_decode(const std::string& text);
