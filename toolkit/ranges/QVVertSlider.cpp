/*
 * Implements a vertical slider whose drags are relative, so a press never makes the handle jump to
 * the pointer. Moves before a press anchor the drag at the present value; once dragging is set,
 * moves turn pointer travel into a new value and tell the listener. A press opens the host edit,
 * and either a release or a cancel closes it. Drawing works from the value and a few switches for
 * the grid, bar, text and background.
 */
#include "toolkit/ranges/QVVertSlider.h"

#include "toolkit/ranges/RangeHelp.h"

#include "platform/gui/CDrawContext.h"

#include <cmath>
#include <cstdio>

using namespace VSTGUI;

QVVertSlider::QVVertSlider(const CRect& rect, IControlListener* listener, long tag, float handleHeight,
                           bool flag, float value, QVTipMan* tipMan, const char* tipTitle, float scale,
                           QV_Help_View* help)
    : QVControl(rect, listener, tag, scale), QVTipExt(this, tipMan), flag(flag), handleHeight(handleHeight)
{
	setTipTexts(tipTitle);
	showValue = true;
	// The starting value is also the default, which is what a double click returns to.
	setValue(value);
	setDefaultValue(value);
	helpView = help;
	useFont("Arial", 9, &scaler);
}

QVVertSlider::QVVertSlider(const QVVertSlider& other)
    : QVControl(other), QVTipExt(other), QVFontExt(other), calibrating(other.calibrating), flag(other.flag),
      handleHeight(other.handleHeight), gridOn(other.gridOn), valueTextOn(other.valueTextOn),
      barOn(other.barOn), backOn(other.backOn), backColor(other.backColor)
{
	// The copied bases still refer to the other slider and its scale. Both are pointed at this
	// object, or they would dangle once the original is destroyed.
	QVTipExt::owner = this;
	scaleSource = &scaler;
}

void QVVertSlider::setDrawGrid(bool on) { setDrawn(gridOn, on); }

void QVVertSlider::setDrawValue(bool on) { setDrawn(valueTextOn, on); }

void QVVertSlider::setCalibrating(float v)
{
	const bool on = v > 0.5f;
	setDrawn(calibrating, on);
}

void QVVertSlider::setDragging(bool on) { setDrawn(dragging, on); }

void QVVertSlider::setBackColor(CColor colour) { setDrawn(backColor, colour); }

// --- Drawing ---

void QVVertSlider::drawImage(CDrawContext* context)
{
	const CRect r = getViewSize();
	const double h = r.getHeight();
	if (gridOn)
		drawGrid(context, r);
	if (barOn)
		drawBar(context, r);
	if (valueTextOn)
		drawValue(context, CRect(r.left, r.top, r.right, r.top + h / 10));
	// The background is filled after the grid, bar and text, so an opaque backColor hides them.
	// Only the handle is drawn over it.
	if (backOn)
	{
		context->setFillColor(backColor);
		context->drawRect(r, kDrawFilled);
	}
	// The handle travels the height less its own, so it stays inside the view. With height 200,
	// handle 20 and value 0.5, its top lies at 180 * 0.5 = 90.
	const double top = r.top + (h - handleHeight) * (1 - value);
	CRect band(r.left, top, r.right, top + handleHeight);
	drawHandle(context, getSmallerRect(band, 0.75, 1.0, 3));
}

void QVVertSlider::drawGrid(CDrawContext* context, CRect r)
{
	context->setFrameColor(kBlackCColor);
	context->setLineWidth(1);
	const double h = r.getHeight(), w = r.getWidth();
	// The marks line up with the middle of the handle, not with the edges of the view. For height
	// 200 and handle 20, e is 0.1 and half 0.05, so mark 0 lies at y 190 and mark 60 at y 10,
	// where the handle is centred at values 0 and 1.
	const double e = handleHeight / h, step = (1 - e) / 60, half = e / 2;
	for (int i = 0; i <= 60; ++i)
	{
		const double y = r.top + h * (1 - i * step - half);
		const double len = w * (i % 10 == 0 ? 0.25 : i % 5 == 0 ? 0.125 : 0.0625);
		context->drawLine(CPoint(r.left, y), CPoint(r.left + len, y));
		context->drawLine(CPoint(r.right - len, y), CPoint(r.right, y));
	}
}

void QVVertSlider::drawBar(CDrawContext* context, CRect r)
{
	context->setFillColor(kBlackCColor);
	context->drawRect(getSmallerRect(r, 0.2, 1 - 0.6 * handleHeight / r.getHeight(), 3), kDrawFilled);
}

void QVVertSlider::drawValue(CDrawContext* context, CRect r)
{
	setupFont();
	char text[32];
	// The text runs from 1.0 to 5.0 as value goes from 0 to 1; 0.5 reads 3.0.
	std::snprintf(text, sizeof(text), "%.*f", 1, 4 * value + 1);
	context->setFont(font);
	context->setFontColor(kWhiteCColor);
	context->drawString(text, r, kCenterText, true);
}

void QVVertSlider::drawHandle(CDrawContext* context, CRect r)
{
	const CColor face = calibrating ? CColor(0, 255, 0, 255) : CColor(127, 127, 127, 255);
	context->setFillColor(alpha(face, dragging ? 0.3 : 0.6));
	context->drawRect(r, kDrawFilled);
	const double y = r.top + r.getHeight() / 2;
	context->setFrameColor(alpha(kBlackCColor, dragging ? 0.6 : 0.3));
	context->setLineWidth(1);
	context->drawLine(CPoint(r.left, y), CPoint(r.right, y));
}

// --- Mouse ---

CMouseEventResult QVVertSlider::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	pressPoint = where;
	if (calibrating)
		setCalibrating(0.f);
	// The edit opens first, so that a double click's change falls inside it. onMouseMoved runs
	// while dragging is still false and therefore only anchors the drag and updates the tip.
	// Setting dragging earlier would make the press itself count as travel.
	beginEdit();
	onMouseMoved(where, buttons);
	if (buttons.isDoubleClick())
	{
		setValue(getDefaultValue());
		valueChanged();
		clearCache();
		// Re-anchored at the default, so the following moves continue from it.
		drag.anchor(where, value);
	}
	setDragging(true);
	if (canSee)
		processMouseDown(value);
	return kMouseEventHandled;
}

CMouseEventResult QVVertSlider::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
	const bool shift = (buttons.getModifierState() & kShift) != 0;
	if (!dragging)
	{
		// Every hover move to a new point anchors again, so a press at the last hovered point
		// already has its anchor.
		if (where != drag.anchorPoint)
		{
			// The drag starts from the present value: a first move to an end,
			// or a Shift switch before any move, must not start from 0.
			drag.anchor(where, value);
			drag.fine = shift;
		}
	}
	else if (drag.switchSpeed(*this, where, shift))
		return kMouseEventHandled;
	else
	{
		// Travel counts as a fraction of the view's whole height, and the result is limited to
		// 0..1.
		const float v = drag.valueAfter(drag.travel(where, 6) / getViewSize().getHeight(), 0.f, 1.f);
		// At precision 0 the slider follows the pointer without steps.
		bool moved = v != drag.lastValue;
		if (bits > 0)
		{
			// With precision set, the listener hears only of moves that cross into another step.
			// At 2 bits s is 3: going from 0.49 to 0.51 changes the step from 1 to 2, while 0.51
			// to 0.6 stays in 2. The value stored is v itself, not the rounded step.
			const double s = std::ldexp(1.0, bits) - 1.0;
			moved = static_cast<int64_t>(v * s + 0.5) != static_cast<int64_t>(drag.lastValue * s + 0.5);
		}
		if (moved)
		{
			// The value is stored before valueChanged, so the listener can already read the new
			// one.
			setValue(v);
			clearCache();
			valueChanged();
			setDirty(true);
		}
		// Kept even when no step was crossed, so the next move is compared with the latest
		// position.
		drag.lastValue = v;
	}
	if (canSee)
		processMouseMoved(tipValue(), 0, true);
	return kMouseEventHandled;
}

CMouseEventResult QVVertSlider::onMouseUp(CPoint& where, const CButtonState& buttons)
{
	// A right click shows or hides the help only if the pointer is exactly where it was pressed;
	// any other release goes to the tip. The edit ends in both cases.
	if ((buttons & kRButton) && helpView && where == pressPoint)
		toggleHelpOf(*this, where);
	else
		processMouseUp(value);
	endEdit();
	setDragging(false);
	return kMouseEventHandled;
}

// The drag ends where it stands: the last value is kept, and the listener gets no further change
// from here.
CMouseEventResult QVVertSlider::onMouseCancel()
{
	endEdit();
	setDragging(false);
	return kMouseEventHandled;
}

CMouseEventResult QVVertSlider::onMouseEntered(CPoint&, const CButtonState&)
{
	setHover(true);
	return kMouseEventHandled;
}

CMouseEventResult QVVertSlider::onMouseExited(CPoint& where, const CButtonState&)
{
	setHover(false);
	if (canSee)
		tipMouseExited(where);
	return kMouseEventHandled;
}

CMessageResult QVVertSlider::notify(CBaseObject* sender, IdStringPtr message)
{
	tipNotify(sender, message);
	return kMessageNotified;
}
