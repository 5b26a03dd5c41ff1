// Journey 8: "MIDI" under "Class Compliance" and "Apply Changes" send
// commands 99 and 98; plugged in again the unit has only its class-compliant
// MIDI interface, so the host started again finds it only as a MIDI port
// (off the fake bus, in the amidi stub's list); "Restore Control Interfaces"
// has amidi send the restore SysEx to its port; back on HID, the unit shows
// and the button goes.
#include "tests/journeys/JourneyChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace journey;
namespace fs = std::filesystem;

namespace {

constexpr uint8_t kClassCompliant = 0x01, kKeyboardOff = 0x80;
constexpr const char* kPort = "hw:1,0,0";
constexpr const char* kRestoreSysEx = "F0 00 21 2B 00 00 65 00 00 F7";
constexpr const char* kUnplugMessage = "Unplug and reconnect your MIDI Ondix.";

fs::path writeImage(const fs::path& path, const std::vector<uint8_t>& image)
{
	std::ofstream(path, std::ios::binary)
	    .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
	return path;
}

bool anyPlugged(SimChannel& sim)
{
	const auto units = sim.request("list");
	return std::any_of(units.begin(), units.end(),
	                   [](const std::string& line) { return line.find(" plugged") != std::string::npos; });
}

std::vector<std::vector<std::string>> sends(JourneyHost& host)
{
	std::vector<std::vector<std::string>> out;
	for (const auto& argv : host.calls("amidi"))
		if (std::find(argv.begin(), argv.end(), "-S") != argv.end())
			out.push_back(argv);
	return out;
}

} // namespace

class Journey8ClassCompliance : public testing::TestWithParam<Size>
{};

TEST_P(Journey8ClassCompliance, MidiOnlyThenRestoredOverMidi)
{
	JourneyHost host("journey8-class-compliance", GetParam());
	// Pictures without the pointer's hover or tooltip.
	const auto shot = [&](const char* step) {
		settle(host, GetParam());
		host.screenshot(step);
	};
	host.start("OXIO:2");
	SimChannel& sim = host.sim();
	sim.waitReceived(0, isCode(1));
	const uint8_t flags = sim.image(0)[3];
	ASSERT_EQ(flags & (kClassCompliant | kKeyboardOff), 0) << "starts with every interface";
	host.waitFor("j0"); // the editor shows the unit
	waitForUnitVersion(host, "2.9.5.17");

	openFirmwarePage(host, "Class Compliance");
	host.waitFor("PURE");
	shot("class-compliance");
	sim.clear(0);
	host.click("PURE");
	host.waitFor("updt", 0, [](const Control& c) { return c.shown && c.caption == "Apply Changes"; });
	shot("midi-chosen");
	host.click("updt");
	sim.waitReceived(0, isCode(98));
	const auto received = sim.received(0);
	EXPECT_EQ(reportsOf(received, 99), std::vector<Bytes>{command(99, 0.f)}) << "keyboard bit 7 clear";
	EXPECT_EQ(reportsOf(received, 98), std::vector<Bytes>{command(98, 1.f)}) << "class compliant";
	EXPECT_LT(std::find(received.begin(), received.end(), command(99, 0.f)) - received.begin(),
	          std::find(received.begin(), received.end(), command(98, 1.f)) - received.begin());
	withText(host, kUnplugMessage);
	shot("unplug-message");

	// Plugged in again as asked, the unit starts with its MIDI interface
	// alone: nothing of it is left on the HID bus.
	sim.unplug(0);
	sim.replug(0);
	EXPECT_FALSE(anyPlugged(sim));
	const std::vector<uint8_t> midiOnly = sim.image(0);
	ASSERT_EQ(midiOnly[3], (flags | kClassCompliant));
	host.stop();

	// The host started again, with the unit as it now is: amidi lists its
	// MIDI port, HID has nothing.
	host.setAmidiPorts(std::string("Dir Device    Name\nIO  ") + kPort +
	                   "  MIDI Ondix MIDI 1\nIO  hw:2,0,0  USB Keystation 49\n");
	host.start("OXIO:2=" + writeImage(host.home() / "oxio-midi-only.bin", midiOnly).string());
	EXPECT_FALSE(anyPlugged(host.sim()));
	host.waitFor("RSTR");
	EXPECT_TRUE(sends(host).empty());
	shot("restore-offered");
	host.click("RSTR");
	ASSERT_TRUE(host.waitUntil([&] { return !sends(host).empty(); }));
	EXPECT_EQ(sends(host), (std::vector<std::vector<std::string>>{{"-p", kPort, "-S", kRestoreSysEx}}));
	withText(host, kUnplugMessage);
	shot("restore-sent");

	// Told over MIDI, the unit starts again with its control interface.
	std::vector<uint8_t> restored = midiOnly;
	restored[3] &= static_cast<uint8_t>(~kClassCompliant);
	const int k =
	    host.sim().plug("OXIO:2=" + writeImage(host.home() / "oxio-restored.bin", restored).string());
	host.sim().waitReceived(k, isCode(1));
	host.waitFor("RSTR", 0, [](const Control& c) { return !c.shown; });
	ASSERT_TRUE(host.waitUntil([&] { return !findText(host, kUnplugMessage); }));
	host.waitFor("j0");
	shot("restored");
	host.stop();
	// At exit only the unit back on HID is on the bus: its image is written
	// under its number, none for the MIDI-only unit 0.
	EXPECT_EQ(host.imageFile(k), restored);
	EXPECT_THROW(host.imageFile(0), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Journey8ClassCompliance, testing::Values(kSmall, kLarge),
                         [](const auto& info) { return sizeName(info.param); });
