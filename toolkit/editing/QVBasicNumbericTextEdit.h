#pragma once
// The toolkit's numeric field: a click-to-type text field whose text is a
// normalised control value (0..1) shown as a number of a range, as "ALL" or
// "off" at the ends, or as a note name. The value changes by a vertical
// drag (finer with Shift), by the wheel or by typing after a double click;
// every change is reported to the listener. Its owner may light a glow
// behind the number (the meter timer) to show live activity.
#include "toolkit/editing/QVNumericTextEditData.h"
#include "toolkit/editing/QVTextEdit.h"
#include "toolkit/views/QVLabel.h"
#include "toolkit/views/QVMeterTimer.h"
#include "toolkit/views/QVTipExt.h"
#include "toolkit/views/QVVerticalDrag.h"
#include "toolkit/views/QVViewExt.h"

#include <string>
#include <vector>

class QVTipMan;
class QV_Help_View;

class QVBasicNumbericTextEdit : public QVTextEdit,
                                public QVNumericTextEditData,
                                public QVLabel,
                                public QVMeterTimer,
                                public QVTipExt,
                                public QVViewExt,
                                public QVPrecisionExt
{
public:
	using QVExt::owner;
	using QVNumericTextEditData::max;
	using QVNumericTextEditData::min;
	using QVViewExt::editing;

	QVBasicNumbericTextEdit(const CRect& rect, IControlListener* listener, long tag, float min, float max,
	                        int decimals, const char* unit, float scaler, int fontSize, float boxWidth,
	                        CColor backColor, CColor frameColor, QVTipMan* tipMan, QV_Help_View* helpView);
	~QVBasicNumbericTextEdit() override;

	QVVerticalDrag drag;
	CPoint lastPressPoint;
	bool dragMoved = false;
	float boxWidth;
	VSTGUI::SharedPointer<VSTGUI::CGraphicsPath> meterPath;
	CColor meterLowColor{255, 255, 0, 255};
	CColor meterHighColor{255, 0, 0, 255};
	// Set where something stands right beside the field (a compound
	// editor's step arrows): the font shrinks until the widest text the field
	// can show fits inside the field with a margin on each side.
	bool fitToField = false;

	// Value model.
	float getDisplayValue(float x) const;
	void setTextVal(float x);
	void setNote(float x);
	// The texts setTextVal and setNote show for x, without setting them.
	std::string valueText(float x) const;
	static std::string noteName(int note);
	// The texts the field can show at the ends of its range, its words and
	// an override: the widest text it can show is among them.
	std::vector<std::string> extremeTexts() const;
	void setValue(float x) override;
	// Reads typed text into the value; never keeps the raw text.
	void setText(const char* typed);
	using QVTextEdit::setText;
	// n / 127 of a note name, or -1 after reporting invalid input.
	float note2float(const char* name);
	void handleInvalidInput();
	void setMin(float m) override;
	void setMax(float m) override;
	void setPrecision(uint8_t precision) override;
	// Steps across the range (S) and the unit step u = 1 / (trunc(S) x (decimals + 1)).
	float stepCountValue() const;
	float unitStep() const;
	// One wheel or arrow step: 1 / 2^(bits - 1), or the unit step without bits.
	float stepSize() const;
	// The value one step up (direction 1) or down (-1), inside the control bounds.
	float steppedValue(int direction) const;

	// The colour rule: inactive, calibration, hover, normal (dim at "off").
	void applyColourRule();
	CRect textBox() const;
	CRect textRect() const;
	void drawText(CDrawContext* context, const char* text);
	// The font size that fits the widest text between the margins (the
	// current size when it fits, or without fitToField).
	double fittedFontSize(CDrawContext* context) const;
	void drawMeter(CDrawContext* context, float value);

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override;
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseUp(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseMoved(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	// The press taken away: a drag ends at the value it reached, without a
	// further report.
	VSTGUI::CMouseEventResult onMouseCancel() override;
	VSTGUI::CMouseEventResult onMouseEntered(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseExited(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	bool onWheel(const CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
	             const VSTGUI::CButtonState& buttons) override;
	int32_t onKeyDown(VSTGUI::VstKeyCode& key) override;
	void takeFocus() override {}
	CRect platformGetSize() const override;
	void drawImage(CDrawContext* context) override;
	void afterResize() override;
	void afterFinishedEditing() override;

private:
	void endEditGesture();
};
