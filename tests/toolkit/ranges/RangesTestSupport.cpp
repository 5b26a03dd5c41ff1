/*
 * Gives the range tests a bare offscreen context of the requested width and height.
 */
#include "tests/toolkit/ranges/RangesTestSupport.h"

#include "platform/gui/CDrawContext.h"

namespace ranges_test {

SharedPointer<COffscreenContext> scratchContext(double width, double height)
{
	return COffscreenContext::create(CPoint(width, height));
}

} // namespace ranges_test
