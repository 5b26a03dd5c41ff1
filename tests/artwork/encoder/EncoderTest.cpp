// The complete encoder drawing is the base less its collar followed by the
// first knob state, shape for shape; both knob states stand on the collar
// in the base's coordinates.

#include "artwork/SVGPathView.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"
#include "tests/artwork/ArtworkProbe.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

using Encoder = arttest::StoreTest;

TEST_F(Encoder, CompleteIsTheBaseLessItsCollarThenTheFirstKnobState)
{
	const std::vector<QVPathNode>& base = built(store.mSVG_ENCODER_BASE);
	const std::vector<QVPathNode>& knob = built(store.mSVG_ENCODER_BUTTON_UP1);
	const std::vector<QVPathNode>& whole = built(store.mSVG_ENCODER_COMPLETE);
	ASSERT_EQ(base.size(), 83u);
	ASSERT_EQ(knob.size(), 139u);
	ASSERT_EQ(whole.size(), 219u);
	// Base shape 0 is the frame rectangle and shape 2 the collar.
	std::vector<const QVPathNode*> parts{&base[1]};
	for (size_t i = 3; i < base.size(); ++i)
		parts.push_back(&base[i]);
	const size_t boxShapes = parts.size();
	for (size_t i = 1; i < knob.size(); ++i)
		parts.push_back(&knob[i]);
	ASSERT_EQ(parts.size(), whole.size());
	for (size_t i = 0; i < whole.size(); ++i)
	{
		EXPECT_TRUE(arttest::sameOutline(*parts[i]->path, *whole[i].path)) << "shape " << i;
		// Only the floor shadows differ, and only in alpha.
		const CColor want = parts[i]->colour, got = whole[i].colour;
		EXPECT_TRUE(want.red == got.red && want.green == got.green && want.blue == got.blue) << "shape " << i;
		if (i >= boxShapes || want.alpha == 255)
		{
			EXPECT_EQ(got.alpha, want.alpha) << "shape " << i;
		}
	}
}

TEST_F(Encoder, BothKnobStatesStandOnTheCollarInsideTheBaseFrame)
{
	const CRect collar = built(store.mSVG_ENCODER_BASE)[2].path->getBoundingBox();
	const CRect frame = store.mSVG_ENCODER_BASE.getBounds(context);
	for (QVPathContainer* knob : {static_cast<QVPathContainer*>(&store.mSVG_ENCODER_BUTTON_UP1),
	                              static_cast<QVPathContainer*>(&store.mSVG_ENCODER_BUTTON_UP2)})
	{
		const std::vector<QVPathNode>& shapes = built(*knob);
		const CRect body = shapes[1].path->getBoundingBox();
		EXPECT_GT(body.getCenter().x, collar.left);
		EXPECT_LT(body.getCenter().x, collar.right);
		EXPECT_GT(body.bottom, collar.top);
		EXPECT_LT(body.bottom, collar.bottom);
		// One fit by the base's frame shows the whole knob.
		for (size_t i = 1; i < shapes.size(); ++i)
		{
			const CRect b = shapes[i].path->getBoundingBox();
			EXPECT_TRUE(b.left >= frame.left && b.top >= frame.top && b.right <= frame.right &&
			            b.bottom <= frame.bottom)
			    << "shape " << i;
		}
	}
}

} // namespace
