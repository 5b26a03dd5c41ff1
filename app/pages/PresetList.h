#pragma once
// The snapshot page's list: one row per snapshot file of the current unit's
// family, read from the folder only when the list is empty. A click selects
// a row; on the selected row four icons ask for load, overwrite, rename and
// delete, and a double click loads. The list does no file work beyond
// reading the folder: it reports every release over a row to its listener
// with an action code that the page carries out.

#include "core/snapshot/SnapshotFiles.h"
#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVFontExt.h"
#include "toolkit/views/QVTipExt.h"

#include <cstdint>
#include <string>
#include <vector>

class QVTipMan;
class SVGPathView;

class PresetList : public QVControl, public QVFontExt, public QVTipExt
{
public:
	// What the last release asked for.
	enum Action : int32_t
	{
		kSelect = 0,
		kLoad = 1,
		kDelete = 2,
		kRename = 3,
		kOverwrite = 5,
	};
	// The icons of the selected row, from right to left.
	enum Icon
	{
		kIconDelete,
		kIconRename,
		kIconOverwrite,
		kIconLoad,
		kIconCount
	};

	static constexpr int kMaxRead = 1024; // a file is never read past this
	static constexpr int kRowsPerView = 8;

	PresetList(const CRect& rect, IControlListener* listener, long tag, float scale,
	           SVGPathView* artworkStore, QVTipMan* tipMan);
	PresetList(const PresetList&) = delete;
	PresetList& operator=(const PresetList&) = delete;

	std::vector<OX_PresetHeader> entries; // display order; empty: read the folder at the next draw
	char folder[kSnapshotPathSize] = {};  // the folder `entries` were read from
	int32_t selectedIndex = 0;
	int32_t hoverIndex = -1;
	int32_t scrollOffset = 0;
	float rowHeight = 0; // set by every draw
	int32_t actionCode = kSelect;
	bool overLoad = false;
	bool overDelete = false;
	bool overOverwrite = false;
	bool overRename = false;
	bool buttonDown = false;
	CPoint pressPoint;
	bool dragging = false;
	int32_t family = 0; // -1: a model outside the family table
	int32_t sortOrder;  // 0 newest first, 1 by name
	char selectedName[64] = {};
	CColor textColour{255, 255, 255, 255};
	SVGPathView* artworkStore;

	// The text a row shows: the display name, "untitled" for an empty one;
	// a byte that is not part of a well-formed UTF-8 character (a name in
	// another system's encoding) shows as '?'.
	static std::string shownName(const OX_PresetHeader& entry);
	// The family of a model number, -1 outside the table.
	static int familyOfModel(int model);

	// Reads the current unit's snapshot folder into `entries` (unsorted) and
	// keeps it as `folder`, and
	// answers how many directory entries had ".oxp" in their name, listed or
	// not. Listed are regular files whose first byte is not 0xFF, of at least
	// 3 bytes and whose name fits the entry's 63 characters.
	int32_t getPresetList(int32_t family);
	// Sorts `entries` by `sortOrder`.
	void sortEntries();
	// Selects the entry named `selectedName` and remembers its index for the
	// family; true when one was found.
	bool selectByName();
	// The remembered selection of the list's family: null for a family
	// outside 0..12.
	int64_t* rememberedSelection() const;

	void setupFont() override;
	void drawView(CDrawContext* context, CRect rect) override;
	void drawItem(CDrawContext* context, CRect row, const OX_PresetHeader& entry, bool hovered, bool selected,
	              bool highlight, bool spare);

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
	bool onWheel(const CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
	             const CButtonState& buttons) override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override { return nullptr; }

	// Where an icon of the selected row answers the pointer: its drawn box
	// with the smaller inset it has under the pointer.
	CRect iconHitBox(Icon icon) const;

private:
	bool artworkPending = false; // an icon waited for the artwork store

	bool* iconFlag(Icon icon);
	// The row under a point, -1 for none (also before the first draw).
	int32_t rowAt(const CPoint& where) const;
	// The highest scroll offset with the rows that fit rounded to the nearest.
	int32_t maxScrollOffset() const;
	// Steps 1 to 4 of a move: hover, drag scrolling, icon flags.
	void trackPointer(const CPoint& where);
	void trackIcons(const CPoint& where);
	bool clearIconFlags();
	// The icon box of entry `index` in a row of height `inner` at `innerRow`.
	static CRect iconBox(const CRect& innerRow, Icon icon);
};
