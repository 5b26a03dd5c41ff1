#pragma once
// A caption-less check box: a small recessed box at the view's left edge
// with a gold tick while on. A click toggles it as any toolkit button; it
// has no press flash.

#include "toolkit/controls/QVButton.h"

class QVCheckBox : public QVButton
{
public:
	QVCheckBox(const CRect& size, IControlListener* listener, long tag, float scale, CColor boxColour,
	           float boxSize, QVTipMan* tipMan, const char* tipTitle, const char* onText,
	           const char* offText);
	~QVCheckBox() override;

	double boxSize;
	CColor boxColour;

	// The box: at the left edge plus s, vertically centred in whole pixels.
	CRect boxRect() const;
	void drawImage(CDrawContext* context) override;
};
