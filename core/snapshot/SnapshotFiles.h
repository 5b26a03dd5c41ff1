#pragma once
// Where snapshot files live and how they are written and ordered.
//
//   <application folder>/Snapshots/<family code>/<name>.oxp
//
// A snapshot file is a family's memory image, byte for byte. Files are
// written whole or not at all: into a temporary file of the same folder
// that is renamed over the final name only when every byte is on disk.
#include <cstddef>
#include <cstdint>

inline constexpr int kSnapshotPathSize = 260;

extern char presetPath[kSnapshotPathSize];         // the snapshot root, built once
extern char presetSaveFilename[kSnapshotPathSize]; // name of the next capture ("" = time stamp)
extern char presetFilename[kSnapshotPathSize];     // snapshot waiting to be loaded ("" = none)

// Builds `presetPath` when still empty (creating the application folder)
// and copies it into dst when dst is not null. False when there is no
// application folder or the path does not fit.
bool getPresetPath(char* dst, int size);

// Empties the three names above, as at load.
void forgetSnapshotNames();

// Writes the snapshot folder of a family into dst and creates it (and the
// root). Family -1 is the current unit's: from the usage of the opened unit
// at `curDevice`, else from `curDevMem`. A unit without a family gets the
// root followed by "/". False, with dst empty, when the path does not fit.
bool getSnapshotPath(char* dst, int family, int size);
// The family that getSnapshotPath answers with the root followed by "/".
inline constexpr int kSnapshotRootFolder = -2;

// The family of the current unit as getSnapshotPath(-1) finds it, or -1.
int currentUnitFamily();

// True for a name that stays inside its folder: not empty, no '/', not "."
// or "..".
bool isPlainSnapshotName(const char* name);

// dst = folder + "/" + name, plus ".oxp" unless the name already ends with
// it. False, with dst empty, for a name that is not plain or a path that
// does not fit.
bool composeSnapshotFilePath(char* dst, int size, const char* folder, const char* name);

// A snapshot file the user chose, as it was when chosen: its folder, its
// name and the file they named. A question or the name dialog carries it,
// so that the answer acts on that file, never on whatever the name means by
// then in the folder of the unit current then.
struct SnapshotFileChoice
{
	char folder[kSnapshotPathSize] = {};
	char name[64] = {};
	bool found = false; // the file was there when chosen
	std::uint64_t device = 0;
	std::uint64_t inode = 0;

	// Takes the file `name` of `folder` as it is now; false when no file is
	// there (it is then never still chosen), and the choice empty when the
	// name is not plain or the path does not fit.
	bool choose(const char* chosenFolder, const char* chosenName);
	// folder + "/" + name; false for an empty choice or a path that does not
	// fit.
	bool path(char* dst, int size) const;
	// True while the path still names the file chosen.
	bool stillChosen() const;
	bool empty() const { return name[0] == '\0'; }
};

// Writes `size` bytes as the file `path`, atomically. False (and nothing
// at `path` changed) on any failure, with errno saying why.
bool writeSnapshotFile(const char* path, const std::uint8_t* bytes, std::size_t size);

// The snapshot list's entry for one file.
struct OX_PresetHeader
{
	std::uint8_t typeColour;    // file byte 2
	std::uint8_t layoutVersion; // file byte 0; 0xFF marks an unusable file
	std::int64_t modified;      // modification time, seconds since the epoch
	char fileName[64];
	char displayName[64]; // the file name up to its first '.'
};

// Newest first: a's time greater than b's, compared unsigned.
bool sortByTimeStamp(const OX_PresetHeader& a, const OX_PresetHeader& b);
// By display name, byte by byte (upper case before lower case).
bool wayToSort(const OX_PresetHeader& a, const OX_PresetHeader& b);
