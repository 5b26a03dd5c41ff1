/*
 * Computes where the parts of a pedal's page go, as fractions of the view's size, so that they
 * follow a resize. The main area is split by height into a mode bar and, below it, `mainRect`,
 * which is stored on attach and on resize. The pedal panel, the pedal picture and the expression
 * controls derive from that stored rectangle, so they are right only after one of those two calls;
 * the mode bar and its cells are worked out afresh each time.
 */
#include "app/editor/OXCLayout.h"

#include "toolkit/views/QVContainer.h"

using VSTGUI::CRect;

namespace {

constexpr double kMainWidth = 0.93;
constexpr double kMainHeight = 0.83712;
// The one mode whose two keystroke icons share a cell, side by side.
constexpr int kModeTwoKeys = 15;

CRect moved(CRect r, double dx, double dy)
{
	r.offset(dx, dy);
	return r;
}

} // namespace

OXCLayout::OXCLayout(const CRect& rect, CColor frameColour, CColor backColour, float frameWidth,
                     float cornerRadius, float scale)
    : QVTileBar(rect, frameColour, backColour, frameWidth, cornerRadius, scale)
{}

void OXCLayout::afterResize() { updateMainRect(); }

void OXCLayout::afterAttached() { updateMainRect(); }

CRect OXCLayout::getMainArea() const { return getSmallerRect(getViewSize(), kMainWidth, kMainHeight, 8); }

void OXCLayout::updateMainRect()
{
	const CRect a = getMainArea();
	// Starts at 0, 0 rather than at the area's own corner. With an area 400 high it spans 80 to
	// 400, directly under the mode bar's 40 to 80.
	mainRect = CRect(0, 0.2 * a.getHeight(), a.getWidth(), a.getHeight());
}

CRect OXCLayout::getModeBar() const
{
	const CRect a = getMainArea();
	return CRect(0, 0.1 * a.getHeight(), a.getWidth(), 0.2 * a.getHeight());
}

CRect OXCLayout::getMode2(OX_PedalType t) const
{
	const CRect bar = getModeBar();
	CRect half(bar.left + bar.getWidth() / 2, bar.top, bar.right, bar.bottom);
	// Narrowed with the same arguments as in getIncDecRect, so both rectangles come from the same
	// column for these pedals.
	if (t == kPedalSustain || t == kPedalFootswitch)
		half = getSmallerRect(half, 0.86, 1, 11);
	return half;
}

CRect OXCLayout::getIncDecRect(OX_PedalType t, int i) const
{
	const CRect bar = getModeBar();
	const double w = bar.getWidth();
	CRect column;
	double width = 0.1;
	switch (t)
	{
	case kPedalTripleSwitch:
	case kPedalPiano:
	{
		// Any index other than 0 or 1 falls in the last third, so the column never leaves the bar:
		// with a bar 300 wide, index 1 gives 100 to 200.
		const int third = i == 0 ? 0 : (i == 1 ? 1 : 2);
		column = CRect(bar.left + third * w / 3, bar.top, bar.left + (third + 1) * w / 3, bar.bottom);
		width = 0.165;
		break;
	}
	case kPedalFootswitch:
	case kPedalDualSwitch:
	{
		const bool left = i == 0;
		column = left ? CRect(bar.left, bar.top, bar.left + w / 2, bar.bottom)
		              : CRect(bar.left + w / 2, bar.top, bar.right, bar.bottom);
		if (t == kPedalFootswitch)
			column = getSmallerRect(column, 0.86, 1, 11);
		break;
	}
	case kPedalSustain:
		column = getSmallerRect(CRect(bar.left + w / 2, bar.top, bar.right, bar.bottom), 0.86, 1, 11);
		break;
	default:
		// One column for the remaining types, the right half, whatever `i` is.
		column = CRect(bar.left + w / 2, bar.top, bar.right, bar.bottom);
		break;
	}
	return getSmallerRect(column, width, 1, 5);
}

CRect OXCLayout::getPedalPanel() const
{
	return moved(getSmallerRect(mainRect, 0.5, 0.87, 0), 0, 0.005 * mainRect.getHeight());
}

CRect OXCLayout::getPedalSize(OX_PedalType t) const
{
	CRect r = getPedalPanel();
	// These types take the space one panel width to the right, the others the panel and that space
	// together: a panel from 100 to 300 gives 300 to 500, or 100 to 500.
	if (t == kPedalExpression || t == kPedalHiHat || t == kPedalRibbon)
		r.offset(r.getWidth(), 0);
	else
		r.right = r.left + 2 * r.getWidth();
	// The shifts below scale with the whole view's height, not with the panel's.
	const double viewHeight = getViewSize().getHeight();
	switch (t)
	{
	case kPedalExpression:
	case kPedalRibbon:
		return moved(getSmallerRect(r, 0.95, 0.65, 10), 0, -0.05 * viewHeight);
	case kPedalSustain:
		return moved(getSmallerRect(r, 0.8, 0.45, 10), 0, -0.05 * viewHeight);
	case kPedalHiHat:
		return getSmallerRect(r, 0.95, 0.65, 10, false, -0.05);
	case kPedalFootswitch:
	case kPedalDualSwitch:
		return moved(getSmallerRect(r, 0.52, 0.4, 10), 0, -0.1 * viewHeight);
	case kPedalEncoder:
		return getSmallerRect(getSmallerRect(r, 0.5, 0.7, 10), 0.9, 0.8, 3);
	case kPedalTripleSwitch:
		return moved(getSmallerRect(r, 0.6, 0.5, 3), 0, 0.078 * viewHeight);
	case kPedalPiano:
		return moved(getSmallerRect(r, 0.7, 0.6, 3), 0, 0.075 * viewHeight);
	default:
		return r;
	}
}

CRect OXCLayout::getExpControlRect(int i) const
{
	CRect slot = getSmallerRect(getPedalPanel(), 0.22, 1, 11);
	slot = getSmallerRect(slot, 1, 0.95, 3);
	slot = getSmallerRect(slot, 1, 0.25, 11);
	// Rows are stacked at full slot height before the last shrink, which leaves the gaps between
	// them: with slots 40 high, row 2 lies 80 below row 0.
	slot.offset(-0.09 * slot.getWidth(), i * slot.getHeight());
	return getSmallerRect(slot, 1, 0.7, 3);
}

CRect OXCLayout::getKeyboardIcon(int i, OX_PedalType t, OX_PedalMode m, int side)
{
	// Only the width and height are used, so the icon's place is relative to the container's
	// corner. Until there is a container, the main area's size stands in.
	const CRect container = mainContainer ? mainContainer->getViewSize() : getMainArea();
	const double wc = container.getWidth();
	const double hc = container.getHeight();
	const CRect band(0, 0.194 * hc, wc, 0.394 * hc);
	CRect cell;
	if (t == kPedalTripleSwitch || t == kPedalPiano)
		cell = moved(CRect(band.left, band.top, band.left + wc / 3, band.bottom), i * wc / 3, 0);
	else if (t == kPedalSustain)
		cell = getSmallerRect(band, 0.5, 1, 3);
	else
		cell = moved(CRect(band.left, band.top, band.left + wc / 2, band.bottom), i * wc / 2, 0);
	CRect icon = getShapedRect(getSmallerRect(cell, 0.45, 1, 3), 3.3217, 3);
	// Each icon moves 0.52 of its width from the cell's middle, so the pair doesn't overlap: icons
	// 50 wide move 26 each way and leave a gap of 2.
	if (m == kModeTwoKeys)
		icon.offset((side ? 0.52 : -0.52) * icon.getWidth(), 0);
	// Done last, since the offsets above can leave fractional coordinates.
	makeIntegral(icon);
	return icon;
}
