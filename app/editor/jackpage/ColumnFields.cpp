/*
 * Each setter writes a setting twice: on the editor, which outlives its child views, and in the
 * field that exists now, if there is one. Ranges go through `applyRange` and simple options
 * through `setOption`, and both end by making the field show its value again. Font size and
 * caption have their own paths, since they also need a new font or a new title text.
 */
#include "app/editor/jackpage/ColumnFields.h"

#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"

#include <cstring>

namespace {

// The field shows its value again, in its new range or form.
void showAgain(QVBasicNumbericTextEdit& field)
{
	field.setValue(field.getValue());
	field.setDirty(true);
}

// The range of an editor, kept across rebuilds, and of its field.
template <typename Edit>
void applyRange(Edit* edit, float min, float max)
{
	if (!edit)
		return;
	edit->min = min;
	edit->max = max;
	if (QVBasicNumbericTextEdit* field = edit->field)
	{
		// The qualified names pick the limits of the `QVNumericTextEditData` base, which the
		// field's own number handling reads.
		field->QVNumericTextEditData::min = min;
		field->QVNumericTextEditData::max = max;
		showAgain(*field);
	}
}

// An option of the editor, kept across rebuilds, and its field's own (set by
// toField), on a change only.
template <typename T, typename ToField>
void setOption(QVCombinationTextEdit* edit, T QVCombinationTextEdit::*option, T value, ToField toField)
{
	if (!edit || edit->*option == value)
		return;
	edit->*option = value;
	if (edit->field)
	{
		toField(*edit->field);
		showAgain(*edit->field);
	}
}

} // namespace

void setFieldRange(QVCombinationTextEdit* edit, float min, float max) { applyRange(edit, min, max); }

void setFieldRange(QVStackedNumericTextEditNoArrows* edit, float min, float max)
{
	applyRange(edit, min, max);
}

void setFieldTextLength(QVCombinationTextEdit* edit, int chars)
{
	// The cast gives the value the member's type; the template deduces `T` from both, and they
	// must agree.
	setOption(edit, &QVCombinationTextEdit::maxChars, static_cast<int32_t>(chars),
	          [chars](QVBasicNumbericTextEdit& field) { field.maxChars = chars; });
}

void setFieldNoteNames(QVCombinationTextEdit* edit, bool on)
{
	setOption(edit, &QVCombinationTextEdit::noteMode, on,
	          [on](QVBasicNumbericTextEdit& field) { field.noteMode = on; });
}

void setFieldPlusOne(QVCombinationTextEdit* edit, bool on)
{
	setOption(edit, &QVCombinationTextEdit::plusOne, on,
	          [on](QVBasicNumbericTextEdit& field) { field.allowMax = on; });
}

void setFieldFontSize(QVCombinationTextEdit* edit, float size)
{
	if (!edit)
		return;
	edit->fontSize = size;
	// Compared with the field's own size, not the editor's, so the costlier font set-up runs only
	// for a field that really differs.
	if (edit->field && edit->field->fontSize != size)
	{
		edit->field->fontSize = size;
		edit->field->setupFont();
		edit->field->setDirty(true);
	}
}

void setEditCaption(QVCombinationTextEdit* edit, const char* caption)
{
	if (!edit || std::strcmp(edit->titleText, caption) == 0)
		return;
	edit->setTitleText(caption);
	if (edit->title)
		edit->title->setText(caption, -1);
}
