#pragma once
// The snapshot name dialog over the snapshot manager: a name field, a "save"
// (or "rename") and a "cancel" button. It checks the typed name and passes
// on to its listener, the editor, either its OK button (tag 'ok') or its
// cancel button (tag 'cncl'), never the field; the editor saves or renames
// and closes the dialog on a later tick.

#include "core/snapshot/SnapshotFiles.h"
#include "toolkit/views/QVContainer.h"

#include "platform/gui/CTextEdit.h"

#include <string>

class QVNewTextButton;
class QVRoundPanel;
class QVTextEdit;

class ConfirmName : public QVContainer, public VSTGUI::IControlListener, public VSTGUI::ITextEditListener
{
public:
	static constexpr int kSaveMode = 0;
	static constexpr int kRenameMode = 2;
	// A name plus ".oxp" fits the snapshot list's 63 characters.
	static constexpr std::size_t kMaxNameBytes = 59;
	// Never part of a name: they would leave the folder or trouble a file
	// system.
	static constexpr const char* kRefused = "\\/:?\"<>|";

	ConfirmName(CRect rect, float scale, VSTGUI::IControlListener* listener, QVTipMan* tipMan);

	QVRoundPanel* panel = nullptr;
	QVTextEdit* nameField = nullptr;
	QVNewTextButton* okButton = nullptr;
	QVNewTextButton* cancelButton = nullptr;
	bool readyToClose = false;
	// kSaveMode, or kRenameMode set by the editor before the dialog is shown.
	int mode = kSaveMode;
	// In kRenameMode, the file the user chose to rename, set with the mode.
	SnapshotFileChoice renaming;

	// True for a name the dialog passes on: not empty, at most 59 bytes, none
	// of the refused characters.
	static bool isAcceptedName(const std::string& name);

	// The typed name (UTF-8), valid until the field's text changes.
	const char* getFilename() const;
	bool isReadyToClose() const { return readyToClose; }

	void addChildren() override;
	void zeroPointers() override;
	void valueChanged(VSTGUI::CControl* control) override;
	// The end of every entry in the name field, once, whether its text
	// changed or not (the field's own reports come twice for a changed text
	// and not at all for an unchanged one); a quiet close is not one.
	void onTextEditPlatformControlLostFocus(VSTGUI::CTextEdit* field) override;
	// Any focus change among the children: from then on the dialog may close.
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

private:
	void passOn(VSTGUI::CControl* button);
	// Passes on the button when the name is accepted, else gives the field
	// the focus again; true when passed on.
	bool checkName(VSTGUI::CControl* button);
	bool overButton() const;
};
