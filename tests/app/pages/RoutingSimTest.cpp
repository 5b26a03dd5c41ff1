// The routing page against a simulated unit: the page's commands go to the
// unit, the unit's replies come back to the page, and a USB route, a DIN
// route and a filter bit end in the unit's routing state and on the screen.
#include "tests/app/pages/RoutingTestSupport.h"

#include "sim/SimUnit.h"

using namespace routing_test;

namespace {

class RoutingWithUnit : public RoutingPage
{
protected:
	void SetUp() override
	{
		RoutingPage::SetUp();
		nbsim::SimUnitConfig config;
		config.modelType = 8;
		unit = nbsim::SimUnit::create(config);
		unit->attachedChanged(true);
	}
	void TearDown() override
	{
		unit->attachedChanged(false);
		RoutingPage::TearDown();
	}

	// Hands the queued commands to the unit and its replies to the page;
	// answers the codes of the replies.
	std::vector<int> exchange()
	{
		QV_HID_Packet p;
		while (outq.pop(p))
			unit->interruptWrite(1, p.report, 64, 1000);
		std::vector<int> codes;
		unsigned char reply[64];
		while (unit->pendingReports() > 0 && unit->interruptRead(1, reply, 64, 1000) == 64)
		{
			codes.push_back(reply[0]);
			page->handleReport(ReportCode::ServedReport(reply));
		}
		return codes;
	}

	// The page for the current unit, its requests left queued for the unit.
	void openPage()
	{
		page = new OXC_Routing(CRect(0, 0, kWidth, kHeight), 1.f, &editor, nullptr);
		page->artwork = &store;
		host.frame->addView(page);
	}

	std::shared_ptr<nbsim::SimUnit> unit;
};

TEST_F(RoutingWithUnit, RoutesAndAFilterBitRoundTrip)
{
	setUnit(8, 13, {2, 9, 4, 0});
	takeCommands();
	openPage();
	EXPECT_EQ(exchange(), (std::vector<int>{0x86, 0x90, 0x86}));

	click(panel().usbSwitch[1]);
	click(panel().dinSwitch[4]);
	click(panel().filterButton[1]);
	for (QVSVG_OptionCheckBox* b : panel().filterPanel->box)
		if (b->getTag() == 3)
			click(b);
	EXPECT_EQ(exchange(), (std::vector<int>{0x86, 0x86, 0x90}));

	// The unit's state.
	const auto image = unit->image();
	const int global = nbsim::globalBlockOffset(8);
	EXPECT_EQ(image[global], 0x02);
	EXPECT_EQ(image[global + 1], 0x10);

	// A fresh page shows what the unit holds.
	host.frame->removeView(page, true);
	openPage();
	exchange();
	for (int k = 0; k < 6; ++k)
	{
		SCOPED_TRACE(k);
		EXPECT_EQ(panel().usbSwitch[k]->getValue(), k == 1 ? 1.f : 0.f);
		EXPECT_EQ(panel().usbWire[k]->getCanSee(), k == 1);
		EXPECT_EQ(panel().dinSwitch[k]->getValue(), k == 4 ? 1.f : 0.f);
		EXPECT_EQ(panel().dinWire[k]->getCanSee(), k == 4);
	}
	EXPECT_EQ(panel().filterMask[1], 0x0008u);
	EXPECT_TRUE(editor.reports.empty());
	EXPECT_TRUE(takeCommands().empty()); // no reply was echoed
}

// A factory unit of the older layout opens the page with no transposition,
// and so does it after a factory reset that follows a transposition.
TEST_F(RoutingWithUnit, AFactoryUnitShowsNoTransposition)
{
	unit->attachedChanged(false);
	nbsim::SimUnitConfig config;
	config.modelType = 1; // OXQ: the channel row with "Transpose"
	unit = nbsim::SimUnit::create(config);
	unit->attachedChanged(true);
	setUnit(1, 13, {2, 9, 5, 17});
	takeCommands();
	openPage();
	EXPECT_EQ(exchange(), (std::vector<int>{0x86, 0x90, 0x86}));
	ASSERT_NE(page->transpose, nullptr);
	EXPECT_FLOAT_EQ(page->transpose->getValue(), 60 / 127.f);
	EXPECT_EQ(page->transpose->getText().getString(), "0");

	const auto command = [&](int code, float value) {
		nbsim::Report r{};
		r[0] = static_cast<std::uint8_t>(code);
		std::memcpy(r.data() + 4, &value, sizeof value);
		unit->interruptWrite(2, r.data(), 64, 1000);
		exchange();
	};
	command(90, 72 / 127.f);
	command(97, 0.f);
	EXPECT_EQ(page->transpose->getText().getString(), "12");
	command(80, 1.f);
	command(97, 0.f);
	EXPECT_EQ(page->transpose->getText().getString(), "0");
	EXPECT_EQ(unit->routingState()[7], 60);
}

} // namespace
