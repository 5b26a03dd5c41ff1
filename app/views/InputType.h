#pragma once
// The two-state button of an output column that tells whether the switch
// on the output is momentary (value 1, a push-button cap) or latching
// (value 0, a lever). It draws no caption; its tooltip names the state.

#include "toolkit/controls/QVButton.h"
#include "toolkit/views/QVFontExt.h"
#include "toolkit/views/QVLabel.h"

class InputType : public QVButton, public QVFontExt, public QVLabel
{
public:
	// The QVButton arguments; the flash runs the lamps' stepped curve.
	InputType(const CRect& rect, IControlListener* listener, long tag, CBitmap* bitmap, const char* tipTitle,
	          float scale, QVTipMan* tipMan, const char* onText, const char* offText);

	// Width of the symbol in design pixels.
	float switchSize = 12.0f;
	bool glass = false;
	// 0 basic panel, 1 hover-button face, anything else no face.
	int panelStyle = 1;

	// A copy with every setting, text, colour and the value; it makes its
	// own flash timer and font.
	CBaseObject* newCopy() const override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	// The plain control value: the precise value is left alone.
	void setValue(float v) override;
	void setupFont() override;
	void drawImage(CDrawContext* context) override;
	void drawSwitch(CDrawContext* context);
};
