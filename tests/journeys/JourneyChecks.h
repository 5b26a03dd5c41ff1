#pragma once
// Small checks shared by journeys: the exact command reports the editor
// sends (code, b1, b2, 1, a float or a raw word), finding reports among
// those a unit received, and waiting for a text the editor shows.
#include "tests/journeys/JourneyHost.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace journey {

using Report = std::vector<uint8_t>;

// A command report as the editor queues it: byte 3 is always 1.
inline Report commandReport(int code, float value, int b1 = 0, int b2 = 0)
{
	Report r(64, 0);
	r[0] = static_cast<uint8_t>(code);
	r[1] = static_cast<uint8_t>(b1);
	r[2] = static_cast<uint8_t>(b2);
	r[3] = 1;
	std::memcpy(r.data() + 4, &value, sizeof value);
	return r;
}

// The same with the four value bytes given as they travel.
inline Report commandReportRaw(int code, const uint8_t (&bytes)[4], int b1 = 0, int b2 = 0)
{
	Report r = commandReport(code, 0.f, b1, b2);
	std::memcpy(r.data() + 4, bytes, 4);
	return r;
}

// Reports of that code, in the order they arrived.
inline std::vector<Report> reportsOf(const std::vector<Report>& received, int code)
{
	std::vector<Report> out;
	for (const Report& r : received)
		if (!r.empty() && r[0] == code)
			out.push_back(r);
	return out;
}

inline auto isCode(int code)
{
	return [code](const Report& r) { return !r.empty() && r[0] == code; };
}

// The shown control (a label, a button) with exactly this caption.
inline std::optional<Control> findText(JourneyHost& host, const std::string& text)
{
	for (const Control& c : host.controls())
		if (c.shown && c.caption == text)
			return c;
	return std::nullopt;
}

// Waits for it and returns it (its place is where to click).
inline Control withText(JourneyHost& host, const std::string& text)
{
	std::optional<Control> found;
	if (!host.waitUntil([&] { return (found = findText(host, text)).has_value(); }))
		throw std::runtime_error("no shown control says \"" + text + "\"");
	return *found;
}

// Waits until the editor has taken the current unit's version report (its
// version button, shown or not, names it). The tick that takes a header or
// a version removes the firmware page, so a journey opens the page after it.
inline void waitForUnitVersion(JourneyHost& host, const std::string& version)
{
	host.waitFor("vers", 0, [&](const Control& c) { return c.caption == "Firmware " + version; });
}

// Opens the firmware page (after waitForUnitVersion) and waits until a shown
// control says `text`. Pressed once only: the open page covers the page
// button's place, where its colour chooser would take a second press.
inline Control openFirmwarePage(JourneyHost& host, const std::string& text)
{
	host.click("fw");
	return withText(host, text);
}

} // namespace journey
