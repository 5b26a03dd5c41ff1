#pragma once
// The vertical drag of the numeric fields and the slider: the value follows
// the pointer's vertical travel from an anchor, coarse or, while Shift is
// held, fine. Switching between the two re-anchors at the last value, so the
// value never jumps.

#include "platform/gui/CPoint.h"

#include <algorithm>

struct QVVerticalDrag
{
	VSTGUI::CPoint anchorPoint;
	float anchorValue = 0.f;
	// The last value the drag gave; a change of speed continues from it.
	float lastValue = 0.f;
	bool fine = false;

	// Anchors the drag at the pointer and the value.
	void anchor(const VSTGUI::CPoint& where, float value)
	{
		anchorPoint = where;
		anchorValue = lastValue = value;
	}

	// When Shift no longer matches the drag's speed: takes the other speed,
	// re-anchors at the pointer and the last value and answers true (the
	// caller shows the last value again and takes no step for this move).
	bool switchSpeed(const VSTGUI::CPoint& where, bool shift)
	{
		if (shift == fine)
			return false;
		fine = shift;
		anchor(where, lastValue);
		return true;
	}

	// switchSpeed for a control: on a switch the control shows the last value
	// again and tells its listener.
	template <class Control>
	bool switchSpeed(Control& control, const VSTGUI::CPoint& where, bool shift)
	{
		if (!switchSpeed(where, shift))
			return false;
		control.setValue(lastValue);
		control.valueChanged();
		return true;
	}

	// The pointer's travel below the anchor in pixels, divided by fineDivisor
	// in a fine drag.
	double travel(const VSTGUI::CPoint& where, double fineDivisor) const
	{
		const double d = where.y - anchorPoint.y;
		return fine ? d / fineDivisor : d;
	}

	// The anchor value less change, within lo..hi.
	float valueAfter(double change, float lo, float hi) const
	{
		return std::clamp(static_cast<float>(anchorValue - change), lo, hi);
	}
};
