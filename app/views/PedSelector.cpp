/*
 * Draws four pedal pictures side by side on a panel, underlines the selected and the hovered one,
 * and turns a click into a value. Drawing stores each tile's rect in hitBoxes and the mouse
 * handlers test against those, so a click or hover finds a tile only after a draw with artwork
 * set. hoverIndex carries the hover from the mouse handlers to the next draw.
 */
#include "app/views/PedSelector.h"

#include "toolkit/ranges/RangeHelp.h"

#include "platform/gui/CDrawContext.h"

#include <cmath>

using namespace VSTGUI;

namespace {

const CColor kClearWhite(255, 255, 255, 0);
const CColor kBlack(0, 0, 0, 255);
const CColor kRed(255, 0, 0, 255);

// The picture's share of its tile, by kind.
const double kPictureWidth[PedSelector::kTiles] = {0.55, 0.5, 0.75, 0.5};
constexpr double kPictureHeight = 0.6;

// The right and bottom edges are excluded, so a point on the border between two tiles belongs to
// the right-hand one only.
bool inside(const CRect& r, const CPoint& p)
{
	return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

PedSelector::PedSelector(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{}

// Adding 0.5 before the cut rounds to the nearest kind, so a stored 2 / 127 that comes back as
// 1.9999 still gives 2.
int PedSelector::selected() const { return static_cast<int>(getValue() * 127 + 0.5f); }

CColor PedSelector::highlightOf(int k) const
{
	CColor c = kClearWhite;
	if (k == selected())
		c = alpha(kRed, 0.6);
	// Tested after the selection, so a tile that is both mixes red into the selected colour
	// instead of into clear white.
	if (k == hoverIndex)
		c = cb(c, kRed, 0.8);
	return c;
}

void PedSelector::drawImage(CDrawContext* context)
{
	const CRect v = getViewSize();
	const float s = getScaler();
	drawBasicPanel(context, v, 0, 2, s, kClearWhite, cb(CColor(255, 255, 255, 255), kBlack, 0.2), true,
	               false);
	if (!artwork)
		return;
	const CRect area = getSmallerRect(v, 0.65, 1.0, 1);
	const double w = area.getWidth() / kTiles;
	const float rest[3] = {};
	context->setLineWidth(s);
	for (int k = 0; k < kTiles; ++k)
	{
		const CRect tile(area.left + k * w, area.top, area.left + (k + 1) * w, area.bottom);
		const double h = tile.getHeight();
		context->setFrameColor(alpha(kBlack, 0.1));
		context->drawLine(CPoint(tile.left, tile.top + 0.25 * h), CPoint(tile.left, tile.top + 0.75 * h));
		// Each tile draws only its left divider; the last adds the right one, which makes five
		// lines.
		if (k == kTiles - 1)
			context->drawLine(CPoint(tile.right, tile.top + 0.25 * h),
			                  CPoint(tile.right, tile.top + 0.75 * h));
		if (k == selected() || k == hoverIndex)
		{
			const CRect under = getSmallerRect(tile, 0.5, 0.8, 3);
			context->setFrameColor(highlightOf(k));
			context->drawLine(CPoint(under.left, under.bottom), CPoint(under.right, under.bottom));
		}
		hitBoxes[k] = tile;
		drawPedal(context, getSmallerRect(tile, kPictureWidth[k], kPictureHeight, 3), k, rest);
	}
}

CMouseEventResult PedSelector::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	if (!enabled)
		return kMouseEventHandled;
	if (buttons.isRightButton())
	{
		toggleHelpOf(*this, where);
		return kMouseEventHandled;
	}
	for (int k = 0; k < kTiles; ++k)
		if (inside(hitBoxes[k], where))
			setValue(k / 127.f);
	valueChanged();
	return kMouseEventHandled;
}

CMouseEventResult PedSelector::onMouseMoved(CPoint& where, const CButtonState&)
{
	if (!enabled)
		return kMouseEventHandled;
	bool matched = false;
	for (int k = 0; k < kTiles; ++k)
		if (inside(hitBoxes[k], where))
		{
			hoverIndex = k;
			matched = true;
		}
	if (matched || hoverIndex != -1)
		setDirty(true);
	return kMouseEventHandled;
}

CMouseEventResult PedSelector::onMouseExited(CPoint&, const CButtonState&)
{
	if (hoverIndex != -1)
	{
		hoverIndex = -1;
		setDirty(true);
	}
	return kMouseEventHandled;
}
