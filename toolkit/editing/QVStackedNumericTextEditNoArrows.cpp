/*
 * Builds the meter, the caption and the field of the box and keeps them in step. A user's change
 * arrives in valueChanged(), which marks the "off" state, copies the value to the meter and passes
 * the control on to the listener. setValue() instead writes an outside value into the parts and
 * does not call the listener itself. New children start from the stored settings, which
 * applySettings() writes into them.
 */
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"

#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/ranges/QVMeters.h"
#include "toolkit/views/QVTextLabel.h"

using namespace VSTGUI;

// Only forgets the children and frees nothing; the null checks in the other methods then skip the
// absent parts.
void QVStackedNumericTextEditNoArrows::zeroPointers()
{
	field = nullptr;
	meter = nullptr;
	titleLabel = nullptr;
}

void QVStackedNumericTextEditNoArrows::addChildren()
{
	const CRect R(0, 0, getWidth(), getHeight());
	const float s = getScaler();

	meter = new QVBasicMeter(getSmallerRect(R, 0.8, 0.05, 10), s);
	addView(meter);
	meter->setScaleXY(1.0f, 0.6f);

	titleLabel = new QVTextLabel(getSmallerRect(R, 1.0, 0.35, 0), titleText, fontSize * 0.9f, s, false,
	                             cb(kWhiteCColor, kBlackCColor, 0.3));
	titleLabel->setHoriAlign(kCenterText);
	titleLabel->setMouseEnabled(false);
	addView(titleLabel);

	CRect fieldRect = getSmallerRect(R, 0.8, 0.6, 10);
	// The field moves up by the meter's height plus one to clear it, so the meter has to be
	// created first.
	fieldRect.offset(0, -(meter->getHeight() + 1));
	field = new QVBasicNumbericTextEdit(fieldRect, this, tag, min, max, decimals, titleText, s,
	                                    static_cast<int>(fontSize), 45, CColor(0, 0, 0, 255),
	                                    alpha(kWhiteCColor, 0.8), tipMan, helpView);
	field->setHoriAlign(kCenterText);
	// The whole box reaches the field; the mouse router takes controls
	// only, and the field needs none with this mouseable area.
	field->setMouseableArea(R);
	field->needFocus = false;
	addView(field);
	applySettings();
}

void QVStackedNumericTextEditNoArrows::setSettings(const Settings& s)
{
	settings = s;
	if (field && meter)
		applySettings();
}

// Uses both pointers unchecked: setSettings() tests them first, and addChildren() calls this once
// both exist.
void QVStackedNumericTextEditNoArrows::applySettings()
{
	field->allowOff = settings.zeroText;
	field->usePower = settings.usePower;
	field->exponent = settings.exponent;
	field->dragByRange = settings.dragByRange;
	field->setPrecision(settings.precision);
	field->setTipTexts(settings.hintTitle, nullptr, nullptr, settings.hintUnit);
	field->helpPage = settings.helpPage;
	meter->setDrawColor(settings.meterColor);
	meter->setBackColor(settings.meterBackColor);
	meter->setStyle(settings.meterStyle);
}

void QVStackedNumericTextEditNoArrows::valueChanged(CControl* control)
{
	if (!control)
		return;
	if (field && field->allowOff)
	{
		const bool off = control->getValue() == 0;
		if (titleLabel)
			titleLabel->setDimmed(off);
		if (meter)
			meter->setDimmed(off);
		invalid();
	}
	if (meter)
		meter->setValue(control->getValue());
	if (listener)
		listener->valueChanged(control);
}

void QVStackedNumericTextEditNoArrows::setValue(float v)
{
	if (meter)
		meter->setValue(v);
	if (field)
		field->setValue(v);
	// With allowOff, 0 disables the caption and dims the meter, while 0.01 undoes both; without it
	// 0 is an ordinary value.
	const bool off = field && field->allowOff && v == 0;
	if (titleLabel)
	{
		if (off)
			titleLabel->mouseOver = false;
		titleLabel->setEnabled(!off);
	}
	if (meter)
		meter->setDimmed(off);
}

void QVStackedNumericTextEditNoArrows::setCanSee(bool flag)
{
	if (field)
		field->setCanSee(flag);
	if (titleLabel)
		titleLabel->setCanSee(flag);
	if (meter)
		meter->setCanSee(flag);
	QVExt::setCanSee(flag);
}
