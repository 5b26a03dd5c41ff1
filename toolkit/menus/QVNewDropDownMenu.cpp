/*
 * Puts the shared drop-down list on the toolkit's own control, with the entries in a singly linked
 * list. Rows are found by walking from the head, and the hooks turn each one into what the list
 * code draws and picks. The selection is a bare pointer into that same list, so an entry must not
 * be deleted while it is selected.
 */
#include "toolkit/menus/QVNewDropDownMenu.h"

#include "toolkit/vector/QV_SVG_BaseObject.h"

#include "platform/gui/CDrawContext.h"

#include <utility>

using namespace VSTGUI;

QVNewDropDownMenu::QVNewDropDownMenu(const CRect& rect, IControlListener* listener, long tag, int listGap,
                                     const char* placeholder, int fontSize, CColor textColour,
                                     bool singleChoice, float scale, QVTipMan* tipMan)
    : QVControl(rect, listener, tag, scale),
      QVDropDownList(this, listGap, placeholder, fontSize, textColour, singleChoice, scale, tipMan)
{
	// Titles sit one pixel higher above the row's bottom than the list's default of 2, at scale 1.
	titleLift = 3;
	QVControl::setValue(0);
}

QVNewDropDownMenu::~QVNewDropDownMenu()
{
	// The head moves on to the next entry before the old one is deleted, so no freed link is read.
	// The walk ignores the count and frees every linked entry, but not the icon or user data it
	// points to.
	while (head)
		delete std::exchange(head, head->next);
}

// Both the count and the links limit the walk: with a count of 5 but three entries linked, index 4
// gives null. Each call starts again at the head, so the cost grows with the index.
QVNewDropDownMenu::Entry* QVNewDropDownMenu::entryAt(int index) const
{
	if (index < 0 || index >= count)
		return nullptr;
	Entry* e = head;
	for (int i = 0; e && i < index; ++i)
		e = e->next;
	return e;
}

int QVNewDropDownMenu::entryCount() const
{
	// The walk ends at the list's end even when the count says more.
	int n = 0;
	for (Entry* e = head; e && n < count; e = e->next)
		++n;
	return n;
}

void QVNewDropDownMenu::setSelectedFromTag(int tag)
{
	if (tag < 0)
		return;
	// The first null from entryAt() ends the loop. Entries with other tags keep their check marks,
	// and without a match the selection stays as it was.
	for (int i = 0; Entry* e = entryAt(i); ++i)
		if (e->tag == tag)
		{
			e->checked = true;
			selected = e;
		}
	setDirty(true);
}

int QVNewDropDownMenu::getSelectedTag() const { return selected ? selected->tag : -1; }

void QVNewDropDownMenu::clearSelected()
{
	// Only the selection goes, so currentTitle() returns null; check marks stay.
	selected = nullptr;
	setDirty(true);
}

void QVNewDropDownMenu::setEnabled(bool flag)
{
	// The control and the list are separate bases, each with its own setter, so both have to be
	// told or they would disagree.
	QVExt::setEnabled(flag);
	QVDropDownList::setEnabled(flag);
}

void QVNewDropDownMenu::setCanSee(bool flag)
{
	QVExt::setCanSee(flag);
	setMenuShown(flag);
}

CMouseEventResult QVNewDropDownMenu::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	// Handling the press as a move first brings the hovered row to the pressed point, even if no
	// move event came before it.
	onMouseMoved(where, buttons);
	return menuMouseDown(where, buttons);
}

CMouseEventResult QVNewDropDownMenu::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
	return menuMouseMoved(where, buttons);
}

CMouseEventResult QVNewDropDownMenu::onMouseEntered(CPoint& where, const CButtonState&)
{
	return menuMouseEntered(where);
}

CMouseEventResult QVNewDropDownMenu::onMouseExited(CPoint& where, const CButtonState&)
{
	return menuMouseExited(where);
}

CMessageResult QVNewDropDownMenu::notify(CBaseObject* sender, IdStringPtr message)
{
	if (tipNotify(sender, message))
		return kMessageNotified;
	return QVControl::notify(sender, message);
}

QVDropDownList::Row QVNewDropDownMenu::rowAt(int index) const
{
	const Entry* e = entryAt(index);
	if (!e)
		return {};
	// The title points into the entry's own array, so for an existing entry it is never null,
	// though it may be an empty string.
	return {e->separator, e->enabled, e->checked, e->title};
}

void QVNewDropDownMenu::setCheckedAt(int index, bool checked)
{
	if (Entry* e = entryAt(index))
		e->checked = checked;
}

const char* QVNewDropDownMenu::currentTitle() const { return selected ? selected->title : nullptr; }

void QVNewDropDownMenu::drawIconAt(CDrawContext* context, int index, const CRect& cell)
{
	const Entry* e = entryAt(index);
	if (e && e->icon)
		e->icon->draw(context, getSmallerRect(cell, 0.8, 0.8, 4), 3, CColor(25, 25, 25, 255), false, 2);
}

void QVNewDropDownMenu::choose(int index)
{
	QVControl::setValue(1);
	// An index without an entry clears the selection, since entryAt() then returns null.
	selected = entryAt(index);
}
