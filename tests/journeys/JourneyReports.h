#pragma once
// What a journey expects a unit to receive: command reports as the editor
// builds them (code, bytes 1 and 2, a float at bytes 4 to 7), raw reports,
// and the check that a user's action made a unit receive exactly a list of
// reports, with a readable listing when it did not.
#include "tests/journeys/JourneyHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace journey {

using Bytes = std::vector<uint8_t>;

// Command report `code` with bytes 1 and 2, byte 3 set, and its value.
inline Bytes command(uint8_t code, float value, uint8_t b1 = 0, uint8_t b2 = 0)
{
	Bytes r(64, 0);
	r[0] = code;
	r[1] = b1;
	r[2] = b2;
	r[3] = 1;
	std::memcpy(r.data() + 4, &value, sizeof value);
	return r;
}

// A raw report: the bytes, zero-padded to 64.
inline Bytes raw(Bytes bytes)
{
	bytes.resize(64, 0);
	return bytes;
}

// One line per report: its code and bytes 1 and 2, its float, its bytes in hex
// up to the last non-zero one.
inline std::string listing(const std::vector<Bytes>& reports)
{
	std::string out;
	for (const Bytes& r : reports)
	{
		char head[96];
		float value = 0;
		if (r.size() >= 8)
			std::memcpy(&value, r.data() + 4, sizeof value);
		std::snprintf(head, sizeof head, "\n  %3u b1 %u b2 %u value %g :", r.empty() ? 0u : r[0],
		              r.size() > 1 ? r[1] : 0u, r.size() > 2 ? r[2] : 0u, static_cast<double>(value));
		out += head;
		size_t end = r.size();
		while (end > 0 && r[end - 1] == 0)
			--end;
		for (size_t i = 0; i < end; ++i)
		{
			char b[4];
			std::snprintf(b, sizeof b, " %02x", r[i]);
			out += b;
		}
	}
	return out;
}

// Before a screenshot: the pointer to the window's top right corner, over no
// control (no tooltip, no hover), and every drawing of the artwork store
// built (a picture that waited for one is drawn on the next pass).
inline void settle(JourneyHost& host, Size size)
{
	host.moveTo(size.width - 4, 4);
	const bool built = host.waitUntil([&] {
		for (const Control& c : host.controls())
			if (c.cls == "SVGPathView")
				return c.value > 0.5;
		return false;
	});
	EXPECT_TRUE(built) << "the artwork store never finished";
}

// Runs the action and waits until unit k has received as many reports as
// expected since its last `clear`; they must be exactly the expected ones.
inline void expectReceivedSinceClear(JourneyHost& host, int k, const std::function<void()>& action,
                                     const std::vector<Bytes>& expected, const char* what)
{
	action();
	std::vector<Bytes> got;
	const bool arrived = host.waitUntil([&] {
		got = host.sim().received(k);
		return got.size() >= expected.size();
	});
	EXPECT_TRUE(arrived && got == expected)
	    << what << ": unit " << k << " received" << listing(got) << "\nexpected" << listing(expected);
}

// The editor has told unit k that it is the current one (connect, byte 1
// its jack + 3) and taken in every report the unit answered with. A page
// opened before the unit's jack page has come in is closed when it comes,
// so a journey opens none before this.
inline void waitCurrentUnitServed(JourneyHost& host, int k = 0)
{
	host.sim().waitReceived(
	    k, [](const Bytes& r) { return r.size() == 64 && r[0] == 1 && r[1] >= 3 && r[3] == 1; });
	host.waitServed();
}

// The same after forgetting what the unit received before the action.
inline void expectReceived(JourneyHost& host, int k, const std::function<void()>& action,
                           const std::vector<Bytes>& expected, const char* what)
{
	host.sim().clear(k);
	expectReceivedSinceClear(host, k, action, expected, what);
}

} // namespace journey
