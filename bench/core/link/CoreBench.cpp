// Report rings and the MD5 digest. The MD5 benchmark also runs the system's
// md5sum over the same 64 MiB in the same run and reports both rates and
// their ratio (target: ours within 1.5x of md5sum).
#include "core/link/CommandReports.h"
#include "core/link/UnitIndexSends.h"
#include "core/services/ChildProcess.h"
#include "core/services/MD5.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Measures the link code from one thread in three parts: a packet ring alone, a send that ends in
// the shared outq, and the digest. The ring cases pop all they push, so each iteration starts from
// an empty ring, even though the static rings outlive one run of the function. The digest case
// gets its bytes from input(), writes them to a temporary file for md5sum and hashes the same
// bytes from memory, so that the two digests must agree.
void BM_RingPushPop(benchmark::State& state)
{
	static PacketFifo ring;
	QV_HID_Packet in{}, out;
	for (auto _ : state)
	{
		ring.push(in);
		ring.pop(out);
		benchmark::DoNotOptimize(out);
	}
	state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RingPushPop);

// Fill to 255, then drain: the full and empty paths included.
void BM_RingFillDrain(benchmark::State& state)
{
	static PacketFifo ring;
	QV_HID_Packet in{}, out;
	for (auto _ : state)
	{
		// push returns false on a full ring and pop on an empty one; the failing call that ends
		// each loop is timed but not among the 255 items.
		while (ring.push(in))
		{}
		while (ring.pop(out))
			benchmark::DoNotOptimize(out);
	}
	state.SetItemsProcessed(state.iterations() * 255);
}
BENCHMARK(BM_RingFillDrain);

void BM_OutqSendToDSPC(benchmark::State& state)
{
	QV_HID_Packet out;
	for (auto _ : state)
	{
		sendToDSPC(76, 2.0f / 127, 1, 2, false, 0);
		outq.pop(out);
		benchmark::DoNotOptimize(out);
	}
	state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OutqSendToDSPC);

constexpr std::size_t kInputSize = 64u << 20;

const std::vector<unsigned char>& input()
{
	static const std::vector<unsigned char> data = [] {
		std::vector<unsigned char> d(kInputSize);
		// The seed must not be zero: shifts and xors keep zero at zero, and the data would be all
		// zero bytes.
		std::uint32_t x = 2463534242u;
		for (auto& b : d)
		{
			x ^= x << 13, x ^= x >> 17, x ^= x << 5;
			b = static_cast<unsigned char>(x);
		}
		return d;
	}();
	return data;
}

void BM_MD5_64MiB_vs_md5sum(benchmark::State& state)
{
	const std::vector<unsigned char>& data = input();
	char path[] = "/tmp/nb-md5-bench-XXXXXX";
	const int fd = mkstemp(path);
	if (fd < 0 || write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
	{
		state.SkipWithError("cannot write the input file");
		return;
	}
	close(fd);

	using Clock = std::chrono::steady_clock;
	double oursSeconds = 0, toolSeconds = 0;
	std::string expected;
	for (auto _ : state)
	{
		const auto t0 = Clock::now();
		MD5 m;
		// 64 steps of 1 MiB. Each passes a full step, so kInputSize must stay a multiple of 1 MiB
		// or the last would read past the end.
		for (std::size_t at = 0; at < data.size(); at += 1u << 20)
			m.update(data.data() + at, 1u << 20);
		char hex[33];
		m.finalize().hexdigest(hex);
		const auto t1 = Clock::now();
		const ChildProcess::Result r = ChildProcess::run({"md5sum", path}, 64, 60000);
		const auto t2 = Clock::now();
		oursSeconds += std::chrono::duration<double>(t1 - t0).count();
		toolSeconds += std::chrono::duration<double>(t2 - t1).count();
		state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
		// md5sum prints its 32 digits before the file name; output that is empty or too short
		// compares unequal too.
		if (r.output.compare(0, 32, hex) != 0)
		{
			state.SkipWithError("digest differs from md5sum");
			break;
		}
	}
	std::remove(path);
	const double mib = static_cast<double>(kInputSize) / (1 << 20) * static_cast<double>(state.iterations());
	state.counters["ours_MiB_per_s"] = mib / oursSeconds;
	state.counters["md5sum_MiB_per_s"] = mib / toolSeconds;
	// The tool's time includes starting the process and reading the file.
	state.counters["time_ratio_ours_to_md5sum"] = oursSeconds / toolSeconds;
	state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInputSize));
}
BENCHMARK(BM_MD5_64MiB_vs_md5sum)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
