#pragma once
// A stacked numeric editor with a level meter under the field instead of
// step arrows: caption on top, the field below it, the whole box routed to
// the field. The meter follows the field's value; at "off" the caption and
// the meter go inactive. Children are rebuilt after every toolkit size
// change, so child pointers hold only between two rebuilds.
#include "toolkit/views/QVContainer.h"

class QVBasicMeter;
class QVBasicNumbericTextEdit;
class QVTextLabel;

class QVStackedNumericTextEditNoArrows : public QVContainer, public VSTGUI::IControlListener
{
public:
	using IControlListener = VSTGUI::IControlListener;
	using QVContainer::listener;
	using QVContainer::tipMan;

	QVStackedNumericTextEditNoArrows(const CRect& rect, float scaler, VSTGUI::IControlListener* owner);

	QVBasicNumbericTextEdit* field = nullptr;
	QVBasicMeter* meter = nullptr;
	QVTextLabel* titleLabel = nullptr;
	float fontSize = 12.f;
	char titleText[128] = "Channel";
	float min = 1.f;
	float max = 16.f;
	int decimals = 0;
	long tag = 0;

	// Bounded copy of the caption.
	void setTitleText(const char* text);
	// Shows a value given by the owner; reports nothing. It enables or
	// disables the caption, while the user's changes dim it, so a caption
	// dimmed by the user stays inactive until the user lifts it.
	void setValue(float v);

	void addChildren() override;
	void valueChanged(VSTGUI::CControl* control) override;
	void setCanSee(bool flag) override;
	void zeroPointers() override;
};
