/*
 * Turns incoming activity into short visual signals on views that may be missing. The page-level
 * functions check the page, port and slot first, then go through blink and flashField, which arm
 * the view's own flash or fade and return at once. Nothing is stored here: colours, strengths and
 * lamp states live in the views.
 */
#include "app/editor/PositionFeedback.h"

#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/RoutingPanel.h"
#include "app/views/GestureSwitches.h"
#include "app/views/KeyboardIcon.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCheckBoxNumericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"

#include <cmath>

namespace position_feedback {

void blink(QVButton* button)
{
	if (!button)
		return;
	button->flashTimer->arm();
	button->setDirty(true);
}

void blink(QVButton* button, const VSTGUI::CColor& colour)
{
	if (!button)
		return;
	// The colour stays on the button, so a later blink without a colour uses it again.
	button->flashColor = colour;
	blink(button);
}

void flashField(QVCombinationTextEdit* edit, float strength)
{
	// The editor and its inner field are hidden separately, so both must be visible.
	if (!edit || !edit->field || !edit->canSee || !edit->field->canSee)
		return;
	edit->field->meterValue = strength;
	edit->field->triggerFade();
}

float valueOf(const QVCombinationTextEdit* edit)
{
	return edit && edit->field ? edit->field->getValue() : 0.f;
}

bool nearerToMin(float q, const QVCombinationTextEdit* min, const QVCombinationTextEdit* max)
{
	// Distances are absolute, so this also works with Min above Max. With Min 0.25 and Max 0.75, q
	// = 0.5 compares 0.25 < 0.25 and answers false.
	return std::fabs(q - valueOf(min)) < std::fabs(q - valueOf(max));
}

void flashKeystrokeIcon(KeyboardIcon* const (&icons)[6], int index)
{
	if (index < 0 || index > 5 || !icons[index])
		return;
	icons[index]->flashRequest = true;
	icons[index]->setDirty(true);
}

void setLamps(GestureSwitches* lamps, bool lamp1, bool lamp2)
{
	// Reports repeat the same state often; unchanged lamps cost no redraw.
	if (!lamps || (lamps->lamp1 == lamp1 && lamps->lamp2 == lamp2))
		return;
	lamps->lamp1 = lamp1;
	lamps->lamp2 = lamp2;
	lamps->setDirty(true);
}

void flashTransformerActivity(OXC_Transformer* page, int port, int slot, const VSTGUI::CColor& colour)
{
	if (!page || port < 0 || port >= OXC_Transformer::kPorts || !page->portButtons[port] || slot < 0 ||
	    slot >= TransformerRules::kSlots)
		return;
	blink(page->portButtons[port], colour);
	blink(page->slotTabs[slot], colour);
	// The fields show the current slot only, so traffic through another slot must not light them.
	if (slot != page->currentSlot)
		return;
	// The value fields in force light faintly in yellow.
	const VSTGUI::CColor yellow(255, 255, 0, 255);
	for (QVCheckBoxEditorBase* edit : {static_cast<QVCheckBoxEditorBase*>(page->sourceValueEdit),
	                                   static_cast<QVCheckBoxEditorBase*>(page->value1Edit),
	                                   static_cast<QVCheckBoxEditorBase*>(page->value2Edit)})
	{
		// The title is the field's check box: a value up to 0.5 means unticked, so that field is
		// not in force.
		if (!edit || !edit->title || edit->title->getValue() <= 0.5f || !edit->field)
			continue;
		edit->field->meterLowColor = edit->field->meterHighColor = yellow;
		flashField(edit, 0.2f);
	}
}

void flashRoutingActivity(OXC_Routing* page, int port, int transformerBits)
{
	if (!page || !page->panel || port < 0 || port >= RoutingPanel::kSources)
		return;
	RoutingPanel& panel = *page->panel;
	auto blinkWhenOn = [](QVButton* button) {
		if (button && button->getValue() > 0.5f)
			blink(button);
	};
	// Both switches of the port are tried, and each flashes only if it is on.
	blinkWhenOn(panel.usbSwitch[port]);
	blinkWhenOn(panel.dinSwitch[port]);
	if (transformerBits)
		blinkWhenOn(panel.transformerSwitch[port]);
}

} // namespace position_feedback
