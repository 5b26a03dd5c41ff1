// Snapshots in the module's editor on simulated units, driven by the world
// clock of the sequence rig: a capture, a load, a deletion and a renaming
// stay with the unit and the file the user started them on, whatever unit
// the user chooses, the link pulls or the host attaches meanwhile; and what
// fails is said on the screen.
#include "tests/app/editor/PrivateHome.h"
#include "tests/app/editor/SequenceRig.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include "app/editor/ControlTags.h"
#include "app/pages/ConfirmName.h"
#include "app/pages/PresetList.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QVNotification.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixSelector.h"
#include "core/link/UnitCommands.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/state/SharedState.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVTextEdit.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using seqfuzz::PageButton;
using seqfuzz::SequenceRig;

constexpr int kOXQ = 1, kOXIO = 2, kOXQ2 = 3;

std::vector<std::uint8_t> readBytes(const fs::path& path)
{
	std::ifstream in(path, std::ios::binary);
	return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
	fs::create_directories(path.parent_path());
	std::ofstream(path, std::ios::binary)
	    .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SnapshotUnits : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		home = std::make_unique<editortest::ScopedHome>("nb-snapshot-units");
		rig = std::make_unique<SequenceRig>();
	}
	static void TearDownTestSuite()
	{
		rig.reset();
		home.reset();
	}
	void SetUp() override
	{
		presetPath[0] = '\0';
		std::error_code ec;
		fs::remove_all(root(), ec);
		rig->begin();
	}
	void TearDown() override
	{
		rig->end();
		presetPath[0] = '\0';
	}

	static fs::path root() { return fs::path(home->dir()) / ".QuartzVale" / "MIDI_ONDIX" / "Snapshots"; }
	Editor& e() { return *rig->editor(); }
	PresetManager* page() { return e().views().snapshotPage; }
	nbsim::SimUnit& unit(int k) { return *rig->units()[static_cast<std::size_t>(k)].unit(); }

	// Units of these models plugged in this order, the first one current.
	void plugUnits(std::initializer_list<int> models)
	{
		int colour = 0;
		for (int model : models)
		{
			nbsim::SimUnitConfig config;
			config.modelType = model;
			config.colour = colour++;
			ASSERT_TRUE(rig->plug(config, false));
		}
		ASSERT_TRUE(rig->settle());
	}
	// The snapshot page of the current unit with its list read, as its
	// first paint reads it.
	void openSnapshots()
	{
		ASSERT_TRUE(rig->clickPage(PageButton::Snapshots));
		ASSERT_TRUE(rig->settle());
		ASSERT_NE(page(), nullptr);
		PresetList& list = *page()->list;
		list.getPresetList(PresetList::familyOfModel(curDevMem.load().modelType()));
		list.sortEntries();
	}
	// Selects the entry of this file in the page's list.
	void select(const char* fileName)
	{
		PresetList& list = *page()->list;
		const auto at = std::find_if(list.entries.begin(), list.entries.end(), [&](const OX_PresetHeader& h) {
			return std::string(h.fileName) == fileName;
		});
		ASSERT_NE(at, list.entries.end()) << fileName;
		list.selectedIndex = static_cast<int32_t>(at - list.entries.begin());
	}
	// The list reports an action on its selected entry, as its icons do.
	void act(int action)
	{
		page()->list->actionCode = action;
		page()->valueChanged(page()->list);
	}
	// The name dialog open, the name typed and OK pressed.
	void enterName(const char* name)
	{
		ASSERT_NE(e().views().nameDialog, nullptr);
		ConfirmName& dialog = *e().views().nameDialog;
		dialog.nameField->setText(name);
		e().valueChanged(dialog.okButton);
	}
	// What the window says of snapshots now: the page's message line, or
	// the notice over the window when the page is gone.
	std::string said()
	{
		const QVNotification* line = page() ? page()->notification : e().notice().view();
		if (!line || line->level <= 0.1)
			return "";
		// A text the label has drawn is its own; one not drawn yet waits.
		return line->pendingText[0] == '\0' ? line->getText().getString() : std::string(line->pendingText);
	}
	// Whether the window said this of snapshots at any time in the test.
	static bool wasSaid(const std::string& text)
	{
		const auto& all = rig->said();
		return std::find(all.begin(), all.end(), text) != all.end();
	}
	// An image of the unit's own that no unit holds: a per-jack byte beyond
	// the kind and the sensing turned over on every jack.
	std::vector<std::uint8_t> otherImage(int k)
	{
		std::vector<std::uint8_t> image = unit(k).image();
		const int family = familyOfType(unit(k).config().modelType);
		for (int j = 0; j < jackCount(family); ++j)
			image[static_cast<std::size_t>(jackBlockOffset(family, j) + 3)] ^= 0x01;
		return image;
	}
	// How many reports of this command (or report) code the unit took.
	static long received(const nbsim::SimUnit& u, int code)
	{
		const auto got = u.received();
		return std::count_if(got.begin(), got.end(), [&](const nbsim::Report& r) { return r[0] == code; });
	}

	static inline std::unique_ptr<editortest::ScopedHome> home;
	static inline std::unique_ptr<SequenceRig> rig;
};

// The user saves the OXQ2's settings and chooses the OXIO while the capture
// runs: the window, the chooser and the picture follow the OXIO, and the
// OXQ2's file is written whole in its own folder.
TEST_F(SnapshotUnits, ACaptureStaysWithItsUnitWhenTheUserChoosesAnother)
{
	plugUnits({kOXQ2, kOXIO});
	openSnapshots();
	e().valueChanged(page()->newButton);
	ASSERT_TRUE(rig->settle());
	unit(0).clearReceived();
	// The OXIO is chosen before the link writes the OXQ2's memory request:
	// the link reads a unit's whole answer within a turn or two.
	enterName("Mine");
	ASSERT_TRUE(rig->clickIcon(1));
	ASSERT_TRUE(rig->settle());
	ASSERT_EQ(received(unit(0), UnitCommand::kMemoryRequest), 1);

	EXPECT_EQ(captureSettings, 0);
	EXPECT_EQ(oxuf.curDevice, 1);
	EXPECT_EQ(curDevMem.load().modelType(), kOXIO);
	EXPECT_EQ(e().views().deviceSelector->current, 1);
	EXPECT_EQ(e().views().device->header.modelType(), kOXIO);
	const fs::path file = root() / "OXQ" / "Mine.oxp";
	ASSERT_TRUE(fs::exists(file));
	EXPECT_EQ(readBytes(file).size(), static_cast<std::size_t>(imageSize(kFamilyOXQ)));
	EXPECT_FALSE(fs::exists(root() / "OXIO" / "Mine.oxp"));
	EXPECT_EQ(said(), "Snapshot Saved");

	// The OXIO saves as any unit does.
	openSnapshots();
	e().valueChanged(page()->newButton);
	ASSERT_TRUE(rig->settle());
	enterName("Yours");
	ASSERT_TRUE(rig->settle());
	EXPECT_EQ(readBytes(root() / "OXIO" / "Yours.oxp").size(),
	          static_cast<std::size_t>(imageSize(kFamilyOXIO)));
	EXPECT_EQ(said(), "Snapshot Saved");
}

// A load or a capture cut short by the pull of its unit: the window says
// so, naming the unit, after the page has gone, and the words stay until
// the user acts; then they fade as any message does.
enum class CutShort
{
	Load,
	Capture
};

class SnapshotCutShort : public SnapshotUnits, public ::testing::WithParamInterface<CutShort>
{};

TEST_P(SnapshotCutShort, IsSaidUntilTheUserActs)
{
	plugUnits({kOXQ2, kOXIO});
	writeBytes(root() / "OXQ" / "Cut.oxp", otherImage(0));
	openSnapshots();
	std::string words;
	if (GetParam() == CutShort::Load)
	{
		select("Cut.oxp");
		act(PresetList::kLoad);
		rig->advance(100); // the transfer is under way
		ASSERT_GT(received(unit(0), 0x80), 0);
		words = "Load failed: the OXQ2's memory may be half loaded";
	}
	else
	{
		e().valueChanged(page()->newButton);
		ASSERT_TRUE(rig->settle());
		unit(0).clearReceived();
		enterName("Cut short");
		rig->advance(20);
		ASSERT_EQ(received(unit(0), UnitCommand::kMemoryRequest), 1);
		words = "Save failed: the OXQ2's settings did not all arrive";
	}
	rig->pull(0);
	ASSERT_TRUE(rig->settle());
	EXPECT_EQ(said(), words);
	toolkit_test::renderFrame(e().getFrame()); // the window shows it: a fade would start
	rig->advance(10000);
	EXPECT_EQ(said(), words) << "still there 10 s later";
	ASSERT_TRUE(rig->clickPage(PageButton::Options));
	toolkit_test::renderFrame(e().getFrame());
	rig->advance(4000);
	EXPECT_EQ(said(), "");
}

INSTANTIATE_TEST_SUITE_P(Transfers, SnapshotCutShort, ::testing::Values(CutShort::Load, CutShort::Capture),
                         [](const auto& info) {
	                         return std::string(info.param == CutShort::Load ? "Load" : "Capture");
                         });

// A load of one unit while another unit is pulled, the pull landing at
// each moment of the transfer: the unit that stayed holds the whole file,
// and "Load failed" is never said.
TEST_F(SnapshotUnits, ALoadOfAUnitThatStaysArrivesWholeWhateverTheOtherPulled)
{
	for (int delay = 0; delay <= 400; delay += 10)
	{
		SCOPED_TRACE("the pull " + std::to_string(delay) + " ms after the double click");
		if (delay > 0)
		{
			rig->end();
			rig->begin();
		}
		plugUnits({kOXIO, kOXQ2});
		ASSERT_TRUE(rig->clickIcon(1));
		ASSERT_TRUE(rig->settle());
		const std::vector<std::uint8_t> file = otherImage(1);
		writeBytes(root() / "OXQ" / "Whole.oxp", file);
		openSnapshots();
		select("Whole.oxp");
		act(PresetList::kLoad);
		rig->advance(delay);
		rig->pull(0);
		ASSERT_TRUE(rig->settle());
		EXPECT_EQ(unit(1).image(), file);
		EXPECT_FALSE(wasSaid("Load failed: the OXQ2's memory may be half loaded"));
	}
}

// The load double-clicked right after a pull, before the editor's tick has
// taken the new list: it goes to the unit whose page showed the file,
// wherever that unit now sits, or, when that unit was the one pulled, to no
// unit, and the page says why.
struct LoadAfterPullCase
{
	const char* name;
	int pulled;
	int loaded; // the unit that ends holding the file, -1 none
};

class SnapshotLoadAfterPull : public SnapshotUnits, public ::testing::WithParamInterface<LoadAfterPullCase>
{};

TEST_P(SnapshotLoadAfterPull, GoesOnlyToTheUnitItsPageShowed)
{
	const LoadAfterPullCase& c = GetParam();
	plugUnits({kOXQ2, kOXQ2, kOXQ2});
	ASSERT_TRUE(rig->clickIcon(1));
	ASSERT_TRUE(rig->settle());
	ASSERT_EQ(oxuf.curDevice, 1);
	const std::vector<std::uint8_t> file = otherImage(1);
	writeBytes(root() / "OXQ" / "Pick.oxp", file);
	openSnapshots();
	select("Pick.oxp");
	std::vector<std::vector<std::uint8_t>> before;
	for (int k = 0; k < 3; ++k)
	{
		before.push_back(unit(k).image());
		unit(k).clearReceived();
	}
	rig->pull(c.pulled);
	rig->linkTurnsOnly();
	act(PresetList::kLoad);
	ASSERT_TRUE(rig->settle());

	for (int k = 0; k < 3; ++k)
	{
		SCOPED_TRACE("unit " + std::to_string(k));
		if (k == c.pulled)
			continue;
		if (k == c.loaded)
			EXPECT_EQ(unit(k).image(), file);
		else
		{
			EXPECT_EQ(received(unit(k), 0x80), 0);
			EXPECT_EQ(unit(k).image(), before[static_cast<std::size_t>(k)]);
		}
	}
	EXPECT_EQ(wasSaid("Snapshot not loaded: the unit has been disconnected"), c.loaded < 0);
	EXPECT_FALSE(wasSaid("Load failed: the OXQ2's memory may be half loaded"));
}

INSTANTIATE_TEST_SUITE_P(Pulls, SnapshotLoadAfterPull,
                         ::testing::Values(LoadAfterPullCase{"AnEarlierUnit", 0, 1},
                                           LoadAfterPullCase{"ItsOwnUnit", 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save confirmed right after the pull of the unit whose page asked, before
// the editor's tick: nothing is captured, no file is touched, the page says
// why, and the window goes on to the unit now current (its greeting's
// answers, its header among them, are the window's).
enum class SaveWay
{
	Overwrite,
	NewName,
	NewNameReturn
};

class SnapshotSaveAfterPull : public SnapshotUnits, public ::testing::WithParamInterface<SaveWay>
{};

TEST_P(SnapshotSaveAfterPull, CapturesNothingAndSaysSo)
{
	plugUnits({kOXQ2, kOXQ});
	const std::vector<std::uint8_t> same = otherImage(0);
	writeBytes(root() / "OXQ" / "Same.oxp", same);
	openSnapshots();
	if (GetParam() == SaveWay::Overwrite)
	{
		select("Same.oxp");
		act(PresetList::kOverwrite);
		ASSERT_TRUE(page() && e().overlays().box()) << "the question shows";
	}
	else
	{
		e().valueChanged(page()->newButton);
		ASSERT_TRUE(rig->settle());
		ASSERT_NE(e().views().nameDialog, nullptr);
		e().views().nameDialog->nameField->setText("Fresh");
	}
	const auto filesBefore = SequenceRig::snapshotFiles();
	unit(1).clearReceived();
	rig->pull(0);
	rig->linkTurnsOnly();
	switch (GetParam())
	{
	case SaveWay::Overwrite:
	{
		QVConfirmation& box = *e().overlays().box();
		box.okButton->setValue(1.f);
		box.valueChanged(box.okButton);
		break;
	}
	case SaveWay::NewName:
		e().valueChanged(e().views().nameDialog->okButton);
		break;
	case SaveWay::NewNameReturn:
	{
		ConfirmName& dialog = *e().views().nameDialog;
		dialog.nameField->bWasReturnPressed = true;
		dialog.onTextEditPlatformControlLostFocus(dialog.nameField);
		break;
	}
	}
	ASSERT_TRUE(rig->settle());

	EXPECT_EQ(received(unit(1), UnitCommand::kMemoryRequest), 0);
	EXPECT_EQ(captureSettings, 0);
	EXPECT_EQ(readBytes(root() / "OXQ" / "Same.oxp"), same);
	EXPECT_EQ(SequenceRig::snapshotFiles(), filesBefore);
	EXPECT_TRUE(wasSaid("Save failed: the unit has been disconnected"));
	EXPECT_FALSE(wasSaid("Snapshot Saved"));
	EXPECT_EQ(curDevMem.load().modelType(), kOXQ);
	EXPECT_EQ(e().views().device->header.modelType(), kOXQ);
}

INSTANTIATE_TEST_SUITE_P(Ways, SnapshotSaveAfterPull,
                         ::testing::Values(SaveWay::Overwrite, SaveWay::NewName, SaveWay::NewNameReturn),
                         [](const auto& info) {
	                         switch (info.param)
	                         {
	                         case SaveWay::Overwrite:
		                         return std::string("Overwrite");
	                         case SaveWay::NewName:
		                         return std::string("NewName");
	                         default:
		                         return std::string("NewNameReturn");
	                         }
                         });

// A save that wrote nothing stays said until the user acts, on the page or
// over the window once the page has closed: a file that cannot be written,
// and the unit whose page asked pulled while its name is typed, Return
// coming 30 to 300 ms later (into the dialog, or after the dialog closed
// with the page); or the other unit pulled, whose new list has the page's
// unit greeted again, which closes the page and its dialog.
struct LostSaveCase
{
	const char* name;
	int pullMsBeforeReturn; // -1: no pull
	const char* words;
	int pulled = 0; // the unit pulled: 0 the page's, 1 the other
};

void PrintTo(const LostSaveCase& c, std::ostream* out) { *out << c.name; }

class SnapshotSaveLost : public SnapshotUnits, public ::testing::WithParamInterface<LostSaveCase>
{};

TEST_P(SnapshotSaveLost, IsSaidUntilTheUserActs)
{
	const LostSaveCase& c = GetParam();
	plugUnits({kOXQ2, kOXQ});
	if (c.pullMsBeforeReturn < 0)
		writeBytes(root() / "OXQ", {}); // a file where the family's folder goes
	openSnapshots();
	e().valueChanged(page()->newButton);
	ASSERT_TRUE(rig->settle());
	ASSERT_NE(e().views().nameDialog, nullptr);
	e().views().nameDialog->nameField->setText("Kept");
	const auto filesBefore = SequenceRig::snapshotFiles();
	if (c.pullMsBeforeReturn >= 0)
	{
		rig->pull(c.pulled);
		rig->advance(c.pullMsBeforeReturn);
	}
	if (ConfirmName* dialog = e().views().nameDialog)
	{
		dialog->nameField->bWasReturnPressed = true;
		dialog->onTextEditPlatformControlLostFocus(dialog->nameField);
	}
	ASSERT_TRUE(rig->settle());

	EXPECT_EQ(SequenceRig::snapshotFiles(), filesBefore);
	EXPECT_EQ(said(), c.words);
	toolkit_test::renderFrame(e().getFrame()); // the window shows it: a fade would start
	rig->advance(10000);
	EXPECT_EQ(said(), c.words) << "still there 10 s later";
	ASSERT_TRUE(rig->clickPage(PageButton::Options));
	ASSERT_TRUE(rig->settle()); // the page, when open, hands its words to the window
	toolkit_test::renderFrame(e().getFrame());
	rig->advance(4000);
	EXPECT_EQ(said(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SnapshotSaveLost,
    ::testing::Values(LostSaveCase{"FolderNotWritable", -1, "Save failed: the folder cannot be written"},
                      LostSaveCase{"Pulled30msBefore", 30, "Save failed: the unit has been disconnected"},
                      LostSaveCase{"Pulled100msBefore", 100, "Save failed: the unit has been disconnected"},
                      LostSaveCase{"Pulled300msBefore", 300, "Save failed: the unit has been disconnected"},
                      LostSaveCase{"OtherPulled300msBefore", 300, "Save failed", 1},
                      LostSaveCase{"OtherPulled1sBefore", 1000, "Save failed", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A load pending when the host makes a new view: it waits for the unit's
// version and goes out whole, in the unit's own form.
TEST_F(SnapshotUnits, ALoadPendingAtTheViewsRemovalIsSentWhole)
{
	plugUnits({kOXQ2});
	std::vector<std::uint8_t> image = unit(0).image();
	for (int j = 0; j < 4; ++j)
		image[jackBlockOffset(kFamilyOXQ, j) + 3] ^= 0x01; // beyond the kind and the sensing
	writeBytes(root() / "OXQ" / "Swap.oxp", image);
	openSnapshots();
	select("Swap.oxp");
	act(PresetList::kLoad);
	unit(0).clearReceived();
	rig->reopen();
	ASSERT_TRUE(rig->settle());
	EXPECT_EQ(received(unit(0), 0x8E), 4);
	EXPECT_EQ(received(unit(0), 10), 0);
	EXPECT_EQ(received(unit(0), 11), 0);
	EXPECT_EQ(unit(0).image(), image);
}

// Both families hold a "Same.oxp"; the question about the OXQ2's is
// answered after the OXQ2 was pulled: only the file the user chose can be
// touched, never the OXIO's of the same name.
struct FileActionCase
{
	const char* name;
	int action; // PresetList::kDelete or kRename
};

class SnapshotFileAction : public SnapshotUnits, public ::testing::WithParamInterface<FileActionCase>
{};

TEST_P(SnapshotFileAction, OnlyTheChosenFileIsTouched)
{
	plugUnits({kOXQ2, kOXIO});
	writeBytes(root() / "OXQ" / "Same.oxp", unit(0).image());
	writeBytes(root() / "OXIO" / "Same.oxp", unit(1).image());
	const auto oxioFile = readBytes(root() / "OXIO" / "Same.oxp");
	openSnapshots();
	select("Same.oxp");
	act(GetParam().action);
	ASSERT_TRUE(rig->settle()); // the question or the name dialog shows
	// The answer lands as soon as the link has the OXIO in the OXQ2's
	// place, before the editor's tick has taken its header.
	rig->pull(0);
	for (int ms = 0; ms < 1000 && currentUnitFamily() != kFamilyOXIO; ms += 10)
		rig->advance(10);
	ASSERT_EQ(currentUnitFamily(), kFamilyOXIO);
	if (GetParam().action == PresetList::kDelete)
	{
		ASSERT_TRUE(page() && e().overlays().box()) << "the question is still open";
		QVConfirmation& box = *e().overlays().box();
		box.okButton->setValue(1.f);
		box.valueChanged(box.okButton);
		EXPECT_FALSE(fs::exists(root() / "OXQ" / "Same.oxp"));
	}
	else
	{
		enterName("Other");
		EXPECT_TRUE(fs::exists(root() / "OXQ" / "Other.oxp"));
		EXPECT_FALSE(fs::exists(root() / "OXQ" / "Same.oxp"));
		EXPECT_FALSE(fs::exists(root() / "OXIO" / "Other.oxp"));
	}
	EXPECT_EQ(readBytes(root() / "OXIO" / "Same.oxp"), oxioFile) << "the other family's file of that name";
	ASSERT_TRUE(rig->settle());
	EXPECT_EQ(curDevMem.load().modelType(), kOXIO);
}

INSTANTIATE_TEST_SUITE_P(Answers, SnapshotFileAction,
                         ::testing::Values(FileActionCase{"Delete", PresetList::kDelete},
                                           FileActionCase{"Rename", PresetList::kRename}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
