/*
 * Lays out the firmware page for one unit and turns that unit's state into texts, button captions
 * and commands. addChildren works from a single unit snapshot, copies its memory header into
 * pendingHeader and builds the groups that suit the model and firmware. updateStatus then collects
 * the facts, lets decideStatus choose and carries out the outcome. User choices arrive in
 * valueChanged and alter pendingHeader or the chosen model and colour; applyChanges compares that
 * copy with the unit's own header and sends commands or reports a control to the editor. A run
 * held in one static record outlives its page, so a page made meanwhile shows the run's unit and
 * not the current one.
 */
#include "app/pages/FirmwareUpdater.h"

#include "app/pages/FirmwareRules.h"
#include "app/pages/FirmwareStatusLine.h"
#include "app/views/ColorChooser.h"
#include "app/views/ControlTagsShared.h"
#include "app/views/DeviceType.h"
#include "core/firmware/FirmwareImages.h"
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/hid/HID_Platform.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitCommands.h"
#include "core/services/QV_Paths.h"
#include "core/state/ModelTable.h"
#include "core/state/SharedState.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVCheckBoxAndText.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVPanels.h"
#include "toolkit/views/QVTextLabel.h"

#include <cstring>

using namespace VSTGUI;
using namespace firmware_rules;

namespace {

// Interval of the loader-application test in milliseconds; a start or exit of that application can
// show up to half a second late.
constexpr uint32_t kPollMs = 500;

// The page's own controls; the others are in ControlTagsShared.h.
constexpr int32_t kLockTag = fourCC("asc");
constexpr int32_t kModelTag = fourCC("type");
constexpr int32_t kColourTag = fourCC("CC");
// The class-compliance choices: full, MIDI and control, MIDI only.
constexpr int32_t kFullTag = fourCC("FULL");
constexpr int32_t kPartialTag = fourCC("PARE");
constexpr int32_t kMidiOnlyTag = fourCC("PURE");

// Takes null, because which controls exist depends on model, firmware version and recovery;
// callers need no test of their own.
void show(QVExt* view, bool flag)
{
	if (view)
		view->setCanSee(flag);
}

void setValue(CControl* control, float value)
{
	if (!control)
		return;
	control->setValue(value);
	control->invalid();
}

// The text is built in a local buffer, whose size bounds it, and copied into the returned string
// before the buffer goes.
std::string versionText(const char* prefix, const versionInfo& v)
{
	char text[96];
	QVDrawTools::makeVersionString(prefix, text, sizeof text, v.major, v.minor, v.patch, v.build, false);
	return text;
}

// The "Class Compliance" caption's place; "Device Color" stands to its left,
// over the colour chooser.
CRect complianceCaptionRect(const CRect& p)
{
	// The caption, the radio rows below it and the colour caption are all derived from this
	// rectangle, so a change here moves them together.
	CRect r = QVDrawTools::getSmallerRect(p, 0.5, 0.08, 3, false, 0, 0.12);
	r.offset(0, 0.18 * p.getHeight());
	return r;
}

QVTextLabel* makeCaption(const QVContainer& page, const CRect& r, const char* text)
{
	auto* label = new QVTextLabel(r, text, 12, page.getScaler(), false, kWhiteCColor);
	label->setHoriAlign(kLeftText);
	return label;
}

// The run started from a page, with what that page showed and chose; GUI
// thread only.
struct HeldRun
{
	bool held = false;
	FirmwareUnit unit;
	int colour = -1;
	int chosenType = 0;
	bool keyboardOff = false;
	int recoveryCode = -1;
};

HeldRun& heldRun()
{
	static HeldRun run;
	return run;
}

} // namespace

// Usage and product id come from the open list entry at the current unit's location and stay 0
// when none matches. Header, version and recovery flag come from the shared state instead, so they
// are filled in even without a match.
FirmwareUnit FirmwareUnit::current()
{
	FirmwareUnit u;
	static_cast<BoundUnit&>(u) = BoundUnit::current();
	HID_Platform& hid = HID_Platform::Get();
	// Held until the function returns, so that the entries cannot change while the loop reads
	// them.
	auto lock = hid.lockDevices();
	for (int i = 0; i < kMaxUnits; ++i)
		if (const hid_struct* entry = hid.deviceAt(i); entry && entry->open && entry->location == u.key())
		{
			u.usage = entry->usage;
			u.productId = entry->pid;
		}
	u.header = curDevMem.load();
	u.installed = ver.load();
	u.recovery = fwf.recoveryMode.load() != 0;
	return u;
}

const char* FirmwareUnit::model() const { return modelCodeOf(usage, header.typeColour); }

FirmwareUpdater::FirmwareUpdater(const CRect& rect, float scale, VSTGUI::IControlListener* listener,
                                 QVTipMan* tipMan, QV_Help_View* helpView, SVGPathView* artwork,
                                 uint8_t keyboardOff, int recoveryCode)
    : QVContainer(rect, scale, listener, tipMan), helpView(helpView), artworkStore(artwork),
      keyboardOff(keyboardOff != 0), recoveryCode(recoveryCode),
      imageFolders(QV_HID_Firmware_Updater::Get().imageFolders())
{
	// A held run overrides the constructor's arguments. The parameters hide the members of the
	// same name, hence this-> for the last two.
	if (const HeldRun& run = heldRun(); run.held)
	{
		holdsRun_ = true;
		shownUnit_ = run.unit;
		colour = run.colour;
		chosenType = run.chosenType;
		this->keyboardOff = run.keyboardOff;
		this->recoveryCode = run.recoveryCode;
	}
}

FirmwareUpdater::~FirmwareUpdater()
{
	// The timer notifies this page, so it is stopped before the page is gone.
	if (pollTimer)
		pollTimer->stop();
	// A model picked and left unused: the recovery ends with its page, or
	// a later run's unit back would be taken for the model awaited.
	if (modelAwaited_ && !runHeld())
		HID_Platform::Get().awaitedUsage = 0;
}

FirmwareUnit FirmwareUpdater::unit()
{
	if (holdsRun_)
		return shownUnit_;
	const FirmwareUnit now = FirmwareUnit::current();
	// The first unit with a key is adopted, and later calls refresh it as long as the key agrees.
	// If the current index moves from unit A to unit B, A's last snapshot is returned until the
	// index names A again.
	if (shownUnit_.key().empty() || now.key() == shownUnit_.key())
		shownUnit_ = now;
	return shownUnit_;
}

void FirmwareUpdater::holdRun()
{
	holdsRun_ = true;
	// Stores the last snapshot without reading the unit again; from here on unit() returns it
	// unchanged, even while the unit restarts under another state.
	heldRun() = HeldRun{true, shownUnit_, colour, chosenType, keyboardOff, recoveryCode};
}

bool FirmwareUpdater::runHeld() { return heldRun().held; }

void FirmwareUpdater::releaseRun() { heldRun() = HeldRun{}; }

void FirmwareUpdater::restart(uint8_t flag, int code)
{
	colour = -1;
	chosenType = 0;
	loaderRunning = false;
	keyboardOff = flag != 0;
	recoveryCode = code;
	// Asked for anew: about the current unit, whichever it is now.
	shownUnit_ = FirmwareUnit{};
}

// Null means "not on the page" to the checks throughout this class, so a control added to the
// class has to be cleared here too. updateStatus, for one, makes the test-results button only
// while its pointer is null.
void FirmwareUpdater::zeroPointers()
{
	dragBar = nullptr;
	closeButton = nullptr;
	modelLabel = nullptr;
	currentLabel = latestLabel = minimumLabel = nullptr;
	updateButton = lockButton = nullptr;
	statusLabel = nullptr;
	modelPicker = nullptr;
	compliancePanel = nullptr;
	complianceLabel = colourLabel = nullptr;
	fullButton = partialButton = midiOnlyButton = nullptr;
	keyboardCheck = nullptr;
	colourChooser = nullptr;
	factoryResetButton = nullptr;
	testResultsButton = nullptr;
	reconnectControl = nullptr;
}

void FirmwareUpdater::addChildren()
{
	const CRect p(0, 0, getWidth(), getHeight());
	// One snapshot serves the whole layout, so that the groups cannot disagree about model,
	// version or recovery.
	const FirmwareUnit shown = unit();
	programButtonUnit_ = shown;
	const OndixDevMem header = shown.header;
	// The editable copy of the header: byte 2 is compared with typeColour and byte 3 with flags.
	// Equal bytes mean that nothing is pending.
	std::memcpy(pendingHeader, &header, sizeof pendingHeader);
	const versionInfo installed = shown.installed;
	// Taken from the product id only while no colour is set, so the colour of a held run or an
	// earlier choice survives a rebuild.
	if (colour == -1)
		colour = colourOfProductId(shown.productId);
	const int type = shown.usage;

	addTitleAndVersions(p, shown);
	addUpdateAndLock(p);

	const bool recovery = shown.recovery;
	if (recovery || (QV_Paths::Get().i_isAdmin() && type == kFirstModelUsage))
		addModelPicker(p);

	if (versionAtLeast(installed, 2, 8, 1, 2))
		addComplianceGroup(p, type);
	else if (type > kUsageOXQ && !recovery)
		addKeyboardCheck(p);

	addColourChooser(p, recovery);

	if (versionAtLeast(installed, 2, 3, -1, -1))
	{
		factoryResetButton =
		    new QVTextButton(getSmallerRect(p, 0.25, 0.1, 8, false, -0.5, -0.1), listener,
		                     ControlTag::kFactoryReset, "FACTORY RESET", getScaler(), kWhiteCColor,
		                     kTransparentCColor, kYellowCColor, 10, nullptr, nullptr, nullptr, nullptr, 0);
		factoryResetButton->setPushButton(true);
		addView(factoryResetButton);
	}

	// Has to follow the groups above, since it sets texts and visibility through their pointers. A
	// page rebuilt for its run passes false, or it would ask for the automatic update a second
	// time.
	updateStatus(!holdsRun_);

	// Has no listener of its own: report() hands it to the editor, which receives its tag as if a
	// control had been used.
	reconnectControl = new QVControl(CRect(0, 0, 1, 1), nullptr, ControlTag::kRestoreFirmwarePage, 1.f);
	addView(reconnectControl);
	// The run's state, message and progress, as the page showed them.
	if (holdsRun_)
		QV_HID_Firmware_Updater::Get().replayReports();
}

// The drag bar, the close button, the model and the three firmware versions.
void FirmwareUpdater::addTitleAndVersions(const CRect& p, const FirmwareUnit& shown)
{
	const float s = getScaler();
	const int type = shown.usage;
	dragBar = new QVTileBar(p, kBlackCColor, kBlackCColor, 1, 2, s);
	addView(dragBar);

	// Held off the window's edge and the header's line by a fifth of its size.
	closeButton = new QVTextButton(getSmallerRect(p, 0.07, 0.1, 11, false, 0.2, -0.2), listener,
	                               ControlTag::kFirmwareReturn, "X", s, kWhiteCColor,
	                               alpha(CColor(255, 0, 0, 255), 0.3), CColor(255, 0, 0, 255), 16, nullptr,
	                               nullptr, nullptr, nullptr, 0);
	closeButton->setPushButton(true);
	addView(closeButton);

	modelLabel = new QVTextLabel2(getSmallerRect(p, 0.15, 0.1, 0, false, 0, 0.2), "---", 9, s);
	modelLabel->setMouseEnabled(false);
	modelLabel->setText(shown.model());
	addView(modelLabel);

	const CRect strip = getSmallerRect(p, 0.25, 0.1, 1);
	// Shifts are counted in label widths: -1, 0 and 1 put the three versions side by side around
	// the centred strip.
	auto versionLabel = [&](double shift, const std::string& text) {
		CRect r = strip;
		r.offset(shift * strip.getWidth(), 0);
		auto* label = new QVTextLabel(r, text.c_str(), 9, s, true, kWhiteCColor);
		addView(label);
		return label;
	};
	currentLabel = versionLabel(-1, versionText("Current Firmware: ", shown.installed));
	// latestFor is asked only about a known type; for others the label says so instead of giving a
	// version.
	latestLabel = versionLabel(0, knownType(type) ? versionText("Latest Firmware: ", latestFor(type))
	                                              : std::string("Unrecognized Usage!"));
	minimumLabel = versionLabel(1, versionText("Minimum Firmware: ", versionInfo{{}, 2, 6, 0, 0}));
}

// The update button, the lock under it and the status line. The lock is
// half as high as the update button: as high, it would reach into the
// class-compliance panel below.
void FirmwareUpdater::addUpdateAndLock(const CRect& p)
{
	const float s = getScaler();
	const CRect updateRect = getSmallerRect(p, 0.25, 0.2, 3, false, -0.5);
	// This page is the listener, not the editor: valueChanged first decides whether settings are
	// sent or an update is asked for.
	updateButton =
	    new QVTextButton(updateRect, this, ControlTag::kUpdate, "UPDATE", s, kWhiteCColor, kTransparentCColor,
	                     kYellowCColor, 12, nullptr, nullptr, nullptr, nullptr, 0);
	updateButton->setPushButton(true);
	addView(updateButton);
	// Reset together with the new button, whose caption and visibility match the defaults.
	// Otherwise pendingCheck could bring back an offer from an earlier layout.
	offer_ = MainOffer{};

	CRect lockRect = updateRect;
	// Moved down by the full height before being halved: under an update button 40 high, the lock
	// starts 40 lower and is 20 high.
	lockRect.offset(0, updateRect.getHeight());
	lockRect.setHeight(updateRect.getHeight() / 2);
	lockButton =
	    new QVTextButton(getSmallerPx(lockRect, s, s, 3), this, kLockTag, "Lock", s, kWhiteCColor,
	                     kTransparentCColor, kYellowCColor, 12, nullptr, nullptr, nullptr, nullptr, 1);
	lockButton->setValue(fwf.lockOption.load() ? 1.f : 0.f);
	addView(lockButton);
	show(lockButton, QV_Paths::Get().i_autoUpdateFirmware());

	statusLabel = new FirmwareStatusLine(getSmallerRect(p, 1, 0.16, 3, false, -2), "Hi", 12, s, kWhiteCColor);
	addView(statusLabel);
}

// In recovery, or for an administrator with an unknown model: the model
// picker in place of the model, with the last run's model and colour.
void FirmwareUpdater::addModelPicker(const CRect& p)
{
	show(modelLabel, false);
	modelPicker = new DeviceType(getSmallerRect(p, 0.15, 0.6, 2, false, -0.3), this, kModelTag, getScaler());
	modelPicker->setFontName("Arial");
	modelPicker->fontSize = 11;
	addView(modelPicker);
	// Hidden until a model is picked in valueChanged or a status pass decides otherwise.
	offer("Recover Device", Show::Hidden);
	if (const int last = fwf.lastOverrideUsage.load(); last != -1)
	{
		// The picker and chosenType are set together, as the status pass reads chosenType and not
		// the picker; -1 means there was no earlier choice.
		modelPicker->typeCode = chosenType = last;
		fwf.pageRefresh = 1;
	}
	if (const int last = fwf.lastColour.load(); last != -1)
	{
		colour = modelPicker->colourIndex = last;
		modelPicker->invalid();
	}
}

void FirmwareUpdater::addKeyboardCheck(const CRect& p)
{
	keyboardCheck =
	    new QVCheckBoxAndText(getSmallerRect(p, 0.35, 0.1, 3, false, 2), this, ControlTag::kUsbInterface,
	                          "Disable Keyboard interface.", getScaler(), kWhiteCColor,
	                          alpha(kGreyCColor, 0.5), 14, 12, 0, 4, tipMan, nullptr, nullptr, nullptr, 0);
	// Checked means that the keyboard interface is off, in line with the caption's wording.
	keyboardCheck->setValue(keyboardOff ? 1.f : 0.f);
	addView(keyboardCheck);
}

// The housing colour the unit gets, under its caption; after an automatic
// update, the one it was given last.
void FirmwareUpdater::addColourChooser(const CRect& p, bool recovery)
{
	CRect captionRect = complianceCaptionRect(p);
	// The shift uses the full width, so it comes before the halving. A caption 100 wide at 200
	// becomes one from 143 to 193, just left of the compliance caption.
	captionRect.offset(-0.57 * captionRect.getWidth(), 0);
	captionRect.setWidth(captionRect.getWidth() / 2);
	colourLabel = makeCaption(*this, captionRect, "Device Color");
	addView(colourLabel);

	colourChooser =
	    new ColorChooser(getSmallerRect(p, 0.22, 0.22, 9, false, -0.22, 0.1), this, kColourTag, getScaler());
	const int colourAfterUpdate = fwf.colourAfterUpdate.load();
	// The colour kept for after the update wins only in automatic mode and when it is not
	// negative; otherwise the page's own colour is preselected.
	colourChooser->selectedColour =
	    QV_Paths::Get().i_autoUpdateFirmware() && colourAfterUpdate >= 0 ? colourAfterUpdate : colour;
	addView(colourChooser);
	showColourChooser(!recovery);
}

void FirmwareUpdater::showColourChooser(bool shown)
{
	show(colourChooser, shown);
	show(colourLabel, shown);
}

void FirmwareUpdater::addComplianceGroup(const CRect& p, int type)
{
	const float s = getScaler();
	compliancePanel = new QVPanel(getSmallerRect(getSmallerRect(p, 1, 0.39, 10), 0.98, 0.88, 3),
	                              alpha(kGreyCColor, 0.3), s);
	addView(compliancePanel);

	const CRect labelRect = complianceCaptionRect(p);
	complianceLabel = makeCaption(*this, labelRect, "Class Compliance");
	addView(complianceLabel);

	// Row 0 is the caption's own place, so the buttons take rows 1 to 3. They do not exclude one
	// another by themselves; chooseCompliance does that.
	auto radio = [&](int row, int32_t tag, const char* caption) {
		CRect r = labelRect;
		r.offset(0, row * labelRect.getHeight());
		auto* b = new QVRadialButtonAndText(r, this, tag, caption, s, tipMan, kWhiteCColor, 12, 12, 0, 0);
		addView(b);
		return b;
	};
	fullButton = radio(1, kFullTag, "MIDI + Control Interface + Keyboard");
	partialButton = radio(2, kPartialTag, "MIDI + Control Interface");
	midiOnlyButton = radio(3, kMidiOnlyTag, "MIDI");

	const int choice = complianceChoice(pendingHeader[3], type);
	fullButton->setValue(choice == 0 ? 1.f : 0.f);
	partialButton->setValue(choice == 1 ? 1.f : 0.f);
	midiOnlyButton->setValue(choice == 2 ? 1.f : 0.f);
	// These types cannot have the keyboard interface, so the full choice is disabled and its text
	// replaced.
	if (type <= kUsageOXQ)
	{
		fullButton->setEnabled(false);
		std::strncpy(fullButton->onText, "Not available on this device.", sizeof fullButton->onText - 1);
	}
}

void FirmwareUpdater::startPollTimer()
{
	// Made on first need and again after updateStatus has released it. owned() takes over the
	// creation reference, so dropping pollTimer frees the timer.
	if (!pollTimer)
		pollTimer = owned(new CVSTGUITimer(this, kPollMs, false));
	pollTimer->start();
}

void FirmwareUpdater::setStatus() { updateStatus(true); }

void FirmwareUpdater::updateStatus(bool acting)
{
	QV_Paths& paths = QV_Paths::Get();
	const FirmwareUnit shown = unit();
	// The facts are gathered first and decideStatus judges them in one go; what follows carries
	// out its outcome.
	StatusInput in;
	in.recovery = shown.recovery;
	in.admin = paths.i_isAdmin();
	in.experimental = paths.i_showExperimental();
	in.autoUpdate = paths.i_autoUpdateFirmware();
	in.loaderRunning = loaderRunning;
	in.recoveryCode = recoveryCode;
	in.installed = shown.installed;

	int type = shown.usage;
	// In recovery the picked type counts even when it is 0, nothing picked; an administrator's
	// pick counts only once there is one.
	if ((in.admin && chosenType != 0) || in.recovery)
		type = chosenType;
	// A reported hardware code overrides both the unit's type and the pick. A code of 0x23 gives
	// model number 3 and colour 2, and the image is then looked for with these.
	if (recoveryCode >= 0)
	{
		type = typeOfModelNumber(recoveryCode & 0x0F);
		colour = (recoveryCode >> 4) & 0x0F;
	}
	in.type = type;
	in.imageFound = imagePresent(imagePathFor(type, colour, imageFolders));

	const StatusOutcome out = decideStatus(in);
	if (statusLabel)
		statusLabel->setText(out.status.c_str());
	offer(out.caption, out.update);
	if (out.hideKeyboardCheck)
		show(keyboardCheck, false);
	if (out.colourChooser != Show::Keep)
		showColourChooser(out.colourChooser == Show::Shown);
	if (out.state == PageState::Incorrect)
		chosenType = type;
	// Status passes repeat while the page is open; without the null test each one would add
	// another button.
	if (out.testResults && !testResultsButton)
	{
		testResultsButton = new QVNewTextButton(CRect(0, 60, 80, 80), this, ControlTag::kSelfTestResult,
		                                        "Test Results", getScaler());
		testResultsButton->setFontName("Arial");
		testResultsButton->fontSize = 9;
		addView(testResultsButton);
	}
	// An outcome that is neither Started nor Released leaves the timer as it is.
	if (out.timer == Timer::Started)
		startPollTimer();
	else if (out.timer == Timer::Released && pollTimer)
	{
		pollTimer->stop();
		pollTimer = nullptr;
	}
	if (acting && out.startUpdate && updateButton)
	{
		// Set only for the length of this call, so the editor can tell the automatic request from
		// a press of the button, which reports the same control.
		resetAfterRun = true;
		report(updateButton);
		resetAfterRun = false;
	}
	if (acting && out.applyAfter)
	{
		fwf.colourAfterUpdate = 5;
		applyChanges();
	}

	if (type == kFirstModelUsage)
	{
		if (versionAtLeast(in.installed, 1, 0, 0, 1))
			chosenType = kUsageOX;
		else
			offer(nullptr, Show::Hidden);
	}
	// With the lock on, the pass does by itself what a press of the main button would do.
	if (acting && in.autoUpdate && fwf.lockOption.load())
	{
		if (in.recovery)
			pressProgramButton();
		applyChanges();
	}
	invalid();
}

// The status line for the model and colour picked in recovery, whose image
// it looks for; the colour chooser stays for the models that have colours.
void FirmwareUpdater::showRecoveryChoice()
{
	setStatus();
	// Follows the status pass, which may have set the chooser's visibility too; the picked model
	// has the last word.
	showColourChooser(chosenType == kUsageOX || chosenType == kUsageOXQ);
}

void FirmwareUpdater::pressProgramButton()
{
	// Shown whether or not the command below goes out: with two units open none is sent, and the
	// user has to press the button by hand.
	if (statusLabel)
		statusLabel->setText("Press the PROGRAM BUTTON on the device");
	// To the unit the recovery page was laid out for, and to none when it
	// showed none: the one unit open may be another, healthy one plugged
	// since, which would drop into its boot loader.
	if (oxuf.numOpened.load() == 1)
		programButtonUnit_.send(UnitCommand::kProgramButton, 0.f, 0);
}

void FirmwareUpdater::applyChanges()
{
	const FirmwareUnit shown = unit();
	// The pending bytes are set against the unit's own, and the plan names the commands and the
	// reports that follow from the difference.
	const ApplyPlan plan = planApply(pendingHeader[2], pendingHeader[3], shown.header.typeColour,
	                                 shown.header.flags, shown.usage, oxuf.curJack.load());
	// The unit shown, where the list has it now (nobody when it left).
	for (const Command& c : plan.commands)
		shown.send(static_cast<unsigned char>(c.code), c.value, c.b1);
	// Taken over before the report, so that the editor finds the chosen colour when it handles the
	// request.
	if (plan.takeColour && colourChooser)
		colour = colourChooser->selectedColour;
	if (plan.reportUpdate && updateButton)
		report(updateButton);
	if (plan.reportReconnect && reconnectControl)
		report(reconnectControl);
}

void FirmwareUpdater::report(CControl* control)
{
	if (listener && control)
		listener->valueChanged(control);
}

void FirmwareUpdater::offer(const char* caption, Show shown)
{
	// The two halves are independent: offer(nullptr, Show::Hidden) hides the button and keeps its
	// caption. The pointer is stored, not the text, so a caption has to outlive the page, as a
	// literal does.
	if (caption)
		offer_.caption = caption;
	if (shown != Show::Keep)
		offer_.shown = shown == Show::Shown;
	if (caption && updateButton)
		updateButton->setText(caption, -1);
	if (shown != Show::Keep)
		show(updateButton, offer_.shown);
}

void FirmwareUpdater::pendingCheck()
{
	const OndixDevMem header = unit().header;
	if (!updateButton)
		return;
	// Nothing pending: what the status offers, not an empty place where
	// the main button stood.
	if (pendingHeader[2] == header.typeColour && pendingHeader[3] == header.flags)
		offer(offer_.caption, offer_.shown ? Show::Shown : Show::Hidden);
	else
	{
		// Set directly and not through offer(), which would overwrite the offer to return to. With
		// 0x21 on the unit, picking colour 3 makes 0x31 pending and shows this caption; picking 2
		// again restores the offer.
		updateButton->setText("Apply Changes", -1);
		show(updateButton, true);
	}
	updateButton->invalid();
}

void FirmwareUpdater::chooseCompliance(int choice)
{
	// The order has to match the numbers 0, 1 and 2 that valueChanged passes and complianceChoice
	// returns.
	QVRadialButtonAndText* buttons[] = {fullButton, partialButton, midiOnlyButton};
	for (int i = 0; i < 3; ++i)
		if (i != choice)
			setValue(buttons[i], 0.f);
	if (buttons[choice])
		buttons[choice]->invalid();
	// Changes the page's copy alone; the unit hears of it when applyChanges runs.
	pendingHeader[3] = withCompliance(pendingHeader[3], choice);
	pendingCheck();
}

void FirmwareUpdater::valueChanged(CControl* control)
{
	const int32_t t = control->getTag();
	if (t == ControlTag::kUpdate)
	{
		if (fwf.recoveryMode.load())
			pressProgramButton();
		applyChanges();
	}
	else if (t == kLockTag)
		fwf.lockOption = control->getValue() > 0.5f ? 1 : 0;
	else if (t == ControlTag::kUsbInterface)
	{
		// The controls disappear before the editor is told, so nothing more can be chosen while
		// the unit changes its interfaces. keyboardOff flips after both reports, so a listener
		// reading it during them sees the old value.
		for (QVExt* v : std::initializer_list<QVExt*>{colourChooser, updateButton, factoryResetButton,
		                                              statusLabel, closeButton, keyboardCheck, fullButton,
		                                              partialButton, midiOnlyButton})
			show(v, false);
		invalid();
		report(keyboardCheck);
		report(reconnectControl);
		keyboardOff = !keyboardOff;
	}
	else if (t == kFullTag)
		chooseCompliance(0);
	else if (t == kPartialTag)
		chooseCompliance(1);
	else if (t == kMidiOnlyTag)
		chooseCompliance(2);
	else if (t == kColourTag && colourChooser)
	{
		// A colour pick has three meanings: in recovery it selects the image, in an automatic
		// update with a reported code it is kept for afterwards, and otherwise it becomes a
		// pending setting.
		const int index = colourChooser->selectedColour;
		if (fwf.recoveryMode.load())
		{
			colour = index;
			showRecoveryChoice();
		}
		else if (QV_Paths::Get().i_autoUpdateFirmware() && recoveryCode >= 0)
			fwf.colourAfterUpdate = index;
		else
		{
			// Replaces the high four bits and keeps the low ones: 0x25 with index 3 becomes 0x35.
			pendingHeader[2] = static_cast<uint8_t>((pendingHeader[2] & 0x0F) | ((index & 0x0F) << 4));
			pendingCheck();
		}
	}
	else if (t == kModelTag && modelPicker)
	{
		chosenType = modelPicker->typeCode;
		// Tells the device manager which model to expect; modelAwaited_ makes the destructor
		// withdraw this when the page closes without a run.
		HID_Platform::Get().awaitedUsage = static_cast<uint16_t>(chosenType);
		modelAwaited_ = true;
		fwf.pageRefresh = 1;
		// Shown before the status pass below, which may still change the offer for the picked
		// model.
		offer(nullptr, Show::Shown);
		showRecoveryChoice();
		if (colourChooser && colourChooser->selectedColour == -1)
		{
			colourChooser->selectedColour = 0;
			colourChooser->invalid();
		}
	}
	else if (t == ControlTag::kSelfTestResult)
		report(control); // the editor asks the unit the page shows
}

CMessageResult FirmwareUpdater::notify(CBaseObject* sender, IdStringPtr message)
{
	if (sender != pollTimer.get())
		return QVContainer::notify(sender, message);
	const bool running = isTeensyRunning();
	// Acts on a change alone, so the text and button are not rewritten at each tick. Once the
	// loader closes, setStatus works the status out anew, replacing the request to close it.
	if (running != loaderRunning)
	{
		loaderRunning = running;
		if (updateButton)
			updateButton->setEnabled(!running);
		if (running && statusLabel)
			statusLabel->setText("Close Teensy.exe");
		else if (!running)
			setStatus();
	}
	return kMessageNotified;
}
