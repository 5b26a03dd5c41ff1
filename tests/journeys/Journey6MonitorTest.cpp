// Journey 6: an OXQ2 plays scripted notes, clock and a 25-byte SysEx; the
// monitor lists them; "Filter MIDI" hides the clock; leaving the monitor
// sends 110 (0.0) and the unit's stream stops.
#include "tests/journeys/JourneyReports.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace journey;

namespace {

constexpr const char* kScript = "on 1 60 100; clock; sysex 25; off 1 60";

// The monitor rows' texts as the control map lists them, "type|channel|
// value 1|value 2|source|flags", oldest first.
const std::string kNoteOn = "Note On|1|60|100|1|";
const std::string kClock = "SRT - Clock|---|---|---|1|";
const std::string kSysEx = "System Exclusive|---|---|---|1|25 bytes";
const std::string kNoteOff = "Note Off|1|60|0|1|";

std::vector<std::string> rows(JourneyHost& host, int* newest = nullptr)
{
	std::vector<std::string> texts;
	if (newest)
		*newest = -1;
	for (const Control& c : host.controls())
		if (c.cls == "MonitorRow" && c.shown)
		{
			texts.push_back(c.caption);
			if (newest)
				*newest = static_cast<int>(c.value); // the row's place in the list
		}
	return texts;
}

bool shows(const std::vector<std::string>& texts, const std::string& row)
{
	for (const std::string& t : texts)
		if (t == row)
			return true;
	return false;
}

std::string joined(const std::vector<std::string>& texts)
{
	std::string out;
	for (const std::string& t : texts)
		out += "\n  " + t;
	return out;
}

// "on N" or "off N": whether the unit streams, and the reports 0x99 so far.
std::pair<bool, long> stream(JourneyHost& host)
{
	const std::string line = host.sim().request("monitor 0").at(0);
	const size_t blank = line.find(' ');
	return {line.substr(0, blank) == "on", std::stol(line.substr(blank + 1))};
}

} // namespace

class Journey6Monitor : public testing::TestWithParam<Size>
{};

TEST_P(Journey6Monitor, ScriptedMidiListedClockFilteredStreamStopsOnLeaving)
{
	JourneyHost host("journey6-monitor", GetParam());
	// The monitor starts with "Filter MIDI" off (the setting is kept).
	{
		std::ofstream config(host.home() / ".QuartzVale" / "MIDI_ONDIX" / "MIDI_ONDIX.cfg", std::ios::app);
		config << "filterMIDI;0\n";
	}
	host.start("OXQ2");
	host.sim().midi(0, kScript);
	host.waitFor("mm");
	EXPECT_FALSE(stream(host).first);

	// Opening the monitor switches the unit's monitoring on; its notes,
	// clock and SysEx become rows.
	expectReceived(
	    host, 0, [&] { host.click("mm"); }, {command(120, 0.f, 4), command(110, 1.f)}, "monitor page");
	host.waitFor("flt", 0, [](const Control& c) { return c.shown && c.value < 0.5; });
	std::vector<std::string> texts;
	EXPECT_TRUE(host.waitUntil([&] {
		texts = rows(host);
		return shows(texts, kNoteOn) && shows(texts, kClock) && shows(texts, kSysEx) &&
		       shows(texts, kNoteOff);
	})) << "rows:"
	    << joined(texts);
	EXPECT_TRUE(stream(host).first);
	// The picture once a second of rows has come: the page's icons are
	// drawn by then, its artwork built after the page was opened.
	int newest = -1;
	ASSERT_TRUE(host.waitUntil([&] {
		rows(host, &newest);
		return newest >= 40;
	}));
	settle(host, GetParam());
	host.screenshot("rows");

	// "Filter MIDI" on: the filter's classes (sensing, clock, note off) are
	// no longer listed. Cleared, the list starts again (its newest row's
	// place falls back) and fills with notes and SysEx only.
	host.click("flt");
	host.waitFor("flt", 0, [](const Control& c) { return c.shown && c.value > 0.5; });
	const int filteredFrom = newest;
	ASSERT_TRUE(host.waitUntil([&] {
		rows(host, &newest);
		return newest >= filteredFrom + 40;
	}));
	const int beforeClear = newest;
	host.click("clr");
	EXPECT_TRUE(host.waitUntil([&] {
		texts = rows(host, &newest);
		int notes = 0;
		for (const std::string& t : texts)
			notes += t == kNoteOn;
		return newest < beforeClear && notes >= 3;
	})) << "rows:"
	    << joined(texts);
	EXPECT_FALSE(shows(texts, kClock)) << "rows:" << joined(texts);
	EXPECT_FALSE(shows(texts, kNoteOff)) << "rows:" << joined(texts);
	EXPECT_TRUE(shows(texts, kSysEx)) << "rows:" << joined(texts);
	settle(host, GetParam());
	host.screenshot("filtered");

	// Leaving for the jack page switches monitoring off; the stream stops.
	expectReceived(
	    host, 0, [&] { host.click("edtr"); }, {command(120, 0.f, 0), command(110, 0.f), command(67, 0.f, 0)},
	    "leaving");
	const auto [on, sent] = stream(host);
	EXPECT_FALSE(on);
	EXPECT_TRUE(host.waitUntil([&] { return rows(host).empty(); }));
	settle(host, GetParam());
	host.screenshot("left");
	EXPECT_EQ(stream(host), std::make_pair(false, sent)) << "no report 0x99 after leaving";
	host.stop();

	// The configuration written at exit keeps "Filter MIDI" on.
	std::ifstream config(host.home() / ".QuartzVale" / "MIDI_ONDIX" / "MIDI_ONDIX.cfg");
	std::vector<std::string> filterLines;
	for (std::string line; std::getline(config, line);)
		if (line.rfind("filterMIDI;", 0) == 0)
			filterLines.push_back(line);
	EXPECT_EQ(filterLines, std::vector<std::string>{"filterMIDI;1"});
}

INSTANTIATE_TEST_SUITE_P(Sizes, Journey6Monitor, testing::Values(kSmall, kLarge),
                         [](const auto& info) { return sizeName(info.param); });
