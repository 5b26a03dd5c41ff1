// The image cache of drawn artwork: images kept from a drawing's second
// request, bounded by the byte budget with the least recently used freed
// first, stale images given back when new ones come, and an artwork's images
// freed when its shapes change or it goes.

#include "toolkit/vector/ArtworkImageCache.h"
#include "platform/gui/CDrawContext.h"
#include "toolkit/vector/QVPathContainer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VSTGUI;

namespace {

ArtworkImageKey keyOf(double scale, CColor colour = CColor(255, 255, 255, 0))
{
	ArtworkImageKey k;
	k.scaleX = k.scaleY = scale;
	k.colour = colour;
	return k;
}

// A 64 x 64 image: 16 KiB.
ArtworkImageCache::Image imageOf(int side = 64)
{
	ArtworkImageCache::Image image;
	image.bitmap = new CBitmap(CPoint(side, side));
	return image;
}

// One square, built without a store.
class Square : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override
	{
		CGraphicsPath* path = context->createGraphicsPath();
		path->addRect(CRect(0, 0, 10, 10));
		addPath(path, CColor(200, 10, 10, 255));
	}
};

class ImageCache : public ::testing::Test
{
protected:
	void SetUp() override { cache.clear(); }
	void TearDown() override
	{
		cache.setBudget(ArtworkImageCache::kDefaultBudget);
		cache.setEnabled(true);
		cache.clear();
	}
	// Inserts and drops the caller's reference, as the drawing does.
	void insert(const void* owner, const ArtworkImageKey& key, int side = 64)
	{
		ArtworkImageCache::Image image = imageOf(side);
		cache.insert(owner, key, image);
		image.bitmap->forget();
	}
	ArtworkImageCache& cache = ArtworkImageCache::get();
	int a = 0, b = 0;
};

TEST_F(ImageCache, AdmitsADrawingOnItsSecondRequestOnly)
{
	EXPECT_FALSE(cache.admit(&a, keyOf(1)));
	EXPECT_FALSE(cache.admit(&b, keyOf(1)));
	EXPECT_FALSE(cache.admit(&a, keyOf(2)));
	EXPECT_TRUE(cache.admit(&a, keyOf(1)));
	EXPECT_FALSE(cache.admit(&a, keyOf(1))) << "the mark is used up";
	EXPECT_FALSE(cache.admit(&a, keyOf(1, CColor(1, 2, 3, 255)))) << "another tint is another image";
	cache.setEnabled(false);
	EXPECT_FALSE(cache.admit(&a, keyOf(2)));
}

TEST_F(ImageCache, FindsByOwnerAndKey)
{
	insert(&a, keyOf(1));
	EXPECT_NE(cache.find(&a, keyOf(1)), nullptr);
	EXPECT_EQ(cache.find(&b, keyOf(1)), nullptr);
	EXPECT_EQ(cache.find(&a, keyOf(1.5)), nullptr);
	EXPECT_EQ(cache.bytesInUse(), 64u * 64 * 4);
}

// A budget of three images: a fourth frees the least recently used.
TEST_F(ImageCache, StaysWithinTheBudgetFreeingTheLeastRecentlyUsed)
{
	cache.setBudget(3 * 64 * 64 * 4);
	insert(&a, keyOf(1));
	insert(&a, keyOf(2));
	insert(&a, keyOf(3));
	ASSERT_NE(cache.find(&a, keyOf(1)), nullptr); // 2 is now the oldest
	insert(&a, keyOf(4));
	EXPECT_EQ(cache.imageCount(), 3u);
	EXPECT_LE(cache.bytesInUse(), 3u * 64 * 64 * 4);
	EXPECT_EQ(cache.find(&a, keyOf(2)), nullptr);
	EXPECT_NE(cache.find(&a, keyOf(1)), nullptr);
	EXPECT_NE(cache.find(&a, keyOf(4)), nullptr);
	// An image larger than the whole budget is not kept.
	insert(&a, keyOf(5), 256);
	EXPECT_EQ(cache.find(&a, keyOf(5)), nullptr);
	EXPECT_EQ(cache.imageCount(), 3u);
	// A smaller budget frees at once.
	cache.setBudget(64 * 64 * 4);
	EXPECT_EQ(cache.imageCount(), 1u);
}

// After a resize only the new size is drawn: the old images go as soon as
// new ones are made, however much budget is left.
TEST_F(ImageCache, GivesBackStaleImagesWhenNewOnesCome)
{
	insert(&a, keyOf(1));
	for (uint64_t i = 0; i <= ArtworkImageCache::kStaleAfter; ++i)
		cache.find(&b, keyOf(2));
	insert(&b, keyOf(2));
	EXPECT_EQ(cache.find(&a, keyOf(1)), nullptr);
	EXPECT_EQ(cache.imageCount(), 1u);
}

TEST_F(ImageCache, AnArtworkForgetsItsImagesWhenItsShapesChangeOrItGoes)
{
	auto context = COffscreenContext::create(CPoint(40, 40));
	context->beginDraw();
	auto square = std::make_unique<Square>();
	square->buildPaths(context);
	for (int i = 0; i < 3; ++i)
		square->draw(context, CRect(0, 0, 20, 20), 3, CColor(255, 255, 255, 0), false, 0);
	EXPECT_EQ(cache.imageCount(), 1u);
	square->freePaths();
	EXPECT_EQ(cache.imageCount(), 0u);
	square->buildPaths(context);
	for (int i = 0; i < 3; ++i)
		square->draw(context, CRect(0, 0, 20, 20), 3, CColor(255, 255, 255, 0), false, 0);
	EXPECT_EQ(cache.imageCount(), 1u);
	square.reset();
	EXPECT_EQ(cache.imageCount(), 0u);
	EXPECT_EQ(cache.bytesInUse(), 0u);
	context->endDraw();
}

// What cannot be copied pixel for pixel is drawn as paths: a faded
// context, a turned drawing, a turned surface.
TEST_F(ImageCache, DrawsPathsWhereAnImageWouldNotMatch)
{
	auto context = COffscreenContext::create(CPoint(40, 40));
	context->beginDraw();
	Square square;
	square.buildPaths(context);
	const CColor own(255, 255, 255, 0);
	context->setGlobalAlpha(0.5f);
	for (int i = 0; i < 3; ++i)
		square.draw(context, CRect(0, 0, 20, 20), 3, own, false, 0);
	context->setGlobalAlpha(1.f);
	for (int i = 0; i < 3; ++i)
		square.draw(context, CRect(0, 0, 20, 20), 3, own, false, 0, CRect(), 30.f);
	CGraphicsTransform turn;
	turn.rotate(10);
	{
		CDrawContext::Transform t(*context, turn);
		for (int i = 0; i < 3; ++i)
			square.draw(context, CRect(0, 0, 20, 20), 3, own, false, 0);
	}
	EXPECT_EQ(cache.imageCount(), 0u);
	context->endDraw();
}

} // namespace
