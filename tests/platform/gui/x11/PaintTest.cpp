// One paint of the window's back buffer (no X server needed): the invalid
// rects drawn through a single draw context, each view drawn only where a
// rect meets it, and exactly those rects handed on to the copy to the server.
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/x11/X11Frame.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

using namespace VSTGUI;

namespace {

// Records the contexts it was drawn with, keeping each alive so that a new
// context can never reuse the address of an old one.
class ProbeView : public CView
{
public:
	using CView::CView;
	void draw(CDrawContext* context) override { contexts.push_back(shared(context)); }
	std::vector<SharedPointer<CDrawContext>> contexts;
};

struct PaintCase
{
	const char* name;
	std::vector<CRect> rects;
	// Which of the four quadrant probes the paint draws.
	std::vector<bool> drawn;
};

void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class BackBufferPaintTest : public ::testing::TestWithParam<PaintCase>
{
protected:
	void SetUp() override
	{
		frame = new CFrame(CRect(0, 0, 100, 100));
		ASSERT_TRUE(frame->open(nullptr));
		for (int i = 0; i < 4; ++i)
		{
			const double x = (i % 2) * 50, y = (i / 2) * 50;
			probes[i] = new ProbeView(CRect(x, y, x + 50, y + 50));
			frame->addView(probes[i]);
		}
		surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
	}

	void TearDown() override
	{
		cairo_surface_destroy(surface);
		frame->close();
	}

	// One paint; answers the rects handed to the copy.
	std::vector<CRect> paint(const std::vector<CRect>& rects)
	{
		std::vector<CRect> copied;
		X11::Frame::paintBackBuffer(surface, rects, *frame, [&](const CRect& r) { copied.push_back(r); });
		return copied;
	}

	CFrame* frame{nullptr};
	ProbeView* probes[4]{};
	cairo_surface_t* surface{nullptr};
};

TEST_P(BackBufferPaintTest, DrawsWhatTheRectsMeetThroughOneContextAndCopiesOnlyThem)
{
	const PaintCase& c = GetParam();
	// A change after another change: a first paint of the whole window, then
	// the case's rects.
	paint({CRect(0, 0, 100, 100)});
	for (ProbeView* p : probes)
		p->contexts.clear();

	const std::vector<CRect> copied = paint(c.rects);

	EXPECT_EQ(copied, c.rects);
	std::vector<CDrawContext*> seen;
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(!probes[i]->contexts.empty(), c.drawn[i]) << "probe " << i;
		for (auto& context : probes[i]->contexts)
			seen.push_back(context.get());
	}
	for (CDrawContext* context : seen)
		EXPECT_EQ(context, seen.front()) << "every rect of a paint is drawn through one context";
}

INSTANTIATE_TEST_SUITE_P(
    Paints, BackBufferPaintTest,
    ::testing::Values(PaintCase{"OnePixelAtTheCorner", {CRect(0, 0, 1, 1)}, {true, false, false, false}},
                      PaintCase{"TwoFarCorners",
                                {CRect(0, 0, 10, 10), CRect(90, 90, 100, 100)},
                                {true, false, false, true}},
                      PaintCase{"ThreeRectsTwoInOneProbe",
                                {CRect(60, 5, 70, 15), CRect(80, 30, 95, 40), CRect(5, 60, 10, 65)},
                                {false, true, true, false}},
                      PaintCase{"AcrossTheMiddle", {CRect(45, 45, 55, 55)}, {true, true, true, true}}),
    [](const ::testing::TestParamInfo<PaintCase>& info) { return std::string(info.param.name); });

} // namespace
