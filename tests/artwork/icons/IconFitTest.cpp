// Icons are fitted into their users' rectangles with kept aspect, whatever
// their unit size: what is drawn covers exactly the rectangle of the frame's
// proportions, centred. Checked on the drawn pixels, so a shape that misses
// the frame or a scale that depends on the unit size shows.

#include "tests/artwork/ContractReader.h"
#include "tests/support/ProgramPath.h"

#include "artwork/icons/SVG_CLOSE_ICON.h"
#include "artwork/icons/SVG_COG.h"
#include "artwork/icons/SVG_LOAD_PRESET.h"
#include "artwork/icons/SVG_PDF_MANUAL.h"
#include "artwork/icons/SVG_POL_REVERSED.h"
#include "artwork/icons/SVG_USB_SYM.h"
#include "artwork/icons/SVG_WAND.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

using namespace VSTGUI;

namespace {

const CColor kOwnColours(255, 255, 255, 0);
// Fills are sampled at pixel centres, so a pointed extreme may stop a pixel
// short of the edge that a flat one reaches.
constexpr double kEdge = 1.5;

// The box of the pixels that got any paint, in pixel edges.
struct PixelBox
{
	int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

PixelBox drawnBox(CBitmap* bitmap)
{
	PixelBox b;
	for (int y = 0; y < int(bitmap->getHeight()); ++y)
		for (int x = 0; x < int(bitmap->getWidth()); ++x)
			if (bitmap->getPixel(x, y) >> 24)
			{
				b.left = std::min(b.left, x);
				b.top = std::min(b.top, y);
				b.right = std::max(b.right, x + 1);
				b.bottom = std::max(b.bottom, y + 1);
			}
	return b;
}

SharedPointer<COffscreenContext> drawInto(QVPathContainer& art, int size, CColor colour = kOwnColours,
                                          int mode = 0)
{
	auto context = COffscreenContext::create(CPoint(size, size));
	if (!context)
		return context;
	art.getBounds(context);
	context->beginDraw();
	art.draw(context, CRect(0, 0, size, size), 3, colour, false, mode);
	context->endDraw();
	return context;
}

// The frame's width and height as the contract gives them.
std::pair<double, double> contractAspect(const std::string& cls)
{
	for (const artcontract::Record& r :
	     artcontract::readContractFolder(test_support::programPath(NB_ARTWORK_DIR) / "contract"))
		if (r.kind == "aspect" && r.cls == cls)
			return {r.number(0), r.number(1)};
	ADD_FAILURE() << "no aspect record for " << cls;
	return {1, 1};
}

struct FitCase
{
	const char* cls;
	std::function<std::unique_ptr<QVPathContainer>()> make;
};

template <class T>
std::unique_ptr<QVPathContainer> make()
{
	return std::make_unique<T>();
}

// Square, wide and tall frames from 1.53 to 470.78 units across.
const FitCase kFitCases[] = {
    {"SVG_CLOSE_ICON", make<SVG_CLOSE_ICON>},
    {"SVG_COG", make<SVG_COG>},
    {"SVG_WAND", make<SVG_WAND>},
    {"SVG_USB_SYM", make<SVG_USB_SYM>},
    {"SVG_PDF_MANUAL", make<SVG_PDF_MANUAL>},
    {"SVG_POL_REVERSED", make<SVG_POL_REVERSED>},
};

TEST(ArtworkIconsB, EachIconCoversItsKeptAspectRectangleCentredInASquare)
{
	for (const FitCase& fc : kFitCases)
		for (int size : {20, 37, 60})
		{
			SCOPED_TRACE(std::string(fc.cls) + " in " + std::to_string(size) + " px");
			const auto [w, h] = contractAspect(fc.cls);
			const double scale = std::min(size / w, size / h);
			const double left = (size - w * scale) / 2, top = (size - h * scale) / 2;
			auto icon = fc.make();
			auto context = drawInto(*icon, size);
			ASSERT_TRUE(context);
			const PixelBox got = drawnBox(context->getBitmap());
			EXPECT_NEAR(got.left, left, kEdge);
			EXPECT_NEAR(got.top, top, kEdge);
			EXPECT_NEAR(got.right, left + w * scale, kEdge);
			EXPECT_NEAR(got.bottom, top + h * scale, kEdge);
		}
}

TEST(ArtworkIconsB, TinyCloseIconAndHugeCogFillEqualSquaresAlike)
{
	for (int size : {20, 37, 60, 200})
	{
		SCOPED_TRACE(std::to_string(size) + " px");
		SVG_CLOSE_ICON cross;
		SVG_COG cog;
		auto a = drawInto(cross, size);
		auto b = drawInto(cog, size);
		ASSERT_TRUE(a && b);
		const PixelBox x = drawnBox(a->getBitmap()), y = drawnBox(b->getBitmap());
		EXPECT_NEAR(x.left, y.left, kEdge);
		EXPECT_NEAR(x.top, y.top, kEdge);
		EXPECT_NEAR(x.right, y.right, kEdge);
		EXPECT_NEAR(x.bottom, y.bottom, kEdge);
		EXPECT_NEAR(y.right - y.left, size, kEdge);
		EXPECT_NEAR(y.bottom - y.top, size, kEdge);
	}
}

// The load icon's first shape is its black base: a caller colour in mode 0
// lands there only, in mode 2 on every shape.
TEST(ArtworkIconsB, LoadIconCallerColourTakesTheBaseInModeZeroAndEveryShapeInModeTwo)
{
	constexpr int kSize = 315; // 10 pixels per unit across the 31.49-unit frame
	const CColor blue(0, 0, 255, 255);
	const uint32_t kBlue = 0xFF0000FFu, kPaleGreen = 0xFFE0F5E2u, kBlack = 0xFF000000u;
	struct Probe
	{
		int mode;
		CColor colour;
		uint32_t base, arrow;
	};
	const Probe probes[] = {
	    {0, kOwnColours, kBlack, kPaleGreen}, {0, blue, kBlue, kPaleGreen}, {2, blue, kBlue, kBlue}};
	for (const Probe& p : probes)
	{
		SCOPED_TRACE("mode " + std::to_string(p.mode));
		SVG_LOAD_PRESET icon;
		auto context = drawInto(icon, kSize, p.colour, p.mode);
		ASSERT_TRUE(context);
		const double scale = kSize / 31.49, top = (kSize - 29.88 * scale) / 2;
		// The base's rim beside the slab's face, and the middle of the arrow's head.
		auto at = [&](double x, double y) {
			return context->getBitmap()->getPixel(int(x * scale), int(top + y * scale));
		};
		EXPECT_EQ(at(0.4, 18.0), p.base);
		EXPECT_EQ(at(15.745, 6.0), p.arrow);
	}
}

} // namespace
