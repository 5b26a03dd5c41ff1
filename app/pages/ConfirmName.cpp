/*
 * Takes a typed snapshot name and reports one of two buttons to the listener. An entry can end in
 * the field, by Return or by losing focus, or on a button; the focus handler leaves button presses
 * to valueChanged so that they are not answered twice. Both routes to OK go through checkName,
 * which keeps the user in the field until the name is accepted.
 */
#include "app/pages/ConfirmName.h"

#include "app/views/ControlTagsShared.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/editing/QVTextEdit.h"
#include "toolkit/views/QVPanels.h"

#include <cstring>

using namespace VSTGUI;

ConfirmName::ConfirmName(CRect rect, float scale, VSTGUI::IControlListener* listener, QVTipMan* tipMan)
    : QVContainer(rect, scale, listener, tipMan)
{
	setBackgroundColor(cb(kGreyCColor, kBlackCColor, 0.35));
}

// The limit counts bytes, not letters: a two-byte UTF-8 letter uses two of the 59.
bool ConfirmName::isAcceptedName(const std::string& name)
{
	return !name.empty() && name.size() <= kMaxNameBytes && name.find_first_of(kRefused) == std::string::npos;
}

const char* ConfirmName::getFilename() const { return nameField ? nameField->getText().data() : ""; }

// With these null, valueChanged returns early and getFilename gives an empty string.
void ConfirmName::zeroPointers()
{
	panel = nullptr;
	nameField = nullptr;
	okButton = nullptr;
	cancelButton = nullptr;
}

void ConfirmName::addChildren()
{
	const float s = getScaler();
	const CRect inner = getSmallerRect(CRect(0, 0, getWidth(), getHeight()), 0.99, 0.9, 3);
	const CColor light = cb(kWhiteCColor, kBlackCColor, 0.1);

	const CRect panelRect = getSmallerRect(inner, 0.4, 1, 4);
	panel = new QVRoundPanel(panelRect, light, light, 0, 2, s);
	addView(panel);

	CRect fieldRect = panelRect;
	fieldRect.inset(5 * s, 1 * s);
	nameField = new QVTextEdit(fieldRect, this, ControlTag::kNameField, s, 12);
	nameField->setBackColor(light);
	nameField->setFrameColor(light);
	nameField->setFontColor(kBlackCColor);
	nameField->registerTextEditListener(this);
	addView(nameField);

	const CRect buttons = getSmallerRect(inner, 0.6, 1, 5);
	const auto makeButton = [&](CRect r, int32_t tag, const char* caption, CColor overlay) {
		auto* button = new QVNewTextButton(r, this, tag, caption, s);
		button->setOverlayColor(overlay);
		button->fontSize = 11;
		addView(button);
		return button;
	};
	const CRect okRect = getSmallerRect(buttons, 0.2, 1, 4, false, 0, 0.05);
	// The caption is chosen once, here, so mode has to be set before the children are added.
	okButton = makeButton(okRect, ControlTag::kNameOk, mode == kRenameMode ? "rename" : "save",
	                      CColor(0, 255, 0, 255));
	cancelButton = makeButton(getSmallerRect(buttons, 0.2, 1, 5), ControlTag::kNameCancel, "cancel",
	                          CColor(255, 255, 0, 255));

	nameField->takeFocus();
}

void ConfirmName::passOn(CControl* button)
{
	if (listener && button)
		listener->valueChanged(button);
}

bool ConfirmName::overButton() const
{
	// A press on either button ends the entry first; the button's own report
	// follows.
	return (okButton && okButton->mouseOver) || (cancelButton && cancelButton->mouseOver);
}

bool ConfirmName::checkName(CControl* button)
{
	if (!isAcceptedName(getFilename()))
	{
		nameField->takeFocus();
		return false;
	}
	passOn(button);
	return true;
}

// The field also reports here, being created with this dialog as its listener; its reports match
// neither button and have no effect.
void ConfirmName::valueChanged(CControl* control)
{
	if (!control || !nameField)
		return;
	if (control == cancelButton)
	{
		// Quietly: the field's own end would cancel a second time.
		nameField->skipNextFocusLoss = true;
		nameField->looseFocus();
		nameField->skipNextFocusLoss = false;
		passOn(cancelButton);
	}
	else if (control == okButton)
		checkName(okButton);
}

void ConfirmName::onTextEditPlatformControlLostFocus(CTextEdit* field)
{
	if (field != nameField || !nameField->getListener())
		return;
	// Return is tested first, so it submits the name even when the pointer rests on cancel.
	// Otherwise losing focus cancels, except over a button or while the field is resizing.
	if (nameField->bWasReturnPressed)
		checkName(okButton);
	else if (!overButton() && !nameField->resizing)
		passOn(cancelButton);
}

CMessageResult ConfirmName::notify(CBaseObject* sender, IdStringPtr message)
{
	// Nothing in this class clears the flag again, and the message counts as handled whatever the
	// base class answers.
	readyToClose = true;
	QVContainer::notify(sender, message);
	return kMessageNotified;
}
