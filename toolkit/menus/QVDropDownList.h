#pragma once
// What the two drop-down menus share: a head (button face, golden arrow,
// placeholder and chosen title) that opens in place into a list of entries
// on a light panel, the row geometry, picking, and sizing with the parent
// view. The menus keep their entries differently and hand them over through
// the entry hooks below.

#include "toolkit/views/QVFontExt.h"
#include "toolkit/views/QVLabel.h"
#include "toolkit/views/QVTipExt.h"

#include "platform/gui/CButtonState.h"
#include "platform/gui/CControl.h"

class QVTipMan;

class QVDropDownList : public QVLabel, public QVFontExt, public QVTipExt
{
public:
	using CRect = VSTGUI::CRect;
	using CPoint = VSTGUI::CPoint;
	using CColor = VSTGUI::CColor;
	using CDrawContext = VSTGUI::CDrawContext;

	QVDropDownList(VSTGUI::CControl* menu, int listGap, const char* placeholder, int fontSize,
	               CColor textColour, bool singleChoice, float scale, QVTipMan* tipMan);
	QVDropDownList& operator=(const QVDropDownList&) = delete;

	VSTGUI::CControl* menu;
	bool drawDropDownArrow = true;
	bool checkColumn = true;
	bool menuHover = false;
	CRect designHeadRect;
	CRect headRect;
	int hovered = 0;
	int rowHeight = 20;
	int separatorHeight = 6;
	int checkWidth = 20;
	bool updatePending = false;
	int selectionGap = 2;
	int headHeight;
	int headWidth;
	bool opened = false;
	bool redrawnAfterOpening = true;
	bool menuShown = true;
	int listGap;
	char placeholder[50] = {};
	bool menuEnabled = true;
	CColor textColour;
	bool singleChoice;
	CRect firstParentRect;
	CRect parentRect;
	CRect menuDesignRect;
	bool sizesTaken = false;
	double factor = 1;
	double drawScale;
	double baseScale;
	// Pixels between a row's bottom and its title's baseline, at scale 1.
	double titleLift = 2;

	// --- Entries, as each menu keeps them ---
	// What the list reads of one entry; an index without an entry reads as
	// a row that is nothing (no separator, not enabled, not checked, no title).
	struct Row
	{
		bool separator = false;
		bool enabled = false;
		bool checked = false;
		const char* title = nullptr;
	};
	virtual int entryCount() const = 0;
	virtual Row rowAt(int index) const = 0;
	bool isSeparatorAt(int index) const { return rowAt(index).separator; }
	bool isEnabledAt(int index) const { return rowAt(index).enabled; }
	bool isCheckedAt(int index) const { return rowAt(index).checked; }
	const char* titleAt(int index) const { return rowAt(index).title; }
	virtual void setCheckedAt(int index, bool checked) = 0;
	// The chosen entry's title, or null when none is chosen.
	virtual const char* currentTitle() const = 0;
	virtual void drawIconAt(CDrawContext* context, int index, const CRect& cell) = 0;
	// A pick: the control value 1 and the entry made the chosen one.
	virtual void choose(int index) = 0;

	// --- Settings ---
	void setDrawDropDownArrow(bool flag);
	void setEnabled(bool flag);
	void setMenuShown(bool flag);
	void setOpened(bool flag);
	void close();
	void looseMenuFocus();
	// The update-pending flag, cleared by reading it.
	bool getUpdate();

	// --- Geometry ---
	// The row under the point (parent coordinates); the last row below the
	// list; -1 for an empty list.
	int getIndex(const CPoint& point) const;
	// Design pixels from the first row to row k; 0 when k is past the list.
	int getDistanceToIndex(int k) const;
	void updateSize();
	void setSizes();
	// The parent's size at attach as the reference, once: the size the
	// menu's design rectangle was made for.
	void takeMenuReference();
	void checkMenuSize();
	void setMenuViewSize(const CRect& rect, bool invalidate, bool design);
	void setMenuCenter(const CPoint& point);
	void setMenuHorzCenter(const CPoint& point);

	// --- Mouse ---
	VSTGUI::CMouseEventResult menuMouseDown(const CPoint& where, const VSTGUI::CButtonState& buttons);
	VSTGUI::CMouseEventResult menuMouseMoved(const CPoint& where, const VSTGUI::CButtonState& buttons);
	VSTGUI::CMouseEventResult menuMouseEntered(const CPoint& where);
	VSTGUI::CMouseEventResult menuMouseExited(const CPoint& where);

	// --- Drawing ---
	// The sizing steps, then the picture when shown.
	void drawMenu(CDrawContext* context);
	void drawMenuImage(CDrawContext* context);
	// Arrow, head face and, when open, the list panel with its shadow,
	// column lines and separators.
	void drawMenuBackground(CDrawContext* context);
	void drawMenuArrow(const CRect& box, CDrawContext* context, bool glow);
	void drawHighLight(CDrawContext* context, const CRect& rect);
	void drawCheck(CDrawContext* context, const CRect& rect);
	// Head face and head glass; the new menu can leave both out.
	virtual bool drawsHeadFace() const { return true; }
	virtual CColor headFaceColour() const { return CColor(255, 255, 255, 0); }
	// The hook run after the sizes changed: the font follows the scale.
	virtual void menuResized() { setupFont(); }

	// The top of the list, where the rows start.
	double listTop() const;

protected:
	// For the menus' copies: every setting and state; the copy then points
	// the mixins at itself with adoptMenu() and makes its own font and
	// tooltip timer.
	QVDropDownList(const QVDropDownList& other) = default;
	void adoptMenu(VSTGUI::CControl* newMenu);

private:
	void storeAndRedraw(bool& field, bool flag);
};
