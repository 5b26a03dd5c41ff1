#pragma once
// UTF-16 (the interfaces' TChar) <-> UTF-8 conversion and bounded copies.
#include "platform/vst3/abi/ftypes.h"

#include <string>
#include <string_view>

namespace Steinberg {

// Length in code units up to the terminator, reading at most `max` units.
size_t strlen16(const char16* s, size_t max = SIZE_MAX);

// Malformed input (lone surrogates, bad UTF-8 sequences) becomes U+FFFD.
std::string toUtf8(std::u16string_view text);
std::string toUtf8(const char16* text, size_t max = SIZE_MAX);
std::u16string toUtf16(std::string_view text);

// Copies `text` into a buffer of `capacity` code units, cut so that it and
// the terminator fit (never splitting a surrogate pair). Returns the units
// written without the terminator.
size_t copyUtf16(char16* dst, size_t capacity, std::u16string_view text);
size_t copyUtf16(char16* dst, size_t capacity, std::string_view utf8);

// Copies into a fixed 8-bit field (factory and class infos), cut and
// terminated.
void copyAscii(char* dst, size_t capacity, std::string_view text);

// Numbers as text independent of the process locale (hosts may set one
// with a decimal comma): fixed notation with `precision` decimals, and a
// parse that skips leading blanks and a '+' and ignores trailing text.
std::string formatFixed(double value, int precision);
bool parseNumber(std::string_view text, double& value);

} // namespace Steinberg
