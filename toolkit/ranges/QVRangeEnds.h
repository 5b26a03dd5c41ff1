#pragma once
// The state both range controls share: the two ends of the range inside
// 0..1, which end the pointer is over (never both) and the drag in progress.
// Each change answers whether anything changed, so the control redraws only
// then.

class QVRangeEnds
{
public:
	float rangeMin = 0.25f;
	float rangeMax = 0.75f;
	bool dragging = false;
	bool overMin = false;
	bool overMax = false;
	float grabOffset = 0;

	float getRangeMin() const { return rangeMin; }
	float getRangeMax() const { return rangeMax; }

protected:
	static bool changeEnd(float& end, float v)
	{
		if (v == end)
			return false;
		end = v;
		return true;
	}

	// Hovering one end leaves the other.
	static bool changeOver(bool& over, bool& other, bool on)
	{
		if (on == over)
			return false;
		over = on;
		if (on)
			other = false;
		return true;
	}
};
