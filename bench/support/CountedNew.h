// Counts every operator new of a benchmark program, to show that a timed
// loop does not allocate: the global operator new/delete are replaced here
// with malloc/free ones that count. Include it in exactly one file of a
// program (a second one fails to link); GCC cannot see that the
// replacements pair up, so that program builds with
// -Wno-mismatched-new-delete.

#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// The operator new calls so far, from every thread.
inline std::atomic<long> countedAllocations{0};

void* operator new(std::size_t size)
{
	countedAllocations.fetch_add(1, std::memory_order_relaxed);
	if (void* p = std::malloc(size ? size : 1))
		return p;
	throw std::bad_alloc();
}

void* operator new(std::size_t size, std::align_val_t align)
{
	countedAllocations.fetch_add(1, std::memory_order_relaxed);
	const std::size_t a = static_cast<std::size_t>(align);
	if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
		return p;
	throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }

void operator delete(void* p, std::size_t) noexcept { std::free(p); }

void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }

void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
