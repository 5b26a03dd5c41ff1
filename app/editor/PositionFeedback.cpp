#include "app/editor/PositionFeedback.h"

#include "app/views/GestureSwitches.h"
#include "toolkit/controls/QVButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"

#include <cmath>

namespace position_feedback {

void blink(QVButton* button, const VSTGUI::CColor& colour)
{
	if (!button)
		return;
	button->flashColor = colour;
	button->flashTimer->arm();
	button->setDirty(true);
}

void flashField(QVCombinationTextEdit* edit, float strength)
{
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
	return std::fabs(q - valueOf(min)) < std::fabs(q - valueOf(max));
}

void requestFlash(QVButton* icon)
{
	icon->flashTimer->arm();
	icon->setDirty(true);
}

void setLamps(GestureSwitches* lamps, bool lamp1, bool lamp2)
{
	if (!lamps || (lamps->lamp1 == lamp1 && lamps->lamp2 == lamp2))
		return;
	lamps->lamp1 = lamp1;
	lamps->lamp2 = lamp2;
	lamps->setDirty(true);
}

// The pages' port buttons, tabs and condition fields come with the MIDI
// pages; until they hold them there is nothing to flash.
void flashTransformerActivity(OXC_Transformer*, int, int, const VSTGUI::CColor&) {}

void flashRoutingActivity(OXC_Routing*, int, int) {}

} // namespace position_feedback
