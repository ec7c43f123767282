#include "render/renderer.h"

#include "app/mainwindow.h"
#include "ui_mainwindow.h"
#include "video/imageconvert.h"
#include "video/videofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A small bounded queue between the GUI thread and a worker, so memory stays flat however long
// the source is.
template <typename T> class BoundedQueue {
public:
    explicit BoundedQueue(size_t limit) : capacity(limit) {}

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
    const size_t capacity;
    std::mutex mutex;
    std::condition_variable not_full, not_empty;
    std::deque<T> items;
    bool closed = false;
};

struct SourceFrame {
    bool shown = false; // decoded into colours: the frame just before a recording request
    QImage picture;
};

// At 10 ms a tick, Start's 5000 ms delay before the curve timer starts.
constexpr int kTicksBeforeCurves = 500;

// OpenCV prints its codec-tag fallback for "DIVX" in .mp4 straight to stderr when the writer opens;
// the renderer reports what matters itself.
class SilencedStderr {
public:
    SilencedStderr() : saved(::dup(STDERR_FILENO))
    {
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~SilencedStderr()
    {
        if (saved >= 0) {
            std::fflush(stderr);
            ::dup2(saved, STDERR_FILENO);
            ::close(saved);
        }
    }
    SilencedStderr(const SilencedStderr &) = delete;
    SilencedStderr &operator=(const SilencedStderr &) = delete;

private:
    int saved;
};

} // namespace

RenderResult Renderer::run(const std::atomic<int> &stop_signal,
                           const std::function<void(int read, int total)> &progress)
{
    QElapsedTimer clock;
    clock.start();
    RenderResult result;
    auto fail = [&result, &clock](const QString &message) {
        result.exit_code = 1;
        result.message = message;
        result.seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        return result;
    };

    const QFileInfo video(o.video), data(o.data), out(o.out);
    if (!video.exists())
        return fail(QStringLiteral("cannot open the source video %1: no such file").arg(o.video));
    if (video.isDir())
        return fail(QStringLiteral("cannot open the source video %1: it is a folder").arg(o.video));
    if (!data.exists())
        return fail(QStringLiteral("cannot read the curve file %1: no such file").arg(o.data));
    if (data.isDir())
        return fail(QStringLiteral("cannot read the curve file %1: it is a folder").arg(o.data));
    if (velastra::same_file(o.out, o.video))
        return fail(QStringLiteral("the output %1 is the source video, which would be destroyed").arg(o.out));
    if (out.isDir())
        return fail(QStringLiteral("cannot write the output %1: it is a folder").arg(o.out));
    if (out.exists() && !o.overwrite)
        return fail(QStringLiteral("the output %1 exists; --overwrite replaces it").arg(o.out));
    const QFileInfo folder(out.absolutePath());
    if (!folder.isDir())
        return fail(QStringLiteral("cannot write the output %1: no folder %2").arg(o.out, folder.filePath()));

    MainWindow window;
    // Shown, on the offscreen platform, so that every widget is polished and laid out exactly as in
    // the window on a screen.
    window.show();
    if (!window.open_source(o.video))
        return fail(
            QStringLiteral("cannot open the source video %1: not a video that can be read").arg(o.video));
    if (!window.load_data_file(o.data))
        return fail(QStringLiteral("cannot read the curve file %1").arg(o.data));

    // The settings go through the settings button, exactly as typed into the window.
    Ui::MainWindow &ui = *window.ui;
    ui.SS_X_Range->setText(o.x_range);
    ui.SS_YL_Range->setText(o.hrr_max);
    ui.SS_YL_Name->setText(o.hrr_name);
    ui.SS_YR_Range->setText(o.thr_max);
    ui.SS_YR_Name->setText(o.thr_name);
    ui.SS_HZ->setText(o.refresh);
    ui.SS_SAVE_HZ->setText(o.speed);
    window.on_btn_plot_Set_clicked();
    const int speed = window.speed_factor;
    if (QString::number(speed) != ui.SS_SAVE_HZ->text() ||
        QString::number(window.refresh_seconds) != ui.SS_HZ->text()) {
        result.exit_code = 2;
        result.message = QStringLiteral("--refresh or --speed refused");
        return result;
    }

    // Written under a name of its own and renamed at the end, so that a failed run never leaves a
    // half-written file under the output's name, nor spoils the file --overwrite would replace.
    QString partial;
    {
        QTemporaryFile reserve(
            QStringLiteral("%1/.%2.XXXXXX.%3").arg(folder.filePath(), out.completeBaseName(), out.suffix()));
        if (!reserve.open())
            return fail(QStringLiteral("cannot write the output %1: %2").arg(o.out, reserve.errorString()));
        partial = reserve.fileName();
    }
    window.choose_output(partial);

    result.source_frames = static_cast<int>(window.capture->get(cv::CAP_PROP_FRAME_COUNT));

    BoundedQueue<cv::Mat> encode_queue(4);
    std::atomic<int> written{0};
    std::atomic<bool> encode_failed{false};
    QString encode_error;
    std::thread encoder([&] {
        cv::Mat frame;
        try {
            while (encode_queue.pop(frame)) {
                window.writer.write(frame);
                ++written;
            }
        } catch (const cv::Exception &e) {
            encode_error = QString::fromStdString(e.err);
            encode_failed = true;
        }
        encode_queue.close(); // so that a push waiting for room returns
    });
    window.write_frame = [&encode_queue](const cv::Mat &frame) { encode_queue.push(frame); };

    BoundedQueue<SourceFrame> decode_queue(2 * static_cast<size_t>(std::min(speed, 64)));
    QString decode_error;
    std::thread decoder([&] {
        cv::VideoCapture &capture = *window.capture;
        cv::Mat pixels;
        try {
            for (long long index = 0;; ++index) {
                SourceFrame item;
                // Only the frame a recording request will show needs its colours, and its
                // conversion for the screen is done here, off the thread that composes.
                item.shown = (index + 1) % speed == 0;
                bool ok = false;
                if (item.shown) {
                    ok = capture.read(pixels) && !pixels.empty();
                    if (ok) {
                        item.picture = mat_to_qimage(pixels);
                        if (item.picture.isNull()) {
                            decode_error = QStringLiteral("a decoded frame is not 8-bit colour");
                            break;
                        }
                    }
                } else {
                    ok = capture.grab();
                }
                if (!ok || !decode_queue.push(std::move(item)))
                    break;
            }
        } catch (const cv::Exception &e) {
            decode_error = QString::fromStdString(e.err);
        }
        decode_queue.close();
    });

    window.start_production();
    window.frame_timer->stop(); // the ticks come from here, not from the clock
    bool curves = false;
    QString write_error;
    QString frame_error; // the decoder thread owns decode_error until it is joined
    SourceFrame item;
    try {
        while (!stop_signal.load() && decode_queue.pop(item)) {
            if (item.shown)
                window.show_image(std::move(item.picture));
            window.count_frame();
            ++result.frames_read;
            if (curves)
                window.bush_time_out();
            if (result.frames_read == kTicksBeforeCurves) {
                window.bush_start();
                curves = true;
            }
            if (window.writer_opened) {
                QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall); // the queued recording request
            } else {
                const SilencedStderr quiet;
                QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
            }
            if ((window.writer_opened && !window.writer.isOpened()) || encode_failed) {
                write_error = QStringLiteral("cannot write the output %1").arg(o.out);
                break;
            }
            if (progress && result.frames_read % 25 == 0)
                progress(result.frames_read, result.source_frames);
        }
    } catch (const cv::Exception &e) {
        frame_error = QString::fromStdString(e.err);
    }

    decode_queue.close();
    decoder.join();
    if (decode_error.isEmpty())
        decode_error = frame_error;
    encode_queue.close();
    encoder.join();
    window.write_frame = nullptr;
    if (!encode_error.isEmpty())
        write_error += QStringLiteral(": ") + encode_error;
    // A full disk does not stop the writer, it only loses what it writes: the file is read back.
    bool finished = false;
    {
        const SilencedStderr quiet; // FFmpeg's own complaint about an unfinished file
        finished = window.finish_output().isEmpty();
    }
    window.stop_production();
    result.frames_written = written.load();
    result.seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    if (!finished && write_error.isEmpty() && result.frames_written > 0)
        write_error =
            QStringLiteral("cannot write the output %1: the finished file does not hold the %2 frames "
                           "written (is the disk full?)")
                .arg(o.out)
                .arg(result.frames_written);

    if (!write_error.isEmpty() || !decode_error.isEmpty() || result.frames_written == 0) {
        QFile::remove(partial);
        if (!write_error.isEmpty())
            return fail(write_error);
        if (!decode_error.isEmpty())
            return fail(QStringLiteral("cannot read the source video %1: %2").arg(o.video, decode_error));
        if (stop_signal.load())
            return fail(QStringLiteral("stopped before the first output frame; nothing written"));
        return fail(
            QStringLiteral("nothing to record: the source video %1 has %2 frames, fewer than --speed %3")
                .arg(o.video)
                .arg(result.frames_read)
                .arg(speed));
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(o.out).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(partial);
        return fail(QStringLiteral("cannot write the output %1: %2").arg(o.out, why));
    }
    if (stop_signal.load()) {
        result.exit_code = 128 + stop_signal.load();
        result.message = QStringLiteral("stopped by a signal; %1 holds what was rendered so far").arg(o.out);
    } else if (result.frames_read < result.source_frames) {
        // Rendered to where it could be decoded; the user should know that the rest is missing.
        result.message =
            QStringLiteral("warning: the source video %1 ended after %2 of the %3 frames it announces; "
                           "it may be truncated")
                .arg(o.video)
                .arg(result.frames_read)
                .arg(result.source_frames);
    }
    return result;
}
