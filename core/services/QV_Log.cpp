/*
 * Appends each log line with its own open, write and close, and turns to standard error when the
 * path, the open or the write fails. QV_Paths supplies the folder and, through causeOf(), the
 * reason why it is missing. The mutex guards only the record of messages already sent to standard
 * error; the data log's stream has no lock.
 */
#include "core/services/QV_Log.h"

#include "core/services/FileWrite.h"
#include "core/services/QV_Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

QV_Log& QV_Log::Get()
{
	static QV_Log instance;
	return instance;
}

QV_Log::~QV_Log()
{
	if (dataStream_.is_open())
		dataStream_.close();
}

bool QV_Log::openDataLog(const char* path)
{
	if (dataStream_.is_open())
		return true;
	// The terminator needs a byte too: 255 characters fit the 256-byte buffer, 256 are refused.
	if (path == nullptr || path[0] == '\0' || std::strlen(path) >= sizeof dataPath_)
	{
		i_writeToLog("data log: the path is too long or empty: ", path);
		return false;
	}
	dataStream_.clear();
	dataStream_.open(path, std::ios::out | std::ios::trunc);
	if (!dataStream_.is_open())
	{
		i_writeToLog("data log: cannot open ", path);
		return false;
	}
	std::memcpy(dataPath_, path, std::strlen(path) + 1);
	return true;
}

void QV_Log::toStandardError(const char* logPath, const char* why, const char* message,
                             const std::string& line)
{
	if (message == nullptr)
		return;
	std::lock_guard<std::mutex> guard(unwrittenLock_);
	if (unwrittenPath_ != logPath)
	{
		unwrittenPath_ = logPath;
		unwrittenKinds_.clear();
	}
	if (unwrittenKinds_.empty())
		std::fprintf(stderr,
		             "Notaboard: the log %s cannot be written (%s); its lines follow, each kind once\n",
		             logPath[0] != '\0' ? logPath : "file", why);
	// Keyed by the message alone, so a repeat with another detail or time stamp stays silent. The
	// test for an empty set has to come before this insertion.
	if (unwrittenKinds_.insert(message).second)
		std::fprintf(stderr, "Notaboard: %s", line.c_str());
}

void QV_Log::i_writeToLog(const char* message, const char* detail)
{
	std::string line;
	if (message != nullptr)
	{
		const std::time_t now = std::time(nullptr);
		std::tm local{};
		localtime_r(&now, &local);
		char stamp[80];
		const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%d.%X", &local);
		line.append(stamp, n);
		line += ' ';
		line += message;
		if (detail != nullptr)
			line += detail;
	}
	line += '\n';

	// Larger than the longest base path plus the log's name, so composing fails only when there is
	// no base folder.
	char path[1024];
	if (!QV_Paths::composePath(path, sizeof path, QV_Paths::Get().basePath(), kLogFileName))
	{
		toStandardError(path, "no folder for it", message, line);
		return;
	}
	const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
	if (fd < 0)
	{
		toStandardError(path, std::strerror(QV_Paths::Get().causeOf(errno)), message, line);
		return;
	}
	// One write per line, so lines of different threads never interleave.
	if (const int error = writeAll(fd, line.data(), line.size()))
		toStandardError(path, std::strerror(error), message, line);
	close(fd);
}
