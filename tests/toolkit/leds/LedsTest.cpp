// The lamps' animations, driven by the fake run loop: the signal LED's hold
// and decay, the clip LED's hold and fade, the blink's fourteen levels; and
// the clip bar's colours in mono and stereo.

#include "tests/support/ProgramPath.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include "toolkit/leds/QVBlink.h"
#include "toolkit/leds/QVClipLED.h"
#include "toolkit/leds/QVSignalLED.h"

#include <cmath>

using namespace toolkit_test;

namespace {

const CColor kBack(30, 30, 30, 255);

struct Host : HeadlessFrame
{
	Host() : HeadlessFrame(200, 80, kBack) {}
	// Returns the view in its own type so a test can go on using it, while the frame takes over
	// ownership.
	template <class T>
	T* add(T* view)
	{
		frame->addView(view);
		return view;
	}
};

} // namespace

// --- Signal LED ---

TEST(SignalLED, HoldCountsFromTheFirstDrawThenTheLevelHalvesEvery20ms)
{
	Host host;
	auto* led = host.add(new QVSignalLED(CRect(10, 10, 40, 40), 1.f, 20));
	// Draws the dark lamp first, so the later render is the first one after the value was set.
	host.render();
	led->setValue(1.f);
	// No draw yet: the hold has not started, however long it waits.
	host.loop.advance(1000);
	EXPECT_FLOAT_EQ(led->getValue(), 1.f);
	EXPECT_FALSE(led->timerRunning());
	// This draw starts the hold of 100 ms, so the steps below count from here.
	host.render();

	struct Step
	{
		uint64_t advance;
		float value;
		bool running;
	};
	// The advances add up from step to step. A decay tick gives value x 0.5 - 0.03, so after 0.47
	// come 0.205, 0.0725 and 0.00625. The next would be below 0 and is set to 0.
	const Step steps[] = {
	    {99, 1.f, true},      // still holding
	    {1, 0.47f, true},     // the hold ends: 1 x 0.5 - 0.03
	    {19, 0.47f, true},    // decay ticks every 20 ms from here
	    {1, 0.205f, true},    //
	    {20, 0.0725f, true},  //
	    {20, 0.00625f, true}, //
	    {20, 0.f, false},     // at or below 0: dark, the timer stops
	    {1000, 0.f, false},
	};
	for (const Step& s : steps)
	{
		host.loop.advance(s.advance);
		EXPECT_NEAR(led->getValue(), s.value, 1e-5) << "after +" << s.advance;
		EXPECT_EQ(led->timerRunning(), s.running) << "after +" << s.advance;
	}
}

TEST(SignalLED, WhatEachModeTakes)
{
	struct Case
	{
		const char* name;
		bool noDecay;
		float first;
		float second;
		float expected;
		bool restart;
	};
	// With decay only a higher value is taken, as the lamp falls by itself. Without decay a lower
	// one is taken too, but an equal one still changes nothing and asks for no restart.
	const Case cases[] = {
	    {"rise", false, 0.3f, 0.6f, 0.6f, true},
	    {"lower_ignored", false, 0.6f, 0.3f, 0.6f, false},
	    {"equal_ignored", false, 0.6f, 0.6f, 0.6f, false},
	    {"no_decay_lower_taken", true, 0.6f, 0.3f, 0.3f, true},
	    {"no_decay_equal_ignored", true, 0.6f, 0.6f, 0.6f, false},
	    {"not_a_number_ignored", false, 0.6f, NAN, 0.6f, false},
	};
	for (const Case& c : cases)
	{
		// A new window for each case, so no lamp or timer carries over.
		Host host;
		auto* led = host.add(new QVSignalLED(CRect(10, 10, 40, 40), 1.f, 20));
		led->setNoDecay(c.noDecay);
		led->setValue(c.first);
		// Drawing uses up the restart asked for by the first value, so the flag checked below
		// speaks only for the second.
		host.render();
		led->setValue(c.second);
		EXPECT_FLOAT_EQ(led->getValue(), c.expected) << c.name;
		EXPECT_EQ(led->restartPending, c.restart) << c.name;
		host.render();
		// Without decay no timer ever runs; with it, the hold does.
		EXPECT_EQ(led->timerRunning(), !c.noDecay) << c.name;
	}
}

TEST(SignalLED, ALitLampIsBrighterThanADarkOneAndTinyLampsStillDraw)
{
	Host host;
	auto* dark = host.add(new QVSignalLED(CRect(10, 10, 40, 40), 1.f, 20));
	auto* lit = host.add(new QVSignalLED(CRect(50, 10, 80, 40), 1.f, 20));
	// Smaller than three line widths: the rings and one core fill only.
	host.add(new QVSignalLED(CRect(90, 10, 120, 40), 1.f, 2));
	host.add(new QVSignalLED(CRect(130, 10, 160, 40), 1.f, 0));
	// Without decay the lamp keeps its full value, so the picture does not depend on time.
	lit->setNoDecay(true);
	lit->setValue(1.f);
	auto image = host.render();
	// Both pixels are the centres of their lamps, at the same place in each.
	const CColor d = pixelAt(image, 25, 25);
	const CColor l = pixelAt(image, 65, 25);
	EXPECT_GT(l.red + l.green + l.blue, d.red + d.green + d.blue + 100);
	EXPECT_EQ(dark->getValue(), 0.f);
}

// --- Clip LED ---

TEST(ClipLED, HoldsTwoSecondsThenFadesOneStepEvery30msAndKeepsTheAmounts)
{
	Host host;
	auto* clip = host.add(new QVClipLED(CRect(10, 10, 60, 20)));
	host.render();
	// Only the left channel clips, yet both colours are expected to fade, since one timer lowers
	// the two alphas together.
	clip->setClip(1.f, 0.f);
	struct Step
	{
		uint64_t advance;
		int alpha;
		bool running;
	};
	// The 2000 ms tick changes the interval and leaves the alpha at 255. From there 255 steps of
	// 30 ms follow, 7650 ms in all: one, then 253, then the last, which stops the timer.
	const Step steps[] = {
	    {1999, 255, true},   // held
	    {1, 255, true},      // the hold's tick only switches to 30 ms
	    {30, 254, true},     //
	    {30 * 253, 1, true}, //
	    {30, 0, false},      // faded out: the timer stops
	    {5000, 0, false},
	};
	for (const Step& s : steps)
	{
		host.loop.advance(s.advance);
		EXPECT_EQ(clip->leftColor.alpha, s.alpha) << "after +" << s.advance;
		EXPECT_EQ(clip->rightColor.alpha, s.alpha) << "after +" << s.advance;
		EXPECT_EQ(clip->timerRunning(), s.running) << "after +" << s.advance;
	}
	// The amount stays until a click.
	EXPECT_FLOAT_EQ(clip->leftClip, 1.f);
	host.press(CPoint(20, 15));
	EXPECT_FLOAT_EQ(clip->leftClip, 0.f);
}

TEST(ClipLED, ZeroAmountsLeaveTheirChannelAndANewClipRestartsTheHold)
{
	Host host;
	auto* clip = host.add(new QVClipLED(CRect(10, 10, 60, 20)));
	host.render();
	clip->setClip(0.f, 0.f);
	EXPECT_FALSE(clip->timerRunning());
	// Two zero amounts must not even create a timer, let alone start one.
	EXPECT_EQ(host.loop.timerCount(), 0u);

	clip->setClip(0.25f, 0.75f);
	// 2000 ms of hold and ten fade steps: 255 - 10 = 245.
	host.loop.advance(2000 + 30 * 10);
	EXPECT_EQ(clip->leftColor.alpha, 245);
	// The right amount of 0 leaves the earlier 0.75 in place, while the left one is replaced. Any
	// new clip brings the alpha back to 255 and starts the full hold again.
	clip->setClip(0.5f, 0.f);
	EXPECT_FLOAT_EQ(clip->leftClip, 0.5f);
	EXPECT_FLOAT_EQ(clip->rightClip, 0.75f);
	EXPECT_EQ(clip->leftColor.alpha, 255);
	host.loop.advance(1999);
	EXPECT_EQ(clip->leftColor.alpha, 255);

	// A reset differs from the fade: it clears both amounts as well and stops the timer at once.
	clip->resetClip();
	EXPECT_FALSE(clip->timerRunning());
	EXPECT_EQ(clip->leftClip, 0.f);
	EXPECT_EQ(clip->rightClip, 0.f);
}

TEST(ClipLED, MonoAndStereoBarsShowEachChannelsAmount)
{
	Host host;
	auto* mono = host.add(new QVClipLED(CRect(10, 10, 60, 20)));
	// The bar is 51 pixels wide, from 10 to 61, so the pixels read at 15 and 55 lie well inside
	// the left and right halves.
	auto* stereo = host.add(new QVClipLED(CRect(10, 30, 61, 40)));
	auto* rightOnly = host.add(new QVClipLED(CRect(10, 50, 61, 60)));
	stereo->setStereo(true);
	rightOnly->setStereo(true);
	mono->setClip(0.5f, 0.f);
	stereo->setClip(1.f, 0.5f);
	rightOnly->setClip(0.f, 1.f);
	auto image = host.render();
	// Full clipping is pure red, and an amount of 0.5 mixes in green at 63.
	EXPECT_EQ(pixelAt(image, 30, 15), CColor(255, 63, 0, 255));
	// Stereo: the left half from the left amount, the right half from the right.
	EXPECT_EQ(pixelAt(image, 15, 35), CColor(255, 0, 0, 255));
	EXPECT_EQ(pixelAt(image, 55, 35), CColor(255, 63, 0, 255));
	// A right-channel clip alone shows on the right only.
	EXPECT_EQ(pixelAt(image, 15, 55), kBack);
	// The left half of this bar still shows the background, because a channel with no amount is
	// not painted.
	EXPECT_EQ(pixelAt(image, 55, 55), CColor(255, 0, 0, 255));
	EXPECT_TRUE(matchesGolden(image, test_support::programPath(NB_LEDS_GOLDEN_DIR), "clip-bars"));
}

TEST(ClipLED, ACopyKeepsTheStateAndMakesItsOwnTimer)
{
	Host host;
	auto* clip = host.add(new QVClipLED(CRect(10, 10, 60, 20)));
	clip->setStereo(true);
	clip->setClip(0.5f, 1.f);
	auto* copy = static_cast<QVClipLED*>(clip->newCopy());
	EXPECT_TRUE(copy->getStereo());
	EXPECT_FLOAT_EQ(copy->leftClip, 0.5f);
	EXPECT_FLOAT_EQ(copy->rightClip, 1.f);
	// The original's timer is already running, as setClip starts it without waiting for a draw.
	// The copy must not take it over.
	EXPECT_FALSE(copy->timerRunning());
	// The copy is in no frame, so its reference is dropped here. The original's timer has to
	// survive that.
	copy->forget();
	EXPECT_TRUE(clip->timerRunning());
}

// --- Blink ---

TEST(Blink, FourteenLevelsThenStops)
{
	Host host;
	auto* blink = host.add(new QVBlink(CRect(0, 0, 200, 80)));
	host.render();
	blink->blink();
	// A tiny level just above 0 marks a blink that is waiting for its first draw; the render below
	// starts the timer.
	EXPECT_FLOAT_EQ(blink->level, 0.001f);
	host.render();
	// One level for each tick of 10 ms. The first is dark, the next seven rise to 1, then the
	// light falls as the squares of 6/7, 5/7 and so on down to 2/7, and the last tick ends at 0.
	// The whole blink takes 140 ms.
	const float levels[] = {0.f, 0.823f, 0.882f, 0.918f, 0.945f, 0.967f, 0.985f,
	                        1.f, 0.735f, 0.510f, 0.327f, 0.184f, 0.082f, 0.f};
	int tick = 0;
	for (float expected : levels)
	{
		host.loop.advance(10);
		EXPECT_NEAR(blink->level, expected, 0.001) << "tick " << ++tick;
	}
	EXPECT_TRUE(blink->finished);
	EXPECT_FALSE(blink->timer->isRunning());
}

TEST(Blink, ARestartWhileRunningReusesTheTimerAndDarkensAtMostTenPercent)
{
	Host host;
	auto* blink = host.add(new QVBlink(CRect(0, 0, 200, 80)));
	host.render();
	blink->blink();
	host.render();
	// Seven ticks reach level 0.985, close to the peak. Black at a tenth of that takes the red of
	// 30 to about 27.
	host.loop.advance(70);
	auto image = host.render();
	// Level 1 at most: 10 % black over the background.
	const CColor under = pixelAt(image, 100, 40);
	EXPECT_NEAR(under.red, kBack.red * 0.9, 1.5);

	// Timer and count are noted before the restart, so a second timer would show either as a new
	// pointer or as a larger count.
	CVSTGUITimer* first = blink->timer;
	const size_t timers = host.loop.timerCount();
	// A press on the view starts the blink over, in the middle of the running one.
	host.press(CPoint(100, 40));
	EXPECT_FLOAT_EQ(blink->level, 0.001f);
	host.render();
	EXPECT_EQ(blink->timer, first);
	EXPECT_EQ(host.loop.timerCount(), timers);
	host.loop.advance(1000);
	EXPECT_TRUE(blink->finished);
	EXPECT_EQ(blink->level, 0.f);
}

TEST(Lamps, DrawWithoutHarmAtEmptyAndNegativeSizes)
{
	Host host;
	// One rectangle without size, one with its edges swapped, and one of a single pixel.
	const CRect rects[] = {CRect(10, 10, 10, 10), CRect(30, 30, 20, 20), CRect(40, 10, 41, 11)};
	for (const CRect& r : rects)
	{
		for (float diameter : {0.f, -5.f, 1.f})
			host.add(new QVSignalLED(r, 1.f, diameter))->setValue(1.f);
		auto* clip = host.add(new QVClipLED(r));
		clip->setStereo(true);
		// Amounts beyond 0 to 1 on both sides, so the colour has to cope with each.
		clip->setClip(2.f, -1.f);
		host.add(new QVBlink(r))->blink();
	}
	EXPECT_TRUE(host.render());
	// Long enough for the lamps and blinks to finish, while a clip bar is then 3000 / 30 = 100
	// steps into its fade. The second render therefore draws other states than the first.
	host.loop.advance(5000);
	EXPECT_TRUE(host.render());
}
