#pragma once
// The older numeric field: a caption, a value box with a number between a
// minimum and a maximum, and drawn up and down arrows. The number changes
// by dragging the box vertically (finer with Shift), by clicking an arrow or
// by typing after a double click. Its value is normalised to 0..1; the
// number shown is minimum + value x (maximum - minimum).
#include "toolkit/editing/QVTextEdit.h"
#include "toolkit/views/QVLabel.h"
#include "toolkit/views/QVMeterTimer.h"
#include "toolkit/views/QVVerticalDrag.h"

// The field's palette; entry 1 (orange) is the font colour after typing.
struct dspTriggerColors
{
	static constexpr int kCount = 15;
	VSTGUI::CColor colors[kCount] = {{255, 255, 255, 255}, {232, 152, 9, 255},   {255, 195, 90, 255},
	                                 {189, 255, 65, 255},  {211, 255, 184, 255}, {86, 81, 74, 255},
	                                 {0, 0, 0, 0},         {73, 50, 0, 123},     {153, 153, 153, 151},
	                                 {255, 255, 255, 151}, {19, 8, 0, 255},      {19, 8, 0, 255},
	                                 {28, 102, 145, 255},  {125, 192, 230, 255}, {255, 255, 255, 255}};
};

class QVNumericTextEdit : public QVTextEdit, public QVLabel, public QVMeterTimer, public dspTriggerColors
{
public:
	QVNumericTextEdit(const CRect& rect, IControlListener* listener, long tag, float minimum, float maximum,
	                  int decimals, const char* caption, float scale, int fontSize, float boxWidth,
	                  float captionGap, CColor captionColor, CColor boxColor, CColor textColor);

	bool useLabelFont = true;
	float minimum;
	float maximum;
	int32_t decimals;
	bool pressed = false;
	QVVerticalDrag drag;
	bool hovered = false;
	bool inputEnabled = true;
	bool overUp = false;
	bool overDown = false;
	bool focusDropped = false;
	char caption[64] = {};
	CRect upArrowRect;
	CRect downArrowRect;
	float captionWidth = 0.f;
	float boxWidth;
	float captionGap;
	int32_t textSize;
	bool arrowsOn = true;
	VSTGUI::SharedPointer<VSTGUI::CFontDesc> captionFont;
	CColor captionColor;
	CColor boxColor;
	CColor textColor;
	int32_t layout = 5;

	void setValue(float v) override;
	void setTextVal(float v);
	void setTextVal(int n);
	// Reads a typed number into the value; unreadable text counts as 0.
	void setText(const char* typed);
	using QVTextEdit::setText;

	// Where things lie for the current size, caption width and layout.
	struct Layout
	{
		CRect up, down, box, caption, number, mouse;
	};
	Layout computeLayout() const;

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override;
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseUp(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseMoved(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseExited(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	int32_t onKeyDown(VSTGUI::VstKeyCode& key) override;
	void takeFocus() override {}
	CRect platformGetSize() const override;
	void drawImage(CDrawContext* context) override;
	void afterResize() override;
	void afterFinishedEditing() override;
	virtual void afterAttached() override;

private:
	void setFlag(bool& flag, bool value);
};
