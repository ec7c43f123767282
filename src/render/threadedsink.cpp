/*
 * Moves encoding off the caller's thread: open() starts a worker, write_picture() queues pictures
 * for it, and finish() joins it before finishing the inner sink. A failure in the worker therefore
 * shows only in a later call.
 */
#include "render/threadedsink.h"

namespace velastra {

ThreadedSink::ThreadedSink(std::unique_ptr<FrameSink> sink, std::size_t queue_depth) :
    inner(std::move(sink)), depth(queue_depth)
{
}

ThreadedSink::~ThreadedSink()
{
    finish();
}

bool ThreadedSink::open(const QString &path, QSize size, double fps)
{
    // Refused while a worker runs; finish() has to come before the next open().
    if (is_open() || !inner->open(path, size, fps))
        return false;
    failed = false;
    failure.clear();
    queue = std::make_unique<BoundedQueue<QImage>>(depth);
    worker = std::thread([this] { encode(); });
    return true;
}

void ThreadedSink::encode()
{
    QImage picture;
    try {
        while (queue->pop(picture)) {
            if (!inner->write_picture(picture)) {
                failure = inner->error();
                failed = true;
                break;
            }
        }
    } catch (const cv::Exception &e) {
        failure = QString::fromStdString(e.err);
        failed = true;
    }
    queue->close(); // so that a write waiting for room returns
}

bool ThreadedSink::write_picture(const QImage &picture)
{
    // The picture is shared, not copied: the window grabs a new one for every frame.
    return !failed && queue && queue->push(picture) && !failed;
}

QString ThreadedSink::error() const
{
    return failed ? failure : QString();
}

SinkReport ThreadedSink::finish()
{
    if (!worker.joinable())
        return inner->finish();
    // Closing ends the worker's loop, without which join() would wait forever.
    queue->close();
    worker.join();
    SinkReport report = inner->finish();
    // The worker's failure replaces any error from the inner sink's own report.
    if (failed)
        report.error = failure;
    return report;
}

} // namespace velastra
