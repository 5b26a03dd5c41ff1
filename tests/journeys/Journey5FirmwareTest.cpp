// Journey 5: a board at 2.9.5.16 and, in "firmware" beside a copy of the
// module, a test image that fwcrypt enciphered with the run's "firmwareKey":
// the firmware page offers the update, UPDATE sends the unit to its boot
// loader, the loader's flash then equals the image, the unit returns at
// 2.9.5.17 and the page, opened again, says it is up to date. A second run
// loses its loader midway and ends with the unit gone from the screen too,
// until the recovery form brings it back; beside a second unit, before or
// after it on the bus, the page keeps that error until it is closed, and
// then shows the unit that stays.
#include "tests/core/firmware/FirmwareImageText.h"
#include "tests/journeys/JourneyChecks.h"
#include "tests/support/ProgramPath.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

using namespace journey;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kOxioCodeSize = 262144, kOxioBlockSize = 1024;

// fwcrypt as the image producer runs it, with the journey's HOME, so that
// it takes the key from the same configuration file as the editor.
int fwcrypt(const fs::path& home, const fs::path& in, const fs::path& out)
{
	const std::string tool = test_support::programPath(NB_JOURNEY_FWCRYPT).string();
	const pid_t child = ::fork();
	if (child == 0)
	{
		::setenv("HOME", home.c_str(), 1);
		::execl(tool.c_str(), "fwcrypt", in.c_str(), out.c_str(), static_cast<char*>(nullptr));
		::_exit(127);
	}
	int status = 0;
	if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}

// The OXIO image of `bytes` at 2.9.5.17, enciphered by fwcrypt into
// "firmware" beside the journey's copy of the module; 0 when written.
int writeOxioImage(JourneyHost& host, const std::map<uint32_t, uint8_t>& bytes)
{
	const fs::path plain = host.home() / "OXIO-2.9.5.17.hex";
	std::ofstream(plain) << fwtest::hexText(bytes);
	const fs::path image = host.copyModule() / "firmware" / "OXIO" / "RED.hex";
	fs::create_directories(image.parent_path());
	return fwcrypt(host.home(), plain, image);
}

// The unit of `list` that runs this version and is plugged, or -1.
int pluggedUnitAt(SimChannel& sim, const std::string& version)
{
	for (const std::string& line : sim.request("list"))
	{
		std::istringstream in(line);
		int k = -1;
		std::string code, colour, v, state;
		if (in >> k >> code >> colour >> v >> state && v == version && state == "plugged")
			return k;
	}
	return -1;
}

// A little code every 16 KiB: sixteen blocks, the seventh at 0x18000.
std::map<uint32_t, uint8_t> sixteenBlocks()
{
	std::map<uint32_t, uint8_t> bytes;
	for (uint32_t a = 0; a < kOxioCodeSize; a += 0x4000)
		for (uint32_t i = 0; i < 16; ++i)
			bytes[a + i] = static_cast<uint8_t>((a >> 14) * 16 + i);
	return bytes;
}

// UPDATE on the firmware page of the board's unit (at 2.9.5.16, the current
// one), whose loader takes six blocks (the last at 31 %) and leaves the bus.
void startUpdateThatFailsMidway(JourneyHost& host, SimChannel& sim, int board)
{
	sim.request("fail " + std::to_string(board) + " 6");
	openFirmwarePage(host, "A firmware update for this device is available.");
	sim.clear(board);
	host.click("updt");
	sim.waitReceived(board, isCode(224));
	sim.advance(board, 0);
	sim.advance(board, 1000);
}

} // namespace

class Journey5Firmware : public testing::TestWithParam<Size>
{};

TEST_P(Journey5Firmware, UpdateFromThePageThenUpToDate)
{
	JourneyHost host("journey5-firmware", GetParam());
	// Pictures without the pointer's hover or tooltip.
	const auto shot = [&](const char* step) {
		settle(host, GetParam());
		host.screenshot(step);
	};

	// Two blocks of code and one far up, as a linker leaves them.
	std::map<uint32_t, uint8_t> bytes;
	for (uint32_t a = 0; a < 96; ++a)
		bytes[a] = static_cast<uint8_t>(a * 7 + 3);
	for (uint32_t a = 0x1400; a < 0x1410; ++a)
		bytes[a] = static_cast<uint8_t>(0xC0 + (a & 0x0F));
	for (uint32_t a = 0x20000; a < 0x20020; ++a)
		bytes[a] = 0xA5;
	ASSERT_EQ(writeOxioImage(host, bytes), 0);

	host.start("none");
	SimChannel& sim = host.sim();
	const int board = sim.board("OXIO@2.9.5.16");
	sim.waitReceived(board, isCode(1));

	host.waitFor("j0"); // the editor shows the unit
	waitForUnitVersion(host, "2.9.5.16");
	shot("connected");
	openFirmwarePage(host, "A firmware update for this device is available.");
	withText(host, "Current Firmware:  2.9.5.16");
	host.waitFor("updt");
	shot("update-offered");

	sim.clear(board);
	host.click("updt");
	EXPECT_EQ(sim.waitReceived(board, isCode(224)), command(224, 0.f));
	shot("rebooting");
	// The board takes the command (the unit leaves the bus) and its boot
	// loader appears a second of board time later.
	sim.advance(board, 0);
	sim.advance(board, 1000);
	ASSERT_TRUE(host.waitUntil([&] { return sim.reboots(board) == 1; }));
	// The channel gives the flash up to the end of the last block written.
	std::vector<uint8_t> expected = fwtest::expectedFlash(bytes, kOxioCodeSize, kOxioBlockSize);
	expected.resize(0x20000 + kOxioBlockSize);
	EXPECT_EQ(sim.flash(board), expected) << "the loader's flash holds the image";

	// The run's files: the crash marker goes when the update ends; the log
	// tells of it and never of the key.
	const fs::path folder = host.home() / ".QuartzVale";
	EXPECT_TRUE(host.waitUntil([&] { return !fs::exists(folder / "OXC_crash.tmp"); }));
	std::stringstream log;
	log << std::ifstream(folder / "OXC_log.txt").rdbuf();
	EXPECT_NE(log.str().find("Firmware Update Complete"), std::string::npos);
	EXPECT_EQ(log.str().find(kFirmwareKey), std::string::npos);

	int unit = -1;
	ASSERT_TRUE(host.waitUntil([&] { return (unit = pluggedUnitAt(sim, "2.9.5.17")) >= 0; }));
	sim.waitReceived(unit, isCode(1));
	// The page leaves once the unit is back; opened again it reads the new
	// version.
	ASSERT_TRUE(host.waitUntil([&] {
		const auto map = host.controls();
		return std::none_of(map.begin(), map.end(), [](const Control& c) { return c.tag == tag("updt"); });
	}));
	waitForUnitVersion(host, "2.9.5.17");
	openFirmwarePage(host, "The firmware for this device is up to date.");
	withText(host, "Current Firmware:  2.9.5.17");
	EXPECT_FALSE(findText(host, "UPDATE")) << "nothing to update";
	shot("up-to-date");
	host.stop();
}

// The loader leaves the bus at 31 % of the update: the page says so, and once
// it is closed the editor shows what the bus holds (nothing: the no-device
// screen) rather than the unit that left. The loader back on the bus, the
// recovery form programs it and the unit is taken in again.
TEST_P(Journey5Firmware, FailedRunLeavesNoUnitBehindAndRecoveryBringsItBack)
{
	JourneyHost host("journey5-failed", GetParam());
	const auto shot = [&](const char* step) {
		settle(host, GetParam());
		host.screenshot(step);
	};

	const std::map<uint32_t, uint8_t> bytes = sixteenBlocks();
	ASSERT_EQ(writeOxioImage(host, bytes), 0);

	host.start("none");
	SimChannel& sim = host.sim();
	const int board = sim.board("OXIO@2.9.5.16");
	sim.waitReceived(board, isCode(1));
	host.waitFor("j0");
	waitForUnitVersion(host, "2.9.5.16");
	startUpdateThatFailsMidway(host, sim, board);

	// Six blocks went in (the last at 0x14000 of 0x40000: 31 %), then the
	// loader was gone.
	withText(host, "Error");
	withText(host, "Fatal error. Please send OXC_log.txt to the support address.");
	EXPECT_EQ(sim.flash(board).size(), 0x14000u + kOxioBlockSize);
	shot("failed");
	EXPECT_TRUE(fs::exists(host.home() / ".QuartzVale" / "OXC_crash.tmp")) << "kept for the next start";

	// Closed, the page leaves the no-device screen: the editor holds no unit
	// (the clicks below reach its message).
	host.click("com");
	withText(host, "      Plug in your MIDI Ondix");
	ASSERT_TRUE(host.waitUntil([&] {
		const auto map = host.controls();
		return std::none_of(map.begin(), map.end(),
		                    [](const Control& c) { return c.shown && c.tag == tag("updt"); });
	}));
	shot("no-unit");

	// The program button brings the loader back; eleven presses on the
	// message open the recovery form, where OXIO (the third model) is picked.
	sim.program(board);
	const Control message = withText(host, "      Plug in your MIDI Ondix");
	for (int i = 0; i < 11; ++i)
		host.clickAt(message.cx(), message.cy() / 2);
	const Control picker = host.waitFor("type");
	host.clickAt(picker.cx(), picker.top + (picker.bottom - picker.top) * 5 / 26);
	const Control recover = withText(host, "Recover Device");
	shot("recovery");
	host.clickAt(recover.cx(), recover.cy());
	ASSERT_TRUE(host.waitUntil([&] { return sim.reboots(board) == 1; }));
	// The channel gives the flash up to the end of the last block, at 0x3C000.
	std::vector<uint8_t> expected = fwtest::expectedFlash(bytes, kOxioCodeSize, kOxioBlockSize);
	expected.resize(kOxioCodeSize - 0x4000 + kOxioBlockSize);
	EXPECT_EQ(sim.flash(board), expected) << "the whole image this time";

	ASSERT_TRUE(host.waitUntil([&] { return pluggedUnitAt(sim, "2.9.5.17") >= 0; }));
	host.waitFor("j0");
	waitForUnitVersion(host, "2.9.5.17");
	shot("recovered");
	host.stop();
}

// Where the board sits on the bus beside the OXQ2.
struct BusOrder
{
	const char* name;
	const char* journey;
	bool boardFirst;
};

void PrintTo(const BusOrder& order, std::ostream* out) { *out << order.name; }

class Journey5FailedBesideASecondUnit : public testing::TestWithParam<std::tuple<Size, BusOrder>>
{};

// The same failure with an OXQ2 plugged beside the board, before or after it
// on the bus: the OXQ2 becomes the only unit and the editor takes it in
// behind the page, which keeps the run's error until it is closed; then the
// editor shows the OXQ2.
TEST_P(Journey5FailedBesideASecondUnit, KeepsItsErrorUntilClosed)
{
	// Named variables, not a structured binding: clang before 16 refuses a
	// lambda that captures a binding.
	const Size size = std::get<0>(GetParam());
	const BusOrder order = std::get<1>(GetParam());
	JourneyHost host(order.journey, size);
	const auto shot = [&](const char* step) {
		settle(host, size);
		host.screenshot(step);
	};

	ASSERT_EQ(writeOxioImage(host, sixteenBlocks()), 0);

	// The board, chosen in the chooser, is plugged after the OXQ2 or
	// before it.
	host.start(order.boardFirst ? "none" : "OXQ2:1");
	SimChannel& sim = host.sim();
	const int board = sim.board("OXIO@2.9.5.16");
	const int oxq2 = order.boardFirst ? sim.plug("OXQ2:1") : 0;
	sim.waitReceived(oxq2, isCode(1));
	sim.waitReceived(board, isCode(1));
	const Control boardIcon = host.waitForChooser(2)[order.boardFirst ? 0 : 1];
	host.waitServed();
	host.clickAt(boardIcon.cx(), boardIcon.cy());
	waitForUnitVersion(host, "2.9.5.16");
	host.waitServed();
	sim.clear(oxq2);
	startUpdateThatFailsMidway(host, sim, board);

	// The run gives up after its block-write retries, its message following
	// its state a moment later; the OXQ2, now the only unit, is greeted as
	// the current one and its answers are taken in.
	withText(host, "Error");
	withText(host, "Fatal error. Please send OXC_log.txt to the support address.");
	sim.waitReceived(oxq2, [](const Bytes& r) { return isCommand(r, 1, 3, 0); });
	host.waitServed();
	waitForUnitVersion(host, "2.9.5.17");
	EXPECT_TRUE(findText(host, "Error")) << "the page and its status stay";
	EXPECT_TRUE(findText(host, "Fatal error. Please send OXC_log.txt to the support address."))
	    << "and so does its message";
	EXPECT_EQ(sim.flash(board).size(), 0x14000u + kOxioBlockSize);
	shot("failed-beside-oxq2");

	// Closed, the page leaves the OXQ2's own page, without a chooser.
	host.click("com");
	ASSERT_TRUE(host.waitUntil([&] {
		const auto map = host.controls();
		return std::none_of(map.begin(), map.end(),
		                    [](const Control& c) { return c.shown && c.tag == tag("updt"); });
	}));
	host.waitFor("j0");
	host.waitFor("esl", 0, [](const Control& c) { return !c.shown; });
	EXPECT_FALSE(findText(host, "      Plug in your MIDI Ondix"));
	shot("oxq2-after-close");
	host.stop();
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndOrders, Journey5FailedBesideASecondUnit,
    testing::Combine(testing::Values(kSmall, kLarge),
                     testing::Values(BusOrder{"OXQ2First", "journey5-failed-two", false},
                                     BusOrder{"BoardFirst", "journey5-failed-board-first", true})),
    [](const auto& info) { return sizeName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name; });

INSTANTIATE_TEST_SUITE_P(Sizes, Journey5Firmware, testing::Values(kSmall, kLarge),
                         [](const auto& info) { return sizeName(info.param); });
