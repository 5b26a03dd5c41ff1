#pragma once
// The number texts of the numeric fields: "%.*f" without a minus sign on a
// value that prints as zero (-0.0000004 shows "0", not "-0").
#include <cstddef>

namespace QVNumberText {

void format(char* out, size_t size, double value, int decimals);

} // namespace QVNumberText
