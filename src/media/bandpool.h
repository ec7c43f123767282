#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velastra {

// Runs a job on a fixed number of bands at once: the calling thread takes the first band, threads
// kept for the pool's life take the others, so that no thread is made per job.
class BandPool {
public:
    explicit BandPool(int bands);
    ~BandPool();
    BandPool(const BandPool &) = delete;
    BandPool &operator=(const BandPool &) = delete;

    int bands() const { return static_cast<int>(helpers.size()) + 1; }
    // Calls job(0) .. job(bands() - 1) side by side and returns when all have returned.
    void run(const std::function<void(int band)> &job);

private:
    void serve(int band);

    std::vector<std::thread> helpers;
    std::mutex mutex;
    std::condition_variable started, done;
    const std::function<void(int)> *current = nullptr;
    unsigned long long generation = 0;
    int running = 0;
    bool stopping = false;
};

} // namespace velastra
