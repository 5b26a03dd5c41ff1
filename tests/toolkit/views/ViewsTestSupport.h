#pragma once
// The shared toolkit test helpers for the view tests, with pictures compared
// against golden/ (NB_TOOLKIT_UPDATE_GOLDEN=1 writes them anew).

#include "tests/support/ProgramPath.h"
#include "tests/toolkit/FontCheck.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include "platform/gui/CDrawContext.h"

#include <ostream>
#include <string>

namespace VSTGUI {
inline void PrintTo(const CRect& r, std::ostream* os)
{
	*os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const CPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const CColor& c, std::ostream* os)
{
	*os << "rgba(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha)
	    << ")";
}
} // namespace VSTGUI

namespace views_test {

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;
using toolkit_test::pixelAt;

inline ::testing::AssertionResult matchesGolden(CBitmap* bitmap, const std::string& name, int tolerance = 8)
{
	return toolkit_test::matchesGolden(bitmap, test_support::programPath(NB_VIEWS_GOLDEN_DIR), name,
	                                   tolerance);
}

} // namespace views_test
