#pragma once
// The twin of QVDropDownMenu on the toolkit's own control: a list of
// entries of its own with vector-artwork icons, an optional head face and
// glass, and the hovered row following a press.

#include "toolkit/menus/QVDropDownList.h"
#include "toolkit/views/QVControl.h"

class QV_SVG_BaseObject;

class QVNewDropDownMenu : public QVControl, public QVDropDownList
{
public:
	using CRect = VSTGUI::CRect;
	using CPoint = VSTGUI::CPoint;
	using CColor = VSTGUI::CColor;
	using CDrawContext = VSTGUI::CDrawContext;

	// One row of the list. The owner makes the entries with new and links
	// them from `head` (setting `count`); the menu deletes them.
	struct Entry
	{
		void* userData = nullptr;
		Entry* next = nullptr;
		QV_SVG_BaseObject* icon = nullptr;
		char title[64] = {};
		int tag = 0;
		bool separator = false;
		bool checked = false;
		bool enabled = true;
	};

	QVNewDropDownMenu(const CRect& rect, IControlListener* listener, long tag, int listGap,
	                  const char* placeholder, int fontSize, CColor textColour, bool singleChoice,
	                  float scale, QVTipMan* tipMan);
	QVNewDropDownMenu(const QVNewDropDownMenu&) = delete;
	~QVNewDropDownMenu() override;

	using QVControl::setViewSize;
	using QVExt::owner;

	Entry* head = nullptr;
	int count = 0;
	Entry* selected = nullptr;
	// Without glass neither the head face nor the head glass is drawn.
	bool glass = true;
	CColor faceColour{255, 255, 255, 0};

	// The row of the list, or null past its end.
	Entry* entryAt(int index) const;
	// Checks each entry with the tag and selects the last of them; a
	// negative tag does nothing.
	void setSelectedFromTag(int tag);
	int getSelectedTag() const;
	void clearSelected();
	void setEnabled(bool flag);

	virtual void drawBackground(CDrawContext* context) { drawMenuBackground(context); }
	virtual void drawArrow(const CRect& box, CDrawContext* context, bool glow)
	{
		drawMenuArrow(box, context, glow);
	}
	void setupFont() override { QVFontExt::setupFont(); }
	void drawImage(CDrawContext* context) override { drawMenuImage(context); }
	void setCanSee(bool flag) override;
	void afterAttached() override { takeMenuReference(); }
	void checkSize() override { checkMenuSize(); }

	void draw(CDrawContext* context) override { drawMenu(context); }
	void looseFocus() override { looseMenuFocus(); }
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseMoved(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseEntered(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseExited(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

	// --- Entries ---
	int entryCount() const override;
	Row rowAt(int index) const override;
	void setCheckedAt(int index, bool checked) override;
	const char* currentTitle() const override;
	void drawIconAt(CDrawContext* context, int index, const CRect& cell) override;
	void choose(int index) override;
	bool drawsHeadFace() const override { return glass; }
	CColor headFaceColour() const override { return faceColour; }
};
