#pragma once
// The plain grey bar the jack page draws behind its mode buttons.

#include "toolkit/views/QVMovableViews.h"

class QVOpttionButtons : public QVTileBar
{
public:
	using QVTileBar::QVTileBar;

	// The whole rectangle in a flat grey, with no rounding or frame.
	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override { return new QVOpttionButtons(*this); }
};
