#pragma once
// A headless frame on a fake run loop for the toolkit view tests, with
// drawing into an image and golden-image comparison.

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/FakeRunLoop.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace VSTGUI {
inline void PrintTo(const CRect& r, std::ostream* os)
{
	*os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const CPoint& p, std::ostream* os)
{
	*os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const CColor& c, std::ostream* os)
{
	*os << "rgba(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha) << ")";
}
} // namespace VSTGUI

namespace views_test {

using namespace VSTGUI;

// A frame without a window whose timers run on a fake loop: the test moves
// time forward with loop.advance(ms).
class HeadlessFrame
{
public:
	HeadlessFrame(double width, double height);
	~HeadlessFrame();
	HeadlessFrame(const HeadlessFrame&) = delete;
	HeadlessFrame& operator=(const HeadlessFrame&) = delete;

	// Draws the whole frame (every view's draw pipeline runs).
	SharedPointer<CBitmap> render();
	// A window resize as the editor does it: the frame's size, then a draw.
	void resize(double width, double height);

	FakeRunLoop loop;
	CFrame* frame;
};

// Unpremultiplied colour of one pixel.
CColor pixelAt(CBitmap* bitmap, int x, int y);

// Compares with golden/<name>.png: at most a few pixels may differ by more
// than the tolerance in a channel. NB_TOOLKIT_UPDATE_GOLDEN=1 writes the
// golden instead.
::testing::AssertionResult matchesGolden(CBitmap* bitmap, const std::string& name, int tolerance = 8);

} // namespace views_test
