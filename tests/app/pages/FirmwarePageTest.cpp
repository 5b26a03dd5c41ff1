// The firmware page for a unit on the simulated bus: each state's texts,
// captions, visibility and poll timer by usage, version, recoveryCode, marker
// files, "Lock" and recovery; the class-compliance and colour choices down
// to the exact commands, and a choice back at the unit's own; the recovery
// model picker; the self-test button.
#include "tests/app/pages/FirmwarePageTestSupport.h"

#include "app/views/ColorChooser.h"
#include "app/views/ControlTagsShared.h"
#include "app/views/DeviceType.h"
#include "core/firmware/QV_Firmware_System.h"
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "toolkit/controls/QVCheckBoxAndText.h"
#include "toolkit/controls/QVNewTextButton.h"

using namespace firmware_test;

namespace {

constexpr int32_t kRPG = fourCC("RPG");
constexpr int32_t kUpdt = fourCC("updt");

struct StatusRow
{
	const char* name;
	int usage;
	Version installed;
	int recoveryCode;
	std::vector<const char*> markers;
	bool lock, recovery;
	const char* imageModel; // written before the page opens; nullptr: none
	std::string status;
	std::string caption;
	bool updateShown;
	bool polling;
	std::vector<Command> commands = {};
	std::vector<int32_t> reports = {};
};

void PrintTo(const StatusRow& r, std::ostream* os) { *os << r.name; }

class FirmwareStatus : public FirmwarePageTest, public ::testing::WithParamInterface<StatusRow>
{};

TEST_P(FirmwareStatus, TextsCaptionsAndTimer)
{
	const StatusRow& r = GetParam();
	plugUnit(r.usage);
	setUnitState(r.installed, static_cast<uint8_t>(firmware_rules::modelNumberOfType(r.usage)));
	for (const char* m : r.markers)
		marker(m);
	fwf.lockOption = r.lock;
	fwf.recoveryMode = r.recovery;
	if (r.imageModel)
		image(r.imageModel, "RED");
	open(r.recoveryCode);
	EXPECT_EQ(text(page->statusLabel), r.status);
	EXPECT_EQ(caption(page->updateButton), r.caption);
	EXPECT_EQ(visible(page->updateButton), r.updateShown);
	EXPECT_EQ(page->pollTimer && page->pollTimer->isRunning(), r.polling);
	EXPECT_EQ(takeCommands(), r.commands);
	EXPECT_EQ(reportedTags(), r.reports);
}

const char* const kAvailable = "A firmware update for this device is available.";
const char* const kUpToDate = "The firmware for this device is up to date.";
const char* const kIncorrect = "Incorrect firmware is installed on this device.";
// Where the image was looked for is no concern of the page's user.
const char* const kNoImage = "No firmware image is installed for this unit.";

INSTANTIATE_TEST_SUITE_P(
    Rows, FirmwareStatus,
    ::testing::Values(
        StatusRow{"needs update",
                  517,
                  {2, 5, 9, 9},
                  -1,
                  {},
                  false,
                  false,
                  "OX2",
                  "The firmware for this device needs to be updated.",
                  "UPDATE",
                  true,
                  true},
        StatusRow{"major 3 needs update",
                  517,
                  {3, 0, 0, 0},
                  -1,
                  {},
                  false,
                  false,
                  "OX2",
                  "The firmware for this device needs to be updated.",
                  "UPDATE",
                  true,
                  true},
        StatusRow{"higher",
                  517,
                  {2, 9, 5, 18},
                  -1,
                  {},
                  false,
                  false,
                  "OX2",
                  "The firmware for this device higher than the installed firmware.",
                  "Downgrade",
                  true,
                  true},
        StatusRow{
            "available", 517, {2, 9, 5, 16}, -1, {}, false, false, "OX2", kAvailable, "UPDATE", true, true},
        StatusRow{
            "up to date", 517, {2, 9, 5, 17}, -1, {}, false, false, "OX2", kUpToDate, "UPDATE", false, false},
        StatusRow{"up to date, experimental",
                  517,
                  {2, 9, 5, 17},
                  -1,
                  {"experimental.oxc"},
                  false,
                  false,
                  "OX2",
                  kUpToDate,
                  "UPDATE",
                  true,
                  false},
        StatusRow{"first model up to date",
                  513,
                  {2, 9, 1, 6},
                  -1,
                  {},
                  false,
                  false,
                  "OX",
                  kUpToDate,
                  "UPDATE",
                  false,
                  false},
        StatusRow{"missing image",
                  515,
                  {2, 9, 5, 16},
                  -1,
                  {},
                  false,
                  false,
                  nullptr,
                  kNoImage,
                  "UPDATE",
                  true,
                  false},
        StatusRow{"reported hardware: repair",
                  517,
                  {2, 9, 5, 17},
                  0x02,
                  {},
                  false,
                  false,
                  "OXIO",
                  kIncorrect,
                  "Repair",
                  true,
                  true},
        StatusRow{"automatic update starts at once",
                  517,
                  {2, 9, 5, 16},
                  -1,
                  {"autoUpdate.oxc"},
                  false,
                  false,
                  "OX2",
                  kAvailable,
                  "UPDATE",
                  true,
                  true,
                  {},
                  {kUpdt}},
        StatusRow{"automatic and locked, up to date: pending settings or an update",
                  517,
                  {2, 9, 5, 17},
                  -1,
                  {"autoUpdate.oxc"},
                  true,
                  false,
                  "OX2",
                  kUpToDate,
                  "UPDATE",
                  false,
                  false,
                  {},
                  {kUpdt}},
        StatusRow{"recovery without a model",
                  517,
                  {1, 0, 0, 0},
                  -1,
                  {},
                  false,
                  true,
                  nullptr,
                  "Select device type on the left.",
                  "Recover Device",
                  false,
                  false},
        StatusRow{"recovery, automatic and locked",
                  517,
                  {1, 0, 0, 0},
                  -1,
                  {"autoUpdate.oxc"},
                  true,
                  true,
                  nullptr,
                  "Press the PROGRAM BUTTON on the device",
                  "Recover Device",
                  false,
                  false,
                  {{224, 0.f, 0, 0}},
                  {kUpdt}}));

TEST_F(FirmwarePageTest, ReportedHardwareBeyondTheTableIsAMissingImage)
{
	plugUnit(517);
	setUnitState({2, 9, 5, 17}, 4);
	open(0x0D);
	EXPECT_EQ(text(page->statusLabel), kNoImage);
}

// The page looks where the update engine would read the image, so that it
// never offers an update the engine cannot find, nor the reverse.
TEST_F(FirmwarePageTest, ImagesAreLookedForWhereTheEngineLooks)
{
	plugUnit(515);
	setUnitState({2, 9, 5, 16}, 0x02);
	image("OXIO", "RED");
	struct ImagesInTheTree : QV_Firmware_System
	{
		std::string folder;
		std::vector<std::string> firmwareFolders() override { return {folder}; }
	} engine;
	engine.folder = tree.firmware().string();
	QV_HID_Firmware_Updater::Get().setPlatform(&engine);
	page = new FirmwareUpdater(CRect(0, 0, kWidth, kHeight), 1.f, &editor, nullptr, nullptr, nullptr, 0, -1);
	host.frame->addView(page);
	QV_HID_Firmware_Updater::Get().setPlatform(nullptr);
	EXPECT_EQ(page->imageFolders, std::vector<std::string>{tree.firmware().string()});
	EXPECT_EQ(text(page->statusLabel), "A firmware update for this device is available.");
}

// A page made while a run is held (by a view attached during the run, or
// after it failed) is that run's page: the unit as the page that started it
// showed it, whatever the link and the editor hold now, and that page's
// choices. Its status does not act again (no second automatic update). Once
// the run is let go, pages show the current unit.
TEST_F(FirmwarePageTest, APageMadeWhileARunIsHeldIsThatRunsPage)
{
	plugUnit(517);
	marker("autoUpdate.oxc");
	setUnitState({2, 9, 5, 16}, 0x34);
	image("OX2", "RED");
	open();
	EXPECT_EQ(reportedTags(), std::vector<int32_t>{kUpdt}) << "the automatic update starts";
	page->colour = 2;
	page->chosenType = 517;
	page->holdRun();
	const auto shows = [&] {
		return std::vector<std::string>{page->modelLabel->text, text(page->currentLabel),
		                                text(page->latestLabel), text(page->statusLabel),
		                                caption(page->updateButton)};
	};
	const std::vector<std::string> started = shows();

	// The unit left for its boot loader; a view attached now makes the page.
	unplug();
	setUnitState({1, 0, 0, 0}, 0);
	editor.reports.clear();
	open();
	EXPECT_TRUE(page->holdsRun());
	EXPECT_EQ(shows(), started);
	EXPECT_EQ(page->colour, 2);
	EXPECT_EQ(page->chosenType, 517);
	EXPECT_TRUE(reportedTags().empty()) << "the run is not started again";

	FirmwareUpdater::releaseRun();
	open();
	EXPECT_FALSE(page->holdsRun());
	EXPECT_EQ(text(page->currentLabel), "Current Firmware:  1.0.0.0");
	EXPECT_EQ(text(page->latestLabel), "Unrecognized Usage!");
}

TEST_F(FirmwarePageTest, ModelAndVersionLabels)
{
	plugUnit(515);
	setUnitState({2, 9, 5, 16}, 0x02);
	open();
	EXPECT_EQ(std::string(page->modelLabel->text), "OXIO");
	EXPECT_EQ(text(page->currentLabel), "Current Firmware:  2.9.5.16");
	EXPECT_EQ(text(page->latestLabel), "Latest Firmware:  2.9.5.17");
	EXPECT_EQ(text(page->minimumLabel), "Minimum Firmware:  2.6.0.0");
}

TEST_F(FirmwarePageTest, FirstModelTakesTheType513Image)
{
	// The transport never opens usage 512; in administrator mode it is a
	// model picked on the page.
	plugUnit(513);
	marker("admin.oxc");
	setUnitState({2, 9, 1, 5}, 0);
	image("OX", "RED");
	open();
	page->chosenType = 512;
	page->setStatus();
	EXPECT_EQ(page->chosenType, 513);
	EXPECT_TRUE(visible(page->updateButton));

	setUnitState({1, 0, 0, 0}, 0);
	page->chosenType = 512;
	page->setStatus();
	EXPECT_EQ(page->chosenType, 512);
	EXPECT_FALSE(visible(page->updateButton));
}

TEST_F(FirmwarePageTest, ColourFromTheProductIdNamesTheImage)
{
	plugUnit(513, 4); // white housing
	setUnitState({2, 9, 1, 5}, 0x40);
	image("OX", "RED");
	open();
	EXPECT_EQ(page->colour, 4);
	EXPECT_EQ(text(page->statusLabel), kNoImage) << "the red image is another colour's";
	image("OX", "WHITE");
	open();
	EXPECT_EQ(text(page->statusLabel), kAvailable);
}

TEST_F(FirmwarePageTest, OlderFirmwareGetsTheKeyboardBoxNewerTheComplianceGroup)
{
	plugUnit(517);
	setUnitState({2, 8, 1, 1}, 4);
	open();
	EXPECT_TRUE(page->keyboardCheck);
	EXPECT_FALSE(page->fullButton);

	setUnitState({2, 8, 1, 2}, 4, 0x80);
	open();
	EXPECT_FALSE(page->keyboardCheck);
	ASSERT_TRUE(page->fullButton);
	EXPECT_EQ(page->partialButton->getValue(), 1.f);
	EXPECT_TRUE(page->fullButton->enabled);
}

TEST_F(FirmwarePageTest, FirstModelsHaveNoKeyboardInterface)
{
	plugUnit(514);
	setUnitState({2, 9, 1, 5}, 1, 0x00);
	open();
	ASSERT_TRUE(page->fullButton);
	EXPECT_FALSE(page->fullButton->enabled);
	EXPECT_STREQ(page->fullButton->onText, "Not available on this device.");
	EXPECT_EQ(page->partialButton->getValue(), 1.f);
}

TEST_F(FirmwarePageTest, FactoryResetFrom23On)
{
	plugUnit(517);
	setUnitState({2, 2, 9, 9}, 4);
	open();
	EXPECT_FALSE(page->factoryResetButton);
	setUnitState({2, 3, 0, 0}, 4);
	open();
	EXPECT_TRUE(page->factoryResetButton);
}

TEST_F(FirmwarePageTest, PartialInterfaceAppliedSendsTheFlagsAndAsksForAReconnect)
{
	plugUnit(515);
	setUnitState({2, 9, 5, 17}, 0x02, 0x00);
	image("OXIO", "RED");
	open();
	ASSERT_FALSE(visible(page->updateButton));

	click(page->partialButton);
	EXPECT_EQ(page->fullButton->getValue(), 0.f);
	EXPECT_EQ(caption(page->updateButton), "Apply Changes");
	EXPECT_TRUE(visible(page->updateButton));
	// Back to the unit's own choice: nothing pending.
	click(page->fullButton);
	EXPECT_FALSE(visible(page->updateButton));

	click(page->partialButton);
	takeCommands();
	click(page->updateButton);
	EXPECT_EQ(takeCommands(), (std::vector<Command>{{99, 128.f, 0, 0}, {98, 0.f, 0, 0}}));
	EXPECT_EQ(reportedTags(), (std::vector<int32_t>{kRPG}));
}

TEST_F(FirmwarePageTest, ColourChangeOnANewerModelSendsItOnAFirstModelUpdates)
{
	plugUnit(517);
	oxuf.curJack = 3;
	setUnitState({2, 9, 5, 17}, 0x04);
	open();
	page->colourChooser->selectedColour = 2;
	page->valueChanged(page->colourChooser);
	EXPECT_EQ(caption(page->updateButton), "Apply Changes");
	page->applyChanges();
	EXPECT_EQ(takeCommands(), (std::vector<Command>{{100, 2.f / 65535.f, 0, 3}}));
	EXPECT_EQ(reportedTags(), (std::vector<int32_t>{kRPG}));
	oxuf.curJack = 0;

	unplug();
	editor.reports.clear();
	plugUnit(514);
	setUnitState({2, 9, 1, 6}, 0x01);
	open();
	page->colourChooser->selectedColour = 3;
	page->valueChanged(page->colourChooser);
	page->applyChanges();
	EXPECT_TRUE(takeCommands().empty());
	EXPECT_EQ(page->colour, 3);
	EXPECT_EQ(reportedTags(), (std::vector<int32_t>{kUpdt}));
}

TEST_F(FirmwarePageTest, RecoveryPicksAModelAndAColour)
{
	plugUnit(517);
	setUnitState({1, 0, 0, 0}, 0);
	fwf.recoveryMode = 1;
	image("OX", "GREEN");
	open();
	ASSERT_TRUE(page->modelPicker);
	EXPECT_FALSE(visible(page->modelLabel));
	EXPECT_FALSE(visible(page->colourChooser));

	page->modelPicker->typeCode = 513;
	page->valueChanged(page->modelPicker);
	EXPECT_EQ(page->chosenType, 513);
	EXPECT_EQ(HID_Platform::Get().awaitedUsage.load(), 513);
	EXPECT_EQ(fwf.pageRefresh.load(), 1);
	EXPECT_TRUE(visible(page->colourChooser));
	EXPECT_EQ(page->colourChooser->selectedColour, 0);

	page->colourChooser->selectedColour = 2;
	page->valueChanged(page->colourChooser);
	EXPECT_EQ(page->colour, 2);
	page->setStatus();
	EXPECT_EQ(text(page->statusLabel), "The firmware for this device needs to be updated.");

	takeCommands();
	click(page->updateButton);
	EXPECT_EQ(text(page->statusLabel), "Press the PROGRAM BUTTON on the device");
	EXPECT_EQ(takeCommands(), (std::vector<Command>{{224, 0.f, 0, 0}}));
	EXPECT_EQ(reportedTags(), (std::vector<int32_t>{kUpdt}));
	HID_Platform::Get().awaitedUsage = 0;
}

// A recovery page opened with no unit listed (the board has no usable
// firmware): a healthy unit plugged since is the one unit open, and the
// program button on the page sends it nothing; the run is still asked for.
TEST_F(FirmwarePageTest, RecoveryOpenedWithoutAUnitTellsNoUnitToEnterItsLoader)
{
	setUnitState({1, 0, 0, 0}, 0);
	fwf.recoveryMode = 1;
	image("OX", "GREEN");
	open();
	ASSERT_TRUE(page->modelPicker);
	plugUnit(515);
	ASSERT_EQ(oxuf.numOpened, 1);

	page->modelPicker->typeCode = 513;
	page->valueChanged(page->modelPicker);
	takeCommands();
	click(page->updateButton);
	EXPECT_EQ(text(page->statusLabel), "Press the PROGRAM BUTTON on the device");
	EXPECT_EQ(takeCommands(), std::vector<Command>{}) << "the healthy unit keeps its firmware";
	EXPECT_EQ(reportedTags(), (std::vector<int32_t>{kUpdt}));
	HID_Platform::Get().awaitedUsage = 0;
}

// The model picked on a recovery page is awaited while its flow lasts: a
// page closed with the model left unused takes it with it; a page closed
// while the recovery run it started goes on leaves it to that run.
TEST_F(FirmwarePageTest, AModelPickedForARecoveryEndsWithItsFlow)
{
	for (const bool runStarted : {false, true})
	{
		SCOPED_TRACE(runStarted ? "run started" : "left unused");
		setUnitState({1, 0, 0, 0}, 0);
		fwf.recoveryMode = 1;
		open();
		page->modelPicker->typeCode = 514;
		page->valueChanged(page->modelPicker);
		ASSERT_EQ(HID_Platform::Get().awaitedUsage.load(), 514);
		if (runStarted)
			page->holdRun();
		closePage();
		EXPECT_EQ(HID_Platform::Get().awaitedUsage.load(), runStarted ? 514 : 0);
		FirmwareUpdater::releaseRun();
		HID_Platform::Get().awaitedUsage = 0;
	}
}

// The recovery form, one choice after another: the colour chooser comes and
// goes with its caption, and the status line follows the model and colour
// chosen (whether their image is there).
TEST_F(FirmwarePageTest, RecoveryFormFollowsEachChoice)
{
	constexpr const char* kNeeds = "The firmware for this device needs to be updated.";
	constexpr const char* kSelect = "Select device type on the left.";
	struct Step
	{
		int type;   // a model picked, or 0
		int colour; // else a colour picked
		const char* status;
		bool chooser; // the colour chooser and its caption shown
	};
	struct Sequence
	{
		const char* name;
		std::vector<Step> steps;
	};
	const std::vector<Sequence> sequences = {
	    {"model, then a colour with an image", {{514, 0, kSelect, true}, {0, 1, kNeeds, true}}},
	    {"a colour without an image and back",
	     {{514, 0, kSelect, true}, {0, 1, kNeeds, true}, {0, 4, kSelect, true}, {0, 1, kNeeds, true}}},
	    {"model changed to one without colours and back",
	     {{513, 0, kSelect, true},
	      {0, 2, kNeeds, true},
	      {515, 0, kNeeds, false},
	      {513, 0, kNeeds, true},
	      {0, 1, kSelect, true}}},
	    {"another model keeps the colour",
	     {{513, 0, kSelect, true}, {0, 2, kNeeds, true}, {514, 0, kSelect, true}}},
	    {"a model without colours first",
	     {{515, 0, kNeeds, false}, {514, 0, kSelect, true}, {0, 1, kNeeds, true}}},
	};
	image("OX", "GREEN");
	image("OXQ", "BLUE");
	image("OXIO", "RED");
	for (const Sequence& sequence : sequences)
	{
		SCOPED_TRACE(sequence.name);
		setUnitState({1, 0, 0, 0}, 0);
		fwf.recoveryMode = 1;
		open();
		ASSERT_TRUE(page->modelPicker && page->colourChooser && page->colourLabel);
		EXPECT_EQ(text(page->colourLabel), "Device Color");
		EXPECT_FALSE(visible(page->colourChooser) || visible(page->colourLabel));
		EXPECT_EQ(text(page->statusLabel), kSelect);
		for (const Step& step : sequence.steps)
		{
			SCOPED_TRACE(step.type ? "model " + std::to_string(step.type)
			                       : "colour " + std::to_string(step.colour));
			if (step.type)
			{
				page->modelPicker->typeCode = step.type;
				page->valueChanged(page->modelPicker);
			}
			else
			{
				page->colourChooser->selectedColour = step.colour;
				page->valueChanged(page->colourChooser);
			}
			EXPECT_EQ(text(page->statusLabel), step.status);
			EXPECT_EQ(visible(page->colourChooser), step.chooser);
			EXPECT_EQ(visible(page->colourLabel), step.chooser);
		}
		EXPECT_TRUE(takeCommands().empty()) << "choosing sends nothing";
		HID_Platform::Get().awaitedUsage = 0;
		fwf.lastOverrideUsage = -1;
		fwf.lastColour = -1;
	}
}

TEST_F(FirmwarePageTest, RecoveryKeepsTheLastChoice)
{
	plugUnit(517);
	setUnitState({1, 0, 0, 0}, 0);
	fwf.recoveryMode = 1;
	fwf.lastOverrideUsage = 514;
	fwf.lastColour = 5;
	open();
	EXPECT_EQ(page->modelPicker->typeCode, 514);
	EXPECT_EQ(page->chosenType, 514);
	EXPECT_EQ(page->colour, 5);
	EXPECT_EQ(text(page->statusLabel), "Select device type on the left.");
}

// A recovery run held: a page made after the run found the boot loader
// (which ends the recovery mode) is still the recovery form, with the model
// and colour the run programs.
TEST_F(FirmwarePageTest, AHeldRecoveryRunKeepsItsForm)
{
	setUnitState({1, 0, 0, 0}, 0);
	fwf.recoveryMode = 1;
	fwf.lastOverrideUsage = 514; // as the run's start stores them
	fwf.lastColour = 3;
	image("OXQ", "YELLOW");
	open();
	ASSERT_TRUE(page->modelPicker);
	page->holdRun();
	const std::string status = text(page->statusLabel);

	fwf.recoveryMode = 0;
	open();
	EXPECT_TRUE(page->modelPicker);
	EXPECT_FALSE(visible(page->modelLabel));
	EXPECT_EQ(page->chosenType, 514);
	EXPECT_EQ(page->colour, 3);
	EXPECT_EQ(caption(page->updateButton), "Recover Device");
	EXPECT_EQ(text(page->statusLabel), status);
	fwf.lastOverrideUsage = -1;
	fwf.lastColour = -1;
}

TEST_F(FirmwarePageTest, AdministratorGetsTestResultsOnAFirmwareNotice)
{
	plugUnit(517);
	setUnitState({2, 9, 5, 17}, 4);
	marker("admin.oxc");
	image("OX2", "RED");
	open(0x04);
	EXPECT_EQ(caption(page->updateButton), "Repair");
	EXPECT_EQ(page->chosenType, 517);
	ASSERT_TRUE(page->testResultsButton);
	click(page->testResultsButton);
	// The editor asks for the self-test of the unit the page shows.
	ASSERT_FALSE(reportedTags().empty());
	EXPECT_EQ(reportedTags().back(), ControlTag::kSelfTestResult);
	EXPECT_EQ(oxuf.testResultRequest.load(), 0);
}

TEST_F(FirmwarePageTest, KeyboardBoxHidesThePageAndAsksForAReconnect)
{
	plugUnit(517);
	setUnitState({2, 8, 0, 0}, 4);
	open();
	ASSERT_TRUE(page->keyboardCheck);
	click(page->keyboardCheck);
	EXPECT_FALSE(visible(page->updateButton));
	EXPECT_FALSE(visible(page->closeButton));
	EXPECT_FALSE(visible(page->statusLabel));
	EXPECT_EQ(reportedTags(), (std::vector<int32_t>{fourCC("upd"), kRPG}));
	EXPECT_TRUE(page->keyboardOff);
}

TEST_F(FirmwarePageTest, LockIsKeptInTheFlags)
{
	plugUnit(517);
	setUnitState({2, 9, 5, 17}, 4);
	marker("autoUpdate.oxc");
	open();
	ASSERT_TRUE(visible(page->lockButton));
	click(page->lockButton);
	EXPECT_EQ(fwf.lockOption.load(), 1);
}

} // namespace

namespace {

// The commands the page queued, delivered to the simulated unit.
void deliver(nbsim::SimUnit& unit)
{
	QV_HID_Packet p;
	while (outq.pop(p))
		unit.interruptWrite(1, p.report, 64, 1000);
}

TEST_F(FirmwarePageTest, AppliedSettingsShowInTheHeaderAfterTheReplug)
{
	plugUnit(517);
	setUnitState({2, 9, 5, 17}, 0x04, 0x00);
	open();
	click(page->midiOnlyButton);
	page->colourChooser->selectedColour = 3;
	page->valueChanged(page->colourChooser);
	takeCommands();
	click(page->updateButton);
	deliver(*unit);
	// Nothing changes before the unit starts again.
	EXPECT_EQ(unit->image()[3], 0x00);
	unit->attachedChanged(false);
	unit->attachedChanged(true);
	EXPECT_EQ(unit->image()[3], 0x01);
	EXPECT_EQ(unit->image()[2], 0x34);
}

} // namespace

namespace {

// A unit of colour 3 at a version and class-compliance flags; what its page
// opened afresh offers with its main button.
struct PickRow
{
	const char* name;
	int usage;
	Version installed;
	uint8_t flags;
	const char* offer;
	bool offered;
};

void PrintTo(const PickRow& r, std::ostream* os) { *os << r.name; }

class ChoiceOnThePage : public FirmwarePageTest, public ::testing::WithParamInterface<PickRow>
{
protected:
	static constexpr int kColour = 3;

	void SetUp() override
	{
		const PickRow& r = GetParam();
		plugUnit(r.usage, kColour);
		setUnitState(r.installed,
		             static_cast<uint8_t>(firmware_rules::modelNumberOfType(r.usage) | kColour << 4),
		             r.flags);
		const fs::path path = firmware_rules::imagePathFor(r.usage, kColour, {tree.firmware().string()});
		fs::create_directories(path.parent_path());
		std::ofstream(path) << ":00000001FF\n";
	}

	// The swatch picked as the user picks it: the mouse over the chooser
	// opens it, the window paints its swatches, one is clicked.
	void pick(int swatch)
	{
		ColorChooser* chooser = page->colourChooser;
		ASSERT_TRUE(visible(chooser));
		CPoint over = chooser->getViewSize().getCenter();
		chooser->localToFrame(over);
		host.move(over, 0);
		ASSERT_TRUE(chooser->isOpen());
		host.paint();
		CPoint at = chooser->swatches[swatch].getCenter();
		chooser->localToFrame(at);
		host.press(at);
		host.release(at);
		ASSERT_EQ(chooser->selectedColour, swatch);
	}

	void expectOffer(const char* what)
	{
		const PickRow& r = GetParam();
		EXPECT_EQ(caption(page->updateButton), r.offer) << what;
		EXPECT_EQ(visible(page->updateButton), r.offered) << what;
	}
	void expectApplyChanges(const char* what)
	{
		EXPECT_EQ(caption(page->updateButton), "Apply Changes") << what;
		EXPECT_TRUE(visible(page->updateButton)) << what;
	}
};

// Each swatch, and a class-compliance choice taken back: a choice other than
// the unit's own offers "Apply Changes", the unit's own what a page opened
// afresh offers, never an empty page where the main button stood.
TEST_P(ChoiceOnThePage, OffersApplyChangesOrWhatAFreshPageOffers)
{
	open();
	expectOffer("opened afresh");
	for (int swatch = 0; swatch < OXColors::kHousingColours; ++swatch)
	{
		SCOPED_TRACE("swatch " + std::to_string(swatch));
		open();
		pick(swatch);
		if (swatch == kColour)
			expectOffer("the unit's own colour picked");
		else
			expectApplyChanges("another colour picked");
	}

	open();
	QVRadialButtonAndText* const choices[] = {page->fullButton, page->partialButton, page->midiOnlyButton};
	const int own = firmware_rules::complianceChoice(GetParam().flags, GetParam().usage);
	click(choices[own == 2 ? 1 : 2]);
	expectApplyChanges("another interface set chosen");
	click(choices[own]);
	expectOffer("the unit's own interface set chosen again");
}

INSTANTIATE_TEST_SUITE_P(
    Models, ChoiceOnThePage,
    ::testing::Values(PickRow{"OX_higher", 513, {2, 9, 5, 17}, 0x80, "Downgrade", true},
                      PickRow{"OX_update_available", 513, {2, 9, 1, 5}, 0x80, "UPDATE", true},
                      PickRow{"OX_up_to_date", 513, {2, 9, 1, 6}, 0x80, "UPDATE", false},
                      PickRow{"OXQ_higher_MIDI_only", 514, {2, 9, 5, 17}, 0x01, "Downgrade", true},
                      PickRow{"OXIO_higher", 515, {2, 9, 5, 18}, 0x00, "Downgrade", true},
                      PickRow{"OX2_update_available", 517, {2, 9, 5, 16}, 0x80, "UPDATE", true},
                      PickRow{"OXIOB4R2_up_to_date", 523, {2, 9, 5, 17}, 0x00, "UPDATE", false}),
    [](const ::testing::TestParamInfo<PickRow>& info) { return std::string(info.param.name); });

} // namespace
