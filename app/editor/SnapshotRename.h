#pragma once
// Giving a snapshot file a new name inside its folder. A name that is taken
// is never replaced, also when its file appears between the test and the
// rename, and a path that would not fit its buffer fails instead of being
// cut to another name.

enum class SnapshotRename
{
	renamed,   // the file has its new name
	nameTaken, // a file of the new name exists: nothing changed
	failed,    // nothing changed: no such file, a name that cannot be used, or a file-system error
};

// folder/oldName becomes folder/newName + ".oxp" (unless newName ends with
// it). Both paths must fit 260 bytes; newName must stay inside the folder.
SnapshotRename renameSnapshotFile(const char* folder, const char* oldName, const char* newName);

// rename(2) that never replaces an existing `to`: false with errno EEXIST
// then, and false with errno set on any other failure.
bool renameNoReplace(const char* from, const char* to);
