/*
 * Makes videos whose frames carry their own number, reads that number back, and drives a window
 * under test together with its dialogs. writeIndexVideo paints the number as a row of black and
 * white blocks, and readIndex decodes it using the same layout constants, so a test can tell which
 * frame it was given. Dialogs are answered by polling timers, because a modal dialog holds up the
 * code that opened it; the answer must therefore be requested before the action that opens the
 * dialog.
 */
#include "testsupport.h"

#include "app/mainwindow.h"
#include "common/probe.h"
#include "media/videoencoder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPointer>
#include <QTimer>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {
// Eight bits tell 256 frames apart; frame 256 is painted like frame 0.
constexpr int kBits = 8;
constexpr int kBlock = 76;
constexpr int kPitch = 100;
constexpr int kTop = 20;
constexpr int kLeft = 20;

// Bit 0 is leftmost. Bit 7 starts at x = 20 + 7 * 100 = 720 and ends at 796, so a frame needs 796
// by 96 pixels to hold the whole row.
cv::Rect blockRect(int bit)
{
    return {kLeft + bit * kPitch, kTop, kBlock, kBlock};
}
} // namespace

bool writeIndexVideo(const QString &path, int frames, QSize size, double fps)
{
    velastra::limit_instruction_sets(); // OpenCV's writer is FFmpeg's, in this process
    cv::VideoWriter out(path.toUtf8().toStdString(), cv::CAP_FFMPEG,
                        cv::VideoWriter::fourcc('m', 'p', '4', 'v'), fps,
                        cv::Size(size.width(), size.height()), true);
    if (!out.isOpened())
        return false;
    cv::Mat frame(size.height(), size.width(), CV_8UC3);
    for (int i = 0; i < frames; ++i) {
        frame.setTo(kFixtureGround);
        for (int bit = 0; bit < kBits; ++bit) {
            // Blocks are clipped to the frame, since OpenCV throws on a region outside it. A small
            // video thus loses its high bits, and readIndex answers -1 for it.
            const cv::Rect r = blockRect(bit) & cv::Rect(0, 0, frame.cols, frame.rows);
            // Frame 5 is binary 101, so blocks 0 and 2 are white and the other six black.
            if (!r.empty())
                frame(r).setTo((i >> bit) & 1 ? cv::Scalar(255, 255, 255) : cv::Scalar(0, 0, 0));
        }
        out.write(frame);
    }
    out.release();
    return true;
}

// Writes a plain index video beside path first, then has ffmpeg re-encode it. args stand between
// input and output, so ffmpeg applies them to the output. The intermediate file stays in the
// folder.
bool writeReencodedIndexVideo(const QString &path, int frames, const QStringList &args)
{
    const QString even = path + QStringLiteral(".even.mp4");
    if (!writeIndexVideo(even, frames))
        return false;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", ffmpegArgs(QStringList{"-v", "error", "-y", "-i", even} + args +
                                      QStringList{"-pix_fmt", "yuv420p", path}));
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

// Adds the instruction set limits from the environment, and returns args unchanged when neither
// variable is set. The output path must be the last argument: x264's parameters are an output
// option and have to stand just before it, while the CPU flags go in front of everything.
QStringList ffmpegArgs(const QStringList &args)
{
    QStringList limited = args;
    const QString x264 = qEnvironmentVariable("VELASTRA_X264_ASM");
    if (!x264.isEmpty() && args.contains(QStringLiteral("libx264")))
        limited = args.mid(0, args.size() - 1) + QStringList{"-x264-params", "asm=" + x264} +
                  args.mid(args.size() - 1);
    const QString flags = qEnvironmentVariable("VELASTRA_CPUFLAGS");
    if (!flags.isEmpty())
        limited = QStringList{"-cpuflags", flags} + limited;
    return limited;
}

// Averages the middle 44 by 44 pixels of each block, leaving out a 16 pixel rim where compression
// blurs the edges. A mean above 200 sets the bit and one up to 55 leaves it clear; anything
// between means this is no index frame and gives -1, as does a picture too small for the blocks.
// White at bits 0 and 2 gives 1 + 4 = 5.
int readIndex(const cv::Mat &bgr)
{
    int value = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        const cv::Rect r = blockRect(bit);
        const cv::Rect inner(r.x + 16, r.y + 16, r.width - 32, r.height - 32);
        if ((inner & cv::Rect(0, 0, bgr.cols, bgr.rows)) != inner)
            return -1;
        const cv::Scalar m = cv::mean(bgr(inner));
        const double grey = (m[0] + m[1] + m[2]) / 3;
        if (grey > 200)
            value |= 1 << bit;
        else if (grey > 55)
            return -1;
    }
    return value;
}

int readIndex(const QImage &picture)
{
    const QImage bgr = convertedHere(picture, QImage::Format_BGR888);
    // The Mat borrows the pixels of bgr, which outlives the call. It needs the image's own row
    // length, as QImage pads rows to four bytes.
    return readIndex(cv::Mat(bgr.height(), bgr.width(), CV_8UC3, const_cast<uchar *>(bgr.constBits()),
                             static_cast<size_t>(bgr.bytesPerLine())));
}

QImage convertedHere(const QImage &picture, QImage::Format format)
{
    // One row at a time is below the size that Qt hands to its pool.
    QImage converted(picture.size(), format);
    for (int y = 0; y < picture.height(); ++y) {
        const QImage row = picture.copy(0, y, picture.width(), 1).convertToFormat(format);
        std::copy_n(row.constScanLine(0), std::min(row.bytesPerLine(), converted.bytesPerLine()),
                    converted.scanLine(y));
    }
    return converted;
}

// Counts frames by decoding them, not by asking the container. A file that does not open leaves
// the facts at their defaults.
VideoFacts readVideo(const QString &path, std::vector<cv::Mat> *keep)
{
    VideoFacts facts;
    cv::VideoCapture in(path.toUtf8().toStdString(), cv::CAP_FFMPEG);
    if (!in.isOpened())
        return facts;
    facts.fps = in.get(cv::CAP_PROP_FPS);
    cv::Mat frame;
    while (in.read(frame)) {
        ++facts.frames;
        facts.width = frame.cols;
        facts.height = frame.rows;
        // The next read may reuse frame's buffer, so without the clone the kept entries could all
        // show the same picture.
        if (keep)
            keep->push_back(frame.clone());
    }
    return facts;
}

// Returns ffprobe's fields by name, so the line width=1920 becomes "width" with the value "1920".
// The map is empty when ffprobe fails or does not finish in time. With -count_frames the stream is
// decoded, which makes nb_read_frames a real count.
QMap<QString, QString> probeVideo(const QString &path)
{
    QProcess ffprobe;
    ffprobe.start(
        QStringLiteral("ffprobe"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
         QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
         QStringLiteral(
             "stream=codec_name,codec_tag_string,profile,pix_fmt,width,height,r_frame_rate,nb_read_frames"),
         QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), path});
    QMap<QString, QString> facts;
    if (!ffprobe.waitForFinished(120000) || ffprobe.exitCode() != 0)
        return facts;
    for (const QString &line : QString::fromUtf8(ffprobe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            facts.insert(line.left(eq), line.mid(eq + 1).trimmed());
    }
    return facts;
}

namespace {

// The save dialog asks before it replaces a file; answer yes, as a user picking that file would.
void confirmNextQuestion()
{
    auto *poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->button(QMessageBox::Yes))
            box->button(QMessageBox::Yes)->click();
        // The first message box ends the poll, whether or not it had a Yes button. Without one it
        // gives up after about 2000 ticks of 5 ms, ten seconds.
        if (box || ++*tries > 2000)
            poll->deleteLater();
    });
    poll->start(5);
}

} // namespace

// Returns at once; the result is filled in when the dialog appears, so read it only after the
// action that opened the dialog. The poll shares ownership of it, as it may outlive the caller's
// copy. An empty path cancels the dialog.
std::shared_ptr<DialogSeen> answerNextFileDialog(const QString &path)
{
    // Only the latest request answers: a poll left over from a test whose dialog never came must not
    // answer the next test's dialog with its own file.
    static QPointer<QTimer> pending;
    // The pointer clears itself when a poll has already gone, and deleting null does nothing.
    delete pending.data();
    auto seen = std::make_shared<DialogSeen>();
    auto *poll = new QTimer;
    pending = poll;
    QObject::connect(poll, &QTimer::timeout, [poll, seen, path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // No limit on the wait: on a loaded machine the dialog can take a minute to come (the font
        // caches of a fresh one, too), and a dialog left unanswered hangs the test. The next
        // request deletes this poll.
        if (!dialog)
            return;
        // Stopped before the dialog is answered, because accepting can open a question whose own
        // event loop would let this timer fire again.
        poll->stop();
        poll->deleteLater();
        seen->found = true;
        seen->title = dialog->windowTitle();
        seen->filters = dialog->nameFilters();
        seen->directory = dialog->directory().absolutePath();
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            dialog->selectFile(path);
            // This poll must be running before accept, which does not return until the question is
            // answered.
            if (dialog->acceptMode() == QFileDialog::AcceptSave && QFileInfo::exists(path))
                confirmNextQuestion();
            // accept() is protected; the dialog's own Enter key goes through it.
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    poll->start(5);
    return seen;
}

QList<QMessageBox *> messages(MainWindow &window, QMessageBox::Icon icon)
{
    QList<QMessageBox *> shown;
    for (QMessageBox *box : window.findChildren<QMessageBox *>()) {
        // A box that was closed can still be a child of the window, so only visible ones count.
        if (box->isVisible() && box->icon() == icon)
            shown << box;
    }
    return shown;
}

QList<QMessageBox *> warnings(MainWindow &window)
{
    return messages(window, QMessageBox::Warning);
}

// Deletes the window's message boxes whatever their icon, so that later calls to messages start
// from none.
void closeWarnings(MainWindow &window)
{
    for (QMessageBox *box : window.findChildren<QMessageBox *>())
        delete box;
}

// Compares blue, green and red separately, limits included: wanting 200 with a tolerance of 10
// accepts 190 to 210.
bool near(const cv::Vec3b &bgr, const cv::Scalar &want, int tolerance)
{
    for (int c = 0; c < 3; ++c) {
        if (std::abs(bgr[c] - static_cast<int>(want[c])) > tolerance)
            return false;
    }
    return true;
}

int countNear(const cv::Mat &bgr, const cv::Rect &area, const cv::Scalar &want, int tolerance)
{
    int n = 0;
    // Parts of area outside the picture count nothing, and an area wholly outside gives 0.
    const cv::Rect r = area & cv::Rect(0, 0, bgr.cols, bgr.rows);
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            if (near(bgr.at<cv::Vec3b>(y, x), want, tolerance))
                ++n;
        }
    }
    return n;
}

// Plays the timers' part by calling their slots directly, one round per frame. Stop the window's
// own timers first, or their ticks can fire while events are processed and add to the count.
void pump(MainWindowProbe &p, int frames, bool curves)
{
    for (int i = 0; i < frames; ++i) {
        p.run_time_out();
        if (curves)
            p.bush_time_out();
        QCoreApplication::processEvents();
    }
}

// Call this before the recording opens. Qt Test fails the test if the message never comes, and
// each call covers one message.
void expectRecordingOpens()
{
    QTest::ignoreMessage(QtDebugMsg, "1920 1080");
}

} // namespace testsupport
