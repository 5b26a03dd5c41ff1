#pragma once
// Caption buttons with a drawn lamp at their left edge: a power switch icon
// that lights warm white while on, and an LED in one of two colour schemes.
// The caption starts right of the lamp.

#include "toolkit/controls/QVButtonAndText.h"

class QVPowerButtonAndText : public QVButtonAndText
{
public:
	// extra is kept and not drawn.
	QVPowerButtonAndText(const CRect& size, IControlListener* listener, long tag, const char* caption,
	                     float scale, CColor captionColour, int iconSize, float fontSize, int captionOffset,
	                     int secondCaptionOffset, int extra);
	~QVPowerButtonAndText() override;

	int iconSize;
	int extra;

	CBaseObject* newCopy() const override;
	float drawFace(CDrawContext* context) override;
};

class QVLedButtonAndText : public QVButtonAndText
{
public:
	// Scheme 0 green, 2 amber, any other plain white.
	QVLedButtonAndText(const CRect& size, IControlListener* listener, long tag, const char* caption,
	                   float scale, CColor captionColour, int lampSize, int fontSize, int captionOffset,
	                   int secondCaptionOffset, int colourScheme);
	~QVLedButtonAndText() override;

	int lampSize;
	int colourScheme;

	float drawFace(CDrawContext* context) override;
};
