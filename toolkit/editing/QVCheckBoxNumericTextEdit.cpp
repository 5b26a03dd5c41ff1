/*
 * Builds numeric editors with an on/off box beside the number and routes what their children
 * report. Each form's addChildren lays out the panel and the box, then the field, the word that
 * replaces it and the arrows; setChecked later decides whether the number or the word is visible.
 * Child reports arrive in valueChanged, which turns the box on if it was off and then steps the
 * field or passes the report to the owner. It never swaps number and word itself: that is left to
 * setChecked.
 */
#include "toolkit/editing/QVCheckBoxNumericTextEdit.h"

#include "toolkit/controls/QVControlArrow.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/views/QVPanels.h"
#include "toolkit/views/QVTextLabel.h"

#include <cstdio>

using namespace VSTGUI;

namespace {

// Mouse input off and drawn disabled; a hover look is dropped first.
template <class T>
void disable(T* view)
{
	// The plain form has no option switch, so setChecked passes null here.
	if (!view)
		return;
	if (view->mouseOver)
	{
		view->mouseOver = false;
		view->clearCache();
	}
	view->setEnabled(false);
	view->invalid();
}

// Returns early when the state already matches, so repeated setChecked calls cause no redraw. The
// colour rule runs after the state change because it has a colour of its own for an inactive
// field.
void setFieldEnabled(QVBasicNumbericTextEdit* field, bool on)
{
	if (!field || field->enabled == on)
		return;
	field->setEnabled(on);
	field->setMouseEnabled(on);
	field->applyColourRule();
	field->invalid();
}

} // namespace

QVCheckBoxEditorBase::QVCheckBoxEditorBase(const CRect& rect, float scaler, VSTGUI::IControlListener* owner)
    : QVCombinationTextEdit(rect, scaler, owner)
{}

void QVCheckBoxEditorBase::zeroPointers()
{
	QVCombinationTextEdit::zeroPointers();
	altLabel = nullptr;
}

void QVCheckBoxEditorBase::setAltCaption(const char* text)
{
	// Text beyond 127 characters is cut and null gives an empty word. The copy is kept because
	// buildField makes a new label from it at every rebuild.
	std::snprintf(altCaption, sizeof(altCaption), "%s", text ? text : "");
	if (altLabel)
		altLabel->setText(altCaption);
}

void QVCheckBoxEditorBase::buildPanelAndCheckBox(const CRect& checkRect)
{
	const CRect R(0, 0, getWidth(), getHeight());
	const float s = getScaler();
	panel = new QVRoundPanel(R, CColor(255, 255, 255, 0), panelColor, 0, cornerRadius, s);
	addView(panel);
	title = new QVTextButton(checkRect, this, tag, titleText, s, cb(kWhiteCColor, kBlackCColor, 0.25),
	                         CColor(255, 255, 255, 0), alpha(CColor(0, 255, 0, 255), 0.3), fontSize, nullptr,
	                         nullptr, nullptr, nullptr, 0);
	if (!title->getMouseEnabled())
		title->setMouseEnabled(true);
	// Without this flag the base setCanSee would turn the box's mouse input off as soon as the
	// editor is shown.
	titleClickable = true;
	addView(title);
}

void QVCheckBoxEditorBase::buildField(const CRect& fieldRect)
{
	const float s = getScaler();
	const double W = getWidth(), H = getHeight();
	field = newField(fieldRect, nullptr);
	addView(field);

	// The label takes the same rectangle as the field, so the word appears exactly where the
	// number was. It stays hidden until setChecked(false).
	altLabel = new QVTextLabel(fieldRect, altCaption, 10, s, false, CColor(255, 255, 255, 255));
	altLabel->setFontColor(cb(kWhiteCColor, kBlackCColor, 0.3));
	altLabel->setCanSee(false);
	addView(altLabel);

	// The arrows step no field of their own: their clicks come here and the
	// wheel over them is not handled.
	const CColor arrowColour = alpha(kWhiteCColor, 0.1);
	// The offsets move the arrows towards each other and slightly up: in a 200 by 40 editor the
	// down arrow goes 10 right, the up arrow 10 left, and both 1.2 up.
	CRect down = getSmallerRect(fieldRect, 0.2, 0.6, 4);
	down.offset(0.05 * W, -0.03 * H);
	downArrow = new QVControlArrow(down, this, s, arrowColour, -1, 0);
	downArrow->showOverlay = false;
	addView(downArrow);
	CRect up = getSmallerRect(fieldRect, 0.2, 0.6, 5);
	up.offset(-0.05 * W, -0.03 * H);
	upArrow = new QVControlArrow(up, this, s, arrowColour, 1, 0);
	upArrow->showOverlay = false;
	addView(upArrow);

	setFieldEnabled(field, false);
	disable(downArrow);
	disable(upArrow);
	// Must come last: it uses the field and both arrows without testing them for null.
	shareSubIndex();
}

void QVCheckBoxEditorBase::setChecked(bool on)
{
	if (title)
		title->setValue(on ? 1.f : 0.f);
	if (on)
	{
		setFieldEnabled(field, true);
		for (QVControlArrow* arrow : {downArrow, upArrow})
			if (arrow && !arrow->enabled)
				arrow->setEnabled(true);
		if (QVMultiValueSwitch* sw = option())
			sw->setEnabled(true);
	}
	if (altLabel)
		altLabel->setCanSee(!on);
	if (field)
		field->setCanSee(on);
	if (!on)
		disable(option());
}

void QVCheckBoxEditorBase::setDimmed(bool flag)
{
	QVCombinationTextEdit::setDimmed(flag);
	if (QVMultiValueSwitch* sw = option())
		sw->setDimmed(flag);
	editorDimmed = flag;
}

void QVCheckBoxEditorBase::valueChanged(CControl* control)
{
	if (!control || !title)
		return;
	if (control == title)
	{
		if (dimWhenUnchecked)
			setDimmed(title->getValue() < 0.5f);
		if (listener)
			listener->valueChanged(title);
		return;
	}
	if (title->getValue() < 0.5f)
	{
		// Using any other child switches the box on; the owner hears the
		// box first.
		title->setValue(1.f);
		title->invalid();
		if (dimWhenUnchecked)
			setDimmed(false);
		if (listener)
			listener->valueChanged(title);
	}
	// A click on the up arrow with the box off runs like this: the title becomes 1 and is
	// reported, stepField changes the field, and the field's own report comes back through this
	// method, where the box is now on, and goes to the owner.
	if (control == downArrow)
		stepField(-1);
	else if (control == upArrow)
		stepField(1);
	else if (control == field && listener)
		listener->valueChanged(field);
}

void QVCheckBoxNumericTextEdit::addChildren()
{
	const CRect R(0, 0, getWidth(), getHeight());
	const CRect checkRect = getSmallerRect(R, 0.5, 1.0, 0);
	buildPanelAndCheckBox(checkRect);
	// The field gets a copy of the box's rectangle moved right by its own width, so both are equal
	// in size and share an edge.
	CRect fieldRect = checkRect;
	fieldRect.offset(checkRect.getWidth(), 0);
	buildField(fieldRect);
}

void QVCheckBoxNumericTextEditWithOption::zeroPointers()
{
	QVCheckBoxEditorBase::zeroPointers();
	optionSwitch = nullptr;
}

void QVCheckBoxNumericTextEditWithOption::addChildren()
{
	const CRect R(0, 0, getWidth(), getHeight());
	const float s = getScaler();
	// The width shares add up to the whole, 0.35 + 0.15 + 0.5: at 200 wide the box gets 70, the
	// option 30 before its trim, and the field 100. Change one and another has to follow.
	const CRect checkRect = getSmallerRect(R, 0.35, 1.0, 0);
	buildPanelAndCheckBox(checkRect);

	CRect optionRect = getSmallerRect(R, 0.15, 1.0, 0);
	optionRect.offset(checkRect.getWidth(), 0);
	optionRect = getSmallerPx(optionRect, 2 * s, 0, 3);
	optionSwitch = new QVMultiValueSwitch(optionRect, this, tag, "Operation", s, tipMan);
	optionSwitch->bits = 8;
	optionSwitch->drawFrame = true;
	optionSwitch->glassAmount = 0.1f;
	optionSwitch->setDimmed(true);
	disable(optionSwitch);
	addView(optionSwitch);

	buildField(getSmallerRect(R, 0.5, 1.0, 5));
}

// The base method runs first so that the owner hears the box before the option. Whatever is
// neither box nor field is passed on here, which means the option switch and also an arrow, after
// its step.
void QVCheckBoxNumericTextEditWithOption::valueChanged(CControl* control)
{
	QVCheckBoxEditorBase::valueChanged(control);
	if (control && title && control != title && control != field && listener)
		listener->valueChanged(control);
}
