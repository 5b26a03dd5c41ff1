#pragma once
// A button that steps through up to eight named states: each click shows
// the next one (wrapping to the first), reports state / 255 as the value
// and shows the state's name in the tooltip. The wheel steps the shown
// state only.

#include "toolkit/controls/QVButton.h"
#include "toolkit/views/QVFontExt.h"

class QVMultiValueSwitch : public QVButton, public QVFontExt
{
public:
	static constexpr int kMaxStates = 8;
	static constexpr int kLabelSize = 32;
	static constexpr int kNameSize = 64;

	// The button part as every creator builds it (no state texts), font
	// "Arial" 9, no state, no wrap limit, dots shown.
	QVMultiValueSwitch(const CRect& rect, IControlListener* listener, long tag, const char* tipTitle,
	                   float scale, QVTipMan* tipMan);

	int currentState = -1;
	char labels[kMaxStates][kLabelSize] = {};
	char names[kMaxStates][kNameSize] = {};
	int stateCount = 0;
	int wrapLimit = -1;
	bool hoverLook = false;
	bool showDots = true;

	// Adds the next state (label and tooltip name, each cut to its buffer)
	// and selects it. False, and nothing changes, once eight states exist.
	bool addState(const char* label, const char* name);
	// Clamped to the states; neither changes the value nor reports.
	void setSelected(int index);
	int getSelected() const { return currentState; }

	void increment(float) override;
	void decrement(float) override;
	void setupFont() override { QVFontExt::setupFont(); }
	void drawView(CDrawContext* context, CRect rect) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;

protected:
	// Makes the state current (when it differs) with its name as tooltip text.
	void showState(int index);
};
