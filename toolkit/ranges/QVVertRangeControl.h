#pragma once
// A vertical range of two ends measured from the bottom, shaded below the
// lower and above the upper end; and the small container that lays one over
// a level meter on a dark inset panel, so the ends sit over the live level.

#include "toolkit/ranges/QVRangeEnds.h"
#include "toolkit/views/QVContainer.h"
#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVTipExt.h"

#include "platform/gui/CButtonState.h"

class QVTipMan;
class QVInsidePanel;
class QVNewMeter;

class QVVertRangeControl : public QVControl, public QVTipExt, public QVRangeEnds
{
public:
	using CButtonState = VSTGUI::CButtonState;
	using CMouseEventResult = VSTGUI::CMouseEventResult;

	QVVertRangeControl(const CRect& rect, IControlListener* listener, long tag, float scale, CColor colour,
	                   QVTipMan* tipMan, const char* onText, const char* offText, const char* unit);
	QVVertRangeControl(const QVVertRangeControl&) = delete;

	using QVExt::owner;

	CColor minBarColor;
	CColor maxBarColor;
	CColor minLineColor;
	CColor lineColor;

	void setRangeMin(float v);
	void setRangeMax(float v);
	void setMin(float v) override;
	void setMax(float v) override;
	void setOverMin(bool on);
	void setOverMax(bool on);
	void setMaxBarColor(CColor colour);
	// The point's distance below the top, as a fraction of the height.
	float getDeltaY(CPoint& where) const;

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override { return nullptr; }

	void drawImage(CDrawContext* context) override;
	CPoint getViewCenter() override;

private:
	void updateTip();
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
