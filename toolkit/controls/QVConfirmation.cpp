/*
 * Builds the question box and turns the reports of its two buttons into one answer. addChildren
 * creates the band, label and buttons with the box itself as their listener, so each press arrives
 * in valueChanged, which records the result and then hands it to onAnswer. The label and buttons
 * are null until addChildren has run, so setMessage and refuse have no effect on them before that.
 */
#include "toolkit/controls/QVConfirmation.h"

#include "toolkit/controls/QVButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/views/QVPanels.h"
#include "toolkit/views/QVTextLabel.h"

#include <utility>

using namespace VSTGUI;

namespace {

const CColor kBlack(0, 0, 0, 255);
const CColor kWhite(255, 255, 255, 255);

} // namespace

QVConfirmation::QVConfirmation(const CRect& rect, float scale) : QVContainer(rect, scale, nullptr, nullptr)
{
	setBackgroundColor(alpha(kBlack, 0.9));
}

QVConfirmation::~QVConfirmation() = default;

void QVConfirmation::setMessage(const char* text)
{
	if (label)
		label->setText(text, true);
}

void QVConfirmation::refuse()
{
	// Dropping the callback as well as disabling the buttons means that a report still on its way
	// finds nothing to call.
	onAnswer = nullptr;
	for (QVTextButton* button : {okButton, cancelButton})
		if (button)
			button->setMouseEnabled(false);
}

void QVConfirmation::zeroPointers()
{
	// Only the pointers are cleared here; nothing is deleted. The null tests in the other methods
	// rely on this.
	label = nullptr;
	okButton = nullptr;
	cancelButton = nullptr;
	panel = nullptr;
}

void QVConfirmation::addChildren()
{
	const CRect r(0, 0, getWidth(), getHeight());
	const CRect top = getSmallerRect(r, 1, 0.5, 0);
	const CRect bottom = getSmallerRect(r, 1, 0.5, 10);
	const CRect band = getSmallerRect(r, 1, 0.3, 3);
	const CRect message = getSmallerRect(top, 1, 0.2, 10);
	const CRect left = getSmallerRect(bottom, 0.5, 1, 0);
	const CRect right = getSmallerRect(bottom, 0.5, 1, 11);
	// Each button is cut from its half in two steps. In a 1000 x 600 box a bottom half is 500 x
	// 300, the cell 150 x 60 and the button 135 x 60.
	const CRect okRect = getSmallerRect(getSmallerRect(left, 0.3, 0.2, 11), 0.9, 1, 3);
	const CRect cancelRect = getSmallerRect(getSmallerRect(right, 0.3, 0.2, 0), 0.9, 1, 3);
	const float s = getScaler();

	// Added first, so that the label and buttons are drawn on top of it.
	panel = new QVRoundPanel(band, kBlack, kBlack, 0, 0, s);
	addView(panel);
	label = new QVTextLabel(message, "No Message", 12, s, true, kWhite);
	addView(label);

	const auto makeButton = [&](const CRect& rect, int32_t tag, const char* caption, CColor colour) {
		auto* button = new QVTextButton(rect, this, tag, caption, s, kWhite, alpha(colour, 0.3), colour, 10,
		                                nullptr, nullptr, nullptr, nullptr, 0);
		button->flashColor = cb(button->textColor, kWhite, 0.1);
		button->endEventAfterReport = true;
		// The creator's handler may remove the box while a button reports.
		button->stopAfterReport = true;
		addView(button);
		return button;
	};
	okButton = makeButton(okRect, fourCC("ok"), "OK", CColor(0, 255, 0, 255));
	okButton->reportOnMouseUp = true;
	cancelButton = makeButton(cancelRect, fourCC("cncl"), "Cancel", CColor(255, 255, 0, 255));
}

void QVConfirmation::valueChanged(CControl* control)
{
	// A sender other than the OK button, null included, counts as Cancel.
	if (control && control == okButton)
	{
		// A press dragged off OK reports value 0 on release: no answer, so
		// a reset or deletion is never confirmed by an aborted click.
		if (okButton->getValue() < 0.5f)
			return;
		// The other button is disabled before anything is called, so it cannot give a second
		// answer.
		if (cancelButton && cancelButton->getMouseEnabled())
			cancelButton->setMouseEnabled(false);
		result = kResultOK;
		if (listener && okButton)
			listener->valueChanged(okButton);
	}
	else
	{
		if (okButton && okButton->getMouseEnabled())
			okButton->setMouseEnabled(false);
		result = kResultCancel;
		if (listener && cancelButton)
			listener->valueChanged(cancelButton);
	}
	// Taken before the call: the owner's handler may close the box.
	if (auto answer = std::exchange(onAnswer, nullptr))
		answer(result == kResultOK);
}
