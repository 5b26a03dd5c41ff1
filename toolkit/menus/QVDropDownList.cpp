/*
 * Turns an existing control into a drop-down menu that opens by enlarging that control's own view
 * downward. The control's mouse and draw calls come in through the menu... methods; a click on the
 * head toggles the list, and a click on the hovered entry checks it, closes the list and reports
 * the change. Sizes are kept as design rects that are scaled by the parent's growth, which is
 * checked at each draw. Hit testing and drawing both walk the entries from the head down, so their
 * row heights and rounding belong together.
 */
#include "toolkit/menus/QVDropDownList.h"

#include "toolkit/draw/QVDrawTools.h"
#include "toolkit/views/QVTipMan.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CGraphicsPath.h"

#include <cmath>
#include <cstdio>

using namespace VSTGUI;

namespace {

using D = QVDrawTools;

const CColor kBlack(0, 0, 0, 255);
const CColor kWhite(255, 255, 255, 255);
const CColor kColumnLine(226, 227, 227, 255);

CRect scaled(const CRect& r, double f) { return CRect(r.left * f, r.top * f, r.right * f, r.bottom * f); }

CRect truncated(const CRect& r)
{
	return CRect(std::trunc(r.left), std::trunc(r.top), std::trunc(r.right), std::trunc(r.bottom));
}

} // namespace

QVDropDownList::QVDropDownList(CControl* menu, int listGap, const char* placeholder, int fontSize,
                               CColor textColour, bool singleChoice, float scale, QVTipMan* tipMan)
    : QVTipExt(menu, tipMan), menu(menu), listGap(listGap), textColour(textColour),
      singleChoice(singleChoice), drawScale(scale), baseScale(scale)
{
	// At most 49 characters of the text are taken; a null text leaves the member as it was
	// initialized.
	if (placeholder)
		std::snprintf(this->placeholder, sizeof(this->placeholder), "%.49s", placeholder);
	setTipTexts("None");
	setFontName("Arial");
	this->fontSize = fontSize;
	adoptMenu(menu);
	// The control must exist by now: its current rect becomes the closed head, on screen and in
	// design size alike.
	const CRect r = menu->getViewSize();
	designHeadRect = headRect = menuDesignRect = r;
	headHeight = int(r.getHeight());
	headWidth = int(r.getWidth());
}

void QVDropDownList::adoptMenu(CControl* newMenu)
{
	menu = newMenu;
	QVTipExt::owner = newMenu;
	labelOwner = newMenu;
	// Points into this object, so later changes of drawScale show through it. A plain member-wise
	// copy would still read the scale of its source until adoptMenu runs again.
	scaleSource = &drawScale;
}

// --- Settings ---

void QVDropDownList::storeAndRedraw(bool& field, bool flag)
{
	if (flag == field)
		return;
	field = flag;
	menu->setDirty(true);
}

void QVDropDownList::setDrawDropDownArrow(bool flag) { storeAndRedraw(drawDropDownArrow, flag); }

void QVDropDownList::setEnabled(bool flag) { storeAndRedraw(menuEnabled, flag); }

void QVDropDownList::setMenuShown(bool flag) { storeAndRedraw(menuShown, flag); }

void QVDropDownList::setOpened(bool flag)
{
	if (flag == opened)
		return;
	opened = flag;
	updateSize();
}

void QVDropDownList::close()
{
	// Closes without regard to the pointer, unlike looseMenuFocus, and leaves an update for
	// getUpdate to pick up.
	opened = false;
	menuHover = false;
	updateSize();
	updatePending = true;
}

void QVDropDownList::looseMenuFocus()
{
	// While the pointer is over the menu the list stays open, whatever else takes the focus.
	if (menuHover)
		return;
	opened = false;
	updateSize();
	menu->invalid();
}

bool QVDropDownList::getUpdate()
{
	// Reading clears the flag, so each pending update is reported once.
	const bool was = updatePending;
	updatePending = false;
	return was;
}

// --- Geometry ---

double QVDropDownList::listTop() const
{
	// The head was measured in pixels that already include the base scale, so it takes only the
	// parent's factor; the gap is in unscaled units and takes drawScale. With head 20, gap 2, base
	// scale 1.5 and factor 2, the list starts 40 + 6 = 46 below the view's top.
	return menu->getViewSize().top + headHeight * factor + listGap * drawScale;
}

int QVDropDownList::getDistanceToIndex(int k) const
{
	// An index outside the list gives 0, the same as the first entry. This lets updateSize ask for
	// the last entry of an empty list.
	if (k < 0 || k >= entryCount())
		return 0;
	int d = 0;
	// Sums the entries before k in unscaled units; the height of k itself is not included.
	for (int i = 0; i < k; ++i)
		d += isSeparatorAt(i) ? separatorHeight : rowHeight;
	return d;
}

int QVDropDownList::getIndex(const CPoint& point) const
{
	const int n = entryCount();
	// The pointer's distance below the list top, in whole pixels.
	const double y =
	    std::trunc(std::trunc(point.y - menu->getViewSize().top) - listGap * drawScale - headHeight * factor);
	// Entries begin 3 pixels below the list top, as the highlight does. If rows were 20 high at
	// scale 1, the first would end at 23, so y = 22 would give entry 0 and y = 23 entry 1.
	double bottom = 3;
	for (int i = 0; i < n; ++i)
	{
		// Cut to whole pixels after every entry, the way drawMenuImage advances; rounding only at
		// the end would shift the hit areas against the drawn rows.
		bottom = std::trunc(bottom + (isSeparatorAt(i) ? separatorHeight : rowHeight) * drawScale);
		if (bottom > y)
			return i;
	}
	// A point below the list counts as the last entry, one above it as the first. An empty list
	// gives -1, which callers have to rule out.
	return n - 1;
}

void QVDropDownList::updateSize()
{
	CRect r = menu->getViewSize();
	if (opened)
	{
		// The distance ends at the top of the last entry, so the 32 units must hold that entry and
		// the lower border. With head 20, gap 2 and three rows of 20 at scale 1 the view becomes
		// 20 + 2 + 32 + 40 = 94 high.
		const double h =
		    headHeight * factor + (listGap + 32 + getDistanceToIndex(entryCount() - 1)) * drawScale;
		r.bottom = r.top + std::trunc(h);
	}
	else
		r = headRect;
	// Not stored as design size: headRect must keep the closed size, or the list could not shrink
	// back to it.
	setMenuViewSize(r, true, false);
	menu->setMouseableArea(r);
}

void QVDropDownList::setMenuViewSize(const CRect& rect, bool invalidate, bool design)
{
	if (rect == menu->getViewSize())
		return;
	// Divides the factor out, so a rect set at factor 2 is stored at half size and can be scaled
	// afresh for any later parent size.
	if (design && factor > 0)
	{
		menuDesignRect = designHeadRect = scaled(rect, 1 / factor);
		menu->setMouseableArea(rect);
		headRect = scaled(designHeadRect, factor);
	}
	// The qualified call goes straight to CView and bypasses an override in the control's own
	// class.
	menu->CView::setViewSize(rect, invalidate);
}

void QVDropDownList::setMenuCenter(const CPoint& point)
{
	const CRect old = menu->getViewSize();
	const CPoint centre = old.getCenter();
	const double dx = point.x - centre.x, dy = point.y - centre.y;
	if (factor > 0)
	{
		// The design rects move by the unscaled distance: 10 pixels at factor 2 are 5 design
		// units. Otherwise the next resize would put the menu back in its old place.
		menuDesignRect.offset(dx / factor, dy / factor);
		designHeadRect.offset(dx / factor, dy / factor);
	}
	CRect moved = old;
	moved.offset(dx, dy);
	setMenuViewSize(moved, true, false);
	menu->setMouseableArea(moved);
	// The head moves along because clicks are tested against it.
	headRect.offset(dx, dy);
	if (menu->getParentView())
	{
		// Both places need repainting, the old one to remove the menu and the new one to show it.
		menu->getParentView()->invalidRect(old);
		menu->getParentView()->invalidRect(moved);
	}
}

void QVDropDownList::setMenuHorzCenter(const CPoint& point)
{
	CRect r = menu->getViewSize();
	r.offset(point.x - r.getCenter().x, 0);
	setMenuViewSize(r, true, true);
	menu->setDirty(true);
}

void QVDropDownList::setSizes()
{
	sizesTaken = true;
	if (CView* parent = menu->getParentView())
		firstParentRect = parentRect = parent->getViewSize();
	// The parent's present size becomes the reference, so later factors are relative to it.
	factor = 1;
}

void QVDropDownList::takeMenuReference()
{
	if (!sizesTaken)
		setSizes();
}

void QVDropDownList::checkMenuSize()
{
	CView* parent = menu->getParentView();
	if (!parent)
		return;
	const CRect now = parent->getViewSize();
	// Only a change of size counts; a parent that merely moved needs no rescaling.
	if (now.getWidth() == parentRect.getWidth() && now.getHeight() == parentRect.getHeight())
		return;
	// A parent first seen without width gives no reference to scale from.
	if (firstParentRect.getWidth() <= 0)
	{
		setSizes();
		return;
	}
	parentRect = now;
	// The width alone sets the factor: a parent grown from 400 to 600 gives 1.5, whatever its
	// height. Scaling starts from the first width and the design rect each time, so rounding does
	// not add up over many resizes.
	factor = now.getWidth() / firstParentRect.getWidth();
	const CRect r = truncated(scaled(menuDesignRect, factor));
	setMenuViewSize(r, true, false);
	menu->setMouseableArea(r);
	// The scale and head have to be current before menuResized and updateSize run. The view was
	// just set back to its design rect, which is why an open list must be lengthened again.
	drawScale = baseScale * factor;
	headRect = scaled(designHeadRect, factor);
	menuResized();
	// An open list keeps its length at the new scale.
	if (opened)
		updateSize();
}

// --- Mouse ---

CMouseEventResult QVDropDownList::menuMouseDown(const CPoint& where, const CButtonState&)
{
	if (!menuShown || !menuEnabled)
		return kMouseEventNotHandled;
	// With nothing to list, the click is consumed but the menu stays closed.
	if (entryCount() == 0)
		return kMouseEventHandled;
	if (headRect.pointInside(where))
	{
		setOpened(!opened);
		// Makes the first mouse move after opening request one more redraw.
		redrawnAfterOpening = false;
		updatePending = opened;
		if (CFrame* frame = menu->getFrame())
			frame->invalid();
		return kMouseEventHandled;
	}
	// The entry comes from the last mouse move, not from this click's position. Separators and
	// disabled entries swallow the click and leave the list open.
	if (!opened || hovered < 0 || hovered >= entryCount() || isSeparatorAt(hovered) || !isEnabledAt(hovered))
		return kMouseEventHandled;
	const int picked = hovered;
	// Clearing every check first means the toggle below always checks the picked entry, so picking
	// the same one twice keeps it. With multiple choice the toggle really switches it on or off.
	if (singleChoice)
		for (int i = 0; i < entryCount(); ++i)
			setCheckedAt(i, false);
	setCheckedAt(picked, !isCheckedAt(picked));
	choose(picked);
	// Closed before valueChanged, so whoever handles the change finds the list already shut.
	close();
	menu->valueChanged();
	return kMouseEventHandled;
}

CMouseEventResult QVDropDownList::menuMouseMoved(const CPoint& where, const CButtonState&)
{
	if (!menuShown)
		return kMouseEventNotHandled;
	if (opened && !redrawnAfterOpening)
	{
		menu->setDirty(true);
		redrawnAfterOpening = true;
	}
	const int index = getIndex(where);
	// Redraws only when the hovered entry changes; the range test drops the -1 of an empty list.
	if (index != hovered && index >= 0 && index < entryCount())
	{
		hovered = index;
		menu->setDirty(true);
		if (CFrame* frame = menu->getFrame())
			frame->invalid();
	}
	processMouseMoved(0, menuEnabled ? 1 : 0, true);
	return kMouseEventHandled;
}

CMouseEventResult QVDropDownList::menuMouseEntered(const CPoint& where)
{
	if (!menuHover)
	{
		menuHover = true;
		menu->setDirty(true);
	}
	if (!menu->getViewSize().pointInside(where))
	{
		shown = false;
		valueState = 0;
		// tipHidden keeps the hide request from being repeated on every such event.
		if (tipMan && !tipHidden)
			tipMan->hide(menu);
		tipHidden = true;
	}
	return kMouseEventHandled;
}

CMouseEventResult QVDropDownList::menuMouseExited(const CPoint& where)
{
	// An exit reported while the point is still inside the view keeps the hover, on which
	// looseMenuFocus depends.
	if (menuHover && !menu->getViewSize().pointInside(where))
	{
		menuHover = false;
		menu->setDirty(true);
	}
	tipMouseExited(where);
	return kMouseEventHandled;
}

// --- Drawing ---

void QVDropDownList::drawMenu(CDrawContext* context)
{
	// The first draw only takes the reference size; later draws compare against it, and must do so
	// before anything is painted with the scale.
	if (!sizesTaken)
		setSizes();
	else
		checkMenuSize();
	if (menuShown)
		drawMenuImage(context);
	menu->setDirty(false);
}

void QVDropDownList::drawMenuArrow(const CRect& box, CDrawContext* context, bool glow)
{
	const double s = drawScale;
	context->setDrawMode(kAntiAliasing | kNonIntegralMode);
	context->setLineWidth(s);
	const CRect triangle = D::getSmallerRect(box, 0.6, -1, 3);
	if (glow)
	{
		CRect g = box;
		g.offset(0, 0.5 * s);
		const double d = g.getWidth() - triangle.getWidth();
		// Each layer is faint, and the wider the rim around the triangle the fainter, as the
		// layers add up toward the middle.
		context->setFillColor(D::alpha(kWhite, 0.5 / d));
		while (g.getWidth() > triangle.getWidth())
		{
			auto path = owned(context->createGraphicsPath());
			if (!path)
				break;
			D::makeTrianglePath(g, path, 0.3);
			context->drawGraphicsPath(path, CDrawContext::kPathFilled);
			g = D::getSmallerRect(g, 2, -1);
		}
	}
	auto path = owned(context->createGraphicsPath());
	if (!path)
		return;
	D::makeTrianglePath(triangle, path, 0.2);
	context->setFillColor(
	    D::cb(D::cb(CColor(212, 176, 92, 255), kWhite, glow ? 0.2 : 0), kBlack, menuEnabled ? 0 : 0.3));
	context->setFrameColor(kBlack);
	context->drawGraphicsPath(path, CDrawContext::kPathFilled);
	context->setLineWidth(s / 1.5);
	context->drawGraphicsPath(path, CDrawContext::kPathStroked);
}

void QVDropDownList::drawMenuBackground(CDrawContext* context)
{
	const double s = drawScale;
	const CRect view = menu->getViewSize();
	if (drawDropDownArrow)
	{
		const double side = 17 * s;
		// Used for both left and top: a head 25 high at scale 1 gives (25 - 17) / 2 + 0.68, cut to
		// 4.
		const double o = std::trunc((headRect.getHeight() - side) / 2 + 0.04 * side);
		drawMenuArrow(CRect(view.left + o, view.top + o, view.left + o + side, view.top + o + side), context,
		              menuHover || opened);
	}
	if (drawsHeadFace())
	{
		CColor face = headFaceColour();
		D::makeHoverButton(context, headRect, 0.6 * s, s, face, 1, 0, false, false);
	}
	if (!opened)
		return;
	const double t = view.top + (headHeight + listGap) * factor;
	const double h = view.getHeight();
	// The view height is counted from the list top, so part of the 28 units makes up for the head.
	// With the 94 high view from above the list starts at 22 and the panel ends at 22 + 94 - 28 =
	// 88, leaving 6 for the shadow.
	const CRect panel(view.left, t, view.right - 5 * s, t + h - 28 * s);

	// The shadow: five rounded layers, each smaller, that darken toward
	// the middle; the view's own edge cuts them off below and right.
	CRect shadow(view.left + 5 * s, t + 5 * s, view.right, t + h);
	context->setFillColor(CColor(0, 0, 0, 16));
	for (int i = 0; i < 5; ++i)
	{
		if (auto path = owned(context->createRoundRectGraphicsPath(shadow, (5 - i) * s)))
			context->drawGraphicsPath(path, CDrawContext::kPathFilled);
		shadow = D::getSmallerPx(shadow, 2 * s, 2 * s, 3);
	}
	context->setFillColor(CColor(127, 127, 127, 255));
	context->drawRect(panel, kDrawFilled);
	const CRect inner = D::getSmallerPx(panel, 2 * s, 2 * s, 3);
	context->setFillColor(CColor(245, 245, 245, 255));
	context->drawRect(inner, kDrawFilled);
	context->setFillColor(CColor(240, 240, 240, 255));
	context->drawRect(D::getSmallerPx(inner, 4 * s, 4 * s, 3), kDrawFilled);

	// One-pixel lines run along pixel centres so that each stays one crisp
	// pixel wide.
	context->setLineWidth(1);
	const double x21 = std::floor(view.left + 21 * s) + 0.5, x22 = std::floor(view.left + 22 * s) + 0.5;
	context->setFrameColor(kColumnLine);
	context->drawLine(CPoint(x21, t + 3 * s), CPoint(x21, view.bottom - 8 * s));
	context->setFrameColor(kWhite);
	context->drawLine(CPoint(x22, t + 3 * s), CPoint(x22, view.bottom - 8 * s));

	// Separator lines sit inside their own row, measured from the list top
	// like every other element of the list.
	for (int i = 0; i < entryCount(); ++i)
	{
		if (!isSeparatorAt(i))
			continue;
		const double y = listTop() + getDistanceToIndex(i) * s;
		const double x0 = view.left + 32 * s, x1 = panel.right - 9 * s;
		const double dark = std::floor(y + 5 * s) + 0.5, light = std::floor(y + 6 * s) + 0.5;
		context->setFrameColor(kColumnLine);
		context->drawLine(CPoint(x0, dark), CPoint(x1, dark));
		context->setFrameColor(kWhite);
		context->drawLine(CPoint(x0, light), CPoint(x1, light));
	}
}

void QVDropDownList::drawHighLight(CDrawContext* context, const CRect& rect)
{
	const double s = drawScale;
	auto path = owned(context->createRoundRectGraphicsPath(D::getSmallerPx(rect, s, s, 3), 4 * s));
	if (!path)
		return;
	context->setFillColor(CColor(174, 207, 247, 48));
	context->setFrameColor(CColor(174, 207, 247, 255));
	context->setLineWidth(s);
	context->drawGraphicsPath(path, CDrawContext::kPathFilled);
	context->drawGraphicsPath(path, CDrawContext::kPathStroked);
}

void QVDropDownList::drawCheck(CDrawContext* context, const CRect& rect)
{
	// Placed relative to the cell, so the mark grows with the scale.
	CDrawContext::PointList points = {D::getPoint(rect, 0.23, 0.5), D::getPoint(rect, 0.383, 0.745),
	                                  D::getPoint(rect, 0.802, 0.177)};
	context->setFrameColor(kBlack);
	context->setLineWidth(drawScale);
	context->drawPolyline(points);
}

void QVDropDownList::drawMenuImage(CDrawContext* context)
{
	const double s = drawScale;
	const CRect view = menu->getViewSize();
	context->setDrawMode(kAntiAliasing | kNonIntegralMode);
	drawMenuBackground(context);

	CRect textBox = headRect;
	textBox.offset((drawDropDownArrow ? 20 : 5) * s, 0);
	setupFont();
	const char* chosen = currentTitle();
	float w = 0;
	// The placeholder stands in when nothing is chosen, and with a check column it also stays as a
	// caption before the choice. Its width then moves the chosen title to the right; w stays 0
	// when it is not drawn.
	if ((placeholder[0] && checkColumn) || !chosen)
		w = drawLabel(context, textBox, placeholder, font,
		              D::cb(textColour, CColor(127, 127, 127, 255), menuEnabled ? 0 : 0.3), 0, 0, false,
		              false);
	// Painted between the two labels, so it covers the placeholder but not the chosen title.
	if (drawsHeadFace())
		D::drawGlass(context, headRect, s, 0.05, 0.05, false, false);
	if (singleChoice && chosen)
	{
		CRect box = textBox;
		box.offset(2 + w, 0);
		drawLabel(context, box, chosen, font, D::cb(textColour, kBlack, menuEnabled ? 0 : 0.3), 0, 0, false,
		          false);
	}
	if (!opened)
		return;

	const int n = entryCount();
	if (menuHover && hovered >= 0 && hovered < n && !isSeparatorAt(hovered))
	{
		// The same 3 pixels with which getIndex starts, so the highlight lies on the entry that a
		// click would pick.
		const double r = listTop() + getDistanceToIndex(hovered) * s + 3;
		drawHighLight(context, CRect(view.left + 3 * s, r, view.right - 8 * s, r + 20 * s));
	}
	context->setFontColor(kBlack);
	context->setFont(font);
	// Relative to the view's top, which is added at each use below.
	double y = std::trunc(listGap * s + headHeight * factor);
	for (int i = 0; i < n; ++i)
	{
		const double rowH = (isSeparatorAt(i) ? separatorHeight : rowHeight) * s;
		if (!isSeparatorAt(i))
		{
			const CRect cell(view.left + 4 * s, view.top + 3 * s + y, view.left + 24 * s,
			                 view.top + 3 * s + y + 20 * s);
			drawIconAt(context, i, cell);
			if (checkColumn && isCheckedAt(i))
				drawCheck(context, cell);
			const char* title = titleAt(i);
			if (title && title[0])
			{
				// The check column takes 20 units: titles start at 27 with it and at 7 without.
				const double x = view.left + 7 * s + (checkColumn ? 20 * s : 0);
				// Set for each title because drawIconAt works on the same context and may leave
				// another colour.
				context->setFontColor(kBlack);
				context->drawString(title, CPoint(x, view.top + y + 20 * s - titleLift * s), true);
			}
		}
		// Separators draw nothing in this loop but still take up their height.
		y = std::trunc(y + rowH);
	}
}
