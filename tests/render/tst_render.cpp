#include "chart/readout.h"
#include "common/probe.h"
#include "common/testsupport.h"
#include "render/renderer.h"
#include "render/clockfeed.h"
#include "render/renderoptions.h"
#include "render/renderjob.h"
#include "render/composer.h"
#include "render/progress.h"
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
#include <sys/wait.h>
#include <unistd.h>
#include <qcustomplot.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

using namespace testsupport;
using Action = velastra::ParsedRenderOptions::Action;

Q_DECLARE_METATYPE(Action)

namespace {

const QString kRender = QStringLiteral(VELASTRA_BIN_DIR "/velastra-render");

// An index fixture of frames frames (see writeIndexVideo), re-encoded by ffmpeg with args into path.
bool writeReencodedIndexVideo(const QString &path, int frames, const QStringList &args)
{
    const QString even = path + QStringLiteral(".even.mp4");
    if (!writeIndexVideo(even, frames))
        return false;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-v", "error", "-y", "-i", even} + args +
                               QStringList{"-pix_fmt", "yuv420p", path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

QVector<int> shownIndices(const std::vector<cv::Mat> &frames)
{
    QVector<int> indices;
    for (const cv::Mat &frame : frames)
        indices << readIndex(frame);
    return indices;
}

// Empty when both hold the same frames; otherwise where the first difference is.
QString frameDifference(const std::vector<cv::Mat> &a, const std::vector<cv::Mat> &b)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 frames against %2").arg(a.size()).arg(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return QStringLiteral("frame %1 differs in size").arg(i);
        cv::Mat diff;
        cv::absdiff(a[i], b[i], diff);
        cv::Mat differs;
        cv::inRange(diff, cv::Scalar(0, 0, 0), cv::Scalar(0, 0, 0), differs);
        const cv::Rect box = cv::boundingRect(differs == 0);
        if (!box.empty())
            return QStringLiteral("frame %1 differs inside x %2, y %3, %4 x %5")
                .arg(i)
                .arg(box.x)
                .arg(box.y)
                .arg(box.width)
                .arg(box.height);
    }
    return QString();
}

QStringList leftovers(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
}

// Opens url in headless Chromium and reads the page's title over the DevTools protocol (on the pipe
// of fds 3 and 4) until it starts with prefix or the time is up; returns the last title seen.
QString browserTitleWhen(const QString &chromium, const QString &url, const QString &profile,
                         const QString &prefix, int milliseconds)
{
    int to_browser[2], from_browser[2];
    if (::pipe(to_browser) != 0 || ::pipe(from_browser) != 0)
        return QStringLiteral("no pipe");
    QList<QByteArray> argv{QFile::encodeName(chromium),
                           "--headless",
                           "--disable-gpu",
                           "--disable-quic",
                           "--no-first-run",
                           "--disable-background-networking",
                           "--disable-component-update",
                           "--disable-sync",
                           "--autoplay-policy=no-user-gesture-required",
                           "--allow-file-access-from-files",
                           "--remote-debugging-pipe",
                           "--user-data-dir=" + QFile::encodeName(profile),
                           "about:blank"};
    if (::geteuid() == 0)
        argv.insert(1, "--no-sandbox"); // Chromium will not start as root otherwise
    std::vector<char *> pointers;
    for (QByteArray &arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_browser[0], 3);
    posix_spawn_file_actions_adddup2(&actions, from_browser[1], 4);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(to_browser[0]);
    ::close(from_browser[1]);
    if (spawned != 0)
        return QStringLiteral("chromium did not start");

    QByteArray pending;
    int next_id = 0;
    // Sends one command and waits for its answer; events in between are dropped.
    auto call = [&](const QString &method, const QJsonObject &params, const QString &session) -> QJsonObject {
        QJsonObject message{{"id", ++next_id}, {"method", method}, {"params", params}};
        if (!session.isEmpty())
            message["sessionId"] = session;
        const QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
        if (::write(to_browser[1], bytes.constData(), size_t(bytes.size())) != bytes.size())
            return {};
        for (;;) {
            const int end = pending.indexOf('\0');
            if (end >= 0) {
                const QJsonObject answer = QJsonDocument::fromJson(pending.left(end)).object();
                pending.remove(0, end + 1);
                if (answer.value("id").toInt() == next_id)
                    return answer.value("result").toObject();
                continue;
            }
            char buffer[65536];
            const ssize_t got = ::read(from_browser[0], buffer, sizeof buffer);
            if (got <= 0)
                return {};
            pending.append(buffer, int(got));
        }
    };
    QString title;
    const QString target = call("Target.createTarget", {{"url", url}}, {}).value("targetId").toString();
    const QString session = call("Target.attachToTarget", {{"targetId", target}, {"flatten", true}}, {})
                                .value("sessionId")
                                .toString();
    QElapsedTimer clock;
    clock.start();
    while (!session.isEmpty() && clock.elapsed() < milliseconds) {
        title = call("Runtime.evaluate", {{"expression", "document.title"}, {"returnByValue", true}}, session)
                    .value("result")
                    .toObject()
                    .value("value")
                    .toString();
        if (title.startsWith(prefix))
            break;
        QThread::msleep(100);
    }
    call("Browser.close", {}, {});
    ::close(to_browser[1]);
    ::close(from_browser[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return title;
}

} // namespace

class TestRender : public QObject {
    Q_OBJECT

private slots:
    void options_data();
    void options();
    void helpListsDefaults();
    void failures_data();
    void failures();
    void reportsWhatItRead_data();
    void reportsWhatItRead();
    void clockKeepsDataInStep_data();
    void clockKeepsDataInStep();
    void clockSummaryAndWarnings();
    void sameFramesWhereverStampsAreTakenUp();
    void encodes_data();
    void encodes();
    void sameBytesOnAnyNumberOfCores();
    void sameBytesAsEver_data();
    void sameBytesAsEver();
    void playsInABrowser();
    void rendersOneFramePerSpeedFactor();
    void sameFramesAsTheWindow();
    void sameFramesRunAfterRun();
    void overwriteReplaces();
    void stopSignalFinishesFile_data();
    void stopSignalFinishesFile();
    void jobRoundTrip();
    void jobReadProblems_data();
    void jobReadProblems();
    void jobArguments();
    void jobKeepsEveryOption();
    void jobOnTheCommandLine();
    void shellCommandQuotes();
    void jobRendersSameBytes();
    void outlineKeepsCurvesReadable();
    void previewFollowsTheOutline();
    void progressLinesForAParent_data();
    void progressLinesForAParent();
    void stopSaysWhereTheFileIs();
};

void TestRender::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("mentions"); // in the error text, or a setting that was read

    QTest::newRow("defaults") << QStringList{} << Action::Render << QString();
    QTest::newRow("settings") << QStringList{"--speed",   "5",   "--refresh",  "2",
                                             "--x-range", "600", "--hrr-name", "HRR"}
                              << Action::Render << "5 2 600 HRR";
    QTest::newRow("help") << QStringList{"--help"} << Action::Help << QString();
    QTest::newRow("version") << QStringList{"--version"} << Action::Version << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << Action::BadUsage << "bogus";
    QTest::newRow("missing value") << QStringList{"--video"} << Action::BadUsage << "video";
    QTest::newRow("stray argument") << QStringList{"in.mp4"} << Action::BadUsage << "in.mp4";
    QTest::newRow("speed not a number") << QStringList{"--speed", "abc"} << Action::BadUsage << "--speed";
    QTest::newRow("speed zero") << QStringList{"--speed", "0"} << Action::BadUsage << "--speed";
    QTest::newRow("refresh fraction") << QStringList{"--refresh", "2.5"} << Action::Render << QString();
    QTest::newRow("refresh zero") << QStringList{"--refresh", "0"} << Action::BadUsage << "--refresh";
    QTest::newRow("axis maxima auto")
        << QStringList{"--hrr-max", "auto", "--thr-max", "auto"} << Action::Render << QString();
    QTest::newRow("axis maximum neither")
        << QStringList{"--hrr-max", "automatic"} << Action::BadUsage << "--hrr-max";
    QTest::newRow("refresh overflows")
        << QStringList{"--refresh", "85899346"} << Action::BadUsage << "--refresh";
    QTest::newRow("range not a number")
        << QStringList{"--x-range", "long"} << Action::BadUsage << "--x-range";
    QTest::newRow("range zero") << QStringList{"--hrr-max", "0"} << Action::BadUsage << "--hrr-max";
    QTest::newRow("range negative") << QStringList{"--thr-max", "-70"} << Action::BadUsage << "--thr-max";
    QTest::newRow("range infinite") << QStringList{"--thr-max", "1e400"} << Action::BadUsage << "--thr-max";
    QTest::newRow("empty output name") << QStringList{"--out", ""} << Action::BadUsage << "--out";
}

void TestRender::options()
{
    QFETCH(QStringList, args);
    QFETCH(Action, action);
    QFETCH(QString, mentions);
    const auto parsed = velastra::parse_render_options(QStringList{"velastra-render"} + args);
    QCOMPARE(parsed.action, action);
    if (action == Action::BadUsage)
        QVERIFY2(parsed.text.contains(mentions), qPrintable(parsed.text));
    if (action == Action::Render && !mentions.isEmpty()) {
        const auto &o = parsed.options;
        QCOMPARE(QStringList({o.speed, o.refresh, o.x_range, o.hrr_name}).join(' '), mentions);
    }
    if (args.isEmpty()) {
        const velastra::RenderOptions &o = parsed.options;
        QCOMPARE(QStringList({o.video, o.data, o.out}),
                 QStringList({"./test.mp4", "./data.csv", "./out.mp4"}));
        QCOMPARE(QStringList({o.x_range, o.hrr_max, o.thr_max, o.refresh, o.speed}),
                 QStringList({"1800", "400", "70", "3", "10"}));
        QCOMPARE(o.hrr_name, QStringLiteral("产品HRR实时热释放(kW)"));
        QCOMPARE(o.thr_name, QStringLiteral("THR总热释放(MJ)"));
        QVERIFY(!o.quiet && !o.overwrite);
    }
}

void TestRender::helpListsDefaults()
{
    ScratchDir scratch;
    QProcess process;
    process.start(kRender, {"--help"});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    for (const char *text :
         {"--video", "--data", "--out", "--x-range", "--hrr-max", "--hrr-name", "--thr-max", "--thr-name",
          "--refresh", "--speed", "--quiet", "--overwrite", "--version", "(default: ./test.mp4)",
          "(default: 1800)", "(default: 10)", "(default: 3)"})
        QVERIFY2(help.contains(QString::fromUtf8(text)), text);
    QVERIFY(help.contains(QStringLiteral("(default: 产品HRR实时热释放(kW))")));
    QCOMPARE(runRender({"--version"}, scratch.path()).exitCode, 0);
}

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
    QTest::newRow("output folder unwritable")
        << QStringList{"--out", "/proc/out.mp4"} << 1 << "/proc/out.mp4";
    QTest::newRow("output names the source")
        << QStringList{"--out", "./test.mp4", "--overwrite"} << 1 << "source";
    QTest::newRow("output exists") << QStringList{"--out", "old.mp4"} << 1 << "--overwrite";
    QTest::newRow("source shorter than the speed-up")
        << QStringList{"--video", "short.mp4", "--as-window"} << 1 << "short.mp4";
}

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
    const QStringList files =
        before.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    QFile source(scratch.file("test.mp4"));
    QVERIFY(source.open(QIODevice::ReadOnly));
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

    QByteArray sbi = "Labor;Brandprüfstelle\nNorm;EN 13823\n\nZeit (s);HRR (kW);THR (MJ)\n";
    for (int i = 0; i < 30; ++i)
        sbi +=
            QByteArray::number(i * 3) + ";" + QByteArray::number(i) + ",5;" + QByteArray::number(i) + ",25\n";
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
    QByteArray timeFirst;
    for (int i = 0; i < 30; ++i)
        timeFirst += QByteArray::number(i * 3) + "," + QByteArray::number(i % 7) + "\n";
    QTest::newRow("headerless, time-like first field")
        << timeFirst << QStringList{}
        << QStringList{"no header row", "warning: field 1 rises by a constant step"} << QString();
    QByteArray high = "Time,HRR,THR\n0,0,0\n3,950,1\n6,1200,2\n";
    QTest::newRow("HRR above the axis")
        << high << QStringList{} << QStringList{"warning: the largest HRR, 1200, lies above --hrr-max 400"}
        << QString();
    QTest::newRow("axes fitted") << high << QStringList{"--hrr-max", "auto", "--thr-max", "auto"}
                                 << QStringList{"largest HRR 1200"} << "lies above";
}

void TestRender::reportsWhatItRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, args);
    QFETCH(QStringList, says);
    QFETCH(QString, doesNotSay);
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 20, QSize(320, 240)));
    scratch.write(QStringLiteral("export.csv"), bytes);
    const RenderRun run = runRender(QStringList{"--data", "export.csv"} + args, scratch.path());
    QCOMPARE(run.exitCode, 0);
    for (const QString &text : says)
        QVERIFY2(run.err.contains(text), qPrintable(run.err));
    if (!doesNotSay.isEmpty())
        QVERIFY2(!run.err.contains(doesNotSay), qPrintable(run.err));
    QCOMPARE(readVideo(scratch.file("out.mp4")).frames, 2);
    QVERIFY(runRender(QStringList{"--data", "export.csv", "--quiet", "--out", "q.mp4"} + args, scratch.path())
                .err.isEmpty());
}

void TestRender::clockKeepsDataInStep_data()
{
    // Each case: the fixture (25 or 30 fps, or variable: 25 fps for two seconds, then 50; B-frames,
    // which are not decoded where not shown; a raw stream without time stamps), the spacing of the
    // data's time column, extra options, and the sync's data and video time.
    QTest::addColumn<QString>("video");
    QTest::addColumn<double>("step");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<double>("syncData");
    QTest::addColumn<double>("syncVideo");
    QTest::addColumn<int>("firstIndex"); // source frame of the first output frame

    QTest::newRow("25 fps, rows at 1 s") << "25.mp4" << 1.0 << QStringList{} << 0.0 << 0.0 << 0;
    QTest::newRow("25 fps, rows at 5 s, synced")
        << "25.mp4" << 5.0 << QStringList{"--sync", "10=00:02.4"} << 10.0 << 2.4 << 0;
    QTest::newRow("25 fps, data start late")
        << "25.mp4" << 1.0 << QStringList{"--sync", "0=4"} << 0.0 << 4.0 << 0;
    QTest::newRow("25 fps, from 3 s on")
        << "25.mp4" << 1.0 << QStringList{"--start", "3"} << 0.0 << 0.0 << 75;
    QTest::newRow("30 fps, rows at 1 s") << "30.mp4" << 1.0 << QStringList{} << 0.0 << 0.0 << 0;
    QTest::newRow("30 fps, rows at 5 s, x from 300")
        << "30.mp4" << 5.0 << QStringList{"--sync", "300=1", "--x-origin", "300"} << 300.0 << 1.0 << 0;
    QTest::newRow("variable frame rate")
        << "vfr.mp4" << 1.0 << QStringList{"--speed", "7"} << 0.0 << 0.0 << 0;
    QTest::newRow("B-frames, from 1 s on")
        << "bframes.mp4" << 1.0 << QStringList{"--speed", "3", "--start", "1"} << 0.0 << 0.0 << 25;
    QTest::newRow("raw stream without stamps")
        << "raw.h264" << 1.0 << QStringList{"--speed", "3"} << 0.0 << 0.0 << 0;
}

void TestRender::clockKeepsDataInStep()
{
    QFETCH(QString, video);
    QFETCH(double, step);
    QFETCH(QStringList, args);
    QFETCH(double, syncData);
    QFETCH(double, syncVideo);
    QFETCH(int, firstIndex);

    ScratchDir scratch;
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
    for (double t = 0; t <= 400; t += step)
        rows += QByteArray::number(t) + ',' + QByteArray::number(t) + ',' + QByteArray::number(t) + '\n';
    scratch.write("ramp.csv", rows);

    const auto parsed = velastra::parse_render_options(
        QStringList{"velastra-render", "--video", scratch.file(video), "--data", scratch.file("ramp.csv"),
                    "--out", scratch.file("out.mp4"), "--quiet", "--hrr-name", "HRR (kW)"} +
        args);
    QCOMPARE(parsed.action, Action::Render);
    const double origin = parsed.options.x_origin;
    Renderer renderer(parsed.options);
    int frames = 0;
    QString wrong;
    renderer.set_frame_observer([&](MainWindow &w, const RenderedFrame &frame) {
        MainWindowProbe p(w);
        const QImage shown =
            p.ui().label_video->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB888);
        const cv::Mat view(shown.height(), shown.width(), CV_8UC3, const_cast<uchar *>(shown.constBits()),
                           static_cast<size_t>(shown.bytesPerLine()));
        const int index = readIndex(view);
        const double d = videoTime(index) - syncVideo + syncData;
        const double row = std::floor(d / step + 1e-9) * step; // the last row at or before d
        const QCPGraphDataContainer &plotted = *p.ui().plot->graph(0)->data();
        const QString readout = p.ui().label_HRR->text();
        QString problem;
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
        if (wrong.isEmpty() && !problem.isEmpty())
            wrong = QStringLiteral("output frame %1: %2").arg(frames).arg(problem);
        ++frames;
    });
    std::atomic<int> stop{0};
    const RenderResult result = renderer.run(stop, {});
    QCOMPARE(result.exit_code, 0);
    QVERIFY(frames > 10);
    QCOMPARE(wrong, QString());
}

void TestRender::clockSummaryAndWarnings()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 100, QSize(640, 360)));
    scratch.write("short.csv", "Time,HRR,THR\n0,1,1\n1,2,2\n2,3,3\n");
    scratch.write("long.csv", "Time,HRR,THR\n0,1,1\n10,2,2\n");
    RenderRun run = runRender({"--data", "short.csv", "--out", "a.mp4"}, scratch.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains("speed-up 10x (25 fps source, every 10th frame, 25 fps output)"),
             qPrintable(run.err));
    QVERIFY2(run.err.contains("video time 0 to 3.60 s shows data time 0 to 3.60 s"), qPrintable(run.err));
    QVERIFY2(
        run.err.contains("warning: the data end at data time 2 s: the curves stop from video time 2 s on"),
        qPrintable(run.err));
    run = runRender({"--data", "long.csv", "--out", "b.mp4", "--end", "2"}, scratch.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains("warning: 8.40 s of data after data time 1.60 s are not shown"),
             qPrintable(run.err));
    QCOMPARE(readVideo(scratch.file("b.mp4")).frames, 5);
    run = runRender({"--data", "long.csv", "--out", "c.mp4", "--sync", "0=30"}, scratch.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("no row of the curve file falls in the rendered part"), qPrintable(run.err));
    QVERIFY(!QFile::exists(scratch.file("c.mp4")));
    // The source is scaled to fit and centred: 640 x 360 fills 1920 x 1080.
    std::vector<cv::Mat> frames;
    readVideo(scratch.file("a.mp4"), &frames);
    QCOMPARE(frames.at(0).cols, 1920);
    QVERIFY(near(frames.at(0).at<cv::Vec3b>(1070, 960), kFixtureGround, 40));
}

void TestRender::sameFramesWhereverStampsAreTakenUp()
{
    // B-frames, so that frames are left undecoded once the stamps are known: the shown frames,
    // their times and their pictures are the same whether that is from the first frame, from
    // midway or never.
    ScratchDir scratch;
    QVERIFY(writeReencodedIndexVideo(scratch.file("b.mp4"), 120,
                                     {"-c:v", "libx264", "-preset", "veryfast", "-bf", "3"}));

    auto frames = [&](size_t plan_after) {
        velastra::VideoDecoder source;
        const QString why = source.open(scratch.file("b.mp4"));
        QStringList seen;
        if (!why.isEmpty())
            return QStringList{why};
        velastra::ClockFeed feed(source, 7, 0.5, 4.2, 25, plan_after);
        velastra::ClockFeed::Frame frame;
        while (feed.next(frame))
            seen << QStringLiteral("%1 %2 %3 %4")
                        .arg(frame.index)
                        .arg(frame.video_time)
                        .arg(frame.read)
                        .arg(qHashBits(frame.picture.constBits(),
                                       static_cast<size_t>(frame.picture.sizeInBytes())));
        const velastra::ClockFeed::Totals totals = feed.finish();
        seen << QStringLiteral("%1 frames to %2").arg(totals.in_range).arg(totals.last_time);
        return seen;
    };
    const QStringList never = frames(std::numeric_limits<size_t>::max());
    QCOMPARE(never.size(), 15); // frames 13, 20, ..., 104 from 0.52 s to 4.16 s, and the totals
    QCOMPARE(never.first().section(' ', 0, 0), QStringLiteral("13"));
    QCOMPARE(never.last(), QStringLiteral("92 frames to 4.16"));
    QCOMPARE(frames(0), never);
    QCOMPARE(frames(40), never);
}

void TestRender::encodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QStringList>("facts"); // codec_name, codec_tag_string, profile, pix_fmt
    QTest::newRow("mpeg4 in mp4, the default")
        << QStringList{} << "out.mp4" << QStringList{"mpeg4", "mp4v", "Simple Profile", "yuv420p"};
    QTest::newRow("h264 in mp4") << QStringList{"--codec", "h264"} << "out.mp4"
                                 << QStringList{"h264", "avc1", "High", "yuv420p"};
    QTest::newRow("h264 in mkv") << QStringList{"--codec", "h264", "--crf", "28"} << "out.mkv"
                                 << QStringList{"h264", "[0][0][0][0]", "High", "yuv420p"};
    QTest::newRow("mpeg4 in mov") << QStringList{"--codec", "mpeg4"} << "out.mov"
                                  << QStringList{"mpeg4", "mp4v", "Simple Profile", "yuv420p"};
}

void TestRender::encodes()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QFETCH(QStringList, facts);
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 100));
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n1,1\n"));
    const RenderRun run = runRender(QStringList{"--out", out, "--quiet"} + args, scratch.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const auto probed = probeVideo(scratch.file(out));
    QCOMPARE(
        QStringList({probed["codec_name"], probed["codec_tag_string"], probed["profile"], probed["pix_fmt"]}),
        facts);
    QCOMPARE(probed["r_frame_rate"], QStringLiteral("25/1"));
    QCOMPARE(probed["nb_read_frames"], QStringLiteral("10"));
    QCOMPARE(probed["width"] + "x" + probed["height"], QStringLiteral("1920x1080"));
    std::vector<cv::Mat> frames;
    readVideo(scratch.file(out), &frames);
    QVector<int> expected;
    for (int k = 0; k < 10; ++k)
        expected << 10 * k; // the renderer's clock records from the first frame on
    QCOMPARE(shownIndices(frames), expected);
    if (out.endsWith(".mp4")) {
        // The index first, so that a browser plays while the file arrives: ftyp, then moov.
        const QByteArray bytes = fileBytes(scratch.file(out));
        const quint32 first = qFromBigEndian<quint32>(bytes.constData());
        QCOMPARE(bytes.mid(4, 4), QByteArray("ftyp"));
        const QByteArray second = bytes.mid(int(first) + 4, 4);
        QCOMPARE(second, facts[0] == "h264" ? QByteArray("moov") : second);
    }
}

void TestRender::sameBytesOnAnyNumberOfCores()
{
    ScratchDir scratch;
    QCOMPARE(velastra::sample::writeSample(scratch.path(), 12), QString());
    for (const QString &codec : {QStringLiteral("mpeg4"), QStringLiteral("h264")}) {
        const QStringList args{"--codec", codec, "--speed", "5", "--quiet"};
        QCOMPARE(runRender(QStringList{"--out", "a.mp4"} + args, scratch.path()).exitCode, 0);
        QCOMPARE(runRender(QStringList{"--out", "b.mp4"} + args, scratch.path()).exitCode, 0);
        QProcess pinned;
        pinned.setWorkingDirectory(scratch.path());
        pinned.start("taskset", QStringList{"-c", "0,1", kRender, "--out", "c.mp4"} + args);
        QVERIFY(pinned.waitForFinished(300000));
        QCOMPARE(pinned.exitCode(), 0);
        const QByteArray a = fileBytes(scratch.file("a.mp4"));
        QVERIFY(a.size() > 10000);
        QVERIFY2(a == fileBytes(scratch.file("b.mp4")), qPrintable(codec));
        QVERIFY2(a == fileBytes(scratch.file("c.mp4")), qPrintable(codec + " on two cores"));
        for (const char *name : {"a.mp4", "b.mp4", "c.mp4"})
            QFile::remove(scratch.file(name));
    }
}

void TestRender::sameBytesAsEver_data()
{
    // The output of fixed inputs, byte for byte, so that a change in how frames travel cannot change
    // it unseen: a 1920 x 1080 camera file without B-frames, one with them and one with a variable
    // frame rate, written by ffmpeg on one thread, with the sample's curves. Where a change is meant
    // to change the picture or the encoding, the sums change with it.
    QTest::addColumn<QStringList>("source"); // ffmpeg's encoding options
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("md5");
    const QStringList even{"-c:v", "libx264", "-preset", "veryfast", "-bf", "0"};
    const QStringList bframes{"-c:v", "libx264", "-preset", "veryfast", "-bf", "3", "-b_strategy", "0"};
    const QStringList vfr{"-vf",
                          "setpts='if(lt(N,50),N/25,2+(N-50)/50)/TB'",
                          "-fps_mode",
                          "passthrough",
                          "-enc_time_base",
                          "1:1000",
                          "-c:v",
                          "libx264",
                          "-preset",
                          "ultrafast"};
    const QStringList speed7{"--speed", "7"}, bSpeed{"--speed", "3", "--start", "1"};
    QTest::newRow("even, mpeg4") << even << QStringList{"--codec", "mpeg4"}
                                 << "93f2d7f061a2f9815a8d6dd58707511a";
    QTest::newRow("even, h264") << even << QStringList{"--codec", "h264"}
                                << "5f8fee78af1eeded29e99164ae8e942b";
    QTest::newRow("B-frames, mpeg4") << bframes << QStringList{"--codec", "mpeg4"} + bSpeed
                                     << "4a0b29a8bb67cc1858f64914f6f5c366";
    QTest::newRow("B-frames, h264") << bframes << QStringList{"--codec", "h264"} + bSpeed
                                    << "a66f72588bb9d39a6edd4876b4887380";
    QTest::newRow("variable frame rate, mpeg4")
        << vfr << QStringList{"--codec", "mpeg4"} + speed7 << "724678828aa5de38f5b1fb6e242fd6df";
    QTest::newRow("variable frame rate, h264")
        << vfr << QStringList{"--codec", "h264"} + speed7 << "beb7ed6c00e71902200b069e3b3dac0d";
}

void TestRender::sameBytesAsEver()
{
    QFETCH(QStringList, source);
    QFETCH(QStringList, args);
    QFETCH(QString, md5);
    ScratchDir scratch;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-v", "error", "-y", "-f", "lavfi", "-i",
                                       "testsrc2=size=1920x1080:rate=25:duration=8", "-threads", "1"} +
                               source + QStringList{"-pix_fmt", "yuv420p", scratch.file("test.mp4")});
    QVERIFY(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0);
    QByteArray rows;
    for (const velastra::sample::CurveRow &row : velastra::sample::sampleCurve())
        rows += QByteArray::number(row.hrr_kw, 'f', 2) + ',' + QByteArray::number(row.thr_mj, 'f', 3) + '\n';
    scratch.write("data.csv", rows);
    const RenderRun run = runRender(QStringList{"--out", "out.mp4", "--quiet"} + args, scratch.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QByteArray bytes = fileBytes(scratch.file("out.mp4"));
    QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()), md5);
}

void TestRender::playsInABrowser()
{
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        QSKIP("no chromium on PATH");
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 200, QSize(640, 360)));
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n1,1\n"));
    QCOMPARE(runRender({"--codec", "h264", "--out", "out.mp4", "--quiet"}, scratch.path()).exitCode, 0);
    // The page plays the video muted and writes what it found into its own title once it has ended.
    scratch.write(QStringLiteral("page.html"),
                  R"(<!doctype html><html><head><title>waiting</title></head><body>
<video id="v" src="out.mp4" muted autoplay playsinline></video>
<script>
const v = document.getElementById('v');
v.addEventListener('ended', () => {
  document.title = 'ended ' + v.videoWidth + 'x' + v.videoHeight + ' ' + v.duration.toFixed(2);
});
v.addEventListener('error', () => { document.title = 'error ' + (v.error ? v.error.code : '?'); });
</script></body></html>)");
    const QString title =
        browserTitleWhen(chromium, QUrl::fromLocalFile(scratch.file("page.html")).toString(),
                         scratch.file("profile"), "e", 60000);
    // 20 output frames at 25 fps.
    QCOMPARE(title, QStringLiteral("ended 1920x1080 0.80"));
}

void TestRender::rendersOneFramePerSpeedFactor()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 600));
    QByteArray rows;
    for (int i = 0; i < 20; ++i)
        rows += QByteArray::number(15 * i) + ',' + QByteArray::number(i) + '\n';
    scratch.write(QStringLiteral("data.csv"), rows);

    const RenderRun run = runRender({"--as-window"}, scratch.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains(QStringLiteral("read 600 source frames, wrote 60 frames to ./out.mp4")),
             qPrintable(run.err));
    std::vector<cv::Mat> frames;
    const VideoFacts facts = readVideo(scratch.file("out.mp4"), &frames);
    QCOMPARE(facts.frames, 60);
    QCOMPARE(facts.width, 1920);
    QCOMPARE(facts.height, 1080);
    QCOMPARE(facts.fps, 25.0);
    QVector<int> expected;
    for (int k = 0; k < 60; ++k)
        expected << (10 * k + 9) % 256; // the fixture's index has eight bits
    QCOMPARE(shownIndices(frames), expected);
    QCOMPARE(probeVideo(scratch.file("out.mp4")).value("nb_read_frames"), QStringLiteral("60"));

    // The curves start after 500 ticks, as the window's 5000 ms delay: the readout is still the bare
    // name in the frame after tick 500 and carries a value from the one after tick 510 on.
    MainWindow w;
    QLabel *label = MainWindowProbe(w).ui().label_HRR;
    const QRect readout = label->geometry();
    const int name = label->fontMetrics().horizontalAdvance(label->text()) + 4;
    const cv::Rect area(readout.x() + name, readout.y(), readout.width() - name, readout.height());
    QCOMPARE(countNear(frames[49], area, cv::Scalar(0, 0, 255), 80), 0);
    QVERIFY(countNear(frames[50], area, cv::Scalar(0, 0, 255), 80) > 10);
    QVERIFY(leftovers(scratch.path()).isEmpty());
}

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
        renderer.set_sink_wrapper([&rendered](std::unique_ptr<velastra::FrameSink> encoder) {
            return std::make_unique<SeenSink>(std::move(encoder), rendered);
        });
        std::atomic<int> stop{0};
        QCOMPARE(renderer.run(stop, {}).exit_code, 0);
    }
    {
        MainWindow w;
        MainWindowProbe p(w);
        w.set_frame_sink(std::make_unique<SeenSink>(velastra::make_writer_sink(), recorded));
        w.show();
        p.ui().btn_plot_Set->click(); // the renderer applies the form's settings the same way
        expectRecordingOpens();
        p.ui().btn_start->click();
        QTRY_COMPARE_WITH_TIMEOUT(p.frame_count(), 120, 20000);
        QTest::qWait(50);
        p.ui().btn_stop->click();
    }
    QCOMPARE(rendered.size(), 12);
    QCOMPARE(recorded.size(), 12);
    for (int i = 0; i < 12; ++i)
        QVERIFY2(rendered[i] == recorded[i], qPrintable(QString::number(i)));
    // And the files both hold them.
    QCOMPARE(readVideo(scratch.file("rendered.mp4")).frames, 12);
    QCOMPARE(readVideo(scratch.file("out.mp4")).frames, 12);
}

void TestRender::sameFramesRunAfterRun()
{
    ScratchDir scratch;
    QCOMPARE(velastra::sample::writeSample(scratch.path(), 24), QString());
    QCOMPARE(runRender({"--out", "a.mp4", "--speed", "5", "--refresh", "1"}, scratch.path()).exitCode, 0);
    QCOMPARE(runRender({"--out", "b.mp4", "--speed", "5", "--refresh", "1"}, scratch.path()).exitCode, 0);
    std::vector<cv::Mat> a, b;
    readVideo(scratch.file("a.mp4"), &a);
    readVideo(scratch.file("b.mp4"), &b);
    QCOMPARE(a.size(), size_t(24 * 25 / 5));
    QCOMPARE(frameDifference(a, b), QString());
}

void TestRender::overwriteReplaces()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 30));
    scratch.write(QStringLiteral("out.mp4"), QByteArray("an earlier render"));
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n1,1\n"));
    const RenderRun run = runRender({"--overwrite", "--quiet"}, scratch.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString()); // quiet: no summary
    QCOMPARE(readVideo(scratch.file("out.mp4")).frames, 3);
    QCOMPARE(QFileInfo(scratch.file("out.mp4")).permissions() & QFile::ReadOther, QFile::ReadOther);
}

void TestRender::stopSignalFinishesFile_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestRender::stopSignalFinishesFile()
{
    QFETCH(int, signal);
    ScratchDir scratch;
    QCOMPARE(velastra::sample::writeSample(scratch.path(), 40), QString());
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    process.start(kRender, {"--speed", "1"});
    QVERIFY(process.waitForStarted());
    // Once frames are being written, stop it.
    QTRY_VERIFY_WITH_TIMEOUT(bytesBeingWritten(process.processId(), scratch.path()) > 100000, 60000);
    ::kill(static_cast<pid_t>(process.processId()), signal);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 128 + signal);
    QVERIFY(leftovers(scratch.path()).isEmpty());
    const auto probed = probeVideo(scratch.file("out.mp4"));
    const int frames = probed.value("nb_read_frames").toInt();
    QVERIFY2(frames > 0 && frames < 40 * 25, qPrintable(probed.value("nb_read_frames")));
    QCOMPARE(readVideo(scratch.file("out.mp4")).frames, frames);
}

void TestRender::jobRoundTrip()
{
    ScratchDir scratch;
    QVERIFY(QDir(scratch.path()).mkpath("jobs/media"));
    velastra::RenderJob job;
    job.video = scratch.file("jobs/media/sbi.mov");
    job.data = scratch.file("export.txt"); // outside the job's folder
    job.out = scratch.file("jobs/out.mp4");
    job.time_col = "时间";
    job.hrr_col = "3";
    job.sync_data = "300";
    job.sync_video = "05:12.4";
    job.x_origin = "300";
    job.start = "240";
    job.end = "10:00";
    job.x_range = "1800";
    job.hrr_max = "auto";
    job.hrr_name = "产品HRR实时热释放(kW)";
    job.thr_max = "70.5";
    job.thr_name = "";
    job.speed = "010"; // kept as typed
    job.fps = "30";
    job.codec = "h264";
    job.crf = "18";
    job.outline = true;
    const QString path = scratch.file("jobs/sbi.json");
    QCOMPARE(velastra::write_job(job, path), QString());

    const QJsonObject json = QJsonDocument::fromJson(fileBytes(path)).object();
    QCOMPARE(json.value("velastra-job").toInt(), velastra::kJobVersion);
    QCOMPARE(json.value("video").toString(), QStringLiteral("media/sbi.mov"));
    QCOMPARE(json.value("data").toString(), scratch.file("export.txt"));
    QCOMPARE(json.value("sync").toObject().value("data").toDouble(), 300.0);
    QCOMPARE(json.value("sync").toObject().value("video").toString(), QStringLiteral("05:12.4"));
    QCOMPARE(json.value("columns").toObject().value("hrr").toDouble(), 3.0);
    QCOMPARE(json.value("thr_max").toDouble(), 70.5);
    QCOMPARE(json.value("speed").toString(), QStringLiteral("010"));
    QVERIFY(!json.contains("refresh")); // unset: the renderer's default

    // Read from elsewhere, relative paths still come from the job's folder.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    const velastra::JobRead read = velastra::read_job(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.warnings, QStringList());
    QCOMPARE(*read.job.video, scratch.file("jobs/media/sbi.mov"));
    QVERIFY(read.job == job);
    velastra::RenderJob other = read.job;
    other.thr_name.reset();
    QVERIFY(other != job);
}

void TestRender::jobReadProblems_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");   // part of it; empty: read
    QTest::addColumn<QString>("warning"); // part of the warnings

    QTest::newRow("not JSON") << QByteArray("speed=10") << "not JSON" << QString();
    QTest::newRow("a list") << QByteArray("[1]") << "no JSON object" << QString();
    QTest::newRow("no version") << QByteArray("{\"speed\": 10}") << "\"velastra-job\"" << QString();
    QTest::newRow("newer version") << QByteArray("{\"velastra-job\": 2}") << "newer" << QString();
    QTest::newRow("number as flag") << QByteArray("{\"velastra-job\": 1, \"speed\": true}")
                                    << "speed: expected a number or a text, not true" << QString();
    QTest::newRow("number as name") << QByteArray("{\"velastra-job\": 1, \"hrr_name\": 5}")
                                    << "hrr_name: expected a text, not 5" << QString();
    QTest::newRow("text as flag") << QByteArray("{\"velastra-job\": 1, \"outline\": \"yes\"}")
                                  << "outline: expected true or false" << QString();
    QTest::newRow("wrong group") << QByteArray("{\"velastra-job\": 1, \"columns\": 3}")
                                 << "columns: expected an object" << QString();
    QTest::newRow("wrong member") << QByteArray("{\"velastra-job\": 1, \"sync\": {\"video\": [1]}}")
                                  << "sync.video: expected" << QString();
    QTest::newRow("unknown key") << QByteArray("{\"velastra-job\": 1, \"sped\": 10}") << QString()
                                 << "\"sped\"";
    QTest::newRow("unknown member") << QByteArray("{\"velastra-job\": 1, \"sync\": {\"vidoe\": 3}}")
                                    << QString() << "\"sync.vidoe\"";
    QTest::newRow("null is unset") << QByteArray("{\"velastra-job\": 1, \"speed\": null}") << QString()
                                   << QString();
}

void TestRender::jobReadProblems()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QFETCH(QString, warning);
    ScratchDir scratch;
    scratch.write("job.json", json);
    const velastra::JobRead read = velastra::read_job(scratch.file("job.json"));
    if (error.isEmpty()) {
        QVERIFY2(read.ok(), qPrintable(read.error));
    } else {
        QVERIFY2(read.error.contains(error), qPrintable(read.error));
        QVERIFY(read.error.startsWith(scratch.file("job.json")));
    }
    QCOMPARE(read.warnings.join('\n').contains(warning), true);
    QCOMPARE(read.warnings.isEmpty(), warning.isEmpty());
}

void TestRender::jobArguments()
{
    velastra::RenderJob job;
    job.video = "-in.mp4";
    job.time_col = "时间";
    job.sync_data = "300";
    job.sync_video = "05:12.4";
    job.hrr_max = "auto";
    job.hrr_name = "--quiet"; // a value, never an option
    job.thr_name = "";
    job.codec = "h264";
    job.crf = "18";
    job.outline = true;
    const QStringList arguments = velastra::job_arguments(job);
    QCOMPARE(arguments.first(), QStringLiteral("--video=-in.mp4"));
    QVERIFY(arguments.contains("--sync=300=05:12.4"));
    const auto parsed = velastra::parse_render_options(QStringList{"velastra-render"} + arguments);
    QVERIFY2(parsed.action == Action::Render, qPrintable(parsed.text));
    const velastra::RenderOptions &o = parsed.options;
    QCOMPARE(o.video, QStringLiteral("-in.mp4"));
    QCOMPARE(o.time_col, QStringLiteral("时间"));
    QCOMPARE(o.sync.data, 300.0);
    QCOMPARE(o.sync.video, 312.4);
    QCOMPARE(o.hrr_max, QStringLiteral("auto"));
    QCOMPARE(o.hrr_name, QStringLiteral("--quiet"));
    QCOMPARE(o.thr_name, QString());
    QVERIFY(!o.quiet);
    QVERIFY(o.outline);
    QCOMPARE(o.encoder.codec, velastra::VideoCodec::H264);
    QCOMPARE(o.encoder.crf, 18);
    QCOMPARE(o.speed, QStringLiteral("10")); // unset: the renderer's default

    QCOMPARE(velastra::job_arguments(velastra::RenderJob{}), QStringList());
    velastra::RenderJob synced;
    synced.sync_video = "12";
    QCOMPARE(velastra::job_arguments(synced), QStringList{"--sync=0=12"});
    QCOMPARE(velastra::job_key("--x-range"), QStringLiteral("x_range"));
    QCOMPARE(velastra::job_key("--time-col=2"), QStringLiteral("columns.time"));
    QCOMPARE(velastra::job_key("sync"), QStringLiteral("sync"));
    QCOMPARE(velastra::job_key("--overwrite"), QString());
}

void TestRender::jobKeepsEveryOption()
{
    // Every option of velastra-render is a job's setting, or one of the run's own.
    const QStringList run{"help", "help-all", "version", "job", "progress", "quiet", "overwrite"};
    const QString help = velastra::parse_render_options({"velastra-render", "--help"}).text;
    QRegularExpression option(QStringLiteral("--([a-z][a-z0-9-]*)"));
    int seen = 0;
    for (auto match = option.globalMatch(help); match.hasNext();) {
        const QString name = match.next().captured(1);
        ++seen;
        QVERIFY2(
            run.contains(name) || !velastra::job_key(name).isEmpty(),
            qPrintable(QStringLiteral("--%1 is not kept in jobs: give it a key in renderjob.cpp").arg(name)));
    }
    QVERIFY(seen > 20);
    velastra::RenderJob job;
    job.delimiter = ";";
    job.decimal = ",";
    const auto parsed =
        velastra::parse_render_options(QStringList{"velastra-render"} + velastra::job_arguments(job));
    QVERIFY2(parsed.action == Action::Render, qPrintable(parsed.text));
    QCOMPARE(parsed.options.delimiter, QChar(';'));
    QCOMPARE(parsed.options.decimal, QChar(','));
}

void TestRender::jobOnTheCommandLine()
{
    ScratchDir scratch;
    velastra::RenderJob job;
    job.speed = "5";
    job.refresh = "2";
    job.data = "export.csv";
    QCOMPARE(velastra::write_job(job, scratch.file("good.json")), QString());
    auto parse = [&](const QStringList &args) {
        return velastra::parse_render_options(QStringList{"velastra-render"} + args);
    };
    auto parsed = parse({"--job", scratch.file("good.json"), "--speed", "7"});
    QVERIFY2(parsed.action == Action::Render, qPrintable(parsed.text));
    QCOMPARE(parsed.options.speed, QStringLiteral("7"));
    QCOMPARE(parsed.options.refresh, QStringLiteral("2"));
    QCOMPARE(parsed.options.data, scratch.file("export.csv"));

    job.x_range = "long";
    QCOMPARE(velastra::write_job(job, scratch.file("bad.json")), QString());
    parsed = parse({"--job", scratch.file("bad.json")});
    QCOMPARE(parsed.action, Action::BadUsage);
    QVERIFY2(parsed.text.contains("--x-range") && parsed.text.contains("\"x_range\" in") &&
                 parsed.text.contains("bad.json"),
             qPrintable(parsed.text));
    QCOMPARE(parse({"--job", scratch.file("bad.json"), "--x-range", "600"}).action, Action::Render);
    parsed = parse({"--job", scratch.file("good.json"), "--x-range", "long"});
    QVERIFY2(!parsed.text.contains("bad.json") && !parsed.text.contains("\"x_range\""),
             qPrintable(parsed.text));

    QCOMPARE(parse({"--job", scratch.file("missing.json")}).action, Action::Unreadable);
    scratch.write("odd.json", "{\"velastra-job\": 1, \"sped\": 3}");
    parsed = parse({"--job", scratch.file("odd.json")});
    QCOMPARE(parsed.action, Action::Render);
    QCOMPARE(parsed.warnings.size(), 1);
    scratch.write("broken.json", "{\"velastra-job\": 1, \"speed\": false}");
    parsed = parse({"--job", scratch.file("broken.json")});
    QCOMPARE(parsed.action, Action::BadUsage);
    QVERIFY2(parsed.text.contains("speed: expected"), qPrintable(parsed.text));

    const RenderRun run = runRender({"--job", scratch.file("missing.json")}, scratch.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("missing.json"), qPrintable(run.err));
}

void TestRender::shellCommandQuotes()
{
    const QStringList words{"%s\\n", "plain-1.5", "two words", "it's", "", "$HOME", "a;b|c&&d", "时间", "*"};
    const QString command = velastra::shell_command("printf", words);
    QVERIFY(command.startsWith("printf '%s\\n' plain-1.5 'two words' 'it'\\''s' ''"));
    QProcess shell;
    shell.start("sh", {"-c", command});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), words.mid(1).join('\n') + '\n');
}

void TestRender::jobRendersSameBytes()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 40));
    scratch.write("data.csv", "Time;HRR\n0;0\n0,5;40\n1;80\n1,5;120\n2;60\n");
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
    QVERIFY(QDir(scratch.path()).mkpath("jobs"));
    QCOMPARE(velastra::write_job(job, scratch.file("jobs/job.json")), QString());
    QVERIFY(fileBytes(scratch.file("jobs/job.json")).contains("\"out\": \"job.mp4\""));
    // From another folder: the job's own paths do not depend on it.
    run = runRender({"--job", scratch.file("jobs/job.json"), "--quiet"}, QDir::tempPath());
    QCOMPARE(run.exitCode, 0);
    const QByteArray direct = fileBytes(scratch.file("direct.mp4"));
    QVERIFY(direct.size() > 1000);
    QVERIFY(direct == fileBytes(scratch.file("jobs/job.mp4")));

    // The command line overrides the job.
    run =
        runRender({"--job", "jobs/job.json", "--out", "fast.mp4", "--speed", "4", "--quiet"}, scratch.path());
    QCOMPARE(run.exitCode, 0);
    const int fast = readVideo(scratch.file("fast.mp4")).frames;
    QVERIFY2(fast > 0 && std::abs(2 * fast - readVideo(scratch.file("direct.mp4")).frames) <= 2,
             qPrintable(QString::number(fast)));
}

void TestRender::outlineKeepsCurvesReadable()
{
    ScratchDir scratch;
    // White, as flames are: only the outline can be dark.
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=white:s=1920x1080:r=25", "-t",
                            "2", "-pix_fmt", "yuv420p", scratch.file("white.mp4")});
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
    QVERIFY(!plain.empty());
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
        const int before = countNear(plain.back(), chart, colour, 80);
        const int after = countNear(outlined.back(), chart, colour, 80);
        QVERIFY2(after > before / 2, qPrintable(QStringLiteral("%1 against %2").arg(after).arg(before)));
    }
    // The grey grid and the white legend get none: under them the picture stays white.
    const cv::Rect above_curves(1000, 220, 200, 60);
    QCOMPARE(countNear(outlined.back(), above_curves, black, 60), 0);
}

namespace {

// The lines of --progress as a parent reads them; empty if any is not one of them.
QList<velastra::ProgressEvent> progressLines(const QByteArray &out)
{
    QList<velastra::ProgressEvent> lines;
    for (const QByteArray &line : out.split('\n')) {
        if (line.isEmpty())
            continue;
        const auto event = velastra::read_progress_line(line);
        if (!event)
            return {};
        lines << *event;
    }
    return lines;
}

} // namespace

void TestRender::previewFollowsTheOutline()
{
    ScratchDir scratch;
    scratch.write("data.csv", "Time,HRR,THR\n0,0,0\n1,300,20\n2,100,40\n");
    const velastra::LabReadResult read = velastra::read_lab_file(scratch.file("data.csv"), {});
    QVERIFY2(read.data, qPrintable(read.error));
    auto options = [](const QStringList &extra) {
        return velastra::parse_render_options(QStringList{"velastra-render", "--x-range", "2"} + extra)
            .options;
    };
    QImage white(1920, 1080, QImage::Format_RGB32);
    white.fill(Qt::white);
    velastra::FrameComposer composer;
    composer.set_up(options({}), *read.data);
    const QImage plain = composer.compose(white, 2);
    composer.set_up(options({"--outline"}), *read.data);
    const QImage outlined = composer.compose(white, 2);
    // Turned off again, the preview is the window's look once more.
    composer.set_up(options({}), *read.data);
    QCOMPARE(composer.compose(white, 2), plain);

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
    QTest::newRow("start and end") << QStringList{"--start", "0.4", "--end", "1.6"};
    QTest::newRow("start only") << QStringList{"--start", "00:00.4"};
}

void TestRender::progressLinesForAParent()
{
    using Type = velastra::ProgressEvent::Type;
    QFETCH(QStringList, range);
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 50));
    scratch.write("data.csv", "Time;HRR;THR\n0;0;0\n1;80;1\n2;60;2\n3;0;2\n");
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    process.start(kRender, QStringList{"--speed", "1", "--progress", "5", "--quiet"} + range);
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardError(), QByteArray()); // --quiet keeps stderr for humans silent
    const QList<velastra::ProgressEvent> lines = progressLines(process.readAllStandardOutput());
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines.first().type, Type::Report);
    QVERIFY(lines.first().text.contains("data.csv"));
    const velastra::ProgressEvent done = lines.last();
    QCOMPARE(done.type, Type::Done);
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
    QCOMPARE(steps.size(), 1 + written / 5);
    double fraction = 0, video_time = -1;
    for (int i = 0; i < steps.size(); ++i) {
        QCOMPARE(steps[i].frames, i == 0 ? 1 : 5 * i);
        QVERIFY(steps[i].video_time > video_time);
        video_time = steps[i].video_time;
        QVERIFY(steps[i].elapsed >= 0);
        QVERIFY(steps[i].fraction);
        QVERIFY2(*steps[i].fraction >= fraction, qPrintable(QString::number(i)));
        fraction = *steps[i].fraction;
    }
    // Near the end, the fraction and the estimated total have found the real ones.
    QVERIFY2(fraction > 0.85 && fraction <= 1, qPrintable(QString::number(fraction)));
    QVERIFY(steps.last().total && std::abs(*steps.last().total - written) <= 2);

    QVERIFY(!velastra::read_progress_line("velastra-render: a line for people"));
    QVERIFY(!velastra::read_progress_line("{\"type\": \"later\"}"));
}

void TestRender::stopSaysWhereTheFileIs()
{
    ScratchDir scratch;
    QCOMPARE(velastra::sample::writeSample(scratch.path(), 30), QString());
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    process.start(kRender, {"--speed", "1", "--progress", "1", "--out", "early.mp4"});
    QVERIFY(process.waitForStarted());
    // Stopped as the studio's Cancel does, once frames are being composed.
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += process.readAllStandardOutput()).count("\"progress\"") >= 10, 60000);
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 128 + SIGINT);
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
    QVERIFY(frames >= 10 && frames < 30 * 25);
    QCOMPARE(done.frames_written, frames);
    QVERIFY(done.message.contains("finished early"));
}

QTEST_MAIN(TestRender)
#include "tst_render.moc"
