// The worker loop with simulated units: discovery, the handshake, unplugging
// and replugging, the release at removal, and resource use over many plug
// cycles. The test thread plays the editor tick: it drains the inbound ring
// and counts the start-up down as the editor's dispatch does.
#include "core/firmware/QV_Firmware_System.h"
#include "core/hid/HidNotify.h"
#include "core/hid/RawHid.h"
#include "core/link/UnitIndexSends.h"
#include "core/services/QV_Paths.h"
#include "core/services/ThreadName.h"
#include "core/state/Workers.h"
#include "platform/vst3/sdk/moduleinit.h"
#include "sim/HalfKay.h"
#include "sim/SimClock.h"
#include "sim/SimPedalPlayer.h"
#include "tests/core/ReportBytes.h"
#include "tests/core/ThreadNames.h"
#include "tests/core/hid/HidTestSupport.h"
#include "tests/core/state/TestClock.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <algorithm>
#include <atomic>
#include <map>
#include <random>

namespace {

using hidtest::codes;
using hidtest::waitFor;
using nbsim::Report;
using nbsim::SimUnit;
using nbsim::SimUnitConfig;

std::mutex notifyLock;
std::vector<int> notifications;

void recordingNotify(QV_Device_Notify_Flag code)
{
	{
		std::lock_guard<std::mutex> g(notifyLock);
		notifications.push_back(code);
	}
	hidNotify(code);
}

std::vector<int> notified()
{
	std::lock_guard<std::mutex> g(notifyLock);
	return notifications;
}

// What the editor's dispatch does with the start-up reports: memory headers
// count the start-up down, the first report after it reached 0 completes it,
// and the current unit's version becomes `ver`.
std::atomic<int> dispatchedReports{0};
std::vector<Report> dispatchedCopies; // GUI thread only
std::vector<int> dispatchedUnits;     // the index each copy came with
void editorLikeDispatch(int device, const ReportCode::ServedReport& report)
{
	const packetBuf r = bytesOf(report);
	++dispatchedReports;
	Report copy;
	std::memcpy(copy.data(), r.data, 64);
	dispatchedCopies.push_back(copy);
	dispatchedUnits.push_back(device);
	const std::uint8_t code = r.data[0];
	if (oxuf.startupCount == 0)
		oxuf.startupCount = -1;
	if ((code == 0x82 || code == 0x94) && oxuf.startupCount > 0)
		oxuf.startupCount = oxuf.startupCount - 1;
	versionInfo v;
	if (device == oxuf.curDevice && code == 0xFD)
	{
		std::memcpy(&v, r.data, sizeof v);
		ver.store(v);
	}
	else if (device == oxuf.curDevice && code == 0x94)
	{
		std::memcpy(&v, r.data + 12, sizeof v);
		ver.store(v);
	}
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

class Worker : public ::testing::Test
{
protected:
	void SetUp() override
	{
		setHidTraceEnabled(false);
		nbsim::unplugAll();
		hidtest::resetSharedState();
		{
			std::lock_guard<std::mutex> g(notifyLock);
			notifications.clear();
		}
		dispatchedReports = 0;
		dispatchedCopies.clear();
		dispatchedUnits.clear();
		hid.stopWorkerAndJoin();
		hid.inboundDropped = 0;
		hid.inboundStale = 0;
		hid.inboundTaken = 0;
		hid.outboundStale = 0;
		hid.expectingReboot = false;
		hid.awaitRebootedUnit(0, {});
		hid.rebuildRequested = false;
		hid.awaitedUsage = 0;
		hid.configure(0xFFAB, PIDArray, 7, UIDArray, 14, &recordingNotify);
		hid.scanEnabled = true;
		setEditorDispatch(&editorLikeDispatch);
		editor = reinterpret_cast<Editor*>(&editorStandIn);
		oxuf.editorOpen = 1;
	}
	void TearDown() override
	{
		hid.stopWorkerAndJoin();
		Workers::install(nullptr);
		nbsim::useManualClock(false);
		nbsim::unplugAll();
		setEditorDispatch(nullptr);
		editor = nullptr;
		hidtest::resetSharedState();
		EXPECT_EQ(nbsim::openHandleCount(), 0);
	}

	std::shared_ptr<SimUnit> plug(const SimUnitConfig& config = SimUnitConfig())
	{
		auto unit = SimUnit::create(config);
		nbsim::plug(unit);
		return unit;
	}
	std::vector<std::shared_ptr<SimUnit>> plugUnits(int n)
	{
		std::vector<std::shared_ptr<SimUnit>> units;
		for (int i = 0; i < n; ++i)
			units.push_back(plug());
		return units;
	}
	bool waitUntil(const std::function<bool()>& done)
	{
		return waitFor(done, std::chrono::seconds(30), [] { handleHIDPackets(); });
	}
	static bool receivedCommand(const std::shared_ptr<SimUnit>& unit, int code)
	{
		const auto c = codes(unit->received());
		return std::find(c.begin(), c.end(), code) != c.end();
	}
	// A unit greeted, then sent to its boot loader by a firmware run: it has
	// left the bus and the link has told nobody.
	std::shared_ptr<SimUnit> unitInItsBootLoader()
	{
		auto unit = plug();
		hid.startWorker();
		EXPECT_TRUE(handshakeDone(1));
		fwf.updateRunning = 1;
		hid.expectingReboot = true;
		nbsim::unplug(unit);
		EXPECT_TRUE(
		    waitUntil([&] { return hid.numDevices == 0 && notified().back() == kNotifyLostWhileRebooting; }));
		return unit;
	}
	bool handshakeDone(int units)
	{
		return waitUntil([&] { return oxuf.numOpened == units && oxuf.startupCount == -1; });
	}
	// Waits until the units' replies to the handshake have all been taken
	// and dispatched: a report the worker has read but not yet put on the
	// ring would otherwise arrive after the test's own.
	bool settled(const std::vector<std::shared_ptr<SimUnit>>& units)
	{
		const bool done = waitUntil([&] {
			std::uint64_t read = 0;
			for (const auto& u : units)
			{
				if (u->pendingReports() != 0)
					return false;
				read += u->reportsTaken();
			}
			return read == hid.inboundTaken.load() + hid.inboundDropped.load();
		});
		handleHIDPackets();
		dispatchedReports = 0;
		dispatchedCopies.clear();
		dispatchedUnits.clear();
		return done;
	}

	// Units 0 and 1, past their handshake, their replies taken.
	std::pair<std::shared_ptr<SimUnit>, std::shared_ptr<SimUnit>> twoSettledUnits()
	{
		auto a = plug();
		auto b = plug();
		hid.startWorker();
		EXPECT_TRUE(handshakeDone(2));
		EXPECT_TRUE(settled({a, b}));
		return {a, b};
	}

	HID_Platform& hid = HID_Platform::Get();
	int editorStandIn = 0;
};

class PlugUnits : public Worker, public ::testing::WithParamInterface<int>
{};

TEST_P(PlugUnits, NotifyAddedHandshakeAndStartUp)
{
	const int n = GetParam();
	std::vector<std::shared_ptr<SimUnit>> units;
	for (int i = 0; i < n; ++i)
	{
		SimUnitConfig config;
		config.modelType = i; // mixed models and both header forms
		config.headerForm = i % 2 ? nbsim::SimHeaderForm::Header82 : nbsim::SimHeaderForm::Summary94;
		config.version = {2, 9, static_cast<std::int8_t>(i + 1), 7};
		units.push_back(plug(config));
	}
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(n));
	EXPECT_EQ(notified(), (std::vector<int>{kNotifyLoopStarted, kNotifyUnitsAdded}));
	EXPECT_EQ(oxuf.openedChanged, n);

	// Unit 0 (current): jack select, then connect with jack + 3; the others connect with 1.
	ASSERT_TRUE(
	    units[0]->waitReceived([](const auto& r) { return r.size() >= 2; }, std::chrono::seconds(60)));
	const auto first = units[0]->received();
	EXPECT_EQ(first[0][0], 76);
	EXPECT_EQ(first[1][0], 1);
	EXPECT_EQ(first[1][1], 3);
	for (int i = 1; i < n; ++i)
	{
		const auto got = units[i]->received();
		ASSERT_EQ(got.size(), 1u) << "unit " << i;
		EXPECT_EQ(got[0][0], 1);
		EXPECT_EQ(got[0][1], 1);
	}
	// The current unit's version replaced the 1.0.0.0 of the connection update.
	ASSERT_TRUE(waitUntil([&] { return ver.load().patch == 1; }));
	EXPECT_EQ(ver.load().major, 2);
	EXPECT_EQ(ver.load().build, 7);
}

INSTANTIATE_TEST_SUITE_P(OneToFour, PlugUnits, ::testing::Values(1, 2, 3, 4));

TEST_F(Worker, UnplugOneOfTwoAndReplug)
{
	auto a = plug();
	auto b = plug();
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(2));
	b->clearReceived();

	nbsim::unplug(a);
	ASSERT_TRUE(waitUntil([&] { return oxuf.numOpened == 1 && receivedCommand(b, 1); }));
	// The failed read closes index 0; the rebuild right after it moves the
	// remaining unit there, with the same count.
	EXPECT_EQ(notified(),
	          (std::vector<int>{kNotifyLoopStarted, kNotifyUnitsAdded, kNotifyUnitsLost, kNotifyUnitsLost}));
	// b is unit 0 now and the current unit: select jack, then connect with jack + 3.
	const auto got = b->received();
	const auto connect = std::find_if(got.begin(), got.end(), [](const Report& r) { return r[0] == 1; });
	ASSERT_NE(connect, got.end());
	EXPECT_EQ((*connect)[1], 3);
	EXPECT_NE(std::find_if(got.begin(), connect, [](const Report& r) { return r[0] == 76; }), connect);

	a->clearReceived();
	nbsim::plug(a);
	ASSERT_TRUE(waitUntil([&] { return oxuf.numOpened == 2 && receivedCommand(a, 1); }));
	EXPECT_EQ(notified().back(), kNotifyUnitsAdded);
}

// The first of two units lost, as a board leaves for its boot loader (a
// reboot awaited) or a cable is pulled.
struct FirstOfTwoLost
{
	const char* name;
	bool rebootExpected;
	std::vector<int> notices;    // from the loss on
	std::vector<int> toTheOther; // the commands the unit left receives
};

void PrintTo(const FirstOfTwoLost& row, std::ostream* out) { *out << row.name; }

class LoseTheFirstOfTwo : public Worker, public ::testing::WithParamInterface<FirstOfTwoLost>
{};

// The count is the one unit left, from the loss on and at every rescan after,
// and that unit is index 0; no rescan takes it for a unit that came back
// (which would end an awaited reboot). The unit lost is off the bus, also
// while the list stays published as it was for the reboot.
TEST_P(LoseTheFirstOfTwo, TheCountStaysAtTheUnitLeft)
{
	const FirstOfTwoLost& row = GetParam();
	// Plain names, not a structured binding: the waits below capture b.
	const auto units = twoSettledUnits();
	const std::shared_ptr<SimUnit>& a = units.first;
	const std::shared_ptr<SimUnit>& b = units.second;
	const UnitKey lost = unitKeyAt(0);
	const UnitKey stays = unitKeyAt(1);
	ASSERT_TRUE(unitOnBus(lost));
	hid.expectingReboot = row.rebootExpected;
	const std::size_t before = notified().size();
	b->clearReceived();
	nbsim::unplug(a);
	ASSERT_TRUE(waitUntil([&] { return notified().size() > before; }));
	int lowest = kMaxUnits;
	const long enumerations = nbsim::enumerationCount();
	ASSERT_TRUE(waitUntil([&] {
		lowest = std::min<int>(lowest, hid.numDevices);
		return nbsim::enumerationCount() >= enumerations + 4;
	}));
	EXPECT_EQ(lowest, 1);
	EXPECT_EQ(hid.numDevices, 1);
	EXPECT_NE(hid.openUsageAt(0), 0);
	EXPECT_EQ(hid.openUsageAt(1), 0);
	EXPECT_EQ(hid.expectingReboot, row.rebootExpected);
	EXPECT_EQ(unitIndexOf(lost), row.rebootExpected ? 0 : -1) << "the list published";
	EXPECT_FALSE(unitOnBus(lost));
	EXPECT_TRUE(unitOnBus(stays));
	const auto notices = notified();
	EXPECT_EQ(std::vector<int>(notices.begin() + before, notices.end()), row.notices);
	// Nothing more reaches it while the rescans above ran.
	ASSERT_TRUE(waitUntil([&] { return b->received().size() >= row.toTheOther.size(); }));
	EXPECT_EQ(codes(b->received()), row.toTheOther);
}

INSTANTIATE_TEST_SUITE_P(
    Bus, LoseTheFirstOfTwo,
    ::testing::Values(FirstOfTwoLost{"Pulled", false, {kNotifyUnitsLost, kNotifyUnitsLost}, {76, 1}},
                      FirstOfTwoLost{"RebootAwaited", true, {kNotifyLostWhileRebooting}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Four units pulled at once while the second one is current, and two of
// them plugged back: the notices of the burst leave a start-up that the two
// complete with their headers.
TEST_F(Worker, ABurstOfPullsLeavesAStartUpTheUnitsBackComplete)
{
	const auto units = plugUnits(4);
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(4));
	oxuf.curDevice = 1;
	for (const auto& unit : units)
		nbsim::unplug(unit);
	ASSERT_TRUE(waitUntil([&] { return oxuf.numOpened == 0 && hid.numDevices == 0; }));
	EXPECT_EQ(oxuf.curDevice, 0);
	EXPECT_LE(oxuf.startupCount, 0) << "no unit is left to answer";

	nbsim::plug(units[0]);
	nbsim::plug(units[1]);
	EXPECT_TRUE(handshakeDone(2)) << "start-up count " << oxuf.startupCount;
}

TEST_F(Worker, UnplugTheOnlyUnit)
{
	auto unit = plug();
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(1));
	nbsim::unplug(unit);
	ASSERT_TRUE(waitUntil([&] { return oxuf.numOpened == 0 && nbsim::openHandleCount() == 0; }));
	EXPECT_EQ(notified().back(), kNotifyUnitsLost);
	EXPECT_EQ(hid.numDevices, 0);
}

TEST_F(Worker, FiveUnitsStayFourWithoutReconnecting)
{
	const auto units = plugUnits(5);
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(4));
	const std::size_t notifiesAfterOpen = notified().size();
	// Two further rescans each count five units; neither may reopen them.
	const long enumerations = nbsim::enumerationCount();
	ASSERT_TRUE(waitUntil([&] { return nbsim::enumerationCount() >= enumerations + 2; }));
	EXPECT_EQ(notified().size(), notifiesAfterOpen);
	EXPECT_EQ(oxuf.numOpened, 4);
	EXPECT_EQ(nbsim::openHandleCount(), 4);
	EXPECT_TRUE(units[4]->received().empty()) << "the fifth unit is never opened";
	EXPECT_EQ(codes(units[1]->received()), (std::vector<int>{1})) << "one handshake only";
}

TEST_F(Worker, WritesGoOnWhilePaused)
{
	auto unit = plug();
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(1));
	hid.paused = true;
	sendToDSPC(120, 0.0f, 0, 3, false, 0);
	ASSERT_TRUE(unit->waitReceived([](const auto& r) { return !r.empty() && r.back()[0] == 120; },
	                               std::chrono::seconds(60)));
	EXPECT_EQ(unit->received().back()[1], 3);
}

// A host's thread list shows the worker by its name, for as long as it runs.
TEST_F(Worker, ShowsByNameInTheThreadList)
{
	EXPECT_FALSE(threadIsNamed(kUsbWorkerThreadName));
	hid.startWorker();
	EXPECT_TRUE(waitFor([] { return threadIsNamed(kUsbWorkerThreadName); }));
	hid.stopWorkerAndJoin();
	EXPECT_TRUE(waitFor([] { return !threadIsNamed(kUsbWorkerThreadName); }));
}

// Turns taken by the caller, as a harness that replays runs takes them: no
// thread, and the turns start over at every start, as a started thread's
// do: the first turn scans at once, also after a stop.
TEST_F(Worker, TurnsTakenByTheCallerScanAtOnceAfterEveryStart)
{
	static testclock::CallerTurns turns;
	Workers::install(&turns);
	auto unit = plug();
	for (int start = 0; start < 2; ++start)
	{
		SCOPED_TRACE(start == 0 ? "the first start" : "a start after a stop");
		hid.startWorker();
		EXPECT_TRUE(hid.workerRunning());
		EXPECT_FALSE(threadIsNamed(kUsbWorkerThreadName));
		const long scans = nbsim::enumerationCount();
		hid.runTurn();
		EXPECT_GT(nbsim::enumerationCount(), scans);
		EXPECT_EQ(hid.numDevices, 1);
		EXPECT_EQ(codes(unit->received()), (std::vector<int>{76})) << "one report out a turn";
		hid.runTurn();
		EXPECT_EQ(codes(unit->received()), (std::vector<int>{76, 1}));
		hid.stopWorkerAndJoin();
		EXPECT_FALSE(hid.workerRunning());
		EXPECT_EQ(nbsim::openHandleCount(), 0);
		unit->clearReceived();
	}
}

TEST_F(Worker, RemovalReleasesEveryUnit)
{
	auto a = plug();
	auto b = plug();
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(2));
	// What the view's removal does: no more notices, pause, release.
	hid.notify = nullptr;
	hid.paused = true;
	disconnectDevices();
	for (const auto& unit : {a, b})
	{
		ASSERT_TRUE(unit->waitReceived([](const auto& r) { return !r.empty() && r.back()[0] == 0; },
		                               std::chrono::seconds(60)));
		EXPECT_EQ(unit->received().back()[4], 0) << "value bytes zero";
	}
}

// What the bus did while no view was attached.
struct WhilePaused
{
	const char* name;
	int plugged;
	int pulled;
	QV_Device_Notify_Flag notice; // the one notice after the view is attached again
};

void PrintTo(const WhilePaused& row, std::ostream* out) { *out << row.name; }

class AttachAgain : public Worker, public ::testing::WithParamInterface<WhilePaused>
{};

// A view attached asks for the connection update (as the controller's
// editorAttached does): the first attach gets the rescan's handshake only;
// a view attached after a removal (no notices, paused, units released) gets
// one handshake for the units open after their release: the resumed turn's
// own notice when the bus stayed as it was, the rescan's when it changed.
TEST_P(AttachAgain, TheUnitsOpenGetOneHandshake)
{
	const WhilePaused& row = GetParam();
	std::vector<std::shared_ptr<SimUnit>> units{plug(), plug()};
	hid.requestConnectionUpdate();
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(2));
	ASSERT_TRUE(settled(units));
	EXPECT_EQ(notified(), (std::vector<int>{kNotifyLoopStarted, kNotifyUnitsAdded}));
	EXPECT_EQ(codes(units[0]->received()), (std::vector<int>{76, 1}));
	EXPECT_EQ(codes(units[1]->received()), (std::vector<int>{1}));

	hid.notify = nullptr;
	hid.paused = true;
	disconnectDevices();
	for (const auto& unit : units)
		ASSERT_TRUE(unit->waitReceived([](const auto& r) { return !r.empty() && r.back()[0] == 0; },
		                               std::chrono::seconds(60)));
	std::vector<std::shared_ptr<SimUnit>> everyUnit = units; // whose reads the ring took
	for (int i = 0; i < row.pulled; ++i)
	{
		nbsim::unplug(units.back());
		units.pop_back();
	}
	for (int i = 0; i < row.plugged; ++i)
	{
		units.push_back(plug());
		everyUnit.push_back(units.back());
	}
	const std::size_t before = notified().size();

	hid.notify = &recordingNotify;
	hid.requestConnectionUpdate();
	hid.startWorker();
	const int open = static_cast<int>(units.size());
	ASSERT_TRUE(waitUntil([&] {
		for (const auto& unit : units)
		{
			const auto c = hidtest::codesSinceRelease(unit->received());
			if (std::find(c.begin(), c.end(), 1) == c.end())
				return false;
		}
		return oxuf.numOpened == open && oxuf.startupCount == -1;
	}));
	ASSERT_TRUE(settled(everyUnit));
	EXPECT_EQ(oxuf.startupCount, -1);
	const auto notices = notified();
	EXPECT_EQ(std::vector<int>(notices.begin() + before, notices.end()), (std::vector<int>{row.notice}));
	EXPECT_EQ(hidtest::codesSinceRelease(units[0]->received()), (std::vector<int>{76, 1}));
	for (int i = 1; i < open; ++i)
		EXPECT_EQ(hidtest::codesSinceRelease(units[i]->received()), (std::vector<int>{1})) << "unit " << i;
}

INSTANTIATE_TEST_SUITE_P(Bus, AttachAgain,
                         ::testing::Values(WhilePaused{"TheSameUnits", 0, 0, kNotifyConnect},
                                           WhilePaused{"AUnitPlugged", 1, 0, kNotifyUnitsAdded},
                                           WhilePaused{"AUnitPulled", 0, 1, kNotifyUnitsLost}),
                         [](const auto& info) { return std::string(info.param.name); });

// A firmware run sent unit 0 of two to its boot loader; the view is removed
// and attached again before the unit is back. The unit left is released at
// the removal and greeted at the attach, though the count and the list the
// editor knows are still the run's; no start-up counts answers the run
// drops. The rebooted unit connects with its own notice, which greets both,
// makes it current and starts the start-up for both.
TEST_F(Worker, AViewAttachedWhileAUnitRebootsGreetsTheUnitLeft)
{
	const auto units = twoSettledUnits();
	const std::shared_ptr<SimUnit>& rebooting = units.first;
	const std::shared_ptr<SimUnit>& left = units.second;
	fwf.updateRunning = 1;
	hid.expectingReboot = true;
	hid.rebootedUsage = rebooting->usage();
	nbsim::unplug(rebooting);
	ASSERT_TRUE(waitUntil([&] { return hid.numDevices == 1 && hid.openUsageAt(0) != 0; }));
	EXPECT_EQ(oxuf.numOpened, 2) << "the editor's count is the run's";
	const std::size_t before = notified().size();

	hid.notify = nullptr;
	hid.paused = true;
	disconnectDevices();
	ASSERT_TRUE(left->waitReceived([](const auto& r) { return !r.empty() && r.back()[0] == 0; },
	                               std::chrono::seconds(60)));
	hid.notify = &recordingNotify;
	hid.requestConnectionUpdate();
	hid.startWorker();
	ASSERT_TRUE(waitUntil([&] { return codes(left->received()).back() == 1; }));
	EXPECT_EQ(codes(left->received()), (std::vector<int>{1, 0, 76, 1}));
	EXPECT_EQ(left->received().back()[1], 3) << "the unit left is the current one now";
	EXPECT_EQ(oxuf.numOpened, 1);
	EXPECT_EQ(oxuf.startupCount, -1) << "its answers are dropped while the run lasts";
	EXPECT_TRUE(hid.expectingReboot);

	left->clearReceived();
	rebooting->clearReceived();
	nbsim::plug(rebooting);
	// Both units counted: the start-up ends.
	ASSERT_TRUE(handshakeDone(2));
	ASSERT_TRUE(settled({left, rebooting}));
	const auto notices = notified();
	EXPECT_EQ(std::vector<int>(notices.begin() + before, notices.end()),
	          (std::vector<int>{kNotifyConnect, kNotifyRebootedUnitsAppeared}));
	EXPECT_FALSE(hid.expectingReboot);
	EXPECT_EQ(fwf.updateRunning, 0);
	// The unit just updated is current again, back after the one left.
	EXPECT_EQ(oxuf.curDevice, 1);
	EXPECT_EQ(codes(left->received()), (std::vector<int>{1}));
	EXPECT_EQ(codes(rebooting->received()), (std::vector<int>{76, 1}));
}

// A unit plugged while the rebooting unit sits in its boot loader is greeted
// as any plug and leaves the run waiting; once the new firmware is started,
// only a unit of the usage programmed ends the wait.
TEST_F(Worker, OnlyTheRebootedUnitEndsTheWait)
{
	const auto unit = unitInItsBootLoader();
	const std::size_t before = notified().size();

	SimUnitConfig oxio;
	oxio.modelType = 2;
	auto plugged = plug(oxio);
	ASSERT_TRUE(waitUntil([&] { return receivedCommand(plugged, 1); }));
	EXPECT_TRUE(hid.expectingReboot);
	EXPECT_EQ(fwf.updateRunning, 1);
	EXPECT_NE(oxuf.firmwarePageRequest, -1) << "the run's page stays";
	EXPECT_EQ(oxuf.startupCount, -1) << "its answers are dropped while the run lasts";

	hid.rebootedUsage = unit->usage();
	auto back = plug();
	ASSERT_TRUE(waitUntil([&] { return receivedCommand(back, 1); }));
	const auto notices = notified();
	EXPECT_EQ(std::vector<int>(notices.begin() + before, notices.end()),
	          (std::vector<int>{kNotifyUnitsAdded, kNotifyRebootedUnitsAppeared}));
	EXPECT_FALSE(hid.expectingReboot);
	EXPECT_EQ(hid.rebootedUsage, 0);
	EXPECT_EQ(fwf.updateRunning, 0);
}

// A HOME of its own with the automatic-update marker, for as long as it lives.
class AutomaticUpdates
{
public:
	AutomaticUpdates()
	{
		std::filesystem::create_directories(home_ / ".QuartzVale");
		std::ofstream(home_ / ".QuartzVale" / "autoUpdate.oxc") << "x";
		const char* oldHome = std::getenv("HOME");
		savedHome_ = oldHome ? oldHome : "";
		setenv("HOME", home_.c_str(), 1);
		QV_Paths::Get().forget();
	}
	~AutomaticUpdates()
	{
		setenv("HOME", savedHome_.c_str(), 1);
		QV_Paths::Get().forget();
		std::filesystem::remove_all(home_);
	}
	AutomaticUpdates(const AutomaticUpdates&) = delete;
	AutomaticUpdates& operator=(const AutomaticUpdates&) = delete;

private:
	const std::filesystem::path home_ =
	    std::filesystem::temp_directory_path() / ("nb-hid-worker-home-" + std::to_string(getpid()));
	std::string savedHome_;
};

// Three units of one model, the first current and updated; a unit plugged
// while it sits in its boot loader takes a place before it, so it comes
// back at the end of the list. The window ends on the unit just updated,
// and the colour chosen for an automatic update goes to it alone.
TEST_F(Worker, TheUpdatedUnitIsCurrentAndTakesTheColourWhereverItComesBack)
{
	const AutomaticUpdates automatic;
	auto [updated, beside] = twoSettledUnits();
	ASSERT_EQ(oxuf.curDevice, 0);
	fwf.updateRunning = 1;
	fwf.colourAfterUpdate = 4;
	hid.expectingReboot = true;
	nbsim::unplug(updated);
	ASSERT_TRUE(
	    waitUntil([&] { return hid.numDevices == 1 && notified().back() == kNotifyLostWhileRebooting; }));
	auto plugged = plug();
	ASSERT_TRUE(waitUntil([&] { return receivedCommand(plugged, 1); }));

	hid.rebootedUsage = updated->usage();
	auto back = plug();
	ASSERT_TRUE(waitUntil([&] { return receivedCommand(back, 1); }));
	ASSERT_EQ(hid.openUnitKeys()[2], hid.rebootedUnitKey()) << "back at the end of the list";
	EXPECT_EQ(oxuf.curDevice, 2);
	EXPECT_TRUE(receivedCommand(back, 100));
	EXPECT_FALSE(receivedCommand(beside, 100));
	EXPECT_FALSE(receivedCommand(plugged, 100));
	EXPECT_EQ(fwf.updateRunning, 0);
}

// An automatic update's unit has left for its boot loader, which is
// programmed and starts the new firmware; another unit of the model is
// plugged meanwhile. The unit back runs on the loader's board: it is never
// on the bus beside that loader. A unit plugged while the loader is still
// listed is a plug, and the unit back is named, made current and sent the
// colour and the factory reset once it appears. Two that appear together
// once the loader left fit alike: neither is named, made current as the
// updated unit or sent either, and the window is told which model it was.
struct AnotherUnitOfItsModel
{
	const char* name;
	bool besideTheLoader; // plugged and found while the loader is listed, else with the unit back
};
void PrintTo(const AnotherUnitOfItsModel& row, std::ostream* out) { *out << row.name; }

class UnitBackFromItsLoader : public Worker, public ::testing::WithParamInterface<AnotherUnitOfItsModel>
{
protected:
	// The worker's turns, taken here with the editor's drain after each,
	// until `done` holds; every one of the turns rescans when `rescan`.
	bool turnsUntil(const std::function<bool()>& done, bool rescan = false)
	{
		for (int turn = 0; turn < 2000; ++turn)
		{
			hid.rebuildRequested = hid.rebuildRequested || rescan;
			hid.runTurn();
			handleHIDPackets();
			if (done())
				return true;
		}
		return false;
	}
};

TEST_P(UnitBackFromItsLoader, IsTheOneUnitThatCanBeIt)
{
	const AutomaticUpdates automatic;
	static testclock::CallerTurns turns;
	Workers::install(&turns);
	const auto unit = plug();
	hid.startWorker();
	ASSERT_TRUE(turnsUntil([] { return oxuf.numOpened == 1 && oxuf.startupCount == -1; }));
	fwf.updateRunning = 1;
	fwf.colourAfterUpdate = 4;
	fwf.autoUpdateFollowUp = kFollowUpArmed;
	hid.expectingReboot = true;
	nbsim::unplug(unit);
	ASSERT_TRUE(turnsUntil([&] { return hid.numDevices == 0; }));
	nbsim::SimHalfKayConfig board;
	board.usage = unit->usage();
	const auto loader = std::make_shared<nbsim::SimHalfKay>(board);
	nbsim::plug(loader);
	const std::vector<std::string> loaders = QV_Firmware_System::get().bootLoaders();
	ASSERT_EQ(loaders.size(), 1u);
	hid.awaitRebootedUnit(unit->usage(), loaders.front());

	std::shared_ptr<SimUnit> other, back;
	if (GetParam().besideTheLoader)
	{
		other = plug();
		ASSERT_TRUE(turnsUntil([&] { return receivedCommand(other, 1); }, true));
		EXPECT_TRUE(hid.expectingReboot) << "a plug";
		EXPECT_EQ(notified().back(), kNotifyUnitsAdded);
		nbsim::unplug(loader);
		back = plug();
	}
	else
	{
		nbsim::unplug(loader);
		other = plug();
		back = plug();
	}
	ASSERT_TRUE(turnsUntil([&] { return !hid.expectingReboot; }, true));
	EXPECT_EQ(notified().back(), kNotifyRebootedUnitsAppeared);
	EXPECT_EQ(fwf.updateRunning, 0);
	ASSERT_TRUE(turnsUntil([&] { return receivedCommand(back, 1) && receivedCommand(other, 1); }));
	const std::string backKey = hid.openUnitKeys()[1];
	if (GetParam().besideTheLoader)
	{
		EXPECT_EQ(hid.rebootedUnitKey(), backKey);
		EXPECT_EQ(hid.rebootedUnitsAlike(), 0);
		EXPECT_EQ(oxuf.curDevice, 1);
		ASSERT_TRUE(turnsUntil([&] { return receivedCommand(back, 100); }));
		EXPECT_EQ(fwf.autoUpdateFollowUp, kFollowUpDue) << "at its header";
		EXPECT_EQ(fwf.updatedUnitUntold, 0);
	}
	else
	{
		EXPECT_EQ(hid.rebootedUnitKey(), "");
		EXPECT_EQ(hid.rebootedUnitsAlike(), unit->usage());
		EXPECT_EQ(fwf.updatedUnitUntold, unit->usage());
		EXPECT_EQ(fwf.autoUpdateFollowUp, kFollowUpNone);
		EXPECT_FALSE(receivedCommand(back, 100));
	}
	EXPECT_FALSE(receivedCommand(other, 100));
}

INSTANTIATE_TEST_SUITE_P(Bus, UnitBackFromItsLoader,
                         ::testing::Values(AnotherUnitOfItsModel{"PluggedBesideItsLoader", true},
                                           AnotherUnitOfItsModel{"AppearingWithIt", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A recovery run awaits the model picked: the rebooted unit appears as that
// usage, is held back with its notice, and ends the wait at the rescan that
// reopens it; its answers are taken again. A unit that stayed through the
// run comes before it in the rebuilt list: the unit back is found by its
// key there, and a unit of its model that never rebooted is not named.
struct BeforeTheRebootedUnit
{
	const char* name;
	int model; // of the unit that stays, 0: none stays
};
void PrintTo(const BeforeTheRebootedUnit& row, std::ostream* out) { *out << row.name; }

class RecoveredUnitBack : public Worker, public ::testing::WithParamInterface<BeforeTheRebootedUnit>
{};

TEST_P(RecoveredUnitBack, EndsTheWaitAfterItsAwaitedNoticeAndIsNamed)
{
	std::vector<std::shared_ptr<SimUnit>> units;
	if (GetParam().model != 0)
	{
		SimUnitConfig stays;
		stays.modelType = GetParam().model;
		units.push_back(plug(stays));
	}
	const auto unit = plug();
	units.push_back(unit);
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(static_cast<int>(units.size())));
	ASSERT_TRUE(settled(units));
	fwf.updateRunning = 1;
	hid.expectingReboot = true;
	nbsim::unplug(unit);
	const int left = static_cast<int>(units.size()) - 1;
	ASSERT_TRUE(
	    waitUntil([&] { return hid.numDevices == left && notified().back() == kNotifyLostWhileRebooting; }));
	hid.awaitedUsage = unit->usage();
	hid.rebootedUsage = unit->usage();
	const std::size_t before = notified().size();

	auto back = plug();
	ASSERT_TRUE(waitUntil([&] { return receivedCommand(back, 1); }));
	const auto notices = notified();
	EXPECT_EQ(std::vector<int>(notices.begin() + before, notices.end()),
	          (std::vector<int>{kNotifyAwaitedUsageAppeared, kNotifyRebootedUnitsAppeared}));
	EXPECT_FALSE(hid.expectingReboot);
	EXPECT_EQ(hid.rebootedUsage, 0);
	EXPECT_EQ(fwf.updateRunning, 0);
	EXPECT_EQ(oxuf.firmwarePageRequest, -1) << "the run's page closes";
	EXPECT_EQ(hid.rebootedUnitKey(), hid.openUnitKeys()[left]) << "the unit back, wherever the list has it";
	EXPECT_EQ(oxuf.curDevice, left);
}

INSTANTIATE_TEST_SUITE_P(Bus, RecoveredUnitBack,
                         ::testing::Values(BeforeTheRebootedUnit{"Alone", 0},
                                           BeforeTheRebootedUnit{"AfterAUnitOfItsModel", 1},
                                           BeforeTheRebootedUnit{"AfterAUnitOfAnotherModel", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two units of one model, the first current; the second, being recovered,
// leaves for its boot loader and the model picked is awaited. When it
// appears again, after the first, it alone is told to enter its boot
// loader: the first, which never asked, keeps its firmware.
TEST_F(Worker, OnlyTheUnitThatAppearedWithTheAwaitedUsageIsToldToEnterItsLoader)
{
	// Plain names, not a structured binding: the waits below capture stays.
	const auto units = twoSettledUnits();
	const std::shared_ptr<SimUnit>& stays = units.first;
	const std::shared_ptr<SimUnit>& recovered = units.second;
	ASSERT_EQ(oxuf.curDevice, 0);
	fwf.updateRunning = 1;
	hid.expectingReboot = true;
	nbsim::unplug(recovered);
	ASSERT_TRUE(
	    waitUntil([&] { return hid.numDevices == 1 && notified().back() == kNotifyLostWhileRebooting; }));
	hid.awaitedUsage = recovered->usage();
	const std::size_t before = notified().size();

	auto back = plug();
	ASSERT_TRUE(waitUntil([&] { return receivedCommand(back, 224) || receivedCommand(stays, 224); }));
	EXPECT_TRUE(receivedCommand(back, 224));
	EXPECT_FALSE(receivedCommand(stays, 224));
	EXPECT_EQ(hid.awaitedUnitKey(), hid.openUnitKeys()[1]) << "after the unit that stayed";
	EXPECT_EQ(notified()[before], kNotifyAwaitedUsageAppeared);
}

// The rebooted unit comes back in the turn that runs while a view is being
// removed, when no callback takes its notice: the next view gets that
// notice, which ends the run's wait, instead of the attach's greeting.
TEST_F(Worker, TheRebootedUnitsNoticeWaitsForTheNextView)
{
	const auto unit = unitInItsBootLoader();
	hid.rebootedUsage = unit->usage();
	const std::size_t before = notified().size();

	hid.notify = nullptr;
	auto back = plug();
	// Nobody took the notice: the worker published the new list itself.
	ASSERT_TRUE(waitUntil([&] {
		return hid.numDevices == 1 && !hid.expectingReboot && unitListGeneration() == hid.listGeneration;
	}));
	EXPECT_EQ(fwf.updateRunning, 1);
	EXPECT_TRUE(back->received().empty());

	hid.notify = &recordingNotify;
	hid.requestConnectionUpdate();
	ASSERT_TRUE(waitUntil([&] { return receivedCommand(back, 1); }));
	const auto notices = notified();
	EXPECT_EQ(std::vector<int>(notices.begin() + before, notices.end()),
	          (std::vector<int>{kNotifyRebootedUnitsAppeared}));
	EXPECT_EQ(fwf.updateRunning, 0);
	EXPECT_EQ(oxuf.firmwarePageRequest, -1) << "the run's page closes";
	EXPECT_EQ(oxuf.numOpened, 1);
	EXPECT_EQ(codes(back->received()), (std::vector<int>{76, 1}));
}

TEST_F(Worker, ReportsForAMissingUnitAreDiscarded)
{
	auto unit = plug();
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(1));
	sendToDSPC(120, 0.0f, 3, 0, false, 0);   // no unit 3
	sendToDSPC(120, 0.0f, 260, 0, false, 0); // low byte 4: no unit 4
	sendToDSPC(121, 0.0f, 0, 0, false, 0);
	ASSERT_TRUE(unit->waitReceived([](const auto& r) { return !r.empty() && r.back()[0] == 121; },
	                               std::chrono::seconds(60)));
	EXPECT_FALSE(receivedCommand(unit, 120));
}

TEST_F(Worker, HandlesAndDescriptorsStayConstantOverPlugCycles)
{
	hid.startWorker();
	auto cycle = [&] {
		auto unit = plug();
		ASSERT_TRUE(waitUntil([&] { return oxuf.numOpened == 1; }));
		nbsim::unplug(unit);
		ASSERT_TRUE(waitUntil([&] { return oxuf.numOpened == 0 && hid.numDevices == 0; }));
		// The worker may still be closing the handle; its descriptor goes with it.
		ASSERT_TRUE(waitUntil([] { return nbsim::openHandleCount() == 0; }));
	};
	// The baseline and the end are both counted with no handle in flight.
	// A sanitizer's runtime may hold a file of its own open for a moment at
	// either count, so what is checked is that nothing grew over the cycles:
	// a descriptor lost in each would add a hundred.
	cycle();
	const int descriptors = openFileDescriptors();
	for (int i = 0; i < 100; ++i)
	{
		cycle();
		if (HasFatalFailure())
			return;
	}
	EXPECT_TRUE(waitUntil([&] { return openFileDescriptors() <= descriptors; }))
	    << openFileDescriptors() << " descriptors open, " << descriptors << " before the cycles";
}

TEST_F(Worker, ShortEmptyAndGarbageReportsAreHarmless)
{
	auto unit = plug();
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(1));
	ASSERT_TRUE(settled({unit}));

	Report shortOne{};
	shortOne.fill(0xEE);
	shortOne[0] = 0x87;
	unit->inject(shortOne, 3);
	unit->inject(shortOne, 0); // an empty transfer is nothing
	ASSERT_TRUE(waitUntil([] { return !dispatchedCopies.empty(); }));
	EXPECT_EQ(dispatchedCopies[0][0], 0x87);
	EXPECT_EQ(dispatchedCopies[0][2], 0xEE);
	EXPECT_EQ(dispatchedCopies[0][3], 0) << "bytes beyond a short report read as zero";

	std::mt19937 random(7);
	for (int i = 0; i < 200; ++i)
	{
		Report garbage;
		for (auto& b : garbage)
			b = static_cast<std::uint8_t>(random());
		unit->inject(garbage, static_cast<int>(random() % 65));
	}
	ASSERT_TRUE(waitUntil([&] { return unit->pendingReports() == 0; }));
	handleHIDPackets();
	EXPECT_EQ(oxuf.numOpened, 1);
}

TEST_F(Worker, AFullInboundRingDropsAndCountsTheRest)
{
	auto unit = plug();
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(1));
	ASSERT_TRUE(settled({unit}));
	Report r{};
	r[0] = 0x87;
	for (int i = 0; i < 400; ++i)
		unit->inject(r);
	// No tick runs meanwhile, so the ring fills up.
	ASSERT_TRUE(waitFor([&] { return unit->pendingReports() == 0; }));
	handleHIDPackets();
	EXPECT_EQ(dispatchedReports.load(), 255);
	EXPECT_EQ(hid.inboundDropped.load(), 400u - 255u);
}

// The worker's turns taken by the test, and the module's clock, on the
// units' manual clock: a pause, a wait and a read's time-out take their
// time on it (and only there), as they would on the bus.
class OnTheUnitsClock : public Workers::Starter, public Clock::Source
{
public:
	std::thread start(std::function<void()>) override { return {}; }
	void pause(int ms) override { sleepMs(ms); }
	std::int64_t nowMicros() override
	{
		return std::chrono::duration_cast<std::chrono::microseconds>(nbsim::simNow().time_since_epoch())
		    .count();
	}
	void sleepMs(int ms) override { nbsim::advanceManualClock(std::chrono::milliseconds(ms)); }
};

struct PedalsPlaying
{
	const char* what;
	const char* units; // as NOTABOARD_SIM_UNITS names them
};

void PrintTo(const PedalsPlaying& pedals, std::ostream* out) { *out << pedals.units; }

class Streaming : public Worker, public ::testing::WithParamInterface<PedalsPlaying>
{};

// Four units, pedals sweeping on some of them for 12 s of the units' time,
// the editor's tick every 50 ms: the reports reach the editor as fast as the
// units send them, whether the other units are idle or streaming. Every
// report is taken in, nothing is dropped, and at the stop nothing waits in a
// unit; the reports out keep their pace of one a turn, each turn at least
// the two pauses long.
TEST_P(Streaming, TheEditorKeepsUpWithEveryUnit)
{
	static OnTheUnitsClock unitsClock;
	Workers::install(&unitsClock);
	const testclock::ClockInUse clock(unitsClock);
	nbsim::useManualClock(true);
	nbsim::setReadsWaitOnManualClock(true);
	std::string problems;
	const std::vector<SimUnitConfig> configs = nbsim::parseSimUnitList(GetParam().units, problems);
	ASSERT_EQ(configs.size(), 4u) << problems;
	std::vector<std::shared_ptr<SimUnit>> units;
	std::vector<std::unique_ptr<nbsim::SimPedalPlayer>> pedals;
	for (const SimUnitConfig& config : configs)
	{
		units.push_back(plug(config));
		for (const auto& [jack, text] : config.pedals)
		{
			nbsim::PedalScript script;
			std::string problem;
			ASSERT_TRUE(nbsim::parsePedalScript(text, script, problem)) << problem;
			pedals.push_back(std::make_unique<nbsim::SimPedalPlayer>(
			    units.back(), jack, script, std::chrono::milliseconds(20), nbsim::PedalPacing::byCaller));
		}
	}
	const auto tickPeriod = std::chrono::milliseconds(50);
	auto nextTick = nbsim::simNow();
	const auto turn = [&] {
		for (auto& pedal : pedals)
			pedal->playUntilNow();
		hid.runTurn();
		if (nbsim::simNow() >= nextTick)
		{
			handleHIDPackets();
			nextTick += tickPeriod;
		}
	};
	hid.startWorker();
	for (int t = 0; t < 20000 && !(oxuf.numOpened == 4 && oxuf.startupCount == -1 && outq.empty()); ++t)
		turn();
	ASSERT_EQ(oxuf.numOpened, 4);
	ASSERT_EQ(oxuf.startupCount, -1);
	ASSERT_TRUE(outq.empty());

	const auto stop = nbsim::simNow() + std::chrono::seconds(12);
	auto shortestTurn = std::chrono::steady_clock::duration::max();
	std::size_t turnsWithACommand = 0, commandsOut = 0;
	const auto received = [&] { return units[3]->received().size(); };
	for (int t = 0; nbsim::simNow() < stop; ++t)
	{
		// Now and then a few commands for the last unit at once, as a page
		// in use sends them: they go out one a turn.
		for (int c = 0; c < 5 && t % 40 == 0; ++c)
			sendToDSPC(76, 0.f, 3, c, false, 0);
		const bool queued = !outq.empty();
		const std::size_t before = received();
		const auto start = nbsim::simNow();
		turn();
		shortestTurn = std::min(shortestTurn, nbsim::simNow() - start);
		if (queued)
		{
			++turnsWithACommand;
			commandsOut += received() - before;
		}
	}
	std::size_t waiting = 0;
	std::uint64_t taken = 0, sent = 0;
	for (const auto& unit : units)
	{
		waiting += unit->pendingReports();
		taken += unit->reportsTaken();
		sent += unit->reportsSent();
	}
	EXPECT_LE(waiting, 3u) << "reports waiting in the units at the stop, of " << sent << " sent";
	handleHIDPackets();
	EXPECT_EQ(hid.inboundTaken.load(), taken) << "every report taken reached the editor";
	EXPECT_EQ(hid.inboundDropped.load(), 0u);
	for (const auto& unit : units)
		EXPECT_EQ(unit->droppedReports(), 0u);
	EXPECT_GE(shortestTurn, std::chrono::milliseconds(2)) << "the reports out keep their pace";
	EXPECT_EQ(commandsOut, turnsWithACommand);
}

INSTANTIATE_TEST_SUITE_P(
    FourUnits, Streaming,
    ::testing::Values(
        PedalsPlaying{"TwoPedalsOnTheOxqThreeUnitsIdle", "OXQ:1+0=sweep+1=sweep,OXIO:2,OXIOB4:3,OX:4"},
        PedalsPlaying{"SixPedalsOverTheFourUnits",
                      "OXQ:1+0=sweep+1=sweep+2=sweep,OXIO:2+0=sweep,OXIOB4:3+0=sweep,OX:4+0=sweep"}),
    [](const ::testing::TestParamInfo<PedalsPlaying>& info) { return std::string(info.param.what); });

int threadsOfThisProcess()
{
	int n = -2; // "." and ".."
	if (DIR* d = opendir("/proc/self/task"))
	{
		while (readdir(d))
			++n;
		closedir(d);
	}
	return n;
}

TEST_F(Worker, NoUnitRescansEveryThirdTurnAndNotifiesNothing)
{
	hid.startWorker();
	const long start = nbsim::enumerationCount();
	ASSERT_TRUE(waitFor([&] { return nbsim::enumerationCount() >= start + 3; }));
	EXPECT_EQ(notified(), (std::vector<int>{kNotifyLoopStarted}));
	EXPECT_EQ(oxuf.numOpened, 0);
}

TEST_F(Worker, OneWorkerThatStopsAndJoins)
{
	auto unit = plug();
	hid.startWorker();
	const int threads = threadsOfThisProcess();
	// Removing and attaching the view again: paused, then started again.
	hid.paused = true;
	hid.startWorker();
	EXPECT_FALSE(hid.paused);
	EXPECT_EQ(threadsOfThisProcess(), threads) << "no second worker";
	ASSERT_TRUE(handshakeDone(1));
	EXPECT_TRUE(hid.workerRunning());
	hid.stopWorkerAndJoin();
	EXPECT_FALSE(hid.workerRunning());
	EXPECT_TRUE(hid.loopEnded);
	EXPECT_EQ(notified().back(), kNotifyLoopEnded);
	EXPECT_EQ(nbsim::openHandleCount(), 0) << "the units are closed";
	hid.stopWorkerAndJoin(); // twice is harmless

	hid.startWorker();
	ASSERT_TRUE(waitUntil([&] { return hid.numDevices == 1; }));
}

TEST_F(Worker, AUnitVanishingWhileTheHostWritesIsDropped)
{
	auto a = plug();
	auto b = plug();
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(2));
	for (int i = 0; i < 50; ++i)
		sendToDSPC(9, 0.5f, kAllUnits, 0, false, 0);
	nbsim::unplug(b);
	ASSERT_TRUE(waitUntil([&] { return oxuf.numOpened == 1 && hid.numDevices == 1; }));
	ASSERT_TRUE(waitUntil([] { return outq.empty(); }));
}

// A burst of commands larger than the queue: each one reaches the unit or is
// counted as dropped.
TEST_F(Worker, ABurstOfCommandsIsDeliveredOrCounted)
{
	auto unit = plug();
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(1));
	ASSERT_TRUE(settled({unit}));
	unit->clearReceived();
	const std::uint64_t dropped = outq.droppedCount();
	for (int i = 0; i < 300; ++i)
		sendToDSPC(120, 0.0f, 0, i & 0x7F, false, 0);
	ASSERT_TRUE(waitUntil([] { return outq.empty(); }));
	const std::uint64_t lost = outq.droppedCount() - dropped;
	ASSERT_TRUE(
	    unit->waitReceived([&](const auto& r) { return r.size() + lost >= 300; }, std::chrono::seconds(20)));
	const auto got = codes(unit->received());
	EXPECT_EQ(static_cast<std::uint64_t>(std::count(got.begin(), got.end(), 120)) + lost, 300u);
}

// Commands queued for unit 0 just before it is pulled: unit 1 moves into
// index 0 at the rebuild and must not receive them; a broadcast reaches each
// unit at most once.
TEST_F(Worker, CommandsQueuedBeforeARebuildReachTheirUnitOrNobody)
{
	auto [a, b] = twoSettledUnits();
	ASSERT_FALSE(HasFailure());
	b->clearReceived();
	for (int i = 0; i < 16; ++i)
		sendToDSPC(120, 0.0f, 0, i, false, 0);
	for (int i = 0; i < 8; ++i)
		sendToDSPC(121, 0.0f, kAllUnits, i, false, 0);
	nbsim::unplug(a);
	ASSERT_TRUE(
	    waitUntil([&, &b = b] { return oxuf.numOpened == 1 && receivedCommand(b, 1) && outq.empty(); }));
	const auto got = codes(b->received());
	EXPECT_EQ(std::count(got.begin(), got.end(), 120), 0) << "queued for the pulled unit";
	EXPECT_LE(std::count(got.begin(), got.end(), 121), 8) << "its own copies only";
	const auto gotA = codes(a->received());
	EXPECT_GE(
	    hid.outboundStale.load() + static_cast<std::uint64_t>(std::count(gotA.begin(), gotA.end(), 120)), 16u)
	    << "each either reached its unit or was dropped as stale";
}

// Reports unit 0 sent before it was pulled wait in the inbound ring; once
// unit 1 has become unit 0 they must not reach the editor as its reports.
TEST_F(Worker, ReportsOfAPulledUnitNeverReachTheEditorAsTheNextOnes)
{
	auto [a, b] = twoSettledUnits();
	ASSERT_FALSE(HasFailure());
	Report fromA{};
	fromA[0] = 0x87;
	fromA[8] = 'A';
	for (int i = 0; i < 10; ++i)
		a->inject(fromA);
	// No tick meanwhile: A's reports stay in the ring while the list changes.
	ASSERT_TRUE(waitFor([&, &a = a] { return a->pendingReports() == 0; }));
	nbsim::unplug(a);
	ASSERT_TRUE(
	    waitFor([&, &b = b] { return oxuf.numOpened == 1 && hid.numDevices == 1 && receivedCommand(b, 1); }));
	Report fromB = fromA;
	fromB[8] = 'B';
	b->inject(fromB);
	ASSERT_TRUE(waitUntil([] {
		return std::any_of(dispatchedCopies.begin(), dispatchedCopies.end(),
		                   [](const Report& r) { return r[8] == 'B'; });
	}));
	EXPECT_EQ(std::count_if(dispatchedCopies.begin(), dispatchedCopies.end(),
	                        [](const Report& r) { return r[8] == 'A'; }),
	          0);
	EXPECT_GE(hid.inboundStale.load(), 10u);
}

// The worker's turns taken by the test, the editor's tick after each: what
// a user or a unit does between two turns happens there, and within one turn
// in the notify callback.
class WorkerTurns : public Worker
{
protected:
	void SetUp() override
	{
		Worker::SetUp();
		Workers::install(&turns);
	}
	// Turns until `done`, at most `limit` of them.
	bool turnUntil(const std::function<bool()>& done, int limit = 2000)
	{
		for (int i = 0; i < limit && !done(); ++i)
		{
			hid.runTurn();
			handleHIDPackets();
		}
		return done();
	}
	// `n` units past their handshake, their replies taken, nothing queued,
	// what they received forgotten.
	std::vector<std::shared_ptr<SimUnit>> settledUnits(int n)
	{
		auto units = plugUnits(n);
		hid.startWorker();
		EXPECT_TRUE(turnUntil([&] {
			return oxuf.numOpened == n && oxuf.startupCount == -1 && outq.empty() &&
			       std::all_of(units.begin(), units.end(),
			                   [](const auto& u) { return u->pendingReports() == 0; });
		}));
		for (const auto& u : units)
			u->clearReceived();
		dispatchedCopies.clear();
		dispatchedUnits.clear();
		return units;
	}
	// The list after the first unit's pull: the others moved up, greeted.
	bool firstPulledAndRebuilt(const std::vector<std::shared_ptr<SimUnit>>& units)
	{
		return turnUntil([&] {
			return oxuf.numOpened == static_cast<int>(units.size()) - 1 &&
			       hid.devices.size() == units.size() - 1 && outq.empty() && receivedCommand(units.back(), 1);
		});
	}

	static inline testclock::CallerTurns turns;
};

// The edit a test queues at the current unit, as a page does.
constexpr int kEditCode = 120;
constexpr int kEditMark = 77;
void queueEditAtTheCurrentUnit() { sendToDSPC(kEditCode, 0.0f, oxuf.curDevice, kEditMark, false, 0); }
int editsIn(const std::shared_ptr<SimUnit>& unit)
{
	const auto got = unit->received();
	return static_cast<int>(std::count_if(
	    got.begin(), got.end(), [](const Report& r) { return r[0] == kEditCode && r[1] == kEditMark; }));
}

// The notify callback of a user who edits as the link tells of a unit lost:
// after the worker closed it, before the new list is published.
std::atomic<bool> editInTheNotice{false};
void editingNotify(QV_Device_Notify_Flag code)
{
	if (code == kNotifyUnitsLost && editInTheNotice.exchange(false))
		queueEditAtTheCurrentUnit();
	recordingNotify(code);
}

enum class EditWhen
{
	beforeThePull,
	inTheNotice,
	afterTheListPublished,
	afterTheRebuild
};

struct EditCase
{
	const char* name;
	EditWhen when;
	int current; // the unit current at the edit, of A, B, C
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class EditBesideAPull : public WorkerTurns, public ::testing::WithParamInterface<EditCase>
{};

// A, B and C, A pulled: an edit queued for B (or C) about then reaches that
// unit once, at whatever place the list gives it when it is written, and
// never the unit that took its old place; one queued for A reaches nobody.
TEST_P(EditBesideAPull, ReachesItsUnitIfItStayed)
{
	const EditCase& c = GetParam();
	hid.notify = &editingNotify;
	auto units = settledUnits(3);
	ASSERT_FALSE(HasFailure());
	ASSERT_TRUE(makeUnitCurrent(unitKeyAt(c.current)));
	const std::uint64_t stale = hid.outboundStale;
	if (c.when == EditWhen::beforeThePull)
		queueEditAtTheCurrentUnit();
	editInTheNotice = c.when == EditWhen::inTheNotice;
	nbsim::unplug(units[0]);
	if (c.when == EditWhen::afterTheListPublished)
	{
		ASSERT_TRUE(turnUntil([&] { return oxuf.numOpened == 2; }));
		queueEditAtTheCurrentUnit();
	}
	ASSERT_TRUE(firstPulledAndRebuilt(units));
	EXPECT_FALSE(editInTheNotice) << "the notice came";
	if (c.when == EditWhen::afterTheRebuild)
		queueEditAtTheCurrentUnit();
	ASSERT_TRUE(turnUntil([] { return outq.empty(); }));
	for (int u = 1; u < 3; ++u)
		EXPECT_EQ(editsIn(units[u]), u == c.current ? 1 : 0) << "unit "
		                                                     << "ABC"[u];
	EXPECT_EQ(units[0]->writesAfterRemoval(), 0u);
	if (c.current == 0)
	{
		EXPECT_GE(hid.outboundStale - stale, 1u) << "the pulled unit's edit dropped";
	}
}

INSTANTIATE_TEST_SUITE_P(Edits, EditBesideAPull,
                         ::testing::Values(EditCase{"BJustBeforeThePull", EditWhen::beforeThePull, 1},
                                           EditCase{"CJustBeforeThePull", EditWhen::beforeThePull, 2},
                                           EditCase{"BAsThePullIsNoticed", EditWhen::inTheNotice, 1},
                                           EditCase{"CAsThePullIsNoticed", EditWhen::inTheNotice, 2},
                                           EditCase{"BOnceTheListIsPublished",
                                                    EditWhen::afterTheListPublished, 1},
                                           EditCase{"BAfterTheRebuild", EditWhen::afterTheRebuild, 1},
                                           EditCase{"APulledJustAfterItsEdit", EditWhen::beforeThePull, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reports B and C sent before A's pull, read by the worker and still in the
// ring when the list changes: the editor takes them in as theirs, at their
// new places.
TEST_F(WorkerTurns, ReportsOfUnitsThatStayedAreTakenInAtTheirNewPlaces)
{
	auto units = settledUnits(3);
	ASSERT_FALSE(HasFailure());
	for (int u = 0; u < 3; ++u)
	{
		Report from{};
		from[0] = 0x87;
		from[8] = static_cast<std::uint8_t>("ABC"[u]);
		for (int i = 0; i < 5; ++i)
			units[u]->inject(from);
	}
	// Turns without the tick: the reports wait in the ring.
	for (int i = 0; i < 200 && std::any_of(units.begin(), units.end(),
	                                       [](const auto& u) { return u->pendingReports() != 0; });
	     ++i)
		hid.runTurn();
	ASSERT_TRUE(
	    std::all_of(units.begin(), units.end(), [](const auto& u) { return u->pendingReports() == 0; }));
	nbsim::unplug(units[0]);
	for (int i = 0; i < 200 && hid.devices.size() != 2; ++i)
		hid.runTurn();
	ASSERT_EQ(oxuf.numOpened, 2);
	ASSERT_EQ(hid.devices.size(), 2u) << "rebuilt: B and C moved up";
	handleHIDPackets();
	std::map<char, std::vector<int>> placesOf;
	for (std::size_t i = 0; i < dispatchedCopies.size(); ++i)
		if (dispatchedCopies[i][0] == 0x87)
			placesOf[static_cast<char>(dispatchedCopies[i][8])].push_back(dispatchedUnits[i]);
	EXPECT_EQ(placesOf['A'], std::vector<int>{});
	EXPECT_EQ(placesOf['B'], std::vector<int>(5, 0));
	EXPECT_EQ(placesOf['C'], std::vector<int>(5, 1));
}

// Both units pulled between two turns, the second current: the turn that
// finds the first gone finds the second gone too, and writes nothing to it
// (the greeting the first one's loss queues is for the second).
TEST_F(WorkerTurns, TwoUnitsPulledInOneTurnGetNothingWritten)
{
	auto units = settledUnits(2);
	ASSERT_FALSE(HasFailure());
	ASSERT_TRUE(makeUnitCurrent(unitKeyAt(1)));
	nbsim::unplug(units[0]);
	nbsim::unplug(units[1]);
	ASSERT_TRUE(turnUntil([&] { return oxuf.numOpened == 0 && hid.numDevices == 0 && outq.empty(); }));
	EXPECT_EQ(units[0]->writesAfterRemoval(), 0u);
	EXPECT_EQ(units[1]->writesAfterRemoval(), 0u);
}

// The only unit pulled as the last view is removed and found gone by the
// turn under way, while no view listens: the view attached again holds the
// count of before and asks its tick to connect with it. The connection
// update the attach asks for posts the link's count after that ask: none.
TEST_F(WorkerTurns, AUnitLostWhileNoViewListenedIsToldToTheNextView)
{
	auto units = settledUnits(1);
	ASSERT_FALSE(HasFailure());
	oxuf.openedChanged = -1; // the tick took the last count
	hid.notify = nullptr;    // the removal
	nbsim::unplug(units[0]);
	hid.runTurn(); // under way as the removal pauses it
	hid.paused = true;
	disconnectDevices();
	ASSERT_EQ(hid.numDevices, 0);
	ASSERT_EQ(oxuf.numOpened, 1) << "nobody was told";

	// The attach: the view's own ask, then the controller's.
	ASSERT_TRUE(oxuf.openedChanged.compareExchange(-1, oxuf.numOpened));
	hid.notify = &recordingNotify;
	hid.requestConnectionUpdate();
	hid.startWorker();
	EXPECT_TRUE(turnUntil([] { return oxuf.numOpened == 0; }));
	EXPECT_EQ(oxuf.openedChanged, 0) << "the link's count is the last posted";
	EXPECT_EQ(units[0]->writesAfterRemoval(), 0u);
}

long residentKilobytes()
{
	long pages = 0, resident = 0;
	if (FILE* f = std::fopen("/proc/self/statm", "r"))
	{
		if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
			resident = 0;
		std::fclose(f);
	}
	return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// What the soak's editor sees: per unit (by the id in the report) the last
// sequence number, and whether the index it came under named that unit.
struct SoakLedger
{
	std::atomic<std::uint64_t> all{0}; // every report handed on
	std::uint64_t streamed[4] = {};    // GUI thread only
	std::uint32_t lastSeq[4] = {};
	std::uint64_t outOfOrder = 0;
	std::uint64_t wrongUnit = 0;
};
SoakLedger* soak = nullptr;

void soakDispatch(int device, const ReportCode::ServedReport& report)
{
	const packetBuf r = bytesOf(report);
	++soak->all;
	if (r.data[0] != 0x87 || r.data[8] < 1 || r.data[8] > 4)
	{
		editorLikeDispatch(device, report); // the handshake replies count the start-up down
		dispatchedCopies.clear();
		return;
	}
	const int id = r.data[8] - 1;
	std::uint32_t seq;
	std::memcpy(&seq, r.data + 9, sizeof seq);
	if (soak->streamed[id]++ != 0 && seq <= soak->lastSeq[id])
		++soak->outOfOrder;
	soak->lastSeq[id] = seq;
	// The index must name the unit that sent it: checked while the list
	// stands still and is the one the program knows.
	HID_Platform& hid = HID_Platform::Get();
	auto g = hid.lockDevices();
	const hid_struct* entry = hid.deviceAt(device);
	if (hid.listGeneration == unitListGeneration() && (!entry || entry->pid != 0x0470 + id))
		++soak->wrongUnit;
}

// Four units stream position reports while one of them is pulled and plugged
// in again every second, for about 20 s. Every report a unit sent is handed
// on or counted, each unit's reports keep their order and come under its own
// index, and descriptors, handles, threads and memory return to where they were.
TEST_F(Worker, SoakFourStreamingUnitsOneReplugged)
{
	SoakLedger ledger;
	soak = &ledger;
	setEditorDispatch(&soakDispatch);
	std::thread([] {}).join(); // a sanitizer's own thread starts with the first thread
	const int threads = threadsOfThisProcess();
	const int descriptors = openFileDescriptors();

	std::vector<std::shared_ptr<SimUnit>> units;
	for (int i = 0; i < 4; ++i)
	{
		SimUnitConfig config;
		config.modelType = i == 2 ? 8 : 1;
		config.colour = i; // product id 0x0470 + colour names the unit
		units.push_back(plug(config));
	}
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(4));

	std::atomic<bool> streaming{true};
	std::uint32_t injected[4] = {};
	std::vector<std::thread> streamers;
	for (int i = 0; i < 4; ++i)
		streamers.emplace_back([&, i] {
			Report r{};
			r[0] = 0x87;
			r[8] = static_cast<std::uint8_t>(i + 1);
			while (streaming)
			{
				if (units[i]->attached())
				{ // a pulled unit sends nothing
					++injected[i];
					std::memcpy(r.data() + 9, &injected[i], 4);
					units[i]->inject(r);
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(3));
			}
		});
	std::thread replugger([&] {
		for (int cycle = 0; cycle < 18 && streaming; ++cycle)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(500));
			nbsim::unplug(units[3]);
			std::this_thread::sleep_for(std::chrono::milliseconds(500));
			nbsim::plug(units[3]);
		}
	});

	const auto start = std::chrono::steady_clock::now();
	long warmRss = 0;
	while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
	{
		handleHIDPackets();
		if (warmRss == 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds(3))
			warmRss = residentKilobytes();
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	streaming = false;
	for (auto& t : streamers)
		t.join();
	replugger.join();
	// Everything the units still hold is read and handed on.
	ASSERT_TRUE(waitUntil([&] {
		return oxuf.numOpened == 4 && hid.numDevices == 4 &&
		       std::all_of(units.begin(), units.end(),
		                   [](const auto& u) { return u->pendingReports() == 0; });
	}));
	ASSERT_TRUE(waitUntil([&] { return outq.empty(); }));
	ASSERT_TRUE(waitUntil([&] {
		return std::all_of(units.begin(), units.end(),
		                   [](const auto& u) { return u->pendingReports() == 0; });
	}));
	// A report a unit has given the worker may still be on its way into the
	// ring: wait until each one taken is accounted for.
	const auto takenFromUnits = [&] {
		std::uint64_t n = 0;
		for (const auto& u : units)
			n += u->reportsTaken();
		return n;
	};
	waitUntil([&] { return takenFromUnits() == ledger.all + hid.inboundDropped + hid.inboundStale; });
	const long endRss = residentKilobytes();

	const std::uint64_t taken = takenFromUnits();
	for (int i = 0; i < 4; ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_GT(ledger.streamed[i], 0u);
		EXPECT_LE(ledger.streamed[i] + units[i]->droppedReports() + units[i]->reportsDiscarded(),
		          injected[i] + units[i]->reportsTaken());
	}
	// Every report a unit gave the host: handed on, dropped by a full ring or
	// dropped as read before its unit's list changed.
	EXPECT_EQ(taken, ledger.all + hid.inboundDropped + hid.inboundStale);
	// What the control map counts as taken in: every report the units gave.
	EXPECT_EQ(taken, hid.inboundTaken + hid.inboundDropped);
	// Every streamed report: handed on, or counted on one side or the other.
	for (int i = 0; i < 3; ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(units[i]->reportsDiscarded(), 0u) << "never pulled";
	}
	std::uint64_t streamedAll = 0, injectedAll = 0, lostInUnits = 0;
	for (int i = 0; i < 4; ++i)
	{
		streamedAll += ledger.streamed[i];
		injectedAll += injected[i];
		lostInUnits += units[i]->droppedReports() + units[i]->reportsDiscarded();
	}
	EXPECT_LE(injectedAll - streamedAll, lostInUnits + hid.inboundDropped + hid.inboundStale);
	EXPECT_EQ(ledger.outOfOrder, 0u);
	EXPECT_EQ(ledger.wrongUnit, 0u);
	std::printf(
	    "soak: %llu injected, %llu handed on, %llu taken, %llu lost in units, %llu ring-dropped, %llu stale, "
	    "rss %ld -> %ld kB\n",
	    static_cast<unsigned long long>(injectedAll), static_cast<unsigned long long>(streamedAll),
	    static_cast<unsigned long long>(taken), static_cast<unsigned long long>(lostInUnits),
	    static_cast<unsigned long long>(hid.inboundDropped.load()),
	    static_cast<unsigned long long>(hid.inboundStale.load()), warmRss, endRss);

	hid.stopWorkerAndJoin();
	nbsim::unplugAll();
	EXPECT_EQ(nbsim::openHandleCount(), 0);
	EXPECT_TRUE(waitFor([&] { return threadsOfThisProcess() == threads; }));
	EXPECT_TRUE(waitFor([&] { return openFileDescriptors() <= descriptors; }))
	    << openFileDescriptors() << " descriptors open, " << descriptors << " before";
	EXPECT_LT(endRss - warmRss, 32 * 1024) << "kB grown after the warm-up";
	soak = nullptr;
}

} // namespace

namespace {

TEST_F(Worker, ModuleExitStopsAndJoinsTheWorker)
{
	auto unit = plug();
	hid.startWorker();
	ASSERT_TRUE(handshakeDone(1));
	Steinberg::runModuleTerminators();
	EXPECT_FALSE(hid.workerRunning());
	EXPECT_TRUE(hid.loopEnded);
	EXPECT_EQ(nbsim::openHandleCount(), 0);
}

} // namespace
