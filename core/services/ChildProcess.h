#pragma once
// The one place that starts outside programs. argv[0] is looked up on PATH;
// the arguments reach the program as they are, never through a shell.
#include <cstddef>
#include <string>
#include <vector>

namespace ChildProcess {

// Starts the program and returns at once; the child is reaped without
// waiting for it. False when it could not be started.
bool startDetached(const std::vector<std::string>& argv);

struct Result
{
	bool started = false;
	int exitStatus = -1; // exit code, or -1 when killed or not started
	std::string output;  // the first maxOutput bytes of standard output
};

// Runs the program to its end, collecting its standard output (its standard
// input and error are /dev/null). A program still running after timeoutMs is
// killed.
Result run(const std::vector<std::string>& argv, std::size_t maxOutput, int timeoutMs);

} // namespace ChildProcess
