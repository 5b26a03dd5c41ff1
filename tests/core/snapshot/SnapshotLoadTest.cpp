// Reading snapshot files into the holder and the transfer to a unit as the
// exact sequence of queued reports; the files and names that are refused
// send nothing.
#include "core/hid/RawHid.h"
#include "tests/core/snapshot/SnapshotTestSupport.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace {

using namespace snaptest;
using nbsim::SimUnit;
using nbsim::SimUnitConfig;

// Fills an image with the pattern i * 13 + 1 cut to a byte (byte 20 is 261, stored as 5), so that
// neighbouring bytes differ and a block copied from the wrong offset shows. Size 0 means the full
// image size of the type's family. The pattern goes in first, then layout and type, and loadable()
// last, because it reads the type from byte 2 to find the offsets it corrects.
std::vector<std::uint8_t> imageFor(int type, int layout, std::size_t size = 0)
{
	const int family = familyOfType(type);
	std::vector<std::uint8_t> image(size ? size : static_cast<std::size_t>(imageSize(family)));
	for (std::size_t i = 0; i < image.size(); ++i)
		image[i] = static_cast<std::uint8_t>(i * 13 + 1);
	// Files of one or two bytes have no byte 2 and keep the bare pattern; loadable() returns them
	// unchanged too.
	if (image.size() > 2)
	{
		image[0] = static_cast<std::uint8_t>(layout);
		// The type is the low four bits; the 0x30 above them checks that the load masks them off.
		image[2] = static_cast<std::uint8_t>(type | 0x30);
	}
	return loadable(image);
}

std::vector<int> codes(const std::vector<QV_HID_Packet>& q)
{
	std::vector<int> out;
	for (const auto& p : q)
		out.push_back(p.report[0]);
	return out;
}

// The order of a whole transfer: four header reports, the global block if there is one, then for
// each jack its four pages followed by its own settings. Those settings are one 0x8E report on new
// firmware and the two commands 10 and 11 on old. Three jacks with a global block on old firmware
// make 4 + 1 + 3 * 6 = 23 reports.
std::vector<int> expectedCodes(int jacks, bool global, bool newFirmware)
{
	std::vector<int> out = {82, 94, 90, 0x89};
	if (global)
		out.push_back(0x86);
	for (int j = 0; j < jacks; ++j)
	{
		out.insert(out.end(), {0x80, 0x80, 0x80, 0x80});
		if (newFirmware)
			out.push_back(0x8E);
		else
			out.insert(out.end(), {10, 11});
	}
	return out;
}

class Transfer : public ::testing::Test
{
protected:
	void SetUp() override
	{
		hidtest::resetSharedState();
		// Runs after the shared reset, so that a test starts with oxuf.pageRequest at -1, the
		// value that later shows no page was asked for.
		resetSnapshotState();
	}
	void TearDown() override
	{
		resetSnapshotState();
		hidtest::resetSharedState();
	}
	// Loads an image into the holder and sends it to unit 2.
	std::vector<QV_HID_Packet> send(const std::vector<std::uint8_t>& image, const OndixDevMem& unit,
	                                bool newFirmware)
	{
		// An accepted load returns the type from the image's low four bits, so an image refused by
		// mistake is reported here and not only as odd reports later.
		EXPECT_EQ(presetHandler.loadPresetFromBytes(image.data(), image.size()), image[2] & 0x0F);
		sendPresetToDevice(&presetHandler, &unit, 2, newFirmware);
		return hidtest::drainOutq();
	}
};

// One model, unit layout and firmware form; global says whether the 0x86 report is expected, not
// whether the image has such a block.
struct SequenceCase
{
	const char* name;
	int type, unitLayout;
	bool newFirmware, global;
};

class TransferSequence : public Transfer, public ::testing::WithParamInterface<SequenceCase>
{};

TEST_P(TransferSequence, ReportsInOrderWithTheImagesBytes)
{
	const SequenceCase& c = GetParam();
	const int family = familyOfType(c.type);
	// The image has the unit's own layout, so its pages are not translated and can be compared
	// byte for byte with what is held.
	const auto image = imageFor(c.type, c.unitLayout);
	const auto q = send(image, header(c.type, c.unitLayout), c.newFirmware);
	EXPECT_EQ(codes(q), expectedCodes(jackCount(family), c.global, c.newFirmware));
	// The reports are compared with the holder and not with the file, because a load may copy only
	// the front part of a file.
	const std::uint8_t* held = presetHandler.imageOf(family); // what the load kept
	// Index of the next report to check, starting behind the four header reports. Each block below
	// moves it on by what it has checked: with a global block on new firmware, page 2 of jack 1 is
	// at 5 + 5 + 2 = 12.
	std::size_t i = 4;
	for (const auto& p : q)
		EXPECT_EQ(p.device, 2);
	// The fourth header report, 0x89, carries image bytes 6 and 7 side by side from its byte 4 on.
	EXPECT_EQ(q[3].report[4], held[6]);
	EXPECT_EQ(q[3].report[5], held[7]);
	if (c.global)
	{
		EXPECT_EQ(std::memcmp(q[i].report + 4, held + globalBlockOffset(family), 52), 0);
		++i;
	}
	for (int j = 0; j < jackCount(family); ++j)
	{
		for (int p = 0; p < 4; ++p, ++i)
		{
			EXPECT_EQ(q[i].report[1], j);
			EXPECT_EQ(q[i].report[2], p);
			EXPECT_EQ(q[i].report[3], 0);
			EXPECT_EQ(std::memcmp(q[i].report + 4, held + pageOffset(family, j, p), 48), 0) << j << "/" << p;
			// The 48 page bytes fill report bytes 4 to 51. Byte 52, the first behind them, and
			// byte 63, the last of the report, must both be zero for the OR to be zero.
			EXPECT_EQ(q[i].report[52] | q[i].report[63], 0);
		}
		// New firmware takes the first eight bytes of this block in one report. Old firmware gets
		// just two of them: byte 2 as command 10, divided by 127, then byte 1 as command 11.
		const std::uint8_t* perJack = held + jackBlockOffset(family, j);
		if (c.newFirmware)
		{
			EXPECT_EQ(q[i].report[1], j);
			EXPECT_EQ(std::memcmp(q[i].report + 4, perJack, 8), 0);
			++i;
		}
		else
		{
			EXPECT_EQ(q[i].report[1], j);
			EXPECT_FLOAT_EQ(valueOf(q[i]), perJack[2] / 127.0f);
			EXPECT_EQ(q[i + 1].report[1], j);
			EXPECT_FLOAT_EQ(valueOf(q[i + 1]), static_cast<float>(perJack[1])) << "sensing goes unscaled";
			i += 2;
		}
	}
}

// The global block depends on both type and layout: types 0 and 1 go without it even at layout 13,
// type 3 lacks it at layout 10, and type 4 has it at layout 11. The two old-firmware rows cover
// the form with commands 10 and 11, once with the global block and once without.
INSTANTIATE_TEST_SUITE_P(Models, TransferSequence,
                         ::testing::Values(SequenceCase{"OXQ2_new", 3, 13, true, true},
                                           SequenceCase{"OXQ2_layout10", 3, 10, true, false},
                                           SequenceCase{"OX_never_global", 0, 13, true, false},
                                           SequenceCase{"OXQ_never_global", 1, 13, true, false},
                                           SequenceCase{"OX2_layout11", 4, 11, true, true},
                                           SequenceCase{"OXIO_old_firmware", 2, 13, false, true},
                                           SequenceCase{"OXIOB4R2", 10, 12, true, true},
                                           SequenceCase{"OXB_old_firmware", 7, 9, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transfer, FourJacksWithNewFirmwareAre25Reports)
{
	// 4 header reports, 1 global block and 4 jacks with 4 pages and one 0x8E each: 4 + 1 + 4 * 5 =
	// 25.
	EXPECT_EQ(send(imageFor(12, 13), header(12, 13), true).size(), 25u);
}

TEST_F(Transfer, HeaderFlagsAndTranspose)
{
	auto image = imageFor(8, 13);
	// 0x48 sets bits 0x08 and 0x40. Commands 82 and 94 each carry one of them as its own weight, 8
	// and 64, not as 1; command 90 carries byte 4 divided by 127.
	image[3] = 0x48;
	image[4] = 100;
	const auto q = send(image, header(8, 13), true);
	EXPECT_FLOAT_EQ(valueOf(q[0]), 8.0f);
	EXPECT_FLOAT_EQ(valueOf(q[1]), 64.0f);
	EXPECT_FLOAT_EQ(valueOf(q[2]), 100.0f / 127.0f);
	// 0xB7 is the complement of 0x48, so a wrong mask would let one of the other bits through and
	// give a value other than 0.
	image[3] = 0xB7; // every other bit
	const auto q2 = send(image, header(8, 13), true);
	EXPECT_FLOAT_EQ(valueOf(q2[0]), 0.0f);
	EXPECT_FLOAT_EQ(valueOf(q2[1]), 0.0f);
}

// Pages are rewritten when an image older than layout 13 goes to a unit of layout 13. Equal
// layouts, and a layout 13 image on a layout 14 unit, leave them as they are.
TEST_F(Transfer, OlderLayoutsHaveTheirPagesTranslated)
{
	struct Case
	{
		int imageLayout, unitLayout;
		bool translated;
	};
	for (const Case& c : {Case{12, 13, true}, Case{5, 13, true}, Case{13, 13, false}, Case{12, 12, false},
	                      Case{13, 14, false}})
	{
		auto image = imageFor(3, c.imageLayout);
		for (int j = 0; j < 4; ++j)
			for (int p = 0; p < 4; ++p)
			{
				// These bytes are set after imageFor() has made the image loadable, so they have
				// to stay in the range the load accepts; 9 and 29 are below the 58 that loadable()
				// uses as the limit for bytes 6 and 7.
				std::uint8_t* page = image.data() + pageOffset(kFamilyOXQ, j, p);
				page[0] = 3;
				page[6] = 9;
				page[7] = 29;
				page[18] = 30;
			}
		const auto q = send(image, header(3, c.unitLayout), true);
		for (std::size_t i = 5; i < q.size(); ++i)
		{
			// The 0x8E reports between the jacks' pages carry no page and are passed over.
			if (q[i].report[0] != 0x80)
				continue;
			const std::uint8_t* page = q[i].report + 4;
			// Pages 1 and 3 are translated differently from pages 0 and 2: byte 18 changes from 30
			// to 0xD9 and byte 0 gains 32, so 3 becomes 36 instead of 4.
			const bool third = q[i].report[2] == 1 || q[i].report[2] == 3;
			if (c.translated)
			{
				EXPECT_EQ(page[6], 0x41);
				EXPECT_EQ(page[7], 0xD9);
				EXPECT_EQ(page[18], third ? 0xD9 : 30);
				EXPECT_EQ(page[0], third ? 4 + 32 : 4);
			}
			else
			{
				EXPECT_EQ(page[6], 9);
				EXPECT_EQ(page[0], 3);
			}
		}
	}
}

// Without a known model not even the four header reports go out, since the transfer has no family
// to take offsets and jacks from.
TEST_F(Transfer, AUnitOfNoKnownModelGetsNothing)
{
	const OndixDevMem unit = header(13, 13);
	sendPresetToDevice(&presetHandler, &unit, 0, true);
	EXPECT_TRUE(hidtest::drainOutq().empty());
}

// A file of the given length, the expected return value and how many bytes from its start reach
// the holder. Refused files have a kLoad code as result and copy 0 bytes.
struct LoadCase
{
	const char* name;
	int type, layout;
	std::size_t size;
	int result; // the type when accepted
	std::size_t copied;
};

class LoadBytes : public Transfer, public ::testing::WithParamInterface<LoadCase>
{};

TEST_P(LoadBytes, CopiesTheRangeOfItsModelOrNothing)
{
	const LoadCase& c = GetParam();
	const int family = familyOfType(c.type);
	auto file = imageFor(c.type, c.layout, c.size);
	// A copy of the whole holder, so that bytes outside the copied range, and the images of the
	// other families, can be shown to be unchanged.
	const PresetHandler before = presetHandler;
	const int result = presetHandler.loadPresetFromBytes(file.data(), file.size());
	EXPECT_EQ(result, c.result);
	// Type 0 is a valid result, so acceptance is zero or more, not merely nonzero.
	const bool accepted = c.result >= 0;
	for (int f : {kFamilyOX, kFamilyOXQ, kFamilyOXIO, kFamilyOXIOB4})
	{
		const std::uint8_t* now = presetHandler.imageOf(f);
		const std::uint8_t* was = before.imageOf(f);
		for (int i = 0; i < imageSize(f); ++i)
		{
			// For a refused file this is false throughout, so file[i] is not read beyond the end
			// of a short file.
			const bool copied = accepted && f == family && static_cast<std::size_t>(i) < c.copied;
			ASSERT_EQ(now[i], copied ? file[i] : was[i]) << "family " << f << " byte " << i;
		}
	}
}

// The rows sit on the limits of the length check: for type 0, 207 bytes are too short, 208 and 260
// are accepted and 261 is no snapshot. Where a model or layout has no global block, its 52 bytes
// are left out of the copy, 260 - 52 = 208 and 860 - 52 = 808. Type 4 at layout 11 needs all 260,
// so 259 is refused.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadBytes,
    ::testing::Values(
        LoadCase{"OX", 0, 13, 260, 0, 208}, LoadCase{"OX_header_and_jack_only", 0, 13, 208, 0, 208},
        LoadCase{"OX_short", 0, 13, 207, kLoadTooShort, 0},
        LoadCase{"OX_long", 0, 13, 261, kLoadNotASnapshot, 0}, LoadCase{"OX2_layout10", 4, 10, 260, 4, 208},
        LoadCase{"OX2_layout11", 4, 11, 260, 4, 260},
        LoadCase{"OX2_layout11_short", 4, 11, 259, kLoadTooShort, 0}, LoadCase{"OXQ", 1, 13, 860, 1, 808},
        LoadCase{"OXQB_layout11", 6, 11, 860, 6, 860}, LoadCase{"OXQBR2_layout10", 12, 10, 808, 12, 808},
        LoadCase{"OXIO", 2, 13, 660, 2, 660}, LoadCase{"OXIO_short", 5, 13, 659, kLoadTooShort, 0},
        LoadCase{"OXIO_long", 2, 13, 860, kLoadNotASnapshot, 0}, LoadCase{"OXIOB4", 8, 13, 860, 8, 860},
        LoadCase{"OXIOB4_over_buffer", 10, 13, 5000, kLoadNotASnapshot, 0},
        LoadCase{"Tiny", 8, 13, 2, kLoadTooShort, 0},
        LoadCase{"MarkedUnusable", 1, 0xFF, 860, kLoadNotASnapshot, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transfer, NoModelCopiesNothing)
{
	const auto file = imageFor(14, 13, 860);
	const PresetHandler before = presetHandler;
	// The type comes back although nothing is copied, so a result of zero or more does not by
	// itself mean that the holder has changed.
	EXPECT_EQ(presetHandler.loadPresetFromBytes(file.data(), file.size()), 14);
	EXPECT_EQ(std::memcmp(&before.imageOX, &presetHandler.imageOX, sizeof before.imageOX), 0);
	EXPECT_EQ(std::memcmp(&before.imageOXQ, &presetHandler.imageOXQ, sizeof before.imageOXQ), 0);
}

// Loading a pending file for the current unit, which is opened on the fake
// bus so that its HID usage is known.
class PendingLoad : public Transfer
{
protected:
	void SetUp() override
	{
		// The base goes first because its reset removes the page listener; installed earlier, the
		// page would be taken away again.
		Transfer::SetUp();
		// The temporary HOME lasts for the whole program, so files written by an earlier test
		// would otherwise still be found.
		removeAllSnapshots();
		setHidTraceEnabled(false);
		nbsim::unplugAll();
		setSnapshotPageListener(&page);
	}
	void TearDown() override
	{
		HID_Platform::Get().stopWorkerAndJoin();
		HID_Platform::Get().numDevices = 0;
		nbsim::unplugAll();
		curDevMem.store(OndixDevMem{});
		// Also removes the listener, which has to happen while the page, a member of this fixture,
		// still exists.
		Transfer::TearDown();
	}
	// Plugs in a simulated unit, opens it as device 0 with jack 1 selected, and stores its header
	// and version as if it had reported them. The default version 2.9 selects the new form of the
	// transfer. Without a stored version a pending load would wait.
	void openUnit(int type, std::array<std::int8_t, 4> version = {2, 9, 5, 17})
	{
		SimUnitConfig config;
		config.modelType = type;
		nbsim::plug(SimUnit::create(config));
		HID_Platform& hid = HID_Platform::Get();
		// Held to the end of the function, so that the device count and the current unit change
		// together under the device lock.
		auto g = hid.lockDevices();
		ASSERT_EQ(rawhid_open(&hid, PIDArray, 7, 0xFFAB, UIDArray, 14), 1);
		hid.numDevices = 1;
		oxuf.numOpened = 1;
		oxuf.curDevice = 0;
		oxuf.curJack = 1;
		curDevMem.store(header(type, 13));
		versionInfo v{};
		v.major = version[0];
		v.minor = version[1];
		v.patch = version[2];
		v.build = version[3];
		ver.store(v);
	}
	// Folders belong to families, so types of one family share a folder.
	fs::path folderOf(int type) { return snapshotRoot() / familyFolderName(familyOfType(type)); }
	void pend(const char* name) { std::snprintf(presetFilename, sizeof presetFilename, "%s", name); }

	RecordingPage page;
};

TEST_F(PendingLoad, SendsTheFileThenAsksForTheJack)
{
	openUnit(3);
	writeFile(folderOf(3) / "Live set.oxp", imageFor(3, 13));
	pend("Live set.oxp");
	handleLoadingPreset();
	const auto q = hidtest::drainOutq();
	// The 25 reports of a four-jack transfer and one request for the jack at the end.
	ASSERT_EQ(q.size(), 26u);
	EXPECT_EQ(q.back().report[0], 1);
	// The current jack is 1, set by openUnit().
	EXPECT_EQ(q.back().report[1], 1 + 3);
	EXPECT_FLOAT_EQ(valueOf(q.back()), 1.0f / 127.0f);
	EXPECT_STREQ(presetFilename, "");
	EXPECT_EQ(oxuf.pageRequest, 0) << "the snapshot page exists: back to the jack page";
}

TEST_F(PendingLoad, OldFirmwareGetsCommands10And11)
{
	// 2.6 is the last minor version below the 2.7 at which the new form begins. Type 0 has one
	// jack and no global block, which gives 4 + 4 + 2 reports and the jack request.
	openUnit(0, {2, 6, 9, 9});
	writeFile(folderOf(0) / "old.oxp", imageFor(0, 13));
	pend("old.oxp");
	setSnapshotPageListener(nullptr);
	handleLoadingPreset();
	EXPECT_EQ(codes(hidtest::drainOutq()),
	          (std::vector<int>{82, 94, 90, 0x89, 0x80, 0x80, 0x80, 0x80, 10, 11, 1}));
	EXPECT_EQ(oxuf.pageRequest, -1) << "no snapshot page";
}

// A load pending while the unit's version is not known (a view attached
// again, a unit plugged or pulled: each forgets it) waits for it, and is
// then sent whole in the unit's own form: never half in the form of
// firmware below 2.7.
TEST_F(PendingLoad, WaitsUntilTheUnitsVersionIsKnown)
{
	openUnit(3);
	writeFile(folderOf(3) / "swap.oxp", imageFor(3, 13));
	pend("swap.oxp");
	const versionInfo told = ver.load();
	resetCurrentVersion();
	handleLoadingPreset();
	EXPECT_TRUE(hidtest::drainOutq().empty());
	// The name is kept while the load waits; it is what makes the next call try again.
	EXPECT_STREQ(presetFilename, "swap.oxp");
	ver.store(told); // its version told again
	handleLoadingPreset();
	const auto q = codes(hidtest::drainOutq());
	// One 0x8E for each of the four jacks, and no command 10 or 11 beside them, shows that the
	// transfer used a single form throughout.
	EXPECT_EQ(std::count(q.begin(), q.end(), 0x8E), 4);
	EXPECT_EQ(std::count(q.begin(), q.end(), 10), 0);
	EXPECT_EQ(std::count(q.begin(), q.end(), 11), 0);
}

TEST_F(PendingLoad, AMissingFileStaysPending)
{
	openUnit(2);
	pend("later.oxp");
	handleLoadingPreset();
	EXPECT_TRUE(hidtest::drainOutq().empty());
	EXPECT_STREQ(presetFilename, "later.oxp");
	writeFile(folderOf(2) / "later.oxp", imageFor(2, 13));
	handleLoadingPreset();
	// Header reports, global block, three jacks with five reports each, and the jack request: 21
	// in all.
	EXPECT_EQ(hidtest::drainOutq().size(), 4u + 1 + 15 + 1);
	EXPECT_STREQ(presetFilename, "");
}

struct RefusalCase
{
	const char* name;
	int unitType;
	int fileType;         // -1: no file written
	std::size_t fileSize; // 0: the family's image size
	const char* fileName; // as written into the unit's folder
	const char* pending;  // as the list would pass it
	const char* message;  // on the snapshot page
};

class Refusal : public PendingLoad, public ::testing::WithParamInterface<RefusalCase>
{};

// A refusal leaves no trace but its message: nothing is queued, the name is cleared, the held
// image and the page request stay as they were, and the message appears once on the page and,
// followed by the file name, in the log.
TEST_P(Refusal, SendsNothingAndDropsTheName)
{
	const RefusalCase& c = GetParam();
	openUnit(c.unitType);
	if (c.fileType >= 0)
		writeFile(folderOf(c.unitType) / c.fileName, imageFor(c.fileType, 13, c.fileSize));
	// A real snapshot outside the unit's folder, for the names that try to reach it.
	writeFile(folderOf(c.unitType).parent_path() / "OXIO" / "other.oxp", imageFor(c.unitType, 13));
	// Both files outside hold an image of the unit's own type, so only the form of the name can be
	// the reason for refusing them.
	writeFile(folderOf(c.unitType).parent_path() / "outside.oxp", imageFor(c.unitType, 13));
	const PresetHandler before = presetHandler;
	pend(c.pending);
	handleLoadingPreset();
	EXPECT_TRUE(hidtest::drainOutq().empty());
	EXPECT_STREQ(presetFilename, "");
	EXPECT_EQ(oxuf.pageRequest, -1);
	const int f = familyOfType(c.unitType);
	EXPECT_EQ(std::memcmp(before.imageOf(f), presetHandler.imageOf(f), imageSize(f)), 0);
	EXPECT_EQ(page.refusals, std::vector<std::string>{c.message});
	EXPECT_NE(logText().find(std::string(c.message) + ": " + c.pending), std::string::npos);
}

// Types 1 and 8 both have 860-byte images, so the same-size row can be told apart only by the type
// in the file. The one-byte file has no type to look up a length for, so its message gives just
// the size it has.
INSTANTIATE_TEST_SUITE_P(
    Files, Refusal,
    ::testing::Values(RefusalCase{"AnotherFamily", 1, 2, 0, "io.oxp", "io.oxp",
                                  "Snapshot not loaded: made for another model family (OXIO)"},
                      RefusalCase{"AnotherFamilySameSize", 1, 8, 0, "b4.oxp", "b4.oxp",
                                  "Snapshot not loaded: made for another model family (OXIOB4)"},
                      RefusalCase{"NoModel", 1, 13, 860, "none.oxp", "none.oxp",
                                  "Snapshot not loaded: the file is not a snapshot (it names no model)"},
                      RefusalCase{"Short", 1, 1, 500, "short.oxp", "short.oxp",
                                  "Snapshot not loaded: the file is too short (500 of 860 bytes)"},
                      RefusalCase{"Long", 2, 2, 1500, "long.oxp", "long.oxp",
                                  "Snapshot not loaded: the file is not a snapshot"},
                      RefusalCase{"Empty", 2, 2, 1, "empty.oxp", "empty.oxp",
                                  "Snapshot not loaded: the file is too short (1 byte)"},
                      RefusalCase{"ParentFolder", 1, -1, 0, "", "../outside.oxp",
                                  "Snapshot not loaded: the file name cannot be used"},
                      RefusalCase{"SiblingFolder", 2, -1, 0, "", "../OXIO/other.oxp",
                                  "Snapshot not loaded: the file name cannot be used"},
                      RefusalCase{"DotDot", 2, -1, 0, "", "..",
                                  "Snapshot not loaded: the file name cannot be used"},
                      RefusalCase{"Absolute", 2, -1, 0, "", "/etc/passwd",
                                  "Snapshot not loaded: the file name cannot be used"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only regular files are read: a folder or a named pipe is dropped at once
// instead of being retried, or blocking the tick.
TEST_F(PendingLoad, ThingsThatAreNotFilesAreDropped)
{
	openUnit(1);
	fs::create_directories(folderOf(1) / "folder.oxp");
	// Opening a pipe for reading blocks until something opens it for writing, and nothing does
	// here, so the kind of file has to be checked without such an open.
	ASSERT_EQ(::mkfifo((folderOf(1) / "pipe.oxp").c_str(), 0600), 0);
	for (const char* name : {"folder.oxp", "pipe.oxp"})
	{
		pend(name);
		handleLoadingPreset();
		EXPECT_TRUE(hidtest::drainOutq().empty()) << name;
		EXPECT_STREQ(presetFilename, "") << name;
	}
	EXPECT_EQ(page.refusals, std::vector<std::string>(2, "Snapshot not loaded: the file is not a snapshot"));
}

// A file that is there but cannot be opened (here a loop of links; a file
// without read permission for the user alike) is not tried again at every
// tick: the page says so once.
TEST_F(PendingLoad, AFileThatCannotBeReadIsDroppedWithItsReason)
{
	openUnit(1);
	fs::create_directories(folderOf(1));
	// The target is relative to the link's own folder, so the link points at itself and cannot be
	// resolved.
	fs::create_symlink("loop.oxp", folderOf(1) / "loop.oxp");
	pend("loop.oxp");
	handleLoadingPreset();
	// The first call has cleared the name, so this one finds nothing pending and adds no second
	// refusal.
	handleLoadingPreset();
	EXPECT_TRUE(hidtest::drainOutq().empty());
	EXPECT_STREQ(presetFilename, "");
	EXPECT_EQ(page.refusals, std::vector<std::string>{"Snapshot not loaded: the file cannot be read"});
}

TEST_F(PendingLoad, AUnitWhoseUsageDoesNotMatchItsModelGetsNothing)
{
	openUnit(1);
	// The file is valid and lies where the header's type would look for it, so only the mismatch
	// with the opened unit's usage can stop the load.
	writeFile(folderOf(2) / "io.oxp", imageFor(2, 13));
	curDevMem.store(header(2, 13)); // the header claims an OXIO, the usage is an OXQ's
	pend("io.oxp");
	handleLoadingPreset();
	EXPECT_TRUE(hidtest::drainOutq().empty());
	EXPECT_STREQ(presetFilename, "");
	EXPECT_EQ(page.refusals, std::vector<std::string>{"Snapshot not loaded: the unit's model is not known"});
}

} // namespace
