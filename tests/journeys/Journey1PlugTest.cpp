// Journey 1: an OXQ (blue) and an OXIO (red) plugged in: both get the
// connection handshake and show in the chooser in their colours; the OXIO
// pulled out leaves one unit and so no chooser; plugged back, it is greeted
// again and both show again.
#include "tests/journeys/JourneyHost.h"
#include "tests/journeys/JourneyReports.h"

#include <gtest/gtest.h>

using namespace journey;

namespace {

constexpr float kConnect = 1 / 127.f;

// The chooser's icons of units 0 and 1.
constexpr const char* kIcon[2] = {"OXD", "OXE"};

bool shown(const Control& c) { return c.shown; }
bool hidden(const Control& c) { return !c.shown; }

// Housing colours as the icon shows them: blue has far more blue than red,
// red the other way round.
bool isBlue(const std::array<double, 3>& rgb) { return rgb[2] > rgb[0] + 40; }
bool isRed(const std::array<double, 3>& rgb) { return rgb[0] > rgb[2] + 40; }

} // namespace

class Journey1Plug : public testing::TestWithParam<Size>
{};

TEST_P(Journey1Plug, BothUnitsHandshakeAndShowUnplugAndPlugBack)
{
	JourneyHost host("journey1-plug", GetParam());
	host.start("OXQ:1,OXIO:0");
	SimChannel& sim = host.sim();

	EXPECT_EQ(sim.request("list"),
	          (std::vector<std::string>{"0 OXQ 1 2.9.5.17 plugged", "1 OXIO 0 2.9.5.17 plugged"}));

	// The handshake: the current unit (0) has its jack selected and is told
	// it is current (b1 = jack + 3); the other is greeted (b1 = 1).
	sim.waitReceived(0, [](auto& r) { return r == command(1, kConnect, 3, 0); });
	sim.waitReceived(1, [](auto& r) { return r == command(1, kConnect, 1, 0); });
	const auto first = sim.received(0);
	ASSERT_FALSE(first.empty());
	EXPECT_EQ(first.front(), command(76, 0.f, 0, 0)) << "the jack is selected before the connect";

	// Both in the chooser, the OXQ blue and the OXIO red.
	const auto icons = host.waitForChooser(2);
	const Control &oxq = icons[0], &oxio = icons[1];
	settle(host, GetParam());
	host.screenshot("both-plugged");
	const auto blue = host.meanColour(oxq), red = host.meanColour(oxio);
	EXPECT_TRUE(isBlue(blue)) << blue[0] << ' ' << blue[1] << ' ' << blue[2];
	EXPECT_TRUE(isRed(red)) << red[0] << ' ' << red[1] << ' ' << red[2];

	// The OXIO pulled out: with one unit left there is nothing to choose, so
	// the chooser goes; the OXQ's page stays.
	sim.unplug(1);
	host.waitFor(kIcon[1], 0, hidden);
	host.waitFor(kIcon[0], 0, hidden);
	host.waitFor("esl", 0, hidden);
	host.waitFor("j3", 0, shown);
	EXPECT_EQ(sim.request("list"),
	          (std::vector<std::string>{"0 OXQ 1 2.9.5.17 plugged", "1 OXIO 0 2.9.5.17 unplugged"}));
	settle(host, GetParam());
	host.screenshot("oxio-unplugged");

	// Plugged back: the same unit is greeted again and shows again.
	sim.clear(1);
	sim.replug(1);
	sim.waitReceived(1, [](auto& r) { return r == command(1, kConnect, 1, 0); });
	const Control back = host.waitForChooser(2)[1];
	EXPECT_EQ(sim.request("list"),
	          (std::vector<std::string>{"0 OXQ 1 2.9.5.17 plugged", "1 OXIO 0 2.9.5.17 plugged"}));
	settle(host, GetParam());
	host.screenshot("oxio-plugged-back");
	EXPECT_TRUE(isRed(host.meanColour(back)));

	host.stop();
	// Both units' images are written at exit, in plug order.
	EXPECT_EQ(host.imageFile(0).size(), 860u);
	EXPECT_EQ(host.imageFile(1).size(), 660u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Journey1Plug, testing::Values(kSmall, kLarge),
                         [](const auto& info) { return sizeName(info.param); });
