#pragma once
// The value model's data of the numeric field: the range of the shown
// number, its flags, the special words and the text colours by state.
#include "platform/gui/CColor.h"
#include "platform/gui/CView.h"

class QVNumericTextEditData
{
public:
	explicit QVNumericTextEditData(VSTGUI::CView* owner) : owner(owner) {}

	// Steps across the range; -1 derives them from the range.
	float stepCount = -1.f;
	VSTGUI::CColor normalColor;
	VSTGUI::CColor overColor{255, 255, 255, 255};
	VSTGUI::CColor inactiveColor;
	bool allowMax = false;
	bool allowOff = false;
	bool usePower = false;
	bool invert = false;
	bool noteMode = false;
	bool dragByRange = true;
	bool needFocus = true;
	float exponent = 1.0f;
	int boxMode = 1;
	float min = 0.f;
	float max = 1.f;
	int decimals = 0;
	char unit[64] = {};
	char maxText[8] = "ALL";
	char minText[8] = "off";
	// Drawn instead of the value while not empty.
	char overrideText[16] = {};
	VSTGUI::CView* owner;

	void setNormalColor(VSTGUI::CColor colour) { setColour(normalColor, colour); }
	void setOverColor(VSTGUI::CColor colour) { setColour(overColor, colour); }

private:
	void setColour(VSTGUI::CColor& field, VSTGUI::CColor colour)
	{
		if (field == colour)
			return;
		field = colour;
		owner->setDirty(true);
	}
};
