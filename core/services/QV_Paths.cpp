/*
 * Builds the per-user paths on first use, each from the one before it: home, base, application
 * folder. An empty buffer means "not built", so a failed build is tried again at the next call.
 * Public getters take the lock and run the Locked functions, which call one another without
 * locking. The mutex is not recursive: code that holds it must not call a public getter, nor the
 * log, which asks for basePath(). The returned pointers lead into the buffers that forget()
 * empties.
 */
#include "core/services/QV_Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kBaseFolder = ".QuartzVale";
constexpr const char* kAppFolder = "MIDI_ONDIX";

// dst = text, or "" (false) when it does not fit.
bool copyPath(char* dst, std::size_t size, const char* text)
{
	const std::size_t n = std::strlen(text);
	if (n + 1 > size)
	{
		dst[0] = '\0';
		return false;
	}
	std::memcpy(dst, text, n + 1);
	return true;
}

// Creates the folder when missing (an existing one stays as it is): 0, or
// mkdir's error.
int makeFolder(const char* path)
{
	// An empty path was never built and counts as no error, so it leaves no false cause in
	// folderError_.
	if (path[0] == '\0' || mkdir(path, 0700) == 0 || errno == EEXIST)
		return 0;
	return errno;
}

} // namespace

QV_Paths& QV_Paths::Get()
{
	static QV_Paths instance;
	return instance;
}

bool QV_Paths::composePath(char* dst, std::size_t size, const char* folder, const char* name)
{
	if (size == 0)
		return false;
	dst[0] = '\0';
	if (folder == nullptr || folder[0] == '\0' || name == nullptr)
		return false;
	const std::size_t a = std::strlen(folder);
	const std::size_t b = std::strlen(name);
	// One byte for the slash and one for the terminator: a folder of 10 characters and a name of
	// 11 need 23 bytes.
	if (a + 1 + b + 1 > size)
		return false;
	std::memcpy(dst, folder, a);
	dst[a] = '/';
	std::memcpy(dst + a + 1, name, b + 1);
	return true;
}

const char* QV_Paths::homePathLocked()
{
	if (homePath_[0] != '\0')
		return homePath_;
	const char* home = std::getenv("HOME");
	if (home != nullptr && home[0] != '\0')
	{
		// A HOME too long for the buffer leaves the path empty; the password database is asked
		// only when HOME is unset or empty.
		copyPath(homePath_, kPathSize, home);
	}
	else
	{
		passwd entry{};
		passwd* found = nullptr;
		char buffer[4096];
		// A user without an entry gives result 0 with a null pointer, so both are tested. The
		// folder's text lies in the local buffer and must be copied before this block ends.
		if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
		    found->pw_dir != nullptr && found->pw_dir[0] != '\0')
			copyPath(homePath_, kPathSize, found->pw_dir);
	}
	// The build is retried at every call while it fails; the flag keeps the notice to one.
	if (homePath_[0] == '\0' && !noHomeNoted_)
	{
		noHomeNoted_ = true;
		std::fprintf(stderr, "Notaboard: no usable home folder; per-user files are not kept\n");
	}
	return homePath_;
}

const char* QV_Paths::basePathLocked()
{
	// The path is kept even when mkdir fails; folderError_ then holds the reason for causeOf().
	if (basePath_[0] == '\0' && composePath(basePath_, kPathSize, homePathLocked(), kBaseFolder))
		folderError_ = makeFolder(basePath_);
	return basePath_;
}

const char* QV_Paths::appPathLocked()
{
	if (appPath_[0] == '\0' && composePath(appPath_, kPathSize, basePathLocked(), kAppFolder))
	{
		const int error = makeFolder(appPath_);
		// The base folder's error wins: without that folder, making this one fails with a mere
		// ENOENT.
		if (folderError_ == 0)
			folderError_ = error;
	}
	return appPath_;
}

const char* QV_Paths::underLock(const char* (QV_Paths::*getter)())
{
	std::lock_guard<std::mutex> guard(lock_);
	return (this->*getter)();
}

const char* QV_Paths::homePath() { return underLock(&QV_Paths::homePathLocked); }

const char* QV_Paths::basePath() { return underLock(&QV_Paths::basePathLocked); }

const char* QV_Paths::appPath() { return underLock(&QV_Paths::appPathLocked); }

const char* QV_Paths::flagPath() { return underLock(&QV_Paths::flagPathLocked); }

const char* QV_Paths::manualPath()
{
	std::lock_guard<std::mutex> guard(lock_);
	if (manualPath_[0] == '\0')
		copyPath(manualPath_, kPathSize, basePathLocked());
	return manualPath_;
}

const char* QV_Paths::desktopPath()
{
	std::lock_guard<std::mutex> guard(lock_);
	// The name brings its own slash, giving "/home/a//Desktop", which the system reads like a
	// single one.
	if (desktopPath_[0] == '\0')
		composePath(desktopPath_, kPathSize, homePathLocked(), "/Desktop");
	return desktopPath_;
}

const char* QV_Paths::programPath()
{
	std::lock_guard<std::mutex> guard(lock_);
	if (programPath_[0] == '\0')
	{
		char exe[kPathSize];
		const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe);
		// readlink adds no terminator and cuts silently, so a result that fills the buffer is
		// refused.
		if (n > 0 && static_cast<std::size_t>(n) < sizeof exe)
		{
			exe[n] = '\0';
			if (char* slash = std::strrchr(exe, '/'))
			{
				*slash = '\0';
				// "/opt/nb/app" gives "/opt/nb"; a program directly in the root leaves an empty
				// text, hence "/".
				copyPath(programPath_, kPathSize, exe[0] != '\0' ? exe : "/");
			}
		}
	}
	return programPath_;
}

bool QV_Paths::i_getQuartzvalePath(char* dst, int size)
{
	std::lock_guard<std::mutex> guard(lock_);
	const char* base = basePathLocked();
	if (base[0] == '\0')
	{
		if (dst != nullptr && size > 0)
			dst[0] = '\0';
		return false;
	}
	// With a null dst the call only asks for the base folder, and size is ignored.
	if (dst == nullptr)
		return true;
	if (size <= 0)
		return false;
	return copyPath(dst, static_cast<std::size_t>(size), base);
}

const char* QV_Paths::makeAppFolder()
{
	std::lock_guard<std::mutex> guard(lock_);
	// The getters create a folder only when they first build its path; calling mkdir again here
	// restores one deleted since.
	const int baseError = makeFolder(basePathLocked());
	const char* app = appPathLocked();
	const int appError = makeFolder(app);
	// Replaces the earlier error, so a retry that succeeds clears it.
	folderError_ = baseError != 0 ? baseError : appError;
	return app;
}

int QV_Paths::causeOf(int error)
{
	std::lock_guard<std::mutex> guard(lock_);
	// Only ENOENT is replaced: after a base mkdir refused with EACCES, a file's ENOENT becomes
	// EACCES, while ENOSPC passes through.
	return error == ENOENT && folderError_ != 0 ? folderError_ : error;
}

const char* QV_Paths::flagPathLocked()
{
	if (flagPath_[0] == '\0')
		copyPath(flagPath_, kPathSize, basePathLocked());
	return flagPath_;
}

bool QV_Paths::findFileFlagLocked(const char* name)
{
	char path[kPathSize];
	if (!composePath(path, sizeof path, flagPathLocked(), name))
		return false;
	std::FILE* f = std::fopen(path, "r");
	if (f == nullptr)
		return false;
	std::fclose(f);
	return true;
}

bool QV_Paths::i_findFileFlag(const char* name)
{
	std::lock_guard<std::mutex> guard(lock_);
	return findFileFlagLocked(name);
}

bool QV_Paths::markerLocked(const char* name, bool& checked, bool& answer)
{
	// A separate flag lets "no" be kept as well; a marker file added later goes unnoticed until
	// forget().
	if (!checked)
	{
		answer = findFileFlagLocked(name);
		checked = true;
	}
	return answer;
}

bool QV_Paths::i_isAdmin()
{
	std::lock_guard<std::mutex> guard(lock_);
	return markerLocked("admin.oxc", checkedForAdmin_, thisIsAdmin_);
}

bool QV_Paths::i_showExperimental()
{
	std::lock_guard<std::mutex> guard(lock_);
	return markerLocked("experimental.oxc", checkedForExperimental_, thisIsExperimental_);
}

bool QV_Paths::i_autoUpdateFirmware()
{
	std::lock_guard<std::mutex> guard(lock_);
	return markerLocked("autoUpdate.oxc", checkedForAuto_, thisIsAuto_);
}

bool QV_Paths::crashMarkerPath(char* dst, std::size_t size)
{
	return composePath(dst, size, basePath(), kCrashMarkerName);
}

bool QV_Paths::i_copyLogToDesktop()
{
	char source[kPathSize];
	char target[kPathSize];
	// The lock is not held here, because basePath() and desktopPath() each take it.
	if (!composePath(source, sizeof source, basePath(), kLogFileName) ||
	    !composePath(target, sizeof target, desktopPath(), kLogFileName))
		return false;
	struct stat st
	{};
	if (stat(desktopPath(), &st) != 0 || !S_ISDIR(st.st_mode))
		return false;
	std::FILE* out = std::fopen(target, "wb");
	if (out == nullptr)
		return false;
	bool ok = true;
	if (std::FILE* in = std::fopen(source, "rb"))
	{
		char buffer[8192];
		std::size_t n;
		while (ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
			ok = std::fwrite(buffer, 1, n, out) == n;
		// fread returns 0 at the end and on an error alike; ferror tells them apart.
		ok = ok && !std::ferror(in);
		std::fclose(in);
	}
	// fclose comes first so that the file is closed even after a failure, and an error while
	// flushing the last bytes counts.
	return std::fclose(out) == 0 && ok;
}

void QV_Paths::forget()
{
	std::lock_guard<std::mutex> guard(lock_);
	for (char* p : {homePath_, basePath_, appPath_, flagPath_, manualPath_, desktopPath_, programPath_})
		p[0] = '\0';
	noHomeNoted_ = false;
	folderError_ = 0;
	checkedForAdmin_ = thisIsAdmin_ = false;
	checkedForExperimental_ = thisIsExperimental_ = false;
	checkedForAuto_ = thisIsAuto_ = false;
}
