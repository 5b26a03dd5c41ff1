// The VU meter: rise and accelerating fall, the peak marker, values while
// switched off, the background rule, its pictures per size and style, and
// views below one pixel.

#include "tests/support/ProgramPath.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include "toolkit/meters/QVVuMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;
using toolkit_test::pixelAt;

namespace {

// Drives a level meter frame by frame: setValue can only raise a level, and each render lets it
// fall a little, so the number of renders between two checks is part of every expected value. The
// fixture holds one meter, 40 by 100, at scale 1, where a level of 0.6 reaches y 40. State is read
// from the meter's public fields and from single pixels. The last two tests build their own
// windows for extreme sizes and for the reference picture.
const CColor kBack(10, 10, 10, 255);

class VuMeter : public ::testing::Test
{
protected:
	HeadlessFrame window{100, 200, CColor(200, 200, 200)};
	QVVuMeter* meter = nullptr;

	void SetUp() override
	{
		meter = new QVVuMeter(CRect(0, 0, 40, 100));
		window.frame->addView(meter);
	}
	// Is the pixel in the meter's column at y part of a bar?
	bool lit(CBitmap* image, int x, int y)
	{
		const CColor c = pixelAt(image, x, y);
		return c.red > 40 || c.green > 40;
	}
};

TEST_F(VuMeter, RisesAtOnceAndFallsFasterAndFaster)
{
	meter->setValue(0.8f, 0);
	EXPECT_FLOAT_EQ(meter->leftLevel, 0.8f);
	EXPECT_FLOAT_EQ(meter->leftPeak, 0.8f);
	EXPECT_FLOAT_EQ(meter->leftDecay, 1);
	// Each frame computes level * decay - 0.015, and decay drops by 0.001 per frame from 1. From
	// 0.8 that gives 0.785, then 0.784215 - 0.015 = 0.769215, then about 0.7527.
	const double expected[] = {0.785, 0.785 * 0.999 - 0.015, (0.785 * 0.999 - 0.015) * 0.998 - 0.015};
	for (double e : expected)
	{
		window.render();
		EXPECT_NEAR(meter->leftLevel, e, 1e-6);
		EXPECT_TRUE(meter->isDirty()) << "a falling bar asks for the next frame";
	}
	const float before = meter->leftLevel;
	meter->setValue(before, 0);
	EXPECT_FLOAT_EQ(meter->leftLevel, before) << "a value at the level changes nothing";
	EXPECT_FLOAT_EQ(meter->leftPeak, 0.8f) << "the peak stays where the last rise left it";
	// 0.5 is below the current level of about 0.75, so it is ignored and the bar goes on falling
	// from where it is.
	meter->setValue(0.5f, 0);
	EXPECT_FLOAT_EQ(meter->leftLevel, before);

	int frames = 0;
	// The cap ends the loop if the level ever stops falling, so the test fails instead of hanging.
	while (meter->leftLevel > 0 && frames < 1000)
	{
		window.render();
		++frames;
	}
	// The fixed loss alone needs about 51 frames from 0.7527, and the shrinking factor only
	// shortens that.
	EXPECT_LT(frames, 60);
	EXPECT_FALSE(meter->isDirty()) << "at rest the meter stops redrawing";
	EXPECT_FLOAT_EQ(meter->leftPeak, 0.8f);
}

TEST_F(VuMeter, ValuesAboveOneShowAFullBar)
{
	meter->setValue(7.f, std::nanf(""));
	EXPECT_FLOAT_EQ(meter->leftLevel, 1);
	// A stored NaN would make every later comparison false, so it must not get into the level.
	EXPECT_FLOAT_EQ(meter->rightLevel, 0) << "not a number: no rise";
	meter->setValue(-1, std::numeric_limits<float>::infinity());
	EXPECT_FLOAT_EQ(meter->rightLevel, 1);
	auto image = window.render();
	EXPECT_TRUE(lit(image, 20, 1));
	EXPECT_TRUE(lit(image, 20, 98));
}

TEST_F(VuMeter, PeakMarkerAboveTheFallingBar)
{
	meter->setHoldPeek(true);
	meter->setBackColor(kBack);
	meter->setVuStyle(2);
	meter->setValue(0.6f, 0);
	// Ten frames take at least 10 * 0.015 off the level, which leaves 0.45 or less. The bar then
	// starts at y 55 or lower, and row 50 is clear of both bar and marker.
	for (int i = 0; i < 10; ++i)
		window.render();
	auto image = window.render();
	// The marker is 1 pixel high at 100 - 60 = 40; the bar has fallen below 35 % of the height.
	const CColor marker = pixelAt(image, 20, 40);
	EXPECT_GT(marker.red, 100);
	EXPECT_LT(marker.green, 60);
	EXPECT_FALSE(lit(image, 20, 50)) << "between the marker and the bar";
	EXPECT_TRUE(lit(image, 20, 98));
}

TEST_F(VuMeter, SwitchedOffTakesNoValuesButKeepsFalling)
{
	meter->setValue(0.5f, 0.5f);
	CPoint p(5, 5);
	// Without shift the right button is swallowed but switches nothing.
	EXPECT_EQ(meter->onMouseDown(p, CButtonState(kRButton)), kMouseEventHandled) << "every press is taken";
	EXPECT_TRUE(meter->enabled);
	// Set by hand, so that the check below shows the switch-off clearing it.
	meter->mouseOver = true;
	EXPECT_EQ(meter->onMouseDown(p, CButtonState(kRButton | kShift)), kMouseEventHandled);
	EXPECT_FALSE(meter->enabled);
	EXPECT_FALSE(meter->mouseOver);
	meter->setValue(0.9f, 0.9f);
	EXPECT_FLOAT_EQ(meter->leftLevel, 0.5f);
	// Drawing still lowers the level while the meter is off: only setValue is blocked.
	window.render();
	EXPECT_LT(meter->leftLevel, 0.5f);
	meter->onMouseDown(p, CButtonState(kRButton | kShift));
	EXPECT_TRUE(meter->enabled);
	meter->setValue(0.9f, 0.9f);
	EXPECT_FLOAT_EQ(meter->leftLevel, 0.9f);
}

TEST_F(VuMeter, BackColourUnlessTransparentWhite)
{
	auto image = window.render();
	EXPECT_EQ(pixelAt(image, 20, 50), CColor(200, 200, 200, 255)) << "0xFFFFFF00 draws no background";
	meter->setBackColor(CColor(255, 255, 255, 128));
	EXPECT_TRUE(meter->isDirty());
	image = window.render();
	// Half-transparent white over the window's 200 grey gives about 228, so anything above 220
	// shows that the fill took place.
	EXPECT_GT(pixelAt(image, 20, 50).red, 220) << "other transparent colours are filled";
	meter->setBackColor(kBack);
	image = window.render();
	EXPECT_EQ(pixelAt(image, 20, 50), kBack);
}

TEST_F(VuMeter, PicturesPerSizeAndStyle)
{
	meter->setValue(0.5f, 0.5f);
	window.render();
	ASSERT_TRUE(meter->monoImage);
	ASSERT_TRUE(meter->stereoImage);
	EXPECT_EQ(meter->monoImage->getWidth(), 40);
	EXPECT_EQ(meter->monoImage->getHeight(), 100);
	// (40 - 1) / 2 is 19.5, and the tolerance accepts either whole width next to it.
	EXPECT_NEAR(meter->stereoImage->getWidth(), 19.5, 0.5) << "(width - 1) / 2";

	window.resize(200, 400);
	window.render();
	ASSERT_TRUE(meter->monoImage);
	EXPECT_EQ(meter->monoImage->getWidth(), 80);
	EXPECT_EQ(meter->monoImage->getHeight(), 200);

	meter->setVuStyle(1);
	// Checked before the next render, which builds the pictures again for the new style.
	EXPECT_FALSE(meter->monoImage) << "a new style drops the pictures";
	window.render();
	EXPECT_TRUE(meter->monoImage);
	meter->setVuStyle(2);
	window.render();
	EXPECT_FALSE(meter->monoImage) << "style 2 draws gradients and builds no pictures";
}

TEST(VuMeterSizes, BelowOnePixelDrawsTheFallbacks)
{
	HeadlessFrame window(100, 100);
	struct Case
	{
		CRect rect;
		// Says whether the meter is switched to stereo; the two flags after it are the pictures
		// expected to exist. In the third case the width of 2 is enough for mono, but a stereo
		// half would be (2 - 1) / 2 = 0.5 wide, so none is made.
		bool stereo;
		bool mono, stereoPicture;
	} cases[] = {
	    {CRect(0, 0, 0.5, 50), false, false, false},  // narrower than a pixel
	    {CRect(10, 10, 40, 10), false, false, false}, // no height
	    {CRect(50, 0, 52, 50), true, true, false},    // room for a mono picture only
	    {CRect(60, 0, 50, 50), false, false, false},  // right of its left edge
	};
	std::vector<QVVuMeter*> meters;
	for (const Case& c : cases)
	{
		auto* m = new QVVuMeter(c.rect);
		window.frame->addView(m);
		m->setStereo(c.stereo);
		m->setHoldPeek(true);
		m->setValue(0.7f, 0.7f);
		// Called directly, so that building pictures for these sizes is tried before any drawing.
		m->makeImages();
		meters.push_back(m);
	}
	window.render();
	for (size_t i = 0; i < meters.size(); ++i)
	{
		EXPECT_EQ(bool(meters[i]->monoImage), cases[i].mono) << i;
		EXPECT_EQ(bool(meters[i]->stereoImage), cases[i].stereoPicture) << i;
	}
}

TEST(VuMeterPictures, MonoAndStereoInEveryStyle)
{
	HeadlessFrame window(240, 100, CColor(225, 228, 232));
	for (int i = 0; i < 6; ++i)
	{
		const double x = i * 40;
		auto* m = new QVVuMeter(CRect(x + 5, 5, x + 35, 95));
		window.frame->addView(m);
		// Meters 0 to 2 are mono and 3 to 5 stereo, and i % 3 takes each group through styles 0, 1
		// and 2.
		m->setStereo(i >= 3);
		m->setVuStyle(i % 3);
		m->setHoldPeek(true);
		m->setBackColor(CColor(20, 20, 20, 255));
		m->setValue(0.9f, 0.7f);
	}
	// The bars sink with each frame and part from their peak markers. The picture therefore
	// depends on this count: another number of renders needs a new reference picture.
	for (int i = 0; i < 8; ++i)
		window.render();
	EXPECT_TRUE(toolkit_test::matchesGolden(window.render(), test_support::programPath(NB_METERS_GOLDEN_DIR),
	                                        "vu_meters"));
}

} // namespace
