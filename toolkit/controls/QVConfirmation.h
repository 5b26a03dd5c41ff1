#pragma once
// The OK/Cancel question: a dark layer over the whole window with a black
// band holding a one-line message, an "OK" and a "Cancel" button. It blocks
// nothing: it records the answer in `result` (0 OK, 1 Cancel) and calls its
// creator back with the control that started the question, whose handler
// then reads the answer. The creator has the box removed afterwards; the
// box never removes itself.

#include "toolkit/views/QVContainer.h"

#include "platform/gui/CControl.h"

class QVRoundPanel;
class QVTextButton;
class QVTextLabel;

class QVConfirmation : public QVContainer, public VSTGUI::IControlListener
{
public:
	static constexpr int kResultOK = 0;
	static constexpr int kResultCancel = 1;

	// Covers rect (the whole window); black at alpha 0.9 behind the band.
	QVConfirmation(const CRect& rect, float scale);
	~QVConfirmation() override;

	VSTGUI::IControlListener* returnListener = nullptr;
	VSTGUI::CControl* returnControl = nullptr;
	QVTextLabel* label = nullptr;
	QVTextButton* okButton = nullptr;
	QVTextButton* cancelButton = nullptr;
	QVRoundPanel* panel = nullptr;
	int result = kResultOK;
	bool reportCancel = true;

	// The message (after the box was added to the frame).
	void setMessage(const char* text);

	void addChildren() override;
	void zeroPointers() override;
	// From the two buttons. An OK report whose value is below 0.5 (the
	// press was dragged off the button) is no answer.
	void valueChanged(VSTGUI::CControl* control) override;
};
