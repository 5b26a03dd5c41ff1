#pragma once
// Turns pointer movement along a control's height or width into a value
// between minValue and maxValue, inside the travel fractions of the
// control's extent. It has no view: its owner forwards its mouse events and
// draws the handle. Every drag is one host edit gesture.

#include "platform/gui/CButtonState.h"
#include "platform/gui/CPoint.h"
#include "platform/gui/GuiTypes.h"

#include <cstdint>

class QVControl;

class QVNewSliderExt
{
public:
	using CPoint = VSTGUI::CPoint;
	using CButtonState = VSTGUI::CButtonState;
	using CMouseEventResult = VSTGUI::CMouseEventResult;

	virtual ~QVNewSliderExt() = default;

	virtual CMouseEventResult onMouseDownSlider(CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseUpSlider(CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseExitedSlider(CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseEnteredSlider(CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseMovedSlider(CPoint& where, const CButtonState& buttons);
	// The press taken away (the window ended the drag): the drag ends
	// without a further value.
	void cancelSliderDrag() { closeEdit(); }

	int32_t orientation = 0; // 0 vertical, else horizontal
	float travelStart = 0;
	float travelEnd = 1;
	double grabOffset = -1;
	float value = 0;
	float lastValue = 0;
	float defaultValue = 0;
	bool inverted = false;
	QVControl* owner = nullptr;
	CPoint pressPoint;
	float maxValue = 1;
	float minValue = 0;

	// Where the handle of value v lies along the axis, in the owner's
	// parent coordinates.
	double handlePosition(float v) const;

private:
	double extent() const;
	// The pointer's distance from the start edge.
	double distance(const CPoint& where) const;
	void openEdit();
	void closeEdit();
};
