#include "core/services/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ChildProcess {
namespace {

std::vector<char*> argvPointers(const std::vector<std::string>& argv)
{
	std::vector<char*> p;
	p.reserve(argv.size() + 1);
	for (const std::string& a : argv)
		p.push_back(const_cast<char*>(a.c_str()));
	p.push_back(nullptr);
	return p;
}

pid_t waitFor(pid_t pid, int* status)
{
	pid_t r;
	do
		r = waitpid(pid, status, 0);
	while (r < 0 && errno == EINTR);
	return r;
}

using Clock = std::chrono::steady_clock;

// Starts args with /dev/null as standard input and error and outWrite as
// standard output; -1 when it could not be started.
pid_t spawnWithOutput(char* const* args, int outWrite)
{
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_adddup2(&actions, outWrite, 1);
	posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
	posix_spawn_file_actions_addclosefrom_np(&actions, 3);
	pid_t pid = -1;
	const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args, environ);
	posix_spawn_file_actions_destroy(&actions);
	return rc == 0 ? pid : -1;
}

// Reads fd to its end or to the deadline, keeping the first maxOutput bytes
// in output; true when the deadline passed first.
bool readOutput(int fd, Clock::time_point deadline, std::size_t maxOutput, std::string& output)
{
	char buffer[4096];
	for (;;)
	{
		const auto left =
		    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
		if (left <= 0)
			return true;
		pollfd p{fd, POLLIN, 0};
		const int ready = poll(&p, 1, static_cast<int>(left));
		if (ready < 0 && errno == EINTR)
			continue;
		if (ready <= 0)
			return ready == 0;
		const ssize_t n = read(fd, buffer, sizeof buffer);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			return false;
		// Keep the first maxOutput bytes, drain the rest so the child can end.
		if (output.size() < maxOutput)
			output.append(buffer, std::min(static_cast<std::size_t>(n), maxOutput - output.size()));
	}
}

// Reaps the child when it ends before the deadline, with its exit code in
// exitStatus; kills and reaps it when it does not.
void reapOrKill(pid_t pid, Clock::time_point deadline, bool timedOut, int& exitStatus)
{
	int status = 0;
	while (!timedOut)
	{
		const pid_t r = waitpid(pid, &status, WNOHANG);
		if (r == pid)
		{
			if (WIFEXITED(status))
				exitStatus = WEXITSTATUS(status);
			return;
		}
		if (r < 0 && errno != EINTR)
			return;
		if (Clock::now() >= deadline)
			timedOut = true;
		else
			usleep(1000);
	}
	kill(pid, SIGKILL);
	waitFor(pid, &status);
}

} // namespace

bool startDetached(const std::vector<std::string>& argv)
{
	if (argv.empty())
		return false;
	// Everything the children need is prepared before fork: after it, in a
	// threaded process, only async-signal-safe calls are allowed.
	std::vector<char*> args = argvPointers(argv);
	int report[2];
	if (pipe2(report, O_CLOEXEC) != 0)
		return false;

	// Double fork: the middle child exits at once and is reaped here, so the
	// program is adopted by init and never left as a zombie of the host.
	const pid_t middle = fork();
	if (middle < 0)
	{
		close(report[0]);
		close(report[1]);
		return false;
	}
	if (middle == 0)
	{
		close(report[0]);
		setsid();
		const pid_t grandchild = fork();
		if (grandchild == 0)
		{
			// The host's own descriptors (USB handles, sockets) stay with the host.
			close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
			execvp(args[0], args.data());
			const char failed = 1; // exec failed: tell the parent
			(void)!write(report[1], &failed, 1);
			_exit(127);
		}
		_exit(grandchild < 0 ? 1 : 0);
	}
	close(report[1]);
	int status = 0;
	waitFor(middle, &status);
	// The pipe closes on a successful exec (close-on-exec) or carries a byte.
	char failed = 0;
	ssize_t n;
	do
		n = read(report[0], &failed, 1);
	while (n < 0 && errno == EINTR);
	close(report[0]);
	return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

Result run(const std::vector<std::string>& argv, std::size_t maxOutput, int timeoutMs)
{
	Result result;
	if (argv.empty())
		return result;
	std::vector<char*> args = argvPointers(argv);
	int out[2];
	if (pipe2(out, O_CLOEXEC) != 0)
		return result;
	const pid_t pid = spawnWithOutput(args.data(), out[1]);
	close(out[1]);
	if (pid < 0)
	{
		close(out[0]);
		return result;
	}
	result.started = true;

	const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
	const bool timedOut = readOutput(out[0], deadline, maxOutput, result.output);
	close(out[0]);
	// A child may close its output and go on running: it gets until the
	// deadline to end as well.
	reapOrKill(pid, deadline, timedOut, result.exitStatus);
	return result;
}

} // namespace ChildProcess
