#pragma once
// Saving the current unit's memory as a snapshot of a typed name. Kept apart
// from the editor's sources, whose mode type differs from the snapshot
// layout's.

// Sets the name of the next capture (cut to its buffer) and asks the current
// unit for its memory, which the core writes as that snapshot.
void captureSnapshotNamed(const char* name);
