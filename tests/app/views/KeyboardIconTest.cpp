// The keyboard icon: its tints at rest and at the peak of a glow, the frame
// by value and hover, the glow envelope on the fake clock, and the tinted
// layers where they are drawn.

#include "tests/app/views/KeyboardTestSupport.h"

using namespace keyboard_test;
using toolkit_test::HeadlessFrame;

namespace {

using KeyboardIconDraw = KeyboardFixture;

TEST(KeyboardIconTints, AlphasAtRestAndAtThePeak)
{
	EXPECT_EQ(KeyboardIcon::keyColour(0.f), CColor(0, 255, 0, 81));
	EXPECT_EQ(KeyboardIcon::keyColour(1.f), CColor(0, 255, 0, 204));
	EXPECT_EQ(KeyboardIcon::modifierColour(0.f), CColor(0, 0, 255, 81));
	EXPECT_EQ(KeyboardIcon::modifierColour(1.f), CColor(0, 0, 255, 163));
}

TEST(KeyboardIconFrame, ByValueAndHover)
{
	struct Case
	{
		float value;
		bool over;
		float strength;
	};
	KeyboardIcon icon(CRect(0, 0, 40, 12), nullptr, 1.f, nullptr);
	for (Case c : {Case{1.f, true, 1.f}, Case{1.f, false, 0.7f}, Case{0.f, true, 0.4f}, Case{0.f, false, 0.f},
	               Case{0.5f, true, 0.4f}, Case{0.51f, false, 0.7f}})
	{
		icon.setValue(c.value);
		icon.mouseOver = c.over;
		EXPECT_FLOAT_EQ(icon.frameStrength(), c.strength) << c.value << " " << c.over;
	}
	// The hover frame of an icon not open: alpha 102.
	EXPECT_EQ(QVDrawTools::alpha(CColor(255, 255, 0, 255), 0.4).alpha, 102);
}

TEST_F(KeyboardIconDraw, TheGlowRisesHoldsAndFallsInAboutTwentySevenTicks)
{
	HeadlessFrame host(200, 100);
	auto* icon = new KeyboardIcon(CRect(10, 10, 110, 40), nullptr, 1.f, &store);
	host.frame->addView(icon);
	host.render();
	EXPECT_EQ(icon->flashLevel, 0.f);

	icon->flashRequest = true;
	icon->setDirty(true);
	host.render();
	ASSERT_TRUE(icon->clickTimer);
	EXPECT_FALSE(icon->flashRequest);
	std::vector<float> levels;
	for (int tick = 0; tick < 40 && icon->clickTimer->isRunning(); ++tick)
	{
		host.loop.advance(10);
		levels.push_back(icon->flashLevel);
	}
	EXPECT_FALSE(icon->clickTimer->isRunning());
	ASSERT_GE(levels.size(), 27u);
	EXPECT_LE(levels.size(), 28u);
	EXPECT_NEAR(levels[0], 0.1f, 1e-5);
	EXPECT_EQ(levels[9], 1.f);
	for (int held = 10; held < 17; ++held)
		EXPECT_EQ(levels[held], 1.f) << held;
	EXPECT_NEAR(levels[17], 0.9f, 1e-5);
	EXPECT_EQ(levels.back(), 0.f);
}

TEST_F(KeyboardIconDraw, ASecondRequestDuringTheFallClimbsAgainFromThere)
{
	HeadlessFrame host(200, 100);
	auto* icon = new KeyboardIcon(CRect(10, 10, 110, 40), nullptr, 1.f, &store);
	host.frame->addView(icon);
	icon->flashRequest = true;
	icon->setDirty(true);
	host.render();
	for (int tick = 0; tick < 20; ++tick) // 10 up, 7 held, 3 down
		host.loop.advance(10);
	EXPECT_NEAR(icon->flashLevel, 0.7f, 1e-5);

	icon->flashRequest = true;
	icon->setDirty(true);
	host.render();
	host.loop.advance(10);
	EXPECT_NEAR(icon->flashLevel, 0.8f, 1e-5);
	host.loop.advance(20);
	EXPECT_EQ(icon->flashLevel, 1.f);
	EXPECT_EQ(icon->flashHold, 7);
}

// A request while the icon is hidden is served at its next draw.
TEST_F(KeyboardIconDraw, ARequestWhileHiddenWaitsForTheNextDraw)
{
	HeadlessFrame host(200, 100);
	auto* icon = new KeyboardIcon(CRect(10, 10, 110, 40), nullptr, 1.f, &store);
	host.frame->addView(icon);
	icon->setVisible(false);
	icon->flashRequest = true;
	host.render();
	EXPECT_TRUE(icon->flashRequest);
	EXPECT_FALSE(icon->clickTimer);
	icon->setVisible(true);
	host.render();
	EXPECT_FALSE(icon->flashRequest);
	ASSERT_TRUE(icon->clickTimer);
	EXPECT_TRUE(icon->clickTimer->isRunning());
}

// The tinted layers land on the keys of the miniature: for modifiers 0x42
// and usage 41, left Alt and right Shift blue, Esc green, the rest not.
TEST_F(KeyboardIconDraw, TheAssignedKeyAndModifiersAreTinted)
{
	const CRect place(0, 0, 400, 130);
	HeadlessFrame host(400, 130, kBlackCColor);
	auto* icon = new KeyboardIcon(place, nullptr, 1.f, &store);
	icon->keyMap = keyMapOf(0, 0x42, 41, 0);
	host.frame->addView(icon);
	auto bitmap = host.render();

	QVPathContainer& art = store.mSVG_Keyboard;
	CGraphicsTransform t;
	QVPathContainer::createTransform(&t, art.getBounds(nullptr), place, 0, 0, 3, 0, CPoint());
	auto colourOf = [&](const char* name) {
		// A point just inside the key's top-left corner, clear of its lettering.
		const CRect box = art.getLayer(name, 0)->path->getBoundingBox();
		CPoint p(box.left + box.getWidth() * 0.15, box.top + box.getHeight() * 0.2);
		t.transform(p);
		return toolkit_test::pixelAt(bitmap, int(p.x), int(p.y));
	};
	auto tint = [](CColor c) { return int(c.blue) - int(c.red); };
	auto green = [](CColor c) { return int(c.green) - int(c.red); };
	for (const char* name : {"m4", "m20"})
		EXPECT_GT(tint(colourOf(name)), 40) << name;
	EXPECT_GT(green(colourOf("k41")), 40);
	for (const char* name : {"m2", "m40", "k4", "k58", "m9"})
	{
		EXPECT_LT(std::abs(tint(colourOf(name))), 20) << name;
		EXPECT_LT(std::abs(green(colourOf(name))), 20) << name;
	}
}

} // namespace
