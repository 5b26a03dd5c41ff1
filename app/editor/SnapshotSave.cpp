/*
 * Stores the name before starting the capture, which is saved under it; null becomes empty.
 */
#include "app/editor/SnapshotSave.h"

#include "core/snapshot/SnapshotCapture.h"
#include "core/snapshot/SnapshotFiles.h"

#include <cstdio>

void captureSnapshotNamed(const char* name)
{
	std::snprintf(presetSaveFilename, sizeof presetSaveFilename, "%s", name ? name : "");
	beginCapture();
}
