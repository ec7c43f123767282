/*
 * Renders small generated videos and curve files and checks exit codes, messages, axes, frames and
 * the bytes of the output. Many tests start the separate program in a ScratchDir through runRender
 * or a QProcess; others drive Renderer, MainWindow or FrameComposer in this process, where
 * pictures can be seen before they are encoded. Index videos carry their frame number in the
 * picture, so shownIndices can tell from an output which source frames reached it. Slots ending in
 * _data supply the rows for their namesakes, and each test makes its own inputs, so the tests
 * share no state.
 */
#include "chart/readout.h"
#include "common/probe.h"
#include "common/testsupport.h"
#include "render/rendersupport.h"
#include "render/renderer.h"
#include "render/sourcefeed.h"
#include "job/renderoptions.h"
#include "job/renderjob.h"
#include "compose/composer.h"
#include "job/progress.h"
#include "media/videodecoder.h"
#include "sample/samplewriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QThread>
#include <QStandardPaths>
#include <QUrl>
#include <QtEndian>
#include <QPixmap>
#include <QProcess>
#include <QtTest>

#include <cmath>
#include <limits>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <qcustomplot.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

using namespace testsupport;
using namespace rendertest;
using velastra::RenderedFrame;
using velastra::Renderer;
using velastra::RenderResult;

namespace {

// The lines of --progress as a parent reads them; empty if any is not one of them.
QList<velastra::ProgressEvent> progressLines(const QByteArray &out)
{
    QList<velastra::ProgressEvent> lines;
    for (const QByteArray &line : out.split('\n')) {
        if (line.isEmpty())
            continue;
        // A single line that is no event voids the result, so callers need only look at the list's
        // size to notice foreign text on stdout.
        const auto event = velastra::read_progress_line(line);
        if (!event)
            return {};
        lines << *event;
    }
    return lines;
}

} // namespace

// The slots are found through Qt's meta-object, so a test must stand under "private slots" to be
// run, and a _data slot must bear exactly its test's name plus that ending to feed it.
class TestRender : public QObject {
    Q_OBJECT

private slots:
    void failures_data();
    void failures();
    void axesFitTheRenderedSpan_data();
    void axesFitTheRenderedSpan();
    void reportsWhatItRead_data();
    void reportsWhatItRead();
    void rendersOneFramePerSpeedFactor();
    void sameFramesAsTheWindow();
    void sameFramesRunAfterRun();
    void overwriteReplaces();
    void stopSignalFinishesFile_data();
    void stopSignalFinishesFile();
    void stopWhileFifoWaitsForReader_data();
    void stopWhileFifoWaitsForReader();
    void h264Quality_data();
    void h264Quality();
    void outlineKeepsCurvesReadable();
    void previewFollowsTheOutline();
    void progressLinesForAParent_data();
    void progressLinesForAParent();
    void stopSaysWhereTheFileIs();
    void jobRendersSameBytes();
};

// Exit code 2 stands for a command line that cannot be understood, 1 for one that can but whose
// files do not allow the render. The message is a fragment that stderr must contain, here the
// option or path at fault, or the way out.
void TestRender::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown option") << QStringList{"--fast"} << 2 << "fast";
    QTest::newRow("speed not a number") << QStringList{"--speed", "ten"} << 2 << "--speed";
    QTest::newRow("missing source") << QStringList{"--video", "nothing.mp4"} << 1 << "nothing.mp4";
    QTest::newRow("source is a folder") << QStringList{"--video", "folder"} << 1 << "folder";
    QTest::newRow("source not a video") << QStringList{"--video", "garbage.mp4"} << 1 << "garbage.mp4";
    QTest::newRow("missing curve file") << QStringList{"--data", "none.csv"} << 1 << "none.csv";
    QTest::newRow("curve file is a folder") << QStringList{"--data", "folder"} << 1 << "folder";
    QTest::newRow("output folder missing")
        << QStringList{"--out", "no/such/out.mp4"} << 1 << "no/such/out.mp4";
    // The kernel lets nobody create files in /proc, not even root, so this row also holds where
    // the tests run as root and permission bits would not stop a write.
    QTest::newRow("output folder unwritable")
        << QStringList{"--out", "/proc/out.mp4"} << 1 << "/proc/out.mp4";
    // With --overwrite given, the existing file alone is no reason to refuse, so the refusal must
    // come from the output being the source. The "./" makes the two paths differ as text while
    // they name one file.
    QTest::newRow("output names the source")
        << QStringList{"--out", "./test.mp4", "--overwrite"} << 1 << "source";
    QTest::newRow("output exists") << QStringList{"--out", "old.mp4"} << 1 << "--overwrite";
    // In the window's way of counting, the first picture is taken at the tenth source frame, so a
    // video of 5 frames gives none. Without --as-window the first frame itself would be recorded.
    QTest::newRow("source shorter than the speed-up")
        << QStringList{"--video", "short.mp4", "--as-window"} << 1 << "short.mp4";
}

// Sets up the inputs of all rows at once, runs one bad command and then checks two things: that
// the user is told, and that the folder is just as it was before.
void TestRender::failures()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 20, QSize(320, 240)));
    QVERIFY(writeIndexVideo(scratch.file("short.mp4"), 5, QSize(320, 240)));
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n1,1\n"));
    scratch.write(QStringLiteral("garbage.mp4"), QByteArray("not a video at all"));
    scratch.write(QStringLiteral("old.mp4"), QByteArray("an earlier render"));
    QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("folder")));
    const QDir before(scratch.path());
    // Listed after the fixtures are in place and with hidden files included, so that a temporary
    // file with a leading dot would also show up in the comparison after the run.
    const QStringList files =
        before.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    QFile source(scratch.file("test.mp4"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    // Taken before the run, because the row whose output names the source could otherwise destroy
    // the only copy to compare with.
    const QByteArray sourceBytes = source.readAll();

    const RenderRun run = runRender(args, scratch.path());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("velastra-render: ")), qPrintable(run.err));
    // Nothing half-written, nothing touched.
    QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
             files);
    QFile again(scratch.file("test.mp4"));
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), sourceBytes);
    QFile old(scratch.file("old.mp4"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("an earlier render"));
}

void TestRender::reportsWhatItRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("says");   // in the report
    QTest::addColumn<QString>("doesNotSay"); // empty: nothing to miss

    // The blank line and the header count among the skipped lines: two lines of laboratory data,
    // one blank and one header make the 4 that the report must name.
    QByteArray sbi = "Labor;Brandprüfstelle\nNorm;EN 13823\n\nZeit (s);HRR (kW);THR (MJ)\n";
    // The thirty rows run from 0 to 87 s, as 29 * 3 = 87. The last one holds 29,5 and 29,25, which
    // the report must give as 29.5 kW and 29.25 MJ, with the decimal comma understood.
    for (int i = 0; i < 30; ++i)
        sbi +=
            QByteArray::number(i * 3) + ";" + QByteArray::number(i) + ",5;" + QByteArray::number(i) + ",25\n";
    // The two UTF-8 bytes of the umlaut become the single byte 0xFC, which is its Windows-1252
    // code and cannot occur in valid UTF-8, so the reader has to settle on the older encoding.
    QTest::newRow("SBI export") << sbi.replace("ü", "\xFC") << QStringList{}
                                << QStringList{"Windows-1252",
                                               "delimiter \";\"",
                                               "decimal mark \",\"",
                                               "4 line(s) skipped",
                                               "time: column 1 \"Zeit (s)\" [s]",
                                               "HRR: column 2 \"HRR (kW)\" [kW]",
                                               "30 rows, time 0 to 87 s, step 3 s",
                                               "largest HRR 29.5 kW, largest THR 29.25 MJ",
                                               "drawn at their own data times"}
                                << "lies above";
    // The first field climbs 0, 3, 6 like a clock while the second cycles through 0 to 6. Without
    // a header nothing names the columns, so the constant step is the only hint that field 1 may
    // be time.
    QByteArray timeFirst;
    for (int i = 0; i < 30; ++i)
        timeFirst += QByteArray::number(i * 3) + "," + QByteArray::number(i % 7) + "\n";
    QTest::newRow("headerless, time-like first field")
        << timeFirst << QStringList{}
        << QStringList{"no header row", "warning: field 1 rises by a constant step"} << QString();
    QByteArray high = "Time,HRR,THR\n0,0,0\n3,950,1\n6,1200,2\n";
    // The video lasts 20 / 25 = 0.8 s. Tying data time 6 to video time 0.4 brings the 1200 kW row
    // into that span; a limit of 400 then cuts it off and earns the warning.
    QTest::newRow("HRR above the axis given")
        << high << QStringList{"--hrr-max", "400", "--sync", "6=0.4"} // the video shows the peak
        << QStringList{"warning: the largest HRR, 1200, lies above --hrr-max 400", "HRR 0 to 400 (given)"}
        << QString();
    // The largest HRR is taken from the whole file: the peak at 6 s is reported although the 0.8 s
    // of video do not reach it.
    QTest::newRow("axes fitted") << high << QStringList{"--hrr-max", "auto", "--thr-max", "auto"}
                                 << QStringList{"largest HRR 1200"} << "lies above";
    QTest::newRow("axes fitted by default")
        << high << QStringList{} << QStringList{"axes: time 0 to 0.8 s (fitted to the span rendered)"}
        << "lies above";
    // The window's fixed axes stay as they are even though the data rises to 1200, three times the
    // upper end of the HRR axis.
    QTest::newRow("as the window: its axes")
        << high << QStringList{"--as-window"}
        << QStringList{"axes: time 0 to 1800 s (the window's), HRR 0 to 400 (the window's), THR 0 to 70 (the "
                       "window's)"}
        << QString();
}

void TestRender::axesFitTheRenderedSpan_data()
{
    // A 4 s video over data to 6 s whose HRR peaks at 3000 kW at 3 s, and at 5000 kW after the video.
    QTest::addColumn<QStringList>("args");
    // Compared as the beginning of the report's axes text, so a row may stop after the axes it
    // cares about, as the second and third do without THR.
    QTest::addColumn<QString>("axes");
    QTest::addColumn<QPointF>("ranges"); // time axis and HRR axis upper ends, as drawn
    const QString fitted = QStringLiteral("(fitted to the span rendered)");
    // Up to 4 s the largest HRR is 3000 and THR reaches 7.2, which give axes to 3500 and 8. The
    // 5000 kW at 6 s must not count, as the video never shows it.
    QTest::newRow("default") << QStringList{}
                             << "time 0 to 4 s " + fitted + ", HRR 0 to 3500 (fitted), THR 0 to 8 (fitted)"
                             << QPointF(4, 3500);
    // Cut at 2 s, the largest value shown is 2200, so the axis ends at 2500 and the peak of 3000
    // one second later has no say.
    QTest::newRow("to --end") << QStringList{"--end", "2"}
                              << "time 0 to 2 s " + fitted + ", HRR 0 to 2500 (fitted)" << QPointF(2, 2500);
    // The origin moves the start of the time axis to data time 1, which leaves 4 - 1 = 3 s. The
    // peak at 3 s is still within the span, so the HRR axis is that of the default.
    QTest::newRow("from --x-origin") << QStringList{"--x-origin", "1"}
                                     << "time 0 to 3 s " + fitted + ", HRR 0 to 3500 (fitted)"
                                     << QPointF(3, 3500);
    QTest::newRow("given axes kept") << QStringList{"--x-range", "600",       "--hrr-max",
                                                    "5000",      "--thr-max", "70"}
                                     << "time 0 to 600 s (given), HRR 0 to 5000 (given), THR 0 to 70 (given)"
                                     << QPointF(600, 5000);
    QTest::newRow("as the window: its defaults")
        << QStringList{"--as-window"}
        << "time 0 to 1800 s (the window's), HRR 0 to 400 (the window's), THR 0 to 70 (the window's)"
        << QPointF(1800, 400);
}

// Runs Renderer in this process and checks the axes twice: as the result's text tells them and as
// the plot really had them while frames were made. A report that disagrees with the picture fails
// here.
void TestRender::axesFitTheRenderedSpan()
{
    QFETCH(QStringList, args);
    QFETCH(QString, axes);
    QFETCH(QPointF, ranges);
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 100, QSize(320, 240)));
    scratch.write(QStringLiteral("room.csv"),
                  "Time,HRR,THR\n0,0,0\n1,800,0.4\n2,2200,2\n3,3000,4.6\n4,1000,7.2\n5,0,7.7\n6,5000,12\n");
    // The first list entry takes the place of the program name, as in argv; the real options start
    // after it.
    velastra::RenderOptions o =
        velastra::parse_render_options(
            QStringList{"velastra-render", "--data", "room.csv", "--quiet", "--overwrite"} + args)
            .options;
    Renderer renderer(o);
    QPointF drawn;
    // Called during the run with the window that draws the chart. Each call overwrites drawn, so
    // after the run it holds the ranges of the last frame observed.
    renderer.set_frame_observer([&drawn](MainWindow &window, const RenderedFrame &) {
        QCustomPlot *plot = MainWindowProbe(window).ui().plot;
        drawn = QPointF(plot->xAxis->range().upper, plot->yAxis->range().upper);
    });
    // The renderer watches this value for a stop signal; it stays 0, so the run goes to its
    // natural end.
    const std::atomic<int> stop{0};
    const RenderResult result = renderer.run(stop, {});
    QCOMPARE(result.exit_code, 0);
    QVERIFY2(result.axes.startsWith("axes: " + axes), qPrintable(result.axes));
    QCOMPARE(drawn, ranges);
}

// Checks what the program says on stderr about a curve file: the fragments that must appear, one
// that must not, and that --quiet silences all of it, warnings included.
void TestRender::reportsWhatItRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, args);
    QFETCH(QStringList, says);
    QFETCH(QString, doesNotSay);
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 20, QSize(320, 240)));
    scratch.write(QStringLiteral("export.csv"), bytes);
    // No closing card: the frames counted are the video's.
    const RenderRun run =
        runRender(QStringList{"--data", "export.csv", "--card", "0"} + args, scratch.path());
    QCOMPARE(run.exitCode, 0);
    for (const QString &text : says)
        QVERIFY2(run.err.contains(text), qPrintable(run.err));
    if (!doesNotSay.isEmpty())
        QVERIFY2(!run.err.contains(doesNotSay), qPrintable(run.err));
    // The 20 source frames at the default speed-up of 10 give 2 output frames.
    QCOMPARE(readVideo(scratch.file("out.mp4")).frames, 2);
    // A second name is needed because out.mp4 now exists and would be refused without --overwrite,
    // which would put an error on stderr.
    QVERIFY(runRender(QStringList{"--data", "export.csv", "--quiet", "--out", "q.mp4"} + args, scratch.path())
                .err.isEmpty());
}

// Follows 600 source frames through the window's way of counting: which ones reach the file, and
// in which output frame the HRR readout first carries a value.
void TestRender::rendersOneFramePerSpeedFactor()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 600));
    // Twenty rows 15 s apart reach to 285 s, far beyond the 24 s of video, so the data does not
    // run out during the render.
    QByteArray rows;
    for (int i = 0; i < 20; ++i)
        rows += QByteArray::number(15 * i) + ',' + QByteArray::number(i) + '\n';
    scratch.write(QStringLiteral("data.csv"), rows);

    // In Chinese, as the window below, whose readout's name is measured.
    const RenderRun run = runRender({"--as-window"}, scratch.path(), {"VELASTRA_LANGUAGE=zh_CN"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains(QStringLiteral("读取了 600 帧源视频，写了 60 帧到 ./out.mp4")),
             qPrintable(run.err));
    std::vector<cv::Mat> frames;
    const VideoFacts facts = readVideo(scratch.file("out.mp4"), &frames);
    QCOMPARE(facts.frames, 60);
    QCOMPARE(facts.width, 1920);
    QCOMPARE(facts.height, 1080);
    QCOMPARE(facts.fps, 25.0);
    QVector<int> expected;
    // Output frame k shows the tenth frame of its group of ten: k = 0 gives 9 and k = 1 gives 19,
    // while k = 25 would be 259 and is read back as 259 - 256 = 3.
    for (int k = 0; k < 60; ++k)
        expected << (10 * k + 9) % 256; // the fixture's index has eight bits
    QCOMPARE(shownIndices(frames), expected);
    QCOMPARE(probeVideo(scratch.file("out.mp4")).value("nb_read_frames"), QStringLiteral("60"));

    // The curves start after 500 ticks, as the window's 5000 ms delay: the readout is still the bare
    // name in the frame after tick 500 and carries a value from the one after tick 510 on.
    MainWindow w;
    // A fresh window in this process supplies the label's place and font. This only fits the
    // rendered frames if both use the same language, as the name's width depends on it.
    QLabel *label = MainWindowProbe(w).ui().label_HRR;
    const QRect readout = label->geometry();
    // The width of the bare name plus a margin of 4 pixels; what lies to the right of it within
    // the label is where a value would appear.
    const int name = label->fontMetrics().horizontalAdvance(label->text()) + 4;
    const cv::Rect area(readout.x() + name, readout.y(), readout.width() - name, readout.height());
    // OpenCV keeps channels as blue, green, red, so this counts red pixels. Frame 49 was taken
    // after tick 50 * 10 = 500 and must have none beside the name; frame 50, after tick 510, must
    // have some.
    QCOMPARE(countNear(frames[49], area, cv::Scalar(0, 0, 255), 80), 0);
    QVERIFY(countNear(frames[50], area, cv::Scalar(0, 0, 255), 80) > 10);
    QVERIFY(leftovers(scratch.path()).isEmpty());
}

// Compares the renderer and the interactive window picture by picture before encoding, where
// equality can be exact. The renderer runs on its own clock, but the window runs in real time, so
// only frames from before its curves start are certain to be comparable.
void TestRender::sameFramesAsTheWindow()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 120));
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n1,1\n"));
    QVERIFY(runRender({"--out", "rendered.mp4", "--quiet", "--as-window"}, scratch.path()).exitCode == 0);
    // The pictures handed to the encoders: the renderer's own, and the window's writer.
    QVector<QImage> rendered, recorded;
    {
        const auto parsed = velastra::parse_render_options(
            {"velastra-render", "--out", scratch.file("again.mp4"), "--quiet", "--as-window"});
        Renderer renderer(parsed.options);
        // The wrapper receives the encoder and puts a SeenSink in front of it, which leaves the
        // images in rendered. The vector is declared outside the block, so it outlives the
        // renderer that fills it.
        renderer.set_sink_wrapper([&rendered](std::unique_ptr<velastra::FrameSink> encoder) {
            return std::make_unique<SeenSink>(std::move(encoder), rendered);
        });
        std::atomic<int> stop{0};
        QCOMPARE(renderer.run(stop, {}).exit_code, 0);
    }
    // The window starts its curves 5 s of wall-clock time after Start, the renderer after 500 ticks.
    // On a loaded machine (or under the sanitizers) 120 ticks can take longer than that, and the
    // window's later frames then show curves the renderer rightly does not; those are not compared.
    int before_curves = 0;
    {
        MainWindow w;
        MainWindowProbe p(w);
        // The same kind of sink goes around the window's own writer, set before recording starts
        // so that the first picture is caught too.
        w.set_frame_sink(std::make_unique<SeenSink>(velastra::make_writer_sink(), recorded));
        w.show();
        p.ui().btn_plot_Set->click(); // the renderer applies the form's settings the same way
        expectRecordingOpens();
        p.ui().btn_start->click();
        // Looks every millisecond whether the curves have started. Until then before_curves
        // follows the number of recorded pictures, and afterwards it keeps the last count seen.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!p.curve_timer().isActive())
                before_curves = recorded.size();
        });
        watch.start(1);
        QTRY_COMPARE_WITH_TIMEOUT(p.frame_count(), 120, 20000);
        QTest::qWait(50);
        watch.stop();
        // Pictures may have come in after the last look of the timer, so the count is brought up
        // to date once more if the curves still have not started.
        if (!p.curve_timer().isActive())
            before_curves = recorded.size();
        p.ui().btn_stop->click();
    }
    // Both saw 120 frames at a speed-up of 10, which makes 12 pictures each.
    QCOMPARE(rendered.size(), 12);
    QCOMPARE(recorded.size(), 12);
    // Where the delay ran out mid-run, the last frame seen before it may already be a curve tick late.
    const int compared = before_curves == 12 ? 12 : before_curves - 1;
    // A count of 0 or 1 leaves nothing certain to compare: 1 - 1 = 0 and 0 - 1 = -1. The test is
    // then skipped, as the machine's speed is no fault of the renderer.
    if (compared <= 0)
        QSKIP("the window's curve delay ran out before its first frames were recorded");
    if (compared < 12)
        qWarning("slow machine: only the window's first %d frames came before its curve delay ran out",
                 compared);
    for (int i = 0; i < compared; ++i)
        QVERIFY2(rendered[i] == recorded[i], qPrintable(QString::number(i)));
    // And the files both hold them.
    QCOMPARE(readVideo(scratch.file("rendered.mp4")).frames, 12);
    // This is the window's recording, under its default name; the renderer's first run was given
    // another name so that the two do not meet.
    QCOMPARE(readVideo(scratch.file("out.mp4")).frames, 12);
}

// Two separate processes with the same options must draw the same frames. The decoded pictures are
// compared here, not the bytes of the files.
void TestRender::sameFramesRunAfterRun()
{
    ScratchDir scratch;
    QCOMPARE(velastra::sample::writeSample(scratch.path(), 24), QString());
    QCOMPARE(runRender({"--out", "a.mp4", "--speed", "5", "--refresh", "1"}, scratch.path()).exitCode, 0);
    QCOMPARE(runRender({"--out", "b.mp4", "--speed", "5", "--refresh", "1"}, scratch.path()).exitCode, 0);
    std::vector<cv::Mat> a, b;
    readVideo(scratch.file("a.mp4"), &a);
    readVideo(scratch.file("b.mp4"), &b);
    // 24 s at 25 frames a second make 600 source frames, and a speed-up of 5 leaves 120. Without
    // this check two empty files would count as equal.
    QCOMPARE(a.size(), size_t(24 * 25 / 5));
    QCOMPARE(frameDifference(a, b), QString());
}

void TestRender::overwriteReplaces()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 30));
    // Plain text and no video, so the three frames counted below (30 / 10) can only come from a
    // file that took its place.
    scratch.write(QStringLiteral("out.mp4"), QByteArray("an earlier render"));
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n1,1\n"));
    const RenderRun run = runRender({"--overwrite", "--quiet"}, scratch.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString()); // quiet: no summary
    QCOMPARE(readVideo(scratch.file("out.mp4")).frames, 3);
    // A temporary file private to its owner, as mkstemp makes them, would fail this if it were
    // merely renamed to the output's name.
    QCOMPARE(QFileInfo(scratch.file("out.mp4")).permissions() & QFile::ReadOther, QFile::ReadOther);
}

void TestRender::stopSignalFinishesFile_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

// A stop signal in mid-render must still leave a complete, playable file under the final name,
// with nothing else beside it.
void TestRender::stopSignalFinishesFile()
{
    QFETCH(int, signal);
    ScratchDir scratch;
    // 40 s at 25 frames a second and a speed-up of 1 would make 1000 frames, enough work for the
    // signal to arrive before the end.
    QCOMPARE(velastra::sample::writeSample(scratch.path(), 40), QString());
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    setProgramEnvironment(process);
    process.start(kRender, {"--speed", "1"});
    QVERIFY(process.waitForStarted());
    // Once frames are being written, stop it.
    QTRY_VERIFY_WITH_TIMEOUT(bytesBeingWritten(process.processId(), scratch.path()) > 100000, 60000);
    ::kill(static_cast<pid_t>(process.processId()), signal);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 128 + signal);
    QVERIFY(leftovers(scratch.path()).isEmpty());
    const auto probed = probeVideo(scratch.file("out.mp4"));
    // An answer that is missing or no number turns into 0 here and fails the next check. The upper
    // limit of 1000 shows that the render was really cut short.
    const int frames = probed.value("nb_read_frames").toInt();
    QVERIFY2(frames > 0 && frames < 40 * 25, qPrintable(probed.value("nb_read_frames")));
    // A second reader must find as many frames as the probe counted, so the file is whole up to
    // its last frame.
    QCOMPARE(readVideo(scratch.file("out.mp4")).frames, frames);
}

void TestRender::stopWhileFifoWaitsForReader_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

// Written into a FIFO that nobody reads: a stop ends the wait and the run as a stop, with nothing
// left behind, and no frames claimed as written.
void TestRender::stopWhileFifoWaitsForReader()
{
    QFETCH(int, signal);
    ScratchDir scratch;
    QCOMPARE(velastra::sample::writeSample(scratch.path(), 2), QString());
    // Opening a FIFO for writing blocks until a reader opens the other end, and here none ever
    // does. As the name already exists, the run below needs --overwrite.
    QCOMPARE(::mkfifo(QFile::encodeName(scratch.file("pipe.mp4")).constData(), 0600), 0);
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    setProgramEnvironment(process);
    process.start(kRender, {"--speed", "5", "--out", "pipe.mp4", "--overwrite"});
    QVERIFY(process.waitForStarted());
    // Rendered, and waiting in the kernel's FIFO open for the other end.
    const auto waiting = [&process] {
        // On Linux this file names the kernel function in which the process's main thread sleeps.
        // It is opened anew on each try, so every look sees the current state.
        QFile wchan(QStringLiteral("/proc/%1/wchan").arg(process.processId()));
        return wchan.open(QIODevice::ReadOnly) && wchan.readAll() == "wait_for_partner";
    };
    // The signal must not be sent earlier: a stop during rendering would take a different path
    // from the wait that is tested here.
    QTRY_VERIFY_WITH_TIMEOUT(waiting(), 60000);
    ::kill(static_cast<pid_t>(process.processId()), signal);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 128 + signal);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(
        err.contains(
            QStringLiteral("stopped by %1 before the output was written").arg(velastra::signal_name(signal))),
        qPrintable(err));
    // The message must give the reason, a FIFO without a reader, and may not contain "wrote",
    // though it does say how many frames were rendered.
    QVERIFY2(err.contains(QStringLiteral("no program opened the FIFO to read it")), qPrintable(err));
    QVERIFY2(!err.contains(QStringLiteral("wrote")), qPrintable(err));
    QVERIFY2(err.contains(QRegularExpression("rendered [1-9]\\d* frames in")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("none of them was written to pipe.mp4")), qPrintable(err));
    QVERIFY(leftovers(scratch.path()).isEmpty());
}

void TestRender::h264Quality_data()
{
    // --crf 0 is lossless, which H.264 codes only in the High 4:4:4 Predictive profile.
    QTest::addColumn<QString>("crf");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("warned"); // that browsers do not play it
    QTest::newRow("lossless") << "0"
                              << "High 4:4:4 Predictive" << true;
    QTest::newRow("nearly") << "1"
                            << "High" << false;
    QTest::newRow("worst") << "51"
                           << "High" << false;
}

// Checks the two ends of the --crf scale and the value next to lossless: the profile, the warning
// and whether the pictures can still be told apart.
void TestRender::h264Quality()
{
    QFETCH(QString, crf);
    QFETCH(QString, profile);
    QFETCH(bool, warned);
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 20));
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n1,1\n"));
    // Run without --quiet, as the warning is looked for on stderr.
    const RenderRun run = runRender({"--codec", "h264", "--crf", crf}, scratch.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const auto probed = probeVideo(scratch.file("out.mp4"));
    QCOMPARE(probed.value("profile"), profile);
    // Even the lossless row keeps 4:2:0 colour: the High 4:4:4 Predictive profile is needed there
    // for its lossless coding, not for its pixel format.
    QCOMPARE(probed.value("pix_fmt"), QStringLiteral("yuv420p"));
    // Compared with a bool, so the check works both ways: the warning must be there at 0 and must
    // be missing at 1 and 51.
    QCOMPARE(run.err.contains("warning: --crf 0 writes lossless H.264 in the High 4:4:4 Predictive profile, "
                              "which web browsers"),
             warned);
    std::vector<cv::Mat> frames;
    readVideo(scratch.file("out.mp4"), &frames);
    // 20 frames at the default speed-up of 10 give source frames 0 and 10, and their index must be
    // legible even at the worst quality.
    QCOMPARE(shownIndices(frames), (QVector<int>{0, 10}));
}

// Renders the same white video with and without --outline and counts dark, red and green pixels in
// the last frame of each.
void TestRender::outlineKeepsCurvesReadable()
{
    ScratchDir scratch;
    // White, as flames are: only the outline can be dark.
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", ffmpegArgs({"-v", "error", "-y", "-f", "lavfi", "-i",
                                       "color=c=white:s=1920x1080:r=25", "-c:v", "libx264", "-t", "2",
                                       "-pix_fmt", "yuv420p", scratch.file("white.mp4")}));
    QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
    scratch.write("data.csv", "Time,HRR,THR\n0,0,0\n1,300,20\n2,100,40\n");
    const QStringList common{"--video", "white.mp4", "--x-range", "2", "--speed", "5", "--quiet"};
    QCOMPARE(runRender(common + QStringList{"--out", "plain.mp4"}, scratch.path()).exitCode, 0);
    QCOMPARE(runRender(common + QStringList{"--out", "outlined.mp4", "--outline"}, scratch.path()).exitCode,
             0);
    std::vector<cv::Mat> plain, outlined;
    readVideo(scratch.file("plain.mp4"), &plain);
    readVideo(scratch.file("outlined.mp4"), &outlined);
    QCOMPARE(outlined.size(), plain.size());
    // Must come before back() is called below, which is undefined on an empty vector; two empty
    // results would also pass the size comparison.
    QVERIFY(!plain.empty());
    // The full width from row 100 to the bottom edge, 100 + 980 = 1080. The top strip is left out
    // of the count.
    const cv::Rect chart(0, 100, 1920, 980);
    const cv::Scalar black(0, 0, 0), red(0, 0, 255), green(0, 255, 0);
    const int darkPlain = countNear(plain.back(), chart, black, 60);
    const int darkOutlined = countNear(outlined.back(), chart, black, 60);
    // Lines, ticks and texts in red and green each get an edge of a few pixels.
    QVERIFY2(
        darkPlain < 100 && darkOutlined > 20000,
        qPrintable(QStringLiteral("%1 dark pixels plain, %2 outlined").arg(darkPlain).arg(darkOutlined)));
    // Drawn over the outline, the colours stay.
    for (const cv::Scalar &colour : {red, green}) {
        // Asking for half is deliberately loose: yuv420p stores colour at half the resolution, so
        // dark pixels beside a thin line dull its colour in the decoded picture.
        const int before = countNear(plain.back(), chart, colour, 80);
        const int after = countNear(outlined.back(), chart, colour, 80);
        QVERIFY2(after > before / 2, qPrintable(QStringLiteral("%1 against %2").arg(after).arg(before)));
    }
    // The grey grid and the white legend get none: under them the picture stays white.
    const cv::Rect above_curves(1000, 220, 200, 60);
    QCOMPARE(countNear(outlined.back(), above_curves, black, 60), 0);
}

// Puts the outline through FrameComposer directly, without a video or an encoder. One composer is
// set up three times, so whatever an earlier set_up leaves behind would show in the next picture.
void TestRender::previewFollowsTheOutline()
{
    ScratchDir scratch;
    scratch.write("data.csv", "Time,HRR,THR\n0,0,0\n1,300,20\n2,100,40\n");
    const velastra::LabReadResult read = velastra::read_lab_file(scratch.file("data.csv"), {});
    // read.data is dereferenced in the calls below, so a failed read has to end the test here,
    // with the reader's own message.
    QVERIFY2(read.data, qPrintable(read.error));
    auto options = [](const QStringList &extra) {
        return velastra::parse_render_options(QStringList{"velastra-render", "--x-range", "2"} + extra)
            .options;
    };
    QImage white(1920, 1080, QImage::Format_RGB32);
    white.fill(Qt::white);
    velastra::FrameComposer composer;
    composer.set_up(options({}), *read.data, 0);
    const QImage plain = composer.compose(white, 2);
    composer.set_up(options({"--outline"}), *read.data, 0);
    const QImage outlined = composer.compose(white, 2);
    // Turned off again, the preview is the window's look once more.
    composer.set_up(options({}), *read.data, 0);
    // Exact equality is possible because no encoding lies in between; a trace of the outline in a
    // single pixel would fail it.
    QCOMPARE(composer.compose(white, 2), plain);

    // Counts pixels with a grey value below 60 from row 100 down, the same region and the same
    // limits as for the encoded frames in outlineKeepsCurvesReadable.
    auto dark = [](const QImage &picture) {
        int count = 0;
        for (int y = 100; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                count += qGray(picture.pixel(x, y)) < 60;
        }
        return count;
    };
    QVERIFY2(
        dark(plain) < 100 && dark(outlined) > 20000,
        qPrintable(QStringLiteral("%1 dark pixels plain, %2 outlined").arg(dark(plain)).arg(dark(outlined))));
}

void TestRender::progressLinesForAParent_data()
{
    QTest::addColumn<QStringList>("range");
    QTest::newRow("whole video") << QStringList{};
    // The video has 50 frames and lasts 2 s, so both times lie inside it and cut something off at
    // either end.
    QTest::newRow("start and end") << QStringList{"--start", "0.4", "--end", "1.6"};
    QTest::newRow("start only") << QStringList{"--start", "00:00.4"};
}

// Reads the stdout of a complete run as a parent would. The first event must be the report, the
// last the Done event, and the progress events are picked out from between them.
void TestRender::progressLinesForAParent()
{
    using Type = velastra::ProgressEvent::Type;
    QFETCH(QStringList, range);
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 50));
    scratch.write("data.csv", "Time;HRR;THR\n0;0;0\n1;80;1\n2;60;2\n3;0;2\n");
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    setProgramEnvironment(process);
    process.start(kRender, QStringList{"--speed", "1", "--progress", "5", "--quiet"} + range);
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardError(), QByteArray()); // --quiet keeps stderr for humans silent
    const QByteArray out = process.readAllStandardOutput();
    // Numbers as rounded, without a float's tail (0.09970000000000001).
    QVERIFY2(!QString::fromUtf8(out).contains(QRegularExpression(QStringLiteral("\\d\\.\\d{5,}"))),
             out.constData());
    const QList<velastra::ProgressEvent> lines = progressLines(out);
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines.first().type, Type::Report);
    QVERIFY(lines.first().text.contains("data.csv"));
    const velastra::ProgressEvent done = lines.last();
    QCOMPARE(done.type, Type::Done);
    // The frames are counted in the file itself, so the Done event's frames, bytes and seconds are
    // measured against what is on disk and not against the program's own figures.
    const int written = readVideo(scratch.file("out.mp4")).frames;
    QCOMPARE(done.exit_code, 0);
    QCOMPARE(done.finished_early, false);
    QCOMPARE(done.stopped_by, QString());
    QCOMPARE(done.out, scratch.file("out.mp4"));
    QCOMPARE(done.frames_written, written);
    QCOMPARE(done.bytes, QFileInfo(scratch.file("out.mp4")).size());
    QCOMPARE(done.video_seconds, written / 25.0);
    QVERIFY(done.clock.contains("speed-up"));

    QList<velastra::ProgressEvent> steps;
    for (const velastra::ProgressEvent &line : lines) {
        if (line.type == Type::Progress)
            steps << line;
    }
    // Integer division: 32 frames written would give 1 + 6 = 7 lines, for frame 1 and then 5, 10,
    // 15, 20, 25 and 30, with no line for the last two.
    QCOMPARE(steps.size(), 1 + written / 5);
    double fraction = 0, video_time = -1;
    for (int i = 0; i < steps.size(); ++i) {
        QCOMPARE(steps[i].frames, i == 0 ? 1 : 5 * i);
        QVERIFY(steps[i].video_time > video_time);
        video_time = steps[i].video_time;
        QVERIFY(steps[i].elapsed >= 0);
        QVERIFY(steps[i].fraction);
        // The estimate may stand still but may not go back, so a progress bar fed with it does not
        // jump to the left.
        QVERIFY2(*steps[i].fraction >= fraction, qPrintable(QString::number(i)));
        fraction = *steps[i].fraction;
    }
    // Near the end, the fraction and the estimated total have found the real ones.
    QVERIFY2(fraction > 0.85 && fraction <= 1, qPrintable(QString::number(fraction)));
    // The total is optional and is checked before it is read. An estimate may be up to 2 frames
    // off.
    QVERIFY(steps.last().total && std::abs(*steps.last().total - written) <= 2);

    QVERIFY(!velastra::read_progress_line("velastra-render: a line for people"));
    QVERIFY(!velastra::read_progress_line("{\"type\": \"later\"}"));
}

// Interrupts a render as a parent would and checks that the exit code, the message for people and
// the Done event agree on one fact: a shorter file stands at the name asked for.
void TestRender::stopSaysWhereTheFileIs()
{
    ScratchDir scratch;
    QCOMPARE(velastra::sample::writeSample(scratch.path(), 30), QString());
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    setProgramEnvironment(process);
    process.start(kRender, {"--speed", "1", "--progress", "1", "--out", "early.mp4"});
    QVERIFY(process.waitForStarted());
    // Stopped as the studio's Cancel does, once frames are being composed.
    QByteArray out;
    // The condition itself reads, and so changes out on each try. Bytes already taken from the
    // pipe cannot be read a second time, so they are gathered for the parsing below.
    QTRY_VERIFY_WITH_TIMEOUT((out += process.readAllStandardOutput()).count("\"progress\"") >= 10, 60000);
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 128 + SIGINT);
    // The Done line is printed after the signal, so what came since the last try has to be added
    // before parsing.
    out += process.readAllStandardOutput();
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains("finished early") && err.contains(scratch.file("early.mp4")), qPrintable(err));
    const QList<velastra::ProgressEvent> lines = progressLines(out);
    QVERIFY(!lines.isEmpty());
    const velastra::ProgressEvent done = lines.last();
    QCOMPARE(done.type, velastra::ProgressEvent::Type::Done);
    QCOMPARE(done.exit_code, 128 + SIGINT);
    QCOMPARE(done.finished_early, true);
    QCOMPARE(done.stopped_by, QStringLiteral("SIGINT"));
    QCOMPARE(done.out, scratch.file("early.mp4"));
    const int frames = readVideo(scratch.file("early.mp4")).frames;
    // With --progress 1 each frame has its line, so ten lines seen mean at least ten frames; the
    // whole 30 s would have been 750.
    QVERIFY(frames >= 10 && frames < 30 * 25);
    QCOMPARE(done.frames_written, frames);
    QVERIFY(done.message.contains("finished early"));
}

// Renders once from command-line options and once from a job file with the same settings, and
// expects identical files. A setting that is lost or altered on its way through the JSON shows as
// a difference.
void TestRender::jobRendersSameBytes()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 40));
    scratch.write("data.csv", "Time;HRR\n0;0\n0,5;40\n1;80\n1,5;120\n2;60\n");
    // These must match the job's fields below one for one; --sync 0.5=0.2 there becomes sync_data
    // 0.5 and sync_video 0.2. An option added here needs its field there. The name with a space
    // and Chinese characters tests the text's way through the file.
    const QStringList options{"--sync",  "0.5=0.2",   "--x-origin", "0.5",       "--speed",
                              "2",       "--hrr-max", "auto",       "--x-range", "5",
                              "--codec", "h264",      "--crf",      "30",        "--outline",
                              "--start", "0.1",       "--hrr-name", "热 释放"};
    RenderRun run = runRender(QStringList{"--out", "direct.mp4", "--quiet"} + options, scratch.path());
    QCOMPARE(run.exitCode, 0);

    velastra::RenderJob job;
    job.video = scratch.file("test.mp4");
    job.data = scratch.file("data.csv");
    job.out = scratch.file("jobs/job.mp4");
    job.sync_data = "0.5";
    job.sync_video = "0.2";
    job.x_origin = "0.5";
    job.speed = "2";
    job.hrr_max = "auto";
    job.x_range = "5";
    job.codec = "h264";
    job.crf = "30";
    job.outline = true;
    job.start = "0.1";
    job.hrr_name = "热 释放";
    // The folder must exist before the job is written into it, and the output goes there too.
    QVERIFY(QDir(scratch.path()).mkpath("jobs"));
    QCOMPARE(velastra::write_job(job, scratch.file("jobs/job.json")), QString());
    // The job was given an absolute path but stores it relative to its own folder, so the folder
    // can be moved as a whole.
    QVERIFY(fileBytes(scratch.file("jobs/job.json")).contains("\"out\": \"job.mp4\""));
    // From another folder: the job's own paths do not depend on it.
    run = runRender({"--job", scratch.file("jobs/job.json"), "--quiet"}, QDir::tempPath());
    QCOMPARE(run.exitCode, 0);
    const QByteArray direct = fileBytes(scratch.file("direct.mp4"));
    // Guards the comparison that follows, which two empty or missing files could otherwise pass.
    QVERIFY(direct.size() > 1000);
    QVERIFY(direct == fileBytes(scratch.file("jobs/job.mp4")));

    // The command line overrides the job.
    run =
        runRender({"--job", "jobs/job.json", "--out", "fast.mp4", "--speed", "4", "--quiet"}, scratch.path());
    QCOMPARE(run.exitCode, 0);
    // Found in the working folder and not in jobs/, so a path from the command line does not
    // follow the job's folder. Speed 4 against the job's 2 halves the frames; with 10 here and 19
    // there, 20 - 19 = 1 is within the 2 allowed for rounding.
    const int fast = readVideo(scratch.file("fast.mp4")).frames;
    QVERIFY2(fast > 0 && std::abs(2 * fast - readVideo(scratch.file("direct.mp4")).frames) <= 2,
             qPrintable(QString::number(fast)));
}

// Creates the application object that MainWindow needs before running the slots. The moc file is
// included because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestRender)
#include "tst_render.moc"
