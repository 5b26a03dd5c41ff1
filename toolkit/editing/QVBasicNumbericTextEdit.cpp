/*
 * A numeric field that keeps a control value, normally 0..1, and shows it as a number, a note name
 * or an end text. Typed text goes through setText, which turns it into a control value and hands
 * it to setValue; setValue builds the shown text from that value and stores both. While a text
 * entry is open, setValue only parks the value. Dragging and the wheel work on the control value
 * directly, within getMin() and getMax(), while the members min and max describe the shown number.
 * Drawing picks the colour afresh, then paints the meter and the text.
 */
#include "toolkit/editing/QVBasicNumbericTextEdit.h"

#include "core/services/QV_Config.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CGraphicsPath.h"
#include "toolkit/editing/NumberText.h"
#include "toolkit/views/QVTipMan.h"
#include "toolkit/views/QV_Help_View.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace VSTGUI;

namespace {

// The octave number of middle C, kept inside the settings' 2..5.
int noteNaming() { return std::clamp(QV_Config::get().noteNaming, 2, 5); }

bool showNoteNumbers() { return QV_Config::get().useNoteNumbers; }

// The number at the start of typed text: blanks, a sign, digits with one
// optional point. 0 when the text does not start with a number; never
// infinite or NaN (no exponents, "inf" or "nan").
float leadingNumber(const char* text)
{
	std::string number;
	const char* p = text;
	while (*p == ' ' || *p == '\t')
		++p;
	if (*p == '+' || *p == '-')
		number += *p++;
	bool digits = false, point = false;
	for (; *p; ++p)
	{
		// A second point ends the number, so "1.2.3" reads as 1.2, and a comma ends it too, so
		// "1,5" reads as 1.
		if (std::isdigit(static_cast<unsigned char>(*p)))
			digits = true;
		else if (*p == '.' && !point)
			point = true;
		else
			break;
		number += *p;
	}
	// A lone sign or point, as in "-.", has no digit and counts as 0.
	if (!digits)
		return 0.f;
	// Too many digits overflow to infinity: the largest number of that sign,
	// which the range then clamps.
	const double v = std::strtod(number.c_str(), nullptr);
	// The clamp comes before the cast because converting a double beyond the float range is
	// undefined.
	return static_cast<float>(std::clamp(v, -double(FLT_MAX), double(FLT_MAX)));
}

// A base-10 integer that the whole text is (an empty text counts as one).
bool isWholeInteger(const char* text)
{
	// In note mode setText uses this to choose between a number and a note name: "60" is a number,
	// "C3" and "60 " are not. Empty text takes the number path and reads as 0.
	if (!*text)
		return true;
	char* end = nullptr;
	std::strtol(text, &end, 10);
	return end && *end == 0 && end != text;
}

} // namespace

QVBasicNumbericTextEdit::QVBasicNumbericTextEdit(const CRect& rect, IControlListener* listener, long tag,
                                                 float min, float max, int decimals, const char* unit,
                                                 float scaler, int fontSize, float boxWidth, CColor backColor,
                                                 CColor frameColor, QVTipMan* tipMan, QV_Help_View* helpView)
    : QVTextEdit(rect, listener, tag, scaler, static_cast<float>(fontSize)), QVNumericTextEditData(this),
      QVTipExt(this, tipMan), QVViewExt(this), boxWidth(boxWidth)
{
	// The range of the shown number. The control's own limits, getMin() and getMax(), are separate
	// and bound the stored value.
	this->min = min;
	this->max = max;
	this->decimals = decimals;
	if (unit)
		std::snprintf(this->unit, sizeof(this->unit), "%s", unit);
	labelOwner = this;
	ext = this;
	firstPeriod = 200;
	setTipTexts("Value");
	this->helpView = helpView;
	setMaxChars(3, true);
	CControl::setValue(0.f);
	setBackColor(backColor);
	setFrameColor(frameColor);
	// applyColourRule below picks from these colours, so they have to be set before it runs.
	normalColor = frameColor;
	inactiveColor = alpha(frameColor, 0.5);
	overColor = CColor(255, 255, 255, 255);
	setFont(kNormalFontSmall);
	setValue(0.f);
	applyColourRule();
	// Goes through the typing path, so the field starts at the number nearest 0 that its range
	// allows. A plain field of -12..12 starts at (0 + 12) / 24 = 0.5.
	setText("0");
}

QVBasicNumbericTextEdit::~QVBasicNumbericTextEdit() = default;

CBaseObject* QVBasicNumbericTextEdit::newCopy() const
{
	auto* copy = new QVBasicNumbericTextEdit(designRect, getListener(), getTag(), min, max, decimals, unit,
	                                         static_cast<float>(baseScaler), static_cast<int>(fontSize),
	                                         boxWidth, getBackColor(), getFrameColor(), tipMan, helpView);
	// Brings over the settings that the constructor does not take. It also copies the owner
	// pointer, which the next line must turn back to the copy, or the copy's gestures would mark
	// the original dirty.
	static_cast<QVNumericTextEditData&>(*copy) = *this;
	copy->QVNumericTextEditData::owner = copy;
	copy->bits = bits;
	copyEntryRulesTo(*copy);
	copy->meterLowColor = meterLowColor;
	copy->meterHighColor = meterHighColor;
	// The base versions set the limits without touching the value. They come before setValue
	// because valueText compares against getMax() and getMin() when it picks the end texts.
	copy->CControl::setMin(getMin());
	copy->CControl::setMax(getMax());
	copy->setValue(getValue());
	return copy;
}

// ---- value model

float QVBasicNumbericTextEdit::stepCountValue() const
{
	// -1 means no explicit count, so the count comes from the range. With allowMax one more
	// position is added for maxText: 0..10 then has 11 steps.
	if (stepCount != -1.f)
		return stepCount;
	return (max - min) + (allowMax ? 1.f : 0.f);
}

// The control distance of one shown step. A range of 0..10 with one decimal gives 1 / (10 * 2) =
// 0.05. A count below one would divide by zero or turn negative, so it yields a full step of 1.
float QVBasicNumbericTextEdit::unitStep() const
{
	const int steps = static_cast<int>(stepCountValue());
	if (steps <= 0)
		return 1.f;
	return 1.f / (static_cast<float>(steps) * static_cast<float>(decimals + 1));
}

float QVBasicNumbericTextEdit::stepSize() const
{
	// A bit precision overrides the unit step: 8 bits give 1 / 2^7 = 1/128.
	if (bits > 0)
		return static_cast<float>(1.0 / std::ldexp(1.0, bits - 1));
	return unitStep();
}

float QVBasicNumbericTextEdit::steppedValue(int direction) const
{
	return std::clamp(getValue() + direction * stepSize(), getMin(), getMax());
}

// Maps a control value to the shown number; setText holds the reverse mapping, so a change here
// needs its counterpart there.
float QVBasicNumbericTextEdit::getDisplayValue(float x) const
{
	// Tested before the inversion, so that a stored 0 stays the off position on an inverted field
	// too.
	if (x == 0.f && allowOff)
		return 0.f;
	if (invert)
		x = 1.f - x;
	if (decimals != 0)
	{
		if (usePower)
			x = std::pow(x, exponent);
		return min + x * (max - min);
	}
	// With allowOff position 0 is taken by the off state and the numbers move up by one. With
	// stepCount 12 and min 1, a value of 1/12 gives 12 * 1/12 + 1 - 1 = 1.
	return stepCountValue() * x + min - (allowOff ? 1.f : 0.f);
}

std::string QVBasicNumbericTextEdit::valueText(float x) const
{
	const float n = std::clamp(x, 0.f, 1.f);
	const float v = getDisplayValue(n);
	const float u = unitStep();
	char text[30];
	// The end texts cover everything less than one unit step from the limit, so small float errors
	// near the end still show them.
	if (allowMax && n > getMax() - u)
		std::snprintf(text, sizeof(text), "%s", maxText);
	else if (allowOff && n < getMin() + u)
		std::snprintf(text, sizeof(text), "%s", minText);
	else
	{
		int d = decimals;
		// Drops a decimal for each further digit before the point, which keeps the text about
		// equally long: with two decimals 5.25, 52.5 and 525.
		if (usePower)
			d = std::max(0, decimals - (v >= 100.f ? 2 : v >= 10.f ? 1 : 0));
		QVNumberText::format(text, sizeof(text), v, d);
	}
	// Keep maxChars characters; a decimal point among them does not count.
	const int length = static_cast<int>(std::strlen(text));
	if (length > 0 && maxChars > 0 && maxChars < length)
	{
		// With maxChars 3, "12.34" has its point among the first three characters and is cut to
		// "12.3", while "1234" becomes "123".
		const bool point = std::memchr(text, '.', static_cast<size_t>(maxChars)) != nullptr;
		text[std::min(length, maxChars + (point ? 1 : 0))] = 0;
	}
	return text;
}

void QVBasicNumbericTextEdit::setTextVal(float x)
{
	// The base setText is called by name, since this class's own setText would lead back into
	// setValue.
	CTextEdit::setText(valueText(x).c_str());
	setDirty(true);
}

// Takes a note of 0..127. With middle C in octave 3, note 60 gives 60 / 12 + 3 - 5 = 3, so "C 3".
// Natural notes carry a blank where the others have "#", and note2float skips that blank when it
// reads the text back.
std::string QVBasicNumbericTextEdit::noteName(int note)
{
	static const char* const names[12] = {"C ", "C#", "D ", "D#", "E ", "F ",
	                                      "F#", "G ", "G#", "A ", "A#", "B "};
	const int octave = note / 12 + noteNaming() - 5;
	char text[16];
	if (octave >= 10)
		std::snprintf(text, sizeof(text), "%s1%d", names[note % 12], octave - 10);
	else if (octave < 0)
		std::snprintf(text, sizeof(text), "%s-%d", names[note % 12], -octave);
	else
		std::snprintf(text, sizeof(text), "%s%d", names[note % 12], octave);
	return text;
}

void QVBasicNumbericTextEdit::setNote(float x)
{
	if (!(x >= 0.f && x <= 1.f))
		return;
	// Adding a half rounds to the nearest note, which undoes the division by 127 in note2float
	// despite float error.
	CTextEdit::setText(noteName(static_cast<int>(x * 127.f + 0.5f)).c_str());
	setDirty(true);
}

// The texts among which fittedFontSize looks for the widest. They depend on the settings and not
// on the current value.
std::vector<std::string> QVBasicNumbericTextEdit::extremeTexts() const
{
	std::vector<std::string> texts;
	if (overrideText[0])
		texts.emplace_back(overrideText);
	if (noteMode && !showNoteNumbers())
	{
		// A sign or a second octave digit: the lowest and the highest octave.
		for (int note = 0; note < 128; note = note == 11 ? 116 : note + 1)
			texts.push_back(noteName(note));
		return texts;
	}
	const float u = unitStep();
	// Both ends and their neighbours, because the ends may show minText or maxText while the
	// widest numbers stand one step inside.
	for (float x : {0.f, u, 1.f - u, 1.f})
		texts.push_back(valueText(x));
	return texts;
}

void QVBasicNumbericTextEdit::setValue(float x)
{
	if (!std::isfinite(x))
		return;
	// With an entry open the user's typing must not be overwritten, so the newest value waits in
	// pendingValue and an earlier waiting one is replaced.
	if (entryOpen())
	{
		pendingValue = x;
		valuePending = true;
		return;
	}
	if (noteMode && !showNoteNumbers())
		setNote(x);
	else
		setTextVal(x);
	CControl::setValue(x);
}

// Accepts a note name, "ALL", "OFF" in either case, or a number, and passes the resulting control
// value to setValue.
void QVBasicNumbericTextEdit::setText(const char* typed)
{
	if (!typed)
		typed = "";
	std::string upper(typed, strnlen(typed, 30));
	for (char& c : upper)
		c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
	if (noteMode && !isWholeInteger(typed))
	{
		// -1 lies outside the 0..1 that a valid note yields, so it can stand for failure.
		// note2float has by then already gone through handleInvalidInput.
		const float v = note2float(typed);
		if (v == -1.f)
		{
			CTextEdit::setText(getText());
			return;
		}
		// Stores the value even with an entry open, when the setValue below would only park it.
		CControl::setValue(v);
		// Shown in the field's own form, not as typed: what follows the
		// octave is ignored and never kept.
		setValue(v);
		setDirty(true);
		return;
	}
	if (allowMax && upper == "ALL")
		setValue(1.0f);
	else if (allowOff && upper == "OFF")
		setValue(0.f);
	else
	{
		// std::clamp needs its lower bound first, so the two are sorted in case min is above max.
		// Text without a number counts as 0 and lands on the nearest end of the range.
		const float w = std::clamp(leadingNumber(typed), std::min(min, max), std::max(min, max));
		float d = w - min;
		if (usePower)
		{
			const float range = max - min;
			float a = range != 0.f ? d / range : 0.f;
			if (exponent != 0.f)
				a = std::pow(a, 1.f / exponent);
			// A 0 is left alone with allowOff, because getDisplayValue reads a stored 0 as off
			// before it inverts.
			if (invert && !(a == 0.f && allowOff))
				a = 1.f - a;
			setValue(a);
		}
		else
		{
			// Makes room for the off position, matching the 1 that getDisplayValue subtracts.
			if (allowOff && decimals == 0)
				d += 1.f;
			const int steps = static_cast<int>(stepCountValue());
			setValue(steps > 0 ? d / static_cast<float>(steps) : 0.f);
		}
	}
	setDirty(true);
}

// Reads a letter, an optional "#", an optional blank and an octave of up to two digits, and
// ignores the rest. With middle C in octave 3, "C#3" gives 1 + 12 * (3 - 3 + 5) = 61, returned as
// 61/127. Without an octave the note stays in the lowest one. A bad letter or a note outside
// 0..127 returns -1.
float QVBasicNumbericTextEdit::note2float(const char* name)
{
	static const int semitones[7] = {9, 11, 0, 2, 4, 5, 7}; // A to G
	const char* p = name ? name : "";
	const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
	if (letter < 'A' || letter > 'G')
	{
		handleInvalidInput();
		return -1.f;
	}
	int note = semitones[letter - 'A'];
	++p;
	if (*p == '#')
	{
		++note;
		++p;
	}
	if (*p == ' ')
		++p;
	const bool negative = *p == '-';
	const char* digits = negative ? p + 1 : p;
	if (std::isdigit(static_cast<unsigned char>(digits[0])))
	{
		int octave = digits[0] - '0';
		if (std::isdigit(static_cast<unsigned char>(digits[1])))
			octave = octave * 10 + (digits[1] - '0');
		if (negative)
			octave = -octave;
		note += 12 * (octave - noteNaming() + 5);
	}
	if (note < 0 || note > 127)
	{
		handleInvalidInput();
		return -1.f;
	}
	return static_cast<float>(note) / 127.f;
}

void QVBasicNumbericTextEdit::handleInvalidInput()
{
	if (tipMan)
	{
		tipMan->display("Invalid Input", "---", getViewCenter(), QVTipExt::below, CRect(), 11, nullptr);
		shown = false;
	}
	// Builds the text again from the stored value, replacing what could not be read.
	setValue(getValue());
}

// Moves the control's limit, not the member min, and sends the value through setValue even if it
// already fits, so the text follows the new limit.
void QVBasicNumbericTextEdit::setMin(float m)
{
	CControl::setMin(m);
	setValue(getValue() < m ? m : getValue());
}

void QVBasicNumbericTextEdit::setMax(float m)
{
	CControl::setMax(m);
	setValue(getValue() > m ? m : getValue());
}

// 0 turns the bit grid off, and stepSize falls back to unitStep.
void QVBasicNumbericTextEdit::setPrecision(uint8_t precision) { bits = precision; }

// ---- look

void QVBasicNumbericTextEdit::applyColourRule()
{
	// The first match wins: inactive, calibrating, hovered, then off. A calibrating field
	// therefore stays green under the mouse.
	CColor colour = normalColor;
	if (!active)
		colour = inactiveColor;
	else if (calibrate)
		colour = CColor(0, 255, 0, 255);
	else if (mouseOver)
		colour = overColor;
	else if (allowOff && getValue() == 0.f)
		colour = alpha(normalColor, 0.7);
	setFontColor(colour);
	setDirty(true);
}

// For a view 100 wide, a boxWidth of 40 and scale 1, the box spans 30..70 in mode 1, 55..95 in
// mode 5 and 0..40 otherwise.
CRect QVBasicNumbericTextEdit::textBox() const
{
	const CRect r = getViewSize();
	const double s = scaler;
	const double w = boxWidth * s;
	CRect box;
	if (boxMode == 1)
	{
		box.left = r.left + (r.getWidth() - w) / 2;
		box.right = box.left + w;
		box.top = r.top + s / 2;
		box.bottom = r.bottom - s / 2;
	}
	else if (boxMode == 5)
	{
		box.left = r.right - (5 + boxWidth) * s;
		box.right = r.right - 5 * s;
		box.top = r.top + 1.5 * s;
		box.bottom = r.bottom + s / 2;
	}
	else
	{
		box.left = r.left;
		box.right = r.left + w;
		box.top = r.top + s / 2;
		box.bottom = r.bottom - s / 2;
	}
	return box;
}

CRect QVBasicNumbericTextEdit::textRect() const
{
	CRect rect = getSmallerRectConst(textBox(), 0.8, 1.0);
	rect.offset(0, rect.getHeight() * 0.05);
	return rect;
}

// Uses the rectangle of the drawn text, so that the platform entry appears in the same place.
CRect QVBasicNumbericTextEdit::platformGetSize() const
{
	CRect rect = textRect();
	return translateToGlobal(rect);
}

void QVBasicNumbericTextEdit::drawText(CDrawContext* context, const char* text)
{
	clearPart(0);
	if ((style & kNoTextStyle) || !text || !*text)
		return;
	setupFont();
	context->setFont(font);
	CParamDisplay::setFont(font);
	CRect oldClip;
	context->getClipRect(oldClip);
	CRect clip = getViewSize();
	// Narrows the clip to the part of the field inside the caller's clip. The old clip has to be
	// put back at the end, or later drawing would stay cut to this field.
	clip.bound(oldClip);
	context->setClipRect(clip);
	// Measuring relies on the context's current font, so this has to follow setFont above.
	const double fitted = fittedFontSize(context);
	if (fitted != font->getSize())
		context->setFont(font, fitted);
	context->setFontColor(getFontColor());
	const char* shown = overrideText[0] ? overrideText : text;
	context->drawString(shown, textRect(), getHoriAlign(), true);
	setTextPart(0, context, textRect(), getHoriAlign(), shown);
	context->setClipRect(oldClip);
}

// Sizes the font for the widest possible text, so it does not jump as the value changes. With a
// size of 12, 40 of room and a widest text of 50, the result is 12 * 40 / 50 = 9.6. It never
// enlarges the font.
double QVBasicNumbericTextEdit::fittedFontSize(CDrawContext* context) const
{
	// The margin keeps the widest text a little clear of what stands beside.
	constexpr double kMargin = 2.5;
	const double size = font->getSize();
	const double room = getViewSize().getWidth() - 2 * kMargin * scaler;
	if (!fitToField || room <= 0)
		return size;
	double widest = 0;
	for (const std::string& text : extremeTexts())
		widest = std::max(widest, context->getStringWidth(text.c_str()));
	return widest > room ? size * room / widest : size;
}

void QVBasicNumbericTextEdit::drawMeter(CDrawContext* context, float value)
{
	const CRect box = getSmallerRectConst(textBox(), 0.9, 0.9);
	const double shown = multiply ? level * meterValue : level;
	const CColor colour = alpha(alpha(cb(meterLowColor, meterHighColor, value), shown), value);
	// The path is built once and reused until afterResize drops it, since its coordinates come
	// from the view size. If creation fails, this frame has no meter and the next one tries again.
	if (!meterPath)
	{
		meterPath = owned(context->createGraphicsPath());
		if (!meterPath)
			return;
		meterPath->addRoundRect(box, 2 * scaler);
	}
	context->setFillColor(colour);
	context->drawGraphicsPath(meterPath, CDrawContext::kPathFilled);
}

void QVBasicNumbericTextEdit::drawImage(CDrawContext* context)
{
	setupFont();
	context->setFont(font);
	applyColourRule();
	startIfRequested(this);
	context->setLineWidth(scaler);
	if (level > 0.01)
		drawMeter(context, static_cast<float>(meterValue));
	// An open entry shows its own text in this place.
	if (!entryOpen())
		drawText(context, getText().data());
	// Has to come last, because applyColourRule above marks the field dirty and would otherwise
	// cause one redraw after another.
	setDirty(false);
}

void QVBasicNumbericTextEdit::afterResize()
{
	QVTextEdit::afterResize();
	meterPath = nullptr;
}

// Turns the text left by the entry into a value and rewrites it in the field's own form.
void QVBasicNumbericTextEdit::afterFinishedEditing() { setText(getText().data()); }

CMessageResult QVBasicNumbericTextEdit::notify(CBaseObject* sender, IdStringPtr message)
{
	if (timer && sender == timer)
		return QVMeterTimer::notify(sender, message);
	tipNotify(sender, message);
	return kMessageNotified;
}

// ---- mouse, wheel and keys

void QVBasicNumbericTextEdit::endEditGesture()
{
	// Release, cancel and leaving the field all end up here, so a second call must do nothing.
	if (!editing)
		return;
	editing = false;
	owner->setDirty(true);
}

CMouseEventResult QVBasicNumbericTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	if (!canSee)
		return kMouseEventHandled;
	// Stored ahead of the enabled test, since onMouseUp compares against it for the help click on
	// a disabled field too.
	lastPressPoint = where;
	if (!enabled)
		return kMouseEventHandled;
	beginEdit();
	onMouseMoved(where, buttons);
	if (where.y < getViewSize().top)
	{
		// A press above the field (the compound editor's caption) reports
		// the field unchanged; no release follows, so the edit ends here.
		endEdit();
		valueChanged();
		return kMouseEventHandled;
	}
	if (buttons.isLeftButton() && needFocus)
	{
		dragMoved = false;
		// A first click on a field that needs focus does not start a drag. The edit is closed here
		// because the returned result asks for no release event.
		if (!getFrame() || getFrame()->getFocusView() != this)
		{
			endEdit();
			return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
		}
	}
	if (buttons.isRightButton() && noteMode)
	{
		// This is the shared setting read by showNoteNumbers, so it concerns other note fields as
		// well.
		QV_Config::get().useNoteNumbers = !QV_Config::get().useNoteNumbers;
		QV_Config::get().changedMarks |= 1u;
	}
	if (buttons.isLeftButton() && buttons.isDoubleClick() && !entryOpen())
		createPlatformTextEdit();
	if (!buttons.isLeftButton())
		return kMouseEventHandled;
	if (!editing)
	{
		editing = true;
		owner->setDirty(true);
	}
	// Later moves are measured from this point and this value.
	drag.anchor(where, getValue());
	return kMouseEventHandled;
}

CMouseEventResult QVBasicNumbericTextEdit::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
	if (!enabled)
		return kMouseEventHandled;
	processMouseMoved(getDisplayValue(getValue()), 0, true);
	if (!editing)
	{
		setHover(where.y >= getViewSize().top);
		applyColourRule();
		return kMouseEventHandled;
	}
	const bool shift = (buttons.getModifierState() & kShift) != 0;
	if (drag.switchSpeed(*this, where, shift))
		return kMouseEventHandled;
	const double dy = drag.travel(where, 4);
	double delta;
	if (dragByRange)
	{
		// Wide ranges move more slowly per unit of travel. For 0..100 without decimals n is 100
		// and k is 1.2, so a dy of 12 gives 2.5, a control change of 0.025. The 0.2 keeps k above
		// zero for a tiny range.
		const int n = static_cast<int>((decimals + 1) * (max - min));
		const float k = static_cast<float>(n) / 100.f + 0.2f;
		delta = dy * 0.25 / k;
	}
	else
		delta = dy * 0.25 / 0.95;
	const float next = drag.valueAfter(delta / 100.0, getMin(), getMax());
	bool changed = next != drag.lastValue;
	if (bits > 0)
	{
		// With a bit precision only a move to another grid point counts. At 7 bits 0.5 and 0.501
		// both round to 64 of 128, so nothing is reported.
		const double scale = std::ldexp(1.0, bits);
		changed = std::trunc(next * scale + 0.5) != std::trunc(drag.lastValue * scale + 0.5);
	}
	if (!changed)
		return kMouseEventHandled;
	takeDragStep(drag, dragMoved, next);
	if (calibrate)
	{
		setFontColor(normalColor);
		calibrate = false;
	}
	setDirty(true);
	return kMouseEventHandled;
}

CMouseEventResult QVBasicNumbericTextEdit::onMouseUp(CPoint& where, const CButtonState& buttons)
{
	// Help opens only when the right button comes up exactly where it went down, and only if the
	// field has a help page or video.
	if (buttons.isRightButton() && canSee && helpView && where == lastPressPoint &&
	    (helpPage != 0 || helpVideo[0] != 0))
	{
		endEdit();
		CPoint framePoint = translateToGlobal(where);
		helpView->toggleHelp(this, framePoint);
		return kMouseEventHandled;
	}
	if (!enabled)
		return kMouseEventHandled;
	endEdit();
	setHover(getViewSize().pointInside(where));
	applyColourRule();
	endDragSteps(dragMoved);
	endEditGesture();
	return kMouseEventHandled;
}

// Closes the press much as onMouseUp does, but has no point to test and leaves the hover state
// alone.
CMouseEventResult QVBasicNumbericTextEdit::onMouseCancel()
{
	endEdit();
	applyColourRule();
	endDragSteps(dragMoved);
	endEditGesture();
	return kMouseEventHandled;
}

CMouseEventResult QVBasicNumbericTextEdit::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
	if (enabled)
	{
		setHover(true);
		applyColourRule();
	}
	if (tipMan && !tipsOff && title[0])
	{
		tipHidden = false;
		const CRect r = getViewSize();
		if (where.x < r.left || where.x > r.right || where.y < r.top || where.y > r.bottom)
			tipMan->hide(this);
	}
	return kMouseEventHandled;
}

CMouseEventResult QVBasicNumbericTextEdit::onMouseExited(CPoint& where, const CButtonState& buttons)
{
	if (enabled)
	{
		setHover(false);
		applyColourRule();
		// Leaving the field ends the drag, and further moves only update the hover state.
		endEditGesture();
	}
	tipMouseExited(where);
	return kMouseEventHandled;
}

bool QVBasicNumbericTextEdit::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                                      const CButtonState&)
{
	if (!enabled || !canSee)
		return false;
	// Only the sign of the distance counts, so each event moves one step. At a limit the value
	// stays equal and no change is reported, yet the event is still consumed.
	const float next = steppedValue(distance > 0 ? 1 : -1);
	if (next != getValue())
	{
		setValue(next);
		valueChanged();
	}
	owner->setDirty(true);
	return true;
}

int32_t QVBasicNumbericTextEdit::onKeyDown(VstKeyCode& key)
{
	// Keys matter only while an entry is open; -1 tells the caller that the key was not handled.
	IPlatformTextEdit* entry = getPlatformTextEdit();
	if (!entry)
		return -1;
	if (key.virt == VKEY_ESCAPE)
	{
		bWasReturnPressed = false;
		setFontColor(normalColor);
		// The old text goes back into the entry before focus is given up, so that closing it does
		// not take over what was typed.
		entry->setText(getText());
		looseFocus();
		return 1;
	}
	if (key.virt == VKEY_RETURN)
	{
		bWasReturnPressed = true;
		setFontColor(normalColor);
		looseFocus();
		return 1;
	}
	return -1;
}
