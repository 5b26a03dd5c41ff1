/*
 * Makes a field, a panel, a caption and two arrows act as one control. An arrow's report becomes a
 * step of the field, and the field's report, whether from its own input or from such a step, goes
 * on to the owner. Settings that must outlast a rebuild are kept in the container, and
 * shareSubIndex copies them into the children once these exist. A box without arrows can act as
 * one large caption button, with the panel as its hover light.
 */
#include "toolkit/editing/QVCombinationTextEdit.h"

#include "toolkit/controls/QVControlArrow.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/views/QVPanels.h"

using namespace VSTGUI;

QVCombinationTextEdit::QVCombinationTextEdit(const CRect& rect, float scaler, VSTGUI::IControlListener* owner)
    : QVNumericEditorBox(rect, scaler, owner)
{}

// Only forgets the children and deletes nothing. The null tests in stepField, setDimmed and
// setCanSee rely on this, since a stale pointer would pass them.
void QVCombinationTextEdit::zeroPointers()
{
	field = nullptr;
	panel = nullptr;
	title = nullptr;
	downArrow = nullptr;
	upArrow = nullptr;
}

void QVCombinationTextEdit::stepField(int direction)
{
	if (!field)
		return;
	// At the end of the range steppedValue returns the current value, so nothing is set or
	// reported. Otherwise the value is set before the report, because a listener reads it from the
	// control.
	const float next = field->steppedValue(direction);
	if (next == field->getValue())
		return;
	field->setValue(next);
	field->valueChanged();
}

void QVCombinationTextEdit::setSharedSubIndex(uint8_t index)
{
	// Stored first, so an index given before the children exist still reaches them when
	// addChildren ends with shareSubIndex.
	subIndex = index;
	if (field && downArrow && upArrow)
		shareSubIndex();
}

void QVCombinationTextEdit::shareSubIndex()
{
	field->setSubIndex(subIndex);
	field->allowMax = plusOne;
	field->maxChars = maxChars;
	field->noteMode = noteMode;
	if (title)
		title->setSubIndex(subIndex);
	downArrow->setSubIndex(subIndex);
	upArrow->setSubIndex(subIndex);
}

void QVCombinationTextEdit::valueChanged(CControl* control)
{
	if (!control)
		return;
	if (control == downArrow)
		stepField(-1);
	else if (control == upArrow)
		stepField(1);
	else if (title && control == title)
	{
		// A title below 0.5 counts as off and dims the parts, and one at 0.5 or more lifts the
		// dimming. This happens before the owner is told, so the owner may still override it.
		if (!noTitleDimming)
			setDimmed(title->getValue() < 0.5f);
		if (listener)
			listener->valueChanged(title);
	}
	else if (control == field && listener)
		listener->valueChanged(field);
}

void QVCombinationTextEdit::setDimmed(bool flag)
{
	if (field)
		field->setDimmed(flag);
	if (downArrow)
		downArrow->setDimmed(flag);
	if (upArrow)
		upArrow->setDimmed(flag);
	if (title)
		title->setDimmed(flag);
}

void QVCombinationTextEdit::setCanSee(bool flag)
{
	if (field)
		field->setCanSee(flag);
	if (title)
		title->setCanSee(flag);
	if (panel)
		panel->setCanSee(flag);
	// Showing the editor must not bring back arrows that were switched off, so both flags have to
	// be set.
	if (downArrow)
		downArrow->setCanSee(flag && arrowsShown);
	if (upArrow)
		upArrow->setCanSee(flag && arrowsShown);
	if (flag && !titleClickable && title && title->getMouseEnabled())
		title->setMouseEnabled(false);
	setDirty(true);
	QVExt::setCanSee(flag);
}

CMouseEventResult QVCombinationTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	if (!boxActsAsCaption())
		return QVContainer::onMouseDown(where, buttons);
	// Sends the report a click on the caption would send, through valueChanged to the owner. The
	// title's value is left as it is.
	if (title)
		title->valueChanged();
	return kMouseEventHandled;
}

CMouseEventResult QVCombinationTextEdit::onMouseEntered(CPoint&, const CButtonState&)
{
	return highlightBox(true);
}

CMouseEventResult QVCombinationTextEdit::onMouseExited(CPoint&, const CButtonState&)
{
	return highlightBox(false);
}

QVBasicNumbericTextEdit* QVCombinationTextEdit::newField(const CRect& rect, QVTipMan* tips)
{
	// The container is the field's listener, which is what brings every change back to
	// valueChanged. The caller has to add the view and keep the pointer.
	auto* f = new QVBasicNumbericTextEdit(rect, this, tag, min, max, decimals, titleText, getScaler(),
	                                      static_cast<int>(fontSize), 30, CColor(0, 0, 0, 255),
	                                      CColor(255, 255, 255, 255), tips, nullptr);
	f->setHoriAlign(kCenterText);
	f->normalColor = alpha(kWhiteCColor, 0.8);
	f->overColor = CColor(255, 255, 255, 255);
	f->needFocus = false;
	return f;
}

CMouseEventResult QVCombinationTextEdit::highlightBox(bool on)
{
	if (!boxActsAsCaption())
		return kMouseEventNotHandled;
	if (panel)
	{
		panel->highlight = on;
		panel->invalid();
	}
	return kMouseEventHandled;
}

void QVStackedNumericTextEdit::addChildren()
{
	const CRect R(0, 0, getWidth(), getHeight());
	const float s = getScaler();
	panel = new QVRoundPanel(R, CColor(255, 255, 255, 0), CColor(255, 255, 255, 16), 0, cornerRadius, s);
	addView(panel);

	const CRect captionArea = getSmallerRect(R, 1.0, 0.45, 0);
	const CRect captionRect = getSmallerPx(captionArea, 2 * s, 2 * s, 3);
	title = new QVTextButton(captionRect, this, tag, titleText, s, cb(kWhiteCColor, kBlackCColor, 0.25),
	                         CColor(255, 255, 255, 0), CColor(255, 255, 255, 0), titleFontSize, tipMan,
	                         nullptr, nullptr, nullptr, 0);
	title->setMouseEnabled(false);
	title->setStealth(true);
	// valueChanged treats a title below 0.5 as off, so the caption starts at 1.
	title->setValue(1.f);

	CRect fieldArea = getSmallerRect(R, 1.0, 0.46, 10, false, -0.15);
	const CRect fieldRect = getSmallerRect(fieldArea, 0.55, 1.0, 10);
	field = newField(fieldRect, tipMan);
	field->setMouseableArea(R);
	// The field spans the room between the arrows: its widest text keeps clear of them.
	field->fitToField = true;
	addView(field);

	const CColor arrowColour = alpha(kWhiteCColor, 0.1);
	// In VSTGUI a view added later lies on top. The arrows follow the field because its mouse area
	// covers the whole box and would otherwise take their clicks.
	downArrow = new QVControlArrow(getSmallerRect(fieldArea, 0.22275, 0.8, 4), this, s, arrowColour, -1, 0);
	downArrow->showOverlay = false;
	addView(downArrow);
	upArrow = new QVControlArrow(getSmallerRect(fieldArea, 0.22275, 0.8, 5), this, s, arrowColour, 1, 0);
	upArrow->showOverlay = false;
	addView(upArrow);
	downArrow->setNumberField(field);
	upArrow->setNumberField(field);

	addView(title);
	shareSubIndex();
}
