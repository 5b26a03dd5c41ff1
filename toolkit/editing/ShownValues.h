#pragma once
// Controls set from values that arrive from outside (a unit's reports): a
// control, or the number field of a compound editor, takes the value and is
// redrawn only when the value changes, so a repeated report changes nothing;
// a number field lights up for a live value and a button flashes green for a
// value taken. Members may be null while their page or part is absent.
#include "platform/gui/CControl.h"
#include "toolkit/controls/QVButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"

inline void showValue(VSTGUI::CControl* control, float v)
{
	if (!control || control->getValue() == v)
		return;
	control->setValue(v);
	control->invalid();
}

inline void showField(QVCombinationTextEdit* edit, float v)
{
	if (edit)
		showValue(edit->field, v);
}

// The text highlight of a number field: a fade from full strength that
// draws `level`; only while the field is shown.
inline void highlight(QVCombinationTextEdit* edit, float level)
{
	if (!edit || !edit->isVisible() || !edit->field)
		return;
	edit->field->meterValue = level;
	edit->field->triggerFade();
}

inline void flashGreen(QVButton* button)
{
	if (!button)
		return;
	button->flashColor = VSTGUI::kGreenCColor;
	button->flashLevel = 0.001f;
	button->startTimer(10, -1.f);
}
