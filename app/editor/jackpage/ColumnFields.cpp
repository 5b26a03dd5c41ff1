#include "app/editor/jackpage/ColumnFields.h"

#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"

#include <cstring>

namespace {

void applyRange(QVBasicNumbericTextEdit* field, float min, float max)
{
	if (!field)
		return;
	field->QVNumericTextEditData::min = min;
	field->QVNumericTextEditData::max = max;
	field->setValue(field->getValue());
	field->setDirty(true);
}

} // namespace

void setFieldRange(QVCombinationTextEdit* edit, float min, float max)
{
	if (!edit)
		return;
	edit->min = min;
	edit->max = max;
	applyRange(edit->field, min, max);
}

void setFieldRange(QVStackedNumericTextEditNoArrows* edit, float min, float max)
{
	if (!edit)
		return;
	edit->min = min;
	edit->max = max;
	applyRange(edit->field, min, max);
}

void setFieldTextLength(QVCombinationTextEdit* edit, int chars)
{
	if (!edit || edit->maxChars == chars)
		return;
	edit->maxChars = chars;
	if (edit->field)
	{
		edit->field->maxChars = chars;
		edit->field->setValue(edit->field->getValue());
		edit->field->setDirty(true);
	}
}

void setFieldNoteNames(QVCombinationTextEdit* edit, bool on)
{
	if (!edit || edit->noteMode == on)
		return;
	edit->noteMode = on;
	if (edit->field)
	{
		edit->field->noteMode = on;
		edit->field->setValue(edit->field->getValue());
		edit->field->setDirty(true);
	}
}

void setFieldPlusOne(QVCombinationTextEdit* edit, bool on)
{
	if (!edit || edit->plusOne == on)
		return;
	edit->plusOne = on;
	if (edit->field)
	{
		edit->field->allowMax = on;
		edit->field->setValue(edit->field->getValue());
		edit->field->setDirty(true);
	}
}

void setFieldFontSize(QVCombinationTextEdit* edit, float size)
{
	if (!edit)
		return;
	edit->fontSize = size;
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
