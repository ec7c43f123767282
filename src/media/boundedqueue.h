#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

namespace velastra {

// A small bounded queue between two threads, so memory stays flat however long the source is.
template <typename T> class BoundedQueue {
public:
    explicit BoundedQueue(std::size_t limit) : capacity(limit) {}

    // False once the queue was closed.
    bool push(T item)
    {
        std::unique_lock<std::mutex> lock(mutex);
        not_full.wait(lock, [this] { return closed || items.size() < capacity; });
        if (closed)
            return false;
        items.push_back(std::move(item));
        not_empty.notify_one();
        return true;
    }
    // False once the queue is closed and drained.
    bool pop(T &item)
    {
        std::unique_lock<std::mutex> lock(mutex);
        not_empty.wait(lock, [this] { return closed || !items.empty(); });
        if (items.empty())
            return false;
        item = std::move(items.front());
        items.pop_front();
        not_full.notify_one();
        return true;
    }
    void close()
    {
        std::lock_guard<std::mutex> lock(mutex);
        closed = true;
        not_full.notify_all();
        not_empty.notify_all();
    }

private:
    const std::size_t capacity;
    std::mutex mutex;
    std::condition_variable not_full, not_empty;
    std::deque<T> items;
    bool closed = false;
};

} // namespace velastra
