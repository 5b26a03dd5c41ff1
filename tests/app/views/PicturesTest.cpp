// Pictures compared with reviewed images: the unit picture of the three
// shapes of unit in two colours with every pedal kind in its jacks at 0, 0.5
// and 1, and the unit chooser. NB_TOOLKIT_UPDATE_GOLDEN=1 writes them anew.

#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/OndixSelector.h"
#include "tests/support/ProgramPath.h"

#include "artwork/SVGPathView.h"

#include "tests/app/views/ViewsTestSupport.h"

#include "platform/gui/CDrawContext.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace toolkit_test;
using views_test::buildAll;

namespace {

const CColor kBackdrop(60, 64, 70, 255);

class Pictures : public ::testing::Test
{
protected:
	void SetUp() override
	{
		oxuf.numOpened = 4;
		buildAll(store);
	}
	void TearDown() override
	{
		oxuf.numOpened = 0;
		oxuf.curJack = 0;
	}

	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
};

// Rows: pedal kinds 0 to 8. Columns: the position 0, 0.5 and 1, in red and
// then in white (a layout-10 header).
void unitSheet(SVGPathView& store, int model, double cellW, double cellH, const char* golden)
{
	HeadlessFrame host(6 * cellW, 9 * cellH, kBackdrop);
	const float values[] = {0.f, 0.5f, 1.f};
	for (int kind = 0; kind < 9; ++kind)
		for (int col = 0; col < 6; ++col)
		{
			const CRect cell(col * cellW, kind * cellH, (col + 1) * cellW, (kind + 1) * cellH);
			auto* device = new OndixDevice(cell, nullptr, 106, 1.f);
			device->artwork = &store;
			device->placeOnFrame = [&host](CView* view) { host.frame->addView(view); };
			host.frame->addView(device);
			OndixDevMem h{};
			h.layoutVersion = 10;
			h.selectedJack = 0;
			h.typeColour = static_cast<uint8_t>(((col < 3 ? 0 : 4) << 4) | model);
			device->setType(h);
			const float p = values[col % 3];
			for (OndixJack* jack : device->jacks)
			{
				jack->pedalPresent = true;
				jack->pedalType = static_cast<uint8_t>(kind);
				jack->positions[0] = p;
				jack->positions[1] = 1 - p;
				jack->positions[2] = p;
			}
		}
	host.render();
	EXPECT_TRUE(matchesGolden(host.render(), test_support::programPath(NB_APP_VIEWS_GOLDEN_DIR), golden));
}

TEST_F(Pictures, SingleJackUnit) { unitSheet(store, 0, 110, 70, "unit-ox"); }
TEST_F(Pictures, ThreeJackIOUnit) { unitSheet(store, 2, 200, 60, "unit-oxio"); }
TEST_F(Pictures, FourJackIOUnit) { unitSheet(store, 8, 240, 52, "unit-oxiob4"); }

TEST_F(Pictures, ChooserWithFourUnitsOneSelectedOneHovered)
{
	HeadlessFrame host(320, 50, kBackdrop);
	auto* chooser = new OndixSelector(CRect(10, 5, 310, 45), nullptr, 1, 1.f);
	chooser->artwork = &store;
	chooser->placeOnFrame = [&host](CView* view) { host.frame->addView(view); };
	host.frame->addView(chooser);
	const int unitBytes[] = {0x01, 0x15, 0x48, 0x30}; // OXQ red, OXIOB blue, OXIOB4 white, OX yellow
	for (int i = 0; i < 4; ++i)
	{
		chooser->icons[i]->unitByte = unitBytes[i];
		chooser->icons[i]->setCanSee(true);
	}
	host.render();
	views_test::click(host, chooser->icons[1]->getViewSize().getCenter());
	host.move(chooser->icons[3]->getViewSize().getCenter(), 0);
	ASSERT_TRUE(chooser->icons[1]->selected);
	ASSERT_TRUE(chooser->icons[3]->hover);
	host.render();
	auto image = host.render();
	// Full red under the current unit, fainter under the hovered one, none
	// under the others.
	auto underline = [&](int i) {
		const CRect r = chooser->icons[i]->getViewSize();
		return pixelAt(image, int(r.getCenter().x), int(r.top + 0.95 * r.getHeight()));
	};
	EXPECT_EQ(underline(0), kBackdrop);
	EXPECT_EQ(underline(2), kBackdrop);
	EXPECT_GT(underline(3).red, kBackdrop.red + 40);
	EXPECT_GT(underline(1).red, underline(3).red + 20);
	EXPECT_TRUE(matchesGolden(image, test_support::programPath(NB_APP_VIEWS_GOLDEN_DIR), "chooser"));
}

} // namespace
