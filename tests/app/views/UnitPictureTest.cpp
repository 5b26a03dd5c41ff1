// The unit picture: what each memory header does to the jack views, the
// current jack and the outline's colour.

#include "app/views/CurrentJack.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"

#include "tests/toolkit/ToolkitTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace toolkit_test;

namespace {

// The expected jack rectangles below are worked out from this size and must be recalculated if it
// changes.
const CRect kPicture(0, 0, 600, 120);

// Builds a header with every other field zero. Colour sits in the high four bits and model in the
// low four, so colour 4 with model 8 gives 0x48; a model above 15 would spill into the colour.
OndixDevMem header(int layoutVersion, int jack, int model, int colour)
{
	OndixDevMem h{};
	h.layoutVersion = static_cast<uint8_t>(layoutVersion);
	h.selectedJack = static_cast<uint8_t>(jack);
	h.typeColour = static_cast<uint8_t>((colour << 4) | model);
	return h;
}

// The tolerance allows for expected values written with at most four decimals.
void expectRect(const CRect& got, const CRect& want, const char* what)
{
	EXPECT_NEAR(got.left, want.left, 1e-3) << what;
	EXPECT_NEAR(got.top, want.top, 1e-3) << what;
	EXPECT_NEAR(got.right, want.right, 1e-3) << what;
	EXPECT_NEAR(got.bottom, want.bottom, 1e-3) << what;
}

class UnitPicture : public ::testing::Test
{
protected:
	// The drawing depends on the global oxuf, so a unit is marked open first. The placeOnFrame
	// hook is set before addView because attaching is what makes the jack views, and they go onto
	// the frame beside the device, not inside it.
	void SetUp() override
	{
		oxuf.numOpened = 1;
		oxuf.curJack = 0;
		device = new OndixDevice(kPicture, &listener, 106, 1.f);
		device->placeOnFrame = [this](CView* view) { host.frame->addView(view); };
		host.frame->addView(device);
	}
	// The global state outlives the fixture, so it is put back for the tests that follow.
	void TearDown() override
	{
		oxuf.numOpened = 0;
		oxuf.curJack = 0;
	}

	HeadlessFrame host{600, 140};
	RecordingListener listener;
	OndixDevice* device = nullptr;
};

TEST_F(UnitPicture, AttachingMakesFourJackViewsOnTheFrame)
{
	for (int i = 0; i < 4; ++i)
	{
		ASSERT_NE(device->jacks[i], nullptr);
		EXPECT_EQ(device->jacks[i]->getParentView(), host.frame);
		// The jacks have no place until a header tells which model to lay out.
		EXPECT_EQ(device->jacks[i]->getViewSize(), CRect());
		// The tag packs the letter and the digit into two bytes: jack 1 is 0x6A31.
		EXPECT_EQ(device->jacks[i]->getTag(), ('j' << 8) | ('0' + i));
	}
	EXPECT_FALSE(device->getMouseEnabled());
}

TEST_F(UnitPicture, HeaderLaysOutTheJacksAndTakesTheCurrentJack)
{
	// Three columns, for example: the row is 114 high, so 114 x 3.8 = 433.2 wide. Centred on 300
	// it runs from 83.4 to 516.6, and each jack takes 144.4, which puts the right edge of jack 0
	// at 227.8.
	struct Case
	{
		int model, jackByte, curJackBefore;
		int shown;        // jack views shown
		CRect jack0;      // where jack 0 goes
		double lastRight; // right edge of the last shown jack
		int curJackAfter;
	} cases[] = {
	    // One jack in a 1.4 : 1 box inside a 2.3 : 1 area.
	    {0, 0, 2, 1, CRect(220.2, 3, 379.8, 117), 379.8, 0},
	    {0, 1, 0, 1, CRect(220.2, 3, 379.8, 117), 379.8, 0}, // no jack 1 on a single-jack unit
	    // Four columns in a 5.428 : 1 row.
	    {1, 3, 0, 4, CRect(16.5, 7.4946, 158.25, 112.5054), 583.5, 3},
	    {8, 2, 1, 4, CRect(16.5, 7.4946, 158.25, 112.5054), 583.5, 2},
	    {8, 4, 1, 4, CRect(16.5, 7.4946, 158.25, 112.5054), 583.5, 1},    // no jack 4
	    {10, 255, 3, 4, CRect(16.5, 7.4946, 158.25, 112.5054), 583.5, 3}, // nor 255
	    // Three columns in a 3.8 : 1 row.
	    {2, 2, 0, 3, CRect(83.4, 3, 227.8, 117), 516.6, 2},
	    {5, 3, 1, 3, CRect(83.4, 3, 227.8, 117), 516.6, 1}, // the I/O unit has no jack 3
	    {2, 1, 1, 3, CRect(83.4, 3, 227.8, 117), 516.6, 1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "model " << c.model << " jack byte " << c.jackByte);
		// The starting value matters, because a jack the model lacks must leave it alone: byte 4
		// on model 8 keeps the earlier 1.
		oxuf.curJack = c.curJackBefore;
		device->setType(header(10, c.jackByte, c.model, 1));
		EXPECT_EQ(oxuf.curJack.load(), c.curJackAfter);
		expectRect(device->jacks[0]->getViewSize(), c.jack0, "jack 0");
		EXPECT_NEAR(device->jacks[c.shown - 1]->getViewSize().right, c.lastRight, 1e-3);
		for (int i = 0; i < 4; ++i)
		{
			EXPECT_EQ(device->jacks[i]->getCanSee(), i < c.shown) << "jack " << i;
			// The mark follows the header's byte, not oxuf.curJack. Bytes 4 and 255 mark no jack,
			// and byte 3 on model 5 marks the hidden jack 3 while the current jack stays 1.
			EXPECT_EQ(device->jacks[i]->selected, i == c.jackByte) << "jack " << i;
		}
		if (c.shown > 1)
			expectRect(device->getMouseableArea(),
			           CRect(c.jack0.left, c.jack0.top, c.lastRight, c.jack0.bottom), "mouseable area");
	}
}

// Below layout 10 the colours 4 and 5 change places and others pass through: {9, 4} ends as 5, {8,
// 1} stays 1 and {10, 4} stays 4.
TEST_F(UnitPicture, OldLayoutVersionsSwapWhiteAndBlackOnce)
{
	struct Case
	{
		int version, colourByte, colour;
	} cases[] = {{9, 4, 5}, {9, 5, 4}, {8, 1, 1}, {10, 4, 4}, {10, 5, 5}, {12, 3, 3}};
	for (const Case& c : cases)
	{
		const OndixDevMem received = header(c.version, 0, 1, c.colourByte);
		// The tick hands over the header as received each time: no double swap.
		device->setType(received);
		device->setType(received);
		EXPECT_EQ(device->header.colour(), c.colour) << c.version << " " << c.colourByte;
		// Model and colour share a byte, so the swap must leave the low bits alone.
		EXPECT_EQ(device->header.modelType(), 1);
	}
}

TEST_F(UnitPicture, OutlineInTheHousingColourAtHalfAlpha)
{
	// A layout-9 unit reporting 4 is black, a layout-10 one white.
	const struct
	{
		// Half alpha over white gives about c / 2 + 127.5, so 140 stands for a housing channel
		// near 25 and 242 for one near 229.
		int version;
		int channel; // the outline's fill over the white frame
	} cases[] = {{9, 140}, {10, 242}};
	for (const auto& c : cases)
	{
		device->setType(header(c.version, 0, 1, 4));
		auto image = host.render();
		const CColor p = pixelAt(image, 14, 60); // inside the outline, left of jack 0
		EXPECT_NEAR(p.red, c.channel, 2) << c.version;
		EXPECT_NEAR(p.green, c.channel, 2);
		EXPECT_NEAR(p.blue, c.channel, 2);
	}
}

TEST_F(UnitPicture, NoModelLeavesTheJacksAndDrawsNoOutline)
{
	// Model 2 first gives a known layout with three jacks shown, which the models without a
	// picture must then leave untouched.
	device->setType(header(10, 0, 2, 0));
	const CRect before = device->jacks[0]->getViewSize();
	for (int model : {13, 14, 15})
	{
		device->setType(header(10, 0, model, 0));
		EXPECT_EQ(device->jacks[0]->getViewSize(), before);
		EXPECT_FALSE(device->jacks[3]->getCanSee());
		auto image = host.render();
		// The point lies just left of jack 0, which starts at 83.4, so only an outline could
		// colour it.
		EXPECT_EQ(pixelAt(image, 80, 60), kWhiteCColor) << "no outline for model " << model;
	}
}

TEST_F(UnitPicture, NothingDrawnWhileNoUnitIsOpen)
{
	oxuf.numOpened = 0;
	device->setType(header(10, 0, 1, 0));
	// Gives a jack a pedal to draw, so that a white picture is due to no unit being open.
	device->jacks[0]->pedalPresent = true;
	auto image = host.render();
	for (int x = 0; x < 600; x += 7)
		for (int y = 0; y < 120; y += 5)
			ASSERT_EQ(pixelAt(image, x, y), kWhiteCColor) << x << "," << y;
}

TEST(CurrentJackRule, OnlyJacksTheUnitHas)
{
	// Model 0 has only jack 0 and model 2 has jacks 0 to 2. Models without a layout, such as 13
	// and -1, accept up to jack 3.
	struct Case
	{
		int jack, model;
		bool valid;
	} cases[] = {{0, 0, true},    {1, 0, false}, {2, 2, true},   {3, 2, false},
	             {3, 8, true},    {3, 1, true},  {4, 1, false},  {-1, 1, false},
	             {255, 8, false}, {3, 13, true}, {4, 13, false}, {2, -1, true}};
	for (const Case& c : cases)
		EXPECT_EQ(isValidCurrentJack(c.jack, c.model), c.valid) << c.jack << " on model " << c.model;

	// storeCurrentJack answers true only when the stored value changes, so both a repeated and an
	// invalid jack give false and leave 2 in place.
	oxuf.curJack = 2;
	EXPECT_FALSE(storeCurrentJack(2, 8)) << "the same jack is no change";
	EXPECT_FALSE(storeCurrentJack(4, 8));
	EXPECT_EQ(oxuf.curJack.load(), 2);
	EXPECT_TRUE(storeCurrentJack(1, 8));
	EXPECT_EQ(oxuf.curJack.load(), 1);
	// A plain TEST has no TearDown, so the global is reset by hand.
	oxuf.curJack = 0;
}

} // namespace
