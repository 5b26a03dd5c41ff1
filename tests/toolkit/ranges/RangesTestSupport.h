#pragma once
// The shared toolkit test helpers for the range tests.

#include "tests/toolkit/ToolkitTestSupport.h"

#include "platform/gui/CButtonState.h"
#include "platform/gui/CDrawContext.h"

namespace ranges_test {

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;
using toolkit_test::pixelAt;
using toolkit_test::RecordingListener;

// A fresh offscreen context for direct drawing calls.
SharedPointer<COffscreenContext> scratchContext(double width = 64, double height = 64);

inline CButtonState buttons(int32_t state = kLButton) { return CButtonState(state); }

} // namespace ranges_test
