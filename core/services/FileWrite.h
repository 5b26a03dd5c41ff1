#pragma once
// Writing a whole buffer to a file descriptor: write(2) may stop short or be
// interrupted by a signal, so every caller loops the same way.

#include <cstddef>

// Writes all size bytes of data to fd, again after EINTR and short writes.
// 0 when all of it was written; else the error number, also left in errno
// (ENOSPC when a write took nothing).
int writeAll(int fd, const void* data, std::size_t size);
