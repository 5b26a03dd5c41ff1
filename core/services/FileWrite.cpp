/*
 * Sends a buffer to a descriptor by looping over write, moving on by however much each call took.
 */
#include "core/services/FileWrite.h"

#include <cerrno>
#include <unistd.h>

int writeAll(int fd, const void* data, std::size_t size)
{
	const char* p = static_cast<const char*>(data);
	while (size > 0)
	{
		const ssize_t w = ::write(fd, p, size);
		if (w < 0 && errno == EINTR)
			continue;
		// A zero return sets no errno, and returning a stale 0 would look like success.
		if (w == 0)
			errno = ENOSPC;
		if (w <= 0)
			return errno;
		p += w;
		size -= static_cast<std::size_t>(w);
	}
	return 0;
}
