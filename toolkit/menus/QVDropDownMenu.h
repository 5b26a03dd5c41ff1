#pragma once
// A drop-down menu on VSTGUI's option menu: the entries are the option
// menu's items (title, tag, bitmap icon, check and separator flags), drawn
// and opened in place; it never uses a platform pop-up. It scales with its
// parent view on its own.

#include "toolkit/draw/QVDrawTools.h"
#include "toolkit/menus/QVDropDownList.h"

#include "platform/gui/COptionMenu.h"

class QVDropDownMenu : public VSTGUI::COptionMenu, public QVDrawTools, public QVDropDownList
{
public:
	using CRect = VSTGUI::CRect;
	using CPoint = VSTGUI::CPoint;
	using CColor = VSTGUI::CColor;
	using CDrawContext = VSTGUI::CDrawContext;

	QVDropDownMenu(const CRect& rect, VSTGUI::IControlListener* listener, long tag, int listGap,
	               const char* placeholder, int fontSize, CColor textColour, bool singleChoice, float scale,
	               QVTipMan* tipMan);
	// The same entries, settings and state; its own font and tooltip timer.
	QVDropDownMenu(const QVDropDownMenu& other);

	void init();
	void setCanSee(bool flag) { setMenuShown(flag); }
	// A negative tag does nothing; otherwise the entries with the tag are
	// checked (every other unchecked) and the last of them becomes current.
	void setSelectedFromTag(int tag);
	// The current entry's tag, or -1.
	int getSelectedTag() const;
	void clearSelected();
	void setViewSize(const CRect& rect, bool invalidate, bool design)
	{
		setMenuViewSize(rect, invalidate, design);
	}
	void setViewSize(const CRect& rect, bool invalidate = true) override
	{
		COptionMenu::setViewSize(rect, invalidate);
	}
	void setCenter(const CPoint& point) { setMenuCenter(point); }
	void setHorzCenter(const CPoint& point) { setMenuHorzCenter(point); }

	virtual void afterAttached() { setupFont(); }
	virtual void afterResize() { setupFont(); }
	virtual void drawBackground(CDrawContext* context) { drawMenuBackground(context); }
	virtual void drawImage(CDrawContext* context) { drawMenuImage(context); }
	virtual void drawArrow(const CRect& box, CDrawContext* context, bool glow)
	{
		drawMenuArrow(box, context, glow);
	}

	CBaseObject* newCopy() const override { return new QVDropDownMenu(*this); }
	void draw(CDrawContext* context) override { drawMenu(context); }
	bool attached(VSTGUI::CView* parent) override;
	void frameSizeChanged() override { checkMenuSize(); }
	void looseFocus() override { looseMenuFocus(); }
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseMoved(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseEntered(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseExited(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

	// --- Entries ---
	int entryCount() const override { return getNbEntries(); }
	Row rowAt(int index) const override;
	void setCheckedAt(int index, bool checked) override;
	const char* currentTitle() const override;
	void drawIconAt(CDrawContext* context, int index, const CRect& cell) override;
	void choose(int index) override;
	void menuResized() override { afterResize(); }
};
