// Acts bound to the unit and jack they were asked for, in the host's own
// window with OXQ2s: the jack page's reset question, asked on the second of
// three units' jack 3, answered OK after that unit's pedal on jack 1 moved,
// after the third unit's pedal moved, or after the asked unit was pulled;
// the options page's factory reset asked on the second of two units and
// answered after it was pulled; and a key pressed on the keyboard just
// after another unit's pull, which the keyboard opened again shows as the
// unit holds it.
#include "tests/journeys/JourneyChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace journey;

namespace {

constexpr int kUnits = 3, kAsked = 1;
constexpr int kJack = 2; // "jack 3"
constexpr int kResetInput = 3, kFactoryReset = 80, kPedalReset = 11;
constexpr int kFootswitch = 3, kKeypress = 14;
constexpr uint8_t kUsageA = 4, kUsageC = 6; // USB HID keyboard usages
constexpr int kTries = 8;                   // keys C to J
// A pedal pushed down over 1.65 s, then held: Auto Select follows it, and
// the window has nothing left to draw once it rests.
const char* const kPush = "0;0.1;0.2;0.3;0.4;0.5;0.6;0.7;0.8;0.9;1@150";
// OXQ family image: jack 0's page 0 at byte 16, its first key map at page
// byte 32, the usage two bytes into it.
constexpr size_t kFirstKeyUsage = 16 + 32 + 2;

const char* const kInputResetQuestion = "This will reset all the settings for this input. Continue?";
const char* const kFactoryResetQuestion = "This will reset all the settings on your device. Continue?";
const char* const kInputNotReset = "Input not reset: the unit has been disconnected";
const char* const kFactoryResetNotSent = "Factory reset not sent: the unit has been disconnected";

// The list of n OXQ2s, of housing colours 0, 1, ...
std::string units(int n)
{
	std::string list;
	for (int k = 0; k < n; ++k)
		list += (k ? ",OXQ2:" : "OXQ2:") + std::to_string(k);
	return list;
}

// Once the window has greeted the units at its start and taken in the
// first unit's page (which would close what opened before it), the
// chooser's icon of unit k clicked: the unit is told it is current and the
// editor has taken in its answers.
void choose(JourneyHost& host, int k, int of)
{
	waitCurrentUnitServed(host);
	const std::vector<Control> icons = host.waitForChooser(of);
	host.clickAt(icons[static_cast<size_t>(k)].cx(), icons[static_cast<size_t>(k)].cy());
	host.sim().waitReceived(k, [](const Bytes& r) { return r == command(1, 1 / 127.f, 2, 0); });
	host.waitServed();
}

// Waits until unit k has received a report matching pred after its first
// `from` reports; returns all it received.
std::vector<Bytes> waitReceivedAfter(JourneyHost& host, int k, size_t from,
                                     const std::function<bool(const Bytes&)>& pred)
{
	std::vector<Bytes> got;
	const bool came = host.waitUntil([&] {
		got = host.sim().received(k);
		for (size_t i = from; i < got.size(); ++i)
			if (pred(got[i]))
				return true;
		return false;
	});
	if (!came)
		throw std::runtime_error("unit " + std::to_string(k) + " did not receive the awaited report");
	return got;
}

bool greets(const Bytes& r) { return r[0] == 1 && r[1] >= 3; }

// A jack picked on the unit picture: the unit is asked for its page, and the
// editor has taken in the answer. Returns all unit k received.
std::vector<Bytes> pickJack(JourneyHost& host, int k, int jack)
{
	const size_t from = host.sim().received(k).size();
	host.click(("j" + std::to_string(jack)).c_str());
	std::vector<Bytes> got =
	    waitReceivedAfter(host, k, from, [jack](const Bytes& r) { return isCommand(r, 2, jack, 0); });
	host.waitServed();
	return got;
}

void forgetReceived(JourneyHost& host, int n)
{
	for (int k = 0; k < n; ++k)
		host.sim().clear(k);
}

// The window's message line says `text` (it may have faded since).
void waitNotice(JourneyHost& host, const std::string& text)
{
	const bool said = host.waitUntil([&] {
		for (const Control& c : host.controls())
			if (c.cls == "QVNotification" && c.caption == text)
				return true;
		return false;
	});
	EXPECT_TRUE(said) << "the window never said \"" << text << "\"";
}

// The question's OK: the box closes.
void answerOk(JourneyHost& host)
{
	host.click("ok");
	if (!host.waitUntil([&] { return !findText(host, "OK"); }))
		throw std::runtime_error("the question did not close");
}

enum class WhileOpen
{
	OwnPedalMoved,   // the asked unit's jack 1: Auto Select follows it
	OtherUnitMoved,  // the third unit's pedal: Auto Select makes it current
	AskedUnitPulled, // the window goes on with the units left
};

const char* nameOf(WhileOpen w)
{
	switch (w)
	{
	case WhileOpen::OwnPedalMoved:
		return "OwnPedalMoved";
	case WhileOpen::OtherUnitMoved:
		return "OtherUnitMoved";
	case WhileOpen::AskedUnitPulled:
		return "AskedUnitPulled";
	}
	return "";
}

// The event happens and the window has followed it.
void happen(JourneyHost& host, WhileOpen w)
{
	SimChannel& sim = host.sim();
	switch (w)
	{
	case WhileOpen::OwnPedalMoved:
		sim.pedal(kAsked, 0, kPush);
		sim.waitReceived(kAsked, [](const Bytes& r) { return isCommand(r, 2, 0, 0); });
		break;
	case WhileOpen::OtherUnitMoved:
		sim.pedal(2, 1, kPush);
		// Told it is current: a connect naming no jack or its jack.
		sim.waitReceived(2, [](const Bytes& r) { return r[0] == 1 && r[1] >= 2 && r[3] == 1; });
		break;
	case WhileOpen::AskedUnitPulled:
		sim.unplug(kAsked);
		host.waitForChooser(kUnits - 1);
		break;
	}
	host.waitServed();
}

// The jack (byte 1) of each report of that code each unit received.
std::vector<std::vector<int>> jacksOf(JourneyHost& host, int n, int code)
{
	std::vector<std::vector<int>> jacks(static_cast<size_t>(n));
	for (int k = 0; k < n; ++k)
		for (const Bytes& r : reportsOf(host.sim().received(k), code))
			jacks[static_cast<size_t>(k)].push_back(r[1]);
	return jacks;
}

bool keyboardShown(JourneyHost& host)
{
	for (const Control& c : host.controls())
		if (c.shown && c.cls == "KeyboardButton")
			return true;
	return false;
}

// Output 1's keystroke icon opens the keyboard; again, it closes it. A page
// of the unit shown closes it, and a pull has that unit greeted more than
// once, each greeting answered with pages that may come after the window
// took in the first: the icon is clicked again, with every report the units
// sent taken in, until the keyboard shows and no report of that unit came
// meanwhile.
void openKeyboard(JourneyHost& host, int unit)
{
	SimChannel& sim = host.sim();
	for (int tries = 0; tries < 10; ++tries)
	{
		host.waitServed();
		const int sent = sim.sent(unit);
		if (!keyboardShown(host))
		{
			host.click("kbi", 0);
			host.waitUntil([&] { return keyboardShown(host) || sim.sent(unit) != sent; });
		}
		host.waitServed();
		if (keyboardShown(host) && sim.sent(unit) == sent)
			return;
	}
	throw std::runtime_error("the keyboard did not stay open");
}

void closeKeyboard(JourneyHost& host)
{
	host.click("kbi", 0);
	if (!host.waitUntil([&] { return !findText(host, "Caps"); }))
		throw std::runtime_error("the keyboard did not close");
}

// The caption of the key the keyboard lights, opened as above: read again
// when a page of the unit came in while it was read.
std::string litKey(JourneyHost& host, int unit)
{
	SimChannel& sim = host.sim();
	for (int tries = 0; tries < 10; ++tries)
	{
		openKeyboard(host, unit);
		const int sent = sim.sent(unit);
		std::string lit;
		host.waitUntil([&] {
			for (const Control& c : host.controls())
				if (c.shown && c.cls == "KeyboardButton" && c.value > 0.5)
					return !(lit = c.caption).empty();
			return sim.sent(unit) != sent;
		});
		host.waitServed();
		if (sim.sent(unit) == sent)
			return lit;
	}
	return {};
}

} // namespace

class JourneyBoundActs : public testing::TestWithParam<std::tuple<Size, WhileOpen>>
{};

TEST_P(JourneyBoundActs, TheInputResetLandsOnItsUnitAndJackOrNowhere)
{
	const auto [size, meanwhile] = GetParam();
	JourneyHost host(std::string("journey-bound-acts-") + nameOf(meanwhile), size);
	host.start(units(kUnits));
	choose(host, kAsked, kUnits);
	pickJack(host, kAsked, kJack);

	// The pedal-type picker's "reset" tile: the question opens.
	host.click("MORE");
	const Control reset = host.waitFor("MORE", 0, [](const Control& c) {
		return c.shown && c.cls == "QVSelectorTile" && c.value == kPedalReset;
	});
	host.clickAt(reset.cx(), reset.cy());
	withText(host, kInputResetQuestion);
	settle(host, size);
	host.screenshot(std::string("asked-") + nameOf(meanwhile));

	happen(host, meanwhile);
	ASSERT_TRUE(findText(host, kInputResetQuestion)) << "the question is still open";
	forgetReceived(host, kUnits);
	answerOk(host);

	if (meanwhile == WhileOpen::AskedUnitPulled)
	{
		waitNotice(host, kInputNotReset);
		host.waitServed();
		EXPECT_EQ(jacksOf(host, kUnits, kResetInput), std::vector<std::vector<int>>(kUnits))
		    << "the jacks each unit was told to reset";
	}
	else
	{
		host.waitUntil([&] {
			for (const auto& jacks : jacksOf(host, kUnits, kResetInput))
				if (!jacks.empty())
					return true;
			return false;
		});
		host.waitServed();
		EXPECT_EQ(jacksOf(host, kUnits, kResetInput), (std::vector<std::vector<int>>{{}, {kJack}, {}}))
		    << "the jacks each unit was told to reset";
	}
	settle(host, size);
	host.screenshot(std::string("answered-") + nameOf(meanwhile));
	host.stop();
}

INSTANTIATE_TEST_SUITE_P(Cases, JourneyBoundActs,
                         testing::Combine(testing::Values(kSmall, kLarge),
                                          testing::Values(WhileOpen::OwnPedalMoved, WhileOpen::OtherUnitMoved,
                                                          WhileOpen::AskedUnitPulled)),
                         [](const auto& info) {
	                         return sizeName(std::get<0>(info.param)) + "_" + nameOf(std::get<1>(info.param));
                         });

class JourneyBoundActsOneSize : public testing::TestWithParam<Size>
{};

// Factory Reset asked on the second of two units, which is pulled while the
// question is open: OK sends nothing to the unit left, and the window says
// why.
TEST_P(JourneyBoundActsOneSize, TheFactoryResetOfAPulledUnitIsNotSent)
{
	const Size size = GetParam();
	JourneyHost host("journey-bound-acts-factory-reset", size);
	host.start(units(2));
	choose(host, kAsked, 2);
	host.click("OPT");
	host.click("wipe");
	withText(host, kFactoryResetQuestion);

	// The chooser goes with one unit left.
	host.sim().unplug(kAsked);
	ASSERT_TRUE(host.waitUntil([&] {
		for (const Control& c : host.controls())
			if (c.shown && c.cls == "DeviceIcon")
				return false;
		return true;
	}));
	host.waitServed();
	ASSERT_TRUE(findText(host, kFactoryResetQuestion)) << "the question is still open";
	forgetReceived(host, 2);
	answerOk(host);

	waitNotice(host, kFactoryResetNotSent);
	host.waitServed();
	EXPECT_EQ(jacksOf(host, 2, kFactoryReset), std::vector<std::vector<int>>(2)) << "the units told to reset";
	settle(host, size);
	host.screenshot("factory-reset-not-sent");
	host.stop();
}

INSTANTIATE_TEST_SUITE_P(Sizes, JourneyBoundActsOneSize, testing::Values(kSmall, kLarge),
                         [](const auto& info) { return sizeName(info.param); });

// A key pressed on the open keyboard just after another unit's pull (the
// link's new list greets the unit shown, which answers with its page as it
// holds it then) reaches the unit shown; the keyboard, closed by the page
// that came in and opened again, lights the key the unit holds. The press
// must land between the greeting and the editor's taking in of the answer:
// when the answer came first, the page closed the keyboard under the press,
// which hit nothing, and the journey tries again with the next key.
TEST_P(JourneyBoundActsOneSize, AKeyMappedJustAfterAPullIsTheKeyShown)
{
	const Size size = GetParam();
	JourneyHost host("journey-bound-acts-keyboard", size);
	host.start(units(kUnits));
	SimChannel& sim = host.sim();
	choose(host, kAsked, kUnits);
	// A footswitch on jack 1, its output 1 a keystroke: key A.
	const Control footswitch = host.waitFor("10", 0, [](const Control& c) {
		return c.shown && c.cls == "PedSelectorTile" && c.value == kFootswitch;
	});
	host.clickAt(footswitch.cx(), footswitch.cy());
	sim.waitReceived(kAsked, isCode(10));
	host.waitFor("12", 1);
	host.waitServed();
	host.click("32", 0);
	const Control keypress = host.waitFor("32", 0, [](const Control& c) {
		return c.shown && c.cls == "QVSelectorTile" && static_cast<int>(c.value) == kKeypress;
	});
	host.clickAt(keypress.cx(), keypress.cy());
	sim.waitReceived(kAsked, isCode(32));
	host.waitServed();
	openKeyboard(host, kAsked);
	host.click("k4");
	sim.waitReceived(kAsked, [](const Bytes& r) { return r[0] == 35 && r[6] == kUsageA; });
	ASSERT_EQ(litKey(host, kAsked), "A");
	host.waitServed();

	bool landed = false;
	for (int usage = kUsageC; usage < kUsageC + kTries && !landed; ++usage)
	{
		const std::string name = "k" + std::to_string(usage);
		const Control key = host.waitFor(name.c_str());
		const size_t before = sim.received(kAsked).size();
		sim.unplug(0);
		// At once after the greeting.
		const auto greeted = [&] {
			const std::vector<Bytes> got = sim.received(kAsked);
			return std::any_of(got.begin() + static_cast<long>(before), got.end(), greets);
		};
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
		while (!greeted())
			if (std::chrono::steady_clock::now() > deadline)
				FAIL() << "the unit shown was not greeted after the pull";
		host.clickAt(key.cx(), key.cy());

		// The page the unit answered with (or the one asked again) closes the
		// keyboard; opened again, it shows the key of the icon.
		if (!host.waitUntil([&] { return !findText(host, "Caps"); }))
			FAIL() << "the keyboard stayed open";
		host.waitServed();
		const std::string shown = litKey(host, kAsked);
		settle(host, size);
		host.screenshot("keyboard-again-" + std::to_string(usage));
		closeKeyboard(host);

		// Whether the press reached the unit: what was sent to it before the
		// jack picked again has arrived once that has.
		const size_t sent = sim.received(kAsked).size();
		const std::vector<Bytes> got = pickJack(host, kAsked, 0);
		landed = std::any_of(got.begin() + static_cast<long>(before), got.begin() + static_cast<long>(sent),
		                     [&](const Bytes& r) { return r[0] == 35 && r[6] == usage; });
		if (!landed)
		{
			// The unit back for another try, once the window has greeted it
			// and the unit shown has answered every greeting.
			const size_t replugged = sim.received(kAsked).size();
			sim.replug(0);
			waitReceivedAfter(host, kAsked, replugged, greets);
			host.waitForChooser(kUnits);
			pickJack(host, kAsked, 0);
			openKeyboard(host, kAsked);
			continue;
		}
		EXPECT_EQ(shown, key.caption) << "the keyboard opened again shows the key the unit holds";
		EXPECT_EQ(sim.image(kAsked)[kFirstKeyUsage], usage) << "the unit holds the key pressed";
	}
	EXPECT_TRUE(landed) << "no press came between a greeting and its answer's taking in";
	host.stop();
}
