#include "app/editor/EditorPageHost.h"

#include "app/editor/Editor.h"
#include "app/editor/OXCLayout.h"
#include "app/editor/ViewVisibility.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "app/views/SettingsPanel.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/ShownValues.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVContainer.h"

#include <cstdio>
#include <iterator>

using namespace VSTGUI;

OXCLayout* EditorPageHost::layout() { return ui.layout; }

SVGPathView* EditorPageHost::artwork() { return ui.artwork; }

const OndixDevice* EditorPageHost::device() const { return ui.device; }

QVTipMan* EditorPageHost::tipMan() { return ui.tipMan; }

float EditorPageHost::windowScale() const { return editor.windowScale(); }

CFrame* EditorPageHost::windowFrame() { return editor.getFrame(); }

bool EditorPageHost::hasPage() const { return ui.mainContainer != nullptr; }

void EditorPageHost::addToPage(CView* view) { editor.overlays().place(ui.mainContainer, view); }

void EditorPageHost::addToFrame(CView* view) { editor.overlays().place(editor.getFrame(), view); }

CRect EditorPageHost::pageFrameRect() const { return ui.mainContainer->getViewSize(); }

float EditorPageHost::pageScale() const { return ui.mainContainer->getScaler(); }

bool EditorPageHost::mainPageUncovered() const
{
	return !ui.openPopup && !ui.firmwarePage && ui.pageBar && ui.pageBar->editorButton &&
	       ui.pageBar->editorButton->getValue() > 0.5f;
}

QVTileSelector* EditorPageHost::openPopup() { return ui.openPopup; }

bool EditorPageHost::showPopup(QVTileSelector* popup)
{
	// For the unit and jack the window shows now; it ends with them.
	Overlay menu;
	menu.unit = editor.shownJack();
	menu.closed = [this, popup] {
		if (ui.openPopup == popup)
			ui.openPopup = nullptr;
	};
	if (!editor.overlays().open(ui.mainContainer, popup, std::move(menu)))
		return false;
	ui.openPopup = popup;
	return true;
}

void EditorPageHost::closePopup()
{
	// The grid lets its picker go as it goes.
	editor.overlays().remove(ui.openPopup);
	ui.openPopup = nullptr;
}

void EditorPageHost::retirePopup()
{
	// The grid is reporting, so it goes on the next tick; until then it is
	// out of sight and takes no clicks (a click on it would open a new grid
	// and leave this one behind for good).
	editor.overlays().retire(ui.openPopup);
	ui.openPopup = nullptr;
}

BoundUnit EditorPageHost::overlayUnit(const CView* overlay) { return editor.overlays().actFor(overlay); }

void EditorPageHost::removePopups() { editor.removePopups(); }

void EditorPageHost::showPedalSelector(bool open) { editor.showPedalSelector(open); }

void EditorPageHost::togglePedalSelector() { editor.showPedalSelector(!ui.pedalTypePopup); }

QVRangeControl* EditorPageHost::calibrationRange() { return ui.calibrationRange; }

void EditorPageHost::showCalibrationRange(QVRangeControl* range)
{
	// The calibration's: its own end removes it, and it holds Auto Select
	// as the calibration does.
	if (editor.overlays().open(ui.mainContainer, range,
	                           Overlay::notice([this] { ui.calibrationRange = nullptr; })))
		ui.calibrationRange = range;
}

void EditorPageHost::removeCalibrationRange()
{
	editor.overlays().remove(ui.calibrationRange);
	ui.calibrationRange = nullptr;
}

void EditorPageHost::lockUnitChoice(bool locked)
{
	// The unit picture never takes the mouse: its jack views do.
	if (ui.device)
		for (OndixJack* jack : ui.device->jacks)
			enableControl(jack, !locked);
	enableControl(ui.deviceSelector, !locked);
	// Its icons are the frame's own children and take clicks of their own;
	// a hidden one takes none either way. A firmware run's page keeps the
	// unit it shows: they wait while it holds one, whatever else unlocks.
	const bool iconsLocked = locked || (ui.firmwarePage && ui.firmwarePage->holdsRun());
	if (ui.deviceSelector)
		for (DeviceIcon* icon : ui.deviceSelector->icons)
			enableControl(icon, !iconsLocked && icon && icon->isVisible());
}

UnitsTold& EditorPageHost::unitsTold() { return editor.unitsTold(); }

void EditorPageHost::dimJackPanel(bool dim)
{
	if (!ui.jackPanelBar || ui.jackPanelBar->getDim() == dim)
		return;
	ui.jackPanelBar->setDim(dim);
	oxuf.refreshCountdown = 1;
}

OndixJack* EditorPageHost::jackView(int j)
{
	return ui.device && j >= 0 && j < static_cast<int>(std::size(ui.device->jacks)) ? ui.device->jacks[j]
	                                                                                : nullptr;
}

void EditorPageHost::showPedalPresent(int jack, bool present)
{
	if (OndixJack* view = jackView(jack); view && view->pedalPresent != present)
	{
		view->pedalPresent = present;
		view->setDirty(true);
	}
}

void EditorPageHost::showSwitchPosition(int jack, int which, float position)
{
	if (OndixJack* view = jackView(jack); view && view->positions[which] != position)
	{
		view->positions[which] = position;
		view->setDirty(true);
	}
}

void EditorPageHost::showPedalKind(int jack, int kind)
{
	if (OndixJack* view = jackView(jack); view && view->pedalType != kind)
	{
		view->pedalType = static_cast<uint8_t>(kind);
		view->setDirty(true);
	}
}

void EditorPageHost::showRawValues(int jack, int first, int second)
{
	OndixJack* view = jackView(jack);
	if (!view)
		return;
	view->diagValues[0] = first;
	view->diagValues[1] = second;
	if (view->diagTip)
		std::snprintf(view->title, sizeof(view->title), "%d %d", view->diagValues[0], view->diagValues[1]);
}

void EditorPageHost::markSelectedJack(int jack)
{
	if (!ui.device)
		return;
	for (int k = 0; k < static_cast<int>(std::size(ui.device->jacks)); ++k)
		if (OndixJack* view = ui.device->jacks[k]; view && view->selected != (k == jack))
		{
			view->selected = k == jack;
			view->setDirty(true);
		}
}

void EditorPageHost::redrawUnitPicture()
{
	if (ui.device)
		ui.device->setDirty(true);
}

CView* EditorPageHost::keyboardView() { return ui.keyboardView; }

void EditorPageHost::showKeyboard(CView* keyboard, const BoundUnit& unit)
{
	// It edits the keystrokes of the unit and jack it was opened on, and
	// ends with them; its icons let go as it goes.
	Overlay keys;
	keys.unit = unit;
	keys.closed = [this, keyboard] {
		if (ui.keyboardView != keyboard)
			return;
		ui.keyboardView = nullptr;
		editor.jackPage().releaseKeyboardIcons();
	};
	if (editor.overlays().open(editor.getFrame(), keyboard, std::move(keys)))
		ui.keyboardView = keyboard;
}

void EditorPageHost::removeKeyboard()
{
	editor.overlays().remove(ui.keyboardView);
	ui.keyboardView = nullptr;
}

bool EditorPageHost::ask(CControl* control, Question question)
{
	question.unit = editor.shownJack();
	return editor.ask(control, std::move(question));
}

void EditorPageHost::sysExButtonPressed(int k) { editor.sysExButtonPressed(k); }

void EditorPageHost::showSettingsPanel(bool out)
{
	if (!ui.settingsPanel && ui.layout && editor.getFrame())
	{
		auto* panel = new SettingsPanel(QVDrawTools::getSmallerRect(ui.layout->getViewSize(), 0.06, 0.94, 9),
		                                editor.windowScale(), &editor, ui.tipMan);
		panel->artwork = ui.artwork;
		Overlay settings;
		settings.closed = [this] { ui.settingsPanel = nullptr; };
		if (!editor.overlays().open(editor.getFrame(), panel, std::move(settings)))
			return;
		ui.settingsPanel = panel;
		if (ui.settingsPanel->ledButton)
			ui.settingsPanel->ledButton->setValue(ui.device && (ui.device->header.flags & 0x04) ? 1.f : 0.f);
		oxuf.tipsToFrontRequest = 1;
	}
	else if (ui.settingsPanel && out)
		ui.settingsPanel->slideOut();
	else if (ui.settingsPanel)
		ui.settingsPanel->slideIn(false);
}

bool EditorPageHost::showsCurrentUnit() const { return editor.showsCurrentUnit(); }

bool EditorPageHost::jackFollowWaits() { return editor.jackFollowWaits(); }

void EditorPageHost::jackPageEdited() { editor.jackPageEdited(); }

bool EditorPageHost::routingShown() const { return ui.routingPage != nullptr; }

void EditorPageHost::showGlobalChannel(int v)
{
	if (ui.routingPage)
		ui.routingPage->setChannels(-1, v);
	// The unit picture keeps it for the pedal picture of the channel modes.
	if (ui.device)
		ui.device->header.routing[1] = static_cast<uint8_t>(v & 0xFF);
}

void EditorPageHost::requestPedalPlacement(int type) { state.currentPedalType = type; }

void EditorPageHost::requestPluginModeNotice(int show) { state.pluginModeRequest = show; }

void EditorPageHost::requestOverlaysClosed()
{
	// A stronger request (a jack or unit chosen, the units lost) stays.
	if (oxuf.closeOverlaysRequest == 0)
		oxuf.closeOverlaysRequest = 2;
}

void EditorPageHost::requestRedraw()
{
	// A redraw counting down already comes soon enough.
	if (oxuf.refreshCountdown < 0)
		oxuf.refreshCountdown = 0;
}

void EditorPageHost::endJackTypeWait() { state.awaitingJackType = false; }

void EditorPageHost::logData(int value) { editor.logData(value); }

void EditorPageHost::tellSelectedJack(int jack) { editor.tellCurrentUnitJack(jack); }

void EditorPageHost::transformerSetting(TransformerRules::TransformerCode code, int slot, int port, int v)
{
	if (ui.pageBar)
		flashGreen(ui.pageBar->transformerButton);
	if (ui.transformerPage)
		ui.transformerPage->takeUnitSetting(code, slot, port, v);
}
