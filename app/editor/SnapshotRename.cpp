/*
 * Renames a snapshot inside its folder without overwriting another file. Both paths are composed
 * and checked before the disk is touched, and the final step itself refuses an existing target.
 */
#include "app/editor/SnapshotRename.h"

#include "core/services/QV_Paths.h"
#include "core/snapshot/SnapshotFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool renameNoReplace(const char* from, const char* to)
{
	if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
		return true;
	if (errno != EINVAL && errno != ENOSYS)
		return false;
	// A file system without the flag: link fails on an existing name too.
	if (link(from, to) != 0)
		return false;
	if (unlink(from) != 0)
	{
		// The new name is taken back so the file keeps only its old one; errno is saved because
		// this second unlink may change it.
		const int error = errno;
		unlink(to);
		errno = error;
		return false;
	}
	return true;
}

SnapshotRename renameSnapshotFile(const char* folder, const char* oldName, const char* newName)
{
	char from[kSnapshotPathSize];
	char to[kSnapshotPathSize];
	if (!oldName || !isPlainSnapshotName(oldName) ||
	    !QV_Paths::composePath(from, sizeof from, folder, oldName) || !newName ||
	    !composeSnapshotFilePath(to, sizeof to, folder, newName))
		return SnapshotRename::failed;
	struct stat st
	{};
	// This test only tells nameTaken from failed; a file that appears after it makes the rename
	// fail.
	if (stat(to, &st) == 0)
		return SnapshotRename::nameTaken;
	return renameNoReplace(from, to) ? SnapshotRename::renamed : SnapshotRename::failed;
}
