#pragma once
// Fixed lock-free ring for exactly one producer and one consumer. It holds
// Size + 1 slots of which Size are usable: full is "tail + 1 == head". A push
// on a full ring drops the item; a pop on an empty ring reports empty.
// Nothing is allocated after construction and neither side ever waits.
#include <atomic>
#include <cstddef>
#include <cstdint>

template <typename Element, std::size_t Size>
class CircularFifo
{
public:
	static constexpr std::size_t Capacity = Size + 1;

	// Producer side. Copies the item, then publishes the slot (release), so
	// the consumer never sees the index before the slot's bytes.
	bool push(const Element& item)
	{
		const std::uint64_t t = tail_.load(std::memory_order_relaxed);
		const std::uint64_t next = increment(t);
		if (next == head_.load(std::memory_order_acquire))
			return false;
		slots_[t] = item;
		tail_.store(next, std::memory_order_release);
		return true;
	}

	// Consumer side.
	bool pop(Element& item)
	{
		const std::uint64_t h = head_.load(std::memory_order_relaxed);
		if (h == tail_.load(std::memory_order_acquire))
			return false;
		item = slots_[h];
		head_.store(increment(h), std::memory_order_release);
		return true;
	}

	// Producer side: whether a push would drop now. Only the consumer can
	// change that, and only by making room.
	bool full() const
	{
		return increment(tail_.load(std::memory_order_relaxed)) == head_.load(std::memory_order_acquire);
	}

	// A snapshot only: the other side may change it right after.
	bool empty() const
	{
		return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire);
	}

private:
	static constexpr std::uint64_t increment(std::uint64_t i) { return (i + 1) % Capacity; }

	// The producer's and the consumer's index on separate cache lines.
	alignas(64) std::atomic<std::uint64_t> tail_{0};
	Element slots_[Capacity]{};
	alignas(64) std::atomic<std::uint64_t> head_{0};
};
