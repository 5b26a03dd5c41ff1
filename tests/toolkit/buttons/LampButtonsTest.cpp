// Pictures of the lamp buttons, compared with reviewed images: the power
// button off, on, and on but disabled (grey, its lower rim still glowing);
// the LED button in both schemes, on and off, and with a lamp under 3
// pixels (rings and one core fill only).

#include "tests/support/ProgramPath.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include "toolkit/buttons/QVLampButtons.h"

using namespace toolkit_test;

namespace {

const CColor kBack(40, 44, 52, 255);
const CColor kWhite(255, 255, 255, 255);

CRect cell(int column, int row)
{
	return CRect(4 + column * 84, 4 + row * 28, 4 + column * 84 + 80, 4 + row * 28 + 24);
}

bool matches(CBitmap* image, const char* name)
{
	return matchesGolden(image, test_support::programPath(NB_BUTTONS2_GOLDEN_DIR), name);
}

} // namespace

TEST(LampButtons, PowerButtonOffOnAndDisabled)
{
	HeadlessFrame host(4 + 3 * 84, 4 + 2 * 28, kBack);
	for (int row = 0; row < 2; ++row)
	{
		const float scale = row == 0 ? 1.f : 1.25f;
		for (int column = 0; column < 3; ++column)
		{
			auto* b = new QVPowerButtonAndText(cell(column, row), nullptr, 1, "Power", scale, kWhite, 16, 10,
			                                   4, 0, 0);
			b->setValue(column == 0 ? 0.f : 1.f);
			if (column == 2)
				b->setEnabled(false);
			host.frame->addView(b);
		}
	}
	auto image = host.render();
	// On and disabled: grey, not the warm white of the enabled one.
	const CColor onCentre = pixelAt(image, 4 + 84 + 8, 4 + 12);
	const CColor disabledCentre = pixelAt(image, 4 + 168 + 8, 4 + 12);
	EXPECT_GT(onCentre.red - onCentre.blue, 10);
	EXPECT_LT(std::abs(disabledCentre.red - disabledCentre.blue), 6);
	EXPECT_TRUE(matches(image, "power-buttons"));
}

TEST(LampButtons, LedButtonSchemesAndATinyLamp)
{
	HeadlessFrame host(4 + 4 * 84, 4 + 2 * 28, kBack);
	const int schemes[] = {0, 2, 1};
	for (int row = 0; row < 2; ++row)
	{
		for (int column = 0; column < 3; ++column)
		{
			auto* b = new QVLedButtonAndText(cell(column, row), nullptr, 1, "Lamp", 1.f, kWhite, 14, 10, 4, 0,
			                                 schemes[column]);
			b->setValue(static_cast<float>(row));
			host.frame->addView(b);
		}
		auto* tiny = new QVLedButtonAndText(cell(3, row), nullptr, 1, "Tiny", 1.f, kWhite, 2, 10, 4, 0, 0);
		tiny->setValue(static_cast<float>(row));
		host.frame->addView(tiny);
	}
	auto image = host.render();
	// Scheme 0 on: a yellow-green core; off: dark green.
	const CColor on = pixelAt(image, 4 + 1 + 7, 4 + 28 + 12);
	const CColor off = pixelAt(image, 4 + 1 + 7, 4 + 12);
	EXPECT_GT(on.green, 180);
	EXPECT_LT(off.green, 130);
	EXPECT_TRUE(matches(image, "led-buttons"));
}

TEST(LampButtons, DrawWithoutHarmAtEmptyAndNegativeSizes)
{
	HeadlessFrame host(100, 60, kBack);
	const CRect rects[] = {CRect(10, 10, 10, 10), CRect(30, 30, 20, 20)};
	for (const CRect& r : rects)
		for (int size : {0, -6})
		{
			auto* power = new QVPowerButtonAndText(r, nullptr, 1, "P", 1.f, kWhite, size, 10, 0, 0, 0);
			auto* led = new QVLedButtonAndText(r, nullptr, 1, "L", 1.f, kWhite, size, 10, 0, 0, 0);
			power->setValue(1);
			led->setValue(1);
			host.frame->addView(power);
			host.frame->addView(led);
		}
	EXPECT_TRUE(host.render());
}
