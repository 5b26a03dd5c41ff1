#pragma once
// The settings of the jack page's numeric editors that the mode set-up
// changes. Each is kept on the editor, so a rebuild of its children keeps
// it, and written into the field it has now; a field redraws only when a
// setting changed.
class QVCombinationTextEdit;
class QVStackedNumericTextEditNoArrows;

// The shown range; the field re-applies its value so its text follows.
void setFieldRange(QVCombinationTextEdit* edit, float min, float max);
void setFieldRange(QVStackedNumericTextEditNoArrows* edit, float min, float max);
// At most `chars` characters of text (-1: no limit).
void setFieldTextLength(QVCombinationTextEdit* edit, int chars);
void setFieldNoteNames(QVCombinationTextEdit* edit, bool on);
// The plus-one count (max - min + 1 steps) of the field.
void setFieldPlusOne(QVCombinationTextEdit* edit, bool on);
void setFieldFontSize(QVCombinationTextEdit* edit, float size);
void setEditCaption(QVCombinationTextEdit* edit, const char* caption);
