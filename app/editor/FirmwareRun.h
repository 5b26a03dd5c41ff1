#pragma once
// The firmware run's side of the window. The firmware page's lifetime: made
// (a run held since an earlier view shows on it), started over, closed; a
// page from which a run was started is closed only by the user (or by the
// updated unit's return), and while it holds the run the window's other
// pages, its unit choice and the page's own UPDATE take no clicks. The
// run's state, message and percent, which the firmware updater's thread
// leaves for the tick (the part is the updater's listener), shown on the
// page; while the end of a run whose page the user closed is awaited they
// are `RunEndRecord`'s, which the part tells of that close. Two acts bound
// to a unit: the self-test the page's "Test Results" asks of the unit the
// page showed, and an automatic update's follow-up factory reset at the
// header of the unit the run brought back.
// The page is one of the window's pages (its pointer is the window's,
// `EditorViews::firmwarePage`), placed through the window's owner of
// overlays; the self-test's results are opened over the window through it.
// The rest of the window the part reaches through the calls its owner hands
// it at construction (`Window`).
// The listener's calls come on the updater's thread and only store words
// for the tick; everything else runs on the GUI thread.

#include "app/editor/PageFactory.h"
#include "core/firmware/HID_Listener.h"
#include "core/link/BoundUnit.h"
#include "platform/gui/CFrame.h"

#include <cstdint>
#include <functional>

class FirmwareUpdater;
class OverlayOwner;
class RunEndRecord;
class TestResultView;

class FirmwareRun : public HID_Listener
{
public:
	// What the part asks of the window.
	struct Window
	{
		// What a page as wide as the window is built with.
		std::function<PageContext()> pageContext;
		// Removes a view from the window, destroying it.
		std::function<void(VSTGUI::CView*)> remove;
		// The page bar's pages and the monitor button take no clicks while
		// `locked`, and take them again once it is not.
		std::function<void(bool locked)> lockPages;
		// The unit choice locked as the window has it now: a calibration's
		// lock, and the chooser's icons while the page holds a run.
		std::function<void()> lockUnitChoice;
		// The page closed: the window's buttons that open it let go.
		std::function<void()> pageClosed;
		// Says a text over the window, fading.
		std::function<void(const char* text)> say;
	};

	// `page` and `results` are the window's pointers to the page and to the
	// self-test's results, which the part sets and clears (the window's
	// close clears them too); `overlays`, `frame`, `scale`, `listener` (the
	// window's control listener, which hears the page's controls) and
	// `runEnd` outlive the part.
	FirmwareRun(FirmwareUpdater*& page, TestResultView*& results, OverlayOwner& overlays,
	            VSTGUI::CFrame* const& frame, const float& scale, VSTGUI::IControlListener& listener,
	            RunEndRecord& runEnd, Window window);

	// HID_Listener: the updater's thread stores words for the tick.
	void setPercent(int percent) override;
	void setFwMessage(signed char code) override;
	void setFwState(signed char code) override;
	void getFirmwareVersionString(char* dst, bool bare, int size) override;
	void getSoftwareVersionString(char* dst, int size) override;
	void getLastestFirmwareVersionString(char* dst, unsigned short usage, int size) override;

	// A view opened: a run started from an earlier view (this one before it
	// was removed, or another) shows on its page until that page is closed,
	// with the texts of its latest reports from the first frame on.
	void opened();
	// The window's page changed: to the firmware page (made, or started over
	// in administrator mode), or to another one, which closes the firmware
	// page unless it holds a run and the user did not close it: a page asked
	// for by code (an older model's header, a version that cannot stream)
	// leaves a run's page to the user.
	void showPage(bool firmware);
	// The page asked for by code (`shown`) or closed, at the next tick,
	// unless it holds a run.
	void askPage(bool shown);
	// The tick: the page asked for (1, or a recovery code + 2) or closed
	// (-1) by the window, the link or the updater (`oxuf.firmwarePageRequest`),
	// then a recovery asked for (`fwf.recoveryMode`), whose page opens at the
	// next tick.
	void serveRequest();
	// The tick: an old model's notice asked for (`fwf.oldModelNotice`)
	// opens the page at the next tick, once.
	void serveOldModelNotice();
	// The tick: the run's state and message on the page, unless the end of
	// a run whose page the user closed takes them.
	void serveTexts();
	// The tick: the run's percent on the page, unless that end takes it.
	void showPercent();
	// The tick (and a run started): while the page holds a run, the
	// window's other pages, the page's UPDATE, whose second click would
	// start nothing, and the unit chooser's icons, which would make another
	// unit current under the run's page, take no clicks. The icons are
	// locked again every tick (an icon shown for a unit plugged takes
	// clicks) and let go once, where a calibration's own lock stays.
	void lockPages();
	// No unit is open: a run's page that lost its unit keeps its error above
	// the no-device message until the user closes it; any other page closes.
	void unitsGone();
	// A control of the page: its X (the user's close, served by the tick),
	// "Test Results" and UPDATE. False for any other tag.
	bool controlChanged(std::int32_t tag);
	// The self-test asked of `unit`, served by the tick.
	void askSelfTest(BoundUnit unit);
	// The tick: the self-test's results opened, and the unit it was asked of
	// told to test itself wherever the list has put it (or, once it left,
	// nothing opened and said so), or closed.
	void serveSelfTest();
	// The page shows a run started from it: only the user closes it, so its
	// outcome outlasts the unit and whatever unit comes next.
	bool holdsRun() const;
	// The page's main button shows `text`, when the page is open.
	void showStatus(const char* text);
	// A unit's header (`unit`, the current one when `current`): an automatic
	// update's follow-up factory reset, when due, goes to the unit the run
	// brought back at its own header, whichever unit is current.
	void sendResetAfterUpdate(int unit, bool current);

private:
	FirmwareUpdater*& page;
	TestResultView*& results;
	OverlayOwner& overlays;
	VSTGUI::CFrame* const& frame;
	const float& scale;
	VSTGUI::IControlListener& listener;
	RunEndRecord& runEnd;
	Window window;
	// The user closed the page; the tick's page change closes it.
	bool closedByUser = false;
	// The last tick locked the unit choice for a run: the run's end lets
	// it go again.
	bool unitChoiceHeld = false;
	// The unit the page showed when its "Test Results" was clicked: the
	// tick asks that unit, wherever it is, or none.
	BoundUnit selfTestUnit;

	// The page for the recovery code (-1: none): made when missing, else
	// started over.
	void openPage(int recoveryCode);
	void addPage(int recoveryCode);
	void closePage();
	void restartPage(int recoveryCode);
	void startUpdate();
};
