#pragma once
// Page 3, the snapshot manager: the snapshot files of the current unit's
// family as a list, a "New" button that saves the unit's settings as a new
// snapshot, a "Sort By" switch and a message line. The page carries out what
// the list reports: load (through the editor), overwrite and delete (after a
// question), rename (through the name dialog). While it exists it is the
// core's snapshot page: a finished capture empties its list and shows the
// outcome.

#include "core/snapshot/SnapshotFiles.h"
#include "core/snapshot/SnapshotPageListener.h"
#include "toolkit/views/QVContainer.h"

#include <cstdint>
#include <functional>
#include <string>

class PresetList;
class OverlayOwner;
class QVMultiValueSwitch;
class QVNotification;
class QVRoundPanel;
class QVSVG_ButtonAndText;
class SVGPathView;

class PresetManager : public QVContainer, public VSTGUI::IControlListener, public SnapshotPageListener
{
public:
	// `questions` asks the page's questions over the window: it outlives
	// the page (the editor's).
	PresetManager(CRect rect, float scale, VSTGUI::IControlListener* listener, SVGPathView* artwork,
	              QVTipMan* tipMan, OverlayOwner& questions);
	~PresetManager() override;

	// Children, owned by the page.
	PresetList* list = nullptr;
	QVSVG_ButtonAndText* newButton = nullptr;
	QVRoundPanel* panel = nullptr;
	QVNotification* notification = nullptr;
	QVMultiValueSwitch* sortSwitch = nullptr;
	SVGPathView* artworkStore;

	void addChildren() override;
	void zeroPointers() override;
	// From the list (and the question it opened) and the sort switch.
	void valueChanged(VSTGUI::CControl* control) override;

	// What the editor reads and asks of the page (virtual for its tests).
	// The file name of the selected entry, or null when the page has no
	// list, the list is empty or no entry is selected.
	virtual const char* selectedFileName() const;
	// Empties the list so that its next draw reads the folder again.
	virtual void updateList();
	// Shows a message in the message line: at full strength for 2 s while
	// the line can be seen.
	virtual void showNotification(const char* text);
	// The user acted: a failure held in the message line starts fading.
	void releaseNotification();
	// Enables or disables "New"; disabling drops a hover highlight.
	void setSaveEnabled(bool enabled);

	// A capture ended: the list is read again, a saved file moves the
	// family's selection down by one, and the outcome is shown.
	void snapshotWritten(SnapshotSave result) override;
	// A load was refused: the reason in the message line.
	void snapshotNotLoaded(const char* message) override;

	// A capture or a load was cut short: the message in the message line,
	// held there until the user acts.
	void snapshotTransferFailed(const char* message) override;

	// The file the open question or the name dialog is about: the list's
	// selected entry in the folder the list was read from, taken when the
	// user asked, so that the answer acts on it whatever unit is current by
	// then.
	SnapshotFileChoice asked;
	// The unit the page shows, as the editor knows it (the current unit for
	// a page without one), and the unit an overwrite or a new snapshot is
	// for: the one shown when the user asked, whatever unit is current by
	// the answer.
	std::function<SnapshotUnit()> unitShown = &SnapshotUnit::current;
	SnapshotUnit askedUnit;

private:
	// What a capture or a load last said in the message line, whether it is
	// held (a transfer cut short), and when it was said or released: a page
	// that goes before it could be read hands it to the window.
	void sayOfTransfer(const char* message, bool held);
	std::string said;
	bool saidHeld = false;
	std::int64_t saidAt = 0;

	void sortChanged();
	void listReported();
	// Takes the selected entry as `asked`; false when its file is not there.
	bool chooseSelected();
	void ask(int action);
	void deleteSelected();
	void overwriteSelected();
	OverlayOwner& questions;
};
