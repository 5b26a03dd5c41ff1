#pragma once
// The per-user folder tree and the marker files.
//
//   ~/.QuartzVale                 base folder (mode 0700): log, crash marker, markers
//   ~/.QuartzVale/MIDI_ONDIX      application folder (0700): configuration, snapshots
//
// Paths are built on first use and then kept; a change of HOME later has no
// effect. Building is serialised, so any thread may be the first user. Two
// rules keep files out of wrong places: with no home folder (neither HOME nor
// the password database) nothing is built or created, and a path that would
// not fit its 260-byte buffer is never cut short: the path stays empty and
// every operation on it fails.
#include <cstddef>
#include <mutex>

class QV_Paths
{
public:
	static constexpr std::size_t kPathSize = 260;

	static QV_Paths& Get();

	// Each returns the path, building it on first use, or "" when it cannot
	// be built. basePath() and appPath() create their folder when first built.
	const char* homePath();
	const char* basePath();
	const char* appPath();
	const char* flagPath();    // folder of the marker files (the base folder)
	const char* manualPath();  // folder of the user manual (the base folder)
	const char* desktopPath(); // not created
	const char* programPath(); // folder of the running executable

	// Builds the base folder and copies its path into dst (when not null).
	// False when there is no base folder or dst cannot hold the whole path.
	bool i_getQuartzvalePath(char* dst, int size);

	// Creates the base and application folders (0700) when missing, as the
	// configuration file and the snapshots need them; returns appPath().
	const char* makeAppFolder();

	// What to report for a file in the base or application folder that
	// failed with `error`: when the folder could not be created (no
	// permission, a read-only disk) its files are only "missing" (ENOENT),
	// and the folder's own error, the first one met, is the cause.
	int causeOf(int error);

	// True when flagPath/name can be opened for reading.
	bool i_findFileFlag(const char* name);

	// Marker answers, tested once and then kept for the life of the module.
	bool i_isAdmin();            // "admin.oxc"
	bool i_showExperimental();   // "experimental.oxc"
	bool i_autoUpdateFirmware(); // "autoUpdate.oxc"

	// The crash marker's path, basePath/kCrashMarkerName: the firmware updater
	// writes it and the editor looks for it. False, dst empty, when it cannot
	// be built.
	bool crashMarkerPath(char* dst, std::size_t size);

	// Copies the log file to the desktop folder; false when nothing was written.
	bool i_copyLogToDesktop();

	// dst = folder + "/" + name. False, with dst empty, when the result would
	// not fit in size bytes or folder is empty.
	static bool composePath(char* dst, std::size_t size, const char* folder, const char* name);

	// Forgets every built path and marker answer, so that the next use reads
	// HOME again, as at load: for the module's entry and for tests that
	// switch HOME between cases.
	void forget();

private:
	const char* homePathLocked();
	const char* basePathLocked();
	const char* appPathLocked();
	const char* flagPathLocked();
	bool findFileFlagLocked(const char* name);
	bool markerLocked(const char* name, bool& checked, bool& answer);
	// One of the path getters above, run under the lock.
	const char* underLock(const char* (QV_Paths::*getter)());

	std::mutex lock_;
	char homePath_[kPathSize] = {};
	char basePath_[kPathSize] = {};
	char appPath_[kPathSize] = {};
	char flagPath_[kPathSize] = {};
	char manualPath_[kPathSize] = {};
	char desktopPath_[kPathSize] = {};
	char programPath_[kPathSize] = {};
	bool noHomeNoted_ = false;
	int folderError_ = 0; // mkdir's error at the last try of the base, else the application folder
	bool checkedForAdmin_ = false, thisIsAdmin_ = false;
	bool checkedForExperimental_ = false, thisIsExperimental_ = false;
	bool checkedForAuto_ = false, thisIsAuto_ = false;
};

// File names in the base folder.
inline constexpr const char* kLogFileName = "OXC_log.txt";
inline constexpr const char* kCrashMarkerName = "OXC_crash.tmp";
