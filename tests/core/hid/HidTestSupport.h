#pragma once
// Shared helpers of the HID transport tests: polling waits, a recording
// notify callback and the reset of the program-wide records between cases.
#include "core/hid/HID_Platform.h"
#include "core/link/CommandReports.h"
#include "core/state/SharedState.h"
#include "sim/SimUnit.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hidtest {

// Polls `done` (calling `tick` first, as the editor tick would) until it
// holds or the generous time-out passes: it only ends a broken run, a loaded
// machine never reaches it.
inline bool waitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = std::chrono::seconds(60),
                    const std::function<void()>& tick = {})
{
	const auto end = std::chrono::steady_clock::now() + timeout;
	for (;;)
	{
		if (tick)
			tick();
		if (done())
			return true;
		if (std::chrono::steady_clock::now() > end)
			return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
}

inline std::vector<QV_HID_Packet> drainOutq()
{
	std::vector<QV_HID_Packet> out;
	QV_HID_Packet p;
	while (outq.pop(p))
		out.push_back(p);
	return out;
}

inline void drainInbound()
{
	QV_HID_Packet p;
	while (HID_Platform::Get().inbound.pop(p))
	{}
}

inline float valueOf(const std::uint8_t* report)
{
	float v;
	std::memcpy(&v, report + 4, sizeof v);
	return v;
}

// The program-wide records as they are right after load.
inline void resetSharedState()
{
	oxuf.startupCount = -1;
	oxuf.numOpened = 0;
	oxuf.curDevice = 0;
	oxuf.curJack = 0;
	oxuf.openedChanged = 0;
	oxuf.firmwarePageRequest = 0;
	oxuf.editorOpen = 0;
	oxuf.fwNoAutoStart = 0;
	fwf.updateRunning = 0;
	fwf.oldModelNotice = 0;
	fwf.colourAfterUpdate = -1;
	fwf.autoUpdateFollowUp = kFollowUpNone;
	fwf.updatedUnitUntold = 0;
	ver.store(versionInfo{});
	drainOutq();
	drainInbound();
}

inline nbsim::Report command(std::uint8_t code, int b1 = 0)
{
	nbsim::Report r{};
	r[0] = code;
	r[1] = static_cast<std::uint8_t>(b1);
	r[3] = 1;
	return r;
}

// Commands (byte 0) a unit received, in order.
inline std::vector<int> codes(const std::vector<nbsim::Report>& reports)
{
	std::vector<int> out;
	for (const auto& r : reports)
		out.push_back(r[0]);
	return out;
}

// Commands a unit received after its last release (command 0), in order:
// all it received when it was never released.
inline std::vector<int> codesSinceRelease(const std::vector<nbsim::Report>& reports)
{
	std::vector<int> out;
	for (const auto& r : reports)
	{
		if (r[0] == 0)
			out.clear();
		else
			out.push_back(r[0]);
	}
	return out;
}

} // namespace hidtest
