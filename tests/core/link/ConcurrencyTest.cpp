// Threads meeting in the queues, the shared 8-byte records and the log.
#include "core/link/CommandReports.h"
#include "core/services/QV_Log.h"
#include "tests/core/TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// Every byte of a packet derives from (producer, sequence), so a torn or
// mixed copy shows up as a mismatch.
QV_HID_Packet stamped(int producer, int seq)
{
	QV_HID_Packet p;
	for (int i = 0; i < 64; ++i)
		p.report[i] = static_cast<std::uint8_t>(seq * 7 + i + producer * 31);
	// Overwrites the first four pattern bytes with the plain sequence number, so the reader can
	// recover it. The rest keep the pattern: producer 1, sequence 2, byte 10 holds 14 + 10 + 31 =
	// 55.
	std::memcpy(p.report, &seq, sizeof seq);
	p.device = producer;
	return p;
}

// Takes producer and sequence from the packet itself, rebuilds the packet they imply and compares
// all 64 bytes. The producer is not range-checked here, so a caller must do that before using it
// as an index.
bool intact(const QV_HID_Packet& p, int& producer, int& seq)
{
	producer = p.device;
	std::memcpy(&seq, p.report, sizeof seq);
	const QV_HID_Packet expected = stamped(producer, seq);
	return std::memcmp(p.report, expected.report, 64) == 0;
}

TEST(Concurrency, ThreeProducersIntoOutq)
{
	QV_HID_Packet p;
	// The queue is shared by the whole program, so leftovers from earlier tests are removed before
	// counting.
	while (outq.pop(p))
	{}
	constexpr int kProducers = 3;
	constexpr int kPerProducer = 20000;
	std::vector<std::thread> producers;
	for (int id = 0; id < kProducers; ++id)
		producers.emplace_back([id] {
			for (int seq = 0; seq < kPerProducer; ++seq)
				while (!outq.push(stamped(id, seq)))
					std::this_thread::yield(); // full: the consumer catches up
		});

	// Next sequence expected from each producer. Order is required only within one producer, since
	// the three may interleave freely.
	int next[kProducers] = {};
	int received = 0;
	bool allIntact = true, inOrder = true;
	while (received < kProducers * kPerProducer)
	{
		if (!outq.pop(p))
		{
			std::this_thread::yield();
			continue;
		}
		int id, seq;
		// The range check on id must come before next[id] is used below.
		allIntact = allIntact && intact(p, id, seq) && id >= 0 && id < kProducers;
		if (!allIntact)
			break;
		inOrder = inOrder && seq == next[id];
		next[id] = seq + 1;
		++received;
	}
	for (auto& t : producers)
		t.join();
	EXPECT_TRUE(allIntact);
	EXPECT_TRUE(inOrder);
	// Every expected packet has been taken by now, so one more would be a duplicate.
	EXPECT_FALSE(outq.pop(p));
}

TEST(Concurrency, SingleProducerSingleConsumerRing)
{
	// Static storage lets the captureless producer lambda use the ring.
	static PacketFifo ring;
	constexpr int kCount = 100000;
	std::thread producer([] {
		for (int seq = 0; seq < kCount; ++seq)
			while (!ring.push(stamped(1, seq)))
				std::this_thread::yield();
	});
	int expected = 0;
	bool ok = true;
	QV_HID_Packet p;
	while (expected < kCount && ok)
	{
		if (!ring.pop(p))
		{
			std::this_thread::yield();
			continue;
		}
		int id, seq;
		ok = intact(p, id, seq) && seq == expected++;
	}
	producer.join();
	EXPECT_TRUE(ok);
}

TEST(Concurrency, VersionIsNeverReadTorn)
{
	// The two values differ in each of their eight bytes, so a load mixing bytes of both matches
	// neither.
	const versionInfo a{{0, 0, 0, 0}, 1, 0, 0, 0};
	const versionInfo b{{1, 2, 3, 4}, 2, 9, 5, 17};
	// Stored before the writer starts, so even the first load finds one of the two values.
	ver.store(a);
	std::atomic<bool> stop{false};
	std::thread writer([&] {
		for (int i = 0; !stop.load(); ++i)
			ver.store(i % 2 ? a : b);
	});
	bool consistent = true;
	for (int i = 0; i < 200000 && consistent; ++i)
	{
		const versionInfo v = ver.load();
		consistent = std::memcmp(&v, &a, 8) == 0 || std::memcmp(&v, &b, 8) == 0;
	}
	// Must precede the join, as the writer loops until it sees this flag.
	stop = true;
	writer.join();
	EXPECT_TRUE(consistent);
}

TEST(Concurrency, SharedWordsPolledAcrossThreads)
{
	oxuf.percent = 0;
	std::thread firmware([] {
		for (int i = 1; i <= 100; ++i)
			oxuf.percent = static_cast<std::uint8_t>(i);
		// Set after the last percent, so the polling thread takes 2 as the end of the run.
		oxuf.fwState = 2;
	});
	while (oxuf.fwState != 2)
		std::this_thread::yield();
	firmware.join();
	EXPECT_EQ(oxuf.percent, 100);
	// Puts the shared state back to -1 so that later tests do not find the finished value 2.
	oxuf.fwState = -1;
}

TEST(Concurrency, LogLinesFromSeveralThreadsStayWhole)
{
	TempHome home;
	constexpr int kThreads = 4;
	constexpr int kLines = 200;
	// Long enough that pieces of lines written at the same time would show up as a broken run of
	// x.
	const std::string payload(300, 'x');
	std::vector<std::thread> writers;
	for (int t = 0; t < kThreads; ++t)
		writers.emplace_back([t, &payload] {
			const std::string detail = " thread " + std::to_string(t);
			for (int i = 0; i < kLines; ++i)
				QV_Log::Get().i_writeToLog(payload.c_str(), detail.c_str());
		});
	for (auto& w : writers)
		w.join();
	std::istringstream log(TempHome::read(home.base() + "/OXC_log.txt"));
	std::string line;
	int lines = 0;
	while (std::getline(log, line))
	{
		++lines;
		// The text before the first blank is skipped; the payload must start right after it,
		// followed directly by the thread detail.
		const std::size_t blank = line.find(' ');
		ASSERT_NE(blank, std::string::npos);
		EXPECT_EQ(line.compare(blank + 1, payload.size(), payload), 0) << line;
		EXPECT_EQ(line.compare(blank + 1 + payload.size(), 8, " thread "), 0) << line;
	}
	// 4 threads of 200 lines give 800; a lost or split line would change the count.
	EXPECT_EQ(lines, kThreads * kLines);
}

} // namespace
