#include "core/services/FileWrite.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// A pipe takes far less than this per write, so the loop must go on after
// short writes until the reader has had every byte.
TEST(FileWrite, ShortWritesStillDeliverTheWholeBufferInOrder)
{
	int fds[2];
	ASSERT_EQ(pipe(fds), 0);
	std::string sent(1 << 20, '\0');
	for (std::size_t i = 0; i < sent.size(); ++i)
		sent[i] = static_cast<char>(i * 7 + i / 251);
	std::string received;
	std::thread reader([&] {
		char buffer[4096];
		ssize_t n;
		while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
			received.append(buffer, static_cast<std::size_t>(n));
	});
	EXPECT_EQ(writeAll(fds[1], sent.data(), sent.size()), 0);
	close(fds[1]);
	reader.join();
	close(fds[0]);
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
