// The pages and states of the editor window: which page lies over the main
// jack page, the no-device screen, the pop-up of pedal types, what the
// firmware part asks of the window and the order of the overlays.
#include "app/editor/ControlTags.h"
#include "app/editor/Editor.h"

#include "app/editor/OXCLayout.h"
#include "app/editor/PageFactory.h"
#include "app/editor/ViewVisibility.h"
#include "app/pages/ConfirmName.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_Options.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/views/MIDIActivity.h"
#include "app/views/PageBar.h"
#include "artwork/SVGPathView.h"
#include "core/hid/UnitIdentity.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitCommands.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/svgcontrols/QVSVG_View.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTextLabel.h"
#include "toolkit/views/QVTipMan.h"
#include "toolkit/views/QV_Help_View.h"

#include <utility>

using namespace VSTGUI;

namespace {

// Creates the page through its factory when it is wanted and missing, and
// removes it (destroying it) when it is present and not wanted; true when
// it was created now.
template <class Page, class Make>
bool keepPage(OverlayOwner& owner, CFrame* frame, Page*& page, bool wanted, Make make)
{
	if (wanted && !page)
	{
		page = make();
		owner.place(frame, page);
		return true;
	}
	if (!wanted && page)
	{
		frame->removeView(page, true);
		page = nullptr;
	}
	return false;
}

} // namespace

void Editor::removeFromFrame(CView* view)
{
	// What is over the window leaves through its owner, which forgets it.
	if (view && !overlayOwner.remove(view) && frame)
		frame->removeView(view, true);
}

void Editor::setPageBarButton(CControl* button, bool on)
{
	if (button && button->getValue() != (on ? 1.f : 0.f))
	{
		button->setValue(on ? 1.f : 0.f);
		button->setDirty(true);
	}
}

CRect Editor::fullWidthPageRect() const { return getSmallerRect(ui.layout->getViewSize(), 1, 0.83712, 10); }

void Editor::closeKeyboard()
{
	dropView(ui.keyboardView);
	// Every icon, not only those of the first two outputs: an icon of the
	// third output would stay lit for a keyboard that is closed.
	jackPage().releaseKeyboardIcons();
}

FirmwareRun::Window Editor::firmwareWindow()
{
	FirmwareRun::Window window;
	window.pageContext = [this] {
		return PageContext{fullWidthPageRect(), scale, this, ui.tipMan, ui.helpView, ui.artwork};
	};
	window.remove = [this](CView* view) { removeFromFrame(view); };
	window.lockPages = [this](bool locked) {
		if (PageBar* bar = ui.pageBar)
			for (CView* button :
			     std::initializer_list<CView*>{bar->editorButton, bar->routingButton, bar->transformerButton,
			                                   bar->snapshotButton, bar->optionsButton})
				enableControl(button, !locked);
		if (ui.midiActivity)
			enableControl(ui.midiActivity->monitorButton, !locked);
	};
	// The run's unit is the one the window shows at its end: the chooser's
	// icons wait (the jacks are refused in `selectionChanged`).
	window.lockUnitChoice = [this] { pageHost.lockUnitChoice(jackPage().calibrating()); };
	window.pageClosed = [this] {
		jackPage().releaseFirmwareButton();
		FirmwareIcon* button = ui.pageBar ? ui.pageBar->firmwareButton : nullptr;
		if (button && button->mouseOver)
		{
			button->mouseOver = false;
			button->clearCache();
			button->invalid();
		}
	};
	window.say = [this](const char* text) { windowNotice.say(text, false); };
	return window;
}

void Editor::startMonitorStream()
{
	// A unit streams only while the page shows it: not under the page of a
	// firmware run, which only the user closes.
	if (firmware.holdsRun())
	{
		endMonitorStreams();
		return;
	}
	endMonitorStreams(unitKeyAt(oxuf.curDevice));
	sendToCurrentUnit(UnitCommand::kMonitoring, 1.f, 0, 0);
	if (ToldUnit* record = told.at(oxuf.curDevice))
		record->streaming = true;
}

void Editor::followMonitorStream()
{
	if (!ui.monitorPage)
		return;
	// Only firmware 2.7 on streams; until the version is known (a changed
	// list resets it) the unit is not asked, and a version below closes the
	// page.
	if (!qualify(2, 7, -1, -1))
	{
		endMonitorStreams(unitKeyAt(oxuf.curDevice));
		return;
	}
	if (const ToldUnit* record = told.at(oxuf.curDevice); !(record && record->streaming))
		startMonitorStream();
}

void Editor::endMonitorStreams(const UnitKey& kept)
{
	told.forEachOpen([&](ToldUnit& record, int) {
		if (!record.streaming || (!kept.empty() && record.key == kept))
			return;
		record.streaming = false;
		// A unit that left is told nothing.
		UnitsTold::send(record, UnitCommand::kMonitoring, 0.f, 0, 0);
	});
}

void Editor::showPage(OX_Pages page, int)
{
	const PageContext context{getSmallerRect(ui.layout->getViewSize(), 0.93, 0.83712, 8),
	                          scale,
	                          this,
	                          ui.tipMan,
	                          ui.helpView,
	                          ui.artwork};
	oxuf.pageRequest = -1;
	setPageBarButton(ui.pageBar->editorButton, page == kPageMain);
	sendToCurrentUnit(UnitCommand::kPageShown, 0.f, page, 0);
	setPageBarButton(ui.midiActivity->monitorButton, page == kPageMonitor);

	if (page != kPageMonitor && ui.monitorPage)
		endMonitorStreams();
	if (keepPage(overlayOwner, frame, ui.monitorPage, page == kPageMonitor,
	             [&] { return makeMonitorPage(context); }))
	{
		startMonitorStream();
		tipsToFront();
	}

	setPageBarButton(ui.pageBar->transformerButton, page == kPageTransformer);
	keepPage(overlayOwner, frame, ui.transformerPage, page == kPageTransformer,
	         [&] { return makeTransformerPage(context, overlayOwner); });
	if (page == kPageTransformer)
		state.pluginModeRequest = pluginMode & 0x10;
	else
		setPageBarButton(ui.pageBar->transformerButton, false);

	setPageBarButton(ui.pageBar->routingButton, page == kPageRouting);
	keepPage(overlayOwner, frame, ui.routingPage, page == kPageRouting,
	         [&] { return makeRoutingPage(context); });
	if (page == kPageRouting)
		state.pluginModeRequest = pluginMode & 0x10;
	ui.mainContainer->setDimmed(true);

	setPageBarButton(ui.pageBar->snapshotButton, page == kPageSnapshots);
	ui.mainContainer->setDimmed(page != kPageSnapshots);
	const bool snapshotsClosing = page != kPageSnapshots && ui.snapshotPage;
	// The page asks the editor which unit it shows.
	const auto makePage = [&] {
		PresetManager* made = makeSnapshotPage(context, overlayOwner);
		made->unitShown = [this] { return shownSnapshotUnit(); };
		return made;
	};
	if (keepPage(overlayOwner, frame, ui.snapshotPage, page == kPageSnapshots, makePage) && ui.keyboardView)
	{
		closeKeyboard();
		jackPage().restorePedalReadout();
	}
	if (snapshotsClosing)
	{
		dropView(ui.nameDialog);
	}

	firmware.showPage(page == kPageFirmware);

	setPageBarButton(ui.pageBar->optionsButton, page == kPageOptions);
	keepPage(overlayOwner, frame, ui.optionsPage, page == kPageOptions,
	         [&] { return makeOptionsPage(context); });

	if (page == kPageMain)
		sendToCurrentUnit(UnitCommand::kMainPageShown, 0.f, oxuf.curJack, 0);
	tipsToFront();
}

void Editor::showNoConnect(bool show)
{
	if (!show)
	{
		dropView(ui.noDeviceLabel);
		dropView(ui.manualButton);
		return;
	}
	if (ui.noDeviceLabel)
		return;
	const CRect whole = getSmallerRect(frame->getViewSize(), 1 / frame->getZoom(), -1, 0);
	ui.noDeviceLabel =
	    new TrickyMovableTextLabel(whole, "      Plug in your MIDI Ondix", 25, scale, true, kWhiteCColor);
	ui.noDeviceLabel->setBackColor(alpha(kBlackCColor, 0.7));
	overlayOwner.place(frame, ui.noDeviceLabel);

	if (!ui.manualButton)
	{
		CRect place = getSmallerRect(whole, 0.08, 0.12, 4);
		place.offset(1.7 * place.getWidth(), 0);
		ui.manualButton = new QVSVG_Button(place, this, ControlTag::kManual, &ui.artwork->mSVG_PDF_MANUAL,
		                                   kWhiteCColor, scale, ui.tipMan, "Open Manual", "---", "---", 1.0f);
		ui.manualButton->setOverlayRect(0.7, 0.2, 0, 0.2, 0);
		ui.manualButton->overlayAlpha = 0.3f;
		ui.manualButton->setPushButton(true);
		ui.manualButton->setAlwaysMouseExit(true);
		const CColor on = cb(kWhiteCColor, kBlackCColor, 0.2);
		ui.manualButton->setOnColor(on);
		ui.manualButton->setOffColor(cb(on, CColor(255, 255, 0, 255), 0.02));
		overlayOwner.place(frame, ui.manualButton);
	}
	if (ui.restoreButton)
		frame->changeViewZOrder(ui.restoreButton, frame->getNbViews() - 1);
	oxuf.tipsToFrontRequest = 1;
}

void Editor::setControlsVisible(bool visible)
{
	showNoConnect(!visible);
	jackPage().showJackFrame(visible);
	if (state.connectedState)
		return;
	FirmwareIcon* firmwareButton = ui.pageBar->firmwareButton;
	if (firmwareButton && firmwareButton->updateBadge)
	{
		firmwareButton->updateBadge = false;
		firmwareButton->setDirty(true);
		firmwareButton->setTipTexts("Update Firmware");
	}
	oxuf.closeOverlaysRequest = 1;
	firmware.unitsGone();
	jackPage().hideJackControls();
}

void Editor::showPedalSelector(bool open)
{
	if (!open)
	{
		dropView(ui.pedalTypePopup);
		return;
	}
	const int fullest = jackPage().pedalTypeRows();
	if (ui.pedalTypePopup || fullest < 0)
		return;
	double height = 0.6;
	double shift = 0.08;
	if (fullest < 4)
	{
		height = 0.3;
		shift = -0.338;
	}
	else if (fullest <= 5)
	{
		height = 0.5;
		shift = -0.002;
	}
	const CRect place = getSmallerRect(ui.layout->getViewSize(), 0.4, height, 5, false, shift);
	// The grid reports the picker's choice to the page that holds it, for
	// the unit and jack the window shows now.
	auto* popup = new QVTileSelector(place, scale, nullptr, nullptr);
	jackPage().openPedalTypePopup(*popup);
	Overlay picker;
	picker.unit = shownJack();
	picker.closed = [this] { ui.pedalTypePopup = nullptr; };
	if (!overlayOwner.open(frame, popup, std::move(picker)))
		return;
	ui.pedalTypePopup = popup;

	// Firmware before 2.9.3 knows neither the three-button footswitch nor
	// the piano pedals.
	if (!qualify(2, 9, 3, -1))
		jackPage().disableNewerPedalTypes();
}

void Editor::tipsToFront()
{
	if (!frame)
		return;
	for (CView* view : {static_cast<CView*>(ui.tipMan), static_cast<CView*>(ui.helpView)})
		if (view)
			frame->changeViewZOrder(view, frame->getNbViews() - 1);
}

void Editor::zeroPointers()
{
	// Every view pointer, as the lists declare them.
	ui = EditorViews{};
	jackPage().dropControls();
}
