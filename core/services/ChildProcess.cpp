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

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_adddup2(&actions, out[1], 1);
	posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
	posix_spawn_file_actions_addclosefrom_np(&actions, 3);
	pid_t pid = -1;
	const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	close(out[1]);
	if (rc != 0)
	{
		close(out[0]);
		return result;
	}
	result.started = true;

	using Clock = std::chrono::steady_clock;
	const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
	bool timedOut = false;
	char buffer[4096];
	for (;;)
	{
		const auto left =
		    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
		if (left <= 0)
		{
			timedOut = true;
			break;
		}
		pollfd p{out[0], POLLIN, 0};
		const int ready = poll(&p, 1, static_cast<int>(left));
		if (ready < 0 && errno == EINTR)
			continue;
		if (ready <= 0)
		{
			timedOut = ready == 0;
			break;
		}
		const ssize_t n = read(out[0], buffer, sizeof buffer);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			break;
		// Keep the first maxOutput bytes, drain the rest so the child can end.
		if (result.output.size() < maxOutput)
			result.output.append(buffer,
			                     std::min(static_cast<std::size_t>(n), maxOutput - result.output.size()));
	}
	close(out[0]);
	// A child may close its output and go on running: it gets until the
	// deadline to end as well.
	int status = 0;
	while (!timedOut)
	{
		const pid_t r = waitpid(pid, &status, WNOHANG);
		if (r == pid)
		{
			if (WIFEXITED(status))
				result.exitStatus = WEXITSTATUS(status);
			return result;
		}
		if (r < 0 && errno != EINTR)
			return result;
		if (Clock::now() >= deadline)
			timedOut = true;
		else
			usleep(1000);
	}
	kill(pid, SIGKILL);
	waitFor(pid, &status);
	return result;
}

} // namespace ChildProcess
