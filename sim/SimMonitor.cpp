#include "sim/SimMonitor.h"

#include "core/link/ReportCodes.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace nbsim {

namespace {

// Notes in from jack 1 and out to USB, controllers through the transformer,
// clock and sensing from USB, a program change to DIN, a pitch bend, and a
// 45-byte SysEx in from DIN in three parts (2 first, 3 middle, 1 last).
const std::vector<SimMidiEvent> kBuiltIn = {
    {0x90, 1, 0x40, 0, 60, 100},   {0xB0, 1, 0x41, 0x08, 7, 90},   {0x80, 1, 0x40, 0, 60, 0},
    {0xF8, 0, 0x3F, 0, 0, 0},      {0x90, 2, 0x41, 0, 64, 0},      {0xC0, 16, 0x20, 0, 5, 0},
    {0xFE, 0, 0x0F, 0x80, 0, 0},   {0xE0, 3, 0x60, 0x20, 0, 8192}, {0xF0, 0, 0x0B, 0, 20, 2},
    {0xF0, 0, 0x0B, 0, 20, 3},     {0xF0, 0, 0x0B, 0, 5, 1},       {0xB0, 17, 0x4C, 0, 74, 0x8000 | 9000},
    {0xFD, 4, 0x0D, 0, 0x1234, 3}, {0xD0, 1, 0x2E, 0x40, 50, 0},
};

// A long SysEx goes in parts of at most this many bytes.
constexpr int kSysExPart = 20;
// More events than this make a script that is surely a mistake.
constexpr std::size_t kMaxEvents = 4096;
constexpr std::uint8_t kDefaultRoute = 0x40; // from port 0 to USB

struct Kind
{
	const char* name;
	std::uint8_t status;
	int minArgs, maxArgs;
	int limits[3]; // the arguments' largest values (channels from 1)
};

constexpr Kind kKinds[] = {
    {"on", 0x90, 3, 3, {16, 127, 127}},   {"off", 0x80, 2, 3, {16, 127, 127}},
    {"cc", 0xB0, 3, 3, {16, 127, 127}},   {"pc", 0xC0, 2, 2, {16, 127, 0}},
    {"bend", 0xE0, 2, 2, {16, 16383, 0}}, {"clock", 0xF8, 0, 0, {}},
    {"sysex", 0xF0, 1, 1, {65535, 0, 0}},
};

bool parseNumber(const std::string& word, int base, int& value)
{
	const char* end = word.data() + word.size();
	const auto [ptr, ec] = std::from_chars(word.data(), end, value, base);
	return ec == std::errc() && ptr == end;
}

// One event of the text ("on 1 60 100 route=41"), appended to `events`.
bool parseEvent(const std::string& text, std::vector<SimMidiEvent>& events, std::string& problem)
{
	std::istringstream words(text);
	std::string name, word;
	words >> name;
	const Kind* kind = nullptr;
	for (const Kind& k : kKinds)
		if (name == k.name)
			kind = &k;
	if (!kind)
	{
		problem = "unknown event \"" + name + "\"";
		return false;
	}
	int args[3] = {};
	int count = 0;
	int route = kDefaultRoute, flags = 0;
	while (words >> word)
	{
		int* option = word.rfind("route=", 0) == 0 ? &route : word.rfind("flags=", 0) == 0 ? &flags : nullptr;
		if (option)
		{
			if (!parseNumber(word.substr(6), 16, *option) || *option < 0 || *option > 0xFF)
			{
				problem = "\"" + word + "\" needs a hex byte";
				return false;
			}
			continue;
		}
		const int low = kind->status == 0xF0 || count == 0 ? 1 : 0;
		if (count == kind->maxArgs || !parseNumber(word, 10, args[count]) || args[count] < low ||
		    args[count] > kind->limits[count])
		{
			problem = "\"" + text + "\": bad or extra number \"" + word + "\"";
			return false;
		}
		++count;
	}
	if (count < kind->minArgs)
	{
		problem = "\"" + text + "\": too few numbers";
		return false;
	}
	const auto r = static_cast<std::uint8_t>(route);
	const auto f = static_cast<std::uint8_t>(flags);
	auto add = [&](std::uint8_t channel, int v1, int v2) {
		events.push_back(
		    {kind->status, channel, r, f, static_cast<std::uint16_t>(v1), static_cast<std::uint16_t>(v2)});
	};
	switch (kind->status)
	{
	case 0xF8:
		add(0, 0, 0);
		break;
	case 0xF0:
	{
		// Whole (0), or first (2), middle (3) ... and last (1) parts.
		const int length = args[0];
		for (int done = 0; done < length && events.size() <= kMaxEvents; done += kSysExPart)
		{
			const int part = std::min(kSysExPart, length - done);
			const int code = length <= kSysExPart ? 0 : done == 0 ? 2 : done + part == length ? 1 : 3;
			add(0, part, code);
		}
		break;
	}
	case 0xE0: // the bend in value 2, as the unit reports it
	case 0xC0:
		add(static_cast<std::uint8_t>(args[0]), kind->status == 0xC0 ? args[1] : 0,
		    kind->status == 0xE0 ? args[1] : 0);
		break;
	default:
		add(static_cast<std::uint8_t>(args[0]), args[1], args[2]);
		break;
	}
	return true;
}

} // namespace

SimMonitorScript::SimMonitorScript() : events_(kBuiltIn) {}

SimMonitorScript::SimMonitorScript(std::vector<SimMidiEvent> events)
    : events_(events.empty() ? kBuiltIn : std::move(events))
{}

std::array<std::uint8_t, 64> SimMonitorScript::next()
{
	std::array<std::uint8_t, 64> r{};
	r[0] = ReportCode::kMonitorEvents;
	r[2] = static_cast<std::uint8_t>(kEventsPerReport);
	for (std::size_t i = 0; i < kEventsPerReport; ++i)
	{
		const SimMidiEvent& e = events_[position_];
		position_ = (position_ + 1) % events_.size();
		std::uint8_t* p = r.data() + 4 + 8 * i;
		p[0] = e.status;
		p[1] = e.channel;
		p[2] = e.route;
		p[3] = e.flags;
		p[4] = static_cast<std::uint8_t>(e.value1);
		p[5] = static_cast<std::uint8_t>(e.value1 >> 8);
		p[6] = static_cast<std::uint8_t>(e.value2);
		p[7] = static_cast<std::uint8_t>(e.value2 >> 8);
	}
	return r;
}

bool parseMonitorScript(const std::string& text, SimMonitorScript& script, std::string& problem)
{
	std::vector<SimMidiEvent> events;
	std::istringstream list(text);
	std::string item;
	while (std::getline(list, item, ';'))
	{
		if (item.find_first_not_of(" \t") == std::string::npos)
			continue;
		if (!parseEvent(item, events, problem))
			return false;
		if (events.size() > kMaxEvents)
		{
			problem = "more than " + std::to_string(kMaxEvents) + " events";
			return false;
		}
	}
	if (events.empty())
	{
		problem = "no events";
		return false;
	}
	script = SimMonitorScript(std::move(events));
	return true;
}

} // namespace nbsim
