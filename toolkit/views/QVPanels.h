#pragma once
// Plain background views on which pages, dialogs and compound editors lay
// their controls. They take no input.

#include "toolkit/views/QVView.h"

#include "platform/gui/CColor.h"

// A rectangle filled with one colour.
class QVPanel : public QVView
{
public:
	QVPanel(const CRect& rect, CColor colour, float scale);

	CColor colour;

	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override { return new QVPanel(*this); }
};

// A glass gradient over a panel, switched on by its owner.
class QVGlass
{
public:
	explicit QVGlass(VSTGUI::CView* owner) : owner(owner) {}

	bool glass = false;
	VSTGUI::CView* owner;

	// Sets the flag; marks the owner dirty when it was not set.
	void setGlass()
	{
		if (glass)
			return;
		glass = true;
		owner->setDirty(true);
	}
};

// The rounded, bevelled panel behind nearly every page, dialog and compound
// editor. Style 1 is the raised hover-button look, style 3 a plain filled
// rounded rectangle, every other style the bevelled panel.
class QVRoundPanel : public QVView, public QVGlass
{
public:
	QVRoundPanel(const CRect& rect, CColor frameColour, CColor backColour, float frameWidth,
	             float cornerRadius, float scale);
	QVRoundPanel(const QVRoundPanel& other);

	using QVExt::owner;

	CColor frameColour;
	CColor backColour;
	float frameWidth;
	float cornerRadius;
	bool dim = false;
	int style = 0;
	bool highlight = false;

	void drawView(CDrawContext* context, CRect rect) override;
	// Drawn after the panel face; the highlight bar here.
	virtual void drawMore(CDrawContext* context, CRect rect);

	void setBackColor(CColor colour);
	void setDim(bool flag);
	bool getDim() const { return dim; }
	void setStyle(int value);

	CBaseObject* newCopy() const override { return new QVRoundPanel(*this); }
};

// A rounded rectangle filled with one colour (inside the range-with-meter).
class QVInsidePanel : public QVView
{
public:
	QVInsidePanel(const CRect& rect, float scale, CColor colour, int cornerRadius, int width);

	CColor colour;
	int cornerRadius;
	// Stored only; 0 at construction means the rect's width.
	int width;

	void checkSize() override;
	void drawImage(CDrawContext* context) override;
	void drawPanel(CDrawContext* context);

	CBaseObject* newCopy() const override { return new QVInsidePanel(*this); }
};
