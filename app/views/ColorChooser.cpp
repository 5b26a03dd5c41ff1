/*
 * Draws six swatches in an open or a closed layout and turns a click into a colour index.
 * drawImage() stores the swatch rectangles that the mouse methods test, so hits follow the layout
 * last drawn. The hover flag opens the picker; a click while open clears it and sets blocked,
 * which makes moves do nothing until an exit resets it.
 */
#include "app/views/ColorChooser.h"

#include "app/views/HoverFlag.h"

#include "toolkit/ranges/RangeHelp.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

namespace {

bool within(const CPoint& p, const CRect& r)
{
	// Right and bottom edges are left out, so a point on the edge between two swatches belongs to
	// one only.
	return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

ColorChooser::ColorChooser(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{
	// The value is the chosen index / 65535, -1 / 65535 before any pick.
	setMin(-1.f / 65535.f);
	setValue(-1.f / 65535.f);
}

void ColorChooser::drawImage(CDrawContext* context)
{
	const CRect v = getViewSize();
	const double s = getScaler();
	// Swatch index 2 x column + row: the grid is filled column by column.
	auto grid = [&](double left, double top, double w, double h) {
		for (int i = 0; i < kHousingColours; ++i)
		{
			// Index 5 falls in column 5 / 2 = 2 and row 5 % 2 = 1, the bottom right.
			const double x = left + (i / 2) * w, y = top + (i % 2) * h;
			swatches[i] = CRect(x, y, x + w, y + h);
		}
	};
	if (isOpen())
	{
		grid(v.left, v.top, v.getWidth() / 3, v.getHeight() / 2);
		for (int i = 0; i < kHousingColours; ++i)
			makeFlushButton(context, swatches[i], s, s, alpha(housingColour(i), swatchHover[i] ? 0.6 : 0.4),
			                false);
		return;
	}
	const CColor face = selectedColour >= 0 ? housingColour(selectedColour) : CColor(127, 127, 127, 255);
	makeFlushButton(context, v, s, s, alpha(face, 0.6), false);
	// Three sixths of the width and two quarters of the height centre the small grid in the middle
	// half of the view.
	grid(v.left + v.getWidth() / 4, v.top + v.getHeight() / 4, v.getWidth() / 6, v.getHeight() / 4);
	for (int i = 0; i < kHousingColours; ++i)
		makeFlushButton(context, swatches[i], s * 0.5, 0.5,
		                cb(housingColour(i), CColor(0, 0, 0, 255), swatchHover[i] ? 0.4 : 0.2), false);
}

CMouseEventResult ColorChooser::onMouseMoved(CPoint& where, const CButtonState&)
{
	if (blocked)
		return kMouseEventHandled;
	setHoverFlag(*this, true);
	bool changed = false;
	for (int i = 0; i < kHousingColours; ++i)
	{
		const bool over = within(where, swatches[i]);
		// Gathered over all six, as a move between neighbours changes two flags but needs one
		// redraw.
		changed |= over != swatchHover[i];
		swatchHover[i] = over;
	}
	if (changed)
		invalid();
	return kMouseEventHandled;
}

CMouseEventResult ColorChooser::onMouseExited(CPoint&, const CButtonState&)
{
	setHoverFlag(*this, false);
	blocked = false;
	return kMouseEventHandled;
}

CMouseEventResult ColorChooser::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	if ((buttons & kRButton) && helpView)
	{
		setHoverFlag(*this, false);
		toggleHelpOf(*this, where);
		return kMouseEventHandled;
	}
	const bool wasOpen = isOpen();
	if (wasOpen)
	{
		// A click between the swatches keeps the previous choice.
		for (int i = 0; i < kHousingColours; ++i)
			if (within(where, swatches[i]))
				selectedColour = i;
		// Also reached when no swatch was hit: the listener then gets the old choice, which may
		// still be -1.
		picked = true;
		setValue(selectedColour / 65535.f);
		valueChanged();
		setHoverFlag(*this, false);
	}
	else
		setHoverFlag(*this, true);
	blocked = wasOpen;
	invalid();
	return kMouseEventHandled;
}
