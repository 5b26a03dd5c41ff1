// The jack view: its flash, the socket face drawn once and reused, the
// select report with the diagnostic tooltip, and the redraws until the
// pedal's artwork is built.

#include "app/views/OndixJack.h"

#include "artwork/SVGPathView.h"
#include "core/state/SharedState.h"
#include "toolkit/controls/QVButton.h"
#include "toolkit/vector/ArtworkImageCache.h"
#include "toolkit/views/QVTipMan.h"

#include "tests/app/views/ViewsTestSupport.h"

#include "platform/gui/CDrawContext.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VSTGUI;
using namespace toolkit_test;
using views_test::buildAll;
using views_test::click;

namespace {

class JackView : public ::testing::Test
{
protected:
	void SetUp() override
	{
		oxuf.numOpened = 1;
		jack = new OndixJack(CRect(20, 10, 140, 90), &listener, fourCC("j2"), 1.f);
		host.frame->addView(jack);
	}
	void TearDown() override { oxuf.numOpened = 0; }

	// The flash level after each timer firing until the timer stops.
	std::vector<float> flashLevels()
	{
		std::vector<float> levels;
		for (int i = 0; i < 20 && jack->flashTimer->isRunning(); ++i)
		{
			host.loop.advance(jack->flashTimer->getFireTime());
			levels.push_back(jack->flashLevel);
		}
		return levels;
	}

	// What the tick's idle invalidates, left invalid for the next paint.
	std::vector<CRect> invalidated()
	{
		host.frame->idle();
		std::vector<CRect> rects = host.frame->takeInvalidRects();
		for (const CRect& r : rects)
			host.frame->invalidRect(r);
		return rects;
	}

	// A move repainted only the pedal's moving pieces (moved), and the
	// window then shows what a whole drawing shows.
	void expectMovingPiecesShownExactly(const std::vector<CRect>& moved)
	{
		ASSERT_FALSE(moved.empty());
		const CRect pedal = OndixJack::pedalRect(jack->getViewSize(), jack->pedalType);
		for (const CRect& r : moved)
		{
			EXPECT_NE(r, jack->getViewSize());
			EXPECT_TRUE(r.rectOverlap(pedal));
		}
		CBitmap* shown = host.paint();
		SharedPointer<CBitmap> whole = host.render();
		for (int y = 0; y < 100; ++y)
			for (int x = 0; x < 200; ++x)
				ASSERT_EQ(pixelAt(shown, x, y), pixelAt(whole, x, y)) << x << ", " << y;
	}

	HeadlessFrame host{200, 100};
	RecordingListener listener;
	OndixJack* jack = nullptr;
};

TEST_F(JackView, FlashStartsAtTheNextDrawAndFadesInTwentyMillisecondSteps)
{
	jack->flashRequest = true;
	host.render();
	EXPECT_FALSE(jack->flashRequest);
	EXPECT_EQ(jack->flashLevel, 1.f);
	ASSERT_NE(jack->flashTimer, nullptr);
	EXPECT_EQ(jack->flashTimer->getFireTime(), 125u);
	EXPECT_EQ(host.loop.advance(124), 0) << "the first step waits 125 ms";
	host.loop.advance(1);
	EXPECT_NEAR(jack->flashLevel, 0.8f, 1e-6);

	const std::vector<float> levels = flashLevels();
	ASSERT_EQ(levels.size(), 5u);
	const float expected[] = {0.6f, 0.4f, 0.2f, 0.f, 0.f};
	for (size_t i = 0; i < levels.size(); ++i)
		EXPECT_NEAR(levels[i], expected[i], 1e-6) << "step " << i;
	EXPECT_EQ(jack->flashLevel, 0.f);
	EXPECT_FALSE(jack->flashTimer->isRunning());
	EXPECT_EQ(jack->flashTimer->getFireTime(), 20u);

	// A new request restarts at full level and at the long first step.
	jack->flashRequest = true;
	host.render();
	EXPECT_EQ(jack->flashLevel, 1.f);
	EXPECT_EQ(jack->flashTimer->getFireTime(), 125u);
	EXPECT_TRUE(jack->flashTimer->isRunning());
}

// Events every tick while the pedal sends: a flash asked while the jack is
// lit at full level repaints nothing and waits its first step anew; once
// it fades, a new flash lights the whole jack again; a move of the pedal
// repaints its moving arm only, and the window shows what a full drawing
// shows.
TEST_F(JackView, FlashAskedWhileLitRepaintsNothingAndLastsLonger)
{
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	buildAll(store);
	jack->artwork = &store;
	jack->pedalPresent = true;
	jack->pedalType = DrawPedals::kSustain;
	host.paint();
	auto ask = [&] {
		jack->flashRequest = true;
		jack->setDirty(true);
	};

	ask();
	EXPECT_EQ(invalidated(), std::vector<CRect>{jack->getViewSize()});
	host.paint();
	EXPECT_EQ(jack->flashLevel, 1.f);
	for (int tick = 0; tick < 3; ++tick)
	{
		EXPECT_EQ(host.loop.advance(100), 0);
		ask();
		EXPECT_TRUE(invalidated().empty()) << "tick " << tick;
		EXPECT_FALSE(jack->flashRequest);
		host.paint();
	}
	EXPECT_EQ(host.loop.advance(124), 0) << "lit 125 ms after the last request";
	EXPECT_EQ(host.loop.advance(1), 1);
	EXPECT_NEAR(jack->flashLevel, 0.8f, 1e-6);
	EXPECT_EQ(invalidated(), std::vector<CRect>{jack->getViewSize()});
	host.paint();
	ask();
	EXPECT_EQ(invalidated(), std::vector<CRect>{jack->getViewSize()}) << "lit again from a fading level";
	host.paint();

	jack->positions[0] = 1.f;
	ask();
	expectMovingPiecesShownExactly(invalidated());
}

// A pedal streaming slow steps into the small drawing: a step that moves no
// point of it half a pixel repaints nothing, and such steps add up until
// they show; then only the moving pieces are repainted, and the window
// shows the drawing of the latest positions exactly. A position the kind
// does not draw, or a switch step that stays on one side of half way,
// repaints nothing either.
TEST_F(JackView, PedalStepsRepaintOnlyOnceTheyMoveAPixel)
{
	// Drawn from paths every time: a cached image matches them only up to
	// the rounding of the blending.
	struct CacheOff
	{
		CacheOff() { ArtworkImageCache::get().setEnabled(false); }
		~CacheOff() { ArtworkImageCache::get().setEnabled(true); }
	} cacheOff;
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	buildAll(store);
	const PedalArt art = PedalArt::of(store);
	jack->artwork = &store;
	jack->pedalPresent = true;
	auto step = [&](float p0, float p1) {
		jack->positions[0] = p0;
		jack->positions[1] = p1;
		jack->setDirty(true);
		return invalidated();
	};

	for (int kind : {DrawPedals::kExpression, DrawPedals::kSustain, DrawPedals::kHiHat, DrawPedals::kRibbon})
	{
		SCOPED_TRACE(kind);
		jack->pedalType = static_cast<uint8_t>(kind);
		EXPECT_EQ(step(0.5f, 0.f), std::vector<CRect>{jack->getViewSize()}) << "a new kind";
		host.paint();
		const float low[3] = {0, 0, 0}, high[3] = {1, 1, 1};
		const double travel =
		    DrawPedals::largestMove(art, OndixJack::pedalRect(jack->getViewSize(), kind), kind, low, high);
		ASSERT_GT(travel, 2.) << "a full sweep moves the drawing by pixels";
		// A fifth of a pixel each.
		const float fifth = static_cast<float>(0.2 / travel);
		EXPECT_TRUE(step(0.5f + fifth, 0.f).empty());
		host.paint();
		EXPECT_TRUE(step(0.5f + 2 * fifth, 0.f).empty()) << "two fifths since the shown step";
		host.paint();
		EXPECT_TRUE(step(0.5f + 2 * fifth, 1.f).empty()) << "a position the kind does not draw";
		host.paint();
		expectMovingPiecesShownExactly(step(0.5f + 3 * fifth, 1.f));
	}

	jack->pedalType = DrawPedals::kFootswitch;
	EXPECT_EQ(step(0.2f, 0.2f), std::vector<CRect>{jack->getViewSize()}) << "a new kind";
	host.paint();
	EXPECT_TRUE(step(0.4f, 0.3f).empty()) << "both pads still up";
	host.paint();
	expectMovingPiecesShownExactly(step(0.6f, 0.3f));
}

TEST_F(JackView, FlashWaitsWhileNoUnitIsOpen)
{
	oxuf.numOpened = 0;
	jack->flashRequest = true;
	auto image = host.render();
	EXPECT_TRUE(jack->flashRequest);
	EXPECT_EQ(jack->flashTimer, nullptr);
	EXPECT_EQ(pixelAt(image, 80, 50), kWhiteCColor) << "nothing drawn at all";

	oxuf.numOpened = 2;
	host.render();
	EXPECT_FALSE(jack->flashRequest);
	EXPECT_EQ(jack->flashLevel, 1.f);
}

TEST_F(JackView, SocketFaceIsDrawnOnceAndRemadeAfterAHoverChangeOrResize)
{
	host.render();
	CBitmap* face = jack->cache;
	ASSERT_NE(face, nullptr);
	host.render();
	host.render();
	EXPECT_EQ(jack->cache, face) << "reused on every redraw";

	CPoint inside(80, 50);
	jack->onMouseEntered(inside, CButtonState());
	EXPECT_TRUE(jack->mouseOver);
	EXPECT_EQ(jack->cache, nullptr);
	host.render();
	EXPECT_NE(jack->cache, nullptr);

	// During a live resize the face is drawn flat and not kept.
	host.frame->setSize(300, 150);
	host.render();
	EXPECT_TRUE(jack->resizing);
	EXPECT_EQ(jack->cache, nullptr);
	host.render();
	EXPECT_FALSE(jack->resizing);
	EXPECT_NE(jack->cache, nullptr);
}

TEST_F(JackView, HighlightShowsSelectionAndHover)
{
	// Through the socket's translucent face, on a black frame: brighter when
	// hovered (0.1), more when selected (0.15), most when both (0.25).
	host.frame->setBackgroundColor(kBlackCColor);
	const CPoint centre(80, 50), outside(0, 0);
	auto level = [&](bool selected, bool hover) {
		jack->selected = selected;
		CPoint p = hover ? centre : outside;
		if (hover)
			jack->onMouseEntered(p, CButtonState());
		else
			jack->onMouseExited(p, CButtonState());
		return pixelAt(host.render(), centre.x, centre.y).red;
	};
	const int none = level(false, false), hovered = level(false, true), selected = level(true, false),
	          both = level(true, true);
	EXPECT_LT(none, hovered);
	EXPECT_LT(hovered, selected);
	EXPECT_LT(selected, both);
	EXPECT_EQ(level(false, false), none);
}

TEST_F(JackView, ClickSelectsAndShiftOrAltClickTurnsOnTheDiagnosticTip)
{
	jack->diagValues[0] = 1234;
	jack->diagValues[1] = -7;
	host.render();

	EXPECT_EQ(host.press(CPoint(80, 50), kLButton), kMouseEventHandled);
	host.release(CPoint(80, 50));
	ASSERT_EQ(listener.reports.size(), 1u);
	EXPECT_EQ(listener.reports[0].tag, fourCC("j2"));
	EXPECT_FALSE(jack->diagTip);
	EXPECT_STREQ(jack->title, "Select");

	for (int modifier : {kShift, kAlt})
	{
		click(host, CPoint(80, 50), kLButton | modifier);
		EXPECT_TRUE(jack->diagTip);
		EXPECT_STREQ(jack->title, "1234 -7");
	}
	click(host, CPoint(80, 50), kRButton);
	EXPECT_EQ(listener.reports.size(), 4u) << "every press of any button reports";
}

TEST_F(JackView, DiagnosticTipShowsOnEveryHoverOnceTurnedOn)
{
	auto* tips = new QVTipMan(CRect(0, 0, 10, 10), 1.f);
	host.frame->addView(tips);
	jack->tipMan = tips;
	jack->diagValues[0] = 17;
	jack->diagValues[1] = 4000;
	host.render();

	host.move(CPoint(80, 50), 0);
	EXPECT_EQ(tips->source, nullptr) << "no tooltip before a Shift- or Alt-click";
	click(host, CPoint(80, 50), kLButton | kAlt);
	host.move(CPoint(190, 95), 0); // out

	for (int hover = 0; hover < 2; ++hover)
	{
		host.move(CPoint(80, 50), 0);
		EXPECT_EQ(tips->source, jack);
		EXPECT_STREQ(tips->title, "17 4000");
		EXPECT_EQ(tips->showState, 1) << "hover " << hover;
		host.move(CPoint(190, 95), 0);
		EXPECT_EQ(tips->showState, -1) << "hidden when the mouse leaves";
	}
}

TEST_F(JackView, UnbuiltSetKeepsTheJackDirtyUntilItDraws)
{
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	jack->artwork = &store;
	jack->pedalPresent = true;
	jack->pedalType = DrawPedals::kThreeButton;
	jack->positions[1] = 1.f;
	host.render();
	EXPECT_TRUE(jack->isDirty());
	EXPECT_EQ(store.mTRIPLE_BUTTON_SWITCH_COMPLETE.switchState[1], 0.f);

	auto context = COffscreenContext::create(CPoint(4, 4));
	store.mTRIPLE_BUTTON_SWITCH_COMPLETE.buildPaths(context);
	host.render();
	EXPECT_FALSE(jack->isDirty());
	EXPECT_EQ(store.mTRIPLE_BUTTON_SWITCH_COMPLETE.switchState[1], 0.f);
}

TEST_F(JackView, PedalOnlyWhenPresentAndOfAKnownKind)
{
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	jack->artwork = &store;
	const CRect pedal = OndixJack::pedalRect(jack->getViewSize(), DrawPedals::kExpression);
	const CPoint probe = pedal.getCenter();
	const CColor socketOnly = pixelAt(host.render(), probe.x, probe.y);

	jack->pedalType = DrawPedals::kExpression;
	jack->pedalPresent = true;
	EXPECT_NE(pixelAt(host.render(), probe.x, probe.y), socketOnly);
	jack->pedalType = 9;
	EXPECT_EQ(pixelAt(host.render(), probe.x, probe.y), socketOnly);
	jack->pedalType = DrawPedals::kExpression;
	jack->pedalPresent = false;
	EXPECT_EQ(pixelAt(host.render(), probe.x, probe.y), socketOnly);
}

} // namespace
