#include "core/services/FileWrite.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void ignoreSignal(int) {}

// The writer blocks on a full pipe and is interrupted by a signal there, so
// write(2) returns having taken only part of the buffer: the rest must
// still follow, in order.
TEST(FileWrite, AnInterruptedWriteGoesOnWithTheRest)
{
	struct sigaction interrupt = {}, previous = {};
	interrupt.sa_handler = ignoreSignal; // no SA_RESTART: the write returns early
	sigemptyset(&interrupt.sa_mask);
	ASSERT_EQ(sigaction(SIGUSR1, &interrupt, &previous), 0);
	int fds[2];
	ASSERT_EQ(pipe(fds), 0);
	std::string sent(1 << 20, '\0');
	for (std::size_t i = 0; i < sent.size(); ++i)
		sent[i] = static_cast<char>(i * 7 + i / 251);
	const pthread_t writer = pthread_self();
	std::string received;
	std::thread reader([&] {
		char buffer[4096];
		ssize_t n = read(fds[0], buffer, sizeof buffer);
		// The pipe holds far less than the buffer: the writer is inside write(2).
		pthread_kill(writer, SIGUSR1);
		while (n > 0)
		{
			received.append(buffer, static_cast<std::size_t>(n));
			n = read(fds[0], buffer, sizeof buffer);
		}
	});
	EXPECT_EQ(writeAll(fds[1], sent.data(), sent.size()), 0);
	close(fds[1]);
	reader.join();
	close(fds[0]);
	sigaction(SIGUSR1, &previous, nullptr);
	EXPECT_TRUE(received == sent) << received.size() << " of " << sent.size() << " bytes";
}

TEST(FileWrite, FailuresComeBackAsTheirErrorNumber)
{
	const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
	if (full >= 0)
	{
		errno = 0;
		EXPECT_EQ(writeAll(full, "abc", 3), ENOSPC);
		EXPECT_EQ(errno, ENOSPC);
		close(full);
	}
	EXPECT_EQ(writeAll(-1, "abc", 3), EBADF);
	EXPECT_EQ(writeAll(-1, "", 0), 0) << "nothing to write is not an error";
}

} // namespace
