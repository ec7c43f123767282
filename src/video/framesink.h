#pragma once

#include "media/overlayblend.h"
#include "output/outputfile.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <opencv2/core.hpp>

#include <memory>

namespace cv {
class VideoWriter;
}

namespace velastra {

// The recording's three states, as a recording request sees them:
// - Waiting: nothing opened since the window was built or a new output path was chosen; the next
//   request opens the output and writes nothing.
// - Recording: the sink is open and takes one frame per request.
// - Closed: finished by Stop, or failed to open or to write; nothing more is recorded until a new
//   output path is chosen.
enum class RecordingState { Waiting, Recording, Closed };

// What finishing an output found.
struct SinkReport {
    int handed_over = 0; // frames written since the sink was opened
    int readable = 0;    // frames the finished file holds when read back (-1: it cannot be read)
    QString error;       // why writing stopped early, if it did
    QString unplaced;    // why the finished file could not take the output's name (a file there stays)
    bool complete() const { return error.isEmpty() && unplaced.isEmpty() && readable == handed_over; }
};

// Where the recording's frames go: pictures of the size given at open, at the output frame rate. One
// owner drives it from one thread; a sink may encode on threads of its own.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    // False when path cannot be written.
    virtual bool open(const QString &path, QSize size, double fps) = 0;
    virtual bool is_open() const = 0;
    // The composed picture as grabbed (32-bit, blue, green, red, alpha in memory). False once the
    // sink has failed and takes no more frames (error() says why). May throw cv::Exception, as the
    // video library does.
    virtual bool write_picture(const QImage &picture) = 0;
    // A frame composed in 4:2:0 (velastra-render's own), for sinks that encode it as it is; false
    // where a sink takes pictures only.
    virtual bool write_frame(const ComposedFrame &) { return false; }
    virtual QString error() const = 0;
    // Closes the file and reads it back; harmless when nothing is open.
    virtual SinkReport finish() = 0;
};

// The window's own sink: its cv::VideoWriter, "DIVX", on the calling thread. The file is written
// beside the output under a hidden name with the output's extension (the writer takes the container
// from it) and takes the output's name when finished, so that a file there stays until then and a
// recording that is killed leaves only the hidden file, which the next open beside it removes.
class WriterSink : public FrameSink {
public:
    explicit WriterSink(cv::VideoWriter &target) : writer(target) {}
    bool open(const QString &path, QSize size, double fps) override;
    bool is_open() const override;
    bool write_picture(const QImage &picture) override;
    // Why the last open failed; empty after one that succeeded.
    QString error() const override { return failure; }
    SinkReport finish() override;

private:
    cv::VideoWriter &writer;
    OutputFile file;
    QString path;
    QString failure;
    int handed_over = 0;
};

// A WriterSink on a cv::VideoWriter of its own, for a recording that is not the window's.
std::unique_ptr<FrameSink> make_writer_sink();

} // namespace velastra
