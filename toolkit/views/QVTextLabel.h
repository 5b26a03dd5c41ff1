#pragma once
// Labels that scale with the window.
//  QVTextLabel: a VSTGUI text label with the scaling mixin, a fade for
//    flashing it and a right click that toggles the help overlay for it; its
//    text goes through a pending buffer that the next draw hands to VSTGUI.
//  QVTextLabel2: a light label drawn with QVLabel::drawLabel.
//  QVMultiLineTextLabel: VSTGUI's multi-line label with a scaled font.

#include "toolkit/views/QVExt.h"
#include "toolkit/views/QVFontExt.h"
#include "toolkit/views/QVLabel.h"
#include "toolkit/views/QVMeterTimer.h"
#include "toolkit/views/QVView.h"

#include "platform/gui/CTextLabel.h"

#include <cstdint>

// Its text as drawn is shown part 0.
class QVTextLabel : public VSTGUI::CTextLabel, public QVMeterTimer, public QVExt, public ShownParts
{
public:
	QVTextLabel(const CRect& rect, const char* text, float fontSize, float scaler, bool drawBackground,
	            CColor fontColour);
	QVTextLabel(const QVTextLabel& other);
	~QVTextLabel() override;

	using QVExt::setViewSize;
	using VSTGUI::CTextLabel::setText;
	using VSTGUI::CTextLabel::setViewSize;

	VSTGUI::SharedPointer<VSTGUI::CFontDesc> font;
	float fontSize;
	bool drawBackground;
	CColor fontColour;
	// Waiting for the next draw; at most 1022 characters.
	char pendingText[1024] = {};

	void setupFont() override;
	void drawView(CDrawContext* context, CRect rect) override;

	void setText(const char* text, bool markDirty);
	void addText(const char* text);
	void addText(int value);
	void setDrawBackground(bool flag);
	void setFontColor(CColor colour) override;

	void draw(CDrawContext* context) override;
	bool attached(VSTGUI::CView* parent) override { return QVExt::attached(parent); }
	void frameSizeChanged() override { followFrame(); }
	bool checkUpdate(const CRect&) const override { return true; }
	CBaseObject* newCopy() const override { return new QVTextLabel(*this); }
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseMoved(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseUp(CPoint& where, const VSTGUI::CButtonState& buttons) override;

	static constexpr int kMaxText = 1022;

protected:
	// The text in the label's colour, at half strength when disabled and
	// weaker when dimmed.
	void drawLabelText(CDrawContext* context);

private:
	// Set by setText even for an empty text, so that a label can be cleared.
	bool textPending = false;
};

class QVTextLabel2 : public QVView, public QVLabel
{
public:
	QVTextLabel2(const CRect& rect, const char* text, int fontSize, float scaler);
	QVTextLabel2(const QVTextLabel2& other);

	VSTGUI::SharedPointer<VSTGUI::CFontDesc> font;
	int32_t fontSize;
	char text[256] = {};
	CColor fontColour = VSTGUI::kWhiteCColor;

	void afterAttached() override;
	void setupFont() override;
	void drawImage(CDrawContext* context) override;

	void setFontColor(CColor colour);
	// At most 255 characters; marks the label dirty.
	void setText(const char* text);
	CBaseObject* newCopy() const override { return new QVTextLabel2(*this); }
};

class QVMultiLineTextLabel : public VSTGUI::CMultiLineTextLabel, public QVExt, public QVFontExt
{
public:
	QVMultiLineTextLabel(const CRect& rect, float scale, const char* fontName, double fontSize,
	                     double fontFactor = 1.0);
	QVMultiLineTextLabel(const QVMultiLineTextLabel& other);
	~QVMultiLineTextLabel() override;

	using QVExt::setViewSize;
	using VSTGUI::CMultiLineTextLabel::setViewSize;

	bool attached(VSTGUI::CView* parent) override;
	void frameSizeChanged() override { followFrame(); }
	void drawRect(CDrawContext* context, const CRect& updateRect) override;
	bool checkUpdate(const CRect&) const override { return true; }
	void setupFont() override { QVFontExt::setupFont(); }
	CBaseObject* newCopy() const override { return new QVMultiLineTextLabel(*this); }
};
