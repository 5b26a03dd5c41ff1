// Building from tables when the draw context cannot make paths: nothing of
// a half-built drawing stays, and the next pass builds it whole.

#include "artwork/ArtTable.h"
#include "artwork/pedals/SVG_SOFT_POT.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

// Its own buildPaths does nothing, so whatever shapes it holds come from the art::build calls in
// the tests.
class TableArt : public QVPathContainer
{
public:
	void buildPaths(CDrawContext*) override {}
};

// The records' texts, each ending in a zero, at offsets 0, 4, 8, 29, 32 and 38.
constexpr char kText[] = "lin\0"
                         "rad\0"
                         "M 1 1 L 9 1 L 9 4 Z \0"
                         "ID\0"
                         "label\0"
                         "lin\0";
// The first number is the name's offset in kText: 0 is "lin" and 4 is "rad". Of the coordinates,
// the second is x2 and the third y1 for a linear gradient, while the third is the radius for a
// radial one.
const art::Gradient kGradients[] = {
    {0, false, 0x000000FFu, 0xFFFFFFFFu, {1, 2, 3, 4, 0}, {1, 0, 0, 1, 0, 0}},
    {4, true, 0xFF0000FFu, 0x0000FFFFu, {5, 6, 7, 0, 0}, {2, 0, 0, 3, 0, 0}},
};
// Text is again given by offset: the path reads its outline at 8, id at 29, label at 32 and
// gradient at 38. Any edit to kText shifts these numbers.
const art::Shape kShapes[] = {
    {art::Shape::kRect, art::kNoText, {0, 0, 10, 5}, 0x00000000u, art::kNoText, art::kNoText, art::kNoText},
    {art::Shape::kPath, 8, {}, 0x112233FFu, 29, 32, 38},
    {art::Shape::kEllipse, art::kNoText, {5, 2.5, 2, 1}, 0x445566FFu, art::kNoText, art::kNoText, 4},
};
const art::Drawing kDrawing{kText, kShapes, kGradients};

// The first n calls give a path and later ones null. The count lives in the caller's variable,
// which must outlive the factory and be set back to 0 before a new run.
art::PathFactory failingAt(int n, int& made)
{
	return [n, &made]() -> CGraphicsPath* { return made++ < n ? new CGraphicsPath : nullptr; };
}

TEST(ArtTable, BuildsGradientsThenShapesInOrder)
{
	TableArt artwork;
	auto context = COffscreenContext::create(CPoint(8, 8));
	art::build(artwork, context, kDrawing);
	ASSERT_EQ(artwork.getPaths().size(), 3u);
	EXPECT_EQ(artwork.getPaths()[1].colour, CColor::fromRGBA(0x112233FF));
	EXPECT_STREQ(artwork.getPaths()[1].id, "ID");
	EXPECT_STREQ(artwork.getPaths()[1].label, "label");
	EXPECT_STREQ(artwork.getPaths()[2].gradient, "rad");
	// A shape without text answers an empty string, not null.
	EXPECT_STREQ(artwork.getPaths()[0].id, "");
	const QVGradientNode* lin = artwork.getQVGradient("lin");
	ASSERT_NE(lin, nullptr);
	EXPECT_EQ(lin->kind, QVGradientNode::kLinear);
	EXPECT_FLOAT_EQ(lin->x2, 2);
	EXPECT_FLOAT_EQ(lin->y1, 3);
	const QVGradientNode* rad = artwork.getQVGradient("rad");
	ASSERT_NE(rad, nullptr);
	EXPECT_EQ(rad->kind, QVGradientNode::kRadial);
	EXPECT_FLOAT_EQ(rad->r, 7);
	EXPECT_FLOAT_EQ(rad->matrix.d, 3);
	// The first rectangle encloses the other two shapes, so it alone sets the bounds.
	const CRect frame = artwork.getBounds(context);
	EXPECT_EQ(frame, CRect(0, 0, 10, 5));

	art::build(artwork, context, kDrawing);
	EXPECT_EQ(artwork.getPaths().size(), 3u) << "a built artwork is left as it is";
}

TEST(ArtTable, FailedPathCreationLeavesTheArtworkEmptyUntilTheNextPass)
{
	// Fails in turn at the first, second and third shape, so that zero, one or two finished shapes
	// have to be discarded.
	for (int failAt = 0; failAt < 3; ++failAt)
	{
		SCOPED_TRACE(failAt);
		TableArt artwork;
		int made = 0;
		art::build(artwork, failingAt(failAt, made), kDrawing);
		EXPECT_TRUE(artwork.getPaths().empty());
		// Gradients are built before the shapes, so they too must be gone after a failure.
		EXPECT_EQ(artwork.getQVGradient("lin"), nullptr);
		EXPECT_EQ(artwork.getQVGradient("rad"), nullptr);
		EXPECT_EQ(artwork.getBounds(nullptr), CRect());

		made = 0;
		// The limit of 100 is far above the three shapes, so this pass on the same artwork cannot
		// fail.
		art::build(artwork, failingAt(100, made), kDrawing);
		EXPECT_EQ(artwork.getPaths().size(), 3u);
		EXPECT_NE(artwork.getQVGradient("rad"), nullptr);
	}
}

TEST(ArtTable, ArtworkClassWithoutContextStaysEmptyAndBuildsLater)
{
	SVG_SOFT_POT ribbon;
	ribbon.buildPaths(nullptr);
	EXPECT_TRUE(ribbon.getPaths().empty());
	// The same object is used again, which shows that the pass without a context did not mark it
	// as built.
	auto context = COffscreenContext::create(CPoint(8, 8));
	ribbon.buildPaths(context);
	EXPECT_EQ(ribbon.getPaths().size(), 11u);
}

} // namespace
