#pragma once
// Captioned vector-drawn buttons: an artwork beside the caption, and the
// option check box whose artwork turns green when on.

#include "toolkit/controls/QVButtonAndText.h"
#include "toolkit/svgcontrols/QVSVG_Common.h"

class QVSVG_ButtonAndText : public QVButtonAndText, public QVSVG_Common
{
public:
	// The captioned button as its creators build it; they set the mixin's
	// fields afterwards.
	QVSVG_ButtonAndText(const CRect& rect, IControlListener* listener, long tag, const char* text,
	                    float scale, CColor textColor, int fontSize, int textOffset, int secondOffset,
	                    QVTipMan* tipMan, const char* tipTitle, const char* onText, const char* offText);

	using QVExt::owner;

	float drawFace(CDrawContext* context) override;
};

class QVSVG_OptionCheckBox : public QVButtonAndText, public QVSVG_Common
{
public:
	QVSVG_OptionCheckBox(const CRect& rect, IControlListener* listener, long tag, const char* caption,
	                     QV_SVG_BaseObject* artwork, float scale, QVTipMan* tipMan, const char* tipTitle,
	                     const char* onText, const char* offText, float sizeFactor);

	using QVExt::owner;

	float drawFace(CDrawContext* context) override;
};
