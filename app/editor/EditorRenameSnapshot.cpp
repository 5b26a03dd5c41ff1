// The renaming of a snapshot from the name dialog.
#include "app/editor/Editor.h"

#include "app/editor/EditorLog.h"
#include "app/editor/SnapshotRename.h"
#include "app/pages/ConfirmName.h"
#include "app/pages/PresetManager.h"
#include "core/snapshot/SnapshotFiles.h"

void Editor::handleRenameSnapshot()
{
	// The file the dialog was opened for, in its own folder: never the
	// same name in the folder of whatever unit is current now.
	if (ui.nameDialog && !ui.nameDialog->renaming.empty())
	{
		const SnapshotFileChoice& file = ui.nameDialog->renaming;
		const SnapshotRename result =
		    file.stillChosen() ? renameSnapshotFile(file.folder, file.name, ui.nameDialog->getFilename())
		                       : SnapshotRename::failed;
		// A taken name changes nothing and shows nothing.
		if (result == SnapshotRename::failed)
			editorLog("a snapshot could not be renamed:", file.name);
		if (result != SnapshotRename::nameTaken && ui.snapshotPage)
		{
			ui.snapshotPage->updateList();
			ui.snapshotPage->showNotification(result == SnapshotRename::renamed ? "Snapshot Renamed"
			                                                                    : "Rename failed");
		}
	}
	if (ui.nameDialog)
		ui.nameDialog->mode = 0;
}
