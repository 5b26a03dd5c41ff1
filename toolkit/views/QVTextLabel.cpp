/*
 * Shows text at a font size that follows the scale, in three kinds of label. In the first, setText
 * and addText fill a buffer, draw hands it to VSTGUI and starts a requested flash, and drawView
 * paints the frame and the text; timer firings reach notify and lead to another draw. The other
 * two paint directly from their own text, sizing the font again beforehand.
 */
#include "toolkit/views/QVTextLabel.h"

#include "toolkit/views/QV_Help_View.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"

#include <cstdio>
#include <cstring>

using namespace VSTGUI;

// --- QVTextLabel ---

QVTextLabel::QVTextLabel(const CRect& rect, const char* text, float fontSize, float scaler,
                         bool drawBackground, CColor fontColour)
    : CTextLabel(rect, text, nullptr, 0), QVExt(this, rect, scaler), fontSize(fontSize),
      drawBackground(drawBackground), fontColour(fontColour)
{
	ext = this;
	CParamDisplay::setFontColor(fontColour);
	setMouseEnabled(true);
}

QVTextLabel::QVTextLabel(const QVTextLabel& other)
    : CTextLabel(other), QVMeterTimer(other), QVExt(other, this), fontSize(other.fontSize),
      drawBackground(other.drawBackground), fontColour(other.fontColour), textPending(other.textPending)
{
	// The meter timer marks its owner dirty through ext, so this must name the copy, or its flash
	// would redraw the source label.
	ext = this;
	std::memcpy(pendingText, other.pendingText, sizeof(pendingText));
}

QVTextLabel::~QVTextLabel() { releaseCache(); }

void QVTextLabel::setText(const char* text, bool markDirty)
{
	if (text)
	{
		std::snprintf(pendingText, kMaxText + 1, "%s", text);
		textPending = true;
	}
	if (markDirty)
		setDirty(true);
}

void QVTextLabel::addText(const char* text)
{
	if (!text)
		return;
	// Appends to the waiting text, not to the shown one: once a draw has emptied the buffer,
	// adding "3" leaves just "3". With 1000 characters waiting, 22 more fit and the rest is cut.
	// Nothing here asks for a redraw.
	const size_t used = std::strlen(pendingText);
	if (used < static_cast<size_t>(kMaxText))
		std::snprintf(pendingText + used, kMaxText + 1 - used, "%s", text);
	textPending = true;
}

void QVTextLabel::addText(int value)
{
	// The longest 32-bit value, -2147483648, takes 11 characters and the terminator.
	char number[16];
	std::snprintf(number, sizeof(number), "%d", value);
	addText(number);
}

void QVTextLabel::setDrawBackground(bool flag) { setDrawn(drawBackground, flag); }

void QVTextLabel::setFontColor(CColor colour)
{
	setDrawn(fontColour, colour);
	CParamDisplay::setFontColor(colour);
}

void QVTextLabel::setupFont()
{
	// The font is made once and resized on each call: size 12 at scale 1.5 gives 18.
	if (!font)
		font = owned(new CFontDesc("Arial", 0, kNormalFace));
	font->setSize(fontSize * scaler);
	CParamDisplay::setFont(font);
}

void QVTextLabel::draw(CDrawContext* context)
{
	if (textPending)
	{
		CTextLabel::setText(pendingText);
		pendingText[0] = 0;
		textPending = false;
	}
	startIfRequested(this);
	QVExt::draw(context);
}

void QVTextLabel::drawView(CDrawContext* context, CRect rect)
{
	context->setFillColor(drawBackground ? getBackColor() : kTransparentCColor);
	// With the default fade the red frame shows for levels 1 to 0.2 and goes at the fifth tick,
	// about 500 ms after the start.
	if (level > 0.1)
	{
		context->setFrameColor(kRedCColor);
		context->setLineWidth(1);
		context->drawRect(rect, kDrawStroked);
	}
	else
		context->setFrameColor(kBlackCColor);

	if (drawBackground)
		drawBack(context);
	drawLabelText(context);
	setDirty(false);
}

void QVTextLabel::drawLabelText(CDrawContext* context)
{
	double factor = 1.0;
	if (!enabled)
		factor -= 0.5;
	if (dimmed)
		factor -= 0.3;
	// The factor is 1, 0.5 when disabled, 0.7 when dimmed and 0.2 when both. fontColour itself
	// stays unchanged, so repeated draws do not fade it further.
	CParamDisplay::setFontColor(alpha(fontColour, factor));
	setupFont();
	const UTF8String& shown = getTruncatedText().empty() ? getText() : getTruncatedText();
	drawPlatformText(context, shown.data());
	context->setFont(getFont());
	setTextPart(0, context, getViewSize(), getHoriAlign(), shown.data());
}

CMessageResult QVTextLabel::notify(CBaseObject* sender, IdStringPtr message)
{
	return QVMeterTimer::notify(sender, message);
}

CMouseEventResult QVTextLabel::onMouseDown(CPoint&, const CButtonState& buttons)
{
	// Claiming the right press makes VSTGUI send its release here, where the help is toggled.
	return buttons.isRightButton() ? kMouseEventHandled : kMouseEventNotHandled;
}

CMouseEventResult QVTextLabel::onMouseMoved(CPoint&, const CButtonState&) { return kMouseEventNotHandled; }

CMouseEventResult QVTextLabel::onMouseUp(CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isRightButton())
		return kMouseEventNotHandled;
	// localToFrame changes its argument, so a copy is converted.
	CPoint p = where;
	localToFrame(p);
	if (helpView)
		helpView->toggleHelp(this, p);
	return kMouseEventHandled;
}

// --- QVTextLabel2 ---

QVTextLabel2::QVTextLabel2(const CRect& rect, const char* text, int fontSize, float scaler)
    : QVView(rect, scaler), fontSize(fontSize)
{
	labelOwner = this;
	setText(text);
	setMouseEnabled(false);
}

QVTextLabel2::QVTextLabel2(const QVTextLabel2& other)
    : QVView(other), QVLabel(other), fontSize(other.fontSize), fontColour(other.fontColour)
{
	labelOwner = this;
	std::memcpy(text, other.text, sizeof(text));
}

void QVTextLabel2::setText(const char* newText)
{
	// Null clears the label.
	std::snprintf(text, sizeof(text), "%s", newText ? newText : "");
	setDirty(true);
}

void QVTextLabel2::setFontColor(CColor colour) { setDrawn(fontColour, colour); }

void QVTextLabel2::setupFont()
{
	if (!font)
		font = owned(new CFontDesc("Arial", 0, kNormalFace));
	font->setSize(fontSize * scaler);
}

void QVTextLabel2::afterAttached() { setupFont(); }

void QVTextLabel2::drawImage(CDrawContext* context)
{
	if (canSee)
	{
		setupFont();
		CColor colour = fontColour;
		// Replaces whatever alpha the colour had.
		colour.alpha = active ? 255 : 127;
		drawLabel(context, getViewSize(), text, font, colour, 0, 0, false, false);
	}
	// Cleared even when the label is hidden and nothing was drawn.
	setDirty(false);
}

// --- QVMultiLineTextLabel ---

QVMultiLineTextLabel::QVMultiLineTextLabel(const CRect& rect, float scale, const char* name, double size,
                                           double factor)
    : CMultiLineTextLabel(rect), QVExt(this, rect, scale)
{
	useFont(name, size, &scaler, factor);
}

QVMultiLineTextLabel::QVMultiLineTextLabel(const QVMultiLineTextLabel& other)
    : CMultiLineTextLabel(other), QVExt(other, this), QVFontExt(other)
{
	// The copy must read its own scaler; the source's would be left dangling once that label is
	// gone.
	scaleSource = &scaler;
}

QVMultiLineTextLabel::~QVMultiLineTextLabel() { releaseCache(); }

bool QVMultiLineTextLabel::attached(CView* parent)
{
	QVFontExt::setupFont();
	return QVExt::attached(parent);
}

void QVMultiLineTextLabel::drawRect(CDrawContext* context, const CRect& updateRect)
{
	if (!canSee)
		return;
	QVExt::draw(context);
	// Sized again before each paint, because scaler may have changed since attachment.
	QVFontExt::setupFont();
	setFont(font);
	CMultiLineTextLabel::drawRect(context, updateRect);
}
