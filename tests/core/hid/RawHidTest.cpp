// Finding, opening and closing units on the fake bus, and the descriptor walk.
#include "core/hid/RawHid.h"
#include "tests/core/hid/HidTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <random>

using nbsim::SimInterface;
using nbsim::SimUnit;
using nbsim::SimUnitConfig;

namespace {

struct DescriptorCase
{
	const char* name;
	std::vector<std::uint8_t> bytes;
	bool found;
	std::uint32_t page, usage;
};

class DescriptorWalk : public ::testing::TestWithParam<DescriptorCase>
{};

TEST_P(DescriptorWalk, FindsPageAndUsageOrStopsSafely)
{
	setHidTraceEnabled(false);
	const DescriptorCase& c = GetParam();
	std::uint32_t page = 99, usage = 99;
	EXPECT_EQ(walkReportDescriptor(c.bytes.data(), static_cast<int>(c.bytes.size()), page, usage), c.found);
	if (c.found)
	{
		EXPECT_EQ(page, c.page);
		EXPECT_EQ(usage, c.usage);
	}
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptorWalk,
    ::testing::Values(
        DescriptorCase{"PageThenUsage", {0x06, 0xAB, 0xFF, 0x0A, 0x01, 0x02, 0xA1}, true, 0xFFAB, 0x201},
        DescriptorCase{"UsageThenPage", {0x0A, 0x03, 0x02, 0x06, 0xAB, 0xFF, 0xA1}, true, 0xFFAB, 0x203},
        DescriptorCase{
            "FourByteItems", {0x07, 0xAB, 0xFF, 0, 0, 0x0B, 0x0D, 0x02, 0, 0, 0xC0}, true, 0xFFAB, 0x20D},
        DescriptorCase{"OneByteUsage", {0x05, 0x01, 0x09, 0x06, 0xC0}, true, 0x01, 0x06},
        // The last item's data reaches the end: it is not used.
        DescriptorCase{"UsageAtTheVeryEnd", {0x06, 0xAB, 0xFF, 0x0A, 0x01, 0x02}, false, 0, 0},
        // A long item named usage clears the usage found before it.
        DescriptorCase{"LongItemClearsUsage",
                       {0x0A, 0x01, 0x02, 0xFE, 0x00, 0x08, 0, 0, 0, 0x06, 0xAB, 0xFF, 0x00},
                       false,
                       0,
                       0},
        DescriptorCase{"LongItemLongerThanTheRest",
                       {0xFE, 0x40, 0x04, 0x00, 0x00, 0x00, 0x00, 0x06, 0xAB, 0xFF, 0},
                       false,
                       0,
                       0},
        DescriptorCase{"LongItemAtTheEnd", {0x06, 0xAB, 0xFF, 0xFE, 0x02}, false, 0, 0},
        DescriptorCase{"Empty", {}, false, 0, 0}, DescriptorCase{"OneByte", {0x06}, false, 0, 0},
        DescriptorCase{"PageOnly", {0x06, 0xAB, 0xFF, 0xA1, 0x01, 0xC0}, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DescriptorWalkGarbage, NeverReadsOutsideTheBuffer)
{
	setHidTraceEnabled(false);
	std::mt19937 random(1234);
	for (int round = 0; round < 20000; ++round)
	{
		// Exact-size heap buffers, so that the address sanitizer sees any overread.
		std::vector<std::uint8_t> bytes(random() % 40);
		for (auto& b : bytes)
			b = static_cast<std::uint8_t>(random() % 4 == 0 ? 0xFE : random());
		std::uint32_t page, usage;
		walkReportDescriptor(bytes.data(), static_cast<int>(bytes.size()), page, usage);
	}
}

// The simulated units' list: good entries plugged, mistakes named and
// skipped, never a silent colour 0.
TEST(SimUnitList, BadColoursAndGarbageAreNamedAndSkipped)
{
	const struct
	{
		const char* text;
		std::vector<std::pair<int, int>> units; // model type, colour
		std::vector<const char*> named;         // parts of the problem lines
	} rows[] = {
	    {"OXQ,OXIO:2", {{1, 0}, {2, 2}}, {}},
	    {"none", {}, {}},
	    {"OX:5,,OXQ:0", {{0, 5}, {1, 0}}, {}},
	    {"OXQ:9", {}, {"\"OXQ:9\" ignored, the colour after ':' must be 0 to 5"}},
	    {"OXQ:-1,OXIO:1", {{2, 1}}, {"\"OXQ:-1\""}},
	    {"OXQ:2x", {}, {"\"OXQ:2x\""}},
	    {"OXQ:", {}, {"\"OXQ:\""}},
	    {"OXQ:1:2", {}, {"\"OXQ:1:2\""}},
	    {"OXQ:12", {}, {"\"OXQ:12\""}},
	    {"FOO,OXQ", {{1, 0}}, {"unknown model \"FOO\""}},
	    {"\x01\xff:3", {}, {"unknown model"}},
	    {"OXQ2:1@2.9.5.17,OX@2.6.9.9/82", {{3, 1}, {0, 0}}, {}},
	    {"OXQ@2.9", {}, {"\"OXQ@2.9\" ignored, the version"}},
	    {"OXQ@2.9.5.17.1", {}, {"\"OXQ@2.9.5.17.1\""}},
	    {"OXQ@2.9.x.1", {}, {"\"OXQ@2.9.x.1\""}},
	    {"OXQ@2.9.5.", {}, {"\"OXQ@2.9.5.\""}},
	    {"OXQ@2.9.5.300", {}, {"\"OXQ@2.9.5.300\""}},
	    {"OXQ/83", {}, {"\"OXQ/83\" ignored, the header form"}},
	    {"OXQ:9@2.9.5.17", {}, {"the colour after ':'"}},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.text);
		std::string problems;
		const auto units = nbsim::parseSimUnitList(row.text, problems);
		std::vector<std::pair<int, int>> got;
		for (const auto& u : units)
			got.emplace_back(u.modelType, u.colour);
		EXPECT_EQ(got, row.units);
		for (const char* part : row.named)
			EXPECT_NE(problems.find(part), std::string::npos) << problems;
		EXPECT_EQ(problems.empty(), row.named.empty()) << problems;
	}
	std::string problems;
	const auto units = nbsim::parseSimUnitList("OXQ2:1@2.9.5.17,OX:0@-1.0.0.0/82,OXIO/94", problems);
	ASSERT_EQ(units.size(), 3u) << problems;
	EXPECT_EQ(units[0].version, (std::array<std::int8_t, 4>{2, 9, 5, 17}));
	EXPECT_EQ(units[0].headerForm, nbsim::SimHeaderForm::Summary94);
	EXPECT_EQ(units[1].version, (std::array<std::int8_t, 4>{-1, 0, 0, 0}));
	EXPECT_EQ(units[1].headerForm, nbsim::SimHeaderForm::Header82);
	EXPECT_EQ(units[2].headerForm, nbsim::SimHeaderForm::Summary94);
	EXPECT_EQ(units[2].version, SimUnitConfig().version);
}

TEST(ListRule, MatchesFromTheSecondEntryOnly)
{
	EXPECT_FALSE(matchesListAfterFirst(PIDArray, 7, 0x0486));
	EXPECT_TRUE(matchesListAfterFirst(PIDArray, 7, 0x0470));
	EXPECT_TRUE(matchesListAfterFirst(PIDArray, 7, 0x0475));
	EXPECT_FALSE(matchesListAfterFirst(PIDArray, 7, 0x0476));
	EXPECT_FALSE(matchesListAfterFirst(UIDArray, 14, 0x200));
	EXPECT_TRUE(matchesListAfterFirst(UIDArray, 14, 0x201));
	EXPECT_TRUE(matchesListAfterFirst(UIDArray, 14, 0x20D));
	EXPECT_FALSE(matchesListAfterFirst(PIDArray, 1, 0x0486));
	EXPECT_FALSE(matchesListAfterFirst(nullptr, 7, 0x0470));
}

// ---------------------------------------------------------------------------

class RawHidOnFakeBus : public ::testing::Test
{
protected:
	void SetUp() override
	{
		setHidTraceEnabled(false);
		nbsim::unplugAll();
	}
	void TearDown() override
	{
		platform.stopWorkerAndJoin();
		nbsim::unplugAll();
		EXPECT_EQ(nbsim::openHandleCount(), 0);
	}
	int count() { return rawhid_count(PIDArray, 7, 0xFFAB, UIDArray, 14); }
	int open()
	{
		auto g = platform.lockDevices();
		return rawhid_open(&platform, PIDArray, 7, 0xFFAB, UIDArray, 14);
	}
	std::shared_ptr<SimUnit> plug(const SimUnitConfig& config = SimUnitConfig())
	{
		auto unit = SimUnit::create(config);
		nbsim::plug(unit);
		return unit;
	}

	HID_Platform platform;
};

TEST_F(RawHidOnFakeBus, OpensAUnitWithItsEndpointsProductAndUsage)
{
	SimUnitConfig config;
	config.modelType = 2; // OXIO, usage 0x203
	config.colour = 3;
	plug(config);
	EXPECT_EQ(count(), 1);
	EXPECT_EQ(nbsim::openHandleCount(), 0) << "counting leaves nothing open";
	ASSERT_EQ(open(), 1);
	auto g = platform.lockDevices();
	const hid_struct* e = platform.deviceAt(0);
	ASSERT_NE(e, nullptr);
	EXPECT_EQ(e->open, 1);
	EXPECT_EQ(e->iface, 0);
	EXPECT_EQ(e->epIn, 1);
	EXPECT_EQ(e->epOut, 2);
	EXPECT_EQ(e->pid, 0x0473);
	EXPECT_EQ(e->usage, 0x203);
	EXPECT_EQ(nbsim::openHandleCount(), 1);
}

TEST_F(RawHidOnFakeBus, FiveUnitsAreCountedButFourOpened)
{
	for (int i = 0; i < 5; ++i)
		plug();
	EXPECT_EQ(count(), 5);
	EXPECT_EQ(open(), 4);
	EXPECT_EQ(nbsim::openHandleCount(), 4);
}

// Only one handle can claim an interface: a rescan counts the units it holds
// open without claiming them again, and leaves them working.
TEST_F(RawHidOnFakeBus, UnitsHeldOpenAreCountedWithoutBeingClaimedAgain)
{
	plug();
	plug();
	ASSERT_EQ(open(), 2);
	plug();
	{
		auto g = platform.lockDevices();
		EXPECT_EQ(rawhid_count(PIDArray, 7, 0xFFAB, UIDArray, 14), 1)
		    << "a second claim of a held unit fails";
		EXPECT_EQ(rawhid_count(PIDArray, 7, 0xFFAB, UIDArray, 14, &platform), 3);
	}
	EXPECT_EQ(nbsim::openHandleCount(), 2);
	const unsigned char report[64] = {2};
	EXPECT_EQ(platform.rawhid_send(0, report, 64, 25), 64);
	EXPECT_EQ(platform.rawhid_send(1, report, 64, 25), 64);
}

TEST_F(RawHidOnFakeBus, FirstListEntriesAndForeignDevicesAreNeverOpened)
{
	SimUnitConfig oldProduct;
	oldProduct.productId = 0x0486;
	plug(oldProduct);
	SimUnitConfig oldUsage;
	oldUsage.usage = 0x200;
	plug(oldUsage);
	SimUnitConfig otherPage;
	otherPage.reportDescriptor = std::vector<std::uint8_t>{0x06, 0xAC, 0xFF, 0x0A, 0x01, 0x02, 0xC0};
	plug(otherPage);
	SimUnitConfig keyboard;
	keyboard.interfaceList = std::vector<SimInterface>{{0, 3, 1, 1, {{0x81, 3, 8}}, "usbhid"}};
	plug(keyboard);
	EXPECT_EQ(count(), 0);
	EXPECT_EQ(open(), 0);
	EXPECT_EQ(nbsim::openHandleCount(), 0);
}

TEST_F(RawHidOnFakeBus, UsageBeforePageStillMatches)
{
	SimUnitConfig config;
	config.usageBeforePage = true;
	plug(config);
	EXPECT_EQ(count(), 1);
}

TEST_F(RawHidOnFakeBus, InterfacesWithoutInEndpointOrWithLyingDescriptorsAreSkipped)
{
	SimUnitConfig outOnly;
	outOnly.interfaceList = std::vector<SimInterface>{{0, 3, 0, 0, {{0x02, 3, 64}}, ""}};
	plug(outOnly);
	SimUnitConfig noEndpoints;
	noEndpoints.interfaceList = std::vector<SimInterface>{{0, 3, 0, 0, {}, ""}};
	plug(noEndpoints);
	SimUnitConfig cut; // the usage item runs past the end
	cut.reportDescriptor = std::vector<std::uint8_t>{0x06, 0xAB, 0xFF, 0x0A, 0x01};
	plug(cut);
	SimUnitConfig tooShort;
	tooShort.reportDescriptor = std::vector<std::uint8_t>{0x06};
	plug(tooShort);
	SimUnitConfig empty;
	empty.reportDescriptor = std::vector<std::uint8_t>{};
	plug(empty);
	EXPECT_EQ(count(), 0);
	EXPECT_EQ(open(), 0);
	EXPECT_EQ(nbsim::openHandleCount(), 0);
}

TEST_F(RawHidOnFakeBus, AUnitWithoutKernelDriverOrOutEndpointOpens)
{
	SimUnitConfig config;
	config.kernelDriver = "";
	config.outEndpoint = false;
	auto unit = plug(config);
	ASSERT_EQ(open(), 1);
	{
		auto g = platform.lockDevices();
		EXPECT_EQ(platform.deviceAt(0)->epOut, 0);
	}
	// Without an OUT endpoint a write goes as SET_REPORT on the control pipe.
	const nbsim::Report report = hidtest::command(120, 2);
	EXPECT_EQ(platform.rawhid_send(0, report.data(), 64, 25), 64);
	const auto got = unit->received();
	ASSERT_EQ(got.size(), 1u);
	EXPECT_EQ(got[0], report);
}

// The SET_REPORT fallback goes with value 0 (no report type, no report id),
// as units without an OUT endpoint have always received it: they take the
// 64 bytes as they come, and a changed request is one they were never built
// to answer, so it stays. The index names the unit's HID interface.
TEST_F(RawHidOnFakeBus, SetReportFallbackSendsValueZeroToTheInterface)
{
	SimUnitConfig config;
	config.outEndpoint = false;
	// An audio interface first, so the HID one is interface 1.
	config.interfaceList =
	    std::vector<SimInterface>{{0, 1, 1, 0, {}, "snd-usb-audio"}, {1, 3, 0, 0, {{0x81, 3, 64}}, "usbhid"}};
	auto unit = plug(config);
	ASSERT_EQ(open(), 1);
	{
		auto g = platform.lockDevices();
		ASSERT_EQ(platform.deviceAt(0)->epOut, 0);
		ASSERT_EQ(platform.deviceAt(0)->iface, 1);
	}
	const nbsim::Report report = hidtest::command(120, 2);
	ASSERT_EQ(platform.rawhid_send(0, report.data(), 64, 25), 64);
	const auto calls = unit->setReportCalls();
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_EQ(calls[0].value, 0);
	EXPECT_EQ(calls[0].index, 1);
	EXPECT_EQ(unit->received().at(0), report);
}

TEST_F(RawHidOnFakeBus, EntriesOfOneDeviceShareItsHandleUntilTheLastCloses)
{
	SimUnitConfig twoInterfaces;
	twoInterfaces.interfaceList = std::vector<SimInterface>{
	    {0, 3, 0, 0, {{0x81, 3, 64}, {0x02, 3, 64}}, "usbhid"}, {1, 3, 0, 0, {{0x83, 3, 64}}, "usbhid"}};
	plug(twoInterfaces);
	ASSERT_EQ(open(), 2);
	EXPECT_EQ(nbsim::openHandleCount(), 1);
	platform.rawhid_close(0);
	EXPECT_EQ(nbsim::openHandleCount(), 1) << "the other interface still uses the handle";
	platform.rawhid_close(1);
	EXPECT_EQ(nbsim::openHandleCount(), 0);
	platform.rawhid_close(1); // closing a closed entry again is harmless
	platform.rawhid_close(7);
}

TEST_F(RawHidOnFakeBus, RebuildingTheListClosesTheOldHandles)
{
	plug();
	plug();
	for (int i = 0; i < 10; ++i)
		ASSERT_EQ(open(), 2);
	EXPECT_EQ(nbsim::openHandleCount(), 2);
}

TEST_F(RawHidOnFakeBus, ReadsAndWritesThroughTheEntries)
{
	auto unit = plug();
	ASSERT_EQ(open(), 1);
	unsigned char buffer[64] = {};
	EXPECT_EQ(platform.rawhid_recv(0, buffer, 64, 5), 0) << "nothing arrived: time-out reads as 0";

	nbsim::Report report{};
	report[0] = 0x87;
	report[5] = 9;
	unit->inject(report);
	EXPECT_EQ(platform.rawhid_recv(0, buffer, 64, 5), 64);
	EXPECT_EQ(buffer[0], 0x87);
	unit->inject(report, 3);
	EXPECT_EQ(platform.rawhid_recv(0, buffer, 64, 5), 3);

	EXPECT_EQ(platform.rawhid_recv(1, buffer, 64, 5), -1);
	EXPECT_EQ(platform.rawhid_recv(-1, buffer, 64, 5), -1);
	EXPECT_EQ(platform.rawhid_send(1, buffer, 64, 5), -1);
	EXPECT_EQ(platform.rawhid_send(255, buffer, 64, 5), -1);

	nbsim::unplug(unit);
	EXPECT_EQ(platform.rawhid_recv(0, buffer, 64, 5), -1) << "a vanished unit fails the read";
	EXPECT_LT(platform.rawhid_send(0, buffer, 64, 5), 0);
	platform.rawhid_close(0);
	EXPECT_EQ(platform.rawhid_recv(0, buffer, 64, 5), -1) << "a closed entry fails the read";
	EXPECT_EQ(nbsim::openHandleCount(), 0);
}

// ---------------------------------------------------------------------------
// Rescans while the bus misbehaves: whatever fails, nothing stays claimed or
// open without a unit in the list, and a unit not opened is tried again at
// the next rescan, once.

std::atomic<int> rescanNotices[16];

void recordRescanNotice(QV_Device_Notify_Flag code)
{
	if (code >= 0 && code < 16)
		++rescanNotices[code];
}

class Rescan : public RawHidOnFakeBus
{
protected:
	void SetUp() override
	{
		RawHidOnFakeBus::SetUp();
		nbsim::clearRefusals();
		for (auto& n : rescanNotices)
			n = 0;
		platform.configure(0xFFAB, PIDArray, 7, UIDArray, 14, recordRescanNotice);
	}
	void TearDown() override
	{
		nbsim::clearRefusals();
		RawHidOnFakeBus::TearDown();
		EXPECT_EQ(nbsim::claimedInterfaceCount(), 0);
	}
	// One rescan; returns the enumerations it made.
	long rescan()
	{
		const long before = nbsim::enumerationCount();
		platform.updateConnectedDevices();
		return nbsim::enumerationCount() - before;
	}
	std::uint16_t openProductAt(int index)
	{
		auto g = platform.lockDevices();
		const hid_struct* e = platform.deviceAt(index);
		return e && e->open ? e->pid : 0;
	}
	void expectNothingHeld()
	{
		EXPECT_EQ(platform.numDevices, 0);
		EXPECT_EQ(nbsim::openHandleCount(), 0);
		EXPECT_EQ(nbsim::claimedInterfaceCount(), 0);
	}
};

// A rescan counts (open, kernel driver query and detach, claim, descriptor
// read, release, close) and then opens the same way; `skip` picks the count's
// call (0) or the open's (1). The kernel driver is gone after the count's
// detach, so the open neither queries nor detaches it successfully.
struct OpenStep
{
	const char* name;
	nbsim::UsbCall call;
	int skip;
	int error;
};

void PrintTo(const OpenStep& s, std::ostream* os) { *os << s.name; }

class RescanOpenFailure : public Rescan, public ::testing::WithParamInterface<OpenStep>
{};

TEST_P(RescanOpenFailure, ReleasesEverythingAndOpensTheUnitAtTheNextRescan)
{
	const OpenStep& step = GetParam();
	auto unit = plug();
	nbsim::refuse({step.call, step.error, step.skip, 1, {}});

	EXPECT_LE(rescan(), 2) << "one attempt per rescan";
	expectNothingHeld();
	EXPECT_EQ(rescanNotices[kNotifyUnitsAdded], 0);

	EXPECT_EQ(rescan(), 2) << "the unit is counted and opened";
	EXPECT_EQ(platform.numDevices, 1);
	EXPECT_EQ(openProductAt(0), 0x0470);
	EXPECT_EQ(nbsim::openHandleCount(), 1);
	EXPECT_EQ(nbsim::claimedInterfaceCount(), 1);
	EXPECT_EQ(rescanNotices[kNotifyUnitsAdded], 1);
	EXPECT_EQ(rescan(), 1) << "a settled bus is only counted";

	nbsim::unplug(unit);
	rescan();
	expectNothingHeld();
	EXPECT_EQ(rescanNotices[kNotifyUnitsLost], step.skip == 1 ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, RescanOpenFailure,
    ::testing::Values(OpenStep{"OpenInTheCount", nbsim::UsbCall::open, 0, nbsim::kErrNoDevice},
                      OpenStep{"OpenInTheOpen", nbsim::UsbCall::open, 1, nbsim::kErrNoDevice},
                      OpenStep{"DriverQuery", nbsim::UsbCall::getDriver, 0, -EIO},
                      OpenStep{"Detach", nbsim::UsbCall::detachDriver, 0, -EIO},
                      OpenStep{"ClaimInTheCount", nbsim::UsbCall::claim, 0, -EBUSY},
                      OpenStep{"ClaimInTheOpen", nbsim::UsbCall::claim, 1, -EBUSY},
                      OpenStep{"DescriptorInTheCount", nbsim::UsbCall::controlMsg, 0, nbsim::kErrTimeout},
                      OpenStep{"DescriptorInTheOpen", nbsim::UsbCall::controlMsg, 1, -EIO}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rescan, AUnitAnsweringItsClaimedInterfaceWithErrorsIsNeverHeld)
{
	plug();
	nbsim::refuse({nbsim::UsbCall::controlMsg, -EIO, 0, 1000, {}});
	for (int i = 0; i < 5; ++i)
	{
		EXPECT_EQ(rescan(), 1) << "counted as no unit: no reopen storm";
		expectNothingHeld();
	}
	nbsim::clearRefusals();
	rescan();
	EXPECT_EQ(platform.numDevices, 1);
}

TEST_F(Rescan, AUnitVanishingBetweenClaimAndDescriptorReadLeavesNothingBehind)
{
	auto unit = plug();
	nbsim::refuse({nbsim::UsbCall::controlMsg, nbsim::kErrNoDevice, 1, 1, [unit] { nbsim::unplug(unit); }});
	rescan();
	expectNothingHeld();
	EXPECT_EQ(rescan(), 1);
	expectNothingHeld();

	plug();
	rescan();
	EXPECT_EQ(platform.numDevices, 1);
}

// The unit comes back as another product (a new housing colour after an
// update) before the read phase has noticed it leave: the count is the same,
// the unit is not.
TEST_F(Rescan, AUnitReturningWithAnotherProductIdIsOpenedAfresh)
{
	SimUnitConfig blue;
	blue.colour = 1;
	auto unit = plug(blue);
	rescan();
	ASSERT_EQ(openProductAt(0), 0x0471);

	nbsim::unplug(unit);
	SimUnitConfig green;
	green.colour = 2;
	plug(green);
	rescan();
	EXPECT_EQ(platform.numDevices, 1);
	EXPECT_EQ(openProductAt(0), 0x0472);
	EXPECT_EQ(nbsim::openHandleCount(), 1);
	EXPECT_EQ(nbsim::claimedInterfaceCount(), 1);
	EXPECT_EQ(rescanNotices[kNotifyUnitsAdded], 2);
}

// A rebooting unit leaves; the rescan counts an empty bus, and the rebooted
// unit appears before the open walks it again. It is opened and announced as
// the rebooted unit, or the update would wait for it for ever.
TEST_F(Rescan, ARebootedUnitAppearingBetweenCountAndOpenIsAnnounced)
{
	auto unit = plug();
	SimUnitConfig foreign; // examined at every count, never matched
	foreign.usage = 0x200;
	plug(foreign);
	rescan();
	ASSERT_EQ(platform.numDevices, 1);

	platform.expectingReboot = true;
	platform.rebootedUsage = unit->usage();
	nbsim::unplug(unit);
	nbsim::refuse({nbsim::UsbCall::controlMsg, 0, 0, 1, [] { nbsim::plug(SimUnit::create()); }});
	rescan();
	EXPECT_EQ(platform.numDevices, 1);
	EXPECT_EQ(rescanNotices[kNotifyRebootedUnitsAppeared], 1);
	EXPECT_FALSE(platform.expectingReboot);
	EXPECT_EQ(rescan(), 1) << "and then left alone";
	EXPECT_EQ(nbsim::openHandleCount(), 1);
}

// A rebuild asked for (a firmware run ended without its unit) reopens the
// units and tells the count although it did not change, once; a list with a
// unit gone from it is told too, so that the host stops showing that unit.
TEST_F(Rescan, ARequestedRebuildIsToldEvenWithTheSameCount)
{
	auto unit = plug();
	rescan();
	ASSERT_EQ(platform.numDevices, 1);
	const auto generation = platform.listGeneration.load();

	platform.rebuildRequested = true;
	EXPECT_GT(rescan(), 1) << "counted and opened again";
	EXPECT_EQ(platform.numDevices, 1);
	EXPECT_EQ(rescanNotices[kNotifyUnitsLost], 1);
	EXPECT_GT(platform.listGeneration.load(), generation);
	EXPECT_FALSE(platform.rebuildRequested);
	EXPECT_EQ(rescan(), 1) << "and then left alone";
	EXPECT_EQ(rescanNotices[kNotifyUnitsLost], 1);

	// The unit left while a reboot was awaited: nobody told the host.
	platform.expectingReboot = true;
	nbsim::unplug(unit);
	platform.rawhid_close(0);
	platform.numDevices = 0;
	platform.expectingReboot = false;
	EXPECT_EQ(rescan(), 1);
	EXPECT_EQ(rescanNotices[kNotifyUnitsLost], 1);
	platform.rebuildRequested = true;
	rescan();
	EXPECT_EQ(rescanNotices[kNotifyUnitsLost], 2);
	expectNothingHeld();
}

} // namespace
