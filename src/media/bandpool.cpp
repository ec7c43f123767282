/*
 * Splits a job between the calling thread and helpers that sleep between jobs. run publishes the
 * job under the mutex, raises generation and wakes the helpers, does band 0 itself and then waits
 * until running has dropped to 0. The fields of a job are shared by all helpers, so only one run
 * may be under way at a time.
 */
#include "media/bandpool.h"

#include <algorithm>

namespace velastra {

// Zero or fewer bands leave no helpers, and run then does everything in the caller.
BandPool::BandPool(int bands)
{
    for (int band = 1; band < std::max(bands, 1); ++band)
        helpers.emplace_back(&BandPool::serve, this, band);
}

BandPool::~BandPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    started.notify_all();
    for (std::thread &helper : helpers)
        helper.join();
}

void BandPool::run(const std::function<void(int band)> &job)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = &job;
        running = static_cast<int>(helpers.size());
        ++generation;
    }
    started.notify_all();
    job(0);
    std::unique_lock<std::mutex> lock(mutex);
    // The helpers hold only a pointer to the caller's job, so run must not return before the last
    // one is done.
    done.wait(lock, [this] { return running == 0; });
    current = nullptr;
}

void BandPool::serve(int band)
{
    unsigned long long seen = 0;
    for (;;) {
        const std::function<void(int)> *job = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // Comparing generations lets a helper take each job once and sleep on after a spurious
            // wake-up.
            started.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping)
                return;
            seen = generation;
            job = current;
        }
        (*job)(band);
        std::lock_guard<std::mutex> lock(mutex);
        if (--running == 0)
            done.notify_one();
    }
}

} // namespace velastra
