/*
 * Builds what the overlay tests run on: an overlay added to a frame, the artwork it draws from, a
 * recorder of window-move phases and the raw bytes of a self-test record. The recorder goes
 * through one file-wide pointer, which ties it to a single live instance at a time. The record
 * setters each write a fixed offset and return the record, so calls can be chained in any order,
 * and bytes not set stay zero.
 */
#include "tests/app/views/OverlaysTestSupport.h"
#include "tests/support/ProgramPath.h"

#include "app/views/AboutBox.h"
#include "app/views/CrashNotice.h"
#include "app/views/OX_Logo.h"
#include "app/views/TestResultView.h"
#include "app/views/Transpose.h"
#include "artwork/SVGPathView.h"
#include "toolkit/controls/QVButton.h"

#include "platform/gui/CDrawContext.h"

#include <cstring>

namespace overlays_test {

namespace {

// Where record finds the living recorder's vector, as the hook passes it nothing but the phase.
// Null drops the phase.
std::vector<int>* recording = nullptr;

void record(int phase)
{
	if (recording)
		recording->push_back(phase);
}

// Writes the lowest byte first: 0x1234 at 48 with width 2 gives b[48] = 0x34 and b[49] = 0x12. The
// caller keeps at + width within the 60 bytes.
void put(std::array<uint8_t, 60>& b, std::size_t at, uint32_t v, int width)
{
	for (int i = 0; i < width; ++i)
		b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Copies the float's bits instead of converting its value: 1.0f becomes 0x3F800000, which put
// stores as 00 00 80 3F.
uint32_t bitsOf(float f)
{
	uint32_t u;
	std::memcpy(&u, &f, sizeof u);
	return u;
}

} // namespace

SVGPathView& builtStore()
{
	// Runs at the first call only; later calls share the same built drawings, and the store is
	// kept until the process ends.
	static SVGPathView* store = [] {
		auto* s = new SVGPathView(CRect(0, 0, 1, 1), 1.f);
		auto context = COffscreenContext::create(CPoint(4, 4));
		s->mSVG_ABOUT.buildGuarded(context);
		s->mSVG_KEYBOARD_TRANSPOSE.buildGuarded(context);
		return s;
	}();
	return *store;
}

CView* addOverlay(Overlay which, CFrame* frame, IControlListener* listener)
{
	CView* view = nullptr;
	switch (which)
	{
	case Overlay::Logo:
		view = new OX_Logo(kLogoRect, listener, fourCC("logo"), 1.f);
		break;
	case Overlay::About:
	{
		auto* box = new AboutBox(kWindowRect, listener, fourCC("abt"), 1.f);
		box->artwork = &builtStore();
		view = box;
		break;
	}
	case Overlay::Crash:
		view = new CrashNotice(kCrashRect, listener, fourCC("crsh"), 1.f);
		break;
	case Overlay::Transpose:
	{
		auto* t = new Transpose(kTransposeRect, listener, fourCC("TRAN"), 1.f);
		t->artwork = &builtStore();
		view = t;
		break;
	}
	case Overlay::Results:
		view = new TestResultView(kWindowRect, listener, fourCC("strv"), 1.f);
		break;
	}
	// The frame owns the view from here on, so the pointer returned is only borrowed and ends with
	// the frame.
	frame->addView(view);
	return view;
}

// A second recorder made while one lives would take over its phases, and its end would unhook
// both.
MoveRecorder::MoveRecorder()
{
	recording = &phases;
	OX_Logo::setWindowMover(record);
}

MoveRecorder::~MoveRecorder()
{
	OX_Logo::setWindowMover(nullptr);
	recording = nullptr;
}

RowBytes& RowBytes::name(const std::string& text)
{
	// Clears the field first, so a shorter name leaves nothing of a longer one. Text beyond 32
	// bytes is cut, and a name of exactly 32 has no terminating zero.
	std::memset(bytes.data(), 0, 32);
	std::memcpy(bytes.data(), text.data(), std::min<std::size_t>(text.size(), 32));
	return *this;
}

RowBytes& RowBytes::value(uint32_t v)
{
	put(bytes, 32, v, 4);
	return *this;
}

RowBytes& RowBytes::average(float v)
{
	put(bytes, 36, bitsOf(v), 4);
	return *this;
}

RowBytes& RowBytes::limit(float v)
{
	put(bytes, 40, bitsOf(v), 4);
	return *this;
}

RowBytes& RowBytes::condition(uint8_t less)
{
	bytes[44] = less;
	return *this;
}

RowBytes& RowBytes::flags(uint8_t f)
{
	bytes[45] = f;
	return *this;
}

RowBytes& RowBytes::kind(uint16_t k)
{
	put(bytes, 48, k, 2);
	return *this;
}

RowBytes& RowBytes::range(uint16_t minimum, uint16_t maximum)
{
	put(bytes, 50, minimum, 2);
	put(bytes, 52, maximum, 2);
	return *this;
}

RowBytes& RowBytes::decimals(uint8_t d)
{
	bytes[54] = d;
	return *this;
}

::testing::AssertionResult matchesGolden(CBitmap* bitmap, const std::string& name)
{
	return toolkit_test::matchesGolden(bitmap, test_support::programPath(NB_APP_VIEWS_GOLDEN_DIR), name);
}

} // namespace overlays_test
