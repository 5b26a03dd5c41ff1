#pragma once
// The whole run of notaboard-host on one bundle.
#include "host/HostOptions.h"

#include <ostream>

namespace NotaboardHost {

enum ExitCode : int
{
	kExitOk = 0,
	kExitFailed = 1, // the module did not load or a step of the sequence failed
	kExitUsage = 2,
	kExitNoEditor = 3, // --editor, but the controller offers no editor view
};

// Loads the bundle, prints what it finds, instantiates, processes, round-trips
// the states, opens the editor as the options ask, and tears everything down.
int runHost(const HostOptions& options, std::ostream& out, std::ostream& err);

} // namespace NotaboardHost
