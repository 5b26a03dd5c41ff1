// A simulated unit between command 110 with 1.0 and with 0.0 reports its
// MIDI as reports 0x99 (at most 7 events, a long SysEx in parts 2, 3, 1) and
// stops after; a jack change is answered with the SysEx slots too.
#include "sim/SimClock.h"
#include "sim/SimUnit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

using nbsim::Report;
using nbsim::SimUnit;

namespace {

Report command(std::uint8_t code, float value, std::uint8_t b1 = 0)
{
	Report r{};
	r[0] = code;
	r[1] = b1;
	r[3] = 1;
	std::memcpy(r.data() + 4, &value, sizeof value);
	return r;
}

void write(SimUnit& unit, const Report& r) { unit.interruptWrite(1, r.data(), 64, 100); }

// The next report of the unit, waiting up to 10 s; empty on a timeout.
std::vector<std::uint8_t> read(SimUnit& unit, int timeoutMs = 10000)
{
	std::uint8_t data[64] = {};
	const int n = unit.interruptRead(0x81, data, 64, timeoutMs);
	if (n <= 0)
		return {};
	return std::vector<std::uint8_t>(data, data + n);
}

class SimMonitoring : public ::testing::Test
{
protected:
	void SetUp() override { unit->attachedChanged(true); }
	std::shared_ptr<SimUnit> unit = SimUnit::create();
};

TEST_F(SimMonitoring, StreamsEventsOnlyWhileMonitored)
{
	// A report is due at once after command 110, so a short read would see it.
	EXPECT_TRUE(read(*unit, 1).empty());
	write(*unit, command(110, 1.f));
	std::vector<std::uint16_t> sysexParts;
	for (int i = 0; i < 4; ++i)
	{
		const auto r = read(*unit);
		ASSERT_EQ(r.size(), 64u);
		ASSERT_EQ(r[0], 0x99);
		ASSERT_GE(r[2], 1);
		ASSERT_LE(r[2], 7);
		for (int e = 0; e < r[2]; ++e)
			if (r[4 + 8 * e] == 0xF0)
				sysexParts.push_back(static_cast<std::uint16_t>(r[10 + 8 * e] | r[11 + 8 * e] << 8));
	}
	EXPECT_EQ(sysexParts, (std::vector<std::uint16_t>{2, 3, 1}));

	write(*unit, command(110, 0.f));
	while (unit->pendingReports() > 0)
		read(*unit);
	EXPECT_TRUE(read(*unit, 1).empty());
}

// On the manual clock nothing waits: a read with nothing to send times out
// at once, even with no time-out given, and the monitor's reports come as
// the clock is moved on, one every 100 ms of its time.
TEST_F(SimMonitoring, OnTheManualClockReportsFollowItsTime)
{
	nbsim::useManualClock(true);
	EXPECT_TRUE(read(*unit, 0).empty());
	write(*unit, command(110, 1.f));
	int reports = 0;
	for (int ms = 0; ms <= 1000; ms += 10)
	{
		while (!read(*unit, 0).empty())
			++reports;
		nbsim::advanceManualClock(std::chrono::milliseconds(10));
	}
	nbsim::useManualClock(false);
	EXPECT_EQ(reports, 11) << "at 0, 100, ... 1000 ms";
}

TEST_F(SimMonitoring, JackChangeAlsoSendsTheSysExSlots)
{
	write(*unit, command(2, 0.f, 4));
	const auto page = read(*unit);
	const auto slots = read(*unit);
	ASSERT_FALSE(page.empty());
	ASSERT_FALSE(slots.empty());
	EXPECT_EQ(page[0], 0x9E);
	EXPECT_EQ(slots[0], 0xA1);
}

} // namespace
