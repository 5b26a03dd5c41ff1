#pragma once
// An option menu as a list of entries with a current one. The layer has no
// platform pop-up: a subclass draws and opens its list itself.
#include "platform/gui/CParamDisplay.h"
#include "platform/gui/UTF8String.h"

#include <vector>

namespace VSTGUI {

class CBitmap;
class COptionMenu;

class CMenuItem : public CBaseObject
{
public:
	enum Flags
	{
		kNoFlags = 0,
		kDisabled = 1 << 0,
		kTitle = 1 << 1,
		kChecked = 1 << 2,
		kSeparator = 1 << 3,
	};

	explicit CMenuItem (const UTF8String& title, CBitmap* icon = nullptr, int32_t flags = kNoFlags);
	CMenuItem (const UTF8String& title, int32_t tag);
	CMenuItem (const CMenuItem& item);
	~CMenuItem () override;

	void setTitle (const UTF8String& title) { this->title = title; }
	const UTF8String& getTitle () const { return title; }
	void setTag (int32_t t) { tag = t; }
	int32_t getTag () const { return tag; }
	// Keeps a reference.
	void setIcon (CBitmap* icon);
	CBitmap* getIcon () const { return icon; }
	void setChecked (bool state = true) { setFlag (kChecked, state); }
	bool isChecked () const { return flags & kChecked; }
	void setEnabled (bool state = true) { setFlag (kDisabled, !state); }
	bool isEnabled () const { return !(flags & kDisabled); }
	void setIsTitle (bool state = true) { setFlag (kTitle, state); }
	bool isTitle () const { return flags & kTitle; }
	void setIsSeparator (bool state = true) { setFlag (kSeparator, state); }
	bool isSeparator () const { return flags & kSeparator; }

private:
	void setFlag (int32_t bit, bool state) { flags = state ? (flags | bit) : (flags & ~bit); }

	UTF8String title;
	CBitmap* icon{nullptr};
	int32_t flags{kNoFlags};
	int32_t tag{-1};
};

using CMenuItemList = std::vector<SharedPointer<CMenuItem>>;

class COptionMenu : public CParamDisplay
{
public:
	COptionMenu ();
	COptionMenu (const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background = nullptr,
	             CBitmap* bgWhenClick = nullptr, const int32_t style = 0);
	COptionMenu (const COptionMenu& menu);
	~COptionMenu () override;

	// Takes over the caller's reference; index -1 appends.
	CMenuItem* addEntry (CMenuItem* item, int32_t index = -1);
	CMenuItem* addEntry (const UTF8String& title, int32_t index = -1,
	                     int32_t itemFlags = CMenuItem::kNoFlags);
	CMenuItem* addSeparator (int32_t index = -1);
	bool removeEntry (int32_t index);
	bool removeAllEntry ();

	int32_t getNbEntries () const { return static_cast<int32_t> (items.size ()); }
	CMenuItem* getEntry (int32_t index) const;
	CMenuItemList* getItems () { return &items; }
	const CMenuItemList* getItems () const { return &items; }

	// countSeparator false: `index` counts the entries that are not separators.
	bool setCurrent (int32_t index, bool countSeparator = true);
	int32_t getCurrentIndex (bool countSeparator = false) const;
	CMenuItem* getCurrent () const { return getEntry (currentIndex); }
	// Leaves no entry current.
	void clearCurrent () { currentIndex = -1; }
	bool checkEntry (int32_t index, bool state);
	// Checks the entry and unchecks every other one.
	bool checkEntryAlone (int32_t index);
	bool isCheckEntry (int32_t index) const;

	// The value is the current entry's index.
	void setValue (float val) override;
	void looseFocus () override {}
	CBaseObject* newCopy () const override { return new COptionMenu (*this); }
	void draw (CDrawContext* context) override;

	CBitmap* getBackgroundWhenClick () const { return bgWhenClick; }

private:
	void updateRange ();

	CMenuItemList items;
	int32_t currentIndex{-1};
	CBitmap* bgWhenClick{nullptr};
};

} // namespace VSTGUI
