// The fake library's control channel over its real socket: units plugged,
// pulled and plugged back under their numbers, what they received (through
// the HID transport or written to them), their memory, routing, rules and
// SysEx slots, injected reports, scripted MIDI and pedals, a HalfKay board,
// and bad requests that get an error line and leave the channel serving.
#include "sim/SimControl.h"
#include "core/hid/HID_Platform.h"
#include "core/hid/RawHid.h"
#include "core/state/SharedState.h"
#include "sim/SimPedalPlayer.h"
#include "tests/core/hid/HidTestSupport.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <usb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

using nbsim::Report;
using nbsim::SimControl;
using nbsim::SimUnit;

namespace {

using Lines = std::vector<std::string>;

// A client of the channel: one request, its lines up to "ok" or "error".
class Client
{
public:
	// Connects at once. A failure does not throw but shows in connected(), which has to be checked
	// before the first request.
	explicit Client(const std::string& path)
	{
		fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
		sockaddr_un address{};
		address.sun_family = AF_UNIX;
		// The address is zeroed and one byte less than its size is copied, so the path stays
		// terminated.
		std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
		// A broken channel ends the test instead of hanging it.
		timeval timeout{60, 0};
		::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
		connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
	}
	~Client() { ::close(fd_); }
	bool connected() const { return connected_; }

	// The data lines and the last line.
	Lines request(const std::string& line)
	{
		const std::string text = line + "\n";
		// MSG_NOSIGNAL turns a channel that has hung up into a failed send; otherwise SIGPIPE
		// would end the whole test program.
		if (::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(text.size()))
			return {"(send failed)"};
		Lines lines;
		for (;;)
		{
			// Looks in the buffer before receiving, as one recv may bring several lines or only
			// part of one. What is left over waits for the next pass.
			const std::size_t end = buffer_.find('\n');
			if (end != std::string::npos)
			{
				lines.push_back(buffer_.substr(0, end));
				buffer_.erase(0, end + 1);
				// An answer ends with a line that is exactly "ok" or starts with "error", so a
				// data line must not start with that word.
				if (lines.back() == "ok" || lines.back().rfind("error", 0) == 0)
					return lines;
				continue;
			}
			char chunk[65536];
			const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
			// Zero means the channel closed the connection, a negative result an error or the
			// timeout. The line added is neither "ok" nor an error, so the checks on it fail.
			if (n <= 0)
			{
				lines.push_back("(no answer)");
				return lines;
			}
			buffer_.append(chunk, static_cast<std::size_t>(n));
		}
	}
	// The data lines of a request that must succeed.
	Lines ok(const std::string& line)
	{
		Lines lines = request(line);
		// Does not stop the test on failure. The last line is removed either way, and there is one
		// in each case, because request() never returns an empty list.
		EXPECT_EQ(lines.back(), "ok") << line;
		lines.pop_back();
		return lines;
	}

private:
	int fd_ = -1;
	bool connected_ = false;
	// Bytes received but not yet handed out as lines.
	std::string buffer_;
};

std::string hex(const std::vector<std::uint8_t>& bytes)
{
	std::string text;
	// Two digits and the terminator that snprintf writes.
	char two[3];
	for (const std::uint8_t b : bytes)
	{
		std::snprintf(two, sizeof two, "%02x", b);
		text += two;
	}
	return text;
}

std::string hex(const Report& r) { return hex(std::vector<std::uint8_t>(r.begin(), r.end())); }

// Builds a host command: the code in byte 0, two parameters in bytes 1 and 2, and the float from
// byte 4 on. Byte 3 and the rest stay zero.
Report command(std::uint8_t code, float value, std::uint8_t b1 = 0, std::uint8_t b2 = 0)
{
	Report r{};
	r[0] = code;
	r[1] = b1;
	r[2] = b2;
	std::memcpy(r.data() + 4, &value, sizeof value);
	return r;
}

// Writes straight to the unit as the host would, without HID_Platform in between.
void write(SimUnit& unit, const Report& r) { unit.interruptWrite(2, r.data(), 64, 100); }

// The unit's next report for the host, or an empty one after 10 s.
Report read(SimUnit& unit)
{
	Report r{};
	// The result is ignored on purpose: after a timeout r is still zero, which matches no expected
	// report.
	unit.interruptRead(0x81, r.data(), 64, 10000);
	return r;
}

// Gives the first plugged device with this product id, or null. Where two devices share an id, a
// test has to go through pluggedDevices() itself.
std::shared_ptr<nbsim::SimUsbDevice> pluggedWithProduct(std::uint16_t product)
{
	for (const auto& d : nbsim::pluggedDevices())
		if (d->productId() == product)
			return d;
	return nullptr;
}

// Each test gets a folder of its own with a served socket in it, one connected client and an empty
// bus.
class SimControlChannel : public ::testing::Test
{
protected:
	void SetUp() override
	{
		setHidTraceEnabled(false);
		// The bus is shared by the whole program, so units left by an earlier test have to go
		// first.
		nbsim::unplugAll();
		char pattern[] = "/tmp/nbsimctl.XXXXXX";
		// mkdtemp writes the final name into the pattern, which therefore has to be a writable
		// array.
		ASSERT_NE(::mkdtemp(pattern), nullptr);
		folder = pattern;
		path = folder + "/control";
		std::string problem;
		// Listening comes before the client is made, because Client connects in its constructor.
		ASSERT_TRUE(control->listen(path, problem)) << problem;
		client = std::make_unique<Client>(path);
		ASSERT_TRUE(client->connected());
	}
	void TearDown() override
	{
		// The client closes first, then destroying the control stops the channel. The socket file
		// is checked before the folder is deleted, as afterwards it would be gone in any case.
		client.reset();
		control.reset();
		nbsim::unplugAll();
		EXPECT_FALSE(std::filesystem::exists(path)) << "the socket file is removed when the channel stops";
		std::filesystem::remove_all(folder);
	}
	// A unit the test holds, as the channel's next number.
	std::shared_ptr<SimUnit> adopted(int& k, const nbsim::SimUnitConfig& config = {})
	{
		// The unit goes on the bus first and then gets its number from the channel. The test keeps
		// the shared pointer, so it can write to and read from the unit directly while requests
		// address it by k.
		auto unit = SimUnit::create(config);
		nbsim::plug(unit);
		k = control->adopt(unit);
		return unit;
	}

	std::string folder, path;
	std::unique_ptr<SimControl> control = std::make_unique<SimControl>();
	std::unique_ptr<Client> client;
};

TEST_F(SimControlChannel, UnitsKeepTheirNumbersThroughUnplugAndReplug)
{
	// The answer to plug is the unit's number. In the list the part after the colon and the
	// version after @ come back; a unit plugged without a version runs 2.9.5.17.
	EXPECT_EQ(client->ok("plug OXQ:1"), Lines{"0"});
	EXPECT_EQ(client->ok("plug OXIO:2@2.9.5.16+1=presses"), Lines{"1"});
	EXPECT_EQ(client->ok("list"), (Lines{"0 OXQ 1 2.9.5.17 plugged", "1 OXIO 2 2.9.5.16 plugged"}));
	ASSERT_NE(pluggedWithProduct(0x0472), nullptr);
	const auto oxio = pluggedWithProduct(0x0472);

	// The pulled unit keeps its memory and comes back as the same device.
	write(static_cast<SimUnit&>(*oxio), command(76, 0.f, 2));
	client->ok("unplug 1");
	EXPECT_EQ(pluggedWithProduct(0x0472), nullptr);
	EXPECT_EQ(client->ok("list"), (Lines{"0 OXQ 1 2.9.5.17 plugged", "1 OXIO 2 2.9.5.16 unplugged"}));
	EXPECT_EQ(client->request("unplug 1").back(), "error unit 1 is not plugged");
	EXPECT_EQ(client->ok("plug OX"), Lines{"2"}) << "a new unit never takes a pulled one's number";
	client->ok("replug 1");
	// Compares pointers: it is the same device object, not a new unit with equal settings.
	EXPECT_EQ(pluggedWithProduct(0x0472), oxio);
	EXPECT_EQ(static_cast<SimUnit&>(*oxio).selectedJack(), 2);
	EXPECT_EQ(client->request("replug 1").back(), "error unit 1 is plugged");
	EXPECT_EQ(client->ok("list").at(2), "2 OX 0 2.9.5.17 plugged");
}

TEST_F(SimControlChannel, ReceivedReportsAndInjectedOnesGoThroughTheHidTransport)
{
	ASSERT_EQ(client->ok("plug OXQ"), Lines{"0"});
	HID_Platform platform;
	{
		// The devices are locked only while they are opened; the block ends before anything is
		// sent.
		auto g = platform.lockDevices();
		ASSERT_EQ(rawhid_open(&platform, PIDArray, 7, 0xFFAB, UIDArray, 14), 1);
	}
	const Report connect = command(1, 1.f / 127, 2);
	ASSERT_EQ(platform.rawhid_send(0, connect.data(), 64, 100), 64);
	const Report select = command(76, 0.f, 3);
	ASSERT_EQ(platform.rawhid_send(0, select.data(), 64, 100), 64);
	// Whole 64-byte reports come back in the order they were sent, each as one line of 128 digits.
	EXPECT_EQ(client->ok("received 0"), (Lines{hex(connect), hex(select)}));

	// An injected report reaches the host after the unit's own answers; the
	// unit counts it as sent from when it is queued.
	const int answers = std::stoi(client->ok("sent 0").at(0));
	// The count is taken before the injection, since how many answers the unit gives to the two
	// commands is not fixed here.
	EXPECT_GT(answers, 0);
	client->ok("inject 0 aa 01 02 03");
	const Lines sent{std::to_string(answers + 1)};
	EXPECT_EQ(client->ok("sent 0"), sent);
	Report got{};
	// The unit's own answers are queued in front, so up to 20 reports are read until the one that
	// starts with AA appears.
	for (int i = 0; i < 20 && got[0] != 0xAA; ++i)
		ASSERT_GT(platform.rawhid_recv(0, got.data(), 64, 10000), 0);
	Report want{0xAA, 0x01, 0x02, 0x03};
	EXPECT_EQ(got, want) << "padded with zeros to 64 bytes";
	EXPECT_EQ(client->ok("sent 0"), sent) << "a report read stays counted";

	client->ok("clear 0");
	EXPECT_TRUE(client->ok("received 0").empty());
}

TEST_F(SimControlChannel, MemoryRoutingRulesAndSlotsReadAsHex)
{
	int k = -1;
	nbsim::SimUnitConfig config;
	config.modelType = 2; // OXIO: routing sources 0..4
	auto unit = adopted(k, config);
	ASSERT_EQ(k, 0);
	EXPECT_EQ(client->ok("image 0"), Lines{hex(unit->image())});

	// 3/127 carries the value 3, whose two bits stand for USB and DIN. The routing starts with one
	// byte for each, and in both source 1 is bit 1, hence 0202.
	write(*unit, command(85, 3.f / 127, 1));                               // source 1 to USB and DIN
	// Bit 5 is 20 in hex, the one byte that is not zero in the filter masks.
	write(*unit, command(122, 1.f, 2, 5));                                 // filter bit 5 of port 2 (DIN in)
	// Source 4 is bit 4, hence the 10 in the transformer byte.
	write(*unit, command(83, 1.f, 4));                                     // source 4 through the transformer
	// Channels are sent from 0 and stored from 1: 2 of 15 reads back as 03.
	write(*unit, command(81, 2.f / 15));                                   // output channel 3
	write(*unit, command(104, 3.f / 255, 1));                              // resolution level 3 of source 1
	// The literals join into one line of 48 digits, 24 bytes. Fields that no command touched show
	// their defaults.
	EXPECT_EQ(client->ok("routing 0"), Lines{"0202"                        // USB and DIN bits
	                                         "10"                          // transformer bits
	                                         "0103"                        // input and output channel
	                                         "00003c"                      // one channel, loop, transpose
	                                         "01030101"                    // resolution levels
	                                         "000000002000000000000000"}); // filter masks

	Report rules{};
	rules[0] = 0x91;
	// 24 different bytes, from 10 to 27 in hex, so a shifted or swapped byte would show.
	for (int i = 0; i < 24; ++i)
		rules[4 + i] = static_cast<std::uint8_t>(0x10 + i);
	write(*unit, rules);
	EXPECT_EQ(client->ok("rules 0"), Lines{"101112131415161718191a1b1c1d1e1f2021222324252627"});

	// After the code come the jack, the slot and the length, then the message. Only the four bytes
	// counted are stored, not the zeros that fill up the report.
	Report sysex{0x7B, 2, 1, 4, 0xF0, 0x43, 0xD0, 0xF7};
	write(*unit, sysex);
	EXPECT_EQ(client->ok("slot 0 2 1"), Lines{"f043d0f7"});
	EXPECT_EQ(client->ok("slot 0 2 0"), Lines{""}) << "an empty slot is an empty line";
	EXPECT_EQ(client->request("slot 0 3 0").back().rfind("error jack", 0), 0u) << "an OXIO has jacks 0 to 2";
}

TEST_F(SimControlChannel, ScriptedMidiIsReportedWhileMonitored)
{
	int k = -1;
	auto unit = adopted(k);
	// The entries are separated by semicolons. The script is set before monitoring starts, so the
	// first report begins with its first entry.
	client->ok("midi 0 on 1 60 100; clock route=3f; sysex 25; off 2 60");
	write(*unit, command(110, 1.f));
	const Report r = read(*unit);
	ASSERT_EQ(r[0], 0x99);
	// Four entries make five events, because the SysEx of 25 bytes is split into parts of 20 and
	// 5.
	ASSERT_EQ(r[2], 5);
	struct Want
	{
		std::uint8_t status, channel, route;
		int value1, value2;
	};
	// For a SysEx part the first value is its length and the second its place: 2 for a part that
	// more follow, 1 for the last one. Events without a route in the script carry 40.
	const Want want[] = {{0x90, 1, 0x40, 60, 100},
	                     {0xF8, 0, 0x3F, 0, 0},
	                     {0xF0, 0, 0x40, 20, 2},
	                     {0xF0, 0, 0x40, 5, 1},
	                     {0x80, 2, 0x40, 60, 0}};
	for (int i = 0; i < 5; ++i)
	{
		// Events are 8 bytes long and start at byte 4, so the fifth takes bytes 36 to 43. The two
		// values are stored low byte first.
		const std::uint8_t* e = r.data() + 4 + 8 * i;
		EXPECT_EQ(e[0], want[i].status) << i;
		EXPECT_EQ(e[1], want[i].channel) << i;
		EXPECT_EQ(e[2], want[i].route) << i;
		EXPECT_EQ(e[4] | e[5] << 8, want[i].value1) << i;
		EXPECT_EQ(e[6] | e[7] << 8, want[i].value2) << i;
	}
	// The loop starts again.
	EXPECT_EQ(read(*unit)[4], 0x90);

	// A new script replaces the old one, so the next report holds only this SysEx.
	client->ok("midi 0 sysex 7");
	const Report whole = read(*unit);
	EXPECT_EQ(whole[4], 0xF0);
	EXPECT_EQ(whole[8], 7);
	EXPECT_EQ(whole[10], 0) << "a short SysEx is one whole part";

	// The stream's state and its reports so far; it stops with 110 (0.0).
	EXPECT_EQ(client->ok("monitor 0"), (Lines{"on 3"}));
	write(*unit, command(110, 0.f));
	// Switching the stream off keeps the count.
	EXPECT_EQ(client->ok("monitor 0"), (Lines{"off 3"}));
	EXPECT_EQ(client->request("monitor 9").back().rfind("error", 0), 0u);
}

TEST_F(SimControlChannel, PedalsPlayFromTheHostsConnectOnAndCanBePulledOut)
{
	int k = -1;
	auto unit = adopted(k);
	// The pedal on jack 3 is scripted before the host has connected; it starts to play with the
	// connect command below.
	client->ok("pedal 0 3 1@100");
	write(*unit, command(1, 1.f / 127));
	const Report pedal =
	    nbsim::pedalReport(*unit, 3, nbsim::PedalKind::Expression, 1.f, nbsim::kPosSelects | nbsim::kPosSent);
	// Other reports may come first, so reports are read until one equals the expected one in all
	// its bytes.
	ASSERT_TRUE(hidtest::waitFor([&] { return read(*unit) == pedal; }));
	client->ok("pedal 0 3 none");
	// Jack 3 was accepted above, so 4 is the first number out of range for this unit.
	EXPECT_EQ(client->request("pedal 0 4 sweep").back().rfind("error jack", 0), 0u);
	EXPECT_EQ(client->request("pedal 0 1 wobble").back().rfind("error pedal script", 0), 0u);
}

TEST_F(SimControlChannel, BoardIsProgrammedThroughItsBootLoader)
{
	EXPECT_EQ(client->ok("plug OXQ"), Lines{"0"});
	EXPECT_EQ(client->ok("board OXQ:2@2.9.5.16"), Lines{"1"});
	EXPECT_EQ(client->ok("list").at(1), "1 OXQ 2 2.9.5.16 plugged board");
	// These requests need a board; unit 0 was made with plug, so each is refused although the unit
	// exists.
	for (const char* notBoard : {"program 0", "advance 0 10", "fail 0 1", "flash 0", "reboots 0"})
		EXPECT_EQ(client->request(notBoard).back(), "error unit 0 is no board") << notBoard;

	// Command 224 sends the unit to its loader once the board's time moves on.
	auto unit = std::static_pointer_cast<SimUnit>(pluggedWithProduct(0x0472));
	ASSERT_NE(unit, nullptr);
	write(*unit, command(224, 0.f));
	// The board's clock is moved by request, so the test does not wait in real time. After 500 ms
	// the unit has left the bus, but its loader is not there yet.
	client->ok("advance 1 500");
	EXPECT_EQ(client->ok("list").at(1), "1 OXQ 2 2.9.5.16 unplugged board");
	// The board keeps its number while the loader runs, but there is no unit to pull.
	EXPECT_EQ(client->request("unplug 1").back(), "error the board runs its boot loader");
	EXPECT_EQ(client->ok("received 1").back(), hex(command(224, 0.f))) << "the unit it ran last";
	EXPECT_EQ(pluggedWithProduct(0x0478), nullptr) << "the loader comes 1000 ms after";
	client->ok("advance 1 1000");

	// The OXQ's loader takes 128-byte blocks behind a 2-byte address.
	auto loader = pluggedWithProduct(0x0478);
	ASSERT_NE(loader, nullptr);
	EXPECT_EQ(client->ok("flash 1"), Lines{""}) << "nothing written yet";
	std::vector<std::uint8_t> written;
	for (int block = 0; block < 2; ++block)
	{
		// The blocks are filled with 11 and 22 in hex, so swapped or repeated blocks would show in
		// the flash.
		std::vector<std::uint8_t> transfer(130, static_cast<std::uint8_t>(0x11 * (block + 1)));
		// The two addresses are 0 and 128; both fit into the low byte, so the high byte stays 0.
		transfer[0] = static_cast<std::uint8_t>(block * 128); // the address, low byte first
		transfer[1] = 0;
		// This is the HID request SET_REPORT for an output report, sent to the interface. The
		// result counts the address too: 2 + 128 = 130.
		ASSERT_EQ(loader->controlTransfer(0x21, 9, 0x0200, 0, transfer.data(), 130, 100), 130);
		// The address is left out, as only the data ends up in the flash.
		written.insert(written.end(), transfer.begin() + 2, transfer.end());
	}
	EXPECT_EQ(client->ok("flash 1"), Lines{hex(written)});
	EXPECT_EQ(client->ok("reboots 1"), Lines{"0"});
	// A write to address FFFF stores nothing but starts the new firmware, and the reboot count
	// goes from 0 to 1.
	std::uint8_t reboot[130] = {0xFF, 0xFF, 0xFF};
	loader->controlTransfer(0x21, 9, 0x0200, 0, reboot, 130, 100);
	EXPECT_EQ(client->ok("reboots 1"), Lines{"1"});
	EXPECT_EQ(client->ok("list").at(1), "1 OXQ 2 2.9.5.17 plugged board") << "this release's firmware";
	EXPECT_TRUE(client->ok("received 1").empty()) << "the new firmware starts afresh";

	// The program button, and a board told which version it gets.
	EXPECT_EQ(client->ok("board OX 2.9.6.1"), Lines{"2"});
	// The button brings the loader up at once, without any advance of the board's time.
	client->ok("program 2");
	EXPECT_EQ(client->ok("list").at(2), "2 OX 0 2.9.5.17 unplugged board");
	std::uint8_t rebootOx[130] = {0xFF, 0xFF, 0xFF};
	ASSERT_NE(pluggedWithProduct(0x0478), nullptr);
	// The first board's loader has the same product id, so it is left out by its pointer and only
	// the OX is rebooted.
	for (const auto& d : nbsim::pluggedDevices())
		if (d->productId() == 0x0478 && d != loader)
			d->controlTransfer(0x21, 9, 0x0200, 0, rebootOx, 130, 100);
	EXPECT_EQ(client->ok("list").at(2), "2 OX 0 2.9.6.1 plugged board");
}

// The cable comes out in the middle of programming: the loader leaves the bus
// right after the blocks it was given, and the program button brings it back
// taking writes again.
TEST_F(SimControlChannel, BoardLoaderLeavesTheBusMidwayUntilTheProgramButton)
{
	EXPECT_EQ(client->ok("board OXQ"), Lines{"0"});
	// From now on the loader takes two more blocks and then drops off the bus.
	EXPECT_EQ(client->ok("fail 0 2"), Lines{});
	client->ok("program 0");
	// Holding the pointer allows writes after the loader has gone and shows later that the same
	// object comes back.
	const auto loader = pluggedWithProduct(0x0478);
	ASSERT_NE(loader, nullptr);
	const auto writeBlock = [&](int block) {
		std::vector<std::uint8_t> transfer(130, static_cast<std::uint8_t>(0x20 + block));
		transfer[0] = static_cast<std::uint8_t>(block * 128); // the address, low byte first
		// Block 2 is at 256, which needs the high byte: low 0, high 1.
		transfer[1] = static_cast<std::uint8_t>(block * 128 >> 8);
		return loader->controlTransfer(0x21, 9, 0x0200, 0, transfer.data(), 130, 100);
	};
	ASSERT_EQ(writeBlock(0), 130);
	EXPECT_EQ(pluggedWithProduct(0x0478), loader);
	// The second block still succeeds; the loader leaves only after taking it.
	ASSERT_EQ(writeBlock(1), 130);
	EXPECT_EQ(pluggedWithProduct(0x0478), nullptr) << "pulled right after the second block";
	EXPECT_EQ(client->ok("list"), Lines{"0 OXQ 0 2.9.5.17 unplugged board"}) << "the board runs nothing";

	client->ok("program 0");
	ASSERT_EQ(pluggedWithProduct(0x0478), loader);
	ASSERT_EQ(writeBlock(2), 130);
	EXPECT_EQ(pluggedWithProduct(0x0478), loader) << "pulled once only";
	// Three blocks of 128 bytes at two digits each, so the two written before the cable came out
	// are still there.
	EXPECT_EQ(client->ok("flash 0").at(0).size(), 3u * 128 * 2);
	// No count, a count of zero, no number, one word too many and a unit that does not exist.
	for (const char* bad : {"fail 0", "fail 0 0", "fail 0 x", "fail 0 1 1", "fail 1 1"})
		EXPECT_EQ(client->request(bad).back().rfind("error ", 0), 0u) << bad;
}

// The host's thread keeps writing and reading while the channel reads,
// injects, scripts, pulls and replugs the same unit (tsan watches the locks).
TEST_F(SimControlChannel, RequestsRaceTheHostsThread)
{
	int k = -1;
	auto unit = adopted(k);
	std::atomic<bool> done{false};
	// Plays the host: it holds the unit directly, so its writes and reads go on even while the
	// channel has pulled the unit.
	std::thread host([&] {
		Report r{};
		while (!done)
		{
			write(*unit, command(2, 0.f));
			write(*unit, command(110, 1.f));
			// A timeout of 1 keeps this loop turning when the unit has nothing to send.
			unit->interruptRead(0x81, r.data(), 64, 1);
		}
	});
	client->ok("pedal 0 2 sweep"); // a third thread on the unit
	for (int i = 0; i < 100; ++i)
	{
		// All of these are valid at any moment while the unit is plugged, so each has to succeed
		// whatever the host thread is doing.
		for (const char* request : {"received 0", "sent 0", "image 0", "routing 0", "rules 0", "slot 0 1 2",
		                            "inject 0 87", "midi 0 on 1 60 100; clock", "clear 0", "list"})
			ASSERT_EQ(client->request(request).back(), "ok") << request;
		ASSERT_EQ(client->request("unplug 0").back(), "ok");
		ASSERT_EQ(client->request("replug 0").back(), "ok");
	}
	done = true;
	// The thread uses locals of this test, so it has to end before they do.
	host.join();
}

TEST_F(SimControlChannel, BadRequestsGetAnErrorAndTheChannelServesOn)
{
	ASSERT_EQ(client->ok("plug OXQ"), Lines{"0"});
	// 70 KiB without a line end, to see that an overlong request gets one error and not an endless
	// wait for more.
	const std::string tooLong(70 * 1024, 'a');
	// Most of these break one rule each: 130 digits are 65 bytes, one more than a report holds;
	// MIDI channels end at 16; unit numbers are plain decimal, so 0x0 is none; and plug takes a
	// single unit.
	for (const std::string& bad : {std::string(""),
	                               std::string("frobnicate"),
	                               std::string("list 0"),
	                               std::string("received"),
	                               std::string("received x"),
	                               std::string("received 1"),
	                               std::string("received -1"),
	                               std::string("received 99999999999"),
	                               std::string("received 0 0"),
	                               std::string("image 0x0"),
	                               std::string("clear"),
	                               std::string("inject 0"),
	                               std::string("inject 0 zz"),
	                               std::string("inject 0 abc"),
	                               std::string("inject 0 " + std::string(130, '0')),
	                               std::string("plug"),
	                               std::string("plug NOPE"),
	                               std::string("plug OXQ,OXIO"),
	                               std::string("plug OXQ:9"),
	                               std::string("plug OXQ+7=sweep"),
	                               std::string("plug OXQ=/nonexistent/file"),
	                               std::string("slot 0 0 3"),
	                               std::string("slot 0 4 0"),
	                               std::string("slot 0"),
	                               std::string("midi 0"),
	                               std::string("midi 0 on 17 60 1"),
	                               std::string("midi 0 on 1 60"),
	                               std::string("midi 0 hum 1"),
	                               std::string("midi 0 clock route=xyz"),
	                               std::string("midi 0 sysex 0"),
	                               std::string("pedal 0"),
	                               std::string("pedal 0 0"),
	                               std::string("board"),
	                               std::string("board OXQ+0=sweep"),
	                               std::string("board OXQ 2.9"),
	                               std::string("board OXQ 2.9.5.17 extra"),
	                               std::string("advance 0 x"),
	                               std::string("\x01\x02\x7f"),
	                               std::string("unplug 0 1"),
	                               tooLong})
	{
		const Lines answer = client->request(bad);
		// An error stands alone: no data line may come before it, or a client could take half an
		// answer for a whole one.
		ASSERT_EQ(answer.size(), 1u) << bad.substr(0, 40);
		EXPECT_EQ(answer[0].rfind("error ", 0), 0u) << bad.substr(0, 40) << ": " << answer[0];
		// Unprintable bytes of the request must not be echoed in the error line.
		EXPECT_EQ(answer[0].find_first_of("\r\x01\x02\x7f"), std::string::npos);
	}
	EXPECT_EQ(client->ok("list"), Lines{"0 OXQ 0 2.9.5.17 plugged"});
	EXPECT_EQ(nbsim::pluggedDevices().size(), 1u) << "no failed request plugged anything";

	// A client that hangs up mid-request leaves the channel to the next one.
	{
		Client gone(path);
		ASSERT_TRUE(gone.connected());
	}
	// The new client connects before the assignment closes the old one, so for a moment both are
	// open.
	client = std::make_unique<Client>(path);
	ASSERT_TRUE(client->connected());
	EXPECT_EQ(client->ok("list").size(), 1u);
}

// Requests put together at random from the channel's own words: each gets
// "ok" or one "error" line, whatever it does to the units.
TEST(SimControlRequests, RandomRequestsAreAnsweredWithoutHarm)
{
	nbsim::unplugAll();
	// Includes requests that plug, pull and program, so the units change while the run goes on.
	const std::vector<std::string> verbs = {
	    "list",   "plug",  "replug", "unplug", "received", "clear",   "image", "routing", "rules", "slot",
	    "inject", "pedal", "midi",   "board",  "program",  "advance", "flash", "reboots", "fail"};
	// 0 and 1 are listed twice to make valid unit numbers more likely; other words are out of
	// range, malformed or blank.
	const std::vector<std::string> words = {
	    "0",           "1",       "2",           "0",     "1",      "3",
	    "-1",          "65",      "99999999999", "OXQ",   "OXIO:2", "OX@2.8.6.3/82",
	    "OXQ+0=sweep", "NOPE",    "2.9.5.17",    "ff",    "f0 43",  "zz",
	    "1@50",        "none",    "on",          "clock", "sysex",  "65535",
	    ";",           "route=4", "\t",          "",      "\x7f"};
	// With a fixed seed the run makes the same requests each time, so a failure can be repeated.
	std::mt19937 random(46);
	int succeeded = 0;
	{
		SimControl control;
		// answer() handles a request directly, so this test needs neither a socket nor a client.
		control.answer("plug OXQ");
		control.answer("board OXIO");
		for (int i = 0; i < 3000; ++i)
		{
			std::string request = verbs[random() % verbs.size()];
			// Adds zero to four words.
			for (int w = static_cast<int>(random() % 5); w > 0; --w)
				request += " " + words[random() % words.size()];
			const Lines answer = control.answer(request);
			ASSERT_FALSE(answer.empty()) << request;
			const std::string& last = answer.back();
			// Data lines may come before "ok", but an error has to be the only line.
			ASSERT_TRUE(last == "ok" || (last.rfind("error ", 0) == 0 && answer.size() == 1)) << request;
			succeeded += last == "ok";
		}
		// Without this the test would also pass if nearly all requests failed at the first check.
		EXPECT_GT(succeeded, 50) << "the mix reaches past the checks";
		EXPECT_EQ(control.answer("list").back(), "ok");
	}
	nbsim::unplugAll();
}

TEST(SimControlSocket, TakesOverOnlyAStaleSocket)
{
	char pattern[] = "/tmp/nbsimctl.XXXXXX";
	ASSERT_NE(::mkdtemp(pattern), nullptr);
	const std::string folder = pattern;
	std::string problem;

	// A file that is not a socket is left alone.
	const std::string file = folder + "/notes";
	std::FILE* f = std::fopen(file.c_str(), "w");
	std::fputs("keep", f);
	std::fclose(f);
	SimControl first;
	EXPECT_FALSE(first.listen(file, problem));
	EXPECT_NE(problem.find("not a socket"), std::string::npos) << problem;
	// Still the four bytes of "keep", so listen neither deleted nor emptied the file.
	EXPECT_EQ(std::filesystem::file_size(file), 4u);

	// A socket whose server died is taken over; one that is served is not.
	const std::string path = folder + "/control";
	{
		const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
		sockaddr_un address{};
		address.sun_family = AF_UNIX;
		std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
		// bind creates the socket file and closing the descriptor does not remove it. What remains
		// is a path that nobody listens on, as after a server that died.
		ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
		::close(fd);
	}
	EXPECT_TRUE(first.listen(path, problem)) << problem;
	// Other users get no access to the socket.
	EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_all,
	          std::filesystem::perms::none);
	SimControl second;
	EXPECT_FALSE(second.listen(path, problem));
	EXPECT_NE(problem.find("served by another process"), std::string::npos) << problem;
	// The name is longer than the path field of a Unix socket address, so listen has to refuse it
	// instead of binding a shortened path.
	EXPECT_FALSE(second.listen(folder + "/" + std::string(120, 'x'), problem));
	// stop() removes the socket file without waiting for the destructor.
	first.stop();
	EXPECT_FALSE(std::filesystem::exists(path));
	std::filesystem::remove_all(folder);
}

// The program's channel: the units of NOTABOARD_SIM_UNITS are 0..n-1, the
// socket is bound at usb_init and removed at exit, and the images written at
// exit carry the channel's numbers, which a replugged unit keeps.
[[noreturn]] void serveFromTheEnvironmentAndExit(const std::string& folder)
{
	::setenv("NOTABOARD_SIM_UNITS", "OXQ:1,NOPE,OXIO:2+0=presses", 1);
	::setenv("NOTABOARD_SIM_CONTROL", (folder + "/control").c_str(), 1);
	::setenv("NOTABOARD_SIM_IMAGE_DIR", folder.c_str(), 1);
	// The variables have to be set before this call, which reads them. NOPE names no model; it is
	// left out and takes no number, so the OXIO is unit 1.
	usb_init();
	Client c(folder + "/control");
	const bool good =
	    c.request("list") == Lines{"0 OXQ 1 2.9.5.17 plugged", "1 OXIO 2 2.9.5.17 plugged", "ok"} &&
	    c.request("plug OX") == Lines{"2", "ok"} && c.request("unplug 0") == Lines{"ok"} &&
	    c.request("replug 0") == Lines{"ok"} && c.request("unplug 1") == Lines{"ok"};
	// exit runs the program's exit work, where the socket is removed and the images are written;
	// leaving by _exit would skip both. The code carries the result to the parent.
	std::exit(good ? 0 : 1);
}

TEST(SimControlEnvironment, ServesFromUsbInitUntilExit)
{
	// In this style the child is a fresh start of the program and not a bare fork, which would
	// copy a process that may have threads.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The child runs this test again from the start: it inherits the folder.
	std::string folder;
	// Set only in the child, which has to use the parent's folder; otherwise it would make its own
	// and the parent would find no images.
	if (const char* inherited = std::getenv("NB_SIM_CONTROL_TEST_DIR"))
		folder = inherited;
	else
	{
		char pattern[] = "/tmp/nbsimctl.XXXXXX";
		ASSERT_NE(::mkdtemp(pattern), nullptr);
		folder = pattern;
		::setenv("NB_SIM_CONTROL_TEST_DIR", pattern, 1);
	}
	// Only the child runs the function; the checks after it look at what the child left behind.
	EXPECT_EXIT(serveFromTheEnvironmentAndExit(folder), ::testing::ExitedWithCode(0), "");
	::unsetenv("NB_SIM_CONTROL_TEST_DIR");
	EXPECT_FALSE(std::filesystem::exists(folder + "/control"));
	// The file names carry the channel's numbers. Unit 0 was pulled and plugged back, so it has an
	// image under its old number, and the size tells the OXQ (860) from the OX (260).
	EXPECT_EQ(std::filesystem::file_size(folder + "/unit0.bin"), 860u) << "the OXQ, plugged back last";
	EXPECT_FALSE(std::filesystem::exists(folder + "/unit1.bin")) << "the OXIO was pulled";
	EXPECT_EQ(std::filesystem::file_size(folder + "/unit2.bin"), 260u);
	std::filesystem::remove_all(folder);
}

} // namespace
