#include "app/editor/EditorPageHost.h"

#include "app/editor/Editor.h"
#include "app/editor/ViewVisibility.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/ShownValues.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVContainer.h"

using namespace VSTGUI;

namespace {

// Removes the view from its container (destroying it) when both are
// present, and forgets it.
template <typename View>
void dropFrom(CViewContainer* container, View*& view)
{
	if (view && container)
		container->removeView(view, true);
	view = nullptr;
}

} // namespace

OXCLayout* EditorPageHost::layout() { return ui.layout; }

SVGPathView* EditorPageHost::artwork() { return ui.artwork; }

OndixDevice* EditorPageHost::device() { return ui.device; }

QVTipMan* EditorPageHost::tipMan() { return ui.tipMan; }

float EditorPageHost::windowScale() const { return editor.windowScale(); }

CFrame* EditorPageHost::windowFrame() { return editor.getFrame(); }

bool EditorPageHost::hasPage() const { return ui.mainContainer != nullptr; }

void EditorPageHost::addToPage(CView* view) { ui.mainContainer->addView(view); }

CRect EditorPageHost::pageRect() const
{
	return CRect(0, 0, ui.mainContainer->getWidth(), ui.mainContainer->getHeight());
}

CRect EditorPageHost::pageFrameRect() const { return ui.mainContainer->getViewSize(); }

float EditorPageHost::pageScale() const { return ui.mainContainer->getScaler(); }

bool EditorPageHost::mainPageUncovered() const
{
	return !ui.openPopup && !ui.firmwarePage && ui.pageBar && ui.pageBar->editorButton &&
	       ui.pageBar->editorButton->getValue() > 0.5f;
}

IControlListener* EditorPageHost::controlListener() { return &editor; }

QVTileSelector* EditorPageHost::openPopup() { return ui.openPopup; }

void EditorPageHost::showPopup(QVTileSelector* popup)
{
	ui.openPopup = popup;
	addToPage(popup);
}

void EditorPageHost::closePopup()
{
	if (!ui.openPopup)
		return;
	if (ui.openPopup->opener)
	{
		ui.openPopup->opener->setValue(0);
		ui.openPopup->opener->setDirty(true);
	}
	dropFrom(ui.mainContainer, ui.openPopup);
}

void EditorPageHost::retirePopup()
{
	// The grid is reporting, so it goes on the next tick; until then it is
	// out of sight and takes no clicks (a click on it would open a new grid
	// and leave this one behind for good). An older closed grid still
	// waiting for the tick goes now.
	if (!ui.openPopup)
		return;
	dropFrom(ui.mainContainer, ui.closedPopup);
	ui.closedPopup = ui.openPopup;
	ui.openPopup = nullptr;
	ui.closedPopup->setVisible(false);
	ui.closedPopup->setMouseEnabled(false);
}

void EditorPageHost::removePopups() { editor.removePopups(); }

void EditorPageHost::showPedalSelector(bool open) { editor.showPedalSelector(open); }

void EditorPageHost::togglePedalSelector() { editor.showPedalSelector(!ui.pedalTypePopup); }

QVRangeControl* EditorPageHost::calibrationRange() { return ui.calibrationRange; }

void EditorPageHost::showCalibrationRange(QVRangeControl* range)
{
	ui.calibrationRange = range;
	addToPage(range);
}

void EditorPageHost::removeCalibrationRange() { dropFrom(ui.mainContainer, ui.calibrationRange); }

void EditorPageHost::lockUnitChoice(bool locked)
{
	enableControl(ui.device, !locked);
	enableControl(ui.deviceSelector, !locked);
}

void EditorPageHost::dimJackPanel(bool dim)
{
	if (!ui.jackPanelBar || ui.jackPanelBar->getDim() == dim)
		return;
	ui.jackPanelBar->setDim(dim);
	oxuf.refreshCountdown = 1;
}

CView* EditorPageHost::keyboardView() { return ui.keyboardView; }

void EditorPageHost::showKeyboard(CView* keyboard)
{
	ui.keyboardView = keyboard;
	editor.getFrame()->addView(keyboard);
}

void EditorPageHost::removeKeyboard() { dropFrom(editor.getFrame(), ui.keyboardView); }

void EditorPageHost::closeKeyboard() { editor.closeKeyboard(); }

bool EditorPageHost::confirmed(CControl* control, const char* message)
{
	return editor.confirmed(control, message);
}

bool EditorPageHost::questionOpen() const { return ui.resetConfirmation != nullptr; }

bool EditorPageHost::routingShown() const { return ui.routingPage != nullptr; }

void EditorPageHost::showGlobalChannel(int v)
{
	if (ui.routingPage)
		ui.routingPage->setChannels(-1, v);
}

void EditorPageHost::requestPedalPlacement(int type) { state.currentPedalType = type; }

void EditorPageHost::requestPluginModeNotice(int show) { state.pluginModeRequest = show; }

void EditorPageHost::requestMainPage() { oxuf.pageRequest = kPageMain; }

void EditorPageHost::endJackTypeWait() { state.awaitingJackType = false; }

void EditorPageHost::logData(int value) { editor.logData(value); }

void EditorPageHost::getFirmwareVersionString(char* dst, bool bare, int size)
{
	editor.getFirmwareVersionString(dst, bare, size);
}

void EditorPageHost::transformerSetting(TransformerRules::TransformerCode code, int slot, int port, int v)
{
	if (ui.pageBar)
		flashGreen(ui.pageBar->transformerButton);
	if (ui.transformerPage)
		ui.transformerPage->takeUnitSetting(code, slot, port, v);
}
