#pragma once
// Shared by the overlay tests: a window with a recording view beneath the
// overlay, the artwork store with the overlays' drawings built, a recorder
// of the logo's window moves, self-test records as the unit sends them, and
// golden pictures in golden/.

#include "tests/toolkit/FontCheck.h"
#include "tests/toolkit/Printers.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include "platform/gui/CView.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SVGPathView;

namespace overlays_test {

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;
using toolkit_test::pixelAt;
using toolkit_test::RecordingListener;

// Covers the whole window under the overlay and counts the presses that
// reach it.
class Beneath : public CView
{
public:
	explicit Beneath(const CRect& r) : CView(r) {}
	CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override
	{
		++presses;
		return kMouseEventHandled;
	}
	int presses = 0;
};

enum class Overlay
{
	Logo,
	About,
	Crash,
	Transpose,
	Results
};

// Where the editor places them in a 500 x 300 window.
inline const CRect kLogoRect(20, 8, 144, 53);
inline const CRect kWindowRect(0, 0, 500, 300);
inline const CRect kCrashRect(0, 45, 500, 300);
inline const CRect kTransposeRect(0, 48.864, 500, 300);

// The overlay at its place with its tag, the store where it takes one,
// added to the frame.
CView* addOverlay(Overlay which, CFrame* frame, IControlListener* listener);

// The store with the about box's and the transpose overlay's drawings built.
SVGPathView& builtStore();

// Records the logo's window-move phases while it lives.
class MoveRecorder
{
public:
	MoveRecorder();
	~MoveRecorder();
	std::vector<int> phases;
};

// One self-test record, little-endian, as bytes 4 to 63 of report 0x9A.
struct RowBytes
{
	std::array<uint8_t, 60> bytes{};
	RowBytes& name(const std::string& text);
	RowBytes& value(uint32_t v);
	RowBytes& average(float v);
	RowBytes& limit(float v);
	RowBytes& condition(uint8_t less);
	RowBytes& flags(uint8_t f);
	RowBytes& kind(uint16_t k);
	RowBytes& range(uint16_t minimum, uint16_t maximum);
	RowBytes& decimals(uint8_t d);
};

::testing::AssertionResult matchesGolden(CBitmap* bitmap, const std::string& name);

} // namespace overlays_test
