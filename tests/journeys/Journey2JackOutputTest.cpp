// Journey 2: the OXIO chosen in the chooser, its jack 2 selected, the
// footswitch picture picked and output 1's CC number typed: the OXIO
// receives the connect, the jack selection, the page request, the pedal
// kind and the number, in that order and byte for byte; its page reply
// (0x9E) lays the page out for a footswitch with the typed number, and the
// unit holds both.
#include "tests/journeys/JourneyHost.h"
#include "tests/journeys/JourneyReports.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace journey;

namespace {

constexpr int kOxio = 1;
constexpr int kJack = 1; // "jack 2"
constexpr int kFootswitch = 3;
constexpr int kNumber = 99;
// OXIO image: jack j's block at 60 + 200 j (its pedal kind at byte 2), its
// page 0 eight bytes into it; output 1's number at page byte 3.
constexpr int kJackBlock = 60 + 200 * kJack;
constexpr int kPage = kJackBlock + 8;

bool shown(const Control& c) { return c.shown; }

// The position of the first report at or after `from` equal to `want`, or -1.
int find(const std::vector<std::vector<uint8_t>>& reports, const std::vector<uint8_t>& want, int from)
{
	const auto at = std::find(reports.begin() + std::min<size_t>(from, reports.size()), reports.end(), want);
	return at == reports.end() ? -1 : static_cast<int>(at - reports.begin());
}

} // namespace

class Journey2JackOutput : public testing::TestWithParam<Size>
{};

TEST_P(Journey2JackOutput, TheOxiosJackTwoAsAFootswitchWithATypedNumber)
{
	JourneyHost host("journey2-jack-output", GetParam());
	host.start("OXQ:1,OXIO:0");
	SimChannel& sim = host.sim();
	sim.waitReceived(kOxio, [](auto& r) { return r == command(1, 1 / 127.f, 1, 0); });
	host.waitForChooser(2);
	sim.clear(0);
	sim.clear(kOxio);

	// The OXIO chosen: it is told it is current.
	host.click("OXE");
	sim.waitReceived(kOxio, [](auto& r) { return r == command(1, 1 / 127.f, 2, 0); });
	host.waitFor("j2", 0, shown); // the OXIO's three jacks
	settle(host, GetParam());
	host.screenshot("oxio-chosen");

	// Jack 2.
	host.click("j1");
	sim.waitReceived(kOxio, [](auto& r) { return isCommand(r, 2, kJack, 0); });

	// The footswitch picture.
	const Control footswitch = host.waitFor("10", 0, [](const Control& c) {
		return c.shown && c.cls == "PedSelectorTile" && c.value == kFootswitch;
	});
	host.clickAt(footswitch.cx(), footswitch.cy());
	sim.waitReceived(kOxio, [](auto& r) { return isCommand(r, 10, kJack, 0); });
	// The page reply lays the page out for a footswitch: two columns, each
	// with its switch-type button, "Release" and "Pressed" fields.
	host.waitFor("12", 0, shown);
	host.waitFor("12", 1, shown);
	host.waitFor("24", 0, [](const Control& c) { return c.shown && c.caption == "Release"; });
	host.waitFor("25", 0, [](const Control& c) { return c.shown && c.caption == "Pressed"; });
	settle(host, GetParam());
	host.screenshot("footswitch");

	// Output 1's CC number, typed.
	const Control field =
	    host.waitFor("15", 0, [](const Control& c) { return c.shown && c.cls == "QVBasicNumbericTextEdit"; });
	host.doubleClickAt(field.cx(), field.cy());
	host.type(std::to_string(kNumber));
	host.key("Return");
	sim.waitReceived(kOxio, [](auto& r) { return r == command(15, kNumber / 127.f, kJack, 0); });
	host.waitFor("15", 0, [](const Control& c) {
		return c.shown && c.cls == "QVBasicNumbericTextEdit" && c.caption == std::to_string(kNumber);
	});
	settle(host, GetParam());
	host.screenshot("number-typed");

	// Byte for byte and in order: 1, 76, 2, 10 and 15.
	const auto got = sim.received(kOxio);
	const std::vector<std::vector<uint8_t>> want = {
	    command(1, 1 / 127.f, 2, 0), command(76, kJack / 127.f, kJack, 0), command(2, 0.f, kJack, 0),
	    command(10, kFootswitch / 127.f, kJack, 0), command(15, kNumber / 127.f, kJack, 0)};
	int at = 0;
	for (const auto& report : want)
	{
		at = find(got, report, at);
		ASSERT_GE(at, 0) << "missing or out of order: " << toHex(report).substr(0, 16);
	}
	// Everything went to the OXIO: the OXQ got no jack settings.
	for (const auto& report : sim.received(0))
		EXPECT_TRUE(report[0] != 10 && report[0] != 15 && report[0] != 76) << toHex(report).substr(0, 16);

	// The unit holds the kind and the number.
	const auto image = sim.image(kOxio);
	ASSERT_EQ(image.size(), 660u);
	EXPECT_EQ(image[kJackBlock + 2], kFootswitch);
	EXPECT_EQ(image[kPage + 3], kNumber);
	host.stop();
	EXPECT_EQ(host.imageFile(kOxio), image);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Journey2JackOutput, testing::Values(kSmall, kLarge),
                         [](const auto& info) { return sizeName(info.param); });
