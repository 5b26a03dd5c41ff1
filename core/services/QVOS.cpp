#include "core/services/QVOS.h"

#include "core/services/ChildProcess.h"

bool QVOS::openFileLocation(const char* path)
{
	return path != nullptr && ChildProcess::startDetached({"nautilus", path});
}

bool QVOS::openWithDesktop(const char* target)
{
	return target != nullptr && ChildProcess::startDetached({"xdg-open", target});
}
