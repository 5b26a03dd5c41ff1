/*
 * Keeps a list of reference-counted menu items and the raw index of the current one, counting
 * separators. Adding or removing entries shifts that index so it stays on the same item, then
 * updateRange fits the control's range to the list. A value arriving through setValue is rounded
 * to an index and passed to setCurrent, which stores both the index and the control value. draw
 * then shows the current entry's title.
 */
#include "platform/gui/COptionMenu.h"

#include "platform/gui/CBitmap.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

CMenuItem::CMenuItem (const UTF8String& title, CBitmap* icon, int32_t flags) : title (title), flags (flags)
{
	setIcon (icon);
}

CMenuItem::CMenuItem (const UTF8String& title, int32_t tag) : title (title), tag (tag) {}

CMenuItem::CMenuItem (const CMenuItem& item)
    : CBaseObject (item), title (item.title), flags (item.flags), tag (item.tag)
{
	// icon starts as null and is set through setIcon, so the copy holds its own reference for the
	// destructor to release.
	setIcon (item.icon);
}

CMenuItem::~CMenuItem () { setIcon (nullptr); }

void CMenuItem::setIcon (CBitmap* newIcon) { rebind (icon, newIcon); }

COptionMenu::COptionMenu () : COptionMenu (CRect (0, 0, 0, 0), nullptr, -1) {}

COptionMenu::COptionMenu (const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                          CBitmap* bgWhenClick, const int32_t style)
    : CParamDisplay (size, background, style), bgWhenClick (bgWhenClick)
{
	setListener (listener);
	setTag (tag);
	if (bgWhenClick)
		bgWhenClick->remember ();
	updateRange ();
}

COptionMenu::COptionMenu (const COptionMenu& menu)
    : CParamDisplay (menu), currentIndex (menu.currentIndex), bgWhenClick (menu.bgWhenClick)
{
	if (bgWhenClick)
		bgWhenClick->remember ();
	// Items are copied one by one, so checking or renaming an entry in one menu leaves the other
	// unchanged.
	for (auto& item : menu.items)
		items.push_back (owned (new CMenuItem (*item)));
}

COptionMenu::~COptionMenu ()
{
	if (bgWhenClick)
		bgWhenClick->forget ();
}

CMenuItem* COptionMenu::addEntry (CMenuItem* item, int32_t index)
{
	if (!item)
		return nullptr;
	auto entry = owned (item);
	if (index < 0 || index >= getNbEntries ())
		items.push_back (entry);
	else
	{
		items.insert (items.begin () + index, entry);
		// An insertion at or before the current entry pushes it one place down: with entry 2
		// current, inserting at 2 makes it 3.
		if (currentIndex >= index)
			++currentIndex;
	}
	updateRange ();
	return item;
}

CMenuItem* COptionMenu::addEntry (const UTF8String& title, int32_t index, int32_t itemFlags)
{
	// A title of "-" is a separator, as in the stock menus.
	if (title == "-")
		return addSeparator (index);
	return addEntry (new CMenuItem (title, nullptr, itemFlags), index);
}

CMenuItem* COptionMenu::addSeparator (int32_t index)
{
	return addEntry (new CMenuItem ("", nullptr, CMenuItem::kSeparator), index);
}

bool COptionMenu::removeEntry (int32_t index)
{
	if (index < 0 || index >= getNbEntries ())
		return false;
	items.erase (items.begin () + index);
	// Removing the current entry leaves none current; removing an earlier one moves the index down
	// to follow its item.
	if (currentIndex == index)
		currentIndex = -1;
	else if (currentIndex > index)
		--currentIndex;
	updateRange ();
	return true;
}

bool COptionMenu::removeAllEntry ()
{
	items.clear ();
	currentIndex = -1;
	updateRange ();
	return true;
}

CMenuItem* COptionMenu::getEntry (int32_t index) const
{
	return index >= 0 && index < getNbEntries () ? items[static_cast<size_t> (index)].get () : nullptr;
}

bool COptionMenu::setCurrent (int32_t index, bool countSeparator)
{
	if (!countSeparator)
	{
		// The index-th entry that is not a separator.
		int32_t raw = -1;
		// In the list A, separator, B, index 1 skips the separator and gives raw index 2. If no
		// entry matches, raw stays -1 and the range check below refuses it.
		for (int32_t i = 0, n = 0; i < getNbEntries (); ++i)
		{
			if (items[static_cast<size_t> (i)]->isSeparator ())
				continue;
			if (n++ == index)
			{
				raw = i;
				break;
			}
		}
		index = raw;
	}
	if (index < 0 || index >= getNbEntries ())
		return false;
	currentIndex = index;
	// Calls the base class directly, because this class's setValue would call setCurrent again.
	CParamDisplay::setValue (static_cast<float> (index));
	return true;
}

int32_t COptionMenu::getCurrentIndex (bool countSeparator) const
{
	if (countSeparator || currentIndex < 0)
		return currentIndex;
	// The reverse of the search in setCurrent: with A, separator, B and B current, one
	// non-separator comes before it, so the result is 1.
	int32_t n = 0;
	for (int32_t i = 0; i < currentIndex; ++i)
		if (!items[static_cast<size_t> (i)]->isSeparator ())
			++n;
	return n;
}

bool COptionMenu::checkEntry (int32_t index, bool state)
{
	auto* item = getEntry (index);
	if (!item || item->isSeparator ())
		return false;
	item->setChecked (state);
	return true;
}

bool COptionMenu::checkEntryAlone (int32_t index)
{
	if (!getEntry (index))
		return false;
	for (int32_t i = 0; i < getNbEntries (); ++i)
		items[static_cast<size_t> (i)]->setChecked (i == index);
	return true;
}

bool COptionMenu::isCheckEntry (int32_t index) const
{
	auto* item = getEntry (index);
	return item && item->isChecked ();
}

void COptionMenu::setValue (float val)
{
	if (!std::isfinite (val))
		return;
	// Rounds to the nearest index, so 1.6 selects entry 2. A value outside the list goes to the
	// base class and leaves the current entry as it is.
	int32_t index = static_cast<int32_t> (std::lround (val));
	if (index >= 0 && index < getNbEntries ())
		setCurrent (index);
	else
		CParamDisplay::setValue (val);
}

void COptionMenu::draw (CDrawContext* context)
{
	drawBack (context, nullptr);
	if (auto* item = getCurrent ())
		drawPlatformText (context, item->getTitle ());
	setDirty (false);
}

void COptionMenu::updateRange ()
{
	setMin (0.f);
	// Three entries give the range 0 to 2; the max keeps an empty menu at 0 to 0 instead of a
	// maximum of -1.
	setMax (static_cast<float> (std::max (getNbEntries () - 1, 0)));
}

} // namespace VSTGUI
