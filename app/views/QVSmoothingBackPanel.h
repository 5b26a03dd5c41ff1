#pragma once
// The faint rounded panel behind the smoothing and response-curve area of
// the jack page, with three guide lines across it. It takes no clicks: a
// press goes to the views beneath.

#include "toolkit/views/QVMovableViews.h"

class QVSmoothingBackPanel : public QVTileBar
{
public:
	// Made as the jack page needs it: no frame, white at 0.1098 as the fill,
	// plain filled style, guide lines on.
	QVSmoothingBackPanel(const CRect& rect, float scale);

	CColor fillColour;
	bool guideLines = true;

	void drawImage(CDrawContext* context) override;

	CBaseObject* newCopy() const override { return new QVSmoothingBackPanel(*this); }
};
