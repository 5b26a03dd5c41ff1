#pragma once
// Readable failure messages for the GUI value types.

#include "platform/gui/CColor.h"
#include "platform/gui/CRect.h"

#include <ostream>

namespace VSTGUI {
inline void PrintTo(const CRect& r, std::ostream* os)
{
	*os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const CColor& c, std::ostream* os)
{
	*os << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha) << ")";
}
} // namespace VSTGUI
