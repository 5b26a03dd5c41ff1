#pragma once
// A vertical range of two ends measured from the bottom, shaded below the
// lower and above the upper end; and the small container that lays one over
// a level meter on a dark inset panel, so the ends sit over the live level.

#include "toolkit/ranges/QVRangeEnds.h"
#include "toolkit/views/QVContainer.h"

class QVInsidePanel;
class QVNewMeter;

class QVVertRangeControl : public QVRangeEnds
{
public:
	QVVertRangeControl(const CRect& rect, IControlListener* listener, long tag, float scale, CColor colour,
	                   QVTipMan* tipMan, const char* onText, const char* offText, const char* unit);

	CColor minBarColor;
	CColor maxBarColor;
	CColor minLineColor;
	CColor lineColor;

	void setMaxBarColor(CColor colour);

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

	void drawImage(CDrawContext* context) override;
	CPoint getViewCenter() override;

private:
	// Measured up from the bottom.
	float fraction(const CPoint& where) const override;
};

class QVVerticleRangeWithMeter : public QVContainer
{
public:
	// The colour and the three texts are not used: the range control gets
	// its own.
	QVVerticleRangeWithMeter(const CRect& rect, IControlListener* listener, long tag, float scale,
	                         CColor colour, QVTipMan* tipMan, const char* onText, const char* offText,
	                         const char* unit);

	QVInsidePanel* panel = nullptr;
	QVNewMeter* meter = nullptr;
	QVVertRangeControl* range = nullptr;
	long tag;

	void addChildren() override;
	void zeroPointers() override;
	void setCanSee(bool flag) override;
};
