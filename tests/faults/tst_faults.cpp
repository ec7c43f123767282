// Bad input and faults, each case run through the window and through velastra-render: neither may
// crash, each either works or says what is wrong, and the source video is never touched. How the
// outputs are put in place is tests/output/tst_outputfile.cpp.
#include "faults/faultsupport.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QtEndian>
#include <QtTest>

#include <opencv2/core.hpp>

#include <optional>

using namespace testsupport;

namespace {

QByteArray randomBytes(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char &byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

using Frames = std::optional<int>;
using Value = std::optional<double>;

// A capture that hands out what a broken decoder might: an exception, or a frame of two channels,
// which no colour conversion takes.
class BrokenCapture : public cv::VideoCapture {
public:
    explicit BrokenCapture(bool throws) : throwing(throws) {}
    bool isOpened() const override { return true; }
    bool read(cv::OutputArray image) override
    {
        ++reads;
        if (throwing)
            CV_Error(cv::Error::StsError, "the decoder gave up");
        cv::Mat(240, 320, CV_8UC2, cv::Scalar(128, 128)).copyTo(image);
        return true;
    }
    int reads = 0;

private:
    bool throwing;
};

// The window's own sink, whose encoder throws at the third frame, as a failing encoder does.
class FailingSink : public velastra::FrameSink {
public:
    explicit FailingSink(int &count) : writes(count) {}
    bool open(const QString &path, QSize size, double fps) override { return sink->open(path, size, fps); }
    bool is_open() const override { return sink->is_open(); }
    bool write_picture(const QImage &picture) override
    {
        if (++writes == 3)
            CV_Error(cv::Error::StsError, "the encoder gave up");
        return sink->write_picture(picture);
    }
    QString error() const override { return QString(); }
    velastra::SinkReport finish() override { return sink->finish(); }

private:
    int &writes;
    std::unique_ptr<velastra::FrameSink> sink = velastra::make_writer_sink();
};

// A portrait picture, grey with a red mark in its top-left corner and a blue one in its top-right,
// stored as the filters turn it, the way a phone stores what it films sideways.
bool markedVideo(const QString &path, const QString &stored, const QStringList &extra)
{
    const QString marks = QStringLiteral("color=c=gray:s=360x640:r=25,"
                                         "drawbox=x=0:y=0:w=90:h=90:color=red:t=fill,"
                                         "drawbox=x=270:y=0:w=90:h=90:color=blue:t=fill");
    QStringList args{"-v", "error", "-y", "-f", "lavfi", "-i", marks, "-frames:v", "10"};
    if (!stored.isEmpty())
        args << "-vf" << stored;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 ffmpegArgs(args +
                            QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"} +
                            extra + QStringList{path}));
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

// Writes the display matrix of an MP4 file's track header: a, b, c and d of -1, 0 or 1, as a
// phone's muxer writes it (ffmpeg itself writes only turns, no mirroring).
bool setDisplayMatrix(const QString &path, const QVector<int> &abcd)
{
    QByteArray bytes = fileBytes(path);
    const int header = bytes.indexOf("tkhd");
    if (header < 0)
        return false;
    // After the version and flags: times, track, duration and the like, 32 or 64 bits wide.
    const int matrix = header + (bytes.at(header + 4) == 1 ? 56 : 44);
    if (matrix + 36 > bytes.size())
        return false;
    QByteArray values;
    for (const int value :
         {abcd[0] * 65536, abcd[1] * 65536, 0, abcd[2] * 65536, abcd[3] * 65536, 0, 0, 0, 1 << 30}) {
        char big_endian[4];
        qToBigEndian<qint32>(value, big_endian);
        values.append(big_endian, 4);
    }
    bytes.replace(matrix, values.size(), values);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

Q_DECLARE_METATYPE(Frames)
Q_DECLARE_METATYPE(Value)

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void badSource_data();
    void badSource();
    void badCurveFile_data();
    void badCurveFile();
    void openCvExceptionsStayInside_data();
    void openCvExceptionsStayInside();
    void phoneVideoUpright_data();
    void phoneVideoUpright();
    void damagedSourceGoesOn();
    void cutSourceRendersWhatItHolds_data();
    void cutSourceRendersWhatItHolds();
    void plainMessages_data();
    void plainMessages();

private:
    QTemporaryDir fixtures;
    QString fixture(const QString &name) const { return fixtures.filePath(name); }
};

void TestFaults::initTestCase()
{
    QVERIFY(fixtures.isValid());
    QVERIFY(ffmpegVideo(fixture("odd.mp4"), "321x241", "yuv444p", 30));
    QVERIFY(ffmpegVideo(fixture("portrait.mp4"), "360x640", "yuv420p", 30));
    QVERIFY(ffmpegVideo(fixture("4k.mp4"), "3840x2160", "yuv420p", 30));
    QVERIFY(ffmpegVideo(fixture("tenbit.mp4"), "640x360", "yuv420p10le", 30));
    QVERIFY(ffmpegVideo(fixture("gray.mp4"), "640x360", "gray", 30));
    QVERIFY(ffmpegVideo(fixture("few.mp4"), "640x360", "yuv420p", 3));
    // Index at the end, as most writers leave it: a cut file has none. At the front: a cut file plays
    // up to the cut.
    QVERIFY(ffmpegVideo(fixture("whole.mp4"), "640x360", "yuv420p", 100));
    QVERIFY(ffmpegVideo(fixture("faststart.mp4"), "640x360", "yuv420p", 100, {"-movflags", "+faststart"}));
    const QByteArray whole = fileBytes(fixture("whole.mp4"));
    const QByteArray front = fileBytes(fixture("faststart.mp4"));
    QVERIFY(writeFile(fixture("cut.mp4"), whole.left(whole.size() / 2)));
    QVERIFY(writeFile(fixture("cut-faststart.mp4"), front.left(front.size() * 2 / 5)));
    QVERIFY(writeFile(fixture("empty.mp4"), QByteArray()));
    QVERIFY(writeFile(fixture("random.mp4"), randomBytes(20000, 7)));
    QVERIFY(writeFile(fixture("text.mp4"), QByteArray("time,HRR,THR\n0,0,0\n")));
    QVERIFY(QDir(fixtures.path()).mkdir("folder.mp4"));
    QVERIFY(writeIndexVideo(fixture("index.mp4"), 600, QSize(320, 240)));
    // 200 frames with a stretch of its packets zeroed in the middle: a few frames decode to nothing.
    QVERIFY(ffmpegVideo(fixture("damaged.mp4"), "320x240", "yuv420p", 200, {"-c:v", "mpeg4", "-g", "12"}));
    QByteArray damaged = fileBytes(fixture("damaged.mp4"));
    damaged.replace(damaged.size() * 45 / 100, damaged.size() * 8 / 100,
                    QByteArray(damaged.size() * 8 / 100, 0));
    writeFile(fixture("damaged.mp4"), damaged);
}

void TestFaults::badSource_data()
{
    QTest::addColumn<QString>("source"); // what ./test.mp4 is; empty for no file at all
    QTest::addColumn<bool>("opens");
    QTest::addColumn<Frames>("recorded"); // frames the window records in 40 ticks; none: no file
    QTest::addColumn<bool>("checked");    // whether that count is known
    QTest::addColumn<int>("renderExit");  // and what velastra-render does with the whole source
    QTest::addColumn<QString>("renderSays");

    QTest::newRow("missing") << "" << false << Frames() << true << 1 << "no such file";
    QTest::newRow("empty") << "empty.mp4" << false << Frames() << true << 1 << "not a video";
    QTest::newRow("truncated, index at the end")
        << "cut.mp4" << false << Frames() << true << 1 << "not a video";
    QTest::newRow("truncated, index in front")
        << "cut-faststart.mp4" << true << Frames() << false << 0 << "truncated";
    QTest::newRow("random bytes") << "random.mp4" << false << Frames() << true << 1 << "not a video";
    QTest::newRow("text") << "text.mp4" << false << Frames() << true << 1 << "not a video";
    QTest::newRow("folder") << "folder.mp4" << false << Frames() << true << 1 << "folder";
    QTest::newRow("odd width, 4:4:4") << "odd.mp4" << true << Frames(3) << true << 0 << "wrote 3 frames";
    QTest::newRow("portrait") << "portrait.mp4" << true << Frames(3) << true << 0 << "wrote 3 frames";
    QTest::newRow("4K") << "4k.mp4" << true << Frames(3) << true << 0 << "wrote 3 frames";
    QTest::newRow("10-bit") << "tenbit.mp4" << true << Frames(3) << true << 0 << "wrote 3 frames";
    QTest::newRow("grey") << "gray.mp4" << true << Frames(3) << true << 0 << "wrote 3 frames";
    // The renderer's clock records the first frame; the window records after every tenth.
    QTest::newRow("three frames") << "few.mp4" << true << Frames() << true << 0 << "wrote 1 frames";
}

void TestFaults::badSource()
{
    QFETCH(QString, source);
    QFETCH(bool, opens);
    QFETCH(Frames, recorded);
    QFETCH(bool, checked);
    QFETCH(int, renderExit);
    QFETCH(QString, renderSays);

    // Both programs meet the source as their default, ./test.mp4, here a link to the fixture.
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n200,30\n"));
    const QString path = source.isEmpty() ? QString() : fixture(source);
    if (!path.isEmpty())
        QVERIFY(QFile::link(path, scratch.file("test.mp4")));
    const QByteArray before = path.isEmpty() ? QByteArray() : fileBytes(path);
    {
        if (!opens)
            QTest::ignoreMessage(QtWarningMsg, "velastra: cannot open the source video ./test.mp4");
        MainWindow w;
        MainWindowProbe p(w);
        w.show();
        QCOMPARE(p.capture().isOpened(), opens);
        const WindowRun run = runWindow(p, w, 40, scratch.file("out.mp4"));
        if (opens) {
            QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
        } else {
            QCOMPARE(run.warnings.size(), 1); // from Start
            QVERIFY2(run.warnings.first().contains("./test.mp4"), qPrintable(run.warnings.first()));
        }
        if (checked)
            QCOMPARE(run.recorded, recorded);
    }
    QFile::remove(scratch.file("out.mp4"));

    const RenderRun render = runRender({"--out", "rendered.mp4"}, scratch.path());
    QVERIFY2(render.err.contains(renderSays), qPrintable(render.err));
    QCOMPARE(render.exitCode, renderExit);
    if (renderExit == 0)
        QVERIFY(frameCountInFile(scratch.file("rendered.mp4")) > 0);
    else
        QVERIFY(!QFile::exists(scratch.file("rendered.mp4")));
    if (!path.isEmpty())
        QCOMPARE(fileBytes(path), before);
}

void TestFaults::badCurveFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Frames>("rows"); // rows the window holds, where known
    QTest::addColumn<Value>("lastHrr");
    QTest::addColumn<Value>("lastThr");
    QTest::addColumn<int>("renderExit"); // the renderer refuses a file without a row of numbers

    QTest::newRow("random bytes") << randomBytes(1 << 20, 11) << Frames() << Value() << Value() << 1;
    // Nothing after the NULs is lost.
    QTest::newRow("NUL bytes") << QByteArray("1,2\n\0\0\0,\0\n5,6\0\n", 15) << Frames(3) << Value(5.0)
                               << Value() << 0;
    QTest::newRow("10 MB line") << "1,2\n" + QByteArray(10 << 20, '7') + ",3\n4,5\n"
                                << Frames(3) << Value() << Value(5.0) << 0;
    // 1e308 is no measurement: the renderer has no HRR to draw.
    QTest::newRow("not finite numbers")
        << QByteArray("nan,inf\n-inf,nan\n1e308,-1e308\n1e999,2\n") << Frames(4) << Value() << Value() << 1;
    QTest::newRow("10 million rows") << QByteArray("12.5,0.25\n").repeated(10000000) << Frames(10000000)
                                     << Value(12.5) << Value(0.25) << 0;
}

void TestFaults::badCurveFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Frames, rows);
    QFETCH(Value, lastHrr);
    QFETCH(Value, lastThr);
    QFETCH(int, renderExit);

    ScratchDir scratch;
    QVERIFY(scratch.write("data.csv", bytes));
    QFile::copy(fixture("index.mp4"), scratch.file("test.mp4"));
    {
        MainWindow w;
        MainWindowProbe p(w);
        w.show();
        p.ui().SS_HZ->setText(QStringLiteral("1"));
        p.ui().btn_plot_Set->click();
        QCOMPARE(p.hrr_data().size(), p.thr_data().size());
        if (rows)
            QCOMPARE(p.hrr_data().size(), *rows);
        if (lastHrr)
            QCOMPARE(p.hrr_data().last(), *lastHrr);
        if (lastThr)
            QCOMPARE(p.thr_data().last(), *lastThr);
        const WindowRun run = runWindow(p, w, 100, scratch.file("out.mp4"));
        QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
        QCOMPARE(run.recorded, Frames(10));
        QVERIFY(p.plot_hrr().size() > 1);
    }
    const RenderRun render = runRender({"--out", "rendered.mp4", "--quiet"}, scratch.path());
    QVERIFY2(render.exitCode == renderExit, qPrintable(render.err));
    QCOMPARE(frameCountInFile(scratch.file("rendered.mp4")), renderExit == 0 ? 60 : -1);
}

void TestFaults::openCvExceptionsStayInside_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("says");

    QTest::newRow("decoder throws") << "read throws"
                                    << "无法读取视频帧";
    QTest::newRow("frame of two channels") << "bad frame"
                                           << "无法读取视频帧";
    QTest::newRow("encoder throws") << "write throws"
                                    << "录制已停止";
}

void TestFaults::openCvExceptionsStayInside()
{
    QFETCH(QString, fault);
    QFETCH(QString, says);

    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n"));
    QFile::copy(fixture("index.mp4"), scratch.file("test.mp4"));
    MainWindow w;
    MainWindowProbe p(w);
    w.show();
    BrokenCapture *broken = nullptr;
    int writes = 0;
    if (fault == "write throws") {
        // The first two frames reach the file, the third fails in the encoder.
        w.set_frame_sink(std::make_unique<FailingSink>(writes));
        expectRecordingOpens();
    } else {
        auto capture = std::make_unique<BrokenCapture>(fault == "read throws");
        broken = capture.get();
        p.replace_capture(std::move(capture));
    }

    p.start();
    p.stop_timers();
    pump(p, 60);
    QCOMPARE(warnings(w).size(), 1); // once, not at every tick
    QVERIFY2(warnings(w).first()->text().contains(says), qPrintable(warnings(w).first()->text()));
    if (broken) {
        QCOMPARE(broken->reads, 60);
        QCOMPARE(p.frame_count(), 0); // a frame that was never shown is no test time
        QVERIFY(!p.writer_opened());
    } else {
        QCOMPARE(writes, 3);
        QVERIFY(p.writer_opened());
        QVERIFY(!p.writer_is_open());
        QCOMPARE(frameCountInFile(scratch.file("out.mp4")), 2);
        QCOMPARE(p.frame_count(), 60); // playback goes on without recording
    }
    p.stop();
    QCOMPARE(warnings(w).size(), 1);
}

void TestFaults::phoneVideoUpright_data()
{
    QTest::addColumn<QString>("stored");      // how the picture is stored (ffmpeg's filters)
    QTest::addColumn<QVector<int>>("matrix"); // the display matrix then written into the file

    // As a phone held upright writes it: the picture stored turned back, the matrix turning it on.
    QTest::newRow("upright") << "" << QVector<int>();
    QTest::newRow("turned 90 degrees") << "transpose=cclock" << QVector<int>{0, 1, -1, 0};
    QTest::newRow("turned 180 degrees") << "hflip,vflip" << QVector<int>{-1, 0, 0, -1};
    QTest::newRow("turned 270 degrees") << "transpose=clock" << QVector<int>{0, -1, 1, 0};
    QTest::newRow("mirrored") << "hflip" << QVector<int>{-1, 0, 0, 1};
    QTest::newRow("mirrored and turned 90 degrees") << "transpose=cclock,hflip" << QVector<int>{0, -1, -1, 0};
    QTest::newRow("turned 90 degrees and mirrored") << "hflip,transpose=cclock" << QVector<int>{0, 1, 1, 0};
}

void TestFaults::phoneVideoUpright()
{
    QFETCH(QString, stored);
    QFETCH(QVector<int>, matrix);

    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n"));
    QVERIFY(markedVideo(scratch.file("test.mp4"), stored, {}));
    if (!matrix.isEmpty())
        QVERIFY(setDisplayMatrix(scratch.file("test.mp4"), matrix));
    auto upright = [](const cv::Mat &picture, const QRect &place) {
        // Red at the top left, blue at the top right, grey between, each mark a quarter wide.
        const int side = place.width() / 4, inset = side / 8, size = side * 3 / 4;
        const cv::Rect red(place.x() + inset, place.y() + inset, size, size);
        const cv::Rect blue(place.right() - side + inset, place.y() + inset, size, size);
        const cv::Rect grey(place.x() + side + inset, place.y() + inset, size, size);
        const int most = size * size * 9 / 10;
        return countNear(picture, red, cv::Scalar(0, 0, 255), 60) > most &&
               countNear(picture, blue, cv::Scalar(255, 0, 0), 60) > most &&
               countNear(picture, grey, cv::Scalar(128, 128, 128), 40) > most * 8 / 10;
    };
    // The file says what it means: ffmpeg, which turns (this one does not mirror), shows it upright.
    if (matrix.isEmpty() || matrix[0] * matrix[3] - matrix[1] * matrix[2] > 0) {
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", ffmpegArgs({"-v", "error", "-i", scratch.file("test.mp4"), "-frames:v", "1",
                                           "-f", "rawvideo", "-pix_fmt", "bgr24", "-"}));
        QVERIFY(ffmpeg.waitForFinished(60000));
        QByteArray shown = ffmpeg.readAllStandardOutput();
        QCOMPARE(shown.size(), 360 * 640 * 3);
        QVERIFY(upright(cv::Mat(640, 360, CV_8UC3, shown.data()), QRect(0, 0, 360, 640)));
    }
    std::vector<cv::Mat> frames;
    const RenderRun run = runRender({"--quiet"}, scratch.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    readVideo(scratch.file("out.mp4"), &frames);
    QCOMPARE(frames.size(), size_t(1));
    // 360 x 640 fitted to 1080 high in the middle of the picture; the marks lie above the chart.
    QVERIFY(upright(frames.front(), QRect((1920 - 608) / 2, 0, 608, 1080)));
    // Read as the window reads it (OpenCV), turned alike.
    frames.clear();
    const RenderRun window = runRender({"--quiet", "--as-window", "--out", "window.mp4"}, scratch.path());
    QVERIFY2(window.exitCode == 0, qPrintable(window.err));
    readVideo(scratch.file("window.mp4"), &frames);
    QVERIFY(!frames.empty());
    // The window shows the picture as it is, at the left and centred in height.
    QVERIFY(upright(frames.front(), QRect(0, (1080 - 640) / 2, 360, 640)));
}

void TestFaults::cutSourceRendersWhatItHolds_data()
{
    // A 4 s file with its index in front, cut: the index announces 100 frames, fewer are there.
    QTest::addColumn<int>("fifths"); // of the file kept
    QTest::newRow("two fifths kept") << 2;
    QTest::newRow("four fifths kept") << 4;
}

void TestFaults::cutSourceRendersWhatItHolds()
{
    QFETCH(int, fifths);
    ScratchDir scratch;
    const QByteArray front = fileBytes(fixture("faststart.mp4"));
    QVERIFY(writeFile(scratch.file("test.mp4"), front.left(front.size() * fifths / 5)));
    QByteArray rows = "Time,HRR,THR\n";
    for (int t = 0; t <= 6; ++t)
        rows += QByteArray::number(t) + ",100,1\n";
    scratch.write(QStringLiteral("data.csv"), rows);
    const RenderRun run = runRender({"--speed", "1"}, scratch.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QRegularExpressionMatch read = QRegularExpression("read (\\d+) source frames").match(run.err);
    QVERIFY2(read.hasMatch(), qPrintable(run.err));
    const int frames = read.captured(1).toInt();
    QVERIFY2(frames > 10 && frames < 100, qPrintable(run.err));
    // The frames left out are counted, and the time axis ends near where the video does, not at 4 s.
    QVERIFY2(
        run.err.contains(QStringLiteral("ended after %1 of the 100 frames it announces; the other %2 are "
                                        "missing")
                             .arg(frames)
                             .arg(100 - frames)),
        qPrintable(run.err));
    const QRegularExpressionMatch axis = QRegularExpression("axes: time 0 to ([\\d.]+) s").match(run.err);
    QVERIFY2(axis.hasMatch(), qPrintable(run.err));
    const double length = axis.captured(1).toDouble();
    QVERIFY2(length >= (frames - 1) / 25.0 && length < 4 && length <= frames / 25.0 + 0.5,
             qPrintable(run.err));
    // The last packet of a cut file may be cut short and give no picture.
    const int written = frameCountInFile(scratch.file("out.mp4"));
    QVERIFY2(written == frames || written == frames - 1, qPrintable(QString::number(written)));
}

void TestFaults::damagedSourceGoesOn()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n"));
    QFile::copy(fixture("damaged.mp4"), scratch.file("test.mp4"));
    // The window: a read that gives no frame makes that tick do nothing, and the next reads on.
    int recorded = 0;
    {
        MainWindow w;
        MainWindowProbe p(w);
        w.show();
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\d+ \\d+$"));
        const WindowRun run = runWindow(p, w, 260, scratch.file("out.mp4"));
        QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
        QVERIFY(run.recorded);
        recorded = *run.recorded;
    }
    QVERIFY2(recorded > 10 && recorded < 20, qPrintable(QString::number(recorded)));
    QFile::remove(scratch.file("out.mp4"));

    // --as-window makes the same video, and says what was left out.
    RenderRun run = runRender({"--as-window"}, scratch.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(
        run.err.contains(QRegularExpression("damaged: \\d+ frames could not be decoded, from frame \\d+")),
        qPrintable(run.err));
    QVERIFY2(!run.err.contains("truncated"), qPrintable(run.err));
    QCOMPARE(frameCountInFile(scratch.file("out.mp4")), recorded);

    // The renderer's clock goes on as well, and says where the gap is.
    run = runRender({"--speed", "1", "--overwrite"}, scratch.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QRegularExpressionMatch said =
        QRegularExpression(
            "damaged: (\\d+) frames could not be decoded, from video time ([\\d.]+) to ([\\d.]+) s")
            .match(run.err);
    QVERIFY2(said.hasMatch(), qPrintable(run.err));
    const int lost = said.captured(1).toInt();
    QVERIFY(lost > 0 && lost < 100);
    QVERIFY(said.captured(2).toDouble() > 2 && said.captured(3).toDouble() < 6);
    QCOMPARE(frameCountInFile(scratch.file("out.mp4")), 200 - lost);
}

void TestFaults::plainMessages_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");

    QTest::newRow("render, an option twice")
        << "render" << QStringList{"--speed", "5", "--speed", "7"} << 2 << "--speed is given more than once";
    QTest::newRow("import, an option twice")
        << "import" << QStringList{"data.csv", "--refresh", "3", "--refresh", "5"} << 2
        << "--refresh is given more than once";
    QTest::newRow("render, --start after the end")
        << "render" << QStringList{"--start", "99"} << 1 << "--start 99 s lies after the last frame";
    QTest::newRow("render, a huge origin") << "render" << QStringList{"--x-origin", "1e308"} << 0 << "1e+308";
}

void TestFaults::plainMessages()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, says);

    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n"));
    QFile::copy(fixture("index.mp4"), scratch.file("test.mp4"));
    const RenderRun run = runVelastra(program, args, scratch.path());
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(!run.err.contains(QRegularExpression("\\d{20}")), qPrintable(run.err));
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
