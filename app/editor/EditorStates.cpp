// The pages and states of the editor window: which page lies over the main
// jack page, the no-device screen, the pop-up of pedal types, the firmware
// page and the order of the overlays.
#include "app/editor/ControlTags.h"
#include "app/editor/Editor.h"
#include "app/editor/ViewVisibility.h"

#include "app/editor/OXCLayout.h"
#include "app/editor/PageFactory.h"
#include "app/pages/ConfirmName.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_Options.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/MIDIActivity.h"
#include "app/views/PageBar.h"
#include "artwork/SVGPathView.h"
#include "core/hid/UnitIdentity.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitCommands.h"
#include "core/services/QV_Paths.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_View.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTextLabel.h"
#include "toolkit/views/QVTipMan.h"
#include "toolkit/views/QV_Help_View.h"

#include <algorithm>

using namespace VSTGUI;

namespace {

constexpr int kPickerColumns = 10;

void setIfPresent(CControl* control, float value)
{
	if (control)
		control->setValue(value);
}

// Creates the page through its factory when it is wanted and missing, and
// removes it (destroying it) when it is present and not wanted; true when
// it was created now.
template <class Page, class Make>
bool keepPage(CFrame* frame, Page*& page, bool wanted, Make make)
{
	if (wanted && !page)
	{
		page = make();
		frame->addView(page);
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
	if (view && frame)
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

CRect Editor::fullWidthPageRect() const { return getSmallerRect(layout->getViewSize(), 1, 0.83712, 10); }

void Editor::closeKeyboard()
{
	removeFromFrame(keyboardView);
	keyboardView = nullptr;
	// Every icon, not only those of the first two outputs: an icon of the
	// third output would stay lit for a keyboard that is closed.
	for (auto* icon : jackPage.keyboardIcon)
		setIfPresent(icon, 0);
}

void Editor::clearFirmwareHover()
{
	FirmwareIcon* button = pageBar ? pageBar->firmwareButton : nullptr;
	if (button && button->mouseOver)
	{
		button->mouseOver = false;
		button->clearCache();
		button->invalid();
	}
}

void Editor::restartFirmwarePage(int recoveryCode)
{
	if (!QV_Paths::Get().i_isAdmin() || !fwf.pageRefresh)
		return;
	fwf.pageRefresh = 0;
	firmwarePage->restart(fwf.keyboardOff, recoveryCode);
	firmwarePage->setStatus();
	if (firmwarePage->updateButton && firmwarePage->updateButton->getMouseEnabled())
		valueChanged(firmwarePage->updateButton);
}

void Editor::showPage(OX_Pages page, int)
{
	const PageContext context{
	    getSmallerRect(layout->getViewSize(), 0.93, 0.83712, 8), scale, this, tipMan, helpView, artwork};
	oxuf.pageRequest = -1;
	setPageBarButton(pageBar->editorButton, page == kPageMain);
	sendToDSPC(UnitCommand::kPageShown, 0.f, oxuf.curDevice, page, false, 0);
	setPageBarButton(midiActivity->monitorButton, page == kPageMonitor);

	if (page != kPageMonitor && monitorPage)
		sendToDSPC(UnitCommand::kMonitoring, 0.f, oxuf.curDevice, 0, false, 0);
	if (keepPage(frame, monitorPage, page == kPageMonitor, [&] { return makeMonitorPage(context); }))
	{
		sendToDSPC(UnitCommand::kMonitoring, 1.f, oxuf.curDevice, 0, false, 0);
		tipsToFront();
	}

	setPageBarButton(pageBar->transformerButton, page == kPageTransformer);
	keepPage(frame, transformerPage, page == kPageTransformer, [&] { return makeTransformerPage(context); });
	if (page == kPageTransformer)
		pluginModeRequest = pluginMode & 0x10;
	else
		setPageBarButton(pageBar->transformerButton, false);

	setPageBarButton(pageBar->routingButton, page == kPageRouting);
	keepPage(frame, routingPage, page == kPageRouting, [&] { return makeRoutingPage(context); });
	if (page == kPageRouting)
		pluginModeRequest = pluginMode & 0x10;
	mainContainer->setDimmed(true);

	setPageBarButton(pageBar->snapshotButton, page == kPageSnapshots);
	mainContainer->setDimmed(page != kPageSnapshots);
	const bool snapshotsClosing = page != kPageSnapshots && snapshotPage;
	if (keepPage(frame, snapshotPage, page == kPageSnapshots, [&] { return makeSnapshotPage(context); }) &&
	    keyboardView)
	{
		closeKeyboard();
		jackPage.restorePedalReadout();
	}
	if (snapshotsClosing)
	{
		removeFromFrame(nameDialog);
		nameDialog = nullptr;
	}

	oxuf.firmwarePageRequest = 0;
	if (page == kPageFirmware)
	{
		if (!firmwarePage)
		{
			PageContext full = context;
			full.rect = fullWidthPageRect();
			firmwarePage = makeFirmwarePage(full, fwf.keyboardOff, -1);
			frame->addView(firmwarePage);
			oxuf.tipsToFrontRequest = 1;
		}
		else
			restartFirmwarePage(-1);
	}
	else
	{
		removeFromFrame(firmwarePage);
		firmwarePage = nullptr;
		setIfPresent(jackPage.versionButton, 0);
		clearFirmwareHover();
	}

	setPageBarButton(pageBar->optionsButton, page == kPageOptions);
	keepPage(frame, optionsPage, page == kPageOptions, [&] { return makeOptionsPage(context); });

	if (page == kPageMain)
		sendToDSPC(UnitCommand::kMainPageShown, 0.f, oxuf.curDevice, oxuf.curJack, false, 0);
	tipsToFront();
}

void Editor::showNoConnect(bool show)
{
	if (!show)
	{
		removeFromFrame(noDeviceLabel);
		removeFromFrame(manualButton);
		noDeviceLabel = nullptr;
		manualButton = nullptr;
		return;
	}
	if (noDeviceLabel)
		return;
	const CRect whole = getSmallerRect(frame->getViewSize(), 1 / frame->getZoom(), -1, 0);
	noDeviceLabel =
	    new TrickyMovableTextLabel(whole, "      Plug in your MIDI Ondix", 25, scale, true, kWhiteCColor);
	noDeviceLabel->setBackColor(alpha(kBlackCColor, 0.7));
	frame->addView(noDeviceLabel);

	if (!manualButton)
	{
		CRect place = getSmallerRect(whole, 0.08, 0.12, 4);
		place.offset(1.7 * place.getWidth(), 0);
		manualButton = new QVSVG_Button(place, this, ControlTag::kManual, &artwork->mSVG_PDF_MANUAL,
		                                kWhiteCColor, scale, tipMan, "Open Manual", "---", "---", 1.0f);
		manualButton->setOverlayRect(0.7, 0.2, 0, 0.2, 0);
		manualButton->overlayAlpha = 0.3f;
		manualButton->setPushButton(true);
		manualButton->setAlwaysMouseExit(true);
		const CColor on = cb(kWhiteCColor, kBlackCColor, 0.2);
		manualButton->setOnColor(on);
		manualButton->setOffColor(cb(on, CColor(255, 255, 0, 255), 0.02));
		frame->addView(manualButton);
	}
	if (restoreButton)
		frame->changeViewZOrder(restoreButton, frame->getNbViews() - 1);
	oxuf.tipsToFrontRequest = 1;
}

void Editor::setControlsVisible(bool visible)
{
	showNoConnect(!visible);
	jackPage.showJackFrame(visible);
	if (connectedState)
		return;
	FirmwareIcon* firmwareButton = pageBar->firmwareButton;
	if (firmwareButton && firmwareButton->updateBadge)
	{
		firmwareButton->updateBadge = false;
		firmwareButton->setDirty(true);
		firmwareButton->setTipTexts("Update Firmware");
	}
	hide(jackPage.pedalTypePicker);
	oxuf.closeOverlaysRequest = 1;
	// A run started from the firmware page that lost its unit leaves its
	// error there, above the no-device message, until the page is closed.
	if (firmwarePage && firmwarePage->runStarted)
		frame->changeViewZOrder(firmwarePage, frame->getNbViews() - 1);
	else
		oxuf.firmwarePageRequest = -1;
	for (auto* icon : jackPage.keyboardIcon)
		hide(icon);
	jackPage.hideJackControls();
}

void Editor::showPedalSelector(bool open)
{
	if (!open)
	{
		removeFromFrame(pedalTypePopup);
		pedalTypePopup = nullptr;
		return;
	}
	if (pedalTypePopup || !jackPage.pedalTypePicker)
		return;
	int fullest = 0;
	if (jackPage.pedalTypePicker->columns == 1)
		fullest = jackPage.pedalTypePicker->choiceCount;
	else
	{
		int perColumn[kPickerColumns] = {};
		for (auto* choice = jackPage.pedalTypePicker->firstChoice; choice; choice = choice->next)
			if (choice->column >= 0 && choice->column < kPickerColumns)
				fullest = std::max(fullest, ++perColumn[choice->column]);
	}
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
	const CRect place = getSmallerRect(layout->getViewSize(), 0.4, height, 5, false, shift);
	pedalTypePopup = new QVTileSelector(place, scale, this, nullptr);
	pedalTypePopup->setOpener(jackPage.pedalTypePicker);
	pedalTypePopup->id = static_cast<int>(jackPage.pedalTypePicker->getTag());
	pedalTypePopup->setBackgroundColor(jackPage.pedalTypePicker->popupBackground);
	frame->addView(pedalTypePopup);

	// Firmware before 2.9.3 knows neither the three-button footswitch nor
	// the piano pedals.
	if (qualify(2, 9, 3, -1))
		return;
	int index = 0;
	for (auto* choice = jackPage.pedalTypePicker->firstChoice; choice; choice = choice->next, ++index)
	{
		if (index == 6 || index == 7)
			disableTile(choice->tile);
	}
}

void Editor::showFirmwareUpdate(bool show, int recoveryCode)
{
	oxuf.firmwarePageRequest = 0;
	if (!show)
	{
		removeFromFrame(firmwarePage);
		firmwarePage = nullptr;
		setIfPresent(jackPage.versionButton, 0);
		clearFirmwareHover();
		return;
	}
	if (!firmwarePage)
	{
		const PageContext context{fullWidthPageRect(), scale, this, tipMan, helpView, artwork};
		firmwarePage = makeFirmwarePage(context, fwf.keyboardOff, recoveryCode);
		frame->addView(firmwarePage);
		oxuf.tipsToFrontRequest = 1;
		return;
	}
	restartFirmwarePage(recoveryCode);
}

void Editor::tipsToFront()
{
	if (!frame)
		return;
	for (CView* view : {static_cast<CView*>(tipMan), static_cast<CView*>(helpView)})
		if (view)
			frame->changeViewZOrder(view, frame->getNbViews() - 1);
}

void Editor::zeroPointers()
{
	// Every view pointer, as the lists declare them.
#define NB_ZERO_VIEW(Type, member) member = nullptr;
	NB_EDITOR_WINDOW_VIEWS(NB_ZERO_VIEW)
	NB_EDITOR_PAGE_VIEWS(NB_ZERO_VIEW)
	NB_EDITOR_OVERLAY_VIEWS(NB_ZERO_VIEW)
#undef NB_ZERO_VIEW
	jackPage.dropControls();
	// The views left for the tick went with the frame.
	oxuf.forgetViews();
}
