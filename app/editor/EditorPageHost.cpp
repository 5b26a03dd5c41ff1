// The editor as the jack page's host: the window's services and steps that
// the page asks for, and what the page's reports change on the routing and
// transformer pages.
#include "app/editor/Editor.h"

#include "app/editor/ReportedValues.h"
#include "app/editor/ViewVisibility.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVCheckBoxNumericTextEdit.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVContainer.h"

#include <cstdint>

using namespace VSTGUI;

namespace {

// A transformer value field whose box is ticked shows a change from the
// unit: its text in the colour, and its highlight from `level`.
void lightValueField(QVCheckBoxEditorBase* edit, CColor colour, float level)
{
	if (!edit || !edit->title || edit->title->getValue() <= 0.5f || !edit->field)
		return;
	edit->field->setNormalColor(colour);
	highlight(edit, level);
}

void flashGreen(QVButton* button)
{
	if (!button)
		return;
	button->flashColor = kGreenCColor;
	button->flashLevel = 0.001f;
	button->startTimer(10, -1.f);
}

// Removes the view from the page's container (destroying it) when present,
// and forgets it.
template <typename View>
void dropFromPage(QVContainer* page, View*& view)
{
	if (view)
		page->removeView(view, true);
	view = nullptr;
}

} // namespace

bool Editor::hasPage() const { return ui.mainContainer != nullptr; }

CRect Editor::pageFrameRect() const { return ui.mainContainer->getViewSize(); }

float Editor::pageScale() const { return ui.mainContainer->getScaler(); }

bool Editor::mainPageUncovered() const
{
	return !ui.openPopup && !ui.firmwarePage && ui.pageBar && ui.pageBar->editorButton &&
	       ui.pageBar->editorButton->getValue() > 0.5f;
}

void Editor::showPopup(QVTileSelector* popup)
{
	ui.openPopup = popup;
	addToPage(popup);
}

void Editor::closePopup()
{
	if (!ui.openPopup)
		return;
	if (ui.openPopup->opener)
	{
		ui.openPopup->opener->setValue(0);
		ui.openPopup->opener->setDirty(true);
	}
	dropFromPage(ui.mainContainer, ui.openPopup);
}

void Editor::retirePopup()
{
	// The grid is reporting, so it goes on the next tick; until then it is
	// out of sight and takes no clicks (a click on it would open a new grid
	// and leave this one behind for good). An older closed grid still
	// waiting for the tick goes now.
	if (!ui.openPopup)
		return;
	dropFromPage(ui.mainContainer, ui.closedPopup);
	ui.closedPopup = ui.openPopup;
	ui.openPopup = nullptr;
	ui.closedPopup->setVisible(false);
	ui.closedPopup->setMouseEnabled(false);
}

void Editor::togglePedalSelector() { showPedalSelector(!ui.pedalTypePopup); }

void Editor::showCalibrationRange(QVRangeControl* range)
{
	ui.calibrationRange = range;
	addToPage(range);
}

void Editor::removeCalibrationRange() { dropFromPage(ui.mainContainer, ui.calibrationRange); }

void Editor::lockUnitChoice(bool locked)
{
	enableControl(ui.device, !locked);
	enableControl(ui.deviceSelector, !locked);
}

void Editor::dimJackPanel(bool dim)
{
	if (!ui.jackPanelBar || ui.jackPanelBar->getDim() == dim)
		return;
	ui.jackPanelBar->setDim(dim);
	oxuf.refreshCountdown = 1;
}

void Editor::showKeyboard(CView* keyboard)
{
	ui.keyboardView = keyboard;
	frame->addView(keyboard);
}

void Editor::removeKeyboard() { dropView(ui.keyboardView); }

bool Editor::questionOpen() const { return ui.resetConfirmation != nullptr; }

bool Editor::routingShown() const { return ui.routingPage != nullptr; }

void Editor::showGlobalChannel(int v)
{
	if (ui.routingPage)
		ui.routingPage->setChannels(-1, v);
}

void Editor::requestPedalPlacement(int type) { state.currentPedalType = type; }

void Editor::requestPluginModeNotice(int show) { state.pluginModeRequest = show; }

void Editor::requestMainPage() { oxuf.pageRequest = kPageMain; }

void Editor::endJackTypeWait() { state.awaitingJackType = false; }

void Editor::transformerSetting(TransformerCode code, int slot, int port, int v)
{
	if (ui.pageBar)
		flashGreen(ui.pageBar->transformerButton);
	if (!ui.transformerPage || slot > 2)
		return;
	OXC_Transformer& page = *ui.transformerPage;
	std::uint8_t* record = page.transformations[slot].bytes;
	const bool selected = slot == page.currentSlot;
	const std::uint8_t vb = v & 0xFF;
	// The value field that a value names, and what it shows.
	QVCheckBoxEditorBase* named = nullptr;
	float shown = 0;
	switch (code)
	{
	case kTransformerPower:
		record[3] = static_cast<std::uint8_t>(v != 0 ? record[3] | 0x80 : record[3] & 0x7F);
		if (selected)
			page.setPower(v != 0);
		break;
	case kTransformerValue2:
	{
		const std::uint8_t w = vb == 0 ? 1 : vb;
		record[7] = w | 0x80;
		named = page.value2Edit;
		shown = w / 127.f;
		break;
	}
	case kTransformerChannel:
		record[5] = vb | 0x80;
		named = page.targetChannelEdit;
		shown = (vb - 1) / 15.f;
		break;
	case kTransformerValue1:
		record[6] = vb | 0x80;
		named = page.value1Edit;
		shown = vb / 127.f;
		break;
	}
	if (code != kTransformerPower)
	{
		record[3] |= 0x80;
		if (selected && named)
		{
			showField(named, shown);
			named->setChecked(true);
		}
		if (selected)
			page.setPower(true);
	}

	QVTextButton* tab = page.slotTabs[slot];
	if (tab)
	{
		const CColor white = code == kTransformerPower && v == 0 ? alpha(kWhiteCColor, 0.5) : kWhiteCColor;
		if (tab->textColor != white || tab->textOffColor != white)
		{
			tab->textColor = tab->textOffColor = white;
			tab->invalid();
		}
	}
	flashGreen(port < OXC_Transformer::kPorts ? page.portButtons[port] : nullptr);
	flashGreen(tab);

	if (!selected)
		return;
	if (code == kTransformerPower)
	{
		for (QVCheckBoxEditorBase* edit : {static_cast<QVCheckBoxEditorBase*>(page.targetChannelEdit),
		                                   static_cast<QVCheckBoxEditorBase*>(page.value1Edit),
		                                   static_cast<QVCheckBoxEditorBase*>(page.value2Edit)})
			lightValueField(edit, CColor(255, 255, 0, 255), 0.2f);
	}
	else
		lightValueField(named, kGreenCColor, 0.1f);
}
