#pragma once
// The OK/Cancel question: a dark layer over the whole window with a black
// band holding a one-line message, an "OK" and a "Cancel" button. It blocks
// nothing: it records the answer in `result` (0 OK, 1 Cancel) and hands it
// once to `onAnswer`, which its owner sets; it never calls a control or a
// listener of the view that asked, which may be gone by the answer. The
// owner has the box removed afterwards; the box never removes itself.

#include "toolkit/views/QVContainer.h"

#include "platform/gui/CControl.h"

#include <functional>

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

	// The answer (true for OK), called once; cleared by `refuse`.
	std::function<void(bool ok)> onAnswer;
	QVTextLabel* label = nullptr;
	QVTextButton* okButton = nullptr;
	QVTextButton* cancelButton = nullptr;
	QVRoundPanel* panel = nullptr;
	int result = kResultOK;

	// The message (after the box was added to the frame).
	void setMessage(const char* text);

	// Its owner closed it unanswered: the buttons take no more clicks and
	// nothing is called.
	void refuse();

	void addChildren() override;
	void zeroPointers() override;
	// From the two buttons. An OK report whose value is below 0.5 (the
	// press was dragged off the button) is no answer.
	void valueChanged(VSTGUI::CControl* control) override;
};
