// The firmware page's decisions without views: model tables, the version
// comparison, image paths, the status of each state and the apply steps.
#include "app/pages/FirmwareRules.h"

#include "core/firmware/FirmwareImages.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace firmware_rules;

namespace {

// The casts let the cases use plain ints, which braces would otherwise reject as narrowing.
versionInfo v(int a, int b, int c, int d)
{
	return versionInfo{{}, int8_t(a), int8_t(b), int8_t(c), int8_t(d)};
}

TEST(FirmwareRules, ModelTablesBothWays)
{
	// Indexed by usage minus 512. The numbers do not simply count up: usage 518 has 6 and 519 has
	// 5, so neither direction can be replaced by a subtraction.
	const int numbers[] = {0, 0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12};
	const char* codes[] = {"OX",    "OX",  "OXQ",    "OXIO", "OXQ2",     "OX2",    "OXQB",
	                       "OXIOB", "OXB", "OXIOB4", "OXB2", "OXIOB4R2", "OXB2R2", "OXQBR2"};
	for (int type = 512; type <= 525; ++type)
	{
		SCOPED_TRACE(type);
		EXPECT_EQ(modelNumberOfType(type), numbers[type - 512]);
		// The header value 0x0F holds 15, a number no row has, so the right code can only have
		// come from the usage.
		EXPECT_STREQ(modelCodeOf(type, 0x0F), codes[type - 512]);
		// Usages 512 and 513 share number 0, and the way back gives 513, so 512 has no round trip.
		if (type != 512)
		{
			EXPECT_EQ(typeOfModelNumber(numbers[type - 512]), type);
		}
	}
	EXPECT_EQ(typeOfModelNumber(5), 519);
	EXPECT_EQ(typeOfModelNumber(6), 518);
	// The two directions signal an unknown value differently: 0 for a usage, -1 for a model
	// number, since 0 is a real model number.
	EXPECT_EQ(typeOfModelNumber(13), 0);
	EXPECT_EQ(modelNumberOfType(526), -1);
	// Not a known usage: the header's model number names the model.
	EXPECT_STREQ(modelCodeOf(0, 0x32), "OXIO");
	// The low four bits are 13, one past the last model number, 12.
	EXPECT_STREQ(modelCodeOf(0, 0x0D), "UNKNOWN");
}

// A recovery code of -1 means there is none; 0 is already a code.
struct VersionCase
{
	int type;
	versionInfo installed;
	int recoveryCode;
	PageState state;
};

TEST(FirmwareRules, VersionComparison)
{
	const VersionCase cases[] = {
	    {517, v(2, 5, 9, 9), -1, PageState::NeedsUpdate},
	    {517, v(3, 0, 0, 0), -1, PageState::NeedsUpdate},    // major not 2
	    {517, v(2, -128, 0, 0), -1, PageState::NeedsUpdate}, // signed bytes
	    {517, v(2, 6, 0, 0), -1, PageState::UpdateAvailable},
	    {517, v(2, 9, 5, 17), -1, PageState::UpToDate},
	    {517, v(2, 9, 5, 18), -1, PageState::Higher},
	    {517, v(2, 9, 5, 16), -1, PageState::UpdateAvailable},
	    {517, v(2, 9, 5, -1), -1, PageState::UpdateAvailable}, // build 255 is -1
	    {513, v(2, 9, 1, 6), -1, PageState::UpToDate},
	    {514, v(2, 9, 1, 5), -1, PageState::UpdateAvailable},
	    {512, v(2, 9, 5, 17), -1, PageState::Higher},
	    {517, v(2, 9, 5, 17), 0x12, PageState::Incorrect},
	    {517, v(1, 0, 0, 0), 0, PageState::Incorrect},
	};
	for (const VersionCase& c : cases)
	{
		// The version parts are int8_t and would print as characters without the casts.
		SCOPED_TRACE(testing::Message()
		             << c.type << " " << int(c.installed.major) << "." << int(c.installed.minor) << "."
		             << int(c.installed.patch) << "." << int(c.installed.build));
		EXPECT_EQ(compareVersions(c.installed, latestFor(c.type), c.recoveryCode), c.state);
	}
}

TEST(FirmwareRules, ImagePaths)
{
	// With two folders given, each path expected below is built on the first.
	const std::vector<std::string> folders = {"/m/firmware", "/p/firmware"};
	EXPECT_EQ(imagePathFor(513, 4, folders), "/m/firmware/OX/WHITE.hex");
	EXPECT_EQ(imagePathFor(515, 3, folders), "/m/firmware/OXIO/RED.hex");
	// A colour of -1 falls back to RED, the same file as colour 3.
	EXPECT_EQ(imagePathFor(514, -1, folders), "/m/firmware/OXQ/RED.hex");
	EXPECT_EQ(imagePathFor(513, colourOfProductId(0x0486), folders), "/m/firmware/OX/RED.hex");
	// No file name: a folder, never a file.
	EXPECT_EQ(imagePathFor(513, 7, folders), "/m/firmware/OX/");
	// Without a known model the path stops at the folder itself, whatever the colour.
	EXPECT_EQ(imagePathFor(0, 0, folders), "/m/firmware/");
	EXPECT_EQ(imagePathFor(600, 0, folders), "/m/firmware/");
	// With no folder to search the path is empty, which imagePresent must then refuse.
	EXPECT_EQ(imagePathFor(515, 0, {}), "");
	EXPECT_FALSE(imagePresent("/m/firmware/OX/"));
	EXPECT_FALSE(imagePresent(""));
	// The root directory exists, so a bare existence check would wrongly accept it.
	EXPECT_FALSE(imagePresent("/"));
}

// One row of input and expected outcome. A null caption means the outcome sets none, and the
// trailing flags default to false, so a row spells them out only when it expects a follow-up.
struct StatusCase
{
	const char* name;
	StatusInput in;
	PageState state;
	const char* status;
	const char* caption;
	Show update;
	Timer timer;
	bool startUpdate = false;
	bool testResults = false;
	bool applyAfter = false;
};

// The baseline has its image present, because a missing image would decide the state before the
// version is looked at.
StatusInput input(int type, versionInfo installed, int recoveryCode = -1)
{
	StatusInput in;
	in.type = type;
	in.installed = installed;
	in.recoveryCode = recoveryCode;
	in.imageFound = true;
	return in;
}

// Works on a copy, so a shared input such as the one for the missing image can be varied by
// several rows.
template <typename F>
StatusInput with(StatusInput in, F change)
{
	change(in);
	return in;
}

TEST(FirmwareRules, StatusOfEachState)
{
	// Build 16 would otherwise count as an available update, so this shows that the missing image
	// wins.
	const auto missing = with(input(515, v(2, 9, 5, 16)), [](StatusInput& i) { i.imageFound = false; });
	const auto automatic = [](StatusInput& i) { i.autoUpdate = true; };
	// Rows come in groups that change one condition at a time. The automatic setting starts an
	// update only in the available state. In the incorrect state it leaves the timer alone
	// instead, and usage 523 also asks for the apply step. Up to date releases the timer in each
	// variant, and only the button differs: hidden, shown when experimental, untouched for an
	// administrator.
	const StatusCase cases[] = {
	    {"missing", missing, PageState::Missing, "No firmware image is installed for this unit.", nullptr,
	     Show::Keep, Timer::Released},
	    {"missing in recovery", with(missing, [](StatusInput& i) { i.recovery = true; }), PageState::Missing,
	     "Select device type on the left.", nullptr, Show::Keep, Timer::Released},
	    {"needs update", input(517, v(2, 5, 9, 9)), PageState::NeedsUpdate,
	     "The firmware for this device needs to be updated.", nullptr, Show::Shown, Timer::Started},
	    {"higher", input(517, v(2, 9, 5, 18)), PageState::Higher,
	     "The firmware for this device higher than the installed firmware.", "Downgrade", Show::Shown,
	     Timer::Started},
	    {"available", input(517, v(2, 9, 5, 16)), PageState::UpdateAvailable,
	     "A firmware update for this device is available.", nullptr, Show::Shown, Timer::Started},
	    {"available, automatic", with(input(517, v(2, 9, 5, 16)), automatic), PageState::UpdateAvailable,
	     "A firmware update for this device is available.", nullptr, Show::Shown, Timer::Started, true},
	    {"available, automatic, loader running",
	     with(input(517, v(2, 9, 5, 16)),
	          [](StatusInput& i) {
		          i.autoUpdate = true;
		          // A loader already running holds back the automatic start; status, button and
		          // timer stay as in the row before.
		          i.loaderRunning = true;
	          }),
	     PageState::UpdateAvailable, "A firmware update for this device is available.", nullptr, Show::Shown,
	     Timer::Started},
	    {"up to date", input(517, v(2, 9, 5, 17)), PageState::UpToDate,
	     "The firmware for this device is up to date.", nullptr, Show::Hidden, Timer::Released},
	    {"up to date, experimental",
	     with(input(517, v(2, 9, 5, 17)), [](StatusInput& i) { i.experimental = true; }), PageState::UpToDate,
	     "The firmware for this device is up to date.", nullptr, Show::Shown, Timer::Released},
	    {"up to date, administrator",
	     with(input(517, v(2, 9, 5, 17)), [](StatusInput& i) { i.admin = true; }), PageState::UpToDate,
	     "The firmware for this device is up to date.", nullptr, Show::Keep, Timer::Released},
	    {"incorrect", input(517, v(2, 9, 5, 17), 4), PageState::Incorrect,
	     "Incorrect firmware is installed on this device.", "Repair", Show::Shown, Timer::Started},
	    {"incorrect, administrator",
	     with(input(517, v(2, 9, 5, 17), 4), [](StatusInput& i) { i.admin = true; }), PageState::Incorrect,
	     "Incorrect firmware is installed on this device.", "Repair", Show::Shown, Timer::Started, false,
	     true},
	    {"incorrect, automatic", with(input(517, v(2, 9, 5, 17), 4), automatic), PageState::Incorrect,
	     "Incorrect firmware is installed on this device.", "Repair", Show::Shown, Timer::Keep},
	    {"incorrect, automatic, 523", with(input(523, v(2, 9, 5, 17), 10), automatic), PageState::Incorrect,
	     "Incorrect firmware is installed on this device.", "Repair", Show::Shown, Timer::Keep, false, false,
	     true},
	};
	for (const StatusCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		const StatusOutcome out = decideStatus(c.in);
		EXPECT_EQ(out.state, c.state);
		EXPECT_EQ(out.status, c.status);
		// A null caption is compared as an empty string, because EXPECT_STREQ treats null and ""
		// as different.
		EXPECT_STREQ(out.caption ? out.caption : "", c.caption ? c.caption : "");
		EXPECT_EQ(out.update, c.update);
		EXPECT_EQ(out.timer, c.timer);
		EXPECT_EQ(out.startUpdate, c.startUpdate);
		EXPECT_EQ(out.testResults, c.testResults);
		EXPECT_EQ(out.applyAfter, c.applyAfter);
	}
}

TEST(FirmwareRules, ColourChoiceShownAbove2819)
{
	EXPECT_EQ(decideStatus(input(517, v(2, 8, 1, 9))).colourChooser, Show::Hidden);
	EXPECT_EQ(decideStatus(input(517, v(2, 8, 1, 10))).colourChooser, Show::Shown);
	EXPECT_EQ(decideStatus(input(517, v(2, 5, 0, 0))).colourChooser, Show::Hidden);
	EXPECT_TRUE(decideStatus(input(517, v(2, 5, 0, 0))).hideKeyboardCheck);
}

// The pending and current values are header bytes 2 and 3: model and colour in the first, flags in
// the second. The plan follows from how the pairs differ.
struct ApplyCase
{
	const char* name;
	uint8_t pending2, pending3, current2, current3;
	int usage;
	std::vector<Command> commands;
	bool takeColour, reportUpdate, reportReconnect;
};

TEST(FirmwareRules, ApplySteps)
{
	// Colours travel as a fraction of 65535. A pending byte of 0x32 against a current 0x02 differs
	// only in its upper four bits, which give colour 3.
	const float colour3 = 3.f / 65535.f;
	// Changed flags send 99 with bit 7 as 128 or 0, then 98 with bit 0 as 1 or 0: pending 0x80
	// gives 128 and 0, pending 0x01 gives 0 and 1. A changed colour follows as command 100 on
	// usage 517, but on 514 it calls for an update instead. With no difference at all the plan is
	// also an update. A reconnect is expected in just those rows that send commands.
	const ApplyCase cases[] = {
	    {"partial interface",
	     0x02,
	     0x80,
	     0x02,
	     0x00,
	     515,
	     {{99, 128.f, 0}, {98, 0.f, 0}},
	     false,
	     false,
	     true},
	    {"MIDI only", 0x02, 0x01, 0x02, 0x80, 515, {{99, 0.f, 0}, {98, 1.f, 0}}, false, false, true},
	    {"colour, newer model", 0x32, 0x00, 0x02, 0x00, 517, {{100, colour3, 7}}, false, false, true},
	    {"colour and flags, newer model",
	     0x32,
	     0x01,
	     0x02,
	     0x00,
	     517,
	     {{99, 0.f, 0}, {98, 1.f, 0}, {100, colour3, 7}},
	     false,
	     false,
	     true},
	    {"colour, first models: an update", 0x31, 0x00, 0x01, 0x00, 514, {}, true, true, false},
	    {"colour and flags, first models",
	     0x31,
	     0x01,
	     0x01,
	     0x00,
	     514,
	     {{99, 0.f, 0}, {98, 1.f, 0}},
	     true,
	     true,
	     true},
	    {"nothing pending: an update", 0x02, 0x00, 0x02, 0x00, 515, {}, true, true, false},
	    {"no unit", 0x02, 0x00, 0x02, 0x00, 0, {}, true, true, false},
	};
	for (const ApplyCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The 7 passed last comes back as the third value of command 100, while 99 and 98 carry 0
		// there.
		const ApplyPlan plan = planApply(c.pending2, c.pending3, c.current2, c.current3, c.usage, 7);
		// The vectors are compared in order, so the flag commands must precede the colour.
		EXPECT_EQ(plan.commands, c.commands);
		EXPECT_EQ(plan.takeColour, c.takeColour);
		EXPECT_EQ(plan.reportUpdate, c.reportUpdate);
		EXPECT_EQ(plan.reportReconnect, c.reportReconnect);
	}
}

TEST(FirmwareRules, ClassComplianceChoice)
{
	// Newer models: bit 0 MIDI only, else bit 7 partial, else full.
	EXPECT_EQ(complianceChoice(0x00, 515), 0);
	EXPECT_EQ(complianceChoice(0x80, 515), 1);
	// With both bits set, bit 0 wins.
	EXPECT_EQ(complianceChoice(0x81, 515), 2);
	// First models have no keyboard interface: partial whenever bit 0 is clear.
	EXPECT_EQ(complianceChoice(0x00, 514), 1);
	// Bit 7 makes no difference on these models: 0x00 and 0x80 both give 1, and choice 0 does not
	// occur.
	EXPECT_EQ(complianceChoice(0x80, 513), 1);
	EXPECT_EQ(complianceChoice(0x01, 514), 2);
	// Other bits stay.
	EXPECT_EQ(withCompliance(0x7E, 1), 0xFE);
	// Choice 0 clears bits 7 and 0 together, taking 0xFF to 0x7E.
	EXPECT_EQ(withCompliance(0xFF, 0), 0x7E);
	// Choice 2 clears bit 7 as well as setting bit 0, so 0x80 becomes 0x01 and not 0x81.
	EXPECT_EQ(withCompliance(0x80, 2), 0x01);
}

} // namespace
