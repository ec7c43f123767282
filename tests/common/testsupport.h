#pragma once

// The window's and the videos' test helpers, beside what common/testcore.h gives every test.

#include "common/testcore.h"

#include <QMap>
#include <QMessageBox>
#include <QSize>
#include <QString>
#include <QStringList>

#include <opencv2/core.hpp>

#include "video/framesink.h"

#include <QImage>
#include <QVector>

#include <memory>

class MainWindow;
class MainWindowProbe;

namespace testsupport {

// The colour (BGR) that fixture videos fill their picture with, around the index blocks.
const cv::Scalar kFixtureGround(200, 60, 160);

// Writes a video whose frame i shows the number i as eight black or white blocks (one bit each)
// across the top band of the picture, above the chart. Returns false if it could not be written.
bool writeIndexVideo(const QString &path, int frames, QSize size = QSize(1920, 1080), double fps = 25.0);
// An index fixture of frames frames (see writeIndexVideo), re-encoded by ffmpeg with args into path.
bool writeReencodedIndexVideo(const QString &path, int frames, const QStringList &args);
// ffmpeg's arguments args, limited to the instruction sets that VELASTRA_CPUFLAGS and VELASTRA_X264_ASM
// name where they are set (scripts/test with VELASTRA_OLD_CPU=1), as the programs limit theirs: the
// last argument is the output.
QStringList ffmpegArgs(const QStringList &args);
// Reads back the number written by writeIndexVideo from a picture whose top-left corner is the
// video's; -1 where a block is neither clearly black nor clearly white.
int readIndex(const cv::Mat &bgr);
// The same, read from a picture as the window or the studio shows it.
int readIndex(const QImage &picture);

// picture.convertToFormat(format), converted on the calling thread alone. Qt 5.15 converts a large
// picture on its thread pool, and the pool's last QSemaphore::release clears the top bit of a
// word of the caller's stack after the caller may have returned: a later frame there is damaged
// (seen as "stack smashing detected" while the renderer's threads ran beside it).
QImage convertedHere(const QImage &picture, QImage::Format format);

// Frames of a video as cv::VideoCapture reads them.
struct VideoFacts {
    int frames = 0;
    int width = 0;
    int height = 0;
    double fps = 0;
};
VideoFacts readVideo(const QString &path, std::vector<cv::Mat> *keep = nullptr);
// ffprobe's view of the first video stream: codec_name, codec_tag_string, profile, pix_fmt, width,
// height, r_frame_rate, nb_read_frames.
QMap<QString, QString> probeVideo(const QString &path);

// How a file dialog looked when it was answered.
struct DialogSeen {
    bool found = false;
    QString title;
    QStringList filters;
    QString directory;
};
// Answers the next modal file dialog: selects path and accepts it, or rejects it when path is empty.
// Call before the code that opens the dialog; the result fills in once the dialog was seen.
std::shared_ptr<DialogSeen> answerNextFileDialog(const QString &path);

// The non-modal warnings the window has shown and not yet closed, and its other messages by icon.
QList<QMessageBox *> warnings(MainWindow &window);
QList<QMessageBox *> messages(MainWindow &window, QMessageBox::Icon icon);
void closeWarnings(MainWindow &window);

// Plays frames through the window's frame tick as its timer would, serving the recording requests;
// with curves the curve timer ticks after every frame as well.
void pump(MainWindowProbe &p, int frames, bool curves = false);

// The debug line the window writes when it opens its output at the default size; call before.
void expectRecordingOpens();

// Pixel helpers for grabs and frames.
bool near(const cv::Vec3b &bgr, const cv::Scalar &want, int tolerance);
int countNear(const cv::Mat &bgr, const cv::Rect &area, const cv::Scalar &want, int tolerance);

// Passes every frame on to a sink, keeping a copy of each picture handed over.
class SeenSink : public velastra::FrameSink {
public:
    SeenSink(std::unique_ptr<velastra::FrameSink> sink, QVector<QImage> &seen) :
        inner(std::move(sink)), pictures(seen)
    {
    }
    bool open(const QString &path, QSize size, double fps) override { return inner->open(path, size, fps); }
    bool is_open() const override { return inner->is_open(); }
    bool write_picture(const QImage &picture) override
    {
        pictures.append(picture.copy());
        return inner->write_picture(picture);
    }
    bool write_frame(const velastra::ComposedFrame &frame) override
    {
        pictures.append(velastra::composed_picture(frame));
        return inner->write_frame(frame);
    }
    QString error() const override { return inner->error(); }
    velastra::SinkReport finish() override { return inner->finish(); }

private:
    std::unique_ptr<velastra::FrameSink> inner;
    QVector<QImage> &pictures;
};

} // namespace testsupport
