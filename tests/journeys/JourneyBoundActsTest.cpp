// Acts bound to the unit and jack they were asked for, in the host's own
// window with OXQ2s. The jack page's reset question, asked on the second of
// three units' jack 3, while that unit's pedal on jack 1 or the third unit's
// pedal moves: the window waits on the asked unit and jack (neither Auto
// Select nor the jack follower moves it under an open question), and OK
// resets that jack alone; with the asked unit pulled the question closes,
// refused and said. The factory reset asked on a page that goes under it
// (the firmware page, which any unit's greeting closes, at a plug, another
// unit's pull or the asked unit's; the options page with the asked unit's
// pull, or the only unit's pull and return over "Plug in your MIDI Ondix"):
// the question closes, said, no unit is told to reset, and a click where OK
// or Cancel was leaves the host running (a box that outlived its page
// crashed it). And a key pressed on the keyboard just after another unit's
// pull, which the keyboard opened again shows as the unit holds it.
#include "tests/journeys/JourneyChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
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
// A pedal pushed down over 1.65 s, then held: Auto Select, free, follows
// it, and the window has nothing left to draw once it rests. Its eleven
// values and the first quiet repeat of the last, half a second on: the
// push is over.
const char* const kPush = "0;0.1;0.2;0.3;0.4;0.5;0.6;0.7;0.8;0.9;1@150";
constexpr int kPushReports = 12;
// OXQ family image: jack 0's page 0 at byte 16, its first key map at page
// byte 32, the usage two bytes into it.
constexpr size_t kFirstKeyUsage = 16 + 32 + 2;

const char* const kInputResetQuestion = "This will reset all the settings for this input. Continue?";
const char* const kFactoryResetQuestion = "This will reset all the settings on your device. Continue?";
const char* const kInputNotReset = "Input not reset: the unit has been disconnected";
const char* const kFactoryResetNotSent = "Factory reset not sent: the unit has been disconnected";
const char* const kFactoryResetPageClosed = "Factory reset not sent: the unit list changed";
const char* const kNoUnit = "      Plug in your MIDI Ondix";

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

// A question's box is over the window.
bool questionOpen(JourneyHost& host)
{
	const auto map = host.controls();
	return std::any_of(map.begin(), map.end(),
	                   [](const Control& c) { return c.shown && c.tag == tag("ok"); });
}

// The question's two buttons.
enum class Answer
{
	Ok,
	Cancel,
};

// The open question's button for that answer (where to click).
Control buttonOf(JourneyHost& host, Answer a) { return host.waitFor(a == Answer::Ok ? "ok" : "cncl"); }

const char* nameOf(Answer a) { return a == Answer::Ok ? "Ok" : "Cancel"; }
void PrintTo(Answer a, std::ostream* out) { *out << nameOf(a); }

// Once the unit the window shows now has been greeted (since the units'
// reports were forgotten) and its answers taken in, jack 1 of it picked, and
// some unit asked for its page: the window has handled every click before it
// (X hands them over in order) and the link has written what they sent.
void laterClickTakenIn(JourneyHost& host, int units)
{
	const bool greeted = host.waitUntil([&] {
		for (int k = 0; k < units; ++k)
		{
			const std::vector<Bytes> got = host.sim().received(k);
			if (std::any_of(got.begin(), got.end(), greets))
				return true;
		}
		return false;
	});
	if (!greeted)
		throw std::runtime_error("no unit was greeted as the one shown");
	host.waitServed();
	std::vector<size_t> from;
	for (int k = 0; k < units; ++k)
		from.push_back(host.sim().received(k).size());
	host.click("j0");
	const bool asked = host.waitUntil([&] {
		for (int k = 0; k < units; ++k)
		{
			const std::vector<Bytes> got = host.sim().received(k);
			if (std::any_of(got.begin() + static_cast<long>(from[static_cast<size_t>(k)]), got.end(),
			                [](const Bytes& r) { return isCommand(r, 2, 0, 0); }))
				return true;
		}
		return false;
	});
	if (!asked)
		throw std::runtime_error("no unit was asked for jack 1's page");
	host.waitServed();
}

// The question's page or unit went: the question closes unanswered, and
// the window says why.
void closesSaid(JourneyHost& host, const char* said)
{
	EXPECT_TRUE(host.waitUntil([&] { return !questionOpen(host); })) << "the question stayed over the window";
	waitNotice(host, said);
}

// After that, the user clicks where the question's button was: the host lives
// on (a box that outlived its page crashed it at that click), no box is over
// the window, and no unit of the first `units` received a report of that
// code since they were forgotten.
void clickWhereItWas(JourneyHost& host, const Control& button, int code, int units)
{
	host.clickAt(button.cx(), button.cy());
	laterClickTakenIn(host, units);
	EXPECT_FALSE(questionOpen(host)) << "a box is over the window";
	std::vector<std::vector<Bytes>> told(static_cast<size_t>(units));
	for (int k = 0; k < units; ++k)
		told[static_cast<size_t>(k)] = reportsOf(host.sim().received(k), code);
	EXPECT_EQ(told, std::vector<std::vector<Bytes>>(static_cast<size_t>(units)))
	    << "the reports of code " << code << " each unit received";
}

enum class WhileOpen
{
	OwnPedalMoved,   // the asked unit's jack 1: the jack follower waits
	OtherUnitMoved,  // the third unit's pedal: Auto Select waits
	AskedUnitPulled, // the question closes; the window goes on with the units left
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

// How GoogleTest prints the cases (in test names and failures).
void PrintTo(WhileOpen w, std::ostream* out) { *out << nameOf(w); }

// kPush played on unit k's jack; returns once the unit has sent it all and
// the window has taken it in.
void push(JourneyHost& host, int k, int jack)
{
	SimChannel& sim = host.sim();
	const int before = sim.sent(k);
	sim.pedal(k, jack, kPush);
	if (!host.waitUntil([&] { return sim.sent(k) >= before + kPushReports; }))
		throw std::runtime_error("unit " + std::to_string(k) + " did not send the push");
	host.waitServed();
}

// The event happens and the window has taken it in.
void happen(JourneyHost& host, WhileOpen w)
{
	switch (w)
	{
	case WhileOpen::OwnPedalMoved:
		push(host, kAsked, 0);
		break;
	case WhileOpen::OtherUnitMoved:
		push(host, 2, 1);
		break;
	case WhileOpen::AskedUnitPulled:
		host.sim().unplug(kAsked);
		host.waitForChooser(kUnits - 1);
		host.waitServed();
		break;
	}
}

// How the window left the asked unit's jack 3 since the units' reports were
// forgotten (empty: it did not): another unit told it is current (a connect
// with byte 1 from 2 on), or the asked unit asked for another jack's page.
std::string howItMoved(JourneyHost& host)
{
	for (int k = 0; k < kUnits; ++k)
		for (const Bytes& r : host.sim().received(k))
		{
			if (k != kAsked && r[0] == 1 && r[1] >= 2)
				return "unit " + std::to_string(k) + " was made current";
			if (k == kAsked &&
			    ((r[0] == 2 && r[1] != kJack) || (r[0] == 1 && r[1] >= 3 && r[1] != kJack + 3)))
				return "the asked unit was asked for another jack: " + listing({r});
		}
	return {};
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
	const Control ok = buttonOf(host, Answer::Ok);
	settle(host, size);
	host.screenshot(std::string("asked-") + nameOf(meanwhile));

	forgetReceived(host, kUnits);
	happen(host, meanwhile);
	if (meanwhile == WhileOpen::AskedUnitPulled)
	{
		// The question closes with its unit, refused and said.
		closesSaid(host, kInputNotReset);
		clickWhereItWas(host, ok, kResetInput, kUnits);
		settle(host, size);
		host.screenshot("clicked-where-ok-was");
	}
	else
	{
		// Neither Auto Select nor the jack follower moves the window under
		// the question.
		EXPECT_EQ(howItMoved(host), "") << "the window stays on the asked unit and jack";
		ASSERT_TRUE(findText(host, kInputResetQuestion)) << "the question is still open";
		forgetReceived(host, kUnits);
		answerOk(host);
		host.waitUntil([&] {
			for (const auto& jacks : jacksOf(host, kUnits, kResetInput))
				if (!jacks.empty())
					return true;
			return false;
		});
		host.waitServed();
		EXPECT_EQ(jacksOf(host, kUnits, kResetInput), (std::vector<std::vector<int>>{{}, {kJack}, {}}))
		    << "the jacks each unit was told to reset";
		settle(host, size);
		host.screenshot(std::string("answered-") + nameOf(meanwhile));
	}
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
// question is open: the question closes, the window says why, and a click
// where OK was sends nothing to the unit left.
TEST_P(JourneyBoundActsOneSize, TheFactoryResetOfAPulledUnitIsNotSent)
{
	const Size size = GetParam();
	JourneyHost host("journey-bound-acts-factory-reset", size);
	host.start(units(2));
	choose(host, kAsked, 2);
	host.click("OPT");
	host.click("wipe");
	withText(host, kFactoryResetQuestion);
	const Control ok = buttonOf(host, Answer::Ok);
	forgetReceived(host, 2);

	// The chooser goes with one unit left.
	host.sim().unplug(kAsked);
	ASSERT_TRUE(host.waitUntil([&] {
		for (const Control& c : host.controls())
			if (c.shown && c.cls == "DeviceIcon")
				return false;
		return true;
	}));
	host.waitServed();
	closesSaid(host, kFactoryResetNotSent);
	clickWhereItWas(host, ok, kFactoryReset, 2);
	settle(host, size);
	host.screenshot("factory-reset-not-sent");
	host.stop();
}

// Factory Reset asked on the only unit, which is pulled: the question closes
// over "Plug in your MIDI Ondix" and says why. The unit plugged back, a
// click where OK or Cancel was leaves the host running and sends nothing.
class JourneyBoundActsOnlyUnit : public testing::TestWithParam<std::tuple<Size, Answer>>
{};

TEST_P(JourneyBoundActsOnlyUnit, TheFactoryResetOfTheOnlyUnitPulledAndBackIsNotSent)
{
	const auto [size, answer] = GetParam();
	JourneyHost host(std::string("journey-bound-acts-only-unit-") + nameOf(answer), size);
	host.start(units(1));
	SimChannel& sim = host.sim();
	waitCurrentUnitServed(host);
	host.click("OPT");
	host.click("wipe");
	withText(host, kFactoryResetQuestion);
	const Control button = buttonOf(host, answer);
	forgetReceived(host, 1);

	sim.unplug(0);
	withText(host, kNoUnit);
	closesSaid(host, kFactoryResetNotSent);
	settle(host, size);
	host.screenshot(std::string("only-unit-pulled-") + nameOf(answer));

	sim.replug(0);
	waitCurrentUnitServed(host);
	clickWhereItWas(host, button, kFactoryReset, 1);
	settle(host, size);
	host.screenshot(std::string("only-unit-back-") + nameOf(answer));
	host.stop();
}

INSTANTIATE_TEST_SUITE_P(Cases, JourneyBoundActsOnlyUnit,
                         testing::Combine(testing::Values(kSmall, kLarge),
                                          testing::Values(Answer::Ok, Answer::Cancel)),
                         [](const auto& info) {
	                         return sizeName(std::get<0>(info.param)) + "_" + nameOf(std::get<1>(info.param));
                         });

// What closes the firmware page under its factory reset question: every
// list change greets every unit, and a greeting closes the page.
enum class PageCloser
{
	UnitPlugged,     // a fourth OXQ2, through the control channel
	OtherUnitPulled, // the first unit
	AskedUnitPulled,
};

const char* nameOf(PageCloser c)
{
	switch (c)
	{
	case PageCloser::UnitPlugged:
		return "UnitPlugged";
	case PageCloser::OtherUnitPulled:
		return "OtherUnitPulled";
	case PageCloser::AskedUnitPulled:
		return "AskedUnitPulled";
	}
	return "";
}
void PrintTo(PageCloser c, std::ostream* out) { *out << nameOf(c); }

class JourneyBoundActsFirmwarePage : public testing::TestWithParam<std::tuple<Size, PageCloser, Answer>>
{};

// The firmware page's FACTORY RESET asked on the second of three units, the
// page closed under the question: the question closes with it, said as the
// page's or the unit's going, and a click where OK or Cancel was leaves the
// host running and tells no unit to reset.
TEST_P(JourneyBoundActsFirmwarePage, AQuestionWhosePageClosedEndsSaidAndSendsNothing)
{
	const auto [size, closer, answer] = GetParam();
	JourneyHost host(std::string("journey-bound-acts-firmware-") + nameOf(closer) + "-" + nameOf(answer),
	                 size);
	host.start(units(kUnits));
	SimChannel& sim = host.sim();
	choose(host, kAsked, kUnits);
	waitForUnitVersion(host, "2.9.5.17");
	host.click("fw");
	host.click("wipe");
	withText(host, kFactoryResetQuestion);
	const Control button = buttonOf(host, answer);
	settle(host, size);
	host.screenshot(std::string("firmware-asked-") + nameOf(closer) + "-" + nameOf(answer));
	forgetReceived(host, kUnits);

	int units = kUnits;
	switch (closer)
	{
	case PageCloser::UnitPlugged:
		units = sim.plug("OXQ2:3") + 1;
		host.waitForChooser(kUnits + 1);
		break;
	case PageCloser::OtherUnitPulled:
		sim.unplug(0);
		host.waitForChooser(kUnits - 1);
		break;
	case PageCloser::AskedUnitPulled:
		sim.unplug(kAsked);
		host.waitForChooser(kUnits - 1);
		break;
	}
	// The greeting closes the page under the question.
	ASSERT_TRUE(host.waitUntil([&] {
		const auto map = host.controls();
		return std::none_of(map.begin(), map.end(), [](const Control& c) { return c.tag == tag("wipe"); });
	})) << "the firmware page stayed";
	closesSaid(host, closer == PageCloser::AskedUnitPulled ? kFactoryResetNotSent : kFactoryResetPageClosed);
	clickWhereItWas(host, button, kFactoryReset, units);
	settle(host, size);
	host.screenshot(std::string("firmware-clicked-") + nameOf(closer) + "-" + nameOf(answer));
	host.stop();
}

INSTANTIATE_TEST_SUITE_P(Cases, JourneyBoundActsFirmwarePage,
                         testing::Combine(testing::Values(kSmall, kLarge),
                                          testing::Values(PageCloser::UnitPlugged,
                                                          PageCloser::OtherUnitPulled,
                                                          PageCloser::AskedUnitPulled),
                                          testing::Values(Answer::Ok, Answer::Cancel)),
                         [](const auto& info) {
	                         return sizeName(std::get<0>(info.param)) + "_" +
	                                nameOf(std::get<1>(info.param)) + "_" + nameOf(std::get<2>(info.param));
                         });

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
