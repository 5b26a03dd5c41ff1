#pragma once
// Two small mixins of QVControl: the calibration look with the edit-gesture
// flag, and the bit precision of wheel and arrow steps.

#include "platform/gui/CView.h"

#include <cstdint>

class QVViewExt
{
public:
	explicit QVViewExt(VSTGUI::CView* owner) : owner(owner) {}
	virtual ~QVViewExt() = default;

	// Marks the owner dirty when the flag changes.
	virtual void setCalibrate(bool flag)
	{
		if (flag == calibrate)
			return;
		calibrate = flag;
		owner->setDirty(true);
	}

	VSTGUI::CView* owner;
	bool calibrate = false;
	// An edit gesture on the owner runs (set on the press that begins it,
	// cleared when it ends).
	bool editing = false;
};

class QVPrecisionExt
{
public:
	// Steps of 1 / (2^bits - 1); 0 switches wheel and arrow stepping off.
	int32_t bits = 0;
};
