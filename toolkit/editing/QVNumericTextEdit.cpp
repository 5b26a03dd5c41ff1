/*
 * Shows a number between minimum and maximum beside a caption, with optional arrows, while the
 * control value stays within 0..1. Arrow clicks and typed text end in setValue, which renews the
 * text and the value together; a drag works from the value anchored at the press. Drawing and
 * mouse handling share computeLayout, but the caption width and the arrow rectangles are only
 * filled in by drawImage, so hit tests depend on the last draw. A double click opens the platform
 * entry, and afterFinishedEditing turns its text back into a value.
 */
#include "toolkit/editing/QVNumericTextEdit.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CGraphicsPath.h"
#include "toolkit/editing/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace VSTGUI;

QVNumericTextEdit::QVNumericTextEdit(const CRect& rect, IControlListener* listener, long tag, float minimum,
                                     float maximum, int decimals, const char* caption, float scale,
                                     int fontSize, float boxWidth, float captionGap, CColor captionColor,
                                     CColor boxColor, CColor textColor)
    : QVTextEdit(rect, listener, tag, scale, static_cast<float>(fontSize)), minimum(minimum),
      maximum(maximum), decimals(decimals), boxWidth(boxWidth), captionGap(captionGap), textSize(fontSize),
      captionColor(captionColor), boxColor(boxColor), textColor(textColor)
{
	// The parameter hides the member, so this-> is needed: sizeof on the parameter would give the
	// size of a pointer. A null caption leaves the member's initial text.
	if (caption)
		std::snprintf(this->caption, sizeof(this->caption), "%s", caption);
	labelOwner = this;
	ext = this;
	setBackColor(boxColor);
	setFrameColor(textColor);
	setFont(kNormalFontSmaller);
	setFontColor(kWhiteCColor);
	setValue(0.f);
}

CBaseObject* QVNumericTextEdit::newCopy() const
{
	// The copy is made from the design rectangle and base scale, not from the current size.
	// Settings that are not constructor arguments are carried over by hand below, so a new one has
	// to be added there.
	auto* copy = new QVNumericTextEdit(designRect, getListener(), getTag(), minimum, maximum, decimals,
	                                   caption, static_cast<float>(baseScaler), textSize, boxWidth,
	                                   captionGap, captionColor, boxColor, textColor);
	copy->useLabelFont = useLabelFont;
	copy->inputEnabled = inputEnabled;
	copy->arrowsOn = arrowsOn;
	copy->layout = layout;
	copyEntryRulesTo(*copy);
	copy->setValue(getValue());
	return copy;
}

void QVNumericTextEdit::setValue(float v)
{
	// A NaN would pass through std::clamp unchanged and reach the text, so a value that is not
	// finite leaves both text and value as they were.
	if (!std::isfinite(v))
		return;
	setTextVal(v);
	CControl::setValue(v);
}

void QVNumericTextEdit::setTextVal(float v)
{
	v = std::clamp(v, 0.f, 1.f);
	char text[30];
	// With a range of 1 to 16, v = 0.4 gives 1 + 0.4 x 15 = 7.
	QVNumberText::format(text, sizeof(text), minimum + v * (maximum - minimum), decimals);
	// The base class is named on purpose: this class's setText parses its text and calls setValue,
	// which comes back here and would recurse without end.
	CTextEdit::setText(text);
}

// Takes the number to show, not a 0..1 value: in a range of 1 to 16, setTextVal(1) shows 1 but
// setTextVal(1.f) shows 16. Only the text changes.
void QVNumericTextEdit::setTextVal(int n)
{
	char text[30];
	// The ends are sorted because minimum may be the larger one, and std::clamp is undefined when
	// its lower bound exceeds the upper.
	const float shown =
	    std::clamp(static_cast<float>(n), std::min(minimum, maximum), std::max(minimum, maximum));
	QVNumberText::format(text, sizeof(text), shown, decimals);
	CTextEdit::setText(text);
}

void QVNumericTextEdit::setText(const char* typed)
{
	char* end = nullptr;
	// strtod stops at the first character that does not fit, so "12abc" reads as 12. Text without
	// a number counts as 0 and is then clamped, which gives 1 in a range of 1 to 16.
	double number = typed ? std::strtod(typed, &end) : 0.0;
	if (!typed || end == typed || !std::isfinite(number))
		number = 0.0;
	number = std::clamp(number, static_cast<double>(std::min(minimum, maximum)),
	                    static_cast<double>(std::max(minimum, maximum)));
	const double range = maximum - minimum;
	// The inverse of setTextVal: 7 in a range of 1 to 16 becomes 6 / 15 = 0.4, and in a range of
	// 16 to 1 it becomes -9 / -15 = 0.6. Equal ends would divide by zero, so they give 0. setValue
	// also replaces the typed text with the formatted number.
	setValue(range != 0.0 ? static_cast<float>((number - minimum) / range) : 0.f);
	invalid();
}

QVNumericTextEdit::Layout QVNumericTextEdit::computeLayout() const
{
	const CRect R = getViewSize();
	const double s = scaler;
	const double H = R.getHeight();
	// Already in drawn pixels, so it is not multiplied by s as boxWidth and captionGap are.
	const double L = captionWidth;
	Layout l;
	const double arrowH = 0.45 * H;
	const double arrowW = 1.75 * arrowH;
	if (arrowsOn)
	{
		// Both layouts leave 5 x s between box and arrows. At a height of 20 each arrow is 9 high
		// and 15.75 wide, and the down arrow starts 11 below the top, leaving a gap of 2.
		const double left = layout == 5 ? R.right - arrowW : R.left + L + 10 * s + boxWidth * s;
		l.up = CRect(left, R.top, left + arrowW, R.top + arrowH);
		l.down = l.up;
		l.down.offset(0, 0.55 * H);
	}
	if (layout == 5)
	{
		// Worked out from the right edge: with the edge at 200, s = 1, a box width of 30 and
		// arrows 15.75 wide, the box runs from 149.25 to 179.25 and the arrows start at 184.25.
		const double left = R.right - (5 + boxWidth) * s - (arrowsOn ? arrowW : 0.0);
		l.box = CRect(left, R.top + s, left + boxWidth * s, R.bottom - s);
		const double right = l.box.left - captionGap * s;
		l.caption = CRect(right - L, l.box.top, right, l.box.bottom);
	}
	else
	{
		const double left = R.left + L + 5 * s;
		l.box = CRect(left, R.top, left + boxWidth * s, R.bottom - 2 * s);
		l.caption = CRect(R.left, R.top, R.left + L, R.bottom);
	}
	l.number = getSmallerRectConst(l.box, 0.8, 0.8);
	// Reaches from the box to the right edge of the view, so in the left layout a press on the
	// caption is not taken.
	l.mouse = CRect(l.box.left, l.box.top, R.right, l.box.bottom);
	return l;
}

CRect QVNumericTextEdit::platformGetSize() const
{
	CRect rect = computeLayout().number;
	return translateToGlobal(rect);
}

void QVNumericTextEdit::afterAttached()
{
	if (!captionFont)
		captionFont = owned(new CFontDesc("Arial", textSize * scaler * 0.8, 0));
}

void QVNumericTextEdit::afterResize()
{
	QVTextEdit::afterResize();
	if (captionFont)
		captionFont->setSize(textSize * scaler * 0.8);
	// Zero means not measured yet. The width depends on the font size just changed, so the next
	// draw has to measure again.
	captionWidth = 0.f;
}

void QVNumericTextEdit::drawImage(CDrawContext* context)
{
	const double s = scaler;
	setupFont();
	CFontDesc* labelFont = useLabelFont && captionFont ? captionFont : font;
	// Measured here because it takes a drawing context, and before computeLayout, which places the
	// box by this width.
	if (captionWidth == 0.f && caption[0] && labelFont)
	{
		context->setFont(labelFont);
		captionWidth = static_cast<float>(context->getStringWidth(caption));
	}
	const Layout l = computeLayout();
	// Kept for onMouseMoved, which tests the pointer against the arrows as last drawn.
	upArrowRect = l.up;
	downArrowRect = l.down;
	context->setLineWidth(s);
	if (arrowsOn)
	{
		const CRect* rects[2] = {&l.up, &l.down};
		const bool over[2] = {overUp, overDown};
		for (int i = 0; i < 2; ++i)
			if (auto path = owned(context->createGraphicsPath()))
			{
				addTriangle(*rects[i], path, s, i == 0 ? 2 : 0);
				context->setFillColor(alpha(textColor, over[i] ? 0.5 : 0.2));
				context->setFrameColor(alpha(CColor(0, 0, 0, 255), over[i] ? 0.3 : 0.1));
				context->drawGraphicsPath(path, CDrawContext::kPathFilled);
				context->drawGraphicsPath(path, CDrawContext::kPathStroked);
			}
	}
	drawPanel(context, l.box, boxColor, 2 * s, 0, false);
	const bool disabled = !inputEnabled;
	if (caption[0] && labelFont)
		drawLabel(context, l.caption, caption, labelFont,
		          disabled ? cb(captionColor, kBlackCColor, 0.3) : captionColor, 0, 0, false, false);
	// The blends build on each other: a field both hovered and pressed is lightened twice.
	CColor number = textColor;
	if (hovered)
		number = cb(number, kWhiteCColor, 0.3);
	if (pressed)
		number = cb(number, kWhiteCColor, 0.5);
	if (disabled)
		number = cb(number, kBlackCColor, 0.3);
	setFontColor(number);
	// While the entry is open the platform control shows the text, so only its font size and place
	// are renewed and no number is drawn.
	if (entryOpen())
	{
		font->setSize(fontSize * s);
		if (getPlatformTextEdit())
			getPlatformTextEdit()->updateSize();
	}
	else if (font)
	{
		context->setFont(font);
		CRect oldClip;
		context->getClipRect(oldClip);
		CRect clip = l.number;
		// Cut to the clip already in force, so the text cannot draw outside the area being
		// redrawn. The old clip is put back afterwards for whatever is drawn next.
		clip.bound(oldClip);
		context->setClipRect(clip);
		CRect shadow = l.number;
		shadow.offset(1, 1);
		context->setFontColor(getShadowColor());
		context->drawString(getText().data(), shadow, getHoriAlign(), true);
		context->setFontColor(number);
		context->drawString(getText().data(), l.number, getHoriAlign(), true);
		context->setClipRect(oldClip);
	}
	setDirty(false);
}

CMessageResult QVNumericTextEdit::notify(CBaseObject* sender, IdStringPtr message)
{
	if (timer && sender == timer)
		return QVMeterTimer::notify(sender, message);
	return kMessageNotified;
}

// Redraws only on a real change; onMouseMoved calls this for every pointer move.
void QVNumericTextEdit::setFlag(bool& flag, bool value)
{
	if (flag == value)
		return;
	flag = value;
	invalid();
}

CMouseEventResult QVNumericTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	if (!inputEnabled)
		return kMouseEventHandled;
	if (arrowsOn && (overUp || overDown))
	{
		// With a range of 1 to 16 and no decimals a step is 1 / 15, one whole unit; with one
		// decimal it is 1 / 30, half a unit. An empty or reversed range gives a step of 0.
		const float range = (maximum - minimum) * static_cast<float>(decimals + 1);
		const float step = range > 0.f ? 1.f / range : 0.f;
		setValue(getValue() + (overUp ? step : -step));
		valueChanged();
		return kMouseEventHandled;
	}
	if (!computeLayout().mouse.pointInside(where))
		return kMouseEventNotHandled;
	if (buttons.isLeftButton())
		focusDropped = false;
	if (buttons.isDoubleClick() && !entryOpen())
		createPlatformTextEdit();
	if (buttons.isLeftButton())
	{
		setFlag(pressed, true);
		drag.anchor(where, getValue());
	}
	return kMouseEventHandled;
}

CMouseEventResult QVNumericTextEdit::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
	if (!inputEnabled)
		return kMouseEventHandled;
	if (!pressed)
	{
		setFlag(hovered, getViewSize().pointInside(where));
		if (arrowsOn)
		{
			setFlag(overUp, upArrowRect.pointInside(where));
			setFlag(overDown, downArrowRect.pointInside(where));
		}
		return kMouseEventHandled;
	}
	const bool shift = (buttons.getModifierState() & kShift) != 0;
	if (drag.switchSpeed(*this, where, shift))
		return kMouseEventHandled;
	// The more steps a range has, the less of it one unit of travel covers. For 1 to 16, n = 15
	// and k = 0.35, about 0.0071 of the range per unit; for 0 to 127, k = 1.47 and about 0.0017.
	// The added 0.2 keeps the divisor above zero when n is 0.
	const int n = static_cast<int>((maximum - minimum) * static_cast<float>(decimals + 1));
	const double k = n / 100.0 + 0.2;
	const double change = drag.travel(where, 4) * 0.25 / k;
	const float v = drag.valueAfter(change / 100.0, 0.f, 1.f);
	if (v == drag.lastValue)
		return kMouseEventHandled;
	takeDragStep(drag, focusDropped, v);
	invalid();
	return kMouseEventHandled;
}

CMouseEventResult QVNumericTextEdit::onMouseUp(CPoint& where, const CButtonState& buttons)
{
	if (!inputEnabled)
		return kMouseEventHandled;
	// Moves during a press skip the hover test, so the flag is brought up to date here.
	setFlag(hovered, getViewSize().pointInside(where));
	endDragSteps(focusDropped);
	setFlag(pressed, false);
	return kMouseEventHandled;
}

CMouseEventResult QVNumericTextEdit::onMouseExited(CPoint& where, const CButtonState& buttons)
{
	if (!inputEnabled)
		return kMouseEventHandled;
	setFlag(hovered, false);
	setFlag(pressed, false);
	// onMouseDown goes by these flags and does not test the point against the arrows, so they must
	// not stay set once the pointer has left.
	setFlag(overUp, false);
	setFlag(overDown, false);
	return kMouseEventHandled;
}

int32_t QVNumericTextEdit::onKeyDown(VstKeyCode& key)
{
	IPlatformTextEdit* entry = getPlatformTextEdit();
	if (!entry || (key.virt != VKEY_RETURN && key.virt != VKEY_ESCAPE))
		return -1;
	setFontColor(colors[1]);
	bWasReturnPressed = key.virt == VKEY_RETURN;
	// Escape puts the field's own text back into the entry before focus is given up, so what gets
	// read back is the old number and not the typed one.
	if (key.virt == VKEY_ESCAPE)
		entry->setText(getText());
	looseFocus();
	return 1;
}

// Reading the shown text back can snap the value to it: 0.41 in a range of 1 to 16 without
// decimals shows 7 and becomes 0.4.
void QVNumericTextEdit::afterFinishedEditing() { setText(getText().data()); }
