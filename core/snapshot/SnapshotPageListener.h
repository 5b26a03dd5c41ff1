#pragma once
// The snapshot page as the capture and the load see it, apart from the
// capture itself so that the page's header stays free of the image layout.
// What they have to say while no page exists goes to the window instead
// (takeSnapshotWindowNotice).
#include "core/link/BoundUnit.h"
#include "core/state/SharedState.h"

#include <string>

// The unit a snapshot action is for, as its page showed it when the user
// asked (the action goes to that unit wherever the list has put it since, or
// to none once it left), with its header and the firmware version it last
// told, when known.
struct SnapshotUnit : BoundUnit
{
	SnapshotUnit() = default;
	SnapshotUnit(const BoundUnit& unit, const OndixDevMem& header) : BoundUnit(unit), header(header) {}

	OndixDevMem header{};
	versionInfo version{};
	bool versionKnown = false;

	// The current unit as the link and the editor know it now.
	static SnapshotUnit current();
};

// How a capture ended, and what the snapshot page then shows: for a file
// that could not be written, why.
enum class SnapshotSave
{
	Saved,             // "Snapshot Saved"
	Failed,            // "Save failed": no file was tried (the unit left, an unusable name)
	FolderNotWritable, // "Save failed: the folder cannot be written"
	DiskFull,          // "Save failed: the disk is full"
	QuotaExceeded,     // "Save failed: the disk quota is used up"
	DiskError,         // "Save failed: the disk reported an error"
	NotWritten,        // "Save failed: the file could not be written" (any other cause)
	UnitLeft,          // "Save failed: the unit has been disconnected" (nothing captured)
};
inline constexpr const char* kSnapshotSavedText = "Snapshot Saved";
inline constexpr const char* kSnapshotSaveFailedText = "Save failed";
inline constexpr const char* kSnapshotFolderNotWritableText = "Save failed: the folder cannot be written";
inline constexpr const char* kSnapshotDiskFullText = "Save failed: the disk is full";
inline constexpr const char* kSnapshotQuotaExceededText = "Save failed: the disk quota is used up";
inline constexpr const char* kSnapshotDiskErrorText = "Save failed: the disk reported an error";
inline constexpr const char* kSnapshotNotWrittenText = "Save failed: the file could not be written";
inline constexpr const char* kSnapshotUnitLeftText = "Save failed: the unit has been disconnected";
const char* snapshotSaveText(SnapshotSave result);

// The snapshot page's side of the capture and the load, set while the page
// exists (null otherwise); called on the GUI thread.
class SnapshotPageListener
{
public:
	virtual ~SnapshotPageListener() = default;
	// A capture ended with its file written or not: the page empties its
	// list, moves its selection when saved and shows snapshotSaveText(result),
	// a failure until the user acts.
	virtual void snapshotWritten(SnapshotSave result) = 0;
	// A capture or a load was cut short: `message` names the unit and, for
	// a load, that its memory may be half loaded. It stays until the user
	// acts.
	virtual void snapshotTransferFailed(const char* message) = 0;
	// A snapshot was refused before anything was sent; `message` says why
	// ("Snapshot not loaded: the file is too short (100 of 860 bytes)").
	virtual void snapshotNotLoaded(const char* message) = 0;
};
void setSnapshotPageListener(SnapshotPageListener* listener);
SnapshotPageListener* snapshotPageListener();

// What a capture or a load had to say while no snapshot page existed (the
// latest), for the window to show; empty when nothing. Taking it clears it.
// `held` (when given) says whether it came as a transfer cut short, which
// stays until the user acts.
std::string takeSnapshotWindowNotice(bool* held = nullptr);
