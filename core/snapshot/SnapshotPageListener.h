#pragma once
// The snapshot page as the capture and the load see it, apart from the
// capture itself so that the page's header stays free of the image layout.

// What the snapshot page shows after a capture.
inline constexpr const char* kSnapshotSavedText = "Snapshot Saved";
inline constexpr const char* kSnapshotSaveFailedText = "Save failed";

// The snapshot page's side of the capture and the load, set while the page
// exists (null otherwise); called on the GUI thread.
class SnapshotPageListener
{
public:
	virtual ~SnapshotPageListener() = default;
	// A capture ended with its file written (saved) or not: the page empties
	// its list, moves its selection and shows kSnapshotSavedText or
	// kSnapshotSaveFailedText.
	virtual void snapshotWritten(bool saved) = 0;
	// A loaded snapshot did not reach its unit whole (the unit left, or the
	// queue dropped part of it).
	virtual void snapshotTransferFailed() {}
	// A snapshot was refused before anything was sent; `message` says why
	// ("Snapshot not loaded: the file is too short (100 of 860 bytes)").
	virtual void snapshotNotLoaded(const char* message) = 0;
};
void setSnapshotPageListener(SnapshotPageListener* listener);
SnapshotPageListener* snapshotPageListener();
