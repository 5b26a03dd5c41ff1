#pragma once
// The standard captioned button: a rounded body whose fill moves from the
// off look to the on look with value, hover and press, a frame in one of
// several styles, an optional glass highlight and a caption. Its meter
// timer, started by the owner, flashes the body (the editor's sensing
// button). QVFlashingTextButton toggles on a press and blinks while on.

#include "toolkit/controls/QVButtonAndText.h"
#include "toolkit/views/QVMeterTimer.h"

class QVTextButton : public QVButtonAndText, public QVMeterTimer
{
public:
	QVTextButton(const CRect& rect, IControlListener* listener, long tag, const char* text, float scale,
	             CColor textColor, CColor offColor, CColor onColor, float fontSize, QVTipMan* tipMan,
	             const char* tipTitle, const char* onText, const char* offText, int style);
	~QVTextButton() override;

	// Fixed at construction: setOnColor and setOffColor change only the
	// inherited colours.
	CColor onLook;
	CColor offLook;
	bool stealth = false;
	bool showGlass = false;
	int style;
	int textAlign = 1;
	bool descenderShift = true;

	void setStyle(int value);
	void setDrawGlass(bool flag);
	void setStealth(bool flag);
	void setTextAlign(int value);
	// The frame of the current style; pressed goes to the painter's last flag.
	void makeButton(CDrawContext* context, CColor colour, bool pressed);

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	float drawFace(CDrawContext* context) override;
	void drawText(CDrawContext* context, double shift) override;
	void drawOverlay(CDrawContext* context) override;
	void afterResize() override {}
	void setMouseEnabled(bool enable = true) override;

protected:
	// The value-, hover- and press-driven strength of the on look.
	float bodyStrength() const;
};

class QVFlashingTextButton : public QVTextButton
{
public:
	QVFlashingTextButton(const CRect& rect, IControlListener* listener, long tag, const char* text,
	                     float scale, CColor textColor, CColor offColor, CColor onColor, float fontSize,
	                     QVTipMan* tipMan);
	~QVFlashingTextButton() override;

	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> blinkTimer;
	bool blinkOn = false;

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	float drawFace(CDrawContext* context) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
};
