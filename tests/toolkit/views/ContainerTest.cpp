// Containers build their children on attach, rebuild them only when their
// size is set through the toolkit, scale them in place on a window resize,
// and animate a move in ten timer ticks.

#include "tests/toolkit/views/ViewsTestSupport.h"

#include "toolkit/views/QVContainer.h"
#include "toolkit/views/QVView.h"

#include <gtest/gtest.h>

using namespace views_test;

namespace {

// Tests a container whose one child takes half of its width and height, with counters for every
// build, pointer reset and attach hook. The fixture puts it in a 500 by 300 headless frame and
// renders once, so each test starts with one build already counted. The tests then change the size
// by window resize, by setViewSize or by the animation timer, and the counters together with the
// child's rect tell a rebuild from scaling in place. Time passes only when a test advances the
// window's loop.
class Child : public QVView
{
public:
	using QVView::QVView;
};

class ProbeContainer : public QVContainer
{
public:
	ProbeContainer(const CRect& rect, float scale) : QVContainer(rect, scale, nullptr, nullptr) {}

	int builds = 0, zeros = 0, manuals = 0, attachHooks = 0;
	Child* child = nullptr;

	// The child is placed by a fraction of the container's current size.
	void addChildren() override
	{
		++builds;
		// The rect starts at 0, 0 because child positions are relative to the container: a 200 by
		// 100 container gives a child of 100 by 50.
		child = new Child(CRect(0, 0, getWidth() / 2, getHeight() / 2), getScaler());
		addView(child);
	}
	void zeroPointers() override
	{
		++zeros;
		// A rebuild replaces the child, so the old pointer must not be kept past this call.
		child = nullptr;
	}
	void setupManualPages() override { ++manuals; }
	void afterAttached() override { ++attachHooks; }
};

class Container : public ::testing::Test
{
protected:
	HeadlessFrame window{500, 300};
	ProbeContainer* box = nullptr;

	void SetUp() override
	{
		box = new ProbeContainer(CRect(100, 50, 300, 150), 1.f);
		window.frame->addView(box);
		window.render();
	}
};

TEST_F(Container, AttachBuildsTheChildrenOnce)
{
	EXPECT_EQ(box->builds, 1);
	EXPECT_EQ(box->attachHooks, 1);
	EXPECT_EQ(box->manuals, 1);
	EXPECT_EQ(box->getNbViews(), 1u);
	EXPECT_EQ(box->child->getViewSize(), CRect(0, 0, 100, 50));
}

TEST_F(Container, AWindowResizeScalesInPlaceWithoutRebuilding)
{
	Child* before = box->child;
	window.resize(1000, 600);
	window.render();
	EXPECT_EQ(box->builds, 1);
	EXPECT_EQ(box->zeros, 0);
	// The window doubles from 500 by 300, so every edge of 100, 50, 300, 150 doubles too.
	EXPECT_EQ(box->getViewSize(), CRect(200, 100, 600, 300));
	ASSERT_EQ(box->getNbViews(), 1u);
	EXPECT_EQ(box->getView(0), before) << "the same child, scaled by its own size check";
	EXPECT_EQ(before->getViewSize(), CRect(0, 0, 200, 100));
}

TEST_F(Container, AToolkitSizeChangeRebuildsTheChildren)
{
	box->setViewSize(box->getViewSize(), true, true);
	EXPECT_EQ(box->builds, 1) << "the current rect neither removes nor rebuilds";
	EXPECT_EQ(box->zeros, 0);

	box->setViewSize(CRect(100, 50, 500, 250), true, false);
	EXPECT_EQ(box->builds, 2);
	EXPECT_EQ(box->zeros, 1);
	ASSERT_EQ(box->getNbViews(), 1u);
	EXPECT_EQ(box->child->getViewSize(), CRect(0, 0, 200, 100));
	EXPECT_EQ(box->designRect, CRect(100, 50, 300, 150)) << "without setDesign the design stays";

	window.resize(1000, 600);
	// The window is now at scale 2, so a rect of 400 by 200 is stored as a design of 200 by 100.
	box->setViewSize(CRect(0, 0, 400, 200), true, true);
	EXPECT_EQ(box->designRect, CRect(0, 0, 200, 100)) << "the design is the rect at scale 1";
	EXPECT_EQ(box->getMouseableArea(), CRect(0, 0, 400, 200));
}

TEST_F(Container, TheAnimationMovesInTenEqualTicksAndStops)
{
	const CRect start = box->getViewSize();
	const CRect target(150, 70, 400, 200);
	box->setTargetSize(target);
	box->startTimer();
	for (int tick = 1; tick <= 10; ++tick)
	{
		window.loop.advance(10);
		const CRect r = box->getViewSize();
		// Position and size are both interpolated from the start rect: at tick 3, left is 100 + 50
		// * 3 / 10 = 115 and width is 200 + 50 * 3 / 10 = 215.
		EXPECT_DOUBLE_EQ(r.left, start.left + (target.left - start.left) * tick / 10) << "tick " << tick;
		EXPECT_DOUBLE_EQ(r.top, start.top + (target.top - start.top) * tick / 10) << "tick " << tick;
		EXPECT_DOUBLE_EQ(r.getWidth(), start.getWidth() + (target.getWidth() - start.getWidth()) * tick / 10);
		EXPECT_DOUBLE_EQ(r.getHeight(),
		                 start.getHeight() + (target.getHeight() - start.getHeight()) * tick / 10);
	}
	EXPECT_EQ(box->getViewSize(), target);
	// One build from the attach plus one for each of the ten ticks.
	EXPECT_EQ(box->builds, 11) << "every tick rebuilds the children";
	EXPECT_EQ(box->designRect, target);
	EXPECT_FALSE(box->animTimer->isRunning());
	window.loop.advance(200);
	EXPECT_EQ(box->getViewSize(), target);
	EXPECT_EQ(box->builds, 11);
}

TEST_F(Container, AnAnimationToTheCurrentRectNeitherMovesNorRebuilds)
{
	box->setTargetSize(box->getViewSize());
	box->startTimer();
	window.loop.advance(100);
	// The steps are still counted to the end, which is what stops the timer here, though no tick
	// changes the rect.
	EXPECT_EQ(box->animStep, 10);
	EXPECT_EQ(box->builds, 1);
	EXPECT_FALSE(box->animTimer->isRunning());
}

TEST_F(Container, DimmingSetsTheChildrensAlpha)
{
	CView* child = box->getView(0);
	box->setDimmed(true);
	EXPECT_FLOAT_EQ(child->getAlphaValue(), 1.f);
	box->setDimmed(false);
	EXPECT_FLOAT_EQ(child->getAlphaValue(), 0.00001f) << "false leaves the children practically invisible";
	// A value set by hand shows whether the repeated call below writes the alpha again.
	child->setAlphaValue(0.5f);
	box->setDimmed(false);
	EXPECT_FLOAT_EQ(child->getAlphaValue(), 0.5f) << "a second false changes nothing";
}

TEST_F(Container, TheCopyHasTheSettingsButNoChildren)
{
	auto* copy = static_cast<QVContainer*>(box->newCopy());
	EXPECT_EQ(copy->getNbViews(), 0u);
	// An owner still pointing at the original would tie the copy to another view's lifetime.
	EXPECT_EQ(copy->owner, copy);
	EXPECT_EQ(copy->designRect, box->designRect);
	// The copy was never added to a frame, so the test releases it itself.
	copy->forget();
}

} // namespace
