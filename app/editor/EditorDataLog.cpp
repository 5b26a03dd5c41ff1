// Measurements a unit sends for recording: report 0x97's thirty values to
// the CSV data log on the desktop, and single values to the value log.
#include "app/editor/Editor.h"
#include "core/services/QV_Log.h"
#include "core/services/QV_Paths.h"

#include <cstdio>

namespace {

constexpr const char* kDataLogName = "OX_DATA.csv";
constexpr const char* kValueLogName = "e:\\data_log.txt";
constexpr int kDataLogValues = 30;

} // namespace

void Editor::writeDataLog(const ReportCode::ServedReport& report)
{
	// The first report of this editor starts a new file; the first after a
	// close appends to it, so that a window opened again loses nothing.
	if (!state.dataLogOpen || state.dataLogReopen)
	{
		char path[QV_Paths::kPathSize];
		if (!QV_Paths::composePath(path, sizeof path, QV_Paths::Get().desktopPath(), kDataLogName))
			QV_Log::Get().i_writeToLog("data log: the path to the desktop folder is too long or unknown");
		else if (state.dataLogReopen)
			dataLog.open(path, std::ios::out | std::ios::app);
		else
		{
			std::remove(path);
			dataLog.open(path, std::ios::out | std::ios::trunc);
		}
		state.dataLogOpen = true;
		state.dataLogReopen = false;
	}
	if (!dataLog.is_open())
		return;
	const std::uint8_t* values = report + 4;
	for (int i = 0; i < kDataLogValues; ++i)
		dataLog << (values[2 * i] | (values[2 * i + 1] << 8)) << "\n";
	dataLog.flush();
}

void Editor::logData(int value)
{
	// A closed log (after Editor::close) is opened again like a failed one.
	if (valueLog.fail() || !valueLog.is_open())
	{
		valueLog.close();
		valueLog.clear();
		valueLog.open(kValueLogName, std::ios::out | std::ios::app);
		if (valueLog.fail())
			return;
	}
	valueLog << value << "\r\n";
	valueLog.flush();
}
