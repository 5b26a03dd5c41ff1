#pragma once
// The snapshot page as the capture and the load see it, apart from the
// capture itself so that the page's header stays free of the image layout.

// How a capture ended, and what the snapshot page then shows.
enum class SnapshotSave
{
	Saved,             // "Snapshot Saved"
	Failed,            // "Save failed"
	FolderNotWritable, // "Save failed: the folder cannot be written"
};
inline constexpr const char* kSnapshotSavedText = "Snapshot Saved";
inline constexpr const char* kSnapshotSaveFailedText = "Save failed";
inline constexpr const char* kSnapshotFolderNotWritableText = "Save failed: the folder cannot be written";
const char* snapshotSaveText(SnapshotSave result);

// The snapshot page's side of the capture and the load, set while the page
// exists (null otherwise); called on the GUI thread.
class SnapshotPageListener
{
public:
	virtual ~SnapshotPageListener() = default;
	// A capture ended with its file written or not: the page empties its
	// list, moves its selection when saved and shows snapshotSaveText(result).
	virtual void snapshotWritten(SnapshotSave result) = 0;
	// A loaded snapshot did not reach its unit whole (the unit left, or the
	// queue dropped part of it).
	virtual void snapshotTransferFailed() {}
	// A snapshot was refused before anything was sent; `message` says why
	// ("Snapshot not loaded: the file is too short (100 of 860 bytes)").
	virtual void snapshotNotLoaded(const char* message) = 0;
};
void setSnapshotPageListener(SnapshotPageListener* listener);
SnapshotPageListener* snapshotPageListener();
