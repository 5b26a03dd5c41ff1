// The activity lamps on the unit drawings: every lamp of every layout class,
// and the empty answers for what has no lamp.

#include "app/views/OX_Device_Measurements.h"

#include <gtest/gtest.h>

using VSTGUI::CRect;

namespace {

// One expected lamp: the layout class, model and lamp index that select it, its size w and h, and
// its centre fx and fy. All four measures are fractions of the drawing, so they hold at every
// size.
struct Lamp
{
	int layoutClass, model, index;
	double w, h, fx, fy;
};

// Size and centre as fractions of the drawing's rectangle.
const Lamp kLamps[] = {
    {0, 0, 0, 0.03, 0.025, 0.608, 0.93},  {0, 4, 1, 0.03, 0.025, 0.637, 0.93},
    {1, 1, 0, 0.025, 0.023, 0.735, 0.93}, {1, 12, 1, 0.025, 0.023, 0.76, 0.93},
    {2, 2, 0, 0.017, 0.02, 0.7445, 0.9},  {2, 5, 1, 0.017, 0.02, 0.7595, 0.9},
    {2, 2, 2, 0.035, 0.02, 0.627, 0.9},   {2, 2, 3, 0.035, 0.02, 0.876, 0.9},
    {8, 10, 0, 0.017, 0.02, 0.775, 0.85}, {8, 10, 1, 0.017, 0.02, 0.79, 0.85},
    {8, 10, 2, 0.035, 0.02, 0.618, 0.85}, {8, 10, 3, 0.035, 0.02, 0.88, 0.85},
    {8, 8, 0, 0.017, 0.02, 0.742, 0.9},   {8, 8, 1, 0.017, 0.02, 0.757, 0.9},
    {8, 8, 2, 0.035, 0.02, 0.62, 0.9},    {8, 8, 3, 0.035, 0.02, 0.89, 0.9},
};

TEST(Lamps, EveryLampSitsAtItsPlaceOnTheDrawing)
{
	// The second drawing has an offset and other proportions, so code that forgot left and top or
	// mixed up width and height would fail there. Its class 0 lamp 0 is centred at 50 + 0.608 *
	// 800 = 536.4 and 20 + 0.93 * 300 = 299.
	for (const CRect& r : {CRect(0, 0, 1000, 400), CRect(50, 20, 850, 320)})
		for (const Lamp& l : kLamps)
		{
			OX_Device_Measurements m;
			m.layoutClass = l.layoutClass;
			m.model = l.model;
			const CRect got = m.getLED(r, l.index);
			const double cx = r.left + l.fx * r.getWidth(), cy = r.top + l.fy * r.getHeight();
			const double w = l.w * r.getWidth(), h = l.h * r.getHeight();
			// Within a millionth of the drawing's size.
			const double tol = 1e-6 * r.getWidth();
			SCOPED_TRACE(testing::Message()
			             << "class " << l.layoutClass << " model " << l.model << " lamp " << l.index);
			EXPECT_NEAR(got.left, cx - w / 2, tol);
			EXPECT_NEAR(got.right, cx + w / 2, tol);
			EXPECT_NEAR(got.top, cy - h / 2, tol);
			EXPECT_NEAR(got.bottom, cy + h / 2, tol);
		}
}

TEST(Lamps, SingleJackLampInAThousandByFourHundredDrawing)
{
	OX_Device_Measurements m;
	m.layoutClass = 0;
	const CRect got = m.getLED(CRect(0, 0, 1000, 400), 0);
	// The centre is at 608 and 372 and the size is 30 by 10, which gives 593 to 623 across and 367
	// to 377 down.
	EXPECT_NEAR(got.left, 593, 1e-3);
	EXPECT_NEAR(got.top, 367, 1e-3);
	EXPECT_NEAR(got.right, 623, 1e-3);
	EXPECT_NEAR(got.bottom, 377, 1e-3);
	// The single-precision 0.93 puts it a few millionths of a pixel lower.
	EXPECT_GT(got.top, 367);
}

TEST(Lamps, NothingWhereTheUnitHasNoLamp)
{
	struct Case
	{
		// Either the index is outside the class's lamps, as with -1, 2, 4 and 7, or the class has
		// no lamps, as with -1, 3 and 7. Both answer with an empty rectangle.
		int layoutClass, model, index;
	} cases[] = {{0, 0, 2},  {1, 1, 2},   {1, 1, -1}, {2, 2, 4}, {8, 8, 4},
	             {8, 10, 7}, {-1, 13, 0}, {3, 3, 0},  {7, 0, 1}};
	for (const Case& c : cases)
	{
		OX_Device_Measurements m;
		m.layoutClass = c.layoutClass;
		m.model = c.model;
		EXPECT_EQ(m.getLED(CRect(0, 0, 1000, 400), c.index), CRect())
		    << c.layoutClass << " " << c.model << " " << c.index;
	}
}

TEST(Lamps, SecondRevisionOfTheFourJackUnitHasItsOwnRow)
{
	OX_Device_Measurements m;
	m.layoutClass = 8;
	m.model = 10;
	// Within class 8 the model picks the row: 0.85 * 400 = 340 for model 10 and 0.9 * 400 = 360
	// for model 8. Changing the model on the same object must take effect at once.
	EXPECT_NEAR(m.getLED(CRect(0, 0, 1000, 400), 3).getCenter().y, 340, 1e-3);
	m.model = 8;
	EXPECT_NEAR(m.getLED(CRect(0, 0, 1000, 400), 3).getCenter().y, 360, 1e-3);
}

} // namespace
