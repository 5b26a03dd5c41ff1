// The notify callback, the handshake and release commands, and the drain of
// the inbound ring, without a worker thread.
#include "core/hid/HidNotify.h"
#include "core/services/QV_Paths.h"
#include "tests/core/ReportBytes.h"
#include "tests/core/hid/HidTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace {

using hidtest::drainOutq;
using hidtest::valueOf;

// Calls hidNotify(), disconnectDevices() and handleHIDPackets() directly on the test thread, with
// no worker behind them. A case sets numDevices to say how many units the link has open, sends a
// notice, then pops the commands it queued from outq. The drain cases go the other way: they push
// reports into the inbound ring, run one tick and look at which handlers saw them. The records and
// both rings are program-wide, so the fixture resets them before and after each case; a
// startupCount of -1 then means no start-up runs.
class Notify : public ::testing::Test
{
protected:
	void SetUp() override
	{
		hidtest::resetSharedState();
		// resetSharedState() does not touch the link's own count, so it is cleared here; left
		// over, it would become numOpened at the next case's first notice.
		HID_Platform::Get().numDevices = 0;
	}
	void TearDown() override
	{
		HID_Platform::Get().numDevices = 0;
		hidtest::resetSharedState();
	}
	// Checks one queued command: the code in byte 0, its parameter in byte 1, a 1 in byte 3 and a
	// float from byte 4 on. The unit index travels beside the report in the packet, not in its
	// bytes.
	static void expectCommand(const QV_HID_Packet& p, int code, int device, int b1, float value)
	{
		EXPECT_EQ(p.report[0], code);
		EXPECT_EQ(p.device, device);
		EXPECT_EQ(p.report[1], b1);
		EXPECT_EQ(p.report[3], 1);
		EXPECT_FLOAT_EQ(valueOf(p.report), value);
	}
};

TEST_F(Notify, UnitsAddedResetsAnOutOfRangeUnitAndSendsTheHandshake)
{
	HID_Platform::Get().numDevices = 2;
	// With two units open the valid indices are 0 and 1, so 3 falls back to 0 and the jack goes
	// back to 0 with it.
	oxuf.curDevice = 3;
	oxuf.curJack = 2;
	hidNotify(kNotifyUnitsAdded);
	EXPECT_EQ(oxuf.numOpened, 2);
	EXPECT_EQ(oxuf.openedChanged, 2);
	EXPECT_EQ(oxuf.startupCount, 2);
	EXPECT_EQ(oxuf.curDevice, 0);
	EXPECT_EQ(oxuf.curJack, 0);
	const versionInfo v = ver.load();
	EXPECT_EQ(v.major, 1);
	EXPECT_EQ(v.minor | v.patch | v.build, 0);
	const auto q = drainOutq();
	ASSERT_EQ(q.size(), 3u);
	expectCommand(q[0], 76, 0, 0, 0.0f);
	// The current unit's connect carries its jack plus 3, here 0 + 3; every other unit's carries
	// 1.
	expectCommand(q[1], 1, 0, 3, 1.0f / 127.0f);
	expectCommand(q[2], 1, 1, 1, 1.0f / 127.0f);
}

TEST_F(Notify, HandshakeAddressesTheCurrentUnitAndJack)
{
	HID_Platform::Get().numDevices = 3;
	oxuf.curDevice = 1;
	oxuf.curJack = 2;
	// Three open units can still complete a count of 1, so it stays 1 instead of becoming 3.
	oxuf.startupCount = 1; // a start-up in progress is not restarted
	hidNotify(kNotifyUnitsAdded);
	EXPECT_EQ(oxuf.startupCount, 1);
	const auto q = drainOutq();
	ASSERT_EQ(q.size(), 4u);
	// Jack select goes first and only to the current unit; the connects follow in index order,
	// unit 1's with 2 + 3 = 5.
	expectCommand(q[0], 76, 1, 2, 2.0f / 127.0f);
	expectCommand(q[1], 1, 0, 1, 1.0f / 127.0f);
	expectCommand(q[2], 1, 1, 5, 1.0f / 127.0f);
	expectCommand(q[3], 1, 2, 1, 1.0f / 127.0f);
}

TEST_F(Notify, UnitsLostWithNoneLeft)
{
	oxuf.fwNoAutoStart = 1;
	hidNotify(kNotifyUnitsLost);
	EXPECT_EQ(oxuf.numOpened, 0);
	EXPECT_EQ(oxuf.startupCount, 0);
	// The reset left 0 here, so -1 shows that the notice wrote it.
	EXPECT_EQ(oxuf.firmwarePageRequest, -1);
	const auto q = drainOutq();
	ASSERT_EQ(q.size(), 1u) << "command 76 only; the worker drops it with no unit open";
	expectCommand(q[0], 76, 0, 0, 0.0f);
}

// The start-up count after each connection update. It is set from the units
// open when no start-up runs, and a running one is kept while the units now
// open, which are all greeted again and each answer with a header, cover
// it; a burst of pulls must not leave it above them, or it never ends.
TEST_F(Notify, StartUpCountTheUnitsOpenComplete)
{
	using Notice = std::pair<QV_Device_Notify_Flag, int>; // the code, the units then open
	const struct
	{
		const char* name;
		// -1 lets the first notice set the count; 0 or more is a start-up already under way.
		int before;
		std::vector<Notice> notices;
		// Needs one entry per notice, as both lists are read with the same index. In the row that
		// ends 0, 0 the count of 0 is still a running start-up, so two units plugged back leave it
		// at 0. In the last row 4 exceeds the three units left and drops to 3, then to 2.
		std::vector<int> counts; // after each notice
	} rows[] = {
	    {"the first start-up", -1, {{kNotifyUnitsAdded, 4}}, {4}},
	    {"a unit pulled after the start-up", -1, {{kNotifyUnitsLost, 3}}, {3}},
	    {"the last unit pulled after the start-up", -1, {{kNotifyUnitsLost, 0}}, {0}},
	    {"a unit plugged while counting down", 1, {{kNotifyUnitsAdded, 2}}, {1}},
	    {"a unit pulled while the rest cover the count", 2, {{kNotifyUnitsLost, 3}}, {2}},
	    {"a view attached again while counting down", 2, {{kNotifyConnect, 2}}, {2}},
	    {"four pulled at once, two plugged back",
	     -1,
	     {{kNotifyUnitsLost, 3}, {kNotifyUnitsLost, 2}, {kNotifyUnitsLost, 0}, {kNotifyUnitsAdded, 2}},
	     {3, 2, 0, 0}},
	    {"three of four pulled at once",
	     -1,
	     {{kNotifyUnitsLost, 3}, {kNotifyUnitsLost, 2}, {kNotifyUnitsLost, 1}},
	     {3, 2, 1}},
	    {"two of four pulled while counting down", 4, {{kNotifyUnitsLost, 3}, {kNotifyUnitsLost, 2}}, {3, 2}},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		oxuf.startupCount = row.before;
		for (std::size_t i = 0; i < row.notices.size(); ++i)
		{
			// The notice carries only its code, so the count must be in place before the call.
			HID_Platform::Get().numDevices = row.notices[i].second;
			hidNotify(row.notices[i].first);
			EXPECT_EQ(oxuf.startupCount, row.counts[i]) << "after notice " << i;
		}
		// Empties the queue so that one row's handshakes do not pile up behind the next row's.
		drainOutq();
	}
}

TEST_F(Notify, NoCurrentUnitSendsNoJackSelect)
{
	HID_Platform::Get().numDevices = 1;
	// Unlike an index that is too high, -1 is not moved to 0: no unit is current, so unit 0 is
	// greeted with 1 like any other.
	oxuf.curDevice = -1;
	hidNotify(kNotifyUnitsAdded);
	const auto q = drainOutq();
	ASSERT_EQ(q.size(), 1u);
	expectCommand(q[0], 1, 0, 1, 1.0f / 127.0f);
}

// Command 224 goes to the unit that appeared with the usage awaited, by its
// key (the worker test sends it), never to the current index: with no such
// unit listed it goes to nobody.
TEST_F(Notify, AwaitedUsageAsksOnlyTheUnitThatAppearedWithItToReboot)
{
	HID_Platform::Get().numDevices = 3;
	oxuf.curDevice = 2;
	hidNotify(kNotifyAwaitedUsageAppeared);
	EXPECT_TRUE(drainOutq().empty());
	// A connection update with three units open would have set this to 3.
	EXPECT_EQ(oxuf.startupCount, -1) << "no connection update";
}

TEST_F(Notify, OtherCodesDoNothing)
{
	for (QV_Device_Notify_Flag code : {kNotifyLoopStarted, kNotifyLoopEnded, kNotifyLostWhileRebooting,
	                                   static_cast<QV_Device_Notify_Flag>(42)})
		hidNotify(code);
	EXPECT_TRUE(drainOutq().empty());
	EXPECT_EQ(oxuf.startupCount, -1);
}

TEST_F(Notify, RebootedUnitsEndTheUpdate)
{
	const std::filesystem::path home =
	    std::filesystem::temp_directory_path() / ("nb-hid-home-" + std::to_string(getpid()));
	std::filesystem::create_directories(home / ".QuartzVale");
	setenv("HOME", home.c_str(), 1);
	QV_Paths::Get().forget();

	HID_Platform::Get().numDevices = 1;
	fwf.updateRunning = 1;
	fwf.colourAfterUpdate = 4;
	hidNotify(kNotifyRebootedUnitsAppeared);
	EXPECT_EQ(fwf.updateRunning, 0);
	EXPECT_EQ(oxuf.firmwarePageRequest, -1);
	auto q = drainOutq();
	// One jack select and one connect for the single unit; a colour command would make it three.
	ASSERT_EQ(q.size(), 2u) << "no automatic-update marker: no colour command";
	EXPECT_EQ(q[0].report[0], 76);

	// With the marker the colour goes to the unit updated, by its key: to
	// nobody when the list does not hold it (the worker test sends it).
	std::ofstream(home / ".QuartzVale" / "autoUpdate.oxc") << "x";
	QV_Paths::Get().forget();
	fwf.updateRunning = 1;
	oxuf.curJack = 1;
	++HID_Platform::Get().listGeneration; // the units came back in a new list
	hidNotify(kNotifyRebootedUnitsAppeared);
	q = drainOutq();
	ASSERT_EQ(q.size(), 2u);
	EXPECT_EQ(q[0].report[0], 76);

	QV_Paths::Get().forget();
	std::filesystem::remove_all(home);
}

TEST_F(Notify, DisconnectReleasesTheLastIndexFirstWithZeroValue)
{
	// numDevices is still 0 here, so the three releases follow from numOpened.
	oxuf.numOpened = 3;
	disconnectDevices();
	const auto q = drainOutq();
	ASSERT_EQ(q.size(), 3u);
	for (int k = 0; k < 3; ++k)
	{
		EXPECT_EQ(q[k].report[0], 0);
		EXPECT_EQ(q[k].device, 2 - k);
		EXPECT_EQ(q[k].report[3], 1);
		// The OR is 0 only if all four value bytes are; a float comparison would also accept
		// negative zero.
		EXPECT_EQ(q[k].report[4] | q[k].report[5] | q[k].report[6] | q[k].report[7], 0);
	}
}

TEST(ReportCodes, ShouldIgnore)
{
	// The counter is an int because an unsigned char wraps from 255 to 0 and the loop would not
	// end.
	for (int code = 0; code < 256; ++code)
	{
		const bool ignored = code == 0x87 || code == 0x9D || code == 0x9F;
		EXPECT_EQ(shouldIgnore(static_cast<unsigned char>(code)), ignored) << code;
		EXPECT_EQ(logShouldIgnore(static_cast<unsigned char>(code)), ignored) << code;
	}
}

// ---------------------------------------------------------------------------
// The drain: handlers are function pointers, so the recorders are globals.

struct Seen
{
	int device;
	std::uint8_t code;
};
// These outlive a case, so SetUp() empties them.
std::vector<Seen> dispatched, captured, firmwareOffered;
int loadingCalls = 0;
bool captureTakes = false;
// 0 means the firmware recorder takes nothing, so code 0 itself cannot be chosen.
std::uint8_t firmwareTakesCode = 0;

class Drain : public Notify
{
protected:
	void SetUp() override
	{
		Notify::SetUp();
		dispatched.clear();
		captured.clear();
		firmwareOffered.clear();
		loadingCalls = 0;
		captureTakes = false;
		firmwareTakesCode = 0;
		setPresetLoadingHandler([] { ++loadingCalls; });
		setCapturePresetHandler([](int device, const ReportCode::ServedReport& r) {
			captured.push_back({device, bytesOf(r).data[0]});
			return captureTakes;
		});
		setFirmwareIssueHandler([](int device, packetBuf* r) {
			firmwareOffered.push_back({device, r->data[0]});
			return firmwareTakesCode != 0 && r->data[0] == firmwareTakesCode;
		});
		setEditorDispatch([](int device, const ReportCode::ServedReport& r) {
			dispatched.push_back({device, bytesOf(r).data[0]});
		});
		// Only a non-null pointer is needed. It points at an int, so nothing a test runs may use
		// it as an Editor.
		editor = reinterpret_cast<Editor*>(&editorStandIn);
		// Must follow Notify::SetUp(), whose reset sets both fields to 0, and with either at 0 the
		// drain moves nothing.
		oxuf.editorOpen = 1;
		oxuf.numOpened = 2;
	}
	void TearDown() override
	{
		setPresetLoadingHandler(nullptr);
		setCapturePresetHandler(nullptr);
		setFirmwareIssueHandler(nullptr);
		setEditorDispatch(nullptr);
		// The int it points at ends with the fixture, so the global must not keep its address.
		editor = nullptr;
		Notify::TearDown();
	}
	static void arrive(std::uint8_t code, int device)
	{
		QV_HID_Packet p{};
		p.report[0] = code;
		p.device = device;
		// Stamped with the list in force now, so the drain does not drop the report as one from an
		// earlier list.
		p.generation = unitListGeneration();
		ASSERT_TRUE(HID_Platform::Get().inbound.push(p));
	}
	int editorStandIn = 0;
};

TEST_F(Drain, OneTickDrainsEveryWaitingReportInOrder)
{
	for (int i = 0; i < 255; ++i)
		arrive(static_cast<std::uint8_t>(0x80 + i % 3), i % 2);
	handleHIDPackets();
	ASSERT_EQ(dispatched.size(), 255u);
	EXPECT_EQ(dispatched[0].code, 0x80);
	EXPECT_EQ(dispatched[1].device, 1);
	// 254 % 3 is 2, so the last report is 0x82.
	EXPECT_EQ(dispatched[254].code, 0x80 + 254 % 3);
	EXPECT_EQ(captured.size(), 255u);
	EXPECT_EQ(firmwareOffered.size(), 255u);
	EXPECT_GE(loadingCalls, 255);
}

TEST_F(Drain, NothingMovesWhileTheEditorIsClosedOrNoUnitIsOpen)
{
	arrive(0x82, 0);
	oxuf.editorOpen = 0;
	handleHIDPackets();
	oxuf.editorOpen = 1;
	oxuf.numOpened = 0;
	handleHIDPackets();
	EXPECT_TRUE(dispatched.empty());
	// The report stays queued for a later tick, whereas a null editor lets the drain consume it.
	EXPECT_FALSE(HID_Platform::Get().inbound.empty());
}

TEST_F(Drain, TakenReportsDoNotReachTheEditorButTheFirmwareNoticeSeesEveryOne)
{
	captureTakes = true;
	arrive(0x80, 0);
	arrive(0x8F, 1);
	handleHIDPackets();
	EXPECT_TRUE(dispatched.empty());
	EXPECT_EQ(firmwareOffered.size(), 2u);

	captureTakes = false;
	// Now the firmware handler takes 0x8F, which keeps it from the editor, while 0x82 passes both
	// handlers.
	firmwareTakesCode = 0x8F;
	arrive(0x8F, 1);
	arrive(0x82, 1);
	handleHIDPackets();
	ASSERT_EQ(dispatched.size(), 1u);
	EXPECT_EQ(dispatched[0].code, 0x82);
}

TEST_F(Drain, WithoutAnEditorReportsAreDropped)
{
	editor = nullptr;
	arrive(0x82, 0);
	handleHIDPackets();
	EXPECT_TRUE(dispatched.empty());
	EXPECT_TRUE(HID_Platform::Get().inbound.empty());
}

TEST_F(Drain, AnUpdateDropsExactlyOneReportPerTick)
{
	fwf.updateRunning = 1;
	arrive(0x82, 0);
	arrive(0x83, 0);
	arrive(0x84, 0);
	// Two ticks use up 0x82 and 0x83 without offering them to the capture; 0x84 is left for the
	// tick after the update ends.
	handleHIDPackets();
	handleHIDPackets();
	EXPECT_TRUE(dispatched.empty());
	EXPECT_TRUE(captured.empty());
	fwf.updateRunning = 0;
	handleHIDPackets();
	ASSERT_EQ(dispatched.size(), 1u);
	EXPECT_EQ(dispatched[0].code, 0x84);
}

TEST_F(Drain, UnsetHandlersTakeNothing)
{
	// Only the editor's dispatch stays set, so a null handler must count as one that declined the
	// report.
	setPresetLoadingHandler(nullptr);
	setCapturePresetHandler(nullptr);
	setFirmwareIssueHandler(nullptr);
	arrive(0x94, 1);
	handleHIDPackets();
	ASSERT_EQ(dispatched.size(), 1u);
	EXPECT_EQ(dispatched[0].device, 1);
}

} // namespace
