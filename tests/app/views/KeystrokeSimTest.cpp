// The keystroke map against a simulated unit: each index's report lands in
// the current jack's page at its bytes, and the next jack selection reports
// the stored maps.
#include "tests/app/views/KeyboardTestSupport.h"

#include "core/link/UnitIndexSends.h"
#include "sim/SimUnit.h"

using namespace keyboard_test;
using toolkit_test::HeadlessFrame;

namespace {

class KeystrokesWithUnit : public KeyboardFixture
{
protected:
	void SetUp() override
	{
		KeyboardFixture::SetUp();
		nbsim::SimUnitConfig config;
		config.modelType = 8;
		unit = nbsim::SimUnit::create(config);
		unit->attachedChanged(true);
	}
	void TearDown() override
	{
		unit->attachedChanged(false);
		KeyboardFixture::TearDown();
	}

	// Hands the queued reports to the unit; answers its replies.
	std::vector<Report> exchange()
	{
		QV_HID_Packet p;
		while (outq.pop(p))
			unit->interruptWrite(1, p.report, 64, 1000);
		std::vector<Report> replies;
		Report reply;
		while (unit->pendingReports() > 0 && unit->interruptRead(1, reply.data(), 64, 1000) == 64)
			replies.push_back(reply);
		return replies;
	}

	std::shared_ptr<nbsim::SimUnit> unit;
};

TEST_F(KeystrokesWithUnit, EachIndexIsStoredAtItsPageBytesAndReportedOnTheNextSelection)
{
	const int at[6] = {32, 36, 40, 44, 24, 28};
	for (int version : {12, 13})
	{
		SCOPED_TRACE(version);
		setLayoutVersion(static_cast<std::uint8_t>(version));
		HeadlessFrame host(650, 300);
		KeyboardView* view = openKeyboard(host, 650, 300);
		for (int index = 0; index < 6; ++index)
		{
			// A loaded map with odd carried bytes, sent back as it is by "Meta".
			view->setKeyMap(keyMapOf(0xC0 + index, 0x11, 0x80 + index, 0x7F), index);
			press(view, "m9");
			EXPECT_TRUE(exchange().empty()); // no reply
		}
		sendToDSPC(76, 0.f, oxuf.curDevice, 1, false, 0); // select jack 1, then "jack changed"
		sendToDSPC(2, 0.f, oxuf.curDevice, 1, false, 0);
		const std::vector<Report> replies = exchange();
		ASSERT_EQ(replies.size(), 2u); // the jack's page, then its SysEx slots
		ASSERT_EQ(replies[0][0], 0x9E);
		EXPECT_EQ(replies[1][0], 0xA1);
		EXPECT_EQ(replies[0][1], 1);
		for (int index = 0; index < 6; ++index)
		{
			const std::uint8_t* bytes = replies[0].data() + 4 + at[index];
			EXPECT_EQ(bytes[0], 0xC0 + index) << index;
			EXPECT_EQ(bytes[1], 0x11) << index;
			EXPECT_EQ(bytes[2], 0x80 + index) << index;
			EXPECT_EQ(bytes[3], 0x7F) << index;
		}
		host.frame->removeView(view);
	}
}

} // namespace
