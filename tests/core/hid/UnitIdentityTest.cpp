// Firmware version comparison, version texts and packed identity bytes.
#include "core/hid/UnitIdentity.h"
#include "core/hid/RawHid.h"
#include "tests/core/hid/HidTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Tests of firmware version handling, each starting from known values. The comparison, version
// text and up-to-date tests work on the shared `ver`, so this helper stores the version they need
// before they call the code under test. The tests of makeVerInfo, the usage lookup and the packed
// bytes pass their input directly. The last test also plugs in a simulated unit and opens it,
// because the latest version it compares with depends on which unit is open.
void setVer(int major, int minor, int patch, int build)
{
	// Value-initialised so that the reserved bytes are zero in the stored record too.
	versionInfo v{};
	v.major = static_cast<std::int8_t>(major);
	v.minor = static_cast<std::int8_t>(minor);
	v.patch = static_cast<std::int8_t>(patch);
	v.build = static_cast<std::int8_t>(build);
	ver.store(v);
}

struct QualifyCase
{
	int a, b, c, d;
	bool expected;
};

class QualifyAgainst2930 : public ::testing::TestWithParam<QualifyCase>
{};

TEST_P(QualifyAgainst2930, ComparesFieldByFieldAndMinusOneEnds)
{
	setVer(2, 9, 3, 0);
	const QualifyCase& q = GetParam();
	EXPECT_EQ(qualify(q.a, q.b, q.c, q.d), q.expected) << q.a << "." << q.b << "." << q.c << "." << q.d;
}

INSTANTIATE_TEST_SUITE_P(Cases, QualifyAgainst2930,
                         ::testing::Values(QualifyCase{2, 9, 3, -1, true}, QualifyCase{2, 9, 4, -1, false},
                                           QualifyCase{2, 8, 99, 99, true}, QualifyCase{3, -1, -1, -1, false},
                                           QualifyCase{2, 9, 3, 0, true}, QualifyCase{2, 9, 3, 1, false},
                                           QualifyCase{2, -1, 50, 50, true},
                                           QualifyCase{-1, 50, 50, 50, true},
                                           QualifyCase{1, 99, 99, 99, true},
                                           QualifyCase{2, 10, 0, 0, false}));

TEST(UnitIdentity, SignedVersionBytesCompareAsSigned)
{
	setVer(2, -1, 0, 0); // a minor of 0xFF is -1, older than 0
	// Read as unsigned, the stored minor would be 255 and qualify would return true.
	EXPECT_FALSE(qualify(2, 0, -1, -1));
}

TEST(UnitIdentity, VersionTexts)
{
	char text[64];
	getLastestFirmVerString(text, 0x202, sizeof text);
	EXPECT_STREQ(text, "Latest Firmware: 2.9.1.6");
	getLastestFirmVerString(text, 0x203, sizeof text);
	EXPECT_STREQ(text, "Latest Firmware: 2.9.5.17");
	getLastestFirmVerString(text, 0x20E, sizeof text);
	EXPECT_STREQ(text, "Latest Firmware: 0.0.0.0");

	setVer(2, 9, 5, 17);
	getFirmVerString(text, false, sizeof text);
	EXPECT_STREQ(text, "Firmware 2.9.5.17");
	getFirmVerString(text, true, sizeof text);
	EXPECT_STREQ(text, "2.9.5.17");
	getFirmVerString(text, false, 5);
	EXPECT_STREQ(text, "Firm") << "at most len - 1 characters, terminated";

	getSoftVersionString(text, sizeof text);
	EXPECT_STREQ(text, "Version: 2.9.5 build 17");
	// Neither call has a result to check; the test only requires that a null buffer and a zero
	// length return normally.
	getSoftVersionString(nullptr, 10);
	getSoftVersionString(text, 0);
}

TEST(UnitIdentity, MakeVerInfoAndLatestByUsage)
{
	// One byte per field, highest first: 02, 09, 01, 06.
	const versionInfo v = makeVerInfo(0x02090106);
	EXPECT_EQ(v.major, 2);
	EXPECT_EQ(v.minor, 9);
	EXPECT_EQ(v.patch, 1);
	EXPECT_EQ(v.build, 6);
	EXPECT_EQ(v.reserved[0] | v.reserved[1] | v.reserved[2] | v.reserved[3], 0);
	EXPECT_EQ(getVersionInfoFromUsage(0x200).build, 6);
	EXPECT_EQ(getVersionInfoFromUsage(0x20D).build, 17);
	EXPECT_EQ(getVersionInfoFromUsage(0x1FF).major, 0);
}

TEST(UnitIdentity, PackedBytes)
{
	// Only the low four bits of the second argument are kept: 0x25 gives 5, placed under 3 shifted
	// up by four, hence 0x35.
	EXPECT_EQ(buildAppID(3, 0x25), 0x35);
	EXPECT_EQ(getAppFromAppID(0x35), 3);
	EXPECT_EQ(getDeviceFromAppID(0x35), 5);
	EXPECT_EQ(getTypeFromTypeColor(0x4A), 0x0A);
	EXPECT_EQ(getColorFromTypeColor(0x4A), 4);
}

TEST(UnitIdentity, FirmwareIsUpToDateComparesWithTheOpenUnitsLatest)
{
	setHidTraceEnabled(false);
	nbsim::unplugAll();
	setVer(0, 0, 0, 0);
	EXPECT_TRUE(firmwareIsUpToDate(0)) << "no unit: compared with 0.0.0.0";
	EXPECT_TRUE(firmwareIsUpToDate(9));

	nbsim::SimUnitConfig config;
	config.modelType = 2; // usage 0x203: latest 2.9.5.17
	nbsim::plug(nbsim::SimUnit::create(config));
	HID_Platform& hid = HID_Platform::Get();
	{
		// The block ends the guard's life, so the lock is released before the worker is stopped
		// and joined below.
		auto g = hid.lockDevices();
		ASSERT_EQ(rawhid_open(&hid, PIDArray, 7, 0xFFAB, UIDArray, 14), 1);
	}
	// One build below the unit's latest, so only the last field can make the answer false.
	setVer(2, 9, 5, 16);
	EXPECT_FALSE(firmwareIsUpToDate(0));
	setVer(2, 9, 5, 17);
	EXPECT_TRUE(firmwareIsUpToDate(0));
	hid.stopWorkerAndJoin(); // closes the units
	nbsim::unplugAll();
	EXPECT_EQ(nbsim::openHandleCount(), 0);
}

} // namespace
