// Clicks on the routing page to the exact commands: the USB and DIN switches
// send the source's routing byte, the other switches report to the editor,
// and the port filters send one command per tick and keep every port's mask.
// No click sends a second routing command.
#include "tests/app/pages/RoutingTestSupport.h"

using namespace routing_test;

namespace {

constexpr Firmware k294{2, 9, 4, 0};

QVSVG_OptionCheckBox* boxOfBit(QV_Routing_Filter& f, int bit)
{
	for (QVSVG_OptionCheckBox* b : f.box)
		if (b && b->getTag() == bit)
			return b;
	return nullptr;
}

TEST_F(RoutingPage, USBClickSendsTheWholeRoutingByte)
{
	oxuf.curDevice.store(2);
	build(8, k294);
	apply(report(0x86, {{5, 0x04}})); // source 2 goes to DIN
	click(panel().usbSwitch[2]);
	EXPECT_EQ(takeCommands(), (std::vector<Command>{{85, 3 / 127.f, 2, 2, 0}}));
	EXPECT_TRUE(panel().usbWire[2]->getCanSee());

	click(panel().dinSwitch[2]);
	EXPECT_EQ(takeCommands(), (std::vector<Command>{{85, 1 / 127.f, 2, 2, 0}}));
	EXPECT_FALSE(panel().dinWire[2]->getCanSee());
	EXPECT_TRUE(editor.reports.empty()); // the panel handles these itself
}

TEST_F(RoutingPage, EditorSwitchesReportWithTheirTags)
{
	build(0, k294);
	click(panel().transformerSwitch[1]);
	click(panel().loopSwitch);
	click(page->oneChannel);
	ASSERT_EQ(editor.reports.size(), 3u);
	EXPECT_EQ(editor.reports[0].tag, 30056);
	EXPECT_EQ(editor.reports[0].value, 1.f);
	EXPECT_EQ(editor.reports[1].tag, fourCC("LOOP"));
	EXPECT_EQ(editor.reports[2].tag, fourCC("UGIC"));
	EXPECT_TRUE(takeCommands().empty()); // the editor sends them

	// The editor's one-channel step: the field follows the box.
	page->setOneChannel(true);
	EXPECT_TRUE(page->inputChannel->getMouseEnabled());
	page->setOneChannel(false);
	EXPECT_FALSE(page->inputChannel->getMouseEnabled());
	EXPECT_FALSE(page->inputChannel->inputEnabled);
}

TEST_F(RoutingPage, ResolutionMaxStepsToLow)
{
	build(8, k294);
	apply(report(0x90, {{9, 3}, {10, 200}}));
	click(panel().resolution[0]);
	EXPECT_EQ(panel().resolution[0]->level, 0);
	EXPECT_STREQ(panel().resolution[0]->offText, "50 values / second");
	click(panel().resolution[1]); // above 3: the next press gives 0
	EXPECT_EQ(panel().resolution[1]->level, 0);
	ASSERT_EQ(editor.reports.size(), 2u);
	EXPECT_EQ(editor.reports[0].tag, fourCC("RES"));
	EXPECT_EQ(editor.reports[0].value, 0.f);
	EXPECT_EQ(editor.reports[1].tag, fourCC("RET"));

	const int before = panel().resolution[2]->level;
	panel().resolution[2]->setMouseEnabled(false);
	panel().resolution[2]->setEnabled(false);
	CPoint where(0, 0);
	panel().resolution[2]->onMouseDown(where, CButtonState(kLButton));
	EXPECT_EQ(panel().resolution[2]->level, before);
	EXPECT_EQ(editor.reports.size(), 2u);
}

TEST_F(RoutingPage, FilterTicksSendOneCommandAndKeepTheMask)
{
	build(8, k294);
	click(panel().filterButton[2]); // "DIN In Filter"
	QV_Routing_Filter* f = panel().filterPanel;
	ASSERT_NE(f, nullptr);
	EXPECT_EQ(f->port, 2);
	EXPECT_STREQ(f->title->pendingText, "DIN MIDI in - Messages to filter");
	click(boxOfBit(*f, 14));
	EXPECT_EQ(takeCommands(), (std::vector<Command>{{122, 1.f, 0, 2, 14}}));
	EXPECT_EQ(panel().filterMask[2], 0x4000u);

	apply(report(0x90, {{20, 0x13}, {21, 0x00}})); // port 0: Active Sensing, MIDI Clock and bit 4
	click(panel().filterButton[0]);                // re-targets the open panel
	EXPECT_EQ(panel().filterPanel, f);
	EXPECT_EQ(f->port, 0);
	EXPECT_EQ(panel().filterButton[2]->getValue(), 0.f);
	EXPECT_STREQ(f->title->pendingText, "USB MIDI in - Messages to filter");
	EXPECT_EQ(boxOfBit(*f, 1)->getValue(), 1.f);
	EXPECT_EQ(boxOfBit(*f, 14)->getValue(), 0.f);
	click(boxOfBit(*f, 1));
	EXPECT_EQ(takeCommands(), (std::vector<Command>{{122, 0.f, 0, 0, 1}}));
	EXPECT_EQ(panel().filterMask[0], 0x0011u); // bit 4 has no box and stays

	click(panel().filterButton[0]); // closes it
	EXPECT_EQ(panel().filterPanel, nullptr);
	EXPECT_EQ(panel().filterButton[0]->getValue(), 0.f);
	EXPECT_TRUE(takeCommands().empty()); // no routing command after any of it
}

TEST_F(RoutingPage, StoredMaskOpensWithItsTicks)
{
	build(10, k294);
	apply(report(0x90, {{26, 0x07}, {27, 0x1C}})); // port 3
	panel().showFilterPanel(3);
	QV_Routing_Filter& f = *panel().filterPanel;
	for (int bit : {0, 1, 2, 3, 8, 9, 10, 11, 12, 14})
		EXPECT_EQ(boxOfBit(f, bit)->getValue(), (0x1C07 >> bit) & 1 ? 1.f : 0.f) << bit;
	panel().showFilterPanel(0);
	panel().showFilterPanel(3);
	EXPECT_EQ(boxOfBit(f, 12)->getValue(), 1.f);
	panel().showFilterPanel(7); // no such port
	EXPECT_EQ(panel().filterPanel, &f);
}

TEST_F(RoutingPage, UnknownTagsAndForwardedBoxesSendNothing)
{
	build(8, k294);
	auto stray = owned(new QVSVG_Button(CRect(0, 0, 1, 1), nullptr, fourCC("zzz"), nullptr, CColor(), 1.f,
	                                    nullptr, nullptr, nullptr, nullptr, 1.f));
	panel().valueChanged(stray);
	stray->setTag(5); // like a check box, but no panel is open
	panel().valueChanged(stray);
	EXPECT_TRUE(takeCommands().empty());
	EXPECT_EQ(panel().filterMask[0], 0u);
}

TEST_F(RoutingPage, ReportsWhileUpdatingSendNoRoutingByte)
{
	build(8, k294);
	panel().updatingFromDevice = true;
	panel().usbSwitch[0]->setValue(1.f);
	panel().valueChanged(panel().usbSwitch[0]);
	panel().updatingFromDevice = false;
	EXPECT_TRUE(takeCommands().empty());
	EXPECT_TRUE(panel().usbWire[0]->getCanSee());
}

} // namespace
