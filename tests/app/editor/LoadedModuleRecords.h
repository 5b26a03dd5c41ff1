#pragma once
// For the editor's fuzz targets, whose every input starts from the module
// as loaded, so that a failing input fails alone: the module's records set
// back to their values at load by the module's own reset
// (resetModuleRecords, module/ModuleLifecycle.h) and the files an earlier
// input wrote in the harness's home (tests/core/FuzzHome.h) gone.
#include "module/ModuleLifecycle.h"
#include "tests/core/FuzzHome.h"

#include <cstdlib>

namespace editor_test {

inline void resetLoadedModuleRecords()
{
	resetModuleRecords();
	fuzzsupport::emptyFolder(std::getenv("HOME"));
}

} // namespace editor_test
