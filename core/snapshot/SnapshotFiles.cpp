/*
 * Finds the snapshot folders, joins and checks file names, writes images and orders the list's
 * entries. The root is worked out on first request and kept in presetPath until
 * forgetSnapshotNames empties it. getSnapshotPath builds on that root and creates the folders, so
 * it comes before writeSnapshotFile, which needs its folder to exist. A SnapshotFileChoice holds
 * on to one file by device and inode as well as by name.
 */
#include "core/snapshot/SnapshotFiles.h"

#include "core/hid/HID_Platform.h"
#include "core/services/FileWrite.h"
#include "core/services/QV_Log.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/state/SharedState.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

char presetPath[kSnapshotPathSize] = {};
char presetSaveFilename[kSnapshotPathSize] = {};
char presetFilename[kSnapshotPathSize] = {};

void forgetSnapshotNames() { presetPath[0] = presetSaveFilename[0] = presetFilename[0] = '\0'; }

namespace {

constexpr const char* kExtension = ".oxp";

// Copies whole or not at all: 259 characters fit a 260-byte buffer, 260 leave it empty, so a cut
// path never passes for another file's.
bool copyBounded(char* dst, int size, const char* src)
{
	if (!dst || size <= 0)
		return false;
	const std::size_t n = std::strlen(src);
	if (n >= static_cast<std::size_t>(size))
	{
		dst[0] = '\0';
		return false;
	}
	std::memcpy(dst, src, n + 1);
	return true;
}

bool endsWith(const char* s, const char* tail)
{
	const std::size_t n = std::strlen(s), m = std::strlen(tail);
	return n >= m && std::strcmp(s + n - m, tail) == 0;
}

} // namespace

bool SnapshotFileChoice::choose(const char* chosenFolder, const char* chosenName)
{
	*this = SnapshotFileChoice{};
	char whole[kSnapshotPathSize];
	struct stat st
	{};
	// path() joins the members that the two copies before it fill, so the order of these tests
	// matters. A late failure leaves them partly filled, hence the second reset.
	if (!chosenFolder || !chosenName || !isPlainSnapshotName(chosenName) ||
	    !copyBounded(folder, sizeof folder, chosenFolder) || !copyBounded(name, sizeof name, chosenName) ||
	    !path(whole, sizeof whole))
	{
		*this = SnapshotFileChoice{};
		return false;
	}
	found = ::stat(whole, &st) == 0;
	device = st.st_dev;
	inode = st.st_ino;
	return found;
}

bool SnapshotFileChoice::path(char* dst, int size) const
{
	return !empty() && QV_Paths::composePath(dst, static_cast<std::size_t>(size), folder, name);
}

bool SnapshotFileChoice::stillChosen() const
{
	char whole[kSnapshotPathSize];
	struct stat st
	{};
	// writeSnapshotFile renames a new file over the old one, so saving again under the same name
	// changes the inode and ends the match.
	return found && path(whole, sizeof whole) && ::stat(whole, &st) == 0 && st.st_dev == device &&
	       st.st_ino == inode;
}

bool getPresetPath(char* dst, int size)
{
	if (presetPath[0] == '\0')
	{
		const char* app = QV_Paths::Get().makeAppFolder();
		if (app[0] != '\0')
			QV_Paths::composePath(presetPath, sizeof presetPath, app, "Snapshots");
	}
	if (presetPath[0] == '\0')
	{
		if (dst && size > 0)
			dst[0] = '\0';
		return false;
	}
	return dst ? copyBounded(dst, size, presetPath) : true;
}

int currentUnitFamily()
{
	const int usage = HID_Platform::Get().openUsageAt(oxuf.curDevice);
	const int type = isModelUsage(usage) ? modelTypeOfUsage(usage) : curDevMem.load().modelType();
	return familyOfType(type);
}

bool getSnapshotPath(char* dst, int family, int size)
{
	if (!dst || size <= 0)
		return false;
	if (family == -1)
		family = currentUnitFamily();
	if (!getPresetPath(dst, size))
		return false;
	// Kept apart because dst is overwritten with the longer path, while mkdir still needs the root
	// alone.
	const std::string root = dst;
	std::string path = root + "/";
	if (const char* folder = familyFolderName(family))
		path += folder;
	if (!copyBounded(dst, size, path.c_str()))
	{
		QV_Log::Get().i_writeToLog("Snapshot folder path too long: ", path.c_str());
		return false;
	}
	// Every list, load and save asks for the folder: one look when it is
	// there, the two levels created only when it is not.
	struct stat st
	{};
	if (::stat(dst, &st) != 0 || !S_ISDIR(st.st_mode))
	{
		::mkdir(root.c_str(), 0777);
		::mkdir(dst, 0777);
	}
	return true;
}

bool isPlainSnapshotName(const char* name)
{
	return name && name[0] != '\0' && !std::strchr(name, '/') && std::strcmp(name, ".") != 0 &&
	       std::strcmp(name, "..") != 0;
}

bool composeSnapshotFilePath(char* dst, int size, const char* folder, const char* name)
{
	if (!isPlainSnapshotName(name) || !folder || folder[0] == '\0')
	{
		if (dst && size > 0)
			dst[0] = '\0';
		return false;
	}
	std::string path = std::string(folder) + "/" + name;
	// The match is case-sensitive: "take" becomes "take.oxp", but "take.OXP" becomes
	// "take.OXP.oxp".
	if (!endsWith(name, kExtension))
		path += kExtension;
	return copyBounded(dst, size, path.c_str());
}

bool writeSnapshotFile(const char* path, const std::uint8_t* bytes, std::size_t size)
{
	// The temporary name carries no ".oxp", so the snapshot list never shows
	// a file that is still being written.
	static std::atomic<unsigned> counter{0};
	const char* slash = std::strrchr(path, '/');
	const std::string folder = slash ? std::string(path, slash - path) : std::string(".");
	// The process id separates running programs, the counter separates calls within one.
	const std::string temp = folder + "/.snapshot-" + std::to_string(::getpid()) + "-" +
	                         std::to_string(counter.fetch_add(1)) + ".tmp";
	const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
	if (fd < 0)
		return false;
	// The data must reach the disk before the rename, or a crash could leave the final name on an
	// incomplete file.
	bool ok = writeAll(fd, bytes, size) == 0 && ::fsync(fd) == 0;
	// Saved at once, since close and unlink may overwrite errno; a later failure counts only while
	// ok still holds, so the first error is the one reported.
	int error = errno;
	if (::close(fd) != 0 && ok)
		ok = false, error = errno;
	if (ok && ::rename(temp.c_str(), path) != 0)
		ok = false, error = errno;
	if (!ok)
	{
		::unlink(temp.c_str());
		errno = error;
	}
	return ok;
}

bool sortByTimeStamp(const OX_PresetHeader& a, const OX_PresetHeader& b)
{
	// Unsigned, a time before 1970 counts as very large: -1 sorts ahead of every ordinary date.
	return static_cast<std::uint64_t>(a.modified) > static_cast<std::uint64_t>(b.modified);
}

bool wayToSort(const OX_PresetHeader& a, const OX_PresetHeader& b)
{
	const std::size_t n = strnlen(a.displayName, sizeof a.displayName);
	const std::size_t m = strnlen(b.displayName, sizeof b.displayName);
	// Over the common length "Lead" and "Lead 2" are equal, so the shorter goes first; identical
	// names give false both ways, as a sort requires.
	const int c = std::memcmp(a.displayName, b.displayName, n < m ? n : m);
	return c < 0 || (c == 0 && n < m);
}
