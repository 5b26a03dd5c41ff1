// The artwork store: its members, its sets, its build order and the rule of
// one build per drawing pass, wanted artwork first.

#include "artwork/SVGPathView.h"
#include "platform/gui/CDrawContext.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;

namespace {

// Drives the store by hand, without a frame: each call of pass() is one drawing pass, and the
// difference in built members tells what it did. The context stays between beginDraw and endDraw
// for the whole test.
class Store : public ::testing::Test
{
protected:
	Store() : store(CRect(0, 0, 1, 1), 1), context(COffscreenContext::create(CPoint(64, 64)))
	{
		context->beginDraw();
	}
	~Store() override { context->endDraw(); }

	// One drawing pass of the store; answers the member built by it.
	std::string pass()
	{
		// Compares the names before and after. The answer is empty when nothing new was built, and
		// only the first name in alphabetical order if there were several.
		std::set<std::string> before = built();
		store.drawImage(context);
		for (const std::string& name : built())
			if (!before.count(name))
				return name;
		return "";
	}

	std::set<std::string> built()
	{
		// Keyed by member name, since the two manuals share a class name. Composed sets fail the
		// cast and are not counted, only their parts are.
		std::set<std::string> names;
		for (const SVGPathView::Member& m : store.members())
			if (auto* c = dynamic_cast<QVPathContainer*>(m.artwork); c && c->isBuilt())
				names.insert(m.memberName);
		return names;
	}

	// What a view does with an artwork it wants: draw it (and find nothing).
	void want(QV_SVG_BaseObject& artwork)
	{
		// The artwork is not built yet, so draw answers false; the attempt itself is what marks it
		// as wanted for the next pass.
		EXPECT_FALSE(artwork.draw(context, CRect(0, 0, 10, 10), 3, CColor(255, 255, 255, 0), false, 0));
	}

	SVGPathView store;
	SharedPointer<COffscreenContext> context;
};

TEST_F(Store, MembersInDeclarationOrderAndTheBuildRounds)
{
	const auto members = store.members();
	ASSERT_EQ(members.size(), 101u);
	EXPECT_STREQ(members.front().className, "SVG_Footswitch");
	EXPECT_STREQ(members.back().className, "SVG_CC_ICON");
	std::vector<QV_SVG_BaseObject*> manuals;
	for (const auto& m : members)
		if (std::string(m.className) == "SVG_PDF_MANUAL")
			manuals.push_back(m.artwork);
	ASSERT_EQ(manuals.size(), 2u);
	EXPECT_EQ(manuals[0], &store.mSVG_PDF_MANUAL);
	EXPECT_EQ(manuals[1], &store.mSVG_PDF_MANUAL2);

	const auto& order = store.getBuildOrder();
	// 90 plain drawings and the three sets at 29 to 31. The sets' parts are no entries of their
	// own, and the state icon has no place at all.
	ASSERT_EQ(order.size(), 93u);
	EXPECT_EQ(order[0], &store.mSVG_HH_BODY);
	EXPECT_EQ(order[29], &store.mSVG_NORD_TRIPLE_COMPLETE);
	EXPECT_EQ(order[30], &store.mTRIPLE_BUTTON_SWITCH_COMPLETE);
	EXPECT_EQ(order[31], &store.mMARSHALL_COMPLETE);
	EXPECT_EQ(order[92], &store.mSVG_CC_ICON);
	for (QV_SVG_BaseObject* a : order)
		EXPECT_NE(a, &store.mSVG_STATE);
}

TEST_F(Store, SetsShareTheirPartsWithTheStore)
{
	// The sets point at the store's own members, so the switch body and button, used by two sets,
	// need building only once.
	const auto& triple = store.mTRIPLE_BUTTON_SWITCH_COMPLETE.getParts();
	ASSERT_EQ(triple.size(), 3u);
	EXPECT_EQ(triple[0], &store.mSVG_3BUTTON_FOOTSWITCH_BASE);
	EXPECT_EQ(triple[1], &store.mSVG_SWITCH_BODY);
	EXPECT_EQ(triple[2], &store.mSVG_SWITCH_BUTTON);
	EXPECT_EQ(store.mMARSHALL_COMPLETE.base, &store.mSVG_MARSHALL_BASE);
	EXPECT_EQ(store.mMARSHALL_COMPLETE.second, &store.mSVG_SWITCH_BODY);
	EXPECT_EQ(store.mMARSHALL_COMPLETE.third, &store.mSVG_SWITCH_BUTTON);
	EXPECT_EQ(store.mSVG_NORD_TRIPLE_COMPLETE.third, &store.mSVG_NORD_TRIPLE_DOWN);
	EXPECT_EQ(store.mSVG_NORD_TRIPLE_COMPLETE.switchState[2], 0.f);
}

TEST_F(Store, OnePerPassInBuildOrder)
{
	EXPECT_EQ(pass(), "mSVG_HH_BODY");
	EXPECT_TRUE(store.isDirty());
	EXPECT_EQ(pass(), "mSVG_HH_ARM");
	EXPECT_EQ(pass(), "mSVG_EXP_BODY");
}

TEST_F(Store, WantedArtworkGoesFirstInBuildOrder)
{
	// Asked for in the reverse of their build order, to show that the order of the requests does
	// not matter.
	want(store.mSVG_WAND);
	want(store.mSVG_JACK);
	EXPECT_EQ(pass(), "mSVG_JACK");
	EXPECT_EQ(pass(), "mSVG_WAND");
	EXPECT_EQ(pass(), "mSVG_HH_BODY");
}

TEST_F(Store, WantedPartIsBuiltWhenTheWalkReachesItsSet)
{
	// The part is reached through its set at place 29, yet goes ahead of the unwanted first entry.
	want(store.mSVG_NORD_TRIPLE_DOWN);
	EXPECT_EQ(pass(), "mSVG_NORD_TRIPLE_DOWN");
	EXPECT_EQ(pass(), "mSVG_HH_BODY");
}

TEST_F(Store, DrawingAnUnbuiltSetRequestsNothing)
{
	// An unbuilt set returns false without passing the wish on to its parts, so the next pass
	// starts at the front as usual.
	want(store.mMARSHALL_COMPLETE);
	EXPECT_FALSE(store.mSVG_MARSHALL_BASE.isRequested());
	EXPECT_EQ(pass(), "mSVG_HH_BODY");
}

TEST_F(Store, TheFirstManualDoesNotBuildTheSecond)
{
	want(store.mSVG_PDF_MANUAL);
	EXPECT_EQ(pass(), "mSVG_PDF_MANUAL");
	EXPECT_FALSE(store.mSVG_PDF_MANUAL2.isBuilt());
}

TEST_F(Store, RoundsEndWithEverythingButTheStateIcon)
{
	// A member a view built through drawLayer is skipped.
	store.mSVG_HH_ARM.buildGuarded(context);
	// The cap ends the loop should allBuilt never be set.
	int passes = 0;
	while (!store.allBuilt && passes < 500)
	{
		store.drawImage(context);
		++passes;
	}
	// 89 plain places left, 3 + 3 + 1 set parts (two are shared), then the
	// pass that finds nothing.
	EXPECT_EQ(passes, 89 + 7 + 1);
	EXPECT_FALSE(store.isDirty());
	// One built by hand, 89 plain ones and 7 parts. With the three sets and the state icon that
	// makes the 101 members.
	EXPECT_EQ(built().size(), 97u);
	EXPECT_FALSE(store.mSVG_STATE.isBuilt());
	// Even a request does not get it built, as the passes only walk the build order.
	want(store.mSVG_STATE);
	store.drawImage(context);
	EXPECT_FALSE(store.mSVG_STATE.isBuilt());
}

TEST(StoreFrame, KeepsRedrawingItselfUntilDone)
{
	HeadlessFrame h(50, 50);
	// Allocated with new because the frame takes over the view.
	auto* store = new SVGPathView(CRect(0, 0, 1, 1), 1);
	h.frame->addView(store);
	int passes = 0;
	while (!store->allBuilt && passes < 500)
	{
		// Every pass after the first must find the store still dirty from the one before, or a
		// real frame would stop redrawing it.
		EXPECT_TRUE(passes == 0 || store->isDirty());
		h.render();
		++passes;
	}
	// One more than in the test above, where a member was built beforehand: 90 + 7 + 1.
	EXPECT_EQ(passes, 98);
}

} // namespace
