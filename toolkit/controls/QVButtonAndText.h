#pragma once
// A button with a one-line caption beside or over its face. It fixes the
// drawing order of every captioned button: the face (drawFace, which says
// how far the caption moves right), the hooks before and after the caption,
// the caption, then the overlay.

#include "toolkit/controls/QVButton.h"
#include "toolkit/views/QVLabel.h"

#include "platform/gui/CFontDesc.h"

class QVButtonAndText : public QVButton, public QVLabel
{
public:
	static constexpr int kTextSize = 50;

	// flagA and flagB have no effect. The text is cut to 49 characters.
	QVButtonAndText(const CRect& rect, IControlListener* listener, long tag, const char* text, float scale,
	                CColor textColor, int fontSize, int textOffset, int secondOffset, bool flagA, bool flagB,
	                QVTipMan* tipMan, const char* tipTitle, const char* onText, const char* offText);

	VSTGUI::SharedPointer<VSTGUI::CFontDesc> font;
	char text[kTextSize] = {};
	int textOffset;
	int secondOffset;
	bool useTextOffColor = true;
	float fontSize;
	CColor textColor;
	CColor textOffColor;
	int halo = 0;

	// Hooks, in this order. Captioned buttons draw their face in drawFace,
	// never in the view extension's drawImage: drawFace answers the extra
	// shift of the caption in device pixels.
	void setupFont() override;
	virtual float drawFace(CDrawContext* context) { return 0.f; }
	virtual void drawText(CDrawContext* context, double shift);
	virtual void drawBeforeText(CDrawContext* context) {}
	virtual void drawAfterText(CDrawContext* context) {}

	// A null text or one of 50 characters or more is ignored; n -1 means 50.
	// The same caption again changes nothing.
	void setText(const char* newText, int n);
	// The font takes the size at the next setupFont (first draw, resizes).
	void setFontSize(int size);
	bool getMouseOver() const { return mouseOver; }

	// The whole drawing order; neither the view cache nor drawControlFrame.
	void draw(CDrawContext* context) override;
	// Not reached: draw() calls drawFace directly.
	void drawImage(CDrawContext* context) final { drawFace(context); }

protected:
	// textOffColor while the value is 0.5 or less (when used), else textColor.
	CColor captionColour() const;
};
