#pragma once
// Small checks shared by journeys, beside JourneyReports.h: reports of one
// code among those a unit received, a text the editor shows, and the
// firmware page opened at a moment when the editor keeps it.
#include "tests/journeys/JourneyHost.h"
#include "tests/journeys/JourneyReports.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace journey {

// Reports of that code, in the order they arrived.
inline std::vector<Bytes> reportsOf(const std::vector<Bytes>& received, int code)
{
	std::vector<Bytes> out;
	for (const Bytes& r : received)
		if (!r.empty() && r[0] == code)
			out.push_back(r);
	return out;
}

inline auto isCode(int code)
{
	return [code](const Bytes& r) { return !r.empty() && r[0] == code; };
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
// a version removes the firmware page (unless an update was started from
// it), so a journey opens the page after it.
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
