#pragma once
// The program's log, "OXC_log.txt" in the base folder. Each call appends one
// line, "<%Y-%m-%d.%X local time> <message><detail>\n", written in one piece
// with the file opened for appending and closed again, so lines from the
// worker and firmware threads never mix and nothing stays open. The log grows
// across runs and is never truncated.

class QV_Log
{
public:
	static QV_Log& Get();

	// A null message appends only a line break; a null detail is left out.
	// A log that cannot be opened loses the line silently.
	void i_writeToLog(const char* message, const char* detail = nullptr);
};
