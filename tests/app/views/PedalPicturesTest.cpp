// Pictures of the pedal and curve views compared with reviewed images: the
// curve on, off, with a hovered handle and in percent mode; the curve over
// its trace with splash dots; the level bar in both modes; the back panel at
// one and two times the window; the pedal view for every kind with its
// read-outs. NB_TOOLKIT_UPDATE_GOLDEN=1 writes them anew.

#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/Ped.h"
#include "app/views/QVSmoothingBackPanel.h"
#include "app/views/VertInd.h"
#include "tests/support/ProgramPath.h"

#include "artwork/SVGPathView.h"
#include "core/state/SharedState.h"

#include "tests/app/views/ViewsTestSupport.h"

#include "platform/gui/CDrawContext.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace toolkit_test;

namespace {

// Opaque, so the back panel test can compare a rendered pixel with it for exact equality; the
// pedals also take it as their own background.
const CColor kBackdrop(60, 64, 70, 255);
// Registered while statics are initialised, before any test runs; the variable exists only to make
// that call, and GoogleTest owns and deletes the environment.
const ::testing::Environment* const fonts = ::testing::AddGlobalTestEnvironment(new FontEnvironment);

CubicCurveWithWaveform* curveIn(HeadlessFrame& host, const CRect& r)
{
	// The frame takes ownership in addView, so the returned pointer is valid only as long as the
	// host and must not be deleted by the test.
	auto* curve = new CubicCurveWithWaveform(r, nullptr, 1, 1.f);
	// Alpha 0 makes the white background fully transparent.
	curve->backColour = CColor(255, 255, 255, 0);
	host.frame->addView(curve);
	return curve;
}

TEST(PedalPictures, CurveStates)
{
	// Four cells of 170 pixels, each holding a curve 160 wide with a margin of 5 on either side.
	HeadlessFrame host(4 * 170, 140, kBackdrop);
	auto* off = curveIn(host, CRect(5, 5, 165, 135));
	off->setShowTrace(false);
	auto* on = curveIn(host, CRect(175, 5, 335, 135));
	on->setShowTrace(false);
	on->setCurveOn(true);
	on->setStartLevel(0.2f);
	on->setEndLevel(0.9f);
	on->setPointA(0.2f, 0.8f);
	auto* hovered = curveIn(host, CRect(345, 5, 505, 135));
	hovered->setShowTrace(false);
	hovered->setCurveOn(true);
	auto* percent = curveIn(host, CRect(515, 5, 675, 135));
	percent->setShowTrace(false);
	percent->setCurveOn(true);
	percent->setEndLevel(0.5f);
	host.render();
	host.move(hovered->pointOnScreen(hovered->getPointB()), 0);
	// Stops here if the pointer missed the handle, rather than comparing a picture without the
	// hover.
	ASSERT_EQ(hovered->getHoverTarget(), CubicCurve::kPointB);
	// This flag is static and shared by all curves, so it is set explicitly before the picture is
	// taken.
	CubicCurve::usePercent = false;
	auto image = host.render();
	EXPECT_TRUE(matchesGolden(image, test_support::programPath(NB_APP_VIEWS_GOLDEN_DIR), "curve-states"));

	CubicCurve::usePercent = true;
	// Assigning the static flag marks no view as dirty, so the redraw is requested by hand.
	percent->setDirty(true);
	image = host.render();
	// Put back at once, because the static outlives this test and would change curves drawn by
	// later ones.
	CubicCurve::usePercent = false;
	EXPECT_TRUE(matchesGolden(image, test_support::programPath(NB_APP_VIEWS_GOLDEN_DIR), "curve-percent"));
}

TEST(PedalPictures, TraceWithSplashDots)
{
	HeadlessFrame host(340, 140, kBackdrop);
	auto* curve = curveIn(host, CRect(5, 5, 165, 135));
	auto* plain = curveIn(host, CRect(175, 5, 335, 135));
	plain->levelShading = false;
	for (CubicCurveWithWaveform* c : {curve, plain})
	{
		c->setShowCurve(c == curve);
		for (int i = 0; i < 200; ++i)
		{
			// A square wave with a period of 50 samples: 25 at 0, then 25 at 0.6, four times over.
			c->appendSample(i % 50 < 25 ? 0.f : 0.6f, 0, 0, 0, 0);
			// Six dots, at samples 0, 37, 74, 111, 148 and 185, with heights 0.3, 0.6, 0.9, 0.45,
			// 0.75 and 0.3.
			if (i % 37 == 0)
				c->setNewestSplash(0.3f + (i % 5) * 0.15f);
		}
	}
	EXPECT_TRUE(
	    matchesGolden(host.render(), test_support::programPath(NB_APP_VIEWS_GOLDEN_DIR), "curve-trace"));
}

TEST(PedalPictures, LevelBarBothModes)
{
	HeadlessFrame host(100, 130, kBackdrop);
	auto* smoothing = new VertInd(CRect(10, 10, 30, 120), 1.f);
	host.frame->addView(smoothing);
	smoothing->setLevels(0.3f, 0.5f, 0.7f);
	auto* hihat = new VertInd(CRect(60, 10, 80, 120), 1.f);
	host.frame->addView(hihat);
	hihat->setHihatMode(1);
	hihat->setHihatThreshold(0.4f);
	hihat->setLevel(0.25f);
	hihat->setHihatMeter(0.85f);
	EXPECT_TRUE(
	    matchesGolden(host.render(), test_support::programPath(NB_APP_VIEWS_GOLDEN_DIR), "level-bar"));
}

TEST(PedalPictures, BackPanelAtOneAndTwoTimes)
{
	HeadlessFrame host(120, 80, kBackdrop);
	host.frame->addView(new QVSmoothingBackPanel(CRect(10, 10, 110, 70), 1.f));
	EXPECT_TRUE(
	    matchesGolden(host.render(), test_support::programPath(NB_APP_VIEWS_GOLDEN_DIR), "back-panel-1x"));
	host.resize(240, 160);
	auto image = host.render();
	EXPECT_TRUE(matchesGolden(image, test_support::programPath(NB_APP_VIEWS_GOLDEN_DIR), "back-panel-2x"));
	// The corner stays 4 pixels: the panel's corner pixel is left clear,
	// the one 4 pixels in along the diagonal's inner side is filled.
	EXPECT_EQ(pixelAt(image, 20, 20), kBackdrop);
	EXPECT_NE(pixelAt(image, 24, 24), kBackdrop);
}

TEST(PedalPictures, PedalViewEveryKind)
{
	oxuf.numOpened = 4;
	// Declared before the host so that it is destroyed after it: the pedals in the frame keep a
	// raw pointer to this store.
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	auto context = COffscreenContext::create(CPoint(4, 4));
	for (const SVGPathView::Member& m : store.members())
		m.artwork->buildPaths(context);

	HeadlessFrame host(3 * 200, 3 * 140, kBackdrop);
	for (int kind = 0; kind < 9; ++kind)
	{
		// Three per row, using integer division: kind 7 lands at x = 200, y = 280.
		const double x = (kind % 3) * 200, y = (kind / 3) * 140;
		auto* ped = new Ped(CRect(x + 5, y + 5, x + 195, y + 135), 1.f);
		ped->artwork = &store;
		ped->backColour = kBackdrop;
		ped->drawingEnabled = true;
		ped->pedalType = static_cast<uint8_t>(kind);
		ped->showOutput[2] = true;
		ped->levels[0] = 0.5f;
		ped->setPosition(0, kind == 3 ? 1.f : 0.5f);
		if (kind >= 3)
		{
			ped->setReadOutSlot(0, 127, false);
			ped->setReadOutSlot(1, 1, true);
			ped->setReadOutSlot(2, 0, true);
		}
		if (kind == 6)
		{
			// A pair side by side on the first switch.
			ped->setReadOutSlot(0, 9, false);
			// Slot 3 shares the first switch with slot 0, whose 127 was just replaced by 9.
			ped->setReadOutSlot(3, 64, false);
		}
		host.frame->addView(ped);
	}
	// A view not yet drawn stays dirty through its first completed draw, so the picture is taken
	// from the second.
	host.render();
	EXPECT_TRUE(
	    matchesGolden(host.render(), test_support::programPath(NB_APP_VIEWS_GOLDEN_DIR), "pedal-view"));
	// The count is global, so it is reset for later tests; the EXPECT above does not return early,
	// so this line is still reached on a mismatch.
	oxuf.numOpened = 0;
}

} // namespace
