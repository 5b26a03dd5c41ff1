// The word mark's letterforms written for the window's logo: SVGSupport (the
// logo's narrower reader) reads every figure whole, the figures make the
// layout the logo relies on, and the artwork parser reads them alike.

#include "artwork/generated/WordMarkFigures.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"
#include "toolkit/vector/QVPathContainer.h"
#include "toolkit/vector/SVGSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using namespace VSTGUI;

namespace {

constexpr uint32_t kAccent = 0xFFB380FF, kWhite = 0xFFFFFFFF;

class WordMarkFigures : public testing::Test
{
protected:
	CRect box(const char* data, bool narrowReader)
	{
		CGraphicsPath* path = context->createGraphicsPath();
		if (narrowReader)
			SVGSupport::addToPath(path, data);
		else
			QVPathContainer::addSVGPath(path, data);
		const CRect b = path->getBoundingBox();
		path->forget();
		return b;
	}

	SharedPointer<COffscreenContext> context = COffscreenContext::create(CPoint(4, 4));
};

TEST_F(WordMarkFigures, FourAccentFiguresThenTenWhite)
{
	ASSERT_EQ(std::size(art::kWordMarkFigures), 14u);
	for (size_t i = 0; i < 14; ++i)
		EXPECT_EQ(art::kWordMarkFigures[i].rgba, i < 4 ? kAccent : kWhite) << "figure " << i;
}

TEST_F(WordMarkFigures, NarrowReaderTakesEveryFigureWholeInTheLogoLayout)
{
	const double* f = art::kWordMarkFrame;
	const double width = f[2] - f[0], height = f[3] - f[1];
	EXPECT_NEAR(width / height, 2.75, 0.05);
	CRect all, accent;
	for (size_t i = 0; i < std::size(art::kWordMarkFigures); ++i)
	{
		const char* data = art::kWordMarkFigures[i].data;
		SCOPED_TRACE("figure " + std::to_string(i));
		// Points the reader stores: every pair and a slot per close.
		size_t points = 0;
		for (const char* p = data; *p; ++p)
			points += *p == ',' || *p == 'z';
		EXPECT_LE(points, SVGSupport::kMaxPoints);
		const CRect narrow = box(data, true);
		const CRect full = box(data, false);
		EXPECT_GT(narrow.getWidth(), 0);
		EXPECT_NEAR(narrow.left, full.left, 1e-6);
		EXPECT_NEAR(narrow.top, full.top, 1e-6);
		EXPECT_NEAR(narrow.right, full.right, 1e-6);
		EXPECT_NEAR(narrow.bottom, full.bottom, 1e-6);
		all = i == 0 ? narrow : QVPathContainer::combineRects(all, narrow);
		if (i < 4)
			accent = i == 0 ? narrow : QVPathContainer::combineRects(accent, narrow);
	}
	EXPECT_NEAR(all.left, f[0], 0.001);
	EXPECT_NEAR(all.top, f[1], 0.001);
	EXPECT_NEAR(all.right, f[2], 0.001);
	EXPECT_NEAR(all.bottom, f[3], 0.001);
	// The accent word sits in the left 0.41 of the width, between 0.3 and
	// 0.56 of the height.
	EXPECT_LE(accent.right, f[0] + 0.41 * width);
	EXPECT_GE(accent.top, f[1] + 0.3 * height);
	EXPECT_LE(accent.bottom, f[1] + 0.56 * height);
}

} // namespace
