// The simulated unit's position reports: the builders keep to what the host
// relies on, the scripts give their values over time, NOTABOARD_SIM_UNITS
// names pedals, and a player sends in the unit's firmware form once the host
// has connected.
#include "sim/PositionReports.h"
#include "sim/SimPedalPlayer.h"
#include "sim/SimUsbDevice.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace nbsim;

namespace {

// Each case lists only the bytes it is about. Byte 0 is the report's code, and the events follow
// from byte 1 in steps of 8. An event's first byte holds the output in the high nibble and the
// jack shifted left by one: jack 3, output 2 gives 0x20 | 3 << 1 = 0x26.
TEST(PositionReportBuilder, KeepsTheCodeTheListAndTheFieldsWithinWhatTheHostReads)
{
	struct Case
	{
		const char* what;
		Report report;
		// The read-out in bytes 2 and 3 is low byte first, so -2 gives 0xFE, 0xFF. A position of
		// 0.5 gives 64 there (63.5 rounded up) and 128 in byte 5 (127.5 rounded up). A left-out
		// event gives up its place: the next one moves to byte 1, and byte 12, the second event's
		// flags, stays 0.
		std::vector<std::pair<int, int>> bytes; // offset, value
	} cases[] = {
	    {"the transpose code is never used", positionReport({continuousEvent(0, 0, 1.f)}, 0x0E), {{0, 0x01}}},
	    {"nor a code of 0x80 and above", positionReport({continuousEvent(0, 0, 1.f)}, 0x85), {{0, 0x01}}},
	    {"a continuous event",
	     positionReport({continuousEvent(1, 0, 0.5f)}, 0x05),
	     {{0, 0x05}, {1, 0x02}, {2, 64}, {3, 0}, {4, 0x09}, {5, 128}, {6, 128}, {7, 128}}},
	    {"output 2 of jack 3 in the high nibble",
	     positionReport({switchEvent(3, 2, 2, 1, 0x08)}),
	     {{1, 0x26}, {2, 127}, {4, 0x08}, {5, 255}, {6, 2}, {7, 1}}},
	    {"a wide read-out", positionReport({{0, 0, -2, 0x01, 0, 0, 0}}), {{2, 0xFE}, {3, 0xFF}}},
	    {"an event with flags 0 is left out",
	     positionReport({{0, 0, 1, 0, 0, 0, 0}, continuousEvent(2, 0, 1.f)}),
	     {{1, 0x04}, {4, 0x09}, {12, 0}}},
	    {"a hi-hat closing after a splash",
	     positionReport({hiHatEvent(0, 1.f, 0, true)}),
	     {{2, 127}, {7, 0x08}}},
	    {"an old entry",
	     oldPositionReport({{5, 1, 0x3FFF, 0x01}}),
	     {{1, 0x0B}, {2, 0xFF}, {3, 0x3F}, {4, 0x01}}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		for (auto [offset, value] : c.bytes)
			EXPECT_EQ(c.report[offset], value) << "byte " << offset;
	}
	// Eight steps of 8 bytes fill the 64 of a report, so a ninth event finds no room. The flags of
	// the last one are at 8 x 7 + 4 = 60.
	std::vector<PedalEvent> nine(9, continuousEvent(0, 0, 1.f));
	const Report full = positionReport(nine);
	for (int k = 0; k < 8; ++k)
		EXPECT_EQ(full[8 * k + 4], 0x09) << "event " << k;
}

TEST(PedalScripts, GiveTheirValuesOverTime)
{
	struct Case
	{
		const char* text;
		// Time in ms and the value then. The sweep is a triangle of 4 s. In the list form, @2000
		// holds a value for 2000 ms, so 3000 ms falls into the second step; the last value stays.
		std::vector<std::pair<long long, float>> at;
	} cases[] = {
	    {"sweep", {{0, 0.f}, {1000, 0.5f}, {2000, 1.f}, {3000, 0.5f}, {4000, 0.f}, {5000, 0.5f}}},
	    {"0;0.5;1@2000", {{0, 0.f}, {1000, 0.f}, {3000, 0.5f}, {5000, 1.f}, {99000, 1.f}}},
	    {"presses", {{100, 1.f}, {500, 0.f}, {1100, 1.f}}},
	    {"splash", {{500, 0.f}, {1150, 0.5f}, {1500, 1.f}, {1810, 1.8f}, {2500, 0.f}}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.text);
		PedalScript script;
		std::string problem;
		ASSERT_TRUE(parsePedalScript(c.text, script, problem)) << problem;
		for (auto [ms, value] : c.at)
			EXPECT_FLOAT_EQ(script.valueAt(ms), value) << ms << " ms";
	}
	// Refused are a list without its step time, a value of 2, text that is no number, a time of 0
	// or below, an empty value, trailing characters and an unknown name.
	for (const char* bad : {"", "0;0.5", "0;2@100", "x@100", "0@0", "0@-5", "0;;1@100", "0@100x", "sweeps"})
	{
		PedalScript script;
		std::string problem;
		EXPECT_FALSE(parsePedalScript(bad, script, problem)) << bad;
		EXPECT_FALSE(problem.empty()) << bad;
	}
}

TEST(PedalScripts, AreNamedPerJackInTheUnitList)
{
	std::string problems;
	// A comma parts the units and + the jacks, while ; belongs to the script. A bad pedal is
	// reported and dropped by itself: the OXIO keeps jack 1 without jack 3, and the OX stays in
	// the list with no pedal.
	auto units = parseSimUnitList("OXQ:2+0=sweep+3=0;1@500,OXIO+3=sweep+1=presses,OX+0=bogus", problems);
	ASSERT_EQ(units.size(), 3u);
	EXPECT_EQ(units[0].colour, 2);
	EXPECT_EQ(units[0].pedals, (std::vector<std::pair<int, std::string>>{{0, "sweep"}, {3, "0;1@500"}}));
	EXPECT_EQ(units[1].pedals, (std::vector<std::pair<int, std::string>>{{1, "presses"}}));
	EXPECT_TRUE(units[2].pedals.empty());
	EXPECT_NE(problems.find("\"3=sweep\" of OXIO"), std::string::npos) << problems;
	EXPECT_NE(problems.find("\"bogus\""), std::string::npos) << problems;
}

class PedalPlayer : public testing::Test
{
protected:
	void TearDown() override { unplugAll(); }

	// The next position report the host would read, within a generous deadline.
	static bool nextPosition(SimUnit& unit, Report& out)
	{
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
		while (std::chrono::steady_clock::now() < deadline)
		{
			unsigned char data[64];
			// Position codes lie below 0x80, so reports with higher codes are read and dropped
			// here.
			if (unit.interruptRead(0x81, data, 64, 100) == 64 && data[0] < 0x80)
			{
				std::copy(data, data + 64, out.begin());
				return true;
			}
		}
		return false;
	}
	static void connect(SimUnit& unit)
	{
		Report cmd{};
		cmd[0] = 1;
		cmd[1] = 3;
		unit.interruptWrite(0x01, cmd.data(), 64, 100);
	}
};

TEST_F(PedalPlayer, StartsWhenTheHostConnectsAndSendsTheUnitsForm)
{
	struct Case
	{
		std::array<std::int8_t, 4> version;
		int flagsOffset;
	} cases[] = {{{2, 9, 5, 17}, 4}, {{2, 7, 0, 0}, 4}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << int(c.version[0]) << "." << int(c.version[1]));
		SimUnitConfig config;
		config.version = c.version;
		auto unit = SimUnit::create(config);
		plug(unit);
		PedalScript script;
		std::string problem;
		// One value held for a minute: the pedal stands still during the test, so the second
		// position report is a repeat of the first.
		ASSERT_TRUE(parsePedalScript("1@60000", script, problem));
		SimPedalPlayer player(unit, 2, script, std::chrono::milliseconds(5));
		EXPECT_EQ(unit->pendingReports(), 0u) << "silent before the host connects";
		connect(*unit);
		Report first, again;
		ASSERT_TRUE(nextPosition(*unit, first));
		// Both forms give jack 2 as 2 << 1 = 0x04. From minor version 8 on, the full position is
		// 255 in byte 5 and the sent flag is set; below that it is 127 in byte 2, without that
		// flag.
		if (c.version[1] >= 8)
		{
			EXPECT_EQ(first[1], 0x04) << "jack 2, output 0";
			EXPECT_EQ(first[5], 255);
			EXPECT_EQ(first[4], kPosSelects | kPosSent);
		}
		else
		{
			EXPECT_EQ(first[1], 0x04);
			EXPECT_EQ(first[2], 127);
			EXPECT_EQ(first[4], kPosSelects);
		}
		ASSERT_TRUE(nextPosition(*unit, again));
		EXPECT_EQ(again[4], kPosQuiet) << "a standing pedal is repeated quietly";
		player.stop();
		unplugAll();
	}
}

// A pedal plugged in after the host connected plays at once, even when the
// test has cleared the unit's received reports since (as a journey does
// before each step).
TEST_F(PedalPlayer, PluggedInAfterTheConnectPlaysAtOnce)
{
	auto unit = SimUnit::create(SimUnitConfig());
	plug(unit);
	connect(*unit);
	unit->clearReceived();
	PedalScript script;
	std::string problem;
	ASSERT_TRUE(parsePedalScript("1@60000", script, problem));
	SimPedalPlayer player(unit, 0, script, std::chrono::milliseconds(5));
	Report first;
	ASSERT_TRUE(nextPosition(*unit, first));
	EXPECT_EQ(first[5], 255);
	player.stop();
}

} // namespace
