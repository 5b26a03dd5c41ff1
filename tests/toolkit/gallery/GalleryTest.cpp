// Places every registered toolkit widget in a headless frame, checks that
// each one draws in its cell, and writes toolkit-gallery.png (and the same
// window at 1.5 and 2 times its size) into the build folder to look at.

#include "tests/toolkit/gallery/Gallery.h"
#include "tests/support/ProgramPath.h"

#include "toolkit/views/QVTextLabel.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/RunLoop.h"
#include "platform/gui/ViewSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace VSTGUI;

namespace {

// Lays the registered widgets out on a grid of cells, builds them in a headless frame and counts
// the pixels each one changes in its area. The test first assigns cells, then creates the frame
// under a fake run loop, adds a caption and a widget for each entry, renders, lets the widgets
// settle and renders again. That picture is checked and saved. The frame is then enlarged twice,
// and those pictures are only saved for viewing.
constexpr int kColumns = 4;
constexpr double kCellWidth = 200;
constexpr double kCellHeight = 110;
constexpr double kCaption = 18;
constexpr double kPad = 8;
const CColor kBackground(225, 228, 232);

SharedPointer<CBitmap> render(CFrame* frame)
{
	// Takes the frame's present size, so the bitmap grows along with the frame.
	const CRect r = frame->getViewSize();
	auto context = COffscreenContext::create(CPoint(r.getWidth(), r.getHeight()));
	context->beginDraw();
	frame->platformDrawRect(context, r);
	context->endDraw();
	return shared(context->getBitmap());
}

int differingPixels(CBitmap* image, const CRect& area)
{
	// Packed as opaque alpha, red, green, blue: 225, 228, 232 gives 0xFFE1E4E8. Pixels are
	// compared exactly, so the faintest tint counts as drawn.
	const uint32_t back = 0xFF000000u | (kBackground.red << 16) | (kBackground.green << 8) | kBackground.blue;
	int n = 0;
	for (int y = int(area.top); y < int(area.bottom); ++y)
		for (int x = int(area.left); x < int(area.right); ++x)
			if (image->getPixel(x, y) != back)
				++n;
	return n;
}

TEST(Gallery, EveryWidgetDrawsInItsCell)
{
	const auto& all = gallery::entries();
	// With no registered widgets the loops below would check nothing and the test would pass.
	ASSERT_FALSE(all.empty());
	// Each widget takes the first free place, in reading order, where its
	// cells fit.
	std::vector<std::vector<bool>> taken;
	std::vector<CPoint> origins; // column and row of each widget
	for (const gallery::Entry& e : all)
	{
		// A widget wider than the grid is cut to its four columns, as it would otherwise index
		// past the end of a row.
		const int w = std::min(e.widget.columns, kColumns), h = e.widget.rows;
		auto fits = [&](int col, int row) {
			for (int r = row; r < row + h; ++r)
				for (int c = col; c < col + w; ++c)
					if (r < int(taken.size()) && taken[r][c])
						return false;
			return true;
		};
		int col = 0, row = 0;
		// Tries columns from left to right while the width still fits. At width 2 these are 0, 1
		// and 2; at 3 the sum is 5, more than 4, and the search moves to the next row.
		while (!fits(col, row))
			if (++col + w > kColumns)
			{
				col = 0;
				++row;
			}
		if (int(taken.size()) < row + h)
			taken.resize(row + h, std::vector<bool>(kColumns, false));
		for (int r = row; r < row + h; ++r)
			for (int c = col; c < col + w; ++c)
				taken[r][c] = true;
		origins.emplace_back(col, row);
	}
	const int rows = int(taken.size());

	FakeRunLoop loop;
	// Set before the frame and its views exist, so that they find the fake loop from the start.
	RunLoop::set(&loop);
	CFrame* frame = new CFrame(CRect(0, 0, kColumns * kCellWidth, rows * kCellHeight));
	frame->open(nullptr);
	frame->setBackgroundColor(kBackground);

	struct Placed
	{
		const gallery::Entry* entry;
		CView* view;
		CRect area;
	};
	std::vector<Placed> placed;
	for (size_t i = 0; i < all.size(); ++i)
	{
		const double x = origins[i].x * kCellWidth;
		const double y = origins[i].y * kCellHeight;
		const double right = x + std::min(all[i].widget.columns, kColumns) * kCellWidth;
		const double bottom = y + all[i].widget.rows * kCellHeight;
		const std::string caption = all[i].family + ": " + all[i].widget.name;
		auto* label = new QVTextLabel(CRect(x + 2, y + 2, right - 2, y + kCaption), caption.c_str(), 11, 1.f,
		                              false, CColor(40, 40, 40));
		label->setHoriAlign(kLeftText);
		frame->addView(label);
		// Begins below the caption, so the caption's own pixels are not counted. The cell at the
		// origin gives 8, 22 to 192, 102, which is 184 x 80.
		const CRect area(x + kPad, y + kCaption + 4, right - kPad, bottom - kPad);
		placed.push_back({&all[i], all[i].widget.build(frame, area, 1.f), area});
	}

	auto settle = [&] {
		// The views are drawn once before the settle steps run, and the second render shows what
		// those steps changed.
		render(frame);
		for (const Placed& p : placed)
			if (p.entry->widget.settle)
				p.entry->widget.settle(p.view, loop);
		return render(frame);
	};
	auto image = settle();
	ASSERT_TRUE(image);

	const std::string folder = test_support::programPath(NB_GALLERY_DIR).string();
	EXPECT_TRUE(writeBitmapToPng(image, folder + "/toolkit-gallery.png"));
	for (const Placed& p : placed)
	{
		const int drawn = differingPixels(image, p.area);
		if (p.entry->widget.invisible)
			EXPECT_EQ(drawn, 0) << p.entry->widget.name << " is meant to be invisible";
		else
			EXPECT_GT(drawn, 0) << p.entry->widget.name << " drew nothing in its cell";
	}

	// The same window enlarged: every widget follows by itself.
	frame->setSize(kColumns * kCellWidth * 1.5, rows * kCellHeight * 1.5);
	render(frame);
	EXPECT_TRUE(writeBitmapToPng(settle(), folder + "/toolkit-gallery-x1.5.png"));
	// Reckoned from the original size and not from the 1.5 picture. The stored areas are in
	// unscaled coordinates, so they could not be used for pixel counts here.
	frame->setSize(kColumns * kCellWidth * 2, rows * kCellHeight * 2);
	render(frame);
	EXPECT_TRUE(writeBitmapToPng(settle(), folder + "/toolkit-gallery-x2.png"));

	// Closed while the fake loop is still set, the reverse of the order at the start.
	frame->close();
	RunLoop::release(&loop);
}

} // namespace
