#pragma once
// A line about the editor's own trouble, on stderr and in the log file.
#include "core/services/QV_Log.h"

#include <cstdio>

inline void editorLog(const char* message, const char* detail = nullptr)
{
	std::fprintf(stderr, "Editor: %s%s%s\n", message, detail ? " " : "", detail ? detail : "");
	QV_Log::Get().i_writeToLog(message, detail);
}
