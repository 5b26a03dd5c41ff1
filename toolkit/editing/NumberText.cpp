/*
 * Clamps the decimals to 0..9, prints into the caller's buffer, then shifts the text left over the
 * sign when only zeros and points follow it.
 */
#include "toolkit/editing/NumberText.h"

#include <cstdio>
#include <cstring>

namespace QVNumberText {

void format(char* out, size_t size, double value, int decimals)
{
	if (decimals < 0)
		decimals = 0;
	if (decimals > 9)
		decimals = 9;
	std::snprintf(out, size, "%.*f", decimals, value);
	if (out[0] == '-' && std::strspn(out + 1, "0.") == std::strlen(out + 1))
		std::memmove(out, out + 1, std::strlen(out));
}

} // namespace QVNumberText
