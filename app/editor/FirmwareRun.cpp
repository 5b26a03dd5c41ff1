#include "app/editor/FirmwareRun.h"

#include "app/editor/EditorPages.h"
#include "app/editor/FirmwareTexts.h"
#include "app/editor/RunEndRecord.h"
#include "app/editor/ViewVisibility.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/views/ControlTagsShared.h"
#include "app/views/OverlayOwner.h"
#include "app/views/TestResultView.h"
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/hid/HID_Platform.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitCommands.h"
#include "core/services/QV_Paths.h"
#include "core/state/SharedState.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/views/QVTextLabel.h"

#include <utility>

namespace {

// A word of the firmware thread at `asked` opens the firmware page and
// becomes `served`.
void openPageOn(RelaxedWord<std::int32_t>& word, int asked, int served)
{
	if (word == asked)
	{
		oxuf.firmwarePageRequest = 1;
		word = served;
	}
}

} // namespace

FirmwareRun::FirmwareRun(FirmwareUpdater*& page, TestResultView*& results, OverlayOwner& overlays,
                         VSTGUI::CFrame* const& frame, const float& scale, VSTGUI::IControlListener& listener,
                         RunEndRecord& runEnd, Window window)
    : page(page), results(results), overlays(overlays), frame(frame), scale(scale), listener(listener),
      runEnd(runEnd), window(std::move(window))
{}

void FirmwareRun::setPercent(int percent) { oxuf.percent = static_cast<uint8_t>(percent & 0xFF); }

void FirmwareRun::setFwMessage(signed char code) { oxuf.fwMessage = code; }

void FirmwareRun::setFwState(signed char code) { oxuf.fwState = code; }

void FirmwareRun::getFirmwareVersionString(char* dst, bool bare, int size)
{
	getFirmVerString(dst, bare, size);
}

void FirmwareRun::getSoftwareVersionString(char* dst, int size) { getSoftVersionString(dst, size); }

void FirmwareRun::getLastestFirmwareVersionString(char* dst, unsigned short usage, int size)
{
	getLastestFirmVerString(dst, usage, size);
}

void FirmwareRun::opened()
{
	if (!FirmwareUpdater::runHeld())
		return;
	addPage(-1);
	serveTexts();
	showPercent();
}

void FirmwareRun::showPage(bool firmware)
{
	oxuf.firmwarePageRequest = 0;
	if (firmware)
		openPage(-1);
	else if (std::exchange(closedByUser, false) || !holdsRun())
		closePage();
}

void FirmwareRun::askPage(bool shown)
{
	if (!holdsRun())
		oxuf.firmwarePageRequest = shown ? 1 : -1;
}

void FirmwareRun::serveRequest()
{
	if (const int v = oxuf.firmwarePageRequest; v != 0)
	{
		oxuf.firmwarePageRequest = 0;
		// From 2 on, the page for recovery code v - 2: made when missing,
		// else started over (administrator mode only).
		if (v > 0)
			openPage(v >= 2 ? v - 2 : -1);
		else
			closePage();
	}
	openPageOn(fwf.recoveryMode, 2, 1);
}

void FirmwareRun::serveOldModelNotice() { openPageOn(fwf.oldModelNotice, 1, 0); }

void FirmwareRun::serveTexts()
{
	if (runEnd.serve())
		return;
	// Non-negative: a code the firmware thread left for the page.
	if (const int code = oxuf.fwState; code >= 0)
	{
		oxuf.fwState = -1;
		if (const char* text = firmwareStateText(code))
			showStatus(text);
	}
	if (const int code = oxuf.fwMessage; code >= 0)
	{
		oxuf.fwMessage = -1;
		const char* text = firmwareMessageText(code);
		if (text && page && page->statusLabel)
			page->statusLabel->setText(text, true);
	}
}

void FirmwareRun::showPercent()
{
	if (const int percent = oxuf.percent; percent != 0)
	{
		oxuf.percent = 0;
		// A run whose page the user closed shows on no page made since.
		if (runEnd.awaited())
			return;
		char text[128];
		firmwarePercentText(text, sizeof text, percent);
		showStatus(text);
	}
}

void FirmwareRun::lockPages()
{
	const bool locked = holdsRun();
	window.lockPages(locked);
	if (page)
		enableControl(page->updateButton, !locked);
	if (locked || unitChoiceHeld)
		window.lockUnitChoice();
	unitChoiceHeld = locked;
}

void FirmwareRun::unitsGone()
{
	if (holdsRun())
		frame->changeViewZOrder(page, frame->getNbViews() - 1);
	else
		askPage(false);
}

bool FirmwareRun::controlChanged(std::int32_t tag)
{
	switch (tag)
	{
	case ControlTag::kFirmwareReturn:
		// The user's close, served by the tick's page change: a run the
		// page held that goes on says its end over the window, naming its
		// unit.
		if (holdsRun())
			runEnd.pageClosed(page->shownUnit().model());
		closedByUser = true;
		oxuf.pageRequest = kPageMain;
		return true;
	case ControlTag::kSelfTestResult:
		// From the page: the unit it shows, bound now.
		askSelfTest(BoundUnit(page ? page->shownUnitKey() : currentUnitKey()));
		return true;
	case ControlTag::kUpdate:
		startUpdate();
		return true;
	default:
		return false;
	}
}

void FirmwareRun::askSelfTest(BoundUnit unit)
{
	selfTestUnit = std::move(unit);
	oxuf.testResultRequest = 1;
}

void FirmwareRun::serveSelfTest()
{
	const int request = oxuf.testResultRequest;
	if (request == 0)
		return;
	// The unit asked for when the request was made; once it left, no unit
	// is asked and no view opens.
	if (request > 0 && !results)
	{
		if (selfTestUnit.send(UnitCommand::kSelfTest, 0.f, 0))
		{
			auto* view =
			    new TestResultView(frame->getViewSize(), &listener, ControlTag::kSelfTestResult, scale);
			Overlay opened;
			opened.closed = [this] { results = nullptr; };
			if (overlays.open(frame, view, std::move(opened)))
				results = view;
		}
		else
			window.say("Test not run: the unit has been disconnected");
	}
	else if (request < 0 && results)
	{
		window.remove(results);
		results = nullptr;
	}
	oxuf.testResultRequest = 0;
}

bool FirmwareRun::holdsRun() const { return page && page->holdsRun(); }

void FirmwareRun::showStatus(const char* text)
{
	if (page && page->updateButton)
	{
		page->updateButton->setText(text, -1);
		page->updateButton->invalid();
	}
}

void FirmwareRun::sendResetAfterUpdate(int unit, bool current)
{
	if (fwf.autoUpdateFollowUp != kFollowUpDue)
		return;
	const UnitKey back = HID_Platform::Get().rebootedUnitKey();
	if (back.empty() || unitKeyAt(unit) != back || !QV_Paths::Get().i_autoUpdateFirmware())
		return;
	fwf.autoUpdateFollowUp = kFollowUpNone;
	sendToUnit(back, UnitCommand::kFactoryReset, 1.0f, current ? oxuf.curJack.load() : 0, 0);
}

void FirmwareRun::openPage(int recoveryCode)
{
	if (!page)
		addPage(recoveryCode);
	else
		restartPage(recoveryCode);
}

void FirmwareRun::addPage(int recoveryCode)
{
	page = makeFirmwarePage(window.pageContext(), fwf.keyboardOff, recoveryCode);
	overlays.place(frame, page);
	oxuf.tipsToFrontRequest = 1;
}

void FirmwareRun::closePage()
{
	if (page)
		window.remove(page);
	page = nullptr;
	// A run it held is let go.
	FirmwareUpdater::releaseRun();
	window.pageClosed();
}

void FirmwareRun::restartPage(int recoveryCode)
{
	if (!QV_Paths::Get().i_isAdmin() || !fwf.pageRefresh)
		return;
	fwf.pageRefresh = 0;
	page->restart(fwf.keyboardOff, recoveryCode);
	page->setStatus();
	if (page->updateButton && page->updateButton->getMouseEnabled())
		listener.valueChanged(page->updateButton);
}

void FirmwareRun::startUpdate()
{
	// A second click during a run starts nothing (UPDATE waits then).
	if (!page || holdsRun())
		return;
	fwf.keyboardOff = page->keyboardOff;
	if (page->updateButton)
		page->updateButton->setDirty(true);
	// The unit the page shows, bound now by its key: the list may have
	// renumbered the units since the page read it.
	if (startFirmwareUpdate(page->colour, page->chosenType, page->shownUnitKey(), page->resetAfterRun) == 0)
	{
		page->holdRun();
		lockPages();
	}
}
