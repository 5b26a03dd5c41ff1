#pragma once
// What the unit view tests share beyond the toolkit's test support.

#include "tests/toolkit/ToolkitTestSupport.h"

#include "artwork/SVGPathView.h"

#include "platform/gui/CDrawContext.h"

namespace views_test {

// A press and its release at the same point: the frame routes moves to the
// pressed view until the release.
inline void click(toolkit_test::HeadlessFrame& host, VSTGUI::CPoint where, int32_t buttons = VSTGUI::kLButton)
{
	host.press(where, buttons);
	host.release(where, buttons);
}

// Every artwork built, as the store has it after its first passes.
inline void buildAll(SVGPathView& store)
{
	auto context = VSTGUI::COffscreenContext::create(VSTGUI::CPoint(4, 4));
	for (const SVGPathView::Member& m : store.members())
		m.artwork->buildPaths(context);
}

} // namespace views_test
