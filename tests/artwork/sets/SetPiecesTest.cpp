// The set pieces as the store builds them: which shapes are filled with
// which gradient, the outlines the switch body fills again, and the switch
// pieces that both footswitch sets share.

#include "artwork/SVGPathView.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"
#include "tests/artwork/ArtworkProbe.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

using SetPieces = arttest::StoreTest;

// Checks both ways: a listed shape must carry exactly its gradient's name, and an unlisted one
// must have an empty name, so a gradient that slips to a neighbouring shape fails twice.
TEST_F(SetPieces, ShapesAreFilledWithTheGradientsOfTheirRows)
{
	// Shape index (from 0) -> gradient name; every other shape has none.
	const std::map<int, std::string> housing = {
	    {1, "linearGradient85665"}, {2, "radialGradient4250"}, {3, "linearGradient85669"}};
	const struct
	{
		// A reference, so the shapes checked are those of the store's own piece and not of a copy.
		QVPathContainer& piece;
		std::map<int, std::string> gradients;
	} rows[] = {
	    {store.mSVG_3BUTTON_FOOTSWITCH_BASE, housing},
	    {store.mSVG_MARSHALL_BASE, housing},
	    {store.mSVG_SWITCH_BODY,
	     {{2, "linearGradient15839"},
	      {5, "linearGradient15831"},
	      {8, "linearGradient15823"},
	      {13, "radialGradient15849"},
	      {14, "radialGradient15863"},
	      {15, "linearGradient70103"},
	      {16, "linearGradient70099"},
	      {17, "linearGradient73317"},
	      {18, "linearGradient71841"},
	      {19, "radialGradient18300"},
	      {20, "linearGradient73403"},
	      {21, "radialGradient14721"}}},
	    {store.mSVG_SWITCH_BUTTON, {{1, "linearGradient75244"}, {2, "linearGradient75248"}}},
	    {store.mSVG_NORD_TRIPLE_BASE,
	     {{1, "linearGradient4919"},
	      {2, "linearGradient7149"},
	      {3, "linearGradient9233"},
	      {4, "linearGradient10840"}}},
	    {store.mSVG_NORD_TRIPLE_UP, {{0, "radialGradient2532"}}},
	    {store.mSVG_NORD_TRIPLE_DOWN, {{0, "linearGradient19287"}, {1, "linearGradient19289"}}},
	};
	for (const auto& row : rows)
	{
		const std::vector<QVPathNode>& shapes = built(row.piece);
		// Without this a piece with no shapes would skip the loop below and pass unchecked.
		ASSERT_FALSE(shapes.empty());
		for (size_t i = 0; i < shapes.size(); ++i)
		{
			const auto want = row.gradients.find(int(i));
			// Compared as strings, by content and not by pointer. In the housing, shape 0 is not
			// in the map and must give "", while shape 1 must give "linearGradient85665".
			EXPECT_EQ(std::string(shapes[i].gradient), want == row.gradients.end() ? "" : want->second)
			    << "shape " << i;
			if (want != row.gradients.end())
			{
				// A matching name is not enough: the piece itself must also find a gradient under
				// it.
				EXPECT_NE(row.piece.getQVGradient(shapes[i].gradient), nullptr) << want->second;
			}
		}
	}
}

// The repeated outlines carry different fills: of the shaft's four shapes, 15 and 16 have
// gradients in the table above and 4 and 9 have none.
TEST_F(SetPieces, SwitchFillsItsShaftAndNutOutlinesAgain)
{
	const std::vector<QVPathNode>& body = built(store.mSVG_SWITCH_BODY);
	// Stops the test on a wrong count, since the indices below reach 20 and are not range-checked.
	ASSERT_EQ(body.size(), 22u);
	// Outline A, the shaft: rows 5, 10, 16, 17; outline B, the nut: rows 8,
	// 18, 19, 21 (indices from 0 below).
	for (const std::vector<int>& same : {std::vector<int>{4, 9, 15, 16}, std::vector<int>{7, 17, 18, 20}})
		for (int i : same)
			EXPECT_TRUE(arttest::sameOutline(*body[size_t(same[0])].path, *body[size_t(i)].path))
			    << "shape " << i;
	// Keeps the groups distinct; a comparison that accepted any two outlines would pass the loop
	// but fail here.
	EXPECT_FALSE(arttest::sameOutline(*body[4].path, *body[7].path));

	const std::vector<QVPathNode>& cap = built(store.mSVG_SWITCH_BUTTON);
	ASSERT_EQ(cap.size(), 6u);
	// Shapes 1 and 2, the cap's two gradient fills, repeat the outline of the plain shape 0.
	EXPECT_TRUE(arttest::sameOutline(*cap[0].path, *cap[1].path));
	EXPECT_TRUE(arttest::sameOutline(*cap[0].path, *cap[2].path));
}

TEST_F(SetPieces, CapSeatStandsRightOfTheBodyCentre)
{
	const CRect frame = store.mSVG_SWITCH_BODY.getBounds(context);
	const CRect seat = built(store.mSVG_SWITCH_BODY)[1].path->getBoundingBox();
	EXPECT_NEAR(seat.getCenter().x, 474.4, 1e-6);
	// Puts the frame's centre at about 474.4 - 5.6 = 468.8, so centring the cap on the body's
	// frame instead of the seat would miss by 5.6 units.
	EXPECT_NEAR(seat.getCenter().x - frame.getCenter().x, 5.6, 0.06);
	// The cap's frame is centred over the seat.
	EXPECT_NEAR(store.mSVG_SWITCH_BUTTON.getBounds(context).getCenter().x, 474.4, 0.06);
}

TEST_F(SetPieces, BothFootswitchesShareOneSwitchBodyAndCap)
{
	// Addresses are compared, so an equal but separate copy of a piece would fail.
	EXPECT_EQ(store.mTRIPLE_BUTTON_SWITCH_COMPLETE.second, &store.mSVG_SWITCH_BODY);
	EXPECT_EQ(store.mMARSHALL_COMPLETE.second, &store.mSVG_SWITCH_BODY);
	EXPECT_EQ(store.mTRIPLE_BUTTON_SWITCH_COMPLETE.third, &store.mSVG_SWITCH_BUTTON);
	EXPECT_EQ(store.mMARSHALL_COMPLETE.third, &store.mSVG_SWITCH_BUTTON);
	EXPECT_EQ(store.mSVG_NORD_TRIPLE_COMPLETE.second, &store.mSVG_NORD_TRIPLE_UP);
	EXPECT_EQ(store.mSVG_NORD_TRIPLE_COMPLETE.third, &store.mSVG_NORD_TRIPLE_DOWN);
}

} // namespace
