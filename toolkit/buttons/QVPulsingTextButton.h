#pragma once
// A toggle text button whose face breathes between about 60 % and 100 % of
// its on colour while on, and glows faintly under the mouse while off.

#include "toolkit/controls/QVTextButton.h"
#include "toolkit/views/QVOwnTimer.h"

class QVPulsingTextButton : public QVTextButton
{
public:
	// Style 0 draws a flush face, style 1 a raised one, others no body.
	QVPulsingTextButton(const CRect& size, IControlListener* listener, long tag, const char* caption,
	                    float scale, CColor captionColour, CColor offColour, CColor onColour, float fontSize,
	                    int style);
	~QVPulsingTextButton() override;

	float pulseLevel = 0.5f;
	int pulseDirection = 1;

	bool pulseRunning() const { return pulseTimer.running(); }

	// The pulse runs from the moment the button is attached.
	void afterAttached() override;
	// The pulse timer's ticks; every other timer goes on to the text button.
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	float drawFace(CDrawContext* context) override;

private:
	QVOwnTimer pulseTimer{this};
};
