#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

// A fixed-capacity queue between exactly one producer thread and one consumer thread, without
// locks or allocation: the main thread hands commands to the audio callback through it. Push fails
// when the queue is full (the consumer has fallen behind by `Capacity` items).
template <class T, std::size_t Capacity>
class SpscQueue {
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    bool Push(const T& item)  // producer only
    {
        const std::size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail - _head.load(std::memory_order_acquire) == Capacity) return false;
        _items[tail & (Capacity - 1)] = item;
        _tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    bool Pop(T& item)  // consumer only
    {
        const std::size_t head = _head.load(std::memory_order_relaxed);
        if (head == _tail.load(std::memory_order_acquire)) return false;
        item = _items[head & (Capacity - 1)];
        _head.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, Capacity> _items{};
    // Ever-growing counters; their difference is the fill. Apart so the threads do not share a line.
    alignas(64) std::atomic<std::size_t> _head{0};
    alignas(64) std::atomic<std::size_t> _tail{0};
};

}  // namespace engine
