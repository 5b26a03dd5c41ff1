#pragma once
// A button whose face is an artwork of the store, tinted by the button's
// state; the artwork swells during the press flash. Its shown part is the
// picture as drawn.

#include "toolkit/controls/QVButton.h"
#include "toolkit/svgcontrols/QVSVG_Common.h"
#include "toolkit/views/ShownParts.h"

class QVSVG_Button : public QVButton, public QVSVG_Common, public ShownParts
{
public:
	QVSVG_Button(const CRect& rect, IControlListener* listener, long tag, QV_SVG_BaseObject* artwork,
	             CColor colour, float scale, QVTipMan* tipMan, const char* tipTitle, const char* onText,
	             const char* offText, float sizeFactor);

	using QVExt::owner;

	// The button's own layer; the mixin's layerId is not used here.
	char ownLayerId[8] = {};

	void drawView(CDrawContext* context, CRect rect) override;
	// Drawn after the artwork; nothing here.
	virtual void drawSticker(CDrawContext* context) {}
};

// The face fill of the vector-drawn buttons, when fillColor is set: a
// rounded rectangle whose opacity follows the value by the fill weight.
void drawSVGFaceFill(QVButton& button, VSTGUI::CDrawContext* context, float fillWeight);
// The press-flash swell of the face rectangle about its centre.
VSTGUI::CRect swellForFlash(const QVButton& button, VSTGUI::CRect rect, float sizeFactor);
