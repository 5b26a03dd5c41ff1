// Journey 7: on an OXIO's footswitch, output 1 set to "Send SysEx": "F0 43
// D0 F7" typed into its SysEx editor arrives as one report 0x7B, and the
// unit's 0xA1 answer sets the button; then set to "Keypress": a key chosen
// on the keystroke keyboard arrives as command 35 with its key map.
#include "tests/journeys/JourneyChecks.h"

#include <gtest/gtest.h>

using namespace journey;

namespace {

constexpr int kJack = 0, kOutput = 0;
constexpr int kFootswitch = 3, kSendSysEx = 57, kKeypress = 14;
constexpr uint8_t kUsageA = 4; // USB HID keyboard usage of "A"

bool isTile(const Control& c, int value)
{
	return c.shown && c.cls == "QVSelectorTile" && static_cast<int>(c.value) == value;
}

// Output 1's function chosen from its pop-up; the unit receives command 32.
void chooseFunction(JourneyHost& host, int mode)
{
	host.click("32", kOutput);
	const Control tile = host.waitFor("32", kOutput, [&](const Control& c) { return isTile(c, mode); });
	host.sim().clear(0);
	host.clickAt(tile.cx(), tile.cy());

	EXPECT_EQ(host.sim().waitReceived(0, isCode(32)), command(32, mode / 127.f, kJack, kOutput));
	// The unit answers with the jack's page, which closes an open SysEx
	// editor or keyboard: the next press waits for it.
	host.waitServed();
}

// A jack picked on the unit picture: command 76, then 2 for its page; the
// page is laid out for it once output 1's SysEx button shows only on the
// jack set to send SysEx.
void selectJack(JourneyHost& host, int jack)
{
	host.sim().clear(0);
	host.click(jack == 0 ? "j0" : "j1");
	host.sim().waitReceived(0, [jack](const Bytes& r) { return r[0] == 2 && r[1] == jack; });
	host.waitServed();
	EXPECT_EQ(reportsOf(host.sim().received(0), 76), std::vector<Bytes>{command(76, jack / 127.f, jack)});
	host.waitFor("sysx", kOutput, [jack](const Control& c) { return c.shown == (jack == kJack); });
}

void closeEditor(JourneyHost& host)
{
	host.click("sysc");
	if (!host.waitUntil([&] { return !findText(host, "save"); }))
		throw std::runtime_error("the SysEx editor did not close");
}

// Opens output 1's SysEx editor: true when its field shows `text`, else it
// is closed again. The page is laid out on the unit's 0x9E; its 0xA1, which
// sets the buttons, may come a moment later.
bool editorOpensWith(JourneyHost& host, const std::string& text)
{
	host.click("sysx", kOutput);
	if (host.waitFor("sxe").caption == text)
		return true;
	closeEditor(host);
	return false;
}

} // namespace

class Journey7SysExKeys : public testing::TestWithParam<Size>
{};

TEST_P(Journey7SysExKeys, SysExSlotAndKeystrokeReachTheUnit)
{
	JourneyHost host("journey7-sysex-keys", GetParam());
	// Pictures without the pointer's hover or tooltip.
	const auto shot = [&](const char* step) {
		settle(host, GetParam());
		host.screenshot(step);
	};
	host.start("OXIO:2");
	SimChannel& sim = host.sim();
	host.waitFor("j0");

	const Control footswitch = host.waitFor("10", 0, [](const Control& c) {
		return c.shown && c.cls == "PedSelectorTile" && c.value == kFootswitch;
	});
	host.clickAt(footswitch.cx(), footswitch.cy());
	EXPECT_EQ(sim.waitReceived(0, isCode(10)), command(10, kFootswitch / 127.f, kJack));
	// The page re-lays for a footswitch (two switch columns) once the unit answers.
	host.waitFor("12", 1);
	shot("footswitch");

	// The SysEx slot.
	chooseFunction(host, kSendSysEx);
	shot("sysex-function");
	host.click("sysx", kOutput);
	const Control field = host.waitFor("sxe");
	host.clickAt(field.cx(), field.cy());
	host.type("F0 43 D0 F7");
	// The counter follows the typing: two bytes between the frame.
	withText(host, "2 of 11 bytes -- 9 bytes remaining");
	shot("sysex-typed");
	sim.clear(0);
	host.key("Return");
	const Bytes slot = sim.waitReceived(0, isCode(0x7B));
	EXPECT_EQ(slot, raw({0x7B, kJack, kOutput, 4, 0xF0, 0x43, 0xD0, 0xF7}));
	EXPECT_EQ(reportsOf(sim.received(0), 0x7B).size(), 1u);
	EXPECT_EQ(sim.slot(0, kJack, kOutput), (std::vector<uint8_t>{0xF0, 0x43, 0xD0, 0xF7}));
	ASSERT_TRUE(host.waitUntil([&] { return !findText(host, "save"); })) << "the editor closes";
	shot("sysex-saved");
	// To jack 2 and back: the unit's 0xA1 of jack 2 empties the buttons, its
	// 0xA1 of jack 1 sets them again, and the editor opened from the button
	// shows the message.
	selectJack(host, 1);
	selectJack(host, kJack);
	ASSERT_TRUE(host.waitUntil([&] { return editorOpensWith(host, "F0 43 D0 F7"); }));
	shot("sysex-from-unit");
	closeEditor(host);

	// The keystroke.
	chooseFunction(host, kKeypress);
	host.click("kbi", kOutput);
	host.waitFor("k4");
	shot("keyboard");
	const std::vector<uint8_t> before = sim.image(0);
	sim.clear(0);
	host.click("k4");
	// The key map's four bytes as they are: no modifier, the key's usage.
	EXPECT_EQ(sim.waitReceived(0, isCode(35)), raw({35, kJack, 0, 1, 0, 0, kUsageA, 0}));
	EXPECT_EQ(reportsOf(sim.received(0), 35).size(), 1u);
	host.waitFor("k4", 0, [](const Control& c) { return c.value > 0.5; });
	shot("key-chosen");
	// The unit keeps the key in its page: one byte changed, to the usage.
	const std::vector<uint8_t> after = sim.image(0);
	ASSERT_EQ(after.size(), before.size());
	std::vector<uint8_t> changed;
	for (size_t i = 0; i < after.size(); ++i)
		if (after[i] != before[i])
			changed.push_back(after[i]);
	EXPECT_EQ(changed, std::vector<uint8_t>{kUsageA});
	host.stop();
}

INSTANTIATE_TEST_SUITE_P(Sizes, Journey7SysExKeys, testing::Values(kSmall, kLarge),
                         [](const auto& info) { return sizeName(info.param); });
