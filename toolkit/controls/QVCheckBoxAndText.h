#pragma once
// Captioned buttons drawn with paths: a bevelled check box that toggles on
// each click, and a round radio button that a click selects and never
// deselects (its owner clears the others of the group).

#include "toolkit/controls/QVButtonAndText.h"

class QVCheckBoxAndText : public QVButtonAndText
{
public:
	// The last parameter is not used.
	QVCheckBoxAndText(const CRect& rect, IControlListener* listener, long tag, const char* caption,
	                  float scale, CColor captionColour, CColor boxColour, float boxSize, float fontSize,
	                  float boxMargin, int captionOffset, QVTipMan* tipMan, const char* tipTitle,
	                  const char* onText, const char* offText, int extra);

	int boxSize;
	float boxMargin;
	CColor boxColour;
	CColor checkColour{212, 176, 92, 255};

	// The box in pixels: side int(boxSize x scaler), boxMargin x scaler from
	// the left edge, vertically centred.
	CRect boxRect() const;

	void drawOverlay(CDrawContext*) override {}
	float drawFace(CDrawContext* context) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
};

class QVRadialButtonAndText : public QVButtonAndText
{
public:
	QVRadialButtonAndText(const CRect& rect, IControlListener* listener, long tag, const char* caption,
	                      float scale, QVTipMan* tipMan, CColor captionColour, int circleSize, int fontSize,
	                      int captionOffsetX, int captionOffsetY);

	int circleSize;

	// The circle in pixels, before its half-unit shift.
	CRect circleRect() const;

	void drawOverlay(CDrawContext*) override {}
	float drawFace(CDrawContext* context) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
};
