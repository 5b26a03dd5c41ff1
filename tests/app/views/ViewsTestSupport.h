#pragma once
// What the unit view tests share beyond the toolkit's test support.

#include "tests/toolkit/ToolkitTestSupport.h"

namespace views_test {

// A press and its release at the same point: the frame routes moves to the
// pressed view until the release.
inline void click(toolkit_test::HeadlessFrame& host, VSTGUI::CPoint where, int32_t buttons = VSTGUI::kLButton)
{
	host.press(where, buttons);
	host.release(where, buttons);
}

} // namespace views_test
