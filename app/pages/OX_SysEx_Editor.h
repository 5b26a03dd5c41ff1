#pragma once
// The SysEx editor of an output's slot, in the lower part of the page area:
// a hex field that formats, counts and marks what is typed, and that checks
// a message when Return or "save" commits it. A valid message goes to the
// listener (the editor) as the field (tag 'sxe') with the bytes in
// sysexBytes and sysexLength; "cancel" goes as itself (tag 'sysc').

#include "app/views/OX_SysEx_Ext.h"
#include "core/link/BoundUnit.h"

#include "toolkit/views/QVContainer.h"

#include "platform/gui/CTextEdit.h"

class OX_SysEx_TextEdit;
class QVBeautyButton;
class QVMultiLineTextLabel;
class QVRoundPanel;
class QVTextLabel;

class OX_SysEx_Editor : public QVContainer,
                        public VSTGUI::IControlListener,
                        public OX_SysEx_Ext,
                        public VSTGUI::ITextEditListener
{
public:
	static constexpr const char* kHelpText =
	    "Enter hexidecimal values with or without a leading F0 and trailng "
	    "F7.\nUse D0 to insert 7bit value or D1 to insert 14bit value.";

	OX_SysEx_Editor(const CRect& rect, float scale, VSTGUI::IControlListener* listener, QVTipMan* tipMan);
	~OX_SysEx_Editor() override;

	OX_SysEx_TextEdit* textField = nullptr;
	QVRoundPanel* framePanel = nullptr;
	QVTextLabel* errorLabel = nullptr;
	QVBeautyButton* saveButton = nullptr;
	QVBeautyButton* cancelButton = nullptr;
	QVTextLabel* counterLabel = nullptr;
	QVMultiLineTextLabel* helpLabel = nullptr;
	// The button (0 to 2) whose slot is edited, and the slot sent to the unit.
	int32_t slot = 0;
	int32_t unitSlot = 0;
	// The unit and jack whose slot is edited, as the page showed them when
	// the slot was loaded: the saved message reaches only them.
	BoundUnit unit;
	int32_t jack = 0;
	// The text changed since the last setSysEx.
	bool edited = false;

	void addChildren() override;
	void zeroPointers() override;
	// Loads a slot's message into the field; clears `edited`.
	void setSysEx(const unsigned char* bytes, unsigned long length);

	void onTextEditPlatformControlTookFocus(VSTGUI::CTextEdit*) override {}
	void onTextEditPlatformControlLostFocus(VSTGUI::CTextEdit*) override {}
	void onTextEditPlatformControlTextChanged(VSTGUI::CTextEdit* field) override;
	void valueChanged(VSTGUI::CControl* control) override;

	// The message of a field's text checked against the slot's rules; on
	// success the bytes are stored and the answer is null, else it is the
	// error line.
	const char* check(const char* fieldText);
	// The counter line of a formatted text.
	static void counterText(const char* text, char* out, std::size_t size);
	// The field's text of the stored message: a blank after every pair.
	void spacedText(char* out, std::size_t size) const;

	// Shows a message in the error line in place of the counter.
	void showError(const char* message);

private:
	char errorText[64] = {};
	void showCount(const char* text);
};
