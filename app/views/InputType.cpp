/*
 * Draws a two-state button as stacked layers and picks its symbol from the control value: a lever
 * below 0.5, a cap from 0.5 up. drawImage paints the body, the flash, the optional face, then the
 * symbol and the glass, so later layers cover earlier ones. drawSwitch relies on the frame colour
 * that drawImage sets just before calling it. Presses go to the base button unless the control is
 * disabled or the help takes a right click.
 */
#include "app/views/InputType.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

using namespace VSTGUI;

InputType::InputType(const CRect& rect, IControlListener* listener, long tag, CBitmap* bitmap,
                     const char* tipTitle, float scale, QVTipMan* tipMan, const char* onText,
                     const char* offText)
    : QVButton(rect, listener, tag, bitmap, tipTitle, scale, tipMan, onText, offText)
{
	labelOwner = this;
	useFont("Arial", 10.0, &scaler);
	helpPage = 14;
	// The lamps' stepped curve; the button's other flash settings are theirs.
	flashTimer->mode = 0;
}

CBaseObject* InputType::newCopy() const
{
	// The constructor gives the copy its own flash timer and no font, so
	// neither is released twice.
	auto* copy = new InputType(getViewSize(), getListener(), getTag(), nullptr, title,
	                           static_cast<float>(baseScaler), tipMan, onText, offText);
	// The constructor does not take these settings, so they are carried over one by one. A new
	// setting has to be added here too, or copies fall back to its default.
	copy->switchSize = switchSize;
	copy->glass = glass;
	copy->panelStyle = panelStyle;
	copy->fillColor = fillColor;
	copy->onColor = onColor;
	copy->offColor = offColor;
	copy->flashColor = flashColor;
	copy->overlayColor = overlayColor;
	copy->setSubIndex(getSubIndex());
	copy->helpPage = helpPage;
	copy->setFontName(fontName);
	copy->fontSize = fontSize;
	copy->fontFactor = fontFactor;
	copy->CControl::setValue(getValue());
	return copy;
}

CMouseEventResult InputType::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	// A disabled button still answers that the press was handled, and neither help nor the base
	// button sees it.
	if (!enabled)
		return kMouseEventHandled;
	if ((buttons & kRButton) && toggleHelpAt(where))
		return kMouseEventHandled;
	return QVButton::onMouseDown(where, buttons);
}

void InputType::setValue(float v) { CControl::setValue(v); }

void InputType::setupFont() { QVFontExt::setupFont(); }

void InputType::drawImage(CDrawContext* context)
{
	const double s = scaler;
	const CRect v = getViewSize();
	CRect r = getSmallerPx(v, s, s, 3);
	if (auto body = owned(context->createRoundRectGraphicsPath(r, 2.5 * s)))
	{
		context->setFillColor(CColor(127, 127, 127, 255));
		context->drawGraphicsPath(body, CDrawContext::kPathFilled);
	}
	// Levels up to 0.1 draw nothing. Above that the tint's opacity is half the level, so 0.8 gives
	// 0.4; it covers the whole view, not just the inset body, and lies beneath the face.
	if (flashTimer->level > 0.1f)
	{
		context->setFillColor(alpha(CColor(0, 255, 0, 255), flashTimer->level * 0.5));
		context->drawRect(v, kDrawFilled);
	}
	if (panelStyle == 0)
		drawBasicPanel(context, r, 1, 2, s, CColor(0, 0, 0, 255), CColor(255, 255, 255, 0), resizing, false);
	else if (panelStyle == 1)
	{
		CColor face(255, 255, 255, 0);
		// r now holds the rectangle returned for the face, and the glass below follows it. With
		// other panel styles the glass uses the inset body.
		r = makeHoverButton(context, v, 0.7 * s, 2.5 * s, face, 1.0, 0, false, resizing);
	}
	// A disabled button keeps its body, flash and face but shows neither symbol nor glass.
	if (!enabled)
		return;
	context->setFrameColor(alpha(CColor(0, 0, 0, 255), 0.8));
	drawSwitch(context);
	if (glass)
		drawGlass(context, r, 2 * s, 0.1, 0.1, false, false);
}

void InputType::drawSwitch(CDrawContext* context)
{
	const double s = scaler;
	const CRect v = getViewSize();
	const double w = switchSize * s;

	// With switchSize 12 and scale 1 the slot is 12 by 2 and moves down by its own height, so it
	// lies 1 to 3 px below the centre.
	CRect slot(0, 0, w, w / 6);
	slot = setCenterOnPoint(slot, v.getCenter());
	slot.offset(0, slot.getHeight());
	if (auto path = owned(context->createRoundRectGraphicsPath(slot, slot.getHeight() / 3)))
	{
		context->setFillColor(CColor(0, 0, 0, 255));
		context->drawGraphicsPath(path, CDrawContext::kPathFilled);
	}

	SharedPointer<CGraphicsPath> symbol;
	if (getValue() < 0.5f)
	{
		symbol = owned(context->createGraphicsPath());
		if (symbol)
		{
			// The lever's corners are placed relative to the view, so switchSize changes the slot
			// and the cap but not the lever.
			symbol->beginSubpath(getPoint(v, 0.32, 0.35));
			symbol->addLine(getPoint(v, 0.43, 0.54));
			symbol->addLine(getPoint(v, 0.53, 0.54));
			symbol->addLine(getPoint(v, 0.45, 0.25));
			symbol->closeSubpath();
		}
	}
	else
	{
		// At the same size the cap is 6 by 2.4 and is raised by 0.6, from 1.8 px above the centre
		// to 0.6 px below it.
		CRect cap(0, 0, w / 2, w / 5);
		cap = setCenterOnPoint(cap, v.getCenter());
		cap.offset(0, -cap.getHeight() / 4);
		symbol = owned(context->createRoundRectGraphicsPath(cap, cap.getHeight() / 4));
	}
	if (!symbol)
		return;
	context->setLineWidth(s);
	// Stroked before the fill, which then covers the inner half of the line and leaves a thin
	// outline outside the symbol.
	context->drawGraphicsPath(symbol, CDrawContext::kPathStroked);
	context->setFillColor(CColor(255, 255, 255, 255));
	context->drawGraphicsPath(symbol, CDrawContext::kPathFilled);
}
