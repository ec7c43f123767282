#pragma once

#include "media/boundedqueue.h"
#include "video/framesink.h"

#include <atomic>
#include <memory>
#include <thread>

namespace velastra {

// Encodes on a worker thread of its own: write() only queues the frame, so composing the next frame
// and encoding this one overlap. The inner sink is opened and finished on the owner's thread and
// written only on the worker.
class ThreadedSink : public FrameSink {
public:
    ThreadedSink(std::unique_ptr<FrameSink> inner, std::size_t depth);
    ~ThreadedSink() override;
    ThreadedSink(const ThreadedSink &) = delete;
    ThreadedSink &operator=(const ThreadedSink &) = delete;

    bool open(const QString &path, QSize size, double fps) override;
    bool is_open() const override { return worker.joinable(); }
    bool write_picture(const QImage &picture) override;
    QString error() const override;
    SinkReport finish() override;

private:
    void encode();

    std::unique_ptr<FrameSink> inner;
    const std::size_t depth;
    std::unique_ptr<BoundedQueue<QImage>> queue;
    std::thread worker;
    std::atomic<bool> failed{false};
    QString failure; // written by the worker before failed is set
};

} // namespace velastra
