// The application's overlays and the word mark: the logo on the dark top
// bar, the about box, the crash notice, the keyboard-transpose overlay and
// the self-test results.

#include "tests/toolkit/gallery/Gallery.h"

#include "app/views/AboutBox.h"
#include "app/views/CrashNotice.h"
#include "app/views/OX_Logo.h"
#include "app/views/TestResultView.h"
#include "app/views/Transpose.h"
#include "artwork/SVGPathView.h"
#include "toolkit/controls/QVButton.h"
#include "toolkit/views/QVPanels.h"

#include "platform/gui/CDrawContext.h"

#include <array>

using namespace VSTGUI;
using gallery::add;

namespace {

// Puts the application's overlays into the gallery, each in a fixed state. The about box and the
// transpose overlay both point at one SVGPathView that is not added to the frame here, so
// buildDrawings, their settle step, builds the two drawings they need between the test's first and
// second render. The self-test view is fed with byte records put together by row.
const CColor kTopBar(48, 48, 48);

SVGPathView& store()
{
	// Allocated once and kept until the process ends, so the artwork pointers given to the views
	// stay valid.
	static SVGPathView* s = new SVGPathView(CRect(0, 0, 1, 1), 1.f);
	return *s;
}

// The store would build the drawings on its next passes.
void buildDrawings(CView*, FakeRunLoop&)
{
	// Only serves to build the paths and is never shown, so a tiny size is enough. Both widgets
	// use this step and the test settles three times, so the two calls below must tolerate being
	// repeated.
	auto context = COffscreenContext::create(CPoint(4, 4));
	store().mSVG_ABOUT.buildGuarded(context);
	store().mSVG_KEYBOARD_TRANSPOSE.buildGuarded(context);
}

// A self-test record: name, flags, kind, value or average, limit.
std::array<uint8_t, TestResult::kSize> row(const char* name, uint8_t flags, uint16_t kind, uint32_t value)
{
	// Starts as all zeros, so a short name is padded and the bytes not written below stay 0.
	std::array<uint8_t, TestResult::kSize> b{};
	// A name of 32 characters or more fills the field and leaves no terminating zero.
	for (int i = 0; name[i] && i < 32; ++i)
		b[i] = static_cast<uint8_t>(name[i]);
	// Lowest byte first: 1234 is 0x04D2, so bytes 32 to 35 become D2, 04, 00, 00.
	for (int i = 0; i < 4; ++i)
		b[32 + i] = static_cast<uint8_t>(value >> (8 * i));
	b[45] = flags;
	b[48] = static_cast<uint8_t>(kind);
	b[52] = 9;
	return b;
}

const gallery::Family overlays(
    "Overlays",
    {
        {"OX_Logo",
         [](CFrame* f, const CRect& r, float s) {
	         // Added before the logo so that it lies behind it.
	         add(f, new QVPanel(r, kTopBar, s));
	         return add(f,
	                    new OX_Logo(QVDrawTools::getSmallerRect(r, 0.9, 0.7, 3), nullptr, fourCC("logo"), s));
         }},
        {"AboutBox",
         [](CFrame* f, const CRect& r, float s) {
	         auto* box = add(f, new AboutBox(r, nullptr, fourCC("abt"), s));
	         box->artwork = &store();
	         return box;
         },
         buildDrawings},
        {"CrashNotice", [](CFrame* f, const CRect& r,
                           float s) { return add(f, new CrashNotice(r, nullptr, fourCC("crsh"), s)); }},
        {"Transpose",
         [](CFrame* f, const CRect& r, float s) {
	         auto* t = add(f, new Transpose(r, nullptr, fourCC("TRAN"), s));
	         t->artwork = &store();
	         return t;
         },
         buildDrawings},
        {"TestResultView",
         [](CFrame* f, const CRect& r, float s) {
	         auto* v = add(f, new TestResultView(r, nullptr, fourCC("strv"), s));
	         for (const auto& b :
	              {row("Tip", 0x06, 1, 1234), row("Ring", 0x07, 1, 7), row("Pot", 0x04, 2, 512)})
		         v->addResult(b.data(), b.size());
	         return v;
         }},
    });

} // namespace
