// The response-curve editor's mouse rules as scripts of presses, moves and
// releases, with the reports they give and the values they leave; where it
// draws its points and what its labels say.

#include "app/views/CubicCurveWithWaveform.h"

#include "toolkit/controls/QVButton.h"

#include "tests/app/views/ViewsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace VSTGUI;
using namespace toolkit_test;

namespace {

class Curve : public ::testing::Test
{
protected:
	void SetUp() override
	{
		curve = new CubicCurveWithWaveform(CRect(0, 0, 200, 160), &listener, fourCC("curv"), 1.f);
		host.frame->addView(curve);
		// The handle boxes are set by drawing, so a curve that has never been drawn could not be
		// grabbed by its points.
		host.render();
	}
	// The percent setting is static and shared by the curves, so a test that turns it on would
	// change the labels in the next one.
	void TearDown() override { CubicCurve::usePercent = false; }

	// The point at travel x and level y of the plot rect.
	CPoint at(double x, double level) const
	{
		// Positions go through the curve's own plot rect and row function, so the scripts hold for
		// another size or margin without change.
		const CRect p = curve->getPlotRect();
		return CPoint(p.left + x * p.getWidth(), CubicCurve::rowOf(p, level));
	}

public:
	// Each report's code, and for a level its 7-bit value at that moment.
	struct Report
	{
		// What changed: 1 is the start level, 2 the end level, 4 point B, 8 point A and 16 the on
		// switch.
		int code;
		// The default of -1 lets a script write just {16} for a report that has no level.
		int level = -1;
		bool operator==(const Report& o) const { return code == o.code && level == o.level; }
	};
	void record()
	{
		// The level is read inside the callback because later moves change it; reading it after
		// the script would show only the final value.
		listener.onReport = [this](CControl*) {
			const int code = static_cast<int>(std::lround(curve->getValue() * 127));
			const float level = code == CubicCurve::kStartLevel ? curve->getStartLevel()
			                    : code == CubicCurve::kEndLevel ? curve->getEndLevel()
			                                                    : -1.f;
			// Rounds to the nearest 7-bit step: 0.49 gives 62.73 and so 62, while 0.5 gives
			// exactly 64.
			reports.push_back({code, level < 0 ? -1 : static_cast<int>(level * 127 + 0.5f)});
		};
	}

protected:
	std::vector<Report> reports;

	HeadlessFrame host{220, 180};
	RecordingListener listener;
	CubicCurveWithWaveform* curve = nullptr;
};

// One mouse event: press, move or release at travel x, level y.
struct Step
{
	// 'p' press, 'd' the second press of a double click, 'm' move,
	// 'r' release, 'h' hover (a move without a button)
	char op;
	double x, level;
	// Used for presses, moves and releases; a hover step ignores it and passes no button.
	int32_t buttons = kLButton;
};

// The setup may be null and is then skipped. The check is called without a test, so each script
// must supply one.
struct Script
{
	const char* name;
	std::function<void(CubicCurve&)> setup;
	std::vector<Step> steps;
	std::vector<Curve::Report> reports;
	std::function<void(const CubicCurve&)> check;
};

TEST_F(Curve, MouseScripts)
{
	// With Shift the handle follows at a fifth of the mouse's travel. In the script that uses it,
	// the 0.1 from 0.4 to 0.5 adds 0.02 and ends at 0.42.
	const int32_t shift = kLButton | kShift;
	// Switching on by the setter gives no report, so the expected lists hold only what the mouse
	// caused.
	auto on = [](CubicCurve& c) { c.setCurveOn(true); };
	// A move that leaves the value unchanged adds no report. In the snapping script 0.49 reports
	// 62 and 0.495 becomes 0.5 and reports 64; 0.505 and 0.5 then stay at 0.5 and are silent.
	const std::vector<Script> scripts = {
	    {"a click on a switched-off curve switches it on and drags nothing",
	     nullptr,
	     {{'p', 0.3, 0.3}, {'m', 0.6, 0.8}, {'r', 0.6, 0.8}},
	     {{16}},
	     [](const CubicCurve& c) {
		     EXPECT_TRUE(c.isCurveOn());
		     // The press landed exactly on point A's starting place, yet the following move must
		     // not have dragged it.
		     EXPECT_FLOAT_EQ(c.getPointA().x, 0.3f);
		     EXPECT_FLOAT_EQ(c.getPointA().y, 0.3f);
	     }},
	    {"a double click on empty space switches off and on again",
	     on,
	     {{'p', 0.5, 0.5}, {'r', 0.5, 0.5}, {'d', 0.5, 0.5}, {'r', 0.5, 0.5}},
	     {{16}, {16}},
	     [](const CubicCurve& c) { EXPECT_TRUE(c.isCurveOn()); }},
	    {"the start level snaps to the middle strictly between 0.49 and 0.51",
	     on,
	     {{'p', 0.5, 0},
	      {'m', 0.5, 0.49},
	      {'m', 0.5, 0.495},
	      {'m', 0.5, 0.505},
	      {'m', 0.5, 0.5},
	      {'r', 0.5, 0.5}},
	     {{1, 62}, {1, 64}},
	     [](const CubicCurve& c) { EXPECT_EQ(c.getStartLevel(), 0.5f); }},
	    {"the end level past the top reports 127 once",
	     [](CubicCurve& c) {
		     // Moves the level away from the top, so that the first move past the top is a real
		     // change, from 0.8 to the limit of 1.
		     c.setCurveOn(true);
		     c.setEndLevel(0.8f);
	     },
	     {{'p', 0.5, 0.8}, {'m', 0.5, 1.1}, {'m', 0.5, 1.3}, {'m', 0.5, 1.5}, {'r', 0.5, 1.5}},
	     {{2, 127}},
	     [](const CubicCurve& c) { EXPECT_EQ(c.getEndLevel(), 1.f); }},
	    {"Shift in mid-drag continues at a fifth of the speed without a jump",
	     on,
	     {{'p', 0.3, 0.3},
	      {'m', 0.4, 0.3},
	      {'m', 0.4, 0.3, shift},
	      {'m', 0.5, 0.3, shift},
	      {'r', 0.5, 0.3, shift}},
	     {{8}, {8}},
	     [](const CubicCurve& c) { EXPECT_NEAR(c.getPointA().x, 0.42f, 1e-4); }},
	    {"equal levels move a handle across only, never to a non-finite value",
	     [](CubicCurve& c) {
		     // A handle's height is kept as a fraction of the band between the levels. Equal
		     // levels leave a band of no height to measure a vertical move against, so y must keep
		     // its 0.3 while x follows to 0.4.
		     c.setCurveOn(true);
		     c.setStartLevel(0.5f);
		     c.setEndLevel(0.5f);
	     },
	     {{'p', 0.3, 0.5}, {'m', 0.4, 0.9}, {'r', 0.4, 0.9}},
	     {{8}},
	     [](const CubicCurve& c) {
		     EXPECT_NEAR(c.getPointA().x, 0.4f, 1e-4);
		     EXPECT_EQ(c.getPointA().y, 0.3f);
	     }},
	    {"a double click on a handle puts it back",
	     [](CubicCurve& c) {
		     // Point B starts at 0.7, 0.7, so it has to be moved away first for the reset to be
		     // visible. The plain first click on it reports nothing.
		     c.setCurveOn(true);
		     c.setPointB(0.6f, 0.2f);
	     },
	     {{'p', 0.6, 0.2}, {'r', 0.6, 0.2}, {'d', 0.6, 0.2}, {'r', 0.6, 0.2}},
	     {{4}},
	     [](const CubicCurve& c) {
		     EXPECT_EQ(c.getPointB().x, 0.7f);
		     EXPECT_EQ(c.getPointB().y, 0.7f);
	     }},
	    {"a handle box wins over the level it sits on",
	     [](CubicCurve& c) { c.setPointA(0.3f, 0.f); },
	     {{'h', 0.3, 0}},
	     {},
	     [](const CubicCurve& c) { EXPECT_EQ(c.getHoverTarget(), CubicCurve::kPointA); }},
	    {"near a level's row the level wins over empty space",
	     nullptr,
	     {{'h', 0.9, 0.05}},
	     {},
	     [](const CubicCurve& c) { EXPECT_EQ(c.getHoverTarget(), CubicCurve::kStartLevel); }},
	    {"a right click on a level of a switched-on curve toggles percent labels",
	     on,
	     {{'p', 0.5, 1, kRButton}, {'r', 0.5, 1, kRButton}},
	     {},
	     [](const CubicCurve&) { EXPECT_TRUE(CubicCurve::usePercent); }},
	};
	for (const Script& s : scripts)
	{
		SCOPED_TRACE(s.name);
		// Gives each script a fresh curve within the one test. The old curve has to leave the
		// frame before SetUp overwrites the pointer, and both report lists are emptied because
		// listener and host are kept.
		TearDown();
		host.frame->removeView(curve);
		listener.reports.clear();
		reports.clear();
		SetUp();
		// Installed before the setup runs, so a setter that reported would show up as an extra
		// entry.
		record();
		if (s.setup)
			s.setup(*curve);
		host.render(); // the handle boxes follow the draw
		for (const Step& step : s.steps)
		{
			CPoint p = at(step.x, step.level);
			// The second press of a double click goes straight to the frame with a time 100 after
			// the host's clock, close enough to the first press to count as a pair. An ordinary
			// press uses the host's helper.
			if (step.op == 'p')
				host.press(p, step.buttons);
			else if (step.op == 'd')
				host.frame->platformOnMouseDown(p, CButtonState(step.buttons), host.clock + 100);
			else if (step.op == 'm')
				host.move(p, step.buttons);
			else if (step.op == 'r')
				host.release(p, step.buttons);
			else
				host.move(p, 0);
		}
		// Compares whole lists, so a missing, additional or misplaced report fails the script.
		EXPECT_EQ(reports, s.reports);
		for (const auto& r : listener.reports)
			EXPECT_TRUE(std::isfinite(r.value));
		EXPECT_TRUE(std::isfinite(curve->getPointA().y) && std::isfinite(curve->getPointB().y));
		s.check(*curve);
	}
}

TEST_F(Curve, PointADrawnInTheBandBetweenTheLevels)
{
	curve->setStartLevel(0.2f);
	curve->setEndLevel(0.6f);
	host.render();
	// A handle's y of 0.5 lies halfway between the levels: 0.2 + 0.5 * (0.6 - 0.2) = 0.4, the row
	// expected below.
	const CPoint a = curve->pointOnScreen({0.3f, 0.5f});
	EXPECT_NEAR(a.y, CubicCurve::rowOf(curve->getPlotRect(), 0.4), 1e-4);
}

TEST_F(Curve, LevelLabels)
{
	struct Case
	{
		// Without percent the level is rounded to a 7-bit number, 0.5 * 127 + 0.5 = 64. With
		// percent one decimal is shown, except for the end label at its full 100.
		bool percent;
		float level;
		const char* text;
	} cases[] = {
	    {false, 1.f, "Max: 127"},
	    {false, 0.5f, "Max: 64"},
	    {true, 1.f, "Max: 100 %"},
	    {true, 0.5f, "Max: 50.0 %"},
	};
	char text[40];
	for (const Case& c : cases)
	{
		CubicCurve::usePercent = c.percent;
		curve->setEndLevel(c.level);
		// True selects the end level's label with \"Max\", false the start level's with \"Min\".
		// The text is written into the caller's buffer, whose size is passed along.
		curve->labelText(true, text, sizeof(text));
		EXPECT_STREQ(text, c.text);
	}
	CubicCurve::usePercent = true;
	curve->setStartLevel(1.f);
	curve->labelText(false, text, sizeof(text));
	EXPECT_STREQ(text, "Min: 100.0 %"); // only the end label drops the fraction
}

TEST_F(Curve, SettersKeepTheValueOnNonFiniteInput)
{
	// Uses a level other than the starting one, so the check shows that the last good value is
	// kept and not replaced by a default. The other three are compared with their starting values.
	curve->setStartLevel(0.25f);
	curve->setStartLevel(NAN);
	curve->setEndLevel(INFINITY);
	curve->setPointA(NAN, 0.1f);
	curve->setPointB(0.1f, -INFINITY);
	EXPECT_EQ(curve->getStartLevel(), 0.25f);
	EXPECT_EQ(curve->getEndLevel(), 1.f);
	EXPECT_EQ(curve->getPointA().x, 0.3f);
	EXPECT_EQ(curve->getPointB().y, 0.7f);
}

TEST_F(Curve, StripSliderReportsTheUnchangedValueAndIsNotDrawn)
{
	curve->setCurveOn(true);
	// Any recognisable value will do; the drag on the strip must pass it on unchanged in its
	// reports.
	curve->setValue(2 / 127.f);
	const CRect v = curve->getViewSize();
	// Two units inside the right edge and 20 below the middle. The drag goes up by 40 and ends 20
	// above the middle, which is why the slider must finish above 0.5.
	const CPoint strip(v.right - 2, v.top + 0.5 * v.getHeight() + 20);
	host.press(strip);
	host.move(CPoint(strip.x, strip.y - 40));
	host.release(CPoint(strip.x, strip.y - 40));
	ASSERT_FALSE(listener.reports.empty());
	for (const auto& r : listener.reports)
		EXPECT_FLOAT_EQ(r.value, 2 / 127.f);
	EXPECT_GT(curve->getStripSlider().value, 0.5f);
}

TEST_F(Curve, SwitchFlashRisesHoldsAndFalls)
{
	// The curve starts switched off, so a press on empty space switches it on, which is what the
	// flash marks.
	host.press(at(0.5, 0.5));
	host.release(at(0.5, 0.5));
	host.render(); // the draw starts the flash
	host.loop.advance(100);
	EXPECT_GT(curve->flashLevel(), 0.9f);
	// By now the flash must have ended at exactly 0, not merely faded to a small remainder.
	host.loop.advance(2000);
	EXPECT_EQ(curve->flashLevel(), 0.f);
}

} // namespace
