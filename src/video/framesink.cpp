#include "video/framesink.h"

#include "app/defaults.h"
#include "video/imageconvert.h"
#include "video/videofile.h"

#include <QFileInfo>

#include <opencv2/videoio.hpp>

#include <utility>

namespace velastra {

bool WriterSink::open(const QString &output, QSize size, double fps)
{
    path = output;
    handed_over = 0;
    const int codec = cv::VideoWriter::fourcc('D', 'I', 'V', 'X');
    // A file its owner made read-only is kept, as the writer refused it when it wrote in place.
    const QFileInfo existing(output);
    bool opened = !(existing.isFile() && !existing.isWritable()) &&
                  file.open(output, true, {}, OutputFile::Writing::NamedLikeOutput).isEmpty();
    try {
        // FFmpeg alone, as the window reads: where it knows no container, OpenCV would try the other
        // back ends, and GStreamer's "opens" a writer that then fails on every frame. OpenCV says only
        // that it failed; the reason is found from the path.
        opened = opened && writer.open(file.writing_path().toUtf8().toStdString(), cv::CAP_FFMPEG, codec, fps,
                                       cv::Size(size.width(), size.height()), true);
    } catch (...) {
        file.discard();
        throw;
    }
    if (!opened)
        file.discard();
    failure = opened ? QString() : unwritable_reason(output);
    return opened;
}

bool WriterSink::is_open() const
{
    return writer.isOpened();
}

bool WriterSink::write_picture(const QImage &picture)
{
    writer.write(qimage_to_mat(picture));
    ++handed_over;
    return true;
}

SinkReport WriterSink::finish()
{
    const bool was_open = writer.isOpened();
    writer.release();
    SinkReport report;
    report.handed_over = std::exchange(handed_over, 0);
    report.readable = report.handed_over;
    if (!was_open) {
        file.discard();
        return report;
    }
    // Put in place as it is, also after a failed write: it holds what was recorded, and plays.
    if (const CommitResult placed = file.commit(); !placed.error.isEmpty()) {
        report.unplaced = placed.error;
        report.readable = -1;
        return report;
    }
    // A full disk makes the writer drop frames silently, so the finished file is read back.
    if (report.handed_over > 0)
        report.readable = recorded_frame_count(path);
    return report;
}

namespace {

class OwningWriterSink : public FrameSink {
public:
    bool open(const QString &path, QSize size, double fps) override { return sink.open(path, size, fps); }
    bool is_open() const override { return sink.is_open(); }
    bool write_picture(const QImage &picture) override { return sink.write_picture(picture); }
    QString error() const override { return sink.error(); }
    SinkReport finish() override { return sink.finish(); }

private:
    cv::VideoWriter writer;
    WriterSink sink{writer};
};

} // namespace

std::unique_ptr<FrameSink> make_writer_sink()
{
    return std::make_unique<OwningWriterSink>();
}

} // namespace velastra
