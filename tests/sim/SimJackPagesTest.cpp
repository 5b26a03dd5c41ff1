// A simulated unit's jack pages: the factory page per pedal kind, the jack
// setting commands applied to page 0 of the selected jack and answered with
// 0x9E, in the firmware's own numbering, and a memory image from a file.
#include "sim/SimUnit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

using nbsim::Report;
using nbsim::SimUnit;

namespace {

Report command(int code, float value, int b1, int b2 = 0)
{
	Report r{};
	r[0] = static_cast<std::uint8_t>(code);
	r[1] = static_cast<std::uint8_t>(b1);
	r[2] = static_cast<std::uint8_t>(b2);
	std::memcpy(r.data() + 4, &value, sizeof value);
	return r;
}

// A unit with its jacks' kinds set, jack `jack` selected, nothing queued.
class JackPages
{
public:
	explicit JackPages(std::array<std::int8_t, 4> version = {2, 9, 5, 17}, int jack = 0, int kind = 0)
	{
		SimUnit::Config config;
		config.version = version;
		unit = SimUnit::create(config);
		unit->attachedChanged(true);
		write(command(76, jack / 127.f, jack));
		write(command(10, kind / 127.f, jack));
		drain();
	}

	void write(const Report& r) { unit->interruptWrite(0x02, r.data(), 64, 100); }

	// Every report queued for the host.
	std::vector<Report> drain()
	{
		std::vector<Report> out;
		while (unit->pendingReports() > 0)
		{
			Report r{};
			if (unit->interruptRead(0x81, r.data(), 64, 100) != 64)
				break;
			out.push_back(r);
		}
		return out;
	}

	// The page (report bytes 4..51) and per-jack bytes of the one 0x9E a
	// command was answered with.
	Report answer(const Report& r)
	{
		write(r);
		const auto replies = drain();
		EXPECT_EQ(replies.size(), 1u) << "command " << int(r[0]);
		if (replies.empty())
			return Report{};
		EXPECT_EQ(replies[0][0], 0x9E);
		return replies[0];
	}

	std::shared_ptr<SimUnit> unit;
};

} // namespace

TEST(SimJackPages, FactoryPageIsControlChangeMomentaryChannel1)
{
	for (int kind : {0, 1, 3, 7})
	{
		SCOPED_TRACE(kind);
		std::uint8_t page[48];
		nbsim::writeFactoryPage(page, kind);
		const bool continuous = kind == 0;
		EXPECT_EQ(page[1], 1);
		EXPECT_EQ(page[2], 1);
		EXPECT_EQ(page[6] & 0x3F, 1);
		EXPECT_EQ(page[7] & 0x3F, 1);
		EXPECT_EQ(page[5] & 0xC0, 0xC0) << "outputs 0 and 1 momentary";
		EXPECT_EQ(page[12] | page[13] << 8, 65535);
		if (!continuous)
		{
			EXPECT_EQ(page[16], 1);
			EXPECT_EQ(page[18] & 0x3F, 1);
			EXPECT_EQ(page[19] & 0x40, 0x40);
		}
		else
			EXPECT_EQ(page[30] | page[31] << 8, 1023) << "high range";
	}
}

TEST(SimJackPages, SettingCommandsChangePage0OfTheSelectedJack)
{
	const struct
	{
		int code;
		float value;
		int output;
		int kind;
		int offset; // report byte
		int expected;
		int mask;
	} cases[] = {
	    {14, 9 / 15.f, 0, 0, 5, 10, 0xFF},      // channel 10
	    {14, 15 / 15.f, 2, 3, 20, 16, 0xFF},    // output 2's channel on a footswitch
	    {15, 64 / 127.f, 1, 0, 8, 64, 0xFF},    // number
	    {24, 0.5f, 0, 0, 12, 0x00, 0xFF},       // minimum word 32768 (low byte)
	    {24, 0.5f, 0, 0, 13, 0x80, 0xFF},       // (high byte)
	    {25, 0.0f, 1, 0, 18, 0, 0xFF},          // maximum of output 1
	    {32, 10 / 127.f, 0, 0, 10, 10, 0x3F},   // mode
	    {70, 3 / 255.f, 1, 0, 11, 0xC0, 0xC0},  // sub-mode linked
	    {71, 2 / 255.f, 1, 0, 4, 2 << 2, 0x0C}, // instance of output 1
	    {6, 1.f, 1, 0, 9, 0x08, 0x08},          // only 127 of output 1
	    {7, 1.f, 0, 0, 9, 0x10, 0x10},          // toggle of output 0
	    {22, 1.f, 0, 0, 9, 0x01, 0x01},         // invert
	    {12, 0.f, 1, 0, 9, 0x00, 0x80},         // output 1 latching
	    {12, 0.f, 2, 7, 23, 0x00, 0x40},        // output 2 latching on piano pedals
	    {28, 1.f, 0, 0, 20, 0xFF, 0xFF},        // curve point A x
	    {31, 1.f, 0, 1, 35, 255, 0xFF},         // curve point B y, one byte on a sustain pedal
	    {39, 1.f, 0, 0, 36, 0xFF, 0xFF},        // smoothing
	    {40, 1.f, 0, 0, 38, 0xFF, 0xFF},        // rate
	    {41, 1.f, 0, 0, 40, 0xFF, 0xFF},        // scan time
	    {62, 1.f, 0, 0, 44, 255, 0xFF},         // dead zone
	    {63, 1.f, 0, 0, 45, 0, 0xFF},           // switch style: stored turned round
	    {42, 2 / 65535.f, 0, 0, 56, 2, 0xFF},   // polarity
	    {69, 1.f, 0, 0, 58, 0x04, 0x04},        // swap
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "command " << c.code << " output " << c.output);
		JackPages unit({2, 9, 5, 17}, 2, c.kind);
		const Report page = unit.answer(command(c.code, c.value, 2, c.output));
		EXPECT_EQ(page[1], 2);
		EXPECT_EQ(page[c.offset] & c.mask, c.expected);
	}
}

TEST(SimJackPages, OldFirmwareNumbering)
{
	// Below 2.9.3 the output is added to the command: 15 with byte 2 = 1 is
	// output 1's channel, 15 with byte 2 = 0 output 0's number.
	JackPages old({2, 9, 2, 0});
	EXPECT_EQ(old.answer(command(15, 4 / 15.f, 0, 1))[6], 5);
	EXPECT_EQ(old.answer(command(15, 20 / 127.f, 0, 0))[7], 20);
	EXPECT_EQ(old.answer(command(26, 0.f, 0, 1))[18], 0) << "maximum of output 1";
	// An old packed mode replaces the sub-mode bits: 12 is mode 1, linked.
	EXPECT_EQ(old.answer(command(33, 12 / 127.f, 0, 1))[11], 12);

	// From 2.9.3 to below 2.9.4.7: one command number, old mode numbers.
	JackPages mid({2, 9, 4, 6});
	mid.answer(command(70, 1 / 255.f, 0, 0));
	EXPECT_EQ(mid.answer(command(32, 9 / 127.f, 0, 0))[10], 9);
	JackPages current;
	current.answer(command(70, 1 / 255.f, 0, 0));
	EXPECT_EQ(current.answer(command(32, 10 / 127.f, 0, 0))[10], 0x40 | 10) << "the sub-mode stays";
}

TEST(SimJackPages, CommandsOutsideThePageAreNotAnswered)
{
	JackPages unit;
	for (const Report& r : {command(14, 0.5f, 0, 2), // output 2 of an expression pedal
	                        command(22, 1.f, 0, 1),  // output 1 has no invert
	                        command(14, std::nanf(""), 0, 0), command(67, 0.f, 0), command(120, 0.f, 1),
	                        command(35, 0.f, 0, 1)}) // no key maps on an expression pedal
	{
		const std::vector<std::uint8_t> before = unit.unit->image();
		unit.write(r);
		EXPECT_TRUE(unit.drain().empty()) << int(r[0]);
		EXPECT_EQ(unit.unit->image(), before) << int(r[0]);
	}
	// The kind of another jack is stored without an answer.
	unit.write(command(10, 3 / 127.f, 1));
	EXPECT_TRUE(unit.drain().empty());
}

TEST(SimJackPages, KeyMapsAreStoredWithoutAnAnswer)
{
	JackPages unit({2, 9, 5, 17}, 1, 3);
	const int offsets[6] = {32, 36, 40, 44, 24, 28};
	for (int index = 0; index < 6; ++index)
	{
		Report r = command(35 + std::min(index, 3), 0.f, 1, index);
		const std::uint8_t map[4] = {0x11, static_cast<std::uint8_t>(0x20 + index), 0x04, 0x99};
		std::memcpy(r.data() + 4, map, 4);
		unit.write(r);
		EXPECT_TRUE(unit.drain().empty());
		const auto image = unit.unit->image();
		EXPECT_EQ(0, std::memcmp(image.data() + 8 + 200 + 8 + offsets[index], map, 4)) << index;
	}
}

TEST(SimJackPages, ResetInputRestoresTheFactoryPages)
{
	JackPages unit;
	unit.answer(command(15, 1.f, 0, 0));
	const Report page = unit.answer(command(3, 1.f, 0));
	std::uint8_t factory[48];
	nbsim::writeFactoryPage(factory, 0);
	EXPECT_EQ(0, std::memcmp(page.data() + 4, factory, 48));
}

TEST(SimJackPages, ImageFromASnapshotFile)
{
	char path[] = "/tmp/nb_sim_imageXXXXXX";
	const int fd = mkstemp(path);
	ASSERT_GE(fd, 0);
	close(fd);
	std::vector<std::uint8_t> image(860, 0);
	image[0] = 13;
	image[2] = 0x01;
	image[8 + 2] = 7;      // jack 0: piano pedals
	image[8 + 8 + 1] = 12; // its page 0: channel 12
	std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());

	std::string problems;
	auto units = nbsim::parseSimUnitList(std::string("OXQ:3=") + path, problems);
	ASSERT_EQ(units.size(), 1u);
	EXPECT_TRUE(problems.empty()) << problems;
	auto unit = SimUnit::create(units[0]);
	const auto mem = unit->image();
	EXPECT_EQ(mem[8 + 2], 7);
	EXPECT_EQ(mem[17], 12);
	EXPECT_EQ(mem[2], 0x31) << "the unit's own model and colour";

	// A file of another family's size, or none at all, is pointed out and
	// the entry left out.
	units = nbsim::parseSimUnitList(std::string("OXIO=") + path + ",OXQ=/nonexistent/x.oxp,OX", problems);
	ASSERT_EQ(units.size(), 1u);
	EXPECT_EQ(units[0].modelType, 0);
	EXPECT_NE(problems.find("OXIO image of 660 bytes"), std::string::npos) << problems;
	EXPECT_NE(problems.find("cannot be read"), std::string::npos) << problems;
	std::remove(path);
}

// A pedal plugged in or pulled out: the unit tells the host (0x81 sub-code 4,
// byte 3 clear when the host may follow the jack) and marks the jack in the
// reports that follow, 0x9E and its header 0x94, which it also sends unasked.
TEST(SimJackPages, PedalSensedOrGoneIsReportedAndMarked)
{
	JackPages pages({2, 9, 5, 17}, 2);
	// Byte 60 of the 0x9E that a jack change (command 2) is answered with.
	const auto marked = [&pages] {
		pages.write(command(2, 0.f, 2));
		const auto replies = pages.drain();
		return replies.empty() || replies[0][0] != 0x9E ? -1 : replies[0][60];
	};
	pages.unit->sensePedal(2, false, true);
	auto replies = pages.drain();
	ASSERT_EQ(replies.size(), 1u);
	EXPECT_EQ(replies[0][0], 0x81);
	EXPECT_EQ(replies[0][1], 2);
	EXPECT_EQ(replies[0][3], 0) << "the jack may be followed";
	EXPECT_EQ(replies[0][4], 4);
	EXPECT_EQ(replies[0][5], 2);
	EXPECT_EQ(replies[0][8], 0) << "no pedal";
	EXPECT_EQ(marked(), 0);
	pages.unit->reportHeader();
	replies = pages.drain();
	ASSERT_EQ(replies.size(), 1u);
	EXPECT_EQ(replies[0][0], 0x94);
	EXPECT_EQ(replies[0][21], 0x0B) << "jacks 0, 1 and 3 hold a pedal";

	pages.unit->sensePedal(2, true, false);
	replies = pages.drain();
	ASSERT_EQ(replies.size(), 1u);
	EXPECT_EQ(replies[0][3], 1) << "the jack is not to be followed";
	EXPECT_EQ(replies[0][8], 1);
	EXPECT_EQ(marked(), 1);
}
