#pragma once
// The shared toolkit test helpers and a small test artwork (an ellipse, a
// layer and a gradient) for the vector-drawn controls and the tile selector.

#include "tests/toolkit/ToolkitTestSupport.h"

#include "toolkit/vector/QVPathContainer.h"

#include "platform/gui/CButtonState.h"
#include "platform/gui/CDrawContext.h"

namespace svgcontrols_test {

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;
using toolkit_test::pixelAt;
using toolkit_test::RecordingListener;

// A blue disc over the whole frame (0, 0)-(100, 100), a red square layer
// "DOT" in its middle, and a gradient-filled bar along the bottom.
class TestArtwork : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
	int builds = 0;
};

// A fresh offscreen context for direct drawing calls.
inline SharedPointer<COffscreenContext> scratchContext(double width = 64, double height = 64)
{
	return COffscreenContext::create(CPoint(width, height));
}

inline CButtonState buttons(int32_t state = kLButton) { return CButtonState(state); }

} // namespace svgcontrols_test
