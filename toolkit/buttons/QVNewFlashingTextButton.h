#pragma once
// A flat toggle with a caption that blinks between its face colour and its
// blink colour every 500 ms while on.

#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/views/QVOwnTimer.h"

class QVNewFlashingTextButton : public QVNewTextButton
{
public:
	// The caption is also the tooltip title; on and off share the face colour.
	QVNewFlashingTextButton(const CRect& size, IControlListener* listener, long tag, const char* caption,
	                        float scale, CColor captionColour, CColor faceColour, CColor blinkColour,
	                        float fontSize, QVTipMan* tipMan);
	~QVNewFlashingTextButton() override;

	bool blinkPhase = false;

	bool blinkRunning() const { return blinkTimer.running(); }

	// The blink timer's ticks; every other timer goes on to the base button
	// (tooltip hiding, press flash, fade).
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	void drawButton(CDrawContext* context, CRect rect) override;
	void drawView(CDrawContext* context, CRect rect) override;

private:
	QVOwnTimer blinkTimer{this};
};
