#pragma once
// Page 5, the firmware update: the unit's installed, latest and minimum
// versions, one status line and one main button ("UPDATE", "Downgrade",
// "Repair", "Recover Device", "Apply Changes") that asks the editor to start
// the update engine. Newer firmware adds the class-compliance choice and the
// housing colour; a unit without usable firmware gets the recovery flow (a
// model picker, then the program button). The decisions are in FirmwareRules.

#include "app/pages/FirmwareRules.h"
#include "core/link/BoundUnit.h"
#include "core/state/SharedState.h"
#include "toolkit/views/QVContainer.h"

#include <cstdint>
#include <string>
#include <vector>

class ColorChooser;
class DeviceType;
class QVCheckBoxAndText;
class QVNewTextButton;
class QVPanel;
class QVRadialButtonAndText;
class QVTextButton;
class QVTextLabel;
class QVTextLabel2;
class QVTileBar;
class QVControl;
class QV_Help_View;
class SVGPathView;

// The unit a firmware page is about (no key when no unit is listed at the
// current index), its HID usage (0 while the link has no interface open for
// it), USB product id, memory header and
// installed firmware, and whether it is being recovered (it has no usable
// firmware).
struct FirmwareUnit : BoundUnit
{
	int usage = 0;
	int productId = 0;
	OndixDevMem header{};
	versionInfo installed{};
	bool recovery = false;

	// The current unit as the link and the editor know it now.
	static FirmwareUnit current();
	// The model code the page names the unit by ("OXIO").
	const char* model() const;
};

class FirmwareUpdater : public QVContainer, public VSTGUI::IControlListener
{
public:
	// recoveryCode: -1, or the hardware the unit reported (model number in the
	// low four bits, colour in the next four). A page made while a run is
	// held is that run's page (holdRun): its unit and choices are the run's.
	FirmwareUpdater(const CRect& rect, float scale, VSTGUI::IControlListener* listener, QVTipMan* tipMan,
	                QV_Help_View* helpView, SVGPathView* artwork, uint8_t keyboardOff, int recoveryCode);
	~FirmwareUpdater() override;

	QV_Help_View* helpView;
	SVGPathView* artworkStore;
	int colour = -1;    // housing colour of the image (-1 none yet)
	int chosenType = 0; // model type (HID usage) picked on the page, 0 none
	bool keyboardOff;   // the keyboard-interface choice of older firmware
	bool loaderRunning = false;
	// The update the page asks for is its automatic one, followed by a
	// factory reset of the unit once it is back.
	bool resetAfterRun = false;
	int recoveryCode;
	uint8_t pendingHeader[8] = {};
	// Where the images are looked for: where the update engine looks.
	std::vector<std::string> imageFolders;
	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> pollTimer;

	QVTileBar* dragBar = nullptr;
	QVTextButton* closeButton = nullptr; // 'com', to the editor
	QVTextLabel2* modelLabel = nullptr;
	QVTextLabel* currentLabel = nullptr;
	QVTextLabel* latestLabel = nullptr;
	QVTextLabel* minimumLabel = nullptr;
	QVTextButton* updateButton = nullptr; // 'updt'
	QVTextButton* lockButton = nullptr;   // 'asc'
	QVTextLabel* statusLabel = nullptr;
	DeviceType* modelPicker = nullptr; // 'type'; recovery
	QVPanel* compliancePanel = nullptr;
	QVTextLabel* complianceLabel = nullptr;
	QVTextLabel* colourLabel = nullptr;
	QVRadialButtonAndText* fullButton = nullptr;     // 'FULL'
	QVRadialButtonAndText* partialButton = nullptr;  // 'PARE'
	QVRadialButtonAndText* midiOnlyButton = nullptr; // 'PURE'
	QVCheckBoxAndText* keyboardCheck = nullptr;      // 'upd'; older firmware
	ColorChooser* colourChooser = nullptr;           // 'CC'
	QVTextButton* factoryResetButton = nullptr;      // 'wipe', to the editor
	QVNewTextButton* testResultsButton = nullptr;    // 'strv'; administrator mode
	QVControl* reconnectControl = nullptr;           // carries 'RPG' to the editor

	// The editor's re-initialisation of an open page in administrator mode.
	void restart(uint8_t keyboardOff, int recoveryCode);

	// The editor started an update from this page. The run is held, with
	// the unit the page showed and the page's choices, for as long as the
	// process lives or until releaseRun: a page made meanwhile (by a view
	// attached during the run, or after it failed) shows it as this one does.
	void holdRun();
	bool holdsRun() const { return holdsRun_; }
	// The unit the page shows, which UPDATE updates.
	const FirmwareUnit& shownUnit() const { return shownUnit_; }
	const UnitKey& shownUnitKey() const { return shownUnit_.key(); }
	static bool runHeld();
	// The run's page was closed: pages show the current unit again.
	static void releaseRun();

	void addChildren() override;
	void zeroPointers() override;
	// Model type, image and state: the texts, captions and visibility.
	void setStatus();
	// Sends the pending class-compliance and colour settings, or asks the
	// editor for an update.
	void applyChanges();
	void valueChanged(VSTGUI::CControl* control) override;
	// The poll timer: the loader-application test.
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

private:
	// The unit shown: the held run's, else the current one read anew while
	// it is the unit the page showed first; once the current index names
	// another unit (one before it was pulled), the page keeps its own.
	FirmwareUnit unit();
	// setStatus; acting: the page also does what the status asks (an
	// automatic update, the pending settings sent), which a page built again
	// for the run it holds did when it was first built.
	void updateStatus(bool acting);
	void report(VSTGUI::CControl* control);
	void pendingCheck();
	// Sets and shows what the main button offers with no setting pending: a
	// caption (nullptr keeps the offer's) and whether it is shown (Keep keeps
	// it).
	void offer(const char* caption, firmware_rules::Show shown);
	void chooseCompliance(int choice);
	void addTitleAndVersions(const CRect& page, const FirmwareUnit& shown);
	void addUpdateAndLock(const CRect& page);
	void addModelPicker(const CRect& page);
	void addComplianceGroup(const CRect& page, int type);
	void addKeyboardCheck(const CRect& page);
	void addColourChooser(const CRect& page, bool recovery);
	// The colour chooser with its caption: neither stands alone.
	void showColourChooser(bool shown);
	void showRecoveryChoice();
	void pressProgramButton();
	void startPollTimer();

	bool holdsRun_ = false;
	FirmwareUnit shownUnit_; // as unit() last gave it
	// What the main button offers with no setting pending, as the model
	// column and the last status pass left it: a choice back at the unit's
	// own (its colour picked, a compliance choice taken back) offers it
	// again, as a page built anew does.
	struct MainOffer
	{
		const char* caption = "UPDATE";
		bool shown = true;
	};
	MainOffer offer_;
	// The unit the page was laid out for: a recovery's command 224 goes
	// there alone (none when it showed none).
	BoundUnit programButtonUnit_;
	// This page made the model picked the manager's awaitedUsage.
	bool modelAwaited_ = false;
};
