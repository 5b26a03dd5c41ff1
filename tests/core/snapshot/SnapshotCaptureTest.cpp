// Capture of a unit's memory reports into snapshot files, driven by scripted
// report sequences (no worker thread): exact files per family, the reports
// that arrive out of order or out of range, the time-out, failed saves and
// names that must not leave the snapshot folder.
#include "tests/core/snapshot/SnapshotTestSupport.h"

#include "core/hid/HidNotify.h"
#include "core/link/ReportCodes.h"
#include "tests/core/PermissionOverride.h"
#include "tests/core/TempHome.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sys/stat.h>

namespace {

using namespace snaptest;

// A recognisable image of a family with the given header.
std::vector<std::uint8_t> patternImage(int family, const OndixDevMem& h)
{
	std::vector<std::uint8_t> image(imageSize(family));
	for (std::size_t i = 0; i < image.size(); ++i)
		image[i] = static_cast<std::uint8_t>(i * 7 + 3);
	std::memcpy(image.data(), &h, 8);
	return image;
}

packetBuf report(std::uint8_t code, int b1 = 0, int b3 = 0)
{
	packetBuf r{};
	r.data[0] = code;
	r.data[1] = static_cast<std::uint8_t>(b1);
	r.data[3] = static_cast<std::uint8_t>(b3);
	return r;
}

// A report offered to the capture as the drain offers it.
bool offer(int device, const packetBuf& r) { return handleCapturePreset(device, r); }

// The memory dump a unit sends on command 96: header, per jack its per-jack
// bytes and four pages, then the global block.
std::vector<packetBuf> dump(int family, const std::vector<std::uint8_t>& image)
{
	std::vector<packetBuf> out;
	packetBuf h = report(0x82);
	std::memcpy(h.data + 4, image.data(), 8);
	out.push_back(h);
	for (int j = 0; j < jackCount(family); ++j)
	{
		packetBuf perJack = report(0x8E, j);
		std::memcpy(perJack.data + 4, image.data() + jackBlockOffset(family, j), 8);
		out.push_back(perJack);
		for (int p = 0; p < 4; ++p)
		{
			packetBuf page = report(0x80, j, p);
			std::memcpy(page.data + 4, image.data() + pageOffset(family, j, p), 48);
			out.push_back(page);
		}
	}
	packetBuf global = report(0x86);
	std::memcpy(global.data + 4, image.data() + globalBlockOffset(family), 52);
	out.push_back(global);
	return out;
}

class Capture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		hidtest::resetSharedState();
		resetSnapshotState();
		removeAllSnapshots();
		setSnapshotPageListener(&page);
		oxuf.curDevice = 0;
		publishUnitKeys({"unit 0"});
	}
	void TearDown() override
	{
		publishUnitKeys({});
		resetSnapshotState();
		hidtest::resetSharedState();
		curDevMem.store(OndixDevMem{});
	}

	// Arms a capture of a unit with this header, as the snapshot page does.
	void arm(const OndixDevMem& unit, const char* name)
	{
		curDevMem.store(unit);
		std::snprintf(presetSaveFilename, sizeof presetSaveFilename, "%s", name);
		beginCapture(SnapshotUnit::current());
	}
	// Feeds reports of unit 0 until the capture ends; returns how many were fed.
	std::size_t feed(const std::vector<packetBuf>& reports)
	{
		std::size_t n = 0;
		for (packetBuf r : reports)
		{
			if (!captureSettings)
				break;
			EXPECT_TRUE(offer(0, r)) << "report " << n << " code " << int(r.data[0]);
			++n;
		}
		return n;
	}
	std::vector<std::uint8_t> fileOf(int family, const char* name)
	{
		return readFile(snapshotRoot() / familyFolderName(family) / name);
	}
	static std::size_t filesIn(const fs::path& folder)
	{
		std::error_code ec;
		return fs::exists(folder, ec) ? static_cast<std::size_t>(std::distance(fs::directory_iterator(folder),
		                                                                       fs::directory_iterator()))
		                              : 0;
	}

	RecordingPage page;
};

struct FamilyCase
{
	const char* name;
	int type, layout;
	bool globalCaptured;     // the capture waits for the global block
	std::size_t reportsUsed; // reports of the dump taken before the file is written
};

class CaptureFamily : public Capture, public ::testing::WithParamInterface<FamilyCase>
{};

TEST_P(CaptureFamily, WritesTheExactImage)
{
	const FamilyCase& c = GetParam();
	const int family = familyOfType(c.type);
	const OndixDevMem h = header(c.type, c.layout, 0x48);
	const std::vector<std::uint8_t> unitImage = patternImage(family, h);
	// The holder's global block before the capture: what a file keeps when
	// the unit's global block is not part of its snapshot.
	std::vector<std::uint8_t> expected = unitImage;
	if (!c.globalCaptured)
		std::copy_n(presetHandler.imageOf(family) + globalBlockOffset(family), 52,
		            expected.begin() + globalBlockOffset(family));

	arm(h, "Live set");
	EXPECT_EQ(hidtest::drainOutq().at(0).report[0], 96);
	const auto reports = dump(family, unitImage);
	EXPECT_EQ(feed(reports), c.reportsUsed);
	EXPECT_EQ(captureSettings, 0);
	EXPECT_EQ(fileOf(family, "Live set.oxp"), expected);
	EXPECT_EQ(page.results, std::vector<bool>{true});
	EXPECT_EQ(oxuf.nameDialogRequest, 0);
	EXPECT_EQ(presetHandler.headerSeen | presetHandler.globalSeen | presetHandler.jackMask, 0);
	EXPECT_STREQ(presetSaveFilename, "Live set") << "the name is kept";

	// The capture is over: the rest of the dump reaches the editor.
	for (std::size_t i = c.reportsUsed; i < reports.size(); ++i)
	{
		packetBuf r = reports[i];
		EXPECT_FALSE(offer(0, r));
	}
}

INSTANTIATE_TEST_SUITE_P(
    Models, CaptureFamily,
    ::testing::Values(FamilyCase{"OX", 0, 13, false, 6}, FamilyCase{"OX2_layout10", 4, 10, false, 6},
                      FamilyCase{"OX2_layout11", 4, 11, true, 7}, FamilyCase{"OXQ", 1, 13, false, 21},
                      FamilyCase{"OXQ2_layout10", 3, 10, false, 21},
                      FamilyCase{"OXQ2_layout11", 3, 11, true, 22}, FamilyCase{"OXIO", 2, 13, true, 17},
                      FamilyCase{"OXIOB", 5, 9, true, 17}, FamilyCase{"OXIOB4", 8, 13, true, 22},
                      FamilyCase{"OXIOB4R2", 10, 13, true, 22}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Capture, OnlyTheCurrentUnitAndOnlyWhileArmed)
{
	packetBuf position = report(0x01);
	EXPECT_FALSE(offer(0, position)) << "no capture runs";
	arm(header(1, 13), "x");
	EXPECT_FALSE(offer(1, position)) << "another unit";
	EXPECT_TRUE(offer(0, position)) << "the current unit's position reports are taken too";
	EXPECT_EQ(captureSettings, 1);
}

// Reports that arrive before the header go to the unit's own family, even
// when the holder last captured another family.
TEST_F(Capture, ReportsBeforeTheHeaderLandInTheUnitsFamily)
{
	presetHandler.family = kFamilyOXQ;
	const OndixDevMem h = header(2, 13);
	const auto image = patternImage(kFamilyOXIO, h);
	auto reports = dump(kFamilyOXIO, image);
	std::rotate(reports.begin(), reports.begin() + 1, reports.end()); // header last
	arm(h, "early");
	EXPECT_EQ(feed(reports), reports.size());
	EXPECT_EQ(fileOf(kFamilyOXIO, "early.oxp"), image);
}

// A header of another family than the one assumed drops what came before it.
TEST_F(Capture, AHeaderOfAnotherFamilyClearsTheMarks)
{
	arm(header(1, 13), "y"); // the unit is known as an OXQ
	packetBuf page = report(0x80, 0, 0);
	EXPECT_TRUE(offer(0, page));
	EXPECT_EQ(presetHandler.pageMask[0], 1);
	packetBuf h = report(0x82);
	h.data[6] = 2; // but its header names an OXIO
	EXPECT_TRUE(offer(0, h));
	EXPECT_EQ(presetHandler.family, kFamilyOXIO);
	EXPECT_EQ(presetHandler.pageMask[0], 0);
	EXPECT_EQ(presetHandler.headerSeen, 1);
	EXPECT_EQ(captureSettings, 1);
}

// A unit of no known model completes on its header alone.
TEST_F(Capture, UnknownModelCompletesOnTheHeader)
{
	presetHandler.family = kFamilyOXIO;
	arm(header(15, 13), "z");
	packetBuf h = report(0x82);
	h.data[6] = 0x2F;
	EXPECT_TRUE(offer(0, h));
	EXPECT_EQ(captureSettings, 0);
	EXPECT_EQ(readFile(snapshotRoot() / "z.oxp").size(), 660u) << "no family folder for an unknown unit";
}

TEST_F(Capture, IndexesOutsideTheFamilyAreDropped)
{
	const OndixDevMem h = header(2, 13); // OXIO: jacks 0..2
	const auto image = patternImage(kFamilyOXIO, h);
	auto reports = dump(kFamilyOXIO, image);
	std::vector<packetBuf> strays;
	for (auto [code, jack, pageIndex] :
	     {std::tuple{0x80, 3, 0}, std::tuple{0x80, 0, 4}, std::tuple{0x80, 255, 255}, std::tuple{0x8E, 3, 0},
	      std::tuple{0x8E, 200, 0}})
	{
		packetBuf r = report(static_cast<std::uint8_t>(code), jack, pageIndex);
		std::memset(r.data + 4, 0xEE, 52);
		strays.push_back(r);
	}
	reports.insert(reports.begin() + 1, strays.begin(), strays.end());
	const PresetHandler before = presetHandler;
	arm(h, "bounded");
	EXPECT_EQ(feed(reports), reports.size());
	EXPECT_EQ(fileOf(kFamilyOXIO, "bounded.oxp"), image) << "a stray jack bit would keep it from completing";
	for (int f : {kFamilyOX, kFamilyOXQ, kFamilyOXIOB4})
		EXPECT_EQ(std::memcmp(before.imageOf(f), presetHandler.imageOf(f), imageSize(f)), 0) << f;
}

TEST_F(Capture, EndsAfterFiveSecondsWithoutAMemoryReport)
{
	const OndixDevMem h = header(1, 13);
	auto reports = dump(kFamilyOXQ, patternImage(kFamilyOXQ, h));
	arm(h, "never");
	for (int i = 0; i < 10; ++i) // header and the first jack, then silence
		EXPECT_TRUE(offer(0, reports[i]));
	clockNow += 4000000;
	packetBuf position = report(0x01);
	EXPECT_TRUE(offer(0, position)) << "taken, but no progress";
	clockNow += 999999;
	EXPECT_FALSE(checkCaptureTimeout());
	EXPECT_TRUE(offer(0, reports[10])) << "a page restarts the five seconds";
	clockNow += 4999999;
	EXPECT_FALSE(checkCaptureTimeout());
	clockNow += 1;
	EXPECT_TRUE(checkCaptureTimeout());
	EXPECT_EQ(captureSettings, 0);
	EXPECT_EQ(presetHandler.headerSeen | presetHandler.jackMask | presetHandler.pageMask[0], 0);
	EXPECT_EQ(filesIn(snapshotRoot() / "OXQ"), 0u);
	EXPECT_TRUE(page.results.empty()) << "nothing was saved, nothing reported as saved";
	EXPECT_EQ(page.cutShort, std::vector<std::string>{"Save failed: the OXQ's settings did not all arrive"});
	EXPECT_FALSE(offer(0, position)) << "the unit's reports reach the editor again";
}

// Where the outcome goes while no snapshot page exists (the user left it,
// or chose another unit): to the window, once.
TEST_F(Capture, WithoutThePageTheWindowIsTold)
{
	setSnapshotPageListener(nullptr);
	const OndixDevMem h = header(3, 13); // an OXQ2
	arm(h, "cut");
	clockNow += kCaptureTimeoutMicros;
	EXPECT_TRUE(checkCaptureTimeout());
	EXPECT_EQ(takeSnapshotWindowNotice(), "Save failed: the OXQ2's settings did not all arrive");
	EXPECT_EQ(takeSnapshotWindowNotice(), "");

	arm(h, "whole");
	feed(dump(kFamilyOXQ, patternImage(kFamilyOXQ, h)));
	EXPECT_EQ(captureSettings, 0);
	EXPECT_EQ(takeSnapshotWindowNotice(), "Snapshot Saved");
}

// The user chooses another unit while a capture runs: the capture keeps to
// the unit it was armed at, whose reports complete the file in its own
// family's folder, while the other unit's answers to its selection reach
// the editor.
TEST_F(Capture, BelongsToTheUnitItWasArmedAt)
{
	const OndixDevMem oxq2 = header(3, 13), oxio = header(2, 13);
	auto reports = dump(kFamilyOXQ, patternImage(kFamilyOXQ, oxq2));
	arm(oxq2, "Mine");
	for (int i = 0; i < 3; ++i)
		EXPECT_TRUE(offer(0, reports[i]));
	// The switch: the OXIO at index 1 is current, with its header.
	oxuf.curDevice = 1;
	curDevMem.store(oxio);
	packetBuf answer = report(0x82);
	std::memcpy(answer.data + 4, &oxio, 8);
	EXPECT_FALSE(offer(1, answer)) << "the OXIO's header goes to the editor";
	packetBuf memoryPage = report(0x80, 0, 0);
	EXPECT_FALSE(offer(1, memoryPage));
	for (std::size_t i = 3; i < reports.size() && captureSettings; ++i)
	{
		packetBuf r = reports[i];
		EXPECT_TRUE(offer(0, r)) << i;
	}
	EXPECT_EQ(captureSettings, 0);
	EXPECT_EQ(fileOf(kFamilyOXQ, "Mine.oxp"), patternImage(kFamilyOXQ, oxq2));
	EXPECT_EQ(filesIn(snapshotRoot() / "OXIO"), 0u);
	EXPECT_EQ(page.results, std::vector<bool>{true});
}

// A capture armed by setting the flag alone is watched from its first look.
TEST_F(Capture, TimeOutAlsoForACaptureArmedByTheFlag)
{
	curDevMem.store(header(1, 13));
	captureSettings = 1;
	EXPECT_FALSE(checkCaptureTimeout());
	clockNow += kCaptureTimeoutMicros;
	EXPECT_TRUE(checkCaptureTimeout());
	EXPECT_EQ(captureSettings, 0);
}

// The editor tick checks the time-out whether or not a unit is connected.
TEST_F(Capture, TimesOutOnATickWithoutUnits)
{
	installSnapshotHandlers();
	oxuf.editorOpen = 1;
	oxuf.numOpened = 0;
	arm(header(1, 13), "alone");
	handleHIDPackets();
	EXPECT_EQ(captureSettings, 1);
	clockNow += kCaptureTimeoutMicros;
	handleHIDPackets();
	EXPECT_EQ(captureSettings, 0);
	EXPECT_EQ(filesBelow(snapshotRoot()), 0u);
	setCapturePresetHandler(nullptr);
	setPresetLoadingHandler(nullptr);
	setDrainTickHandler(nullptr);
}

// Its unit leaving ends the capture at once, as failed, whatever was taken
// so far; the next reports are not taken.
TEST_F(Capture, ItsUnitLeavingEndsItAsFailed)
{
	const OndixDevMem h = header(1, 13);
	auto reports = dump(kFamilyOXQ, patternImage(kFamilyOXQ, h));
	for (std::size_t taken : {0, 1, 12, 20})
	{ // the 21st report completes it
		SCOPED_TRACE(taken);
		publishUnitKeys({"unit 0"});
		page.results.clear();
		page.cutShort.clear();
		oxuf.nameDialogRequest = -1;
		arm(h, "left");
		for (std::size_t i = 0; i < taken; ++i)
			ASSERT_TRUE(offer(0, reports[i]));
		publishUnitKeys({"unit 1"}); // another unit in its place
		publishUnitListGeneration(unitListGeneration() + 1);
		EXPECT_FALSE(offer(0, reports[taken])) << "the next unit's report reaches the editor";
		EXPECT_EQ(captureSettings, 0);
		EXPECT_TRUE(page.results.empty()) << "no file was tried";
		EXPECT_EQ(page.cutShort,
		          std::vector<std::string>{"Save failed: the OXQ's settings did not all arrive"});
		EXPECT_EQ(oxuf.nameDialogRequest, 0);
		EXPECT_EQ(presetHandler.headerSeen | presetHandler.jackMask | presetHandler.pageMask[0], 0);
		EXPECT_EQ(filesBelow(snapshotRoot()), 0u);
	}
}

// Another unit leaving moves the capture's unit up the list: the capture
// goes on with its reports at the new place and writes the file.
TEST_F(Capture, AnotherUnitLeavingLeavesItWhole)
{
	const OndixDevMem h = header(1, 13);
	auto reports = dump(kFamilyOXQ, patternImage(kFamilyOXQ, h));
	for (std::size_t taken : {0, 1, 12, 20})
	{
		SCOPED_TRACE(taken);
		removeAllSnapshots();
		publishUnitKeys({"unit 9", "unit 0"});
		oxuf.curDevice = 1;
		page.results.clear();
		page.cutShort.clear();
		arm(h, "stayed");
		for (std::size_t i = 0; i < taken; ++i)
			ASSERT_TRUE(offer(1, reports[i]));
		publishUnitKeys({"unit 0"}); // the first unit pulled
		publishUnitListGeneration(unitListGeneration() + 1);
		for (std::size_t i = taken; i < reports.size() && captureSettings; ++i)
			ASSERT_TRUE(offer(0, reports[i])) << "report " << i;
		EXPECT_EQ(captureSettings, 0);
		EXPECT_TRUE(page.cutShort.empty());
		EXPECT_EQ(page.results, std::vector<bool>{true});
		EXPECT_EQ(fileOf(kFamilyOXQ, "stayed.oxp").empty(), false);
	}
}

TEST_F(Capture, AFailedWriteIsReportedAsFailed)
{
	const OndixDevMem h = header(1, 13);
	// A folder stands where the file should go: the rename cannot replace it.
	fs::create_directories(snapshotRoot() / "OXQ" / "blocked.oxp");
	arm(h, "blocked");
	feed(dump(kFamilyOXQ, patternImage(kFamilyOXQ, h)));
	EXPECT_EQ(captureSettings, 0);
	EXPECT_EQ(page.results, std::vector<bool>{false});
	EXPECT_EQ(oxuf.nameDialogRequest, 0);
	EXPECT_EQ(filesIn(snapshotRoot() / "OXQ"), 1u) << "no temporary file is left behind";
	EXPECT_TRUE(fs::is_directory(snapshotRoot() / "OXQ" / "blocked.oxp"));
}

TEST_F(Capture, AnUnwritableFolderIsReportedAsFailed)
{
	// A regular file where the family folder belongs: no file can be made
	// below it, for root neither.
	const OndixDevMem h = header(2, 13);
	fs::create_directories(snapshotRoot());
	writeFile(snapshotRoot() / "OXIO", {1, 2, 3});
	arm(h, "readonly");
	feed(dump(kFamilyOXIO, patternImage(kFamilyOXIO, h)));
	EXPECT_EQ(captureSettings, 0);
	EXPECT_EQ(page.results, std::vector<bool>{false});
	EXPECT_TRUE(fs::is_regular_file(snapshotRoot() / "OXIO"));
	EXPECT_EQ(readFile(snapshotRoot() / "OXIO"), (std::vector<std::uint8_t>{1, 2, 3}));
	EXPECT_EQ(filesBelow(snapshotRoot()), 1u) << "nothing else was written";
}

// A home that exists but cannot be written, with no settings folder in it:
// the page and the log line give the folder's cause, not the file missing
// below it. The log cannot be written either, so its line goes to standard
// error.
TEST_F(Capture, AnUnwritableHomeGivesTheFolderCauseInTheLogLine)
{
	const OndixDevMem h = header(1, 13);
	std::string said, path;
	{
		TempHome home;
		presetPath[0] = '\0'; // the snapshot folder of this home
		ASSERT_EQ(chmod(home.dir().c_str(), 0500), 0);
		{
			nbtest::WithoutPermissionOverride asAUser;
			ASSERT_TRUE(asAUser.dropped());
			::testing::internal::CaptureStderr();
			arm(h, "live");
			feed(dump(kFamilyOXQ, patternImage(kFamilyOXQ, h)));
			said = ::testing::internal::GetCapturedStderr();
		}
		path = home.app() + "/Snapshots/OXQ/live.oxp";
		chmod(home.dir().c_str(), 0700);
		EXPECT_FALSE(fs::exists(home.base()));
	}
	presetPath[0] = '\0';
	EXPECT_EQ(page.saves, std::vector<SnapshotSave>{SnapshotSave::FolderNotWritable});
	EXPECT_NE(said.find("Snapshot not saved: cannot write " + path + " (Permission denied)"),
	          std::string::npos)
	    << said;
}

TEST_F(Capture, OverwritingReplacesTheWholeFile)
{
	const OndixDevMem h = header(0, 13);
	writeFile(snapshotRoot() / "OX" / "again.oxp", std::vector<std::uint8_t>(1000, 0x11));
	arm(h, "again.oxp");
	feed(dump(kFamilyOX, patternImage(kFamilyOX, h)));
	EXPECT_EQ(page.results, std::vector<bool>{true});
	EXPECT_EQ(fileOf(kFamilyOX, "again.oxp").size(), 260u);
	EXPECT_EQ(filesIn(snapshotRoot() / "OX"), 1u);
}

const std::string longName(250, 'n');
const char* const kLongName = longName.c_str();

struct NameCase
{
	const char* typed;
	const char* file; // null: refused
};

class CaptureName : public Capture, public ::testing::WithParamInterface<NameCase>
{};

TEST_P(CaptureName, StaysInsideTheFamilyFolder)
{
	const NameCase& c = GetParam();
	const OndixDevMem h = header(0, 13);
	arm(h, c.typed);
	feed(dump(kFamilyOX, patternImage(kFamilyOX, h)));
	EXPECT_EQ(captureSettings, 0);
	if (c.file)
	{
		EXPECT_EQ(page.results, std::vector<bool>{true});
		EXPECT_EQ(fileOf(kFamilyOX, c.file).size(), 260u);
		EXPECT_EQ(filesIn(snapshotRoot() / "OX"), 1u);
	}
	else
	{
		EXPECT_EQ(page.results, std::vector<bool>{false});
		EXPECT_EQ(filesIn(snapshotRoot() / "OX"), 0u);
		EXPECT_EQ(filesIn(snapshotRoot()), 1u) << "only the family folder";
		EXPECT_EQ(filesIn(snapshotRoot().parent_path()), 1u) << "nothing beside the snapshot root";
	}
}

INSTANTIATE_TEST_SUITE_P(Names, CaptureName,
                         ::testing::Values(NameCase{"Live set", "Live set.oxp"},
                                           NameCase{"Live set.oxp", "Live set.oxp"},
                                           NameCase{"take.oxp.old", "take.oxp.old.oxp"},
                                           NameCase{"..", nullptr}, NameCase{".", nullptr},
                                           NameCase{"../escape", nullptr},
                                           NameCase{"../../MIDI_ONDIX/x", nullptr},
                                           NameCase{"sub/dir", nullptr}, NameCase{"/tmp/abs", nullptr},
                                           // Too long for a path: refused rather than cut short.
                                           NameCase{kLongName, nullptr}));

TEST_F(Capture, WithoutANameTheLocalTimeNamesTheFile)
{
	const OndixDevMem h = header(0, 13);
	arm(h, "");
	feed(dump(kFamilyOX, patternImage(kFamilyOX, h)));
	ASSERT_EQ(filesIn(snapshotRoot() / "OX"), 1u);
	const std::string name = fs::directory_iterator(snapshotRoot() / "OX")->path().filename();
	// YYYYmmdd_HHMMSS.oxp
	ASSERT_EQ(name.size(), 19u) << name;
	for (std::size_t i = 0; i < 15; ++i)
		EXPECT_TRUE(i == 8 ? name[i] == '_' : std::isdigit(static_cast<unsigned char>(name[i]))) << name;
	EXPECT_EQ(name.substr(15), ".oxp");
	EXPECT_EQ(name.substr(0, 2), "20");
}

TEST(SnapshotPath, ExtensionDependsOnTheNameNotTheFolder)
{
	char path[260];
	ASSERT_TRUE(composeSnapshotFilePath(path, sizeof path, "/x/set.oxp.d", "b"));
	EXPECT_STREQ(path, "/x/set.oxp.d/b.oxp");
	EXPECT_FALSE(composeSnapshotFilePath(path, 13, "/x", "abcdef"));
	EXPECT_STREQ(path, "") << "too long: nothing half-built";
	EXPECT_TRUE(composeSnapshotFilePath(path, 13, "/x", "abcde"));
	EXPECT_STREQ(path, "/x/abcde.oxp");
}

TEST(SnapshotPath, FamilyFoldersAreCreated)
{
	hidtest::resetSharedState();
	for (auto [type, folder] :
	     {std::pair{0, "OX"}, std::pair{6, "OXQ"}, std::pair{5, "OXIO"}, std::pair{10, "OXIOB4"}})
	{
		curDevMem.store(header(type, 13));
		char dst[260];
		ASSERT_TRUE(getSnapshotPath(dst, -1, sizeof dst));
		EXPECT_EQ(fs::path(dst), snapshotRoot() / folder);
		EXPECT_TRUE(fs::is_directory(dst));
	}
	// Removed while the program runs, by the user or another program: the
	// next call creates the folder again, the family's alone or both levels.
	for (const bool wholeRoot : {false, true})
	{
		curDevMem.store(header(6, 13));
		char dst[260];
		ASSERT_TRUE(getSnapshotPath(dst, -1, sizeof dst));
		fs::remove_all(wholeRoot ? snapshotRoot() : fs::path(dst));
		ASSERT_FALSE(fs::exists(dst));
		ASSERT_TRUE(getSnapshotPath(dst, -1, sizeof dst));
		EXPECT_TRUE(fs::is_directory(dst)) << (wholeRoot ? "root removed" : "family folder removed");
	}
	curDevMem.store(header(15, 13));
	char dst[260];
	ASSERT_TRUE(getSnapshotPath(dst, -1, sizeof dst));
	EXPECT_EQ(std::string(dst), std::string(presetPath) + "/");
	char small[8];
	EXPECT_FALSE(getSnapshotPath(small, kFamilyOX, sizeof small));
	curDevMem.store(OndixDevMem{});
}

OX_PresetHeader entry(const char* name, std::int64_t modified)
{
	OX_PresetHeader e{};
	std::snprintf(e.displayName, sizeof e.displayName, "%s", name);
	e.modified = modified;
	return e;
}

TEST(SnapshotOrder, ByNameAndByTime)
{
	struct Case
	{
		const char* a;
		const char* b;
		bool before;
	};
	for (const Case& c :
	     {Case{"Zeta", "alpha", true}, Case{"alpha", "Zeta", false}, Case{"ab", "abc", true},
	      Case{"abc", "ab", false}, Case{"same", "same", false}, Case{"\xC3\xA9", "z", false}})
		EXPECT_EQ(wayToSort(entry(c.a, 0), entry(c.b, 0)), c.before) << c.a << " / " << c.b;
	EXPECT_TRUE(sortByTimeStamp(entry("", 200), entry("", 100)));
	EXPECT_FALSE(sortByTimeStamp(entry("", 100), entry("", 100)));
	EXPECT_TRUE(sortByTimeStamp(entry("", -1), entry("", 100))) << "compared as unsigned";
}

} // namespace
