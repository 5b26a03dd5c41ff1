#include "core/services/QVOS.h"

#include "core/services/ChildProcess.h"

#include <string>
#include <sys/stat.h>

namespace {

// The folder itself, or the folder that holds a file.
std::string folderOf(const char* path)
{
	struct stat st
	{};
	const std::string p(path);
	if (stat(path, &st) == 0 && S_ISDIR(st.st_mode))
		return p;
	const std::size_t slash = p.find_last_of('/');
	if (slash == std::string::npos)
		return ".";
	return slash == 0 ? "/" : p.substr(0, slash);
}

} // namespace

bool QVOS::openFileLocation(const char* path)
{
	if (path == nullptr)
		return false;
	// Without nautilus, the desktop's own file manager shows the folder.
	return ChildProcess::startDetached({"nautilus", path}) ||
	       ChildProcess::startDetached({"xdg-open", folderOf(path)});
}

bool QVOS::openWithDesktop(const char* target)
{
	return target != nullptr && ChildProcess::startDetached({"xdg-open", target});
}
