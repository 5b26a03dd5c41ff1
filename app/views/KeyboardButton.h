#pragma once
// One key of the on-screen keyboard: a two-state text button whose caption
// may carry a second line ("Num" over "Lock", "!" over "1").
#include "toolkit/controls/QVTextButton.h"

class KeyboardButton : public QVTextButton
{
public:
	static constexpr int kSecondSize = 16;

	// A second caption of 16 characters or more is cut to 15; null is empty.
	KeyboardButton(const CRect& rect, IControlListener* listener, long tag, const char* caption,
	               const char* second, float scale, CColor offColor, CColor onColor);

	char secondText[kSecondSize] = {};

	// One line centred on the whole key, or the caption in the upper half
	// (moved down by 6 % of the height) over the second in the lower half.
	void drawText(CDrawContext* context, double shift) override;
};
