// One simulated OXQ at 2.9.5.17 configured through the window as a person
// would: the about box opened and closed from the logo; jack 2 selected,
// the footswitch picture picked (the page re-lays for a footswitch, with
// its "Momentary"/"Latch" switches), a CC number typed into output 1's field
// with Return, output 1's TOGGLE switched on and another function picked for
// output 2 from its pop-up. The unit's image at exit holds every setting,
// and the last screenshot shows them.
#include "tests/journeys/JourneyHost.h"
#include "tests/journeys/JourneyReports.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace journey;

namespace {

// OXQ image: jack j's block at 8 + 200 j (its pedal kind at byte 2), page 0
// of the jack 8 bytes into it.
constexpr int kJackBlock = 8 + 200 * 1;
constexpr int kPage = kJackBlock + 8;
constexpr int kFootswitch = 3;
constexpr int kNumber = 42;

} // namespace

class ControlChanges : public testing::TestWithParam<Size>
{};

TEST_P(ControlChanges, OneUnitConfiguredThroughTheWindowKeepsEverySetting)
{
	JourneyHost host("control-changes", GetParam());
	host.start("OXQ:1@2.9.5.17");
	SimChannel& unit = host.sim();
	host.waitFor("logo");
	settle(host, GetParam());
	host.screenshot("started");

	// The about box opens from the logo and closes on a click.
	host.click("logo");
	host.waitFor("abt");
	settle(host, GetParam());
	host.screenshot("about-box");
	host.click("abt");
	ASSERT_TRUE(host.waitUntil([&] {
		for (const Control& c : host.controls())
			if (c.tag == tag("abt"))
				return false;
		return true;
	}));

	// Jack 2.
	unit.clear(0);
	host.click("j1");
	unit.waitReceived(0, [](auto& r) { return isCommand(r, 76, 1, 0); });
	unit.waitReceived(0, [](auto& r) { return isCommand(r, 2, 1, 0); });

	// The footswitch picture: the page re-lays with two switch columns.
	const Control footswitch = host.waitFor(
	    "10", 0, [](const Control& c) { return c.shown && c.cls == "PedSelectorTile" && c.value == 3; });
	host.clickAt(footswitch.cx(), footswitch.cy());
	const auto kind = unit.waitReceived(0, [](auto& r) { return isCommand(r, 10, 1, 0); });
	EXPECT_FLOAT_EQ(valueOf(kind), kFootswitch / 127.f);
	for (int column : {0, 1})
		host.waitFor("12", column, [](const Control& c) {
			return c.shown && (c.caption == "Momentary" || c.caption == "Latch");
		});
	settle(host, GetParam());
	host.screenshot("footswitch");

	// Output 1's number, typed.
	const Control number =
	    host.waitFor("15", 0, [](const Control& c) { return c.shown && c.cls == "QVBasicNumbericTextEdit"; });
	host.doubleClickAt(number.cx(), number.cy());
	host.type(std::to_string(kNumber));
	host.key("Return");
	// (The press itself reports the field's value unchanged.)
	unit.waitReceived(0, [](auto& r) { return isCommand(r, 15, 1, 0) && valueOf(r) == kNumber / 127.f; });

	// Output 1's TOGGLE.
	host.click("7", 0);
	const auto toggle = unit.waitReceived(0, [](auto& r) { return isCommand(r, 7, 1, 0); });
	EXPECT_FLOAT_EQ(valueOf(toggle), 1.f);

	// Output 2's function: another tile of its pop-up.
	const Control picker = host.waitFor("32", 1);
	host.clickAt(picker.cx(), picker.cy());
	const Control other = host.waitFor("32", 1, [&](const Control& c) {
		return c.shown && c.cls == "QVSelectorTile" && static_cast<int>(c.value) != 1;
	});
	settle(host, GetParam());
	host.screenshot("function-pop-up");
	host.clickAt(other.cx(), other.cy());
	const int mode = static_cast<int>(other.value);
	const auto chosen = unit.waitReceived(0, [](auto& r) { return isCommand(r, 32, 1, 1); });
	EXPECT_FLOAT_EQ(valueOf(chosen), mode / 127.f);

	// The window shows what the unit holds.
	host.waitFor("15", 0, [](const Control& c) {
		return c.shown && c.cls == "QVBasicNumbericTextEdit" && c.caption == std::to_string(kNumber);
	});
	host.waitFor("7", 0, [](const Control& c) { return c.shown && c.value == 1; });
	settle(host, GetParam());
	host.screenshot("configured");
	host.stop();

	const std::vector<uint8_t> image = host.imageFile(0);
	ASSERT_EQ(image.size(), 860u);
	EXPECT_EQ(image[kJackBlock + 2], kFootswitch);
	EXPECT_EQ(image[kPage + 3], kNumber);
	EXPECT_TRUE(image[kPage + 5] & 0x10) << "output 1's toggle flag";
	EXPECT_EQ(image[kPage + 7] & 0x3F, mode) << "output 2's mode";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ControlChanges, testing::Values(kSmall, kLarge),
                         [](const auto& info) { return sizeName(info.param); });
