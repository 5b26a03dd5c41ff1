// The HID worker with simulated units: its CPU use with idle units, the time
// from a unit's report to the inbound ring (the link's own latency) and to
// the editor tick that drains it, and a bounded soak with units
// streaming reports (NB_HID_SOAK_SECONDS lengthens it; 2 s by default).
#include "core/hid/HID_Platform.h"
#include "core/hid/HidNotify.h"
#include "core/hid/RawHid.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitIndexSends.h"
#include "core/services/ThreadName.h"
#include "sim/SimUnit.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double processCpuSeconds()
{
	timespec t{};
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
	return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int openFileDescriptors()
{
	int n = 0;
	if (DIR* d = opendir("/proc/self/fd"))
	{
		while (readdir(d))
			++n;
		closedir(d);
	}
	return n;
}

void drainInbound(HID_Platform& hid)
{
	QV_HID_Packet p;
	while (hid.inbound.pop(p))
	{}
}

// Plugs n units, starts the worker and waits until all are open and their
// handshake replies have been read and discarded.
struct Rig
{
	explicit Rig(int n)
	{
		setHidTraceEnabled(false);
		nbsim::unplugAll();
		for (int i = 0; i < n; ++i)
		{
			nbsim::SimUnitConfig config;
			config.inQueueLimit = 4096;
			units.push_back(nbsim::SimUnit::create(config));
			nbsim::plug(units.back());
		}
		hid.configure(0xFFAB, PIDArray, 7, UIDArray, 14, &hidNotify);
		hid.scanEnabled = true;
		hid.startWorker();
		const auto end = Clock::now() + std::chrono::seconds(20);
		while (Clock::now() < end)
		{
			drainInbound(hid);
			const bool quiet =
			    std::all_of(units.begin(), units.end(), [](auto& u) { return u->pendingReports() == 0; });
			if (hid.numDevices == n && quiet && outq.empty())
				break;
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		drainInbound(hid);
		ok = hid.numDevices == n;
	}
	~Rig()
	{
		hid.stopWorkerAndJoin();
		nbsim::unplugAll();
		drainInbound(hid);
		QV_HID_Packet p;
		while (outq.pop(p))
		{}
	}
	HID_Platform& hid = HID_Platform::Get();
	std::vector<std::shared_ptr<nbsim::SimUnit>> units;
	bool ok = false;
};

void BM_WorkerCpuWithIdleUnits(benchmark::State& state)
{
	Rig rig(static_cast<int>(state.range(0)));
	if (!rig.ok)
	{
		state.SkipWithError("units did not open");
		return;
	}
	double cpu = 0, wall = 0;
	for (auto _ : state)
	{
		const double cpu0 = processCpuSeconds();
		const auto wall0 = Clock::now();
		std::this_thread::sleep_for(std::chrono::seconds(2)); // only the worker runs
		cpu += processCpuSeconds() - cpu0;
		wall += std::chrono::duration<double>(Clock::now() - wall0).count();
	}
	state.counters["worker_cpu_percent"] = 100.0 * cpu / wall;
}
BENCHMARK(BM_WorkerCpuWithIdleUnits)
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What one timed sleep costs on this machine, to read the figure above: the
// loop's pacing makes about 70 turns a second with four units, each with four
// read time-outs and two 1 ms sleeps.
void BM_TimedWakeupCost(benchmark::State& state)
{
	double cpu = 0;
	long wakeups = 0;
	for (auto _ : state)
	{
		const double cpu0 = processCpuSeconds();
		for (int i = 0; i < 500; ++i, ++wakeups)
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		cpu += processCpuSeconds() - cpu0;
	}
	state.counters["cpu_us_per_wakeup"] = 1e6 * cpu / static_cast<double>(wakeups);
}
BENCHMARK(BM_TimedWakeupCost)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Times reports from their arrival at a unit, `spreadUs` apart at the most
// (at unrelated moments of the worker's turn), until `take` has them off the
// inbound ring: the median and the 90th percentile.
template <class Take>
void measureReportLatency(benchmark::State& state, int spreadUs, Take take)
{
	const int n = static_cast<int>(state.range(0));
	Rig rig(n);
	if (!rig.ok)
	{
		state.SkipWithError("units did not open");
		return;
	}
	std::vector<double> latencies;
	nbsim::Report report{};
	report[0] = 0x87;
	int k = 0;
	for (auto _ : state)
	{
		std::this_thread::sleep_for(std::chrono::microseconds(500 + (k * 7919) % spreadUs));
		auto& unit = rig.units[k++ % n];
		const auto sent = Clock::now();
		unit->inject(report);
		take(rig.hid);
		latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
	}
	std::sort(latencies.begin(), latencies.end());
	state.counters["median_ms"] = latencies[latencies.size() / 2];
	state.counters["p90_ms"] = latencies[latencies.size() * 9 / 10];
}

// The link's own latency: the time from a unit's report to the worker
// having read it and put it on the inbound ring. The consumer looks at the
// ring every 50 us, sleeping in between so that it leaves the cores to the
// worker; the figure is late by at most that step and one wake-up.
void BM_ReportToInboundRing(benchmark::State& state)
{
	measureReportLatency(state, 9000, [](HID_Platform& hid) {
		QV_HID_Packet p;
		while (!hid.inbound.pop(p))
			std::this_thread::sleep_for(std::chrono::microseconds(50));
	});
}
BENCHMARK(BM_ReportToInboundRing)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The time from a unit's report to the editor tick that takes it off the
// inbound ring. The consumer waits as the tick does, sleeping to its next
// 50 ms turn, so it leaves the core to the worker; the figure is the worker's
// share plus the wait for the tick (about half a tick on average).
void BM_ReportToEditorTick(benchmark::State& state)
{
	constexpr auto kTick = std::chrono::milliseconds(50);
	auto tick = Clock::now();
	measureReportLatency(state, 49000, [&](HID_Platform& hid) {
		QV_HID_Packet p;
		do
		{
			while (tick <= Clock::now())
				tick += kTick;
			std::this_thread::sleep_until(tick);
		} while (!hid.inbound.pop(p));
	});
}
BENCHMARK(BM_ReportToEditorTick)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// CPU seconds the worker thread has run, by the scheduler's own count
// (schedstat, in nanoseconds); 0 when no thread bears its name.
double workerCpuSeconds()
{
	DIR* d = opendir("/proc/self/task");
	if (!d)
		return 0;
	double seconds = 0;
	while (dirent* e = readdir(d))
	{
		if (e->d_name[0] == '.')
			continue;
		const std::string task = std::string("/proc/self/task/") + e->d_name;
		std::string name;
		std::getline(std::ifstream(task + "/comm"), name);
		if (name != kUsbWorkerThreadName)
			continue;
		unsigned long long ns = 0;
		std::ifstream(task + "/schedstat") >> ns;
		seconds = static_cast<double>(ns) * 1e-9;
	}
	closedir(d);
	return seconds;
}

// `units` plugged; `streaming` of them (the first) each send `per_s` reports
// a second, the others stay idle; 1000 a second is a report every
// millisecond, the most a full-speed interrupt endpoint carries. Each report
// carries the moment it arrived at its unit; a consumer takes the ring empty
// every millisecond, as the drain would, and times each report to it.
// Commands to the last unit stay queued, so that each turn writes one: their
// pace is the turn's length. Figures: the reports taken in per second from
// each streaming unit, the drops (a full ring, a full unit) and what still
// waits at the end, the delay to the drain (median, 90th and 99th
// percentiles, the longest; the consumer's own lateness included) against
// the turn, and the worker thread's CPU. NB_HID_STREAM_SECONDS sets the span
// (2 s by default).
void BM_StreamingUnits(benchmark::State& state)
{
	const int plugged = static_cast<int>(state.range(0));
	const int streaming = static_cast<int>(state.range(1));
	const std::int64_t perSecond = state.range(2);
	const char* env = std::getenv("NB_HID_STREAM_SECONDS");
	const auto span = std::chrono::seconds(env ? std::max(1, std::atoi(env)) : 2);
	Rig rig(plugged);
	if (!rig.ok)
	{
		state.SkipWithError("units did not open");
		return;
	}
	rig.hid.inboundDropped = 0;
	std::vector<double> delays;
	std::uint64_t sent = 0, delivered = 0, taken = 0, turns = 0;
	double cpu = 0, wall = 0;
	for (auto _ : state)
	{
		std::vector<std::uint64_t> takenBefore;
		for (auto& u : rig.units)
			takenBefore.push_back(u->reportsTaken());
		const std::uint64_t settledBefore = outq.settledCount();
		const double cpu0 = workerCpuSeconds();
		const auto start = Clock::now();
		auto next = start;
		std::uint64_t due = 0;
		nbsim::Report report{};
		report[0] = 0x87;
		const auto take = [&] {
			QV_HID_Packet p;
			const auto now = Clock::now();
			while (rig.hid.inbound.pop(p))
			{
				std::int64_t arrived;
				std::memcpy(&arrived, p.report + 8, sizeof arrived);
				delays.push_back(std::chrono::duration<double, std::milli>(
				                     now - Clock::time_point(Clock::duration(arrived)))
				                     .count());
				++delivered;
			}
		};
		while (Clock::now() - start < span)
		{
			const auto elapsedMs =
			    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
			for (; due < static_cast<std::uint64_t>(elapsedMs * perSecond / 1000); ++due)
				for (int i = 0; i < streaming; ++i)
				{
					const std::int64_t now = Clock::now().time_since_epoch().count();
					std::memcpy(report.data() + 8, &now, sizeof now);
					rig.units[i]->inject(report);
					++sent;
				}
			while (outq.queuedCount() - outq.settledCount() < 4)
				sendToDSPC(76, 0.f, plugged - 1, 0, false, 0);
			take();
			next += std::chrono::milliseconds(1);
			std::this_thread::sleep_until(next);
		}
		wall += std::chrono::duration<double>(Clock::now() - start).count();
		cpu += workerCpuSeconds() - cpu0;
		turns += outq.settledCount() - settledBefore;
		for (int i = 0; i < streaming; ++i)
			taken += rig.units[i]->reportsTaken() - takenBefore[i];
		// What is still on its way: read, and taken off the ring.
		for (int wait = 0; wait < 200 && delivered + rig.hid.inboundDropped < sent; ++wait)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
			take();
		}
	}
	std::uint64_t unitDrops = 0, pending = 0;
	for (auto& u : rig.units)
	{
		unitDrops += u->droppedReports();
		pending += u->pendingReports();
	}
	std::sort(delays.begin(), delays.end());
	const double turnMs = 1000.0 * wall / static_cast<double>(std::max<std::uint64_t>(turns, 1));
	state.counters["taken_per_s_per_unit"] = static_cast<double>(taken) / wall / streaming;
	state.counters["sent"] = static_cast<double>(sent);
	state.counters["ring_drops"] = static_cast<double>(rig.hid.inboundDropped.load());
	state.counters["unit_drops"] = static_cast<double>(unitDrops);
	state.counters["pending"] = static_cast<double>(pending);
	state.counters["turn_ms"] = turnMs;
	if (!delays.empty())
	{
		state.counters["delay_median_ms"] = delays[delays.size() / 2];
		state.counters["delay_p90_ms"] = delays[delays.size() * 9 / 10];
		state.counters["delay_p99_ms"] = delays[delays.size() * 99 / 100];
		state.counters["delay_max_ms"] = delays.back();
		state.counters["delay_p99_turns"] = delays[delays.size() * 99 / 100] / turnMs;
	}
	state.counters["worker_cpu_percent"] = 100.0 * cpu / wall;
}
// The first two: a unit streaming as fast as it can among three idle ones,
// and all four streaming. The others at rates a turn of one read per unit
// kept up with too, for the worker's CPU: three pedals on one unit alone,
// one pedal among three idle units, three pedals on each of four.
BENCHMARK(BM_StreamingUnits)
    ->ArgNames({"units", "streaming", "per_s"})
    ->Args({4, 1, 1000})
    ->Args({4, 4, 1000})
    ->Args({1, 1, 150})
    ->Args({4, 1, 50})
    ->Args({4, 4, 150})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Four units each queue 1000 reports a second while an editor-like tick
// drains the ring every 50 ms. Every report is accounted for: delivered,
// dropped by a full ring, dropped by a unit whose own queue was full, or
// still pending; nothing leaks.
void BM_SoakFourStreamingUnits(benchmark::State& state)
{
	const char* env = std::getenv("NB_HID_SOAK_SECONDS");
	const int seconds = env ? std::max(1, std::atoi(env)) : 2;
	const int descriptors = openFileDescriptors();
	std::uint64_t sent = 0, delivered = 0, ringDrops = 0, unitDrops = 0, pending = 0;
	{
		Rig rig(4);
		if (!rig.ok)
		{
			state.SkipWithError("units did not open");
			return;
		}
		rig.hid.inboundDropped = 0;
		for (auto _ : state)
		{
			const auto start = Clock::now();
			auto nextTick = start;
			std::uint64_t due = 0;
			nbsim::Report report{};
			report[0] = 0x87;
			while (Clock::now() - start < std::chrono::seconds(seconds))
			{
				const auto elapsedMs =
				    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
				for (; due < static_cast<std::uint64_t>(elapsedMs); ++due)
					for (auto& u : rig.units)
					{
						u->inject(report);
						++sent;
					}
				if (Clock::now() >= nextTick)
				{
					QV_HID_Packet p;
					while (rig.hid.inbound.pop(p))
						++delivered;
					nextTick += std::chrono::milliseconds(50);
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
		}
		QV_HID_Packet p;
		while (rig.hid.inbound.pop(p))
			++delivered;
		ringDrops = rig.hid.inboundDropped;
		for (auto& u : rig.units)
		{
			unitDrops += u->droppedReports();
			pending += u->pendingReports();
		}
	}
	state.counters["sent"] = static_cast<double>(sent);
	state.counters["delivered"] = static_cast<double>(delivered);
	state.counters["ring_drops"] = static_cast<double>(ringDrops);
	state.counters["unit_drops"] = static_cast<double>(unitDrops);
	state.counters["pending"] = static_cast<double>(pending);
	if (delivered + ringDrops + unitDrops + pending != sent)
		state.SkipWithError("reports not accounted for");
	if (nbsim::openHandleCount() != 0 || openFileDescriptors() != descriptors)
		state.SkipWithError("handles or file descriptors leaked");
}
BENCHMARK(BM_SoakFourStreamingUnits)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
