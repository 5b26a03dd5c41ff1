/*
 * Turns a signal into a byte in a pipe, whose read end a poll loop can watch. Nothing here drains
 * the pipe, so received() stays true until someone else reads the byte. The pipe and the previous
 * handlers are file-wide because a handler gets no object pointer, so only one instance may live
 * at a time.
 */
#include "host/StopSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace NotaboardHost {

namespace {

int pipeEnds[2] = {-1, -1};
struct sigaction previousTerm, previousInt;

void onSignal(int)
{
	// write() may change errno, which the interrupted code may be about to read.
	const int saved = errno;
	const char byte = 1;
	// A full pipe already says the same.
	[[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
	errno = saved;
}

} // namespace

StopSignals::StopSignals()
{
	if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
	{
		pipeEnds[0] = pipeEnds[1] = -1;
		return;
	}
	struct sigaction action = {};
	action.sa_handler = onSignal;
	sigemptyset(&action.sa_mask);
	action.sa_flags = SA_RESTART;
	::sigaction(SIGTERM, &action, &previousTerm);
	::sigaction(SIGINT, &action, &previousInt);
}

StopSignals::~StopSignals()
{
	if (pipeEnds[0] < 0)
		return;
	::sigaction(SIGTERM, &previousTerm, nullptr);
	::sigaction(SIGINT, &previousInt, nullptr);
	::close(pipeEnds[0]);
	::close(pipeEnds[1]);
	pipeEnds[0] = pipeEnds[1] = -1;
}

int StopSignals::descriptor() const { return pipeEnds[0]; }

bool StopSignals::received() const
{
	pollfd p{pipeEnds[0], POLLIN, 0};
	return pipeEnds[0] >= 0 && ::poll(&p, 1, 0) == 1;
}

} // namespace NotaboardHost
