#pragma once
// The program's log, "OXC_log.txt" in the base folder. Each call appends one
// line, "<%Y-%m-%d.%X local time> <message><detail>\n", written in one piece
// with the file opened for appending and closed again, so lines from the
// worker and firmware threads never mix and nothing stays open. The log grows
// across runs and is never truncated.
//
// A line that cannot reach the log file (the home folder is read-only, say,
// where the log would tell why settings were not saved) goes to standard
// error instead, once per kind (per message text, whatever its detail) for
// each log path, so that a line repeated at every tick is written once.
//
// The log service also owns the data log: one output file stream that the
// editor opens on a file of its choosing (GUI thread only). The destructor,
// run at unload, closes it.
#include <cstddef>
#include <fstream>
#include <mutex>
#include <set>
#include <string>

class QV_Log
{
public:
	static constexpr std::size_t kDataPathSize = 256;

	static QV_Log& Get();
	~QV_Log();

	// A null message appends only a line break; a null detail is left out.
	void i_writeToLog(const char* message, const char* detail = nullptr);

	// Opens the data log on path for writing, truncated, when the stream has
	// no file yet, and keeps the name when it opened; an open stream is left
	// as it is. A path that does not fit the name buffer is refused, never
	// cut; a refusal or a failed open is logged. True when the stream is open.
	bool openDataLog(const char* path);
	bool dataLogOpen() const { return dataStream_.is_open(); }
	const char* dataLogPath() const { return dataPath_; }

private:
	void toStandardError(const char* logPath, const char* why, const char* message, const std::string& line);

	char dataPath_[kDataPathSize] = {};
	std::mutex unwrittenLock_;
	std::string unwrittenPath_;            // the log path the kinds below are for
	std::set<std::string> unwrittenKinds_; // messages already sent to standard error
	std::ofstream dataStream_;
};
