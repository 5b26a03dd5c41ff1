// Target: one editor tick that drains a full inbound ring of 255 position
// reports of eight events each, with the jack page shown, in under 10 ms on
// one core, and no allocation per event. The second benchmark hands the same
// reports to the position handler directly, without the drain.
#include "bench/support/CountedNew.h"
#include "tests/app/editor/HeadlessEditor.h"

#include "core/hid/HID_Platform.h"
#include "sim/PositionReports.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using editor_test::HeadlessEditor;

namespace {

constexpr int kReports = 255;
constexpr int kEvents = 8;

// A pedal of jack 0 moving through the reports, and jacks 1 to 3 with it, so
// that every event changes what it shows.
std::vector<packetBuf> movingPedals(int round)
{
	std::vector<packetBuf> out(kReports);
	for (int r = 0; r < kReports; ++r)
	{
		std::vector<nbsim::PedalEvent> events;
		for (int k = 0; k < kEvents; ++k)
			events.push_back(nbsim::continuousEvent(k % 4, k / 4, ((r + round + k) % 128) / 127.f,
			                                        nbsim::kPosSelects | nbsim::kPosSent));
		const nbsim::Report report = nbsim::positionReport(events);
		std::memcpy(out[r].data, report.data(), sizeof out[r].data);
	}
	return out;
}

bool openJackPage(HeadlessEditor& h, benchmark::State& state)
{
	if (!h.attach())
	{
		state.SkipWithError("the editor did not open");
		return false;
	}
	h.showJackPage(kPedalExpression);
	oxuf.numOpened = 1;
	oxuf.curDevice = 0;
	oxuf.curJack = 0;
	oxuf.startupCount = -1;
	ver.store(versionInfo{{}, 2, 9, 5, 17});
	return true;
}

void BM_TickDrainingPositionReports(benchmark::State& state)
{
	HeadlessEditor h;
	if (!openJackPage(h, state))
		return;
	HID_Platform& hid = HID_Platform::Get();
	long allocations = 0;
	int round = 0;
	for (auto _ : state)
	{
		state.PauseTiming();
		for (const packetBuf& report : movingPedals(round++))
		{
			QV_HID_Packet packet{};
			std::memcpy(packet.report, report.data, sizeof packet.report);
			packet.generation = unitListGeneration();
			hid.inbound.push(packet);
		}
		const long before = countedAllocations.load();
		state.ResumeTiming();
		h.tick();
		state.PauseTiming();
		allocations += countedAllocations.load() - before;
		if (!hid.inbound.empty())
		{
			state.SkipWithError("the tick left reports in the ring");
			break;
		}
		state.ResumeTiming();
	}
	oxuf.numOpened = 0;
	state.counters["allocations per event"] =
	    static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kReports * kEvents);
}
BENCHMARK(BM_TickDrainingPositionReports)->Unit(benchmark::kMillisecond);

void BM_PositionHandlerAlone(benchmark::State& state)
{
	HeadlessEditor h;
	if (!openJackPage(h, state))
		return;
	const std::vector<packetBuf> rounds[2] = {movingPedals(0), movingPedals(1)};
	long allocations = 0;
	int round = 0;
	for (auto _ : state)
	{
		const long before = countedAllocations.load();
		for (const packetBuf& report : rounds[round++ % 2])
			h.editor->processPosPacket(report, 0);
		allocations += countedAllocations.load() - before;
	}
	oxuf.numOpened = 0;
	state.counters["allocations per event"] =
	    static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kReports * kEvents);
}
BENCHMARK(BM_PositionHandlerAlone)->Unit(benchmark::kMillisecond);

} // namespace
