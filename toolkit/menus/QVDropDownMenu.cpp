/*
 * Puts the shared drop-down list on top of VSTGUI's option menu. Mouse events, sizing and drawing
 * go straight to the list code, which comes back through the entry hooks here to read rows, check
 * them, draw their icons and record a pick. The option menu's items and current index hold the
 * entries and the choice, so row numbers count separators throughout.
 */
#include "toolkit/menus/QVDropDownMenu.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"

#include <cmath>

using namespace VSTGUI;

QVDropDownMenu::QVDropDownMenu(const CRect& rect, IControlListener* listener, long tag, int listGap,
                               const char* placeholder, int fontSize, CColor textColour, bool singleChoice,
                               float scale, QVTipMan* tipMan)
    : COptionMenu(rect, listener, static_cast<int32_t>(tag), nullptr, nullptr, 0),
      QVDropDownList(this, listGap, placeholder, fontSize, textColour, singleChoice, scale, tipMan)
{
	init();
	checkColumn = true;
}

// The copied list state still refers to the source menu, so it has to be pointed at this object
// before the copy is used.
QVDropDownMenu::QVDropDownMenu(const QVDropDownMenu& other)
    : COptionMenu(other), QVDrawTools(other), QVDropDownList(other)
{
	adoptMenu(this);
}

// The view rectangle at this moment becomes the unscaled design: a 120 by 24 view gives headWidth
// 120 and headHeight 24, with fractions cut off.
void QVDropDownMenu::init()
{
	const CRect r = getViewSize();
	drawDropDownArrow = checkColumn = redrawnAfterOpening = menuShown = menuEnabled = true;
	menuHover = updatePending = opened = sizesTaken = false;
	hovered = 0;
	rowHeight = 20;
	separatorHeight = 6;
	checkWidth = 20;
	selectionGap = 2;
	titleLift = 2;
	factor = 1;
	designHeadRect = headRect = menuDesignRect = r;
	headHeight = int(r.getHeight());
	headWidth = int(r.getWidth());
	COptionMenu::setValue(0);
}

bool QVDropDownMenu::attached(CView* parent)
{
	const bool result = COptionMenu::attached(parent);
	// The base class must attach first, because the reference size is taken from the parent; the
	// font set up in afterAttached() comes last.
	takeMenuReference();
	afterAttached();
	return result;
}

// With tags 5, 7, 5, a call with 5 checks rows 0 and 2 and leaves row 2 current. A tag that no
// entry has unchecks them all but does not touch the current entry.
void QVDropDownMenu::setSelectedFromTag(int tag)
{
	if (tag < 0)
		return;
	for (int i = 0; i < getNbEntries(); ++i)
	{
		CMenuItem* item = getEntry(i);
		item->setChecked(item->getTag() == tag);
		if (item->getTag() == tag)
			setCurrent(i, true);
	}
	setDirty(true);
}

int QVDropDownMenu::getSelectedTag() const
{
	const CMenuItem* item = getCurrent();
	return item ? item->getTag() : -1;
}

void QVDropDownMenu::clearSelected()
{
	clearCurrent();
	setDirty(true);
}

CMouseEventResult QVDropDownMenu::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	return menuMouseDown(where, buttons);
}

CMouseEventResult QVDropDownMenu::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
	return menuMouseMoved(where, buttons);
}

CMouseEventResult QVDropDownMenu::onMouseEntered(CPoint& where, const CButtonState&)
{
	return menuMouseEntered(where);
}

CMouseEventResult QVDropDownMenu::onMouseExited(CPoint& where, const CButtonState&)
{
	return menuMouseExited(where);
}

CMessageResult QVDropDownMenu::notify(CBaseObject* sender, IdStringPtr message)
{
	if (tipNotify(sender, message))
		return kMessageNotified;
	return COptionMenu::notify(sender, message);
}

QVDropDownList::Row QVDropDownMenu::rowAt(int index) const
{
	const CMenuItem* item = getEntry(index);
	if (!item)
		return {};
	// The title pointer is borrowed from the item, so use it before the entry is changed or
	// removed.
	return {item->isSeparator(), item->isEnabled(), item->isChecked(), item->getTitle().data()};
}

void QVDropDownMenu::setCheckedAt(int index, bool checked)
{
	if (CMenuItem* item = getEntry(index))
		item->setChecked(checked);
}

const char* QVDropDownMenu::currentTitle() const
{
	const CMenuItem* item = getCurrent();
	return item ? item->getTitle().data() : nullptr;
}

void QVDropDownMenu::drawIconAt(CDrawContext* context, int index, const CRect& cell)
{
	const CMenuItem* item = getEntry(index);
	CBitmap* icon = item ? item->getIcon() : nullptr;
	if (!icon)
		return;
	const double w = icon->getWidth(), h = icon->getHeight();
	CRect dest(0, 0, w, h);
	// The icon keeps its own size and is centred by whole pixels: a 15 pixel icon in a 20 pixel
	// cell moves in by 2, not 2.5. One larger than the cell gets a negative offset and sticks out
	// on both sides.
	dest.offset(cell.left + std::trunc((cell.getWidth() - w) / 2),
	            cell.top + std::trunc((cell.getHeight() - h) / 2));
	context->drawBitmap(icon, dest);
}

void QVDropDownMenu::choose(int index)
{
	// Set the value before the entry: an option menu takes its value as an entry index, so a later
	// 1 could replace the pick.
	COptionMenu::setValue(1);
	setCurrent(index, true);
}
