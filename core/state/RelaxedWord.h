#pragma once
// One word shared between threads: written by one side, polled by the other.
// Every access is a relaxed atomic: the words carry requests and counters that
// the editor tick polls, never data that another word must publish.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

template <typename T>
class RelaxedWord
{
	static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 8);

public:
	constexpr RelaxedWord() noexcept : value_(T{}) {}
	constexpr RelaxedWord(T v) noexcept : value_(v) {}
	RelaxedWord(const RelaxedWord&) = delete;
	RelaxedWord& operator=(const RelaxedWord&) = delete;

	T load() const noexcept { return value_.load(std::memory_order_relaxed); }
	void store(T v) noexcept { value_.store(v, std::memory_order_relaxed); }
	T exchange(T v) noexcept { return value_.exchange(v, std::memory_order_relaxed); }
	// Stores `desired` only while the word still holds `expected`.
	bool compareExchange(T expected, T desired) noexcept
	{
		return value_.compare_exchange_strong(expected, desired, std::memory_order_relaxed);
	}

	operator T() const noexcept { return load(); }
	RelaxedWord& operator=(T v) noexcept
	{
		store(v);
		return *this;
	}

	// Read-modify-write forms for the counters and bit masks.
	template <typename U = T, typename = std::enable_if_t<std::is_integral_v<U>>>
	T fetchAdd(T d) noexcept
	{
		return value_.fetch_add(d, std::memory_order_relaxed);
	}
	template <typename U = T, typename = std::enable_if_t<std::is_integral_v<U>>>
	T fetchOr(T bits) noexcept
	{
		return value_.fetch_or(bits, std::memory_order_relaxed);
	}
	template <typename U = T, typename = std::enable_if_t<std::is_integral_v<U>>>
	T fetchAnd(T bits) noexcept
	{
		return value_.fetch_and(bits, std::memory_order_relaxed);
	}

private:
	std::atomic<T> value_;
};

// An 8-byte record read and written whole from several threads (the current
// unit's version and memory header). It is held as one 64-bit atomic so that a
// reader never sees half of an old record and half of a new one.
template <typename Record>
class AtomicRecord8
{
	static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) == 8);

public:
	constexpr AtomicRecord8() noexcept : bits_(0) {}
	AtomicRecord8(const AtomicRecord8&) = delete;
	AtomicRecord8& operator=(const AtomicRecord8&) = delete;

	Record load() const noexcept
	{
		const std::uint64_t b = bits_.load(std::memory_order_relaxed);
		Record r;
		std::memcpy(&r, &b, sizeof r);
		return r;
	}
	void store(const Record& r) noexcept
	{
		std::uint64_t b;
		std::memcpy(&b, &r, sizeof b);
		bits_.store(b, std::memory_order_relaxed);
	}

private:
	std::atomic<std::uint64_t> bits_;
};
