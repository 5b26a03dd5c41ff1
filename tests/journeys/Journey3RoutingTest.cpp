// Journey 3: on an OXIOB4, a source routed to USB, another to DIN and a
// port's filter bit reach the unit's routing state, the wires of the routes
// shown; a transformer edit arrives as one report 0x91.
#include "tests/journeys/JourneyReports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace journey;

namespace {

// The routing state as the control channel reports it (sim/README.md).
constexpr int kUsbBits = 0, kDinBits = 1, kFilterMasks = 12;

// The rules every simulated unit starts with.
const Bytes kDefaultRule = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F};

std::string tagOf(int32_t value) { return std::to_string(value); }

bool isOn(const Control& c) { return c.shown && c.value > 0.5; }

// The routing wires shown: each leaves its source at x = value.
std::vector<Control> shownWires(JourneyHost& host)
{
	std::vector<Control> wires;
	for (const Control& c : host.controls())
		if (c.cls == "BentLine" && c.shown)
			wires.push_back(c);
	return wires;
}

// A wire from the column of `column`'s switch, starting below `above`
// (the row of the switch it belongs to) and above `below` (the next row).
bool hasWire(const std::vector<Control>& wires, const Control& column, int above, int below)
{
	for (const Control& w : wires)
		if (std::abs(w.value - column.cx()) <= 2 && w.top >= above && w.top < below)
			return true;
	return false;
}

} // namespace

class Journey3Routing : public testing::TestWithParam<Size>
{};

TEST_P(Journey3Routing, RoutesAndAFilterBitReachTheUnitATransformerEditArrivesOnce)
{
	JourneyHost host("journey3-routing", GetParam());
	host.start("OXIOB4");
	host.waitFor("adv");
	waitCurrentUnitServed(host);
	const Bytes routingBefore = host.sim().routing(0);
	ASSERT_EQ(routingBefore.size(), 24u);
	EXPECT_EQ(routingBefore[kUsbBits], 0);
	EXPECT_EQ(routingBefore[kDinBits], 0);

	// The routing page asks for the routes, then for the summary (firmware 2.9).
	expectReceived(
	    host, 0, [&] { host.click("adv"); }, {command(120, 0.f, 1), command(86, 0.f, 0), command(97, 0.f, 0)},
	    "routing page");
	const std::string usb0 = tagOf(tag("USB") + 0), din1 = tagOf(tag("DIN") + 1);
	host.waitFor(usb0.c_str());
	EXPECT_TRUE(shownWires(host).empty()) << "no route, no wire";
	settle(host, GetParam());
	host.screenshot("routing");

	// Jack 1 to USB: its routing byte 1; jack 2 to DIN: its routing byte 2.
	expectReceived(
	    host, 0, [&] { host.click(usb0.c_str()); }, {command(85, 1.f / 127.f, 0)}, "jack 1 to USB");
	expectReceived(
	    host, 0, [&] { host.click(din1.c_str()); }, {command(85, 2.f / 127.f, 1)}, "jack 2 to DIN");
	const Control usbSwitch = host.waitFor(usb0.c_str(), 0, isOn);
	const Control dinSwitch = host.waitFor(din1.c_str(), 0, isOn);
	// The two wires: from jack 1 below its USB switch, from jack 2 below its
	// DIN switch.
	std::vector<Control> wires;
	EXPECT_TRUE(host.waitUntil([&] {
		wires = shownWires(host);
		return wires.size() == 2 && hasWire(wires, usbSwitch, usbSwitch.cy(), dinSwitch.cy()) &&
		       hasWire(wires, dinSwitch, dinSwitch.cy(), GetParam().height);
	})) << wires.size()
	    << " wires shown";
	Bytes routing = host.sim().routing(0);
	EXPECT_EQ(routing[kUsbBits], 0x01);
	EXPECT_EQ(routing[kDinBits], 0x02);
	settle(host, GetParam());
	host.screenshot("routes");

	// The USB-in filter: its panel opens; ticking "MIDI Clock" filters bit 1
	// of port 0.
	host.click("FLTR");
	const auto clockBox = [](const Control& c) { return c.shown && c.cls == "QVSVG_OptionCheckBox"; };
	const Control box = host.waitFor("1", 0, clockBox);
	expectReceived(
	    host, 0, [&] { host.clickAt(box.cx(), box.cy()); }, {command(122, 1.f, 0, 1)}, "filter bit");
	host.waitFor("1", 0, [&](const Control& c) { return clockBox(c) && c.value > 0.5; });
	routing = host.sim().routing(0);
	EXPECT_EQ(routing[kFilterMasks + 0], 0x02);
	EXPECT_EQ(routing[kFilterMasks + 1], 0x00);
	settle(host, GetParam());
	host.screenshot("filter");
	host.click("FLTR");
	EXPECT_TRUE(host.waitUntil([&] {
		for (const Control& c : host.controls())
			if (c.tag == 1 && clockBox(c))
				return false;
		return true;
	})) << "the filter panel stays open";

	// The transformer page asks for the rules and the summary; switching
	// slot 1 on sends the three rules once, 100 ms after the edit, and
	// leaving the page sends nothing more of them.
	expectReceived(
	    host, 0, [&] { host.click("trns"); },
	    {command(120, 0.f, 2), command(105, 1.f, 0), command(97, 1.f, 0)}, "transformer page");
	host.waitFor("pwr");
	settle(host, GetParam());
	host.screenshot("transformer");
	Bytes rules91 = {0x91, 0, 0, 0};
	Bytes expectedRules;
	for (int slot = 0; slot < 3; ++slot)
		expectedRules.insert(expectedRules.end(), kDefaultRule.begin(), kDefaultRule.end());
	expectedRules[3] = 0x80; // slot 1 on
	rules91.insert(rules91.end(), expectedRules.begin(), expectedRules.end());
	host.sim().clear(0);
	host.click("pwr");
	host.sim().waitReceived(0, [](const Bytes& r) { return r[0] == 0x91; });
	host.waitFor("pwr", 0, isOn);
	EXPECT_EQ(host.sim().rules(0), expectedRules);
	settle(host, GetParam());
	host.screenshot("transformer-on");
	// Everything since the edit, leaving the page included: one 0x91.
	expectReceivedSinceClear(
	    host, 0, [&] { host.click("edtr"); }, {raw(rules91), command(120, 0.f, 0), command(67, 0.f, 0)},
	    "transformer edit and leaving");

	// The routes and the filter are still the unit's.
	EXPECT_EQ(host.sim().routing(0), routing);
	host.stop();
	const Bytes image = host.imageFile(0);
	ASSERT_EQ(image.size(), 860u);
	EXPECT_EQ(image[8], 0x01); // global-block byte 0: the USB bits
	EXPECT_EQ(image[9], 0x02); // byte 1: the DIN bits
	EXPECT_EQ(Bytes(image.begin() + 8 + 28, image.begin() + 8 + 52), expectedRules);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Journey3Routing, testing::Values(kSmall, kLarge),
                         [](const auto& info) { return sizeName(info.param); });
