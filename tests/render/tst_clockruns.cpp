// Whole renders through the test's clock: which source frames reach the output at every frame rate,
// speed and sync, and what the renderer says about it. The clock alone is tst_clock.
#include "chart/readout.h"
#include "common/probe.h"
#include "common/testsupport.h"
#include "render/rendersupport.h"
#include "render/clock.h"
#include "render/renderer.h"
#include "render/sourcefeed.h"
#include "job/renderoptions.h"
#include "job/renderjob.h"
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
#include <optional>
#include <tuple>
#include <limits>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <qcustomplot.h>
#include <opencv2/core.hpp>

using namespace testsupport;
using namespace rendertest;
using velastra::RenderedFrame;
using velastra::Renderer;
using velastra::RenderResult;
using Action = velastra::ParsedRenderOptions::Action;

// Renders short fixtures whose pictures carry their own frame number, so a test can read from a
// picture which source frame it is. The clock is checked at three depths: inside a Renderer
// through its frame observer, from the finished file and messages of a whole run, and at the
// SourceFeed that hands out the frames. Expected times are worked out anew from the frame number
// and not taken from the renderer, so a wrong frame and a wrong time can be told apart. Each test
// makes its videos and data in a scratch directory of its own.
Q_DECLARE_METATYPE(Action)

class TestClockRuns : public QObject {
    Q_OBJECT

private slots:
    void clockKeepsDataInStep_data();
    void clockKeepsDataInStep();
    void clockSummaryAndWarnings();
    void speedUpAtAnyFrameRate_data();
    void speedUpAtAnyFrameRate();
    void sameFramesWhereverStampsAreTakenUp();
};

void TestClockRuns::clockKeepsDataInStep_data()
{
    // Each case: the fixture (25 or 30 fps, or variable: 25 fps for two seconds, then 50; B-frames,
    // which are not decoded where not shown; a raw stream without time stamps), the spacing of the
    // data's time column, extra options, and the sync's data and video time.
    QTest::addColumn<QString>("video");
    QTest::addColumn<double>("step");
    QTest::addColumn<QStringList>("args");
    // These two repeat what --sync in args says, and must be changed along with it: the expected
    // data time is reckoned from them, not from the parsed options.
    QTest::addColumn<double>("syncData");
    QTest::addColumn<double>("syncVideo");
    QTest::addColumn<int>("firstIndex"); // source frame of the first output frame

    QTest::newRow("25 fps, rows at 1 s") << "25.mp4" << 1.0 << QStringList{} << 0.0 << 0.0 << 0;
    // The first frame is at data time 0 - 2.4 + 10 = 7.6 s, so the readout starts with the row at
    // 5 s and not with the first row.
    QTest::newRow("25 fps, rows at 5 s, synced")
        << "25.mp4" << 5.0 << QStringList{"--sync", "10=00:02.4"} << 10.0 << 2.4 << 0;
    // Data time is negative for the first 4 s of video, which brings in the checks for a bare
    // readout and an empty curve.
    QTest::newRow("25 fps, data start late")
        << "25.mp4" << 1.0 << QStringList{"--sync", "0=4"} << 0.0 << 4.0 << 0;
    // 3 s at 25 fps is frame 75.
    QTest::newRow("25 fps, from 3 s on")
        << "25.mp4" << 1.0 << QStringList{"--start", "3"} << 0.0 << 0.0 << 75;
    QTest::newRow("30 fps, rows at 1 s") << "30.mp4" << 1.0 << QStringList{} << 0.0 << 0.0 << 0;
    // Frame 0 is at data time 299, whose row is 295. Counted from the origin 300, the last plotted
    // key is then -5, so keys left of the origin are covered too.
    QTest::newRow("30 fps, rows at 5 s, x from 300")
        << "30.mp4" << 5.0 << QStringList{"--sync", "300=1", "--x-origin", "300"} << 300.0 << 1.0 << 0;
    QTest::newRow("variable frame rate")
        << "vfr.mp4" << 1.0 << QStringList{"--speed", "7"} << 0.0 << 0.0 << 0;
    QTest::newRow("B-frames, from 1 s on")
        << "bframes.mp4" << 1.0 << QStringList{"--speed", "3", "--start", "1"} << 0.0 << 0.0 << 25;
    QTest::newRow("raw stream without stamps")
        << "raw.h264" << 1.0 << QStringList{"--speed", "3"} << 0.0 << 0.0 << 0;
}

void TestClockRuns::clockKeepsDataInStep()
{
    QFETCH(QString, video);
    QFETCH(double, step);
    QFETCH(QStringList, args);
    QFETCH(double, syncData);
    QFETCH(double, syncVideo);
    QFETCH(int, firstIndex);

    ScratchDir scratch;
    // Gives a frame's time from its number alone. For the variable fixture it has to match the
    // setpts expression below: frame 50 is at 2 s and frame 100 at 2 + 50 / 50 = 3 s.
    auto videoTime = [&video](int index) {
        if (video == "30.mp4")
            return index / 30.0;
        if (video == "vfr.mp4" && index >= 50)
            return 2 + (index - 50) / 50.0;
        return index / 25.0;
    };
    // The others are made from an evenly timed fixture by ffmpeg.
    const QMap<QString, QStringList> reencoded{
        {"vfr.mp4",
         {"-vf", "setpts='if(lt(N,50),N/25,2+(N-50)/50)/TB'", "-fps_mode", "passthrough", "-enc_time_base",
          "1:1000", "-c:v", "libx264", "-preset", "ultrafast"}},
        {"bframes.mp4", {"-c:v", "libx264", "-preset", "veryfast", "-bf", "3", "-b_strategy", "0"}},
        {"raw.h264", {"-c:v", "libx264", "-preset", "veryfast", "-bf", "3", "-f", "h264"}},
    };
    if (reencoded.contains(video)) {
        QVERIFY(writeReencodedIndexVideo(scratch.file(video), 200, reencoded[video]));
    } else {
        QVERIFY(
            writeIndexVideo(scratch.file(video), 200, QSize(1920, 1080), video == "30.mp4" ? 30.0 : 25.0));
    }
    // A ramp: each row's values are its own data time, so a readout names the time it shows.
    QByteArray rows = "Time (s),HRR (kW),THR (MJ)\n";
    // The rows run to 400 s, well past the latest data time reached (under 306 s, in the case
    // synced at 300), so the curve never ends during a render. Steps of 1 and 5 add up exactly in
    // a double.
    for (double t = 0; t <= 400; t += step)
        rows += QByteArray::number(t) + ',' + QByteArray::number(t) + ',' + QByteArray::number(t) + '\n';
    scratch.write("ramp.csv", rows);

    const auto parsed = velastra::parse_render_options(
        QStringList{"velastra-render", "--video", scratch.file(video), "--data", scratch.file("ramp.csv"),
                    "--out", scratch.file("out.mp4"), "--quiet", "--hrr-name", "HRR (kW)"} +
        args);
    QCOMPARE(parsed.action, Action::Render);
    // Plotted keys are counted from this origin while the readout's values are not, so it is
    // subtracted for the last key only.
    const double origin = parsed.options.x_origin;
    Renderer renderer(parsed.options);
    int frames = 0;
    QString wrong;
    // The observer notes the first problem as text and the test compares it after the run: a
    // QCOMPARE in here would return from the lambda alone and let the render go on. It writes to
    // locals by reference, so they must outlive run().
    renderer.set_frame_observer([&](MainWindow &w, const RenderedFrame &frame) {
        MainWindowProbe p(w);
        // Composed with an empty list of overlays, so that nothing painted on top can hide the
        // frame number.
        const int index = readIndex(velastra::composed_picture({frame.composed->video, {}}));
        const double d = videoTime(index) - syncVideo + syncData;
        // The small addend keeps a quotient that rounding left a hair below a whole number from
        // falling to the row before. With rows at 5 s, data time 7.6 gives floor(1.52) * 5 = 5.
        const double row = std::floor(d / step + 1e-9) * step; // the last row at or before d
        const QCPGraphDataContainer &plotted = *p.ui().plot->graph(0)->data();
        const QString readout = p.ui().label_HRR->text();
        QString problem;
        // The order matters: data time d is derived from the index read, so the picture is checked
        // first, then the time, and the readout and curve last. Only the first mismatch in this
        // chain is reported.
        if (frames == 0 && index != firstIndex)
            problem = QStringLiteral("starts at frame %1").arg(index);
        else if (index != frame.source_index % 256)
            problem = QStringLiteral("shows frame %1 for %2").arg(index).arg(frame.source_index);
        else if (std::abs(frame.data_time - d) > 1e-3)
            problem = QStringLiteral("data time %1 for %2").arg(frame.data_time).arg(d);
        else if (d < 0 && (readout != "HRR (kW)" || !plotted.isEmpty()))
            problem = QStringLiteral("before the first row: %1, %2 points").arg(readout).arg(plotted.size());
        else if (d >= 0 && readout != velastra::readout_text("HRR (kW)", row))
            problem = QStringLiteral("readout %1 at data time %2").arg(readout).arg(d);
        else if (d >= 0 && (plotted.isEmpty() || (plotted.constEnd() - 1)->key != row - origin))
            problem = QStringLiteral("last key %1 at data time %2")
                          .arg(plotted.isEmpty() ? -1 : (plotted.constEnd() - 1)->key)
                          .arg(d);
        // Later problems often follow from the first, so the first output frame that went wrong is
        // kept.
        if (wrong.isEmpty() && !problem.isEmpty())
            wrong = QStringLiteral("output frame %1: %2").arg(frames).arg(problem);
        ++frames;
    });
    // Stays 0 throughout, so the render runs to its end.
    std::atomic<int> stop{0};
    const RenderResult result = renderer.run(stop, {});
    QCOMPARE(result.exit_code, 0);
    // An observer that was hardly called would leave the problem text empty and pass. The shortest
    // case, from 3 s on, still has 13 output frames: 5 s at 0.4 s each.
    QVERIFY(frames > 10);
    QCOMPARE(wrong, QString());
}

void TestClockRuns::clockSummaryAndWarnings()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 100, QSize(640, 360)));
    scratch.write("short.csv", "Time,HRR,THR\n0,1,1\n1,2,2\n2,3,3\n");
    scratch.write("long.csv", "Time,HRR,THR\n0,1,1\n10,2,2\n");
    // 100 frames at 25 fps last 4 s, and with a frame every 0.4 s the last one shown is number 90,
    // at 3.60 s. The data stop at 2 s, which without a sync is video time 2 s as well.
    RenderRun run = runRender({"--data", "short.csv", "--out", "a.mp4"}, scratch.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains("speed-up 10x (25 fps source, 25 fps output, a frame every 0.4 s of video)"),
             qPrintable(run.err));
    QVERIFY2(run.err.contains("video time 0 to 3.60 s shows data time 0 to 3.60 s"), qPrintable(run.err));
    QVERIFY2(
        run.err.contains("warning: the data end at data time 2 s: the curves stop from video time 2 s on"),
        qPrintable(run.err));
    // Shown are 0, 0.4, 0.8, 1.2 and 1.6 s; the moment at 2 s is the end itself and no longer
    // belongs, hence five frames. Data up to 10 s leave 10 - 1.6 = 8.40 s not shown.
    run = runRender({"--data", "long.csv", "--out", "b.mp4", "--end", "2"}, scratch.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains("warning: 8.40 s of data after data time 1.60 s are not shown"),
             qPrintable(run.err));
    QCOMPARE(readVideo(scratch.file("b.mp4")).frames, 5);
    // The first row would fall at video time 30 s, long after the 4 s video is over. That must
    // fail the run and leave no output file behind.
    run = runRender({"--data", "long.csv", "--out", "c.mp4", "--sync", "0=30"}, scratch.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("no row of the curve file falls in the rendered part"), qPrintable(run.err));
    QVERIFY(!QFile::exists(scratch.file("c.mp4")));
    // The source is scaled to fit and centred: 640 x 360 fills 1920 x 1080.
    std::vector<cv::Mat> frames;
    readVideo(scratch.file("a.mp4"), &frames);
    QCOMPARE(frames.at(0).cols, 1920);
    // cv::Mat takes the row first: this is the point 10 pixels above the bottom edge, in the
    // middle. A picture not scaled up would not reach it. The wide tolerance allows for lossy
    // encoding.
    QVERIFY(near(frames.at(0).at<cv::Vec3b>(1070, 960), kFixtureGround, 40));
}

void TestClockRuns::speedUpAtAnyFrameRate_data()
{
    // --speed N is N times faster than real time: output frame k shows the frame shown at video
    // time k * N / fps from the first rendered, whatever the source's frame rate. --as-window keeps
    // the window's every N-th frame.
    QTest::addColumn<QString>("video"); // index fixture: "30" or "50" fps, or "vfr" (25 fps, from 2 s 50)
    QTest::addColumn<int>("sourceFrames");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QVector<int>>("shown");
    QTest::addColumn<QString>("summary");

    // 0.4 s is 12 source frames at 30 fps. The eleventh moment, 4 s, lies after the last frame
    // (119, at 3.97 s), so there are ten output frames.
    QTest::newRow("30 fps, speed 10: 4 s in 0.4 s")
        << "30" << 120 << QStringList{"--speed", "10"} << QVector<int>{0, 12, 24, 36, 48, 60, 72, 84, 96, 108}
        << "speed-up 10x (30 fps source, 25 fps output, a frame every 0.4 s of video)";
    QTest::newRow("50 fps, speed 10") << "50" << 200 << QStringList{"--speed", "10"}
                                      << QVector<int>{0, 20, 40, 60, 80, 100, 120, 140, 160, 180}
                                      << "speed-up 10x (50 fps source, 25 fps output";
    // 0.28 s apart: 8.4 frames; the frame shown at that moment is the one at or before it.
    QTest::newRow("30 fps, speed 7")
        << "30" << 120 << QStringList{"--speed", "7"}
        << QVector<int>{0, 8, 16, 25, 33, 42, 50, 58, 67, 75, 84, 92, 100, 109, 117}
        << "speed-up 7x (30 fps source, 25 fps output, a frame every 0.28 s of video)";
    // A frame every 3 / 25 = 0.12 s is every 6th at 50 fps, counted from frame 50 at 1 s. The last
    // is 146 at 2.92 s, as the next moment, 3.04 s, is past the end.
    QTest::newRow("50 fps, speed 3, from 1 s to 3 s")
        << "50" << 200 << QStringList{"--speed", "3", "--start", "1", "--end", "3"}
        << QVector<int>{50, 56, 62, 68, 74, 80, 86, 92, 98, 104, 110, 116, 122, 128, 134, 140, 146}
        << "speed-up 3x (50 fps source, 25 fps output, a frame every 0.12 s of video); video time 1 to "
           "2.92 s";
    // Slower than the output's frame rate: a frame is shown as long as it would be.
    QTest::newRow("30 fps, speed 1 at 60 fps output")
        << "30" << 6 << QStringList{"--speed", "1", "--fps", "60"}
        << QVector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5} << "speed-up 1x (30 fps source, 60 fps output";
    // The same 0.4 s is 10 frames up to frame 50, at 2 s, and 20 frames after it, where the source
    // runs at 50 fps.
    QTest::newRow("variable frame rate, speed 10")
        << "vfr" << 200 << QStringList{"--speed", "10"}
        << QVector<int>{0, 10, 20, 30, 40, 50, 70, 90, 110, 130, 150, 170, 190} << "speed-up 10x";
    // Here frames are counted, not timed: the last of each ten is kept, which makes 12 output
    // frames where the timed speed-up gives 10. The empty summary is contained in any text, so no
    // wording is checked for this row.
    QTest::newRow("30 fps as the window: every 10th frame")
        << "30" << 120 << QStringList{"--speed", "10", "--as-window"}
        << QVector<int>{9, 19, 29, 39, 49, 59, 69, 79, 89, 99, 109, 119} << "";
}

void TestClockRuns::speedUpAtAnyFrameRate()
{
    QFETCH(QString, video);
    QFETCH(int, sourceFrames);
    QFETCH(QStringList, args);
    QFETCH(QVector<int>, shown);
    QFETCH(QString, summary);
    ScratchDir scratch;
    if (video == "vfr")
        QVERIFY(writeReencodedIndexVideo(scratch.file("test.mp4"), sourceFrames,
                                         {"-vf", "setpts='if(lt(N,50),N/25,2+(N-50)/50)/TB'", "-fps_mode",
                                          "passthrough", "-enc_time_base", "1:1000", "-c:v", "libx264",
                                          "-preset", "ultrafast"}));
    else
        QVERIFY(writeIndexVideo(scratch.file("test.mp4"), sourceFrames, QSize(1920, 1080), video.toDouble()));
    // Data from 0 to 10 s outlast every fixture, the longest being just under 5 s, and the row at
    // 0 is due from the first frame, so no case fails for want of data.
    scratch.write("data.csv", "Time,HRR,THR\n0,1,1\n10,2,2\n");
    const RenderRun run = runRender(QStringList{"--out", "out.mp4"} + args, scratch.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    std::vector<cv::Mat> frames;
    readVideo(scratch.file("out.mp4"), &frames);
    // The frame numbers are read back from the encoded file, so this covers decoding, choice of
    // frame and writing together; the count in the message is held against the same list below.
    QCOMPARE(shownIndices(frames), shown);
    QVERIFY2(run.err.contains(summary), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("wrote %1 frames").arg(shown.size())), qPrintable(run.err));
}

void TestClockRuns::sameFramesWhereverStampsAreTakenUp()
{
    // B-frames, so that frames are left undecoded once the stamps are known: the shown frames,
    // their times and their pictures are the same whether that is from the first frame, from
    // midway or never.
    ScratchDir scratch;
    QVERIFY(writeReencodedIndexVideo(scratch.file("b.mp4"), 120,
                                     {"-c:v", "libx264", "-preset", "veryfast", "-bf", "3"}));

    // Covers every byte of the picture, so two runs agree only if the decoded pixels are
    // identical. The hashes are compared within this one process and are not expected values.
    auto pictureHash = [](const QImage &picture) {
        return qHashBits(picture.constBits(), static_cast<size_t>(picture.sizeInBytes()));
    };
    // Runs the feed once from the start and lists each frame as a line of text, with the totals
    // last, so that whole runs can be compared as lists. The decoder, the frame times and the feed
    // are made anew for each call, as all of them move on while frames are read.
    auto frames = [&](size_t plan_after) {
        velastra::VideoDecoder source;
        // An error text comes back as the one entry of the list, so a failed open shows up in the
        // comparisons instead of passing as an empty run.
        const QString why = source.open(scratch.file("b.mp4"));
        QStringList seen;
        if (!why.isEmpty())
            return QStringList{why};
        velastra::TestClock::FrameTimes times(25);
        // Speed 7 at 25 fps output asks for a frame every 0.28 s, which is every 7th of this 25
        // fps source, between 0.5 and 4.2 s.
        velastra::SourceFeed feed(source, times, 7, 25, 0.5, 4.2, plan_after);
        velastra::SourceFeed::Frame frame;
        while (feed.next(frame))
            seen << QStringLiteral("%1 %2 %3 %4")
                        .arg(frame.index)
                        .arg(frame.video_time)
                        .arg(frame.read)
                        .arg(pictureHash(velastra::composed_picture({frame.video, {}})));
        // Asked for after the loop has drained the feed. The totals count all source frames in the
        // range, shown or not.
        const velastra::SourceFeed::Totals totals = feed.finish();
        seen << QStringLiteral("%1 frames to %2").arg(totals.in_range).arg(totals.last_time);
        return seen;
    };
    // The run that never takes up the stamps is the reference. It is first held against numbers
    // worked out by hand, since three runs wrong in the same way would still equal one another.
    const QStringList never = frames(std::numeric_limits<size_t>::max());
    QCOMPARE(never.size(), 15); // frames 13, 20, ..., 104 from 0.52 s to 4.16 s, and the totals
    QCOMPARE(never.first().section(' ', 0, 0), QStringLiteral("13"));
    // Frame 13, at 0.52 s, is the first at or after 0.5 s, and 104, at 4.16 s, the last before 4.2
    // s: 104 - 13 + 1 = 92 frames, of which every 7th gives the 14 shown.
    QCOMPARE(never.last(), QStringLiteral("92 frames to 4.16"));
    QCOMPARE(frames(0), never);
    QCOMPARE(frames(40), never);
}

// Unlike the guiless main of the clock's own test, this one sets up a QApplication, which the
// renderer's window and its widgets need.
QTEST_MAIN(TestClockRuns)
#include "tst_clockruns.moc"
